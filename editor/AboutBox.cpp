#include "editor/AboutBox.h"

#include "framework/audio/IAudioPluginDataPath.h"
#include "framework/datamodel/IConstProductInfo.h"
#include "framework/gui/osx/SystemFolders.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
const char kMakerAddress[] = "https://www.zandor-audio.example";
const char kPluginPage[] = "https://www.zandor-audio.example/?plugin";
const char kSkinsPage[] = "https://www.zandor-audio.example/Skins/?plugin";
const char kLicenceAddress[] = "https://www.apache.org/licenses/LICENSE-2.0";

// Appends label and value when the value is not empty.
void AppendLine(std::string& text, const char* label, const std::string& value)
{
    if (!value.empty())
        text.append(label).append(value);
}
} // namespace

SAboutBox BuildAboutBox(const DataModel::Objects::IConstProductInfo* product, const SSkinInformation& skin)
{
    const char* name = product && product->GetName() ? product->GetName() : "This Plug-in";
    SAboutBox box;
    box.title = std::string("About ") + name;
    std::string& text = box.text;
    text = name;
    if (product)
        text.append(" (v").append(product->GetVersion() ? product->GetVersion() : "").append(")");
    text.append("\nby Zandor (").append(kMakerAddress).append(")");
    text.append("\n");
    AppendLine(text, "\nSkin: ", skin.name);
    AppendLine(text, "\nSkin design: ", skin.design);
    AppendLine(text, "\nSkin comment: ", skin.comment);
    AppendLine(text, "\nSkin requires engine version: ", skin.requiredEngineVersion);
    text.append("\nSkinning engine version: ").append(skin.engineVersion);
    text.append("\n");
    text.append("\nThis software uses the Xercesc XML parser under the Apache licence,\navailable at ")
        .append(kLicenceAddress);
    return box;
}

const char* GetPluginWebPage()
{
    return kPluginPage;
}

const char* GetSkinsWebPage()
{
    return kSkinsPage;
}

void OpenManualDocument(const IAudioPluginDataPath* paths)
{
    const char* path = paths ? paths->GetManualFilePath() : nullptr;
    GUI::OpenWithDefaultApplication(path ? path : "");
}

void OpenPluginWebPage()
{
    GUI::OpenWithDefaultApplication(kPluginPage);
}

void OpenSkinsWebPage()
{
    GUI::OpenWithDefaultApplication(kSkinsPage);
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
