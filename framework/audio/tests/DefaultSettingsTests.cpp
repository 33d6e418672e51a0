#include "testsupport/audio/PluginCoreTestSupport.h"

#include "framework/audio/CAudioPluginDefaultSettings.h"
#include "framework/audio/CAudioPluginDllFilePaths.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/serialization/XmlDocumentCheck.h"
#include "framework/foundation/serialization/XmlPieceParse.h"
#include "framework/foundation/system/FileSystem.h"
#include "framework/foundation/system/PluginFolders.h"
#include "testsupport/core/CFileSizeLimit.h"

#include "framework/foundation/system/CFileLock.h"

#include <atomic>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;
using DataModel::Objects::CParamInfo;

namespace {
// Data paths of a test: global settings in a folder of the test, the default
// skin in the plug-in's real data folder (the settings write it relative to it).
class CTestPaths : public CAudioPluginFilePathsBase
{
public:
    CTestPaths(const std::string& settingsFile, const std::string& dataFolder)
    {
        m_globalSettings.Set(settingsFile.c_str());
        m_defaultSkin.Set((dataFolder + "/Skins/default.xml").c_str());
    }
};

typedef CAudioPluginDefaultSettings::ParamInfoCollection Infos;

// count infos, info i ranging from -i to 10 i.
void MakeInfos(Infos& infos, int count)
{
    infos.GetElements().Resize(count, true);
    for (int i = 0; i < count; ++i)
        infos.GetElements()[i] = CParamInfo(2, -static_cast<float>(i), 10.0f * i, 0.0f, "p");
}

// Another process (an instance in the middle of its save) holding the preferences' lock: it takes the lock, and
// on Release writes what it was given to the file, as its save would, and lets go by ending.
class CLockHolder
{
public:
    CLockHolder(const std::string& lockPath, const std::string& file, const std::string& content)
    {
        if (pipe(m_held) != 0 || pipe(m_go) != 0)
            return;
        m_child = fork();
        if (m_child == 0) {
            const Morvik::System::CFileLock lock(lockPath.c_str(), 0);
            char answer = lock.IsHeld() ? 'y' : 'n';
            if (write(m_held[1], &answer, 1) != 1 || read(m_go[0], &answer, 1) != 1)
                _exit(1);
            if (!content.empty())
                std::ofstream(file) << content;
            _exit(0);
        }
        char answer = 'n';
        m_isHeld = m_child > 0 && read(m_held[0], &answer, 1) == 1 && answer == 'y';
    }
    ~CLockHolder()
    {
        Release();
        for (int descriptor : {m_held[0], m_held[1], m_go[0], m_go[1]})
            if (descriptor >= 0)
                close(descriptor);
    }
    CLockHolder(const CLockHolder&) = delete;
    CLockHolder& operator=(const CLockHolder&) = delete;

    // Whether the holder took the lock.
    bool IsHeld() const { return m_isHeld; }
    // Writes the file and lets go of the lock; true when the holder ended well.
    bool Release()
    {
        if (m_child <= 0)
            return false;
        int status = 0;
        const bool told = write(m_go[1], "g", 1) == 1;
        const bool ended = waitpid(m_child, &status, 0) == m_child;
        m_child = -1;
        return told && ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    int m_held[2] = {-1, -1};
    int m_go[2] = {-1, -1};
    pid_t m_child = -1;
    bool m_isHeld = false;
};

// Whether this process has the file open: a save waiting for the file's lock has.
bool HasOpen(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path wanted = std::filesystem::canonical(path, error);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error))
        if (std::filesystem::read_symlink(entry.path(), error) == wanted && !error)
            return true;
    return false;
}

class DefaultSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_file = m_folder.Path("global.pref");
        char* data = nullptr;
        System::GetPluginDataFolder(&data);
        m_dataFolder = data;
        delete[] data;
        m_paths.reset(new CTestPaths(m_file, m_dataFolder));
        m_settings.reset(new CAudioPluginDefaultSettings(m_paths.get()));
    }
    void TearDown() override { m_settings.reset(); }
    // Infos: inputs and outputs.
    void Init(int inputs, int outputs)
    {
        MakeInfos(m_inputs, inputs);
        MakeInfos(m_outputs, outputs);
        m_settings->SetParamInfos(m_inputs, m_outputs);
    }
    void WriteFile(const std::string& content) { std::ofstream(m_file) << content; }
    std::string ReadFile() { return ReadText(m_file); }
    static std::string ReadText(const std::string& path)
    {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::string SkinFile()
    {
        char* skin = nullptr;
        m_settings->GetSkinFile(&skin);
        std::string result = skin;
        delete[] skin;
        return result;
    }
    CAudioPluginDefaultSettings::MIDICCCollection InputCC(int count)
    {
        CAudioPluginDefaultSettings::MIDICCCollection v;
        v.GetElements().Resize(count, true);
        m_settings->GetInputCCSettings(v);
        return v;
    }
    CAudioPluginDefaultSettings::AutomationCollection Automation(int count)
    {
        CAudioPluginDefaultSettings::AutomationCollection v;
        v.GetElements().Resize(count, true);
        m_settings->GetAutomationSettings(v);
        return v;
    }

    // Saves a mapping of the user's (CC 77 on the fifth input, on); the file it wrote.
    std::string SaveAMapping()
    {
        Init(9, 2);
        auto mapping = InputCC(9);
        mapping.GetAt(4).SetNumber(77);
        mapping.GetAt(4).Enable(true);
        m_settings->SetInputCCSettings(mapping);
        m_settings->Save();
        return ReadFile();
    }
    // What each editor's opening does: load (once per bundle) and store the same global skin; the fifth
    // input's CC number it then has.
    int OpenEditor(CAudioPluginDefaultSettings& instance)
    {
        instance.SetParamInfos(m_inputs, m_outputs);
        instance.Load(Morvik::Core::CStopCheck::ReadWhole());
        char* skin = nullptr;
        instance.GetSkinFile(&skin);
        instance.SetSkinFile(skin);
        delete[] skin;
        instance.Save();
        CAudioPluginDefaultSettings::MIDICCCollection read;
        read.GetElements().Resize(9, true);
        instance.GetInputCCSettings(read);
        return read.GetAt(4).GetNumber();
    }

    CTempFolder m_folder{"defaultsettings"};
    std::string m_file, m_dataFolder;
    std::unique_ptr<CTestPaths> m_paths;
    std::unique_ptr<CAudioPluginDefaultSettings> m_settings;
    Infos m_inputs, m_outputs;
};
} // namespace

TEST_F(DefaultSettings, ResetGivesOneBankOnAnyChannelWithTheParameterRanges)
{
    Init(9, 0);
    const auto v = InputCC(9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(0, v.GetAt(i).GetChannel());
        EXPECT_EQ(i, v.GetAt(i).GetNumber());
        EXPECT_FALSE(v.GetAt(i).IsEnabled());
        EXPECT_EQ(-static_cast<float>(i), v.GetAt(i).GetMin());
        EXPECT_EQ(10.0f * i, v.GetAt(i).GetMax());
        EXPECT_EQ(DataModel::Objects::eCurveLinear, v.GetAt(i).GetCurve());
    }
    EXPECT_EQ(SkinFile(), m_dataFolder + "/Skins/default.xml");
}

