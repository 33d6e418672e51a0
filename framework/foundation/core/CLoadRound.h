#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace Morvik {
namespace Core {

// One skin load and the work that belongs to it. The notices of process-wide bounds are told once in each round:
// what a load makes (its views) keeps its round and enters it when it works later (a paint), so that a load of
// another skin in the same process (a second editor) does not make it tell them again. Work outside every round
// belongs to the round begun last.
class CLoadRound
{
public:
    // A new round, the one begun last from now on.
    static std::shared_ptr<CLoadRound> Begin();
    // The round entered on this thread; null outside every one.
    static std::shared_ptr<CLoadRound> Entered();
    // True the first time the notice of that id claims in the round of this thread's work.
    static bool ClaimInCurrent(uint64_t notice);
    // Whether the notice of that id claimed in the round of this thread's work.
    static bool IsClaimedInCurrent(uint64_t notice);

    CLoadRound() = default;
    CLoadRound(const CLoadRound&) = delete;
    CLoadRound& operator=(const CLoadRound&) = delete;

    // The work on this thread belongs to round (unless null) while one lives.
    class CScope
    {
    public:
        explicit CScope(std::shared_ptr<CLoadRound> round);
        ~CScope();
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        std::shared_ptr<CLoadRound> m_round;
        const std::shared_ptr<CLoadRound>* m_outer;
    };

private:
    // The round of this thread's work.
    static std::shared_ptr<CLoadRound> Current();

    mutable std::mutex m_mutex;
    std::unordered_set<uint64_t> m_claimed;
};

} // namespace Core
} // namespace Morvik
