#pragma once

#include "framework/datamodel/guiwidgets/CGUICurveRuler.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The values of a curve's abscissa along a horizontal edge.
class CGUIXCurveRuler : public CGUICurveRuler
{
public:
    // Over curve (replaced later through the viewer's Connect).
    explicit CGUIXCurveRuler(Controls::ICurveViewer::Curve& curve) : CGUICurveRuler(curve, false) { }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
