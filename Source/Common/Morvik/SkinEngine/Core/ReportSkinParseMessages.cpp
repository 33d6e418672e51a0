/*
 * Puts the outcome of a skin parse on screen in a message box whose style follows the kind of the
 * report. The log version builds a temporary report and passes it to the other function, so a
 * report prepared earlier and one made on the spot are shown by the same code.
 */
#include "Source/Common/Morvik/SkinEngine/Core/ReportSkinParseMessages.h"

#include "Source/Common/Morvik/SkinEngine/Core/CSkinParseReport.h"
#include "framework/gui/GUIUtilities.h"
#include "framework/gui/IWidget.h"

namespace Morvik {
namespace SkinEngine {

void ReportSkinParseMessages(CoreUtilities::CMemMessageLog& log, GUI::IWidget* widget, bool showWarnings, bool showInfo)
{
    ShowSkinParseReport(CSkinParseReport(log, showWarnings, showInfo), widget ? widget->GetNativeHandle() : nullptr);
}

void ShowSkinParseReport(const CSkinParseReport& report, GUI::NativeView owner)
{
    switch (report.GetKind()) {
    case CSkinParseReport::kError: GUI::ShowErrorMessageBox(owner, report.GetText(), report.GetTitle()); break;
    case CSkinParseReport::kWarning: GUI::ShowWarningMessageBox(owner, report.GetText(), report.GetTitle()); break;
    case CSkinParseReport::kInformation:
        GUI::ShowInformationMessageBox(owner, report.GetText(), report.GetTitle());
        break;
    case CSkinParseReport::kNothing: break;
    }
}

} // namespace SkinEngine
} // namespace Morvik
