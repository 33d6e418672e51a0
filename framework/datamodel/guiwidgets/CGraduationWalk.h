#pragma once

#include <cstdint>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The positions of a graduation (a grid's lines, a ruler's labels): from an origin, a step added again and
// again in single precision. Far from the origin a float cannot hold every step, so the positions are those
// of the walk, not origin + k * step, and a walk may stop moving. Within one power of two the steps all round
// alike, so a walk passes over such a run of its positions in one move: a view a zoom puts billions of steps
// from the origin is reached at once, at the very positions the walk reaches.
class CGraduationWalk
{
public:
    // Stands at origin (not one of its positions); both finite, the step not 0.
    CGraduationWalk(float origin, float step) : m_position(origin), m_step(step) { }

    // Where the walk stands.
    float GetPosition() const { return m_position; }
    // One step.
    void Step() { m_position += m_step; }
    // Steps until reached(position), which must stay true along the walk once it holds; steps (when given) is
    // how many were taken. False when the walk stops moving first (a step lost in the position's rounding),
    // and it stays where it stopped.
    template <class TReached>
    bool StepUntil(TReached reached, int64_t* steps = nullptr);
    // The positions inside a range: steps once, then on to the first where entered holds (the walk stands
    // there), and counts in inside those from there before left holds (each staying true once it holds).
    // False when the walk stops moving before it leaves the range: short of it (inside 0) or within it.
    template <class TEntered, class TLeft>
    bool FindInside(TEntered entered, TLeft left, int64_t& inside);

private:
    // How many positions after this one lie increment apart (0 when that is not known): those within this
    // position's power of two, a few steps from its ends.
    int64_t RunAhead(double& increment) const;

    float m_position;
    float m_step;
};

template <class TReached>
bool CGraduationWalk::StepUntil(TReached reached, int64_t* steps)
{
    int64_t taken = 0;
    bool moving = true;
    while (!reached(m_position)) {
        const float before = m_position;
        Step();
        ++taken;
        if (m_position == before) {
            moving = false;
            break;
        }
        double increment = 0.0;
        const int64_t run = reached(m_position) ? 0 : RunAhead(increment);
        if (run < 1)
            continue;
        const double start = m_position;
        const auto at = [&](int64_t i) { return float(start + double(i) * increment); };
        // The first position of the run that is reached, or its last one.
        int64_t missed = 0, hit = run;
        if (reached(at(run))) {
            while (hit - missed > 1) {
                const int64_t middle = missed + (hit - missed) / 2;
                (reached(at(middle)) ? hit : missed) = middle;
            }
        }
        m_position = at(hit);
        taken += hit;
    }
    if (steps)
        *steps = taken;
    return moving;
}

template <class TEntered, class TLeft>
bool CGraduationWalk::FindInside(TEntered entered, TLeft left, int64_t& inside)
{
    inside = 0;
    Step();
    if (!StepUntil(entered))
        return false;
    CGraduationWalk end = *this;
    return end.StepUntil(left, &inside);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
