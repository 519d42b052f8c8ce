#ifndef RIVOLINE_WAYLANDIDLESOURCE_H
#define RIVOLINE_WAYLANDIDLESOURCE_H

#include "idle/IdleSource.h"

struct ext_idle_notification_v1;
struct org_kde_kwin_idle_timeout;
class WaylandSession;

// Idleness from the compositor itself, through the protocol it offers:
// ext-idle-notify-v1 (KWin, sway 1.8 and later, and most others), else KDE's
// older org_kde_kwin_idle (sway 1.7). Both report idleness only where no
// client holds an idle inhibitor on a visible surface.
class WaylandIdleSource : public IdleSource
{
    Q_OBJECT

public:
    enum class Protocol { None, ExtIdleNotify, KdeIdle };

    // The protocol `session` offers, with a seat to watch.
    static Protocol offeredBy(const WaylandSession &session);

    WaylandIdleSource(WaylandSession *session, Protocol protocol, QObject *parent = nullptr);
    ~WaylandIdleSource() override;

    QString name() const override;
    bool start(int delayMs) override;

    // libwayland's callbacks.
    static void onIdled(void *data, ext_idle_notification_v1 *notification);
    static void onResumed(void *data, ext_idle_notification_v1 *notification);
    static void onKdeIdle(void *data, org_kde_kwin_idle_timeout *timeout);
    static void onKdeResumed(void *data, org_kde_kwin_idle_timeout *timeout);

private:
    WaylandSession *m_session;
    Protocol m_protocol;
    void *m_manager = nullptr;
    void *m_seat = nullptr;
    ext_idle_notification_v1 *m_notification = nullptr;
    org_kde_kwin_idle_timeout *m_timeout = nullptr;
};

#endif
