#pragma once

#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TOwnership.h"
#include "framework/gui/CLightAdapterKeyboardTarget.h"
#include "framework/gui/CLightAdapterMouseTarget.h"
#include "framework/gui/CLightInputManager.h"
#include "framework/gui/CWidgetEventsTarget.h"
#include "framework/gui/FindLightWidgetAt.h"
#include "framework/gui/ILightWidget.h"

namespace Morvik {
namespace GUI {

// Shows one tree of light widgets in the native view of a drawn widget
// TWidget (the native layer's drawn widget, or a stand-in in tests): draws
// the root's recursive graphics, keeps size and enabled state of view and
// root in step, and routes the view's input to the right light widget.
// TWidget offers the drawn widget's hooks: GetGraphics, GetEventsTarget,
// GetMouseTarget, GetKeyboardTarget and HitTestPoint.
template <class TWidget>
class TLightWidgetAdapter : public TWidget, public CWidgetEventsTarget
{
public:
    // Shows root (deleted with the adapter when owned) through an off-screen bitmap.
    TLightWidgetAdapter(ILightWidget* root, bool owned)
        : CWidgetEventsTarget(TWidget::GetEventsTarget())
        , m_root(root, owned ? 1 : 0)
        , m_inputManager(*this)
        , m_mouseTarget(*root, m_inputManager)
        , m_keyboardTarget(m_inputManager)
        , m_onRootSizeChanged(this, &TLightWidgetAdapter::OnRootSizeChanged)
        , m_onRootEnableChanged(this, &TLightWidgetAdapter::OnRootEnableChanged)
    {
        m_inputManager.SetMouseTarget(&m_mouseTarget);
        m_inputManager.SetKeyboardTarget(&m_keyboardTarget);
        this->SetOffscreenMode(2);
        root->SetHost(this, &m_inputManager);
        root->GetEnableEventProvider().AddListener(&m_onRootEnableChanged);
        root->GetGraphics().GetSizeEventProvider().AddListener(&m_onRootSizeChanged);
        this->SetSize(root->GetGraphics().GetSize());
        this->SetEnabled(root->IsEnabled());
    }
    // Unsubscribes, then deletes an owned root.
    ~TLightWidgetAdapter() override
    {
        ILightWidget* root = m_root.Get();
        root->GetEnableEventProvider().RemoveListener(&m_onRootEnableChanged);
        root->GetGraphics().GetSizeEventProvider().RemoveListener(&m_onRootSizeChanged);
        m_root.Set(nullptr, 0);
    }

    // The root light widget.
    virtual ILightWidget* GetLightWidget() { return m_root.Get(); }

    // The root's flag and the adapter's own.
    void SetMouseSensitive(bool sensitive) override
    {
        m_root.Get()->SetMouseSensitive(sensitive);
        TWidget::SetMouseSensitive(sensitive);
    }
    // The root's cursor; the adapter keeps none of its own.
    void SetCursor(const ICursor* cursor) override { m_root.Get()->SetCursor(cursor); }
    // The cursor of the light widget under the pointer, null over none.
    ICursor* GetCursor() const override
    {
        ILightWidget* hover = m_mouseTarget.GetHover();
        return hover ? hover->GetCursor() : nullptr;
    }
    // Whether a light widget takes the pointer at p (view coordinates).
    bool HitTestPoint(const Core::C2DPoint& point) override
    {
        return this->IsMouseSensitive() && FindLightWidgetAt(*m_root.Get(), point) != nullptr;
    }
    // The root's recursive graphics.
    Graphics::I2DGraphics* GetGraphics() override { return &m_root.Get()->GetRecursiveGraphics(); }
    // The adapter's own events target part.
    IWidgetEventsTarget* GetEventsTarget() override { return this; }
    // The routing mouse target.
    IMouseTarget* GetMouseTarget() override { return &m_mouseTarget; }
    // The routing keyboard target.
    IKeyboardTarget* GetKeyboardTarget() override { return &m_keyboardTarget; }

    // The view was resized: the root's drawer follows.
    void OnSize(const ISizeEvent& event) override
    {
        m_root.Get()->GetGraphics().SetSize(event.GetSize());
        CWidgetEventsTarget::OnSize(event);
    }
    // The view was enabled or disabled: the root follows.
    void OnEnable(const IEnableEvent& event) override
    {
        m_root.Get()->SetEnabled(event.IsEnabled());
        CWidgetEventsTarget::OnEnable(event);
    }

    // The input manager of the tree.
    CLightInputManager& GetInputManager() { return m_inputManager; }

private:
    void OnRootSizeChanged() { this->SetSize(m_root.Get()->GetGraphics().GetSize()); }
    void OnRootEnableChanged() { this->SetEnabled(m_root.Get()->IsEnabled()); }

    Core::TOwnership<ILightWidget> m_root;
    CLightInputManager m_inputManager;
    CLightAdapterMouseTarget m_mouseTarget;
    CLightAdapterKeyboardTarget m_keyboardTarget;
    Core::TCommand<TLightWidgetAdapter> m_onRootSizeChanged;
    Core::TCommand<TLightWidgetAdapter> m_onRootEnableChanged;
};

} // namespace GUI
} // namespace Morvik