TEST_F(DefaultSettings, MoreThan128ParametersTakeOneChannelPerBank)
{
    Init(130, 0);
    const auto v = InputCC(130);
    EXPECT_EQ(1, v.GetAt(0).GetChannel());
    EXPECT_EQ(0, v.GetAt(0).GetNumber());
    EXPECT_EQ(1, v.GetAt(127).GetChannel());
    EXPECT_EQ(127, v.GetAt(127).GetNumber());
    EXPECT_EQ(2, v.GetAt(128).GetChannel());
    EXPECT_EQ(0, v.GetAt(128).GetNumber());
    EXPECT_EQ(2, v.GetAt(129).GetChannel());
    EXPECT_EQ(1, v.GetAt(129).GetNumber());

    Init(128 * 17, 0);
    const auto w = InputCC(128 * 17);
    EXPECT_EQ(16, w.GetAt(128 * 16 - 1).GetChannel());
    EXPECT_EQ(1, w.GetAt(128 * 16).GetChannel());
}

TEST_F(DefaultSettings, SaveWritesTheFileFormat)
{
    Init(9, 0);
    m_settings->Save();
    const std::string text = ReadFile();
    EXPECT_NE(std::string::npos, text.find("<?xml version=\"1.0\" encoding=\"utf-8\""));
    std::string compact;
    for (char ch : text)
        if (ch != '\n' && ch != ' ' && ch != '\t')
            compact += ch;
    EXPECT_NE(std::string::npos,
        compact.find("<GlobalSettings><version>2</version><skinFile>Skins/default.xml</skinFile>"
                     "<inputCCSettings><itemCount>9</itemCount><item0><channel>0</channel>"))
        << text;
    EXPECT_NE(std::string::npos, compact.find("<item8>"));
    EXPECT_NE(std::string::npos,
        compact.find("<outputCCSettings><itemCount>0</itemCount></outputCCSettings>"
                     "<outputAutomationSettings><itemCount>0</itemCount>"
                     "</outputAutomationSettings></GlobalSettings>"));
    EXPECT_EQ(std::string::npos, compact.find("outputRefreshRate"));
}

TEST_F(DefaultSettings, SavedSettingsLoadBack)
{
    Init(9, 2);
    auto v = InputCC(9);
    v.GetAt(4).SetChannel(3);
    v.GetAt(4).Enable(true);
    v.GetAt(4).SetCurve(DataModel::Objects::eCurveSquareRoot);
    m_settings->SetInputCCSettings(v);
    auto a = Automation(2);
    a.GetAt(1).Enable(true);
    m_settings->SetAutomationSettings(a);
    m_settings->SetSkinFile("/elsewhere/skin.xml");
    m_settings->Save();
    EXPECT_NE(std::string::npos, ReadFile().find("<skinFile>/elsewhere/skin.xml</skinFile>"));

    CAudioPluginDefaultSettings other(m_paths.get());
    other.SetParamInfos(m_inputs, m_outputs);
    other.Load(Morvik::Core::CStopCheck::ReadWhole());
    CAudioPluginDefaultSettings::MIDICCCollection read;
    read.GetElements().Resize(9, true);
    other.GetInputCCSettings(read);
    EXPECT_EQ(3, read.GetAt(4).GetChannel());
    EXPECT_TRUE(read.GetAt(4).IsEnabled());
    EXPECT_EQ(DataModel::Objects::eCurveSquareRoot, read.GetAt(4).GetCurve());
    CAudioPluginDefaultSettings::AutomationCollection flags;
    flags.GetElements().Resize(2, true);
    other.GetAutomationSettings(flags);
    EXPECT_FALSE(flags.GetAt(0).IsEnabled());
    EXPECT_TRUE(flags.GetAt(1).IsEnabled());
    char* skin = nullptr;
    other.GetSkinFile(&skin);
    EXPECT_STREQ("/elsewhere/skin.xml", skin);
    delete[] skin;
}

// The skin is written relative to the data folder only when it lies inside that very folder: one in a folder
// whose name differs from it only in letter case stays absolute, and each reads back as the file it was.
TEST_F(DefaultSettings, TheSkinIsWrittenRelativeOnlyInsideTheDataFolderItself)
{
    Init(1, 0);
    ASSERT_EQ(" data", m_dataFolder.substr(m_dataFolder.size() - 5));
    const std::string upper = m_dataFolder.substr(0, m_dataFolder.size() - 4) + "DATA";
    const struct
    {
        std::string skin;
        std::string written;
    } cases[] = {
        {m_dataFolder + "/Skins/mine.xml", "Skins/mine.xml"},
        {upper + "/Skins/mine.xml", upper + "/Skins/mine.xml"},
    };
    for (const auto& c : cases) {
        m_settings->SetSkinFile(c.skin.c_str());
        ASSERT_TRUE(m_settings->Save());
        EXPECT_NE(std::string::npos, ReadFile().find("<skinFile>" + c.written + "</skinFile>")) << ReadFile();
        CAudioPluginDefaultSettings other(m_paths.get());
        other.SetParamInfos(m_inputs, m_outputs);
        other.Load(Morvik::Core::CStopCheck::ReadWhole());
        char* skin = nullptr;
        other.GetSkinFile(&skin);
        EXPECT_EQ(c.skin, skin);
        delete[] skin;
    }
}

