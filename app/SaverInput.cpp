/*
 * An event filter on the window turns presses and repeated mouse moves into a quit of the event
 * loop.
 */
#include "app/SaverInput.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QWindow>

SaverInput::SaverInput(QWindow *window) : QObject(window)
{
    window->setCursor(QCursor(Qt::BlankCursor));
    window->installEventFilter(this);
}

SaverInput::~SaverInput() = default;

bool SaverInput::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        QCoreApplication::quit();
        break;
    case QEvent::MouseMove:
        // Moves 1 to 11 compare as 0 to 10; the twelfth compares as 11 and quits.
        if (m_moves++ >= ToleratedMoves)
            QCoreApplication::quit();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
