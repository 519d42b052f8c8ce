#include "app/QtMain.h"
#include "app/QtPreview.h"
#include "app/RunMode.h"
#include "ui/QtSettings.h"

#ifndef Q_OS_WIN
#include "app/TermSignal.h"
#endif

#include <QApplication>
#include <QList>
#include <QScreen>
#include <QScopedPointer>
#include <QSharedPointer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
#ifndef Q_OS_WIN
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
