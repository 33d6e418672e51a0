#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Core/ISkinDynamicObjectsDictionary.h"
#include "framework/foundation/core/IDisconnect.h"
#include "framework/foundation/core/TArgCommand.h"

namespace Morvik {
namespace SkinEngine {

// What the connections made by identifier must undo when their object leaves
// the dictionary (a collection item's objects go before the item destroys
// them), and redo when an object of that identifier comes back (the
// collection growing again): each release runs once, while the object still
// lives, so that no link or value keeps a pointer to it; its reconnection
// then waits for the identifier's next addition. The dictionary is not owned
// and must outlive the releases or see them disconnected first.
class CConnectionReleases : public virtual Core::IDisconnect
{
public:
    // One connection's undoing and redoing, shared with what made it.
    class IBinding
    {
    public:
        virtual ~IBinding() = default;
        // Undoes the connection while its object still lives.
        virtual void Undo() = 0;
        // Connects again now that the identifier's object is back (its release
        // is kept again); false while the object found is not of the
        // connection's kind (it keeps waiting).
        virtual bool Redo() = 0;
    };

    // Watches the additions and removals of dictionary under the identifiers of its connections.
    explicit CConnectionReleases(ISkinDynamicObjectsDictionary& dictionary);
    // Stops watching.
    ~CConnectionReleases() override;

    CConnectionReleases(const CConnectionReleases&) = delete;
    CConnectionReleases& operator=(const CConnectionReleases&) = delete;

    // Undoes binding when id leaves the dictionary, then redoes it when id is
    // added again (ignored once disconnected).
    void Add(const char* id, std::shared_ptr<IBinding> binding);
    // Stops watching and forgets every release and reconnection without running it.
    void Disconnect() override;

private:
    typedef ISkinDynamicObjectsDictionary::Entry Entry;

    void OnAdded(Entry& entry);
    void OnRemoved(Entry& entry);
    // Listens to the additions and removals of id (once).
    void Watch(const std::string& id);

    ISkinDynamicObjectsDictionary* m_dictionary;
    Core::TArgCommand<CConnectionReleases, Entry&> m_addedListener;
    Core::TArgCommand<CConnectionReleases, Entry&> m_removedListener;
    std::unordered_map<std::string, std::vector<std::shared_ptr<IBinding>>> m_releases;
    std::unordered_map<std::string, std::vector<std::shared_ptr<IBinding>>> m_waiting;
    // The identifiers listened to: a skin's releases (one set per collection item) hear only of
    // their own objects, not of every addition and removal.
    std::unordered_set<std::string> m_watched;
};

} // namespace SkinEngine
} // namespace Morvik