TEST_F(DefaultSettings, FilesOfSomeOrWrongValuesGiveTheRestAtDefaults)
{
    const std::string rate = "<G><outputRefreshRate>" + std::to_string(Limits::kOutputRefreshRate);
    const std::string fastest = rate + "</outputRefreshRate></G>";
    const std::string tooFast = rate + ".5</outputRefreshRate></G>";
    // A file of bytes bytes that sets the refresh rate, the rest a comment.
    const auto padded = [](long long bytes) {
        const std::string head = "<G><outputRefreshRate>30</outputRefreshRate><!--", tail = "--></G>";
        return head + std::string(size_t(bytes) - head.size() - tail.size(), ' ') + tail;
    };
    // A plug-in's creation reads the file in a load of its own.
    const long long loadBytes = Limits::kLoadNanoseconds / Limits::kSettingsFileByteNanoseconds;
    const std::string fills = padded(loadBytes), past = padded(loadBytes + 1);
    const std::string refused = m_file + ": a file of " + std::to_string(loadBytes + 1) + " bytes, at "
        + std::to_string(Limits::kSettingsFileByteNanoseconds) + " ns a byte, would take the plug-in's creation past "
        + std::to_string(Limits::kLoadNanoseconds) + " ns of one core's work; the defaults stand in for it";
    const struct
    {
        const char* name;
        const char* content;
        std::string skin; // expected skin file: "" the default, "@" the data folder followed by the rest
        int changedNumberOf4; // CC number of setting 4
        bool automation1; // automation flag of output 1
        double refreshRate;
        std::string told = ""; // what stderr tells of it, when checked
    } cases[] = {
        {"missing file", nullptr, "", 4, false, 20.0},
        {"not XML", "garbage <<", "", 4, false, 20.0},
        {"truncated", "<GlobalSettings><version>2</version><skinFile>x.xml</sk", "", 4, false, 20.0},
        {"wrong root and relative skin", "<Other><version>2</version><skinFile>My/skin.xml</skinFile></Other>",
            "@/My/skin.xml", 4, false, 20.0},
        {"absolute skin", "<G><skinFile>/abs/s.xml</skinFile></G>", "/abs/s.xml", 4, false, 20.0},
        {"items 0 to 3 only",
            "<G><version>2</version><inputCCSettings><itemCount>4</itemCount><item0/><item1/>"
            "<item2><enabled>1</enabled></item2><item3><number>3</number></item3></inputCCSettings></G>",
            "", 4, false, 20.0},
        {"huge count and extra items",
            "<G><version>2</version><inputCCSettings><itemCount>2147483647</itemCount><item4><number>61</number>"
            "</item4><item9><number>1</number></item9><item200><number>1</number></item200></inputCCSettings></G>",
            "", 61, false, 20.0},
        {"no version resets automation",
            "<G><outputAutomationSettings><item1><enabled>1</enabled></item1></outputAutomationSettings></G>", "", 4,
            false, 20.0},
        {"version 2 reads automation",
            "<G><version>2</version><outputAutomationSettings><item1><enabled>1</enabled></item1>"
            "</outputAutomationSettings></G>",
            "", 4, true, 20.0},
        {"refresh rate", "<G><outputRefreshRate>30</outputRefreshRate></G>", "", 4, false, 30.0},
        {"bad refresh rates",
            "<G><outputRefreshRate>nan</outputRefreshRate><outputRefreshRate>-5</outputRefreshRate></G>", "", 4, false,
            20.0},
        {"zero refresh rate", "<G><outputRefreshRate>0</outputRefreshRate></G>", "", 4, false, 20.0},
        {"the fastest refresh rate", fastest.c_str(), "", 4, false, double(Limits::kOutputRefreshRate)},
        {"a refresh rate past the fastest", tooFast.c_str(), "", 4, false, 20.0},
        {"wrong kinds", "<G><version>abc</version><inputCCSettings>text</inputCCSettings><skinFile><a/></skinFile></G>",
            "", 4, false, 20.0},
        {"a file that fills a creation's load", fills.c_str(), "", 4, false, 30.0},
        {"a byte past a creation's load", past.c_str(), "", 4, false, 20.0, "preferences: " + refused + "\n"},
    };
    Init(9, 2);
    for (const auto& c : cases) {
        // Start each case from a previous file's values to show Load resets first.
        WriteFile("<G><version>2</version><skinFile>/old.xml</skinFile><outputRefreshRate>45</outputRefreshRate>"
                  "<inputCCSettings><item4><number>99</number></item4></inputCCSettings></G>");
        m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
        ASSERT_EQ(45.0, m_settings->GetOutputRefreshRate());
        std::remove(m_file.c_str());
        if (c.content)
            WriteFile(c.content);
        testing::internal::CaptureStderr();
        m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
        const std::string told = testing::internal::GetCapturedStderr();
        if (!c.told.empty()) {
            EXPECT_EQ(c.told, told) << c.name;
        }
        const std::string expectedSkin = c.skin.empty() ? m_dataFolder + "/Skins/default.xml"
            : c.skin[0] == '@'                          ? m_dataFolder + c.skin.substr(1)
                                                        : c.skin;
        EXPECT_EQ(expectedSkin, SkinFile()) << c.name;
        EXPECT_EQ(c.changedNumberOf4, InputCC(9).GetAt(4).GetNumber()) << c.name;
        EXPECT_EQ(3, InputCC(9).GetAt(3).GetNumber()) << c.name;
        EXPECT_EQ(c.automation1, Automation(2).GetAt(1).IsEnabled()) << c.name;
        EXPECT_EQ(c.refreshRate, m_settings->GetOutputRefreshRate()) << c.name;
    }
}

