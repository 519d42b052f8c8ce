#include "support/TimeLimits.h"
#include "support/XServer.h"

#include <QElapsedTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <sys/types.h>
#include <unistd.h>

// The settings mode of the real executable on a display of its own: it is
// closed with real X key presses and must leave the settings file behind.
class TestSettingsE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void closingSaves_data();
    void closingSaves();
    void unwritableFolderSavesForUser_data();
    void unwritableFolderSavesForUser();
    void fullDiskKeepsStoredFile();
    void unusableFileGivesDefaults_data();
    void unusableFileGivesDefaults();
    void ignoredTermStaysIgnored();

private:
    // Starts the program (settings mode) in its own folder and waits until
    // its visible window titled Settings exists; returns the window's id, or
    // an empty string, with the process ended, when none appeared.
    // Standard error is forwarded unless `captureErrors` keeps it for the
    // test to read.
    // `prelude`, when given, is shell code run before the program replaces
    // the shell, for what a parent hands down (an ignored signal).
    QString startSettings(QProcess &process, const QString &program,
                          const QProcessEnvironment &env, bool captureErrors = false,
                          const QString &prelude = QString());

    std::unique_ptr<XServer> m_server;
};

void TestSettingsE2E::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(RIVOLINE_EXECUTABLE)));
    m_server.reset(new XServer({ QStringLiteral("1024x768x24") }));
    QVERIFY2(m_server->isRunning(), "Xvfb did not start");
}

QString TestSettingsE2E::startSettings(QProcess &process, const QString &program,
                                       const QProcessEnvironment &env, bool captureErrors,
                                       const QString &prelude)
{
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QFileInfo(program).path());
    process.setProcessChannelMode(captureErrors ? QProcess::SeparateChannels
                                                : QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    if (prelude.isEmpty())
        process.start(program, QStringList());
    else
        process.start(QStringLiteral("/bin/sh"),
                      { "-c", prelude + QStringLiteral("; exec \"$0\""), program });
    process.waitForStarted(limitMs(5000));

    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limitMs(10000) && process.state() == QProcess::Running) {
        const QString ids = m_server->run(
                QStringLiteral("xdotool"),
                { "search", "--onlyvisible", "--name", QStringLiteral("^Settings$") });
        const QStringList lines = ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (lines.size() == 1)
            return lines.first().trimmed();
        QTest::qWait(100);
    }
    process.kill();
    process.waitForFinished(2000);
    return QString();
}

void TestSettingsE2E::closingSaves_data()
{
    QTest::addColumn<QByteArray>("stored"); // empty: no file before the run
    QTest::addColumn<QStringList>("keys");  // typed in the dialog, in order
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("no file, Escape")
            << QByteArray() << QStringList{ "Escape" }
            << QByteArray("[General]\nColor=#3200ff00\nCount=5\nPlasma=true\nRotate=false\n");
    // Missing keys read as an invalid colour (saved as opaque black) and
    // false; the count is kept as it was stored.
    QTest::newRow("only a count, Escape")
            << QByteArray("[General]\nCount=12\n") << QStringList{ "Escape" }
            << QByteArray("[General]\nColor=#ff000000\nCount=12\nPlasma=false\nRotate=false\n");
    // A value in the toolkit's binary form crashed the program before any
    // window showed; it reads as missing, and the save leaves it out.
    QTest::newRow("binary value, Escape")
            << QByteArray("[General]\nCount=12\nX=@Variant(\\0\\0\\0\\[Gener[%0)\n")
            << QStringList{ "Escape" }
            << QByteArray("[General]\nColor=#ff000000\nCount=12\nPlasma=false\nRotate=false\n");
    // As Notepad saves "Unicode": read for what it says, saved as UTF-8.
    QByteArray utf16 = "\xff\xfe";
    for (const char c : QByteArray("[General]\r\nColor=#80ff0000\r\nCount=17\r\nRotate=true\r\n"))
        utf16 += QByteArray(1, c) + '\0';
    QTest::newRow("UTF-16 file, Escape")
            << utf16 << QStringList{ "Escape" }
            << QByteArray("\xef\xbb\xbf[General]\nColor=#80ff0000\nCount=17\nPlasma=false\n"
                          "Rotate=true\n");
    // The colour button has the focus when the dialog opens. Walk the focus
    // chain, change three settings on the way and press OK from the keyboard
    // (one Tab for each control, the link line's included).
    QTest::newRow("edits, OK")
            << QByteArray()
            << QStringList{ "Tab", "Up", "Up", "Tab", "space", "Tab", "space",
                            "Tab", "Tab", "Return" }
            << QByteArray("[General]\nColor=#3200ff00\nCount=7\nPlasma=false\nRotate=true\n");
}

