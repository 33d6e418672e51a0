#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollection.h"
#include "Source/Common/Morvik/SkinEngine/Model/CBoundedSkinCollection.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Model/PropertyParams.h"
#include "framework/audio/CMTCaptureCurveFactory.h"
#include "framework/datamodel/CCaptureCurve.h"
#include "framework/datamodel/CCaptureCurveLink.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/CCaptureParamConnection.h"
#include "framework/datamodel/CCaptureParamLink.h"
#include "framework/datamodel/CCaptureParamTimerProxy.h"
#include "framework/datamodel/CConstCaptureCurveTimerProxy.h"
#include "framework/datamodel/CCaptureString.h"
#include "framework/foundation/serialization/CStopAskingReadStream.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/math/CConstantBinaryFunction.h"
#include "framework/math/CConstantFunction.h"
#include "framework/math/MathLibraryRegistration.h"
#include "testsupport/datamodel/ModelTestSupport.h"
#include "testsupport/skinmodel/ModelFactoryTestSupport.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CCaptureCurveLink;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureParamLink;
using DataModel::Objects::CCaptureParamTimerProxy;
using DataModel::Objects::CCaptureString;
using DataModel::Objects::CConstCaptureCurveTimerProxy;
using DataModel::Objects::CConstCaptureParamTimerProxy;
using Serialization::CXmlDataObject;

