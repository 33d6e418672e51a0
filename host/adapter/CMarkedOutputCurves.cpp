/*
 * Passes curves from the render thread to the idle thread through a flag that has one holder at a
 * time and that neither side waits for. The render calls TryHold, updates its outputs and ends
 * with MarkAndRelease; Publish copies the flagged curves while holding, releases, then notifies.
 */
#include "host/adapter/CMarkedOutputCurves.h"

#include "framework/foundation/core/CAutoLock.h"

#include <algorithm>

namespace MorvikExt {
namespace RTASPlugin {

// The smallest of the three counts keeps every index valid in each list: 3 curves, 2 flags and 4
// factories give 2.
CMarkedOutputCurves::CMarkedOutputCurves(Morvik::Audio::DSP::IFilter& filter,
    Morvik::Audio::Plugin::CConstMTCaptureCurveFactories& factories, Morvik::Core::ILock& readersLock)
    : m_filter(filter)
    , m_factories(factories)
    , m_readersLock(readersLock)
    , m_count(std::min(
          filter.GetCurvesValues().GetCount(), std::min(filter.GetDirtyFlags().GetCount(), factories.GetCount())))
    , m_copied(size_t(m_count > 0 ? m_count : 0), 0)
{
}

bool CMarkedOutputCurves::TryHold()
{
    return m_count <= 0 || Hold(kRender);
}

void CMarkedOutputCurves::MarkAndRelease()
{
    if (m_count <= 0)
        return;
    auto& dirty = m_filter.GetDirtyFlags();
    for (int c = 0; c < m_count; ++c)
        if (dirty.GetAt(c).IsDirty()) {
            // Relaxed order is enough: the release store in Release and the acquire in Hold order
            // the mark between the threads.
            m_marked.store(true, std::memory_order_relaxed);
            break;
        }
    Release();
}

void CMarkedOutputCurves::CopyMarked()
{
    std::fill(m_copied.begin(), m_copied.end(), 0);
    // Without the mark nothing was flagged since the last copy: the curves are not looked at.
    if (!m_marked.load(std::memory_order_relaxed))
        return;
    // Cleared while the idle still holds the curves, so a mark set by a later block cannot be
    // lost.
    m_marked.store(false, std::memory_order_relaxed);
    auto& dirty = m_filter.GetDirtyFlags();
    Morvik::Core::CAutoLock lock(&m_readersLock);
    for (int c = 0; c < m_count; ++c) {
        m_copied[size_t(c)] = dirty.GetAt(c).IsDirty();
        if (m_copied[size_t(c)]) {
            m_factories.GetFactory(c).SetFunction(m_filter.GetCurvesValues().GetAt(c));
            dirty.GetAt(c).ClearDirty();
        }
    }
}

void CMarkedOutputCurves::NotifyCopied()
{
    for (int c = 0; c < m_count; ++c)
        if (m_copied[size_t(c)])
            m_factories.GetFactory(c).NotifyChanged();
}

bool CMarkedOutputCurves::Hold(EHolder holder)
{
    // A failed exchange overwrites this variable with the current holder, so a local copy is
    // needed.
    int free = kFree;
    return m_holder.compare_exchange_strong(free, holder, std::memory_order_acquire, std::memory_order_relaxed);
}

void CMarkedOutputCurves::Release()
{
    m_holder.store(kFree, std::memory_order_release);
}

} // namespace RTASPlugin
} // namespace MorvikExt
