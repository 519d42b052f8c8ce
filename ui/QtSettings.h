#ifndef RIVOLINE_QTSETTINGS_H
#define RIVOLINE_QTSETTINGS_H

#include "scene/SceneSettings.h"

#include <QDate>
#include <QDialog>

class QFrame;
class QtRivo;

// The configuration dialog: a live preview and the four settings, which reach
// the preview as they are edited. There is no cancel: whatever the preview
// holds when the dialog is destroyed is saved.
//
// On a machine that cannot draw the scene the dialog has no preview: a plain
// panel in its place says why, and the dialog keeps the settings itself,
// read and saved exactly as the preview would.
class QtSettings : public QDialog
{
    Q_OBJECT

public:
    explicit QtSettings(QWidget *parent = nullptr);
    // Without a scene: `noSceneMessage` is the panel's text.
    explicit QtSettings(const QString &noSceneMessage, QWidget *parent = nullptr);
    ~QtSettings() override;

    // Null when the dialog was made without a scene.
    QtRivo *preview() const { return m_preview; }

private:
    QDate buildDate() const;
    QFrame *noScenePanel(const QString &message);

    QtRivo *m_preview = nullptr; // owned by the widget tree
    SceneSettings m_settings;    // the settings when there is no preview
};

#endif
