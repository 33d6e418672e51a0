#pragma once

namespace Morvik {
namespace Core {

// The reading and building phases a stop may end, as a stop check's watcher is told of them (CStopPhase).
enum class EStopPhase
{
    kSkin, // a skin's own file
    kInclude, // a file a skin includes
    kPreset, // a preset file, or the bank of factory presets
    kSession, // a state the host hands over
    kSettingsFile, // the global preferences
    kModelFile, // the plug-in's skin model file
    kPicture, // a picture's decoding
    kFontSetUp, // the wait for the font system's first set-up
    kCollectionBuild, // the items of a collection made for its count
    kStateWrite, // the state written for the host (read whole: a stop never cuts it)
    kValues, // the values of a session or preset read applied
    kEditorIdle, // the editor open, its load done, idle until the host closes it
    kCount
};

// The phases' names, in order (the host's test hook takes them).
constexpr const char* kStopPhaseNames[] = {"skin", "include", "preset", "session", "settings-file", "model-file",
    "picture", "font-set-up", "collection-build", "state-write", "values", "editor-idle"};
static_assert(sizeof(kStopPhaseNames) / sizeof(kStopPhaseNames[0]) == static_cast<int>(EStopPhase::kCount),
    "a name for each phase");

} // namespace Core
} // namespace Morvik
