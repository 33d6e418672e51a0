#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CParseBudget.h"
#include "Source/Common/Morvik/SkinEngine/Model/CCollectionBudget.h"

#include <memory>

namespace Morvik {
namespace SkinEngine {

// What one collection item took of its model's collection budget, given
// back when the item goes.
class CCollectionItemShare
{
public:
    // The share of an item the budget admitted.
    explicit CCollectionItemShare(std::shared_ptr<CCollectionBudget> budget);
    // Gives the item and what it was charged back.
    ~CCollectionItemShare();
    CCollectionItemShare(const CCollectionItemShare&) = delete;
    CCollectionItemShare& operator=(const CCollectionItemShare&) = delete;

    // Charges what the item's content ran and produced while it was built.
    void Charge(const CParseBudget& content);

private:
    std::shared_ptr<CCollectionBudget> m_budget;
    CCollectionBudget::SCharge m_charged;
};

} // namespace SkinEngine
} // namespace Morvik
