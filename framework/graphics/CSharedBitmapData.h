#pragma once

#include "framework/foundation/core/CEventProvider.h"
#include "platform/nativegraphics/NativeContext.h"

namespace Morvik {
namespace Graphics {

// The record that the bitmap objects using one context share.
class CSharedBitmapData
{
public:
    // A record adopting one reference of the context (may be null), count 1.
    explicit CSharedBitmapData(NativeContextRef context);
    // Releases the context.
    ~CSharedBitmapData();
    CSharedBitmapData(const CSharedBitmapData&) = delete;
    CSharedBitmapData& operator=(const CSharedBitmapData&) = delete;

    // Adds a holder and notifies the changed event.
    void AddHolder();
    // Lets a holder go: the last one frees the pixel memory; the record
    // deletes itself when the count reaches 0.
    static void ReleaseHolder(CSharedBitmapData* data);

    // Notified each time a holder is added or released.
    Core::CEventProvider m_changed;
    // The context, one reference owned by the record.
    NativeContextRef m_context;
    // The number of bitmap objects holding the record.
    int m_count;
};

} // namespace Graphics
} // namespace Morvik
