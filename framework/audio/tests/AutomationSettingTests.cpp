/*
 * Checks an on/off setting: its default, its saved form, the events it fires and how it is read
 * back and copied. The fixture hooks one recorder to each of the two events, and both write to a
 * shared log, so a single string shows which events fired and in what order. "ec" means the
 * enabled event came before the general changed event, and an empty log means neither fired.
 */
#include "framework/audio/CAutomationSetting.h"

#include "testsupport/datamodel/DataModelTestSupport.h"
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <string>

using Morvik::Audio::Plugin::CAutomationSetting;
using Morvik::Audio::Plugin::IAutomationSetting;
using Morvik::Serialization::CMemDataObject;
using Morvik::Serialization::CXmlDataObject;

namespace {

using DataModelTest::CRecorder;

class AutomationSettingTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the log exists before the recorders receive it.
    AutomationSettingTest() : enabled(log, "e"), changed(log, "c")
    {
        setting.EnabledChangedEvent().AddListener(&enabled.command);
        setting.GetChangedEvent().AddListener(&changed.command);
    }
    // The listeners are taken off while the recorders still exist; members are destroyed after
    // this body, the recorders before the setting.
    ~AutomationSettingTest() override
    {
        setting.EnabledChangedEvent().RemoveListener(&enabled.command);
        setting.GetChangedEvent().RemoveListener(&changed.command);
    }

    CAutomationSetting setting;
    std::string log;
    CRecorder enabled;
    CRecorder changed;
};

TEST_F(AutomationSettingTest, DefaultIsEnabledAndSavesVersionThenFlag)
{
    EXPECT_TRUE(setting.IsEnabled());
    CXmlDataObject document("Setting", 0);
    EXPECT_TRUE(setting.Serialize(document));
    char* text = nullptr;
    ASSERT_TRUE(document.SaveToString(text));
    const std::string xml = text;
    // The text arrives as an array the caller must free, so it is copied into a string first.
    delete[] text;
    EXPECT_NE(std::string::npos, xml.find("<Setting><version>1</version><enabled>1</enabled></Setting>")) << xml;
}

TEST_F(AutomationSettingTest, EnableFiresOnlyOnChange)
{
    // The setting starts enabled, so this sets the value it already has and must stay silent.
    setting.Enable(true);
    EXPECT_EQ("", log);
    setting.Enable(false);
    EXPECT_EQ("ec", log);
    EXPECT_FALSE(setting.IsEnabled());
}

TEST_F(AutomationSettingTest, ReadsTheFlag)
{
    struct SCase
    {
        bool writeVersion;
        const char* enabledText; // null: no "enabled"; "bool0"/"bool1": a bool value
        bool result;
        bool expected;
        const char* events;
    };
    // The rows run in order on one setting, and each starts from the flag the row before left. The
    // first turns the default true into false, which is why the second is silent and the third
    // still expects false. The fourth turns it back to true, which the fifth must keep.
    const SCase cases[] = {
        {true, "bool0", true, false, "ec"}, // a change fires enabled, then changed
        {true, "bool0", true, false, ""}, // the same value again fires nothing
        {true, nullptr, false, false, ""}, // a missing flag is kept
        {false, "bool1", false, true, "ec"}, // no version: read, but reported
        {true, "maybe", false, true, ""}, // a text is not a flag
    };
    for (const SCase& c : cases) {
        // The log is emptied for each row, but the setting is not reset.
        log.clear();
        CMemDataObject stream;
        const int version = 1;
        if (c.writeVersion)
            stream.WriteInt("version", version);
        if (c.enabledText) {
            const std::string kind = c.enabledText;
            if (kind == "bool0" || kind == "bool1") {
                const bool flag = kind == "bool1";
                stream.WriteBool("enabled", flag);
            } else {
                // Stores a string under the flag's name, so the read meets a value of the wrong
                // type.
                stream.WriteString("enabled", c.enabledText);
            }
        }
        EXPECT_EQ(c.result, setting.DeSerialize(stream));
        EXPECT_EQ(c.expected, setting.IsEnabled());
        EXPECT_EQ(c.events, log);
    }
}

TEST(AutomationSettingCopyTest, CopiesTakeTheFlagOnly)
{
    CAutomationSetting source;
    // A new setting is enabled, so a false flag in the copies below must come from the source.
    source.Enable(false);
    CAutomationSetting copy(source);
    // The cast makes the argument's type the interface, so this does not go through the copy made
    // from the concrete class above.
    CAutomationSetting viaInterface(static_cast<const IAutomationSetting&>(source));
    CAutomationSetting assigned;
    assigned = static_cast<const IAutomationSetting&>(source);
    EXPECT_FALSE(copy.IsEnabled());
    EXPECT_FALSE(viaInterface.IsEnabled());
    EXPECT_FALSE(assigned.IsEnabled());
}

} // namespace
