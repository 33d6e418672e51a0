// What a model's persistent values write into a state is bounded when they
// are made persistent, so that every state written reads back: past the bound
// a skin is refused with its error, and a collection that grows later leaves
// the values past it out and says so on stderr.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelState.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/CXmlTextWriter.h"
#include "framework/foundation/serialization/XmlDocumentCheck.h"
#include "testsupport/skinmodel/ModelFactoryTestSupport.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;
using DataModel::Objects::CCaptureParam;
using Serialization::CXmlDataObject;

namespace {

const std::string kBoundWords = std::to_string(Limits::kSkinStateBytes)
    + " bytes of persistent values in a state (each counting " + std::to_string(Limits::kStateValueBytes)
    + " and its name)";
const std::string kModelError = "The skin's model keeps more than " + kBoundWords + ": ";
const std::string kCollectionsError
    = "The skin's collections keep more than " + kBoundWords + ": the values past them are not saved.";

// The first error of the load's log, or "".
std::string FirstError(const SLoadedModel& loaded)
{
    for (int i = 0; i < loaded.log.GetMessageCount(); ++i) {
        const auto& message = loaded.log.GetMessage(i);
        if (message.severity == Core::IMessageLog::kError)
            return message.text.GetString();
    }
    return "";
}

// A collection "a" of items, each with count persistent parameters named
// "<item>." and suffix and their index.
std::string PersistentItems(int items, int count, const std::string& suffix, int maxCount = 1024)
{
    std::string content;
    for (int i = 0; i < count; ++i)
        content += "<PARAM id=\"$item_id$." + suffix + std::to_string(i) + "\" max=\"1\" persistent=\"true\"/>";
    return "<COLLECTION id=\"a\" count=\"" + std::to_string(items) + "\" max_count=\"" + std::to_string(maxCount)
        + "\">" + content + "</COLLECTION>";
}

std::string Repeated(const std::string& part, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

// count persistent parameters of the model itself, their names of length bytes.
std::string PersistentParams(int count, size_t length)
{
    std::string model;
    for (int i = 0; i < count; ++i) {
        const std::string index = std::to_string(i);
        model += "<PARAM id=\"" + std::string(length - index.size(), 'n') + index + "\" persistent=\"true\"/>";
    }
    return model;
}

// The state's text of model, as a session writes it.
std::string SaveState(CSkinModel& model)
{
    CXmlDataObject document("Preset", 0);
    EXPECT_TRUE(model.Serialize(document));
    char* text = nullptr;
    EXPECT_TRUE(document.SaveToString(text));
    const std::string saved = text ? text : "";
    delete[] text;
    return saved;
}

// What a session's load is charged for the parse of text before it is made.
long long ParseCharge(const std::string& text)
{
    size_t length = 0;
    Serialization::SXmlDocumentCounts counts;
    EXPECT_TRUE(Serialization::CheckXmlDocument(
        text.data(), text.size(), true, length, counts, Morvik::Core::CStopCheck::ReadWhole()));
    return Serialization::XmlParseNanoseconds(length, counts);
}

// Reads text back as a session does, its parse priced first against a load's
// budget; the state within the object of name when one is given.
bool LoadState(CSkinModel& model, const std::string& text, const char* name = nullptr)
{
    CXmlDataObject document("Preset", 0);
    return document.LoadFromString(text.c_str(), static_cast<int>(text.size()), Morvik::Core::CStopCheck::ReadWhole(),
               [](size_t bytes, const Serialization::SXmlDocumentCounts& counts) {
                   return Serialization::XmlParseNanoseconds(bytes, counts) <= Limits::kLoadNanoseconds;
               })
        && (name ? document.ReadObject(name, model) : model.DeSerialize(document));
}

TEST(StateBound, SkinsWhosePersistentValuesPassItAreRefusedWithItsError)
{
    const struct
    {
        const char* what;
        std::string model;
        std::string error;
    } kHostile[] = {
        {"132 parameters of 64,000-byte names", PersistentParams(132, 64000), kModelError},
        {"1024 items of 24 parameters of 300-byte names", PersistentItems(1024, 24, std::string(300, 'x')),
            kCollectionsError},
        // Each "&" counts as XML escaping may write it: counted a byte, these would fit.
        {"1024 items of 20 parameters named with 24 escaped bytes", PersistentItems(1024, 20, Repeated("&amp;", 24)),
            kCollectionsError},
    };
    for (const auto& hostile : kHostile) {
        SLoadedModel loaded(hostile.model);
        EXPECT_FALSE(loaded.loaded) << hostile.what;
        EXPECT_EQ(FirstError(loaded).compare(0, hostile.error.size(), hostile.error), 0)
            << hostile.what << ": " << FirstError(loaded);
        EXPECT_LE(SaveState(loaded.model).size(), static_cast<size_t>(Limits::kSkinStateBytes)) << hostile.what;
    }
}

// Two states as a session holds them: the skin's under the editor's object,
// the plug-in model's beside it.
class CSessionOfTwo : public Serialization::ISerialize
{
public:
    explicit CSessionOfTwo(const CSkinModel& model) : m_gui(model), m_model(model) { }
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteObject("GUI", m_gui) && stream.WriteObject("model", m_model);
    }

private:
    // The editor's object: its version, then the state.
    class CEditor : public Serialization::ISerialize
    {
    public:
        explicit CEditor(const CSkinModel& model) : m_model(model) { }
        bool Serialize(Serialization::IWriteDataStream& stream) const override
        {
            return stream.WriteInt("version", 2) && m_model.Serialize(stream);
        }

    private:
        const CSkinModel& m_model;
    };
    CEditor m_gui;
    const CSkinModel& m_model;
};

// A model filled to the bound, each value at a number of many digits, with
// the shortest names (the most values and XML nodes), long plain names, or
// such names the state's text escapes: what it writes stays within the bound,
// so two such models' states, as a session holds them, fit in a document the
// reader takes, its parse priced within a load's budget, and every value
// reads back.
TEST(StateBound, AStateAtTheBoundFitsItAndReadsBack)
{
    const struct
    {
        const char* what;
        std::string stem;
    } cases[] = {{"short names", "n"}, {"long names", "p" + std::string(1000, 'n')},
        {"long names escaped", "p&\"<>'" + std::string(1000, 'n')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSkinModel model(nullptr, nullptr, nullptr);
        int count = 0;
        while (true) {
            const std::string id = c.stem + std::to_string(count);
            if (!model.HasStateRoomFor(id.c_str()))
                break;
            CCaptureParam* param = new CCaptureParam();
            param->GetParamInfo().SetMax(1.0f);
            param->SetValue(1.0f / 3.0f);
            ASSERT_TRUE(model.RegisterParam(id.c_str(), param, 1, true));
            ASSERT_TRUE(model.MakePersistent(id.c_str(), true));
            ++count;
        }
        const std::string saved = SaveState(model);
        EXPECT_LE(saved.size(), static_cast<size_t>(Limits::kSkinStateBytes));
        Serialization::CXmlTextWriter writer("Preset");
        ASSERT_TRUE(CSessionOfTwo(model).Serialize(writer));
        const std::string session = writer.TakeText();
        EXPECT_LE(session.size(), static_cast<size_t>(Limits::kXmlDocumentBytes));
        EXPECT_LE(ParseCharge(session), Limits::kLoadNanoseconds);
        const std::string last = c.stem + std::to_string(count - 1);
        ParamObject* param = FindParam(model.GetObjects(), last.c_str(), false);
        ASSERT_NE(nullptr, param);
        param->SetValue(0.0f);
        EXPECT_TRUE(LoadState(model, saved));
        EXPECT_FLOAT_EQ(1.0f / 3.0f, param->GetValue());
        param->SetValue(0.0f);
        EXPECT_TRUE(LoadState(model, session, "model"));
        EXPECT_FLOAT_EQ(1.0f / 3.0f, param->GetValue());
    }
}

// Each value takes its share of the bound as it is made persistent (a "-" of its name one byte, as the state writes
// it plainly), a value that fills the bound exactly is admitted, and a value removed gives its share back.
TEST(StateBound, ValuesTakeTheirShareUpToTheBoundExactlyAndGiveItBackWhenRemoved)
{
    EXPECT_EQ(Limits::kStateValueBytes + 8, CSkinModelState::ValueBytes("a-b_c.D9"));
    EXPECT_EQ(
        Limits::kStateValueBytes + 2 + CSkinModelState::kEscapedNameByteBytes, CSkinModelState::ValueBytes("a&b"));

    CSkinModel model(nullptr, nullptr, nullptr);
    // A name that counts bytes of the bound: a letter of its own, then "-".
    const auto name = [](char letter, long long bytes) {
        return letter + std::string(static_cast<size_t>(bytes - Limits::kStateValueBytes - 1), '-');
    };
    const auto persist = [&model](const std::string& id) {
        if (!model.GetObjects().Find(id.c_str()))
            model.RegisterParam(id.c_str(), new CCaptureParam(), 1, true);
        return model.MakePersistent(id.c_str(), true);
    };
    const long long kShare = 1000000;
    const int shares = static_cast<int>(Limits::kSkinStateBytes / kShare);
    for (int i = 0; i < shares; ++i)
        ASSERT_TRUE(persist(name(static_cast<char>('a' + i), kShare))) << i;
    const std::string last = name('z', Limits::kSkinStateBytes - shares * kShare);
    EXPECT_TRUE(model.HasStateRoomFor(last.c_str()));
    EXPECT_TRUE(persist(last));
    EXPECT_FALSE(model.HasStateRoomFor("y"));
    EXPECT_FALSE(persist("y"));
    model.Remove(name('a', kShare).c_str());
    EXPECT_TRUE(model.HasStateRoomFor("y"));
    EXPECT_TRUE(persist("y"));
}

// 1024 items of 20 persistent parameters each, as a real skin has them: the
// model loads, and its state reads back whole.
TEST(StateBound, ALargeCollectionsStateReadsBack)
{
    SLoadedModel loaded(PersistentItems(1024, 20, "param"));
    ASSERT_TRUE(loaded.loaded) << FirstError(loaded);
    ParamObject* first = Param(loaded, "a[0].param0");
    ParamObject* last = Param(loaded, "a[1023].param19");
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, last);
    first->SetValue(0.25f);
    last->SetValue(0.75f);
    const std::string saved = SaveState(loaded.model);
    first->SetValue(0.0f);
    last->SetValue(0.0f);
    EXPECT_TRUE(LoadState(loaded.model, saved));
    EXPECT_FLOAT_EQ(0.25f, first->GetValue());
    EXPECT_FLOAT_EQ(0.75f, last->GetValue());
}

// A collection that grows after the load past the bound keeps the values that
// fit and tells the rest once on stderr; items that go give their room back.
TEST(StateBound, ACollectionGrowingPastItLaterLeavesTheRestOutAndSaysSo)
{
    SLoadedModel loaded(PersistentItems(1, 24, std::string(300, 'x')));
    ASSERT_TRUE(loaded.loaded) << FirstError(loaded);
    DataModel::ICollection* items = FindCollection(loaded.model.GetObjects(), "a", true);
    ASSERT_NE(nullptr, items);
    const struct
    {
        int count;
        std::string told;
    } kSteps[] = {
        {1024, kCollectionsError + "\n"},
        {1, ""},
        {1024, kCollectionsError + "\n"},
    };
    std::vector<size_t> saved;
    for (const auto& step : kSteps) {
        testing::internal::CaptureStderr();
        items->SetCount(step.count);
        EXPECT_EQ(step.told, testing::internal::GetCapturedStderr()) << step.count;
        EXPECT_LE(SaveState(loaded.model).size(), static_cast<size_t>(Limits::kSkinStateBytes)) << step.count;
        CSkinModel::CState state;
        loaded.model.GetState(state);
        saved.push_back(state.GetParams().size());
    }
    EXPECT_EQ(1024, items->GetCount());
    // Grown again, the collection saves as many values as the first time: the items that went left their room.
    EXPECT_LT(24u, saved[0]);
    EXPECT_EQ(24u, saved[1]);
    EXPECT_EQ(saved[0], saved[2]);
}

} // namespace
