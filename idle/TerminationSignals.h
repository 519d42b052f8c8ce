#ifndef RIVOLINE_TERMINATIONSIGNALS_H
#define RIVOLINE_TERMINATIONSIGNALS_H

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP as a signal of the event loop, so that the
// command can end its saver before it goes (a session that logs out, or
// rivoline-idle --stop). A signal the process was started with ignored
// stays ignored.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);

signals:
    void received();

private:
    QSocketNotifier *m_notifier = nullptr;
};

#endif
