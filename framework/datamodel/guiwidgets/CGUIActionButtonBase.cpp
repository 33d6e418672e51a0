/*
 * Keeps a button's enabled state equal to that of the action in its holder, even when the action
 * is replaced. The holder's change-begins event takes the enable listener off the outgoing action,
 * and its changed event puts it on the incoming one and reads the state afresh.
 */
#include "framework/datamodel/guiwidgets/CGUIActionButtonBase.h"
#include "framework/datamodel/guiwidgets/WidgetInput.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIActionButtonBase::CGUIActionButtonBase(Objects::IConstAction* action)
    : m_holder(action)
    , m_state(*this)
    , m_user(nullptr, nullptr, *this, m_holder, m_state)
    , m_changing(this, &CGUIActionButtonBase::OnActionChanging)
    , m_changed(this, &CGUIActionButtonBase::OnActionChanged)
    , m_enableChanged(this, &CGUIActionButtonBase::OnActionEnableChanged)
{
    SetUserControls(*this, &m_user, &m_user);
    // Called directly because the holder's listeners are added only below: it hooks the first
    // action and sets the initial enabled state.
    OnActionChanged();
    m_holder.GetChangedEvent().AddListener(&m_changed);
    m_holder.GetChangeBeginsEvent().AddListener(&m_changing);
}

CGUIActionButtonBase::~CGUIActionButtonBase()
{
    m_holder.GetChangedEvent().RemoveListener(&m_changed);
    m_holder.GetChangeBeginsEvent().RemoveListener(&m_changing);
    // The action is not owned and may live on, so it must not keep a pointer to m_enableChanged.
    OnActionChanging();
    SetUserControls(*this, nullptr, nullptr);
}

void CGUIActionButtonBase::OnActionChanging()
{
    if (Objects::IConstAction* action = m_holder.Get())
        action->EnabledChangedEvent().RemoveListener(&m_enableChanged);
}

void CGUIActionButtonBase::OnActionChanged()
{
    if (Objects::IConstAction* action = m_holder.Get())
        action->EnabledChangedEvent().AddListener(&m_enableChanged);
    OnActionEnableChanged();
}

void CGUIActionButtonBase::OnActionEnableChanged()
{
    Objects::IConstAction* action = m_holder.Get();
    // An empty holder disables the button.
    SetEnabled(action != nullptr && action->IsEnabled());
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
