#pragma once

#include "framework/foundation/core/CStopCheck.h"
#include "framework/graphics/IFont.h"

namespace Morvik {
namespace Graphics {

// The system's user-interface font, with one more reference the caller releases.
NativeFontRef GetSystemUIFont();
// The default font of texts and skins: a process-wide shared font of the
// system's user-interface font.
IFont& GetDefaultUIFont();
// Sets the font system up on a thread of its own (once): its first set-up
// may take seconds, which a stop must not wait on.
void BeginFontSetUp();
// Waits for the font system's set-up (begun here when it was not), a font
// set-up phase of the stop check: false once the stop is asked (the set-up
// goes on), or when it failed. Fonts made after true do not wait.
bool AwaitFontSetUp(const Core::CStopCheck& stop);
// Loading private font files is not offered here: always false.
bool LoadPrivateFontFile(const char* path);
// Does nothing.
void UnloadPrivateFontFile(const char* path);

} // namespace Graphics
} // namespace Morvik
