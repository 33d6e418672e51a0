/*
 * Checks what an instance gets from CProcess itself: its defaults, its controls, its chunks and
 * the lookups in its type table. Each test builds a small subclass with two controls and drives it
 * through calls that hand results back through out pointers. Controls are numbered from 1; many
 * queries about a number without a control answer code 0 and clear the result, while GetControl
 * throws. Out variables often start with a junk value, so that an expected zero proves the call
 * wrote it.
 */
#include <gtest/gtest.h>
#include "host/library/CCustomView.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/library/CDAEError.h"
#include "host/library/CDialogView.h"
#include "host/library/CPlugInView.h"
#include "host/library/CPluginControl_Discrete.h"
#include "host/library/CPluginControl_OnOff.h"
#include "host/library/CProcess.h"
#include "host/library/HostValueConversions.h"

namespace {

// An instance with two controls and a table it answers itself.
class CProbeProcess : public CProcess
{
public:
    // No dialog resources here: a plain custom view.
    CPlugInView* CreateView() override { return new CCustomView(); }
    // The order of the two calls fixes the numbers the tests use: the on/off control becomes 1 and
    // the discrete control 2.
    CProbeProcess()
    {
        AddControl(new CPluginControl_OnOff(0x62797061, "Bypass\nByp", 0, 1, nullptr, nullptr));
        AddControl(new CPluginControl_Discrete(0x6D6F6465, "Mode\nMd", 0, 1000, 5, 0));
    }
    int32_t GetInputPortCount(int16_t* count) override
    {
        *count = 1;
        return 0;
    }
    int32_t GetOutputPortCount(int16_t* count) override
    {
        *count = 1;
        return 0;
    }
    void ControlValueSet(int32_t control) override { notified.push_back(control); }
    // An empty table answers null explicitly, since data() of an empty vector need not be null and
    // the lookups must see that there is no table.
    const int16_t* GetTypeTable(uint32_t resourceType) override
    {
        return resourceType == kTable && !table.empty() ? table.data() : nullptr;
    }
    // The size is in bytes, two for each entry: the 17 entries used further down give 34.
    int32_t GetTypeTableSize(uint32_t resourceType) override
    {
        return resourceType == kTable ? int32_t(table.size() * 2) : 0;
    }

    static constexpr uint32_t kTable = 0x5067544C;
    std::vector<int32_t> notified;
    std::vector<int16_t> table;
};

} // namespace

TEST(Process, ConstructionDefaults)
{
    CProbeProcess process;
    EXPECT_EQ(process.GetProcessIndex(), -1);
    EXPECT_EQ(process.GetTypeIndex(), -1);
    EXPECT_EQ(process.GetSampleRate(), 44100);
    EXPECT_EQ(process.GetProcessedFlag(), 1);
    EXPECT_EQ(process.GetView(), nullptr);
    int16_t count = 0;
    EXPECT_EQ(process.GetNumControls(&count), 0);
    EXPECT_EQ(count, 2);
    int32_t changes = -1;
    process.GetControlChangeCount(&changes);
    EXPECT_EQ(changes, 0);
}

TEST(Process, DefaultViewIsADialogViewThatNeedsItsDLOG)
{
    CProbeProcess process;
    // The qualified name reaches the CProcess version past the probe's override, and the
    // unique_ptr takes over the view it creates.
    std::unique_ptr<CPlugInView> view(process.CProcess::CreateView());
    CDialogView* dialog = dynamic_cast<CDialogView*>(view.get());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(1, dialog->GetDLOGID());
    // Without the plug-in's 'DLOG' 1 (here: without any resource file) the set-up is refused.
    EXPECT_THROW(dialog->SetUp(), CDAEError);
}

TEST(Process, ControlLookupThrowsForBadIndex)
{
    CProbeProcess process;
    // The valid numbers here are 1 and 2, so the list takes the neighbours on both sides and the
    // integer extremes, where computing index minus one could wrap.
    for (int32_t bad : {0, -1, 3, INT_MAX, INT_MIN}) {
        EXPECT_FALSE(process.IsValidControlIndex(bad));
        try {
            process.GetControl(bad);
            ADD_FAILURE() << bad;
        } catch (const CDAEError& e) {
            EXPECT_EQ(e.Code(), -7300);
        }
    }
    try {
        process.AddControl(nullptr);
        ADD_FAILURE();
    } catch (const CDAEError& e) {
        EXPECT_EQ(e.Code(), -7053);
    }
}

