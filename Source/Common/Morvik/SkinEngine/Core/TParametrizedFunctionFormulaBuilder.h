#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CBinaryFunctionFormulaBuilder.h"
#include "Source/Common/Morvik/SkinEngine/Core/CConstantFormulaBuilder.h"
#include "Source/Common/Morvik/SkinEngine/Core/CFunctionFormulaBuilder.h"
#include "Source/Common/Morvik/SkinEngine/Core/TParametrizedFunction.h"

#include <type_traits>

namespace Morvik {
namespace SkinEngine {

// The plain builder of each result kind.
template <class I>
struct TPlainFormulaBuilder;
template <>
struct TPlainFormulaBuilder<Math::IConstant>
{
    typedef CConstantFormulaBuilder Type;
};
template <>
struct TPlainFormulaBuilder<Math::IFunction>
{
    typedef CFunctionFormulaBuilder Type;
};
template <>
struct TPlainFormulaBuilder<Math::IBinaryFunction>
{
    typedef CBinaryFunctionFormulaBuilder Type;
};

// A builder that also accepts references to named model objects: unknown
// identifiers are parameters, unknown one-argument calls curves and unknown
// two-argument calls surfaces. Each reference is a placeholder in the result,
// registered in the target under its name before its arguments are walked.
template <class I>
class TParametrizedFunctionFormulaBuilder : public TPlainFormulaBuilder<I>::Type
{
public:
    // The plain builder this one extends.
    typedef typename TPlainFormulaBuilder<I>::Type Base;

    // Registers references in target (not owned; null refuses every reference).
    explicit TParametrizedFunctionFormulaBuilder(Math::TParametrizedFunction<I>* target = nullptr)
        : m_target(target) { }

protected:
    // A known name, else a parameter reference.
    I* BuildParam(FormulaNode node) override
    {
        if (I* known = Base::BuildParam(node))
            return known;
        return BuildParamReference(Base::GetParamName(node));
    }
    // A library function, else a curve reference.
    I* BuildUnaryCall(FormulaNode node) override
    {
        if (GetFormulaNodeChildCount(node) != 1)
            return nullptr;
        const char* name = GetFormulaNodeText(node);
        std::unique_ptr<Math::IFunction> function(Base::CreateLibraryFunction(name));
        if (function)
            return Base::ApplyUnary(node, std::move(function));
        if (!IsReferenceName(name))
            return nullptr;
        auto proxy = std::make_unique<Math::CFunctionProxy>();
        m_target->AddCurve(name, proxy.get());
        return Base::ApplyUnary(node, std::move(proxy));
    }
    // min or max, else a surface reference.
    I* BuildBinaryCall(FormulaNode node) override
    {
        const char* name = GetFormulaNodeText(node);
        if (std::strcmp(name, "min") == 0 || std::strcmp(name, "max") == 0)
            return Base::BuildBinaryCall(node);
        if (GetFormulaNodeChildCount(node) != 2 || !IsReferenceName(name))
            return nullptr;
        auto proxy = std::make_unique<Math::CBinaryFunctionProxy>();
        m_target->AddSurface(name, proxy.get());
        return Base::CombineChildren(node, std::move(proxy));
    }

    // A parameter placeholder of name (0 until a value is pushed), or null.
    I* BuildParamReference(const char* name)
    {
        if (!IsReferenceName(name))
            return nullptr;
        auto constant = new typename Math::TParametrizedFunction<I>::Constant(0.0f);
        m_target->AddParam(name, constant);
        return constant;
    }
    // True when references can be registered under name.
    bool IsReferenceName(const char* name) const { return m_target && name && name[0] != '\0'; }

    Math::TParametrizedFunction<I>* m_target;
};

} // namespace SkinEngine
} // namespace Morvik
