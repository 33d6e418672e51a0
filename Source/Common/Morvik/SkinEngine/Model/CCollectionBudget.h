#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CParseBudget.h"
#include "Source/Common/Morvik/SkinEngine/Model/CBoundedSkinCollection.h"
#include "framework/foundation/core/CMemMessageLog.h"
#include "framework/foundation/core/CLimitNotice.h"
#include "framework/foundation/core/IMessageLog.h"
#include "framework/foundation/core/Limits.h"

#include <string>

namespace Morvik {
namespace SkinEngine {

class CSkinModel;

// What the collections of one model build together, nested collections
// included. Every item builds a model of its own and replays the collection's
// content with a parser of its own, so without a common bound the items of a
// collection (and again those of a nested one) would multiply the limits of
// one parse. Items that go give back what they took.
class CCollectionBudget
{
public:
    // Items of all collections of the model together.
    static constexpr int kMaxItems = Limits::kSkinCollectionItems;
    // Iterations the items' content may run together: as many as one parse.
    static constexpr long long kMaxIterations = Limits::kCollectionIterations;
    // Elements the items' content may produce together (each may become a
    // widget or a model object): half a parse's, so that a skin at its own
    // limit with collections at theirs still loads within seconds.
    static constexpr long long kMaxElements = Limits::kCollectionElements;
    // What the formulas of the items' content may cost together: as much as one parse's.
    static constexpr long long kMaxFormulaCost = Limits::kCollectionFormulaCharacters;
    // Steps of the open work budget an item built once loaded takes (see Core::CWorkBudget).
    static constexpr long long kItemChangeSteps = Limits::kCollectionItemChangeSteps;

    // What the content of one item was charged.
    struct SCharge
    {
        long long iterations = 0;
        long long elements = 0;
        long long formulaCost = 0;
        // Of what the session's next load is charged (an item built once loaded: it and its elements).
        long long nextLoad = 0;
    };

    // Counts one more item; false (noted for the report) when the items, the
    // iterations, the elements or the formulas have run out, and (quietly)
    // once the stop check answers yes, or once loaded when the change that
    // builds it has spent its work budget (which tells it).
    bool AdmitItem();
    // Lowers the limits of content, the parse of the next item's content, to
    // what is left, and hands it the stop check and the load.
    void LimitContent(CParseBudget& content) const;
    // The stop check the items built from now on ask (a load's, its items
    // ending with it: it is dropped when cut; once loaded, the host's, as a
    // state's restore or a count set builds them: what a stop leaves unbuilt
    // the skin's state document keeps).
    void SetStopCheck(const Core::CStopCheck& stop)
    {
        m_stop = stop;
        m_stopped = false;
    }
    // The check the items ask now.
    const Core::CStopCheck& GetStopCheck() const { return m_stop; }
    // Whether the stop check answered yes, leaving items out, since it was set.
    bool WasStopped() const { return m_stopped; }
    // The load that builds the items meanwhile (not owned): each item, its content's elements and what they build
    // are charged to it.
    // None once loaded: items built later are held to the next load instead (SetNextLoad).
    void SetLoadBudget(CLoadBudget* load) { m_load = load; }
    // Once loaded: what the session's next load will be charged (Limits::kLoadNanoseconds) bounds the items built
    // meanwhile (a state's restore among them), as that load builds them again from the counts the session writes.
    // spent is what the load built of its own; each persistent value of model (not owned; null: no skin loaded,
    // nothing charged) costs what a state's value costs a load, and each item built, its elements, what the load
    // charges them, their formulas too. An item past it is refused as one past the collections' bounds.
    void SetNextLoad(long long spent, const CSkinModel* model)
    {
        m_nextLoadSpent = spent;
        m_nextLoadModel = model;
    }
    // What the next load is charged so far beside the model's values.
    long long GetNextLoadSpent() const { return m_nextLoadSpent; }
    // The skin goes: nothing is charged to a next load, and the items it built are forgotten.
    void ClearNextLoad()
    {
        SetNextLoad(0, nullptr);
        m_largestItemElements = 0;
        m_largestItemFormulas = 0;
    }
    // At the beginning and at the end of a resize by delta items: one that adds items is a build, told to the stop
    // check's watcher.
    void TellResize(int delta, bool begins) const
    {
        if (delta > 0)
            m_stop.TellPhase(Core::EStopPhase::kCollectionBuild, begins);
    }
    // Charges what the content of an admitted item ran and produced (its
    // parser's budget, limited to what is left); notes when that ran out.
    // Answers what was charged.
    SCharge Charge(const CParseBudget& content);
    // An item goes with what it was charged.
    void Release(const SCharge& charged);
    // An item's persistent value found no room in the model's state
    // (Limits::kSkinStateBytes): noted for the report as a refusal.
    void RefuseStateValue();

