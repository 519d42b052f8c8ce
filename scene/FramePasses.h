#ifndef RIVOLINE_FRAMEPASSES_H
#define RIVOLINE_FRAMEPASSES_H

// Where a frame's time goes, pass by pass: only in a measuring build
// (cmake -DRIVOLINE_FRAME_PASSES=ON), never in what users get.
//
// Each mark ends the pass that ran since the previous mark: it finishes the
// GL work queued so far (llvmpipe renders only when made to) and books the
// wall time since the previous mark under the pass's name; in the scene's
// own context a GL_TIME_ELAPSED query around the pass is booked as well.
// The finishing costs some of the overlap the frame would otherwise have, so
// the passes add up to a little more than a frame without them. At exit
// the means per frame are printed to standard error.
#ifdef RIVOLINE_FRAME_PASSES
namespace FramePasses {
// Ends the pass running since the last mark and names it; `gl` says whether
// the scene's context is current (then the pass is also timed by GL).
void mark(const char *pass, bool gl = true);
// The frame is on screen: counts it.
void frameDone();
} // namespace FramePasses
#define RIVOLINE_PASS(name) FramePasses::mark(name)
#define RIVOLINE_PASS_NO_GL(name) FramePasses::mark(name, false)
#else
#define RIVOLINE_PASS(name) ((void)0)
#define RIVOLINE_PASS_NO_GL(name) ((void)0)
#endif

#endif
