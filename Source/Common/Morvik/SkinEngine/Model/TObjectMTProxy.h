#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/TConstObjectMTProxy.h"
#include "Source/Common/Morvik/SkinEngine/Model/TMTProxyWritable.h"

namespace Morvik {
namespace DataModel {

// The thread proxy of a writable curve or surface W.
template <class W, class C, class Info, class F>
class TObjectMTProxy : public TMTProxyWritable<W, C, TConstObjectMTProxy<C, Info, F>>
{
public:
    // Over a writable source (not owned); see TMTProxyBase.
    TObjectMTProxy(W& source, System::IThreadInvoker* target, System::IThreadInvoker* sourceThread)
        : TMTProxyWritable<W, C, TConstObjectMTProxy<C, Info, F>>(source, target, sourceThread)
    {
    }
};

} // namespace DataModel
} // namespace Morvik
