#include "framework/datamodel/guiwidgets/CGUISysParamFineEditDialog.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

namespace {

// Pixels between the value field and the unit.
const int kSpacing = 2;

} // namespace

CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& control)
    : m_editBox(control.GetParam())
    , m_unit(control.GetParam())
    , m_labelHost(&m_unit, false)
    , m_keyWindowListener(this, &CGUISysParamFineEditDialog::OnKeyWindowChanged)
    , m_closeListener(this, &CGUISysParamFineEditDialog::Close)
    , m_paramInfoListener(this, &CGUISysParamFineEditDialog::OnParamInfoChanged)
    , m_control(control)
{
    m_control.GetParamInfoChangedEvents().AddListener(&m_paramInfoListener);
}

CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog()
{
    RemoveListeners();
    m_control.GetParamInfoChangedEvents().RemoveListener(&m_paramInfoListener);
    // A dialog deleted while open would otherwise leave its edit begun.
    EndEdit();
    DestroyNativeWindow();
    // The label host goes first and would leave the label its input manager.
    m_unit.SetHost(nullptr, nullptr);
}

bool CGUISysParamFineEditDialog::CreateNativeWindowHook(Platform::ObjC::id parent)
{
    return CreateAsPanel(parent);
}

bool CGUISysParamFineEditDialog::OnCreate(const GUI::IWindowCreateEvent&)
{
    m_control.BeginCapture();
    m_editing = true;
    SetCloseOnEscape(true);
    RemoveListeners();
    SetTitle(m_control.GetParam().GetInfo().GetName());
    m_unit.GetTextDrawer().SetTransparent(true);
    GUI::IWidget* root = GetContentWidget();
    if (!root)
        return false;
    m_editBox.GetControl().GetFormatter().SetText("{value}");
    if (m_control.GetParam().GetInfo().GetType() == 2)
        m_editBox.GetControl().GetFormatter().SetFormat("%f");
    m_editBox.Create(*root);
    m_editBox.SelectAll();
    m_unit.GetViewer().GetFormatter().SetText("{unit}");
    m_unit.GetTextDrawer().SetAutoSizeBoth(true);
    m_unit.GetTextDrawer().UpdateAutoSize();
    m_labelHost.Create(*root);
    // The row: value field, then the unit, the panel sized to them.
    const Core::C2DSize field = m_editBox.GetSize();
    const Core::C2DSize unit = m_unit.GetSize();
    m_editBox.SetPosition(Core::C2DPoint(0, 0));
    m_labelHost.SetPosition(Core::C2DPoint(field.cx + kSpacing, (field.cy - unit.cy) / 2));
    m_labelHost.SetSize(unit);
    SetSize(Core::C2DSize(field.cx + kSpacing + unit.cx, field.cy > unit.cy ? field.cy : unit.cy));
    m_editBox.SetFocus(true);
    m_editBox.GetFocusEventProvider().AddListener(&m_closeListener);
    GetFocusEventProvider().AddListener(&m_keyWindowListener);
    m_editBox.GetReturnKeyEvent().AddListener(&m_closeListener);
    return true;
}

void CGUISysParamFineEditDialog::OnDestroy(const GUI::IEvent&)
{
    EndEdit();
}

void CGUISysParamFineEditDialog::Close()
{
    DestroyNativeWindow();
    EndEdit();
}

void CGUISysParamFineEditDialog::EndEdit()
{
    if (!m_editing)
        return;
    m_editing = false;
    m_control.EndCapture();
}

void CGUISysParamFineEditDialog::OnKeyWindowChanged()
{
    if (HasFocus())
        return;
    // After the event that took the key status away has been handled.
    GetThreadInvoker().InvokeAsync(
        new Core::TCommand<CGUISysParamFineEditDialog>(this, &CGUISysParamFineEditDialog::Close), true);
}

void CGUISysParamFineEditDialog::OnParamInfoChanged()
{
    m_unit.GetViewer().Connect(&m_control.GetParam());
    m_editBox.GetControl().Connect(&m_control.GetParam());
}

void CGUISysParamFineEditDialog::RemoveListeners()
{
    m_editBox.GetFocusEventProvider().RemoveListener(&m_closeListener);
    GetFocusEventProvider().RemoveListener(&m_keyWindowListener);
    m_editBox.GetReturnKeyEvent().RemoveListener(&m_closeListener);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
