#pragma once
// Small widgets, windows and targets that record what reaches them, for the
// native layer's tests.
#include "framework/graphics/I2DGraphics.h"
#include "framework/graphics/IDrawSurface.h"
#include "framework/gui/IKeyEvent.h"
#include "framework/gui/IMouseEvent.h"
#include "framework/gui/IMouseTarget.h"
#include "framework/gui/IKeyboardTarget.h"
#include "framework/gui/IMouseWheelEvent.h"
#include "framework/gui/osx/CCustomWidget.h"
#include "framework/gui/osx/COSXAutoreleasePool.h"
#include "framework/gui/osx/CWindow.h"
#include "framework/gui/osx/INativeEvent.h"
#include "platform/kit/Kit.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/RunLoop.h"

#include <string>
#include <vector>

namespace NativeTest {

using namespace Morvik;
using namespace Morvik::GUI;

// Writes every mouse and keyboard call into a log.
class CRecordingTargets : public virtual IMouseTarget, public virtual IKeyboardTarget
{
public:
    std::vector<std::string> m_log;
    // The character of each key down, apart from the log.
    std::vector<int> m_characters;
    bool m_acceptKeys = true;

    void Add(const std::string& what) { m_log.push_back(what); }
    void OnLeftButtonDown(const IMouseEvent& e) override { Add("down " + Where(e)); }
    void OnLeftButtonUp(const IMouseEvent&) override { Add("up"); }
    void OnLeftClick(const IMouseEvent&) override { Add("click"); }
    void OnLeftDoubleClick(const IMouseEvent&) override { Add("double"); }
    void OnRightButtonDown(const IMouseEvent&) override { Add("rdown"); }
    void OnRightButtonUp(const IMouseEvent&) override { Add("rup"); }
    void OnRightClick(const IMouseEvent&) override { Add("rclick"); }
    void OnRightDoubleClick(const IMouseEvent&) override { Add("rdouble"); }
    void OnMouseEnter(const IMouseEvent&) override { Add("enter"); }
    void OnMouseMove(const IMouseEvent& e) override { Add("move " + Where(e)); }
    void OnMouseHover(const IMouseEvent&) override { Add("hover"); }
    void OnMouseLeave(const IEvent&) override { Add("leave"); }
    void OnMouseDrag(const IMouseEvent&) override { Add("drag"); }
    void OnMouseWheel(const IMouseWheelEvent& e) override { Add("wheel " + std::to_string(e.GetDelta())); }
    void OnKeyDown(const IKeyEvent& e) override
    {
        Add("keydown " + std::to_string(e.GetKey()));
        m_characters.push_back(e.GetCharacter());
    }
    void OnKeyUp(const IKeyEvent& e) override { Add("keyup " + std::to_string(e.GetKey())); }
    void OnKeyEvent(const IKeyEvent&) override { Add("key"); }
    bool AcceptsKey(const IKeyEvent&) override { return m_acceptKeys; }
    void OnFocusGained(const IEvent&) override { Add("focus"); }
    void OnFocusLost(const IEvent&) override { Add("blur"); }

private:
    static std::string Where(const IMouseEvent& e)
    {
        return std::to_string(e.GetPosition().x) + "," + std::to_string(e.GetPosition().y);
    }
};

// Fills its size with one colour and a darker top-left quarter; optionally transparent.
class CPatternGraphics : public virtual Graphics::I2DGraphics
{
public:
    Core::C2DSize m_size;
    bool m_transparent = false;
    bool m_hits = true;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) override
    {
        surface.SetFillColor(Graphics::CColor(200, 40, 10));
        surface.FillRect(Core::C2DRectangle(0, 0, m_size.cx, m_size.cy));
        surface.SetFillColor(Graphics::CColor(10, 90, 220));
        surface.FillRect(Core::C2DRectangle(0, 0, m_size.cx / 2, m_size.cy / 2));
    }
    bool HitTest(const Core::C2DPoint&) const override { return m_hits; }
    bool IsTransparent() const override { return m_transparent; }
    Core::C2DSize GetSize() const override { return m_size; }
    void SetSize(const Core::C2DSize& size) override { m_size = size; }
};

// A drawn widget with recording targets and pattern graphics.
class CTestWidget : public CCustomWidget
{
public:
    CRecordingTargets m_targets;
    CPatternGraphics m_graphics;
    bool m_useTargets = true;
    bool m_useGraphics = true;

    Graphics::I2DGraphics* GetGraphics() override { return m_useGraphics ? &m_graphics : nullptr; }
    IMouseTarget* GetMouseTarget() override { return m_useTargets ? &m_targets : CWidget::GetMouseTarget(); }
    IKeyboardTarget* GetKeyboardTarget() override { return m_useTargets ? &m_targets : CWidget::GetKeyboardTarget(); }
};

// A standard window.
class CTestWindow : public CWindow
{
public:
    id m_parent = nullptr;
    bool m_asPanel = false;
    // Whether the key-downs its views leave go elsewhere, as a plug-in's window hands them to the host's: the window
    // itself does nothing with them (it moves no keys along its key views).
    bool m_passesKeysOn = false;
    bool CreateNativeWindowHook(id parent) override
    {
        return m_asPanel ? CreateAsPanel(parent) : CreateAsStandardWindow(parent);
    }
    void OnKeyDown(INativeEvent& event) override
    {
        const bool keyDown = Platform::ObjC::objc_msgSend<uint32_t>(event.GetNSEvent(), Platform::Kit::Selector("type"))
            == Platform::Desktop::kEventKeyDown;
        if (!m_passesKeysOn || !keyDown)
            CWindow::OnKeyDown(event);
    }
};

// A reset desktop of 800 x 600 and a window whose content starts at (100, 100).
class CDesktopFixture
{
public:
    CDesktopFixture()
    {
        Platform::Kit::NSApplicationLoad();
        Platform::Desktop::Desktop::Get().Reset();
        Platform::Desktop::Desktop::Get().SetScreenSize(Platform::Desktop::Size{800, 600});
        m_pool = Platform::ObjC::objc_autoreleasePoolPush();
    }
    ~CDesktopFixture()
    {
        Platform::Kit::SetModalHook(nullptr);
        Platform::Desktop::RunLoop::Current()->RunPending();
        Platform::ObjC::objc_autoreleasePoolPop(m_pool);
    }
    // Creates the window with the content size at the frame position.
    static bool Open(CTestWindow& window, const Core::C2DPoint& position, const Core::C2DSize& size)
    {
        window.SetPosition(position);
        window.SetSize(size);
        return window.CreateNativeWindowHook(nullptr);
    }

private:
    void* m_pool;
};

} // namespace NativeTest
