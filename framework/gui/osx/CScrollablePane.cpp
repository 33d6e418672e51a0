/*
 * Wraps an NSScrollView around one content widget, whose view becomes the scroll view's document
 * view. CreateNativeControl builds the scroll view and swaps its clip view for a flipped one;
 * SetContent then installs the content. The line scroll amounts are kept in fields so that they
 * can be set before the view exists, while the scroller switches go straight to the view and need
 * it to exist.
 */
#include "framework/gui/osx/CScrollablePane.h"

#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

namespace Morvik {
namespace GUI {
namespace Widgets {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

CScrollablePane::CScrollablePane()
    : CMouseTarget(CWidget::GetMouseTarget())
    , CKeyboardTarget(CWidget::GetKeyboardTarget())
    , m_horizontalLineScroll(1)
    , m_verticalLineScroll(1)
    , m_content(nullptr, 0)
{
}

CScrollablePane::~CScrollablePane()
{
    m_content.Set(nullptr, 0);
}

bool CScrollablePane::CreateNativeControl(IWidget* parent)
{
    const bool created = CreateNativeView(
        parent ? static_cast<id>(parent->GetNativeHandle()) : nil, KitClass("NSScrollView"), "CScrollablePane");
    const id scroll = GetViewOfKind(*this, "NSScrollView");
    // Held across the swap, since the old clip view owns the document view and would take it along
    // when it is replaced.
    const id document = objc_msgSend<id>(objc_msgSend<id>(scroll, Selector("documentView")), Selector("retain"));
    const id clip = objc_msgSend<id>(scroll, Selector("contentView"));
    const Class flipped = GetFlippedViewClass(object_getClass(clip));
    id newClip = flipped ? class_createInstance(flipped, 0) : nil;
    newClip = objc_msgSend<id>(newClip, Selector("initWithFrame:"), objc_msgSend<NSRect>(clip, Selector("frame")));
    objc_msgSend(scroll, Selector("setContentView:"), newClip);
    // The scroll view keeps its own reference to the clip view, so the one from creating it is
    // given up.
    objc_msgSend(newClip, Selector("release"));
    objc_msgSend(scroll, Selector("setDocumentView:"), document);
    objc_msgSend(document, Selector("release"));
    objc_msgSend(scroll, Selector("setAutohidesScrollers:"), static_cast<BOOL>(YES));
    objc_msgSend(scroll, Selector("setVerticalLineScroll:"), float(m_verticalLineScroll));
    objc_msgSend(scroll, Selector("setHorizontalLineScroll:"), float(m_horizontalLineScroll));
    return created;
}

// The content's native handle is read here, so its view and the pane's must exist before this call
// for the content to appear. A null content empties the scroll view.
void CScrollablePane::SetContent(IWidget* content, bool owned)
{
    m_content.Set(content, owned ? 1 : 0);
    if (const id scroll = GetViewOfKind(*this, "NSScrollView"))
        objc_msgSend(scroll, Selector("setDocumentView:"), content ? static_cast<id>(content->GetNativeHandle()) : nil);
}

void CScrollablePane::SetHorizontalLineScroll(int amount)
{
    // Kept for CreateNativeControl; without a view the message below goes to nil and does nothing.
    m_horizontalLineScroll = amount;
    objc_msgSend(GetViewOfKind(*this, "NSScrollView"), Selector("setHorizontalLineScroll:"), float(amount));
}

void CScrollablePane::SetVerticalLineScroll(int amount)
{
    m_verticalLineScroll = amount;
    objc_msgSend(GetViewOfKind(*this, "NSScrollView"), Selector("setVerticalLineScroll:"), float(amount));
}

void CScrollablePane::SetHasHorizontalScroller(bool has)
{
    objc_msgSend(
        GetViewOfKind(*this, "NSScrollView"), Selector("setHasHorizontalScroller:"), static_cast<BOOL>(has ? YES : NO));
}

void CScrollablePane::SetHasVerticalScroller(bool has)
{
    objc_msgSend(
        GetViewOfKind(*this, "NSScrollView"), Selector("setHasVerticalScroller:"), static_cast<BOOL>(has ? YES : NO));
}

Core::C2DSize CScrollablePane::GetVisibleSize() const
{
    const id scroll = GetViewOfKind(*this, "NSScrollView");
    if (!scroll)
        return Core::C2DSize(0, 0);
    const NSRect clip = objc_msgSend<NSRect>(objc_msgSend<id>(scroll, Selector("contentView")), Selector("frame"));
    // Fractions are cut off: a clip view 183.5 points wide gives 183.
    return Core::C2DSize(static_cast<int>(clip.size.width), static_cast<int>(clip.size.height));
}

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
