#pragma once
// One instance of the plug-in with a host plug-in window on the offscreen desktop and its port: the host asks for
// the view's rectangle and hands the port to open the editor, a null port to close it.
#include "effects/chorus/plugin/tests/PluginTestFixture.h"
#include "framework/audio/IAudioPluginDefaultSettings.h"
#include "framework/gui/osx/COSXNativeLayer.h"
#include "testsupport/native/NativeTestSupport.h"
#include "host/library/HostFrameworkCalls.h"
#include "platform/carbonwindows/CarbonWindows.h"
#include "platform/desktop/ManualClock.h"
#include "platform/hostframeworks/StandInControls.h"

#include <dlfcn.h>
#include <string>

inline constexpr uint32_t kWNRS = FicFourCC("WNRS");

inline std::string FactorySkin()
{
    std::string path = ZANDOR_FACTORY_BANK;
    return path.substr(0, path.rfind("Presets/")) + "Skins/default.xml";
}

// One instance, a host plug-in window on the desktop and its port.
class PluginViewTest : public PluginTest
{
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        Morvik::GUI::COSXNativeLayer::Install();
        ASSERT_NE(nullptr, m_engine);
        ASSERT_EQ(0, BindDAELibrary());
        process = NewInstance();
        ASSERT_NE(nullptr, process);
        index = indices.back();
        process->GetCore().GetGUIConnections().GetDefaultSettings()->SetSkinFile(FactorySkin().c_str());
        NativeTest::CDesktopFixture::Open(hostWindow, Morvik::Core::C2DPoint(50, 60), Morvik::Core::C2DSize(700, 500));
        hostWindow.SetVisible(true);
        port = QDNewPort(Rect{0, 0, 500, 700});
        HIBindCarbonWindow(port, hostWindow.GetWindow());
    }
    void TearDown() override
    {
        group->SetViewPort(0, index, nullptr);
        HIBindCarbonWindow(port, nullptr);
        QDDisposePort(port);
        PluginTest::TearDown();
        hostWindow.DestroyNativeWindow();
    }
    MorvikExt::RTASPlugin::CRTASPluginViewHelper& Helper() { return *process->GetViewHelper(); }
    // Resize requests the host has received so far.
    int ResizeRequests()
    {
        auto count = reinterpret_cast<StandInDAEDispatchedCountProc>(dlsym(m_engine, "StandInDAEDispatchedCount"));
        auto copy = reinterpret_cast<StandInDAECopyDispatchedProc>(dlsym(m_engine, "StandInDAECopyDispatched"));
        int found = 0;
        for (int32_t i = 0; i < count(); ++i) {
            SFicToken token{};
            if (copy(i, &token, int32_t(sizeof token)) == int32_t(sizeof token) && token.fSubType == kWNRS
                && token.fProtocol == FicFourCC("Proc") && token.fSize == 38)
                ++found;
        }
        return found;
    }

    Platform::Desktop::ManualClock clock;
    NativeTest::CDesktopFixture desktop;
    NativeTest::CTestWindow hostWindow;
    MorvikExt::RTASPlugin::CRTASEffectProcess* process = nullptr;
    int32_t index = 0;
    CGrafPtr port = nullptr;

private:
    void* m_engine = dlopen(MORVIK_FRAMEWORKS_DIR "/DAE.framework/DAE", RTLD_NOW | RTLD_LOCAL);
};
