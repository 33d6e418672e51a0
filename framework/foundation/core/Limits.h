#pragma once

#include <cstdint>

// What outside input may ask of the process, every bound in one list. A skin
// is outside input: it declares little and can ask for much, so each of its
// costs has a bound, past which the work stops with a message told once
// (CLimitNotice). The README's table of limits is made from this file by
// scripts/limits.sh: a comment before a constant is its reason there.
namespace Morvik {
namespace Limits {

// Skin elements open inside each other; a deeper one is left out with its
// content. Far deeper than a hand-written skin, shallow enough for the
// recursive builders' stacks.
constexpr int kSkinElementDepth = 1000;
// Nesting at which the rest of a skin file is not read: what lies deeper than
// the element depth is left out anyway, and the reader holds memory for every
// level open (a million levels took half a gigabyte).
constexpr int kSkinReadDepth = 100 * kSkinElementDepth;
// Skin files open inside each other through INCLUDE.
constexpr int kSkinIncludeDepth = 64;
// Entity references a skin document may expand before the reader stops it.
constexpr int kSkinEntityExpansions = 10000;
// Template nesting at which a self-instantiating template is refused.
constexpr int kSkinInstantiationDepth = 255;
// Nested replays of recorded content above which no further template is
// instantiated, so that templates instantiating each other cannot exhaust the
// stack.
constexpr int kSkinReplayDepth = 2000;
// Aliases a skin's definition may chain (its own link included): the dispatch
// follows each chain for every element that names it.
constexpr int kSkinAliasChain = 64;
// Skin elements after templates, repeats and includes; also the largest REPEAT
// count. Each may become a widget: as many as a host builds within seconds and
// a few hundred megabytes.
constexpr int kSkinElements = 100000;
// Skin elements recorded into templates and REPEAT bodies, which live as long
// as their template does.
constexpr int kSkinRecordedElements = 50000;
// Steps of the skin's macro layer (elements, repeat iterations, template
// instances, aliases followed, empty ones too): empty bodies produce no
// element, so only this bounds their repetition.
constexpr int64_t kSkinIterations = 1000000;
// Characters of the formulas a skin compiles together (REPEAT counts and
// starts, VARIABLE formulas, the model's formula objects and links), each
// counting kFormulaOverhead more: under a second of compiling, tens of
// thousands of the formulas authors write.
constexpr int64_t kSkinFormulaCharacters = 1024LL * 1024;
// Characters a formula counts for beyond its own: its set-up, whatever its
// length.
constexpr int64_t kFormulaOverhead = 16;
// Bytes of one attribute value of a skin: a long path or formula fits many
// times over.
constexpr int kSkinAttributeBytes = 64 * 1024;
// Bytes of attribute values of a skin's elements together (counted again after
// variables are substituted), so that a skin cannot fill memory with copies.
constexpr int64_t kSkinAttributeTextBytes = 64LL * 1024 * 1024;
// Characters an internal entity of a skin document expands to: an entity that
// expands to entities would otherwise grow exponentially.
constexpr int kSkinEntityCharacters = 4096;
// Characters of a formula: longer ones are refused before any allocation in
// proportion to their size.
constexpr int kFormulaCharacters = 64 * 1024;
// Parentheses nested in a formula, which the recursive recogniser handles a
// stack frame each.
constexpr int kFormulaParenthesisDepth = 256;
// Depth of a formula's tree, so that neither building nor evaluating it runs
// out of stack.
constexpr int kFormulaTreeDepth = 512;
// Messages a skin's parse report lists (errors first): a skin can log one for
// each of its elements, and 99,000 took seconds and gigabytes to show.
constexpr int kSkinReportMessages = 100;
// Bytes each listed message is cut to: room for a whole path and its words.
constexpr int kSkinReportMessageBytes = 8 * 1024;

// Items of one collection of a skin or its model; each item builds a model and
// replays the collection's content.
constexpr int kCollectionItems = 1024;
// Items of all collections of a skin and its model together, nested ones
// counted: without a common bound nested collections multiply each other.
constexpr int kSkinCollectionItems = 4 * kCollectionItems;
// Macro steps the collections' items may run together: as many as one parse.
constexpr int64_t kCollectionIterations = kSkinIterations;
// Elements the collections' items may produce together: half a parse's, so a
// skin at its own limit with collections at theirs still loads within seconds.
constexpr int64_t kCollectionElements = kSkinElements / 2;
// Characters of formulas the collections' items may compile together: as many
// as one parse.
constexpr int64_t kCollectionFormulaCharacters = kSkinFormulaCharacters;

// Steps each model name may take free when matched to the exposure patterns
// (ids holding "*"): what a name of a few hundred characters among a few live
// stars takes.
constexpr int64_t kExposureFreeStepsPerName = 512;
// Steps past the free ones all names may take together: about a second of
// matching, where hostile patterns could take hours.
constexpr int64_t kExposureSteps = 128LL * 1024 * 1024;

// Pixels of a picture, window or widget (64 MB decoded); a larger picture does
// not load, a larger window or widget is cut down. The platform's image
// decoder holds the same bound.
constexpr int64_t kPicturePixels = 4096LL * 4096;
// The longest side of a picture, window or widget, within those pixels.
constexpr int kPictureSide = 16384;

// Pixels of pictures a frame (one paint of a native view) covers inside the
// clip: eight pictures of the largest window (4096 x 4096).
constexpr int64_t kFramePicturePixels = 8LL * 4096 * 4096;
// Bytes of text a frame lays out: a thousand long texts cost seconds a paint.
constexpr int64_t kFrameTextBytes = 256LL * 1024;
// The tallest font whose characters cost a byte each of a frame's text: a
// taller one's glyphs take the square of the times it is taller to draw.
constexpr int kFrameTextFontHeight = 64;
// Work a frame's graphs and 3D views may do, in pixels written: a sample drawn
// as a line counts 16, a 3D curve's position 32, a pixel a 3D view renders 4;
// the 3D views of one window paint share it. Four graphs of the most samples
// one may take, about a second of work.
constexpr int64_t kFrameGraphWork = 4096LL * 4096;
// Pixels of translucent layers a frame makes: as many as it may cover with
// pictures.
constexpr int64_t kFrameLayerPixels = kFramePicturePixels;
// Pixels of translucent layers held at once (nested layers together): two of
// the largest window, 128 MB.
constexpr int64_t kFrameHeldLayerPixels = 2LL * 4096 * 4096;
// Bytes the kept bitmaps (buffered widgets, views' back buffers, stretched
// pictures) of the process hold together: two bitmaps of the largest window.
constexpr int64_t kKeptBitmapBytes = 128LL * 1024 * 1024;
// Bytes of a text that are measured and drawn (cut before a character): more
// than a window can show on one line, and a long text costs what a page does.
constexpr int kDrawnTextBytes = 4096;

} // namespace Limits
} // namespace Morvik