// A preferences file whose size passes a creation's load is refused by its size, before a byte of it is read: its
// load asks the stop no more than a missing file's does, while the file that fills the load is read and parsed
// asking once a piece of each.
TEST_F(DefaultSettings, APreferencesFilePastTheLoadIsRefusedBeforeItIsRead)
{
    const long long loadBytes = Limits::kLoadNanoseconds / Limits::kSettingsFileByteNanoseconds;
    const long long pieces = loadBytes / static_cast<long long>(Serialization::kXmlPieceBytes);
    int asks = 0;
    const Morvik::Core::CStopCheck counted(
        [](void* count) {
            ++*static_cast<int*>(count);
            return false;
        },
        &asks);
    Init(1, 0);
    std::remove(m_file.c_str());
    m_settings->Load(counted);
    const int missingAsks = asks;
    const struct
    {
        const char* name;
        long long bytes;
        long long leastAsks;
        long long mostAsks;
    } cases[] = {
        {"a byte past the load", loadBytes + 1, missingAsks, missingAsks},
        {"a gigabyte", 1LL << 30, missingAsks, missingAsks},
        {"the load filled", loadBytes, missingAsks + pieces, missingAsks + 5 * (pieces + 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A comment filling the file that fills the load; the larger ones are grown unwritten.
        WriteFile("<G><!--" + std::string(size_t(std::min(c.bytes, loadBytes) - 14), ' ') + "--></G>");
        ASSERT_EQ(0, truncate(m_file.c_str(), static_cast<off_t>(c.bytes)));
        asks = 0;
        testing::internal::CaptureStderr();
        m_settings->Load(counted);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_GE(asks, c.leastAsks);
        EXPECT_LE(asks, c.mostAsks);
        EXPECT_EQ(
            told.find("a file of " + std::to_string(c.bytes) + " bytes") != std::string::npos, c.bytes > loadBytes)
            << told;
    }
}

// Two instances share the file: each save writes only what its instance changed into what the file
// holds then, so changes of different values both stay and a value only the file knows (the refresh
// rate) is kept. A value too large for the file is not written (nor what its instance saves with it):
// the file stays readable.
TEST_F(DefaultSettings, SavesOfTwoInstancesMergeTheirChanges)
{
    typedef std::function<void(CAudioPluginDefaultSettings&)> Edit;
    const Edit skinA = [](CAudioPluginDefaultSettings& s) { s.SetSkinFile("/a.xml"); };
    const Edit skinB = [](CAudioPluginDefaultSettings& s) { s.SetSkinFile("/b.xml"); };
    const Edit hugeSkin = [](CAudioPluginDefaultSettings& s) {
        s.SetSkinFile(std::string(Serialization::kMaxXmlBytes + 50000, 'x').c_str());
    };
    const Edit number77 = [this](CAudioPluginDefaultSettings& s) {
        auto v = InputCC(9);
        v.GetAt(4).SetNumber(77);
        s.SetInputCCSettings(v);
    };
    const Edit automation1 = [this](CAudioPluginDefaultSettings& s) {
        auto a = Automation(2);
        a.GetAt(1).Enable(true);
        s.SetAutomationSettings(a);
    };
    const struct
    {
        const char* what;
        // Edits, each followed by a save, of instance 0 or 1.
        std::vector<std::pair<int, Edit>> steps;
        const char* skin;
        int numberOf4;
        bool automationOf1;
    } cases[] = {
        {"different values", {{0, skinA}, {1, number77}}, "/a.xml", 77, false},
        {"the same value: the last save wins", {{0, skinA}, {1, skinB}}, "/b.xml", 4, false},
        {"later saves keep the other's value", {{0, skinA}, {1, number77}, {1, automation1}, {0, skinB}}, "/b.xml", 77,
            true},
        {"a value too large for the file", {{0, hugeSkin}, {1, number77}, {0, automation1}}, "/base.xml", 77, false},
    };
    Init(9, 2);
    for (const auto& c : cases) {
        WriteFile("<GlobalSettings><version>2</version><skinFile>/base.xml</skinFile>"
                  "<outputRefreshRate>50</outputRefreshRate></GlobalSettings>");
        CAudioPluginDefaultSettings instances[]
            = {CAudioPluginDefaultSettings(m_paths.get()), CAudioPluginDefaultSettings(m_paths.get())};
        for (auto& instance : instances) {
            instance.SetParamInfos(m_inputs, m_outputs);
            instance.Load(Morvik::Core::CStopCheck::ReadWhole());
        }
        for (const auto& step : c.steps) {
            step.second(instances[step.first]);
            instances[step.first].Save();
        }
        EXPECT_LT(ReadFile().size(), Serialization::kMaxXmlBytes) << c.what;
        m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
        EXPECT_EQ(c.skin, SkinFile()) << c.what;
        EXPECT_EQ(c.numberOf4, InputCC(9).GetAt(4).GetNumber()) << c.what;
        EXPECT_EQ(c.automationOf1, Automation(2).GetAt(1).IsEnabled()) << c.what;
        EXPECT_EQ(50.0, m_settings->GetOutputRefreshRate()) << c.what;
    }
}

// An instance saving while another holds the lock waits for it, then reads what the other wrote and adds its
// own change: neither is lost.
TEST_F(DefaultSettings, ASaveWaitsForTheLockOfAnotherAndKeepsWhatItWrote)
{
    Init(9, 2);
    const std::string base = "<GlobalSettings><version>2</version><skinFile>/base.xml</skinFile>"
                             "<outputRefreshRate>50</outputRefreshRate></GlobalSettings>";
    WriteFile(base);
    m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
    // A busy machine must not make the save give up here.
    m_settings->SetLockWait(60000);
    auto mapping = InputCC(9);
    mapping.GetAt(4).SetNumber(77);
    m_settings->SetInputCCSettings(mapping);

    std::string other = base;
    other.replace(other.find("/base.xml"), 9, "/a.xml");
    CLockHolder holder(m_file + ".lock", m_file, other);
    ASSERT_TRUE(holder.IsHeld());
    std::atomic<bool> saved(false);
    std::thread saving([&] {
        m_settings->Save();
        saved = true;
    });
    // The save opens the lock file to wait for it; then the other writes its skin and lets go.
    while (!saved && !HasOpen(m_file + ".lock"))
        std::this_thread::yield();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(holder.Release());
    saving.join();

    CAudioPluginDefaultSettings reader(m_paths.get());
    reader.SetParamInfos(m_inputs, m_outputs);
    reader.Load(Morvik::Core::CStopCheck::ReadWhole());
    char* skin = nullptr;
    reader.GetSkinFile(&skin);
    EXPECT_STREQ("/a.xml", skin);
    delete[] skin;
    CAudioPluginDefaultSettings::MIDICCCollection read;
    read.GetElements().Resize(9, true);
    reader.GetInputCCSettings(read);
    EXPECT_EQ(77, read.GetAt(4).GetNumber());
    EXPECT_EQ(50.0, reader.GetOutputRefreshRate());
}

// A lock held past the wait: the save says so and goes on without it, still merging into what the file holds, and
// the file stays whole.
TEST_F(DefaultSettings, ALockHeldPastTheWaitIsReportedAndTheChangeStillMerged)
{
    Init(9, 2);
    WriteFile("<GlobalSettings><version>2</version><skinFile>/base.xml</skinFile>"
              "<outputRefreshRate>50</outputRefreshRate></GlobalSettings>");
    m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
    m_settings->SetLockWait(0);
    auto mapping = InputCC(9);
    mapping.GetAt(4).SetNumber(77);
    m_settings->SetInputCCSettings(mapping);
    CLockHolder holder(m_file + ".lock", m_file, "");
    ASSERT_TRUE(holder.IsHeld());
    ::testing::internal::CaptureStderr();
    m_settings->Save();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(holder.Release());
    EXPECT_NE(std::string::npos, said.find("preferences: no lock on " + m_file + ".lock within 0 ms")) << said;

    m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_EQ(77, InputCC(9).GetAt(4).GetNumber());
    EXPECT_EQ("/base.xml", SkinFile());
    EXPECT_EQ(50.0, m_settings->GetOutputRefreshRate());
}

// A lock file that cannot be made (something else at its path) is reported as that, not as a wait for another
// holder, and the change is saved without the lock.
TEST_F(DefaultSettings, ALockFileThatCannotBeMadeIsReportedAsSuchAndTheChangeStillSaved)
{
    const std::string lockPath = m_file + ".lock";
    const struct
    {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"a folder", [&] { ASSERT_EQ(0, mkdir(lockPath.c_str(), 0700)); }, std::strerror(EISDIR)},
        {"a named pipe", [&] { ASSERT_EQ(0, mkfifo(lockPath.c_str(), 0600)); }, "something other than a file is there"},
        {"a link", [&] { ASSERT_EQ(0, symlink(m_folder.Path("elsewhere").c_str(), lockPath.c_str())); },
            std::strerror(ELOOP)},
    };
    Init(9, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(m_file.c_str());
        c.make();
        m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
        auto mapping = InputCC(9);
        mapping.GetAt(4).SetNumber(77);
        m_settings->SetInputCCSettings(mapping);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(m_settings->Save());
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos,
            said.find("preferences: cannot create the lock file " + lockPath + " (" + c.reason + ")"))
            << said;
        EXPECT_EQ(std::string::npos, said.find("within")) << said;
        m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
        EXPECT_EQ(77, InputCC(9).GetAt(4).GetNumber());
        std::error_code ignored;
        std::filesystem::remove(lockPath, ignored);
    }
}

