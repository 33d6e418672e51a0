// Parameters, curves and surfaces computed by formulas over other model objects.
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"

#include <memory>

#include "Source/Common/Morvik/SkinEngine/Core/FormulaCompiler.h"
#include "Source/Common/Morvik/SkinEngine/Model/FormulaObjects.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelFactorySupport.h"

namespace Morvik {
namespace SkinEngine {

using namespace ModelFactoryAttributes;
namespace V = ModelVocabulary;

using DataModel::Objects::CParamInfo;

// ---- formula objects

bool CSkinModelFactory::ReportFormula(bool compiled, const char* kind)
{
    // Hands compiled back unchanged, so callers can test and report in one step. LogFormulaError
    // is given no error object and relies on what the last compilation left behind, so call this
    // right after compiling.
    if (compiled)
        return true;
    Log(Core::IMessageLog::kError, std::string("Cannot create ") + kind + ", invalid formula.");
    LogFormulaError(m_log);
    return false;
}

bool CSkinModelFactory::AdmitFormula(const char* text)
{
    // Without a parser there is no budget to charge, and the formula is admitted.
    return !m_parser || m_parser->GetBudget().AdmitFormula(text);
}

// Charges a formula by whether m_formulas already keeps it. The text and variable names must be
// those later passed to the compiler, or the question is asked about a different entry.
bool CSkinModelFactory::AdmitCachedFormula(const char* text, const char* first, const char* second, bool builds)
{
    // A missing parser also takes this branch, where AdmitFormula admits it, so the budget below
    // is only fetched from a parser that exists.
    if (!m_parser || !IsParametrizedFormulaKept(text, first, second, m_formulas))
        return AdmitFormula(text);
    CParseBudget& budget = m_parser->GetBudget();
    // A kept formula needs no new compilation, but is still charged: as a kept formula when an
    // object is built from it, otherwise as an iteration.
    return builds ? budget.AdmitKeptFormula(text) : budget.AdmitIteration();
}

namespace {
// Queues through enqueue one binding command per id of names, in its order;
// a binding whose object goes is moved to the model's placeholder.
template <class Object, class Source, class Enqueue>
void QueueFormulaBindings(ISkinDynamicObjectsDictionary& dictionary, Object* object,
    Containers::TIConstValueIterator<const char*>* names, void (Object::*connect)(const char*, Source&),
    Source& placeholder, Enqueue enqueue)
{
    // Takes ownership of the iterator, which may be null when the formula has no names of this
    // kind.
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> owned(names);
    // With null names the first clause does nothing and the loop ends at once. Names a and b queue
    // two commands, a first. The release calls the same connect method with the same id, so the
    // placeholder takes the place of the lost source; it is held by reference and must outlive the
    // queued releases.
    for (names ? names->First() : void(); names && !names->IsAtEnd(); names->Next())
        enqueue(new TConnectByRefWithIdCommand<Object, Source>(dictionary, object, connect, names->Get()),
            [connect, &placeholder](Object& target, const char* id, Source*) { (target.*connect)(id, placeholder); });
}
} // namespace

// Shared tail of the three formula handlers: registers the object, then queues a binding for every
// param, curve and surface its formula names. described carries the result of reading the ranges
// and is returned last, so a bad range is reported but the object is still registered and bound.
template <class Object, class Register>
bool CSkinModelFactory::FinishFormula(
    Object* object, bool described, const Attributes& attributes, const char* id, Register registerObject)
{
    // The model owns the object whatever the registration answers.
    if (!registerObject(object))
        return false;
    // Reached only after a successful registration, so a refused id is not noted.
    NotePersistentAndExposed(id, attributes);
    auto enqueue = [this](auto* command, auto release) { Queue(command, std::move(release)); };
    // The ids to bind come from the compiled formula itself; the skin does not list them
    // separately.
    auto& formula = object->GetFormula();
    QueueFormulaBindings(*m_dictionary, object, formula.CreateParamNamesIterator(), &Object::ConnectParam,
        *PlaceholderOf<ConstParamObject>(*m_model), enqueue);
    QueueFormulaBindings(*m_dictionary, object, formula.CreateCurveNamesIterator(), &Object::ConnectCurve,
        *PlaceholderOf<ConstCurveObject>(*m_model), enqueue);
    QueueFormulaBindings(*m_dictionary, object, formula.CreateSurfaceNamesIterator(), &Object::ConnectSurface,
        *PlaceholderOf<ConstSurfaceObject>(*m_model), enqueue);
    return described;
}

bool CSkinModelFactory::OnFormulaParam(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create param, id field is empty.");
    // The budget is asked before compiling, so a refused formula costs no compilation.
    if (!id || !AdmitCachedFormula(Text(attributes, V::kFormula), nullptr, nullptr, true))
        return false;
    // The unique_ptr frees the formula on each early return, until release() passes it to the
    // object.
    std::unique_ptr<CFormulaParam::Formula> formula(
        CompileParametrizedConstantFormula(Text(attributes, V::kFormula), &m_formulas));
    if (!ReportFormula(formula != nullptr, "param"))
        return false;
    // Exposure is checked after compiling, so an invalid formula is reported even for a param
    // nobody uses. An unexposed one is dropped and counts as success.
    const int flags = m_exposure->GetParamExposureFlags(id);
    if (flags == 0)
        return true;
    auto* object = new CFormulaParam(formula.release());
    // A param has one range, so its attributes carry no prefix; curves and surfaces tell their
    // axes apart with x_, y_ and z_.
    bool result = ReadParamInfo(object->GetParamInfo(), attributes, nullptr);
    return FinishFormula(object, result, attributes, id,
        [&](auto* formula) { return m_model->RegisterConnectedConstParam(id, formula, flags, true); });
}

bool CSkinModelFactory::OnFormulaCurve(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create curve, id field is empty.");
    // The variable name is part of the lookup, since the same text over another variable is
    // another function.
    if (!id || !AdmitCachedFormula(Text(attributes, V::kFormula), VariableOf(attributes), nullptr, true))
        return false;
    std::unique_ptr<CFormulaCurve::Formula> formula(
        CompileParametrizedFunctionFormula(Text(attributes, V::kFormula), VariableOf(attributes), &m_formulas));
    if (!ReportFormula(formula != nullptr, "curve"))
        return false;
    const int flags = m_exposure->GetCurveExposureFlags(id);
    if (flags == 0)
        return true;
    auto* object = new CFormulaCurve(formula.release());
    bool result = ReadParamInfo(object->GetCurveInfo().GetXInfo(), attributes, "x_");
    // The read stands left of the && so that the y attributes are applied even when those of x
    // were bad.
    result = ReadParamInfo(object->GetCurveInfo().GetYInfo(), attributes, "y_") && result;
    return FinishFormula(object, result, attributes, id,
        [&](auto* formula) { return m_model->RegisterConnectedConstCurve(id, formula, flags, true); });
}

bool CSkinModelFactory::OnFormulaSurface(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create surface, id field is empty.");
    // Only the first variable can be chosen by the skin; the second is fixed as y, here and in the
    // compilation below.
    if (!id || !AdmitCachedFormula(Text(attributes, V::kFormula), VariableOf(attributes), "y", true))
        return false;
    std::unique_ptr<CFormulaSurface::Formula> formula(CompileParametrizedBinaryFunctionFormula(
        Text(attributes, V::kFormula), VariableOf(attributes), "y", &m_formulas));
    if (!ReportFormula(formula != nullptr, "surface"))
        return false;
    const int flags = m_exposure->GetSurfaceExposureFlags(id);
    if (flags == 0)
        return true;
    auto* object = new CFormulaSurface(formula.release());
    DataModel::Objects::CSurfaceInfo& info = object->GetSurfaceInfo();
    bool result = true;
    // Surface axes are edited in a copy and written back through setters, while the curve handler
    // edits its infos in place.
    CParamInfo axis;
    const char* prefixes[] = {"x_", "y_", "z_"};
    for (int i = 0; i < 3; ++i) {
        // The one copy serves all three axes, so it must be refilled each time or values of the
        // axis before would leak into the next. For i = 1 it is filled from GetYInfo, read with
        // prefix y_ and stored by SetYInfo.
        axis.CopyFrom(i == 0 ? info.GetXInfo() : (i == 1 ? info.GetYInfo() : info.GetZInfo()));
        result = ReadParamInfo(axis, attributes, prefixes[i]) && result;
        if (i == 0)
            info.SetXInfo(axis);
        else if (i == 1)
            info.SetYInfo(axis);
        else
            info.SetZInfo(axis);
    }
    return FinishFormula(object, result, attributes, id,
        [&](auto* formula) { return m_model->RegisterConnectedConstSurface(id, formula, flags, true); });
}

} // namespace SkinEngine
} // namespace Morvik
