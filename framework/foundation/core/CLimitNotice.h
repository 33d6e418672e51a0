#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace Morvik {
namespace Core {

class IMessageLog;

// The message of a limit that was reached, told once until rearmed: past a
// limit the same refusal repeats for every element, draw or name, and one line
// says it all. Told into a log as an error where one reads it, else on stderr,
// where nobody would see it otherwise. Claimed atomically, so threads that
// reach the limit together tell it once.
class CLimitNotice
{
public:
    // When a notice is told again.
    enum class ERearm
    {
        // When its owner rearms it: a notice of one parse, one model.
        kByOwner,
        // Also with each skin loaded: a notice of a process-wide bound (drawing's budgets, the links' work) lives
        // longer than a skin, and a second skin past it would go untold. It is told once in each load's round
        // (see CLoadRound): the work of one skin does not tell it again for the load of another.
        kEachLoad,
    };

    // While one lives, what its thread tells without a log (on stderr) is kept in it too: the words of a refusal
    // for whoever shows it to the person, beside stderr. The innermost one on a thread keeps them.
    class CHeard
    {
    public:
        CHeard();
        ~CHeard();
        CHeard(const CHeard&) = delete;
        CHeard& operator=(const CHeard&) = delete;
        // What was told, one line each; empty when nothing was.
        const std::string& GetText() const { return m_text; }

    private:
        friend class CLimitNotice;
        CHeard* m_outer;
        std::string m_text;
    };

    // head, the limit and tail as one text.
    static std::string Compose(const char* head, long long limit, const char* tail);
    // Adds text to log as an error; a line on stderr without a log (kept in the thread's CHeard too).
    static void Tell(const std::string& text, IMessageLog* log);

    CLimitNotice() : CLimitNotice(ERearm::kByOwner) { }
    explicit CLimitNotice(ERearm rearm);
    CLimitNotice(const CLimitNotice&) = delete;
    CLimitNotice& operator=(const CLimitNotice&) = delete;

    // True the first time since the last Rearm (in this round, for one rearmed with each load): the caller
    // tells it.
    bool Claim();
    // Whether it was told since the last Rearm (in this round).
    bool IsTold() const;
    // Tells text (as Tell) unless told since the last Rearm; true when it told it.
    bool TellOnce(const std::string& text, IMessageLog* log);
    // The next time is told again (in every round).
    void Rearm();

private:
    // Where "told" is kept, one place for each kind of rearming: a notice its
    // owner rearms keeps it in m_told; one rearmed with each load asks the
    // current load round whether its id was claimed there, so a new round
    // forgets it without the notice being touched. Rearm clears both: m_told,
    // and the id the rounds know it by, which is new afterwards, so that no
    // round has claimed it yet.
    const bool m_eachLoad;
    std::atomic<uint64_t> m_id;
    std::atomic<bool> m_told{false};
};

} // namespace Core
} // namespace Morvik
