#pragma once

#include "framework/datamodel/controls/CBaseParamViewer.h"
#include "framework/foundation/core/TIConnect.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// The read-only viewer of meters: a base viewer that can be rebound.
class CParamViewer : public CBaseParamViewer, public virtual Core::TIConnect<IConstParam>
{
public:
    // Follows param.
    explicit CParamViewer(IConstParam& param) : CBaseParamViewer(param) { }
    // Follows another parameter (null is ignored).
    void Connect(IConstParam* param) override { CBaseParamViewer::Connect(param); }
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
