/*
 * Ties one item's charges to its lifetime: each Charge adds up what the budget booked after
 * capping, and the destructor releases that sum. The budget pointer must not be null.
 */
#include "Source/Common/Morvik/SkinEngine/Model/CCollectionItemShare.h"

namespace Morvik {
namespace SkinEngine {

CCollectionItemShare::CCollectionItemShare(std::shared_ptr<CCollectionBudget> budget) : m_budget(std::move(budget))
{
}

CCollectionItemShare::~CCollectionItemShare()
{
    m_budget->Release(m_charged);
}

void CCollectionItemShare::Charge(const CParseBudget& content)
{
    const CCollectionBudget::SCharge charged = m_budget->Charge(content);
    m_charged.iterations += charged.iterations;
    m_charged.elements += charged.elements;
    m_charged.formulaCost += charged.formulaCost;
    m_charged.nextLoad += charged.nextLoad;
}

} // namespace SkinEngine
} // namespace Morvik
