#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/Limits.h"
#include "framework/graphics/CDrawMemoryBudget.h"
#include "framework/gui/osx/CWidget.h"

namespace Morvik {
namespace GUI {
namespace OpenGL {

// A widget drawn with OpenGL through a context of its own: the first
// lockFocus binds the context to the view and initialises the GL state,
// frame changes initialise it again, and each draw runs DrawGL and flushes.
// The context's buffers are held from what drawing's buffers may hold, and
// each draw is paid for by its pixels from the frame's budget of graph work;
// past either the view is not drawn. The views of the process hold at most
// kMaxLiveContexts contexts at once: a view made past them has none and is
// not drawn (the first after each skin load is reported on stderr), and a view
// gone leaves its place to a later one.
class COpenGLWidgetBase : public CWidget
{
public:
    // No context yet; the GL strings are empty.
    COpenGLWidgetBase();
    // Detaches and releases the context.
    ~COpenGLWidgetBase() override;

    // Creates a plain view ("COpenGLWidgetBase" over NSView).
    bool CreateNativeControl(IWidget* parent) override;
    // Also clears the GL widget pointer of the view.
    void DetachBackPointers(id view) override;
    // Adds lockFocus and the back-pointer variable.
    Class BuildNativeClass(Class superclass, const char* fullName) override;
    // Makes the context (trying three pixel formats) and reads the GL strings; none past kMaxLiveContexts.
    bool OnCreate(Private::COSXOpenEvent& event) override;
    // Draws the scene with the context current and flushes it.
    void OnDraw(Private::COSXNativeDrawEvent& event) override;
    // Initialises the GL state for the new size.
    void OnNativeFrameChanged() override;
    // Updates the context for the new window.
    void OnMovedToWindow(Private::COSXNativeEvent& event) override;
    // Sets up the GL state for the view's size (context current).
    virtual void InitGL() = 0;
    // Draws the scene (context current).
    virtual void DrawGL() = 0;

    // Makes the widget's context current, setting its GL state up again (InitGL) when another view's was
    // current last.
    void MakeCurrent();
    // The GL vendor ("" before creation).
    const char* GetVendor() const { return m_vendor.GetString(); }
    // The GL version ("" before creation).
    const char* GetVersion() const { return m_version.GetString(); }
    // The GL renderer ("" before creation).
    const char* GetRenderer() const { return m_renderer.GetString(); }
    // The kit context, or nil.
    id GetContext() const { return m_context; }

    // Contexts the views of the process hold at once.
    static constexpr int64_t kMaxLiveContexts = Limits::k3DViewContexts;
    // Contexts the views of the process hold.
    static int64_t GetLiveContexts();

    // Render buffers held a pixel: colour, depth and the copy read back.
    static constexpr int64_t kBufferBytesPerPixel = 16;
    // A rendered pixel against one written.
    static constexpr int64_t kRenderWorkPerPixel = Limits::kFrame3DPixelCost;

    // The run-time class method lockFocus.
    struct CGLMethods;

private:
    // Holds the buffers for the view's size; false (the context left without the view, so it makes none)
    // when they do not fit.
    bool HoldBuffers();
    // Whether rendering the view's size costs more than a frame's work budget.
    bool NeverRenders() const;
    // Releases the context, if any, and gives back its place among the live ones.
    void ReleaseContext();

    // The context, which holds a place among the live ones; nil past them.
    id m_context;
    Graphics::CDrawMemoryBudget::CShare m_buffers;
    Core::CCharString m_vendor;
    Core::CCharString m_version;
    Core::CCharString m_renderer;
};

// Leaves the calling thread without current GL context.
void ClearCurrentContext();

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
