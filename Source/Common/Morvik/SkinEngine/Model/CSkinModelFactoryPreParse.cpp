// The pre-parse pass: the names each element will ask the model for.
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"

#include <memory>
#include <string>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Core/FormulaCompiler.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelFactorySupport.h"

namespace Morvik {
namespace SkinEngine {

using Containers::CNamedAttributes;
using namespace ModelFactoryAttributes;
namespace V = ModelVocabulary;

// ---- pre-parse handlers

void CSkinModelFactory::RequestOwnId(const Attributes& attributes)
{
    // An object that is neither persistent nor exposed is not requested on its own account; it is
    // then up to other elements that name it. The parse skips objects whose flags come back as 0.
    const char* id = Text(attributes, V::kId);
    if (id && (Equals(attributes, V::kPersistent, V::kTrue) || Equals(attributes, V::kExposed, V::kTrue)))
        m_exposure->RequestExposure(id);
}

bool CSkinModelFactory::PreParseLink(const Attributes& attributes)
{
    std::string from, to;
    // Attributes that fail the check request nothing, yet the handler returns true, so a bad link
    // does not stop this pass.
    if (CheckLinkAttributes(attributes, from, to)) {
        m_exposure->RequestExposure(from.c_str());
        m_exposure->RequestExposure(to.c_str());
    }
    return true;
}

bool CSkinModelFactory::PreParseMultiLink(const Attributes& attributes)
{
    std::string from, to;
    // Unlike a single link, from and to are id lists here, so each goes through RequestIdList.
    if (CheckLinkAttributes(attributes, from, to)) {
        RequestIdList(from.c_str());
        RequestIdList(to.c_str());
    }
    return true;
}

bool CSkinModelFactory::PreParseConnection(const Attributes& attributes)
{
    std::string id1, id2;
    // The two ends are requested alike; neither is treated as the source.
    if (CheckConnectionAttributes(attributes, id1, id2)) {
        m_exposure->RequestExposure(id1.c_str());
        m_exposure->RequestExposure(id2.c_str());
    }
    return true;
}

bool CSkinModelFactory::PreParseObject(const Attributes& attributes)
{
    // Such an element names no other object, so its own id is the one thing to request.
    RequestOwnId(attributes);
    return true;
}

bool CSkinModelFactory::PreParseParamSourced(const Attributes& attributes)
{
    // The source is requested even when the element itself is neither persistent nor exposed.
    ExposeAttributeObject(attributes, V::kParamId);
    RequestOwnId(attributes);
    return true;
}

bool CSkinModelFactory::PreParseCurveSourced(const Attributes& attributes)
{
    ExposeAttributeObject(attributes, V::kCurveId);
    RequestOwnId(attributes);
    return true;
}

bool CSkinModelFactory::PreParseCurveValueParam(const Attributes& attributes)
{
    // These are the two ids OnCurveValueParam later queues connections for. A source read there
    // must be requested here too.
    ExposeAttributeObject(attributes, V::kCurveId);
    ExposeAttributeObject(attributes, V::kXParamId);
    RequestOwnId(attributes);
    return true;
}

bool CSkinModelFactory::PreParseSurfaceValueParam(const Attributes& attributes)
{
    // Matches the three ids OnSurfaceValueParam connects: the surface and a parameter for each
    // axis.
    ExposeAttributeObject(attributes, V::kSurfaceId);
    ExposeAttributeObject(attributes, V::kXParamId);
    ExposeAttributeObject(attributes, V::kYParamId);
    RequestOwnId(attributes);
    return true;
}

namespace {
// Requests every id of ids, a formula's (null when it does not compile: false).
bool RequestFormulaIds(ISkinModelExposure& exposure, const FormulaIds& ids)
{
    if (!ids)
        return false;
    // A formula that uses no ids gives an empty list, which requests nothing and still succeeds;
    // null alone means failure.
    for (const std::string& id : *ids)
        exposure.RequestExposure(id.c_str());
    return true;
}
} // namespace

// A formula that does not compile is reported here already: the skin is
// refused after this pass, so the second pass would never tell why.
bool CSkinModelFactory::PreParseFormulaParam(const Attributes& attributes)
{
    // Stays true for an element without an id, whose formula is not looked at in this pass.
    bool result = true;
    // AdmitCachedFormula comes first, so a formula it refuses is neither listed nor passed to
    // ReportFormula. The two nulls stand where the curve and surface versions pass their
    // variables: a parameter's formula has none.
    if (!IsEmpty(Text(attributes, V::kId)))
        result = AdmitCachedFormula(Text(attributes, V::kFormula), nullptr, nullptr, false)
            && ReportFormula(RequestFormulaIds(*m_exposure,
                                 ListParametrizedConstantFormulaIds(Text(attributes, V::kFormula), m_formulas)),
                "param");
    // Runs whether or not the formula passed, so result has to be kept until after it.
    RequestOwnId(attributes);
    return result;
}

// The pre-parse compiles with the variable the element declares, as the parse
// does, so that the variable is never requested as a parameter.
bool CSkinModelFactory::PreParseFormulaCurve(const Attributes& attributes)
{
    bool result = true;
    if (!IsEmpty(Text(attributes, V::kId)))
        result = AdmitCachedFormula(Text(attributes, V::kFormula), VariableOf(attributes), nullptr, false)
            && ReportFormula(RequestFormulaIds(*m_exposure,
                                 ListParametrizedFunctionFormulaIds(
                                     Text(attributes, V::kFormula), VariableOf(attributes), m_formulas)),
                "curve");
    RequestOwnId(attributes);
    return result;
}

bool CSkinModelFactory::PreParseFormulaSurface(const Attributes& attributes)
{
    bool result = true;
    // A surface formula has two variables: the first is declared by the element, the second is
    // fixed as "y". Both calls must be given the same pair, or "y" could be taken for a parameter
    // id.
    if (!IsEmpty(Text(attributes, V::kId)))
        result = AdmitCachedFormula(Text(attributes, V::kFormula), VariableOf(attributes), "y", false)
            && ReportFormula(RequestFormulaIds(*m_exposure,
                                 ListParametrizedBinaryFunctionFormulaIds(
                                     Text(attributes, V::kFormula), VariableOf(attributes), "y", m_formulas)),
                "surface");
    RequestOwnId(attributes);
    return result;
}

bool CSkinModelFactory::PreParseIdLists(const Attributes& attributes)
{
    // Just the listed ids are requested here; the element's own id is not.
    RequestIdList(Text(attributes, V::kObjectIds));
    RequestIdList(Text(attributes, V::kParamIds));
    return true;
}

bool CSkinModelFactory::PreParseCollectionStart(const Attributes& attributes)
{
    // Kept here, not only with the parser: a file that ends inside the
    // collection (a malformed one) never hands it back.
    m_recordedCollection = std::make_unique<CNamedAttributes>(attributes);
    // The parser gets a bare pointer to the copied attributes and hands it back as userData. The
    // copy is needed because the end handlers receive no attributes.
    m_parser->StartRecording(m_recordedCollection.get());
    return true;
}

bool CSkinModelFactory::PreParseForEachStart(const Attributes& attributes)
{
    // Recording is the same for both kinds; they differ at the end, where ReplayRecording is told
    // which one it was.
    return PreParseCollectionStart(attributes);
}

// Runs the recorded body once with wildcard names in place of real items, so that the ids inside
// it are requested without knowing how many items there will be.
bool CSkinModelFactory::ReplayRecording(bool forEach)
{
    void* userData = nullptr;
    std::unique_ptr<IParsedTemplate> recording(m_parser->StopRecording(&userData));
    // Moved out after the recording has stopped, so the member is empty on every return and the
    // attributes are freed once the parser has given up its pointer.
    const std::unique_ptr<CNamedAttributes> saved(std::move(m_recordedCollection));
    // An end without a matching start replays nothing and still returns true.
    if (!recording || !saved || userData != saved.get())
        return true;
    const char* itemName = saved->GetAttribute(V::kItemName);
    const std::string item = itemName ? itemName : "item_id";
    CNamedAttributes variables;
    // For a collection "voices" with no item name given, item_id becomes "voices[*]".
    variables.SetAttribute(item.c_str(), Join(saved->GetAttribute(V::kId), "[*]").c_str());
    if (forEach) {
        ForEachListItem(saved->GetAttribute(V::kCollectionId), [&](const char* collection) {
            // A for-each can walk several collections, and each gets its own variable: "osc" with
            // item_id sets osc_item_id to "osc[*]".
            variables.SetAttribute((std::string(collection) + "_" + item).c_str(), Join(collection, "[*]").c_str());
        });
    }
    // Made against m_parser, so the body goes back through the parser with the variables filled
    // in.
    std::unique_ptr<IParsedTemplateInstance> rest(recording->CreateInstance(variables, m_parser));
    return true;
}

bool CSkinModelFactory::PreParseCollectionEnd()
{
    return ReplayRecording(false);
}

bool CSkinModelFactory::PreParseForEachEnd()
{
    return ReplayRecording(true);
}

} // namespace SkinEngine
} // namespace Morvik
