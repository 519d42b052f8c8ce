#include "scene/QtOpenGLCubeMap.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>

#include <system_error>

QtOpenGLCubeMap::QtOpenGLCubeMap(const QString &fileName)
    : QOpenGLTexture(QOpenGLTexture::TargetCubeMap), m_fileName(fileName)
{
    // Decoding and cutting the picture takes tens of milliseconds; on its own
    // thread it overlaps the toolkit's window and context set-up instead of
    // delaying the first frame. Should no thread be available, it runs here.
    try {
        m_loading = std::async(std::launch::async, [this] { loadFaces(); });
    } catch (const std::system_error &) {
        loadFaces();
    }
}

QtOpenGLCubeMap::~QtOpenGLCubeMap()
{
    waitForFaces();
    m_top.reset();
    m_right.reset();
    m_left.reset();
    m_front.reset();
    m_bottom.reset();
    m_back.reset();
}

QRect QtOpenGLCubeMap::faceRect(Face face, const QSize &imageSize)
{
    const int w = imageSize.width();
    const int h = imageSize.height();
    const int s = qMin(h / 3, w / 4);
    switch (face) {
    case Left:
        return QRect(0, s, s, s);
    case Front:
        return QRect(s, s, s, s);
    case Right:
        return QRect(w / 2, s, s, s);
    case Back:
        return QRect((3 * w) / 4, s, s, s);
    case Top:
        return QRect(s, 0, s, s);
    case Bottom:
        return QRect(s, (2 * h) / 3, s, s);
    }
    return QRect();
}

void QtOpenGLCubeMap::waitForFaces() const
{
    if (m_loading.valid())
        m_loading.get();
}

const QImage &QtOpenGLCubeMap::face(Face face) const
{
    waitForFaces();
    switch (face) {
    case Back:
        return *m_back;
    case Bottom:
        return *m_bottom;
    case Front:
        return *m_front;
    case Left:
        return *m_left;
    case Right:
        return *m_right;
    case Top:
        break;
    }
    return *m_top;
}

void QtOpenGLCubeMap::loadFaces()
{
    const QImage source = QImage(m_fileName).convertToFormat(QImage::Format_RGB32);
    const struct
    {
        Face face;
        QScopedPointer<QImage> &image;
    } faces[] = { { Back, m_back }, { Bottom, m_bottom }, { Front, m_front },
                  { Left, m_left }, { Right, m_right },   { Top, m_top } };

    for (const auto &f : faces) {
        const QRect from = faceRect(f.face, source.size());
        f.image.reset(new QImage(from.size(), QImage::Format_RGB32));
        if (from.isEmpty())
            continue; // unreadable image: empty faces, nothing to paint
        QPainter painter(f.image.data());
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(from.size())), source, QRectF(from));
    }
}

void QtOpenGLCubeMap::upload()
{
    waitForFaces();
    setSize(m_front->width(), m_front->height(), 1);
    setFormat(QOpenGLTexture::RGBAFormat);
    allocateStorage();
    setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
    setWrapMode(QOpenGLTexture::ClampToEdge);
    if (!isStorageAllocated() || m_front->isNull())
        return;

    // QOpenGLTexture::setData() uploads single cube faces through the EXT
    // direct-state-access entry points, which Mesa rejects for face targets
    // (the texture would stay black). Plain glTexSubImage2D on the bound
    // texture works everywhere.
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    const struct
    {
        GLenum target;
        const QImage *image;
    } uploads[] = { { GL_TEXTURE_CUBE_MAP_NEGATIVE_X, m_left.data() },
                    { GL_TEXTURE_CUBE_MAP_POSITIVE_X, m_right.data() },
                    { GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, m_bottom.data() },
                    { GL_TEXTURE_CUBE_MAP_POSITIVE_Y, m_top.data() },
                    { GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, m_back.data() },
                    { GL_TEXTURE_CUBE_MAP_POSITIVE_Z, m_front.data() } };

    bind();
    // The toolkit sets S and T only; clamp the third direction as well.
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4); // RGB32 scanlines are 4-byte aligned
    for (const auto &u : uploads)
        gl->glTexSubImage2D(u.target, 0, 0, 0, u.image->width(), u.image->height(), GL_BGRA,
                            GL_UNSIGNED_BYTE, u.image->constBits());
    release();
}
