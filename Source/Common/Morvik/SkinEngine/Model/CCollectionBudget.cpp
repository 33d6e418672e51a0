/*
 * Keeps the account of what collection items take from their common limits. AdmitItem decides
 * whether one more item may start, LimitContent hands what is left to that item's parse, Charge
 * books what the parse used, and Release gives it back when the item goes. They share m_items,
 * m_charged and, while a next-load model is set, m_nextLoadSpent. A limit that is hit ends in
 * Refuse, which holds the text for CloseReport while a report is open and tells it at once
 * otherwise.
 */
#include "Source/Common/Morvik/SkinEngine/Model/CCollectionBudget.h"

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelState.h"

#include "framework/foundation/core/CWorkBudget.h"

#include <algorithm>

namespace Morvik {
namespace SkinEngine {

namespace {

// What the next load is charged for an element of an item built once loaded, were it a persistent value.
constexpr long long kNextLoadElementNanoseconds
    = Limits::kCollectionElementNanoseconds + Limits::kStateValueNanoseconds;

} // namespace

bool CCollectionBudget::AdmitItem()
{
    // Once stopped the rest of the items go unasked: they are left out at once.
    if (m_stopped || (m_stopped = m_stop.IsAsked()))
        return false;
    if (m_items >= kMaxItems) {
        Refuse("make", kMaxItems, " items (nested collections counted)");
        return false;
    }
    if (IterationsLeft() <= 0) {
        RefuseIterations();
        return false;
    }
    if (ElementsLeft() <= 0) {
        RefuseElements();
        return false;
    }
    if (FormulaCostLeft() <= 0) {
        RefuseFormulas();
        return false;
    }
    if (m_load && !m_load->AdmitBuild(CLoadBudget::EBuild::kCollectionItem, nullptr, 1))
        return false;
    // Once loaded an item is part of the change that builds it: counts that keep moving each other end with it.
    if (!m_load && !Core::CWorkBudget::Take(kItemChangeSteps))
        return false;
    if (ChargesNextLoad()) {
        // Room for one as large as the largest so far: else its content would be cut at what is left.
        if (NextLoadLeft() < Limits::kCollectionItemNanoseconds + m_largestItemElements * kNextLoadElementNanoseconds
                + m_largestItemFormulas) {
            RefuseNextLoad();
            return false;
        }
        // The item's flat cost is booked now, and Charge adds its elements and formulas later.
        // This and m_items change after the last check, so a refused item leaves both as they were
        // and must not be released.
        m_nextLoadSpent += Limits::kCollectionItemNanoseconds;
    }
    ++m_items;
    return true;
}

void CCollectionBudget::LimitContent(CParseBudget& content) const
{
    // These limits are a snapshot of what is left now, so the call belongs right before the item's
    // parse. Without a next-load model, NextLoadElementsLeft answers ElementsLeft and the minimum
    // below changes nothing.
    content.LimitIterations(IterationsLeft());
    content.LimitElements(std::min(ElementsLeft(), NextLoadElementsLeft()));
    // A formula's characters count no fewer than it charges a load.
    content.LimitFormulaCost(std::min(FormulaCostLeft(),
        ChargesNextLoad() ? std::max(NextLoadLeft(), 0LL) / Limits::kFormulaCharacterNanoseconds : FormulaCostLeft()));
    content.SetStopCheck(m_stop);
    content.SetItemLoadBudget(m_load);
}

CCollectionBudget::SCharge CCollectionBudget::Charge(const CParseBudget& content)
{
    SCharge charged;
    // What is booked is capped at what is left, so the totals cannot pass their maxima. With 10
    // iterations left and 12 reported, 10 are charged and the refusal is noted.
    charged.iterations = std::min(content.GetIterations(), IterationsLeft());
    charged.elements = std::min(content.GetElements(), ElementsLeft());
    charged.formulaCost = std::min(content.GetFormulaCost(), FormulaCostLeft());
    if (content.GetIterations() > IterationsLeft())
        RefuseIterations();
    if (content.GetElements() > ElementsLeft())
        RefuseElements();
    if (content.GetFormulaCost() > FormulaCostLeft())
        RefuseFormulas();
    // The two largest values take the reported figures, not the capped ones, because AdmitItem
    // uses them to judge whether another item of that size would fit whole.
    m_largestItemElements = std::max(m_largestItemElements, content.GetElements());
    m_largestItemFormulas = std::max(m_largestItemFormulas, content.GetFormulaNanoseconds());
    if (ChargesNextLoad()) {
        // This test has to come before m_nextLoadSpent grows by built, or the item would be
        // measured against room it has already used itself.
        if (content.GetElements() > NextLoadElementsLeft()
            || content.GetFormulaCost() > NextLoadLeft() / Limits::kFormulaCharacterNanoseconds)
            RefuseNextLoad();
        // The next load compiles its formulas again.
        const long long built
            = charged.elements * Limits::kCollectionElementNanoseconds + content.GetFormulaNanoseconds();
        // AdmitItem already booked the flat item cost, so it goes into the charge to be given
        // back, while m_nextLoadSpent grows by built alone.
        charged.nextLoad = Limits::kCollectionItemNanoseconds + built;
        m_nextLoadSpent += built;
    }
    if (m_load)
        m_load->AdmitBuild(CLoadBudget::EBuild::kCollectionElement, nullptr, content.GetElements());
    // The totals are raised last, since the comparisons above need the room that was left before
    // this item.
    m_charged.iterations += charged.iterations;
    m_charged.elements += charged.elements;
    m_charged.formulaCost += charged.formulaCost;
    return charged;
}

void CCollectionBudget::Release(const SCharge& charged)
{
    m_items = std::max(m_items - 1, 0);
    m_charged.iterations = std::max(m_charged.iterations - charged.iterations, 0LL);
    m_charged.elements = std::max(m_charged.elements - charged.elements, 0LL);
    m_charged.formulaCost = std::max(m_charged.formulaCost - charged.formulaCost, 0LL);
    // SetNextLoad can replace the spent sum while older items still hold charges. If it was reset
    // to 0 and an item returns 500, the floor keeps it at 0 instead of granting extra room.
    m_nextLoadSpent = std::max(m_nextLoadSpent - charged.nextLoad, 0LL);
    // With room free again, a later refusal or item error is news and may be told once more.
    m_refusalNotice.Rearm();
    m_itemErrorsNotice.Rearm();
}

void CCollectionBudget::RefuseStateValue()
{
    const std::string what = CSkinModelState::BoundWords();
    Refuse("keep", Limits::kSkinStateBytes, what.c_str(), "the values past them are not saved");
}

void CCollectionBudget::OpenReport(Core::IMessageLog* log)
{
    m_reportOpen = true;
    m_log = log;
    m_refusal.clear();
    m_refusalNotice.Rearm();
    m_itemErrorsNotice.Rearm();
}

bool CCollectionBudget::CloseReport()
{
    const bool refused = !m_refusal.empty();
    // Tell picks its target by m_reportOpen and m_log, so it has to run before both are reset
    // below.
    if (refused)
        Tell(m_refusal);
    m_refusal.clear();
    m_reportOpen = false;
    m_log = nullptr;
    return !refused;
}

void CCollectionBudget::ReportItemErrors(const CoreUtilities::CMemMessageLog& log)
{
    // The error count is tested before the claim, so an item without errors does not use up the
    // one notice meant for the first failing item.
    if (log.CountMessages(Core::IMessageLog::kError) == 0 || !m_itemErrorsNotice.Claim())
        return;
    for (int i = 0; i < log.GetMessageCount(); ++i) {
        if (log.GetMessage(i).severity == Core::IMessageLog::kError)
            Tell(log.GetMessage(i).text.GetString());
    }
}

void CCollectionBudget::BeginItem()
{
    // Only the step from depth 0 takes the starting count, so the errors of nested items are not
    // counted twice. If the report holds 2 errors here and 5 when the outermost item ends, 3 are
    // added.
    if (m_itemDepth++ == 0)
        m_reportErrorsBeforeItem = CountReportErrors();
}

void CCollectionBudget::EndItem()
{
    // The depth test ignores an end without a beginning. The floor at 0 covers a report closed in
    // between, when CountReportErrors answers 0.
    if (m_itemDepth > 0 && --m_itemDepth == 0)
        m_reportedItemErrors += std::max(CountReportErrors() - m_reportErrorsBeforeItem, 0);
}

int CCollectionBudget::CountReportErrors() const
{
    return m_reportOpen && m_log ? m_log->CountMessages(Core::IMessageLog::kError) : 0;
}

void CCollectionBudget::Refuse(const char* verb, long long limit, const char* what, const char* consequence)
{
    if (!m_refusalNotice.Claim())
        return;
    m_refusal = Core::CLimitNotice::Compose(
                    (std::string("The skin's collections ") + verb + " more than ").c_str(), limit, what)
        + ": " + consequence + ".";
    if (!m_reportOpen) {
        Tell(m_refusal);
        m_refusal.clear();
    }
}

void CCollectionBudget::Tell(const std::string& error)
{
    // Outside the skin's report (items built later), nobody would see it otherwise.
    Core::CLimitNotice::Tell(error, m_reportOpen ? m_log : nullptr);
}

long long CCollectionBudget::NextLoadLeft() const
{
    // The model's values are counted afresh on each call, so the result can turn negative as they
    // grow. It needs m_nextLoadModel, so callers check ChargesNextLoad first.
    return Limits::kLoadNanoseconds - m_nextLoadSpent
        - m_nextLoadModel->CountPersistentValues() * Limits::kStateValueNanoseconds;
}

long long CCollectionBudget::NextLoadElementsLeft() const
{
    // The division rounds down: were an element to cost 1,000 ns, 5,500 ns left would allow 5.
    return ChargesNextLoad() ? std::max(NextLoadLeft(), 0LL) / kNextLoadElementNanoseconds : ElementsLeft();
}

void CCollectionBudget::RefuseNextLoad()
{
    Refuse("build", Limits::kLoadNanoseconds,
        " ns of one core's work for the session's next load (the skin's own, their items and elements, the"
        " persistent values counted)");
}

void CCollectionBudget::RefuseIterations()
{
    Refuse("run", kMaxIterations, " iterations (their items' content counted)");
}

void CCollectionBudget::RefuseElements()
{
    Refuse("produce", kMaxElements, " elements (their items' content counted)");
}

void CCollectionBudget::RefuseFormulas()
{
    Refuse("compile", kMaxFormulaCost,
        (" characters of formulas (each formula counting " + std::to_string(CParseBudget::kFormulaOverhead)
            + " more; their items' content counted)")
            .c_str());
}

} // namespace SkinEngine
} // namespace Morvik
