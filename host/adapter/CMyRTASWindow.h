#pragma once
// The framework window that carries the editor above the host's plug-in
// window: a borderless child of it, without shadow.
#include "framework/gui/osx/CWindow.h"

namespace MorvikExt {
namespace RTASPlugin {

class CMyRTASWindow : public Morvik::GUI::CWindow
{
public:
    /** The title by which the window knows itself among the host's windows. */
    static constexpr const char* kTitle = "__ZNDCMyRTASWindow";

    /** No native window yet. */
    CMyRTASWindow();
    ~CMyRTASWindow() override;
    /** A borderless window under the parent, ordered above it; false when it cannot be made. */
    bool CreateNativeWindowHook(Platform::ObjC::id parent) override;
};

} // namespace RTASPlugin
} // namespace MorvikExt
