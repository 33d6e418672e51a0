#pragma once

#include <functional>
#include <string>
#include <unordered_map>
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
    // Connects again when the identifier's object is back; false while the
    // object found is not of the connection's kind (it keeps waiting).
    typedef std::function<bool()> Reconnect;

    // Watches the additions and removals of dictionary.
    explicit CConnectionReleases(ISkinDynamicObjectsDictionary& dictionary);
    // Stops watching.
    ~CConnectionReleases() override;

    CConnectionReleases(const CConnectionReleases&) = delete;
    CConnectionReleases& operator=(const CConnectionReleases&) = delete;

    // Runs release when id leaves the dictionary, then reconnect (may be
    // empty) when id is added again (ignored once disconnected).
    void Add(const char* id, std::function<void()> release, Reconnect reconnect = nullptr);
    // Stops watching and forgets every release and reconnection without running it.
    void Disconnect() override;

private:
    typedef ISkinDynamicObjectsDictionary::Entry Entry;

    void OnAdded(Entry& entry);
    void OnRemoved(Entry& entry);

    // A connection's undoing and redoing.
    struct SBinding
    {
        std::function<void()> release;
        Reconnect reconnect;
    };

    ISkinDynamicObjectsDictionary* m_dictionary;
    Core::TArgCommand<CConnectionReleases, Entry&> m_addedListener;
    Core::TArgCommand<CConnectionReleases, Entry&> m_removedListener;
    std::unordered_map<std::string, std::vector<SBinding>> m_releases;
    std::unordered_map<std::string, std::vector<Reconnect>> m_waiting;
};

} // namespace SkinEngine
} // namespace Morvik
