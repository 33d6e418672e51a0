#pragma once

#include <cstdint>

// What outside input may ask of the process, every bound in one list. A skin
// is outside input: it declares little and can ask for much, so each of its
// costs has a bound, past which the work stops with a message told once
// (CLimitNotice). The README's table of limits is made from this file by
// scripts/limits.sh: a comment before a constant is its reason there.
//
// Bounds kept beside their code on purpose: the platform's stand-ins include
// only each other (cmake/CheckLayers.cmake), so the stand-in host plughost
// keeps its own (RegularFile.h kMaxUserFileBytes: bytes of a state, events or
// skin file named on its command line; CSoundFile.cpp kMaxChannels: channels of
// a sound file; FicPlugInGraph.h kFicMaxFrameCount: frames of a block asked
// with --block; CPlugInInstance.cpp kMaxChunkSize: bytes of a chunk a plug-in
// announces; CPlugInManagerHost.cpp kMaxDataSize: bytes of a graph data object
// a plug-in registers), and so does the platform's image decoder
// (NativeImage.h: its bytes of a picture file are kPictureFileBytes, which
// ImageFile.cpp holds equal, and its picture sizes kPicturePixels and
// kPictureSide, which LayoutLimits.h holds equal).
// Bounds on what the plug-in's own code answers are not on outside input and
// stay beside their code too (CAdaptorPlugIn.cpp kMaxExtraBuses: the extra
// buses a process of the plug-in says it has).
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
// Bytes of one skin file the skin engine reads (a skin, an include, a model):
// their reading takes about 0.6 s of a load (kSkinFileByteNanoseconds a
// byte), what they build the rest of its second (20 MB of commented strips of
// widgets took 0.96 to 1.04 s of one core on a loaded machine, 32 MiB 1.7 s); a larger file
// is refused before any of it is read (a 1 GB include took 87 s and 2 GB, the
// reader holding a comment whole). A file in Shift_JIS, Big5, GBK or GB18030
// is read into UTF-8 first, up to three times its bytes: that UTF-8 is bounded
// alike, and its bytes past the file's are charged to the load as a file's.
constexpr int64_t kSkinFileBytes = 16LL * 1024 * 1024;
// Bytes of skin files one parse reads together (the skin's own and its
// includes, one read again counted again): a skin at the file bound and
// includes as large again, where includes repeated in a loop read gigabytes.
constexpr int64_t kSkinBytes = 2 * kSkinFileBytes;
// Bytes a skin file's reading, kept between a load's two passes so the second
// does not read the file again, holds for each byte of the file (and
// kSkinReadingSlackBytes more): what an author writes keeps far less, its
// comments left out, and a file whose entities expand past it is read again
// instead.
constexpr int kSkinReadingBytesPerFileByte = 2;
// Bytes a skin file's reading may hold beyond its share of the file's bytes:
// room for the few events of a file of a few bytes.
constexpr int kSkinReadingSlackBytes = 4096;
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
// count. Each may become a widget: as many as a host builds within 5 s on a
// loaded machine and a few hundred megabytes (twice as many took up to 8.5 s),
// far more than a skin an author writes holds.
constexpr int kSkinElements = 50000;
// Skin elements recorded into templates and REPEAT bodies, which live as long
// as their template does: half a parse's, what a template replayed once can
// hold (its elements count when read and again when replayed).
constexpr int kSkinRecordedElements = kSkinElements / 2;
// Steps of the skin's macro layer (elements, repeat iterations, template
// instances, aliases followed, empty ones too): empty bodies produce no
// element, so only this bounds their repetition.
constexpr int64_t kSkinIterations = 1000000;
// Characters of the formulas a skin compiles together (REPEAT counts and
// starts, VARIABLE formulas, the model's formula objects and links), each
// counting kFormulaOverhead more: two or three seconds of compiling at
// most, tens of thousands of the formulas authors write.
constexpr int64_t kSkinFormulaCharacters = 1024LL * 1024;
// Characters a formula counts for beyond its own: its set-up, whatever its
// length.
constexpr int64_t kFormulaOverhead = 16;
// Bytes of one attribute value of a skin: a long path or formula fits many
// times over.
constexpr int kSkinAttributeBytes = 64 * 1024;
// Attributes of one element of a skin: real elements have a few dozen, and
// the XML reader's time grows with the square of one element's attributes.
constexpr int kSkinElementAttributes = 1024;
// Attributes of a skin's elements together (templates, repeats and includes
// counted): each costs the reader and the dispatch however short, and a file
// of elements at kSkinElementAttributes took over a second to read. Ten
// thousand widgets of a dozen attributes each use an eighth.
constexpr int64_t kSkinAttributes = 1000000;
// Bytes of attribute values of a skin's elements together (counted again after
// variables are substituted), so that a skin cannot fill memory with copies.
constexpr int64_t kSkinAttributeTextBytes = 64LL * 1024 * 1024;
// Characters an internal entity of a skin document expands to: an entity that
// expands to entities would otherwise grow exponentially.
constexpr int kSkinEntityCharacters = 4096;
// Characters of an entity's name that a skin document's entity reference is
// looked for with: far longer than a name an author writes, and no reference
// is searched for past it.
constexpr int kSkinEntityNameCharacters = 256;
// Characters of a formula: longer ones are refused before any allocation in
// proportion to their size.
constexpr int kFormulaCharacters = 64 * 1024;
// Parentheses nested in a formula, which the recursive recogniser handles a
// stack frame each.
constexpr int kFormulaParenthesisDepth = 256;
// Depth of a formula's tree, so that neither building nor evaluating it runs
// out of stack.
constexpr int kFormulaTreeDepth = 512;
// Operations one evaluation of a model's formula may take with the curves and
// surfaces it uses, which multiply (five curves each using the one before 200
// times took 3e11 an evaluation): as many as a formula of the longest text
// takes alone. A curve or surface that would take it past them is used as 0.
constexpr double kFormulaOperations = kFormulaCharacters;
// Bytes a skin load keeps of the formulas it compiled (parsed trees, the ids
// they name, why they failed) so that the elements repeating a formula share
// one parse: a thousand formulas of the length authors write fit; the ones
// past it are parsed for each element, as they were before anything was kept.
constexpr int64_t kSkinFormulaCacheBytes = 1024LL * 1024;
// Messages a skin's parse report lists (errors first): a skin can log one for
// each of its elements, and a hundred thousand took seconds and gigabytes to
// show.
constexpr int kSkinReportMessages = 100;
// Bytes each listed message is cut to: room for a whole path and its words.
constexpr int kSkinReportMessageBytes = 8 * 1024;
// File searches the skin parser remembers in one load (the ones past it are
// not): a picture knob makes fifteen (five states, each with its mask and
// mouse mask), so this holds the searches of 4,000 different pictures, and a
// skin naming a different picture in every element keeps a bounded memory.
constexpr int kSkinRememberedSearches = 65536;
// Bytes of names and paths the remembered searches hold: long picture names
// fill it before the count does.
constexpr int kSkinRememberedSearchBytes = 16 * 1024 * 1024;
// Answers whether a file exists that the skin parser keeps in one load; the
// paths past it are asked of the file system each time.
constexpr int kSkinExistenceAnswers = 16384;
// Folders a skin load lists to answer its searches; the files of the others
// are asked of the file system one by one.
constexpr int kSkinListedFolders = 4096;
// Names a listed folder may hold; a fuller one is not listed.
constexpr int kSkinListedFolderNames = 8192;
// Names the listed folders of a skin load hold together.
constexpr int kSkinListedNames = 65536;

