#ifndef RIVOLINE_GLCAPABILITIES_H
#define RIVOLINE_GLCAPABILITIES_H

#include <QOpenGLFunctions>

#include <initializer_list>

// Switches GL capabilities on or off for as long as it lives, and then puts
// each back as it was found, not as it is assumed to have been.
class GlCapabilities
{
public:
    GlCapabilities(QOpenGLFunctions *gl, std::initializer_list<GLenum> capabilities, bool on);
    ~GlCapabilities();
    GlCapabilities(const GlCapabilities &) = delete;
    GlCapabilities &operator=(const GlCapabilities &) = delete;

private:
    static constexpr int Most = 8;
    QOpenGLFunctions *m_gl;
    GLenum m_capability[Most] = {};
    GLboolean m_was[Most] = {};
    int m_count = 0;
};

#endif
