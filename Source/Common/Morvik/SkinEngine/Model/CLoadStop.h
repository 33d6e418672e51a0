#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CParseBudget.h"
#include "Source/Common/Morvik/SkinEngine/Model/CCollectionBudget.h"
#include "framework/foundation/core/CStopCheck.h"

namespace Morvik {
namespace SkinEngine {

// A load's stop check, handed for the load's span to what reads for it: its
// parse, and the items its model's collections build meanwhile (they end
// with it). Once it ends the parse reads to its end again and the items ask
// what they asked before (a loaded skin's window gives them the host's check:
// the state document keeps what a stop leaves unbuilt).
class CLoadStop
{
public:
    CLoadStop(CParseBudget& parse, CCollectionBudget& items, const Core::CStopCheck& stop)
        : m_parse(parse), m_items(items), m_itemsBefore(items.GetStopCheck())
    {
        m_parse.SetStopCheck(stop);
        m_items.SetStopCheck(stop);
    }
    ~CLoadStop()
    {
        m_parse.SetStopCheck(Core::CStopCheck::ReadWhole());
        m_items.SetStopCheck(m_itemsBefore);
    }
    CLoadStop(const CLoadStop&) = delete;
    CLoadStop& operator=(const CLoadStop&) = delete;

private:
    CParseBudget& m_parse;
    CCollectionBudget& m_items;
    const Core::CStopCheck m_itemsBefore;
};

} // namespace SkinEngine
} // namespace Morvik
