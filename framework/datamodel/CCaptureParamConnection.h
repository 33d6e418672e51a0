#pragma once

#include "framework/datamodel/IConstParamInfo.h"
#include "framework/datamodel/IDisconnectAndPause.h"
#include "framework/datamodel/IReverse.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/IEnable.h"
#include "framework/math/IFunction.h"

#include <cstdint>
#include <memory>

namespace Morvik {
namespace DataModel {
namespace Objects {

// Keeps two parameters in step both ways, mirroring their edit gestures; a
// depth counter stops the feedback of one synchronisation into the other.
class CCaptureParamConnection : public virtual Core::IEnable,
                                public virtual IReverse,
                                public virtual IDisconnectAndPause
{
public:
    typedef TICaptureObject<float, IConstParamInfo> Param;

    // Takes the second parameter first; inactive, Linear response.
    CCaptureParamConnection(Param* second = nullptr, Param* first = nullptr);
    // Deactivates (closing gestures it holds).
    ~CCaptureParamConnection() override;

    CCaptureParamConnection(const CCaptureParamConnection&) = delete;
    CCaptureParamConnection& operator=(const CCaptureParamConnection&) = delete;

    // Whether the connection is active.
    bool IsEnabled() const override;
    // The event notified when the active state changed.
    Core::IEventProvider& EnabledChangedEvent() override;
    // Activates (the second follows the first at once) or deactivates.
    void Enable(bool enabled) override;
    // Pauses; resuming an active connection re-activates it.
    void Pause(bool paused) override;
    // Resumes taking both values as they are (diff mode moves on from them).
    void ResumeAsRestored() override;
    // While active: the first takes the second's value where filter passes it on that way, else the second the
    // first's where it passes that one on (in diff mode: what moved since it resumed).
    void PassOnWhere(const IPassOnFilter& filter) override;
    // Drops both parameters.
    void Disconnect() override;
    // Reverses the mapping; re-synchronises when active, then notifies.
    void SetReverse(bool reverse) override;
    // Whether the mapping is reversed.
    bool IsReverse() const override;
    // The event notified after the reverse state changed.
    Core::IEventProvider& GetReverseChangedEvents() override;

    // Rebinds the first parameter, keeping the active state.
    void SetFirst(Param* first);
    // Rebinds the second parameter, keeping the active state.
    void SetSecond(Param* second);
    // Adds changes instead of overwriting; switching it off re-synchronises.
    void SetDiffMode(bool diff);
    // Whether changes are added.
    bool IsDiffMode() const { return m_diffMode; }
    // Lets a clamped value be pushed back into the other parameter.
    void SetConstrained(bool constrained) { m_constrained = constrained; }
    // Maps in normalised units; re-synchronises when active.
    void SetNormalized(bool normalized);
    // Selects the response curve; re-synchronises when active.
    void SetResponseCurve(uint32_t type);

protected:
    // Begins the second's capture on behalf of the first.
    virtual void BeginSecondCapture();
    // Writes the first's value into the second.
    virtual void SyncFirstToSecond();
    // Ends the second's capture.
    virtual void EndSecondCapture();
    // Begins the first's capture on behalf of the second.
    virtual void BeginFirstCapture();
    // Writes the second's value into the first.
    virtual void SyncSecondToFirst();
    // Ends the first's capture.
    virtual void EndFirstCapture();

private:
    void Sync(Param* from, Param* to, float lastFrom);
    void RecordLastValues();
    void AddListeners();
    void RemoveListeners();

    Param* m_first;
    Param* m_second;
    // The listeners on the two parameters, owned here and removed before they go.
    std::unique_ptr<Core::ICommand> m_commands[6];
    bool m_active;
    const Math::IFunction* m_function;
    const Math::IFunction* m_inverse;
    bool m_reverse;
    Core::CEventProvider m_reverseChanged;
    bool m_normalized;
    bool m_constrained;
    int m_depth;
    bool m_diffMode;
    float m_lastFirst;
    float m_lastSecond;
    Core::CEventProvider m_enabledChanged;
    bool m_paused;
    bool m_secondCaptured;
    bool m_firstCaptured;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
