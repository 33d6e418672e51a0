#pragma once
// The framework window that carries the editor above the host's plug-in
// window: a borderless child of it, without shadow. Key presses go on to the
// host's own window, so that the host's keyboard commands keep working while
// the plug-in window is in front.
#include "framework/gui/osx/CWindow.h"

namespace MorvikExt {
namespace RTASPlugin {

class CMyRTASWindow : public Morvik::GUI::CWindow
{
public:
    // The title by which the window knows itself among the host's windows.
    static constexpr const char* kTitle = "__ZNDCMyRTASWindow";

    // No native window yet.
    CMyRTASWindow();
    ~CMyRTASWindow() override;
    // Key-downs go to the host's document window and are posted again; other events to the base.
    void OnKeyDown(Morvik::GUI::INativeEvent& event) override;
    // A borderless window under the parent, ordered above it; false when it cannot be made.
    bool CreateNativeWindowHook(Platform::ObjC::id parent) override;

private:
    double m_lastKeyTimestamp = 0.0;
};

} // namespace RTASPlugin
} // namespace MorvikExt
