#ifndef RIVOLINE_QVFLOORSCHEDULE_H
#define RIVOLINE_QVFLOORSCHEDULE_H

// When to shade the floor, for a floor drawn from caches of its finished
// shading. The plasma changes the floor's picture only with time: its thin
// filaments come and go, moving about half the floor's pixels by more than
// 2/255 in a second of its time, but none by more than about 27/255 however
// long the time. So a picture shaded for one time can stand for the floor
// for some seconds while the next is shaded, a band a frame, into a cache of
// its own, if the floor goes from one picture to the next by small steps.
//
// Three caches take turns. A frame shows a blend of two pictures, "from"
// (time A) and "to" (time B > A), with a weight that moves from 0 to 1 over
// the cycle, while the third cache is shaded for a later time C. When the
// weight has reached 1 and the third picture is whole (and the clock has
// reached C), the pictures move on: "to" becomes "from", the new one
// becomes "to", and the weight starts again at 0. So the floor drifts as the
// plasma does, never in a jump at a change of caches.
//
// The promises, once a picture is there:
//   - both pictures on show are the floor at times the clock has reached,
//     and the older is never more than MaxAgeMs behind the frame's clock;
//   - consecutive pictures are at most MaxStepMs of animation time apart;
//   - between two frames the blend's weight moves by at most
//     MaxWeightStep, so no pixel changes by more than that share of what
//     the plasma changes it in MaxStepMs: 27/255 / 16, under 2/255;
//   - a cycle has at least MinBands bands: once settled, no frame shades a
//     whole cache.
// How long a cycle lasts follows the machine. The schedule learns what a
// frame costs, a base C plus R for each whole cache it shades (fitted to the
// frame intervals it sees and the shares of a cache shaded in them), and
// gives each cycle as many bands (one a frame) as keep a band's share, R/k,
// within ShadeShare of C; a slow machine shows each picture longer.
// Where a promise would still break (a frame came very late, the clock
// jumped, the caches were forgotten) the frame shades a whole cache for its
// own time and shows it alone.
//
// Plain arithmetic on clock readings, no GL: the caller does what a plan says.
class QvFloorSchedule
{
public:
    static constexpr double MaxStepMs = 10000.0;
    static constexpr double MaxAgeMs = 25000.0;
    static constexpr int MinBands = 16; // so also the most frames a weight of 1 takes
    static constexpr double MaxWeightStep = 1.0 / MinBands;
    static constexpr int MaxBands = 96;
    static constexpr double ShadeShare = 0.2;
    static constexpr int Caches = 3;

    struct Plan
    {
        // What to shade this frame: bands [firstBand, endBand) of `bands`
        // equal shares of the cache `target`, for the animation time `time`
        // (ms). Nothing when firstBand == endBand.
        int target = 0;
        int bands = 1;
        int firstBand = 0;
        int endBand = 0;
        double time = 0;
        // What to show once that is done: mix(from, to, weight) of the caches.
        int from = 0;
        int to = 0;
        double weight = 1;
        // The picture shown is a whole cache shaded in this very frame.
        bool restart = false;
    };

    // One call per frame, with the frame's clock reading in milliseconds.
    Plan plan(double clockMs);

    // What the whole shading of a plan with `restart` set was measured to
    // take, ms. From then on R is that, and only C is fitted to the frames:
    // frames that shade the same share all but a few in a cycle tell the two
    // apart only through the machine's noise.
    void setShadingMs(double ms);

    // Forgets the caches (a new size, a setting that changes the picture).
    // The next plan shades a whole cache.
    void invalidate();

    bool hasPicture() const { return m_valid; }
    // Animation times of the two pictures on show after the last plan, and
    // the weight of the second; one time that stands for the blend.
    double fromTime() const { return m_fromTime; }
    double toTime() const { return m_toTime; }
    double weight() const { return m_weight; }
    double shownTime() const { return m_fromTime + m_weight * (m_toTime - m_fromTime); }
    // The bands of the cycle under way, or of the last one.
    int bands() const { return m_cycleBands; }
    // The fitted costs, ms: a frame's own, and a whole shading.
    double baseMs() const { return m_baseMs; }
    double shadingMs() const { return m_shadingMs; }

private:
    void startCycle(double clockMs);
    void observe(double shaded, double intervalMs);
    double frameMs(int bands) const; // foreseen length of a frame shading one of so many bands

    bool m_valid = false;
    int m_from = 0;
    int m_to = 0;
    double m_fromTime = 0;
    double m_toTime = 0;
    double m_weight = 1;

    bool m_backActive = false;
    int m_back = 1;
    double m_backTime = 0;
    int m_cycleBands = MinBands; // of the cycle under way, or the last one
    int m_bandsDone = 0;

    bool m_haveLast = false;
    double m_lastClock = 0;
    double m_lastClockBefore = 0; // the reading before the last
    double m_lastShaded = 0; // share of a whole cache the last planned frame shaded
    bool m_lastRestart = false; // the last planned frame shaded a whole cache for a restart

    // Frames seen, weighted, the latest most: sums of 1, shaded share s,
    // s squared, interval d and s times d; and the costs fitted to them.
    double m_weightSum = 0;
    double m_sumShaded = 0;
    double m_sumShaded2 = 0;
    double m_sumInterval = 0;
    double m_sumProduct = 0;
    double m_baseMs = 0;    // C
    double m_shadingMs = 0; // R
    bool m_fitted = false;
    bool m_measured = false; // R measured, not fitted
};

#endif
