#pragma once
// Small doubles shared by the editor tests.
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/system/IThreadInvoker.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace EditorTests {

// Holds queued commands until the test runs them, as a GUI thread would after the current event.
class CQueueInvoker : public virtual Morvik::System::IThreadInvoker
{
public:
    ~CQueueInvoker() override
    {
        for (auto& entry : m_queue)
            if (entry.owned)
                delete entry.command;
    }
    bool InvokeSync(Morvik::Core::ICommand* command, bool owned) override
    {
        command->Execute();
        if (owned)
            delete command;
        return true;
    }
    bool InvokeAsync(Morvik::Core::ICommand* command, bool owned) override
    {
        m_queue.push_back({command, owned});
        return true;
    }
    // Runs what is queued, in order, including what those calls queue.
    void RunQueued()
    {
        while (!m_queue.empty()) {
            SEntry entry = m_queue.front();
            m_queue.erase(m_queue.begin());
            entry.command->Execute();
            if (entry.owned)
                delete entry.command;
        }
    }
    size_t Queued() const { return m_queue.size(); }

private:
    struct SEntry
    {
        Morvik::Core::ICommand* command;
        bool owned;
    };
    std::vector<SEntry> m_queue;
};

// Counts how often an event fired.
class CCounter : public virtual Morvik::Core::ICommand
{
public:
    void Execute() override { ++count; }
    int count = 0;
};

// piece, count times over.
inline std::string Repeat(const std::string& piece, size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += piece;
    return out;
}

} // namespace EditorTests