// Two editors open before either saves; each user changes one thing and saves. Whether or not the file was
// there, each save writes only its own change, down to one value of a row of a settings vector (the second's copy of
// the row read before the first saved), so both changes stay.
TEST_F(DefaultSettings, TwoInstancesSavingAtOnceKeepBothChanges)
{
    typedef std::function<void(CAudioPluginDefaultSettings&)> Edit;
    const auto skin
        = [](const char* path) -> Edit { return [path](CAudioPluginDefaultSettings& s) { s.SetSkinFile(path); }; };
    const auto inputRow = [](int row, int number) -> Edit {
        return [row, number](CAudioPluginDefaultSettings& s) {
            CAudioPluginDefaultSettings::MIDICCCollection v;
            v.GetElements().Resize(9, true);
            s.GetInputCCSettings(v);
            v.GetAt(row).SetNumber(number);
            v.GetAt(row).Enable(true);
            s.SetInputCCSettings(v);
        };
    };
    const auto inputChannel = [](int row, int channel) -> Edit {
        return [row, channel](CAudioPluginDefaultSettings& s) {
            CAudioPluginDefaultSettings::MIDICCCollection v;
            v.GetElements().Resize(9, true);
            s.GetInputCCSettings(v);
            v.GetAt(row).SetChannel(channel);
            s.SetInputCCSettings(v);
        };
    };
    // The fifth row's curve, range or either end of it (NAN leaves a value as it is).
    const auto inputShape = [](DataModel::Objects::EParamValueCurve curve, float min, float max) -> Edit {
        return [curve, min, max](CAudioPluginDefaultSettings& s) {
            CAudioPluginDefaultSettings::MIDICCCollection v;
            v.GetElements().Resize(9, true);
            s.GetInputCCSettings(v);
            v.GetAt(4).SetCurve(curve);
            if (!std::isnan(min))
                v.GetAt(4).SetMin(min);
            if (!std::isnan(max))
                v.GetAt(4).SetMax(max);
            s.SetInputCCSettings(v);
        };
    };
    const auto automation = [](int output) -> Edit {
        return [output](CAudioPluginDefaultSettings& s) {
            CAudioPluginDefaultSettings::AutomationCollection a;
            a.GetElements().Resize(2, true);
            s.GetAutomationSettings(a);
            a.GetAt(output).Enable(true);
            s.SetAutomationSettings(a);
        };
    };
    const auto kLinear = DataModel::Objects::eCurveLinear;
    const auto kRoot = DataModel::Objects::eCurveSquareRoot;
    const auto both = [](Edit one, Edit other) -> Edit {
        return [one, other](CAudioPluginDefaultSettings& s) {
            one(s);
            other(s);
        };
    };
    const struct
    {
        const char* what;
        bool filePresent; // else no file until the first save
        Edit first, second; // each followed by its instance's save, in this order
        const char* skin; // null: the default skin
        int numberOf2, numberOf4, channelOf4;
        bool automation0, automation1;
        // The fifth row's curve and range (its parameter's range by default).
        DataModel::Objects::EParamValueCurve curveOf4 = DataModel::Objects::eCurveLinear;
        float minOf4 = -4.0f, maxOf4 = 40.0f;
    } cases[] = {
        {"no file yet: skin path and a row", false, skin("/a.xml"), inputRow(4, 77), "/a.xml", 2, 77, 0, false, false},
        {"no file yet: two rows", false, inputRow(2, 60), inputRow(4, 77), nullptr, 60, 77, 0, false, false},
        {"no file yet: a row's channel, then its CC", false, inputChannel(4, 5), inputRow(4, 77), nullptr, 2, 77, 5,
            false, false},
        {"no file yet: a row's CC, then its channel", false, inputRow(4, 77), inputChannel(4, 5), nullptr, 2, 77, 5,
            false, false},
        {"file present: two rows", true, inputRow(2, 60), inputRow(4, 77), "/base.xml", 60, 77, 0, false, false},
        {"file present: a row and skin path", true, inputRow(4, 77), skin("/a.xml"), "/a.xml", 2, 77, 0, false, false},
        {"file present: a row's channel, then its CC", true, inputChannel(4, 5), inputRow(4, 77), "/base.xml", 2, 77, 5,
            false, false},
        {"file present: a row's CC, then its channel", true, inputRow(4, 77), inputChannel(4, 5), "/base.xml", 2, 77, 5,
            false, false},
        {"file present: two automation flags", true, automation(0), automation(1), "/base.xml", 2, 4, 0, true, true},
        {"the same value: the later save wins it", true, both(skin("/a.xml"), inputRow(2, 60)), skin("/b.xml"),
            "/b.xml", 60, 4, 0, false, false},
        // A row's range is one value: each end merged apart would give a range neither chose.
        {"no file yet: a row's minimum, then its maximum", false, inputShape(kLinear, -2.0f, NAN),
            inputShape(kLinear, NAN, 30.0f), nullptr, 2, 4, 0, false, false, kLinear, -4.0f, 30.0f},
        {"file present: a row's maximum, then its minimum", true, inputShape(kLinear, NAN, 30.0f),
            inputShape(kLinear, -2.0f, NAN), "/base.xml", 2, 4, 0, false, false, kLinear, -2.0f, 40.0f},
        // A row the later save did not change keeps the file's curve and range, whatever else of it or of another
        // row that save changed.
        {"file present: a row's curve and range, then another row", true, inputShape(kRoot, -2.0f, 30.0f),
            inputRow(2, 60), "/base.xml", 60, 4, 0, false, false, kRoot, -2.0f, 30.0f},
        {"file present: a row's curve and range, then its channel", true, inputShape(kRoot, -2.0f, 30.0f),
            inputChannel(4, 5), "/base.xml", 2, 4, 5, false, false, kRoot, -2.0f, 30.0f},
    };
    Init(9, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(m_file.c_str());
        if (c.filePresent)
            WriteFile("<GlobalSettings><version>2</version><skinFile>/base.xml</skinFile></GlobalSettings>");
        CAudioPluginDefaultSettings first(m_paths.get()), second(m_paths.get());
        for (CAudioPluginDefaultSettings* instance : {&first, &second}) {
            instance->SetParamInfos(m_inputs, m_outputs);
            instance->Load(Morvik::Core::CStopCheck::ReadWhole());
        }
        c.first(first);
        EXPECT_TRUE(first.Save());
        c.second(second);
        EXPECT_TRUE(second.Save());

        m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
        EXPECT_EQ(c.skin ? c.skin : m_dataFolder + "/Skins/default.xml", SkinFile());
        const auto rows = InputCC(9);
        EXPECT_EQ(c.numberOf2, rows.GetAt(2).GetNumber());
        EXPECT_EQ(c.numberOf2 != 2, rows.GetAt(2).IsEnabled());
        EXPECT_EQ(c.numberOf4, rows.GetAt(4).GetNumber());
        EXPECT_EQ(c.numberOf4 != 4, rows.GetAt(4).IsEnabled());
        EXPECT_EQ(c.channelOf4, rows.GetAt(4).GetChannel());
        EXPECT_EQ(c.curveOf4, rows.GetAt(4).GetCurve());
        EXPECT_EQ(c.minOf4, rows.GetAt(4).GetMin());
        EXPECT_EQ(c.maxOf4, rows.GetAt(4).GetMax());
        const auto flags = Automation(2);
        EXPECT_EQ(c.automation0, flags.GetAt(0).IsEnabled());
        EXPECT_EQ(c.automation1, flags.GetAt(1).IsEnabled());
    }
}

// A save that cannot write (a folder or a named pipe where the file goes, a full disk) says so and keeps the
// change: the next save, once the fault is gone, writes it.
TEST_F(DefaultSettings, AFailedSaveSaysSoAndTheNextSaveWritesTheChange)
{
    std::unique_ptr<CFileSizeLimit> limit;
    const struct
    {
        const char* what;
        std::function<void()> make, clear;
    } cases[] = {
        {"a folder at the path", [this] { ASSERT_EQ(0, mkdir(m_file.c_str(), 0700)); },
            [this] { ASSERT_EQ(0, rmdir(m_file.c_str())); }},
        {"a named pipe at the path", [this] { ASSERT_EQ(0, mkfifo(m_file.c_str(), 0600)); },
            [this] { ASSERT_EQ(0, std::remove(m_file.c_str())); }},
        {"a full disk",
            [&limit] {
                // Room for what stderr says (captured in a file), not for the preferences.
                limit.reset(new CFileSizeLimit(512));
                ASSERT_TRUE(limit->IsHeld());
            },
            [&limit] { limit.reset(); }},
    };
    Init(9, 2);
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(m_file.c_str());
        m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
        c.make();
        const std::string skin = "/changed" + std::to_string(++round) + ".xml";
        m_settings->SetSkinFile(skin.c_str());
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(m_settings->Save());
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, said.find("preferences: " + m_file + " could not be written")) << said;
        c.clear();

        EXPECT_TRUE(m_settings->Save());
        CAudioPluginDefaultSettings reader(m_paths.get());
        reader.SetParamInfos(m_inputs, m_outputs);
        reader.Load(Morvik::Core::CStopCheck::ReadWhole());
        char* read = nullptr;
        reader.GetSkinFile(&read);
        EXPECT_EQ(skin, read);
        delete[] read;
    }
}

