#include "editor/PresetFiles.h"
#include "framework/foundation/serialization/XmlDocumentCheck.h"
#include "framework/foundation/core/Limits.h"
#include "testsupport/core/CTempFolder.h"

#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <algorithm>
#include <climits>
#include <memory>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Morvik;
using Morvik::Audio::Plugin::SPresetFileError;

namespace {
// A state of one int that can be told to refuse writing or reading.
class CFakeState : public virtual Serialization::ISerializable
{
public:
    bool Serialize(Serialization::IWriteDataStream& out) const override
    {
        return out.WriteInt("value", value) && out.WriteFloat("level", level) && !refuseWrite;
    }
    bool DeSerialize(const Serialization::IReadDataStream& in) override
    {
        ++reads;
        in.ReadInt("value", value);
        in.ReadFloat("level", level);
        return !refuseRead;
    }
    int value = 0;
    float level = 0.5f;
    int reads = 0;
    bool refuseWrite = false;
    bool refuseRead = false;
};

class PresetFiles : public ::testing::Test
{
protected:
    std::string File(const char* name) { return m_scratch.Path(name); }
    std::string Write(const char* name, const std::string& content)
    {
        const std::string path = File(name);
        std::ofstream(path) << content;
        return path;
    }
    const CTempFolder m_scratch{"presetfiles"};
    const std::string m_folder = m_scratch.Path();
};
} // namespace

