#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <type_traits>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Core/FormulaCompiler.h"
#include "Source/Common/Morvik/SkinEngine/Model/CEnumValuesString.h"
#include "Source/Common/Morvik/SkinEngine/Model/CFollowedCollection.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelCollectionItemFactory.h"
#include "Source/Common/Morvik/SkinEngine/Model/FormulaObjects.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelDynamicObjects.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelVocabulary.h"
#include "Source/Common/Morvik/SkinEngine/Model/PropertyParams.h"
#include "Source/Common/Morvik/SkinEngine/Model/TConnectCommand.h"
#include "framework/datamodel/CCaptureCurve.h"
#include "framework/datamodel/CCaptureCurveLink.h"
#include "framework/datamodel/CCaptureCurveValueParam.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/CCaptureParamAnimation.h"
#include "framework/datamodel/CCaptureParamConnection.h"
#include "framework/datamodel/CCaptureParamLink.h"
#include "framework/datamodel/CCaptureParamTimeLink.h"
#include "framework/datamodel/CCaptureParamToStringLink.h"
#include "framework/datamodel/CCaptureString.h"
#include "framework/datamodel/CCaptureStringLink.h"
#include "framework/datamodel/CCaptureSurfaceFromCurveOverTime.h"
#include "framework/datamodel/CCaptureSurfaceValueParam.h"
#include "framework/datamodel/CCurveFromParamOverTime.h"
#include "framework/datamodel/CEnumToText.h"
#include "framework/datamodel/CMultipleCaptureCurveLink.h"
#include "framework/datamodel/CMultipleCaptureParamLink.h"
#include "framework/datamodel/CMultipleCaptureStringLink.h"
#include "framework/datamodel/ResponseCurves.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/containers/TDestroyAdapter.h"
#include "framework/foundation/core/CCharStringTokenizer.h"
#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TArgCommandWrapper.h"
#include "framework/foundation/core/TArgReturnCommand.h"
#include "framework/foundation/core/TReturnCommand.h"
#include "framework/foundation/runtime/Identifiers.h"
#include "framework/math/CConstantFunction.h"
#include "framework/math/FunctionsLibrary.h"
#include "framework/math/TFunctionsOperation.h"

