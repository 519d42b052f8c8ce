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
// shade, k frames for k bands, so the more bands the cheaper a frame but the
// older the picture gets. The schedule learns what a frame costs, a base C
// plus R for each whole cache it shades (fitted to the frame intervals it
// sees and the shares of a cache shaded in them), and gives each cycle as
// many bands as keep the picture within the budget at the frames' foreseen
// length C + R/k. Where the picture on show would grow too old before the
// next one is whole (after a frame that shaded a whole cache, say), the frame
// of the last band shows the new picture at once. When the promise would
// still break (a frame came late, the clock jumped), the frame shades what is
// left of the back cache at once, or all of it for its own time.
//
// Plain arithmetic on clock readings, no GL: the caller does what a plan says.
class QvFloorSchedule
{
public:
    static constexpr double MaxAgeMs = 300.0;
    static constexpr int MaxBands = 12;
    static constexpr int FirstBands = 4; // the first whole shading's; then fitted cycle by cycle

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
    // The bands of the cycle under way, or of the last one.
    int bands() const { return m_cycleBands; }

private:
    void startCycle(double clockMs, bool now);
    void observe(double shaded, double intervalMs);
    double frameMs(int bands) const; // foreseen length of a frame shading one of so many bands

    bool m_frontValid = false;
    double m_frontTime = 0;
    bool m_backActive = false;
    double m_backTime = 0;
    int m_cycleBands = FirstBands; // of the cycle under way, or the last one
    int m_bandsDone = 0;
    double m_cycleStart = 0;
    bool m_haveLast = false;
    double m_lastClock = 0;
    double m_lastShaded = 0; // share of a whole cache the last planned frame shaded

    // Frames seen, weighted, the latest most: sums of 1, shaded share s,
    // s squared, interval d and s times d; and the costs fitted to them.
    double m_weight = 0;
    double m_sumShaded = 0;
    double m_sumShaded2 = 0;
    double m_sumInterval = 0;
    double m_sumProduct = 0;
    double m_baseMs = 0;    // C
    double m_shadingMs = 0; // R
    bool m_fitted = false;
};

#endif
