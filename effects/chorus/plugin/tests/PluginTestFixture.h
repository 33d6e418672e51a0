#pragma once
// One loaded plug-in (this build's definition, in process) with its group
// initialised and instances made the way the host makes them.
#include "testsupport/core/CTempFolder.h"
#include "host/adapter/CRTASEffectProcess.h"
#include "host/library/CProcessGroup.h"
#include "host/library/CProcessType.h"
#include "platform/userfolders/UserFolders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class PluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_preferences.Path().empty());
        Platform::SetPreferencesFolderOverride(m_preferences.Path());
        group.reset(CProcessGroup::CreateProcessGroup());
        ASSERT_TRUE(group);
        ASSERT_EQ(0, group->Initialize());
    }
    void TearDown() override
    {
        group.reset();
        Platform::ClearPreferencesFolderOverride();
    }

    // A new instance at a sample rate.
    MorvikExt::RTASPlugin::CRTASEffectProcess* NewInstance(int32_t rate = 44100)
    {
        int32_t index = 0;
        EXPECT_EQ(0, group->SetSampleRate(rate));
        EXPECT_EQ(0, group->GetTypeAt(0)->LoadTypeTablesAndPrepare(&index));
        indices.push_back(index);
        return dynamic_cast<MorvikExt::RTASPlugin::CRTASEffectProcess*>(group->GetTypeAt(0)->FindProcess(index));
    }
    // A chunk the way the host asks it: size, then contents.
    std::vector<unsigned char> GetChunk(int32_t index, uint32_t id)
    {
        int32_t size = 0;
        EXPECT_EQ(0, group->GetChunkSize(0, index, id, &size));
        std::vector<unsigned char> chunk(size_t(size < 56 ? 56 : size), 0);
        EXPECT_EQ(0, group->GetChunk(0, index, id, reinterpret_cast<SFicPlugInChunk*>(chunk.data())));
        return chunk;
    }

    std::unique_ptr<CProcessGroup> group;
    std::vector<int32_t> indices;

private:
    CTempFolder m_preferences{"zandor-prefs"};
};