TEST(Process, SetControlValueWithoutHostAutomation)
{
    CProbeProcess process;
    process.Initialize();
    ASSERT_NE(process.GetView(), nullptr);
    // The value comes back exactly as given, not moved to the nearest of the control's 1001 steps.
    EXPECT_EQ(process.SetControlValue(2, 12345), 0);
    int32_t value = 0;
    process.GetControlValue(2, &value);
    EXPECT_EQ(value, 12345);
    int32_t changes = 0;
    process.GetControlChangeCount(&changes);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(process.notified, std::vector<int32_t>{2});

    // A number without a control is ignored with code 0: the counter stays at 1, and reading it
    // back replaces the 77 with 0.
    for (int32_t bad : {0, 3, -5}) {
        EXPECT_EQ(process.SetControlValue(bad, 1), 0);
        value = 77;
        process.GetControlValue(bad, &value);
        EXPECT_EQ(value, 0);
    }
    process.GetControlChangeCount(&changes);
    EXPECT_EQ(changes, 1);
    process.Shutdown();
    EXPECT_EQ(process.GetView(), nullptr);
}

TEST(Process, AddDeltaSaturates)
{
    // INT_MAX - 16 plus 32 would pass the top by 16 and stays at INT_MAX; the second row mirrors
    // this at the bottom. INT_MAX plus INT_MIN is -1, which fits, so extreme operands alone must
    // not trigger the limit.
    struct Case
    {
        int32_t current;
        int32_t delta;
        int32_t expected;
    } cases[] = {
        {INT_MAX - 16, 32, INT_MAX},
        {INT_MIN + 16, -32, INT_MIN},
        {INT_MAX, INT_MIN, -1},
        {-5, 10, 5},
        {100, -200, -100},
    };
    for (const Case& c : cases) {
        CProbeProcess process;
        process.SetControlValueInternal(2, c.current);
        EXPECT_EQ(process.AddDeltaToControlValue(2, c.delta), 0);
        int32_t value = 0;
        process.GetControlValue(2, &value);
        EXPECT_EQ(value, c.expected) << c.current << " + " << c.delta;

        CProbeProcess internal;
        internal.SetControlValueInternal(2, c.current);
        EXPECT_EQ(internal.AddDeltaToControlValueInternal(2, c.delta), 0);
        internal.GetControlValue(2, &value);
        EXPECT_EQ(value, c.expected);
    }
}

// An instance that adds no chunks counts none. Asking for an id, name or size then fails with
// -7157 and still overwrites the caller's variable.
TEST(Process, ChunkDefaults)
{
    CProbeProcess process;
    int32_t count = 9;
    EXPECT_EQ(process.GetNumChunks(&count), 0);
    EXPECT_EQ(count, 0);
    for (int32_t index : {0, 1, 2, -1, 1000}) {
        uint32_t id = 0;
        EXPECT_EQ(process.GetChunkIDByIndex(index, &id), -7157);
        EXPECT_EQ(id, 0x20202020u);
    }
    unsigned char name[32];
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(process.GetChunkName(0x7A6E6472, name), -7157);
    EXPECT_EQ(name[0], 0);
    int32_t size = 5;
    EXPECT_EQ(process.GetChunkSize(0x7A6E6472, &size), -7157);
    EXPECT_EQ(size, 0);
    SFicPlugInChunk chunk{};
    EXPECT_EQ(process.GetChunk(0x7A6E6472, &chunk), -7157);
    EXPECT_EQ(process.SetChunk(0x7A6E6472, &chunk), -7157);
    uint8_t equal = 9;
    EXPECT_EQ(process.CompareChunk(&chunk, &equal), 0);
    EXPECT_EQ(equal, 0);
    // The host may pass null where it wants no answer.
    EXPECT_EQ(process.GetNumChunks(nullptr), 0);
    EXPECT_EQ(process.GetChunkIDByIndex(0, nullptr), -7157);
    EXPECT_EQ(process.GetChunkSize(0, nullptr), -7157);
    EXPECT_EQ(process.GetChunk(0, nullptr), -7157);
    EXPECT_EQ(process.SetChunk(0, nullptr), -7157);
    EXPECT_EQ(process.CompareChunk(nullptr, nullptr), 0);
}

