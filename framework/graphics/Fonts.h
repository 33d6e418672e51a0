#pragma once

#include "framework/graphics/IFont.h"

namespace Morvik {
namespace Graphics {

// The system's user-interface font, with one more reference the caller releases.
NativeFontRef GetSystemUIFont();
// The default font of texts and skins: a process-wide shared font of the
// system's user-interface font.
IFont& GetDefaultUIFont();
// Loading private font files is not offered here: always false.
bool LoadPrivateFontFile(const char* path);
// Does nothing.
void UnloadPrivateFontFile(const char* path);

} // namespace Graphics
} // namespace Morvik
