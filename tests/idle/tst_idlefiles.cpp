/*
 * Checks IdleSettings and AutostartEntry against real files in one temporary directory. Most tests
 * put exact bytes there with write(), run a class on the path, and compare its answer, its message
 * or the raw bytes from read(), so a mistake shared by a class's own reading and writing cannot
 * hide. The _data slots supply rows that Qt Test feeds one by one to the slot of the same name.
 * Entry texts are also read back by GLib and, where installed, by desktop-file-validate.
 */
#include "settings/AutostartEntry.h"
#include "settings/IdleSettings.h"

#include <QtTest>

#include <glib.h>

// The user's delay in its file, and the autostart entry.
class TestIdleFiles : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests and deleted with the test object. Tests keep apart by using different
    // file names; rows of one test reuse the same name.
    QTemporaryDir m_dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // WriteOnly truncates, so nothing from the previous row's file remains. A failure here
        // aborts the run: QVERIFY returns without a value and cannot be used in a function that
        // returns a path.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // A missing file and an empty one look the same to the caller, so compare the result with
        // content that is not empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void storedDelay_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("problem");

        // Zero seconds stands for no usable delay. Only the message separates a file that stores
        // none, which is no problem, from one whose value is refused.
        QTest::newRow("none stored") << QByteArray("Other=1\n") << 0 << "";
        QTest::newRow("four minutes") << QByteArray("Delay=240\n") << 240 << "";
        QTest::newRow("in the General section") << QByteArray("[General]\nDelay=60\n") << 60 << "";
        QTest::newRow("not a number") << QByteArray("Delay=soon\n") << 0
                                      << "Delay=soon: not a whole number of seconds";
        QTest::newRow("zero") << QByteArray("Delay=0\n") << 0
                              << "Delay=0: not from 1 to 86400 seconds";
        // The doubled backslashes put a backslash and a digit into the file as text, not NUL
        // bytes.
        QTest::newRow("binary form") << QByteArray("Delay=@Variant(\\0\\0\\0\\x2)\n") << 0
                                     << "Delay: in the toolkit's binary form, not a whole number of seconds";
        QTest::newRow("date form") << QByteArray("[General]\nDelay=@DateTime(\\0)\n") << 0
                                   << "Delay: in the toolkit's binary form, not a whole number of seconds";
    }

    void storedDelay()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, seconds);
        QFETCH(QString, problem);

        const QString path = write(QStringLiteral("idle.ini"), file);
        QString said;
        QCOMPARE(IdleSettings(path).delaySeconds(&said), seconds);
        // The message begins with the file's full path, which changes with each temporary
        // directory, so the rows hold only what follows it.
        if (problem.isEmpty())
            QCOMPARE(said, QString());
        else
            QCOMPARE(said, path + QStringLiteral(": ") + problem);
    }

    void saveKeepsTheRest()
    {
        const QString path = write(QStringLiteral("kept.ini"),
                                   "Delay=30\nMine=yes\n[Elsewhere]\nDelay=7\n");
        QString error;
        QVERIFY2(IdleSettings(path).setDelaySeconds(420, &error), qPrintable(error));
        // Keys written before any section come back under [General]. Only that Delay goes from 30
        // to 420; the Delay=7 in [Elsewhere] is another key and must survive.
        QCOMPARE(read(path), QByteArray("[General]\nDelay=420\nMine=yes\n\n[Elsewhere]\nDelay=7\n"));
        QCOMPARE(IdleSettings(path).delaySeconds(), 420);

        // Into a folder that does not exist yet, as on the first save.
        const QString fresh = m_dir.filePath(QStringLiteral("new/Rivoline/idle.ini"));
        QVERIFY(IdleSettings(fresh).setDelaySeconds(60, &error));
        QCOMPARE(read(fresh), QByteArray("[General]\nDelay=60\n"));
    }

    // What cannot be read whole is never replaced, and a folder in the
    // file's place is left alone.
    void unreadableIsKept()
    {
        // The Delay=30 in front is valid by itself, so the 0 below can only come from refusing the
        // file for its size, here 71690 bytes.
        const QByteArray large = "Delay=30\n" + QByteArray(70 * 1024, '#') + "\n";
        const QString path = write(QStringLiteral("large.ini"), large);
        QString problem;
        QCOMPARE(IdleSettings(path).delaySeconds(&problem), 0);
        QVERIFY2(problem.contains(QStringLiteral("larger than")), qPrintable(problem));
        QString error;
        QVERIFY(!IdleSettings(path).setDelaySeconds(60, &error));
        QVERIFY2(error.contains(QStringLiteral("left as it was")), qPrintable(error));
        QCOMPARE(read(path), large);

        const QString folder = m_dir.filePath(QStringLiteral("folder.ini"));
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(IdleSettings(folder).delaySeconds(&problem), 0);
        QVERIFY2(problem.contains(QStringLiteral("not a regular file")), qPrintable(problem));
        QVERIFY(!IdleSettings(folder).setDelaySeconds(60, &error));
        QVERIFY(QFileInfo(folder).isDir());
    }

    // The Exec line gives back the command's path as one argument, and
    // TryExec the same path, read as GLib (which GNOME's session uses to
    // start autostart entries) reads them.
    void execLine_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("quoted");

        QTest::newRow("package") << "/usr/lib/rivoline/rivoline-idle" << false;
        QTest::newRow("space") << "/home/a user/build/rivoline-idle" << true;
        QTest::newRow("shell characters") << "/tmp/$HOME `x` \"q\" 'a' (b) #c;d&e|f*?/idle" << true;
        QTest::newRow("backslash") << "/tmp/a\\b/rivoline-idle" << true;
        QTest::newRow("non-ASCII") << QString::fromUtf8("/home/zoë/rivoline-idle") << false;
        QTest::newRow("line break") << "/tmp/a\nb/c d/idle" << true;
    }

    void execLine()
    {
        QFETCH(QString, command);
        QFETCH(bool, quoted);

        const QByteArray text = AutostartEntry::text(command);
        GKeyFile *keys = g_key_file_new();
        QVERIFY(g_key_file_load_from_data(keys, text.constData(), gsize(text.size()),
                                          G_KEY_FILE_NONE, nullptr));
        // Two layers of escaping are undone in turn: the key file's here, then the quoting in
        // g_shell_parse_argv. Four backslashes in the file become two here and one in the
        // argument.
        gchar *exec = g_key_file_get_string(keys, "Desktop Entry", "Exec", nullptr);
        QVERIFY(exec);
        QCOMPARE(exec[0] == '"', quoted);
        gint argc = 0;
        gchar **argv = nullptr;
        QVERIFY(g_shell_parse_argv(exec, &argc, &argv, nullptr));
        // Unquoted, "/home/a user/build/rivoline-idle" would split at the space and give two
        // arguments.
        QCOMPARE(argc, 1);
        QCOMPARE(QString::fromUtf8(argv[0]), command);
        // TryExec is a bare path that gets no shell parsing, so quotes around it would count as
        // part of the name.
        gchar *tryExec = g_key_file_get_string(keys, "Desktop Entry", "TryExec", nullptr);
        QVERIFY(tryExec);
        QCOMPARE(QString::fromUtf8(tryExec), command);
        g_free(tryExec);
        g_strfreev(argv);
        g_free(exec);
        g_key_file_free(keys);
    }

    void percentIsNoFieldCode()
    {
        // A percent sign starts a field code in Exec, and a doubled one stands for itself. GLib's
        // shell parsing leaves the doubled sign alone, so a row in execLine() could not check
        // this.
        QCOMPARE(AutostartEntry::execArgument(QStringLiteral("/opt/100%/idle")),
                 QStringLiteral("/opt/100%%/idle"));
    }

    void entryIsValid()
    {
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed");
        // The validator also objects to a file name without the .desktop ending.
        const QString path = write(QStringLiteral("rivoline-idle.desktop"),
                                   AutostartEntry::text(QStringLiteral("/home/a b/$x/idle")));
        QProcess check;
        check.start(validator, {path});
        QVERIFY(check.waitForFinished(30000));
        // Warnings are printed without changing the exit code, so the output must be empty too.
        // Comparing it first puts the validator's words in the log.
        QCOMPARE(QString::fromLocal8Bit(check.readAllStandardOutput() + check.readAllStandardError()),
                 QString());
        QCOMPARE(check.exitCode(), 0);
    }

    void enabled_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("ours") << AutostartEntry::text(QStringLiteral("/usr/bin/rivoline-idle"))
                              << true;
        // The appended line counts only if the text ends with a line break and [Desktop Entry] is
        // its last group.
        QTest::newRow("hidden by the desktop")
                << AutostartEntry::text(QStringLiteral("/x")) + "Hidden=true\n" << false;
        QTest::newRow("turned off in GNOME")
                << QByteArray("[Desktop Entry]\nExec=/x\nX-GNOME-Autostart-enabled=false\n")
                << false;
        QTest::newRow("Hidden in another group")
                << QByteArray("[Desktop Entry]\nExec=/x\n[Desktop Action a]\nHidden=true\n")
                << true;
    }

    void enabled()
    {
        QFETCH(QByteArray, entry);
        QFETCH(bool, enabled);
        const QString path = write(QStringLiteral("entry.desktop"), entry);
        QCOMPARE(AutostartEntry(path).enabled(), enabled);
    }

    void writeAndRemove()
    {
        const QString path = m_dir.filePath(QStringLiteral("config/autostart/rivoline-idle.desktop"));
        // One object is used while the file appears and goes, so an answer remembered from
        // construction would fail below.
        const AutostartEntry entry(path);
        // A missing entry counts as not enabled. Its folders do not exist yet either, so write()
        // has to create them.
        QVERIFY(!entry.enabled());
        QString error;
        QVERIFY2(entry.write(QStringLiteral("/usr/bin/rivoline-idle"), &error), qPrintable(error));
        QVERIFY(entry.enabled());
        QCOMPARE(read(path), AutostartEntry::text(QStringLiteral("/usr/bin/rivoline-idle")));
        QVERIFY(entry.remove(&error));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!entry.enabled());
        // Nothing to remove is no failure.
        QVERIFY(entry.remove(&error));
    }
};

QTEST_GUILESS_MAIN(TestIdleFiles)
#include "tst_idlefiles.moc"
