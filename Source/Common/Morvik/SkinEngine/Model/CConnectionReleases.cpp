/*
 * Moves bindings between two maps keyed by identifier: m_releases holds connections that stand,
 * m_waiting those whose object has gone. A removal runs Undo and parks the binding in m_waiting,
 * and the next addition runs Redo and moves it back if that succeeds. Disconnect empties both maps
 * and nulls m_dictionary, after which Add does nothing.
 */
#include "Source/Common/Morvik/SkinEngine/Model/CConnectionReleases.h"

#include "framework/foundation/core/Precondition.h"

namespace Morvik {
namespace SkinEngine {

CConnectionReleases::CConnectionReleases(ISkinDynamicObjectsDictionary& dictionary)
    : m_dictionary(&dictionary)
    , m_addedListener(this, &CConnectionReleases::OnAdded)
    , m_removedListener(this, &CConnectionReleases::OnRemoved)
{
}

CConnectionReleases::~CConnectionReleases()
{
    Disconnect();
}

void CConnectionReleases::Add(const char* id, std::shared_ptr<IBinding> binding)
{
    MORVIK_PRECONDITION(id && binding);
    if (!m_dictionary || !id || !binding)
        return;
    std::vector<std::shared_ptr<IBinding>>& releases = m_releases[id];
    Watch(id);
    releases.push_back(std::move(binding));
}

void CConnectionReleases::Watch(const std::string& id)
{
    // The insert fails for an identifier already watched, so each event gets one listener,
    // matching the single removal in Disconnect.
    if (!m_watched.insert(id).second)
        return;
    m_dictionary->GetIdAddedEventProvider(id.c_str())->AddListener(m_addedListener);
    m_dictionary->GetIdRemovedEventProvider(id.c_str())->AddListener(m_removedListener);
}

void CConnectionReleases::Disconnect()
{
    // A second call, such as the destructor's after an explicit Disconnect, finds null here and
    // removes nothing twice.
    if (m_dictionary) {
        for (const std::string& id : m_watched) {
            m_dictionary->GetIdAddedEventProvider(id.c_str())->RemoveListener(&m_addedListener);
            m_dictionary->GetIdRemovedEventProvider(id.c_str())->RemoveListener(&m_removedListener);
        }
    }
    m_dictionary = nullptr;
    m_watched.clear();
    m_releases.clear();
    m_waiting.clear();
}

void CConnectionReleases::OnAdded(Entry& entry)
{
    if (!entry.id)
        return;
    auto found = m_waiting.find(entry.id);
    if (found == m_waiting.end())
        return;
    // Taken out first: a reconnection may add or remove others.
    const std::vector<std::shared_ptr<IBinding>> waiting = std::move(found->second);
    m_waiting.erase(found);
    for (const std::shared_ptr<IBinding>& binding : waiting) {
        // An earlier Redo may have led to Disconnect, and then the rest must not connect again.
        if (!m_dictionary)
            return;
        if (!binding->Redo())
            m_waiting[entry.id].push_back(binding);
        else if (m_dictionary)
            m_releases[entry.id].push_back(binding);
    }
}

void CConnectionReleases::OnRemoved(Entry& entry)
{
    if (!entry.id)
        return;
    auto found = m_releases.find(entry.id);
    if (found == m_releases.end())
        return;
    // Taken out first: a release may add or remove others.
    const std::vector<std::shared_ptr<IBinding>> bindings = std::move(found->second);
    m_releases.erase(found);
    for (const std::shared_ptr<IBinding>& binding : bindings) {
        binding->Undo();
        // Undo runs for each binding even if one of them disconnects, because the object is
        // leaving; just the parking is skipped.
        if (m_dictionary)
            m_waiting[entry.id].push_back(binding);
    }
}

} // namespace SkinEngine
} // namespace Morvik
