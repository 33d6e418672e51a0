#pragma once
// Stand-in for the fonts and text lines of Core Text, over FreeType and
// fontconfig through cairo. One point is one user unit is one pixel;
// metrics are unhinted and unrounded.
#include "platform/nativegraphics/NativeImage.h"

#include <cstddef>
#include <cstdint>

typedef struct NativeFont* NativeFontRef;

// Symbolic traits of a font.
enum : uint32_t
{
    kNativeFontItalicTrait = 1,
    kNativeFontBoldTrait = 2
};

// The largest font size made: a glyph larger than the largest picture has
// no use, and far larger sizes leak inside the rasteriser.
constexpr double kNativeFontMaxSize = 16384.0;

// Families not installed (aliases such as "sans-serif" among them) matched by
// name: each costs a match, and a skin may name thousands of them. Past these,
// the rest take the default face.
constexpr size_t kNativeFontMaxFamiliesNotInstalled = 256;

// How often a wait for the font system's set-up asks its stop.
constexpr int kNativeFontSetUpAskMs = 10;

// Sets the font system up on a thread of its own, once (its first set-up may
// take seconds: it reads every font's cache, or every font when there is
// none); later calls do nothing. Fonts made before it ends wait for it.
void NativeFontBeginSetUp();
// Waits for the font system's set-up (begun here when it was not): true when
// it is ready, false when it failed or once stop(context) (asked every
// kNativeFontSetUpAskMs, may be null) answers true, the set-up going on.
bool NativeFontAwaitSetUp(NativeStopProc stop, void* context);

// A font of the family at the size in points. An unknown or empty family
// takes fontconfig's best match, never nothing; null only when fontconfig
// has no font at all or the size is not positive, finite and at most
// kNativeFontMaxSize.
NativeFontRef NativeFontCreateWithName(const char* family, double size);
// A copy with the traits: the bits of value under mask are set or cleared;
// size 0 keeps the size. Null when the font is null.
NativeFontRef NativeFontCreateCopyWithSymbolicTraits(NativeFontRef font, double size, uint32_t value, uint32_t mask);
// The system's user-interface font: DejaVu Sans at 13 points.
NativeFontRef NativeFontCreateUIFont();
// Adds a reference; returns the font. Null is ignored.
NativeFontRef NativeFontRetain(NativeFontRef font);
// Drops a reference; the last one frees the font.
void NativeFontRelease(NativeFontRef font);
// The number of references (0 for null).
int32_t NativeFontGetRetainCount(NativeFontRef font);
// The size in points (0 for null).
double NativeFontGetSize(NativeFontRef font);
// The symbolic traits the font was asked for (0 for null).
uint32_t NativeFontGetSymbolicTraits(NativeFontRef font);
// The family name of the face actually used (empty for null); owned by the font.
const char* NativeFontGetFamilyName(NativeFontRef font);

// Typographic bounds of one line of UTF-8 text: the sum of the advances,
// the ascent and the descent (positive below the baseline). False, with
// zeros, for a null font, a null text or text that is not valid UTF-8.
bool NativeFontMeasureLine(NativeFontRef font, const char* text, double* width, double* ascent, double* descent);
// The height of the inked glyph bounds of the line (0 when nothing is inked).
double NativeFontGetLineInkHeight(NativeFontRef font, const char* text);
// True when the text is not null and valid UTF-8.
bool NativeTextIsValid(const char* text);
