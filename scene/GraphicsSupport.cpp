/*
 * Finds out what OpenGL the machine gives a default context and turns the answer into decisions
 * and texts. The probe fills a plain record once, and the later questions read only that record,
 * so they need no context. Two nested tests sit at the centre: drawing the scene at all, and
 * drawing it in a widget, which also takes framebuffer objects. The user's message and the log
 * line both choose their wording by these tests, so a changed requirement has to be carried into
 * the texts too.
 */
#include "scene/GraphicsSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QRegularExpression>

namespace {

QString glString(QOpenGLFunctions *gl, GLenum name)
{
    // Null when GL can't answer; the empty string returned then holds no version number, which
    // sends contextVersion to the context's format instead.
    const GLubyte *text = gl->glGetString(name);
    // Kept to one line in the log, whatever the driver puts in.
    return text ? QString::fromLatin1(reinterpret_cast<const char *>(text)).simplified()
                : QString();
}

// What the driver says beats what the toolkit asked for.
void contextVersion(QOpenGLContext *context, int *major, int *minor)
{
    // Relies on parseVersion writing both numbers or neither, so major and minor come from the
    // same source.
    if (!GraphicsSupport::parseVersion(glString(context->functions(), GL_VERSION), major, minor)) {
        *major = context->format().majorVersion();
        *minor = context->format().minorVersion();
    }
}

} // namespace

GraphicsSupport GraphicsSupport::probe()
{
    // The defaults already describe a machine without OpenGL, so both early returns below can hand
    // this back as it is.
    GraphicsSupport found;
    QOpenGLContext context;
    if (!context.create())
        return found;
    // Made after the context so that it can take the format the context really got; the two must
    // be compatible for makeCurrent to work.
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return found;

    QOpenGLFunctions *gl = context.functions();
    // Set only once the context is current, since the queries that follow depend on that.
    found.contextMade = true;
    found.openGLES = context.isOpenGLES();
    found.version = glString(gl, GL_VERSION);
    found.renderer = glString(gl, GL_RENDERER);
    contextVersion(&context, &found.major, &found.minor);
    found.shaderPrograms = QOpenGLShaderProgram::hasOpenGLShaderPrograms(&context);
    found.framebufferObjects = gl->hasOpenGLFeature(QOpenGLFunctions::Framebuffers);
    context.doneCurrent();
    return found;
}

bool GraphicsSupport::shaderProgramsUsable(QOpenGLContext *context)
{
    if (!context || !QOpenGLShaderProgram::hasOpenGLShaderPrograms(context))
        return false;
    // The toolkit's yes isn't enough: a 1.4 context naming the shader extensions gets this far and
    // is turned down by its major version. The 2 below is separate from NeededMajor, so raising
    // one leaves the other.
    int major = 0, minor = 0;
    contextVersion(context, &major, &minor);
    return major >= 2;
}

bool GraphicsSupport::parseVersion(const QString &text, int *major, int *minor)
{
    // Not anchored, so text before the number, as in "OpenGL ES 3.2", is skipped; the first match
    // wins, which keeps a driver's own version later in the string out of it.
    static const QRegularExpression number(QStringLiteral("(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return false;
    *major = match.captured(1).toInt();
    *minor = match.captured(2).toInt();
    return true;
}

bool GraphicsSupport::canDrawScene() const
{
    // The minor number counts only when the major ones are equal: 3.0 passes by its major, 2.0 by
    // its minor, 1.5 fails both ways.
    const bool recentEnough = major > NeededMajor || (major == NeededMajor && minor >= NeededMinor);
    return contextMade && !openGLES && recentEnough && shaderPrograms;
}

bool GraphicsSupport::canDrawSceneInWidget() const
{
    return canDrawScene() && framebufferObjects;
}

QString GraphicsSupport::message() const
{
    if (canDrawSceneInWidget())
        return QString();
    const QString needed = QStringLiteral("%1.%2").arg(NeededMajor).arg(NeededMinor);
    const QString offered = QStringLiteral("%1%2.%3")
                                    .arg(openGLES ? QStringLiteral("ES ") : QString())
                                    .arg(major)
                                    .arg(minor);
    // Reached only when the widget test failed, so framebuffer objects are the one thing lacking
    // here.
    if (canDrawScene())
        //: %1 the version of OpenGL found, as "3.1" or "ES 3.2"
        return tr("This computer's graphics cannot show the scene here: its OpenGL %1 has no "
                  "framebuffer objects (OpenGL 3.0 has them, earlier versions as an extension), "
                  "which this preview needs. The screen saver draws the scene without them, more "
                  "slowly.")
                .arg(offered);
    // The order of the tests below matters. Without a context the version is still 0.0, which
    // would count as old, and ES 3.2 passes the number test though it is no desktop OpenGL. What
    // falls through all three lacks only shader programs.
    const bool oldVersion = major < NeededMajor || (major == NeededMajor && minor < NeededMinor);
    // Whole sentences, so that each language can order its own.
    if (!contextMade)
        //: %1 the version of OpenGL needed, as "2.0"
        return tr("This computer's graphics cannot draw the scene: it offers no OpenGL, the scene "
                  "needs OpenGL %1. The screen saver shows a black screen instead.")
                .arg(needed);
    if (openGLES)
        //: %1 the version found, as "ES 3.2"; %2 the version needed, as "2.0"
        return tr("This computer's graphics cannot draw the scene: it offers OpenGL %1, the scene "
                  "needs desktop OpenGL %2. The screen saver shows a black screen instead.")
                .arg(offered, needed);
    if (oldVersion)
        //: %1 the version found, as "1.1"; %2 the version needed, as "2.0"
        return tr("This computer's graphics cannot draw the scene: it offers OpenGL %1, the scene "
                  "needs %2. The screen saver shows a black screen instead.")
                .arg(offered, needed);
    //: %1 the version found, as "2.1"
    return tr("This computer's graphics cannot draw the scene: its OpenGL %1 has no shader "
              "programs, which the scene needs. The screen saver shows a black screen instead.")
            .arg(offered);
}

QString GraphicsSupport::logLine() const
{
    const QString needs = QStringLiteral("the scene needs OpenGL %1.%2 with shader programs, and "
                                         "framebuffer objects (OpenGL 3.0, or an extension "
                                         "before it) to be drawn fast and shown in the settings "
                                         "dialog")
                                  .arg(NeededMajor)
                                  .arg(NeededMinor);
    const QString outcome = canDrawSceneInWidget()
            ? QStringLiteral("the scene is drawn")
            : canDrawScene() ? QStringLiteral("the scene is drawn straight into its windows, "
                                              "the floor shaded every frame, and the settings "
                                              "dialog shows no preview")
                             : QStringLiteral("the screen is blanked in black instead");
    // The version, renderer and yes/no fields hold only defaults here, so they are left out of the
    // line.
    if (!contextMade)
        return QStringLiteral("No OpenGL context could be made; %1; %2.\n").arg(needs, outcome);
    const auto yesNo = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
    // The three single calls fill %1 to %3; the last call fills %4 to %9 in one pass, so a percent
    // sign and digit in the driver's text is not taken for a place marker.
    return QStringLiteral("OpenGL %1%2.%3 (version \"%4\", renderer \"%5\"), shader programs: %6, "
                          "framebuffer objects: %7; %8; %9.\n")
            .arg(openGLES ? QStringLiteral("ES ") : QString())
            .arg(major)
            .arg(minor)
            .arg(version, renderer, yesNo(shaderPrograms), yesNo(framebufferObjects), needs,
                 outcome);
}
