#pragma once

#include "framework/datamodel/IConstObjectInfo.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// The description of an output channel of a filter.
class IOutputInfo : public virtual DataModel::IConstObjectInfo
{
public:
    // Destroys the description.
    ~IOutputInfo() override { }
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
