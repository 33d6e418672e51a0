// Collections, FOREACH collections, persistent and exposed objects.
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"

#include <limits>
#include <memory>
#include <string>

#include "Source/Common/Morvik/SkinEngine/Model/CBoundedSkinCollection.h"
#include "Source/Common/Morvik/SkinEngine/Model/CFollowedCollection.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelCollectionItemFactory.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelFactorySupport.h"
#include "Source/Common/Morvik/SkinEngine/Model/PropertyParams.h"
#include "framework/foundation/containers/TDestroyAdapter.h"
#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TArgCommandWrapper.h"

namespace Morvik {
namespace SkinEngine {

using Containers::CNamedAttributes;
using namespace ModelFactoryAttributes;
namespace V = ModelVocabulary;

// ---- collections, persistent and exposed objects

bool CSkinModelFactory::OnCollectionStart(const Attributes& attributes)
{
    // Recording begins before any check can fail, so that the matching end finds a recording to
    // stop whichever way this method returns.
    m_parser->StartRecording(nullptr);
    // A failed start still records its content, which must not reach the last collection.
    ForgetPendingCollections();
    // Only a null id is refused. An empty string passes and is treated further down as a
    // collection without a name.
    const char* id = Text(attributes, V::kId);
    if (!id) {
        Log(Core::IMessageLog::kError, "Cannot create collection, id field is empty.");
        return false;
    }
    // Without these attributes the range is 0 to the largest int, so the skin itself sets no
    // bound.
    const int minCount = CNamedAttributes::GetIntAttribute(attributes, V::kMinCount, 0);
    const int maxCount = CNamedAttributes::GetIntAttribute(attributes, V::kMaxCount, std::numeric_limits<int>::max());
    auto* collection = new CBoundedSkinCollection(id, minCount, maxCount);
    // The end event carries no attributes, so the collection it belongs to has to be remembered
    // here.
    m_pendingCollection = collection;
    if (const char* item = Text(attributes, V::kItemName))
        collection->SetItemId(item);
    // An empty id gives nothing to look the collection up by, so it is only handed to the model
    // for destruction, through an adapter.
    if (*id)
        m_model->RegisterCollection(id, collection, true);
    else
        m_model->AddOwnedObject(new CoreUtilities::TDestroyAdapter<CSkinCollection>(collection));

    bool result = true;
    // The attribute goes through ClampToRange before it is compared with kMaxItems, so the error
    // quotes the ranged count and not the raw attribute.
    const int wanted = collection->ClampToRange(CNamedAttributes::GetIntAttribute(attributes, V::kCount, 0));
    if (wanted > CBoundedSkinCollection::kMaxItems) {
        Log(Core::IMessageLog::kError,
            std::string(id) + ": a collection has at most " + std::to_string(CBoundedSkinCollection::kMaxItems)
                + " items, not " + std::to_string(wanted) + ".");
        // Too many items is not fatal: the collection is still set up with the count that Clamp
        // returns, and only the final result tells the caller.
        result = false;
    }
    const int count = collection->Clamp(wanted);

    const std::string name = Join(id, ".") + V::kCount;
    // Flags of 0 mean that nobody is to see the count as a parameter. No wrapper is made then, but
    // the count is still queued below.
    const int flags = m_exposure->GetParamExposureFlags(name.c_str());
    if (flags != 0) {
        const int high = collection->GetMaxCount();
        const int low = collection->GetMinCount();
        auto* wrapper
            = CreateCountProperty(*collection, collection->GetCountChangedEvent(), name.c_str(), low, high, count);
        // The registration stands left of the && so that it runs even when result is already
        // false.
        result = m_model->RegisterConnectedParam(name.c_str(), wrapper, flags, true) && result;
    }
    NotePersistentAndExposed(id, attributes);
    typedef Core::TArgCommand<CSkinCollection, int> SetCount;
    // SetCount is queued and not called, because the item content is still being recorded and the
    // factory that builds items from it is made only in EndCollection.
    m_countQueue.emplace_back(
        new Core::TArgCommandWrapper<SetCount>(SetCount(collection, &CSkinCollection::SetCount), count));
    return result;
}

bool CSkinModelFactory::OnForEachStart(const Attributes& attributes)
{
    m_parser->StartRecording(nullptr);
    ForgetPendingCollections();
    // This one attribute may list several collections. It is the required field here, while id is
    // optional, the reverse of OnCollectionStart.
    const char* list = Text(attributes, V::kCollectionId);
    if (!list) {
        Log(Core::IMessageLog::kError, "Cannot create \"foreach\" collection, collection_id field is empty.");
        return false;
    }
    const char* id = Text(attributes, V::kId);
    auto* collection = new CForEachSkinCollection(id);
    m_pendingForEach = collection;
    if (const char* item = Text(attributes, V::kItemName))
        collection->SetItemId(item);
    // The FOREACH follows each collection through a relay, so that it can let go of
    // one that leaves the model (a collection inside an item) and take up the one
    // that comes back. The relays are owned before the FOREACH is, so they outlive it.
    typedef TConnectCommand<CFollowedCollection, DataModel::IConstCollection> FollowCommand;
    ForEachListItem(list, [&](const char* followed) {
        // Named before any is followed: the collections resolve one by one, and items built on the first
        // would name the others' items before those exist.
        collection->AwaitCollection(followed);
        auto* relay = new CFollowedCollection();
        m_model->AddConnectedObject(relay, 1);
        // Tells the first connection from later ones. It is shared because the lambda that holds
        // it runs after this method has returned.
        auto following = std::make_shared<bool>(false);
        auto* command = new FollowCommand(*m_dictionary, relay, followed,
            [collection, following](
                CFollowedCollection& target, const char* name, DataModel::IConstCollection* source) {
                // On the first connection the flag is false, so the relay gets its source and the
                // FOREACH starts to follow it. After a release the same lambda runs with the flag
                // true and only resumes the relay; a second Follow would add the same relay twice.
                if (*following) {
                    target.Resume(source);
                    return;
                }
                // The source is set before Follow, so the FOREACH never starts on a relay that has
                // none.
                target.SetSource(source);
                collection->Follow(name, &target);
                *following = true;
            });
        // A release touches the relay alone. The FOREACH stays attached to it, which is why the
        // flag is not reset.
        command->SetRelease(GetConnectionReleases(),
            [](CFollowedCollection& target, const char*, DataModel::IConstCollection*) { target.Release(); });
        // Only queued here. The command keeps raw pointers to the relay and the FOREACH, so both
        // must stay alive in the model until the queue has run.
        m_preLinkQueue.emplace_back(command);
    });
    if (!IsEmpty(id))
        m_model->RegisterConstCollection(id, collection, true);
    else
        m_model->AddConnectedObject(collection, 1);

    bool result = true;
    const std::string name = Join(id, ".") + V::kCount;
    const int flags = m_exposure->GetParamExposureFlags(name.c_str());
    if (flags != 0) {
        // The count of a FOREACH follows from other collections, so it is published as a const
        // parameter, without the range that OnCollectionStart passes.
        auto* wrapper = CreateConstCountProperty(*collection, collection->GetCountChangedEvent(), name.c_str());
        result = m_model->RegisterConnectedConstParam(name.c_str(), wrapper, flags, true);
    }
    return result;
}

// Common end of both collection kinds: turns the recorded content into an item factory and gives
// it to the pending collection of the kind that forEach selects.
bool CSkinModelFactory::EndCollection(bool forEach)
{
    void* userData = nullptr;
    IParsedTemplate* recording = m_parser->StopRecording(&userData);
    // Without a recording there is nothing to build items from. The pending collection is dropped
    // so that a later end cannot reach it, and this does not count as an error.
    if (!recording) {
        ForgetPendingCollections();
        return true;
    }
    // With a parent set, the item factory is tied to the parent's model and not to the one this
    // factory fills.
    ISkinModel& owner = m_parent ? *m_parent : *m_model;
    auto* factory
        = new CSkinModelCollectionItemFactory(owner, recording, *m_parser, m_collectionBudget, m_recorderBudget);
    // After a failed start there is a recording but no pending collection, so both setters can be
    // called with nothing to receive the factory.
    if (forEach)
        return SetForEachItemFactory(factory);
    return SetCollectionItemFactory(factory);
}

bool CSkinModelFactory::OnCollectionEnd()
{
    return EndCollection(false);
}

bool CSkinModelFactory::OnForEachEnd()
{
    return EndCollection(true);
}

bool CSkinModelFactory::OnPersistentObjects(const Attributes& attributes)
{
    const char* ids = Text(attributes, V::kParamIds);
    // The second attribute is read only when the first is absent; the two lists are not merged.
    if (!ids)
        ids = Text(attributes, V::kObjectIds);
    // Ids are appended, so several such elements add up.
    if (!IsEmpty(ids))
        AppendId(m_persistentIds, ids);
    return true;
}

bool CSkinModelFactory::OnExposedObjects(const Attributes& attributes)
{
    const char* ids = Text(attributes, V::kObjectIds);
    if (!IsEmpty(ids))
        AppendId(m_exposedIds, ids);
    return true;
}

} // namespace SkinEngine
} // namespace Morvik
