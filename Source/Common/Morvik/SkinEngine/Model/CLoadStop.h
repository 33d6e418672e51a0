#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CParseBudget.h"
#include "Source/Common/Morvik/SkinEngine/Model/CCollectionBudget.h"
#include "framework/foundation/core/CStopCheck.h"

namespace Morvik {
namespace SkinEngine {

// A load's stop check, handed for the load's span to what reads for it: its
// parse, and the items its model's collections build meanwhile (they end
// with it). Once it ends both read to their end again: items built later (a
// state's restore) hold values of the session, which a stop must not lose.
class CLoadStop
{
public:
    CLoadStop(CParseBudget& parse, CCollectionBudget& items, const Core::CStopCheck& stop)
        : m_parse(parse), m_items(items)
    {
        m_parse.SetStopCheck(stop);
        m_items.SetStopCheck(stop);
    }
    ~CLoadStop()
    {
        m_parse.SetStopCheck(Core::CStopCheck::ReadWhole());
        m_items.SetStopCheck(Core::CStopCheck::ReadWhole());
    }
    CLoadStop(const CLoadStop&) = delete;
    CLoadStop& operator=(const CLoadStop&) = delete;

private:
    CParseBudget& m_parse;
    CCollectionBudget& m_items;
};

} // namespace SkinEngine
} // namespace Morvik
