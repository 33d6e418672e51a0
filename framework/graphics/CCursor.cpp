/*
 * Lets several cursor objects share one native handle through a counted record. Clones join the
 * record, and the last one to leave releases the handle and frees the record. Setting a handle
 * moves this cursor alone to a fresh record.
 */
#include "framework/graphics/CCursor.h"

namespace Morvik {
namespace GUI {

CCursor::CCursor(NativeCursorRef handle) : m_record(new CRecord)
{
    m_record->handle = handle;
    m_record->references = 1;
}

CCursor::CCursor(CRecord& record) : m_record(&record)
{
    ++m_record->references;
    m_record->countChanged.Notify();
}

CCursor::~CCursor()
{
    ReleaseRecord();
}

void CCursor::ReleaseRecord()
{
    if (!m_record)
        return;
    CRecord* record = m_record;
    // Cleared before the event fires, so a listener that calls back into this cursor finds no
    // record instead of one about to be freed.
    m_record = nullptr;
    --record->references;
    record->countChanged.Notify();
    if (record->references == 0) {
        if (record->handle)
            NativeCursorRelease(record->handle);
        delete record;
    }
}

NativeCursorRef CCursor::GetNativeHandle() const
{
    return m_record ? m_record->handle : nullptr;
}

NativeCursorRef CCursor::GetNativeHandle()
{
    return m_record ? m_record->handle : nullptr;
}

ICursor* CCursor::Clone() const
{
    if (!m_record)
        return new CCursor(static_cast<NativeCursorRef>(nullptr));
    return new CCursor(*m_record);
}

ICursor* CCursor::Clone()
{
    return static_cast<const CCursor*>(this)->Clone();
}

void CCursor::SetNativeHandle(NativeCursorRef handle)
{
    ReleaseRecord();
    m_record = new CRecord;
    m_record->handle = handle;
    m_record->references = 1;
}

int32_t CCursor::GetShareCount() const
{
    return m_record ? m_record->references : 0;
}

} // namespace GUI
} // namespace Morvik