// Items of one collection of a skin or its model; each item builds a model and
// replays the collection's content.
constexpr int kCollectionItems = 1024;
// Items of all collections of a skin and its model together, nested ones
// counted: without a common bound nested collections multiply each other.
constexpr int kSkinCollectionItems = 4 * kCollectionItems;
// Macro steps the collections' items may run together: as many as one parse.
constexpr int64_t kCollectionIterations = kSkinIterations;
// Elements the collections' items may produce together, each one charged to
// the load besides (kCollectionElementNanoseconds, a widget's and its texts'
// costs on top): as many persistent values as a load builds with their values
// applied from a session (kStateValueNanoseconds), the items at their bound
// beside them, rounded down, so that what the skin writes reads back. An
// item's parameter costs less than a FOREACH row's widget (callgrind,
// unoptimised: 40,200 instructions against a TEXT's 127,900), so this binds
// the dearest use; a bank of 1,024 items of 20 parameters listed by a FOREACH
// a row per item holding two widgets, refused at 25,000, loads.
constexpr int64_t kCollectionElements = 30000;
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

// Listener runs one change of a model may set off through its links,
// connections and what they notify: a change reaching every object of the
// largest skin several times over, where two links on every edge of a ring of
// fifty parameters never end.
constexpr int64_t kModelChangeSteps = 1000000;
// Listener runs of a model's links made or resumed together, each link's first
// transfer counted.
constexpr int64_t kModelWiringSteps = 8 * kModelChangeSteps;
// Bytes of history the recorders over time of one model hold together: a few
// dozen recordings of a minute at a millisecond, where three hundred of the
// longest a skin may ask for took 2.5 GB.
constexpr int64_t kModelRecorderBytes = 64LL * 1024 * 1024;
// What each persistent value of a model counts of kSkinStateBytes beside its
// name: more than a parameter's or a collection count's entry of a state
// writes around the name (numbered tags, number: at most 80), so that two
// models' states at the bound are no more values than a preset's load applies
// (kPresetValues). Their file's parse is charged beside them, and a preset of
// both at the bound (548,520 XML nodes in 14.5 MB) passes a load's budget by
// its parse alone: such a load costs 4.1e9 instructions. So a state whose
// preset its load would refuse is not saved as one, said.
constexpr int kStateValueBytes = 150;
// Bytes the persistent values of a skin's model, or of the plug-in's, may
// write into a session state, each value counting kStateValueBytes and its
// name as written: some 55,000 persistent values of short names fit, a
// skin's collections at their bounds and as many parameters again. A value
// past them is not kept: the skin is refused (items a collection builds later
// leave it out and say so on stderr), so that every state written reads back.
constexpr int kSkinStateBytes = 8 * 1024 * 1024;
// Points of one recorded ring (a recorder's or swept values' history): owners
// ask for a few hundred; a larger request is bounded here and a larger stored
// ring refused.
constexpr int kRecordedRingPoints = 1024 * 1024;
// Functions of a stored list of the math library's aggregates (operations,
// compositions) read from saved state: a larger list is refused.
constexpr int kStoredFunctionListItems = 65536;

