#ifndef RIVOLINE_IDLESOURCE_H
#define RIVOLINE_IDLESOURCE_H

#include <QObject>
#include <QString>

// Where the session says that its user is idle, and back again. The
// compositor decides what counts as input, and whether an application that
// asked for the screen to stay on (a video) keeps the session from idleness.
class IdleSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Its name in the command's lines.
    virtual QString name() const = 0;
    // Asks to hear of every `delayMs` without input from now on.
    virtual bool start(int delayMs) = 0;

signals:
    void idled();
    void resumed();
    // A line for standard error about something the source copes with.
    void said(const QString &line);
    // The source is gone for good: the command ends with `status`, after
    // `line` on standard error.
    void lost(int status, const QString &line);
};

#endif
