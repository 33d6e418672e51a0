#pragma once

#include <cstdint>

#include "framework/math/IBinaryFunction.h"
#include "framework/math/TBinaryFunction.h"
#include "framework/math/TypedObjects.h"

namespace Morvik {
namespace Math {

// Two operands of interface I combined by a function of two variables, with
// one ownership flag for all three. A subclass adds the class identifier,
// the evaluation, the copy and the default operand.
template <class I>
class TNFunctionsCombination : public virtual I
{
public:
    // Deletes the three objects when owned.
    ~TNFunctionsCombination() override { Release(); }

    // Writes "func1", "func2" and "combineFunction" as nested typed objects.
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        const bool first = WriteTypedObject(stream, "func1", m_func1);
        const bool second = WriteTypedObject(stream, "func2", m_func2);
        const bool combine = WriteTypedObject(stream, "combineFunction", m_combineFunction);
        return first && second && combine;
    }

    // Reads the three objects, owned afterwards. An operand that cannot be
    // read, or is stored as null, becomes CreateDefaultOperand, the combining
    // function a clone of Average, and the result is false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        Release();
        m_owned = 1;
        const bool first = ReadTypedObject(stream, "func1", m_func1) && m_func1 != nullptr;
        if (m_func1 == nullptr)
            m_func1 = CreateDefaultOperand();
        const bool second = ReadTypedObject(stream, "func2", m_func2) && m_func2 != nullptr;
        if (m_func2 == nullptr)
            m_func2 = CreateDefaultOperand();
        const bool combine
            = ReadTypedObject(stream, "combineFunction", m_combineFunction) && m_combineFunction != nullptr;
        if (m_combineFunction == nullptr)
            m_combineFunction = TBinaryFunction<&FunctionsLibrary::Average>::Instance().Clone();
        return first && second && combine;
    }

    // A new operand for one that cannot be read, owned by the caller.
    virtual I* CreateDefaultOperand() const = 0;

    // The first operand.
    I* GetFunc1() const { return m_func1; }
    // The second operand.
    I* GetFunc2() const { return m_func2; }
    // The combining function.
    IBinaryFunction* GetCombineFunction() const { return m_combineFunction; }
    // Whether the combination deletes its three objects.
    bool IsOwned() const { return m_owned == 1; }

    // One operation and those of the three objects.
    double GetEvaluationCost() const override
    {
        return 1.0 + CostOf(m_func1) + CostOf(m_func2) + CostOf(m_combineFunction);
    }

protected:
    // Stores the three objects (none null) and the flag unchanged (1 = owned).
    TNFunctionsCombination(I* func1, I* func2, IBinaryFunction* combineFunction, int32_t owned)
        : m_func1(func1), m_func2(func2), m_combineFunction(combineFunction), m_owned(owned)
    {
    }

    // A clone of one of the three objects (null stays null), for a copy.
    template <class T>
    static T* CloneOf(const T* object)
    {
        return object ? object->Clone() : nullptr;
    }

    I* m_func1;
    I* m_func2;
    IBinaryFunction* m_combineFunction;

private:
    template <class T>
    static double CostOf(const T* object)
    {
        return object ? object->GetEvaluationCost() : 0.0;
    }

    TNFunctionsCombination(const TNFunctionsCombination&) = delete;
    TNFunctionsCombination& operator=(const TNFunctionsCombination&) = delete;

    // Deletes the owned objects and clears the pointers.
    void Release()
    {
        if (m_owned == 1) {
            delete m_func1;
            delete m_func2;
            delete m_combineFunction;
        }
        m_func1 = nullptr;
        m_func2 = nullptr;
        m_combineFunction = nullptr;
    }

    int32_t m_owned;
};

} // namespace Math
} // namespace Morvik
