#include "scene/QvFloorSchedule.h"

#include <algorithm>
#include <cmath>

namespace {
// The age a picture may reach in a steady run; the rest of the limit absorbs
// frames that come later than the last cycle's.
const double AgeBudgetMs = 0.85 * QvFloorSchedule::MaxAgeMs;
} // namespace

void QvFloorSchedule::invalidate()
{
    m_frontValid = false;
    m_backActive = false;
    m_bandsDone = 0;
    m_bands = 0;
    m_cycleMs = 0;
    m_timedBands = 1;
}

void QvFloorSchedule::startCycle(double clockMs, bool now)
{
    if (m_bands == 0)
        m_bands = FirstBands;
    m_backActive = true;
    m_bandsDone = 0;
    m_cycleBands = m_bands;
    m_cycleStart = clockMs;
    m_cycleTimed = !now;
    if (now) {
        m_backTime = clockMs;
        return;
    }
    // A frame of the last cycle, or before any, a frame that shaded
    // everything: k bands cost each at most its frames' worth over k.
    const double wholeMs = m_cycleMs > 0 ? m_cycleMs : m_frameEstimate;
    // The picture on show must last until this cycle is whole: after a
    // frame that shaded everything it is older than usual, so the cycle
    // takes fewer bands.
    const double age = m_frontValid ? clockMs - m_frontTime : 0.0;
    while (m_cycleBands > 1
           && age + (m_cycleBands - 1) * wholeMs / m_cycleBands > 0.95 * MaxAgeMs)
        --m_cycleBands;
    // Shaded over the next frames, the cache is due about when its last band
    // is done: aim its time half a frame before that, so that it is shown in
    // the frame after it is whole, at an age of about half a frame. Before
    // the first timed cycle this guess is on the early side: early means an
    // older picture, never one from the future.
    const double frameMs = m_cycleMs > 0 ? m_cycleMs / m_timedBands : wholeMs / m_cycleBands;
    m_backTime = clockMs + std::min(AgeBudgetMs, (m_cycleBands - 0.5) * frameMs);
}

void QvFloorSchedule::adapt(double cycleMs)
{
    // A cycle of k bands at f ms a frame lasts D = k f, and its picture is
    // shown from the frame after it until the next one is whole, reaching
    // an age of about D - f/2. With a base cost C a frame and R ms for a
    // whole shading, f = C + R/k: one band more lengthens a cycle by C,
    // which is less than f. Try one more while even that would keep the
    // age inside the limit; after a cycle whose pictures grew older than
    // the budget, cut the bands in proportion.
    m_cycleMs = cycleMs;
    m_timedBands = m_cycleBands;
    const double frameMs = cycleMs / m_cycleBands;
    const double age = cycleMs - frameMs / 2;
    if (age > AgeBudgetMs)
        m_bands = std::max(1, std::min(m_cycleBands - 1, int(m_cycleBands * AgeBudgetMs / age)));
    else if (cycleMs + frameMs / 2 <= 0.95 * MaxAgeMs)
        m_bands = std::min(MaxBands, m_cycleBands + 1);
}

QvFloorSchedule::Plan QvFloorSchedule::plan(double clockMs)
{
    if (m_haveLast && clockMs > m_lastClock) {
        // Rises at once and falls gently: one slow frame is a warning, one
        // fast frame is no promise.
        const double interval = clockMs - m_lastClock;
        m_frameEstimate = interval > m_frameEstimate
                ? interval
                : 0.75 * m_frameEstimate + 0.25 * interval;
    }
    m_haveLast = true;
    m_lastClock = clockMs;

    // A picture from the future or from too long ago cannot be shown: the
    // clock jumped, or frames came much later than estimated.
    if (m_frontValid && (m_frontTime > clockMs || clockMs - m_frontTime > MaxAgeMs))
        m_frontValid = false;
    if (m_backActive && (clockMs < m_cycleStart || clockMs - m_backTime > MaxAgeMs))
        m_backActive = false;

    const bool backDone = m_backActive && m_bandsDone == m_cycleBands;
    if (backDone && m_cycleTimed) {
        // The frame after the last band: the cycle is over.
        m_cycleTimed = false;
        adapt(clockMs - m_cycleStart);
    }

    Plan plan;
    if (backDone && m_backTime <= clockMs) {
        m_frontValid = true;
        m_frontTime = m_backTime;
        m_backActive = false;
        plan.swapFirst = true;
    }

    if (!m_frontValid) {
        // Nothing fit to show: finish the back cache in this frame, for a
        // time the clock has reached, and show it. A cycle cut short like
        // this was too long: judge it by the pace of its bands so far.
        if (m_backActive && m_cycleTimed)
            adapt((clockMs - m_cycleStart) * m_cycleBands / std::max(1, m_bandsDone));
        if (!(m_backActive && m_backTime <= clockMs))
            startCycle(clockMs, true);
        plan.bands = m_cycleBands;
        plan.firstBand = m_bandsDone;
        plan.endBand = m_cycleBands;
        plan.time = m_backTime;
        plan.swapAfter = true;
        m_frontValid = true;
        m_frontTime = m_backTime;
        m_backActive = false;
        m_cycleTimed = false;
        return plan;
    }

    if (!m_backActive)
        startCycle(clockMs, false);
    plan.bands = m_cycleBands;
    plan.time = m_backTime;
    plan.firstBand = m_bandsDone;
    plan.endBand = std::min(m_bandsDone + 1, m_cycleBands);
    m_bandsDone = plan.endBand;
    return plan;
}
