// The real executable where no display can be opened (run from a text
// console, or over ssh without one): one line that says so and status 1, in
// every mode and on either of the toolkit's platforms, rather than the
// toolkit's abort and its advice to reinstall.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class NoDisplayE2ETest : public QObject
{
    Q_OBJECT

private slots:
    void saysSoAndEnds_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform"); // empty: the toolkit's own choice

        QTest::newRow("saver") << QStringList{"/s"} << "";
        QTest::newRow("settings") << QStringList{"/c"} << "";
        QTest::newRow("no arguments") << QStringList() << "";
        QTest::newRow("preview") << QStringList{"/p", "12345"} << "";
        QTest::newRow("saver on X11") << QStringList{"/s", "--fps"} << "xcb";
        // As rivoline-idle runs it.
        QTest::newRow("saver on Wayland") << QStringList{"-platform", "wayland", "/s"} << "";
        QTest::newRow("settings on Wayland") << QStringList{"/c"} << "wayland";
    }

    void saysSoAndEnds()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);

        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner
                                              | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        // A runtime folder without a compositor's socket in it.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);

        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(RIVOLINE_EXECUTABLE), arguments);
        QVERIFY(process.waitForFinished(30000));
        const QString said = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(said));
        QVERIFY2(process.exitCode() == 1, qPrintable(said));
        QVERIFY2(said.endsWith(QLatin1String("\nRivoline: no display could be opened; nothing to show\n")),
                 qPrintable(said));
        QVERIFY2(!said.contains(QLatin1String("Reinstalling")), qPrintable(said));
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(NoDisplayE2ETest)
#include "tst_nodisplay_e2e.moc"
