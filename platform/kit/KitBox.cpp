#include "platform/kit/KitBox.h"

#include "platform/kit/KitControl.h"
#include "platform/kit/KitPainter.h"
#include "platform/kit/KitView.h"

#include <cmath>
#include <string>

namespace Platform {
namespace Kit {
namespace Detail {

namespace {

// A box's state: the title that interrupts its frame.
class CBoxData : public CViewData
{
public:
    std::string title;
};

void BoxDraw(id self, SEL, NSRect)
{
    CKitPainter painter(self);
    if (!painter.IsValid())
        return;
    const CBox bounds = BoundsBox(self);
    const NativeFontRef font = Style::DefaultFont();
    const std::string& title = StateOf<CBoxData>(self).title;
    // The frame starts halfway down the title's line; the title interrupts its top edge.
    const double line = CKitPainter::LineHeight(font);
    const double top = title.empty() ? 0 : std::floor(line / 2);
    const CBox frame{0, top, bounds.width, bounds.height - top};
    painter.Fill(frame.Inset(1), Style::kPane);
    painter.Frame(frame, Style::kFrame);
    if (title.empty())
        return;
    const double width = std::ceil(CKitPainter::TextWidth(font, title)) + 8;
    painter.Fill(CBox{8, 0, width, line}, Style::kWindow);
    painter.TextIn(CBox{12, 0, width - 8, line}, title, font, Style::kText, false);
}

} // namespace

void RegisterBox()
{
    const Class box = DefineClass("NSBox", "NSView", false);
    AddMethod(box, "initWithFrame:", ViewInitWithFrameAs<CBoxData>);
    AddMethod(box, "setTitle:", SetStateTextAndRedraw<&CBoxData::title>);
    AddMethod(box, "title", StateText<&CBoxData::title>);
    AddMethod(box, "drawRect:", BoxDraw);
}

} // namespace Detail
} // namespace Kit
} // namespace Platform
