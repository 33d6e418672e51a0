#pragma once

#include "framework/foundation/core/IEventProvider.h"

namespace Morvik {
namespace Serialization {

// Undo and redo over the recorded states of one object.
class IHistoryManager
{
public:
    // A recorded state follows the current one.
    virtual bool CanRedo() const = 0;
    // There is a current state and it is not the first.
    virtual bool CanUndo() const = 0;
    // Steps forward and restores the object.
    virtual void Redo() = 0;
    // Steps back and restores the object.
    virtual void Undo() = 0;
    // Records the object's present state (nothing when it did not change).
    virtual void TakeSnapshot() = 0;
    // Replaces the current state with the object's present state, without a new step.
    virtual void UpdateCurrent() = 0;
    // Forgets every recorded state.
    virtual void ClearHistory() = 0;
    // Notified when the answer of CanRedo may have changed.
    virtual Core::IEventProvider& RedoStateChangedEvent() = 0;
    // Notified when the answer of CanUndo may have changed.
    virtual Core::IEventProvider& UndoStateChangedEvent() = 0;
    virtual ~IHistoryManager() { }
};

} // namespace Serialization
} // namespace Morvik
