/*
 * Gives the text drawer its transparency and colours, then connects to it, and disconnects while
 * the drawer still exists.
 */
#include "framework/gui/lightwidgets/CTextLightWidget.h"

#include "framework/gui/GUIUtilities.h"

namespace Morvik {
namespace GUI {
namespace LightWidgets {

namespace {
const int kTextColor = 0;
const int kTextBackgroundColor = 2;
} // namespace

// The drawer is built on m_text, so m_text must stay declared before it: members are initialised
// in declaration order.
CTextLightWidget::CTextLightWidget(bool transparent) : m_text(""), m_drawer(m_text)
{
    m_drawer.SetTransparent(transparent);
    m_drawer.SetBackgroundColor(GetSystemColor(kTextBackgroundColor));
    m_drawer.SetTextColor(GetSystemColor(kTextColor));
    ConnectGraphics();
}

CTextLightWidget::~CTextLightWidget()
{
    DisconnectGraphics();
}

} // namespace LightWidgets
} // namespace GUI
} // namespace Morvik
