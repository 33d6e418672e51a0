#pragma once

#include "framework/audio/IInputInfo.h"
#include "framework/datamodel/CObjectInfo.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// An input channel's name and comment; "In" by default.
class CInputInfo : public DataModel::CObjectInfo, public virtual IInputInfo
{
public:
    // Named "In", no comment.
    CInputInfo();
    // A copy of the other's texts.
    CInputInfo(const CInputInfo& other);
    // Copies name and comment.
    CInputInfo& operator=(const CInputInfo& other);
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