void TestSettingsE2E::closingSaves()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("Rivoline.scr"));
    const QString ini = dir.filePath(QStringLiteral("Rivoline.ini"));
    QVERIFY(QFile::copy(QStringLiteral(RIVOLINE_EXECUTABLE), program));
    if (!stored.isEmpty()) {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(stored);
    }

    QProcess process;
    const QString window = startSettings(process, program, m_server->environment());
    QVERIFY2(!window.isEmpty(), "no Settings window appeared");
    // Reading the settings does not write them.
    if (stored.isEmpty())
        QVERIFY(!QFile::exists(ini));

    int code = -1;
    m_server->run(QStringLiteral("xdotool"), { "windowfocus", "--sync", window }, &code);
    QCOMPARE(code, 0);
    m_server->run(QStringLiteral("xdotool"), QStringList{ "key", "--delay", "60" } + keys, &code);
    QCOMPARE(code, 0);

    const bool exited = waitForExit(process, limitMs(5000));
    if (!exited) {
        process.kill();
        process.waitForFinished(2000);
    }
    QVERIFY2(exited, "still running long after the closing key");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    QFile saved(ini);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), expected);
    // The shader program built: nothing was logged.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Rivoline.log"))));
}

void TestSettingsE2E::unwritableFolderSavesForUser_data()
{
    QTest::addColumn<QByteArray>("earlier"); // the user's copy before the run; empty: none
    QTest::addColumn<QByteArray>("expected");

    // Nothing can be read from a directory where the file should be: the
    // defaults.
    QTest::newRow("no earlier copy")
            << QByteArray()
            << QByteArray("[General]\nColor=#3200ff00\nCount=5\nPlasma=true\nRotate=false\n");
    // The copy left by an earlier run wins over the unreadable file; it is
    // written again in full. No walkers, so that red is the grid's alone.
    QTest::newRow("earlier copy, red grid")
            << QByteArray("[General]\nColor=red\nCount=0\nPlasma=false\nRotate=false\n")
            << QByteArray("[General]\nColor=#ffff0000\nCount=0\nPlasma=false\nRotate=false\n");
}

