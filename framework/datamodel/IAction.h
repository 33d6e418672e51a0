#pragma once

#include "framework/datamodel/IConstAction.h"
#include "framework/foundation/core/IEnable.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// An action that can be enabled and disabled.
class IAction : public virtual IConstAction, public virtual Core::IEnable
{
public:
    // Destroys the action.
    ~IAction() override { }
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
