#include "scene/floor/QvFloorSchedule.h"

#include <algorithm>
#include <cmath>

namespace {
// How much of its weight a frame keeps in the fit with every newer one.
const double Keep = 0.95;
// Frames a cycle lasts beyond its bands: they shade nothing, which tells the
// fit a frame's own cost from the shading's.
const int SpareFrames = 2;
} // namespace

void QvFloorSchedule::invalidate()
{
    m_valid = false;
    m_backActive = false;
    m_bandsDone = 0;
    m_cycleBands = MinBands;
    // A new size or setting: the shading costs something else now.
    m_weightSum = m_sumShaded = m_sumShaded2 = m_sumInterval = m_sumProduct = 0;
    m_fitted = false;
    m_measured = false;
    // Nor does the time since the last plan tell what a frame costs: the
    // frames between (drawn the plain way, at another size) were not ours.
    m_haveLast = false;
}

void QvFloorSchedule::setShadingMs(double ms)
{
    m_shadingMs = std::max(0.0, ms);
    m_fitted = true;
    m_measured = true;
}

void QvFloorSchedule::observe(double shaded, double intervalMs)
{
    m_weightSum = Keep * m_weightSum + 1;
    m_sumShaded = Keep * m_sumShaded + shaded;
    m_sumShaded2 = Keep * m_sumShaded2 + shaded * shaded;
    m_sumInterval = Keep * m_sumInterval + intervalMs;
    m_sumProduct = Keep * m_sumProduct + shaded * intervalMs;
    const double meanShaded = m_sumShaded / m_weightSum;
    const double meanInterval = m_sumInterval / m_weightSum;
    const double spread = m_sumShaded2 / m_weightSum - meanShaded * meanShaded;
    if (m_measured) {
        // R as measured; C follows the frames.
    } else if (spread > 1e-9 && spread > 0.02 * meanShaded * meanShaded) {
        // Frames that shaded different shares: the line through them.
        m_shadingMs = std::max(0.0, (m_sumProduct / m_weightSum - meanShaded * meanInterval) / spread);
        m_fitted = true;
    } else if (!m_fitted) {
        // All alike so far: put most of the cost on the shading. Guessed
        // too high, it only gives the first cycles more bands than needed.
        m_shadingMs = shaded > 0 ? meanInterval * 0.8 / meanShaded : 0.0;
    }
    m_baseMs = std::max(0.0, meanInterval - m_shadingMs * meanShaded);
}

double QvFloorSchedule::frameMs(int bands) const
{
    return m_baseMs + m_shadingMs / bands;
}

void QvFloorSchedule::startCycle(double clockMs)
{
    m_backActive = true;
    m_bandsDone = 0;
    m_back = m_from != m_to ? Caches - m_from - m_to : (m_to + 1) % Caches;
    // As many bands as keep a band's share of a frame within ShadeShare of
    // the frame's own cost: on a slow machine, or a large screen, a cycle
    // takes more frames, and each picture is shown longer.
    int bands = MinBands;
    if (m_baseMs > 0)
        bands = int(std::ceil(m_shadingMs / (ShadeShare * m_baseMs)));
    m_cycleBands = std::clamp(bands, MinBands, MaxBands);
    // But a cycle must not last longer than the step its picture may be
    // from the last one, or the pictures fall behind the clock.
    while (m_cycleBands > MinBands
           && (m_cycleBands + SpareFrames + 1) * frameMs(m_cycleBands) > 0.9 * MaxStepMs)
        --m_cycleBands;
    // Due when the cycle's spare frames begin, so that the clock has reached
    // it when the blend towards the picture before it is complete; never
    // further than MaxStepMs from that picture.
    const double due = clockMs + (m_cycleBands + SpareFrames - 1) * frameMs(m_cycleBands);
    m_backTime = std::max(clockMs, std::min(due, m_toTime + MaxStepMs));
}

QvFloorSchedule::Plan QvFloorSchedule::plan(double clockMs)
{
    const double interval = m_haveLast ? clockMs - m_lastClock : 0.0;
    m_lastClockBefore = m_lastClock;
    // A frame that shaded a whole cache, timed on its own, tells nothing of
    // the frames to come but the one-off costs it carried (the driver
    // building the caches' programs on their first use, a wait for GL to
    // finish); taken as a frame's cost, they would put the first cycle's
    // picture seconds ahead, and keep the floor on one picture until then.
    if (m_haveLast && interval > 0 && !(m_lastRestart && m_measured))
        observe(m_lastShaded, interval);
    m_haveLast = true;
    m_lastClock = clockMs;

    // A picture from the future cannot be shown: the clock went back.
    if (m_valid && clockMs < m_toTime)
        m_valid = false;
    if (m_valid) {
        // The blend moves on with the clock, so as to be complete when the
        // clock reaches the time of the picture being shaded, which then
        // takes its place; never by more than MaxWeightStep in one frame.
        if (m_weight < 1 && interval > 0) {
            const double left = m_backActive ? m_backTime - m_lastClockBefore : 0.0;
            const double share = interval >= left ? 1.0 : interval / left;
            m_weight += std::min(MaxWeightStep, (1 - m_weight) * share);
            if (m_weight > 1 - 1e-9)
                m_weight = 1;
        }
        if (m_weight >= 1) {
            m_from = m_to;
            m_fromTime = m_toTime;
        }
        if (m_weight >= 1 && m_backActive && m_bandsDone == m_cycleBands
            && m_backTime <= clockMs) {
            m_to = m_back;
            m_toTime = m_backTime;
            m_weight = 0;
            m_backActive = false;
        }
        // Frames much later than foreseen: what is on show is too old.
        if (clockMs - m_fromTime > MaxAgeMs)
            m_valid = false;
    }

    Plan plan;
    if (!m_valid) {
        // Nothing fit to show: a whole cache for this frame's own time,
        // shown alone.
        m_backActive = false;
        plan.target = m_back = (m_to + 1) % Caches;
        plan.bands = m_cycleBands;
        plan.firstBand = 0;
        plan.endBand = m_cycleBands;
        plan.time = clockMs;
        plan.restart = true;
        m_from = m_to = plan.target;
        m_fromTime = m_toTime = clockMs;
        m_weight = 1;
        m_valid = true;
        m_lastShaded = 1;
        m_lastRestart = true;
    } else if (!m_backActive && m_weightSum == 0) {
        // No frame seen since the caches were forgotten but the one that
        // shaded a whole cache: the cycle waits a frame for what a frame
        // costs, which times its picture, rather than put the picture at
        // a guess.
        plan.target = m_back;
        plan.bands = m_cycleBands;
        m_lastShaded = 0;
        m_lastRestart = false;
    } else {
        if (!m_backActive)
            startCycle(clockMs);
        plan.target = m_back;
        plan.bands = m_cycleBands;
        plan.time = m_backTime;
        plan.firstBand = m_bandsDone;
        plan.endBand = std::min(m_bandsDone + 1, m_cycleBands);
        m_lastShaded = double(plan.endBand - plan.firstBand) / m_cycleBands;
        m_lastRestart = false;
        m_bandsDone = plan.endBand;
    }
    plan.from = m_from;
    plan.to = m_to;
    plan.weight = m_weight;
    return plan;
}
