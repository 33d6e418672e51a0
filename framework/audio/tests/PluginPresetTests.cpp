/*
 * Exercises how a plug-in core gets its list of presets and what applying one does to the program
 * name, the parameter captures and the editor. A test writes a bank file, hands its path to
 * SelectPresets, then reads or applies entries through GetPresets. Where no usable bank can be
 * read, the filter's own legacy presets stand in, and where an apply is refused or stopped, the
 * core must keep its earlier state. The last tests cover the parse that cores share, which is tied
 * to the file's bytes, and reading it from several threads.
 */
#include "testsupport/audio/PluginCoreTestSupport.h"

#include "framework/audio/CAudioPluginLegacyPreset.h"
#include "framework/audio/CAudioPluginXMLPreset.h"
#include "framework/audio/CAudioPluginXMLPresets.h"
#include "framework/audio/SharedFactoryBank.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/serialization/CCountingWriteStream.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "testsupport/audio/CFakeEditor.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;
using AudioTestSupport::CTestFilter;
using PluginTestSupport::PresetIndex;
using PluginTestSupport::STestCore;

namespace {
// A factory bank file in a folder of the test, removed afterwards.
class CBankFile
{
public:
    explicit CBankFile(const std::string& content) : m_path(m_folder.Write("factory.presets", content)) { }
    const char* Path() const { return m_path.c_str(); }

private:
    // Must stay declared before m_path: members are initialised in declaration order, and the
    // constructor calls Write on this folder to get the path.
    CTempFolder m_folder{"presetbank"};
    std::string m_path;
};

// A bank of the entries named so.
std::string BankOf(const std::vector<std::string>& names)
{
    // The count is written from the list's size, so it matches the entries, which are numbered
    // from 0. Names go in unescaped, so they must hold no XML markup such as < or &.
    std::string bank = "<Presets><PresetCount>" + std::to_string(names.size()) + "</PresetCount>";
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string tag = "Preset" + std::to_string(i);
        bank += "<" + tag + "><progName>" + names[i] + "</progName></" + tag + ">";
    }
    return bank + "</Presets>";
}

// The names of a core's presets.
std::vector<std::string> PresetNames(STestCore& c)
{
    std::vector<std::string> names;
    for (int i = 0; i < c.core.GetPresets().GetCount(); ++i)
        names.push_back(c.core.GetPresets().GetAt(i).GetName());
    return names;
}
} // namespace

TEST(PluginPresets, WithoutABankTheFilterOffersItsLegacyPresets)
{
    STestCore c;
    const std::vector<std::string> names = {"Quiet", "Loud", "Random"};
    EXPECT_EQ(names, PluginTestSupport::PresetNamesWithoutABank(c));
    PluginTestSupport::ExpectPresetGives(c, "Loud", {0.0f, 6.0f, 100.0f, 2.0f, 1.0f});
}

// Random draws Mix and Mode only.
TEST(PluginPresets, RandomStaysInRangeAndLeavesTheUnmarkedParameters)
{
    STestCore c;
    PluginTestSupport::ExpectRandomPresetKeeps(c, {{1, -3.0f}, {4, 1.0f}});
}