// Each unreadable file a change writes over is kept beside under a name of its own: a later one never
// replaces a copy kept before.
TEST_F(DefaultSettings, EveryUnreadableFileIsKeptUnderANameOfItsOwn)
{
    Init(9, 2);
    const std::string unreadable[] = {"<GlobalSettings><skinFile>first", "<GlobalSettings><skinFile>second", "<<"};
    int round = 0;
    for (const std::string& text : unreadable) {
        WriteFile(text);
        CAudioPluginDefaultSettings instance(m_paths.get());
        instance.SetParamInfos(m_inputs, m_outputs);
        instance.Load(Morvik::Core::CStopCheck::ReadWhole());
        instance.SetSkinFile(("/after" + std::to_string(++round) + ".xml").c_str());
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(instance.Save());
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(unreadable[0], ReadText(m_file + ".unreadable"));
    EXPECT_EQ(unreadable[1], ReadText(m_file + ".unreadable.2"));
    EXPECT_EQ(unreadable[2], ReadText(m_file + ".unreadable.3"));
    EXPECT_NE(std::string::npos, ReadFile().find("/after3.xml"));
}

TEST_F(DefaultSettings, SettersFireTheirEventEvenWithoutChange)
{
    Init(9, 1);
    int input = 0, output = 0, automation = 0;
    struct CCounter : Core::ICommand
    {
        explicit CCounter(int& n) : count(n) { }
        void Execute() override { ++count; }
        int& count;
    } onInput(input), onOutput(output), onAutomation(automation);
    m_settings->GetInputCCSettingsChangedEvent().AddListener(onInput);
    m_settings->GetOutputCCSettingsChangedEvent().AddListener(onOutput);
    m_settings->GetAutomationSettingsChangedEvent().AddListener(onAutomation);
    m_settings->SetInputCCSettings(InputCC(9));
    m_settings->SetOutputCCSettings(CAudioPluginDefaultSettings::MIDICCCollection());
    m_settings->SetAutomationSettings(Automation(1));
    EXPECT_EQ(1, input);
    EXPECT_EQ(1, output);
    EXPECT_EQ(1, automation);
    m_settings->GetInputCCSettingsChangedEvent().RemoveListener(&onInput);
    m_settings->GetOutputCCSettingsChangedEvent().RemoveListener(&onOutput);
    m_settings->GetAutomationSettingsChangedEvent().RemoveListener(&onAutomation);
}

TEST(DataPaths, FilesLieBesideTheBundleAndInTheRedirectedPreferences)
{
    const std::string preferences = PluginTestSupport::PreferencesFolder();
    char* data = nullptr;
    System::GetPluginDataFolder(&data);
    const std::string dataFolder = data;
    delete[] data;
    EXPECT_EQ(" data", dataFolder.substr(dataFolder.size() - 5));
    const CAudioPluginDllFilePaths paths;
    EXPECT_EQ(dataFolder + "/Model/model.model", paths.GetModelFilePath());
    EXPECT_EQ(dataFolder + "/Model/shared.model", paths.GetSharedModelFilePath());
    EXPECT_EQ(dataFolder + "/manual.pdf", paths.GetManualFilePath());
    EXPECT_EQ(dataFolder + "/Skins/default.xml", paths.GetDefaultSkinFilePath());
    EXPECT_EQ(dataFolder + "/Presets/factory.presets", paths.GetFactoryPresetsFilePath());
    const std::string global = paths.GetGlobalSettingsFilePath();
    EXPECT_EQ(0u, global.find(preferences + "/Zandor/"));
    EXPECT_EQ("/global.pref", global.substr(global.size() - 12));
    EXPECT_TRUE(System::FileExists((preferences + "/Zandor").c_str()));
}

TEST_F(DefaultSettings, FuzzedFilesNeverCrashNorResizeTheSettings)
{
    Init(9, 2);
    auto v = InputCC(9);
    v.GetAt(2).Enable(true);
    m_settings->SetInputCCSettings(v);
    m_settings->Save();
    const std::string valid = ReadFile();
    std::mt19937 random(4142u);
    const char alphabet[] = "<>/0123456789.-e+naifx \"&;=?!";
    for (int round = 0; round < 300; ++round) {
        std::string text = valid;
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = random() % text.size();
            switch (random() % 3) {
            case 0: text[at] = alphabet[random() % (sizeof(alphabet) - 1)]; break;
            case 1: text.erase(at, 1 + random() % 12); break;
            default: text.insert(at, 1, alphabet[random() % (sizeof(alphabet) - 1)]); break;
            }
        }
        WriteFile(text);
        m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
        const double rate = m_settings->GetOutputRefreshRate();
        ASSERT_TRUE(rate > 0.0 && rate <= 1000.0) << text;
        ASSERT_FALSE(SkinFile().empty()) << text;
    }
    m_settings->Save();
    const std::string again = ReadFile();
    EXPECT_NE(std::string::npos, again.find("<itemCount>9</itemCount>"));
}

// A preferences file that is a device, a named pipe or a document beyond the
// reader's limits gives the defaults at once instead of reading for ever,
// blocking or stalling.
TEST_F(DefaultSettings, HostileFilesGiveTheDefaultsAtOnce)
{
    Init(9, 2);
    struct SCase
    {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const SCase cases[] = {
        {"link to /dev/zero", [](const std::string& path) { ASSERT_EQ(0, symlink("/dev/zero", path.c_str())); }},
        {"named pipe", [](const std::string& path) { ASSERT_EQ(0, mkfifo(path.c_str(), 0600)); }},
        {"a hundred thousand attributes",
            [](const std::string& path) {
                std::ofstream out(path);
                out << "<GlobalSettings><skinFile>x.xml</skinFile><e";
                for (int i = 0; i < 100000; ++i)
                    out << " a" << i << "=\"1\"";
                out << "/></GlobalSettings>";
            }},
    };
    for (const SCase& c : cases) {
        std::remove(m_file.c_str());
        c.make(m_file);
        m_settings->SetSkinFile("changed.xml");
        m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
        EXPECT_EQ(SkinFile(), m_dataFolder + "/Skins/default.xml") << c.what;
        EXPECT_EQ(20.0, m_settings->GetOutputRefreshRate()) << c.what;
    }
}

// Six editors opening at once used to rewrite the file in place six times: one that loaded while
// another was writing read a cut file, took the defaults and wrote them over the user's mapping.
TEST_F(DefaultSettings, OpeningEditorsNeverRewriteTheFileAndALoadDuringAWriteSeesItWhole)
{
    const std::string saved = SaveAMapping();
    struct stat before;
    ASSERT_EQ(0, stat(m_file.c_str(), &before));

    std::vector<std::unique_ptr<CAudioPluginDefaultSettings>> editors;
    // One instance is in the middle of writing the file while five others open.
    std::vector<int> numbers;
    ASSERT_TRUE(System::ReplaceFile(m_file.c_str(), [&](std::FILE& out) {
        std::fputs(saved.substr(0, saved.size() / 2).c_str(), &out);
        std::fflush(&out);
        for (int i = 0; i < 5; ++i) {
            editors.emplace_back(std::make_unique<CAudioPluginDefaultSettings>(m_paths.get()));
            numbers.push_back(OpenEditor(*editors.back()));
        }
        std::fputs(saved.substr(saved.size() / 2).c_str(), &out);
        return true;
    }));
    EXPECT_EQ(std::vector<int>(5, 77), numbers);
    EXPECT_EQ(saved, ReadFile());

    // Opening after that writes nothing: the same file, untouched.
    ASSERT_EQ(0, stat(m_file.c_str(), &before));
    CAudioPluginDefaultSettings sixth(m_paths.get());
    EXPECT_EQ(77, OpenEditor(sixth));
    struct stat after;
    ASSERT_EQ(0, stat(m_file.c_str(), &after));
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);

    // A change is written, once.
    sixth.SetSkinFile("/elsewhere/skin.xml");
    sixth.Save();
    EXPECT_NE(std::string::npos, ReadFile().find("/elsewhere/skin.xml"));
    EXPECT_NE(std::string::npos, ReadFile().find("<number>77</number>"));
    ASSERT_EQ(0, stat(m_file.c_str(), &before));
    sixth.Save();
    ASSERT_EQ(0, stat(m_file.c_str(), &after));
    EXPECT_EQ(before.st_ino, after.st_ino);
}

