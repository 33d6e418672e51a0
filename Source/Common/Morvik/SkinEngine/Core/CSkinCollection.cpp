/*
 * Opens the base's count change to outside callers; setting the present count again does nothing.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollection.h"

namespace Morvik {
namespace SkinEngine {

CSkinCollection::CSkinCollection(const char* id) : CSkinCollectionBase(id)
{
}

void CSkinCollection::SetCount(int count)
{
    ChangeCount(count);
}

} // namespace SkinEngine
} // namespace Morvik
