#pragma once

namespace Morvik {
namespace Serialization {
class ISerialize;
class IDeSerialize;
class ISerializable;
} // namespace Serialization
namespace Audio {
namespace Plugin {

// The title and text of the message box an editor shows when a preset file
// could not be loaded or saved.
struct SPresetFileError
{
    const char* title = nullptr;
    const char* text = nullptr;
};

// Reads the preset file at path (an XML document whose root holds one plug-in
// state; the root's name is not compared) into state. A file that is missing
// or not XML leaves state untouched. False, with error filled when given,
// when the file did not load or state refused it.
bool LoadPresetFile(const char* path, Serialization::IDeSerialize& state, SPresetFileError* error);

// The same for a state that can also write itself: the state is recorded first
// and written back when it refuses the file, so a bad preset changes nothing.
bool LoadPresetFile(const char* path, Serialization::ISerializable& state, SPresetFileError* error);

// Writes state into a new preset file at path (root "Preset", declaration
// version "1.0", encoding "utf-8"): first into a file beside it, then renamed
// over it, so a failed save leaves an existing file as it was. False, with
// error filled when given, when state refused to write or the file could not
// be saved.
bool SavePresetFile(const char* path, const Serialization::ISerialize& state, SPresetFileError* error);

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
