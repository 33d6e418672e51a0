#pragma once

#include "framework/foundation/serialization/XmlDocumentCheck.h"

#include <cstddef>
#include <string>

namespace Morvik {
namespace Audio {
namespace Plugin {

// The one budget of a preset's load (Limits::kLoadNanoseconds): the parse of its file, priced by what its check
// counted (bytes, XML nodes, their levels, attribute checks) before it is made, the state's values kept to go back to,
// and the values applied after them, each at its measured cost.
class CPresetLoadBudget
{
public:
    // A load whose document was parsed before it (a factory preset's bank): its values take the whole budget.
    CPresetLoadBudget() = default;

    // Charges the parse of a document of bytes and counts (see CheckXmlDocument); false when it alone passes the
    // budget.
    bool ChargeDocument(size_t bytes, const Serialization::SXmlDocumentCounts& counts);
    // Charges keeping values values of the state to go back to; false when the load then passes the budget.
    bool ChargeKept(long long values);
    // Whether what was charged fits the budget.
    bool Fits() const;
    // The values the load may still apply (none once the budget is passed).
    long long ValuesLeft() const;

    // Why the file was not parsed: its document passed the budget. Names the file.
    std::string DocumentPastBudgetText(const char* file) const;
    // Why a state of values values was not written to file: its load would pass the budget. Names the file.
    std::string SavePastBudgetText(const char* file, long long values) const;
    // Why the preset read from file was not applied: its values would take the load past the budget. Names the file.
    std::string ValuesPastBudgetText(const char* file) const;

private:
    // "its N XML nodes in M bytes (X ns)".
    std::string DocumentWords() const;
    // "K values to go back to (Y ns)".
    std::string KeptWords() const;
    // What keeping the state's values to go back to costs.
    long long KeptNanoseconds() const;
    // What the parse and the kept values cost.
    long long Charged() const { return m_documentNanoseconds + KeptNanoseconds(); }

    size_t m_bytes = 0;
    long long m_nodes = 0;
    long long m_documentNanoseconds = 0;
    long long m_keptValues = 0;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