// Installed where Rivoline.ini cannot be written: here a directory of that
// name, which not even root can replace by a file. Closing the dialog keeps
// the settings in the user's configuration folder, and the saver started
// from the same place shows them.
void TestSettingsE2E::unwritableFolderSavesForUser()
{
    QFETCH(QByteArray, earlier);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    QTemporaryDir config;
    QVERIFY(dir.isValid() && config.isValid());
    const QString program = dir.filePath(QStringLiteral("Rivoline.scr"));
    QVERIFY(QFile::copy(QStringLiteral(RIVOLINE_EXECUTABLE), program));
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("Rivoline.ini"))));
    const QString userCopy = config.filePath(QStringLiteral("Rivoline/Rivoline.ini"));
    if (!earlier.isEmpty()) {
        QVERIFY(QDir().mkpath(config.filePath(QStringLiteral("Rivoline"))));
        QFile file(userCopy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    QProcessEnvironment env = m_server->environment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());

    QProcess dialog;
    const QString window = startSettings(dialog, program, env);
    QVERIFY2(!window.isEmpty(), "no Settings window appeared");
    m_server->run(QStringLiteral("xdotool"), { "windowfocus", "--sync", window });
    m_server->run(QStringLiteral("xdotool"), { "key", "Escape" });
    QVERIFY2(waitForExit(dialog, limitMs(5000)), "still running long after Escape");
    QCOMPARE(dialog.exitCode(), 0);

    QFile saved(userCopy);
    QVERIFY2(saved.open(QIODevice::ReadOnly), "no settings in the user's folder");
    QCOMPARE(saved.readAll(), expected);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Rivoline.ini"))).isDir());

    if (earlier.isEmpty())
        return;
    QProcess saver;
    saver.setProcessEnvironment(env);
    saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    saver.setStandardOutputFile(QProcess::nullDevice());
    m_server->run(QStringLiteral("xdotool"), { "mousemove", "5", "5" });
    saver.start(program, { QStringLiteral("/s") });
    QVERIFY(saver.waitForStarted(limitMs(5000)));
    // The grid is the only red thing in the picture: the floor reflects green
    // and blue light, and there are no walkers.
    const QString shot = dir.filePath(QStringLiteral("saver.png"));
    const auto redPixels = [&shot] {
        const QImage image(shot);
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
            }
        }
        return red;
    };
    // Three seconds are plenty for the first frames; a slow build or a busy
    // machine gets more time before the picture counts as wrong.
    QTest::qWait(3000);
    QElapsedTimer clock;
    clock.start();
    int red = 0;
    for (;;) {
        QVERIFY2(saver.state() == QProcess::Running, "the saver ended by itself");
        QFile::remove(shot);
        m_server->run(QStringLiteral("import"), { "-window", "root", shot });
        QVERIFY2(!QImage(shot).isNull(), "no screenshot");
        red = redPixels();
        if (red > 2000 || clock.elapsed() > limitMs(10000))
            break;
        QTest::qWait(500);
    }
    m_server->run(QStringLiteral("xdotool"), { "key", "a" });
    QVERIFY2(waitForExit(saver, limitMs(10000)), "the saver did not end on a key press");
    QCOMPARE(saver.exitCode(), 0);
    QVERIFY2(red > 2000, qPrintable(QStringLiteral("%1 red pixels").arg(red)));
}

// The program and its settings on a file system that is full, as a disk or a
// quota fills up on a user's machine: closing the dialog cannot save, so the
// stored file stays as it was, byte for byte, and the program says why.
void TestSettingsE2E::fullDiskKeepsStoredFile()
{
    if (::geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Room for the program and the file, and a little more to fill up.
    const qint64 room = QFileInfo(QStringLiteral(RIVOLINE_EXECUTABLE)).size() + 512 * 1024;
    int code = -1;
    QProcess mount;
    mount.start(QStringLiteral("mount"),
                { "-t", "tmpfs", "-o", QStringLiteral("size=%1").arg(room), "tmpfs", dir.path() });
    if (!mount.waitForFinished(limitMs(10000)) || mount.exitCode() != 0)
        QSKIP(qPrintable(QStringLiteral("no tmpfs could be mounted here: %1")
                                 .arg(QString::fromLocal8Bit(mount.readAllStandardError()))));
    struct Unmount
    {
        QString path;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), { "-l", path }); }
    } unmount{ dir.path() };

    const QString program = dir.filePath(QStringLiteral("Rivoline.scr"));
    const QString ini = dir.filePath(QStringLiteral("Rivoline.ini"));
    QVERIFY(QFile::copy(QStringLiteral(RIVOLINE_EXECUTABLE), program));
    const QByteArray stored = "[General]\nColor=#ffff0000\nCount=12\nPlasma=false\n"
                              "Rotate=true\nMine=kept\n";
    {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(stored), qint64(stored.size()));
    }
    {
        // Filled to the last byte.
        QFile filler(dir.filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) { }
        while (filler.write(block.constData(), 1) == 1) { }
    }

    // The user's own folder is on the full file system too, so that the
    // copy kept there when the program's folder cannot be written fails as well.
    QProcessEnvironment environment = m_server->environment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    QProcess process;
    const QString window = startSettings(process, program, environment, true);
    QVERIFY2(!window.isEmpty(), "no Settings window appeared");
    m_server->run(QStringLiteral("xdotool"), { "windowfocus", "--sync", window }, &code);
    QCOMPARE(code, 0);
    // Something to save: the count goes up by one before the dialog closes.
    m_server->run(QStringLiteral("xdotool"), { "key", "--delay", "60", "Tab", "Up", "Escape" });
    QVERIFY2(waitForExit(process, limitMs(5000)), "still running long after Escape");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    QFile saved(ini);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), stored);
    // No temporary file left, here or in the user's folder.
    QStringList files;
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(dir.path()).relativeFilePath(it.next());
    files.sort();
    QCOMPARE(files, (QStringList{ "Rivoline.ini", "Rivoline.scr", "filler" }));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    const QStringList said = errors.split(QLatin1Char('\n')).filter("could not be saved");
    QVERIFY2(said.size() == 1, qPrintable(errors));
    QVERIFY2(said.first().contains(ini), qPrintable(errors));
    QVERIFY2(said.first().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
             qPrintable(errors));
}

