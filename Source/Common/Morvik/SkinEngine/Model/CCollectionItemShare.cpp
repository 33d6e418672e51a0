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
    m_charged += m_budget->Charge(content);
}

} // namespace SkinEngine
} // namespace Morvik
