#pragma once

#include <list>
#include <unordered_map>
#include <memory>

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TArgEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TLazyEvent.h"
#include "framework/foundation/core/TOwnership.h"
#include "framework/foundation/core/TValue.h"
#include "framework/graphics/CKeptBitmap.h"
#include "framework/graphics/IBitmap.h"
#include "framework/gui/CKeyboardTarget.h"
#include "framework/gui/CMouseRelay.h"
#include "framework/gui/CMouseTarget.h"
#include "framework/gui/CWidgetBaseRoot.h"
#include "framework/gui/ILightWidget.h"

namespace Morvik {
namespace GUI {

// The base of windowless widgets: place in the tree, state, invalidation
// that climbs to the host view, and the input targets the adapter calls.
// The concrete class supplies the drawer (GetGraphics), connects to it at the
// end of its constructor and disconnects first thing in its destructor.
class CLightWidget : public virtual ILightWidget, public CWidgetBaseRoot
{
public:
    // The siblings above it that an invalidation looks at, topmost first.
    static constexpr int kMaxOccludingSiblings = 16;

    // Visible, enabled, at (0, 0), opaque, normal state, arrow cursor, unattached.
    CLightWidget();
    // Deletes the owned children; does not leave the parent or the input manager.
    ~CLightWidget() override;
    CLightWidget(const CLightWidget&) = delete;
    CLightWidget& operator=(const CLightWidget&) = delete;

    // IObject, besides the state CObjectRoot keeps.
    void SetEnabled(bool enabled) override;
    NativeWindow GetNativeParentWindow() const override;
    void SetVisible(bool visible) override;
    bool IsShown() const override;
    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DPoint& delta) override;
    Core::C2DPoint GetPosition() const override { return m_position; }
    void BringToFront() override;
    bool IsTransparent() const override;
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    void SetOpacity(float opacity) override;

    // IWidgetBase, besides the state CWidgetBaseRoot keeps.
    void SetAutoFocus(bool autoFocus) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    void Invalidate(const Core::C2DRectangle& rect) override;
    void Invalidate() override;
    Core::C2DPoint GetNativePosition() const override;

    // ILightWidget.
    IWidget* GetHostWidget() const override;
    IInputManager* GetInputManager() const override;
    void SetHost(IWidget* host, IInputManager* manager) override;
    ILightWidget* GetParent() const override { return m_parent; }
    void SetParent(ILightWidget* parent, bool owned) override;
    void AddChild(ILightWidget* child, bool owned) override;
    bool RemoveChild(ILightWidget* child) override;
    void RaiseChild(ILightWidget* child) override;
    void DeleteChildren() override;
    Containers::TI2WaysIterator<ILightWidget>* GetChildren() override;
    using ILightWidget::GetGraphics;
    const Graphics::I2DGraphics& GetGraphics() const override { return const_cast<CLightWidget*>(this)->GetGraphics(); }
    // Made on first use: most widgets of a large skin are never drawn.
    Graphics::I2DGraphics& GetRecursiveGraphics() override;
    IKeyboardTarget& GetKeyboardTarget() override { return m_keyboardTarget; }
    IMouseTarget& GetMouseTarget() override { return m_mouseTarget; }
    Core::TIValue<EWidgetState>& GetState() override { return m_state; }
    void SetBuffered(bool buffered) override;
    bool IsBuffered() const override { return m_recursiveGraphics && m_recursiveGraphics->IsBuffered(); }

    // The screen position of the widget's origin.
    virtual Core::C2DPoint GetScreenPosition() const;
    // Fired after every rectangle invalidation.
    virtual Core::IEventProvider& GetRedrawEventProvider() { return m_redrawEvent.Get(); }
    // Fired with every invalidated rectangle (widget coordinates).
    virtual Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawRectEventProvider()
    {
        return m_redrawRectEvent.Get();
    }
    // The drawer's size.
    void SetSize(const Core::C2DSize& size) override { GetGraphics().SetSize(size); }
    // The drawer's size.
    Core::C2DSize GetSize() const override { return GetGraphics().GetSize(); }
    // The widget's own size event (never fired here: the drawer's size event tells size changes).
    Core::IEventProvider& GetSizeEventProvider() override { return m_sizeEvent.Get(); }
    // Receives every key event first; a concrete widget points it at its handler.
    virtual CKeyboardTarget& GetKeyboardForwarder() { return m_keyboardForwarder; }
    // Receives every mouse event first; a concrete widget points it at its handler.
    virtual CMouseTarget& GetMouseForwarder() { return m_mouseForwarder; }

    // Paints a light widget with its subtree, optionally through an off-screen bitmap.
    class CRecursiveGraphics : public virtual Graphics::I2DGraphics
    {
    public:
        // For the owner; listens to its invalidations once buffered or listened to.
        explicit CRecursiveGraphics(CLightWidget& owner);
        // Stops listening, frees the bitmap.
        ~CRecursiveGraphics() override;
        CRecursiveGraphics(const CRecursiveGraphics&) = delete;
        CRecursiveGraphics& operator=(const CRecursiveGraphics&) = delete;

        void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
        bool HitTest(const Core::C2DPoint& point) const override;
        Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawEventProvider() override;
        bool IsTransparent() const override;
        Core::C2DSize GetSize() const override;
        Core::IEventProvider& GetSizeEventProvider() override;
        void SetSize(const Core::C2DSize& size) override;

