/*
 * Checks window roots, the default-button manager and the GUI helper functions against a fake
 * native layer, so no real window is needed. The fake keeps its frame size, opacity and recorded
 * alerts as plain fields that the tests read and write directly. CInstalledLayer puts it in place
 * through SetNativeLayer for the length of one test, and a window root is tied to it by the handle
 * given to SetWindow. The button tests need no layer: they record the look changes the manager
 * asks for.
 */
#include <gtest/gtest.h>

#include "framework/gui/tests/CCounter.h"
#include "framework/gui/CDefaultButtonManager.h"
#include "framework/gui/CWindowRoot.h"
#include "framework/gui/GUIUtilities.h"
#include "testsupport/gui/GuiTestSupport.h"

using namespace GuiTest;

namespace {

// One native window of 20 pixels of frame above its content; alerts recorded.
class CFakeWindowLayer : public INativeLayer
{
public:
    Core::C2DSize GetWindowSize(NativeWindow) override { return frame; }
    void ResizeWindow(NativeWindow, const Core::C2DSize& size) override { frame = size; }
    Core::C2DRectangle GetWindowContentRect(NativeWindow) override
    {
        // The default frame of 100 by 120 therefore has 100 by 100 of content.
        return Core::C2DRectangle(0, 0, frame.cx, frame.cy - 20);
    }
    float GetWindowAlpha(NativeWindow) override { return alpha; }
    void SetWindowAlpha(NativeWindow, float a) override { alpha = a; }
    // The address of frame serves as the native handle; another handle, or a framework pointer not
    // yet set, gives null.
    IWindow* GetWindowOfWindow(NativeWindow window) override { return window == &frame ? framework : nullptr; }
    void RunAlert(const char* informative, const char* message, int style) override
    {
        // The record reads style, message, informative, which is the reverse of the parameter
        // order.
        alerts.push_back(std::to_string(style) + ":" + message + ":" + informative);
    }
    Graphics::CColor GetSystemColor(int kind) override { return Graphics::CColor(uint8_t(kind), 0, 0); }

    Core::C2DSize frame{100, 120};
    float alpha = 1.0f;
    IWindow* framework = nullptr;
    std::vector<std::string> alerts;
};

struct CInstalledLayer
{
    CInstalledLayer() { SetNativeLayer(&layer); }
    // This body runs before the layer member is destroyed, so the native layer is unset while the
    // fake still exists.
    ~CInstalledLayer() { SetNativeLayer(nullptr); }
    CFakeWindowLayer layer;
};

// A window root whose content widget is kept by the root itself.
class CTestWindow : public CWindowRoot
{
public:
    IWidget* GetContentWidget() override { return m_content.Get(); }
    void SetContentWidget(IWidget* widget, int ownership) override
    {
        m_content.Set(widget, ownership);
        // A null widget clears the content and has no size events to listen to.
        if (widget)
            widget->GetSizeEventProvider().AddListener(&m_fitCommand);
    }
    System::ITimerProvider& GetTimerProvider() override { return content.timers; }
    System::IThreadInvoker& GetThreadInvoker() override { return content.invoker; }
    void DefaultProcessing(INativeEvent&) override { }
    void SetWindow(NativeWindow window) { m_window = window; }
    // Lends its timers and invoker to the window; it is not the content widget, which m_content
    // holds.
    CTestWidget content;
};

// A button that records its default look.
class CTestButton : public CTestWidget, public virtual IButton
{
public:
    // Keeps the whole sequence, so a test sees repeated and passing changes as well as the last
    // state.
    void SetDefault(bool isDefault) override { looks.push_back(isDefault); }
    void Click() override { }
    void Focus() { m_focusEvent.Notify(); }
    std::vector<bool> looks;
};

} // namespace

TEST(WindowRoot, StartsEmptyAndReadsZeroSizeWithoutWindow)
{
    CTestWindow w;
    EXPECT_TRUE(w.IsEnabled());
    EXPECT_TRUE(w.IsVisible());
    EXPECT_EQ(w.GetOpacity(), 1.0f);
    EXPECT_STREQ(w.GetTitle(), "");
    w.SetSize(Core::C2DSize(30, 30));
    EXPECT_EQ(w.GetSize(), Core::C2DSize(0, 0));
    CCounter visible;
    w.GetVisibilityEventProvider().AddListener(&visible);
    // A new window already counts as visible, so setting the same state again must not notify.
    w.SetVisible(true);
    EXPECT_EQ(visible.count, 0);
}