TEST_F(PresetFiles, SavedFileLoadsBackUnderAnyRootName)
{
    CFakeState saved;
    saved.value = 42;
    const std::string path = File("a.preset");
    SPresetFileError error;
    ASSERT_TRUE(Audio::Plugin::SavePresetFile(path.c_str(), saved, &error));
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("<?xml version=\"1.0\" encoding=\"utf-8\""));
    EXPECT_NE(std::string::npos, text.find("<Preset>"));

    CFakeState loaded;
    ASSERT_TRUE(Audio::Plugin::LoadPresetFile(path.c_str(), loaded, &error, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(42, loaded.value);

    const std::string other = Write("b.preset", "<Other><value>7</value></Other>");
    ASSERT_TRUE(Audio::Plugin::LoadPresetFile(other.c_str(), loaded, nullptr, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(7, loaded.value);
}

TEST_F(PresetFiles, BadFilesGiveTheLoadErrorAndLeaveTheStateAlone)
{
    const std::string files[] = {
        Write("text.preset", "this is not XML"),
        Write("truncated.preset", "<Preset><value>5</val"),
        Write("empty.preset", ""),
        m_folder + "/missing.preset",
    };
    for (const std::string& path : files) {
        CFakeState state;
        state.value = 3;
        SPresetFileError error;
        EXPECT_FALSE(Audio::Plugin::LoadPresetFile(path.c_str(), state, &error, Morvik::Core::CStopCheck::ReadWhole()))
            << path;
        EXPECT_EQ(0, state.reads) << path;
        EXPECT_EQ(3, state.value) << path;
        EXPECT_STREQ("Load Preset Error", error.title);
        EXPECT_EQ("Could not load preset file. Invalid preset file.", error.text);
    }
    CFakeState refusing;
    refusing.refuseRead = true;
    SPresetFileError error;
    const std::string good = Write("good.preset", "<Preset><value>1</value></Preset>");
    EXPECT_FALSE(Audio::Plugin::LoadPresetFile(good.c_str(), refusing, &error, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_STREQ("Load Preset Error", error.title);
}

TEST_F(PresetFiles, RefusedWriteOrUnwritablePathGiveTheSaveError)
{
    CFakeState refusing;
    refusing.refuseWrite = true;
    SPresetFileError error;
    const std::string path = File("refused.preset");
    EXPECT_FALSE(Audio::Plugin::SavePresetFile(path.c_str(), refusing, &error));
    EXPECT_STREQ("Save Preset Error", error.title);
    EXPECT_EQ("Could not save preset file.", error.text);
    std::ifstream written(path);
    EXPECT_FALSE(written.good());

    CFakeState state;
    SPresetFileError error2;
    const std::string unwritable = m_folder + "/no/such/folder/x.preset";
    EXPECT_FALSE(Audio::Plugin::SavePresetFile(unwritable.c_str(), state, &error2));
    EXPECT_EQ("Could not save preset file. The folder does not exist.", error2.text);
}

namespace {
// A disk of its own at a folder, mounted in a mount namespace of the calling thread only: read-only, or of one page
// already full. A process that may not mount (not privileged) gets none.
class CSmallDisk
{
public:
    CSmallDisk(const std::string& folder, bool readOnly) : m_folder(folder)
    {
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        m_mounted = mount("tmpfs", folder.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, "size=4k") == 0;
        if (m_mounted && !readOnly)
            std::ofstream(folder + "/filler") << std::string(8192, 'x');
    }
    ~CSmallDisk()
    {
        if (m_mounted)
            umount2(m_folder.c_str(), MNT_DETACH);
    }
    bool IsMounted() const { return m_mounted; }

private:
    std::string m_folder;
    bool m_mounted = false;
};
} // namespace

// The box of a save that fails says why after its first sentence.
TEST_F(PresetFiles, AFailedSaveSaysWhy)
{
    ASSERT_EQ(0, mkdir(File("taken.preset").c_str(), 0700));
    ASSERT_EQ(0, mkdir(File("readonly").c_str(), 0700));
    ASSERT_EQ(0, mkdir(File("full").c_str(), 0700));
    const struct
    {
        std::string path;
        const char* disk;
        const char* reason;
    } cases[] = {
        {File("no/such/folder/x.preset"), nullptr, "The folder does not exist."},
        {File("file.preset/x.preset"), nullptr, "The folder does not exist."},
        {File((std::string(NAME_MAX - 6, 'n') + ".preset").c_str()), nullptr,
            "The name is too long: a file name takes at most 255 bytes."},
        {File("taken.preset"), nullptr, "A folder has that name."},
        {File("readonly/x.preset"), "readonly", "The disk is read-only."},
        {File("full/x.preset"), "full", "The disk is full."},
    };
    Write("file.preset", "<Preset><value>1</value></Preset>");
    for (const auto& c : cases) {
        std::unique_ptr<CSmallDisk> disk;
        if (c.disk) {
            disk = std::make_unique<CSmallDisk>(File(c.disk), std::string(c.disk) == "readonly");
            if (!disk->IsMounted()) {
                std::printf("no disk of its own for \"%s\" (mounting needs privileges): not tried\n", c.reason);
                continue;
            }
        }
        CFakeState state;
        SPresetFileError error;
        EXPECT_FALSE(Audio::Plugin::SavePresetFile(c.path.c_str(), state, &error)) << c.path;
        EXPECT_STREQ("Save Preset Error", error.title);
        EXPECT_EQ(std::string("Could not save preset file. ") + c.reason, error.text) << c.path;
    }
}

TEST_F(PresetFiles, RefusedReadPutsTheStateBack)
{
    const std::string good = Write("half.preset", "<Preset><value>9</value></Preset>");
    CFakeState refusing;
    refusing.value = 4;
    refusing.refuseRead = true;
    EXPECT_FALSE(Audio::Plugin::LoadPresetFile(good.c_str(), refusing, nullptr, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(4, refusing.value);
}

TEST_F(PresetFiles, FailedSaveKeepsTheExistingFileAndLeavesNoTemporary)
{
    const std::string path = Write("kept.preset", "<Preset><value>1</value></Preset>");
    File("kept.preset.saving");
    CFakeState refusing;
    refusing.refuseWrite = true;
    EXPECT_FALSE(Audio::Plugin::SavePresetFile(path.c_str(), refusing, nullptr));
    CFakeState loaded;
    ASSERT_TRUE(Audio::Plugin::LoadPresetFile(path.c_str(), loaded, nullptr, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(1, loaded.value);

    CFakeState saved;
    saved.value = 2;
    ASSERT_TRUE(Audio::Plugin::SavePresetFile(path.c_str(), saved, nullptr));
    ASSERT_TRUE(Audio::Plugin::LoadPresetFile(path.c_str(), loaded, nullptr, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(2, loaded.value);
    EXPECT_FALSE(std::ifstream(path + ".saving").good());
}

TEST_F(PresetFiles, XmlOfSomethingElseAndNumbersThatAreNoneAreRefusedAndPutBack)
{
    const std::string files[] = {
        Write("page.preset", "<html><body><p>hello</p></body></html>"),
        Write("empty-root.preset", "<Preset/>"),
        Write("other-values.preset", "<Preset><colour>red</colour></Preset>"),
        Write("nan.preset", "<Preset><value>5</value><level>nan</level></Preset>"),
        Write("minus-nan.preset", "<Other><value>5</value><level>-NaN</level></Other>"),
        Write("part-number.preset", "<Preset><value>12abc</value></Preset>"),
        Write("empty-section.preset", "<Preset><value>5</value><level><![CDATA[]]></level></Preset>"),
    };
    for (const std::string& path : files) {
        CFakeState state;
        state.value = 3;
        SPresetFileError error;
        EXPECT_FALSE(Audio::Plugin::LoadPresetFile(path.c_str(), state, &error, Morvik::Core::CStopCheck::ReadWhole()))
            << path;
        EXPECT_STREQ("Load Preset Error", error.title) << path;
        EXPECT_EQ("Could not load preset file. Invalid preset file.", error.text) << path;
        EXPECT_EQ(3, state.value) << path;
        EXPECT_EQ(0.5f, state.level) << path;
    }
    // Out-of-range numbers are numbers: the state brings them into range itself.
    CFakeState state;
    EXPECT_TRUE(Audio::Plugin::LoadPresetFile(Write("huge.preset", "<Preset><level>inf</level></Preset>").c_str(),
        state, nullptr, Morvik::Core::CStopCheck::ReadWhole()));
}

// The file written first is a new one of the save's own: a link or a user's file under any
// name beside the preset is never written through nor taken.
TEST_F(PresetFiles, SavingTouchesNoOtherFileBesideThePreset)
{
    const std::string victim = Write("victim.txt", "keep me");
    const std::string path = File("mine.preset");
    File("mine.preset.saving");
    ASSERT_EQ(0, symlink(victim.c_str(), (path + ".saving").c_str()));
    const std::string users = Write("yours.preset.saving", "a user's own file");
    CFakeState saved;
    saved.value = 8;
    ASSERT_TRUE(Audio::Plugin::SavePresetFile(path.c_str(), saved, nullptr));
    ASSERT_TRUE(Audio::Plugin::SavePresetFile(File("yours.preset").c_str(), saved, nullptr));
    std::ifstream in(victim);
    EXPECT_EQ("keep me", std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    std::ifstream own(users);
    EXPECT_EQ(
        "a user's own file", std::string((std::istreambuf_iterator<char>(own)), std::istreambuf_iterator<char>()));
    CFakeState loaded;
    ASSERT_TRUE(Audio::Plugin::LoadPresetFile(path.c_str(), loaded, nullptr, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(8, loaded.value);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        names.insert(entry.path().filename().string());
    EXPECT_EQ((std::set<std::string>{
                  "victim.txt", "mine.preset", "mine.preset.saving", "yours.preset.saving", "yours.preset"}),
        names);
}

namespace {
// A state of many values, each away from the next.
class CManyValues : public virtual Serialization::ISerializable
{
public:
    explicit CManyValues(float base, int count = kCount) : values(size_t(count))
    {
        for (int i = 0; i < count; ++i)
            values[size_t(i)] = base + float(i);
    }
    bool Serialize(Serialization::IWriteDataStream& out) const override
    {
        bool ok = true;
        for (size_t i = 0; i < values.size(); ++i)
            ok = out.WriteFloat(("v" + std::to_string(i)).c_str(), values[i]) && ok;
        return ok;
    }
    bool DeSerialize(const Serialization::IReadDataStream& in) override
    {
        for (size_t i = 0; i < values.size(); ++i)
            in.ReadFloat(("v" + std::to_string(i)).c_str(), values[i]);
        return true;
    }
    static constexpr int kCount = 4096;
    std::vector<float> values;
};

// A stop that answers yes from its yesFrom-th ask on (never when 0), counting its asks, and those the values' apply
// made.
struct SCountedStop
{
    static bool Asked(void* context)
    {
        auto* stop = static_cast<SCountedStop*>(context);
        ++stop->asks;
        return stop->yesFrom > 0 && stop->asks >= stop->yesFrom;
    }
    static void Phase(void* context, Core::EStopPhase phase, bool begins)
    {
        auto* stop = static_cast<SCountedStop*>(context);
        if (phase == Core::EStopPhase::kValues)
            (begins ? stop->beforeApply : stop->afterApply) = stop->asks;
    }
    Core::CStopCheck Check() { return Core::CStopCheck(&Asked, this, &Phase); }
    int yesFrom = 0;
    int asks = 0;
    int beforeApply = -1;
    int afterApply = -1;
};
} // namespace

// A preset's values are applied asking the stop between pieces of them (its text checked apart): a stop that comes while they are applied puts the state back as it was before the preset, whole,
// and tells no error; the history takes no step for it.
TEST_F(PresetFiles, AStopWhileAPresetIsAppliedPutsTheStateBackWhole)
{
    const std::string path = File("many.preset");
    ASSERT_TRUE(Audio::Plugin::SavePresetFile(path.c_str(), CManyValues(1000.0f), nullptr));
    const int applyAsks = CManyValues::kCount / 1024;
    SCountedStop unstopped;
    CManyValues whole(0.0f);
    ASSERT_TRUE(Audio::Plugin::LoadPresetFile(path.c_str(), whole, nullptr, unstopped.Check()));
    EXPECT_EQ(1000.0f + float(CManyValues::kCount - 1), whole.values.back());
    EXPECT_EQ(applyAsks, unstopped.afterApply - unstopped.beforeApply) << "the asks while the values were applied";
    const struct
    {
        const char* what;
        int applyAsk; // the ask of the apply that answers yes
    } cases[] = {{"at the apply's first ask", 1}, {"half way", applyAsks / 2}, {"at its last ask", applyAsks}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SCountedStop stop;
        stop.yesFrom = unstopped.beforeApply + c.applyAsk;
        CManyValues state(0.0f);
        SPresetFileError error;
        EXPECT_FALSE(Audio::Plugin::LoadPresetFile(path.c_str(), state, &error, stop.Check()));
        EXPECT_EQ(stop.yesFrom + 1, stop.asks) << "the apply went on after the stop";
        EXPECT_EQ(nullptr, error.title);
        for (int i = 0; i < CManyValues::kCount; ++i)
            ASSERT_EQ(float(i), state.values[size_t(i)]) << "value " << i << " is not the one before the preset";
    }
}

// What a preset file's parse is charged, in nanoseconds: every byte and node of it, read or not; its counts as the
// document's check gives them.
long long DocumentCharge(const std::string& text, long long* nodes = nullptr)
{
    size_t length = 0;
    Serialization::SXmlDocumentCounts counts;
    EXPECT_TRUE(Serialization::CheckXmlDocument(
        text.data(), text.size(), false, length, counts, Core::CStopCheck::ReadWhole()));
    if (nodes)
        *nodes = counts.nodes;
    return (long long)length * Limits::kPresetByteNanoseconds + counts.nodes * Limits::kPresetNodeNanoseconds
        + counts.levels * Limits::kPresetNodeLevelNanoseconds
        + counts.attributeChecks * Limits::kPresetAttributeCheckNanoseconds;
}

// The values a preset file's load may apply beside a parse of charge and kept values of the state kept to go back to.
long long ValuesLeft(long long charge, long long kept)
{
    return std::max(0LL,
        (Limits::kLoadNanoseconds - charge - kept * Limits::kPresetKeptValueNanoseconds)
            / Limits::kPresetValueNanoseconds);
}

// The most values a state of as many may read from a file whose parse is charged charge.
long long MostValues(long long charge)
{
    long long most
        = (Limits::kLoadNanoseconds - charge) / (Limits::kPresetValueNanoseconds + Limits::kPresetKeptValueNanoseconds);
    while (most + 1 <= ValuesLeft(charge, most + 1))
        ++most;
    while (most > ValuesLeft(charge, most))
        --most;
    return most;
}

// "K values to go back to (N ns)".
std::string Kept(long long values)
{
    return std::to_string(values) + (values == 1 ? " value" : " values") + " to go back to ("
        + std::to_string(values * Limits::kPresetKeptValueNanoseconds) + " ns)";
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string kPastBudget = " would take the load past its budget of 1000000000 ns of one core's work.";

// Writes state to path as a preset file is written, whatever its load would make of it.
void WriteUnchecked(const std::string& path, const Serialization::ISerialize& state)
{
    Serialization::CXmlDataObject file("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    ASSERT_TRUE(state.Serialize(file));
    ASSERT_TRUE(file.SaveToFile(path.c_str()));
}

// Whether a preset of the values of state would load: its parse and values within the load's budget.
bool WouldLoad(const Serialization::ISerialize& state, long long values)
{
    Serialization::CXmlDataObject file("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    std::string text;
    EXPECT_TRUE(state.Serialize(file) && file.Print(text));
    const long long charge = DocumentCharge(text);
    return charge + values * Limits::kPresetKeptValueNanoseconds <= Limits::kLoadNanoseconds
        && values <= ValuesLeft(charge, values);
}

// A preset's load is charged its file's parse, every element and byte of it, and each value it applies, against the
// one budget of a load: a state reading as many values as are left after the parse loads whole, one reading a value
// more is refused naming the file, and the state stays as it was, whole.
TEST_F(PresetFiles, APresetOfMoreValuesThanALoadMayApplyIsRefusedNamingIt)
{
    // More values than are left after their parse, in a file made by hand (the system saves no such preset): the
    // state reads only the first ones.
    const int written = int(Limits::kPresetValues);
    const std::string path = File("many.preset");
    WriteUnchecked(path, CManyValues(1.0f, written));
    const std::string text = ReadText(path);
    long long nodes = 0;
    const long long charge = DocumentCharge(text, &nodes);
    const int most = int(MostValues(charge));
    ASSERT_GT(most, 0);
    ASSERT_LT(most, written);
    const struct
    {
        const char* what;
        int values;
        bool loads;
    } cases[] = {{"at the bound", most, true}, {"a value over", most + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CManyValues state(-1.0f, c.values);
        SPresetFileError error;
        EXPECT_EQ(c.loads, Audio::Plugin::LoadPresetFile(path.c_str(), state, &error, Core::CStopCheck::ReadWhole()));
        for (int i = 0; i < c.values; ++i)
            ASSERT_EQ((c.loads ? 1.0f : -1.0f) + float(i), state.values[size_t(i)]) << "value " << i;
        if (c.loads) {
            EXPECT_EQ(nullptr, error.title);
            continue;
        }
        EXPECT_STREQ("Load Preset Error", error.title);
        EXPECT_EQ("Could not load preset file. " + path + ": applying more than "
                + std::to_string(ValuesLeft(charge, c.values)) + " values, at "
                + std::to_string(Limits::kPresetValueNanoseconds) + " ns each, beside reading its "
                + std::to_string(nodes) + " XML nodes in " + std::to_string(text.size()) + " bytes ("
                + std::to_string(charge) + " ns) and keeping " + Kept(c.values) + "," + kPastBudget,
            error.text);
    }
}

// What the system writes it reads back: a state whose preset its load would refuse is not saved, said naming the file,
// and a file already there keeps what it held; the largest state that fits is saved and loads back whole.
TEST_F(PresetFiles, AStateWhosePresetALoadWouldRefuseIsNotSaved)
{
    // The most values a flat state's preset may hold, found from the load's own charges.
    long long low = 1, high = Limits::kPresetValues;
    ASSERT_FALSE(WouldLoad(CManyValues(1.0f, int(high)), high));
    while (high - low > 1) {
        const long long middle = (low + high) / 2;
        (WouldLoad(CManyValues(1.0f, int(middle)), middle) ? low : high) = middle;
    }
    const int most = int(low);
    const std::string path = File("saved.preset");
    {
        SCOPED_TRACE("one value more than fits");
        ASSERT_TRUE(Audio::Plugin::SavePresetFile(path.c_str(), CManyValues(5.0f, 3), nullptr));
        const std::string before = ReadText(path);
        SPresetFileError error;
        EXPECT_FALSE(Audio::Plugin::SavePresetFile(path.c_str(), CManyValues(1.0f, most + 1), &error));
        EXPECT_STREQ("Save Preset Error", error.title);
        const std::string& text = error.text;
        EXPECT_EQ(0u, text.rfind("Could not save preset file. " + path + ": loading it, reading its ", 0)) << text;
        EXPECT_NE(std::string::npos, text.find(" and applying " + std::to_string(most + 1) + " values, at ")) << text;
        EXPECT_EQ(before, ReadText(path)) << "the file there did not keep what it held";
    }
    {
        SCOPED_TRACE("as many as fit");
        SPresetFileError error;
        ASSERT_TRUE(Audio::Plugin::SavePresetFile(path.c_str(), CManyValues(1.0f, most), &error)) << error.text;
        CManyValues state(-1.0f, most);
        EXPECT_TRUE(Audio::Plugin::LoadPresetFile(path.c_str(), state, &error, Core::CStopCheck::ReadWhole()))
            << error.text;
        EXPECT_EQ(1.0f + float(most - 1), state.values.back());
    }
}

// Elements the state does not read cost the parse all the same: a file of as many as the budget leaves for one value
// loads it, one of an element more is refused naming the file; one whose parse alone passes the budget is refused
// before it is parsed. The state stays as it was.
TEST_F(PresetFiles, APresetOfMoreElementsThanALoadMayParseIsRefusedNamingIt)
{
    const auto document = [](long long unread) {
        std::string text = "<Preset><v0>7</v0>";
        text.reserve(size_t(unread) * 8 + 32);
        for (long long i = 0; i < unread; ++i)
            text += "<a>x</a>";
        return text + "</Preset>";
    };
    const long long base = DocumentCharge(document(0));
    const long long perUnread = DocumentCharge(document(1)) - base;
    // The state keeps its one value to go back to.
    const long long withValue
        = (Limits::kLoadNanoseconds - Limits::kPresetValueNanoseconds - Limits::kPresetKeptValueNanoseconds - base)
        / perUnread;
    const long long parsed = (Limits::kLoadNanoseconds - base) / perUnread;
    ASSERT_LT(withValue, parsed) << "an element costs the parse no less than a value";
    ASSERT_LT(parsed + 3, Limits::kXmlDocumentElements) << "the document's own bound would refuse it first";
    enum EOutcome
    {
        kLoads,
        kValuesPast,
        kDocumentPast
    };
    const struct
    {
        const char* what;
        long long unread;
        EOutcome outcome;
    } cases[] = {{"room for the value", withValue, kLoads}, {"an element past it", withValue + 1, kValuesPast},
        {"parse at the budget", parsed, kValuesPast}, {"parse past the budget", parsed + 1, kDocumentPast}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = File("unread.preset");
        const std::string text = document(c.unread);
        std::ofstream(path, std::ios::binary) << text;
        CManyValues state(-1.0f, 1);
        SPresetFileError error;
        EXPECT_EQ(c.outcome == kLoads,
            Audio::Plugin::LoadPresetFile(path.c_str(), state, &error, Core::CStopCheck::ReadWhole()));
        EXPECT_EQ(c.outcome == kLoads ? 7.0f : -1.0f, state.values[0]);
        const long long charge = DocumentCharge(text);
        ASSERT_EQ(base + c.unread * perUnread, charge);
        const std::string read = "its " + std::to_string(2 * c.unread + 3) + " XML nodes in "
            + std::to_string(text.size()) + " bytes (" + std::to_string(charge) + " ns)";
        switch (c.outcome) {
        case kLoads: EXPECT_EQ(nullptr, error.title); break;
        case kValuesPast:
            EXPECT_STREQ("Load Preset Error", error.title);
            EXPECT_EQ("Could not load preset file. " + path + ": applying more than "
                    + std::to_string(ValuesLeft(charge, 1)) + " values, at "
                    + std::to_string(Limits::kPresetValueNanoseconds) + " ns each, beside reading " + read
                    + " and keeping " + Kept(1) + "," + kPastBudget,
                error.text);
            break;
        case kDocumentPast:
            EXPECT_STREQ("Load Preset Error", error.title);
            EXPECT_EQ("Could not load preset file. " + path + ": reading " + read + kPastBudget, error.text);
            break;
        }
    }
}
