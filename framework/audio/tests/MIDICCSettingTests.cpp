/*
 * Checks how a CMIDICCSetting keeps its values, fires its events, saves and loads itself, copies
 * itself and is created by identifier. The fixture hooks a recorder to each of the two events, so
 * a test makes a change and then compares the log text, such as "ec" for enabled followed by
 * changed. Saved forms pass through XML text with SaveXml and LoadXml, or through a CMemDataObject
 * that a test fills by hand with values a normal save would not give. The copy and factory tests
 * do without the fixture and build their own objects.
 */
#include "framework/audio/CMIDICCSetting.h"

#include "testsupport/datamodel/DataModelTestSupport.h"
#include "framework/foundation/runtime/CObjectsFactory.h"
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

using namespace Morvik::Audio::Plugin;
using namespace Morvik::DataModel::Objects;
using Morvik::Serialization::CMemDataObject;
using Morvik::Serialization::CXmlDataObject;

namespace {

using DataModelTest::CRecorder;

// Has to equal what GetClassID returns and is also the key given to the objects factory, so a
// changed identifier breaks both tests.
const char kClassId[] = "{F6541269-6409-4db8-B203-22D1BA7AD106}";

// A setting whose two events are logged ("e" enabled, "c" changed).
class MIDICCSettingTest : public ::testing::Test
{
protected:
    // Both recorders receive log, which is declared before them and so is already built: members
    // are built in declaration order, whatever the order in this list.
    MIDICCSettingTest() : enabled(log, "e"), changed(log, "c")
    {
        setting.EnabledChangedEvent().AddListener(&enabled.command);
        setting.GetChangedEvent().AddListener(&changed.command);
    }
    ~MIDICCSettingTest() override
    {
        // Members are destroyed in reverse order, the recorders before setting, so the listeners
        // are taken off while both sides still exist.
        setting.EnabledChangedEvent().RemoveListener(&enabled.command);
        setting.GetChangedEvent().RemoveListener(&changed.command);
    }

