#ifndef RIVOLINE_QTOPENGLCUBEMAP_H
#define RIVOLINE_QTOPENGLCUBEMAP_H

#include <QImage>
#include <QOpenGLTexture>
#include <QRect>
#include <QScopedPointer>
#include <QString>

#include <future>

// A cube-map texture cut from one image laid out as a horizontal cross, four
// faces across and three down. The faces are cut on a worker thread started
// at construction (no GL context needed), while the toolkit creates the
// window and its context, and uploaded later by upload(); upload() and face()
// wait for the cutting to finish.
class QtOpenGLCubeMap : public QOpenGLTexture
{
public:
    explicit QtOpenGLCubeMap(const QString &fileName);
    virtual ~QtOpenGLCubeMap();

    // Creates, sizes and fills the texture. Needs the owning context current.
    void upload();

    enum Face { Back, Bottom, Front, Left, Right, Top };
    // Where a face is cut from an image of the given size; the face size is
    // min(height / 3, width / 4). The right and back faces sit at a half and
    // three quarters of the width, the bottom one at two thirds of the
    // height, which only coincides with the cross for exact 4:3 images.
    static QRect faceRect(Face face, const QSize &imageSize);

    const QImage &face(Face face) const;

private:
    void loadFaces();
    void waitForFaces() const;

    QString m_fileName;
    QScopedPointer<QImage> m_back;   // -Z
    QScopedPointer<QImage> m_bottom; // -Y
    QScopedPointer<QImage> m_front;  // +Z
    QScopedPointer<QImage> m_left;   // -X
    QScopedPointer<QImage> m_right;  // +X
    QScopedPointer<QImage> m_top;    // +Y
    mutable std::future<void> m_loading; // the faces' worker; invalid once joined
};

#endif
