#pragma once

#include <cstdint>

#include "framework/foundation/core/CEventProvider.h"
#include "framework/graphics/ICursor.h"

namespace Morvik {
namespace GUI {

// A cursor over a native handle that all its copies share.
class CCursor : public virtual ICursor
{
public:
    // Takes over the handle (the caller retained it for the cursor; may be null).
    explicit CCursor(NativeCursorRef handle);
    // Drops this copy; the last copy releases the handle.
    ~CCursor() override;
    CCursor(const CCursor&) = delete;
    CCursor& operator=(const CCursor&) = delete;

    // The shared handle, or null.
    NativeCursorRef GetNativeHandle() const override;
    // The shared handle, or null.
    NativeCursorRef GetNativeHandle() override;
    // A new copy on the same handle.
    ICursor* Clone() const override;
    // A new copy on the same handle.
    ICursor* Clone() override;
    // Leaves the shared handle and takes the new one; other copies keep theirs.
    virtual void SetNativeHandle(NativeCursorRef handle);
    // The number of copies sharing the handle.
    int32_t GetShareCount() const;

private:
    // The record the copies share.
    struct CRecord
    {
        Core::CEventProvider countChanged;
        NativeCursorRef handle = nullptr;
        int32_t references = 0;
    };
    // Joins a record.
    explicit CCursor(CRecord& record);
    // Leaves the record; the last copy frees it.
    void ReleaseRecord();

    CRecord* m_record;
};

} // namespace GUI
} // namespace Morvik
