#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/FormulaTree.h"
#include "Source/Common/Morvik/SkinEngine/Core/TFormulaKind.h"
#include "framework/foundation/core/Limits.h"
#include "framework/math/FunctionsLibrary.h"
#include "framework/math/TBinaryFunction.h"
#include "framework/math/TFunction.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Morvik {
namespace SkinEngine {

// Turns a formula tree into a math object of kind I; any unsupported
// construct makes the whole result null. Trees deeper than kMaxDepth are
// refused so that neither the walk nor the result's evaluation runs out of stack.
template <class I>
class TLocalFormulaBuilder
{
public:
    // Deepest tree accepted.
    static const int kMaxDepth = Limits::kFormulaTreeDepth;
    // The single-precision pi.
    static constexpr float kPi = 3.14159274f;

    // A builder for one compilation.
    TLocalFormulaBuilder() = default;
    virtual ~TLocalFormulaBuilder() = default;
    TLocalFormulaBuilder(const TLocalFormulaBuilder&) = delete;
    TLocalFormulaBuilder& operator=(const TLocalFormulaBuilder&) = delete;

    // A new object for the tree, or null.
    I* Build(FormulaNode root)
    {
        m_depth = 0;
        m_tooDeep = false;
        m_tooLarge = false;
        return Walk(root).release();
    }
    // Whether the last Build met a tree deeper than kMaxDepth.
    bool WasTooDeep() const { return m_tooDeep; }
    // Whether the last Build met a number a float cannot hold.
    bool WasTooLarge() const { return m_tooLarge; }

protected:
    // A parameter reference (a PARAM node).
    virtual I* BuildParam(FormulaNode node) = 0;
    // function applied to the single child of node; function is consumed.
    virtual I* ApplyUnary(FormulaNode node, std::unique_ptr<Math::IFunction> function)
    {
        if (GetFormulaNodeChildCount(node) != 1)
            return nullptr;
        std::unique_ptr<I> child = Walk(GetFormulaNodeChild(node, 0));
        if (!child)
            return nullptr;
        return TFormulaKind<I>::Compose(std::move(function), std::move(child));
    }
    // A one-argument call by name.
    virtual I* BuildUnaryCall(FormulaNode node)
    {
        if (GetFormulaNodeChildCount(node) != 1)
            return nullptr;
        std::unique_ptr<Math::IFunction> function(CreateLibraryFunction(GetFormulaNodeText(node)));
        if (!function)
            return nullptr;
        return ApplyUnary(node, std::move(function));
    }
    // A two-argument call by name.
    virtual I* BuildBinaryCall(FormulaNode node)
    {
        const char* name = GetFormulaNodeText(node);
        std::unique_ptr<Math::IBinaryFunction> function;
        if (std::strcmp(name, "min") == 0)
            function.reset(Math::TBinaryFunction<&Math::FunctionsLibrary::Min>::Instance().Clone());
        else if (std::strcmp(name, "max") == 0)
            function.reset(Math::TBinaryFunction<&Math::FunctionsLibrary::Max>::Instance().Clone());
        else
            return nullptr;
        return CombineChildren(node, std::move(function));
    }

    // Both children of node combined with combine (consumed), or null.
    I* CombineChildren(FormulaNode node, std::unique_ptr<Math::IBinaryFunction> combine)
    {
        if (GetFormulaNodeChildCount(node) != 2)
            return nullptr;
        std::unique_ptr<I> first = Walk(GetFormulaNodeChild(node, 0));
        if (!first)
            return nullptr;
        std::unique_ptr<I> second = Walk(GetFormulaNodeChild(node, 1));
        if (!second)
            return nullptr;
        return TFormulaKind<I>::Combine(std::move(first), std::move(second), std::move(combine));
    }

    // The name of a PARAM node's identifier, or null for a malformed node.
    static const char* GetParamName(FormulaNode node)
    {
        if (GetFormulaNodeChildCount(node) != 1)
            return nullptr;
        return GetFormulaNodeText(GetFormulaNodeChild(node, 0));
    }

    // The shared instance of a library function.
    template <Math::UnaryLibraryFunction F>
    static Math::IFunction& Shared()
    {
        return Math::TFunction<F>::Instance();
    }

