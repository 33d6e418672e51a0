#pragma once

namespace Morvik {
namespace GUI {

// An object that adopted a native object created outside the framework.
class IObjectAdapter
{
public:
    // Gives the adopted native object back.
    virtual void ReleaseObject() = 0;
    // Destroys the adapter.
    virtual ~IObjectAdapter() { }
};

} // namespace GUI
} // namespace Morvik
