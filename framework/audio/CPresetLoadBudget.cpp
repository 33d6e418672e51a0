/*
 * Weighs the estimated time of a preset load against a fixed limit and words the messages for a
 * load that goes past it. ChargeDocument and ChargeKept each replace their earlier charge instead
 * of adding to it, and report whether the total still fits. ValuesLeft and the texts read the
 * stored charges, so both charges have to be made first.
 */
#include "framework/audio/CPresetLoadBudget.h"

#include "framework/foundation/core/Limits.h"

#include <algorithm>

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
const char kPastBudget[] = " would take the load past its budget of ";

std::string BudgetWords()
{
    return kPastBudget + std::to_string(Limits::kLoadNanoseconds) + " ns of one core's work.";
}
} // namespace

bool CPresetLoadBudget::ChargeDocument(size_t bytes, const Serialization::SXmlDocumentCounts& counts)
{
    // The figures are stored even when they do not fit, so the message can still name them.
    m_bytes = bytes;
    m_nodes = counts.nodes;
    m_documentNanoseconds = Serialization::XmlParseNanoseconds(bytes, counts);
    return Fits();
}

bool CPresetLoadBudget::ChargeKept(long long values)
{
    m_keptValues = values;
    return Fits();
}

long long CPresetLoadBudget::KeptNanoseconds() const
{
    return m_keptValues * Limits::kPresetKeptValueNanoseconds;
}

bool CPresetLoadBudget::Fits() const
{
    return Charged() <= Limits::kLoadNanoseconds;
}

long long CPresetLoadBudget::ValuesLeft() const
{
    // The division rounds down, so a value that fits only in part is not counted: 1000 ns left at
    // 300 ns each would give 3. An overspent budget gives 0 instead of a negative count.
    return std::max(0LL, (Limits::kLoadNanoseconds - Charged()) / Limits::kPresetValueNanoseconds);
}

std::string CPresetLoadBudget::DocumentWords() const
{
    return "its " + std::to_string(m_nodes) + " XML nodes in " + std::to_string(m_bytes) + " bytes ("
        + std::to_string(m_documentNanoseconds) + " ns)";
}

std::string CPresetLoadBudget::KeptWords() const
{
    return std::to_string(m_keptValues) + (m_keptValues == 1 ? " value" : " values") + " to go back to ("
        + std::to_string(KeptNanoseconds()) + " ns)";
}

std::string CPresetLoadBudget::DocumentPastBudgetText(const char* file) const
{
    // A std::string must not be built from a null pointer, so a null file becomes an empty name.
    return std::string(file ? file : "") + ": reading " + DocumentWords() + BudgetWords();
}

std::string CPresetLoadBudget::SavePastBudgetText(const char* file, long long values) const
{
    return std::string(file ? file : "") + ": loading it, reading " + DocumentWords() + ", keeping " + KeptWords()
        + " and applying " + std::to_string(values) + " values, at " + std::to_string(Limits::kPresetValueNanoseconds)
        + " ns each," + BudgetWords();
}

std::string CPresetLoadBudget::ValuesPastBudgetText(const char* file) const
{
    std::string text = std::string(file ? file : "") + ": applying more than " + std::to_string(ValuesLeft())
        + " values, at " + std::to_string(Limits::kPresetValueNanoseconds) + " ns each, beside ";
    // With no document time charged, the text goes straight from "beside" to the kept values.
    if (m_documentNanoseconds > 0)
        text += "reading " + DocumentWords() + " and ";
    return text + "keeping " + KeptWords() + "," + BudgetWords();
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
