/*
 * Divides the frames counted by the time they took, at least 1000 ms.
 */
#include "app/QvFrameRate.h"

bool QvFrameRate::frame(qint64 ms)
{
    if (m_start < 0) {
        m_start = ms;
        return false;
    }
    ++m_frames;
    const qint64 elapsed = ms - m_start;
    if (elapsed < 1000)
        return false;
    // 30 frames in 1200 ms give 25.
    m_rate = m_frames * 1000.0 / double(elapsed);
    m_start = ms;
    m_frames = 0;
    return true;
}
