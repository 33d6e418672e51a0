/*
 * Looks up nodes by index and by value range in a list that owns its nodes, while each node only
 * points at its record. A bad index makes CheckNodeIndex throw, whereas GetNodeInfo returns
 * without touching the output.
 */
#include "host/library/EffectNodeList.h"

#include "host/library/CDAEError.h"
#include "platform/hostsdk/HostErrorCodes.h"

#include <cstring>

int32_t CheckNodeIndex(const TEffectNodeList& list, int32_t index)
{
    const int32_t count = GetNodeCount(list);
    // Index count names no node: accepting it would answer a question about nothing with success.
    if (index < 0 || index >= count)
        throw CDAEError(HostError::kNodeIndex);
    return count;
}

void GetNodeInfo(const TEffectNodeList& list, int32_t index, SEffectNodeRecord* out)
{
    if (!out || index < 0 || index >= GetNodeCount(list))
        return;
    const CEffectNode* node = list[size_t(index)].get();
    const SEffectNodeRecord* record = node ? node->m_record : nullptr;
    if (!record) {
        // Kind 0 is the only field written here; the caller's other fields keep their old
        // contents.
        out->fKind = 0;
        return;
    }
    out->fKind = record->fKind > 1 ? 1 : record->fKind;
    if (out->fKind == 0)
        return;
    out->fStart = record->fStart;
    out->fThird = record->fThird;
    // At most 255 characters are copied, so the terminator lands at index 255 at the latest,
    // fName's last byte.
    const size_t length = strnlen(record->fName, 255);
    std::memcpy(out->fName, record->fName, length);
    out->fName[length] = '\0';
}

int32_t GetNodeCount(const TEffectNodeList& list)
{
    return int32_t(list.size());
}

bool IsValueInNodeRanges(const TEffectNodeList& list, int32_t value)
{
    for (const std::unique_ptr<CEffectNode>& node : list) {
        if (!node || !node->m_record || node->m_count <= 0)
            continue;
        // The 64-bit sum cannot overflow: start 2147483647 with count 1 ends at 2147483648.
        const int64_t start = node->m_record->fStart;
        if (value >= start && value < start + node->m_count)
            return true;
    }
    return false;
}

void DeleteEffectNodes(TEffectNodeList& list)
{
    list.clear();
    // clear alone would keep the vector's capacity.
    list.shrink_to_fit();
}

void ClearNodeRecord(SEffectNodeRecord* record)
{
    if (record)
        std::memset(record, 0, 16);
}
