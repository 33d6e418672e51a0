#include "Source/Common/Morvik/SkinEngine/Model/CCollectionBudget.h"

#include <algorithm>

namespace Morvik {
namespace SkinEngine {

bool CCollectionBudget::AdmitItem()
{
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
    ++m_items;
    return true;
}

void CCollectionBudget::LimitContent(CParseBudget& content) const
{
    content.LimitIterations(IterationsLeft());
    content.LimitElements(ElementsLeft());
}

CCollectionBudget::SCharge CCollectionBudget::Charge(const CParseBudget& content)
{
    SCharge charged;
    charged.iterations = std::min(content.GetIterations(), IterationsLeft());
    charged.elements = std::min(content.GetElements(), ElementsLeft());
    if (content.GetIterations() > IterationsLeft())
        RefuseIterations();
    if (content.GetElements() > ElementsLeft())
        RefuseElements();
    m_charged.iterations += charged.iterations;
    m_charged.elements += charged.elements;
    return charged;
}

void CCollectionBudget::Release(const SCharge& charged)
{
    m_items = std::max(m_items - 1, 0);
    m_charged.iterations = std::max(m_charged.iterations - charged.iterations, 0LL);
    m_charged.elements = std::max(m_charged.elements - charged.elements, 0LL);
}

bool CCollectionBudget::Report(Core::IMessageLog* log)
{
    if (!log || m_refusal.empty())
        return true;
    log->AddMessage(Core::IMessageLog::kError, m_refusal.c_str(), 0);
    m_refusal.clear();
    return false;
}

void CCollectionBudget::Refuse(const char* verb, long long limit, const char* what)
{
    if (m_refusal.empty())
        m_refusal = std::string("The skin's collections ") + verb + " more than " + std::to_string(limit) + what
            + ": the rest of their items are left out.";
}

void CCollectionBudget::RefuseIterations()
{
    Refuse("run", kMaxIterations, " iterations (their items' content counted)");
}

void CCollectionBudget::RefuseElements()
{
    Refuse("produce", kMaxElements, " elements (their items' content counted)");
}

} // namespace SkinEngine
} // namespace Morvik
