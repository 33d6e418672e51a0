#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/TMTProxyBase.h"
#include "Source/Common/Morvik/SkinEngine/Model/TMTProxyFunctionStore.h"

namespace Morvik {
namespace DataModel {

// The thread proxy of a read-only curve or surface C whose value is a
// function F, kept as the proxy's own clone.
template <class C, class Info, class F>
class TConstObjectMTProxy : public TMTProxyBase<C, Info, TMTProxyFunctionStore<F>>
{
public:
    // Over source (not owned); see TMTProxyBase.
    TConstObjectMTProxy(C& source, System::IThreadInvoker* target, System::IThreadInvoker* sourceThread)
        : TMTProxyBase<C, Info, TMTProxyFunctionStore<F>>(source, target, sourceThread)
    {
    }
};

} // namespace DataModel
} // namespace Morvik
