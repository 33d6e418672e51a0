/*
 * Mirrors values and capture gestures between two parameters through six commands, three listening
 * on each side. Value events end in Sync, which maps the sender's value and writes it to the other
 * side, while m_depth recognises the echo of that write. Rebinding a parameter and resuming with
 * Pause(false) switch the connection off and on again through Enable, so that listeners and
 * passed-on captures move with the current pair. The last values recorded after a synchronisation
 * are the baseline for diff mode.
 */
#include "framework/datamodel/CCaptureParamConnection.h"

#include "framework/datamodel/ParamValueMapping.h"
#include "framework/datamodel/ResponseCurves.h"
#include "framework/foundation/core/CWorkBudget.h"
#include "framework/foundation/core/TCommand.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

namespace {
typedef Core::TCommand<CCaptureParamConnection> Command;
}

CCaptureParamConnection::CCaptureParamConnection(Param* second, Param* first)
    : m_first(first)
    , m_second(second)
    , m_active(false)
    , m_function(nullptr)
    , m_inverse(nullptr)
    , m_reverse(false)
    , m_normalized(false)
    , m_constrained(false)
    , m_depth(0)
    , m_diffMode(false)
    , m_lastFirst(0.0f)
    , m_lastSecond(0.0f)
    , m_paused(false)
    , m_secondCaptured(false)
    , m_firstCaptured(false)
{
    SelectResponseCurve(eCurveLinear, m_function, m_inverse);
}

CCaptureParamConnection::~CCaptureParamConnection()
{
    // Both bound parameters must still exist here, since their listeners are removed. During
    // destruction the virtual End calls reach this class's versions, not overrides in a derived
    // class.
    Enable(false);
}

bool CCaptureParamConnection::IsEnabled() const
{
    return m_active;
}

Core::IEventProvider& CCaptureParamConnection::EnabledChangedEvent()
{
    return m_enabledChanged;
}

void CCaptureParamConnection::Enable(bool enabled)
{
    const bool was = m_active;
    if (m_first && m_second) {
        if (enabled) {
            if (was)
                return;
            // An edit already running on the first is mirrored before the listeners exist;
            // otherwise the second's begin event would come straight back as BeginFirstCapture.
            if (m_first->IsCapturing())
                BeginSecondCapture();
            AddListeners();
            if (!m_first->IsCapturing() && m_second->IsCapturing())
                BeginFirstCapture();
            m_active = true;
            // With the baseline taken just before the sync, diff mode adds a difference of zero
            // and the second keeps its value. In plain mode the second takes the first's mapped
            // value.
            RecordLastValues();
            SyncFirstToSecond();
        } else {
            // The listeners go first, so that the end events raised below are not mirrored.
            RemoveListeners();
            if (m_secondCaptured)
                EndSecondCapture();
            if (m_firstCaptured)
                EndFirstCapture();
        }
    } else if (!enabled) {
        RemoveListeners();
    }
    // The request is recorded even when a parameter is missing. After Enable(true) with none
    // bound, SetFirst leaves the connection active but without listeners, and SetSecond then
    // attaches them.
    m_active = enabled;
    if (m_active != was)
        m_enabledChanged.Notify();
}

void CCaptureParamConnection::Pause(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    // Switching off and on takes a new baseline and, in plain mode, overwrites what the second
    // received during the pause. Listeners of the enabled event are notified twice.
    if (!paused && m_active) {
        Enable(false);
        Enable(true);
    }
}

void CCaptureParamConnection::ResumeAsRestored()
{
    if (!m_paused)
        return;
    // Gestures went on being mirrored while paused: only the values waited.
    m_paused = false;
    // Taking the present values as baseline keeps diff mode from adding later what moved during
    // the pause.
    RecordLastValues();
}

void CCaptureParamConnection::PassOnWhere(const IPassOnFilter& filter)
{
    if (!m_active || m_paused || !m_first || !m_second)
        return;
    Core::IEventProvider& first = m_first->GetValueChangedEvents();
    Core::IEventProvider& second = m_second->GetValueChangedEvents();
    // The filter is asked with the event of the side to read first and that of the side to write
    // second. If it passes both ways, the second's value wins.
    if (filter.PassesOn(second, first))
        SyncSecondToFirst();
    else if (filter.PassesOn(first, second))
        SyncFirstToSecond();
}

void CCaptureParamConnection::Disconnect()
{
    SetFirst(nullptr);
    SetSecond(nullptr);
}

void CCaptureParamConnection::SetReverse(bool reverse)
{
    if (reverse == m_reverse)
        return;
    m_reverse = reverse;
    // The second is brought up to date before the listeners hear of the reversal. In diff mode the
    // baseline equals the current value, so both mapped terms cancel out.
    if (m_active)
        SyncFirstToSecond();
    m_reverseChanged.Notify();
}

bool CCaptureParamConnection::IsReverse() const
{
    return m_reverse;
}

Core::IEventProvider& CCaptureParamConnection::GetReverseChangedEvents()
{
    return m_reverseChanged;
}

void CCaptureParamConnection::SetFirst(Param* first)
{
    const bool wasActive = m_active;
    // Switching off while m_first still points to the old parameter lets its listeners be removed
    // and its passed-on capture be ended.
    Enable(false);
    m_first = first;
    Enable(wasActive);
}

void CCaptureParamConnection::SetSecond(Param* second)
{
    const bool wasActive = m_active;
    Enable(false);
    m_second = second;
    Enable(wasActive);
}

void CCaptureParamConnection::SetDiffMode(bool diff)
{
    if (diff == m_diffMode)
        return;
    m_diffMode = diff;
    // Switching diff mode on needs no sync, because the baseline is also recorded in plain mode.
    if (!diff && m_active)
        SyncFirstToSecond();
}

