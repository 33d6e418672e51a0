#pragma once

namespace Morvik {
namespace GUI {

// Told of every click of a check box before its click event.
class IButtonEventsHandler
{
public:
    // The check box was clicked.
    virtual void OnClick() = 0;
    // Destroys the handler.
    virtual ~IButtonEventsHandler() { }
};

} // namespace GUI
} // namespace Morvik
