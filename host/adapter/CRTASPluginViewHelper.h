#pragma once
// Drives the editor inside the host's plug-in window: a framework window of
// ours is attached as a child of the host's window and carries the editor; the
// host hears when the editor's size changes.
#include "framework/audio/IPluginGUI.h"
#include "framework/foundation/core/C2DSize.h"
#include "framework/foundation/core/TCommand.h"
#include "platform/objcruntime/ObjCRuntime.h"
#include "platform/quickdraw/QuickDraw.h"

#include <memory>

class CProcess;

namespace MorvikExt {
namespace RTASPlugin {

class CMyRTASWindow;

class CRTASPluginViewHelper
{
public:
    // Listens to the editor's size and opacity (neither owned).
    CRTASPluginViewHelper(Morvik::Audio::Plugin::IPluginGUI* editor, CProcess* process);
    ~CRTASPluginViewHelper();
    CRTASPluginViewHelper(const CRTASPluginViewHelper&) = delete;
    CRTASPluginViewHelper& operator=(const CRTASPluginViewHelper&) = delete;

    // The editor's rectangle at the origin; opens it offscreen first when not attached.
    void GetViewRect(Rect* rect);
    // Attaches to the host's window of the port, or detaches for a null port.
    void SetHostWindow(CGrafPtr port);
    // Passes a new editor size to the host view, the window and the host.
    void OnEditorSizeChanged();
    // Gives the host window the editor's opacity.
    void OnEditorOpacityChanged();

    // True while the editor is open in the host window.
    bool IsAttached() const { return m_attached; }
    // The window that carries the editor (null before the host first asks for the view).
    CMyRTASWindow* GetWindow() const { return m_window.get(); }
    // The kit window of the host's plug-in window while attached, else nil.
    Platform::ObjC::id GetHostWindow() const { return m_hostWindow; }
    // The editor size last handed to the host.
    Morvik::Core::C2DSize GetLastSize() const { return m_lastSize; }

private:
    // The offscreen view and the window, made when first needed (hosts that never show the
    // editor make no native objects).
    void MakeNativeObjects();
    void ReleaseHostWindow();
    void SendResizeRequest();

    Morvik::Core::TCommand<CRTASPluginViewHelper> m_sizeCommand;
    Morvik::Audio::Plugin::IPluginGUI* m_editor;
    CProcess* m_process;
    Platform::ObjC::id m_offscreenView;
    std::unique_ptr<CMyRTASWindow> m_window;
    Platform::ObjC::id m_hostWindow;
    Morvik::Core::C2DSize m_lastSize;
    Morvik::Core::TCommand<CRTASPluginViewHelper> m_opacityCommand;
    bool m_attached;
};

} // namespace RTASPlugin
} // namespace MorvikExt
