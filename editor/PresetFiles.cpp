#include "editor/PresetFiles.h"

#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/IDeSerialize.h"
#include "framework/foundation/serialization/ISerializable.h"

#include <cstdio>
#include <string>

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
// Fills error, when given, with title and text.
bool Fail(SPresetFileError* error, const char* title, const char* text)
{
    if (error) {
        error->title = title;
        error->text = text;
    }
    return false;
}
} // namespace

bool LoadPresetFile(const char* path, Serialization::IDeSerialize& state, SPresetFileError* error)
{
    Serialization::CXmlDataObject file("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    if (!path || !file.LoadFromFile(path) || !state.DeSerialize(file))
        return Fail(error, "Load Preset Error", "Could not load preset file. Invalid preset file.");
    return true;
}

bool LoadPresetFile(const char* path, Serialization::ISerializable& state, SPresetFileError* error)
{
    Serialization::CXmlDataObject file("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    if (!path || !file.LoadFromFile(path))
        return Fail(error, "Load Preset Error", "Could not load preset file. Invalid preset file.");
    Serialization::CXmlDataObject before("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    const bool recorded = state.Serialize(before);
    if (!state.DeSerialize(file)) {
        if (recorded)
            state.DeSerialize(before);
        return Fail(error, "Load Preset Error", "Could not load preset file. Invalid preset file.");
    }
    return true;
}

bool SavePresetFile(const char* path, const Serialization::ISerialize& state, SPresetFileError* error)
{
    Serialization::CXmlDataObject file("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    if (!path || !state.Serialize(file))
        return Fail(error, "Save Preset Error", "Could not save preset file.");
    const std::string temporary = std::string(path) + ".saving";
    if (!file.SaveToFile(temporary.c_str()) || std::rename(temporary.c_str(), path) != 0) {
        std::remove(temporary.c_str());
        return Fail(error, "Save Preset Error", "Could not save preset file.");
    }
    return true;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
