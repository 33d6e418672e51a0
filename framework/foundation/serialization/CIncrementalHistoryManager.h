#pragma once

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/serialization/IHistoryManager.h"
#include "framework/foundation/serialization/ISerializable.h"

#include <cstdint>
#include <list>

namespace Morvik {
namespace Serialization {

class CIncrementalMemDataObject;

// Undo history of one serializable target: each recorded state is an
// incremental snapshot written against the one before it, so unchanged
// values are stored once. Not locked: one thread at a time.
class CIncrementalHistoryManager : public virtual IHistoryManager
{
public:
    // An empty, unlimited history of target (not owned; null disables the
    // operations that touch it).
    explicit CIncrementalHistoryManager(ISerializable* target);
    // Clears the history (its events still fire).
    ~CIncrementalHistoryManager() override;

    CIncrementalHistoryManager(const CIncrementalHistoryManager&) = delete;
    CIncrementalHistoryManager& operator=(const CIncrementalHistoryManager&) = delete;

    bool CanRedo() const override;
    bool CanUndo() const override;
    void Redo() override;
    void Undo() override;
    // Nothing while a snapshot is being restored: what the restore sets off is no step, and a step then would drop
    // the redo branch that the restore moves along.
    void TakeSnapshot() override;
    void UpdateCurrent() override;
    void ClearHistory() override;
    Core::IEventProvider& RedoStateChangedEvent() override;
    Core::IEventProvider& UndoStateChangedEvent() override;

    // Largest number of snapshots kept, -1 for no limit; applied from the
    // next recorded snapshot on.
    void SetMaxDepth(int depth) { m_maxDepth = depth; }
    // Number of snapshots recorded.
    int GetCount() const { return m_count; }

private:
    typedef std::list<CIncrementalMemDataObject*> CSnapshots;

    // The target reads the current snapshot.
    void Restore();

    CSnapshots m_snapshots;
    CSnapshots::iterator m_current;
    ISerializable* m_target;
    Core::CEventProvider m_undoStateChanged;
    Core::CEventProvider m_redoStateChanged;
    int32_t m_count;
    int32_t m_maxDepth;
    bool m_restoring = false;
};

} // namespace Serialization
} // namespace Morvik
