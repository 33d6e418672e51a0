#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CParseBudget.h"
#include "Source/Common/Morvik/SkinEngine/Model/CBoundedSkinCollection.h"
#include "framework/foundation/core/IMessageLog.h"

#include <string>

namespace Morvik {
namespace SkinEngine {

// What the collections of one model build together, nested collections
// included. Every item builds a model of its own and replays the collection's
// content with a parser of its own, so without a common bound the items of a
// collection (and again those of a nested one) would multiply the limits of
// one parse. Items that go give back what they took.
class CCollectionBudget
{
public:
    // Items of all collections of the model together.
    static constexpr int kMaxItems = 4 * CBoundedSkinCollection::kMaxItems;
    // Iterations the items' content may run together: as many as one parse.
    static constexpr long long kMaxIterations = CParseBudget::kMaxIterations;

    // Counts one more item; false (noted for the report) when the items or
    // the iterations have run out.
    bool AdmitItem();
    // The iterations left for the content of the next item.
    long long GetIterationsLeft() const { return kMaxIterations - m_iterations; }
    // Charges what the content of an admitted item ran (its parser's budget,
    // limited to the iterations left); notes when that ran out. Answers the
    // iterations charged.
    long long Charge(const CParseBudget& content);
    // An item goes with the iterations it was charged.
    void Release(long long iterations);
    // Logs the refusal noted since the last report as an error and forgets
    // it; false when there was one. Without a log nothing is logged or forgotten.
    bool Report(Core::IMessageLog* log);

private:
    // Notes the first refusal since the last report.
    void Refuse(const char* verb, long long limit, const char* what);

    int m_items = 0;
    long long m_iterations = 0;
    std::string m_refusal;
};

} // namespace SkinEngine
} // namespace Morvik
