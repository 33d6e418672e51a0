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
// them): each release runs once, while the object still lives, so that no
// link or value keeps a pointer to it. The dictionary is not owned and must
// outlive the releases or see them disconnected first.
class CConnectionReleases : public virtual Core::IDisconnect
{
public:
    // Watches the removals of dictionary.
    explicit CConnectionReleases(ISkinDynamicObjectsDictionary& dictionary);
    // Stops watching.
    ~CConnectionReleases() override;

    CConnectionReleases(const CConnectionReleases&) = delete;
    CConnectionReleases& operator=(const CConnectionReleases&) = delete;

    // Runs release when id leaves the dictionary (ignored once disconnected).
    void Add(const char* id, std::function<void()> release);
    // Stops watching and forgets every release without running it.
    void Disconnect() override;

private:
    typedef ISkinDynamicObjectsDictionary::Entry Entry;

    void OnRemoved(Entry& entry);

    ISkinDynamicObjectsDictionary* m_dictionary;
    Core::TArgCommand<CConnectionReleases, Entry&> m_removedListener;
    std::unordered_map<std::string, std::vector<std::function<void()>>> m_releases;
};

} // namespace SkinEngine
} // namespace Morvik
