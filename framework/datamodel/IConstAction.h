#pragma once

#include "framework/datamodel/IActionInfo.h"
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/IConstEnable.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// A named command with an enabled state.
class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand
{
public:
    // Destroys the action.
    ~IConstAction() override { }
    // The action's description.
    virtual IActionInfo& GetInfo() = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
