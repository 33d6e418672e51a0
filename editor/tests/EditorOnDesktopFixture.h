#pragma once
// A chorus core that owns a real editor, and a window of the offscreen desktop to open it in, on a
// driven clock; shared by the editor's desktop tests and its benchmarks.
#include "editor/CAudioPluginSkinGUI.h"
#include "editor/CSkinEditorWindow.h"
#include "editor/tests/FactorySkinFolder.h"
#include "framework/audio/CAudioPluginInternals.h"
#include "framework/audio/IAudioPluginDefaultSettings.h"
#include "testsupport/plugin/ChorusCoreSupport.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/gui/osx/COSXNativeLayer.h"
#include "testsupport/native/NativeTestSupport.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/Window.h"
#include "platform/kit/Kit.h"

#include <memory>
#include <string>
#include <vector>

namespace EditorTests {

using namespace Morvik;
using namespace Morvik::Audio::Plugin;

// Input parameters with real edit gestures (begin and end of capture), as the host adapter's are.
class CGestureParams : public IPluginGUIConnections::InputParams
{
public:
    explicit CGestureParams(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos)
    {
        for (int i = 0; i < infos.GetCount(); ++i) {
            m_params.emplace_back(std::make_unique<DataModel::Objects::CCaptureParam>());
            m_params.back()->GetParamInfo().CopyFrom(infos.GetAt(i));
            m_params.back()->SetValue(infos.GetAt(i).GetDefault());
        }
    }
    int GetCount() const override { return static_cast<int>(m_params.size()); }
    const DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>& GetAt(int index) const override
    {
        return *m_params[index];
    }
    DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>& GetAt(int index) override
    {
        return *m_params[index];
    }

private:
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> m_params;
};

// A chorus core owning a real editor over the factory skin, and a shown desktop window.
struct SEditorOnDesktop
{
    // Opens a window of size (the editor's content) at (100, 100) on the desktop.
    explicit SEditorOnDesktop(Core::C2DSize size = Core::C2DSize(640, 400))
        : skinWindow(new CSkinEditorWindow())
        , editor(new CAudioPluginSkinGUI(std::unique_ptr<CSkinEditorWindow>(skinWindow)))
        , core(PluginTestSupport::SConnectedCore::MakeChorus(), nullptr, 20.0, editor, nullptr,
              Morvik::Core::CStopCheck::ReadWhole())
        , captures(core.GetInputParamInfos())
    {
        GUI::COSXNativeLayer::Install();
        core.ConnectGUI(&captures, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(FactorySkinFile().c_str());
        NativeTest::CDesktopFixture::Open(window, Core::C2DPoint(100, 100), size);
        window.SetVisible(true);
    }
    ~SEditorOnDesktop()
    {
        editor->Close();
        // As the host adapter's process does: the editor lets go of the parameters before they go.
        core.DisconnectGUI();
        window.DestroyNativeWindow();
    }
    // The state the host would save now, as text; empty when it could not be written.
    std::string SavedState()
    {
        Serialization::CXmlDataObject session("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
        char* text = nullptr;
        if (!core.Serialize(session) || !session.SaveToString(text))
            return std::string();
        const std::unique_ptr<char[]> owned(text);
        return owned.get();
    }
    // The editor closed, the state read as a host reads a session, and the editor opened again, its ticks run.
    void ReopenWith(const std::string& state)
    {
        editor->Close();
        Serialization::CXmlDataObject session("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
        ASSERT_TRUE(session.LoadFromString(state.c_str(), int(state.size()), Morvik::Core::CStopCheck::ReadWhole()));
        ASSERT_TRUE(core.DeSerialize(session));
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
        editor->Show(true);
        Platform::Desktop::RunLoop::Current()->AdvanceAndRun(200);
    }
    // The text of the skin's entry name in a saved state; empty when it has none.
    static std::string SavedEntry(const std::string& state, const std::string& name)
    {
        const std::string open = "<name>" + name + "</name><value>";
        const size_t at = state.find(open);
        if (at == std::string::npos)
            return std::string();
        const size_t start = at + open.size();
        return state.substr(start, state.find('<', start) - start);
    }
    // The pixels of a box of the editor, redrawn once what is pending and the model's ticks have run.
    std::vector<uint32_t> Pixels(const Platform::Desktop::Rect& box)
    {
        Platform::Desktop::RunLoop::Current()->AdvanceAndRun(200);
        Desktop()->Display();
        return DrawnPixels(box);
    }
    // The pixels of a box of the editor as last drawn.
    std::vector<uint32_t> DrawnPixels(const Platform::Desktop::Rect& box)
    {
        std::vector<uint32_t> pixels;
        for (int32_t y = box.y; y < box.y + box.height; ++y)
            for (int32_t x = box.x; x < box.x + box.width; ++x)
                pixels.push_back(Desktop()->GetPixel(Platform::Desktop::Point{x, y}));
        return pixels;
    }
    // The screen point of a point of the editor.
    Platform::Desktop::Point OnScreen(Platform::Desktop::Point p)
    {
        const Platform::Desktop::Rect content = Desktop()->GetContentRect();
        return Platform::Desktop::Point{content.x + p.x, content.y + p.y};
    }
    // The window's content view, the host's view for the editor.
    void* Content() { return window.GetContentWidget()->GetNativeHandle(); }
    // The desktop's record of the window.
    Platform::Desktop::Window* Desktop()
    {
        return Platform::Kit::DesktopWindowOf(static_cast<Platform::ObjC::id>(window.GetNativeHandle()));
    }

    Platform::Desktop::ManualClock clock;
    NativeTest::CDesktopFixture fixture;
    NativeTest::CTestWindow window;
    CSkinEditorWindow* skinWindow;
    CAudioPluginSkinGUI* editor;
    CAudioPluginInternals core;
    CGestureParams captures;
};

} // namespace EditorTests
