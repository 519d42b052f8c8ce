#ifndef RIVOLINE_QTSETTINGS_H
#define RIVOLINE_QTSETTINGS_H

#include <QDate>
#include <QDialog>

class QtRivo;

// The configuration dialog: a live preview and the four settings, which reach
// the preview as they are edited. There is no cancel: whatever the preview
// holds when the dialog is destroyed is saved.
class QtSettings : public QDialog
{
    Q_OBJECT

public:
    explicit QtSettings(QWidget *parent = nullptr);
    ~QtSettings() override;

    QtRivo *preview() const { return m_preview; }

private:
    QDate buildDate() const;

    QtRivo *m_preview = nullptr; // owned by the widget tree
};

#endif
