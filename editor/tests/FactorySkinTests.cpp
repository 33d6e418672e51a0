/*
 * Generates the factory skin into the fixture's folder, reads it back as text and loads that text
 * into a skin model already given a connected plug-in core's objects and four named actions. The
 * test passes when the load leaves no message at either level it checks and yields the expected
 * skin name and a knob under 6.
 */
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"
#include "Source/Common/Morvik/SkinEngine/Model/PluginObjects.h"
#include "editor/tests/FactorySkinFolder.h"
#include "testsupport/plugin/ChorusCoreSupport.h"
#include "framework/datamodel/CAction.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamKnob.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace Morvik::SkinEngine;

TEST(FactorySkin, ParsesWithoutErrorsOrWarningsAndBuildsItsWidgets)
{
    // Pictures beside the file the fixture writes the skin text to.
    const std::string folder = Testing::SkinFolder() + "/Skins";
    // Fatal on failure, because what follows reads the default.xml this call puts in the folder.
    ASSERT_TRUE(EditorTests::WriteFactorySkin(folder));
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
    // Comparing with an empty list, not a count, makes a failure print the messages themselves.
    EXPECT_EQ(std::vector<std::string>{}, skin.Messages(0));
    EXPECT_EQ(std::vector<std::string>{}, skin.Messages(1));
    EXPECT_EQ(std::string("Zandor Factory"), skin.window.skinName);
    EXPECT_NE(nullptr, skin.Find<Morvik::DataModel::GUIWidgets::CGUIImageParamKnob>(6));
}
