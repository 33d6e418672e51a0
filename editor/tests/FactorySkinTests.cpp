#include "Source/Common/Morvik/SkinEngine/Factory/tests/FactoryTestSupport.h"
#include "Source/Common/Morvik/SkinEngine/Model/PluginObjects.h"
#include "framework/audio/tests/PluginTestSupport.h"
#include "framework/datamodel/CAction.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamKnob.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

using namespace Morvik::SkinEngine;

namespace {

// Runs the picture generator into the folder and copies the skin beside the pictures.
std::string MakeFactorySkinFolder()
{
    const std::string folder = Testing::SkinFolder() + "/Skins";
    std::filesystem::create_directories(folder);
    const std::string program = ZANDOR_SKINGEN;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid
        || status != 0)
        return std::string();
    std::filesystem::copy_file(
        ZANDOR_FACTORY_SKIN_FILE, folder + "/default.xml", std::filesystem::copy_options::overwrite_existing);
    return folder;
}

} // namespace

TEST(FactorySkin, ParsesWithoutErrorsOrWarningsAndBuildsItsWidgets)
{
    const std::string folder = MakeFactorySkinFolder();
    ASSERT_FALSE(folder.empty());
    std::ifstream in(folder + "/default.xml");
    std::stringstream text;
    text << in.rdbuf();
    // What the editor gives a skin: the plug-in's objects and its named actions (they outlive it).
    PluginTestSupport::SConnectedCore core;
    Morvik::Audio::Plugin::CGUIConnections connections;
    connections.CopyFrom(&core.core.GetGUIConnections());
    Morvik::DataModel::Objects::CAction menu, undo, redo, about;
    Testing::SSkin skin;
    ExposePluginObjects(&connections, &skin.model, nullptr, nullptr, nullptr, nullptr, nullptr);
    skin.model.RegisterAction("OpenMenu", &menu, false);
    skin.model.RegisterAction("Undo", &undo, false);
    skin.model.RegisterAction("Redo", &redo, false);
    skin.model.RegisterAction("DisplayAbout", &about, false);
    EXPECT_TRUE(skin.Load(text.str(), "Skins/default.xml")) << ::testing::PrintToString(skin.Messages(0));
    EXPECT_EQ(std::vector<std::string>{}, skin.Messages(0));
    EXPECT_EQ(std::vector<std::string>{}, skin.Messages(1));
    EXPECT_EQ(std::string("Zandor Factory"), skin.window.skinName);
    EXPECT_NE(nullptr, skin.Find<Morvik::DataModel::GUIWidgets::CGUIImageParamKnob>(6));
}
