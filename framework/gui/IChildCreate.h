#pragma once

namespace Morvik {
namespace GUI {

class ILightWidget;
class IWidget;
class IWindow;

// An object created inside a parent.
class IChildCreate
{
public:
    // Creates it inside a light widget.
    virtual bool CreateInContext(ILightWidget& parent) = 0;
    // Creates it inside a widget.
    virtual bool Create(IWidget& parent) = 0;
    // Creates it inside a window.
    virtual bool CreateForObject(IWindow& parent) = 0;
    // Destroys the object.
    virtual ~IChildCreate() { }
};

} // namespace GUI
} // namespace Morvik
