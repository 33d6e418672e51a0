#pragma once
// The tooltip on the screen: when the pointer rests on a view's tooltip
// rectangle for the delay, the text its owner gives then shows in a tooltip
// window beside the pointer; moving on, pressing, a key or leaving hides it.
#include "platform/desktop/IViewDelegate.h"
#include "platform/desktop/RunLoop.h"
#include "platform/kit/KitCommon.h"
#include "platform/kit/KitPopUpWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace Desktop {
class View;
class Window;
} // namespace Desktop

namespace Kit {
namespace Detail {

class CToolTips : public D::IViewDelegate
{
public:
    // How long the pointer rests before the tooltip shows (milliseconds).
    static const uint64_t kDelayMs = 1000;

    // The process's tooltips (GUI thread).
    static CToolTips& Get();

    // An event that reached a view: the pointer moving over one with tooltips waits anew, the rest hides.
    void Track(D::View& view, const D::Event& event);
    // Hides the tooltip and stops waiting.
    void Hide();
    // The text shown, or empty when no tooltip shows.
    const std::string& GetShownText() const { return m_text; }

    // IViewDelegate
    void Draw(D::View& view, const D::DrawContext& context) override;
    bool HitTest(D::View& view, D::Point p) override;

private:
    CToolTips() = default;
    void Show();

    D::RunLoop::TimerId m_timer = 0;
    D::RunLoop* m_loop = nullptr;
    D::Point m_shownAt;
    std::string m_text;
    std::vector<std::string> m_lines;
    std::unique_ptr<CPopUpWindow> m_popUp;
};

} // namespace Detail
} // namespace Kit
} // namespace Platform
