#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CMemMessageLog.h"

namespace Morvik {
namespace SkinEngine {

// The text of the box that shows the messages of a parse: the errors if any,
// else the warnings, else the informations.
class CSkinParseReport
{
public:
    // What the box shows.
    enum EKind
    {
        kNothing,
        kError,
        kWarning,
        kInformation
    };

    // Builds the report of log; with neither error nor shown warning it adds the
    // information "Skin parsing successful" to the log first.
    CSkinParseReport(CoreUtilities::CMemMessageLog& log, bool showWarnings, bool showInfo);

    // The kind of box, kNothing when none is to be shown.
    EKind GetKind() const { return m_kind; }
    // The box text.
    const char* GetText() const { return m_text.GetString(); }
    // The box title.
    const char* GetTitle() const { return m_title.GetString(); }

private:
    EKind m_kind;
    Core::CCharString m_text;
    Core::CCharString m_title;
};

} // namespace SkinEngine
} // namespace Morvik
