#include "editor/AboutBox.h"

#include "framework/audio/IAudioPluginDataPath.h"
#include "framework/datamodel/IConstProductInfo.h"
#include "framework/foundation/core/Limits.h"
#include "framework/gui/osx/SystemFolders.h"

#include <algorithm>

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
const char kMakerAddress[] = "https://www.zandor-audio.example";
const char kPluginPage[] = "https://www.zandor-audio.example/?plugin";
const char kSkinsPage[] = "https://www.zandor-audio.example/Skins/?plugin";
const char kLicenceAddress[] = "https://www.apache.org/licenses/LICENSE-2.0";

// A skin's texts come from its file: each shows at most so many lines and characters, and no word longer
// than a line of the box.
const size_t kMaxSkinNameLines = Limits::kAboutNameLines;
const size_t kMaxSkinNameCharacters = Limits::kAboutNameCharacters;
const size_t kMaxSkinVersionCharacters = Limits::kAboutVersionCharacters;
const size_t kMaxSkinCommentLines = Limits::kAboutCommentLines;
const size_t kMaxSkinCommentCharacters = Limits::kAboutCommentCharacters;
const size_t kMaxSkinTextWord = Limits::kAboutWordCharacters;
const char kEllipsis[] = "\xE2\x80\xA6";

// Blank lines at either end go and a run of them inside becomes one: they would only fill the box.
std::string TidySkinText(const std::string& text)
{
    std::string tidy;
    bool blankBefore = false;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const size_t ink = text.find_first_not_of(" \t\r", start);
        if (ink >= end) {
            blankBefore = !tidy.empty();
        } else {
            if (!tidy.empty())
                tidy.append(blankBefore ? "\n\n" : "\n");
            tidy.append(text, start, end - start);
            blankBefore = false;
        }
        start = end + 1;
    }
    return tidy;
}

// Appends label and the skin text as shown when there is something to show.
void AppendSkinLine(std::string& text, const char* label, const std::string& shown)
{
    if (!shown.empty())
        text.append(label).append(shown);
}

// The tidy skin text cut at maxLines lines and maxCharacters characters.
std::string Bound(const std::string& skinText, size_t maxLines, size_t maxCharacters)
{
    const std::string text = TidySkinText(skinText);
    size_t lines = 1;
    size_t characters = 0;
    size_t word = 0;
    size_t at = 0;
    for (; at < text.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        // Cut only where a character starts.
        if ((c & 0xC0) == 0x80)
            continue;
        const bool gap = c == ' ' || c == '\n';
        if (characters == maxCharacters || (c == '\n' && lines == maxLines) || (!gap && word == kMaxSkinTextWord))
            break;
        ++characters;
        lines += c == '\n' ? 1 : 0;
        word = gap ? 0 : word + 1;
    }
    if (at == text.size())
        return text;
    // The ellipsis follows the last word shown, not a gap.
    std::string shown = text.substr(0, at);
    shown.erase(shown.find_last_not_of(" \t\r\n") + 1);
    return shown + kEllipsis;
}
} // namespace

std::string BoundSkinText(const std::string& text)
{
    return Bound(text, kMaxSkinNameLines, kMaxSkinNameCharacters);
}

std::string BoundSkinComment(const std::string& text)
{
    return Bound(text, kMaxSkinCommentLines, kMaxSkinCommentCharacters);
}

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
    AppendSkinLine(text, "\nSkin: ", BoundSkinText(skin.name));
    AppendSkinLine(text, "\nSkin design: ", BoundSkinText(skin.design));
    AppendSkinLine(text, "\nSkin comment: ", BoundSkinComment(skin.comment));
    AppendSkinLine(
        text, "\nSkin requires engine version: ", Bound(skin.requiredEngineVersion, 1, kMaxSkinVersionCharacters));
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
