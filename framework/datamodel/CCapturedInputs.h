#pragma once

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/IConstCapture.h"

#include <vector>

namespace Morvik {
namespace DataModel {
namespace Objects {

// The edit gesture of an object computed from several inputs: it begins
// with the first input's begin and ends with the last input's end, and is
// notified on the owner's two events.
class CCapturedInputs
{
public:
    // count inputs, none attached; begun and ended are the owner's events.
    CCapturedInputs(int count, Core::CEventProvider& begun, Core::CEventProvider& ended);
    // Stops listening to every input.
    ~CCapturedInputs();

    CCapturedInputs(const CCapturedInputs&) = delete;
    CCapturedInputs& operator=(const CCapturedInputs&) = delete;

    // Listens to input (null only detaches) as input number index; the flag
    // of a removed input keeps its last state.
    void Attach(int index, Core::IConstCapture* input);
    // Whether any input is captured.
    bool IsCapturing() const;

private:
    class CListener;
    struct Slot
    {
        Core::IConstCapture* input;
        Core::ICommand* begun;
        Core::ICommand* ended;
        bool captured;
    };

    void OnInput(int index, bool captured);

    std::vector<Slot> m_slots;
    Core::CEventProvider& m_begun;
    Core::CEventProvider& m_ended;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
