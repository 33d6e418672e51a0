#pragma once

#include <memory>

#include "framework/foundation/serialization/CXmlDataObject.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The factory bank at path, read by every core of the process from one parse
// while the file holds the same bytes: each instance a host made parsed the
// whole bank again (a bank of a thousand entries took tens of milliseconds
// each time). The document is only read; each reader takes a stream of its
// own (CXmlDataObject::NewReader). Null when path holds no document, and
// when stop answered yes while it was read (nothing of it is kept then).
std::shared_ptr<const Serialization::CXmlDataObject> ReadSharedFactoryBank(
    const char* path, const Core::CStopCheck& stop);

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
