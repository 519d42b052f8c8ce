#include "app/QtMain.h"
#include "app/QtPreview.h"
#include "app/RunMode.h"
#include "ui/QtSettings.h"

#ifndef Q_OS_WIN
#include "app/TermSignal.h"
#endif

#include <QApplication>
#include <QFileInfo>
#include <QList>
#include <QScreen>
#include <QWindow>
#include <QScopedPointer>
#include <QSharedPointer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
#ifndef Q_OS_WIN
    // On Windows the toolkit names the application after the executable
    // without its extension ("Rivoline" for Rivoline.scr); elsewhere it keeps
    // the extension. Name it the same everywhere.
    QCoreApplication::setApplicationName(
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    quitOnTerminationSignals();
#endif

    const RunRequest request = runRequest(QCoreApplication::arguments());
    switch (request.mode) {
    case RunMode::Saver: {
        QList<QSharedPointer<QtMain>> windows;
        {
            const QList<QScreen *> screens = QGuiApplication::screens();
            for (QScreen *screen : screens) {
                QSharedPointer<QtMain> window(new QtMain(nullptr));
                windows.append(window);
                // Screens that are not parts of one virtual desktop (separate
                // X screens) all start at (0, 0): the geometry alone cannot
                // tell them apart, so name the screen as well.
                window->winId();
                window->windowHandle()->setScreen(screen);
                window->setGeometry(screen->geometry());
                window->showFullScreen();
            }
        }
        return application.exec();
    }
    case RunMode::Preview: {
        QScopedPointer<QtPreview> preview(new QtPreview(request.hostHandle, nullptr));
        preview->show();
        return application.exec();
    }
    case RunMode::Settings:
        break;
    }

    QScopedPointer<QtSettings> settings(new QtSettings(nullptr));
    settings->show();
    return application.exec();
}