// A negative length or width from the host writes nothing before the buffer it gave, for a control of the
// instance and for an index that names none.
TEST(Process, NegativeLengthsWriteNothingBeforeTheBuffer)
{
    CProbeProcess process;
    const struct
    {
        const char* what;
        std::function<void(char*)> call;
    } cases[] = {
        {"name of a control", [&](char* text) { process.GetControlNameOfLength(1, text, -3, 0x5063544C, nullptr); }},
        {"name of no control", [&](char* text) { process.GetControlNameOfLength(9, text, -3, 0, nullptr); }},
        {"value of a control", [&](char* text) { process.ControlValueToDisplayText(1, INT_MAX, text, -3); }},
        {"value of no control", [&](char* text) { process.ControlValueToDisplayText(9, 0, text, -3); }},
    };
    for (const auto& c : cases) {
        char buffer[300];
        std::memset(buffer, 'x', sizeof buffer);
        // The call gets an address 16 bytes into the array, so a write at text[-3] would land in
        // buffer[13], which is inside the array and can be checked.
        c.call(buffer + 16);
        EXPECT_EQ(std::string(buffer, 16), std::string(16, 'x')) << c.what;
        EXPECT_STREQ(buffer + 16, "") << c.what;
    }
}

TEST(Process, ControlTextsAndNames)
{
    CProbeProcess process;
    char text[300];
    // The value is the top of the range. At 105 its four digits appear; at 103 a single star
    // replaces the whole number, so no shortened figure such as 100 is shown.
    process.ControlValueToDisplayText(2, HostValueFromInteger(1000, 0, 1000), text, 105);
    EXPECT_STREQ(text, "1000");
    process.ControlValueToDisplayText(2, HostValueFromInteger(1000, 0, 1000), text, 103);
    EXPECT_STREQ(text, "*");
    process.ControlValueToDisplayText(1, INT_MAX, text, 1);
    EXPECT_STREQ(text, "1");
    std::strcpy(text, "junk");
    process.ControlValueToDisplayText(9, 0, text, 5);
    EXPECT_STREQ(text, "");

    // This text has its length in the first byte and the characters after it, so On is read from
    // text + 1 with a count of 2, not as a C string.
    process.ControlValueToText(1, INT_MAX, text, 31);
    EXPECT_EQ(text[0], 2);
    EXPECT_EQ(std::string(text + 1, 2), "On");
    process.ControlValueToText(7, INT_MAX, text, 31);
    EXPECT_EQ(text[0], 0);
    process.ControlValueToText(1, INT_MAX, text, 100000);
    EXPECT_EQ(text[0], 2);

    process.GetControlName(1, text);
    EXPECT_STREQ(text, "Bypass");
    std::strcpy(text, "junk");
    process.GetControlName(0, text);
    EXPECT_STREQ(text, "");

    int16_t out = 9;
    // Six letters do not fit a length of 3. The expected Byp is the second line of the name passed
    // at construction, and also the first three letters of the first line.
    EXPECT_EQ(process.GetControlNameOfLength(1, text, 3, 0x5063544C, &out), 0);
    EXPECT_STREQ(text, "Byp");
    EXPECT_EQ(out, 0);
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(process.GetControlNameOfLength(5, text, 4, 0, &out), 0);
    EXPECT_STREQ(text, "");

    int32_t value = 0;
    EXPECT_EQ(process.TextToControlValue(2, &value, "999"), 0);
    EXPECT_EQ(value, HostValueFromInteger(999, 0, 1000));
    EXPECT_EQ(process.TextToControlValue(9, &value, "1"), 0);
    EXPECT_EQ(value, 0);
    uint8_t valid = 0;
    process.IsKeyValidForControl(1, 'o', &valid);
    EXPECT_EQ(valid, 1);
    process.IsKeyValidForControl(9, '1', &valid);
    EXPECT_EQ(valid, 0);
}

TEST(Process, PerControlQueriesOutOfRange)
{
    CProbeProcess process;
    int16_t flag = 9;
    int32_t steps = 9, aux = 9, def = 9;
    process.GetControlHostFlag(1, &flag);
    EXPECT_EQ(flag, 1);
    process.GetControlHostFlag(3, &flag);
    EXPECT_EQ(flag, 0);
    process.GetControlNumSteps(2, &steps);
    EXPECT_EQ(steps, 1001);
    process.GetControlNumSteps(0, &steps);
    EXPECT_EQ(steps, 0);
    // This query goes the other way from its neighbours: an index without a control gives 1 and
    // control 1 gives 0.
    process.GetControlAuxC(0, &aux);
    EXPECT_EQ(aux, 1);
    process.GetControlAuxC(1, &aux);
    EXPECT_EQ(aux, 0);
    process.GetControlDefaultValue(2, &def);
    EXPECT_EQ(def, HostValueFromInteger(5, 0, 1000));
    process.GetControlDefaultValue(-1, &def);
    EXPECT_EQ(def, 0);
    uint32_t id = 0;
    EXPECT_EQ(process.GetControlViewID(2, &id), 0);
    EXPECT_EQ(id, 0x6D6F6465u);
    // Unlike the queries above, this one reports the unknown control with a code, and it sets the
    // id to kNoID.
    EXPECT_EQ(process.GetControlViewID(3, &id), -7300);
    EXPECT_EQ(id, CPlugInView::kNoID);
    // Null outs never crash.
    EXPECT_EQ(process.GetControlValue(1, nullptr), 0);
    EXPECT_EQ(process.GetControlHostFlag(1, nullptr), 0);
    EXPECT_EQ(process.GetControlName(1, nullptr), 0);
    EXPECT_EQ(process.ControlValueToDisplayText(1, 0, nullptr, 10), 0);
    EXPECT_EQ(process.TextToControlValue(2, nullptr, nullptr), 0);
}

