#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_set>

#include "Source/Common/Morvik/SkinEngine/Core/CForEachSkinCollection.h"
#include "Source/Common/Morvik/SkinEngine/Core/CFormulaCache.h"
#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollection.h"
#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "Source/Common/Morvik/SkinEngine/Core/ISkinCollectionItemFactory.h"
#include "Source/Common/Morvik/SkinEngine/Model/CCollectionBudget.h"
#include "Source/Common/Morvik/SkinEngine/Model/ISkinModel.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/CParamValueToText.h"
#include "framework/datamodel/CRecorderBudget.h"
#include "framework/datamodel/IReverse.h"
#include "framework/datamodel/MuxFunctions.h"
#include "framework/foundation/containers/IConstNamedAttributes.h"
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/IMessageLog.h"
#include "framework/foundation/core/IRefreshTime.h"
#include "framework/foundation/core/TIReturnCommand.h"
#include "framework/math/TNFunctionsAggregate.h"

namespace Morvik {
namespace SkinEngine {

class CConnectionReleases;
template <class Target, class Source>
class TConnectCommand;

// Loads the MODEL section of a skin or model file into a skin model through
// element handlers on the skin parser, in three passes: a pre-parse that
// only requests the names something uses, a parse that creates requested
// objects and queues their connections, and a link pass at the end of
// "MODEL" that runs the queues, makes objects persistent and exposed and
// enables the model.
class CSkinModelFactory
{
public:
    typedef Containers::IConstNamedAttributes Attributes;

    // Over log, parser and model (none owned); parent (may be null) is the
    // model the loaded one hangs under. Registers the parse handlers.
    CSkinModelFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinModel* model, ISkinModel* parent);
    // Destroys what is still queued; registered objects stay in the model.
    virtual ~CSkinModelFactory();

    CSkinModelFactory(const CSkinModelFactory&) = delete;
    CSkinModelFactory& operator=(const CSkinModelFactory&) = delete;

    // Sets or clears the parent model.
    void SetParentModel(ISkinModel* parent);
    // Draws the items of its collections on budget (a collection item's
    // factory shares the budget of the item's collection); by default the
    // factory has a budget of its own. Only the factory that owns the budget
    // reports its refusals, so that they fail the load of the whole skin.
    void ShareCollectionBudget(std::shared_ptr<CCollectionBudget> budget);
    // The budget its collections' items draw on.
    const std::shared_ptr<CCollectionBudget>& GetCollectionBudget() const { return m_collectionBudget; }
    // Makes the recorders over time of the objects it builds draw on budget
    // (a collection item's factory shares its model's); by default the factory
    // has a budget of its own.
    void ShareRecorderBudget(std::shared_ptr<DataModel::Objects::CRecorderBudget> budget)
    {
        m_recorderBudget = std::move(budget);
    }
    // The budget its recorders over time draw on.
    const std::shared_ptr<DataModel::Objects::CRecorderBudget>& GetRecorderBudget() const { return m_recorderBudget; }
    // Registers the pre-parse handlers on the parser.
    void RegisterPreParseHandlers();
    // Registers the parse handlers on the parser.
    void RegisterParseHandlers();
    // The pre-parse pass over a model file.
    bool PreParse(const char* path);
    // The parse pass, after a pre-parse when withPreParse (and none ran yet).
    bool Parse(const char* path, bool withPreParse);
    // Forgets the id lists and the pre-parse, destroys queued commands.
    void Clear();

    // Shared steps of the element handlers (also used by the element factory).
    void NotePersistentAndExposed(const char* id, const Attributes& attributes);
    void AddPersistentId(const char* id);
    void ExposeAttributeObject(const Attributes& attributes, const char* name);
    void RequestIdList(const char* list);
    bool CheckLinkAttributes(const Attributes& attributes, std::string& from, std::string& to);
    bool CheckConnectionAttributes(const Attributes& attributes, std::string& id1, std::string& id2);
    bool CheckValueFormat(DataModel::Objects::CParamValueToText& valueToText, const Attributes& attributes);
    bool CreateEnabledParam(Core::IEnable& object, const Attributes& attributes, const char* prefix);
    bool CreateReverseParam(DataModel::IReverse& object, const Attributes& attributes, const char* prefix);
    bool CreateRefreshTimeParam(Core::IRefreshTime& object, const Attributes& attributes, const char* name);
    bool SetForEachItemFactory(ISkinCollectionItemFactory* factory);
    bool SetCollectionItemFactory(ISkinCollectionItemFactory* factory);
    // Forgets the collection waiting for its item factory: an element that
    // ends without one must not leave it to the next element.
    void ForgetPendingCollections();