TEST(WindowRoot, OwnedContentIsDeletedWithTheWindow)
{
    CCounter destroyed;
    CTestWidget borrowed;
    {
        CTestWindow owner;
        CTestWidget* content = new CTestWidget();
        content->GetDestroyEventProvider().AddListener(&destroyed);
        owner.SetContentWidget(content, 1);
        CTestWindow lender;
        // Ownership 0 matters here: borrowed lives on the stack and must not be deleted by the
        // window.
        lender.SetContentWidget(&borrowed, 0);
    }
    EXPECT_EQ(destroyed.count, 1);
}

TEST(WindowRoot, FitsItsFrameToTheContent)
{
    CInstalledLayer installed;
    CTestWindow w;
    w.SetWindow(&installed.layer.frame);
    CTestWidget* content = new CTestWidget();
    w.SetContentWidget(content, 1);
    content->SetSize(Core::C2DSize(300, 200));
    w.FitToContent();
    // The content's 300 by 200 plus 20 of frame height gives 300 by 220.
    EXPECT_EQ(w.GetSize(), Core::C2DSize(300, 220));
    installed.layer.alpha = 0.99f;
    EXPECT_TRUE(w.IsTransparent());
}

TEST(DefaultButtonManager, RegistersOnceAndFollowsTheFocus)
{
    CTestButton a, b;
    {
        CDefaultButtonManager manager;
        manager.SetDefaultButton(&a);
        manager.SetDefaultButton(&a);
        // Setting the same button again takes its look off and puts it back, which adds false and
        // true to the first true.
        EXPECT_EQ(a.looks, (std::vector<bool>{true, false, true}));
        manager.SetDefaultButton(&b);
        manager.SetDefaultButton(&a);
        // Both buttons stay followed after being set once, so focusing b moves the default away
        // from a.
        b.Focus();
        EXPECT_EQ(manager.GetDefaultButton(), &b);
        EXPECT_EQ(a.looks, (std::vector<bool>{true, false, true, false, true, false}));
        manager.SetDefaultButton(nullptr);
        EXPECT_EQ(manager.GetDefaultButton(), nullptr);
        // Clearing the default sends b no further look change, so its record still ends with true.
        EXPECT_EQ(b.looks, (std::vector<bool>{true, false, true}));
        a.Focus();
        EXPECT_EQ(manager.GetDefaultButton(), &a);
    }
    // The manager is gone by now, so a focus event must no longer change a's look.
    size_t before = a.looks.size();
    a.Focus();
    EXPECT_EQ(a.looks.size(), before);
}

TEST(GUIUtilities, ColoursAndMessageBoxesGoToTheNativeLayer)
{
    CInstalledLayer installed;
    EXPECT_EQ(GetSystemColor(1), GetSystemColor(2));
    EXPECT_EQ(CreateNativeCursor("hand"), nullptr);
    ShowErrorMessageBox(nullptr, "Could not save preset file.", "Save Preset Error");
    ShowInformationMessageBox(nullptr, "text", "title");
    // The helpers take the text before the title, while the record puts the title first; errors
    // use style 2, information style 1.
    EXPECT_EQ(installed.layer.alerts,
        (std::vector<std::string>{"2:Save Preset Error:Could not save preset file.", "1:title:text"}));
}

TEST(GUIUtilities, WindowOpacityPrefersTheFrameworkWindow)
{
    CInstalledLayer installed;
    NativeWindow native = &installed.layer.frame;
    installed.layer.alpha = 0.99f;
    // No framework window is set yet, so the answer follows the layer's alpha: 0.99 is not fixed,
    // exactly 1 is.
    EXPECT_FALSE(IsWindowOpacityFixed(native));
    installed.layer.alpha = 1.0f;
    EXPECT_TRUE(IsWindowOpacityFixed(native));
    CTestWindow framework;
    framework.SetWindow(native);
    installed.layer.framework = &framework;
    SetWindowOpacity(native, 0.5f);
    // With a framework window behind the handle, its own opacity and the layer's alpha must both
    // become 0.5.
    EXPECT_EQ(framework.GetOpacity(), 0.5f);
    EXPECT_EQ(installed.layer.alpha, 0.5f);
    EXPECT_FALSE(IsWindowOpacityFixed(native));
}
