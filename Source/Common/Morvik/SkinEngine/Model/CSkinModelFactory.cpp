#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"

#include <algorithm>
#include <iterator>

#include "Source/Common/Morvik/SkinEngine/Model/CConnectionReleases.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelState.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelDynamicObjects.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelFactorySupport.h"
#include "Source/Common/Morvik/SkinEngine/Model/PropertyParams.h"
#include "framework/foundation/core/CRunningHandlers.h"
#include "framework/foundation/core/CSelfMoves.h"
#include "framework/foundation/core/CWorkBudget.h"
#include "framework/foundation/core/TArgReturnCommand.h"
#include "framework/foundation/core/TReturnCommand.h"
#include "framework/foundation/runtime/Identifiers.h"

namespace Morvik {
namespace SkinEngine {

using Containers::CNamedAttributes;
using namespace ModelFactoryAttributes;
namespace V = ModelVocabulary;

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
    m_joinedParent.clear();
    ISkinModel* owner = m_parent ? m_parent : m_model;
    m_dictionary = &owner->GetObjects();
    m_exposure = &owner->GetExposure();
}

void CSkinModelFactory::ShareCollectionBudget(std::shared_ptr<CCollectionBudget> budget)
{
    m_collectionBudget = std::move(budget);
    m_sharesCollectionBudget = true;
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

void CSkinModelFactory::RefuseStateValue(const char* id)
{
    if (m_sharesCollectionBudget) {
        m_collectionBudget->RefuseStateValue();
        return;
    }
    const std::string what = CSkinModelState::BoundWords();
    Log(Core::IMessageLog::kError,
        Core::CLimitNotice::Compose("The skin's model keeps more than ", Limits::kSkinStateBytes, what.c_str())
            + ": the values past them are not saved, the first " + id + ".");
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
    m_formulas.Clear();
}

CConnectionReleases& CSkinModelFactory::GetConnectionReleases()
{
    if (!m_releases) {
        m_releases = new CConnectionReleases(*m_dictionary);
        m_model->AddConnectedObject(m_releases, 1);
    }
    return *m_releases;
}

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
    // What a model's load sets is its own move.
    const Core::CSelfMoves::CScope self;
    m_parser->ResetElementHandlers();
    m_parser->SetRootElementName(V::kModel);
    Log(Core::IMessageLog::kInformation, "Pre-Parsing the model...");
    RegisterPreParseHandlers();
    // The model pass replays what this one read instead of reading the files again (a 32 MiB model file cost
    // seconds read twice); a failed pass has none.
    m_parser->SetReadings(CSkinParser::EReadings::kKeep);
    m_preParsed = m_parser->Parse(path);
    m_parser->SetReadings(m_preParsed ? CSkinParser::EReadings::kReplay : CSkinParser::EReadings::kRead);
    return m_preParsed;
}

bool CSkinModelFactory::Parse(const char* path, bool withPreParse)
{
    const Core::CSelfMoves::CScope self;
    if (m_preParsed || !withPreParse) {
        m_exposure->RequestExposure("*");
    } else if (!PreParse(path)) {
        // A parse the host's ending cut short is no fault of the model.
        if (!m_parser->WasStopped())
            Log(Core::IMessageLog::kError, "Fatal error: model parsing failed");
        return false;
    }
    Log(Core::IMessageLog::kInformation, "Parsing the model...");
    m_parser->ResetElementHandlers();
    m_parser->SetRootElementName(V::kModel);
    RegisterParseHandlers();
    const bool parsed = m_parser->Parse(path);
    m_parser->SetReadings(CSkinParser::EReadings::kRead);
    if (!parsed) {
        if (!m_parser->WasStopped())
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
    // What matching names to the exposure patterns meets goes into this
    // model's report (LinkObjects closes it); a collection item's factory
    // leaves it to the model's.
    if (!m_sharesCollectionBudget)
        m_exposure->OpenReport(m_log);
    // A skin runs this for "SKIN" and again for its "MODEL" section: "alive" once.
    const int flags = m_exposure->GetParamExposureFlags(V::kAlive);
    if (flags != 0 && !m_parent && !m_model->GetObjects().Find(V::kAlive))
        m_model->RegisterConnectedConstParam(
            V::kAlive, CreateAliveProperty(*m_model), ExposureFlags::kUnrestricted, true);
    return true;
}

bool CSkinModelFactory::LinkObjects()
{
    // A link or formula made here may move its own collection's count: the item it belongs to goes once the pass
    // is over, not under its running link.
    const Core::CRunningHandlers::CScope running;
    bool result = true;
    // An item whose own link or count removed it meanwhile has left the model with its names: the rest of its
    // pass would look them up in vain, or put them back.
    const auto gone = [this] { return m_model->IsDisconnected(); };
    // Runs a queue's commands while the item stays, then empties it.
    const auto runAll = [&](auto& queue) {
        for (auto& command : queue)
            result = (gone() || command->Execute()) && result;
        queue.clear();
    };
    // Gives an item's persistent collections (counts) or its other persistent values what the session keeps for them.
    const auto giveKept = [&](bool counts) {
        if (!m_parent || gone())
            return;
        ForEachListItem(m_persistentIds.c_str(), [&](const char* id) {
            Runtime::IDynamicObject* object = m_model->GetObjects().Find(id);
            if (object && (ModelObjectAs<DataModel::ICollection>(*object) != nullptr) == counts)
                m_parent->GiveKeptValue(id, *object);
        });
    };
    // The item's values are what the session keeps for them before anything passes them on: its links, the model's
    // links that bind to its names as they join, its nested items'.
    giveKept(false);
    if (m_parent && !gone()) {
        ISkinDynamicObjectsDictionary& parentObjects = m_parent->GetObjects();
        ForEachModelEntry(m_model->GetObjects(), [&](const char* id, Runtime::IDynamicObject& object) {
            if (m_joinedParent.insert(id).second)
                result = parentObjects.Add(id, &object, false) && result;
        });
    }
    // What the collections' items meet on the way, nested ones included, goes
    // into this model's report; a collection item's factory leaves it to the
    // model's, even when it has a log of its own.
    if (!m_sharesCollectionBudget)
        m_collectionBudget->OpenReport(m_log);
    Log(Core::IMessageLog::kInformation, "Pre-Linking objects (managing dynamic collections)...");
    runAll(m_preLinkQueue);
    Log(Core::IMessageLog::kInformation, "Setting up collections count...");
    for (auto& command : m_countQueue) {
        if (!gone())
            command->Execute();
    }
    m_countQueue.clear();
    // Its nested collections' counts too, once the file's counts are set: the items they build past those take
    // their kept values as they are built, before the item's links pass anything on.
    giveKept(true);
    Log(Core::IMessageLog::kInformation, "Linking objects...");
    // Each link transfers once as it is made: what that sets off counts together, and costs the load what it
    // runs (a chain declared from its end runs down all of it again for each link).
    const long long stepsLeft = m_parser ? m_parser->GetBudget().LoadBuildsLeft(CLoadBudget::EBuild::kWiringStep)
                                         : Core::CWorkBudget::kMaxBatchSteps;
    Core::CWorkBudget linking(Core::CWorkBudget::kMaxBatchSteps, stepsLeft);
    runAll(m_linkQueue);
    runAll(m_afterLinkQueue);
    const long long linkSteps = linking.GetTaken();
    if (m_parser && linkSteps > 0)
        result = m_parser->GetBudget().AdmitLoadBuild(CLoadBudget::EBuild::kWiringStep, nullptr, linkSteps) && result;
    if (!m_sharesCollectionBudget) {
        // A stop among the items ends the parse as stopped, whatever of it is left.
        m_parser->GetBudget().AskStop();
        result = m_collectionBudget->CloseReport() && result;
        result = m_exposure->CloseReport() && result;
    }

    if (!gone())
        result = StoreObjectsInformation() && result;
    Log(Core::IMessageLog::kInformation, "Cleaning...");
    Clear();
    if (!gone())
        m_model->Enable(true);
    return result;
}

bool CSkinModelFactory::StoreObjectsInformation()
{
    Log(Core::IMessageLog::kInformation, "Storing objects information...");
    // A value the state has no room for is not kept, so that what the state
    // writes reads back: the skin is refused, or its collection tells it.
    bool stateFull = false;
    ForEachListItem(m_persistentIds.c_str(), [this, &stateFull](const char* id) {
        if (!m_model->HasStateRoomFor(id) || (m_parent && !m_parent->HasStateRoomFor(id))) {
            if (!stateFull)
                RefuseStateValue(id);
            stateFull = true;
            return;
        }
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
    return !stateFull || m_sharesCollectionBudget;
}

} // namespace SkinEngine
} // namespace Morvik
