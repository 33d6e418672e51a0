#pragma once

#include "framework/datamodel/controls/CBaseParamTextViewer.h"
#include "framework/datamodel/controls/IParamTextControl.h"
#include "framework/foundation/core/TIConnect.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// A parameter edited as text: a typed number (read in the "C" locale, in the
// parameter's own units) is clamped into the range and set. The text ends at
// its last visible character (a value without unit has no blank after it), so
// that digits typed at its end join the number.
class CParamTextControl : public CBaseParamTextViewer,
                          public virtual IParamTextControl,
                          public virtual Core::TIConnect<IParam>
{
public:
    // Edits param.
    explicit CParamTextControl(IParam& param);

    // Parses text and sets the parameter when a number was read; observers
    // see the typed text, then the formatted value.
    void SetValue(const char* text) override;
    // Begins the parameter's capture (every call reaches it).
    void BeginCapture() override;
    // Ends the parameter's capture (every call reaches it).
    void EndCapture() override;
    // The parameter edited.
    IParam& GetParam() override;
    // Edits another parameter (null is ignored), ending an edit begun on the one before.
    void Connect(IParam* param) override;

private:
    IParam* m_param;
    // Whether an edit was begun and not ended since.
    bool m_begun = false;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
