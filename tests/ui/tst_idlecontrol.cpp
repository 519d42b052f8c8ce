#include "settings/AutostartEntry.h"
#include "settings/IdleSettings.h"
#include "ui/QtIdleControl.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QtTest>

#include <signal.h>

// The dialog's switch for rivoline-idle. The command here is a script that
// notes how it was run and, when run without arguments, stays until --stop
// ends it, as rivoline-idle does; what the real command does with them is
// tested under a compositor (tests/idle/run_idle_e2e.sh).
class TestIdleControl : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_command;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QStringList runs() const
    {
        QFile file(path(QStringLiteral("runs")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    qint64 runningPid() const
    {
        QFile file(path(QStringLiteral("pid")));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        const qint64 pid = file.readAll().trimmed().toLongLong();
        return pid > 0 && ::kill(pid_t(pid), 0) == 0 ? pid : 0;
    }

private slots:
    void initTestCase()
    {
        m_command = path(QStringLiteral("rivoline-idle"));
        QFile script(m_command);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "here=$(dirname \"$0\")\n"
                     "echo \"run:$*\" >>\"$here/runs\"\n"
                     "case $1 in\n"
                     "--stop) [ -s \"$here/pid\" ] && kill \"$(cat \"$here/pid\")\"; rm -f \"$here/pid\" ;;\n"
                     "'') echo $$ >\"$here/pid\"; exec sleep 60 ;;\n"
                     "esac\n");
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner));
    }

    void cleanup()
    {
        if (const qint64 pid = runningPid())
            ::kill(pid_t(pid), SIGTERM);
        QFile::remove(path(QStringLiteral("runs")));
        QFile::remove(path(QStringLiteral("pid")));
    }

    void turnOnAndOff()
    {
        const AutostartEntry entry(path(QStringLiteral("autostart/rivoline-idle.desktop")));
        const IdleSettings settings(path(QStringLiteral("Rivoline/idle.ini")));
        QtIdleControl control(m_command, settings, entry);
        auto *box = control.findChild<QCheckBox *>();
        QVERIFY(box);
        QVERIFY(!box->isChecked());

        box->click();
        QVERIFY(entry.enabled());
        QCOMPARE(QFile(entry.path()).size(), qint64(AutostartEntry::text(m_command).size()));
        QTRY_VERIFY_WITH_TIMEOUT(runningPid() > 0, 10000);
        QCOMPARE(runs(), QStringList{"run:"});
        // The minutes the user did not touch are not stored: the default
        // follows the desktop's own delay.
        QCOMPARE(settings.delaySeconds(), 0);

        const qint64 first = runningPid();
        box->click();
        QVERIFY(!QFileInfo::exists(entry.path()));
        QCOMPARE(runs(), (QStringList{"run:", "run:--stop"}));
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(first), 0) != 0, 10000);
    }

    // New minutes are kept at once; a running instance is started anew to
    // take them, once, after the user stopped changing them.
    void newMinutes()
    {
        const AutostartEntry entry(path(QStringLiteral("autostart2/rivoline-idle.desktop")));
        QVERIFY(entry.write(m_command));
        const IdleSettings settings(path(QStringLiteral("Rivoline2/idle.ini")));
        QVERIFY(settings.setDelaySeconds(90));
        QtIdleControl control(m_command, settings, entry);
        auto *box = control.findChild<QCheckBox *>();
        auto *minutes = control.findChild<QSpinBox *>();
        QVERIFY(box && minutes);
        QVERIFY(box->isChecked());
        QCOMPARE(minutes->value(), 2);

        minutes->setValue(6);
        minutes->setValue(7);
        QCOMPARE(settings.delaySeconds(), 7 * 60);
        QTRY_COMPARE_WITH_TIMEOUT(runs(), (QStringList{"run:--stop", "run:"}), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(runningPid() > 0, 10000);
    }

    // A command that is not there, or finds no idleness in the session
    // (here: no Wayland compositor), is not offered.
    void offered()
    {
        // No compositor to find, whatever session the test runs in.
        QTemporaryDir runtime;
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QVERIFY(!QtIdleControl::offered(path(QStringLiteral("missing"))));
        const QString real = QFileInfo(QStringLiteral(RIVOLINE_EXECUTABLE)).absolutePath()
                + QStringLiteral("/rivoline-idle");
        QVERIFY2(QFileInfo(real).isExecutable(), qPrintable(real));
        QVERIFY(!QtIdleControl::offered(real));
    }

    void minutes_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("minutes");
        QTest::newRow("whole") << 240 << 4;
        QTest::newRow("a second over") << 61 << 2;
        QTest::newRow("a few seconds") << 3 << 1;
    }

    void minutes()
    {
        QFETCH(int, seconds);
        QFETCH(int, minutes);
        QCOMPARE(QtIdleControl::minutesFor(seconds), minutes);
    }
};

QTEST_MAIN(TestIdleControl)
#include "tst_idlecontrol.moc"
