#include "framework/gui/hosted/CTooltip.h"

namespace Morvik {
namespace GUI {
namespace Widgets {

CTooltip::CTooltip(bool) : THolder<DataModel::CCaptureText, 0>(""), CTooltipBase(&Get())
{
}

void CTooltip::SetText(const char* text)
{
    Get().SetValue(text);
}

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
