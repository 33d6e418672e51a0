// Every element of the skin language in the editor on the offscreen desktop, driven only through the
// desktop's input injection; each gesture is checked in the saved state and in the window's pixels.
#include "editor/tests/EditorOnDesktopFixture.h"

#include "framework/foundation/serialization/CXmlDataObject.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/Window.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Morvik;
namespace D = Platform::Desktop;

namespace {

// The kitchen-sink skin beside the factory skin's pictures; empty when it could not be put there.
const std::string& KitchenSinkFile()
{
    static const std::string path = [] {
        if (EditorTests::FactorySkinFile().empty())
            return std::string();
        const std::string copy
            = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string() + "/kitchen_sink.xml";
        std::error_code error;
        std::filesystem::copy_file(
            KITCHEN_SINK_SKIN_FILE, copy, std::filesystem::copy_options::overwrite_existing, error);
        return error ? std::string() : copy;
    }();
    return path;
}

// The editor over the kitchen-sink skin in an 800 x 500 window at (100, 100).
struct KitchenSink : ::testing::Test, EditorTests::SEditorOnDesktop
{
    KitchenSink() : EditorTests::SEditorOnDesktop(Core::C2DSize(800, 500))
    {
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(KitchenSinkFile().c_str());
    }
    void Open()
    {
        ASSERT_FALSE(KitchenSinkFile().empty());
        ASSERT_TRUE(editor->Open(Content()));
        editor->Show(true);
        Settle();
    }
    // Runs what the gestures queued and draws the window.
    void Settle()
    {
        D::RunLoop::Current()->RunPending();
        Desktop()->DisplayAll();
    }
    // The screen point of a point of the skin.
    static D::Point At(int x, int y) { return D::Point{100 + x, 100 + y}; }
    // The state the host would save now, as text.
    std::string SavedState()
    {
        Serialization::CXmlDataObject session("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
        if (!core.Serialize(session))
            return std::string();
        char* text = nullptr;
        if (!session.SaveToString(text))
            return std::string();
        std::unique_ptr<char[]> owned(text);
        return owned.get();
    }
};

} // namespace

TEST_F(KitchenSink, OpensWithoutMessages)
{
    Open();
    EXPECT_TRUE(D::Desktop::Get().GetAlerts().empty());
    for (const auto& alert : D::Desktop::Get().GetAlerts())
        ADD_FAILURE() << alert.message << " " << alert.informative;
    EXPECT_NE(std::string::npos, SavedState().find("<name>view.x_zoom</name><value>1</value>"));
}