void TestSettingsE2E::unusableFileGivesDefaults_data()
{
    QTest::addColumn<QString>("unusable"); // "beside", "user" or "large"
    QTest::addColumn<QString>("said");     // the end of the line on standard error

    const QString denied = QStringLiteral("cannot be read: %1; none of its settings are used")
                                   .arg(QString::fromLocal8Bit(std::strerror(EACCES)));
    QTest::newRow("no permission beside the program") << "beside" << denied;
    // A readable older file beside the program is not used in its place.
    QTest::newRow("no permission, user's copy") << "user" << denied;
    QTest::newRow("keys beyond 4 MiB")
            << "large" << QStringLiteral("is larger than 4 MiB; only its beginning is read");
}

// A settings file the saver cannot use has it say so and draw what it
// promises: the defaults, green grid and walkers, not a scene of empty
// values (a black grid, no walkers, no plasma). Root reads every file, so
// there the saver runs as an ordinary user.
void TestSettingsE2E::unusableFileGivesDefaults()
{
    QFETCH(QString, unusable);
    QFETCH(QString, said);

    const bool root = ::geteuid() == 0;
    const uid_t nobody = 65534;
    QTemporaryDir dir;
    QTemporaryDir config;
    QTemporaryDir runtime;
    QVERIFY(dir.isValid() && config.isValid() && runtime.isValid());
    const auto shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(dir.path(), shared));
    QVERIFY(QFile::setPermissions(config.path(), shared));
    if (root)
        QCOMPARE(::chown(QFile::encodeName(runtime.path()).constData(), nobody, nobody), 0);
    const QString program = dir.filePath(QStringLiteral("Rivoline.scr"));
    QVERIFY(QFile::copy(QStringLiteral(RIVOLINE_EXECUTABLE), program));
    QVERIFY(QDir().mkpath(config.filePath(QStringLiteral("Rivoline"))));
    QVERIFY(QFile::setPermissions(config.filePath(QStringLiteral("Rivoline")), shared));

    // What would show were the file read after all: a red grid, no walkers.
    const QByteArray red = "[General]\nColor=red\nCount=0\nPlasma=false\nRotate=false\n";
    const QString beside = dir.filePath(QStringLiteral("Rivoline.ini"));
    const QString userCopy = config.filePath(QStringLiteral("Rivoline/Rivoline.ini"));
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QString unusableFile = beside;
    if (unusable == "large") {
        QByteArray bytes = "[Other]\n";
        while (bytes.size() < 5 * 1024 * 1024)
            bytes += "Key" + QByteArray::number(bytes.size()) + "=" + QByteArray(100, 'x') + "\n";
        QVERIFY(write(beside, bytes + red));
    } else {
        QVERIFY(write(beside, red));
        if (unusable == "user") {
            unusableFile = userCopy;
            QVERIFY(write(userCopy, red));
        }
        QVERIFY(QFile::setPermissions(unusableFile, QFileDevice::Permissions()));
    }
    QVERIFY(QFile::setPermissions(beside, unusable == "beside" ? QFileDevice::Permissions()
                                                               : QFileDevice::ReadOwner
                                                                       | QFileDevice::ReadOther));

    QProcessEnvironment env = m_server->environment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("HOME"), config.path());
    QProcess saver;
    saver.setProcessEnvironment(env);
    saver.setStandardOutputFile(QProcess::nullDevice());
    m_server->run(QStringLiteral("xdotool"), { "mousemove", "5", "5" });
    if (root)
        saver.start(QStringLiteral("setpriv"),
                    { QStringLiteral("--reuid=%1").arg(nobody),
                      QStringLiteral("--regid=%1").arg(nobody), "--clear-groups", program, "/s" });
    else
        saver.start(program, { QStringLiteral("/s") });
    QVERIFY(saver.waitForStarted(limitMs(5000)));

    // The grid's default green, and walkers: what moves a lot between two
    // pictures half a second apart (the plasma changes no pixel by more
    // than about 27 of 255 in that time).
    const auto greenPixels = [](const QImage &image) {
        int green = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                green += c.green() > 80 && c.green() > c.red() + 40 && c.green() > c.blue() + 40;
            }
        }
        return green;
    };
    const auto movedPixels = [](const QImage &a, const QImage &b) {
        int moved = 0;
        for (int y = 0; y < a.height() && y < b.height(); ++y) {
            for (int x = 0; x < a.width() && x < b.width(); ++x) {
                const QColor p = a.pixelColor(x, y);
                const QColor q = b.pixelColor(x, y);
                moved += std::max({ std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                    std::abs(p.blue() - q.blue()) })
                        > 60;
            }
        }
        return moved;
    };
    const QString shot = dir.filePath(QStringLiteral("saver.png"));
    const auto take = [&] {
        QFile::remove(shot);
        m_server->run(QStringLiteral("import"), { "-window", "root", shot });
        return QImage(shot);
    };
    // Three seconds are plenty for the first frames; a slow build or a busy
    // machine gets more time before the picture counts as wrong.
    QTest::qWait(3000);
    QElapsedTimer clock;
    clock.start();
    int green = 0;
    int moved = 0;
    QImage before = take();
    for (;;) {
        QVERIFY2(saver.state() == QProcess::Running, "the saver ended by itself");
        QTest::qWait(500);
        const QImage after = take();
        QVERIFY2(!before.isNull() && !after.isNull(), "no screenshot");
        green = greenPixels(after);
        moved = movedPixels(before, after);
        if ((green > 300 && moved > 100) || clock.elapsed() > limitMs(10000))
            break;
        before = after;
    }
    m_server->run(QStringLiteral("xdotool"), { "key", "a" });
    QVERIFY2(waitForExit(saver, limitMs(10000)), "the saver did not end on a key press");
    QCOMPARE(saver.exitCode(), 0);
    QVERIFY2(green > 300 && moved > 100,
             qPrintable(QStringLiteral("%1 green pixels, %2 moved").arg(green).arg(moved)));

    const QStringList lines = QString::fromLocal8Bit(saver.readAllStandardError())
                                      .split(QLatin1Char('\n'))
                                      .filter(QStringLiteral("Rivoline: "));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(unusableFile), qPrintable(lines.first()));
    QVERIFY2(lines.first().endsWith(said), qPrintable(lines.first()));
}