    // Value parsers and description readers shared with the element factory.
    static int ParseParamType(const Attributes& attributes, const char* name);
    static int ParseResponseCurve(const Attributes& attributes, const char* name);
    static DataModel::Objects::MuxFunction ParseParamMuxFunction(const Attributes& attributes);
    static Math::TNFunctionsAggregate<Math::IFunction>* ParseCurveMuxFunction(const Attributes& attributes);
    bool ReadParamInfo(DataModel::Objects::CParamInfo& info, const Attributes& attributes, const char* prefix);
    static bool ReadObjectInfo(DataModel::IObjectInfo& info, const Attributes& attributes, const char* prefix);

    // The model the objects go to.
    ISkinModel& GetModel() { return *m_model; }
    // The dictionary connections look identifiers up in.
    ISkinDynamicObjectsDictionary& GetDictionary() { return *m_dictionary; }
    // What undoes connections into that dictionary when their object leaves
    // it; made on first use, owned and disconnected by the model.
    CConnectionReleases& GetConnectionReleases();

    // "MODEL" start and end (the link pass).
    bool OnModelStart(const Attributes& attributes);
    bool LinkObjects();

private:
    // Makes the noted objects persistent and exposed; false when the state has no room for them (in a skin's own
    // model: an item's collection tells it).
    bool StoreObjectsInformation();
    // One start element and the member that handles it.
    struct SStartHandler
    {
        const char* element;
        bool (CSkinModelFactory::*start)(const Attributes&);
    };
    // Registers each handler of the table as a start element handler.
    void RegisterStartHandlers(const SStartHandler* handlers, size_t count);

    // Pre-parse handlers.
    bool PreParseLink(const Attributes& attributes);
    bool PreParseMultiLink(const Attributes& attributes);
    bool PreParseConnection(const Attributes& attributes);
    bool PreParseObject(const Attributes& attributes);
    bool PreParseParamSourced(const Attributes& attributes);
    bool PreParseCurveSourced(const Attributes& attributes);
    bool PreParseCurveValueParam(const Attributes& attributes);
    bool PreParseSurfaceValueParam(const Attributes& attributes);
    bool PreParseFormulaParam(const Attributes& attributes);
    bool PreParseFormulaCurve(const Attributes& attributes);
    bool PreParseFormulaSurface(const Attributes& attributes);
    bool PreParseIdLists(const Attributes& attributes);
    bool PreParseCollectionStart(const Attributes& attributes);
    bool PreParseCollectionEnd();
    bool PreParseForEachStart(const Attributes& attributes);
    bool PreParseForEachEnd();
    // Requests the id when the element is persistent or exposed.
    void RequestOwnId(const Attributes& attributes);
    // Replays a recorded collection content once with its item variables.
    bool ReplayRecording(bool forEach);

    // Parse handlers.
    bool OnParam(const Attributes& attributes);
    bool OnCurve(const Attributes& attributes);
    bool OnString(const Attributes& attributes);
    bool OnCurveValueParam(const Attributes& attributes);
    bool OnSurfaceValueParam(const Attributes& attributes);
    bool OnParamLink(const Attributes& attributes);
    bool OnParamToStringLink(const Attributes& attributes);
    bool OnParamMultiLink(const Attributes& attributes);
    bool OnParamConnection(const Attributes& attributes);
    bool OnCurveLink(const Attributes& attributes);
    bool OnCurveMultiLink(const Attributes& attributes);
    bool OnStringLink(const Attributes& attributes);
    bool OnStringMultiLink(const Attributes& attributes);
    bool OnParamAnimatedLink(const Attributes& attributes);
    bool OnFormulaParam(const Attributes& attributes);
    bool OnFormulaCurve(const Attributes& attributes);
    bool OnFormulaSurface(const Attributes& attributes);
    bool OnParamAnimator(const Attributes& attributes);
    bool OnCurveFromParamOverTime(const Attributes& attributes);
    bool OnSurfaceFromCurveOverTime(const Attributes& attributes);
    bool OnCollectionStart(const Attributes& attributes);
    bool OnCollectionEnd();
    bool OnForEachStart(const Attributes& attributes);
    bool OnForEachEnd();
    bool OnPersistentObjects(const Attributes& attributes);
    bool OnExposedObjects(const Attributes& attributes);

