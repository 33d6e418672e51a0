#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/TIParametrizedFunction.h"
#include "Source/Common/Morvik/SkinEngine/Core/TMapKeysIterator.h"
#include "framework/math/CBinaryFunctionProxy.h"
#include "framework/math/CConstant.h"
#include "framework/math/CConstantBinaryFunction.h"
#include "framework/math/CConstantFunction.h"
#include "framework/math/CFunctionProxy.h"
#include "framework/math/IConstant.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Morvik {
namespace Math {

// The placeholder constant of a parameter reference for each result kind.
template <class I>
struct TParameterPlaceholder;
template <>
struct TParameterPlaceholder<IConstant>
{
    typedef CConstant Type;
};
template <>
struct TParameterPlaceholder<IFunction>
{
    typedef CConstantFunction Type;
};
template <>
struct TParameterPlaceholder<IBinaryFunction>
{
    typedef CConstantBinaryFunction Type;
};

// A compiled formula and, per referenced name, the placeholders of that name
// in the formula's tree (not owned by the tables: the tree owns them).
template <class I>
class TParametrizedFunction : public virtual TIParametrizedFunction<I>
{
public:
    // The constant type of a parameter placeholder.
    typedef typename TParameterPlaceholder<I>::Type Constant;
    // Name to the placeholders of each occurrence, in the order met.
    template <class P>
    using TTable = std::unordered_map<std::string, std::vector<P*>>;

    // Empty tables and no function.
    TParametrizedFunction() = default;
    TParametrizedFunction(const TParametrizedFunction&) = delete;
    TParametrizedFunction& operator=(const TParametrizedFunction&) = delete;
    // Forgets the tables, then deletes the function with its placeholders.
    ~TParametrizedFunction() override
    {
        m_params.clear();
        m_curves.clear();
        m_surfaces.clear();
        m_function.reset();
    }

    // The compiled formula, or null.
    I* GetFunction() override { return m_function.get(); }
    // Sets every constant listed under name.
    bool SetParamValue(const char* name, float value) override
    {
        std::vector<Constant*>* list = Lookup(m_params, name);
        if (!list)
            return false;
        bool set = false;
        for (Constant* constant : *list) {
            if (constant) {
                constant->SetValue(value);
                set = true;
            }
        }
        return set;
    }
    // One clone of curve, shared by the proxies of the name.
    bool SetCurve(const char* name, const IFunction& curve) override { return SetTargets(m_curves, name, curve); }
    // One clone of surface, shared by the proxies of the name.
    bool SetSurface(const char* name, const IBinaryFunction& surface) override
    {
        return SetTargets(m_surfaces, name, surface);
    }
    // A new iterator over the parameter names.
    Containers::TIConstValueIterator<const char*>* CreateParamNamesIterator() override
    {
        return new SkinEngine::TMapKeysIterator<TTable<Constant>>(&m_params);
    }
    // A new iterator over the curve names.
    Containers::TIConstValueIterator<const char*>* CreateCurveNamesIterator() override
    {
        return new SkinEngine::TMapKeysIterator<TTable<CFunctionProxy>>(&m_curves);
    }
    // A new iterator over the surface names.
    Containers::TIConstValueIterator<const char*>* CreateSurfaceNamesIterator() override
    {
        return new SkinEngine::TMapKeysIterator<TTable<CBinaryFunctionProxy>>(&m_surfaces);
    }

    // Replaces the function (owned from now on).
    void SetFunction(I* function) { m_function.reset(function); }
    // Appends a parameter placeholder of name (owned by the tree being built).
    void AddParam(const char* name, Constant* constant) { m_params[name].push_back(constant); }
    // Appends a curve placeholder of name.
    void AddCurve(const char* name, CFunctionProxy* proxy) { m_curves[name].push_back(proxy); }
    // Appends a surface placeholder of name.
    void AddSurface(const char* name, CBinaryFunctionProxy* proxy) { m_surfaces[name].push_back(proxy); }

private:
    template <class P>
    static std::vector<P*>* Lookup(TTable<P>& table, const char* name)
    {
        if (!name)
            return nullptr;
        auto found = table.find(name);
        return found == table.end() ? nullptr : &found->second;
    }

    template <class P, class F>
    static bool SetTargets(TTable<P>& table, const char* name, const F& target)
    {
        std::vector<P*>* list = Lookup(table, name);
        if (!list)
            return false;
        std::shared_ptr<const F> clone;
        for (P* proxy : *list) {
            if (!proxy)
                continue;
            if (!clone)
                clone.reset(target.Clone());
            proxy->ShareFunction(clone);
        }
        return clone != nullptr;
    }

    TTable<Constant> m_params;
    TTable<CFunctionProxy> m_curves;
    TTable<CBinaryFunctionProxy> m_surfaces;
    std::unique_ptr<I> m_function;
};

} // namespace Math
} // namespace Morvik
