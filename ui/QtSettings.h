#ifndef RIVOLINE_QTSETTINGS_H
#define RIVOLINE_QTSETTINGS_H

#include "settings/SettingsStore.h"

#include <QDate>
#include <QDialog>

class QFrame;
class QtRivo;

// The configuration dialog: a live preview and the four settings, which reach
// the preview as they are edited. It reads the settings from its store when
// made, and there is no cancel: whatever the preview holds when the dialog is
// destroyed is saved there. A save that fails says so on standard error and
// leaves the stored files as they were.
//
// On a machine that cannot draw the scene the dialog has no preview: a plain
// panel in its place says why, and the dialog keeps the settings itself.
class QtSettings : public QDialog
{
    Q_OBJECT

public:
    explicit QtSettings(const SettingsStore &store = SettingsStore(), QWidget *parent = nullptr);
    // Without a scene: `noSceneMessage` is the panel's text.
    QtSettings(const SettingsStore &store, const QString &noSceneMessage,
               QWidget *parent = nullptr);
    ~QtSettings() override;

    // Null when the dialog was made without a scene.
    QtRivo *preview() const { return m_preview; }

private:
    QDate buildDate() const;
    QFrame *noScenePanel(const QString &message);

    SettingsStore m_store;
    QtRivo *m_preview = nullptr; // owned by the widget tree
    SceneSettings m_settings;    // the settings when there is no preview
};

#endif