    // The common part of the single links: checks, creation, queueing.
    template <class Source, class Target, class Link>
    Link* CreateSingleLink(const Attributes& attributes, Link* link);
    template <class Link>
    bool SetupMultiLink(const Attributes& attributes, Link& link);
    // Publishes "<id>.mode" of a link or connection.
    template <class T>
    bool PublishModeParam(T& object, const Attributes& attributes);
    // Publishes a two-state property parameter.
    template <class T>
    bool PublishBoolParam(T& object, const char* name, const char* texts, bool (T::*getter)() const,
        void (T::*setter)(bool), Core::IEventProvider* changed);
    // The common steps of the recorders over time; registerRecorder registers;
    // A recorder of a curve connects to it once every other link has.
    template <class Recorder, class Source, class Info, class Register>
    bool FinishRecorder(Recorder* recorder, Info& info, const Attributes& attributes, const char* id,
        const char* sourceAttribute, Register registerRecorder);
    // The common steps of the formula objects once created.
    template <class Object, class Register>
    bool FinishFormula(
        Object* object, bool described, const Attributes& attributes, const char* id, Register registerObject);
    // The link pass of a collection item's content.
    bool EndCollection(bool forEach);

    // The element's non-empty "id", else null with error logged.
    const char* RequiredId(const Attributes& attributes, const char* error);
    void Log(int severity, const std::string& text);
    // Tells that id found no room in the state: into the report (refusing the
    // skin), or through the shared collection budget for an item.
    void RefuseStateValue(const char* id);
    // True when the kind's formula compiled; else logs why not and returns false.
    bool ReportFormula(bool compiled, const char* kind);
    // Takes the compile of a formula of text from the parse's budget; false (the budget's error logged)
    // when it ran out.
    bool AdmitFormula(const char* text);
    // The same for a formula of an object compiled through the load's cache in the form of the variables named
    // first and second (null past those it has): one the cache keeps is built again from it when builds, and
    // charged so; else only looked up, a step of the parse costing no more than reading its text.
    bool AdmitCachedFormula(const char* text, const char* first, const char* second, bool builds);
    void Queue(Core::TIReturnCommand<bool>* command) { m_linkQueue.emplace_back(command); }
    // Queues command; once it has connected, release undoes it when its object
    // leaves the dictionary (a collection item's object going with the item).
    template <class Target, class Source, class Release>
    void Queue(TConnectCommand<Target, Source>* command, Release release);
    // The same, run once every other link has connected: for connections that
    // copy what their source got from its own links (a recorded curve's axes).
    template <class Target, class Source, class Release>
    void QueueAfterLinks(TConnectCommand<Target, Source>* command, Release release);
    static void AppendId(std::string& list, const char* id);

    std::list<std::unique_ptr<Core::TIReturnCommand<bool>>> m_preLinkQueue;
    // The attributes of the collection the first pass is recording.
    std::unique_ptr<Containers::CNamedAttributes> m_recordedCollection;
    std::list<std::unique_ptr<Core::ICommand>> m_countQueue;
    std::list<std::unique_ptr<Core::TIReturnCommand<bool>>> m_linkQueue;
    std::list<std::unique_ptr<Core::TIReturnCommand<bool>>> m_afterLinkQueue;
    std::string m_persistentIds;
    std::string m_exposedIds;
    Core::IMessageLog* m_log;
    CSkinParser* m_parser;
    ISkinModel* m_model;
    ISkinModel* m_parent;
    // The names already handed to the parent: an item's content with a MODEL section links at its end and again
    // at the item's end, and each name joins (or is refused) once.
    std::unordered_set<std::string> m_joinedParent;
    ISkinDynamicObjectsDictionary* m_dictionary;
    ISkinModelExposure* m_exposure;
    // Made on first use, owned by the model.
    CConnectionReleases* m_releases = nullptr;
    bool m_preParsed = false;
    CForEachSkinCollection* m_pendingForEach = nullptr;
    CSkinCollection* m_pendingCollection = nullptr;
    std::shared_ptr<CCollectionBudget> m_collectionBudget = std::make_shared<CCollectionBudget>();
    bool m_sharesCollectionBudget = false;
    std::shared_ptr<DataModel::Objects::CRecorderBudget> m_recorderBudget
        = std::make_shared<DataModel::Objects::CRecorderBudget>();
    // The formulas of the load, so that the parse builds the ones the pre-parse met without parsing them again;
    // forgotten with the rest in Clear.
    CFormulaCache m_formulas;
};

} // namespace SkinEngine
} // namespace Morvik
