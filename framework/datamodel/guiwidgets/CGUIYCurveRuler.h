#pragma once

#include "framework/datamodel/guiwidgets/CGUICurveRuler.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The values of a curve's ordinate along a vertical edge.
class CGUIYCurveRuler : public CGUICurveRuler
{
public:
    // Over curve (replaced later through the viewer's Connect).
    explicit CGUIYCurveRuler(Controls::ICurveViewer::Curve& curve) : CGUICurveRuler(curve, true) { }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
