#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/TMTProxyBase.h"
#include "Source/Common/Morvik/SkinEngine/Model/TMTProxyValueStore.h"

namespace Morvik {
namespace DataModel {

// The thread proxy of a read-only parameter or string C, its value T kept in
// a Holder.
template <class C, class Info, class T, class Holder>
class TConstCaptureValueMTProxy : public TMTProxyBase<C, Info, TMTProxyValueStore<T, Holder>>
{
public:
    // Over source (not owned); see TMTProxyBase.
    TConstCaptureValueMTProxy(C& source, System::IThreadInvoker* target, System::IThreadInvoker* sourceThread)
        : TMTProxyBase<C, Info, TMTProxyValueStore<T, Holder>>(source, target, sourceThread)
    {
    }
};

} // namespace DataModel
} // namespace Morvik