TEST(PluginPresets, LegacyPresetsOutOfRangeOrWithoutParametersStillBehave)
{
    PluginTestSupport::PreferencesFolder();
    // ConnectGUI is not called on this core, so there are no captures to receive values; applying
    // the preset at index 1 must still set the program name.
    CAudioPluginInternals core(
        CTestFilter::MakeInitialised(), nullptr, 20.0, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
    core.SelectPresets(nullptr, Morvik::Core::CStopCheck::ReadWhole());
    core.GetPresets().GetAt(1).Apply(Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_STREQ("Loud", core.GetProgramName());
    // The filter has three legacy presets, at 0 to 2, so 3 is the first index past the end. Such a
    // preset has an empty name, not a null one, and applying it changes nothing: the program name
    // is still "Loud" at the end.
    CAudioPluginLegacyPreset outside(&core, 3);
    EXPECT_STREQ("", outside.GetName());
    outside.Apply(Morvik::Core::CStopCheck::ReadWhole());
    CAudioPluginLegacyPreset negative(&core, -1);
    EXPECT_STREQ("", negative.GetName());
    negative.Apply(Morvik::Core::CStopCheck::ReadWhole());
    // Built without a core or an index, it must still answer an empty name and take an Apply.
    CAudioPluginLegacyPreset empty;
    EXPECT_STREQ("", empty.GetName());
    empty.Apply(Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_STREQ("Loud", core.GetProgramName());
}

TEST(PluginPresets, FactoryBankGivesItsEntriesByName)
{
    // Each entry lacks something: the first announces four parameters but holds two, the second
    // has no name and no paramCount, the third no version. All three must still be listed and
    // applied.
    const CBankFile bank("<Presets><PresetCount>3</PresetCount>"
                         "<Preset0><version>2</version><progName>Soft</progName><inputParams><paramCount>4</paramCount>"
                         "<param0>-2</param0><param1>5</param1></inputParams></Preset0>"
                         "<Preset1><version>2</version><inputParams><param0>3</param0></inputParams></Preset1>"
                         "<Preset2><progName>Loud</progName><inputParams><param0>50</param0><param1>nan</param1>"
                         "</inputParams></Preset2></Presets>");
    STestCore c;
    c.core.SelectPresets(bank.Path(), Morvik::Core::CStopCheck::ReadWhole());
    auto& presets = c.core.GetPresets();
    ASSERT_EQ(3, presets.GetCount());
    EXPECT_STREQ("Soft", presets.GetAt(0).GetName());
    EXPECT_STREQ("", presets.GetAt(1).GetName());
    EXPECT_STREQ("Loud", presets.GetAt(2).GetName());

    presets.GetAt(0).Apply(Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_STREQ("Soft", c.core.GetProgramName());
    // The bank's param0 lands in capture 1 and param1 in capture 2, so a capture's index is one
    // above the bank's number.
    EXPECT_EQ(-2.0f, c.captures.GetAt(1).GetValue());
    EXPECT_EQ(5.0f, c.captures.GetAt(2).GetValue());
    EXPECT_EQ(1.0f, c.captures.GetAt(3).GetValue());

    // An entry without a name lists as an empty string, yet applying it sets the program name to
    // "Default".
    presets.GetAt(1).Apply(Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_STREQ("Default", c.core.GetProgramName());
    EXPECT_EQ(3.0f, c.captures.GetAt(1).GetValue());

    // Values from the bank are clamped, NaN gives the default.
    presets.GetAt(2).Apply(Morvik::Core::CStopCheck::ReadWhole());
    // The 50 is cut to the upper bound 20, and the nan of param1 becomes that parameter's default,
    // 100.
    EXPECT_EQ(20.0f, c.captures.GetAt(1).GetValue());
    EXPECT_EQ(100.0f, c.captures.GetAt(2).GetValue());
}

// A factory preset applied while the host ends: the core stays as it was, and the preset answers that it was not
// applied; without a stop it is.
TEST(PluginPresets, AFactoryPresetCutShortByAStopLeavesTheCoreAsItWas)
{
    const CBankFile bank("<Presets><PresetCount>1</PresetCount><Preset0><version>2</version><progName>Soft</progName>"
                         "<inputParams><paramCount>4</paramCount><param0>-2</param0><param1>5</param1></inputParams>"
                         "</Preset0></Presets>");
    const struct
    {
        bool stop;
        bool applied;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        STestCore core;
        core.core.SelectPresets(bank.Path(), Morvik::Core::CStopCheck::ReadWhole());
        // The name and the 7 differ from the bank's "Soft" and -2, so both a partial apply and a
        // missing one show up in the checks below.
        core.core.SetProgramName("Before");
        core.captures.GetAt(1).SetValue(7.0f);
        // A mutable copy, because the case is const and the check takes a plain void*. The
        // callback reads the flag through that pointer, so the copy has to outlive the check.
        bool stop = c.stop;
        const Morvik::Core::CStopCheck check([](void* flag) { return *static_cast<bool*>(flag); }, &stop);
        EXPECT_EQ(c.applied, core.core.GetPresets().GetAt(0).Apply(check));
        EXPECT_STREQ(c.applied ? "Soft" : "Before", core.core.GetProgramName());
        EXPECT_EQ(c.applied ? -2.0f : 7.0f, core.captures.GetAt(1).GetValue());
    }
}

// A factory preset is charged each value it applies against the budget of a load: one of as many values as the
// budget admits applies, one of a value more is refused, the core as it was, and says why naming the bank's file.
TEST(PluginPresets, AFactoryPresetOfMoreValuesThanALoadMayApplyIsRefusedNamingTheBank)
{
    // The values the core keeps to go back to, whatever the bank holds.
    long long kept = 0;
    {
        const CBankFile bank("<Presets><PresetCount>1</PresetCount><Preset0/></Presets>");
        PluginTestSupport::PreferencesFolder();
        std::vector<std::string> log;
        CAudioPluginInternals core(CTestFilter::MakeInitialised(), nullptr, 20.0,
            new PluginTestSupport::CFakeEditor(log), nullptr, Morvik::Core::CStopCheck::ReadWhole());
        PluginTestSupport::CCaptures captures(core.GetInputParamInfos());
        core.ConnectGUI(&captures, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
        core.SelectPresets(bank.Path(), Morvik::Core::CStopCheck::ReadWhole());
        // The core is brought to the same name and connections as the cores in the loop below, so
        // that the count taken here fits them too.
        core.SetProgramName("Before");
        Serialization::CXmlDataObject state("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
        // The counting stream adds what it is given to kept, which is thus ready once Serialize
        // returns.
        Serialization::CCountingWriteStream counting(state, kept);
        ASSERT_TRUE(core.Serialize(counting));
        // The captures are declared after the core and so are destroyed before it; disconnecting
        // first keeps the core from holding on to an object that is gone.
        core.DisconnectGUI();
    }
    ASSERT_GT(kept, 2);
    // Keeping the old state is paid for first, and the rest buys values at 4500 ns each, rounded
    // down since a remainder buys none. If keeping cost 1000000 ns, 999000000 / 4500 would give
    // 222000 values, and the version and name would leave 221998 for the editor.
    const long long left
        = (Limits::kLoadNanoseconds - kept * Limits::kPresetKeptValueNanoseconds) / Limits::kPresetValueNanoseconds;
    // Its version and name are values too.
    const int most = int(left) - 2;
    // The two sizes sit on either side of the bound, so an error of one in the charging fails one
    // of the passes.
    for (const int editorValues : {most, most + 1}) {
        SCOPED_TRACE(editorValues);
        std::string values;
        for (int i = 0; i < editorValues; ++i)
            values += "<v" + std::to_string(i) + ">1</v" + std::to_string(i) + ">";
        const CBankFile bank("<Presets><PresetCount>1</PresetCount><Preset0><version>2</version><progName>Big"
                             "</progName><GUI>"
            + values + "</GUI></Preset0></Presets>");
        PluginTestSupport::PreferencesFolder();
        std::vector<std::string> log;
        // The pointer is kept to read valuesRead after the apply. The test hands the editor to the
        // core and does not delete it, so it is used only while the core is in scope.
        auto* editor = new PluginTestSupport::CFakeEditor(log);
        // Matches the number of <v> elements written in the bank's GUI part, so the editor's count
        // can be compared with the bank's.
        editor->valueCount = editorValues;
        CAudioPluginInternals core(
            CTestFilter::MakeInitialised(), nullptr, 20.0, editor, nullptr, Morvik::Core::CStopCheck::ReadWhole());
        PluginTestSupport::CCaptures captures(core.GetInputParamInfos());
        core.ConnectGUI(&captures, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
        core.SelectPresets(bank.Path(), Morvik::Core::CStopCheck::ReadWhole());
        core.SetProgramName("Before");
        captures.GetAt(1).SetValue(7.0f);
        IPreset& preset = core.GetPresets().GetAt(0);
        const bool fits = editorValues == most;
        EXPECT_EQ(fits, preset.Apply(Morvik::Core::CStopCheck::ReadWhole()));
        EXPECT_STREQ(fits ? "Big" : "Before", core.GetProgramName());
        // The entry has no inputParams, so only the refused case says what the parameter must be:
        // the 7 set before.
        if (!fits) {
            EXPECT_EQ(7.0f, captures.GetAt(1).GetValue());
        }
        // Zero on refusal shows that the budget is settled before the editor reads its first
        // value, not part way through.
        EXPECT_EQ(fits ? editorValues : 0, editor->valuesRead) << "the values the editor holds";
        // The refusal is empty after a successful apply. Otherwise the whole sentence is compared,
        // with the 4500 and the 1000000000 written out, so a change to either limit has to be made
        // here as well.
        EXPECT_EQ(fits ? std::string()
                       : std::string(bank.Path()) + ": applying more than " + std::to_string(left)
                    + " values, at 4500 ns each, beside keeping " + std::to_string(kept) + " values to go back to ("
                    + std::to_string(kept * Limits::kPresetKeptValueNanoseconds)
                    + " ns), would take the load past its budget of 1000000000 ns of one core's work.",
            preset.GetRefusal());
        core.DisconnectGUI();
    }
}

TEST(PluginPresets, ABankEntrysOverLongNameIsCutToTheBound)
{
    // The first name has 92160 characters and must come out as its first 255; the second is
    // exactly 255 long and must stay whole, which fixes the bound from both sides.
    const CBankFile bank("<Presets><PresetCount>2</PresetCount><Preset0><progName>" + std::string(90 * 1024, 'n')
        + "</progName></Preset0><Preset1><progName>" + std::string(255, 'k') + "</progName></Preset1></Presets>");
    STestCore c;
    c.core.SelectPresets(bank.Path(), Morvik::Core::CStopCheck::ReadWhole());
    ASSERT_EQ(2, c.core.GetPresets().GetCount());
    EXPECT_EQ(std::string(255, 'n'), c.core.GetPresets().GetAt(0).GetName());
    EXPECT_EQ(std::string(255, 'k'), c.core.GetPresets().GetAt(1).GetName());
    c.core.GetPresets().GetAt(0).Apply(Morvik::Core::CStopCheck::ReadWhole());
    // The cut name is also what reaches the core when the preset is applied.
    EXPECT_EQ(std::string(255, 'n'), c.core.GetProgramName());
}

TEST(PluginPresets, BankCountsThatAreMissingOrHostile)
{
    // The count is taken from PresetCount alone, not from the entries found: an entry without a
    // count gives 0. Negative or unreadable counts give 0 too, and one too large is cut to
    // kMaxCount.
    const struct
    {
        const char* content;
        int count;
    } cases[] = {
        {"<Presets><Preset0><progName>A</progName></Preset0></Presets>", 0},
        {"<Presets><PresetCount>-4</PresetCount></Presets>", 0},
        {"<Presets><PresetCount>2147483647</PresetCount></Presets>", CAudioPluginXMLPresets::kMaxCount},
        {"<Presets><PresetCount>many</PresetCount></Presets>", 0},
        {"<Presets/>", 0},
    };
    // One core serves all the cases, so each SelectPresets also has to replace the list left by
    // the case before.
    STestCore c;
    for (const auto& e : cases) {
        const CBankFile bank(e.content);
        c.core.SelectPresets(bank.Path(), Morvik::Core::CStopCheck::ReadWhole());
        ASSERT_EQ(e.count, c.core.GetPresets().GetCount()) << e.content;
        if (e.count > 0) {
            // The bank holds no element for this counted entry. Its name is empty and applying it
            // leaves the program name alone, unlike an entry that is present but nameless, which
            // sets "Default".
            EXPECT_STREQ("", c.core.GetPresets().GetAt(e.count - 1).GetName());
            c.core.SetProgramName("Kept");
            c.core.GetPresets().GetAt(e.count - 1).Apply(Morvik::Core::CStopCheck::ReadWhole());
            EXPECT_STREQ("Kept", c.core.GetProgramName());
        }
    }
    // The document ends inside an element, so the bank as a whole is dropped. Its announced count
    // equals the number of legacy presets, so the count of 3 proves little; the name "Quiet" is
    // what shows the fallback.
    const CBankFile broken("<Presets><PresetCount>3</PresetCount><Preset0>");
    c.core.SelectPresets(broken.Path(), Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_EQ(3, c.core.GetPresets().GetCount());
    EXPECT_STREQ("Quiet", c.core.GetPresets().GetAt(0).GetName());
}

// A bank path at a device, a named pipe or a document beyond the reader's
// limits falls back to the legacy presets at once.
TEST(PluginPresets, HostileBankFilesFallBackToTheLegacyPresets)
{
    const CTempFolder folder("presetbank");
    const std::string pipe = folder.Path("pipe.presets");
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
    // here.
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    std::string wide = "<Presets><PresetCount>1</PresetCount><Preset0";
    for (int i = 0; i < 100000; ++i)
        wide += " a" + std::to_string(i) + "=\"1\"";
    wide += "/></Presets>";
    const CBankFile bank(wide);
    // The device is a file without an end, the pipe one without a writer, and the last a
    // well-formed document with 100000 attributes on one element.
    for (const std::string& path : {std::string("/dev/zero"), pipe, std::string(bank.Path())}) {
        STestCore c;
        c.core.SelectPresets(path.c_str(), Morvik::Core::CStopCheck::ReadWhole());
        EXPECT_EQ(3, c.core.GetPresets().GetCount()) << path;
        EXPECT_STREQ("Quiet", c.core.GetPresets().GetAt(0).GetName()) << path;
    }
}

// Every core of the process reads a bank from one parse while the file keeps
// its bytes; changed bytes (of the same length too) are parsed again, and a
// core keeps the bank it read.
TEST(PluginPresets, CoresShareOneParseOfABankUntilItsBytesChange)
{
    const CTempFolder folder("presetbank");
    const std::string path = folder.Write("factory.presets", BankOf({"Soft", "Loud"}));
    const auto parsed = ReadSharedFactoryBank(path.c_str(), Morvik::Core::CStopCheck::ReadWhole());
    ASSERT_NE(nullptr, parsed);
    // Equal addresses show that the second call handed out the first parse.
    EXPECT_EQ(parsed.get(), ReadSharedFactoryBank(path.c_str(), Morvik::Core::CStopCheck::ReadWhole()).get())
        << "parsed once";
    STestCore before;
    before.core.SelectPresets(path.c_str(), Morvik::Core::CStopCheck::ReadWhole());

    // "Hard" is as long as "Soft", so the file's size stays the same and only its content can tell
    // the two banks apart.
    folder.Write("factory.presets", BankOf({"Hard", "Loud"}));
    const auto changed = ReadSharedFactoryBank(path.c_str(), Morvik::Core::CStopCheck::ReadWhole());
    // The first parse is still held by parsed, so the new one cannot have been given its old
    // address by chance.
    EXPECT_NE(parsed.get(), changed.get());
    EXPECT_EQ(changed.get(), ReadSharedFactoryBank(path.c_str(), Morvik::Core::CStopCheck::ReadWhole()).get());
    STestCore after;
    after.core.SelectPresets(path.c_str(), Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_EQ(std::vector<std::string>({"Hard", "Loud"}), PresetNames(after));
    // This core selected its bank before the rewrite and is read after it, so its names must come
    // from the old parse.
    EXPECT_EQ(std::vector<std::string>({"Soft", "Loud"}), PresetNames(before));

    // A reading a stop cuts short gives no bank, and a core then has the filter's own presets.
    folder.Write("factory.presets", BankOf({"Cut", "Loud"}));
    // This callback asks to stop at every call. The bytes just written have not been read before,
    // so no earlier parse can answer for them.
    const Morvik::Core::CStopCheck stop([](void*) { return true; }, nullptr);
    EXPECT_EQ(nullptr, ReadSharedFactoryBank(path.c_str(), stop));
    STestCore stopped;
    stopped.core.SelectPresets(path.c_str(), stop);
    EXPECT_NE(std::vector<std::string>({"Cut", "Loud"}), PresetNames(stopped));

    // With the file gone the answer is null, even though changed still holds a parse from that
    // path. An empty or null path gives null as well.
    std::remove(path.c_str());
    EXPECT_EQ(nullptr, ReadSharedFactoryBank(path.c_str(), Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(nullptr, ReadSharedFactoryBank("", Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(nullptr, ReadSharedFactoryBank(nullptr, Morvik::Core::CStopCheck::ReadWhole()));
}

// Cores on their own threads read the one parse of a bank together, each
// through a stream of its own (a bank this long is searched through an index
// the stream builds when first asked).
TEST(PluginPresets, CoresOnSeveralThreadsReadOneBankTogether)
{
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i)
        names.push_back("Entry " + std::to_string(i));
    const CBankFile bank(BankOf(names));
    std::vector<std::unique_ptr<STestCore>> cores;
    for (int i = 0; i < 4; ++i) {
        // Banks are selected here, one after another; only the reading of names runs in parallel.
        cores.push_back(std::make_unique<STestCore>());
        cores.back()->core.SelectPresets(bank.Path(), Morvik::Core::CStopCheck::ReadWhole());
    }
    // Sized before the threads start: each thread writes its own element, so the vector does not
    // grow under them and needs no lock. The index is captured by value because the loop goes on
    // changing it.
    std::vector<std::vector<std::string>> read(cores.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < cores.size(); ++i)
        threads.emplace_back([&, i] { read[i] = PresetNames(*cores[i]); });
    // Joining comes before the comparison, since only then are all the lists written.
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& each : read)
        EXPECT_EQ(names, each);
}
