#include "app/HostWindow.h"
#include "app/NoDisplay.h"
#include "app/PreviewHost.h"
#include "app/QtBlankMain.h"
#include "app/QtMain.h"
#include "app/RunMode.h"
#include "app/SaverPriority.h"
#include "app/SaverScreens.h"
#include "app/Translations.h"
#include "scene/GraphicsSupport.h"
#include "scene/Resources.h"
#include "settings/LogFile.h"
#include "settings/SceneOptions.h"
#include "settings/SettingsStore.h"
#include "settings/Warnings.h"
#include "ui/QtSettings.h"

#ifndef Q_OS_WIN
#include "app/TermSignal.h"
#endif

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QScopedPointer>

int main(int argc, char *argv[])
{
    SaverPriority::yieldForRun(argc, argv);
    NoDisplay::watch();
    QApplication application(argc, argv);
    NoDisplay::unwatch();
    SaverPriority::raiseWhenQuitting();
    // The name the dialog shows. Elsewhere the toolkit keeps the extension;
    // on Windows it takes the path as the host spelled it, which can be an
    // upper-case short name ("RIVOLINE.SCR" from the registry). The canonical
    // path has the file's own spelling.
    QCoreApplication::setApplicationName(
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
#ifndef Q_OS_WIN
    quitOnTerminationSignals();
#endif
    // Before any window: the dialog's texts and the toolkit's (the colour
    // dialog, OK) in the user's language. The saver draws no text, but the
    // lookup costs next to nothing.
    installTranslations(chooseLanguage(QLocale::system().uiLanguages(), shippedLanguages()));

    const RunRequest request = runRequest(QCoreApplication::arguments());
    if (request.mode == RunMode::Preview && !HostWindow::canEmbed()) {
        // No host's window will ever be found: say so at once rather than
        // wait for one.
        Warnings::print(QStringLiteral("the preview cannot be shown in another program's "
                                           "window with the toolkit's \"%1\" platform")
                                    .arg(QGuiApplication::platformName()));
        return 0;
    }

    // Decided once, before any scene window exists: where OpenGL 2 is
    // missing, a scene window crashes or never paints, so the windows stay
    // black instead and the dialog says why. Without framebuffer objects
    // the saver's windows still draw the scene, but the dialog's widget
    // cannot.
    const GraphicsSupport graphics = GraphicsSupport::probe();
    const bool scene = graphics.canDrawScene();
    const SettingsPlaces places;
    const SettingsStore store(places);
    const LogFile log(places);
    if (!graphics.canDrawSceneInWidget() && !log.write(graphics.logLine()))
        Warnings::print(graphics.logLine().trimmed());
    // Where a scene's shader program that cannot be built leaves its log.
    const auto sceneLog = [log](const QString &text) { log.write(text); };

    // The saver and the preview only read the settings, and take the
    // command line's options over them for this run; the dialog reads and
    // saves them itself.
    SceneSettings settings;
    bool frameRate = false;
    if (request.mode != RunMode::Settings) {
        QString error;
        settings = store.load(SceneSettings(), &error);
        if (!error.isEmpty())
            Warnings::print(error);
        const SceneOptions options = SceneOptions::parse(request.options);
        for (const QString &problem : options.problems)
            Warnings::print(problem);
        settings = options.appliedTo(settings);
        frameRate = options.frameRate;
    }
    switch (request.mode) {
    case RunMode::Saver: {
        // Only input ends the saver: with the last screen gone it waits,
        // without a window, for the next one.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        const SaverScreens windows([scene, &settings, frameRate, sceneLog, &graphics]() -> QWindow * {
            if (!scene)
                return new QtBlankMain;
            auto *window = new QtMain(settings);
            window->setFrameRateShown(frameRate);
            window->setWindowMultisampled(!graphics.framebufferObjects);
            window->setLogSink(sceneLog);
            return window;
        });
        return application.exec();
    }
    case RunMode::Preview: {
        // Made first, so that it outlives the window it follows.
        PreviewHost host(request.hostHandle);
        QScopedPointer<QWindow> preview;
        if (scene) {
            auto *drawn = new QtMain(settings, host);
            drawn->setFrameRateShown(frameRate);
            drawn->setWindowMultisampled(!graphics.framebufferObjects);
            drawn->setLogSink(sceneLog);
            preview.reset(drawn);
        } else {
            preview.reset(new QtBlankMain(host));
        }
        // Without a host window to live in there is nothing to show.
        if (!host.take(preview.data()))
            return 0;
        preview->show();
        return application.exec();
    }
    case RunMode::Settings:
        break;
    }

    // Every window of the dialog's (the colour and about dialogs too) shows
    // the program's icon, and is the menu's "Rivoline Settings" entry to a
    // Wayland compositor or a task bar that groups windows by entry.
    QApplication::setWindowIcon(rivolineIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("rivoline-settings"));

    QScopedPointer<QtSettings> dialog(graphics.canDrawSceneInWidget()
                                              ? new QtSettings(store, sceneLog)
                                              : new QtSettings(store, graphics.message()));
    dialog->show();
    return application.exec();
}
