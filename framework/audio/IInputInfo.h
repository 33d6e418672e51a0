#pragma once

#include "framework/datamodel/IConstObjectInfo.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// The description of an input channel of a filter.
class IInputInfo : public virtual DataModel::IConstObjectInfo
{
public:
    // Destroys the description.
    ~IInputInfo() override { }
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
