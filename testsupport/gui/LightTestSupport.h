#pragma once
// Light widgets for the tests: a drawer that fills its area and counts its
// draws, a widget over it whose input is logged, and a tree hosted by a
// desktop-backed adapter in a window of the offscreen desktop.
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/IDrawSurface.h"
#include "framework/graphics/ISimple2DRegion.h"
#include "framework/gui/TLightWidgetAdapter.h"
#include "framework/gui/lightwidgets/CGraphicsLightWidget.h"
#include "testsupport/gui/DesktopHostWidget.h"
#include "testsupport/gui/DesktopNativeLayer.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/Window.h"

namespace GuiTest {

// Fills its area with a colour; counts its draws.
class CCountingDrawer : public Graphics::C2DGraphicsBase
{
public:
    CCountingDrawer(Graphics::CColor color, Core::C2DSize size, bool transparent = false)
        : color(color), transparent(transparent)
    {
        SetSize(size);
    }
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override
    {
        ++draws;
        Core::C2DRectangle area(Core::C2DPoint(0, 0), m_size);
        if (region)
            area = region->GetIntersectionBounds(area);
        surface.SetFillColor(color);
        surface.FillRect(area);
    }
    bool HitTest(const Core::C2DPoint& p) const override
    {
        return p.IsInside(hitArea.cx ? hitArea : Core::C2DRectangle(Core::C2DPoint(0, 0), m_size));
    }
    bool IsTransparent() const override { return transparent; }
    // Announces a change of look.
    void Changed() { Redraw(); }

    Graphics::CColor color;
    bool transparent;
    Core::C2DRectangle hitArea;
    int draws = 0;
};

// Logs every input call as "name:Operation".
class CInputLog : public virtual IMouseTarget, public virtual IKeyboardTarget
{
public:
    CInputLog(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) { }
    void OnLeftButtonDown(const IMouseEvent& e) override { Add("LeftDown", &e); }
    void OnLeftButtonUp(const IMouseEvent& e) override { Add("LeftUp", &e); }
    void OnLeftClick(const IMouseEvent& e) override { Add("LeftClick", &e); }
    void OnLeftDoubleClick(const IMouseEvent& e) override { Add("LeftDouble", &e); }
    void OnRightButtonDown(const IMouseEvent& e) override { Add("RightDown", &e); }
    void OnRightButtonUp(const IMouseEvent& e) override { Add("RightUp", &e); }
    void OnRightClick(const IMouseEvent& e) override { Add("RightClick", &e); }
    void OnRightDoubleClick(const IMouseEvent& e) override { Add("RightDouble", &e); }
    void OnMouseEnter(const IMouseEvent& e) override { Add("Enter", &e); }
    void OnMouseMove(const IMouseEvent& e) override { Add("Move", &e); }
    void OnMouseHover(const IMouseEvent& e) override { Add("Hover", &e); }
    void OnMouseLeave(const IEvent&) override { Add("Leave", nullptr); }
    void OnMouseDrag(const IMouseEvent& e) override { Add("Drag", &e); }
    void OnMouseWheel(const IMouseWheelEvent& e) override { Add("Wheel" + std::to_string(e.GetDelta()), nullptr); }
    void OnKeyDown(const IKeyEvent& e) override { Add("KeyDown" + std::to_string(e.GetCharacter()), nullptr); }
    void OnKeyUp(const IKeyEvent& e) override { Add("KeyUp" + std::to_string(e.GetCharacter()), nullptr); }
    void OnKeyEvent(const IKeyEvent&) override { Add("Key", nullptr); }
    bool AcceptsKey(const IKeyEvent&) override { return true; }
    void OnFocusGained(const IEvent&) override { Add("FocusGained", nullptr); }
    void OnFocusLost(const IEvent&) override { Add("FocusLost", nullptr); }

    // The position of the last positioned event.
    Core::C2DPoint last;

private:
    void Add(const std::string& what, const IMouseEvent* e)
    {
        if (e)
            last = e->GetPosition();
        m_log.push_back(m_name + ":" + what);
    }
    std::vector<std::string>& m_log;
    std::string m_name;
};

// A light widget over a counting drawer, its input logged.
class CTestLight : public LightWidgets::CGraphicsLightWidget
{
public:
    CTestLight(std::vector<std::string>& log, const std::string& name, Core::C2DSize size,
        Graphics::CColor color = Graphics::CColor(200, 0, 0))
        : CGraphicsLightWidget(new CCountingDrawer(color, size), true), input(log, name)
    {
        GetMouseForwarder().SetTarget(&input);
        GetKeyboardForwarder().SetTarget(&input);
    }
    ~CTestLight() override
    {
        GetMouseForwarder().SetTarget(nullptr);
        GetKeyboardForwarder().SetTarget(nullptr);
    }
    CCountingDrawer& Drawer() { return dynamic_cast<CCountingDrawer&>(GetGraphics()); }
    CInputLog input;
};

typedef TLightWidgetAdapter<CDesktopHostWidget> CTestAdapter;

// A 600 x 400 window at (100, 100) on the offscreen desktop showing one light tree.
class CHostedTree
{
public:
    CHostedTree() : window(Platform::Desktop::Rect{100, 100, 600, 400})
    {
        Platform::Desktop::Desktop::Get().Reset();
        window.SetContentView(&content);
        root = new CTestLight(log, "root", Core::C2DSize(600, 400), Graphics::CColor(255, 255, 255));
        adapter.reset(new CTestAdapter(root, true));
        adapter->CreateIn(content);
        window.MakeKeyAndOrderFront();
    }
    ~CHostedTree()
    {
        adapter.reset();
        window.SetContentView(nullptr);
    }
    // A child of the root at a position.
    CTestLight* Add(const std::string& name, Core::C2DPoint at, Core::C2DSize size, ILightWidget* parent = nullptr)
    {
        CTestLight* w = new CTestLight(log, name, size);
        w->SetPosition(at);
        (parent ? parent : root)->AddChild(w, true);
        return w;
    }
    // A screen point from a point in the window's content.
    static Platform::Desktop::Point Screen(int x, int y) { return Platform::Desktop::Point{100 + x, 100 + y}; }
    // Takes and empties the log.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    Platform::Desktop::ManualClock clock;
    CDesktopNativeLayer layer;
    std::vector<std::string> log;
    Platform::Desktop::Window window;
    Platform::Desktop::View content;
    CTestLight* root;
    std::unique_ptr<CTestAdapter> adapter;
};

} // namespace GuiTest
