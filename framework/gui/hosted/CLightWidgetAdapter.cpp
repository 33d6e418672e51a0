#include "framework/gui/hosted/CLightWidgetAdapter.h"

namespace Morvik {
namespace GUI {

CLightWidgetAdapter::CLightWidgetAdapter(ILightWidget* root, bool owned) : TLightWidgetAdapter<CWidget>(root, owned)
{
}

bool CLightWidgetAdapter::CreateNativeControl(IWidget* parent)
{
    return CreateView(parent);
}

} // namespace GUI
} // namespace Morvik
