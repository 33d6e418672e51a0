#include "platform/kit/KitAlert.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Window.h"
#include "platform/kit/KitApplication.h"
#include "platform/kit/KitDialogParts.h"
#include "platform/kit/KitPainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

class CAlertData : public CKitData
{
public:
    std::string message;
    std::string informative;
    int style = 0;
    std::vector<std::string> buttons;
};

CAlertData& AlertData(id self)
{
    return EnsureData<CAlertData>(self);
}

void AlertSetInformative(id self, SEL, id text)
{
    AlertData(self).informative = Utf8Of(text);
}

void AlertSetMessage(id self, SEL, id text)
{
    AlertData(self).message = Utf8Of(text);
}

void AlertSetStyle(id self, SEL, int style)
{
    AlertData(self).style = style;
}

id AlertAddButton(id self, SEL, id title)
{
    AlertData(self).buttons.push_back(Utf8Of(title));
    return nil;
}

// The width of the longest line of a text.
double WidestLine(NativeFontRef font, const std::string& text)
{
    double widest = 0;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, CKitPainter::TextWidth(font, text.substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

// The message box on the screen: the message in bold, the informative text
// below, the buttons in a row at the bottom right, the first one rightmost.
// It widens to its longest line (to 640 pixels) so a line that nearly fits
// does not leave one word alone; it never outgrows the screen (the text is cut).
id NewAlertWindow(const CAlertData& data)
{
    const double margin = 20;
    const D::Rect screen = D::Desktop::Get().GetVisibleArea();
    NativeFontRef bold
        = NativeFontCreateCopyWithSymbolicTraits(Style::DefaultFont(), 0, kNativeFontBoldTrait, kNativeFontBoldTrait);
    const NativeFontRef font = Style::DefaultFont();
    const double widest = std::max(WidestLine(bold, data.message), WidestLine(font, data.informative));
    const double width
        = std::min(std::max(440.0, std::ceil(widest) + 2 * margin), std::min(640.0, double(screen.width)));
    const double textWidth = width - 2 * margin;
    // Centred, the title bar stays on the screen too.
    const double room
        = std::max(0.0, double(screen.height - 2 * D::Window::kTitleBarHeight) - (2 * margin + 10 + 16 + 25));
    const double messageHeight = std::min(room, CKitPainter::WrappedHeight(bold, data.message, textWidth));
    const double textHeight = data.informative.empty()
        ? 0
        : std::min(room - messageHeight, CKitPainter::WrappedHeight(font, data.informative, textWidth));
    const double buttonsTop = margin + messageHeight + 10 + textHeight + 16;
    const id window = NewDialogWindow(data.message, width, buttonsTop + 25 + margin, D::kWindowKindAlert);
    AddLabel(window, CBox{margin, margin, textWidth, messageHeight}, data.message, bold);
    if (textHeight > 0)
        AddLabel(window, CBox{margin, margin + messageHeight + 10, textWidth, textHeight}, data.informative, font);
    NativeFontRelease(bold);
    const std::vector<std::string> titles = data.buttons.empty() ? std::vector<std::string>{"OK"} : data.buttons;
    double right = width - margin;
    for (size_t i = 0; i < titles.size(); ++i) {
        const double buttonWidth = ButtonWidth(titles[i]);
        right -= buttonWidth;
        // Return clicks the first button; Escape the one titled "Cancel", or the only one (a box with only OK).
        const char* key = i == 0 ? "\r" : titles[i] == "Cancel" ? "\x1b" : "";
        const id button
            = AddStopButton(window, CBox{right, buttonsTop, buttonWidth, 25}, titles[i], 1000 + int(i), key);
        if (titles.size() == 1)
            objc_msgSend(button, S("setKeyEquivalent:"), ConstantString("\x1b"));
        right -= 12;
    }
    return window;
}

// The alert is always recorded and printed (unattended runs read it there);
// with a modal pump a person answers it on the screen, else the script does.
int AlertRunModal(id self, SEL)
{
    const CAlertData& data = AlertData(self);
    const int scripted = 1000 + D::Desktop::Get().RunAlert(data.style, data.message, data.informative);
    if (!D::Desktop::Get().GetModalPump())
        return scripted;
    const id window = NewAlertWindow(data);
    if (!PumpServes(window)) {
        objc_msgSend(window, S("close"));
        Release(window);
        return scripted;
    }
    const int answer = RunModalSession(window);
    objc_msgSend(window, S("close"));
    Release(window);
    // A run the pump ended without an answer takes the first button.
    return answer >= 1000 ? answer : 1000;
}

} // namespace

void RegisterAlert()
{
    const Class alert = DefineClass("NSAlert", nullptr, true);
    AddMethod(alert, "init", InitWithData<CAlertData>);
    AddMethod(alert, "setInformativeText:", AlertSetInformative);
    AddMethod(alert, "setMessageText:", AlertSetMessage);
    AddMethod(alert, "setAlertStyle:", AlertSetStyle);
    AddMethod(alert, "addButtonWithTitle:", AlertAddButton);
    AddMethod(alert, "runModal", AlertRunModal);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
