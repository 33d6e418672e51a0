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
    if (GetIterationsLeft() <= 0) {
        Refuse("run", kMaxIterations, " iterations (their items' content counted)");
        return false;
    }
    ++m_items;
    return true;
}

long long CCollectionBudget::Charge(const CParseBudget& content)
{
    const long long left = GetIterationsLeft();
    const long long charged = std::min(content.GetIterations(), left);
    if (content.GetIterations() > left)
        Refuse("run", kMaxIterations, " iterations (their items' content counted)");
    m_iterations += charged;
    return charged;
}

void CCollectionBudget::Release(long long iterations)
{
    m_items = std::max(m_items - 1, 0);
    m_iterations = std::max(m_iterations - iterations, 0LL);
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

} // namespace SkinEngine
} // namespace Morvik