// Pixels of a picture, window or widget (64 MB decoded); a larger picture does
// not load, a larger window or widget is cut down. The platform's image
// decoder holds the same bound.
constexpr int64_t kPicturePixels = 4096LL * 4096;
// The longest side of a picture, window or widget, within those pixels.
constexpr int kPictureSide = 16384;
// Bytes of a picture file: one of kPicturePixels with alpha stored without
// compression fits (67.2 MB), and reading the worst file of that size (stored
// noise) costs the decoder under a second of one core (2 to 3 ns a byte and
// its pixels more: kPictureByteNanoseconds, kPicturePixelNanoseconds; its
// chunks are bounded too). The platform's image decoder holds the same bound.
constexpr int64_t kPictureFileBytes = 72LL * 1000 * 1000;
// Bytes of the picture files a skin's load decodes together (masks counted,
// each file once by its device and file numbers, however it is named, those
// the process holds already not counted): as much as the largest picture
// file, so that a skin's pictures together cost what one may; a picture past
// it is left out alone, said once in the skin's report, and the skin loads
// without it. A skin of pictures as authors compress them holds many.
constexpr int64_t kSkinPictureBytes = kPictureFileBytes;
// Nanoseconds of one core a load may cost, each piece at its measured cost
// below: the bytes of the files it reads (a skin's skin files, includes and
// pictures with their pixels; the plug-in's model file; the preferences file,
// in a load of its own) and what it builds from them (elements dispatched,
// widgets made, texts held and laid out, collection items and their elements,
// those of FOREACH items too, formulas compiled, the model's links' first
// transfers). Each kind's bound holds alone; together they
// took seconds. Past it the file is not read, or nothing more is built, said
// naming the file, and the load fails: a picture is left out alone, the skin
// loading without it.
// Fonts are not loaded from files here.
constexpr int64_t kLoadNanoseconds = 1000LL * 1000 * 1000;
// Instructions of one core a nanosecond: the one rate at which what callgrind
// counts of a piece of a load (valgrind --tool=callgrind, whose counts repeat
// where times do not) becomes its charge below. A loaded core of this machine
// runs about three; its fastest runs of some loads ran up to seven.
constexpr int64_t kInstructionsPerNanosecond = 3;
// Nanoseconds a byte of a skin file costs a skin's load (read, parsed twice)
// beyond what it builds, charged apart below: measured with callgrind at
// kInstructionsPerNanosecond, a skin of ordinary content at the file
// bound (the skin factory benchmarks' LargeSkinLoad, 16.71 MB) cost 3.28e9
// instructions a load (1,095 ms), of which its builds were charged 494 ms:
// 35.9 ns a byte beyond them, rounded up. A file of elements at the attribute
// bound (ElementsAtTheAttributeBoundLoad), all of whose cost is its reading,
// took 531 ms of a loaded core (3.81e9 instructions, 76 ns a byte at the one
// rate): its attributes are charged apart (kSkinAttributeNanoseconds), and
// such a file is refused before it is read; a byte of an attribute's value
// costs 36.2 ns (AttributeSparseElements). With what it builds, its
// formulas, bindings and attributes too (one in 65 bytes), ordinary content
// is charged about 105 ns a byte: a file of 7 MB of it loads (738 ms), one of
// 16 MiB does not.
constexpr int64_t kSkinFileByteNanoseconds = 36;
// Nanoseconds each attribute of a skin file's tags costs a skin's load beside
// its bytes (read, kept, and dispatched in both passes), counted by the
// file's pre-scan and charged before the reader reads any: the charge
// benchmarks' 200 TEXTs of kSkinElementAttributes short attributes
// (AttributeDenseElements, 1.01e9 instructions) cost 3,954 instructions an
// attribute more than TEXTs of the same bytes in one attribute each
// (AttributeSparseElements, 2.03e8; at 8 attributes a TEXT 2,885 each).
// Some 600,000 attributes of short names fit a load.
constexpr int64_t kSkinAttributeNanoseconds = (3954 + kInstructionsPerNanosecond - 1) / kInstructionsPerNanosecond;
// Nanoseconds each attribute a REPEAT or a template's replay hands an element
// costs a skin's load, each time it is handed, in either pass (what a file's
// reading hands is charged with the file, kSkinAttributeNanoseconds): the
// charge benchmarks' TEXT of kSkinElementAttributes short attributes
// replayed 200 times (ReplayedDenseElements, 7.39e8 instructions) cost 1,702
// instructions an attribute handed more than the TEXT of the same bytes in
// one attribute (ReplayedSparseElements, 4.31e7).
constexpr int64_t kReplayedAttributeNanoseconds = (1702 + kInstructionsPerNanosecond - 1) / kInstructionsPerNanosecond;
// Nanoseconds a pixel of a picture costs a skin's load, the pixels its file's
// header tells: the skin factory benchmarks' picture of one colour of the most
// pixels (PictureOfOneColourLoad, 76 kB decoded to 16.8 million pixels), whose
// decoding costs what its pixels do whatever its bytes: 1.63e9 instructions
// (callgrind), 97 a pixel, rounded up. Three knob strips of 2048 x 4096 fit a
// load.
constexpr int64_t kPicturePixelNanoseconds = (97 + kInstructionsPerNanosecond - 1) / kInstructionsPerNanosecond;
// Nanoseconds a byte of a picture file costs a skin's load besides its pixels:
// the skin factory benchmarks' picture of noise of the most pixels
// (PictureOfNoiseLoad: 67 MB in 155 ms, less than the one colour's pixels
// alone), all of it counted as its bytes'.
constexpr int64_t kPictureByteNanoseconds = 3;
// Nanoseconds a byte of the plug-in's model file costs its load: the model
// benchmarks' commented parameters (BM_LoadLargeModelFile) and a file of
// elements at the attribute bound (16 ns a byte each; 27 on a machine loaded
// more). Its parses' own bound on bytes keeps a model's load well within.
constexpr int64_t kModelFileByteNanoseconds = 17;
// Nanoseconds a skin's load is charged for each element reaching either pass's
// dispatch (templates, repeats and includes counted), beside its bytes: a
// VARIABLE, which makes nothing else, cost 20,900 instructions a load. What a
// load builds is measured so, with callgrind beyond an empty skin's editor, at
// kInstructionsPerNanosecond (10,000 TEXTs of 300 characters, 2.1e9
// instructions, took 0.55 to 0.85 s of one loaded core's user and system time).
constexpr int64_t kSkinElementNanoseconds = 3500;
// Nanoseconds a skin's load is charged for each widget it makes, beside its
// element: an IMAGE_PARAM_KNOB cost 32,700 instructions more than a VARIABLE.
constexpr int64_t kSkinWidgetNanoseconds = 11000;
// Nanoseconds a skin's load is charged for each byte of text a widget lays out
// when it is made (a side not given is measured; at most kDrawnTextBytes a
// text): 1,000 TEXTs of 300 characters cost 131,000 instructions a TEXT more
// measured than with both sides given.
constexpr int64_t kSkinTextByteNanoseconds = 146;
// Nanoseconds a skin's load is charged for each byte of a text widget's value,
// laid out or not (its file's bytes are charged apart): through a REPEAT,
// TEXTs of 4,000 characters with both sides given cost 81,700 instructions
// each, of one character 32,200.
constexpr int64_t kSkinTextValueByteNanoseconds = 5;
// Nanoseconds a load is charged for each item of a collection it builds, beside
// its content's elements: 500 items of one persistent parameter cost 176,500
// instructions an item, of three 267,300, so 131,000 the item.
constexpr int64_t kCollectionItemNanoseconds = 44000;
// Nanoseconds a load is charged for each element of a collection's item: 1,024
// items of 20 persistent parameters cost 1,158,000 instructions an item, 51,300
// a parameter beside the item's own.
constexpr int64_t kCollectionElementNanoseconds = 17100;
// Nanoseconds a load is charged for each character of a formula it compiles,
// in either pass (kFormulaSetUpCharacters more a formula): through a skin's load
// (the skin factory benchmarks' LongFormulas), formulas of the longest text
// of the shape that costs the compiler most ("1+a+a+...") cost 4,617
// instructions a character beside their bytes ("1+1+..." 3,170 compiled
// alone); "1+0" 48,300 in all. Formulas at kSkinFormulaCharacters cost more
// than a load may: past what the load has left the parse ends, said naming
// the file.
constexpr int64_t kFormulaCharacterNanoseconds = (4617 + kInstructionsPerNanosecond - 1) / kInstructionsPerNanosecond;
// Characters a formula's compile is charged to its load for beyond its own, at
// kFormulaCharacterNanoseconds: its set-up, whatever its length. Through a
// skin's load (beside its VARIABLE's), compiling "1" cost 12,000 instructions,
// "1+1+1+1+1" 42,400, "$index$*2+1" 25,500 (10,000 VARIABLEs' formulas in both
// passes, the skin factory benchmarks' ShortFormulas).
constexpr int64_t kFormulaSetUpCharacters = 2;
// Nanoseconds a load is charged for each character of a formula a skin's model
// compiled before in the same form (kFormulaSetUpCharacters more a formula):
// built again from the tree the load kept, not parsed. 300 parameters of one
// formula of 900 characters ("1+p+p+...") cost 695,000 instructions each in
// the parse, 772 a character ("p*2+1" 3,600 in all); the pre-parse only looks
// them up, 4 a character, and is charged nothing for it. A formula past what
// the load keeps costs its compile again.
constexpr int64_t kKeptFormulaCharacterNanoseconds = (772 + 2) / kInstructionsPerNanosecond;
// Nanoseconds a load is charged for each step its model's links' first
// transfers take as they are made (kModelWiringSteps): a chain of 2,000 links
// declared from its end, each link made transferring down the chain made
// before it, cost 850 million instructions more than the chain declared in
// its order for 4 million steps more (the skin factory benchmarks'
// LinkChainFromItsEnd, LinkChainInItsOrder), 213 a step. The links of a load
// may take as many as it has left; the rest of their first transfers are
// dropped, said once. So are their transfers as they resume when a state is
// applied as part of a load (a session's, or a host's handed the loaded
// skin): that chain's parameters persistent, given a session setting each,
// resumed in 1.2 billion instructions for 8 million steps, 150 a step
// (LinkChainResumed).
constexpr int64_t kModelWiringStepNanoseconds = (213 + kInstructionsPerNanosecond - 1) / kInstructionsPerNanosecond;
// Listener runs that an item a collection builds once the skin is loaded takes from the change that builds it
// (kModelChangeSteps): one change may build every item a skin may hold twice over, and counts that keep moving each
// other inside one change build no more (a few hundred milliseconds of items), not as many as its listener runs.
constexpr int64_t kCollectionItemChangeSteps = kModelChangeSteps / (2 * kSkinCollectionItems);
// Collection updates nested inside each other on one thread, past which no count is raised until the outer ones
// end: counts that raise each other inside each other's change would otherwise nest until the stack runs out
// (about forty calls deep each). Far more than collections nest in a skin.
constexpr int kCollectionUpdateNesting = 64;
// Nanoseconds a load is charged for each binding of a widget to a model
// object (param_id and its kin) it makes, beside the widget: its first
// update. A skin window's bank of 1,024 rows of two texts that size
// themselves, each in a view of its own, bound to their item's parameters
// (the skin window benchmarks' BoundBankRows), cost 41,400 instructions a
// binding more to load than the rows unbound (73,000 more to close, not
// charged: closing follows a load); a text bound in a skin alone 15,300.
constexpr int64_t kSkinBindingNanoseconds = (41400 + kInstructionsPerNanosecond - 1) / kInstructionsPerNanosecond;
// Nanoseconds a load is charged for each value a session or preset gives a
// skin's model, applied as the skin loads: a session of 1,024 items of 20
// persistent parameters (20,480 values, 1.3 MB) cost 25,900 instructions a
// value (callgrind: the session's reading and its values applied; 24,576
// values of collections at their bounds 25,800), 8,600 ns at kInstructionsPerNanosecond.
constexpr int64_t kStateValueNanoseconds = 9000;
// Nanoseconds a preset's load is charged for each number, text or block of
// its file that the state reads: a skin's entry reads two, its name and its
// number, and costs kStateValueNanoseconds.
constexpr int64_t kPresetValueNanoseconds = kStateValueNanoseconds / 2;
// Nanoseconds a preset's load is charged for each value of the state it keeps
// to go back to (written into a document, then torn down): 97,000 numbers
// kept cost 5,550 instructions each (callgrind: 4,000 written, 1,550 torn
// down), 1,850 at kInstructionsPerNanosecond.
constexpr int64_t kPresetKeptValueNanoseconds = 1850;
// What a preset file's parse is charged, before it is made, whatever of it
// the state reads (its check counts them): measured with callgrind, check,
// parse and the document's teardown, at kInstructionsPerNanosecond. Each
// byte the parser reads: 16 MB of one text cost 140 instructions a byte (16
// MB of white space between elements 75).
constexpr int64_t kPresetByteNanoseconds = 47;
// Each XML node (an element, attribute, text, comment or other markup) beside
// its bytes: 400,000 empty elements cost 1,672 instructions each beside their
// bytes (texts 1,657, comments 657, CDATA sections 445).
constexpr int64_t kPresetNodeNanoseconds = 560;
// Each level a node stands at, the document's children at one: the parser
// walks up to the document from each; 400,000 empty elements at level 128
// cost 39.7 instructions a level more.
constexpr int64_t kPresetNodeLevelNanoseconds = 14;
// Each check of an attribute against an earlier one of its element: 4,000
// elements of 100 attributes (19.8 million checks) cost 48.6 instructions a
// check beside their nodes and bytes.
constexpr int64_t kPresetAttributeCheckNanoseconds = 17;
// Values a preset's load may apply (each number, text or block of its file
// that the state reads) when nothing else is charged, as a factory preset's
// apply from its bank parsed before: its load is charged
// kPresetValueNanoseconds a value against kLoadNanoseconds, and a file of more
// is refused whole, the state kept. A file's load has less: its parse is
// charged first.
constexpr int64_t kPresetValues = kLoadNanoseconds / kPresetValueNanoseconds;
// Nanoseconds a byte of the global preferences file costs the creation of
// every plug-in that reads it, in a load of its own: 4 MiB of short elements
// cost 598 instructions a byte (a comment 145). A larger file is not parsed:
// the defaults stand in for it, said on stderr.
constexpr int64_t kSettingsFileByteNanoseconds = 200;

