#pragma once

#include "framework/foundation/core/IConstCapture.h"

namespace Morvik {
namespace Core {

// Begins and ends an interactive edit of a value.
class ICapture : public virtual IConstCapture
{
public:
    // Destroys the object.
    ~ICapture() override { }
    // Begins an edit (the user grabs the control).
    virtual void BeginCapture() = 0;
    // Ends the edit (the user lets go).
    virtual void EndCapture() = 0;
};

} // namespace Core
} // namespace Morvik
