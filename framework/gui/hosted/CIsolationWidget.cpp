#include "framework/gui/hosted/CIsolationWidget.h"

namespace Morvik {
namespace GUI {

bool CIsolationWidget::CreateNativeControl(IWidget* parent)
{
    return CreateView(parent);
}

} // namespace GUI
} // namespace Morvik
