/*
 * Keeps one running cost, in nanoseconds, for a load and refuses what would push it past the
 * bound. Sizes, attribute counts and build counts become nanoseconds through a fixed rate per kind
 * and are compared with what is left; an admitted charge joins the shared total, a refused one
 * leaves it as it was. A refused file still leaves room for a cheaper one, while a refused build
 * closes all building until the count is reset. Charges are not handed back when work is done, so
 * their order decides what gets refused.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CLoadBudget.h"

#include "framework/foundation/core/CLimitNotice.h"

#include <string>

namespace Morvik {
namespace SkinEngine {

namespace {

// Each kind alone at its own bound fits in a load.
static_assert(Limits::kSkinFileBytes * Limits::kSkinFileByteNanoseconds <= Limits::kLoadNanoseconds,
    "a skin file at its bound costs more than a load may");
// The same sum as CostOf makes for a picture, so one at both bounds at once is still admitted by a
// load that has charged nothing yet.
static_assert(Limits::kPictureFileBytes * Limits::kPictureByteNanoseconds
            + Limits::kPicturePixels * Limits::kPicturePixelNanoseconds
        <= Limits::kLoadNanoseconds,
    "a picture at its bounds costs more than a load may");
// A model file is held here to the skin file's size bound, but at its own rate a byte.
static_assert(Limits::kSkinFileBytes * Limits::kModelFileByteNanoseconds <= Limits::kLoadNanoseconds,
    "a model file at its bound costs more than a load may");
// What the system writes it reads back: collections at their bounds, each element a persistent value, load with
// their values applied.
static_assert(Limits::kSkinCollectionItems * Limits::kCollectionItemNanoseconds
            + Limits::kCollectionElements * (Limits::kCollectionElementNanoseconds + Limits::kStateValueNanoseconds)
        <= Limits::kLoadNanoseconds,
    "a state of collections at their bounds costs more than a load may");

struct SKindCost
{
    // Follows "a " in the refusals, so a name here has to read well after that article.
    const char* what;
    long long nanoseconds;
    // Each attribute of a file's tags, beside its bytes.
    long long attributeNanoseconds;
};

// What a piece of a build is called (one, more than one) and costs.
struct SBuildCost
{
    const char* one;
    const char* many;
    long long nanoseconds;
};

// The one table of build rates: the charge, the room left and the wording of a refusal all come
// from it, so they cannot disagree.
SBuildCost BuildCostOf(CLoadBudget::EBuild what)
{
    switch (what) {
    case CLoadBudget::EBuild::kWidget: return {"widget", "widgets", Limits::kSkinWidgetNanoseconds};
    case CLoadBudget::EBuild::kTextByte:
        return {"byte of text laid out", "bytes of text laid out", Limits::kSkinTextByteNanoseconds};
    case CLoadBudget::EBuild::kTextValueByte:
        return {"byte of a text's value", "bytes of a text's value", Limits::kSkinTextValueByteNanoseconds};
    case CLoadBudget::EBuild::kCollectionItem:
        return {"collection item", "collection items", Limits::kCollectionItemNanoseconds};
    case CLoadBudget::EBuild::kCollectionElement:
        return {"element of a collection's item", "elements of a collection's items",
            Limits::kCollectionElementNanoseconds};
    case CLoadBudget::EBuild::kStateValue: return {"state value", "state values", Limits::kStateValueNanoseconds};
    case CLoadBudget::EBuild::kFormulaCharacter:
        return {"character of a formula", "characters of formulas", Limits::kFormulaCharacterNanoseconds};
    case CLoadBudget::EBuild::kWiringStep:
        return {"step of the links' first transfers", "steps of the links' first transfers",
            Limits::kModelWiringStepNanoseconds};
    case CLoadBudget::EBuild::kKeptFormulaCharacter:
        return {"character of a kept formula", "characters of kept formulas", Limits::kKeptFormulaCharacterNanoseconds};
    case CLoadBudget::EBuild::kBinding: return {"binding", "bindings", Limits::kSkinBindingNanoseconds};
    case CLoadBudget::EBuild::kReplayedAttribute:
        return {"attribute replayed", "attributes replayed", Limits::kReplayedAttributeNanoseconds};
    // Leaves the switch for the return below it, which also serves a value outside the
    // enumeration; without a default, a compiler can warn of an enumerator not handled.
    case CLoadBudget::EBuild::kElement: break;
    }
    return {"element", "elements", Limits::kSkinElementNanoseconds};
}

// A refusal of what would take the load past its bound, after what it read and built before cost before.
std::string PastTheLoad(const std::string& head, long long before, const char* consequence)
{
    // The tail opens with the unit because the bound's number goes between head and tail; a head
    // therefore ends in "past ".
    const std::string tail
        = " ns of one core's work (what it read and built before took " + std::to_string(before) + "); " + consequence;
    return Core::CLimitNotice::Compose(head.c_str(), CLoadBudget::kMaxCost, tail.c_str());
}

SKindCost KindCost(CLoadBudget::EKind kind)
{
    switch (kind) {
    case CLoadBudget::EKind::kPicture: return {"picture", Limits::kPictureByteNanoseconds, 0};
    // Parsed once, its dense attributes measured within its bytes' rate.
    case CLoadBudget::EKind::kModelFile: return {"model file", Limits::kModelFileByteNanoseconds, 0};
    case CLoadBudget::EKind::kSkinFile: break;
    }
    return {"skin file", Limits::kSkinFileByteNanoseconds, Limits::kSkinAttributeNanoseconds};
}

} // namespace

CLoadBudget::CLoadBudget(Core::IMessageLog* log, EKind filesKind) : m_log(log), m_filesKind(filesKind)
{
}

long long CLoadBudget::CostOf(EKind kind, long long size, long long pixels)
{
    // A size or pixel count of zero or less costs nothing, so no charge can lower the total;
    // pixels passed with another kind are ignored.
    const long long bytes = size > 0 ? size * KindCost(kind).nanoseconds : 0;
    return bytes + (kind == EKind::kPicture && pixels > 0 ? pixels * Limits::kPicturePixelNanoseconds : 0);
}

bool CLoadBudget::Admit(EKind kind, const char* file, long long size, long long pixels)
{
    // Taken before the cost is checked, so even a refused first file gives its name to later
    // builds that come without one. A name set by NameLoad is kept.
    if (m_firstFile.empty() && file)
        m_firstFile = file;
    const long long cost = CostOf(kind, size, pixels);
    // Compared with the room left rather than by adding first, so a large cost cannot overflow the
    // sum. As costs are not negative, the total stays between 0 and kMaxCost.
    if (cost <= kMaxCost - m_cost) {
        m_cost += cost;
        return true;
    }
    const SKindCost kindCost = KindCost(kind);
    std::string head
        = std::string(file ? file : "") + ": a " + kindCost.what + " of " + std::to_string(size) + " bytes";
    if (kind == EKind::kPicture)
        head += " and " + std::to_string(pixels) + " pixels";
    head += ", at " + std::to_string(kindCost.nanoseconds) + " ns a byte";
    if (kind == EKind::kPicture)
        head += " and " + std::to_string(Limits::kPicturePixelNanoseconds) + " a pixel";
    head += ", would take the load past ";
    // The total does not include the refused file, so the message tells what the load had spent
    // before it.
    const std::string text = PastTheLoad(head, m_cost, "it is not read.");
    // A picture is left out alone: the skin loads without it.
    if (kind == EKind::kPicture && m_log)
        m_log->AddMessage(Core::IMessageLog::kWarning, text.c_str(), 0);
    else
        Core::CLimitNotice::Tell(text, m_log);
    return false;
}

// Only skin files have a rate above zero here; for the other kinds any count costs 0 and is
// therefore admitted.
long long CLoadBudget::AttributesCost(EKind kind, long long count)
{
    return count > 0 ? count * KindCost(kind).attributeNanoseconds : 0;
}

// Charges by the kind the budget was made for, not one given by the caller. A refusal sets no
// flag: stopping the parse is left to the caller, and a smaller charge may still pass.
bool CLoadBudget::AdmitFileAttributes(const char* file, long long count, bool declared)
{
    const long long cost = AttributesCost(m_filesKind, count);
    if (cost <= kMaxCost - m_cost) {
        m_cost += cost;
        return true;
    }
    const SKindCost kindCost = KindCost(m_filesKind);
    const std::string what = declared
        ? std::to_string(count) + " attributes its document type gives an element"
        : std::string("a ") + kindCost.what + " of " + std::to_string(count) + " attributes";
    const std::string head = std::string(file ? file : "") + ": " + what + ", at "
        + std::to_string(kindCost.attributeNanoseconds) + " ns an attribute, would take the load past ";
    Core::CLimitNotice::Tell(
        PastTheLoad(head, m_cost, declared ? "the rest of it is not read." : "it is not read."), m_log);
    return false;
}

long long CLoadBudget::BuildCost(EBuild what, long long count)
{
    return count > 0 ? count * BuildCostOf(what).nanoseconds : 0;
}

long long CLoadBudget::BuildsLeft(EBuild what) const
{
    // Rounds down to whole pieces, in step with AdmitBuild: with 1000 ns left and a rate of 300 it
    // gives 3, since 3 pieces cost 900 and fit while 4 cost 1200 and do not.
    return m_buildRefused ? 0 : (kMaxCost - m_cost) / BuildCostOf(what).nanoseconds;
}

bool CLoadBudget::AdmitBuild(EBuild what, const char* file, long long count)
{
    const long long cost = BuildCost(what, count);
    // Checked before the cost, so once a large build is refused a smaller one cannot slip in after
    // it, and the refusal is told once instead of for each later piece.
    if (m_buildRefused)
        return false;
    if (cost <= kMaxCost - m_cost) {
        m_cost += cost;
        return true;
    }
    // Stays set until Reset; Admit and AdmitFileAttributes do not look at it.
    m_buildRefused = true;
    const SBuildCost build = BuildCostOf(what);
    const std::string head = std::string(file ? file : m_firstFile) + ": building " + std::to_string(count) + " "
        + (count == 1 ? build.one : build.many) + " more, at " + std::to_string(build.nanoseconds)
        + " ns each, would take the load past ";
    Core::CLimitNotice::Tell(PastTheLoad(head, m_cost, m_consequence.c_str()), m_log);
    return false;
}

} // namespace SkinEngine
} // namespace Morvik
