/*
 * Serves meter queries from several requesters out of one shared set of records. A poll that is
 * due reads the instance and refreshes the records; one that comes too early is answered from
 * them. Bind comes first, since without an instance only held values are returned.
 */
#include "host/adapter/CMeterPoller.h"

#include "host/adapter/CEffectProcess.h"
#include "host/library/CProcessType.h"
#include "platform/carbon/Events.h"

CMeterPoller::CMeterPoller() : m_lastPoll(0), m_instance(nullptr), m_mode(0)
{
}

CMeterPoller::~CMeterPoller() = default;

void CMeterPoller::Bind(CEffectProcess* instance)
{
    m_instance = instance;
    // Binding null, or an instance without a type, keeps the earlier mode.
    if (instance && instance->GetProcessType())
        m_mode = instance->GetProcessType()->GetProcessingKind();
}

void CMeterPoller::Poll(uint8_t tag, int32_t* values, uint8_t* clips, int32_t index, int32_t* out, bool reset)
{
    const int32_t count = GetCount();
    if (reset) {
        // The meters are read before the records are zeroed; the time of the last poll stays
        // unchanged.
        if (m_instance)
            m_instance->GetMeterValues(values, clips);
        for (SMeterRecord& record : m_records)
            record.held = record.clip = 0;
        return;
    }
    // Queries outside 1..count read nothing.
    const bool one = index != -1;
    const bool valid = !one || (index >= 1 && index <= count);
    if (one && out)
        *out = 0;
    const int32_t now = int32_t(TickCount());
    // At least two ticks must pass: after a poll at 100, 101 is too early and 102 is due. Mode 3
    // also waits for the processed flag, which is cleared below after each read.
    const bool due = now > m_lastPoll + 1 && (m_mode != 3 || (m_instance && m_instance->GetProcessedFlag()));
    if (due && m_instance) {
        m_lastPoll = now;
        m_instance->GetMeterValues(values, clips);
        m_instance->SetProcessedFlag(0);
        for (int32_t i = 0; i < count && values && clips; ++i) {
            SMeterRecord& record = m_records[size_t(i)];
            const int32_t v = values[i];
            if (!one || i == index - 1) {
                int32_t shown = v;
                // A higher value read for another requester is shown once more: with 90 held for
                // tag 1 and 40 now, tag 2 gets 90, while tag 1 would get 40.
                if (record.requester != tag && record.held > v)
                    shown = record.held;
                if (one) {
                    if (valid && out)
                        *out = shown;
                } else {
                    values[i] = shown;
                }
            }
            // The raw value is held, not the shown one, so an old peak is not carried on from poll
            // to poll.
            record.held = v;
            record.requester = tag;
            record.clip = clips[i];
        }
        return;
    }
    // Not due: the answer comes from the last read and no record changes.
    if (!one) {
        for (int32_t i = 0; i < count && values && clips; ++i) {
            values[i] = m_records[size_t(i)].held;
            clips[i] = m_records[size_t(i)].clip;
        }
    } else if (valid && out) {
        *out = m_records[size_t(index - 1)].held;
    }
}

int32_t CMeterPoller::CountOfKind(int32_t kind) const
{
    int32_t n = 0;
    for (const SMeterRecord& record : m_records)
        n += record.kind == uint8_t(kind);
    return n;
}

int32_t CMeterPoller::IndexOfKind(int32_t kind, int32_t n) const
{
    int32_t seen = 0;
    // The counter advances only on a matching kind: for kinds 2, 1, 2 the second of kind 2 gives
    // 3. The result is 1-based, so 0 means none.
    for (size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i].kind == uint8_t(kind) && ++seen == n)
            return int32_t(i) + 1;
    return 0;
}

const SMeterRecord* CMeterPoller::GetRecord(int32_t index) const
{
    return index >= 1 && index <= GetCount() ? &m_records[size_t(index - 1)] : nullptr;
}
