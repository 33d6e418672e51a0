#pragma once
// NSScrollView and NSClipView: a document view inside a clip view.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

/** Registers NSScrollView and NSClipView. */
void RegisterScrollView();

} // namespace Detail
} // namespace Kit
} // namespace Platform
