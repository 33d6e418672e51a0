#pragma once
// NSScrollView and NSClipView: a document view inside a clip view, with
// scrollers that the wheel and the pointer move.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

/** Scrolls so that the document's point (x, y) (top-left origin) shows at the clip view's top-left corner, as
 *  far as the document reaches. */
void ScrollToPoint(id scrollView, double x, double y);

/** Registers NSScrollView and NSClipView. */
void RegisterScrollView();

} // namespace Detail
} // namespace Kit
} // namespace Platform
