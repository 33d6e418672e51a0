#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/TConstCaptureValueMTProxy.h"
#include "Source/Common/Morvik/SkinEngine/Model/TMTProxyWritable.h"

namespace Morvik {
namespace DataModel {

// The thread proxy of a writable parameter or string W.
template <class W, class C, class Info, class T, class Holder>
class TCaptureValueMTProxy : public TMTProxyWritable<W, C, TConstCaptureValueMTProxy<C, Info, T, Holder>>
{
public:
    // Over a writable source (not owned); see TMTProxyBase.
    TCaptureValueMTProxy(W& source, System::IThreadInvoker* target, System::IThreadInvoker* sourceThread)
        : TMTProxyWritable<W, C, TConstCaptureValueMTProxy<C, Info, T, Holder>>(source, target, sourceThread)
    {
    }
};

} // namespace DataModel
} // namespace Morvik
