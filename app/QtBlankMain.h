#ifndef RIVOLINE_QTBLANKMAIN_H
#define RIVOLINE_QTBLANKMAIN_H

#include <QRasterWindow>

class PreviewHost;

// The scene's window on a machine that cannot draw the scene, painted black
// so that the screen or the host's window is still blanked: in the same two
// roles as QtMain, with the same rules (SaverInput, PreviewHost).
class QtBlankMain : public QRasterWindow
{
    Q_OBJECT

public:
    // The saver's: whoever shows it gives it its screen and geometry.
    QtBlankMain();
    // The preview: `host` sizes it once it takes it.
    explicit QtBlankMain(const PreviewHost &host);
    ~QtBlankMain() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif
