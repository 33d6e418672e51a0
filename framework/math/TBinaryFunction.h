/*
 * Turns a two-argument library function, fixed at compile time, into an object that can be
 * evaluated, cloned and stored through IBinaryFunction. Evaluate goes straight to F and the object
 * holds no state, so two objects of one instantiation are interchangeable and only the type
 * identifier tells a saved Sum from a saved Product. Objects come from Instance, which hands out
 * one shared object, or from Clone, which makes a heap object for the caller to delete.
 * THasBinarySharedInstance decides at compile time which functions may use Instance, and the macro
 * lines at the end tie each instantiation to its class identifier.
 */
#pragma once

#include "framework/math/FunctionsLibrary.h"
#include "framework/math/IBinaryFunction.h"

namespace Morvik {
namespace Math {

// Whether the function object over F has a shared instance: all but Module
// and Distance.
template <BinaryLibraryFunction F>
struct THasBinarySharedInstance
{
    // The default for a function without a specialization below, so a newly added library function
    // gets a shared instance unless it is excluded here explicitly.
    static const bool value = true;
};
// The specializations have to stand before the first use of the trait with the same function,
// because C++ does not allow specializing a template after it has been implicitly instantiated for
// those arguments.
template <>
struct THasBinarySharedInstance<&FunctionsLibrary::Module>
{
    static const bool value = false;
};
template <>
struct THasBinarySharedInstance<&FunctionsLibrary::Distance>
{
    static const bool value = false;
};

// The stateless function object of one two-argument library function F: it
// evaluates F, saves nothing and reads nothing.
template <BinaryLibraryFunction F>
class TBinaryFunction : public virtual IBinaryFunction
{
public:
    // Writes nothing.
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    // Reads nothing.
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
    // The class identifier of this instantiation.
    const char* GetTypeId() const override { return Runtime::TIdentifier<TBinaryFunction>::Value; }
    // F(x, y).
    float Evaluate(float x, float y) const override { return F(x, y); }
    // A new object of the same instantiation.
    IBinaryFunction* Clone() const override { return new TBinaryFunction(); }

    // The shared object of the library: never deleted by its users, created
    // on first use and destroyed at unload.
    static TBinaryFunction& Instance()
    {
        // The condition depends on F, so it is checked only when Instance itself is instantiated.
        // TBinaryFunction over Module or Distance still compiles and can be created with new or
        // Clone; only a call to its Instance stops the build.
        static_assert(THasBinarySharedInstance<F>::value, "this function has no shared instance");
        // Each F has its own static object. Code that deletes its functions must take
        // Instance().Clone(), as TNFunctionsCombination does for its Average fallback, because
        // deleting this static object would be undefined behaviour.
        static TBinaryFunction instance;
        return instance;
    }
};

} // namespace Math
} // namespace Morvik

// These lines stand at global scope, after the template, with fully qualified names. Each pairs
// one class identifier with one instantiation, Module and Distance included, since those objects
// exist even without a shared instance. Swapping two identifiers would make a stored type name
// stand for a different function.
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TBinaryFunctionAverage,
    Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Average>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TBinaryFunctionMax, Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Max>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TBinaryFunctionMin, Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Min>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TBinaryFunctionSum, Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Sum>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TBinaryFunctionDifference,
    Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Difference>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TBinaryFunctionProduct,
    Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Product>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TBinaryFunctionPower,
    Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Power>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TBinaryFunctionDivision,
    Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Division>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TBinaryFunctionModule,
    Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Module>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TBinaryFunctionDistance,
    Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Distance>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TBinaryFunctionEquality,
    Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Equality>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TBinaryFunctionNotEqual,
    Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::NotEqual>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TBinaryFunctionLowerThan,
    Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::LowerThan>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TBinaryFunctionLowerThanEqual,
    Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::LowerThanEqual>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TBinaryFunctionGreaterThan,
    Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::GreaterThan>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TBinaryFunctionGreaterThanEqual,
    Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::GreaterThanEqual>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TBinaryFunctionAnd, Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::And>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TBinaryFunctionOr, Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Or>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TBinaryFunctionX, Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::X>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TBinaryFunctionY, Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Y>)
