#include "scene/QvFloorSchedule.h"

#include <algorithm>

namespace {
// The age a picture may reach in a steady run; the rest of the limit absorbs
// frames that come later than foreseen.
const double AgeBudgetMs = 0.85 * QvFloorSchedule::MaxAgeMs;
// A cycle is cut short unless the picture on show lasts until its last band.
const double ShowLimitMs = 0.95 * QvFloorSchedule::MaxAgeMs;
// How much of its weight a frame keeps in the fit with every newer one.
const double Keep = 0.8;
} // namespace

void QvFloorSchedule::invalidate()
{
    m_frontValid = false;
    m_backActive = false;
    m_bandsDone = 0;
    m_cycleBands = FirstBands;
    // A new size or setting: the shading costs something else now.
    m_weight = m_sumShaded = m_sumShaded2 = m_sumInterval = m_sumProduct = 0;
    m_fitted = false;
}

void QvFloorSchedule::observe(double shaded, double intervalMs)
{
    m_weight = Keep * m_weight + 1;
    m_sumShaded = Keep * m_sumShaded + shaded;
    m_sumShaded2 = Keep * m_sumShaded2 + shaded * shaded;
    m_sumInterval = Keep * m_sumInterval + intervalMs;
    m_sumProduct = Keep * m_sumProduct + shaded * intervalMs;
    const double meanShaded = m_sumShaded / m_weight;
    const double meanInterval = m_sumInterval / m_weight;
    const double spread = m_sumShaded2 / m_weight - meanShaded * meanShaded;
    if (spread > 1e-4) {
        // Frames that shaded different shares: the line through them.
        m_shadingMs = std::max(0.0, (m_sumProduct / m_weight - meanShaded * meanInterval) / spread);
        m_fitted = true;
    } else if (!m_fitted) {
        // All alike so far: put most of the cost on the shading. Guessed
        // too low, it would keep a slow machine shading whole caches, which
        // never tells the two costs apart; too high, it tries more bands,
        // whose frames then do.
        m_shadingMs = shaded > 0 ? meanInterval * 0.8 / meanShaded : 0.0;
    }
    // Steady frames that all shade the same share cannot tell C from R:
    // R stays as last fitted, and C follows the frames.
    m_baseMs = std::max(0.0, meanInterval - m_shadingMs * meanShaded);
}

double QvFloorSchedule::frameMs(int bands) const
{
    return m_baseMs + m_shadingMs / bands;
}

void QvFloorSchedule::startCycle(double clockMs, bool now)
{
    m_backActive = true;
    m_bandsDone = 0;
    m_cycleStart = clockMs;
    if (now) {
        // As many bands as the last cycle had, all shaded in this frame.
        m_backTime = clockMs;
        return;
    }
    // As many bands as a steady run of such cycles allows: each picture is
    // shown for k frames from about half a frame after its time, and must
    // stay within the budget. Fewer if the picture on show would grow too
    // old before the cycle is whole: it must last at least until the frame
    // of the last band, which then shows the new picture at once.
    const double age = m_frontValid ? clockMs - m_frontTime : 0.0;
    m_cycleBands = 1;
    for (int k = MaxBands; k > 1; --k) {
        const double frame = frameMs(k);
        if ((k - 0.5) * frame <= AgeBudgetMs && age + (k - 2) * frame <= ShowLimitMs) {
            m_cycleBands = k;
            break;
        }
    }
    // Until frames of two different shares have been seen, costs are
    // guesses: try two bands, which tells them apart.
    if (!m_fitted && m_cycleBands == 1)
        m_cycleBands = 2;
    // Due about when its last band is done: aim half a frame before the
    // frame after it, so that it is shown there at an age of about half a
    // frame; or, if the picture on show cannot last that long, half a frame
    // before the frame of the last band, which shows it.
    const double frame = frameMs(m_cycleBands);
    double ahead = std::min(AgeBudgetMs, (m_cycleBands - 0.5) * frame);
    if (age + (m_cycleBands - 1) * frame > ShowLimitMs)
        ahead = std::min(ahead, (m_cycleBands - 1.5) * frame);
    m_backTime = clockMs + std::max(0.0, ahead);
}

QvFloorSchedule::Plan QvFloorSchedule::plan(double clockMs)
{
    if (m_haveLast && clockMs > m_lastClock)
        observe(m_lastShaded, clockMs - m_lastClock);
    m_haveLast = true;
    m_lastClock = clockMs;

    // A picture from the future or from too long ago cannot be shown: the
    // clock jumped, or frames came much later than foreseen.
    if (m_frontValid && (m_frontTime > clockMs || clockMs - m_frontTime > MaxAgeMs))
        m_frontValid = false;
    if (m_backActive && (clockMs < m_cycleStart || clockMs - m_backTime > MaxAgeMs))
        m_backActive = false;

    Plan plan;
    const bool backDone = m_backActive && m_bandsDone == m_cycleBands;
    if (backDone && m_backTime <= clockMs) {
        m_frontValid = true;
        m_frontTime = m_backTime;
        m_backActive = false;
        plan.swapFirst = true;
    }

    if (!m_frontValid) {
        // Nothing fit to show: finish the back cache in this frame, for a
        // time the clock has reached, and show it.
        if (!(m_backActive && m_backTime <= clockMs))
            startCycle(clockMs, true);
        plan.bands = m_cycleBands;
        plan.firstBand = m_bandsDone;
        plan.endBand = m_cycleBands;
        plan.time = m_backTime;
        plan.swapAfter = true;
        m_lastShaded = double(m_cycleBands - m_bandsDone) / m_cycleBands;
        m_frontValid = true;
        m_frontTime = m_backTime;
        m_backActive = false;
        return plan;
    }

    if (!m_backActive)
        startCycle(clockMs, false);
    plan.bands = m_cycleBands;
    plan.time = m_backTime;
    plan.firstBand = m_bandsDone;
    plan.endBand = std::min(m_bandsDone + 1, m_cycleBands);
    m_lastShaded = double(plan.endBand - plan.firstBand) / m_cycleBands;
    m_bandsDone = plan.endBand;
    return plan;
}
