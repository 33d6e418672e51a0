/*
 * Keeps the editor pointer without calling the editor; the empty erase override leaves the view's
 * area undrawn.
 */
#include "host/adapter/CRTASPluginView.h"

namespace MorvikExt {
namespace RTASPlugin {

CRTASPluginView::CRTASPluginView(Morvik::Audio::Plugin::IPluginGUI* editor) : m_editor(editor)
{
}

CRTASPluginView::~CRTASPluginView() = default;

void CRTASPluginView::EraseBackground(Rect*)
{
}

} // namespace RTASPlugin
} // namespace MorvikExt
