#ifndef RIVOLINE_QVFRAMERATE_H
#define RIVOLINE_QVFRAMERATE_H

#include <QtGlobal>

// The frame rate of the last whole second, as the daemons' savers show it:
// the frames shown since the second began, divided by its length.
class QvFrameRate
{
public:
    // A frame was shown at `ms` (milliseconds of a steady clock). True when
    // a second has ended, so that rate() has a new value.
    bool frame(qint64 ms);
    // Frames per second of the last second; negative until one has ended.
    double rate() const { return m_rate; }

private:
    qint64 m_start = -1; // ms of the frame that began this second
    int m_frames = 0;    // shown since then
    double m_rate = -1;
};

#endif
