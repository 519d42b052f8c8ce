/*
 * Sums the intervals between readings, each corrected first, so after a pause the scene's time
 * stays behind the clock.
 */
#include "scene/QvSceneClock.h"

double QvSceneClock::advance(double clockMs)
{
    if (!m_started) {
        m_started = true;
        m_lastClock = clockMs;
        m_time = clockMs;
        return m_time;
    }
    // Readings 0, 16 and 5016 give the times 0, 16 and 32.
    double interval = clockMs - m_lastClock;
    m_lastClock = clockMs;
    if (interval < 0)
        interval = 0;
    else if (interval > MaxGapMs)
        interval = m_interval;
    else
        m_interval = interval;
    m_time += interval;
    return m_time;
}
