#pragma once

#include <vector>

#include "framework/gui/IInputManager.h"
#include "framework/gui/IKeyboardTarget.h"

namespace Morvik {
namespace GUI {

// The view's keyboard target: keys go to the light focus; without one the
// native view handles them. A key belongs to the light widget that took its
// key down: its repeats and its key up go to that widget only, and nowhere
// once the focus has moved on while it was held (a held "e" opens no second
// knob's dialog after a click on that knob).
class CLightAdapterKeyboardTarget : public virtual IKeyboardTarget
{
public:
    // With the tree's manager (not owned).
    explicit CLightAdapterKeyboardTarget(IInputManager& manager) : m_manager(manager) { }

    void OnKeyDown(const IKeyEvent& event) override;
    void OnKeyUp(const IKeyEvent& event) override;
    void OnKeyEvent(const IKeyEvent& event) override;
    bool AcceptsKey(const IKeyEvent& event) override;
    void OnFocusGained(const IEvent& event) override;
    // The view lost the native focus: the light focus goes too.
    void OnFocusLost(const IEvent& event) override;

    // The light focus moved (or went): the keys its widget took belong to nobody here any more.
    void OnLightFocusMoved() { m_held.clear(); }

private:
    // A key the light focus took the key down of, and has not seen go up.
    struct SHeldKey
    {
        int key;
        int character;
    };
    // The record of the event's key, or the end.
    std::vector<SHeldKey>::iterator Find(const IKeyEvent& event);

    IInputManager& m_manager;
    // Each key once, cleared when the focus moves.
    std::vector<SHeldKey> m_held;
};

} // namespace GUI
} // namespace Morvik
