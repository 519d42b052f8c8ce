#ifndef RIVOLINE_MUTTERIDLESOURCE_H
#define RIVOLINE_MUTTERIDLESOURCE_H

#include "idle/IdleSource.h"

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QTimer>

// Idleness from GNOME's Mutter, which offers no Wayland protocol for it but
// watches on the session bus (org.gnome.Mutter.IdleMonitor): an idle watch
// that fires after the delay without input, then a one-shot watch that
// fires on the next input. Mutter's watches already leave out the time an
// application asked the screen to stay on.
//
// A session bus that goes away is reached again for a few seconds (the
// watches set anew); after that the source is lost. Every call has a short
// timeout; the watches are removed when the source goes.
class MutterIdleSource : public IdleSource
{
    Q_OBJECT

public:
    explicit MutterIdleSource(QObject *parent = nullptr);
    ~MutterIdleSource() override;

    // Whether Mutter's idle monitor answers on the session bus.
    static bool offered();

    QString name() const override;
    bool start(int delayMs) override;

private slots:
    void watchFired(uint id);

private:
    bool connectToBus();
    bool addIdleWatch();
    // Asks for the active watch without waiting for the answer.
    void addActiveWatch();
    QDBusPendingCall removeWatch(uint id);
    void checkBus();

    QDBusConnection m_bus;
    QString m_busName;
    int m_connections = 0;
    qint64 m_delayMs = 0;
    uint m_idleWatch = 0;
    uint m_activeWatch = 0;
    bool m_idle = false;
    // An AddUserActiveWatch is on its way.
    bool m_activePending = false;
    // The last one was refused (said once, until one is set).
    bool m_activeRefused = false;
    QTimer m_busCheck;
    int m_reconnectTries = 0;
};

#endif
