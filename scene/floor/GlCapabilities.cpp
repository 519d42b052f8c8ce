/*
 * Records each capability's state just before changing it and replays the records on destruction,
 * so overlapping instances must end in reverse order.
 */
#include "scene/floor/GlCapabilities.h"

GlCapabilities::GlCapabilities(QOpenGLFunctions *gl, std::initializer_list<GLenum> capabilities,
                               bool on)
    : m_gl(gl)
{
    for (GLenum capability : capabilities) {
        if (m_count == Most)
            break;
        m_capability[m_count] = capability;
        m_was[m_count] = gl->glIsEnabled(capability);
        ++m_count;
        if (on)
            gl->glEnable(capability);
        else
            gl->glDisable(capability);
    }
}

GlCapabilities::~GlCapabilities()
{
    // Backwards, so that a capability listed twice ends on its first record, the state from before
    // the constructor.
    for (int i = m_count - 1; i >= 0; --i) {
        if (m_was[i])
            m_gl->glEnable(m_capability[i]);
        else
            m_gl->glDisable(m_capability[i]);
    }
}