    // The skin sets the collections' counts up: refusals and the items'
    // errors go into its own report, log (not owned; may be null), until
    // that closes.
    void OpenReport(Core::IMessageLog* log);
    // Logs the refusal noted since the report opened as an error (on stderr
    // without a log) and closes the report; false when there was one.
    bool CloseReport();
    // The errors of an item's content, of the first failing item only, as
    // all items replay one content. Outside a report they go to stderr, as
    // refusals do, each kind once until an item gives its share back.
    void ReportItemErrors(const CoreUtilities::CMemMessageLog& log);
    // An item is built between these (nested items count with the outermost):
    // errors that came into the open report meanwhile, its content's own and
    // those its objects met in the skin's model, are the item's.
    void BeginItem();
    void EndItem();
    // How many errors of items went into reports: they leave out only what
    // failed in those items, so they do not refuse the skin.
    int CountReportedItemErrors() const { return m_reportedItemErrors; }

private:
    long long IterationsLeft() const { return kMaxIterations - m_charged.iterations; }
    long long ElementsLeft() const { return kMaxElements - m_charged.elements; }
    long long FormulaCostLeft() const { return kMaxFormulaCost - m_charged.formulaCost; }
    // Whether items built now are charged to the session's next load: the skin is loaded (a state applied to it
    // is charged to a load of its own besides).
    bool ChargesNextLoad() const { return m_nextLoadModel != nullptr; }
    // Nanoseconds the next load has left.
    long long NextLoadLeft() const;
    // Elements the next load has left for the content of an item, each one possibly a persistent value.
    long long NextLoadElementsLeft() const;
    void RefuseNextLoad();
    // Notes the first refusal for the report, or tells it on stderr.
    void Refuse(const char* verb, long long limit, const char* what,
        const char* consequence = "the rest of their items are left out");
    void RefuseIterations();
    void RefuseElements();
    void RefuseFormulas();
    // Logs error into the open report, else on stderr.
    void Tell(const std::string& error);
    // The errors in the open report (none outside one).
    int CountReportErrors() const;

    int m_items = 0;
    SCharge m_charged;
    Core::CStopCheck m_stop;
    bool m_stopped = false;
    CLoadBudget* m_load = nullptr;
    long long m_nextLoadSpent = 0;
    const CSkinModel* m_nextLoadModel = nullptr;
    // The most elements an item's content produced: an item admitted for the next load has room for as many.
    long long m_largestItemElements = 0;
    // What the formulas of the item whose formulas cost most cost a load.
    long long m_largestItemFormulas = 0;
    bool m_reportOpen = false;
    Core::IMessageLog* m_log = nullptr;
    std::string m_refusal;
    // Told since an item last gave its share back.
    Core::CLimitNotice m_refusalNotice;
    Core::CLimitNotice m_itemErrorsNotice;
    int m_itemDepth = 0;
    int m_reportErrorsBeforeItem = 0;
    int m_reportedItemErrors = 0;
};

} // namespace SkinEngine
} // namespace Morvik
