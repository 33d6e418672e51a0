/*
 * Defaults that let a delegate override just what it needs: without overrides a view draws
 * nothing, takes the pointer anywhere in its frame and refuses first responder.
 */
#include "platform/desktop/IViewDelegate.h"

namespace Platform {
namespace Desktop {

void IViewDelegate::Draw(View&, const DrawContext&)
{
}

bool IViewDelegate::HitTest(View&, Point)
{
    return true;
}

bool IViewDelegate::HandleEvent(View&, const Event&)
{
    return false;
}

bool IViewDelegate::AcceptsFirstResponder(View&)
{
    return false;
}

void IViewDelegate::FocusChanged(View&, bool)
{
}

void IViewDelegate::FrameChanged(View&)
{
}

void IViewDelegate::WindowChanged(View&)
{
}

void IViewDelegate::ViewDestroyed(View&)
{
}

} // namespace Desktop
} // namespace Platform
