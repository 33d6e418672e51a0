#pragma once

#include "framework/foundation/serialization/IConstDataHolder.h"
#include "framework/foundation/serialization/ISerialize.h"

namespace Morvik {
namespace Serialization {

// Write access to one typed value cell: each setter replaces the value and its kind.
class IDataHolder : public virtual IConstDataHolder
{
public:
    // Holds a bool.
    virtual bool SetBool(const bool& value) = 0;
    // Holds an int.
    virtual bool SetInt(const int& value) = 0;
    // Holds a float.
    virtual bool SetFloat(const float& value) = 0;
    // Holds a double.
    virtual bool SetDouble(const double& value) = 0;
    // Holds a copy of the text (null holds a null text).
    virtual bool SetString(const char* text) = 0;
    // Holds a copy of the block.
    virtual bool SetData(const void* block, int size) = 0;
    // Holds the values that object writes.
    virtual bool SetObject(const ISerialize& object) = 0;
};

} // namespace Serialization
} // namespace Morvik
