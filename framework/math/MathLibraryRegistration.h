#pragma once

namespace Morvik {
namespace Runtime {
class CObjectsFactory;
}

namespace Math {

// Registers the sixty-four function-object classes with registry, each as
// itself and then under its interface, in the load-time order of the
// framework's registration table. True when every pair was new.
bool RegisterMathLibraryClasses(Runtime::CObjectsFactory& registry);

// The math library's load-time unit: install it in the program's main unit
//     static const Morvik::Runtime::CLoadTimeUnit registrar(
//         Morvik::Runtime::ELoadTimeUnit::MathLibrary, &Morvik::Math::RegisterMathLibraryUnit);
void RegisterMathLibraryUnit(Runtime::CObjectsFactory& registry);

} // namespace Math
} // namespace Morvik
