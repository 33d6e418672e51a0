#pragma once

#include "framework/datamodel/controls/CBaseParamTextViewer.h"
#include "framework/foundation/core/TIConnect.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// The read-only text of a parameter, rebindable.
class CParamTextViewer : public CBaseParamTextViewer, public virtual Core::TIConnect<IConstParam>
{
public:
    // Shows param.
    explicit CParamTextViewer(IConstParam& param) : CBaseParamTextViewer(param) { }
    // Shows another parameter (null is ignored).
    void Connect(IConstParam* param) override { CBaseParamTextViewer::Connect(param); }
};

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
