#ifndef RIVOLINE_GRAPHICSSUPPORT_H
#define RIVOLINE_GRAPHICSSUPPORT_H

#include <QCoreApplication>
#include <QString>

class QOpenGLContext;

// What this machine's OpenGL offers, and whether that is enough to draw the
// scene: a desktop OpenGL context of version 2.0 or later with shader
// programs (the floor). Framebuffer objects (core from 3.0, an extension
// before) are wanted but not needed: without them the scene's window draws
// straight into itself, which is then multisampled (4x) itself, and shades
// its floor every frame instead of keeping it in caches, which is slower.
// Only the settings dialog's preview needs them, since the toolkit's GL
// widget renders into one. Found once at start-up, before any scene window
// exists: on a machine without OpenGL 2 a scene window crashes (OpenGL 1.1
// leaves the shader functions null) or never paints (no context at all).
struct GraphicsSupport
{
    Q_DECLARE_TR_FUNCTIONS(GraphicsSupport)

public:
    static constexpr int NeededMajor = 2;
    static constexpr int NeededMinor = 0;

    bool contextMade = false; // false: nothing below was seen
    bool openGLES = false;
    int major = 0;
    int minor = 0;
    bool shaderPrograms = false;
    bool framebufferObjects = false;
    QString version;  // GL_VERSION as the driver gives it
    QString renderer; // GL_RENDERER

    // Makes a context of the default format on an offscreen surface, looks
    // at it and lets it go. Needs the application object; leaves no context
    // current.
    static GraphicsSupport probe();

    // Whether a shader program can be built in `context`, which must be
    // current: the toolkit must offer shader programs, and the context must
    // be OpenGL 2.0 or later. An OpenGL 1.x context may name the shader
    // extensions (the toolkit then says yes) while the functions it calls
    // stay null.
    static bool shaderProgramsUsable(QOpenGLContext *context);

    // The leading "major.minor" of a GL_VERSION string ("4.5 (Compatibility
    // Profile) Mesa 22.3.6", "1.1.0", "OpenGL ES 3.2 ..."). False, leaving
    // the outputs untouched, when there is none.
    static bool parseVersion(const QString &text, int *major, int *minor);

    bool canDrawScene() const;
    // The scene in a widget, as the settings dialog shows it.
    bool canDrawSceneInWidget() const;
    // For the user, where the dialog would show the scene, in the user's
    // language; empty when it can be shown there.
    QString message() const;
    // For Rivoline.log: what was found, as one line with its line end.
    QString logLine() const;
};

#endif
