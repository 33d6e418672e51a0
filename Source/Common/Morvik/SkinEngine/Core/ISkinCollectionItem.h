#pragma once

#include "framework/foundation/core/IDisconnect.h"

namespace Morvik {
namespace SkinEngine {

// One item built by a collection's item factory.
class ISkinCollectionItem : public virtual Core::IDisconnect
{
};

} // namespace SkinEngine
} // namespace Morvik
