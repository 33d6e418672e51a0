#pragma once

namespace Morvik {
namespace SkinEngine {

// Whether a model's formula that evaluates in that many operations, with the
// curves and surfaces it uses, stays within Limits::kFormulaOperations; past
// them the first refusal of a load is told on stderr.
bool AdmitFormulaOperations(double operations);

} // namespace SkinEngine
} // namespace Morvik
