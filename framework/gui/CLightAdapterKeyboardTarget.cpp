/*
 * Passes the view's keyboard events to the focused light widget and records which keys that widget
 * took down. OnKeyDown adds to the record, OnKeyUp removes from it, and a focus move empties it,
 * which stops late repeats and releases.
 */
#include "framework/gui/CLightAdapterKeyboardTarget.h"

#include "framework/gui/ILightWidget.h"

#include <algorithm>

namespace Morvik {
namespace GUI {

void CLightAdapterKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    ILightWidget* focus = m_manager.GetFocus();
    if (!focus)
        return;
    const auto held = Find(event);
    // A repeat without a record began under an earlier focus and is dropped.
    if (event.IsRepeat() && held == m_held.end())
        return;
    // A second plain key down adds no duplicate, so one erase is enough on release.
    if (held == m_held.end())
        m_held.push_back(SHeldKey{event.GetKey(), event.GetCharacter()});
    focus->GetKeyboardTarget().OnKeyDown(event);
}

void CLightAdapterKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    const auto held = Find(event);
    if (held == m_held.end())
        return;
    // Erased before delivery, since a handler that moves the focus may clear the list and
    // invalidate the iterator.
    m_held.erase(held);
    if (ILightWidget* focus = m_manager.GetFocus())
        focus->GetKeyboardTarget().OnKeyUp(event);
}

void CLightAdapterKeyboardTarget::OnKeyEvent(const IKeyEvent& event)
{
    if (ILightWidget* focus = m_manager.GetFocus())
        focus->GetKeyboardTarget().OnKeyEvent(event);
}

bool CLightAdapterKeyboardTarget::AcceptsKey(const IKeyEvent& event)
{
    ILightWidget* focus = m_manager.GetFocus();
    return focus && focus->GetKeyboardTarget().AcceptsKey(event);
}

void CLightAdapterKeyboardTarget::OnFocusGained(const IEvent& event)
{
    if (ILightWidget* focus = m_manager.GetFocus())
        focus->GetKeyboardTarget().OnFocusGained(event);
}

std::vector<CLightAdapterKeyboardTarget::SHeldKey>::iterator CLightAdapterKeyboardTarget::Find(const IKeyEvent& event)
{
    const int key = event.GetKey(), character = event.GetCharacter();
    return std::find_if(m_held.begin(), m_held.end(),
        [&](const SHeldKey& held) { return held.key == key && held.character == character; });
}

void CLightAdapterKeyboardTarget::OnFocusLost(const IEvent&)
{
    m_manager.SetFocus(nullptr);
}

} // namespace GUI
} // namespace Morvik
