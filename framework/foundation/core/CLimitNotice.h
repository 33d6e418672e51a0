#pragma once

#include <atomic>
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
    // head, the limit and tail as one text.
    static std::string Compose(const char* head, long long limit, const char* tail);
    // Adds text to log as an error; a line on stderr without a log.
    static void Tell(const std::string& text, IMessageLog* log);

    CLimitNotice() = default;
    CLimitNotice(const CLimitNotice&) = delete;
    CLimitNotice& operator=(const CLimitNotice&) = delete;

    // True the first time since the last Rearm: the caller tells it.
    bool Claim() { return !m_told.exchange(true); }
    // Whether it was told since the last Rearm.
    bool IsTold() const { return m_told.load(); }
    // Tells text (as Tell) unless told since the last Rearm; true when it told it.
    bool TellOnce(const std::string& text, IMessageLog* log);
    // The next time is told again.
    void Rearm() { m_told.store(false); }

private:
    std::atomic<bool> m_told{false};
};

} // namespace Core
} // namespace Morvik