namespace {

// The text with the first from replaced by to.
std::string ReplacedOnce(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

class SkinModelStateTest : public ::testing::Test
{
protected:
    SkinModelStateTest() : model(nullptr, nullptr, nullptr)
    {
        gain = new CCaptureParam();
        gain->GetParamInfo().SetMax(10.0f);
        gain->GetParamInfo().SetDefault(2.0f);
        gain->SetValue(5.0f);
        model.RegisterParam("gain", gain, 1, true);
        label = new CCaptureString();
        label->GetStringInfo().SetDefault("none");
        label->SetValue("chorus");
        model.RegisterString("label", label, 1, true);
        shape = new CCaptureCurve();
        shape->SetValue(Math::CConstantFunction(0.25f));
        model.RegisterCurve("shape", shape, 1, true);
        voices = new CSkinCollection("voices");
        voices->SetCount(3);
        model.RegisterCollection("voices", voices, true);
        for (const char* id : {"gain", "label", "shape", "voices"})
            model.MakePersistent(id, true);
    }

    std::string Save()
    {
        CXmlDataObject document("Root", 0);
        EXPECT_TRUE(model.Serialize(document));
        char* text = nullptr;
        EXPECT_TRUE(document.SaveToString(text));
        std::string result = text ? text : "";
        delete[] text;
        return result;
    }

    bool Load(const std::string& text)
    {
        CXmlDataObject document("Root", 0);
        EXPECT_TRUE(document.LoadFromString(
            text.c_str(), static_cast<int>(text.size()), Morvik::Core::CStopCheck::ReadWhole()));
        return model.DeSerialize(document);
    }

    CSkinModel model;
    CCaptureParam* gain;
    CCaptureString* label;
    CCaptureCurve* shape;
    CSkinCollection* voices;
};

TEST_F(SkinModelStateTest, RoundTripRestoresEveryPersistentValue)
{
    const std::string saved = Save();
    gain->SetValue(9.0f);
    label->SetValue("flanger");
    shape->SetValue(Math::CConstantFunction(0.75f));
    voices->SetCount(1);
    EXPECT_TRUE(Load(saved));
    EXPECT_EQ(5.0f, gain->GetValue());
    EXPECT_STREQ("chorus", label->GetValue());
    EXPECT_FLOAT_EQ(0.25f, shape->GetValue().Evaluate(0.5f));
    EXPECT_EQ(3, voices->GetCount());
    EXPECT_TRUE(model.IsEnabled());
}

// Entries come and go in any order (a collection's items rebuilt by a restored
// count): two saves of the same values are the same text.
TEST_F(SkinModelStateTest, TheStateListsItsValuesInTheSameOrderWhateverTheirOrderOfEntry)
{
    const int kCount = 64;
    const auto enter = [this](int i) {
        const std::string id = "bank.p" + std::to_string(i);
        model.RegisterParam(id.c_str(), new CCaptureParam(), 1, true);
        model.MakePersistent(id.c_str(), true);
    };
    for (int i = 0; i < kCount; ++i)
        enter(i);
    const std::string first = Save();
    for (int i = 0; i < kCount; ++i)
        model.Remove(("bank.p" + std::to_string(i)).c_str());
    for (int i = kCount - 1; i >= 0; --i)
        enter(i);
    EXPECT_EQ(first, Save());
}

TEST_F(SkinModelStateTest, EmptyStateResetsToDefaultsAndKeepsCounts)
{
    model.Enable(false);
    CSkinModel::CState empty;
    model.SetState(empty);
    EXPECT_EQ(2.0f, gain->GetValue());
    EXPECT_STREQ("none", label->GetValue());
    EXPECT_EQ(3, voices->GetCount());
    EXPECT_TRUE(model.IsEnabled());
}

TEST_F(SkinModelStateTest, VersionOneIgnoresCollectionCounts)
{
    std::string saved = Save();
    const std::string from = "<version>2</version>";
    const size_t at = saved.find(from);
    ASSERT_NE(std::string::npos, at);
    saved.replace(at, from.size(), "<version>1</version>");
    voices->SetCount(1);
    EXPECT_TRUE(Load(saved));
    EXPECT_EQ(1, voices->GetCount());
    EXPECT_EQ(5.0f, gain->GetValue());
}

TEST_F(SkinModelStateTest, BrokenElementEndsItsListButKeepsEarlierOnes)
{
    CSkinModel::CState state;
    state.GetParams().emplace_back("gain", 7.0f);
    CXmlDataObject document("Root", 0);
    ASSERT_TRUE(state.Serialize(document));
    char* text = nullptr;
    ASSERT_TRUE(document.SaveToString(text));
    std::string xml = text;
    delete[] text;
    const std::string count = "<paramCount>1</paramCount>";
    const size_t at = xml.find(count);
    ASSERT_NE(std::string::npos, at);
    xml.replace(at, count.size(), "<paramCount>2000000000</paramCount>");
    CXmlDataObject broken("Root", 0);
    ASSERT_TRUE(
        broken.LoadFromString(xml.c_str(), static_cast<int>(xml.size()), Morvik::Core::CStopCheck::ReadWhole()));
    CSkinModel::CState read;
    EXPECT_FALSE(read.DeSerialize(broken));
    ASSERT_EQ(1u, read.GetParams().size());
    EXPECT_EQ(7.0f, read.GetParams().front().GetValue());
}

// An entry that does not read, as a cut or newer session's may not (its value missing, a curve of a kind unknown
// here), is left out alone, said on stderr: the entries after it in its list and the other lists are taken, and the
// object it names goes to its default as one the state does not name.
TEST_F(SkinModelStateTest, AnEntryThatDoesNotReadIsLeftOutAloneAndSaid)
{
    auto* width = new CCaptureParam();
    width->GetParamInfo().SetMax(1.0f);
    model.RegisterParam("width", width, 1, true);
    model.MakePersistent("width", true);
    width->SetValue(0.5f);
    auto* tone = new CCaptureCurve();
    model.RegisterCurve("tone", tone, 1, true);
    model.MakePersistent("tone", true);
    tone->SetValue(Math::CConstantFunction(0.5f));
    const std::string saved = Save();
    const size_t type = saved.find("<type>");
    ASSERT_NE(std::string::npos, type) << saved;
    const std::string kind = saved.substr(type, saved.find("</type>", type) - type);
    const struct
    {
        const char* entry;
        std::string text;
        std::string told;
    } cases[] = {
        {"a parameter without its value", ReplacedOnce(saved, "<value>5</value>", ""), "param0 (\"gain\")"},
        {"a curve of a kind unknown here", ReplacedOnce(saved, kind, "<type>{0BADC0DE-0000-0000-0000-000000000000}"),
            "curve0 (\"shape\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        gain->SetValue(9.0f);
        width->SetValue(0.25f);
        label->SetValue("flanger");
        shape->SetValue(Math::CConstantFunction(0.75f));
        tone->SetValue(Math::CConstantFunction(1.0f));
        voices->SetCount(1);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Load(c.text));
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ("A skin state holds 1 entry that could not be read (the first: " + c.told
                + "): left out, the rest of the state is taken.\n",
            told);
        EXPECT_EQ(c.told.find("gain") == std::string::npos ? 5.0f : 2.0f, gain->GetValue());
        EXPECT_EQ(0.5f, width->GetValue());
        EXPECT_STREQ("chorus", label->GetValue());
        EXPECT_EQ(c.told.find("shape") == std::string::npos ? 0.25f : shape->GetInfo().GetDefaultCurve().Evaluate(0.5f),
            shape->GetValue().Evaluate(0.5f));
        EXPECT_EQ(0.5f, tone->GetValue().Evaluate(0.5f));
        EXPECT_EQ(3, voices->GetCount());
    }
}

// Reads a stop or a bound cut short leave entries unread, not unreadable: whoever cut them says so, the state does
// not tell them as its own.
TEST_F(SkinModelStateTest, EntriesACutLeftUnreadAreNotToldAsUnreadable)
{
    const std::string saved = Save();
    CXmlDataObject document("Root", 0);
    ASSERT_TRUE(
        document.LoadFromString(saved.c_str(), static_cast<int>(saved.size()), Morvik::Core::CStopCheck::ReadWhole()));
    for (const long long values : {0LL, 1LL, 2LL}) {
        SCOPED_TRACE(values);
        const Serialization::CStopAskingReadStream cut(document, Morvik::Core::CStopCheck::ReadWhole(), values);
        testing::internal::CaptureStderr();
        model.DeSerialize(cut);
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_TRUE(cut.Cut());
    }
}

// A parameter's value or a collection's count that does not read as a finite number (a count: as an int written) is
// an entry that does not read: left out alone and said once, the rest of the state taken. Its object is as one the
// state does not name (a parameter at the skin's default, a collection at its count), never at 0. Numbers as the
// system writes them read.
TEST_F(SkinModelStateTest, AValueThatDoesNotReadAsANumberIsLeftOutAloneAndSaid)
{
    const std::string saved = Save();
    const struct
    {
        const char* kind;
        std::string entry;
        const char* told;
    } kinds[] = {
        {"a parameter value", "<name>gain</name><value>5</value>", "param0 (\"gain\")"},
        {"a collection count", "<name>voices.count</name><value>3</value>", "collection0 (\"voices.count\")"},
    };
    const char* const unreadable[] = {"abc", "", "1e999", "nan", "-nan", "12abc", "inf", "-inf", "0x", " "};
    for (const auto& k : kinds) {
        ASSERT_NE(std::string::npos, saved.find(k.entry)) << saved;
        const bool count = k.entry.find("voices") != std::string::npos;
        for (const char* value : unreadable) {
            SCOPED_TRACE(std::string(k.kind) + " \"" + value + "\"");
            gain->SetValue(9.0f);
            label->SetValue("flanger");
            shape->SetValue(Math::CConstantFunction(0.75f));
            voices->SetCount(1);
            const std::string entry = k.entry.substr(0, k.entry.find("<value>")) + "<value>" + value + "</value>";
            testing::internal::CaptureStderr();
            EXPECT_TRUE(Load(ReplacedOnce(saved, k.entry, entry)));
            EXPECT_EQ(std::string("A skin state holds 1 entry that could not be read (the first: ") + k.told
                    + "): left out, the rest of the state is taken.\n",
                testing::internal::GetCapturedStderr());
            EXPECT_EQ(count ? 5.0f : 2.0f, gain->GetValue());
            EXPECT_EQ(count ? 1 : 3, voices->GetCount());
            EXPECT_STREQ("chorus", label->GetValue());
            EXPECT_EQ(0.25f, shape->GetValue().Evaluate(0.0f));
        }
    }
    // As the system writes them; a count only as an int.
    const struct
    {
        const char* text;
        float gain;
        int count;
    } numbers[] = {{"0.5", 0.5f, -1}, {"-3", 0.0f, 0}, {"1e-3", 0.001f, -1}, {"4", 4.0f, 4}, {"4.0", 4.0f, -1}};
    for (const auto& n : numbers) {
        for (const auto& k : kinds) {
            const bool count = k.entry.find("voices") != std::string::npos;
            SCOPED_TRACE(std::string(k.kind) + " \"" + n.text + "\"");
            gain->SetValue(9.0f);
            voices->SetCount(1);
            const std::string entry = k.entry.substr(0, k.entry.find("<value>")) + "<value>" + n.text + "</value>";
            testing::internal::CaptureStderr();
            EXPECT_TRUE(Load(ReplacedOnce(saved, k.entry, entry)));
            const std::string told = testing::internal::GetCapturedStderr();
            EXPECT_EQ(count ? 5.0f : n.gain, gain->GetValue());
            if (count) {
                EXPECT_EQ(n.count < 0 ? 1 : n.count, voices->GetCount());
                EXPECT_EQ(n.count < 0, told.find(k.told) != std::string::npos) << told;
            } else {
                EXPECT_EQ("", told);
            }
        }
    }
}

// A collection whose count in a state does not read keeps the count it has: the state's values of its items are
// applied to the items there are, those of items it lacks wait, none taken as 0.
TEST(SkinModelStateOfItems, ACollectionWhoseCountDoesNotReadKeepsItsCountAndTakesItsItemsValues)
{
    Testing::SLoadedModel loaded("<COLLECTION id=\"v\" count=\"3\" persistent=\"true\"><PARAM id=\"$item_id$.gain\" "
                                 "max=\"10\" default=\"1\" persistent=\"true\"/></COLLECTION>");
    ASSERT_TRUE(loaded.loaded);
    for (int i = 0; i < 3; ++i)
        Testing::Param(loaded, ("v[" + std::to_string(i) + "].gain").c_str())->SetValue(float(i + 5));
    CXmlDataObject document("Root", 0);
    ASSERT_TRUE(loaded.model.Serialize(document));
    char* text = nullptr;
    ASSERT_TRUE(document.SaveToString(text));
    const std::unique_ptr<char[]> held(text);
    const std::string entry = "<name>v.count</name><value>3</value>";
    const std::string saved = ReplacedOnce(text, entry, "<name>v.count</name><value>abc</value>");
    ASSERT_NE(std::string(text), saved);

    DataModel::ICollection* v = FindCollection(loaded.model.GetObjects(), "v", true);
    ASSERT_NE(nullptr, v);
    v->SetCount(2);
    for (int i = 0; i < 2; ++i)
        Testing::Param(loaded, ("v[" + std::to_string(i) + "].gain").c_str())->SetValue(0.5f);
    CXmlDataObject damaged("Root", 0);
    ASSERT_TRUE(damaged.LoadFromString(saved.c_str(), int(saved.size()), Morvik::Core::CStopCheck::ReadWhole()));
    testing::internal::CaptureStderr();
    loaded.model.DeSerialize(damaged);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, told.find("collection0 (\"v.count\")")) << told;
    EXPECT_EQ(2, v->GetCount());
    for (int i = 0; i < 2; ++i) {
        const auto* gain = Testing::Param(loaded, ("v[" + std::to_string(i) + "].gain").c_str());
        ASSERT_NE(nullptr, gain) << i;
        EXPECT_EQ(float(i + 5), gain->GetValue()) << i;
    }
    EXPECT_EQ(nullptr, Testing::Param(loaded, "v[2].gain"));
}

// A curve whose saved function holds a number that is not finite is not taken: the curve keeps its value, the curves
// after it are read, and the session saved then holds no such number.
TEST_F(SkinModelStateTest, ASavedCurveWithANumberThatIsNotFiniteIsNotTaken)
{
    auto* tone = new CCaptureCurve();
    tone->SetValue(Math::CConstantFunction(0.5f));
    model.RegisterCurve("tone", tone, 1, true);
    model.MakePersistent("tone", true);
    const std::string saved = Save();
    const std::string value = "<value>0.25</value>";
    ASSERT_NE(std::string::npos, saved.find(value));
    const struct
    {
        const char* text;
        float read;
    } cases[] = {{"nan", 0.75f}, {"-nan", 0.75f}, {"inf", 0.75f}, {"-inf", 0.75f}, {"0.125", 0.125f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        shape->SetValue(Math::CConstantFunction(0.75f));
        tone->SetValue(Math::CConstantFunction(1.0f));
        gain->SetValue(1.0f);
        EXPECT_TRUE(Load(ReplacedOnce(saved, value, std::string("<value>") + c.text + "</value>")));
        EXPECT_EQ(c.read, shape->GetValue().Evaluate(0.0f));
        EXPECT_EQ(0.5f, tone->GetValue().Evaluate(0.0f));
        EXPECT_EQ(5.0f, gain->GetValue());
        const std::string again = Save();
        for (const char* text : {"nan", "inf"})
            EXPECT_EQ(std::string::npos, again.find(text)) << again;
    }
}

// A state read with a refused curve keeps its name (so its curve stays as it is) and is written without it: a host
// that writes back the state it read writes one that reads back whole.
TEST_F(SkinModelStateTest, AStateWithARefusedCurveIsWrittenWithoutItAndReadsBackWhole)
{
    const auto read = [](const std::string& text, CSkinModel::CState& state) {
        CXmlDataObject document("Root", 0);
        EXPECT_TRUE(document.LoadFromString(
            text.c_str(), static_cast<int>(text.size()), Morvik::Core::CStopCheck::ReadWhole()));
        return document.ReadObject("state", state);
    };
    CSkinModel::CState first;
    ASSERT_TRUE(read(ReplacedOnce(Save(), "<value>0.25</value>", "<value>nan</value>"), first));
    ASSERT_EQ(1u, first.GetCurves().size());
    EXPECT_STREQ("shape", first.GetCurves().front().GetName());
    EXPECT_EQ(nullptr, first.GetCurves().front().GetObject());
    CXmlDataObject written("Root", 0);
    ASSERT_TRUE(written.WriteObject("state", first));
    char* text = nullptr;
    ASSERT_TRUE(written.SaveToString(text));
    const std::string again = text ? text : "";
    delete[] text;
    CSkinModel::CState second;
    EXPECT_TRUE(read(again, second));
    EXPECT_TRUE(second.GetCurves().empty());
    ASSERT_EQ(1u, second.GetParams().size());
    EXPECT_EQ(5.0f, second.GetParams().front().GetValue());
    EXPECT_EQ(1u, second.GetStrings().size());
    EXPECT_EQ(1u, second.GetCounts().size());
}

// A surface is read as a curve is: one with a number that is not finite keeps its name and no function, the one
// after it is taken.
TEST(SkinModelStateSurfaces, ASavedSurfaceWithANumberThatIsNotFiniteIsNamedButNotTaken)
{
    CSkinModel::CState state;
    state.GetSurfaces().emplace_back("plane", new Math::CConstantBinaryFunction(0.375f));
    state.GetSurfaces().emplace_back("wall", new Math::CConstantBinaryFunction(0.5f));
    CXmlDataObject document("Root", 0);
    ASSERT_TRUE(state.Serialize(document));
    char* text = nullptr;
    ASSERT_TRUE(document.SaveToString(text));
    const std::string xml = ReplacedOnce(text, "<value>0.375</value>", "<value>-inf</value>");
    delete[] text;
    CXmlDataObject changed("Root", 0);
    ASSERT_TRUE(
        changed.LoadFromString(xml.c_str(), static_cast<int>(xml.size()), Morvik::Core::CStopCheck::ReadWhole()));
    CSkinModel::CState read;
    EXPECT_TRUE(read.DeSerialize(changed));
    ASSERT_EQ(2u, read.GetSurfaces().size());
    EXPECT_STREQ("plane", read.GetSurfaces().front().GetName());
    EXPECT_EQ(nullptr, read.GetSurfaces().front().GetObject());
    ASSERT_NE(nullptr, read.GetSurfaces().back().GetObject());
    EXPECT_EQ(0.5f, read.GetSurfaces().back().GetObject()->Evaluate(0.0f, 0.0f));
}

TEST_F(SkinModelStateTest, NegativeSavedCountIsReadAsEmpty)
{
    CSkinModel::CState state;
    state.GetCounts().emplace_back("voices.count", -5);
    model.SetState(state);
    EXPECT_EQ(0, voices->GetCount());
}

// A count's name is its collection's and ".count": a shorter name names no collection, not one of its own name.
TEST_F(SkinModelStateTest, CountNamesOfSixCharactersOrFewerChangeNoCollection)
{
    for (const char* id : {"v", "count"}) {
        auto* collection = new CSkinCollection(id);
        collection->SetCount(3);
        model.RegisterCollection(id, collection, true);
        model.MakePersistent(id, true);
    }
    CSkinModel::CState state;
    for (const char* name : {"v", ".count", "count"})
        state.GetCounts().emplace_back(name, 1);
    model.SetState(state);
    for (const char* id : {"v", "count", "voices"})
        EXPECT_EQ(3, FindCollection(model.GetObjects(), id, false)->GetCount()) << id;
}

TEST_F(SkinModelStateTest, RestoredCountsStayWithinTheCollectionsRange)
{
    auto* small = new CBoundedSkinCollection("small", 1, 8);
    auto* inverted = new CBoundedSkinCollection("inverted", 5, 3);
    model.RegisterCollection("small", small, true);
    model.RegisterCollection("inverted", inverted, true);
    for (const char* id : {"small", "inverted"})
        model.MakePersistent(id, true);
    CSkinModel::CState state;
    for (const char* name : {"voices.count", "small.count", "inverted.count"})
        state.GetCounts().emplace_back(name, 200000);
    model.SetState(state);
    EXPECT_EQ(CBoundedSkinCollection::kMaxItems, voices->GetCount());
    EXPECT_EQ(8, small->GetCount());
    EXPECT_EQ(3, inverted->GetCount());
}

TEST_F(SkinModelStateTest, MissingStateAppliesNothing)
{
    CXmlDataObject document("Root", 0);
    gain->SetValue(8.0f);
    EXPECT_FALSE(model.DeSerialize(document));
    EXPECT_EQ(8.0f, gain->GetValue());
}

// Two persistent values, the second linked to the first: applying a state resumes the link, which
// passes the first value on again; applying it as recorded leaves both as the state has them.
TEST_F(SkinModelStateTest, ARecordedStateStandsOverTheModelsLinks)
{
    const struct
    {
        const char* name;
        void (CSkinModel::*apply)(const CSkinModel::CState&);
        float level;
    } kCases[] = {
        {"set", &CSkinModel::SetState, 6.0f},
        {"set as recorded", &CSkinModel::SetStateAsRecorded, 3.0f},
    };
    auto* level = new CCaptureParam();
    level->GetParamInfo().SetMax(10.0f);
    model.RegisterParam("level", level, 1, true);
    model.MakePersistent("level", true);
    auto* link = new CCaptureParamLink(gain, level);
    link->Enable(true);
    model.AddLink(link, 1);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        gain->SetValue(1.0f);
        ASSERT_EQ(1.0f, level->GetValue());
        CSkinModel::CState state;
        state.GetParams().emplace_back("gain", 6.0f);
        state.GetParams().emplace_back("level", 3.0f);
        (model.*c.apply)(state);
        EXPECT_EQ(6.0f, gain->GetValue());
        EXPECT_EQ(c.level, level->GetValue());
        gain->SetValue(7.0f);
        EXPECT_EQ(7.0f, level->GetValue()) << "the link follows the next change";
    }
}

// A plug-in's parameter reaches the skin through a timer proxy, which publishes its changes on the next tick, and
// a skin link passes them on to a persistent value. A state read sets the parameter before the skin's recorded
// state is applied: applying it publishes the pending change while the links are paused, so no later tick passes
// it on over the value the state restored.
TEST_F(SkinModelStateTest, ARecordedStatePublishesATimerProxysPendingChangeWithTheLinksPaused)
{
    const struct
    {
        const char* name;
        bool writable;
    } kCases[] = {{"parameter", true}, {"read-only parameter", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Testing::CManualTimer timer;
        CCaptureParam wet;
        wet.GetParamInfo().SetMax(10.0f);
        CSkinModel skin(nullptr, nullptr, nullptr);
        CCaptureParamLink::Source* source = nullptr;
        if (c.writable) {
            auto* proxy = new CCaptureParamTimerProxy(wet, timer);
            ASSERT_TRUE(skin.RegisterParamTimerProxy("dsp.wet", proxy, 1, true));
            source = proxy;
        } else {
            auto* proxy = new CConstCaptureParamTimerProxy(wet, timer);
            ASSERT_TRUE(skin.RegisterConstParamTimerProxy("dsp.wet", proxy, 1, true));
            source = proxy;
        }
        auto* level = new CCaptureParam();
        level->GetParamInfo().SetMax(10.0f);
        skin.RegisterParam("level", level, 1, true);
        skin.MakePersistent("level", true);
        auto* link = new CCaptureParamLink(source, level);
        link->Enable(true);
        skin.AddLink(link, 1);
        wet.SetValue(2.0f);
        timer.Tick();
        ASSERT_EQ(2.0f, level->GetValue());

        wet.SetValue(6.0f);
        CSkinModel::CState state;
        state.GetParams().emplace_back("level", 3.0f);
        skin.SetStateAsRecorded(state);
        timer.Tick();
        EXPECT_EQ(3.0f, level->GetValue());
        wet.SetValue(7.0f);
        timer.Tick();
        EXPECT_EQ(7.0f, level->GetValue()) << "the link follows the next change";
    }
}

// Adds to skin an enabled connection whose second parameter follows the first.
void AddEnabledConnection(CSkinModel& skin, ParamObject& first, ParamObject& second)
{
    auto* connection = new DataModel::Objects::CCaptureParamConnection(&second, &first);
    connection->Enable(true);
    skin.AddLink(connection, 1);
}

// Adds to skin an enabled link from source to target.
void AddEnabledLink(CSkinModel& skin, ParamObject& source, ParamObject& target)
{
    auto* link = new CCaptureParamLink(&source, &target);
    link->Enable(true);
    skin.AddLink(link, 1);
}

// How a value is coupled: to the plug-in's parameter by a connection (either end first), by links both ways or by a
// link from it, or by a link from the skin's own value.
enum class ECoupling
{
    kConnectionValueFirst,
    kConnectionPlugInFirst,
    kLinksBothWays,
    kLinkFromThePlugIn,
    kLinkFromTheSkin,
};

// A skin model with a plug-in's parameter "dsp.wet" (through its timer proxy), a persistent "level" (1 by default), a
// value "shown" kept in no state, a persistent collection "voices" of two items with its count parameter, and the
// skin's own "other" at 2.
struct SCoupledSkinModel
{
    SCoupledSkinModel() : skin(nullptr, nullptr, nullptr)
    {
        wet.GetParamInfo().SetMax(10.0f);
        auto* timerProxy = new CCaptureParamTimerProxy(wet, timer);
        skin.RegisterParamTimerProxy("dsp.wet", timerProxy, 1, true);
        proxy = timerProxy;
        level = AddParam("level", 1.0f);
        skin.MakePersistent("level", true);
        shown = AddParam("shown", 0.0f);
        other = AddParam("other", 0.0f);
        other->SetValue(2.0f);
        auto* voices = new CSkinCollection("voices");
        voices->SetCount(2);
        skin.RegisterCollection("voices", voices, true);
        skin.MakePersistent("voices", true);
        ParamWrapper* countParam
            = CreateCountProperty(*voices, voices->GetCountChangedEvent(), "voices.count", 0, 10, 2);
        skin.RegisterConnectedParam("voices.count", countParam, 1, true);
        count = countParam;
    }
    // Couples value to the plug-in's parameter, or has "other" link into it.
    void Couple(ECoupling coupling, ParamObject& value)
    {
        switch (coupling) {
        case ECoupling::kConnectionValueFirst: AddEnabledConnection(skin, value, *proxy); break;
        case ECoupling::kConnectionPlugInFirst: AddEnabledConnection(skin, *proxy, value); break;
        case ECoupling::kLinksBothWays:
            AddEnabledLink(skin, value, *proxy);
            AddEnabledLink(skin, *proxy, value);
            break;
        case ECoupling::kLinkFromThePlugIn: AddEnabledLink(skin, *proxy, value); break;
        case ECoupling::kLinkFromTheSkin: AddEnabledLink(skin, *other, value); break;
        }
    }
    ParamObject* AddParam(const char* id, float defaultValue)
    {
        auto* param = new CCaptureParam();
        param->GetParamInfo().SetMax(10.0f);
        param->GetParamInfo().SetDefault(defaultValue);
        param->SetValue(defaultValue);
        skin.RegisterParam(id, param, 1, true);
        return param;
    }

    Testing::CManualTimer timer;
    CCaptureParam wet;
    CSkinModel skin;
    ParamObject* proxy = nullptr;
    ParamObject* level = nullptr;
    ParamObject* shown = nullptr;
    ParamObject* other = nullptr;
    ParamObject* count = nullptr;
};

// A recorded state applied once a restore set the plug-in's parameters (a preset, an undo step): what a connection
// (whichever end comes first) or links both ways couple to the plug-in's parameter shows what the plug-in took,
// whether the state holds it or not (a persistent value it names or not, a count it gives or not, a value kept in no
// state), and the model names the held ones that took it; a value the plug-in's parameter only links into takes it
// where the state does not hold it and stands as recorded where it does; a value only the skin's own values link
// into takes nothing from them.
TEST_F(SkinModelStateTest, ARecordedStateGivesTheValuesCoupledToThePlugInWhatItsParametersHold)
{
    const struct
    {
        const char* name;
        ECoupling coupling;
        // The value coupled.
        ParamObject* SCoupledSkinModel::*value;
        // What it shows once the state is applied without it, and with it.
        float unheld;
        float held;
        // Its name among the held values that took the plug-in's, when the state holds it; null for none.
        const char* taken;
    } kCases[] = {
        {"connection, the skin's value first", ECoupling::kConnectionValueFirst, &SCoupledSkinModel::level, 6.0f, 6.0f,
            "level"},
        {"connection, the plug-in's parameter first", ECoupling::kConnectionPlugInFirst, &SCoupledSkinModel::level,
            6.0f, 6.0f, "level"},
        {"links both ways", ECoupling::kLinksBothWays, &SCoupledSkinModel::level, 6.0f, 6.0f, "level"},
        {"a count, links both ways", ECoupling::kLinksBothWays, &SCoupledSkinModel::count, 6.0f, 6.0f, "voices.count"},
        {"a value kept in no state, links both ways", ECoupling::kLinksBothWays, &SCoupledSkinModel::shown, 6.0f, 6.0f,
            nullptr},
        {"a link from the plug-in's parameter", ECoupling::kLinkFromThePlugIn, &SCoupledSkinModel::level, 6.0f, 3.0f,
            nullptr},
        {"a link from the skin's own value", ECoupling::kLinkFromTheSkin, &SCoupledSkinModel::level, 1.0f, 3.0f,
            nullptr},
    };
    for (const auto& c : kCases) {
        for (const bool held : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (held ? ", held by the state" : ", not held by the state"));
            SCoupledSkinModel m;
            ParamObject* coupled = m.*c.value;
            m.Couple(c.coupling, *coupled);
            // The restore gives the plug-in's parameter 6, and the state applied as recorded 3 to the values, or
            // nothing.
            m.wet.SetValue(6.0f);
            CSkinModel::CState state;
            if (held) {
                for (const char* id : {"level", "shown"})
                    state.GetParams().emplace_back(id, 3.0f);
                state.GetCounts().emplace_back("voices.count", 3);
            }
            m.skin.SetStateAsRecorded(state);
            m.timer.Tick();
            EXPECT_EQ(held ? c.held : c.unheld, coupled->GetValue());
            EXPECT_EQ(6.0f, m.wet.GetValue()) << "the plug-in keeps what the restore gave it";
            EXPECT_EQ(2.0f, m.other->GetValue());
            const std::set<std::string, std::less<>> taken
                = held && c.taken ? std::set<std::string, std::less<>>{c.taken} : std::set<std::string, std::less<>>();
            EXPECT_EQ(taken, m.skin.GetHeldValuesTakenFromThePlugIn());
        }
    }
}

// The same for a curve the plug-in hands over (a filter's response): the curve a state read stored waits in the
// proxy; applying the recorded state publishes it with the links paused.
TEST_F(SkinModelStateTest, ARecordedStatePublishesACurveTimerProxysPendingCurveWithTheLinksPaused)
{
    Testing::CManualTimer timer;
    Audio::Plugin::CMTCaptureCurveFactory response;
    CSkinModel skin(nullptr, nullptr, nullptr);
    auto* proxy = new CConstCaptureCurveTimerProxy(response, timer);
    ASSERT_TRUE(skin.RegisterConstCurveTimerProxy("dsp.response", proxy, 1, true));
    auto* drawn = new CCaptureCurve();
    skin.RegisterCurve("drawn", drawn, 1, true);
    skin.MakePersistent("drawn", true);
    auto* link = new CCaptureCurveLink(proxy, drawn);
    link->Enable(true);
    skin.AddLink(link, 1);
    response.SetValue(Math::CConstantFunction(2.0f));
    timer.Tick();
    ASSERT_EQ(2.0f, drawn->GetValue().Evaluate(0.5f));

    response.SetValue(Math::CConstantFunction(6.0f));
    CSkinModel::CState state;
    state.GetCurves().emplace_back("drawn", new Math::CConstantFunction(3.0f));
    skin.SetStateAsRecorded(state);
    timer.Tick();
    EXPECT_EQ(3.0f, drawn->GetValue().Evaluate(0.5f));
    response.SetValue(Math::CConstantFunction(7.0f));
    timer.Tick();
    EXPECT_EQ(7.0f, drawn->GetValue().Evaluate(0.5f)) << "the link follows the next curve";
}

} // namespace