        // Keep the painted subtree between draws, while all kept bitmaps fit their budget (else it is
        // drawn as an unbuffered one); off frees the bitmap.
        void SetBuffered(bool buffered);
        // Whether the subtree is kept.
        bool IsBuffered() const { return m_buffered; }
        // Whether an off-screen bitmap is kept (only a buffered widget keeps one).
        bool HasCache() const { return m_cache.Get() != nullptr; }

    private:
        void OnWidgetRedraw(const Core::C2DRectangle& rect);
        // Starts following the owner's invalidations: only a kept bitmap or a listener needs them,
        // and most widgets of a skin have neither.
        void FollowOwner();
        void DrawSubtree(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region);
        // Paints the kept subtree, repainting it first when it changed.
        void DrawFromCache(Graphics::IBitmap& cache, bool made, Graphics::IDrawSurface& surface,
            const Core::C2DRectangle& copied, uint8_t alpha);
        // Paints the subtree translucently through a scratch bitmap of the visible part of copied, kept
        // only for this draw; past the frame's layer budget, straight with the opacity applied to each of
        // its drawings.
        void DrawThroughLayer(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region,
            const Core::C2DRectangle& copied, uint8_t alpha);

        CLightWidget& m_owner;
        Core::TLazyEvent<Core::TArgEventProvider<const Core::C2DRectangle&>> m_redraw;
        Core::TArgCommand<CRecursiveGraphics, const Core::C2DRectangle&> m_onWidgetRedraw;
        bool m_following;
        bool m_buffered;
        Graphics::CKeptBitmap m_cache;
        bool m_dirty;
    };

protected:
    // Listens to the drawer's redraw and size events.
    void ConnectGraphics();
    // Stops listening to the drawer.
    void DisconnectGraphics();

private:
    // Updates the pointer flag and the state, forwards, reports, then acts.
    class CLightMouseTarget : public CMouseRelay
    {
    public:
        explicit CLightMouseTarget(CLightWidget& owner) : m_owner(owner) { }
        void OnLeftButtonDown(const IMouseEvent& event) override;
        void OnRightButtonDown(const IMouseEvent& event) override;
        void OnMouseEnter(const IMouseEvent& event) override;
        void OnMouseHover(const IMouseEvent& event) override;
        void OnMouseLeave(const IEvent& event) override;
        void OnMouseWheel(const IMouseWheelEvent& event) override;

    private:
        void Relay(Operation operation, const IMouseEvent& event) override;
        void SetMouseOver(bool over);
        // Forwards the event, then reports it as input.
        template <class E>
        void Forward(void (IMouseTarget::*operation)(const E&), const E& event);
        CLightWidget& m_owner;
    };

    // Forwards, reports, and follows the focus.
    class CLightKeyboardTarget : public virtual IKeyboardTarget
    {
    public:
        explicit CLightKeyboardTarget(CLightWidget& owner) : m_owner(owner) { }
        void OnKeyDown(const IKeyEvent& event) override;
        void OnKeyUp(const IKeyEvent& event) override;
        void OnKeyEvent(const IKeyEvent& event) override;
        bool AcceptsKey(const IKeyEvent& event) override;
        void OnFocusGained(const IEvent& event) override;
        void OnFocusLost(const IEvent& event) override;

    private:
        // Forwards the event, then reports it as input.
        template <class E>
        void Relay(void (IKeyboardTarget::*operation)(const E&), const E& event);
        CLightWidget& m_owner;
    };

    typedef std::list<std::unique_ptr<Core::TOwnership<ILightWidget>>> CChildren;

    void UpdateState();
    void ReleaseChildren(bool invalidate);
    CChildren::iterator FindChild(const ILightWidget* child);
    Core::C2DRectangle ChildRect(ILightWidget& child) const;

    CChildren m_children;
    // Where each child stands in m_children, so adding many stays linear; made with the first child.
    std::unique_ptr<std::unordered_map<const ILightWidget*, CChildren::iterator>> m_childPositions;
    Core::C2DPoint m_position;
    Core::TValue<EWidgetState> m_state;
    ILightWidget* m_parent;
    IWidget* m_host;
    IInputManager* m_inputManager;
    Core::TLazyEvent<Core::CEventProvider> m_redrawEvent;
    Core::TLazyEvent<Core::TArgEventProvider<const Core::C2DRectangle&>> m_redrawRectEvent;
    Core::TLazyEvent<Core::CEventProvider> m_sizeEvent;
    CKeyboardTarget m_keyboardForwarder;
    CMouseTarget m_mouseForwarder;
    CLightMouseTarget m_mouseTarget;
    CLightKeyboardTarget m_keyboardTarget;
    // Invalidates the widget when its drawer redraws or changes size.
    class CGraphicsListener : public Core::ICommand, public Core::TIArgCommand<const Core::C2DRectangle&>
    {
    public:
        explicit CGraphicsListener(CLightWidget& owner) : m_owner(owner) { }
        void Execute() override { m_owner.Invalidate(); }
        void Execute(const Core::C2DRectangle& rect) override { m_owner.Invalidate(rect); }

    private:
        CLightWidget& m_owner;
    };

    std::unique_ptr<CRecursiveGraphics> m_recursiveGraphics;
    CGraphicsListener m_onGraphics;
};

// The part of w that its ancestors leave visible, in the host view's coordinates.
Core::C2DRectangle GetLightWidgetVisibleRect(const ILightWidget& w);
// Converts p from w's coordinates to screen coordinates in place (unchanged without host).
void LightWidgetToScreen(const ILightWidget& w, Core::C2DPoint& p);
// The screen position of w's origin.
Core::C2DPoint GetLightWidgetScreenPosition(const ILightWidget& w);

} // namespace GUI
} // namespace Morvik
