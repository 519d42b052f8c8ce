#ifndef RIVOLINE_QVFLOORSCHEDULE_H
#define RIVOLINE_QVFLOORSCHEDULE_H

// When to shade the floor, for a floor drawn from a cache of its finished
// shading. The plasma changes the floor's picture only with time, and slowly,
// so two screen-sized caches take turns: the front one is shown, while the
// back one is shaded for one single animation time, a band a frame, and
// shown once it is whole and the clock has reached its time.
//
// The promise: the picture shown in a frame is the floor at one time that is
// never later than the frame's clock reading and never more than MaxAgeMs
// before it. A picture is shown for about as long as the next one takes to
// shade, so the number of bands follows the measured duration of the cycles:
// one band more while a cycle stays well inside the budget, one fewer when
// it overran. When the promise would still break (a frame came late, the
// clock jumped), the frame shades the whole back cache at once.
//
// Plain arithmetic on clock readings, no GL: the caller does what a plan says.
class QvFloorSchedule
{
public:
    static constexpr double MaxAgeMs = 300.0;
    static constexpr int MaxBands = 12;
    static constexpr int FirstBands = 4; // then adapted cycle by cycle

    struct Plan
    {
        bool swapFirst = false; // show the finished back cache before filling
        int bands = 1;          // the back cache is shaded in this many bands
        int firstBand = 0;      // shade bands [firstBand, endBand) this frame
        int endBand = 0;
        double time = 0;   // ms: the animation time to shade them for
        bool swapAfter = false; // show the back cache once they are shaded
    };

    // One call per frame, with the frame's clock reading in milliseconds.
    Plan plan(double clockMs);

    // Forgets both caches (a new size, a setting that changes the picture).
    // The next plan shades a whole cache.
    void invalidate();

    bool hasPicture() const { return m_frontValid; }
    // The animation time of the picture on show after the last plan.
    double shownTime() const { return m_frontTime; }
    // The bands of the next cycle.
    int bands() const { return m_bands; }

private:
    void startCycle(double clockMs, bool now);
    void adapt(double cycleMs);

    bool m_frontValid = false;
    double m_frontTime = 0;
    bool m_backActive = false;
    double m_backTime = 0;
    int m_bands = 0; // for the next cycle; 0: not chosen yet
    int m_cycleBands = 1;
    int m_bandsDone = 0;
    double m_cycleStart = 0;
    bool m_cycleTimed = true; // only whole cycles of a band a frame are timed
    double m_cycleMs = 0;  // how long the last timed cycle took; 0 before one
    int m_timedBands = 1;  // the bands of that cycle
    bool m_haveLast = false;
    double m_lastClock = 0;
    double m_frameEstimate = 0;
};

#endif
