#pragma once

#include "framework/datamodel/TBaseCaptureObjectLink.h"

namespace Morvik {
namespace DataModel {

// A link that copies the source's value into the target unchanged.
template <class Src, class Dst>
class TCaptureObjectLink : public TBaseCaptureObjectLink<Src, Dst>
{
public:
    // Connects to source and stores target; built inactive.
    TCaptureObjectLink(Src* source = nullptr, Dst* target = nullptr) : TBaseCaptureObjectLink<Src, Dst>(source, target)
    {
    }
    // Detaches from the source.
    ~TCaptureObjectLink() override { }

protected:
    // Copies the source's value into the target when both are present.
    void Transfer() override
    {
        Src* source = this->GetSource();
        Dst* target = this->GetTarget();
        if (source && target)
            target->SetValue(source->GetValue());
    }
};

} // namespace DataModel
} // namespace Morvik
