/*
 * Wraps a one-argument library function as a class of its own, so that code working with IFunction
 * pointers can hold, copy and save it like a function with parameters. The function is a template
 * argument: Evaluate calls it directly and no pointer is stored in the object. Because Serialize
 * and DeSerialize transfer nothing, a saved object is restored by creating the class that its
 * identifier names. Users either borrow the object from Instance or own one made by new or Clone,
 * and THasUnarySharedInstance blocks the first way for chosen functions at compile time.
 */
#pragma once

#include "framework/math/FunctionsLibrary.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace Math {

// Whether the function object over F has a shared instance: all but the
// decibel conversions, which callers create when they need them.
template <UnaryLibraryFunction F>
struct THasUnarySharedInstance
{
    // Applies to each function not specialized below: for Negate the trait is true and Instance
    // compiles, for TodB it is false and Instance is rejected.
    static const bool value = true;
};
// A full specialization matches exactly one function address, so the two conversion directions
// need one each; excluding TodB alone would leave FromdB with the default of true. Both must come
// before any code that instantiates the trait for them.
template <>
struct THasUnarySharedInstance<&FunctionsLibrary::TodB>
{
    static const bool value = false;
};
template <>
struct THasUnarySharedInstance<&FunctionsLibrary::FromdB>
{
    static const bool value = false;
};

// The stateless function object of one library function F: it evaluates F,
// saves nothing and reads nothing.
template <UnaryLibraryFunction F>
class TFunction : public virtual IFunction
{
public:
    // Writes nothing.
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    // Reads nothing.
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
    // The class identifier of this instantiation.
    const char* GetTypeId() const override { return Runtime::TIdentifier<TFunction>::Value; }
    // F(x).
    float Evaluate(float x) const override { return F(x); }
    // A new object of the same instantiation.
    IFunction* Clone() const override { return new TFunction(); }

    // The shared object of the library: never deleted by its users, created
    // on first use and destroyed at unload.
    static TFunction& Instance()
    {
        // Placed in the body and not at class level, so the class stays usable for the excluded
        // functions: new TFunction over TodB compiles, while TFunction over TodB calling Instance
        // fails with this message. At class level the assertion would forbid the objects
        // altogether.
        static_assert(THasUnarySharedInstance<F>::value, "this function has no shared instance");
        // A local static is constructed when control first reaches it, and since C++11 concurrent
        // first callers wait for that one construction. It also avoids depending on the order in
        // which static objects of different source units are initialized.
        static TFunction instance;
        // The reference is not const, yet sharing it cannot change results, as DeSerialize leaves
        // the object as it is. Its address must not go into a list that owns its entries, such as
        // a TNFunctionsAggregate with the owned flag set, because the list would delete it; give
        // such a list a Clone.
        return instance;
    }
};

} // namespace Math
} // namespace Morvik

// GetTypeId looks up its result by the instantiated class, so a function added to the library
// needs a line here before its object can report an identifier. The conversions TodB and FromdB
// are listed as well, because the lack of a shared instance does not keep their objects from being
// created and saved.
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionIdentity, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Identity>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionNegate, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Negate>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionSquare, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Square>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TFunctionSquareRoot,
    Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::SquareRoot>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionExp, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Exp>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionLog, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Log>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionNormExp, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormExp>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionNormLog, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormLog>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionNormExp1, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormExp1>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionNormLog1, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormLog1>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionNormExp2, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormExp2>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionNormLog2, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormLog2>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionNormExp3, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormExp3>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionNormLog3, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormLog3>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionTodB, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::TodB>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionFromdB, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::FromdB>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionNot, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Not>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionCos, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Cos>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionSin, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Sin>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionTan, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Tan>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionCosh, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Cosh>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionSinh, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Sinh>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionTanh, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Tanh>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionFloor, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Floor>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionCeil, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Ceil>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionRound, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Round>)
MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::TFunctionAbs, Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Abs>)
