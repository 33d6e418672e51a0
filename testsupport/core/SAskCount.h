#pragma once

// A stop check's answer for the tests that raise a stop inside a phase: yes from the ask after stopAt on, every ask
// counted. A run that never stops (stopAt INT_MAX) counts the phase's asks; a second run stops in their middle and
// shows how many more asks the work made after the stop. Handed as CStopCheck(SAskCount::Asked, &count).
struct SAskCount
{
    int stopAt;
    int asks = 0;
    static bool Asked(void* context)
    {
        SAskCount& count = *static_cast<SAskCount*>(context);
        return ++count.asks > count.stopAt;
    }
};
