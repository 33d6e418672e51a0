#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "Source/Common/Morvik/SkinEngine/Core/TIParametrizedFunction.h"
#include "Source/Common/Morvik/SkinEngine/Model/FormulaCost.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectTypes.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/math/CConstantBinaryFunction.h"
#include "framework/math/CConstantFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// A read-only model object whose value is a compiled formula over other
// model objects: each bound source stores its value into the formula under
// its identifier and the object announces the change; the formula is
// evaluated only when read. Capture of any source is announced once, from
// the first edit begun to the last one ended.
template <class F, class Capture, class Wrapper>
class TParametrizedCaptureObject : public Capture, public virtual Wrapper
{
public:
    // The compiled formula.
    typedef Math::TIParametrizedFunction<F> Formula;

    // One binding of an identifier of the formula to a source S.
    template <class S>
    class THandler
    {
    public:
        THandler(TParametrizedCaptureObject& owner, const char* id, S& source)
            : m_owner(owner)
            , m_id(id ? id : "")
            , m_source(source)
            , m_onBegun(this, &THandler::OnSourceCaptureBegun)
            , m_onEnded(this, &THandler::OnSourceCaptureEnded)
            , m_onChanged(this, &THandler::OnSourceValueChanged)
        {
            m_source.GetBeginCaptureEvent().AddListener(m_onBegun);
            m_source.GetEndCaptureEvent().AddListener(m_onEnded);
            m_source.GetValueChangedEvents().AddListener(m_onChanged);
        }

        ~THandler()
        {
            m_source.GetBeginCaptureEvent().RemoveListener(&m_onBegun);
            m_source.GetEndCaptureEvent().RemoveListener(&m_onEnded);
            m_source.GetValueChangedEvents().RemoveListener(&m_onChanged);
        }

        THandler(const THandler&) = delete;
        THandler& operator=(const THandler&) = delete;

        // Stores the source's value into the formula and announces a change.
        void OnSourceValueChanged()
        {
            if (Store(*m_owner.m_formula, m_id.c_str(), m_source))
                m_owner.m_valueChanged.Notify();
        }
        // Counts an edit begun; the first one is announced. One its announcement begins (a link from the object
        // back to a source of its own) is the same edit: counted, it would hold the object's edit open once the
        // edit that began it ended, and the link would hold the source's.
        void OnSourceCaptureBegun()
        {
            if (m_captured || m_owner.m_announcing)
                return;
            m_captured = true;
            if (m_owner.m_captures++ > 0)
                return;
            m_owner.m_announcing = true;
            m_owner.m_captureBegun.Notify();
            m_owner.m_announcing = false;
        }
        // Counts an edit ended; the last one is announced. Only an edit this
        // binding counted ends (a source bound while its edit ran ends one
        // nobody counted).
        void OnSourceCaptureEnded()
        {
            if (!m_captured)
                return;
            m_captured = false;
            if (--m_owner.m_captures == 0)
                m_owner.m_captureEnded.Notify();
        }

        // Whether this binding reads source.
        bool Reads(const S& source) const { return &m_source == &source; }

    private:
        TParametrizedCaptureObject& m_owner;
        std::string m_id;
        S& m_source;
        Core::TCommand<THandler> m_onBegun;
        Core::TCommand<THandler> m_onEnded;
        Core::TCommand<THandler> m_onChanged;
        // Whether the source's edit is counted in the owner.
        bool m_captured = false;
    };

    // Takes formula (owned); the capture base reads its tree without owning it.
    explicit TParametrizedCaptureObject(Formula* formula) : Capture(formula->GetFunction(), false), m_formula(formula)
    {
        m_params.reserve(100);
        m_curves.reserve(100);
        m_surfaces.reserve(100);
    }

    // Drops the bindings before the formula goes; an edit still counted is
    // not announced to listeners of an object that is going.
    ~TParametrizedCaptureObject() override { DropBindings(); }

    // Binds the formula's parameter id to source, replacing an earlier binding.
    void ConnectParam(const char* id, SkinEngine::ConstParamObject& source) { Bind(m_params, id, source); }
    // Binds the formula's curve id to source.
    void ConnectCurve(const char* id, SkinEngine::ConstCurveObject& source) { Bind(m_curves, id, source); }
    // Binds the formula's surface id to source.
    void ConnectSurface(const char* id, SkinEngine::ConstSurfaceObject& source) { Bind(m_surfaces, id, source); }

    // Drops every binding; the formula keeps the values last stored. An edit
    // announced ends here, as its sources' ends can no longer reach it.
    void Disconnect() override
    {
        const bool editing = m_captures > 0;
        DropBindings();
        if (editing)
            this->m_captureEnded.Notify();
    }

    // The compiled formula.
    Formula& GetFormula() { return *m_formula; }

private:
    template <class S>
    using Table = std::unordered_map<std::string, std::unique_ptr<THandler<S>>>;

    static bool Store(Formula& formula, const char* id, SkinEngine::ConstParamObject& source)
    {
        return formula.SetParamValue(id, source.GetValue());
    }
    // A curve or surface that takes the formula past the operations an evaluation may take is used as 0.
    static bool Store(Formula& formula, const char* id, SkinEngine::ConstCurveObject& source)
    {
        if (!formula.SetCurve(id, source.GetValue()))
            return false;
        if (!SkinEngine::AdmitFormulaOperations(formula.GetFunction()->GetEvaluationCost()))
            formula.SetCurve(id, Math::CConstantFunction(0.0f));
        return true;
    }
    static bool Store(Formula& formula, const char* id, SkinEngine::ConstSurfaceObject& source)
    {
        if (!formula.SetSurface(id, source.GetValue()))
            return false;
        if (!SkinEngine::AdmitFormulaOperations(formula.GetFunction()->GetEvaluationCost()))
            formula.SetSurface(id, Math::CConstantBinaryFunction(0.0f));
        return true;
    }

    void DropBindings()
    {
        m_captures = 0;
        m_params.clear();
        m_curves.clear();
        m_surfaces.clear();
    }

    template <class S>
    void Bind(Table<S>& table, const char* id, S& source)
    {
        const std::string key = id ? id : "";
        auto bound = table.find(key);
        if (bound != table.end() && bound->second->Reads(source)) {
            // The same source again: its running edit stays counted and ends when it ends.
            bound->second->OnSourceValueChanged();
            return;
        }
        if (bound != table.end()) {
            // The old source's edit can no longer end here: it ends with its binding.
            bound->second->OnSourceCaptureEnded();
            table.erase(bound);
        }
        THandler<S>* handler = new THandler<S>(*this, key.c_str(), source);
        table[key].reset(handler);
        handler->OnSourceValueChanged();
    }

    std::unique_ptr<Formula> m_formula;
    Table<SkinEngine::ConstParamObject> m_params;
    Table<SkinEngine::ConstCurveObject> m_curves;
    Table<SkinEngine::ConstSurfaceObject> m_surfaces;
    int32_t m_captures = 0;
    // While the first edit begun is announced.
    bool m_announcing = false;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
