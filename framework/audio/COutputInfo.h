#pragma once

#include "framework/audio/IOutputInfo.h"
#include "framework/datamodel/CObjectInfo.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// An output channel's name and comment; "Out" by default.
class COutputInfo : public DataModel::CObjectInfo, public virtual IOutputInfo
{
public:
    // Named "Out", no comment.
    COutputInfo();
    // A copy of the other's texts.
    COutputInfo(const COutputInfo& other);
    // Copies name and comment.
    COutputInfo& operator=(const COutputInfo& other);
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
