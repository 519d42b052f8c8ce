#ifndef RIVOLINE_WAYLANDSESSION_H
#define RIVOLINE_WAYLANDSESSION_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

#include <cstdint>

struct wl_display;
struct wl_interface;
struct wl_registry;
class QSocketNotifier;

// The connection to the session's Wayland compositor, with the globals it
// offers, dispatched from the event loop. libwayland finds the compositor
// (WAYLAND_DISPLAY and the runtime folder) by itself.
class WaylandSession : public QObject
{
    Q_OBJECT

public:
    explicit WaylandSession(QObject *parent = nullptr);
    ~WaylandSession() override;

    // False, with `why`, where no compositor can be reached.
    bool connectToCompositor(QString *why);

    wl_display *display() const { return m_display; }
    // The socket the connection goes through (its path, as the kernel
    // reports it), which names this session.
    QString socketPath() const { return m_socketPath; }

    // The version of the global `interface` on offer, 0 where there is none.
    uint32_t offered(const char *interface) const;
    // Binds the first global of `interface`, at `version` at most.
    void *bind(const wl_interface *interface, uint32_t version) const;

    // Sends what requests are queued.
    void flush();

    // The registry's listener.
    static void onGlobal(void *data, wl_registry *registry, uint32_t name,
                         const char *interface, uint32_t version);
    static void onGlobalRemove(void *data, wl_registry *registry, uint32_t name);

signals:
    // The compositor closed the connection or broke it.
    void lost();

private:
    struct Global
    {
        uint32_t name = 0;
        QByteArray interface;
        uint32_t version = 0;
    };
    void dispatch();

    wl_display *m_display = nullptr;
    wl_registry *m_registry = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    QVector<Global> m_globals;
    QString m_socketPath;
};

#endif
