/*
 * Presents two filters' syncs as one by asking each filter for its sync again on every call, so a
 * sync that appears or goes away is noticed. A null sync is skipped, but the filter pointers are
 * used unchecked: they must not be null and must outlive the mux.
 */
#include "framework/audio/COutputDataSyncMux.h"

namespace Morvik {
namespace Audio {
namespace DSP {

COutputDataSyncMux::COutputDataSyncMux(IFilter* first, IFilter* second) : m_first(first), m_second(second)
{
}

bool COutputDataSyncMux::IsDue() const
{
    const IOutputDataSync* a = m_first->GetOutputDataSync();
    const IOutputDataSync* b = m_second->GetOutputDataSync();
    return (a && a->IsDue()) || (b && b->IsDue());
}

void COutputDataSyncMux::Reset()
{
    if (IOutputDataSync* a = m_first->GetOutputDataSync())
        a->Reset();
    if (IOutputDataSync* b = m_second->GetOutputDataSync())
        b->Reset();
}

void COutputDataSyncMux::SetRefreshRate(double rate)
{
    if (IOutputDataSync* a = m_first->GetOutputDataSync())
        a->SetRefreshRate(rate);
    if (IOutputDataSync* b = m_second->GetOutputDataSync())
        b->SetRefreshRate(rate);
}

double COutputDataSyncMux::GetRefreshRate() const
{
    const IOutputDataSync* a = m_first->GetOutputDataSync();
    const IOutputDataSync* b = m_second->GetOutputDataSync();
    // A missing sync counts as rate 0, so rates of 30 and none give 30.
    const double ra = a ? a->GetRefreshRate() : 0.0;
    const double rb = b ? b->GetRefreshRate() : 0.0;
    return ra > rb ? ra : rb;
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
