#ifndef RIVOLINE_QTSETTINGS_H
#define RIVOLINE_QTSETTINGS_H

#include "scene/QtScene.h"
#include "settings/SceneSettings.h"
#include "settings/SettingsStore.h"

#include <QDate>
#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QtRivo;

// The configuration dialog: a live preview and the four settings, which reach
// the preview as they are edited. It reads the settings from its store when
// made, and there is no cancel: the settings as they stand when the dialog is
// destroyed are saved there. A save that fails says so on standard error and
// leaves the stored files as they were.
//
// On a machine that cannot draw the scene the dialog has no preview: a plain
// panel in its place says why.
class QtSettings : public QDialog
{
    Q_OBJECT

public:
    // `previewLog` takes the preview's shader log (QtScene::setLogSink).
    explicit QtSettings(const SettingsStore &store = SettingsStore(),
                        QtScene::LogSink previewLog = QtScene::LogSink(),
                        QWidget *parent = nullptr);
    // Without a scene: `noSceneMessage` is the panel's text.
    QtSettings(const SettingsStore &store, const QString &noSceneMessage,
               QWidget *parent = nullptr);
    ~QtSettings() override;

    // Null when the dialog was made without a scene.
    QtRivo *preview() const { return m_preview; }

private:
    QtSettings(const SettingsStore &store, const QString &noSceneMessage,
               QtScene::LogSink previewLog, QWidget *parent);
    // The parts of the dialog, made in the order of the focus chain.
    QGroupBox *settingsGroup(const QString &noSceneMessage, QtScene::LogSink previewLog);
    QLabel *tuneLink(QWidget *parent);
    QWidget *buttonBox();
    QFrame *noScenePanel(const QString &message);
    // Shows m_settings in the preview, where it differs.
    void updatePreview();
    QDate buildDate() const;

    SettingsStore m_store;
    SceneSettings m_settings;    // what the controls say, and what is saved
    QtRivo *m_preview = nullptr; // owned by the widget tree; null without a scene
};

#endif
