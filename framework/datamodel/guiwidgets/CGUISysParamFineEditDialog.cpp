#include "framework/datamodel/guiwidgets/CGUISysParamFineEditDialog.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& control)
    : m_value(control.GetParam())
    , m_unit(control.GetParam())
    , m_paramInfoListener(this, &CGUISysParamFineEditDialog::OnParamInfoChanged)
    , m_control(control)
{
    m_control.GetParamInfoChangedEvents().AddListener(&m_paramInfoListener);
}

CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog()
{
    // A dialog deleted while open would otherwise leave its edit begun.
    Close();
    m_control.GetParamInfoChangedEvents().RemoveListener(&m_paramInfoListener);
}

bool CGUISysParamFineEditDialog::Create(GUI::IWidget* parent)
{
    m_control.BeginCapture();
    m_open = true;
    m_value.GetFormatter().SetText("{value}");
    if (m_control.GetParam().GetInfo().GetType() == 2)
        m_value.GetFormatter().SetFormat("%f");
    m_unit.GetFormatter().SetText("{unit}");
    // The toolkit has no utility panel to show the fields in yet: like a
    // window without content, the dialog closes at once.
    (void)parent;
    Close();
    return false;
}

void CGUISysParamFineEditDialog::Close()
{
    if (!m_open)
        return;
    m_open = false;
    m_control.EndCapture();
}

void CGUISysParamFineEditDialog::CommitText(const char* text)
{
    m_value.SetValue(text);
}

const char* CGUISysParamFineEditDialog::GetTitle() const
{
    return m_control.GetParam().GetInfo().GetName();
}

void CGUISysParamFineEditDialog::OnParamInfoChanged()
{
    m_unit.Connect(&m_control.GetParam());
    m_value.Connect(&m_control.GetParam());
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
