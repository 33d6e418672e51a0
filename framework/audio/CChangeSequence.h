#pragma once

#include <atomic>
#include <cstdint>

namespace Morvik {
namespace Audio {
namespace Plugin {

// The count of one writer's changes to values that readers on other threads
// take whole without a lock: twice the changes stored, plus one while a
// change is being stored. A reader looks at it before and after reading the
// values; what it read is one whole change only when both looks saw the same
// even count. The writer never waits.
class CChangeSequence
{
public:
    // No change yet.
    CChangeSequence();
    CChangeSequence(const CChangeSequence&) = delete;
    CChangeSequence& operator=(const CChangeSequence&) = delete;

    // The writer, before storing the values of a change.
    void BeginChange();
    // The writer, after storing them.
    void EndChange();

    // A reader's first look, before reading the values.
    uint32_t FirstLook() const;
    // A reader's second look, after reading them: whether they were one whole change.
    bool IsWhole(uint32_t first) const;
    // The changes stored as of a look.
    static uint32_t Changes(uint32_t look) { return look / 2; }

private:
    std::atomic<uint32_t> m_sequence;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