// A file the reader refuses (cut short, larger or nested deeper than it takes) used to be written over with
// the defaults by the next editor that opened, the user's mappings in it lost without a word. An opening
// leaves it as it is; a change writes a new file and keeps the old one beside it.
TEST_F(DefaultSettings, AFileTheReaderRefusesIsKeptUntilAChangeAndThenBesideTheNewOne)
{
    const std::string saved = SaveAMapping();
    const size_t end = saved.rfind("</GlobalSettings>");
    ASSERT_NE(std::string::npos, end);
    const struct
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut short", saved.substr(0, end)},
        {"larger than the reader takes",
            saved.substr(0, end) + "<pad>" + std::string(Serialization::kMaxXmlBytes, 'p') + "</pad>"
                + saved.substr(end)},
        {"nested deeper than the reader takes",
            [&] {
                std::string nested;
                for (int i = 0; i <= Serialization::kMaxXmlNesting; ++i)
                    nested = "<d>" + nested + "</d>";
                return saved.substr(0, end) + nested + saved.substr(end);
            }()},
    };
    const std::string kept = m_file + ".unreadable";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(kept.c_str());
        WriteFile(c.text);
        CAudioPluginDefaultSettings instance(m_paths.get());
        OpenEditor(instance);
        EXPECT_EQ(c.text, ReadFile()) << "an opening writes nothing";
        EXPECT_FALSE(System::FileExists(kept.c_str()));

        instance.SetSkinFile("/elsewhere/skin.xml");
        instance.Save();
        EXPECT_NE(std::string::npos, ReadFile().find("/elsewhere/skin.xml"));
        std::ifstream in(kept);
        EXPECT_EQ(c.text, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
}

// The file is never opened for writing in place: a named pipe there would block a plain open for
// ever, and a file-size limit would leave it cut and unreadable.
TEST_F(DefaultSettings, SavingLeavesAPipeAloneAndAFileCutByALimitWhole)
{
    Init(9, 2);
    ASSERT_EQ(0, mkfifo(m_file.c_str(), 0600));
    m_settings->SetSkinFile("/a/skin.xml");
    m_settings->Save();
    struct stat status;
    ASSERT_EQ(0, stat(m_file.c_str(), &status));
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    std::remove(m_file.c_str());

    m_settings->Save();
    const std::string saved = ReadFile();
    ASSERT_NE(std::string::npos, saved.find("/a/skin.xml"));
    {
        const CFileSizeLimit limit(16);
        ASSERT_TRUE(limit.IsHeld());
        m_settings->SetSkinFile("/b/skin.xml");
        m_settings->Save();
    }
    EXPECT_EQ(saved, ReadFile());
    // The failed write is tried again at the next save.
    m_settings->Save();
    EXPECT_NE(std::string::npos, ReadFile().find("/b/skin.xml"));
}