// Magnitude of a coordinate worked out from many layout cells (sums of the
// sizes, margins, spacings and positions a skin sets, each within
// kPictureSide): a sum stops there, far from the int range.
constexpr int kLayoutCoordinate = 1 << 28;

// Pixels of pictures a frame (one paint of a window, all its views) covers
// inside the clip: eight pictures of the largest window (4096 x 4096).
constexpr int64_t kFramePicturePixels = 8LL * 4096 * 4096;
// Bytes of text a frame lays out: a thousand long texts cost seconds a paint.
constexpr int64_t kFrameTextBytes = 256LL * 1024;
// The tallest font whose characters cost a byte each of a frame's text: a
// taller one's glyphs take the square of the times it is taller to draw, and
// each size rasterises its glyphs anew (at 64, a skin's text in each of 16,384
// sizes drew glyphs for two seconds a frame).
constexpr int kFrameTextFontHeight = 16;
// What each pixel of a picture drawn scaled costs at least of a frame's picture
// pixels: filtering costs several copies. Drawn smaller, a pixel costs the
// source pixels its filter reads (how many times larger the source is on each
// axis, at most kFrameScaledFilterReach on each) at kFrameGatheredPixelCost
// each when that is more, so a picture costs at most twice its own pixels
// however small it is drawn: one within kPicturePixels drawn at any size up to
// the window fits in a frame. A stretched picture is scaled once for all its
// drawers of one size and kept, then costs the pixels it covers: a strip of
// thumbnails of one picture pays for one scaling. A tiled picture costs the
// area it covers, filled in one operation.
constexpr int64_t kFrameScaledPixelCost = 8;
// Source pixels on each axis the platform's filter reads at most for a pixel of
// a picture drawn smaller: one drawn smaller still reads no more.
constexpr int kFrameScaledFilterReach = 16;
// What each source pixel a picture's filter reads costs of a frame's picture
// pixels: about two copies.
constexpr int64_t kFrameGatheredPixelCost = 2;
// Samples a graph evaluates or draws in one drawing: sizes and rates come from
// skins and parameters.
constexpr int64_t kGraphSamples = 4LL * 1024 * 1024;
// Width or height of a graph, a grid or a ruler, and a ruler's step count: a
// larger one draws nothing, so that pixel arithmetic stays far from overflow.
constexpr int64_t kGraphExtent = 1LL << 24;
// Pixels of the bitmap a graph keeps for its image.
constexpr int64_t kGraphBitmapPixels = 4096LL * 4096;
// Work a frame's graphs and 3D views may do, in pixels written; the views of
// one window paint (drawn and 3D) share it. Four graphs of the most samples one
// may take, about a second of work.
constexpr int64_t kFrameGraphWork = 4096LL * 4096;
// What a graph's sample drawn as a line of its own costs of the frame's graph
// work: stroking a short segment takes about as long as writing sixteen pixels.
// A 3D curve's position counts two (its line and its band).
constexpr int64_t kFrameLineSampleCost = 16;
// Operations of a compiled formula (its nodes, the curves and surfaces it uses
// counted in) that add one to what evaluating it costs wherever work is
// bounded: a sample of a frame's graph work, a step of a model's change. Eight
// take about as long as writing a pixel; a colour map of 256 x 256 samples of a
// formula of thousands of terms, charged one a sample, painted for thirteen
// seconds, and a ring of links with such formulas took twenty seconds a change.
constexpr int64_t kFormulaOperationsPerWork = 8;
// What a pixel a 3D view renders costs of the frame's graph work: it is
// cleared, depth-tested, read back and copied.
constexpr int64_t kFrame3DPixelCost = 4;
// What a sample of a 3D colour surface costs of the frame's graph work: it is
// evaluated, coloured and meshed as a quadrilateral of four vertices, which
// takes about as long as a stroke (four tiny views of 2048 x 2047 samples each,
// charged one a sample, painted for six seconds).
constexpr int64_t kFrame3DSurfaceSampleCost = kFrameLineSampleCost;
// 3D views of the process that hold a GL context at once; the rest are not
// drawn. The contexts share one of the renderer's (when each made its own, at
// tens of milliseconds and 5 MB, 200 tiny views took 8 s and a gigabyte), but
// each holds its buffers and each view drawn after another sets its state up
// again; an editor shows a few, not dozens.
constexpr int k3DViewContexts = 32;
// Pixels of translucent layers a frame makes: as many as it may cover with
// pictures.
constexpr int64_t kFrameLayerPixels = kFramePicturePixels;
// Pixels of translucent layers held at once (nested layers together): two of
// the largest window, 128 MB.
constexpr int64_t kFrameHeldLayerPixels = 2LL * 4096 * 4096;
// Bytes the kept bitmaps (buffered widgets, views' back buffers, stretched
// pictures' scaled copies, one for each picture and size) of the process hold
// together: two bitmaps of the largest window.
constexpr int64_t kKeptBitmapBytes = 128LL * 1024 * 1024;
// Bytes every buffer drawing makes holds together (kept bitmaps, translucent
// layers, graphs' bitmaps, the bitmap of one paint, 3D views' render buffers at
// 16 bytes a pixel): five bitmaps of the largest window, so that a kind with no
// bound of its own stops here too.
constexpr int64_t kDrawBufferBytes = 320LL * 1024 * 1024;
// Font families not installed that are matched by name, each a search of the
// font library (a third of a millisecond: 17 s for a skin naming one in each of
// its elements); later ones take the default face. The platform's font matcher
// holds the same bound.
constexpr int kFontFamiliesNotInstalled = 256;
// Bytes of a text that are measured and drawn (cut before a character): more
// than a window can show on one line, and a long text costs what a page does.
constexpr int kDrawnTextBytes = 4096;

