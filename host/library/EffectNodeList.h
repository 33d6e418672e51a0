#pragma once
// Index functions over the host adapter's lists of owned node objects.
#include <cstdint>
#include <memory>
#include <vector>

// What a node describes: a kind, a range start, a third word and a name.
struct SEffectNodeRecord
{
    uint32_t fKind;
    int32_t fStart;
    int32_t fThird;
    char fName[256];
};

// A node of such a list: its record and the length of its range.
class CEffectNode
{
public:
    // A node over a record it does not own.
    CEffectNode(SEffectNodeRecord* record, int32_t count) : m_record(record), m_count(count) { }
    // Nodes are deleted through the list.
    virtual ~CEffectNode() = default;

    SEffectNodeRecord* m_record; // the node's record (not owned)
    int32_t m_count; // length of the node's range
};

// A list of owned nodes.
typedef std::vector<std::unique_ptr<CEffectNode>> TEffectNodeList;

// The node count; throws CDAEError -7103 when index names no node (negative, or the count or above).
int32_t CheckNodeIndex(const TEffectNodeList& list, int32_t index);
// Copies node index's record (kind clamped to 1; start, third word and name only for a non-zero kind).
void GetNodeInfo(const TEffectNodeList& list, int32_t index, SEffectNodeRecord* out);
// The number of nodes.
int32_t GetNodeCount(const TEffectNodeList& list);
// True when a node with a positive count has value in [start, start + count).
bool IsValueInNodeRanges(const TEffectNodeList& list, int32_t value);
// Deletes every node and empties the list.
void DeleteEffectNodes(TEffectNodeList& list);
// Zeroes the record's first 16 bytes.
void ClearNodeRecord(SEffectNodeRecord* record);
