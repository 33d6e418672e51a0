/*
 * Holds one chunk beside the state text it stands for; the first differing state drops it for
 * good, even if the old state returns.
 */
#include "host/adapter/CKeptStateChunk.h"

#include <utility>

namespace MorvikExt {
namespace RTASPlugin {

void CKeptStateChunk::Keep(const char* data, size_t length, std::string heldState)
{
    m_data.assign(data, length);
    m_heldState = std::move(heldState);
    m_kept = true;
}

void CKeptStateChunk::Forget()
{
    m_kept = false;
    // Swapping with a temporary frees the buffer, which clear() may keep.
    std::string().swap(m_data);
    std::string().swap(m_heldState);
}

const std::string* CKeptStateChunk::Answer(const std::string& state)
{
    if (!m_kept)
        return nullptr;
    if (state != m_heldState) {
        Forget();
        return nullptr;
    }
    return &m_data;
}

} // namespace RTASPlugin
} // namespace MorvikExt
