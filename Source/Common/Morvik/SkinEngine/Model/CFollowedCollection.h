#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/IConstCollection.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TArgEventProvider.h"
#include "framework/foundation/core/TCommand.h"

namespace Morvik {
namespace SkinEngine {

// Stands between a FOREACH and a collection it follows by identifier, so
// that the FOREACH can let go of that one collection when it leaves the
// model (a collection inside a collection item shrinking away) and take up
// the one that comes back: the count and its events are relayed while a
// source is set; once released the count is 0, as if the collection had been
// emptied.
class CFollowedCollection : public virtual DataModel::IConstCollection
{
public:
    // Relays nothing yet (count 0).
    CFollowedCollection();
    // Stops relaying.
    ~CFollowedCollection() override;

    CFollowedCollection(const CFollowedCollection&) = delete;
    CFollowedCollection& operator=(const CFollowedCollection&) = delete;

    // Relays source (not owned; null relays nothing) without notifying.
    void SetSource(DataModel::IConstCollection* source);
    // Stops relaying the source and tells the followers the count fell to 0.
    void Release();
    // Relays source again (after a Release) and tells the followers its count.
    void Resume(DataModel::IConstCollection* source);

    // The source's count, 0 without a source.
    int GetCount() const override;
    // Relayed count-changing event (also told 0 on release).
    Core::TIArgEventProvider<int>* GetCountChangingEventProvider() override { return &m_countChanging; }
    // Relayed count-changed event (also told on release).
    Core::IEventProvider* GetCountChangedEventProvider() override { return &m_countChanged; }
    // Stops relaying without notifying.
    void Disconnect() override;

private:
    void OnCountChanging(int count);
    void OnCountChanged();

    DataModel::IConstCollection* m_source;
    Core::TArgEventProvider<int> m_countChanging;
    Core::CEventProvider m_countChanged;
    Core::TArgCommand<CFollowedCollection, int> m_changingRelay;
    Core::TCommand<CFollowedCollection> m_changedRelay;
};

} // namespace SkinEngine
} // namespace Morvik
