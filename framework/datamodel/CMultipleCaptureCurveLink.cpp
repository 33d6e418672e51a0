/*
 * Loads clones of the source curves into an aggregate function that owns them, passes that
 * aggregate to the targets as their value and empties it again, so the clones last for one
 * Transfer.
 */
#include "framework/datamodel/CMultipleCaptureCurveLink.h"

#include "framework/math/TFunctionsOperation.h"

#include <cstddef>

namespace Morvik {
namespace DataModel {
namespace Objects {

CMultipleCaptureCurveLink::CMultipleCaptureCurveLink()
    : m_operation(new Math::TFunctionsOperation<&Math::FunctionsLibrary::Sum>(0, true))
{
}

CMultipleCaptureCurveLink::~CMultipleCaptureCurveLink()
{
    delete m_operation;
}

void CMultipleCaptureCurveLink::SetOperation(const Math::TNFunctionsAggregate<Math::IFunction>& operation)
{
    // Copying first keeps the old operation in place until its replacement is ready.
    Math::TNFunctionsAggregate<Math::IFunction>* copy = operation.CreateCopy();
    copy->SetCount(0);
    copy->SetOwned(true);
    delete m_operation;
    m_operation = copy;
    Reapply();
}

void CMultipleCaptureCurveLink::Transfer(Source* trigger)
{
    const std::vector<Source*> sources = GetSources();
    m_operation->SetCount(int(sources.size()));
    for (size_t i = 0; i < sources.size(); ++i)
        m_operation->SetAt(int(i), sources[i]->GetValue().Clone());
    for (Target* target : std::vector<Target*>(GetTargets()))
        if (!IsSame(target, trigger))
            target->SetValue(*m_operation);
    // The owning aggregate lets go of the clones only after the targets have received it filled.
    m_operation->SetCount(0);
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
