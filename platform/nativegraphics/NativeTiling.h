#pragma once
// Stand-in for the tiled drawing of Quartz 2D's contexts.
#include "platform/nativegraphics/NativeContext.h"

// Fills the clip with copies of the image, each scaled into a rectangle of the
// size given, one of them placed (upright) in the rectangle itself: one paint
// of a repeating pattern, whatever the number of copies.
void NativeContextDrawTiledImage(NativeContextRef context, const NativeRect& rect, NativeImageRef image);
