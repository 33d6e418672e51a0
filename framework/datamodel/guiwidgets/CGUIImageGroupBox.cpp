/*
 * Shows a frame drawer and starts with mouse input off, which a caller can change after
 * construction.
 */
#include "framework/datamodel/guiwidgets/CGUIImageGroupBox.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIImageGroupBox::CGUIImageGroupBox()
{
    ConnectGraphics();
    SetMouseSensitive(false);
}

CGUIImageGroupBox::~CGUIImageGroupBox()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
