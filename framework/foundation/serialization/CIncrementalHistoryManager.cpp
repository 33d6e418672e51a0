/*
 * Keeps a list of snapshots and a position in it; undo and redo move the position one step and
 * have the target read the snapshot found there. Recording cuts off what follows the position,
 * appends a snapshot written against the current one and may drop the oldest. The position is
 * end() exactly while the list is empty. Each operation that can change what is possible reads
 * CanUndo and CanRedo before it starts, so that events report a change rather than a call.
 */
#include "framework/foundation/serialization/CIncrementalHistoryManager.h"

#include "framework/foundation/serialization/CIncrementalMemDataObject.h"

#include <iterator>

namespace Morvik {
namespace Serialization {

CIncrementalHistoryManager::CIncrementalHistoryManager(ISerializable* target)
    : m_current(m_snapshots.end()), m_target(target), m_count(0), m_maxDepth(-1)
{
}

CIncrementalHistoryManager::~CIncrementalHistoryManager()
{
    ClearHistory();
}

bool CIncrementalHistoryManager::CanRedo() const
{
    return m_current != m_snapshots.end() && std::next(m_current) != m_snapshots.end();
}

bool CIncrementalHistoryManager::CanUndo() const
{
    return m_current != m_snapshots.end() && m_current != m_snapshots.begin();
}

void CIncrementalHistoryManager::Redo()
{
    if (!CanRedo() || m_target == nullptr)
        return;
    // Taken before the move for comparison. With three snapshots and the first current, Redo makes
    // undo possible and fires that event, while redo stays possible and its event does not fire.
    const bool couldUndo = CanUndo();
    ++m_current;
    Restore();
    if (!CanRedo())
        m_redoStateChanged.Notify();
    if (!couldUndo)
        m_undoStateChanged.Notify();
}

void CIncrementalHistoryManager::Undo()
{
    if (!CanUndo() || m_target == nullptr)
        return;
    const bool couldRedo = CanRedo();
    --m_current;
    Restore();
    if (!CanUndo())
        m_undoStateChanged.Notify();
    if (!couldRedo)
        m_redoStateChanged.Notify();
}

void CIncrementalHistoryManager::Restore()
{
    // Reading may make the target call back into TakeSnapshot or UpdateCurrent; both return at
    // once while this is set.
    m_restoring = true;
    m_target->DeSerialize(**m_current);
    m_restoring = false;
}

void CIncrementalHistoryManager::TakeSnapshot()
{
    const bool couldRedo = CanRedo();
    const bool couldUndo = CanUndo();
    if (m_target == nullptr || m_restoring)
        return;
    // The first snapshot of an empty history has no reference and so never counts as unchanged.
    CIncrementalMemDataObject* reference = m_current != m_snapshots.end() ? *m_current : nullptr;
    CIncrementalMemDataObject* snapshot = new CIncrementalMemDataObject(reference);
    m_target->Serialize(*snapshot);
    if (snapshot->IsUnchanged()) {
        delete snapshot;
        return;
    }

    // The redo branch goes: the new state follows the current one.
    if (m_current != m_snapshots.end()) {
        // The loop frees the snapshots and erase then removes their nodes. The new snapshot's
        // reference is the current one, which stays.
        for (CSnapshots::iterator it = std::next(m_current); it != m_snapshots.end(); ++it) {
            delete *it;
            --m_count;
        }
        m_snapshots.erase(std::next(m_current), m_snapshots.end());
    }
    m_snapshots.push_back(snapshot);
    m_current = std::prev(m_snapshots.end());
    ++m_count;

    // With a limit of 3, a fourth snapshot makes the count 4, and the front one goes. With a limit
    // of 0 the front one is the snapshot just added, so the position has to move to begin(), which
    // is then end().
    if (m_maxDepth != -1 && m_count > m_maxDepth) {
        // Compared before pop_front, which invalidates an iterator to the front.
        const bool droppedCurrent = m_current == m_snapshots.begin();
        // The next snapshot refers to nothing from now on (the dropped one's destructor sees to it).
        delete m_snapshots.front();
        m_snapshots.pop_front();
        --m_count;
        if (droppedCurrent)
            m_current = m_snapshots.begin();
    }

    if (!couldUndo && m_current != m_snapshots.begin())
        m_undoStateChanged.Notify();
    if (couldRedo)
        m_redoStateChanged.Notify();
}

void CIncrementalHistoryManager::UpdateCurrent()
{
    if (m_target == nullptr || m_restoring)
        return;
    if (m_snapshots.empty()) {
        TakeSnapshot();
        return;
    }
    // The list is not empty here, so the position can be dereferenced.
    CIncrementalMemDataObject* snapshot = *m_current;
    // Clear turns the unchanged flag off, so ResetUnchanged has to follow it. Cells that other
    // snapshots share survive, being counted. The position and the count stay as they are, so no
    // event is due.
    snapshot->Clear();
    snapshot->ResetUnchanged();
    m_target->Serialize(*snapshot);
}

void CIncrementalHistoryManager::ClearHistory()
{
    const bool couldRedo = CanRedo();
    const bool couldUndo = CanUndo();
    for (CIncrementalMemDataObject* snapshot : m_snapshots) {
        delete snapshot;
        --m_count;
    }
    m_snapshots.clear();
    m_current = m_snapshots.end();
    if (couldRedo)
        m_redoStateChanged.Notify();
    if (couldUndo)
        m_undoStateChanged.Notify();
}

Core::IEventProvider& CIncrementalHistoryManager::RedoStateChangedEvent()
{
    return m_redoStateChanged;
}

Core::IEventProvider& CIncrementalHistoryManager::UndoStateChangedEvent()
{
    return m_undoStateChanged;
}

} // namespace Serialization
} // namespace Morvik
