#pragma once

namespace Morvik {
namespace DataModel {
namespace Objects {

// Turns a parameter value into the text shown to the user.
class IParamValueToText
{
public:
    // text = a new array-new text for value (the caller frees it with delete[]).
    virtual void ValueToText(float value, char** text) const = 0;
    // A new object with the same settings, owned by the caller.
    virtual IParamValueToText* Clone() const = 0;
    // Destroys the object.
    virtual ~IParamValueToText() { }
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