// Lines of a skin's name or designer in the About box: short texts, and the
// box stays on the screen.
constexpr int kAboutNameLines = 2;
// Characters of a skin's name or designer in the About box.
constexpr int kAboutNameCharacters = 120;
// Characters of a skin's version in the About box.
constexpr int kAboutVersionCharacters = 64;
// Lines of a skin's comment in the About box: a list of credits, with the
// whole box still on the screen.
constexpr int kAboutCommentLines = 20;
// Characters of a skin's comment in the About box: an ordinary credits text of
// a few hundred characters fits twice over.
constexpr int kAboutCommentCharacters = 800;
// Characters of a word of a skin's text in the About box: a line of the box,
// which breaks lines only between words.
constexpr int kAboutWordCharacters = 64;

// Bytes of a program name read from a preset, bank or session (cut before a
// character): what a preset file's name or the host's name field holds.
constexpr int kProgramNameBytes = 255;
// Bytes of the global skin path in the preferences file: the longest path
// (PATH_MAX), as the settings dialog's field takes; a longer one names no file
// and is neither read nor written.
constexpr int kPreferencesSkinPathBytes = 4096;

// Bytes of an XML document the data object reads (a preset, bank, settings or
// session state): a state holds the persistent values of the skin's model and
// the plug-in's, with room for the plug-in's parameters and settings.
constexpr int kXmlDocumentBytes = 2 * kSkinStateBytes + 1024 * 1024;
// Elements of such a document: the reader makes a node of each (a few hundred
// bytes, and a walk up to the document: its time grows with the elements
// times their nesting). A state's value writes three and counts at least
// kStateValueBytes, so two models' values at kSkinStateBytes make 336,000.
constexpr int kXmlDocumentElements = 1024 * 1024;
// Elements nested in such a document: the reader recurses once a level.
constexpr int kXmlDocumentNesting = 128;
// Attributes of one element of such a document: the reader checks each against
// every earlier one.
constexpr int kXmlElementAttributes = 256;
// Checks of an attribute against an earlier one of its element a document may
// ask of the reader, all elements together: about what a megabyte of the widest
// elements asks (seventeen megabytes of them took five seconds), far more than
// stored documents ask.
constexpr int64_t kXmlAttributeChecks = 32LL * 1024 * 1024;
// Entries of a chunk of the plug-in library's tagged values (the controls
// chunk, a value for each control; the MIDI connection's few): a plug-in has
// far fewer controls, where a chunk of millions took seconds and hundreds of
// megabytes to be read. A chunk of more is refused whole.
constexpr int kTaggedChunkEntries = 4096;
// Bytes of an entry's name in such a chunk; a longer name ends the read there.
constexpr int kTaggedChunkNameBytes = 255;
// Bytes of the data of such a chunk: as many entries of the longest name (255
// bytes, with its tag and end 260) and a double each, after the magic word. A
// larger chunk is refused before any of it is read.
constexpr int kTaggedChunkBytes = 4 + kTaggedChunkEntries * (260 + 8);
// Views of the plug-in's windows (as many as the host shows) drawn under an
// open pop-up, whose update waits until the pop-up closes (a fixed table, an
// entry a view): a drawing of one view more is refused with the host's
// precondition error.
constexpr int kOverlaidViewUpdates = 128;
// Entries a preset bank may announce; a larger count is taken as this.
constexpr int kBankPresets = 1024;
// Items of a parameter's pop-up menu: a parameter with more positions opens
// none.
constexpr int kParamMenuItems = 1024;
// Bytes of a parameter's text typed into its field: a number with its unit.
constexpr int kParamTextBytes = 64;
// Bytes typing and pasting may put into a text field that is given no limit of
// its own: a long path fits.
constexpr int kTextFieldBytes = 4096;
// Publications a second of the plug-in's output (the refresh rate read from
// the global preferences): above it the editor could not follow anyway, and a
// larger rate read is ignored.
constexpr int kOutputRefreshRate = 1000;
// Samples a second the chorus runs at (the host's sample rate): its delay line
// holds twice the longest max delay at the rate (a ring of 524,288 samples, 2
// MB, here), where a rate of 1e12 would ask for hundreds of gigabytes; at a
// higher rate it keeps still, its delay and LFO at 0.
constexpr int kChorusSampleRate = 4000000;
// Milliseconds of the chorus's "max delay" setting (from the host or a stored
// state), the top of its range: a larger setting is taken as this.
constexpr int kChorusMaxDelayMilliseconds = 60;
// Milliseconds saving the global preferences waits for another instance
// holding their lock; then it goes on unguarded rather than hang.
constexpr int kPreferencesLockWaitMilliseconds = 2000;
// Pixels the process's cached pictures and bitmaps hold together (256 MB at 32
// bits): a picture that would pass it does not load, and loads again once the
// cache has given memory back.
constexpr int64_t kCachedPicturePixels = 64LL * 1024 * 1024;

} // namespace Limits
} // namespace Morvik
