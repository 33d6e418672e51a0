#include "editor/PresetFiles.h"

#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/IDeSerialize.h"
#include "framework/foundation/serialization/ISerialize.h"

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

bool SavePresetFile(const char* path, const Serialization::ISerialize& state, SPresetFileError* error)
{
    Serialization::CXmlDataObject file("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    if (!path || !state.Serialize(file) || !file.SaveToFile(path))
        return Fail(error, "Save Preset Error", "Could not save preset file.");
    return true;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
