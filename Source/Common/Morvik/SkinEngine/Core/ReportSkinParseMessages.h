#pragma once

#include "framework/foundation/core/CMemMessageLog.h"
#include "framework/gui/NativeHandles.h"

namespace Morvik {
namespace GUI {
class IWidget;
}
namespace SkinEngine {

class CSkinParseReport;

// Shows the messages of a parse in one modal box over widget's window (widget
// may be null): the errors if any, else the warnings when shown, else the
// informations when shown. Adds "Skin parsing successful" to a log without
// error or shown warning.
void ReportSkinParseMessages(
    CoreUtilities::CMemMessageLog& log, GUI::IWidget* widget, bool showWarnings, bool showInfo);
// Shows a report built before in its modal box over the owner view's window (may be null); nothing when it has
// nothing to show.
void ShowSkinParseReport(const CSkinParseReport& report, GUI::NativeView owner);

} // namespace SkinEngine
} // namespace Morvik
