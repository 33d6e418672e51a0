/*
 * Merges the edit gestures of several inputs into one. Each attached input gets a begin and an end
 * listener that report its slot number to OnInput, which updates that slot's flag and notifies the
 * owner only when the combined state flips.
 */
#include "framework/datamodel/CCapturedInputs.h"

#include <cstddef>

namespace Morvik {
namespace DataModel {
namespace Objects {

// Reports one input's begin or end to its owner.
class CCapturedInputs::CListener : public virtual Core::ICommand
{
public:
    CListener(CCapturedInputs* owner, int index, bool captured) : m_owner(owner), m_index(index), m_captured(captured)
    {
    }
    void Execute() override { m_owner->OnInput(m_index, m_captured); }

private:
    CCapturedInputs* m_owner;
    int m_index;
    bool m_captured;
};

CCapturedInputs::CCapturedInputs(int count, Core::CEventProvider& begun, Core::CEventProvider& ended)
    : m_slots(size_t(count), Slot{nullptr, nullptr, nullptr, false}), m_begun(begun), m_ended(ended)
{
}

CCapturedInputs::~CCapturedInputs()
{
    // The listeners point back to this object, so they must be off every input before it goes.
    for (size_t i = 0; i < m_slots.size(); ++i)
        Attach(int(i), nullptr);
}

void CCapturedInputs::Attach(int index, Core::IConstCapture* input)
{
    // The index is not checked: it must lie from 0 to count - 1.
    Slot& slot = m_slots[size_t(index)];
    // The listener pointers have meaning only while input is set, so input decides whether there
    // is anything to remove.
    if (slot.input) {
        slot.input->GetBeginCaptureEvent().RemoveListener(slot.begun, true);
        slot.input->GetEndCaptureEvent().RemoveListener(slot.ended, true);
    }
    slot.input = input;
    if (input) {
        slot.begun = new CListener(this, index, true);
        slot.ended = new CListener(this, index, false);
        input->GetBeginCaptureEvent().AddListener(slot.begun);
        input->GetEndCaptureEvent().AddListener(slot.ended);
    }
}

bool CCapturedInputs::IsCapturing() const
{
    for (const Slot& slot : m_slots)
        if (slot.captured)
            return true;
    return false;
}

void CCapturedInputs::OnInput(int index, bool captured)
{
    // With inputs 0 and 1: 0 begins (notified), 1 begins, 0 ends, 1 ends (notified). The flag is
    // stored before notifying, so listeners see the new state.
    const bool was = IsCapturing();
    m_slots[size_t(index)].captured = captured;
    const bool now = IsCapturing();
    if (!was && now)
        m_begun.Notify();
    else if (was && !now)
        m_ended.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