// Update takes what another instance saved for the values this one did not change, and tells the instances that use
// the defaults; a change not saved yet (a save that failed) stays, and the next save writes it beside the other's.
TEST_F(DefaultSettings, UpdateTakesTheFilesValuesAndKeepsTheChangesNotSavedYet)
{
    Init(9, 2);
    std::remove(m_file.c_str());
    m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
    CAudioPluginDefaultSettings other(m_paths.get());
    other.SetParamInfos(m_inputs, m_outputs);
    other.Load(Morvik::Core::CStopCheck::ReadWhole());

    // A change here that cannot be written yet: a folder where the file goes.
    ASSERT_EQ(0, mkdir(m_file.c_str(), 0700));
    auto mine = InputCC(9);
    mine.GetAt(2).SetNumber(60);
    m_settings->SetInputCCSettings(mine);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(m_settings->Save());
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(0, rmdir(m_file.c_str()));

    CAudioPluginDefaultSettings::MIDICCCollection theirs;
    theirs.GetElements().Resize(9, true);
    other.GetInputCCSettings(theirs);
    theirs.GetAt(1).SetChannel(5);
    theirs.GetAt(2).SetChannel(7);
    other.SetInputCCSettings(theirs);
    other.SetSkinFile("/other.xml");
    ASSERT_TRUE(other.Save());

    // A reading a stop cuts short (the settings dialog's, as the host ends its session) takes nothing of the file.
    m_settings->Update(Morvik::Core::CStopCheck([](void*) { return true; }, nullptr));
    EXPECT_NE("/other.xml", SkinFile());
    EXPECT_NE(5, InputCC(9).GetAt(1).GetChannel());

    int told = 0;
    struct CCounter : Core::ICommand
    {
        explicit CCounter(int& n) : count(n) { }
        void Execute() override { ++count; }
        int& count;
    } onInput(told);
    m_settings->GetInputCCSettingsChangedEvent().AddListener(onInput);
    m_settings->Update(Morvik::Core::CStopCheck::ReadWhole());
    m_settings->GetInputCCSettingsChangedEvent().RemoveListener(&onInput);
    EXPECT_EQ(1, told);
    EXPECT_EQ("/other.xml", SkinFile());
    const auto updated = InputCC(9);
    EXPECT_EQ(5, updated.GetAt(1).GetChannel());
    EXPECT_EQ(7, updated.GetAt(2).GetChannel());
    EXPECT_EQ(60, updated.GetAt(2).GetNumber());

    EXPECT_TRUE(m_settings->Save());
    CAudioPluginDefaultSettings reader(m_paths.get());
    reader.SetParamInfos(m_inputs, m_outputs);
    reader.Load(Morvik::Core::CStopCheck::ReadWhole());
    CAudioPluginDefaultSettings::MIDICCCollection read;
    read.GetElements().Resize(9, true);
    reader.GetInputCCSettings(read);
    EXPECT_EQ(5, read.GetAt(1).GetChannel());
    EXPECT_EQ(7, read.GetAt(2).GetChannel());
    EXPECT_EQ(60, read.GetAt(2).GetNumber());

    // Nothing to take from a file that is gone: the values stay.
    std::remove(m_file.c_str());
    m_settings->Update(Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_EQ("/other.xml", SkinFile());
    EXPECT_EQ(60, InputCC(9).GetAt(2).GetNumber());
}

// A file the reader takes, just under its size, takes the next change: what the plug-in does not know of it (a
// comment, keys of another version) keeps it from fitting once written again, so it goes, said once; the values the
// plug-in knows stay. A file that fits with the change keeps all of it.
TEST_F(DefaultSettings, AFileJustUnderTheReadersSizeTakesTheNextChange)
{
    const std::string saved = SaveAMapping();
    const size_t end = saved.rfind("</GlobalSettings>");
    ASSERT_NE(std::string::npos, end);
    const std::string head = saved.substr(0, end) + "<outputRefreshRate>30</outputRefreshRate>";
    const std::string tail = saved.substr(end);
    // Unknown content of length bytes in each form.
    const struct
    {
        const char* what;
        const char* marker;
        std::function<std::string(size_t)> unknown;
    } forms[] = {
        {"a comment", "<!--", [](size_t n) { return "<!--" + std::string(n - 7, 'c') + "-->"; }},
        {"a key the plug-in does not know", "<future>",
            [](size_t n) { return "<future>" + std::string(n - 17, 'f') + "</future>"; }},
        {"many keys", "<k>",
            [](size_t n) {
                std::string keys;
                // Elements of 24 bytes: as many as fill the size stay below the elements the reader takes.
                while (keys.size() + 24 <= n)
                    keys += "<k>" + std::string(17, '1') + "</k>";
                return keys + std::string(n - keys.size(), ' ');
            }},
    };
    const std::string skin = "/elsewhere/" + std::string(100, 's') + ".xml";
    for (const auto& form : forms) {
        for (const bool justUnder : {true, false}) {
            SCOPED_TRACE(std::string(form.what) + (justUnder ? ", just under the size" : ", small"));
            const size_t unknown = justUnder ? Serialization::kMaxXmlBytes - head.size() - tail.size() - 1 : 1000;
            WriteFile(head + form.unknown(unknown) + tail);
            ASSERT_EQ(
                justUnder ? Serialization::kMaxXmlBytes - 1 : head.size() + tail.size() + 1000, ReadFile().size());
            CAudioPluginDefaultSettings instance(m_paths.get());
            instance.SetParamInfos(m_inputs, m_outputs);
            instance.Load(Morvik::Core::CStopCheck::ReadWhole());
            instance.SetSkinFile(skin.c_str());
            ::testing::internal::CaptureStderr();
            EXPECT_TRUE(instance.Save());
            instance.SetSkinFile("/again.xml");
            EXPECT_TRUE(instance.Save());
            const std::string said = ::testing::internal::GetCapturedStderr();
            const std::string notice = "written without what this plug-in does not know";
            const size_t first = said.find(notice);
            EXPECT_EQ(justUnder, first != std::string::npos) << said;
            if (first != std::string::npos) {
                EXPECT_EQ(std::string::npos, said.find(notice, first + 1)) << said;
            }

            const std::string written = ReadFile();
            EXPECT_LE(written.size(), Serialization::kMaxXmlBytes);
            EXPECT_EQ(!justUnder, written.find(form.marker) != std::string::npos) << "kept only when it fits";
            m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
            EXPECT_EQ("/again.xml", SkinFile());
            EXPECT_EQ(77, InputCC(9).GetAt(4).GetNumber());
            EXPECT_TRUE(InputCC(9).GetAt(4).IsEnabled());
            EXPECT_EQ(30.0, m_settings->GetOutputRefreshRate());
        }
    }
}

// A skin path is never longer than a path can be (as the settings dialog's field takes): a longer one in the file gives
// the default skin, said on stderr, and one set is not written, its save failing; the longest is written and read
// back.
TEST_F(DefaultSettings, ASkinPathLongerThanAPathIsNeitherReadNorWritten)
{
    Init(9, 2);
    static_assert(Limits::kPreferencesSkinPathBytes == PATH_MAX, "the longest path");
    const std::string longest = "/" + std::string(Limits::kPreferencesSkinPathBytes - 1, 'p');
    const std::string longer = longest + "p";
    WriteFile("<GlobalSettings><version>2</version><skinFile>" + longer + "</skinFile></GlobalSettings>");
    ::testing::internal::CaptureStderr();
    m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_dataFolder + "/Skins/default.xml", SkinFile());
    EXPECT_NE(std::string::npos, said.find("skin file of " + std::to_string(longer.size()) + " bytes")) << said;

    const std::string before = ReadFile();
    m_settings->SetSkinFile(longer.c_str());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(m_settings->Save());
    said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, said.find("not written")) << said;
    EXPECT_EQ(before, ReadFile());

    m_settings->SetSkinFile(longest.c_str());
    EXPECT_TRUE(m_settings->Save());
    m_settings->Load(Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_EQ(longest, SkinFile());
}

// A stop while the file is read, however far it came (a file of many of the reader's pieces): the defaults stand in
// without a word, Load answers that it did not read the file, which stays as it was, and the next Load reads it. A
// change of this instance saved meanwhile still keeps every value of the file it did not change.
TEST_F(DefaultSettings, AStopWhileTheFileIsReadLeavesItAsItWasToTheNextLoad)
{
    const std::string saved = SaveAMapping();
    const size_t end = saved.rfind("</GlobalSettings>");
    ASSERT_NE(std::string::npos, end);
    std::string keys;
    while (keys.size() < 4 * Serialization::kXmlPieceBytes)
        keys += "<k>1</k>";
    const std::string file = saved.substr(0, end) + keys + saved.substr(end);
    struct SStopAfter
    {
        int asks;
        static bool Asked(void* context) { return --static_cast<SStopAfter*>(context)->asks < 0; }
    };
    for (int asks : {0, 2, 6}) {
        SCOPED_TRACE(asks);
        WriteFile(file);
        CAudioPluginDefaultSettings instance(m_paths.get());
        instance.SetParamInfos(m_inputs, m_outputs);
        SStopAfter stop{asks};
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(instance.Load(Core::CStopCheck(SStopAfter::Asked, &stop)));
        EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
        EXPECT_LT(stop.asks, 0) << "read whole";
        CAudioPluginDefaultSettings::MIDICCCollection read;
        read.GetElements().Resize(9, true);
        instance.GetInputCCSettings(read);
        EXPECT_EQ(4, read.GetAt(4).GetNumber());
        EXPECT_EQ(file, ReadFile());

        instance.SetSkinFile("/elsewhere/skin.xml");
        EXPECT_TRUE(instance.Save());
        EXPECT_TRUE(m_settings->Load(Core::CStopCheck::ReadWhole()));
        EXPECT_EQ("/elsewhere/skin.xml", SkinFile());
        EXPECT_EQ(77, InputCC(9).GetAt(4).GetNumber());
        EXPECT_TRUE(InputCC(9).GetAt(4).IsEnabled());
    }
}
