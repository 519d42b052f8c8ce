#include "settings/AutostartEntry.h"
#include "settings/IdleSettings.h"
#include "ui/QtIdleControl.h"

#include <QAccessible>
#include <QCheckBox>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include <signal.h>

// The dialog's switch for rivoline-idle. The command here is a script that
// notes how it was run; run with --restart it leaves an instance that stays
// until --stop ends it, as rivoline-idle does (with --background it ends
// once that instance runs, else it stays as the instance), after the seconds
// in the file "slow" where there is one (a compositor or an old instance
// that takes its time); --check answers with the status in the file "check"
// once there is one, and --stop waits for a file "release" where the test
// made "hold". A file "refuse--stop" or "refuse--restart" makes that one
// fail. What the real command does with them is tested under a compositor
// (tests/idle/run_idle_e2e.sh).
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
    void make(const QString &name, const QByteArray &bytes = QByteArray())
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
    // A control in a shown window, as in the dialog.
    struct Shown
    {
        QWidget window;
        QtIdleControl *control;
        QCheckBox *box;
        QSpinBox *minutes;
    };
    void showControl(Shown *shown, const AutostartEntry &entry, const IdleSettings &settings)
    {
        auto *layout = new QVBoxLayout(&shown->window);
        shown->control = new QtIdleControl(m_command, settings, entry);
        layout->addWidget(shown->control);
        shown->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown->window));
        shown->box = shown->control->findChild<QCheckBox *>();
        shown->minutes = shown->control->findChild<QSpinBox *>();
        QVERIFY(shown->box && shown->minutes);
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
                     "--check) while [ ! -s \"$here/check\" ]; do sleep 0.05; done\n"
                     "    exit \"$(cat \"$here/check\")\" ;;\n"
                     "--stop) if [ -e \"$here/hold\" ]; then\n"
                     "        echo $$ >\"$here/stopping\"\n"
                     "        while [ ! -e \"$here/release\" ]; do sleep 0.05; done\n"
                     "    fi\n"
                     "    [ -e \"$here/refuse--stop\" ] && exit 1\n"
                     "    [ -s \"$here/pid\" ] && kill \"$(cat \"$here/pid\")\"; rm -f \"$here/pid\"\n"
                     "    echo \"ran:$*\" >>\"$here/runs\" ;;\n"
                     "--restart) [ -s \"$here/slow\" ] && sleep \"$(cat \"$here/slow\")\"\n"
                     "    [ -e \"$here/refuse--restart\" ] && exit 1\n"
                     "    [ -s \"$here/pid\" ] && kill \"$(cat \"$here/pid\")\"\n"
                     "    if [ \"$2\" = --background ]; then\n"
                     "        sleep 60 </dev/null & echo $! >\"$here/pid\"\n"
                     "        echo \"ran:$*\" >>\"$here/runs\"; exit 0\n"
                     "    fi\n"
                     "    echo $$ >\"$here/pid\"; exec sleep 60 ;;\n"
                     "esac\n");
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner));
    }

    void cleanup()
    {
        if (const qint64 pid = runningPid())
            ::kill(pid_t(pid), SIGTERM);
        for (const char *name : {"runs", "pid", "check", "hold", "release", "stopping",
                                 "refuse--stop", "refuse--restart", "slow"})
            QFile::remove(path(QString::fromLatin1(name)));
    }

    // The dialog does not wait for the command's answer, which comes
    // through the event loop, once, and only while the one who asked is
    // there.
    void answered_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("offered");
        QTest::newRow("offered") << QByteArray("0") << true;
        QTest::newRow("not offered") << QByteArray("1") << false;
    }

    void answered()
    {
        QFETCH(QByteArray, status);
        QFETCH(bool, offered);
        QObject context;
        QList<bool> answers;
        QtIdleControl::whenOffered(m_command, &context,
                                   [&answers](bool answer) { answers << answer; });
        // The command is still waiting for its answer.
        QTRY_COMPARE_WITH_TIMEOUT(runs(), QStringList{"run:--check"}, 10000);
        QTest::qWait(100);
        QVERIFY(answers.isEmpty());

        make(QStringLiteral("check"), status);
        QTRY_COMPARE_WITH_TIMEOUT(answers, QList<bool>{offered}, 10000);
    }

    void contextGoesFirst()
    {
        QList<bool> answers;
        {
            QWidget context;
            QtIdleControl::whenOffered(m_command, &context,
                                       [&answers](bool answer) { answers << answer; });
            QTRY_COMPARE_WITH_TIMEOUT(runs(), QStringList{"run:--check"}, 10000);
        }
        make(QStringLiteral("check"), "0");
        QTest::qWait(300);
        QVERIFY(answers.isEmpty());
    }

    // A command that is not there, or finds no idleness in the session
    // (here: no Wayland compositor), is not offered.
    void notOffered()
    {
        QTemporaryDir runtime;
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        const QString real = QFileInfo(QStringLiteral(RIVOLINE_EXECUTABLE)).absolutePath()
                + QStringLiteral("/rivoline-idle");
        QVERIFY2(QFileInfo(real).isExecutable(), qPrintable(real));
        for (const QString &command : {path(QStringLiteral("missing")), real}) {
            QObject context;
            QList<bool> answers;
            QtIdleControl::whenOffered(command, &context,
                                       [&answers](bool answer) { answers << answer; });
            QTRY_COMPARE_WITH_TIMEOUT(answers, QList<bool>{false}, 20000);
        }
    }

    void turnOnAndOff()
    {
        const AutostartEntry entry(path(QStringLiteral("autostart/rivoline-idle.desktop")));
        const IdleSettings settings(path(QStringLiteral("Rivoline/idle.ini")));
        Shown shown;
        showControl(&shown, entry, settings);
        QVERIFY(!shown.box->isChecked());

        shown.box->click();
        QVERIFY(entry.enabled());
        QCOMPARE(QFile(entry.path()).size(), qint64(AutostartEntry::text(m_command).size()));
        QTRY_VERIFY_WITH_TIMEOUT(runningPid() > 0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(runs(), (QStringList{"run:--restart --background", "ran:--restart --background"}), 10000);
        // The minutes the user did not touch are not stored: the default
        // follows the desktop's own delay.
        QCOMPARE(settings.delaySeconds(), 0);

        // The dialog does not wait for --stop, which may take seconds.
        make(QStringLiteral("hold"));
        const qint64 first = runningPid();
        shown.box->click();
        QVERIFY(!QFileInfo::exists(entry.path()));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path(QStringLiteral("stopping"))), 10000);
        QVERIFY(::kill(pid_t(first), 0) == 0);
        make(QStringLiteral("release"));
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(first), 0) != 0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(runs(), (QStringList{"run:--restart --background", "ran:--restart --background", "run:--stop", "ran:--stop"}), 10000);
        QCOMPARE(shown.control->problem(), QString());
    }

    // Turned off while the instance it was turned on for is still starting:
    // the --stop comes after it, and finds it to end.
    void offWhileStarting()
    {
        const AutostartEntry entry(path(QStringLiteral("autostart6/rivoline-idle.desktop")));
        Shown shown;
        showControl(&shown, entry, IdleSettings(path(QStringLiteral("Rivoline6/idle.ini"))));
        make(QStringLiteral("slow"), "1");
        shown.box->click();
        QTRY_VERIFY_WITH_TIMEOUT(!runs().isEmpty(), 10000);
        shown.box->click();
        QVERIFY(!QFileInfo::exists(entry.path()));

        QTRY_VERIFY_WITH_TIMEOUT(runs().contains(QStringLiteral("ran:--stop")), 10000);
        // Longer than the slow --restart takes: an instance it left would be
        // there by now.
        QTest::qWait(2000);
        QVERIFY2(runningPid() == 0, "the instance runs on after the switch was turned off");
        QCOMPARE(runs(), (QStringList{"run:--restart --background", "ran:--restart --background",
                                      "run:--stop", "ran:--stop"}));
        QCOMPARE(shown.control->problem(), QString());
    }

    // A --restart that fails once the switch was already turned off again
    // is not said: the --stop after it leaves the session as the user asked.
    void failureOfAWishGone()
    {
        const AutostartEntry entry(path(QStringLiteral("autostart8/rivoline-idle.desktop")));
        Shown shown;
        showControl(&shown, entry, IdleSettings(path(QStringLiteral("Rivoline8/idle.ini"))));
        make(QStringLiteral("slow"), "1");
        make(QStringLiteral("refuse--restart"));
        shown.box->click();
        QTRY_VERIFY_WITH_TIMEOUT(!runs().isEmpty(), 10000);
        shown.box->click();
        QTRY_VERIFY_WITH_TIMEOUT(runs().contains(QStringLiteral("ran:--stop")), 10000);
        QCOMPARE(runs(), (QStringList{"run:--restart --background", "run:--stop", "ran:--stop"}));
        QCOMPARE(shown.control->problem(), QString());
        QVERIFY(!shown.box->isChecked());
    }

    // Turned on again while a --stop is still ending the instance: the
    // --stop is not cut short, and the new instance starts after it.
    void onWhileStopping()
    {
        const AutostartEntry entry(path(QStringLiteral("autostart7/rivoline-idle.desktop")));
        Shown shown;
        showControl(&shown, entry, IdleSettings(path(QStringLiteral("Rivoline7/idle.ini"))));
        shown.box->click();
        QTRY_VERIFY_WITH_TIMEOUT(runningPid() > 0, 10000);
        const qint64 first = runningPid();

        make(QStringLiteral("hold"));
        shown.box->click();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path(QStringLiteral("stopping"))), 10000);
        shown.box->click();
        QVERIFY(entry.enabled());
        QTest::qWait(300);
        QCOMPARE(runs().last(), QStringLiteral("run:--stop"));
        make(QStringLiteral("release"));
        QTRY_COMPARE_WITH_TIMEOUT(runs().size(), 6, 10000);
        QCOMPARE(runs(), (QStringList{"run:--restart --background", "ran:--restart --background",
                                      "run:--stop", "ran:--stop", "run:--restart --background",
                                      "ran:--restart --background"}));
        QVERIFY(runningPid() > 0 && runningPid() != first);
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(first), 0) != 0, 10000);
        QCOMPARE(shown.control->problem(), QString());
    }

    // What goes wrong is said next to the switch, which shows what holds.
    void failures_data()
    {
        QTest::addColumn<QString>("entryPath");
        // The command's option that fails, if any.
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("checkedAfter");
        QTest::addColumn<QString>("said");

        // Under a regular file: no folder for it, whoever runs the test.
        QTest::newRow("not written") << "file/autostart/rivoline-idle.desktop" << "" << false
                                     << "Not turned on: Rivoline cannot be set to start at login";
        // A file of the kernel's: readable, and nobody removes it, root included.
        QTest::newRow("not removed") << "/proc/version" << "" << true
                                     << "Still on: Rivoline would start again at the next login";
        QTest::newRow("not ended") << "autostart3/rivoline-idle.desktop" << "--stop" << false
                                   << "Turned off for the next logins, but Rivoline still starts";
        QTest::newRow("not started")
                << "autostart5/rivoline-idle.desktop" << "--restart" << true
                << "Turned on for the next logins, but Rivoline cannot be started now: "
                   + m_command + " --restart did not start it.";
    }

    void failures()
    {
        QFETCH(QString, entryPath);
        QFETCH(QString, refused);
        QFETCH(bool, checkedAfter);
        QFETCH(QString, said);

        make(QStringLiteral("file"));
        const AutostartEntry entry(entryPath.startsWith(QLatin1Char('/')) ? entryPath
                                                                          : path(entryPath));
        if (refused == QLatin1String("--stop"))
            QVERIFY(entry.write(m_command));
        if (!refused.isEmpty())
            make(QStringLiteral("refuse") + refused);
        Shown shown;
        showControl(&shown, entry, IdleSettings(path(QStringLiteral("c.ini"))));
        shown.box->click();
        QTRY_VERIFY_WITH_TIMEOUT(!shown.control->problem().isEmpty(), 10000);
        QVERIFY2(shown.control->problem().startsWith(said), qPrintable(shown.control->problem()));
        QCOMPARE(shown.box->isChecked(), checkedAfter);
        // The box says what the next login does.
        QCOMPARE(entry.enabled(), checkedAfter);
        // Said once, and gone with the next turn that works.
        if (!refused.isEmpty()) {
            QFile::remove(path(QStringLiteral("refuse") + refused));
            const int before = runs().size();
            shown.box->click();
            QCOMPARE(shown.control->problem(), QString());
            QTRY_COMPARE_WITH_TIMEOUT(runs().size(), before + 2, 10000);
            QVERIFY2(runs().last().startsWith(QStringLiteral("ran:")), qPrintable(runs().last()));
            QCOMPARE(runningPid() > 0, shown.box->isChecked());
            QCOMPARE(shown.control->problem(), QString());
        }
    }

    // New minutes are kept at once; a running instance is started anew to
    // take them, once, after the user stopped changing them.
    void newMinutes()
    {
        const AutostartEntry entry(path(QStringLiteral("autostart2/rivoline-idle.desktop")));
        QVERIFY(entry.write(m_command));
        const IdleSettings settings(path(QStringLiteral("Rivoline2/idle.ini")));
        QVERIFY(settings.setDelaySeconds(90));
        Shown shown;
        showControl(&shown, entry, settings);
        QVERIFY(shown.box->isChecked());
        QCOMPARE(shown.minutes->value(), 2);

        shown.minutes->setValue(6);
        shown.minutes->setValue(7);
        QCOMPARE(settings.delaySeconds(), 7 * 60);
        QTRY_COMPARE_WITH_TIMEOUT(runs(), (QStringList{"run:--restart --background", "ran:--restart --background"}), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(runningPid() > 0, 10000);
    }

    // A restart still due when the dialog closes is not lost.
    void restartDueAtClose()
    {
        const AutostartEntry entry(path(QStringLiteral("autostart4/rivoline-idle.desktop")));
        QVERIFY(entry.write(m_command));
        const IdleSettings settings(path(QStringLiteral("Rivoline4/idle.ini")));
        {
            Shown shown;
            showControl(&shown, entry, settings);
            shown.minutes->setValue(9);
        }
        QTRY_COMPARE_WITH_TIMEOUT(runs(), (QStringList{"run:--restart --background", "ran:--restart --background"}), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(runningPid() > 0, 10000);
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

    // What a screen reader says of the switch and its minutes: the words
    // beside them, without the mnemonic's ampersand.
    void accessibleNames()
    {
        const AutostartEntry entry(path(QStringLiteral("autostart3/rivoline-idle.desktop")));
        Shown shown;
        showControl(&shown, entry, IdleSettings(path(QStringLiteral("Rivoline3/idle.ini"))));
        const QList<QPair<QWidget *, QString>> expected{
            { shown.box, QStringLiteral("Start Rivoline after") },
            { shown.minutes, QStringLiteral("minutes without input") },
        };
        for (const auto &widget : expected) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget.first);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), widget.second);
        }
    }
};

QTEST_MAIN(TestIdleControl)
#include "tst_idlecontrol.moc"
