#pragma once

#include "framework/foundation/core/CStopCheck.h"

#include <string>

namespace Morvik {
namespace Serialization {
class ISerialize;
class ISerializable;
} // namespace Serialization
namespace Audio {
namespace Plugin {

// The title of the message box an editor shows when a preset (a file's or
// the factory bank's) could not be loaded.
extern const char kLoadPresetErrorTitle[];

// The title and text of the message box an editor shows when a preset file
// could not be loaded or saved.
struct SPresetFileError
{
    const char* title = nullptr;
    std::string text;
};

// Reads the preset file at path (an XML document whose root holds one plug-in
// state; the root's name is not compared) into state. A file that is missing,
// not XML, holds none of the state's values (an XML file of something else),
// holds a number that does not read whole ("abc", "1e999", "nan"), or that
// state refuses leaves state as it was (recorded first and written back):
// false, with error filled when given (a state that refused it and said why
// on stderr, as an editor that keeps its state does, gives its words). So does a file whose parse, charged
// before it is made by what its check counted, or whose values applied beside
// it would take the load past its budget (CPresetLoadBudget), the error naming
// the file and the budget; reading ends at the first value past it. A load stop answers yes to before it
// ended (the file's reading or the state's own, its skin's) leaves state as
// it was too: false, with error left as it was (no fault of the file).
bool LoadPresetFile(
    const char* path, Serialization::ISerializable& state, SPresetFileError* error, const Core::CStopCheck& stop);

// Writes state into a new preset file at path (root "Preset", declaration
// version "1.0", encoding "utf-8"): first into a temporary file of its own
// created beside it, then renamed over it, so a failed save leaves an existing
// file as it was and no other file is touched. False, with error filled when
// given, when state refused to write or the file could not be saved (also
// when path is no regular file); the text then says why the file could not
// be written (a folder that does not exist, a name too long, no permission,
// a read-only or full disk) after its first sentence.
bool SavePresetFile(const char* path, const Serialization::ISerialize& state, SPresetFileError* error);

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
