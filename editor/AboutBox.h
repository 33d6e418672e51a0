#pragma once

#include <string>

namespace Morvik {
namespace DataModel {
namespace Objects {
class IConstProductInfo;
}
} // namespace DataModel
namespace Audio {
namespace Plugin {

class IAudioPluginDataPath;

// What the skin window knows about the loaded skin, and the engine's own version.
struct SSkinInformation
{
    std::string name;
    std::string design;
    std::string comment;
    std::string requiredEngineVersion;
    std::string engineVersion;
};

// The about box's title and text.
struct SAboutBox
{
    std::string title;
    std::string text;
};

// A skin's name or designer as the about box shows it: without blank lines (empty or of spaces, tabs and
// returns) at either end and with a run of them inside shown as one, then at most 2 lines, 120 characters
// and words of 64, an ellipsis where it was cut. A text of blank lines only gives the empty text.
std::string BoundSkinText(const std::string& text);
// A skin's comment (where its credits go) as the about box shows it: as BoundSkinText, with at most 20 lines
// and 800 characters.
std::string BoundSkinComment(const std::string& text);

// The about box for the product (null: "This Plug-in", no version) and the skin; empty skin
// texts leave their lines out.
SAboutBox BuildAboutBox(const DataModel::Objects::IConstProductInfo* product, const SSkinInformation& skin);

// The maker's page for the plug-in.
const char* GetPluginWebPage();
// The maker's page for skins.
const char* GetSkinsWebPage();

// Opens the user manual of the file paths (the empty path without them) with the default
// application, through the native layer's launcher (never a shell).
void OpenManualDocument(const IAudioPluginDataPath* paths);
// Opens the maker's page for the plug-in.
void OpenPluginWebPage();
// Opens the maker's page for skins.
void OpenSkinsWebPage();

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