void CCaptureParamConnection::SetNormalized(bool normalized)
{
    if (normalized == m_normalized)
        return;
    m_normalized = normalized;
    if (m_active)
        SyncFirstToSecond();
}

void CCaptureParamConnection::SetResponseCurve(uint32_t type)
{
    SelectResponseCurve(type, m_function, m_inverse);
    if (m_active)
        SyncFirstToSecond();
}

void CCaptureParamConnection::BeginSecondCapture()
{
    // The flag tells Enable(false) that there is a capture to close. Gestures have no depth
    // counter: their echo stops at a parameter that ignores a repeated BeginCapture, as
    // CCaptureParam does.
    m_secondCaptured = true;
    if (m_second)
        m_second->BeginCapture();
}

void CCaptureParamConnection::SyncFirstToSecond()
{
    Sync(m_first, m_second, m_lastFirst);
}

void CCaptureParamConnection::EndSecondCapture()
{
    m_secondCaptured = false;
    if (m_second)
        m_second->EndCapture();
}

void CCaptureParamConnection::BeginFirstCapture()
{
    m_firstCaptured = true;
    if (m_first)
        m_first->BeginCapture();
}

void CCaptureParamConnection::SyncSecondToFirst()
{
    Sync(m_second, m_first, m_lastSecond);
}

void CCaptureParamConnection::EndFirstCapture()
{
    m_firstCaptured = false;
    if (m_first)
        m_first->EndCapture();
}

void CCaptureParamConnection::Sync(Param* from, Param* to, float lastFrom)
{
    if (m_paused)
        return;
    Core::CWorkBudget change;
    ++m_depth;
    // Depth 1 is the outside change; the write below raises the other side's event, which
    // re-enters at depth 2 and is dropped. In constrained plain mode nested calls are let through,
    // and they end once a write raises no further event.
    if (m_depth == 1 || (m_constrained && !m_diffMode)) {
        if (from && to) {
            if (m_diffMode) {
                // Only the movement is added. With a mapping that leaves values unchanged, a first
                // going from 0.5 to 0.75 moves a second at 0.25 to 0.25 + 0.75 - 0.5 = 0.5.
                to->SetValue(to->GetValue()
                    + MapParamValue(
                        from->GetValue(), *m_function, from->GetInfo(), to->GetInfo(), m_normalized, m_reverse)
                    - MapParamValue(lastFrom, *m_function, from->GetInfo(), to->GetInfo(), m_normalized, m_reverse));
            } else {
                const float v = MapParamValue(
                    from->GetValue(), *m_function, from->GetInfo(), to->GetInfo(), m_normalized, m_reverse);
                to->SetValue(v);
                const float got = to->GetValue();
                // A value read back differently was limited by the receiver. If 8 is written
                // unchanged to a range ending at 5, got is 5 and the sender is set to 5 as well,
                // whether or not the write raised an event. The 0.0f is not read, as only diff
                // mode uses lastFrom.
                if ((got < v || got > v) && m_constrained && m_depth == 1)
                    Sync(to, from, 0.0f);
            }
        }
        RecordLastValues();
    }
    --m_depth;
}

void CCaptureParamConnection::RecordLastValues()
{
    if (m_first)
        m_lastFirst = m_first->GetValue();
    if (m_second)
        m_lastSecond = m_second->GetValue();
}

void CCaptureParamConnection::AddListeners()
{
    RemoveListeners();
    // The slot order is a contract with RemoveListeners: 0 to 2 belong to the first, 3 to 5 to the
    // second, each in the order value, begin, end. Both parameters must be non-null here.
    m_commands[0] = std::make_unique<Command>(this, &CCaptureParamConnection::SyncFirstToSecond);
    m_commands[1] = std::make_unique<Command>(this, &CCaptureParamConnection::BeginSecondCapture);
    m_commands[2] = std::make_unique<Command>(this, &CCaptureParamConnection::EndSecondCapture);
    m_commands[3] = std::make_unique<Command>(this, &CCaptureParamConnection::SyncSecondToFirst);
    m_commands[4] = std::make_unique<Command>(this, &CCaptureParamConnection::BeginFirstCapture);
    m_commands[5] = std::make_unique<Command>(this, &CCaptureParamConnection::EndFirstCapture);
    m_first->GetValueChangedEvents().AddListener(m_commands[0].get());
    m_first->GetBeginCaptureEvent().AddListener(m_commands[1].get());
    m_first->GetEndCaptureEvent().AddListener(m_commands[2].get());
    m_second->GetValueChangedEvents().AddListener(m_commands[3].get());
    m_second->GetBeginCaptureEvent().AddListener(m_commands[4].get());
    m_second->GetEndCaptureEvent().AddListener(m_commands[5].get());
}

void CCaptureParamConnection::RemoveListeners()
{
    for (int i = 0; i < 6; ++i) {
        if (!m_commands[i])
            continue;
        // The index yields owner and event: slot 4 is not below 3, so it belongs to the second,
        // and 4 % 3 = 1 selects the begin event.
        Param* owner = i < 3 ? m_first : m_second;
        if (owner) {
            Core::IEventProvider& event = i % 3 == 0 ? owner->GetValueChangedEvents()
                : i % 3 == 1                         ? owner->GetBeginCaptureEvent()
                                                     : owner->GetEndCaptureEvent();
            event.RemoveListener(m_commands[i].get());
        }
        // The command is destroyed only after its removal, so the event keeps no pointer to it.
        // The empty slot makes a repeated call harmless.
        m_commands[i].reset();
    }
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
