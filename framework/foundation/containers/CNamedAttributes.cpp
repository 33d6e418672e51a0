/*
 * Holds a set of named text values and reads them as numbers, colours or paths. A small set is one
 * linked list sorted by bucket number; beyond kListedAttributes entries MakeTable turns it into a
 * hash table whose chains keep the same order. Insert, Find, removal and iteration each handle
 * both forms, told apart by whether m_buckets is allocated. Bit marks speed up both: in the list
 * they rule out absent names, in the table they let FirstNodeFrom skip empty buckets. The static
 * readers need only the constant interface, so they work on other implementations too.
 */
#include "framework/foundation/containers/CNamedAttributes.h"

#include "framework/foundation/core/StringFunctions.h"

#include "framework/foundation/system/CFilePath.h"
#include "framework/foundation/utilities/CCharStringHash.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

namespace Morvik {
namespace Containers {

namespace {
// Bucket counts, each about twice the one before.
const uint32_t kPrimes[] = {
    53u,
    97u,
    193u,
    389u,
    769u,
    1543u,
    3079u,
    6151u,
    12289u,
    24593u,
    49157u,
    98317u,
    196613u,
    393241u,
    786433u,
    1572869u,
    3145739u,
    6291469u,
    12582917u,
    25165843u,
    50331653u,
    100663319u,
    201326611u,
    402653189u,
    805306457u,
    1610612741u,
    3221225473u,
    4294967291u,
};

// The first prime of the list not below n (the last one when n is beyond it).
uint32_t BucketCountFor(uint32_t n)
{
    // For example, 100 gives 193 and 194 gives 389.
    for (uint32_t prime : kPrimes)
        if (prime >= n)
            return prime;
    return kPrimes[std::size(kPrimes) - 1];
}

// Words of the marks of a bucket count.
uint32_t MarkWordsFor(uint32_t buckets)
{
    // Rounded up to whole words of 64 bits: 193 buckets need 4.
    return (buckets + 63) / 64;
}

} // namespace

// Walks the table in iteration order, answering names or value texts.
class CNamedAttributes::CIterator : public TIConstValueIterator<const char*>
{
public:
    // A new iterator counts as at its end until First is called.
    CIterator(const CNamedAttributes& table, bool names) : m_table(table), m_names(names), m_bucket(0), m_node(nullptr)
    {
    }
    bool IsAtEnd() override { return m_node == nullptr; }
    void Reset() override
    {
        m_bucket = 0;
        m_node = nullptr;
    }
    void First() override
    {
        m_bucket = 0;
        m_node = m_table.FirstNodeFrom(&m_bucket);
    }
    void Next() override
    {
        if (!m_node)
            return;
        // The rest of the chain comes first; only then is the next used bucket looked up.
        if (m_node->next) {
            m_node = m_node->next;
            return;
        }
        ++m_bucket;
        m_node = m_table.FirstNodeFrom(&m_bucket);
    }
    const char* Get() override
    {
        if (!m_node)
            return nullptr;
        return m_names ? m_node->key : m_node->value.GetString();
    }

private:
    // Refers to the table without owning it, so the table must outlive the iterator, and removing
    // the current node leaves m_node dangling.
    const CNamedAttributes& m_table;
    const bool m_names;
    uint32_t m_bucket;
    const SNode* m_node;
};

// Only the bucket count is fixed here. The arrays wait for MakeTable, yet the list already sorts
// by this count.
CNamedAttributes::CNamedAttributes() : m_bucketCount(BucketCountFor(100)), m_count(0)
{
}

CNamedAttributes::CNamedAttributes(const CNamedAttributes& other) : CNamedAttributes()
{
    CopyFrom(other);
}

CNamedAttributes::CNamedAttributes(const IConstNamedAttributes& other) : CNamedAttributes()
{
    CopyFrom(other);
}

CNamedAttributes::~CNamedAttributes()
{
    Clear();
}

const char* CNamedAttributes::GetAttribute(const char* name) const
{
    const SNode* node = Find(name);
    return node ? node->value.GetString() : nullptr;
}

TIConstValueIterator<const char*>* CNamedAttributes::GetNames() const
{
    // The caller owns the iterator and must delete it.
    return new CIterator(*this, true);
}

TIConstValueIterator<const char*>* CNamedAttributes::GetValues() const
{
    return new CIterator(*this, false);
}

void CNamedAttributes::SetAttribute(const char* name, const char* value)
{
    if (!name)
        return;
    // A name already present keeps its node and its place in the iteration order; only the value
    // changes.
    SNode* node = Find(name);
    if (!node)
        node = Insert(name);
    node->value = value;
}

void CNamedAttributes::SetAdoptedValue(const char* name, Core::CCharString& value)
{
    if (!name)
        return;
    SNode* node = Find(name);
    if (!node)
        node = Insert(name);
    // The buffer moves from the caller's string into the node, without a copy of the text.
    node->value.SetAttached(value.Detach());
}

void CNamedAttributes::RemoveAttribute(const char* name)
{
    if (!name || m_count == 0)
        return;
    const uint32_t hash = CoreUtilities::CCharStringHash::Hash(name);
    const uint32_t bucket = hash % m_bucketCount;
    // Walking the links rather than the nodes lets the head and a later node be unlinked the same
    // way. Without a table the walk covers the whole list.
    for (SNode** link = m_buckets ? &m_buckets[bucket] : &m_listed; *link; link = &(*link)->next) {
        SNode* node = *link;
        if (node->hash == hash && m_equals(node->key, name)) {
            *link = node->next;
            DeleteNode(node);
            --m_count;
            // Only the table's marks are updated. A list mark may be shared by several names, so
            // it stays set, which costs a needless walk at worst.
            if (m_buckets)
                MarkBucket(bucket, m_buckets[bucket] != nullptr);
            return;
        }
    }
}

void CNamedAttributes::Clear()
{
    if (!m_buckets) {
        // The head is moved on before its node is deleted, as the link lies in the node's own
        // memory.
        while (SNode* node = m_listed) {
            m_listed = node->next;
            DeleteNode(node);
        }
        m_listedMarks = 0;
        m_count = 0;
        return;
    }
    uint32_t bucket = 0;
    while (SNode* node = FirstNodeFrom(&bucket)) {
        while (node) {
            SNode* next = node->next;
            DeleteNode(node);
            node = next;
        }
        m_buckets[bucket] = nullptr;
        // The mark must go with the chain: a mark left on an emptied bucket would make
        // FirstNodeFrom return null and end the outer loop before the later buckets.
        MarkBucket(bucket, false);
    }
    m_count = 0;
}

void CNamedAttributes::CopyFrom(const IConstNamedAttributes& other)
{
    // Into an empty set of the same bucket count, each chain of the other set is copied
    // bucket by bucket, each node put at the head as SetAttribute puts it.
    const CNamedAttributes* same = other.GetNamedAttributes();
    // Equal bucket counts mean that a name falls into the same bucket in both sets, so stored
    // hashes and bucket numbers can be reused. An empty target needs no search for duplicates.
    if (same && same != this && m_count == 0 && same->m_bucketCount == m_bucketCount) {
        if (!same->m_buckets) {
            for (const SNode* from = same->m_listed; from; from = from->next)
                Insert(from->key)->value = from->value.GetString();
            return;
        }
        if (!m_buckets)
            AllocateBuckets();
        uint32_t bucket = 0;
        // The increment moves past the bucket just copied; without it the same chain would be
        // found again.
        for (const SNode* from = same->FirstNodeFrom(&bucket); from; from = same->FirstNodeFrom(&++bucket)) {
            for (; from; from = from->next) {
                SNode* node = NewNode(from->key, from->hash);
                node->value = from->value.GetString();
                node->next = m_buckets[bucket];
                m_buckets[bucket] = node;
                ++m_count;
            }
            MarkBucket(bucket, true);
        }
        return;
    }
    // The general way merges into what is already held, overwriting equal names. It pairs names
    // with values by position, so both iterators must walk in the same order.
    TIConstValueIterator<const char*>* names = other.GetNames();
    TIConstValueIterator<const char*>* values = other.GetValues();
    names->First();
    values->First();
    while (!names->IsAtEnd() && !values->IsAtEnd()) {
        SetAttribute(names->Get(), values->Get());
        names->Next();
        values->Next();
    }
    delete names;
    delete values;
}

// The node and its key share one allocation, with the text right behind the node: a key of 4
// characters adds 5 bytes with its terminator. The next link starts null and the caller sets it.
CNamedAttributes::SNode* CNamedAttributes::NewNode(const char* key, uint32_t hash)
{
    const size_t length = std::strlen(key);
    void* memory = ::operator new(sizeof(SNode) + length + 1);
    char* text = static_cast<char*>(memory) + sizeof(SNode);
    std::memcpy(text, key, length + 1);
    return new (memory) SNode{nullptr, text, Core::CCharString(), hash};
}

void CNamedAttributes::DeleteNode(SNode* node)
{
    // Memory from a plain operator new needs the destructor called by hand; the key then goes with
    // the block.
    node->~SNode();
    ::operator delete(node);
}

CNamedAttributes::SNode* CNamedAttributes::Find(const char* name) const
{
    if (!name || m_count == 0)
        return nullptr;
    if (!m_buckets) {
        // A clear mark proves the name absent, while a set one may belong to another name. This,
        // like the first-character test below, relies on names that compare equal having the same
        // first two characters.
        if (!(m_listedMarks & ListedMark(name)))
            return nullptr;
        for (SNode* node = m_listed; node; node = node->next)
            if (node->key[0] == name[0] && m_equals(node->key, name))
                return node;
        return nullptr;
    }
    const uint32_t hash = CoreUtilities::CCharStringHash::Hash(name);
    // Comparing the full hashes first spares most text comparisons within a chain.
    for (SNode* node = m_buckets[hash % m_bucketCount]; node; node = node->next)
        if (node->hash == hash && m_equals(node->key, name))
            return node;
    return nullptr;
}

// Maps the first two characters to one of 64 bits: "id" gives 105 * 7 + 100 = 835, hence bit 3.
// For an empty name the second character is not read, as it would lie past the terminator.
uint64_t CNamedAttributes::ListedMark(const char* name)
{
    const unsigned first = static_cast<unsigned char>(name[0]);
    const unsigned second = first ? static_cast<unsigned char>(name[1]) : 0;
    return uint64_t(1) << ((first * 7 + second) % 64);
}

void CNamedAttributes::Reserve(uint32_t hint)
{
    if (hint <= m_bucketCount)
        return;
    const uint32_t count = BucketCountFor(hint);
    // Also ends here when the list of primes has nothing larger to offer.
    if (count <= m_bucketCount)
        return;
    // Turning the list into a table first leaves only one form to redistribute below.
    if (!m_buckets)
        MakeTable();
    std::unique_ptr<SNode*[]> old = std::move(m_buckets);
    const uint32_t oldCount = m_bucketCount;
    // Set before the allocation, which sizes both arrays by it.
    m_bucketCount = count;
    AllocateBuckets();
    for (uint32_t i = 0; old && i < oldCount; ++i) {
        SNode* node = old[i];
        while (node) {
            // Saved first, because relinking the node overwrites its next pointer.
            SNode* next = node->next;
            const uint32_t bucket = node->hash % count;
            node->next = m_buckets[bucket];
            m_buckets[bucket] = node;
            MarkBucket(bucket, true);
            node = next;
        }
    }
}

// Adds a node with an empty value and does not look for duplicates, so the caller must know that
// the name is absent.
CNamedAttributes::SNode* CNamedAttributes::Insert(const char* key)
{
    const uint32_t hash = CoreUtilities::CCharStringHash::Hash(key);
    // Comes before the bucket is worked out, as it may change the bucket count: the 194th name
    // takes the table from 193 to 389 buckets.
    Reserve(m_count + 1);
    if (!m_buckets && m_count >= kListedAttributes)
        MakeTable();
    SNode* node = NewNode(key, hash);
    const uint32_t bucket = hash % m_bucketCount;
    if (m_buckets) {
        node->next = m_buckets[bucket];
        m_buckets[bucket] = node;
        MarkBucket(bucket, true);
    } else {
        // Before the names of its bucket, after those of the buckets before it.
        m_listedMarks |= ListedMark(key);
        SNode** link = &m_listed;
        // Stops at the first node of the same or a later bucket: with nodes in buckets 3, 7 and 7,
        // a new one for 7 goes right after the 3.
        while (*link && (*link)->hash % m_bucketCount < bucket)
            link = &(*link)->next;
        node->next = *link;
        *link = node;
    }
    ++m_count;
    return node;
}

// Needs a list of at most kListedAttributes nodes, the size of the array below; Insert keeps to
// this by converting before it would add one more.
void CNamedAttributes::MakeTable()
{
    AllocateBuckets();
    // Last to first, each at the head of its chain: the chains keep the list's order.
    SNode* nodes[kListedAttributes];
    uint32_t count = 0;
    for (SNode* node = m_listed; node; node = node->next)
        nodes[count++] = node;
    m_listed = nullptr;
    m_listedMarks = 0;
    while (count > 0) {
        SNode* node = nodes[--count];
        const uint32_t bucket = node->hash % m_bucketCount;
        node->next = m_buckets[bucket];
        m_buckets[bucket] = node;
        MarkBucket(bucket, true);
    }
}

// Takes the bucket to start from and leaves there the bucket found, or the bucket count when none
// is left, together with a null result.
CNamedAttributes::SNode* CNamedAttributes::FirstNodeFrom(uint32_t* bucket) const
{
    // Any start other than 0 means that the list has been walked already.
    if (!m_buckets) {
        // The list is walked as one chain.
        if (*bucket == 0 && m_listed)
            return m_listed;
        *bucket = m_bucketCount;
        return nullptr;
    }
    for (uint32_t word = *bucket / 64; *bucket < m_bucketCount && word < MarkWordsFor(m_bucketCount); ++word) {
        uint64_t marks = m_used[word];
        // In the first word, the marks below the start are masked off: from bucket 70, the low 6
        // bits of word 1 are dropped.
        if (word == *bucket / 64)
            marks &= ~uint64_t(0) << (*bucket % 64);
        if (marks) {
            *bucket = word * 64 + static_cast<uint32_t>(__builtin_ctzll(marks));
            return m_buckets[*bucket];
        }
    }
    *bucket = m_bucketCount;
    return nullptr;
}

void CNamedAttributes::AllocateBuckets()
{
    // The empty parentheses zero both arrays, so every chain starts null and every mark clear.
    m_buckets.reset(new SNode*[m_bucketCount]());
    m_used.reset(new uint64_t[MarkWordsFor(m_bucketCount)]());
}

void CNamedAttributes::MarkBucket(uint32_t bucket, bool used)
{
    const uint64_t bit = uint64_t(1) << (bucket % 64);
    if (used)
        m_used[bucket / 64] |= bit;
    else
        m_used[bucket / 64] &= ~bit;
}

int CNamedAttributes::GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue)
{
    const char* value = attributes.GetAttribute(name);
    if (!value)
        return defaultValue;
    char* end = nullptr;
    // Trailing text is ignored, so "12px" gives 12; text without a leading number gives the
    // default.
    const long number = std::strtol(value, &end, 10);
    if (end == value)
        return defaultValue;
    // Out-of-range values saturate, as a 32-bit long would.
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

namespace {
// The leading number of the named attribute as strtod reads it; false when absent or not a number.
bool ReadLeadingNumber(const IConstNamedAttributes& attributes, const char* name, double& number)
{
    const char* value = attributes.GetAttribute(name);
    if (!value)
        return false;
    char* end = nullptr;
    number = std::strtod(value, &end);
    return end != value;
}
} // namespace

float CNamedAttributes::GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue)
{
    double number = 0.0;
    return ReadLeadingNumber(attributes, name, number) ? static_cast<float>(number) : defaultValue;
}

float CNamedAttributes::GetFiniteFloatAttribute(
    const IConstNamedAttributes& attributes, const char* name, float defaultValue)
{
    // "inf", "nan" and numbers beyond the range of a float, such as 1e39, give the default as an
    // absent attribute does.
    double number = 0.0;
    // Also NaN fails the comparison.
    if (!ReadLeadingNumber(attributes, name, number) || !(std::fabs(number) <= double(FLT_MAX)))
        return defaultValue;
    return static_cast<float>(number);
}

bool CNamedAttributes::GetColorValue(const IConstNamedAttributes& attributes, const char* name, uint32_t& rgb)
{
    const char* value = attributes.GetAttribute(name);
    if (!value || !std::strchr(value, '#'))
        return false;
    rgb = static_cast<uint32_t>(std::strtoul(value + 1, nullptr, 16));
    return true;
}

char* CNamedAttributes::GetPathAttribute(
    const IConstNamedAttributes& attributes, const char* name, const char* basePath)
{
    const char* value = attributes.GetAttribute(name);
    // The resolved path is a buffer that passes to the caller; null means that the attribute is
    // absent.
    return value ? ResolvePath(value, basePath) : nullptr;
}

char* CNamedAttributes::ResolvePath(const char* value, const char* basePath)
{
    System::CFilePath path(basePath);
    path.AppendElement(value);
    path.Normalize();
    // Detach releases the text from the local path object, which would otherwise take it along
    // when it is destroyed.
    return path.Detach();
}

bool CNamedAttributes::AttributeEquals(const IConstNamedAttributes& attributes, const char* name, const char* text)
{
    const char* value = attributes.GetAttribute(name);
    // A null text matches nothing, not even an absent attribute.
    return value && text && std::strcmp(value, text) == 0;
}

} // namespace Containers
} // namespace Morvik