// A parent that starts the program with SIGTERM ignored (nohup, a shell's
// background job) means it: TERM leaves the program running, and the signals
// it does not ignore still end it in order.
void TestSettingsE2E::ignoredTermStaysIgnored()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("Rivoline.scr"));
    QVERIFY(QFile::copy(QStringLiteral(RIVOLINE_EXECUTABLE), program));

    QProcess process;
    const QString window =
            startSettings(process, program, m_server->environment(), false, "trap '' TERM");
    QVERIFY2(!window.isEmpty(), "no Settings window appeared");
    const pid_t pid = pid_t(process.processId());
    QCOMPARE(::kill(pid, SIGTERM), 0);
    // Not the behaviour's time, only a chance for a wrong one to show.
    QTest::qWait(1000);
    QVERIFY2(process.state() == QProcess::Running, "SIGTERM ended the program");
    QCOMPARE(::kill(pid, SIGINT), 0);
    const bool exited = waitForExit(process, limitMs(5000));
    if (!exited) {
        process.kill();
        process.waitForFinished(2000);
    }
    QVERIFY2(exited, "SIGINT did not end the program");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // Ended in order: the dialog saved on its way out.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Rivoline.ini"))));
}

QTEST_GUILESS_MAIN(TestSettingsE2E)

#include "tst_settings_e2e.moc"
