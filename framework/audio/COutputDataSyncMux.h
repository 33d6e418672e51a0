#pragma once

#include "framework/audio/IFilter.h"
#include "framework/audio/IOutputDataSync.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// The output-data syncs of two filters seen as one; filters without a sync
// are left out.
class COutputDataSyncMux : public virtual IOutputDataSync
{
public:
    // Over the syncs of first and second (not owned).
    COutputDataSyncMux(IFilter* first, IFilter* second);

    // Either sync is due; false when neither filter has one.
    bool IsDue() const override;
    // Resets each sync.
    void Reset() override;
    // Sets the rate of each sync.
    void SetRefreshRate(double rate) override;
    // The larger rate, 0 when neither filter has a sync.
    double GetRefreshRate() const override;
    // This mux when at least one filter has a sync, else null. Inline: every block asks.
    IOutputDataSync* GetActive() { return GetActive(m_first->GetOutputDataSync(), m_second->GetOutputDataSync()); }
    // The same from the filters' answers, for an owner that asks its filters without a virtual call.
    IOutputDataSync* GetActive(const IOutputDataSync* first, const IOutputDataSync* second)
    {
        return first || second ? this : nullptr;
    }

private:
    IFilter* m_first;
    IFilter* m_second;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
