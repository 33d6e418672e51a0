#pragma once

#include "Source/Common/Morvik/SkinEngine/Factory/ISkinUISink.h"
#include "framework/foundation/core/IConstCapture.h"
#include "framework/foundation/core/IDisconnect.h"

namespace Morvik {
namespace GUI {
class IWidget;
} // namespace GUI
namespace SkinEngine {

// One skin user interface: its model and every element made for it. As a
// capture it tells when an edit runs anywhere in it.
class ISkinUI : public virtual Core::IConstCapture, public virtual Core::IDisconnect, public virtual ISkinUISink
{
public:
    // Keeps a native widget made to host elements (owned from now on).
    virtual void AddHostWidget(GUI::IWidget* widget) = 0;
    // Keeps a connection (owned), disconnected when the skin goes.
    virtual void AddConnection(Core::IDisconnect* connection) = 0;
    // Watches the edits of capture (not owned).
    virtual void AddCapture(Core::IConstCapture* capture) = 0;
    // Stops watching capture.
    virtual void RemoveCapture(Core::IConstCapture* capture) = 0;
    // The stored refresh priority (0 run loop, 1 normal, 2 high).
    virtual int GetRefreshPriority() const = 0;
    // Stores the refresh priority; switches nothing.
    virtual void SetRefreshPriority(int priority) = 0;
};

} // namespace SkinEngine
} // namespace Morvik
