#pragma once

#include "framework/foundation/containers/INamedAttributes.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/utilities/CCharEquals.h"

#include <cstdint>
#include <memory>

namespace Morvik {
namespace Containers {

// Named text attributes in a hash table keyed by owned copies of the names.
// The iteration order (buckets in index order, each chain from its head) is
// the order in which a set is saved, so the table's layout is kept exactly:
// the 5h + c text hash, bucket counts from a fixed prime list, insertion at
// the head of a chain.
class CNamedAttributes : public virtual INamedAttributes
{
public:
    // An empty set with 193 buckets (allocated with the first attribute).
    CNamedAttributes();
    // A set holding the same attributes as other.
    CNamedAttributes(const CNamedAttributes& other);
    // A set holding every attribute of other.
    explicit CNamedAttributes(const IConstNamedAttributes& other);
    CNamedAttributes& operator=(const CNamedAttributes&) = delete;
    // Frees every name and value.
    ~CNamedAttributes() override;

    // The value of the attribute ("" for an empty value), or null when absent.
    const char* GetAttribute(const char* name) const override;
    // A new iterator over the names in iteration order (the caller deletes it).
    TIConstValueIterator<const char*>* GetNames() const override;
    // A new iterator over the values in iteration order (the caller deletes it).
    TIConstValueIterator<const char*>* GetValues() const override;
    // Adds the attribute or replaces its value; a null value stores "".
    void SetAttribute(const char* name, const char* value) override;
    // Removes the attribute of that name, if any.
    void RemoveAttribute(const char* name) override;
    // Removes every attribute; the bucket count stays.
    void Clear() override;

    // Sets every attribute of other into this set (matching names get other's value).
    void CopyFrom(const IConstNamedAttributes& other);
    // Number of attributes.
    uint32_t GetCount() const { return m_count; }
    // Number of buckets of the table.
    uint32_t GetBucketCount() const { return m_bucketCount; }

    // The value read as a base-10 integer (leading number), else defaultValue.
    static int GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue);
    // The value read as a floating-point number (leading number), else defaultValue.
    static float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue);
    // The colour of a value containing "#" as 0xRRGGBB: the hexadecimal number
    // that starts at the value's second character. False (rgb unchanged) otherwise.
    static bool GetColorValue(const IConstNamedAttributes& attributes, const char* name, uint32_t& rgb);
    // The colour (any record with byte fields r, g, b) of a value containing "#",
    // else defaultValue.
    template <class TColor>
    static TColor GetColorAttribute(
        const IConstNamedAttributes& attributes, const char* name, const TColor& defaultValue)
    {
        uint32_t rgb = 0;
        if (!GetColorValue(attributes, name, rgb))
            return defaultValue;
        TColor color = defaultValue;
        color.r = static_cast<uint8_t>(rgb >> 16);
        color.g = static_cast<uint8_t>(rgb >> 8);
        color.b = static_cast<uint8_t>(rgb);
        return color;
    }
    // Null when absent; else a new array-new text (the caller frees it): the value
    // appended to basePath as a path element, normalised.
    static char* GetPathAttribute(const IConstNamedAttributes& attributes, const char* name, const char* basePath);
    // The same for a value at hand (not null).
    static char* ResolvePath(const char* value, const char* basePath);
    // True when the attribute is present and equals text exactly.
    static bool AttributeEquals(const IConstNamedAttributes& attributes, const char* name, const char* text);

protected:
    // Adds or replaces an attribute, taking ownership of the array-new name
    // (freed when the name is already present) and of value's text.
    void SetAdoptedAttribute(char* name, Core::CCharString& value);

private:
    struct SNode
    {
        SNode* next;
        char* key;
        Core::CCharString value;
    };
    class CIterator;

    // The bucket of a name for the current bucket count.
    uint32_t BucketOf(const char* name) const;
    // The node of a name, or null.
    SNode* Find(const char* name) const;
    // Grows the table so that it holds `hint` buckets or more.
    void Reserve(uint32_t hint);
    // Adds a node at the head of its bucket's chain, taking the key.
    SNode* Insert(char* key);
    // Head of the first non-empty chain at or after *bucket, which moves there;
    // null (and *bucket = bucket count) when there is none.
    SNode* FirstNodeFrom(uint32_t* bucket) const;
    // Makes the buckets and their marks for the bucket count, all empty.
    void AllocateBuckets();
    // Marks a bucket as holding a chain, or not.
    void MarkBucket(uint32_t bucket, bool used);

    CoreUtilities::CCharEquals m_equals;
    // Sets are made and copied for every element a skin produces, most with a few attributes:
    // the table is made with the first attribute, and one bit per bucket marks the chains so
    // that walks skip the empty buckets.
    std::unique_ptr<SNode*[]> m_buckets;
    std::unique_ptr<uint64_t[]> m_used;
    uint32_t m_bucketCount;
    uint32_t m_count;
};

} // namespace Containers
} // namespace Morvik
