#pragma once

#include "framework/foundation/core/CMemMessageLog.h"

namespace Morvik {
namespace GUI {
class IWidget;
}
namespace SkinEngine {

// Shows the messages of a parse in one modal box over widget's window (widget
// may be null): the errors if any, else the warnings when shown, else the
// informations when shown. Adds "Skin parsing successful" to a log without
// error or shown warning.
void ReportSkinParseMessages(
    CoreUtilities::CMemMessageLog& log, GUI::IWidget* widget, bool showWarnings, bool showInfo);

} // namespace SkinEngine
} // namespace Morvik
