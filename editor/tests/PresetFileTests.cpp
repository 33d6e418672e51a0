#include "editor/PresetFiles.h"

#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace Morvik;
using Morvik::Audio::Plugin::SPresetFileError;

namespace {
// A state of one int that can be told to refuse writing or reading.
class CFakeState : public virtual Serialization::ISerializable
{
public:
    bool Serialize(Serialization::IWriteDataStream& out) const override
    {
        return out.WriteInt("value", value) && !refuseWrite;
    }
    bool DeSerialize(const Serialization::IReadDataStream& in) override
    {
        ++reads;
        in.ReadInt("value", value);
        return !refuseRead;
    }
    int value = 0;
    int reads = 0;
    bool refuseWrite = false;
    bool refuseRead = false;
};

class PresetFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/presetfilesXXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_folder = pattern;
    }
    void TearDown() override
    {
        for (const std::string& file : m_files)
            std::remove(file.c_str());
        rmdir(m_folder.c_str());
    }
    std::string File(const char* name)
    {
        m_files.push_back(m_folder + "/" + name);
        return m_files.back();
    }
    std::string Write(const char* name, const std::string& content)
    {
        const std::string path = File(name);
        std::ofstream(path) << content;
        return path;
    }
    std::string m_folder;
    std::vector<std::string> m_files;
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
    ASSERT_TRUE(Audio::Plugin::LoadPresetFile(path.c_str(), loaded, &error));
    EXPECT_EQ(42, loaded.value);

    const std::string other = Write("b.preset", "<Other><value>7</value></Other>");
    ASSERT_TRUE(Audio::Plugin::LoadPresetFile(other.c_str(), loaded, nullptr));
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
        EXPECT_FALSE(Audio::Plugin::LoadPresetFile(path.c_str(), state, &error)) << path;
        EXPECT_EQ(0, state.reads) << path;
        EXPECT_EQ(3, state.value) << path;
        EXPECT_STREQ("Load Preset Error", error.title);
        EXPECT_STREQ("Could not load preset file. Invalid preset file.", error.text);
    }
    CFakeState refusing;
    refusing.refuseRead = true;
    SPresetFileError error;
    const std::string good = Write("good.preset", "<Preset><value>1</value></Preset>");
    EXPECT_FALSE(Audio::Plugin::LoadPresetFile(good.c_str(), refusing, &error));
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
    EXPECT_STREQ("Could not save preset file.", error.text);
    std::ifstream written(path);
    EXPECT_FALSE(written.good());

    CFakeState state;
    SPresetFileError error2;
    const std::string unwritable = m_folder + "/no/such/folder/x.preset";
    EXPECT_FALSE(Audio::Plugin::SavePresetFile(unwritable.c_str(), state, &error2));
    EXPECT_STREQ("Could not save preset file.", error2.text);
}

TEST_F(PresetFiles, RefusedReadPutsTheStateBack)
{
    const std::string good = Write("half.preset", "<Preset><value>9</value></Preset>");
    CFakeState refusing;
    refusing.value = 4;
    refusing.refuseRead = true;
    EXPECT_FALSE(Audio::Plugin::LoadPresetFile(good.c_str(), refusing, nullptr));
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
    ASSERT_TRUE(Audio::Plugin::LoadPresetFile(path.c_str(), loaded, nullptr));
    EXPECT_EQ(1, loaded.value);

    CFakeState saved;
    saved.value = 2;
    ASSERT_TRUE(Audio::Plugin::SavePresetFile(path.c_str(), saved, nullptr));
    ASSERT_TRUE(Audio::Plugin::LoadPresetFile(path.c_str(), loaded, nullptr));
    EXPECT_EQ(2, loaded.value);
    EXPECT_FALSE(std::ifstream(path + ".saving").good());
}
