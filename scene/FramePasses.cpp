/*
 * Splits frame time into named passes and prints the means when the process exits normally. Each
 * mark closes the stretch since the previous one, adds it to the named pass in one shared book,
 * then may open a GL timer for the stretch that follows. Counting finished frames separately
 * supplies the divisor for the report.
 */
#include "scene/FramePasses.h"

#include <QElapsedTimer>
#include <QOpenGLContext>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const qint64 StartUpMs = 3000;

struct Pass
{
    double wallMs = 0;
    double glMs = 0;
    int glCount = 0;
};

struct Book
{
    QElapsedTimer clock;
    qint64 last = 0;
    int frames = 0;
    std::vector<std::string> order;
    std::map<std::string, Pass> passes;
    // One query object per context, made the first time and reused.
    std::map<QOpenGLContext *, GLuint> queries;
    QOpenGLContext *running = nullptr;

    Book() { clock.start(); }
    ~Book()
    {
        if (frames == 0)
            return;
        std::fprintf(stderr, "frame passes over %d frames (ms a frame: wall with finish; GL timer)\n",
                     frames);
        double wall = 0;
        // The map sorts by name, so this list keeps the passes in the order first booked.
        for (const std::string &name : order) {
            const Pass &p = passes[name];
            wall += p.wallMs;
            // Totals are divided by frames, not by marks: a pass marked twice a frame at 2 ms each
            // shows 4 ms.
            if (p.glCount > 0)
                std::fprintf(stderr, "  %-44s %8.2f  %8.2f\n", name.c_str(), p.wallMs / frames,
                             p.glMs / frames);
            else
                std::fprintf(stderr, "  %-44s %8.2f\n", name.c_str(), p.wallMs / frames);
        }
        std::fprintf(stderr, "  %-44s %8.2f\n", "all", wall / frames);
    }
};

Book &book()
{
    // Built on first use, which also starts the clock that start-up is measured against.
    static Book b;
    return b;
}

} // namespace

void FramePasses::mark(const char *name, bool gl)
{
    Book &b = book();
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (context)
        glFinish();
    const qint64 now = b.clock.nsecsElapsed();
    // Start-up (shaders translated, caches made) is left out.
    if (b.clock.elapsed() > StartUpMs) {
        if (!b.passes.count(name))
            b.order.emplace_back(name);
        Pass &pass = b.passes[name];
        pass.wallMs += (now - b.last) / 1e6;
        if (b.running && b.running == context) {
            glEndQuery(GL_TIME_ELAPSED);
            b.running = nullptr;
            GLuint64 ns = 0;
            glGetQueryObjectui64v(b.queries[context], GL_QUERY_RESULT, &ns);
            pass.glMs += ns / 1e6;
            ++pass.glCount;
        }
    }
    if (b.running && b.running == context) { // during start-up: not booked
        glEndQuery(GL_TIME_ELAPSED);
        b.running = nullptr;
    }
    // A query still open in another context ends when that one is current.
    if (gl && context && !b.running) {
        GLuint &query = b.queries[context];
        if (query == 0)
            glGenQueries(1, &query);
        // This times the pass the next mark will name, so `gl` here governs the following stretch,
        // not the one just booked.
        glBeginQuery(GL_TIME_ELAPSED, query);
        b.running = context;
    }
    // Read afresh rather than reusing `now`, so the query handling above is not charged to the
    // next pass.
    b.last = b.clock.nsecsElapsed();
}

// Uses the same start-up limit as the marks, to keep the divisor in step with the booked time.
void FramePasses::frameDone()
{
    Book &b = book();
    if (b.clock.elapsed() > StartUpMs)
        ++b.frames;
}
