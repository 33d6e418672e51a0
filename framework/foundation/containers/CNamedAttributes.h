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
// the head of a chain. A set of a few attributes keeps that order in one list
// instead of a table.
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
    const CNamedAttributes* GetNamedAttributes() const override { return this; }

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
    // The same when a float holds it as a finite number, else defaultValue (also for "nan", "inf" and a number past
    // the float range): for a range or a value that must stay finite.
    static float GetFiniteFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue);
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
    // Calls visit(name, value) for every attribute in iteration order; visit may replace the
    // value of the name it is given. A set of this class (no subclass changes its walk) is
    // walked without iterators: every element of a skin is walked several times.
    template <class F>
    static void ForEach(const IConstNamedAttributes& attributes, F visit);

    // How many attributes a set holds in its list before it makes its table.
    static constexpr uint32_t kListedAttributes = 16;

protected:
    // Adds or replaces an attribute (name copied), taking ownership of value's text.
    void SetAdoptedValue(const char* name, Core::CCharString& value);

private:
    // One allocation with the name's text after it.
    struct SNode
    {
        SNode* next;
        char* key;
        Core::CCharString value;
        uint32_t hash;
    };
    class CIterator;

    // The bit of a listed name in m_listedMarks.
    static uint64_t ListedMark(const char* name);
    // A node holding a copy of key, unlinked.
    static SNode* NewNode(const char* key, uint32_t hash);
    static void DeleteNode(SNode* node);
    // The node of a name, or null.
    SNode* Find(const char* name) const;
    // Grows the table so that it holds `hint` buckets or more.
    void Reserve(uint32_t hint);
    // Adds a node for a copy of key where SetAttribute puts it.
    SNode* Insert(const char* key);
    // Makes the table from the list, keeping the order.
    void MakeTable();
    // Head of the first non-empty chain at or after *bucket, which moves there;
    // null (and *bucket = bucket count) when there is none.
    SNode* FirstNodeFrom(uint32_t* bucket) const;
    // Makes the buckets and their marks for the bucket count, all empty.
    void AllocateBuckets();
    // Marks a bucket as holding a chain, or not.
    void MarkBucket(uint32_t bucket, bool used);

    CoreUtilities::CCharEquals m_equals;
    // Sets are made and copied for every element a skin produces, most with a few attributes:
    // up to kListedAttributes they stay in m_listed, sorted by bucket and most recent first
    // within one, with no table; past it the table is made, and one bit per bucket marks the
    // chains so that walks skip the empty buckets.
    SNode* m_listed = nullptr;
    // One bit per listed name's first two characters (kept after a removal): most lookups
    // are of names a set does not hold, and they stop here without hashing the name.
    uint64_t m_listedMarks = 0;
    std::unique_ptr<SNode*[]> m_buckets;
    std::unique_ptr<uint64_t[]> m_used;
    uint32_t m_bucketCount;
    uint32_t m_count;
};

template <class F>
void CNamedAttributes::ForEach(const IConstNamedAttributes& attributes, F visit)
{
    if (const CNamedAttributes* named = attributes.GetNamedAttributes()) {
        uint32_t bucket = 0;
        for (const SNode* node = named->FirstNodeFrom(&bucket); node; node = named->FirstNodeFrom(&++bucket)) {
            for (; node; node = node->next)
                visit(static_cast<const char*>(node->key), node->value.GetString());
        }
        return;
    }
    std::unique_ptr<TIConstValueIterator<const char*>> names(attributes.GetNames());
    std::unique_ptr<TIConstValueIterator<const char*>> values(attributes.GetValues());
    if (!names || !values)
        return;
    for (names->First(), values->First(); !names->IsAtEnd() && !values->IsAtEnd(); names->Next(), values->Next())
        visit(names->Get(), values->Get());
}

} // namespace Containers
} // namespace Morvik
