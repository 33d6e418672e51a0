/*
 * Checks how load-time units, functions bound to numbered slots of an initializer, fill an object
 * registry in slot order and once each. Two fake units are installed into the process-wide
 * initializer during static construction, and the tests reach their classes through CreateObject
 * without calling Run themselves. The fixture tests drive an initializer and registry of their
 * own, with recording functions that write to a shared list cleared before each test. The
 * remaining tests check the registration table and the identifier constants as plain data.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/foundation/runtime/CLoadTimeInitializer.h"
#include "framework/foundation/runtime/CObjectsFactory.h"
#include "framework/foundation/runtime/Identifiers.h"
#include "framework/foundation/runtime/LoadTimeRegistrations.h"
#include "framework/foundation/serialization/CDataBuffer.h"

using Morvik::Runtime::CLoadTimeInitializer;
using Morvik::Runtime::CLoadTimeUnit;
using Morvik::Runtime::CObjectsFactory;
using Morvik::Runtime::CreateObject;
using Morvik::Runtime::ELoadTimeUnit;
using Morvik::Runtime::kLoadTimeRegistrationCount;
using Morvik::Runtime::kLoadTimeRegistrations;
using Morvik::Runtime::RegisterClass;
using Morvik::Runtime::RegisterFactory;
using Morvik::Runtime::SLoadTimeRegistration;
using Morvik::Runtime::TObjectFactory;

namespace LoadTimeInitTests {

// Stand-ins for classes of later subsystems.
class CFakeFunction
{
public:
    virtual ~CFakeFunction() { }
};

class CFakeSetting
{
public:
    virtual ~CFakeSetting() { }
};

// Each text serves as both class and interface identifier of its fake class, the form in which a
// class is registered as itself. The mixed letter case matters, because lookups compare the text
// exactly.
const char kFakeFunctionId[] = "{0A0A0A0A-1b1B-4c2C-8d3D-E4e4E4e4E4e4}";
const char kFakeSettingId[] = "{0B0B0B0B-2c2C-4d3D-9e4E-F5f5F5f5F5f5}";

} // namespace LoadTimeInitTests

// Used at global scope with qualified names, hence the namespace closed above and reopened below.
// RegisterClass<CFakeFunction> is given no identifier, so this pairing is what lets the class be
// created by kFakeFunctionId.
MORVIK_RUNTIME_IDENTIFIER(LoadTimeInitTests::kFakeFunctionId, LoadTimeInitTests::CFakeFunction)
MORVIK_RUNTIME_IDENTIFIER(LoadTimeInitTests::kFakeSettingId, LoadTimeInitTests::CFakeSetting)

namespace LoadTimeInitTests {
namespace {

// The units the process-wide initializer ran, in order.
std::vector<ELoadTimeUnit>& ProcessUnitsRun()
{
    // A function-local static is constructed on first use, so the list exists whenever a unit
    // runs, even during static construction of another file.
    static std::vector<ELoadTimeUnit> run;
    return run;
}

// Whether the value cell, the foundation's own unit, could be created when
// the fake math and MIDI units ran.
bool g_valueCellBeforeMath = false;
// Both flags have constant initializers, so no later dynamic initialization can overwrite what a
// unit stored early.
bool g_valueCellBeforeMIDI = false;

// Asks the registry handed to the unit, not the process-wide CreateObject, so the answer reflects
// what the units before it have registered. Deleting a null result does nothing.
bool CanCreateValueCell(CObjectsFactory& registry)
{
    using Morvik::Serialization::CDataBuffer;
    CDataBuffer* cell = static_cast<CDataBuffer*>(registry.Create(Morvik::Runtime::ClassIds::CDataBuffer));
    delete cell;
    return cell != nullptr;
}

void RegisterFakeMathLibrary(CObjectsFactory& registry)
{
    ProcessUnitsRun().push_back(ELoadTimeUnit::MathLibrary);
    // Probes before registering anything: the value cell's slot comes after this one, so the
    // creation is expected to fail here.
    g_valueCellBeforeMath = CanCreateValueCell(registry);
    RegisterClass<CFakeFunction>(registry);
}

void RegisterFakeMIDICCSetting(CObjectsFactory& registry)
{
    ProcessUnitsRun().push_back(ELoadTimeUnit::MIDICCSetting);
    g_valueCellBeforeMIDI = CanCreateValueCell(registry);
    // Going through the process registry while it is being filled must not wait for itself.
    static TObjectFactory<CFakeSetting> factory;
    // Only the factory's address is passed, so the factory has static storage and lasts until the
    // program ends.
    RegisterFactory(kFakeSettingId, kFakeSettingId, &factory);
}

// Installed during static construction, the later unit first: the slots, not
// the construction order, decide the order in which they run.
const CLoadTimeUnit fakeMIDICCSetting(ELoadTimeUnit::MIDICCSetting, &RegisterFakeMIDICCSetting);
// Objects of one file are constructed in the order of their definitions, so the MIDI unit is
// installed before this one although it must run after it.
const CLoadTimeUnit fakeMathLibrary(ELoadTimeUnit::MathLibrary, &RegisterFakeMathLibrary);

TEST(LoadTimeInit, ProcessRegistryIsFilledWithoutAnySetUpCall)
{
    // Two threads ask at the same time; both see the filled registry.
    void* made[2] = {};
    // No set-up precedes these calls. Each thread writes its own array element, and the joins make
    // both results visible to the checks below.
    std::thread first([&made] { made[0] = CreateObject(kFakeFunctionId, kFakeFunctionId); });
    std::thread second([&made] { made[1] = CreateObject(kFakeSettingId, kFakeSettingId); });
    first.join();
    second.join();
    EXPECT_NE(made[0], nullptr);
    EXPECT_NE(made[1], nullptr);
    // The pointers are cast back to their exact classes first, since deleting through a void
    // pointer is undefined.
    delete static_cast<CFakeFunction*>(made[0]);
    delete static_cast<CFakeSetting*>(made[1]);

    EXPECT_TRUE(CLoadTimeInitializer::Instance().HasRun());
    // Only the two fakes write to this list, so the value cell's unit is missing from it; the
    // flags show where that unit ran.
    const std::vector<ELoadTimeUnit> expected = {ELoadTimeUnit::MathLibrary, ELoadTimeUnit::MIDICCSetting};
    EXPECT_EQ(ProcessUnitsRun(), expected);
    // The value cell's unit ran between the two.
    EXPECT_FALSE(g_valueCellBeforeMath);
    EXPECT_TRUE(g_valueCellBeforeMIDI);
    // Taken slots stay taken.
    EXPECT_FALSE(CLoadTimeInitializer::Instance().Install(ELoadTimeUnit::MathLibrary, &RegisterFakeMathLibrary));
}

TEST(LoadTimeInit, ProcessRegistryMakesTheValueCellAndNothingElseOfItsUnit)
{
    using Morvik::Serialization::CDataBuffer;
    int checked = 0;
    for (const SLoadTimeRegistration& entry : kLoadTimeRegistrations) {
        if (entry.unit != ELoadTimeUnit::ValueCell)
            continue;
        SCOPED_TRACE(entry.className);
        CDataBuffer* cell = static_cast<CDataBuffer*>(CreateObject(entry.classId, entry.interfaceId));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetKind(), -1);
        EXPECT_EQ(cell->GetSize(), 0);
        // The cell reports the class identifier it was registered under, compared as text and not
        // by address.
        EXPECT_STREQ(cell->GetTypeId(), entry.classId);
        delete cell;
        ++checked;
    }
    // Without this count the test would pass even if the table held no value cell entry and the
    // loop checked nothing.
    EXPECT_EQ(checked, 1);

    const char* const cellId = Morvik::Runtime::ClassIds::CDataBuffer;
    // Both identifiers must match one registration: the class is known, but not under this
    // interface.
    EXPECT_EQ(CreateObject(cellId, Morvik::Runtime::InterfaceIds::IConstant), nullptr);
    // This text differs from the cell's identifier in one letter, 40A7 instead of 40a7, and must
    // not be found.
    EXPECT_EQ(
        CreateObject("{E39EF26D-BED5-40A7-8E3F-F563B4FC5CCE}", "{E39EF26D-BED5-40A7-8E3F-F563B4FC5CCE}"), nullptr);
    // Classes of units that this program does not link are not there.
    EXPECT_EQ(CreateObject(Morvik::Runtime::ClassIds::CConstant, Morvik::Runtime::InterfaceIds::IConstant), nullptr);
}

// Records the units a local initializer runs.
std::vector<std::pair<ELoadTimeUnit, CObjectsFactory*>>& LocalUnitsRun()
{
    // The registry's address is kept with the unit so that a test can tell which registry a
    // function was given.
    static std::vector<std::pair<ELoadTimeUnit, CObjectsFactory*>> run;
    return run;
}

void RecordMath(CObjectsFactory& registry)
{
    LocalUnitsRun().emplace_back(ELoadTimeUnit::MathLibrary, &registry);
}
void RecordValueCell(CObjectsFactory& registry)
{
    LocalUnitsRun().emplace_back(ELoadTimeUnit::ValueCell, &registry);
}
void RecordMIDI(CObjectsFactory& registry)
{
    LocalUnitsRun().emplace_back(ELoadTimeUnit::MIDICCSetting, &registry);
}

// Each test gets a fresh initializer and registry, but the recorded list is shared by the whole
// process, so SetUp has to empty it.
class LoadTimeInitializerTest : public ::testing::Test
{
protected:
    void SetUp() override { LocalUnitsRun().clear(); }

    CLoadTimeInitializer initializer;
    CObjectsFactory registry;
};

TEST_F(LoadTimeInitializerTest, RunsUnitsInUnitOrderOnce)
{
    // Installed in reverse of the slot order, so a run in installation order would fail the
    // comparison below.
    ASSERT_TRUE(initializer.Install(ELoadTimeUnit::MIDICCSetting, &RecordMIDI));
    ASSERT_TRUE(initializer.Install(ELoadTimeUnit::ValueCell, &RecordValueCell));
    ASSERT_TRUE(initializer.Install(ELoadTimeUnit::MathLibrary, &RecordMath));
    // Before the run, installing only stores the function.
    EXPECT_TRUE(LocalUnitsRun().empty());
    EXPECT_FALSE(initializer.HasRun());

    initializer.Run(registry);
    EXPECT_TRUE(initializer.HasRun());
    const std::vector<std::pair<ELoadTimeUnit, CObjectsFactory*>> expected = {
        {ELoadTimeUnit::MathLibrary, &registry},
        {ELoadTimeUnit::ValueCell, &registry},
        {ELoadTimeUnit::MIDICCSetting, &registry},
    };
    EXPECT_EQ(LocalUnitsRun(), expected);

    CObjectsFactory other;
    // A second run does nothing, even with another registry. Had it run the units, the list would
    // have grown beyond three entries.
    initializer.Run(other);
    initializer.Run(registry);
    EXPECT_EQ(LocalUnitsRun(), expected);
}

TEST_F(LoadTimeInitializerTest, EmptySlotsAreSkipped)
{
    ASSERT_TRUE(initializer.Install(ELoadTimeUnit::MIDICCSetting, &RecordMIDI));
    initializer.Run(registry);
    ASSERT_EQ(LocalUnitsRun().size(), 1u);
    EXPECT_EQ(LocalUnitsRun()[0].first, ELoadTimeUnit::MIDICCSetting);
}

TEST_F(LoadTimeInitializerTest, RefusesNullFunctionsTakenSlotsAndUnknownUnits)
{
    // A refused null leaves the slot free, which is why the next install succeeds.
    EXPECT_FALSE(initializer.Install(ELoadTimeUnit::MathLibrary, nullptr));
    EXPECT_TRUE(initializer.Install(ELoadTimeUnit::MathLibrary, &RecordMath));
    EXPECT_FALSE(initializer.Install(ELoadTimeUnit::MathLibrary, &RecordMIDI));
    // The count is one past the last valid slot and -1 one before the first, so both edges of the
    // range are tried.
    EXPECT_FALSE(initializer.Install(static_cast<ELoadTimeUnit>(Morvik::Runtime::kLoadTimeUnitCount), &RecordMIDI));
    EXPECT_FALSE(initializer.Install(static_cast<ELoadTimeUnit>(-1), &RecordMIDI));

    initializer.Run(registry);
    ASSERT_EQ(LocalUnitsRun().size(), 1u);
    // The single entry is the math one, so the refused RecordMIDI neither replaced it nor ran from
    // another slot.
    EXPECT_EQ(LocalUnitsRun()[0].first, ELoadTimeUnit::MathLibrary);
}

TEST_F(LoadTimeInitializerTest, UnitInstalledAfterTheRunRunsAtOnceIntoTheSameRegistry)
{
    // A run with no units installed still counts as the run.
    initializer.Run(registry);
    EXPECT_TRUE(LocalUnitsRun().empty());

    ASSERT_TRUE(initializer.Install(ELoadTimeUnit::ValueCell, &RecordValueCell));
    ASSERT_EQ(LocalUnitsRun().size(), 1u);
    EXPECT_EQ(LocalUnitsRun()[0].first, ELoadTimeUnit::ValueCell);
    // Install takes no registry, so the initializer must have remembered the one given to Run.
    EXPECT_EQ(LocalUnitsRun()[0].second, &registry);
}

// Unit whose function installs another unit while the units run: that one
// runs once, at its install.
CLoadTimeInitializer* g_installing = nullptr;
// Units are plain function pointers and cannot capture, so the initializer arrives through
// g_installing, which must be set before Run.
void InstallMIDIWhileRunning(CObjectsFactory& registry)
{
    RecordMath(registry);
    // The MIDI slot lies after the running one. The unit must not run both at this install and
    // again when the run reaches its slot.
    g_installing->Install(ELoadTimeUnit::MIDICCSetting, &RecordMIDI);
}

TEST_F(LoadTimeInitializerTest, UnitInstalledWhileRunningRunsOnce)
{
    g_installing = &initializer;
    ASSERT_TRUE(initializer.Install(ELoadTimeUnit::MathLibrary, &InstallMIDIWhileRunning));
    initializer.Run(registry);
    ASSERT_EQ(LocalUnitsRun().size(), 2u);
    EXPECT_EQ(LocalUnitsRun()[0].first, ELoadTimeUnit::MathLibrary);
    EXPECT_EQ(LocalUnitsRun()[1].first, ELoadTimeUnit::MIDICCSetting);
}

// A GUID text in braces: 8-4-4-4-12 hexadecimal digits, 38 characters.
bool IsGuidText(const char* text)
{
    // The length is checked before index 37 is read, and null before the length.
    if (text == nullptr || std::strlen(text) != 38 || text[0] != '{' || text[37] != '}')
        return false;
    for (int i = 1; i < 37; ++i) {
        // With the brace at index 0, the groups fill 1-8, 10-13, 15-18, 20-23 and 25-36, leaving
        // these four places for dashes.
        const bool dash = (i == 9 || i == 14 || i == 19 || i == 24);
        // The cast is needed because isxdigit is undefined for negative char values.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

TEST(LoadTimeRegistrations, TableIsOrderedByUnitAndMakesEveryPairOnce)
{
    int perUnit[Morvik::Runtime::kLoadTimeUnitCount] = {};
    std::set<std::string> pairs;
    std::set<std::string> classes;
    std::set<std::string> classIds;
    const std::set<std::string> interfaces = {
        Morvik::Runtime::InterfaceIds::IFunction,
        Morvik::Runtime::InterfaceIds::IBinaryFunction,
        Morvik::Runtime::InterfaceIds::IConstant,
    };
    for (int i = 0; i < kLoadTimeRegistrationCount; ++i) {
        const SLoadTimeRegistration& entry = kLoadTimeRegistrations[i];
        SCOPED_TRACE(entry.className);
        ASSERT_TRUE(IsGuidText(entry.classId));
        ASSERT_TRUE(IsGuidText(entry.interfaceId));
        ++perUnit[static_cast<int>(entry.unit)];
        // Equal units may follow each other, but a unit number must not drop from one entry to the
        // next.
        if (i > 0) {
            EXPECT_GE(static_cast<int>(entry.unit), static_cast<int>(kLoadTimeRegistrations[i - 1].unit));
        }
        // The second member of insert's result is false for a duplicate, so a repeated pair fails
        // here.
        EXPECT_TRUE(pairs.insert(std::string(entry.classId) + "-" + entry.interfaceId).second);

        if (std::strcmp(entry.classId, entry.interfaceId) == 0) {
            // A class is registered as itself first, under a class identifier of its own.
            EXPECT_TRUE(classes.insert(entry.className).second);
            EXPECT_TRUE(classIds.insert(entry.classId).second);
        } else {
            // ... and then under one of the math interfaces, right after.
            EXPECT_EQ(interfaces.count(entry.interfaceId), 1u);
            // Stops the test before the entry at i - 1 is read for a table that starts with an
            // interface entry.
            ASSERT_GT(i, 0);
            EXPECT_STREQ(kLoadTimeRegistrations[i - 1].className, entry.className);
            EXPECT_STREQ(kLoadTimeRegistrations[i - 1].classId, entry.classId);
        }
    }
    // The totals fit together: 66 entries register a class as itself, the other 64 add an
    // interface, and 128 + 1 + 1 per unit gives 130 again.
    EXPECT_EQ(pairs.size(), 130u);
    EXPECT_EQ(classes.size(), 66u);
    EXPECT_EQ(perUnit[static_cast<int>(ELoadTimeUnit::MathLibrary)], 128);
    EXPECT_EQ(perUnit[static_cast<int>(ELoadTimeUnit::ValueCell)], 1);
    EXPECT_EQ(perUnit[static_cast<int>(ELoadTimeUnit::MIDICCSetting)], 1);
}

TEST(LoadTimeRegistrations, IdentifiersKeepTheirExactLetterCase)
{
    struct SCase
    {
        const char* constant;
        const char* text;
    };
    // The texts are spelled out a second time on purpose: a constant changed to uniform case, such
    // as 46C7 for 46c7, would break exact lookups.
    const SCase cases[] = {
        {Morvik::Runtime::ClassIds::CBinaryFunctionComposition, "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}"},
        {Morvik::Runtime::ClassIds::CConstant, "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}"},
        {Morvik::Runtime::ClassIds::CDataBuffer, "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}"},
        {Morvik::Runtime::ClassIds::CMIDICCSetting, "{F6541269-6409-4db8-B203-22D1BA7AD106}"},
        {Morvik::Runtime::ClassIds::CSweptValues, "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}"},
        {Morvik::Runtime::ClassIds::CAudioPluginDefaultSettings, "{E3E4C470-BBE8-4383-BC84-49C4C2313F9E}"},
        {Morvik::Runtime::ClassIds::CDynamicObject, "{333790A5-1B99-4191-9302-B44A3503D4E4}"},
        {Morvik::Runtime::InterfaceIds::IFunction, "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}"},
        {Morvik::Runtime::InterfaceIds::IBinaryFunction, "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}"},
        {Morvik::Runtime::InterfaceIds::IConstant, "{EAD44198-7EE3-4880-BC12-476597EF40AA}"},
        {Morvik::Runtime::MemberIds::ConstParam, "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}"},
        {Morvik::Runtime::MemberIds::Reserved, "{CFD9D9EA-536D-46e0-A7C0-5064F1699180}"},
    };
    for (const SCase& c : cases)
        EXPECT_STREQ(c.constant, c.text);

    EXPECT_STREQ(kLoadTimeRegistrations[0].classId, "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}");
    // Entry 0 registers the composition class as itself, and entry 1 follows with its binary
    // function interface.
    EXPECT_STREQ(kLoadTimeRegistrations[1].interfaceId, "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}");
}

TEST(LoadTimeRegistrations, MemberIdentifiersAreDistinctGuids)
{
    namespace M = Morvik::Runtime::MemberIds;
    const char* ids[] = {
        M::IRefreshTime,
        M::IConstAction,
        M::IConstParamInfo,
        M::Reserved,
        M::Param,
        M::Curve,
        M::Surface,
        M::String,
        M::ConstParam,
        M::ConstCurve,
        M::ConstSurface,
        M::ConstString,
        M::IValueChangedEventProvider,
        M::IConstCollection,
        M::ICollection,
    };
    // Holds strings, not pointers, so two constants with equal text count as duplicates.
    std::set<std::string> seen;
    for (const char* id : ids) {
        EXPECT_TRUE(IsGuidText(id)) << id;
        EXPECT_TRUE(seen.insert(id).second) << id;
    }
    // Catches an identifier added to or dropped from the list above, which the loop alone would
    // accept.
    EXPECT_EQ(seen.size(), 15u);
}

} // namespace
} // namespace LoadTimeInitTests
