/*
 * Bounds each count by the range and by kMaxItems before the base collection gets it.
 */
#include "Source/Common/Morvik/SkinEngine/Model/CBoundedSkinCollection.h"

#include <algorithm>

namespace Morvik {
namespace SkinEngine {

CBoundedSkinCollection::CBoundedSkinCollection(const char* id, int min, int max)
    : CSkinCollection(id), m_min(std::max(min, 0)), m_max(max)
{
}

int CBoundedSkinCollection::ClampToRange(int count) const
{
    // With minimum 5 and maximum 3, a count of 1 rises to 5, then falls to 3.
    return std::max(std::min(std::max(count, m_min), m_max), 0);
}

int CBoundedSkinCollection::Clamp(int count) const
{
    return std::min(ClampToRange(count), kMaxItems);
}

void CBoundedSkinCollection::SetCount(int count)
{
    CSkinCollection::SetCount(Clamp(count));
}

} // namespace SkinEngine
} // namespace Morvik
