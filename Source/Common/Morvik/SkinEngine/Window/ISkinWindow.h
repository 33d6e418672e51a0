#pragma once

#include "framework/foundation/core/IEventProvider.h"
#include "framework/gui/osx/ICreatableWidget.h"

namespace Morvik {
namespace Graphics {
class I2DGraphics;
} // namespace Graphics
namespace SkinEngine {

class ISkinUI;

// The skin window as the skin's SKIN element sets it up.
class ISkinWindow : public virtual GUI::ICreatableWidget
{
public:
    // Descriptive texts of the skin (copied; null gives "").
    virtual void SetAuthor(const char* author) = 0;
    virtual void SetComment(const char* comment) = 0;
    virtual void SetName(const char* name) = 0;
    virtual void SetLanguageVersion(const char* version) = 0;
    virtual void SetEngineLanguageVersion(const char* version) = 0;
    // Switches of the parse report.
    virtual void SetShowInfo(bool show) = 0;
    virtual void SetShowWarnings(bool show) = 0;
    // The skin data.
    virtual ISkinUI* GetSkinUI() = 0;
    // 1 "normal" and 2 "high" tick on the window's timer thread, others on the run loop.
    virtual void SetRefreshPriority(int priority) = 0;
    // Whether a skin is loaded, and the event told when that changes.
    virtual bool IsLoaded() const = 0;
    virtual Core::IEventProvider* GetLoadedEventProvider() = 0;
    // Takes the background drawer (owned; not null), sized to the window.
    virtual void SetBackground(Graphics::I2DGraphics* graphics) = 0;
    // Opacity of the host window, 0 to 1.
    virtual void SetWindowOpacity(float opacity) = 0;
    virtual float GetWindowOpacity() const = 0;
};

} // namespace SkinEngine
} // namespace Morvik
