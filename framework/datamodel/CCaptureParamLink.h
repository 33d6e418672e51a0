#pragma once

#include "framework/datamodel/IConstParamInfo.h"
#include "framework/datamodel/IReverse.h"
#include "framework/datamodel/TCaptureObjectLink.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/foundation/core/TOwnership.h"
#include "framework/math/IFunction.h"

#include <cstdint>

namespace Morvik {
namespace DataModel {
namespace Objects {

// Drives a parameter from another through a transfer function, optionally in
// normalised units, reversed, or adding the source's changes (difference mode).
class CCaptureParamLink
    : public TCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>, TICaptureObject<float, IConstParamInfo>>,
      public virtual IReverse
{
public:
    typedef TIConstCaptureObject<float, IConstParamInfo> Source;
    typedef TICaptureObject<float, IConstParamInfo> Target;

    // Identity transfer, not reversed, not normalised; inactive.
    CCaptureParamLink(Source* source = nullptr, Target* target = nullptr);
    // Detaches from the source; deletes an owned transfer function.
    ~CCaptureParamLink() override;

    // Reverses the mapping; re-applies unless trigger-on-modify, then notifies.
    void SetReverse(bool reverse) override;
    // Whether the mapping is reversed.
    bool IsReverse() const override;
    // The event notified after the reverse state changed.
    Core::IEventProvider& GetReverseChangedEvents() override;

    // Adds the source's changes to the target instead of overwriting it.
    void SetDiffMode(bool diff);
    // Whether the link adds changes.
    bool IsDiffMode() const { return m_diffMode; }
    // Maps in normalised units; re-applies unless trigger-on-modify.
    void SetNormalized(bool normalized);
    // Replaces the transfer function (deleting an owned one); re-applies
    // unless trigger-on-modify. Null restores the identity.
    void SetTransferFunction(const Math::IFunction* function, bool owned);
    // Installs the shared curve of a response type; re-applies unless
    // trigger-on-modify.
    void SetResponseCurve(uint32_t type);

protected:
    // Writes map(source) (or the change of it, in difference mode).
    void Transfer() override;
    // A step and the work of the transfer function.
    int64_t GetTransferWork() const override;
    // Records the source's value as the last one seen.
    void OnActivated() override;

private:
    float Map(float x) const;
    void Reapply();

    Core::TOwnership<const Math::IFunction> m_function;
    double m_functionCost;
    bool m_reverse;
    Core::CEventProvider m_reverseChanged;
    bool m_normalized;
    bool m_diffMode;
    float m_lastSourceValue;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
