#pragma once
// A modal pump for the offscreen desktop that does what a person would, one
// step per turn, till the run ends or the steps run out.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/IModalPump.h"
#include "platform/desktop/Window.h"

class CScriptedPump : public Platform::Desktop::IModalPump
{
public:
    CScriptedPump() = default;
    CScriptedPump(const CScriptedPump&) = delete;
    CScriptedPump& operator=(const CScriptedPump&) = delete;
    // A step that never ran holds checks that were never made: the test fails.
    ~CScriptedPump() override
    {
        if (!m_steps.empty())
            ADD_FAILURE() << m_steps.size() << " scripted step(s) never ran: the modal run ended before them";
    }

    // Adds a step.
    CScriptedPump& Then(std::function<void()> step)
    {
        m_steps.push_back(std::move(step));
        return *this;
    }
    // Adds a pointer move.
    CScriptedPump& Move(Platform::Desktop::Point screen)
    {
        return Then([screen] { Platform::Desktop::Desktop::Get().MouseMove(screen); });
    }
    // Adds a click.
    CScriptedPump& Click(Platform::Desktop::Point screen)
    {
        return Then([screen] { Platform::Desktop::Desktop::Get().Click(screen); });
    }
    // Adds a key press and release.
    CScriptedPump& Key(int32_t keyCode, char16_t character)
    {
        return Then([keyCode, character] { Platform::Desktop::Desktop::Get().PressKey(keyCode, character); });
    }
    // Adds a press and release of a named key.
    CScriptedPump& Key(const char* name)
    {
        return Then([key = std::string(name)] { Platform::Desktop::Desktop::Get().PressKey(key.c_str()); });
    }
    // Adds typing the text.
    CScriptedPump& Type(std::string text)
    {
        return Then([text] { Platform::Desktop::Desktop::Get().Type(text); });
    }
    // Whether every step has run.
    bool Finished() const { return m_steps.empty(); }

    bool Serves(const Platform::Desktop::Window& window) const override { return (m_kinds >> window.GetKind()) & 1u; }

    void Pump(const std::function<bool()>& ended) override
    {
        ++m_runs;
        while (!ended() && !m_steps.empty()) {
            const std::function<void()> step = m_steps.front();
            m_steps.pop_front();
            step();
        }
    }

    // How many modal runs waited in the pump.
    int m_runs = 0;
    // The window kinds whose runs wait in the pump (a bit per kind).
    uint32_t m_kinds = ~0u;

private:
    std::deque<std::function<void()>> m_steps;
};