namespace Morvik {
namespace SkinEngine {

using Containers::CNamedAttributes;
using DataModel::Objects::CParamInfo;
namespace V = ModelVocabulary;

namespace {
const char* Text(const CSkinModelFactory::Attributes& attributes, const char* name)
{
    return attributes.GetAttribute(name);
}

bool IsEmpty(const char* text)
{
    return !text || !*text;
}

bool Equals(const CSkinModelFactory::Attributes& attributes, const char* name, const char* text)
{
    return CNamedAttributes::AttributeEquals(attributes, name, text);
}

// Calls visit(piece) for every ";"-separated piece of list (nothing trimmed).
template <class F>
void ForEachListItem(const char* list, F visit)
{
    if (IsEmpty(list))
        return;
    Core::CCharString text(list);
    Core::CCharStringTokenizer tokenizer(text, ';');
    for (tokenizer.First(); !tokenizer.IsAtEnd(); tokenizer.Next())
        visit(tokenizer.GetToken().GetString());
}

std::string Join(const char* id, const char* suffix)
{
    std::string name = id ? id : "";
    name += suffix;
    return name;
}

// A value format: optional flags, at most two width digits, optionally a
// point and at most two precision digits; anything longer could print
// without bound.
bool IsBoundedFormat(const char* value)
{
    if (IsEmpty(value))
        return false;
    const char* p = value;
    while (*p && std::strchr("-+ 0", *p) && p - value < 4)
        ++p;
    int digits = 0;
    while (*p >= '0' && *p <= '9' && digits < 3) {
        ++p;
        ++digits;
    }
    if (digits > 2)
        return false;
    if (*p == '.') {
        ++p;
        digits = 0;
        while (*p >= '0' && *p <= '9' && digits < 3) {
            ++p;
            ++digits;
        }
        if (digits > 2)
            return false;
    }
    return *p == '\0';
}

// The order tests over no source at all read nothing and give 0.
template <DataModel::Objects::MuxFunction Test>
float OrderOrZero(DataModel::Objects::FloatValues& values)
{
    values.First();
    if (values.IsAtEnd())
        return 0.0f;
    return Test(values);
}
} // namespace

CSkinModelFactory::CSkinModelFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinModel* model, ISkinModel* parent)
    : m_log(log), m_parser(parser), m_model(model), m_parent(nullptr)
{
    SetParentModel(parent);
    RegisterParseHandlers();
}

CSkinModelFactory::~CSkinModelFactory()
{
    Clear();
}

void CSkinModelFactory::SetParentModel(ISkinModel* parent)
{
    m_parent = parent;
    ISkinModel* owner = m_parent ? m_parent : m_model;
    m_dictionary = &owner->GetObjects();
    m_exposure = &owner->GetExposure();
}

const char* CSkinModelFactory::RequiredId(const Attributes& attributes, const char* error)
{
    const char* id = Text(attributes, V::kId);
    if (!IsEmpty(id))
        return id;
    Log(Core::IMessageLog::kError, error);
    return nullptr;
}

void CSkinModelFactory::Log(int severity, const std::string& text)
{
    if (m_log)
        m_log->AddMessage(severity, text.c_str(), 0);
}

void CSkinModelFactory::Clear()
{
    m_persistentIds.clear();
    m_exposedIds.clear();
    m_preParsed = false;
    m_preLinkQueue.clear();
    m_countQueue.clear();
    m_linkQueue.clear();
    m_afterLinkQueue.clear();
    m_releases = nullptr;
}

CConnectionReleases& CSkinModelFactory::GetConnectionReleases()
{
    if (!m_releases) {
        m_releases = new CConnectionReleases(*m_dictionary);
        m_model->AddConnectedObject(m_releases, 1);
    }
    return *m_releases;
}

template <class Target, class Source, class Release>
void CSkinModelFactory::Queue(TConnectCommand<Target, Source>* command, Release release)
{
    command->SetRelease(GetConnectionReleases(), std::move(release));
    Queue(command);
}

template <class Target, class Source, class Release>
void CSkinModelFactory::QueueAfterLinks(TConnectCommand<Target, Source>* command, Release release)
{
    command->SetRelease(GetConnectionReleases(), std::move(release));
    m_afterLinkQueue.emplace_back(command);
}

namespace {
// A release that hands target replacement (a placeholder, or null) through member.
template <class Target, class Source, class M, class P>
std::function<void(Target&, const char*, Source*)> Rebind(void (M::*member)(P), Source* replacement)
{
    return [member, replacement](Target& target, const char*, Source*) {
        if constexpr (std::is_pointer<P>::value)
            (target.*member)(replacement);
        else
            (target.*member)(*replacement);
    };
}

// The model's placeholder of a read-only kind.
ConstParamObject* Placeholder(ISkinModel& model, ConstParamObject*)
{
    return &model.GetNotFoundParam();
}
ConstCurveObject* Placeholder(ISkinModel& model, ConstCurveObject*)
{
    return &model.GetNotFoundCurve();
}
ConstSurfaceObject* Placeholder(ISkinModel& model, ConstSurfaceObject*)
{
    return &model.GetNotFoundSurface();
}

template <class Source>
Source* PlaceholderOf(ISkinModel& model)
{
    return Placeholder(model, static_cast<Source*>(nullptr));
}
} // namespace

namespace {
typedef Core::TArgReturnCommand<CSkinModelFactory, bool, const Containers::IConstNamedAttributes&> StartCommand;
typedef Core::TReturnCommand<CSkinModelFactory, bool> EndCommand;
} // namespace

void CSkinModelFactory::RegisterStartHandlers(const SStartHandler* handlers, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        m_parser->RegisterStartElementHandler(handlers[i].element, new StartCommand(this, handlers[i].start));
}

void CSkinModelFactory::RegisterPreParseHandlers()
{
    static const SStartHandler kHandlers[] = {
        {V::kParamLink, &CSkinModelFactory::PreParseLink},
        {V::kParamToStringLink, &CSkinModelFactory::PreParseLink},
        {V::kCurveLink, &CSkinModelFactory::PreParseLink},
        {V::kStringLink, &CSkinModelFactory::PreParseLink},
        {V::kParamAnimatedLink, &CSkinModelFactory::PreParseLink},
        {V::kParamMultiLink, &CSkinModelFactory::PreParseMultiLink},
        {V::kCurveMultiLink, &CSkinModelFactory::PreParseMultiLink},
        {V::kStringMultiLink, &CSkinModelFactory::PreParseMultiLink},
        {V::kParamConnection, &CSkinModelFactory::PreParseConnection},
        {V::kParam, &CSkinModelFactory::PreParseObject},
        {V::kCurve, &CSkinModelFactory::PreParseObject},
        {V::kString, &CSkinModelFactory::PreParseObject},
        {V::kParamAnimator, &CSkinModelFactory::PreParseParamSourced},
        {V::kCurveFromParamOverTime, &CSkinModelFactory::PreParseParamSourced},
        {V::kSurfaceFromCurveOverTime, &CSkinModelFactory::PreParseCurveSourced},
        {V::kCurveValueParam, &CSkinModelFactory::PreParseCurveValueParam},
        {V::kSurfaceValueParam, &CSkinModelFactory::PreParseSurfaceValueParam},
        {V::kFormulaParam, &CSkinModelFactory::PreParseFormulaParam},
        {V::kFormulaCurve, &CSkinModelFactory::PreParseFormulaCurve},
        {V::kFormulaSurface, &CSkinModelFactory::PreParseFormulaSurface},
        {V::kPersistentParams, &CSkinModelFactory::PreParseIdLists},
        {V::kPersistentObjects, &CSkinModelFactory::PreParseIdLists},
        {V::kExposedObjects, &CSkinModelFactory::PreParseIdLists},
        {V::kCollection, &CSkinModelFactory::PreParseCollectionStart},
        {V::kForEach, &CSkinModelFactory::PreParseForEachStart},
    };
    RegisterStartHandlers(kHandlers, std::size(kHandlers));
    // "MODEL" itself asks for nothing in this pass.
    m_parser->RegisterStartElementHandler(V::kModel, new StartCommand(this, &CSkinModelFactory::PreParseObject));
    m_parser->RegisterEndElementHandler(
        V::kCollection, new EndCommand(this, &CSkinModelFactory::PreParseCollectionEnd));
    m_parser->RegisterEndElementHandler(V::kForEach, new EndCommand(this, &CSkinModelFactory::PreParseForEachEnd));
}

void CSkinModelFactory::RegisterParseHandlers()
{
    static const SStartHandler kHandlers[] = {
        {V::kModel, &CSkinModelFactory::OnModelStart},
        {V::kParamLink, &CSkinModelFactory::OnParamLink},
        {V::kParamToStringLink, &CSkinModelFactory::OnParamToStringLink},
        {V::kParamMultiLink, &CSkinModelFactory::OnParamMultiLink},
        {V::kParamConnection, &CSkinModelFactory::OnParamConnection},
        {V::kCurveLink, &CSkinModelFactory::OnCurveLink},
        {V::kCurveMultiLink, &CSkinModelFactory::OnCurveMultiLink},
        {V::kStringLink, &CSkinModelFactory::OnStringLink},
        {V::kStringMultiLink, &CSkinModelFactory::OnStringMultiLink},
        {V::kParamAnimatedLink, &CSkinModelFactory::OnParamAnimatedLink},
        {V::kParam, &CSkinModelFactory::OnParam},
        {V::kCurve, &CSkinModelFactory::OnCurve},
        {V::kString, &CSkinModelFactory::OnString},
        {V::kParamAnimator, &CSkinModelFactory::OnParamAnimator},
        {V::kCurveFromParamOverTime, &CSkinModelFactory::OnCurveFromParamOverTime},
        {V::kCurveValueParam, &CSkinModelFactory::OnCurveValueParam},
        {V::kSurfaceFromCurveOverTime, &CSkinModelFactory::OnSurfaceFromCurveOverTime},
        {V::kSurfaceValueParam, &CSkinModelFactory::OnSurfaceValueParam},
        {V::kFormulaParam, &CSkinModelFactory::OnFormulaParam},
        {V::kFormulaCurve, &CSkinModelFactory::OnFormulaCurve},
        {V::kFormulaSurface, &CSkinModelFactory::OnFormulaSurface},
        {V::kPersistentParams, &CSkinModelFactory::OnPersistentObjects},
        {V::kPersistentObjects, &CSkinModelFactory::OnPersistentObjects},
        {V::kExposedObjects, &CSkinModelFactory::OnExposedObjects},
        {V::kCollection, &CSkinModelFactory::OnCollectionStart},
        {V::kForEach, &CSkinModelFactory::OnForEachStart},
    };
    RegisterStartHandlers(kHandlers, std::size(kHandlers));
    m_parser->RegisterEndElementHandler(V::kModel, new EndCommand(this, &CSkinModelFactory::LinkObjects));
    m_parser->RegisterEndElementHandler(V::kCollection, new EndCommand(this, &CSkinModelFactory::OnCollectionEnd));
    m_parser->RegisterEndElementHandler(V::kForEach, new EndCommand(this, &CSkinModelFactory::OnForEachEnd));
}

bool CSkinModelFactory::PreParse(const char* path)
{
    m_parser->ResetElementHandlers();
    m_parser->SetRootElementName(V::kModel);
    Log(Core::IMessageLog::kInformation, "Pre-Parsing the model...");
    RegisterPreParseHandlers();
    m_preParsed = m_parser->Parse(path);
    return m_preParsed;
}

bool CSkinModelFactory::Parse(const char* path, bool withPreParse)
{
    if (m_preParsed || !withPreParse) {
        m_exposure->RequestExposure("*");
    } else if (!PreParse(path)) {
        Log(Core::IMessageLog::kError, "Fatal error: model parsing failed");
        return false;
    }
    Log(Core::IMessageLog::kInformation, "Parsing the model...");
    m_parser->ResetElementHandlers();
    m_parser->SetRootElementName(V::kModel);
    RegisterParseHandlers();
    if (!m_parser->Parse(path)) {
        Log(Core::IMessageLog::kError, "Fatal error: model parsing failed");
        return false;
    }
    return true;
}

// ---- shared steps

void CSkinModelFactory::AppendId(std::string& list, const char* id)
{
    if (!list.empty())
        list += ';';
    list += id ? id : "";
}

void CSkinModelFactory::NotePersistentAndExposed(const char* id, const Attributes& attributes)
{
    if (Equals(attributes, V::kPersistent, V::kTrue))
        AppendId(m_persistentIds, id);
    if (Equals(attributes, V::kExposed, V::kTrue))
        AppendId(m_exposedIds, id);
}

void CSkinModelFactory::AddPersistentId(const char* id)
{
    AppendId(m_persistentIds, id);
}

void CSkinModelFactory::ExposeAttributeObject(const Attributes& attributes, const char* name)
{
    if (const char* text = Text(attributes, name))
        m_exposure->RequestExposure(text);
}

void CSkinModelFactory::RequestIdList(const char* list)
{
    ForEachListItem(list, [this](const char* id) { m_exposure->RequestExposure(id); });
}

namespace {
bool CheckPair(const CSkinModelFactory::Attributes& attributes, const char* firstName, const char* secondName,
    std::string& first, std::string& second, const char* what, CSkinParser* parser, Core::IMessageLog* log)
{
    const char* a = Text(attributes, firstName);
    const char* b = Text(attributes, secondName);
    first = a ? a : "";
    second = b ? b : "";
    if (!first.empty() && !second.empty())
        return true;
    if (log) {
        std::string text = parser ? parser->GetCurrentElementName() : "";
        text += what;
        text += second.empty() ? secondName : firstName;
        text += " attribute.";
        log->AddMessage(Core::IMessageLog::kError, text.c_str(), 0);
    }
    return false;
}
} // namespace

bool CSkinModelFactory::CheckLinkAttributes(const Attributes& attributes, std::string& from, std::string& to)
{
    return CheckPair(attributes, V::kFrom, V::kTo, from, to, ": invalid link, missing ", m_parser, m_log);
}

bool CSkinModelFactory::CheckConnectionAttributes(const Attributes& attributes, std::string& id1, std::string& id2)
{
    return CheckPair(attributes, V::kId1, V::kId2, id1, id2, ": invalid connection, missing ", m_parser, m_log);
}

bool CSkinModelFactory::CheckValueFormat(
    DataModel::Objects::CParamValueToText& valueToText, const Attributes& attributes)
{
    if (const char* value = Text(attributes, V::kValueFormat)) {
        if (IsBoundedFormat(value)) {
            valueToText.SetFormat(("%" + std::string(value) + "f").c_str());
        } else {
            Log(Core::IMessageLog::kWarning,
                std::string(m_parser ? m_parser->GetCurrentElementName() : "") + ", '" + value
                    + "' : Invalid value format. Using default.");
        }
    }
    if (const char* content = Text(attributes, V::kContent))
        valueToText.SetText(content);
    valueToText.SetUseUnitPrefixes(Equals(attributes, V::kValueSuffix, V::kTrue));
    valueToText.SetSignificantDigits(CNamedAttributes::GetIntAttribute(attributes, V::kSignificantDigits, -1));
    return true;
}

template <class T>
bool CSkinModelFactory::PublishBoolParam(T& object, const char* name, const char* texts, bool (T::*getter)() const,
    void (T::*setter)(bool), Core::IEventProvider* changed)
{
    const int flags = m_exposure->GetParamExposureFlags(name);
    if (flags == 0)
        return true;
    auto* wrapper = CreateBoolProperty(&object, getter, setter, changed, name, texts);
    return m_model->RegisterConnectedParam(name, wrapper, flags, true);
}

bool CSkinModelFactory::CreateEnabledParam(Core::IEnable& object, const Attributes& attributes, const char* prefix)
{
    const std::string attribute = Join(prefix, V::kEnabled);
    object.Enable(!Equals(attributes, attribute.c_str(), V::kFalse));
    const char* id = Text(attributes, V::kId);
    if (IsEmpty(id))
        return true;
    const std::string name = Join(id, ".") + attribute;
    const int flags = m_exposure->GetParamExposureFlags(name.c_str());
    if (flags == 0)
        return true;
    auto* wrapper = CreateEnableProperty(object, name.c_str());
    return m_model->RegisterConnectedParam(name.c_str(), wrapper, flags, true);
}

bool CSkinModelFactory::CreateReverseParam(
    DataModel::IReverse& object, const Attributes& attributes, const char* prefix)
{
    const std::string attribute = Join(prefix, V::kReverse);
    object.SetReverse(Equals(attributes, attribute.c_str(), V::kTrue));
    const char* id = Text(attributes, V::kId);
    if (IsEmpty(id))
        return true;
    const std::string name = Join(id, ".") + attribute;
    const int flags = m_exposure->GetParamExposureFlags(name.c_str());
    if (flags == 0)
        return true;
    auto* wrapper = CreateBoolProperty<DataModel::IReverse>(&object, &DataModel::IReverse::IsReverse,
        &DataModel::IReverse::SetReverse, &object.GetReverseChangedEvents(), name.c_str(), "normal;reverse");
    return m_model->RegisterConnectedParam(name.c_str(), wrapper, flags, true);
}

bool CSkinModelFactory::CreateRefreshTimeParam(
    Core::IRefreshTime& object, const Attributes& attributes, const char* name)
{
    const char* attribute = IsEmpty(name) ? V::kRefreshTimeMs : name;
    const int previous = object.GetRefreshTime();
    const int period = CNamedAttributes::GetIntAttribute(attributes, attribute, previous);
    // A period below 1 ms would keep a timer busy: refused.
    if (period >= 1 && period != previous)
        object.SetRefreshTime(period);
    const char* id = Text(attributes, V::kId);
    if (IsEmpty(id))
        return true;
    const std::string full = Join(id, ".") + attribute;
    const int flags = m_exposure->GetParamExposureFlags(full.c_str());
    if (flags == 0)
        return true;
    auto* wrapper = CreateRefreshTimeProperty(object, full.c_str(), previous);
    return m_model->RegisterConnectedParam(full.c_str(), wrapper, flags, true);
}

bool CSkinModelFactory::SetForEachItemFactory(ISkinCollectionItemFactory* factory)
{
    if (m_pendingForEach) {
        m_pendingForEach->SetItemFactory(factory);
        m_pendingForEach = nullptr;
    } else {
        delete factory;
    }
    return true;
}

bool CSkinModelFactory::SetCollectionItemFactory(ISkinCollectionItemFactory* factory)
{
    if (m_pendingCollection) {
        m_pendingCollection->SetItemFactory(factory);
        m_pendingCollection = nullptr;
    } else {
        delete factory;
    }
    return true;
}

void CSkinModelFactory::ForgetPendingCollections()
{
    m_pendingCollection = nullptr;
    m_pendingForEach = nullptr;
}

// ---- value parsers and description readers

int CSkinModelFactory::ParseParamType(const Attributes& attributes, const char* name)
{
    const char* text = Text(attributes, name);
    if (!text)
        return 2;
    if (std::strcmp(text, "boolean") == 0)
        return 0;
    if (std::strcmp(text, "integer") == 0 || std::strcmp(text, "enumeration") == 0)
        return 1;
    return 2;
}

int CSkinModelFactory::ParseResponseCurve(const Attributes& attributes, const char* name)
{
    static const struct
    {
        const char* text;
        int index;
    } kCurves[] = {
        {"log3", 0},
        {"log2", 1},
        {"log1", 2},
        {"square_root", 4},
        {"log", 5},
        {"exp", 7},
        {"square", 8},
        {"exp1", 10},
        {"exp2", 11},
        {"exp3", 12},
    };
    const char* text = Text(attributes, name);
    if (text) {
        for (const auto& curve : kCurves) {
            if (std::strcmp(curve.text, text) == 0)
                return curve.index;
        }
    }
    return 6;
}

DataModel::Objects::MuxFunction CSkinModelFactory::ParseParamMuxFunction(const Attributes& attributes)
{
    using namespace DataModel::Objects;
    const char* text = Text(attributes, V::kMuxFunction);
    const MuxFunction named = MuxFunctionFromName(text);
    if (named == &MuxIncreasing)
        return &OrderOrZero<&MuxIncreasing>;
    if (named == &MuxNonDecreasing)
        return &OrderOrZero<&MuxNonDecreasing>;
    if (named == &MuxDecreasing)
        return &OrderOrZero<&MuxDecreasing>;
    if (named == &MuxNonIncreasing)
        return &OrderOrZero<&MuxNonIncreasing>;
    if (named == &MuxEqual)
        return &OrderOrZero<&MuxEqual>;
    return named ? named : &MuxMean;
}

Math::TNFunctionsAggregate<Math::IFunction>* CSkinModelFactory::ParseCurveMuxFunction(const Attributes& attributes)
{
    using namespace Math;
    const char* text = Text(attributes, V::kMuxFunction);
    if (!text)
        return nullptr;
    if (std::strcmp(text, "+") == 0)
        return new TFunctionsOperation<&FunctionsLibrary::Sum>(0, false);
    if (std::strcmp(text, "-") == 0)
        return new TFunctionsOperation<&FunctionsLibrary::Difference>(0, false);
    if (std::strcmp(text, "/") == 0)
        return new TFunctionsOperation<&FunctionsLibrary::Division>(0, false);
    if (std::strcmp(text, "*") == 0)
        return new TFunctionsOperation<&FunctionsLibrary::Product>(0, false);
    return nullptr;
}

bool CSkinModelFactory::ReadObjectInfo(DataModel::IObjectInfo& info, const Attributes& attributes, const char* prefix)
{
    const char* name = Text(attributes, Join(prefix, V::kName).c_str());
    const char* comment = Text(attributes, Join(prefix, V::kComment).c_str());
    info.SetName(name ? name : "");
    info.SetComment(comment ? comment : "");
    return true;
}

bool CSkinModelFactory::ReadParamInfo(CParamInfo& info, const Attributes& attributes, const char* prefix)
{
    auto attribute = [prefix](const char* name) { return Join(prefix, name); };
    const int type = ParseParamType(attributes, attribute(V::kType).c_str());
    info.SetType(type);
    if (type == 0 || type == 3) {
        info.SetMin(0.0f);
        info.SetMax(1.0f);
    }
    const bool hasMax = Text(attributes, attribute(V::kMax).c_str()) != nullptr;
    info.SetMax(CNamedAttributes::GetFloatAttribute(attributes, attribute(V::kMax).c_str(), info.GetMax()));
    info.SetMin(CNamedAttributes::GetFloatAttribute(attributes, attribute(V::kMin).c_str(), info.GetMin()));
    info.SetDefault(CNamedAttributes::GetFloatAttribute(attributes, attribute(V::kDefault).c_str(), info.GetDefault()));
    const char* unit = Text(attributes, attribute(V::kUnit).c_str());
    info.SetUnit(unit ? unit : "");
    bool result = ReadObjectInfo(info, attributes, prefix);

    const char* values = Text(attributes, attribute(V::kEnumValues).c_str());
    if (Equals(attributes, attribute(V::kType).c_str(), "enumeration") && values) {
        const int separators = Core::CCharString(values).CountOccurrences(";");
        if (hasMax && info.GetMax() - info.GetMin() != static_cast<float>(separators))
            Log(Core::IMessageLog::kWarning,
                "the number of values in the enumeration list is different from specified min/max range");
        info.SetMax(info.GetMin() + static_cast<float>(separators));
        auto* builder = new CEnumValuesString(info);
        builder->SetValue(values);
        builder->GetStringInfo().SetName("Enum Values");
        const char* id = Text(attributes, V::kId);
        if (!IsEmpty(id)) {
            const std::string name = std::string(id) + (prefix ? prefix : "") + "." + V::kEnumValues;
            result = m_model->RegisterString(name.c_str(), builder, 7, true) && result;
        } else {
            delete builder;
        }
    }
    return result;
}

// ---- MODEL and the link pass

bool CSkinModelFactory::OnModelStart(const Attributes& attributes)
{
    const int period = CNamedAttributes::GetIntAttribute(attributes, V::kRefreshTimeMs, -1);
    ForEachModelEntry(m_model->GetObjects(), [&](const char* id, Runtime::IDynamicObject& object) {
        auto* refresh = static_cast<Core::IRefreshTime*>(object.GetMember(Runtime::MemberIds::IRefreshTime));
        if (!refresh)
            return;
        const int own = CNamedAttributes::GetIntAttribute(attributes, Join(id, "_refresh_time").c_str(), -1);
        const int chosen = own != -1 ? own : period;
        // Periods below 1 ms would keep the timer busy: refused.
        if (chosen >= 1)
            refresh->SetRefreshTime(chosen);
    });
    m_model->SetName(Text(attributes, V::kId));
    const int flags = m_exposure->GetParamExposureFlags(V::kAlive);
    if (flags != 0 && !m_parent)
        m_model->RegisterConnectedConstParam(V::kAlive, CreateAliveProperty(*m_model), 7, true);
    return true;
}

bool CSkinModelFactory::LinkObjects()
{
    bool result = true;
    if (m_parent) {
        ISkinDynamicObjectsDictionary& parentObjects = m_parent->GetObjects();
        ForEachModelEntry(m_model->GetObjects(), [&](const char* id, Runtime::IDynamicObject& object) {
            result = parentObjects.Add(id, &object, false) && result;
        });
    }
    Log(Core::IMessageLog::kInformation, "Pre-Linking objects (managing dynamic collections)...");
    for (auto& command : m_preLinkQueue)
        result = command->Execute() && result;
    m_preLinkQueue.clear();
    Log(Core::IMessageLog::kInformation, "Setting up collections count...");
    for (auto& command : m_countQueue)
        command->Execute();
    m_countQueue.clear();
    Log(Core::IMessageLog::kInformation, "Linking objects...");
    for (auto& command : m_linkQueue)
        result = command->Execute() && result;
    m_linkQueue.clear();
    for (auto& command : m_afterLinkQueue)
        result = command->Execute() && result;
    m_afterLinkQueue.clear();

    Log(Core::IMessageLog::kInformation, "Storing objects information...");
    ForEachListItem(m_persistentIds.c_str(), [this](const char* id) {
        bool ok = m_model->MakePersistent(id, true);
        if (ok && m_parent)
            ok = m_parent->MakePersistent(id, true);
        if (!ok)
            Log(Core::IMessageLog::kWarning,
                std::string(id) + ": cannot make object persistent (already persistent or unknown object).");
    });
    ForEachListItem(m_exposedIds.c_str(), [this](const char* id) {
        if (!m_model->Expose(id))
            Log(Core::IMessageLog::kWarning,
                std::string(id) + ": cannot expose object (already exposed or unknown object).");
    });
    Log(Core::IMessageLog::kInformation, "Cleaning...");
    Clear();
    m_model->Enable(true);
    return result;
}

// ---- pre-parse handlers

void CSkinModelFactory::RequestOwnId(const Attributes& attributes)
{
    const char* id = Text(attributes, V::kId);
    if (id && (Equals(attributes, V::kPersistent, V::kTrue) || Equals(attributes, V::kExposed, V::kTrue)))
        m_exposure->RequestExposure(id);
}

bool CSkinModelFactory::PreParseLink(const Attributes& attributes)
{
    std::string from, to;
    if (CheckLinkAttributes(attributes, from, to)) {
        m_exposure->RequestExposure(from.c_str());
        m_exposure->RequestExposure(to.c_str());
    }
    return true;
}

bool CSkinModelFactory::PreParseMultiLink(const Attributes& attributes)
{
    std::string from, to;
    if (CheckLinkAttributes(attributes, from, to)) {
        RequestIdList(from.c_str());
        RequestIdList(to.c_str());
    }
    return true;
}

bool CSkinModelFactory::PreParseConnection(const Attributes& attributes)
{
    std::string id1, id2;
    if (CheckConnectionAttributes(attributes, id1, id2)) {
        m_exposure->RequestExposure(id1.c_str());
        m_exposure->RequestExposure(id2.c_str());
    }
    return true;
}

bool CSkinModelFactory::PreParseObject(const Attributes& attributes)
{
    RequestOwnId(attributes);
    return true;
}

bool CSkinModelFactory::PreParseParamSourced(const Attributes& attributes)
{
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
    ExposeAttributeObject(attributes, V::kCurveId);
    ExposeAttributeObject(attributes, V::kXParamId);
    RequestOwnId(attributes);
    return true;
}

bool CSkinModelFactory::PreParseSurfaceValueParam(const Attributes& attributes)
{
    ExposeAttributeObject(attributes, V::kSurfaceId);
    ExposeAttributeObject(attributes, V::kXParamId);
    ExposeAttributeObject(attributes, V::kYParamId);
    RequestOwnId(attributes);
    return true;
}

namespace {
// Requests every parameter, curve and surface id a compiled formula names.
template <class F>
bool RequestFormulaIds(ISkinModelExposure& exposure, Math::TIParametrizedFunction<F>* formula)
{
    if (!formula)
        return false;
    using Iterator = Containers::TIConstValueIterator<const char*>;
    std::unique_ptr<Iterator> lists[] = {std::unique_ptr<Iterator>(formula->CreateParamNamesIterator()),
        std::unique_ptr<Iterator>(formula->CreateCurveNamesIterator()),
        std::unique_ptr<Iterator>(formula->CreateSurfaceNamesIterator())};
    for (auto& ids : lists) {
        if (!ids)
            continue;
        for (ids->First(); !ids->IsAtEnd(); ids->Next())
            exposure.RequestExposure(ids->Get());
    }
    delete formula;
    return true;
}

const char* VariableOf(const CSkinModelFactory::Attributes& attributes)
{
    const char* variable = Text(attributes, V::kVariable);
    return variable ? variable : "x";
}
} // namespace

bool CSkinModelFactory::PreParseFormulaParam(const Attributes& attributes)
{
    bool result = true;
    if (!IsEmpty(Text(attributes, V::kId)))
        result = RequestFormulaIds(*m_exposure, CompileParametrizedConstantFormula(Text(attributes, V::kFormula)));
    RequestOwnId(attributes);
    return result;
}

// The pre-parse compiles with the variable the element declares, as the parse
// does, so that the variable is never requested as a parameter.
bool CSkinModelFactory::PreParseFormulaCurve(const Attributes& attributes)
{
    bool result = true;
    if (!IsEmpty(Text(attributes, V::kId)))
        result = RequestFormulaIds(
            *m_exposure, CompileParametrizedFunctionFormula(Text(attributes, V::kFormula), VariableOf(attributes)));
    RequestOwnId(attributes);
    return result;
}

bool CSkinModelFactory::PreParseFormulaSurface(const Attributes& attributes)
{
    bool result = true;
    if (!IsEmpty(Text(attributes, V::kId)))
        result = RequestFormulaIds(*m_exposure,
            CompileParametrizedBinaryFunctionFormula(Text(attributes, V::kFormula), VariableOf(attributes), "y"));
    RequestOwnId(attributes);
    return result;
}

bool CSkinModelFactory::PreParseIdLists(const Attributes& attributes)
{
    RequestIdList(Text(attributes, V::kObjectIds));
    RequestIdList(Text(attributes, V::kParamIds));
    return true;
}

bool CSkinModelFactory::PreParseCollectionStart(const Attributes& attributes)
{
    m_parser->StartRecording(new CNamedAttributes(attributes));
    return true;
}

bool CSkinModelFactory::PreParseForEachStart(const Attributes& attributes)
{
    return PreParseCollectionStart(attributes);
}

bool CSkinModelFactory::ReplayRecording(bool forEach)
{
    void* userData = nullptr;
    std::unique_ptr<IParsedTemplate> recording(m_parser->StopRecording(&userData));
    std::unique_ptr<CNamedAttributes> saved(static_cast<CNamedAttributes*>(userData));
    if (!recording || !saved)
        return true;
    const char* itemName = saved->GetAttribute(V::kItemName);
    const std::string item = itemName ? itemName : "item_id";
    CNamedAttributes variables;
    variables.SetAttribute(item.c_str(), Join(saved->GetAttribute(V::kId), "[*]").c_str());
    if (forEach) {
        ForEachListItem(saved->GetAttribute(V::kCollectionId), [&](const char* collection) {
            variables.SetAttribute((std::string(collection) + "_" + item).c_str(), Join(collection, "[*]").c_str());
        });
    }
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

// ---- parameters, curves and strings

bool CSkinModelFactory::OnParam(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create parameter, id field is empty.");
    if (!id)
        return false;
    const int flags = m_exposure->GetParamExposureFlags(id);
    if (flags == 0)
        return true;
    auto* param = new DataModel::Objects::CCaptureParam();
    const bool result = ReadParamInfo(param->GetParamInfo(), attributes, nullptr);
    param->SetValue(param->GetInfo().GetDefault());
    if (!m_model->RegisterParam(id, param, flags, true))
        return false;
    NotePersistentAndExposed(id, attributes);
    return result;
}

bool CSkinModelFactory::OnCurve(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create curve, id field is empty.");
    if (!id)
        return false;
    const int flags = m_exposure->GetCurveExposureFlags(id);
    if (flags == 0)
        return true;
    auto* curve = new DataModel::Objects::CCaptureCurve();
    DataModel::Objects::CCurveInfo& info = curve->GetCurveInfo();
    bool result = ReadParamInfo(info.GetXInfo(), attributes, "x_");
    result = ReadParamInfo(info.GetYInfo(), attributes, "y_") && result;
    const Math::CConstantFunction flat(info.GetYInfo().GetDefault());
    curve->SetValue(flat);
    result = m_model->RegisterCurve(id, curve, flags, true) && result;
    NotePersistentAndExposed(id, attributes);
    return result;
}

bool CSkinModelFactory::OnString(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create string, id field is empty.");
    if (!id)
        return false;
    const int flags = m_exposure->GetStringExposureFlags(id);
    if (flags == 0)
        return true;
    auto* string = new DataModel::Objects::CCaptureString();
    const char* text = Text(attributes, V::kDefault);
    string->GetStringInfo().SetDefault(text ? text : "");
    ReadObjectInfo(string->GetStringInfo(), attributes, nullptr);
    string->SetValue(text ? text : "");
    m_model->RegisterString(id, string, flags, true);
    NotePersistentAndExposed(id, attributes);
    return true;
}

bool CSkinModelFactory::OnCurveValueParam(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create curve, id field is empty.");
    if (!id)
        return false;
    const int flags = m_exposure->GetParamExposureFlags(id);
    if (flags == 0)
        return true;
    typedef DataModel::Objects::CCaptureCurveValueParam Object;
    auto* object = new Object(&m_model->GetNotFoundCurve(), &m_model->GetNotFoundParam());
    if (!m_model->RegisterConnectedConstParam(id, object, flags, true))
        return false;
    const char* curve = Text(attributes, V::kCurveId);
    const char* x = Text(attributes, V::kXParamId);
    if (curve)
        Queue(new TConnectCommand<Object, ConstCurveObject>(*m_dictionary, object, &Object::SetCurve, curve),
            Rebind<Object>(&Object::SetCurve, PlaceholderOf<ConstCurveObject>(*m_model)));
    if (x)
        Queue(new TConnectCommand<Object, ConstParamObject>(*m_dictionary, object, &Object::SetXParam, x),
            Rebind<Object>(&Object::SetXParam, PlaceholderOf<ConstParamObject>(*m_model)));
    if (!curve || !x) {
        Log(Core::IMessageLog::kError, "Cannot create curve, an id field is missing.");
        return false;
    }
    return true;
}

bool CSkinModelFactory::OnSurfaceValueParam(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create surface, id field is empty.");
    if (!id)
        return false;
    const int flags = m_exposure->GetParamExposureFlags(id);
    if (flags == 0)
        return true;
    typedef DataModel::Objects::CCaptureSurfaceValueParam Object;
    auto* object
        = new Object(&m_model->GetNotFoundSurface(), &m_model->GetNotFoundParam(), &m_model->GetNotFoundParam());
    if (!m_model->RegisterConnectedConstParam(id, object, flags, true))
        return false;
    const char* surface = Text(attributes, V::kSurfaceId);
    const char* x = Text(attributes, V::kXParamId);
    const char* y = Text(attributes, V::kYParamId);
    bool complete = surface != nullptr;
    if (complete)
        Queue(new TConnectCommand<Object, ConstSurfaceObject>(*m_dictionary, object, &Object::SetSurface, surface),
            Rebind<Object>(&Object::SetSurface, PlaceholderOf<ConstSurfaceObject>(*m_model)));
    complete = complete && x;
    if (complete)
        Queue(new TConnectCommand<Object, ConstParamObject>(*m_dictionary, object, &Object::SetXParam, x),
            Rebind<Object>(&Object::SetXParam, PlaceholderOf<ConstParamObject>(*m_model)));
    complete = complete && y;
    if (complete)
        Queue(new TConnectCommand<Object, ConstParamObject>(*m_dictionary, object, &Object::SetYParam, y),
            Rebind<Object>(&Object::SetYParam, PlaceholderOf<ConstParamObject>(*m_model)));
    if (!complete) {
        Log(Core::IMessageLog::kError, "Cannot create surface, an id field is missing.");
        return false;
    }
    return true;
}

// ---- links, multi-links and connections

template <class Source, class Target, class Link>
Link* CSkinModelFactory::CreateSingleLink(const Attributes& attributes, Link* link)
{
    std::string from, to;
    if (!CheckLinkAttributes(attributes, from, to)) {
        delete link;
        return nullptr;
    }
    m_model->AddLink(link, 1);
    Queue(new TConnectCommand<Link, Source>(*m_dictionary, link, &Link::SetSource, from.c_str()),
        Rebind<Link, Source>(&Link::SetSource, nullptr));
    Queue(new TConnectCommand<Link, Target>(*m_dictionary, link, &Link::SetTarget, to.c_str()),
        Rebind<Link, Target>(&Link::SetTarget, nullptr));
    link->SetTriggerOnModify(Equals(attributes, V::kTriggerCondition, V::kModify));
    return link;
}

template <class T>
bool CSkinModelFactory::PublishModeParam(T& object, const Attributes& attributes)
{
    const char* id = Text(attributes, V::kId);
    const std::string name = Join(id, ".") + V::kMode;
    return PublishBoolParam<T>(object, name.c_str(), "normal;diff", &T::IsDiffMode, &T::SetDiffMode, nullptr);
}

bool CSkinModelFactory::OnParamLink(const Attributes& attributes)
{
    auto* link
        = CreateSingleLink<ConstParamObject, ParamObject>(attributes, new DataModel::Objects::CCaptureParamLink());
    if (!link)
        return false;
    link->SetDiffMode(Equals(attributes, V::kMode, V::kDiff));
    bool ok = true;
    if (const char* formula = Text(attributes, V::kFormula)) {
        if (Math::IFunction* function = CompileFunctionFormula(formula, VariableOf(attributes))) {
            link->SetTransferFunction(function, true);
        } else {
            Log(Core::IMessageLog::kError, "Cannot create curve for link, invalid formula.");
            ok = false;
        }
    } else {
        link->SetResponseCurve(static_cast<uint32_t>(ParseResponseCurve(attributes, V::kResponseCurve)));
    }
    ok = CreateReverseParam(*link, attributes, nullptr) && ok;
    ok = CreateEnabledParam(*link, attributes, nullptr) && ok;
    link->SetNormalized(Equals(attributes, V::kNormalized, V::kTrue));
    if (IsEmpty(Text(attributes, V::kId)) || !ok)
        return ok;
    return PublishModeParam(*link, attributes);
}

bool CSkinModelFactory::OnParamConnection(const Attributes& attributes)
{
    std::string id1, id2;
    if (!CheckConnectionAttributes(attributes, id1, id2))
        return false;
    typedef DataModel::Objects::CCaptureParamConnection Connection;
    auto* connection = new Connection();
    m_model->AddLink(connection, 1);
    Queue(new TConnectCommand<Connection, ParamObject>(*m_dictionary, connection, &Connection::SetFirst, id1.c_str()),
        Rebind<Connection, ParamObject>(&Connection::SetFirst, nullptr));
    Queue(new TConnectCommand<Connection, ParamObject>(*m_dictionary, connection, &Connection::SetSecond, id2.c_str()),
        Rebind<Connection, ParamObject>(&Connection::SetSecond, nullptr));
    connection->SetResponseCurve(static_cast<uint32_t>(ParseResponseCurve(attributes, V::kResponseCurve)));
    connection->SetDiffMode(Equals(attributes, V::kMode, V::kDiff));
    connection->SetConstrained(!Equals(attributes, V::kConstraint, V::kFalse));
    bool ok = CreateReverseParam(*connection, attributes, nullptr);
    ok = CreateEnabledParam(*connection, attributes, nullptr) && ok;
    connection->SetNormalized(Equals(attributes, V::kNormalized, V::kTrue));
    if (IsEmpty(Text(attributes, V::kId)) || !ok)
        return ok;
    return PublishModeParam(*connection, attributes);
}

bool CSkinModelFactory::OnParamToStringLink(const Attributes& attributes)
{
    auto* link = CreateSingleLink<ConstParamObject, StringObject>(
        attributes, new DataModel::Objects::CCaptureParamToStringLink());
    if (!link)
        return false;
    const bool ok = CreateEnabledParam(*link, attributes, nullptr);
    CheckValueFormat(link->GetFormatter(), attributes);
    return ok;
}

bool CSkinModelFactory::OnCurveLink(const Attributes& attributes)
{
    auto* link
        = CreateSingleLink<ConstCurveObject, CurveObject>(attributes, new DataModel::Objects::CCaptureCurveLink());
    return link && CreateEnabledParam(*link, attributes, nullptr);
}

bool CSkinModelFactory::OnStringLink(const Attributes& attributes)
{
    auto* link
        = CreateSingleLink<ConstStringObject, StringObject>(attributes, new DataModel::Objects::CCaptureStringLink());
    return link && CreateEnabledParam(*link, attributes, nullptr);
}

bool CSkinModelFactory::OnParamAnimatedLink(const Attributes& attributes)
{
    if (!m_model->GetTimerProvider()) {
        std::string from, to;
        CheckLinkAttributes(attributes, from, to);
        return false;
    }
    auto* link = CreateSingleLink<ConstParamObject, ParamObject>(
        attributes, new DataModel::Objects::CCaptureParamTimeLink(*m_model->GetTimerProvider()));
    if (!link)
        return false;
    bool ok = CreateRefreshTimeParam(*link, attributes, nullptr);
    const int duration = CNamedAttributes::GetIntAttribute(attributes, V::kDurationMs, -1);
    // Durations from a skin are never negative.
    if (duration >= 0)
        link->SetDuration(duration);
    ok = CreateEnabledParam(*link, attributes, nullptr) && ok;
    return ok;
}

namespace {
// The objects a multi-link was given, so that it can be rebuilt without one
// of them: the link cannot drop a single source or target.
template <class Link>
struct TMultiLinkBindings
{
    std::vector<typename Link::Source*> sources;
    std::vector<typename Link::Target*> targets;

    // Rebuilds link, in the order the objects came, without object.
    template <class T>
    void Drop(Link& link, std::vector<T*>& list, T* object)
    {
        auto found = std::find(list.begin(), list.end(), object);
        if (found == list.end())
            return;
        list.erase(found);
        link.Disconnect();
        for (typename Link::Source* source : sources)
            link.AddSource(source);
        for (typename Link::Target* target : targets)
            link.AddTarget(target);
    }
};
} // namespace

template <class Link>
bool CSkinModelFactory::SetupMultiLink(const Attributes& attributes, Link& link)
{
    link.SetTriggerOnModify(Equals(attributes, V::kTriggerCondition, V::kModify));
    std::string from, to;
    if (!CheckLinkAttributes(attributes, from, to))
        return false;
    typedef TMultiLinkBindings<Link> Bindings;
    auto bindings = std::make_shared<Bindings>();
    // Queues one end per id of ids: add hands it to the link, list remembers it.
    auto queueEnds = [&](const std::string& ids, auto add, auto list) {
        typedef std::remove_pointer_t<typename std::remove_reference_t<decltype((*bindings).*list)>::value_type> End;
        ForEachListItem(ids.c_str(), [&](const char* id) {
            Queue(new TConnectCommand<Link, End>(*m_dictionary, &link, id,
                      [bindings, add, list](Link& object, const char*, End* end) {
                          (object.*add)(end);
                          ((*bindings).*list).push_back(end);
                      }),
                [bindings, list](
                    Link& object, const char*, End* end) { bindings->Drop(object, (*bindings).*list, end); });
        });
    };
    queueEnds(from, &Link::AddSource, &Bindings::sources);
    queueEnds(to, &Link::AddTarget, &Bindings::targets);
    return CreateEnabledParam(link, attributes, nullptr);
}

bool CSkinModelFactory::OnParamMultiLink(const Attributes& attributes)
{
    auto* link = new DataModel::Objects::CMultipleCaptureParamLink();
    m_model->AddLink(link, 1);
    const bool ok1 = SetupMultiLink(attributes, *link);
    link->SetMuxFunction(ParseParamMuxFunction(attributes));
    link->SetNormalized(Equals(attributes, V::kNormalized, V::kTrue));
    const bool ok2 = CreateReverseParam(*link, attributes, nullptr);
    if (Text(attributes, V::kTriggerMin)) {
        link->UseTriggerMin(true);
        link->SetTriggerMin(CNamedAttributes::GetFloatAttribute(attributes, V::kTriggerMin, 0.0f));
    }
    if (Text(attributes, V::kTriggerMax)) {
        link->UseTriggerMax(true);
        link->SetTriggerMax(CNamedAttributes::GetFloatAttribute(attributes, V::kTriggerMax, 0.0f));
    }
    return ok1 && ok2;
}

bool CSkinModelFactory::OnCurveMultiLink(const Attributes& attributes)
{
    auto* link = new DataModel::Objects::CMultipleCaptureCurveLink();
    m_model->AddLink(link, 1);
    const bool ok = SetupMultiLink(attributes, *link);
    std::unique_ptr<Math::TNFunctionsAggregate<Math::IFunction>> operation(ParseCurveMuxFunction(attributes));
    if (operation)
        link->SetOperation(*operation);
    return ok;
}

bool CSkinModelFactory::OnStringMultiLink(const Attributes& attributes)
{
    auto* link = new DataModel::Objects::CMultipleCaptureStringLink();
    m_model->AddLink(link, 1);
    const bool ok = SetupMultiLink(attributes, *link);
    if (const char* separator = Text(attributes, V::kSeparator))
        link->SetSeparator(separator);
    return ok;
}

// ---- formula objects

namespace {
// Queues through enqueue one binding command per id of names, in its order;
// a binding whose object goes is moved to the model's placeholder.
template <class Object, class Source, class Enqueue>
void QueueFormulaBindings(ISkinDynamicObjectsDictionary& dictionary, Object* object,
    Containers::TIConstValueIterator<const char*>* names, void (Object::*connect)(const char*, Source&),
    Source& placeholder, Enqueue enqueue)
{
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> owned(names);
    for (names ? names->First() : void(); names && !names->IsAtEnd(); names->Next())
        enqueue(new TConnectByRefWithIdCommand<Object, Source>(dictionary, object, connect, names->Get()),
            [connect, &placeholder](Object& target, const char* id, Source*) { (target.*connect)(id, placeholder); });
}
} // namespace

template <class Object, class Register>
bool CSkinModelFactory::FinishFormula(
    Object* object, bool described, const Attributes& attributes, const char* id, Register registerObject)
{
    // The model owns the object whatever the registration answers.
    if (!registerObject(object))
        return false;
    NotePersistentAndExposed(id, attributes);
    auto enqueue = [this](auto* command, auto release) { Queue(command, std::move(release)); };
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
    if (!id)
        return false;
    std::unique_ptr<CFormulaParam::Formula> formula(CompileParametrizedConstantFormula(Text(attributes, V::kFormula)));
    if (!formula) {
        Log(Core::IMessageLog::kError, "Cannot create param, invalid formula.");
        return false;
    }
    const int flags = m_exposure->GetParamExposureFlags(id);
    if (flags == 0)
        return true;
    auto* object = new CFormulaParam(formula.release());
    bool result = ReadParamInfo(object->GetParamInfo(), attributes, nullptr);
    return FinishFormula(object, result, attributes, id,
        [&](auto* formula) { return m_model->RegisterConnectedConstParam(id, formula, flags, true); });
}

bool CSkinModelFactory::OnFormulaCurve(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create curve, id field is empty.");
    if (!id)
        return false;
    std::unique_ptr<CFormulaCurve::Formula> formula(
        CompileParametrizedFunctionFormula(Text(attributes, V::kFormula), VariableOf(attributes)));
    if (!formula) {
        Log(Core::IMessageLog::kError, "Cannot create curve, invalid formula.");
        return false;
    }
    const int flags = m_exposure->GetCurveExposureFlags(id);
    if (flags == 0)
        return true;
    auto* object = new CFormulaCurve(formula.release());
    bool result = ReadParamInfo(object->GetCurveInfo().GetXInfo(), attributes, "x_");
    result = ReadParamInfo(object->GetCurveInfo().GetYInfo(), attributes, "y_") && result;
    return FinishFormula(object, result, attributes, id,
        [&](auto* formula) { return m_model->RegisterConnectedConstCurve(id, formula, flags, true); });
}

bool CSkinModelFactory::OnFormulaSurface(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create surface, id field is empty.");
    if (!id)
        return false;
    std::unique_ptr<CFormulaSurface::Formula> formula(
        CompileParametrizedBinaryFunctionFormula(Text(attributes, V::kFormula), VariableOf(attributes), "y"));
    if (!formula) {
        Log(Core::IMessageLog::kError, "Cannot create surface, invalid formula.");
        return false;
    }
    const int flags = m_exposure->GetSurfaceExposureFlags(id);
    if (flags == 0)
        return true;
    auto* object = new CFormulaSurface(formula.release());
    DataModel::Objects::CSurfaceInfo& info = object->GetSurfaceInfo();
    bool result = true;
    CParamInfo axis;
    const char* prefixes[] = {"x_", "y_", "z_"};
    for (int i = 0; i < 3; ++i) {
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

// ---- animators and objects over time

bool CSkinModelFactory::OnParamAnimator(const Attributes& attributes)
{
    const char* id = Text(attributes, V::kId);
    const char* param = Text(attributes, V::kParamId);
    if (IsEmpty(id) || IsEmpty(param)) {
        Log(Core::IMessageLog::kError, "Cannot create parameter animator, id field is empty.");
        return false;
    }
    const int flags = m_exposure->GetParamExposureFlags(id);
    if (flags == 0 || !m_model->GetTimerProvider())
        return flags == 0;
    typedef DataModel::Objects::CCaptureParamAnimation Animation;
    auto* animation = new Animation(*m_model->GetTimerProvider());
    if (!m_model->RegisterConnectedParam(id, animation, flags, true))
        return false;
    NotePersistentAndExposed(id, attributes);
    m_model->AddLink(animation, 0);
    Queue(new TConnectByRefCommand<Animation, ParamObject>(*m_dictionary, animation, &Animation::Connect, param),
        Rebind<Animation, ParamObject>(&Animation::Connect, nullptr));
    bool ok = CreateRefreshTimeParam(*animation, attributes, nullptr);
    ok = CreateEnabledParam(*animation, attributes, nullptr) && ok;
    const int duration = CNamedAttributes::GetIntAttribute(attributes, V::kDurationMs, -1);
    if (duration >= 0)
        animation->SetDuration(duration);
    return ok;
}

template <class Recorder, class Source, class Info, class Register>
bool CSkinModelFactory::FinishRecorder(Recorder* recorder, Info& info, const Attributes& attributes, const char* id,
    const char* sourceAttribute, Register registerRecorder)
{
    const int duration = CNamedAttributes::GetIntAttribute(attributes, V::kDurationMs, 5000);
    // A recording of no time has nothing to show: the element's default instead.
    recorder->SetDuration(duration >= 1 ? duration : 5000);
    const bool ok = CreateRefreshTimeParam(*recorder, attributes, nullptr);
    info.SetDescription(Text(attributes, V::kComment));
    info.SetName(Text(attributes, V::kName));
    recorder->SetPaused(Equals(attributes, V::kPaused, V::kTrue));
    if (!registerRecorder(recorder))
        return false;
    NotePersistentAndExposed(id, attributes);
    // Without a source id the recorder keeps its placeholder source.
    if (const char* source = Text(attributes, sourceAttribute)) {
        auto* command
            = new TConnectByRefCommand<Recorder, Source>(*m_dictionary, recorder, &Recorder::SetSource, source);
        auto release = Rebind<Recorder>(&Recorder::SetSource, PlaceholderOf<Source>(*m_model));
        // A recorder copies its source's axes when it connects: a recorded curve
        // declared after it must have taken its parameter's axis by then.
        if (std::is_same<Source, ConstCurveObject>::value)
            QueueAfterLinks(command, std::move(release));
        else
            Queue(command, std::move(release));
    }
    if (!ok)
        return false;
    const std::string name = Join(id, ".") + V::kPaused;
    return PublishBoolParam<Recorder>(
        *recorder, name.c_str(), "running;paused", &Recorder::IsPaused, &Recorder::SetPaused, nullptr);
}

bool CSkinModelFactory::OnCurveFromParamOverTime(const Attributes& attributes)
{
    const char* id = RequiredId(attributes, "Cannot create curve, id field is empty.");
    if (!id)
        return false;
    const int flags = m_exposure->GetCurveExposureFlags(id);
    if (flags == 0 || !m_model->GetTimerProvider())
        return flags == 0;
    typedef DataModel::Objects::CCurveFromParamOverTime Recorder;
    auto* curve = new Recorder(&m_model->GetNotFoundParam(), *m_model->GetTimerProvider());
    return FinishRecorder<Recorder, ConstParamObject>(curve, curve->GetCurveInfo(), attributes, id, V::kParamId,
        [&](Recorder* object) { return m_model->RegisterConnectedConstCurve(id, object, flags, true); });
}

bool CSkinModelFactory::OnSurfaceFromCurveOverTime(const Attributes& attributes)
{
    const char* id = Text(attributes, V::kId);
    if (IsEmpty(id))
        return false;
    const int flags = m_exposure->GetSurfaceExposureFlags(id);
    if (flags == 0 || !m_model->GetTimerProvider())
        return flags == 0;
    typedef DataModel::Objects::CCaptureSurfaceFromCurveOverTime Recorder;
    auto* surface = new Recorder(&m_model->GetNotFoundCurve(), *m_model->GetTimerProvider());
    return FinishRecorder<Recorder, ConstCurveObject>(surface, surface->GetSurfaceInfo(), attributes, id, V::kCurveId,
        [&](Recorder* object) { return m_model->RegisterConnectedConstSurface(id, object, flags, true); });
}

// ---- collections, persistent and exposed objects

bool CSkinModelFactory::OnCollectionStart(const Attributes& attributes)
{
    m_parser->StartRecording(nullptr);
    // A failed start still records its content, which must not reach the last collection.
    ForgetPendingCollections();
    const char* id = Text(attributes, V::kId);
    if (!id) {
        Log(Core::IMessageLog::kError, "Cannot create collection, id field is empty.");
        return false;
    }
    auto* collection = new CSkinCollection(id);
    m_pendingCollection = collection;
    if (const char* item = Text(attributes, V::kItemName))
        collection->SetItemId(item);
    if (*id)
        m_model->RegisterCollection(id, collection, true);
    else
        m_model->AddOwnedObject(new CoreUtilities::TDestroyAdapter<CSkinCollection>(collection));

    const int minCount = CNamedAttributes::GetIntAttribute(attributes, V::kMinCount, 0);
    const int maxCount = CNamedAttributes::GetIntAttribute(attributes, V::kMaxCount, std::numeric_limits<int>::max());
    // No negative counts, and a range with min above max is not clamped into.
    const int low = minCount < 0 ? 0 : minCount;
    const int high = maxCount < low ? low : maxCount;
    int count = CNamedAttributes::GetIntAttribute(attributes, V::kCount, 0);
    count = count < low ? low : (count > high ? high : count);

    bool result = true;
    const std::string name = Join(id, ".") + V::kCount;
    const int flags = m_exposure->GetParamExposureFlags(name.c_str());
    if (flags != 0) {
        auto* wrapper
            = CreateCountProperty(*collection, collection->GetCountChangedEvent(), name.c_str(), low, high, count);
        result = m_model->RegisterConnectedParam(name.c_str(), wrapper, flags, true);
    }
    NotePersistentAndExposed(id, attributes);
    typedef Core::TArgCommand<CSkinCollection, int> SetCount;
    m_countQueue.emplace_back(
        new Core::TArgCommandWrapper<SetCount>(SetCount(collection, &CSkinCollection::SetCount), count));
    return result;
}

bool CSkinModelFactory::OnForEachStart(const Attributes& attributes)
{
    m_parser->StartRecording(nullptr);
    ForgetPendingCollections();
    const char* list = Text(attributes, V::kCollectionId);
    if (!list) {
        Log(Core::IMessageLog::kError, "Cannot create \"foreach\" collection, collection_id field is empty.");
        return false;
    }
    const char* id = Text(attributes, V::kId);
    auto* collection = new CForEachSkinCollection(id);
    m_pendingForEach = collection;
    if (const char* item = Text(attributes, V::kItemName))
        collection->SetItemId(item);
    // The FOREACH follows each collection through a relay, so that it can let go of
    // one that leaves the model (a collection inside an item). The relays are owned
    // before the FOREACH is, so they outlive it.
    typedef TConnectCommand<CFollowedCollection, DataModel::IConstCollection> FollowCommand;
    ForEachListItem(list, [&](const char* followed) {
        auto* relay = new CFollowedCollection();
        m_model->AddConnectedObject(relay, 1);
        auto* command = new FollowCommand(*m_dictionary, relay, followed,
            [collection](CFollowedCollection& target, const char* name, DataModel::IConstCollection* source) {
                target.SetSource(source);
                collection->Follow(name, &target);
            });
        command->SetRelease(GetConnectionReleases(),
            [](CFollowedCollection& target, const char*, DataModel::IConstCollection*) { target.Release(); });
        m_preLinkQueue.emplace_back(command);
    });
    if (!IsEmpty(id))
        m_model->RegisterConstCollection(id, collection, true);
    else
        m_model->AddConnectedObject(collection, 1);

    bool result = true;
    const std::string name = Join(id, ".") + V::kCount;
    const int flags = m_exposure->GetParamExposureFlags(name.c_str());
    if (flags != 0) {
        auto* wrapper = CreateConstCountProperty(*collection, collection->GetCountChangedEvent(), name.c_str());
        result = m_model->RegisterConnectedConstParam(name.c_str(), wrapper, flags, true);
    }
    return result;
}

bool CSkinModelFactory::EndCollection(bool forEach)
{
    void* userData = nullptr;
    IParsedTemplate* recording = m_parser->StopRecording(&userData);
    if (!recording) {
        ForgetPendingCollections();
        return true;
    }
    ISkinModel& owner = m_parent ? *m_parent : *m_model;
    auto* factory = new CSkinModelCollectionItemFactory(owner, recording, *m_parser);
    if (forEach)
        return SetForEachItemFactory(factory);
    return SetCollectionItemFactory(factory);
}

bool CSkinModelFactory::OnCollectionEnd()
{
    return EndCollection(false);
}

bool CSkinModelFactory::OnForEachEnd()
{
    return EndCollection(true);
}

bool CSkinModelFactory::OnPersistentObjects(const Attributes& attributes)
{
    const char* ids = Text(attributes, V::kParamIds);
    if (!ids)
        ids = Text(attributes, V::kObjectIds);
    if (!IsEmpty(ids))
        AppendId(m_persistentIds, ids);
    return true;
}

bool CSkinModelFactory::OnExposedObjects(const Attributes& attributes)
{
    const char* ids = Text(attributes, V::kObjectIds);
    if (!IsEmpty(ids))
        AppendId(m_exposedIds, ids);
    return true;
}

} // namespace SkinEngine
} // namespace Morvik
