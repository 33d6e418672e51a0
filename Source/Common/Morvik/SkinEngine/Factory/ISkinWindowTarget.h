#pragma once

#include "framework/foundation/core/C2DSize.h"
#include "framework/foundation/core/IEventProvider.h"

namespace Morvik {
namespace Graphics {
class I2DGraphics;
} // namespace Graphics
namespace GUI {
class IWidget;
} // namespace GUI
namespace SkinEngine {

class ISkinUISink;

// The skin window as the skin UI factory sees it while it reads "SKIN".
class ISkinWindowTarget
{
public:
    // Descriptive texts of the skin (null allowed; copied).
    virtual void SetSkinName(const char* name) = 0;
    virtual void SetSkinAuthor(const char* author) = 0;
    virtual void SetSkinComment(const char* comment) = 0;
    virtual void SetSkinLanguageVersion(const char* version) = 0;
    virtual void SetEngineLanguageVersion(const char* version) = 0;
    // Switches of the parse report.
    virtual void SetShowInfoMessages(bool show) = 0;
    virtual void SetShowWarningMessages(bool show) = 0;
    // 0 run-loop timer, 1 and 2 the window's own timer thread.
    virtual void SetRefreshPriority(int priority) = 0;
    // The window's skin data.
    virtual ISkinUISink& GetSkinUI() = 0;
    // The window's native widget (null when it has none yet).
    virtual GUI::IWidget* GetWidget() = 0;
    // The window's current size.
    virtual Core::C2DSize GetSize() const = 0;
    // Takes the background drawer (owned), sized to the window.
    virtual void SetBackgroundDrawer(Graphics::I2DGraphics* drawer) = 0;
    // Opacity of the window, 0 to 1.
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    // Whether the skin finished loading, and its event.
    virtual bool IsLoaded() const = 0;
    virtual Core::IEventProvider& GetLoadedEventProvider() = 0;
    // Destroys the interface.
    virtual ~ISkinWindowTarget() { }
};

} // namespace SkinEngine
} // namespace Morvik
