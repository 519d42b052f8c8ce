// Preloaded into the real executable by the soak test (LD_PRELOAD), so that
// the program itself never has to ask GL for errors: every time a GLX context
// stops being current, or its frame is swapped to the screen, the errors it
// has recorded are printed to standard error as "GL error 0x....".
//
// A QOpenGLWidget draws in a context of its own and then switches to its
// window's context to put the frame on screen, so a check at each switch
// sees every frame's errors in the context that made them.
//
// At exit it prints how many frames were swapped to the screen and over how
// long ("gl_error_probe: N frames in S s"), for measuring a saver's pace.
// With GL_PROBE_SKIP_SECONDS set it also prints the intervals between the
// swaps that came that long after the first one, past start-up
// ("gl_error_probe: swap interval M ms mean, D ms median, over N swaps"):
// bench/bench_screen.sh reads that line.

#include <GL/gl.h>
#include <GL/glx.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// GL keeps at most one flag per kind of error; the bound only guards against
// a lost context, which reports itself on every call.
constexpr int MaxErrorsPerCheck = 8;

void reportPendingErrors()
{
    if (glXGetCurrentContext() == nullptr)
        return;
    for (int i = 0; i < MaxErrorsPerCheck; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            break;
        std::fprintf(stderr, "GL error 0x%04x\n", unsigned(error));
    }
}

template<typename Function>
Function realFunction(const char *name)
{
    void *symbol = dlsym(RTLD_NEXT, name);
    if (symbol == nullptr) {
        std::fprintf(stderr, "gl_error_probe: %s not found\n", name);
        std::fflush(stderr);
    }
    return reinterpret_cast<Function>(symbol);
}

long swaps = 0;
std::chrono::steady_clock::time_point firstSwap;
std::chrono::steady_clock::time_point lastSwap;
double skipSeconds = -1; // negative: no intervals kept
std::vector<double> intervalsMs;
std::chrono::steady_clock::time_point previousSwap;

// Says that it is in place, so that a test can tell silence from absence.
__attribute__((constructor)) void announce()
{
    std::fprintf(stderr, "gl_error_probe: loaded\n");
    if (const char *skip = std::getenv("GL_PROBE_SKIP_SECONDS")) {
        skipSeconds = std::atof(skip);
        intervalsMs.reserve(1 << 16);
    }
}

__attribute__((destructor)) void countFrames()
{
    const double seconds = std::chrono::duration<double>(lastSwap - firstSwap).count();
    std::fprintf(stderr, "gl_error_probe: %ld frames in %.2f s\n", swaps, seconds);
    if (skipSeconds >= 0 && !intervalsMs.empty()) {
        double sum = 0;
        for (double ms : intervalsMs)
            sum += ms;
        std::vector<double> sorted = intervalsMs;
        std::sort(sorted.begin(), sorted.end());
        std::fprintf(stderr,
                     "gl_error_probe: swap interval %.2f ms mean, %.2f ms median, over %zu swaps\n",
                     sum / double(intervalsMs.size()), sorted[sorted.size() / 2], sorted.size());
    }
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) Bool glXMakeCurrent(Display *display,
                                                           GLXDrawable drawable,
                                                           GLXContext context)
{
    using Real = Bool (*)(Display *, GLXDrawable, GLXContext);
    static const Real real = realFunction<Real>("glXMakeCurrent");
    reportPendingErrors();
    return real ? real(display, drawable, context) : False;
}

__attribute__((visibility("default"))) Bool glXMakeContextCurrent(Display *display,
                                                                  GLXDrawable draw,
                                                                  GLXDrawable read,
                                                                  GLXContext context)
{
    using Real = Bool (*)(Display *, GLXDrawable, GLXDrawable, GLXContext);
    static const Real real = realFunction<Real>("glXMakeContextCurrent");
    reportPendingErrors();
    return real ? real(display, draw, read, context) : False;
}

__attribute__((visibility("default"))) void glXSwapBuffers(Display *display,
                                                          GLXDrawable drawable)
{
    using Real = void (*)(Display *, GLXDrawable);
    static const Real real = realFunction<Real>("glXSwapBuffers");
    reportPendingErrors();
    if (real)
        real(display, drawable);
    lastSwap = std::chrono::steady_clock::now();
    if (swaps++ == 0)
        firstSwap = lastSwap;
    // Only intervals that begin after the skipped start-up are kept.
    if (skipSeconds >= 0 && swaps > 1
        && std::chrono::duration<double>(previousSwap - firstSwap).count() >= skipSeconds)
        intervalsMs.push_back(
                std::chrono::duration<double, std::milli>(lastSwap - previousSwap).count());
    previousSwap = lastSwap;
}

} // extern "C"
