#include "framework/foundation/runtime/CLoadTimeInitializer.h"
#include "framework/math/MathLibraryRegistration.h"

namespace {

// The test program's copy of the math library's load-time unit.
const Morvik::Runtime::CLoadTimeUnit registrar(
    Morvik::Runtime::ELoadTimeUnit::MathLibrary, &Morvik::Math::RegisterMathLibraryUnit);

} // namespace
