#pragma once

#include "framework/datamodel/controls/CBaseStringViewer.h"
#include "framework/foundation/core/TIConnect.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// Edits a string: writes texts into it and brackets the edit with one capture.
class CStringControl : public CBaseStringViewer, public virtual IString, public virtual Core::TIConnect<IString>
{
public:
    // Edits text (which must outlive it or be replaced through Connect).
    explicit CStringControl(IString& text);
    // Ends an open edit on the string.
    ~CStringControl() override;

    // Passes the text to the string's setter.
    void SetValue(const char* text) override;
    // Sets the own flag, notifies, then begins the string's capture; once.
    void BeginCapture() override;
    // Clears the own flag, notifies, then ends the string's capture; once.
    void EndCapture() override;
    // Edits another string; an open edit is ended on the old one first.
    void Connect(IString* text) override;

private:
    IString* m_string;
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
