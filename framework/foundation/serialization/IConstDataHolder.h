#pragma once

#include "framework/foundation/serialization/IDeSerialize.h"

namespace Morvik {
namespace Serialization {

// Read access to one typed value cell. A getter answers false and delivers
// nothing when the cell does not hold a value of its kind.
class IConstDataHolder
{
public:
    // The bool held.
    virtual bool GetBool(bool& value) const = 0;
    // The int held.
    virtual bool GetInt(int& value) const = 0;
    // The float held.
    virtual bool GetFloat(float& value) const = 0;
    // The double held.
    virtual bool GetDouble(double& value) const = 0;
    // A new array (array delete) with a copy of the text, or null for a null text.
    virtual bool GetString(char*& text) const = 0;
    // A new array (array delete) with a copy of the block and its size, or null and 0.
    virtual bool GetData(void*& block, int& size) const = 0;
    // Lets target read itself from the nested values held; its result.
    virtual bool GetObject(IDeSerialize& target) const = 0;
    virtual ~IConstDataHolder() { }
};

} // namespace Serialization
} // namespace Morvik
