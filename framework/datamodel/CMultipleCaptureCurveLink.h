#pragma once

#include "framework/datamodel/IConstCurveInfo.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/datamodel/TMultipleCaptureObjectLink.h"
#include "framework/math/IFunction.h"
#include "framework/math/TNFunctionsAggregate.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// Combines several curves point by point with one operation (sum by
// default) into several target curves.
class CMultipleCaptureCurveLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>,
          TICaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
    typedef TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo> Source;
    typedef TICaptureObject<const Math::IFunction&, IConstCurveInfo> Target;

    // The sum, disabled.
    CMultipleCaptureCurveLink();
    // Deletes the operation.
    ~CMultipleCaptureCurveLink() override;

    // Replaces the operation by an empty, owning copy of operation;
    // re-applies when enabled.
    void SetOperation(const Math::TNFunctionsAggregate<Math::IFunction>& operation);

protected:
    // Writes the operation over copies of the source curves into every target
    // but the trigger.
    void Transfer(Source* trigger) override;

private:
    Math::TNFunctionsAggregate<Math::IFunction>* m_operation;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
