#pragma once

#include "framework/datamodel/CCaptureText.h"
#include "framework/foundation/core/THolder.h"
#include "framework/gui/osx/CTooltipBase.h"

namespace Morvik {
namespace GUI {
namespace Widgets {

// A tooltip that holds its own text.
class CTooltip : public Core::THolder<DataModel::CCaptureText, 0>, public CTooltipBase
{
public:
    // An empty text; the balloon style has no look of its own on this platform.
    explicit CTooltip(bool balloon);

    // Sets the text, shown from the tooltip's next display on.
    void SetText(const char* text);
};

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
