#include "Source/Common/Morvik/SkinEngine/Model/CConnectionReleases.h"

#include "framework/foundation/core/Precondition.h"

namespace Morvik {
namespace SkinEngine {

CConnectionReleases::CConnectionReleases(ISkinDynamicObjectsDictionary& dictionary)
    : m_dictionary(&dictionary), m_removedListener(this, &CConnectionReleases::OnRemoved)
{
    m_dictionary->GetObjectRemovedEventProvider()->AddListener(m_removedListener);
}

CConnectionReleases::~CConnectionReleases()
{
    Disconnect();
}

void CConnectionReleases::Add(const char* id, std::function<void()> release)
{
    MORVIK_PRECONDITION(id && release);
    if (m_dictionary && id && release)
        m_releases[id].push_back(std::move(release));
}

void CConnectionReleases::Disconnect()
{
    if (m_dictionary)
        m_dictionary->GetObjectRemovedEventProvider()->RemoveListener(&m_removedListener);
    m_dictionary = nullptr;
    m_releases.clear();
}

void CConnectionReleases::OnRemoved(Entry& entry)
{
    if (!entry.id)
        return;
    auto found = m_releases.find(entry.id);
    if (found == m_releases.end())
        return;
    // Taken out first: a release may add or remove others.
    const std::vector<std::function<void()>> releases = std::move(found->second);
    m_releases.erase(found);
    for (const auto& release : releases)
        release();
}

} // namespace SkinEngine
} // namespace Morvik
