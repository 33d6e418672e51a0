/*
 * Compares a formula's operation count with the limit and reports a refusal through one notice
 * that every caller shares.
 */
#include "Source/Common/Morvik/SkinEngine/Model/FormulaCost.h"

#include "framework/foundation/core/CLimitNotice.h"
#include "framework/foundation/core/Limits.h"

namespace Morvik {
namespace SkinEngine {

namespace {

Core::CLimitNotice g_refused(Core::CLimitNotice::ERearm::kEachLoad);

} // namespace

bool AdmitFormulaOperations(double operations)
{
    // A count equal to the limit is still admitted. NaN compares false here, so it is refused like
    // a count above the limit.
    if (operations <= Limits::kFormulaOperations)
        return true;
    g_refused.TellOnce(Core::CLimitNotice::Compose("model: a formula with the curves and surfaces it uses takes more "
                                                   "than ",
                           static_cast<long long>(Limits::kFormulaOperations),
                           " operations an evaluation; what takes it past them is used as 0"),
        nullptr);
    return false;
}

} // namespace SkinEngine
} // namespace Morvik
