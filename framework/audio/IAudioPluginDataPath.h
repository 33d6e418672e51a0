#pragma once

namespace Morvik {
namespace Audio {
namespace Plugin {

// The full paths of the data files the plug-in reads; each text is owned by
// the object and may be "" when its folder is unknown.
class IAudioPluginDataPath
{
public:
    // The plug-in's own model file.
    virtual const char* GetModelFilePath() const = 0;
    // The model file shared by every instance.
    virtual const char* GetSharedModelFilePath() const = 0;
    // The user manual.
    virtual const char* GetManualFilePath() const = 0;
    // The global settings file in the preferences folder.
    virtual const char* GetGlobalSettingsFilePath() const = 0;
    // The editor's default skin.
    virtual const char* GetDefaultSkinFilePath() const = 0;
    // The factory preset bank.
    virtual const char* GetFactoryPresetsFilePath() const = 0;
    virtual ~IAudioPluginDataPath() { }
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
