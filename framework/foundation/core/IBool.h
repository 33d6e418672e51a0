#pragma once

#include "framework/foundation/core/IConstBool.h"

namespace Morvik {
namespace DataModel {

// An observable boolean that can be read and set.
class IBool : public virtual IConstBool
{
public:
    // Destroys the value.
    ~IBool() override { }
    // Sets the value; observers hear of a change.
    virtual void SetValue(bool value) = 0;
};

} // namespace DataModel
} // namespace Morvik
