#pragma once

#include "framework/datamodel/IConstParamInfo.h"
#include "framework/datamodel/IReverse.h"
#include "framework/datamodel/MuxFunctions.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/datamodel/TMultipleCaptureObjectLink.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// Combines several parameters with a mux function (optionally in normalised
// units, reversed, and only within a trigger window) into several targets.
class CMultipleCaptureParamLink : public TMultipleCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>,
                                      TICaptureObject<float, IConstParamInfo>>,
                                  public virtual IReverse
{
public:
    typedef TIConstCaptureObject<float, IConstParamInfo> Source;
    typedef TICaptureObject<float, IConstParamInfo> Target;

    // Mux "max", Linear response, not normalised, not reversed, no window.
    CMultipleCaptureParamLink();
    // Stops listening.
    ~CMultipleCaptureParamLink() override;

    // Reverses the result; re-applies when enabled, then notifies.
    void SetReverse(bool reverse) override;
    // Whether the result is reversed.
    bool IsReverse() const override;
    // Notified after the reverse state changed.
    Core::IEventProvider& GetReverseChangedEvents() override;

    // Replaces the mux function (null writes nothing); re-applies when enabled.
    void SetMuxFunction(MuxFunction mux);
    // Combines in normalised units; re-applies when enabled.
    void SetNormalized(bool normalized);
    // The lower bound of the trigger window.
    void SetTriggerMin(float min) { m_triggerMin = min; }
    // The upper bound of the trigger window.
    void SetTriggerMax(float max) { m_triggerMax = max; }
    // Whether the lower bound applies.
    void UseTriggerMin(bool use) { m_useTriggerMin = use; }
    // Whether the upper bound applies.
    void UseTriggerMax(bool use) { m_useTriggerMax = use; }

protected:
    // Combines the sources and writes every target but the trigger.
    void Transfer(Source* trigger) override;
    // A step and the work of reading every source (a formula parameter evaluates its formula then), combining
    // them and the response curve.
    int64_t GetTransferWork() const override;

private:
    bool PassesWindow(Source* param) const;
    float Combine() const;

    const Math::IFunction* m_responseCurve;
    bool m_reverse;
    MuxFunction m_mux;
    Core::CEventProvider m_reverseChanged;
    bool m_normalized;
    float m_triggerMin;
    float m_triggerMax;
    bool m_useTriggerMin;
    bool m_useTriggerMax;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