    CMIDICCSetting setting;
    std::string log;
    CRecorder enabled;
    CRecorder changed;
};

std::string SaveXml(const CMIDICCSetting& setting)
{
    CXmlDataObject document("Setting", 0);
    EXPECT_TRUE(setting.Serialize(document));
    // SaveToString hands over an array that must be freed with delete[]. A null result becomes an
    // empty string, because building a std::string from null is undefined.
    char* text = nullptr;
    EXPECT_TRUE(document.SaveToString(text));
    std::string result = text ? text : "";
    delete[] text;
    return result;
}

std::unique_ptr<CXmlDataObject> LoadXml(const std::string& text)
{
    std::unique_ptr<CXmlDataObject> document(new CXmlDataObject("Setting", 0));
    // A failed parse is reported but does not stop the test, so the caller still gets a document
    // and goes on with whatever it holds.
    EXPECT_TRUE(
        document->LoadFromString(text.c_str(), static_cast<int>(text.size()), Morvik::Core::CStopCheck::ReadWhole()));
    return document;
}

TEST_F(MIDICCSettingTest, DefaultsAndTheirSavedForm)
{
    EXPECT_EQ(0, setting.GetChannel());
    EXPECT_EQ(0, setting.GetNumber());
    EXPECT_FALSE(setting.IsEnabled());
    EXPECT_EQ(0.0f, setting.GetMin());
    EXPECT_EQ(0.0f, setting.GetMax());
    EXPECT_EQ(eCurveLinear, setting.GetCurve());
    EXPECT_STREQ(kClassId, setting.GetClassID());

    const std::string xml = SaveXml(setting);
    // This is searched for as a fragment, so an XML declaration before the root does not matter,
    // while the order and spelling of the elements do.
    const std::string expected = "<Setting><channel>0</channel><version>1</version><number>0</number>"
                                 "<enabled>0</enabled><curve>Linear</curve><min>0</min><max>0</max></Setting>";
    // "channel" is written before "version".
    EXPECT_NE(std::string::npos, xml.find(expected)) << xml;
}

TEST_F(MIDICCSettingTest, SettersFireOnlyOnChange)
{
    // These six calls repeat the values a new setting already has, so no event may fire.
    setting.SetMin(0.0f);
    setting.SetMax(0.0f);
    setting.SetChannel(0);
    setting.SetNumber(0);
    setting.SetCurve(eCurveLinear);
    setting.Enable(false);
    EXPECT_EQ("", log);
    setting.SetChannel(3);
    setting.SetNumber(7);
    setting.SetCurve(eCurveSquareRoot);
    setting.SetMin(-1.0f);
    setting.SetMax(2.0f);
    EXPECT_EQ("ccccc", log);
    log.clear();
    // The first call logs "e" before "c", so listeners of the enabled event run first; the second
    // finds the value already true and logs nothing.
    setting.Enable(true);
    setting.Enable(true);
    EXPECT_EQ("ec", log);
}

TEST_F(MIDICCSettingTest, WrittenAndReadBack)
{
    CMIDICCSetting source;
    // Channel 16 is still accepted; 17 is refused in BadValuesKeepTheCurrentOnes.
    source.SetChannel(16);
    source.SetNumber(127);
    source.Enable(true);
    source.SetCurve(eCurveExp3);
    source.SetMin(-12.5f);
    // 0.1 has no exact binary form, so the exact comparison below holds only if the text carries
    // enough digits to give back the same float.
    source.SetMax(0.1f);
    std::unique_ptr<CXmlDataObject> document = LoadXml(SaveXml(source));
    EXPECT_TRUE(setting.DeSerialize(*document));
    EXPECT_EQ(16, setting.GetChannel());
    EXPECT_EQ(127, setting.GetNumber());
    EXPECT_TRUE(setting.IsEnabled());
    EXPECT_EQ(eCurveExp3, setting.GetCurve());
    EXPECT_EQ(-12.5f, setting.GetMin());
    EXPECT_EQ(0.1f, setting.GetMax());
    // Six values changed, yet there is one "c": a read gathers its changes into a single changed
    // event, fired after the enabled event.
    EXPECT_EQ("ec", log);

    // Reading the same values again fires nothing.
    log.clear();
    EXPECT_TRUE(setting.DeSerialize(*document));
    EXPECT_EQ("", log);
}

TEST_F(MIDICCSettingTest, CurveNamesAreMatchedExactly)
{
    struct SCase
    {
        const char* name; // null: no "curve" value
        EParamValueCurve expected;
        bool result;
    };
    // A name in the wrong case, an unlisted, an empty or an absent one gives Linear and a false
    // result, so false does not mean that the setting was left untouched.
    const SCase cases[] = {
        {"Square Root", eCurveSquareRoot, true},
        {"Log3", eCurveLog3, true},
        {"Exp3", eCurveExp3, true},
        {"square root", eCurveLinear, false},
        {"Fast 5", eCurveLinear, false},
        {"", eCurveLinear, false},
        {nullptr, eCurveLinear, false},
    };
    for (const SCase& c : cases) {
        // No case expects this curve, so a result of Linear must come from the read and not from
        // the case before.
        setting.SetCurve(eCurveExp);
        CMemDataObject stream;
        const int version = 1, channel = 0, number = 0;
        const bool enabled = false;
        const float zero = 0.0f;
        stream.WriteInt("version", version);
        stream.WriteInt("channel", channel);
        stream.WriteInt("number", number);
        stream.WriteBool("enabled", enabled);
        if (c.name)
            stream.WriteString("curve", c.name);
        stream.WriteFloat("min", zero);
        stream.WriteFloat("max", zero);
        EXPECT_EQ(c.result, setting.DeSerialize(stream)) << (c.name ? c.name : "(none)");
        EXPECT_EQ(c.expected, setting.GetCurve()) << (c.name ? c.name : "(none)");
    }
}

TEST_F(MIDICCSettingTest, BadValuesKeepTheCurrentOnes)
{
    // These differ from the defaults, so that keeping a value can be told from falling back to a
    // default.
    setting.SetChannel(2);
    setting.SetNumber(10);
    setting.Enable(true);
    setting.SetMin(1.0f);
    setting.SetMax(5.0f);
    setting.SetCurve(eCurveSquare);
    log.clear();

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    CMemDataObject stream;
    const int version = 1, channel = 17, number = -1;
    stream.WriteInt("version", version);
    stream.WriteInt("channel", channel);
    stream.WriteInt("number", number);
    // Here the type is wrong and not just the value: a string is stored where a bool is read.
    stream.WriteString("enabled", "yes");
    // The curve is valid and equals the current one, so it adds no event and the log stays empty.
    stream.WriteString("curve", "Square");
    stream.WriteFloat("min", nan);
    stream.WriteFloat("max", inf);
    EXPECT_FALSE(setting.DeSerialize(stream));
    EXPECT_EQ(2, setting.GetChannel());
    EXPECT_EQ(10, setting.GetNumber());
    EXPECT_TRUE(setting.IsEnabled());
    EXPECT_EQ(1.0f, setting.GetMin());
    EXPECT_EQ(5.0f, setting.GetMax());
    EXPECT_EQ(eCurveSquare, setting.GetCurve());
    EXPECT_EQ("", log);

    // An empty stream keeps everything but the curve, which falls back to "Linear".
    CMemDataObject empty;
    // The move from Square to Linear is the one change, hence a single "c" although the read
    // returns false.
    EXPECT_FALSE(setting.DeSerialize(empty));
    EXPECT_EQ(2, setting.GetChannel());
    EXPECT_TRUE(setting.IsEnabled());
    EXPECT_EQ(eCurveLinear, setting.GetCurve());
    EXPECT_EQ("c", log);
}

TEST_F(MIDICCSettingTest, MalformedXmlValuesGiveDefaults)
{
    // The document is well formed, so LoadXml succeeds and the trouble lies in the values: letters
    // for a number, twenty digits that overflow 64 bits, elements where text belongs, a number
    // beyond the range of double, and a NaN.
    const std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Setting>"
                             "<channel>abc</channel><number>99999999999999999999</number>"
                             "<enabled><x/></enabled><curve><curve>Log</curve></curve>"
                             "<min>1e999</min><max>nan</max></Setting>";
    std::unique_ptr<CXmlDataObject> document = LoadXml(text);
    EXPECT_FALSE(setting.DeSerialize(*document));
    EXPECT_EQ(0, setting.GetChannel());
    EXPECT_EQ(0, setting.GetNumber());
    EXPECT_FALSE(setting.IsEnabled());
    EXPECT_EQ(0.0f, setting.GetMin());
    EXPECT_EQ(0.0f, setting.GetMax());
    EXPECT_EQ(eCurveLinear, setting.GetCurve());
}

TEST_F(MIDICCSettingTest, CurveWithoutNameIsNotWritten)
{
    // This value has no name to write. Serialize returns false but carries on: "max" follows
    // "curve" in the saved form, so its presence shows that later values were still written.
    setting.SetCurve(static_cast<EParamValueCurve>(13));
    CMemDataObject stream;
    EXPECT_FALSE(setting.Serialize(stream));
    EXPECT_FALSE(stream.Contains("curve"));
    EXPECT_TRUE(stream.Contains("max"));
}

TEST(MIDICCSettingCopyTest, CopiesTakeValuesNotListeners)
{
    CMIDICCSetting source;
    source.SetChannel(5);
    source.SetNumber(64);
    source.Enable(true);
    source.SetCurve(eCurveLog1);
    source.SetMin(2.0f);
    source.SetMax(3.0f);
    int fired = 0;
    struct SCount
    {
        int& n;
        void Run() { ++n; }
    } counter{fired};
    Morvik::Core::TCommand<SCount> command(&counter, &SCount::Run);
    // Added after the values were set, so fired starts at 0 and would rise if a copy had brought
    // the listener along.
    source.GetChangedEvent().AddListener(&command);

    CMIDICCSetting copy(source);
    // The cast picks the constructor that takes the interface, beside the copy constructor above
    // and the assignment below.
    CMIDICCSetting viaInterface(static_cast<const IMIDICCSetting&>(source));
    CMIDICCSetting assigned;
    assigned = source;
    for (const CMIDICCSetting* s : {&copy, &viaInterface, &assigned}) {
        EXPECT_EQ(5, s->GetChannel());
        EXPECT_EQ(64, s->GetNumber());
        EXPECT_TRUE(s->IsEnabled());
        EXPECT_EQ(eCurveLog1, s->GetCurve());
        EXPECT_EQ(2.0f, s->GetMin());
        EXPECT_EQ(3.0f, s->GetMax());
    }
    // Both calls are real changes from 5, so an inherited listener would have been run.
    copy.SetChannel(6);
    assigned.SetChannel(7);
    EXPECT_EQ(0, fired);
    // command was declared after source and is destroyed first, so it has to leave the event
    // before that.
    source.GetChangedEvent().RemoveListener(&command);
}

TEST(MIDICCSettingFactoryTest, CreatedByClassIdentifier)
{
    Morvik::Runtime::CObjectsFactory& factory = Morvik::Runtime::CObjectsFactory::Instance();
    // The caller owns the created object. The static_cast checks nothing at run time, so the type
    // rests on kClassId naming this class.
    std::unique_ptr<CMIDICCSetting> created(static_cast<CMIDICCSetting*>(factory.Create(kClassId, kClassId)));
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(eCurveLinear, created->GetCurve());
    std::unique_ptr<CMIDICCSetting> single(static_cast<CMIDICCSetting*>(factory.Create(kClassId)));
    EXPECT_NE(nullptr, single);
    // A second identifier that the class does not answer to gives null, so there is no object to
    // free here.
    EXPECT_EQ(nullptr, factory.Create(kClassId, "{00000000-0000-0000-0000-000000000000}"));
}

} // namespace
