#pragma once

#include "framework/datamodel/CConstCaptureString.h"
#include "framework/datamodel/TICaptureObject.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// A writable string capture: setting a different text stores it and
// notifies once; setting the same text does nothing.
class CCaptureString : public CConstCaptureString, public virtual TICaptureObject<const char*, IConstStringInfo>
{
public:
    // Empty description and text, not captured.
    CCaptureString();
    // Drops the listeners without telling them.
    ~CCaptureString() override;

    // When text (null counting as "") differs from the stored text, stores it
    // through StoreValue and notifies the value-changed event once.
    void SetValue(const char* text) override;
    // Begins an edit: sets the flag and notifies, unless already captured.
    void BeginCapture() override;
    // Ends an edit: clears the flag and notifies, unless not captured.
    void EndCapture() override;

protected:
    // Stores a copy of text (null stores ""), without notifying; derived
    // strings transform what they store here.
    virtual void StoreValue(const char* text);
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
