#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/IConstCollection.h"
#include "framework/foundation/containers/ICount.h"

namespace Morvik {
namespace DataModel {

// A collection whose count is set from outside.
class ICollection : public virtual IConstCollection, public virtual Containers::ICount
{
};

} // namespace DataModel
} // namespace Morvik