    // A clone of the library function of a one-argument call name, or null.
    static Math::IFunction* CreateLibraryFunction(const char* name)
    {
        using namespace Math;
        struct SEntry
        {
            const char* name;
            IFunction& (*instance)();
        };
        static const SEntry kEntries[] = {
            {"exp", &Shared<&FunctionsLibrary::Exp>},
            {"log", &Shared<&FunctionsLibrary::Log>},
            {"cosh", &Shared<&FunctionsLibrary::Cosh>},
            {"sinh", &Shared<&FunctionsLibrary::Sinh>},
            {"tanh", &Shared<&FunctionsLibrary::Tanh>},
            {"sqrt", &Shared<&FunctionsLibrary::SquareRoot>},
            {"cos", &Shared<&FunctionsLibrary::Cos>},
            {"sin", &Shared<&FunctionsLibrary::Sin>},
            {"tan", &Shared<&FunctionsLibrary::Tan>},
            {"floor", &Shared<&FunctionsLibrary::Floor>},
            {"ceil", &Shared<&FunctionsLibrary::Ceil>},
            {"round", &Shared<&FunctionsLibrary::Round>},
            {"abs", &Shared<&FunctionsLibrary::Abs>},
        };
        for (const SEntry& entry : kEntries) {
            if (std::strcmp(entry.name, name) == 0)
                return entry.instance().Clone();
        }
        return nullptr;
    }

    // The object of a subtree, or null.
    std::unique_ptr<I> Walk(FormulaNode node)
    {
        if (!node)
            return nullptr;
        if (m_depth >= kMaxDepth) {
            m_tooDeep = true;
            return nullptr;
        }
        ++m_depth;
        std::unique_ptr<I> result(WalkNode(node));
        --m_depth;
        return result;
    }

private:
    I* WalkNode(FormulaNode node)
    {
        using namespace Math;
        switch (GetFormulaNodeType(node)) {
        case kFormulaParam: return BuildParam(node);
        case kFormulaNegate:
            return ApplyUnary(
                node, std::unique_ptr<IFunction>(TFunction<&FunctionsLibrary::Negate>::Instance().Clone()));
        case kFormulaNot:
            return ApplyUnary(node, std::unique_ptr<IFunction>(TFunction<&FunctionsLibrary::Not>::Instance().Clone()));
        case kFormulaOr: return Combine<&FunctionsLibrary::Or>(node);
        case kFormulaAnd: return Combine<&FunctionsLibrary::And>(node);
        case kFormulaEquals: return Combine<&FunctionsLibrary::Equality>(node);
        case kFormulaNotEquals: return Combine<&FunctionsLibrary::NotEqual>(node);
        case kFormulaLth: return Combine<&FunctionsLibrary::LowerThan>(node);
        case kFormulaLtEq: return Combine<&FunctionsLibrary::LowerThanEqual>(node);
        case kFormulaGt: return Combine<&FunctionsLibrary::GreaterThan>(node);
        case kFormulaGtEq: return Combine<&FunctionsLibrary::GreaterThanEqual>(node);
        case kFormulaPlus: return Combine<&FunctionsLibrary::Sum>(node);
        case kFormulaMinus: return Combine<&FunctionsLibrary::Difference>(node);
        case kFormulaMult: return Combine<&FunctionsLibrary::Product>(node);
        case kFormulaDiv: return Combine<&FunctionsLibrary::Division>(node);
        case kFormulaPow: return Combine<&FunctionsLibrary::Power>(node);
        case kFormulaInteger:
        case kFormulaFloat: {
            const char* text = GetFormulaNodeText(node);
            char* end = nullptr;
            const double value = std::strtod(text, &end);
            if (end == text)
                return nullptr;
            // A literal of 39 digits or more would be infinite, and then saved so.
            const float narrowed = static_cast<float>(value);
            if (!std::isfinite(narrowed)) {
                m_tooLarge = true;
                return nullptr;
            }
            return TFormulaKind<I>::MakeConstant(narrowed);
        }
        case kFormulaBoolean:
            return TFormulaKind<I>::MakeConstant(std::strcmp(GetFormulaNodeText(node), "true") == 0 ? 1.0f : 0.0f);
        case kFormulaIdent:
            switch (GetFormulaNodeChildCount(node)) {
            case 1: return BuildUnaryCall(node);
            case 2: return BuildBinaryCall(node);
            default: return nullptr;
            }
        default: return nullptr;
        }
    }

    template <Math::BinaryLibraryFunction F>
    I* Combine(FormulaNode node)
    {
        return CombineChildren(
            node, std::unique_ptr<Math::IBinaryFunction>(Math::TBinaryFunction<F>::Instance().Clone()));
    }

    int m_depth = 0;
    bool m_tooDeep = false;
    bool m_tooLarge = false;
};

} // namespace SkinEngine
} // namespace Morvik
