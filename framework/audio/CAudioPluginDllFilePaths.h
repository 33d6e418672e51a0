#pragma once

#include "framework/audio/CAudioPluginFilePathsBase.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The data-file paths of the loaded plug-in: files in the data folder beside
// the bundle, and "global.pref" in the maker's preferences folder.
class CAudioPluginDllFilePaths : public CAudioPluginFilePathsBase
{
public:
    // Computes the six paths; the preferences folder is created when missing.
    CAudioPluginDllFilePaths();
    ~CAudioPluginDllFilePaths() override = default;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