TEST(Process, HostFlagsRefusedByDefault)
{
    CProbeProcess process;
    EXPECT_EQ(process.SetHostFlagA(3), -7152);
    EXPECT_EQ(process.SetHostFlagB(3), -7153);
    EXPECT_EQ(process.GetHostFlagA(), 0);
    EXPECT_EQ(process.AnswerSelector101(), -7000);
    EXPECT_EQ(process.AnswerSelector156(0, 0, 0, nullptr), -7304);
    EXPECT_EQ(process.AnswerSelector158(nullptr), -7000);
    EXPECT_EQ(process.AnswerSelector159(0, nullptr), -7000);
    char name[64];
    EXPECT_EQ(process.GetAutomationBaseName(name), 0);
    EXPECT_STREQ(name, "Plug-In/Undefined BaseName");
}

TEST(Process, TypeTableLookups)
{
    CProbeProcess process;
    const uint32_t t = CProbeProcess::kTable;
    EXPECT_EQ(process.GetTableCount(t, -1), -1);
    EXPECT_FALSE(process.HasTableEntry(t, 1));

    // Width 1: 5 rows; width 2: 2 rows of two columns.
    process.table = {1, 5, 5, 10, 11, 12, 13, 14, 2, 2, 4, 20, 21, 22, 23, 0, 0};
    // Each record starts with its width, its number of rows and its number of values. With -1 the
    // first record is used, whose five values are 10 to 14.
    EXPECT_EQ(process.GetTableCount(t, -1), 5);
    EXPECT_EQ(process.GetTableCount(t, 1), 5);
    EXPECT_EQ(process.GetTableCount(t, 2), 2);
    // No record has width 4 or 3, so the first record's values are laid out in rows of that width.
    // Five values in rows of three make one full row and a short one, hence 2.
    EXPECT_EQ(process.GetTableCount(t, 4), 2);
    EXPECT_EQ(process.GetTableCount(t, 3), 2);
    EXPECT_EQ(process.GetTableElement(t, -1, 2, 0), 12);
    EXPECT_EQ(process.GetTableElement(t, -1, 5, 0), 0);
    // Row 1, column 1 at width 2 is value 1 * 2 + 1 = 3, counted from 0, which is 23.
    EXPECT_EQ(process.GetTableElement(t, 2, 1, 1), 23);
    EXPECT_EQ(process.GetTableElement(t, 2, 2, 0), 0);
    // Row 1 at width 3 begins at value 3 of the first record: 13, then 14. Column 2 would be value
    // 5, past the end, and gives 0.
    EXPECT_EQ(process.GetTableElement(t, 3, 1, 0), 13);
    EXPECT_EQ(process.GetTableElement(t, 3, 1, 1), 14);
    EXPECT_EQ(process.GetTableElement(t, 3, 1, 2), 0);
    EXPECT_EQ(process.GetTableElement(t, 1, -1, 0), 0);
    EXPECT_TRUE(process.HasTableEntry(t, -1));
    EXPECT_TRUE(process.HasTableEntry(t, 2));
    // Width 3 got counts and elements above by way of the first record, but this query asks for a
    // record of that very width.
    EXPECT_FALSE(process.HasTableEntry(t, 3));

    // A record that claims more data than the table holds is not read.
    process.table = {1, 100, 100, 1, 2};
    // The header announces 100 values and two follow. The record is treated as absent: the count
    // is -1, as with no table at all.
    EXPECT_EQ(process.GetTableCount(t, 1), -1);
    EXPECT_EQ(process.GetTableElement(t, 1, 50, 0), 0);
}
