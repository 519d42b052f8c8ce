#ifndef RIVOLINE_QVSCENECLOCK_H
#define RIVOLINE_QVSCENECLOCK_H

// The scene's animation time, made from readings of a monotonic clock, which
// keeps running while the process is stopped: screen-saver daemons stop their
// saver (SIGSTOP) while an unlock dialog is up, and a machine may sleep. On
// the first frame after such a pause the scene would jump ahead by all of it,
// and the floor's caches would be shaded whole at once and their schedule
// thrown back to its slowest. Instead the scene goes on where it stopped: an
// interval between two readings longer than MaxGapMs counts as the ordinary
// interval before it, so everything that follows the clock sees one more
// ordinary frame. Frames that are merely slow are counted as they are.
class QvSceneClock
{
public:
    static constexpr double MaxGapMs = 1000.0;
    // Counted for a pause before any ordinary interval was seen: one tick of
    // the scene's animation timer.
    static constexpr double FirstIntervalMs = 25.0;

    // One reading per frame, in milliseconds; returns the scene's time. The
    // first reading is the scene's time as it is. A reading below the last
    // one (a restarted clock) advances nothing: the scene's time never goes
    // back. Every call is an interval of its own, so a frame calls it once
    // and asks time() as often as it likes.
    double advance(double clockMs);
    // The scene's time as of the last advance(); 0 before the first.
    double time() const { return m_time; }

private:
    bool m_started = false;
    double m_lastClock = 0;
    double m_time = 0;
    double m_interval = FirstIntervalMs; // the last ordinary interval
};

#endif
