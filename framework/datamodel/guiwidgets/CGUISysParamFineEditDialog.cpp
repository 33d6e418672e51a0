#include "framework/datamodel/guiwidgets/CGUISysParamFineEditDialog.h"

#include <cfloat>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

namespace {

// Pixels between the value field and the unit.
const int kSpacing = 2;
// The significant digits of a float (FLT_DIG), without trailing zeros.
const char kFloatFormat[] = "%.6g";
static_assert(FLT_DIG == 6, "the float format shows FLT_DIG digits");

} // namespace

CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& control)
    : CGUISysFineEditDialogBase(control)
    , m_editBox(control.GetParam())
    , m_unit(control.GetParam())
    , m_labelHost(&m_unit, false)
    , m_paramInfoListener(this, &CGUISysParamFineEditDialog::OnParamInfoChanged)
    , m_control(control)
{
    m_control.GetParamInfoChangedEvents().AddListener(&m_paramInfoListener);
}

CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog()
{
    Shutdown();
    m_control.GetParamInfoChangedEvents().RemoveListener(&m_paramInfoListener);
    // The label host goes first and would leave the label its input manager.
    m_unit.SetHost(nullptr, nullptr);
}

const char* CGUISysParamFineEditDialog::GetEditTitle()
{
    return m_control.GetParam().GetInfo().GetName();
}

Core::C2DSize CGUISysParamFineEditDialog::BuildContent(GUI::IWidget& root)
{
    m_unit.GetTextDrawer().SetTransparent(true);
    // A float shows what it holds to the digits a float keeps (FLT_DIG): the parameter's own text rounds to its
    // display ("71" for 70.5), and more digits would show the noise of key steps ("34.999992").
    Objects::CParamDataToText& formatter = m_editBox.GetControl().GetFormatter();
    formatter.SetText("{value}");
    if (m_control.GetParam().GetInfo().GetType() == 2)
        formatter.SetFormat(kFloatFormat);
    m_editBox.Create(root);
    m_unit.GetViewer().GetFormatter().SetText("{unit}");
    m_unit.GetTextDrawer().SetAutoSizeBoth(true);
    m_unit.GetTextDrawer().UpdateAutoSize();
    m_labelHost.Create(root);
    const Core::C2DSize field = m_editBox.GetSize();
    const Core::C2DSize unit = m_unit.GetSize();
    m_editBox.SetPosition(Core::C2DPoint(0, 0));
    m_labelHost.SetPosition(Core::C2DPoint(field.cx + kSpacing, (field.cy - unit.cy) / 2));
    m_labelHost.SetSize(unit);
    return Core::C2DSize(field.cx + kSpacing + unit.cx, field.cy > unit.cy ? field.cy : unit.cy);
}

void CGUISysParamFineEditDialog::OnParamInfoChanged()
{
    m_unit.GetViewer().Connect(&m_control.GetParam());
    m_editBox.GetControl().Connect(&m_control.GetParam());
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
