#include "app/QvSight.h"
#ifndef Q_OS_WIN
#include "app/HostWindowX11.h"
#endif

#include <QtTest>

// The rule for whether a window of the scene is seen, fed with the states as
// the toolkit, the window system and the display tell them, in turn.
class SightTest : public QObject
{
    Q_OBJECT

private slots:
    void seen_data();
    void seen();
    void dpms_data();
    void dpms();
};

namespace {

using Kind = HostWindow::SightChange::Kind;
constexpr HostWindow::Handle Ours = 0x400007;
constexpr HostWindow::Handle Other = 0x600001;

// One thing told: which state, to what, and for native changes the window.
struct Told
{
    enum What { Exposed, HostViewable, PoweredDown, Native } what;
    bool value = false;
    Kind kind = Kind::None;
    HostWindow::Handle window = 0;
};

Told exposed(bool v) { return { Told::Exposed, v }; }
Told hostViewable(bool v) { return { Told::HostViewable, v }; }
Told poweredDown(bool v) { return { Told::PoweredDown, v }; }
Told native(Kind kind, HostWindow::Handle window = 0) { return { Told::Native, false, kind, window }; }

} // namespace

Q_DECLARE_METATYPE(QVector<Told>)

void SightTest::seen_data()
{
    QTest::addColumn<QVector<Told>>("told");
    // seen() after each, and whether the setter reported a change.
    QTest::addColumn<QVector<bool>>("seen");
    QTest::addColumn<QVector<bool>>("changed");

    QTest::newRow("not seen before the toolkit exposes it")
            << QVector<Told>{ exposed(false), exposed(true), exposed(true), exposed(false) }
            << QVector<bool>{ false, true, true, false } << QVector<bool>{ false, true, false, true };
    QTest::newRow("covered and uncovered")
            << QVector<Told>{ exposed(true), native(Kind::Covered, Ours),
                              native(Kind::Covered, Ours), native(Kind::Uncovered, Ours) }
            << QVector<bool>{ true, false, false, true } << QVector<bool>{ true, true, false, true };
    QTest::newRow("another window's covering tells nothing")
            << QVector<Told>{ exposed(true), native(Kind::Covered, Other),
                              native(Kind::Covered, Ours), native(Kind::Uncovered, Other) }
            << QVector<bool>{ true, true, false, false } << QVector<bool>{ true, false, true, false };
    QTest::newRow("covered while unmapped, uncovered on mapping")
            << QVector<Told>{ exposed(true), native(Kind::Covered, Ours), exposed(false),
                              exposed(true), native(Kind::Uncovered, Ours) }
            << QVector<bool>{ true, false, false, false, true }
            << QVector<bool>{ true, true, false, false, true };
    QTest::newRow("the display off tells every window")
            << QVector<Told>{ exposed(true), native(Kind::DisplayOff), native(Kind::DisplayOn) }
            << QVector<bool>{ true, false, true } << QVector<bool>{ true, true, true };
    // Each reason holds on its own: one ending leaves the other.
    QTest::newRow("display off while covered")
            << QVector<Told>{ exposed(true), native(Kind::Covered, Ours), native(Kind::DisplayOff),
                              native(Kind::Uncovered, Ours), native(Kind::DisplayOn) }
            << QVector<bool>{ true, false, false, false, true }
            << QVector<bool>{ true, true, false, false, true };
    QTest::newRow("the message and the power management apart")
            << QVector<Told>{ exposed(true), poweredDown(true), native(Kind::DisplayOn),
                              poweredDown(false) }
            << QVector<bool>{ true, false, false, true } << QVector<bool>{ true, true, false, true };
    QTest::newRow("host hidden, then unexposed, then both back")
            << QVector<Told>{ exposed(true), hostViewable(false), exposed(false),
                              hostViewable(true), exposed(true) }
            << QVector<bool>{ true, false, false, false, true }
            << QVector<bool>{ true, true, false, false, true };
    QTest::newRow("other native events")
            << QVector<Told>{ exposed(true), native(Kind::None, Ours), native(Kind::None) }
            << QVector<bool>{ true, true, true } << QVector<bool>{ true, false, false };
}

void SightTest::seen()
{
    QFETCH(QVector<Told>, told);
    QFETCH(QVector<bool>, seen);
    QFETCH(QVector<bool>, changed);

    QvSight sight;
    QVERIFY(!sight.seen());
    for (int i = 0; i < told.size(); ++i) {
        const Told &t = told.at(i);
        bool change = false;
        switch (t.what) {
        case Told::Exposed:
            change = sight.setExposed(t.value);
            break;
        case Told::HostViewable:
            change = sight.setHostViewable(t.value);
            break;
        case Told::PoweredDown:
            change = sight.setPoweredDown(t.value);
            break;
        case Told::Native: {
            HostWindow::SightChange c;
            c.kind = t.kind;
            c.window = t.window;
            change = sight.apply(c, Ours);
            break;
        }
        }
        QVERIFY2(sight.seen() == seen.at(i), qPrintable(QString("after step %1").arg(i)));
        QVERIFY2(change == changed.at(i), qPrintable(QString("change at step %1").arg(i)));
    }
}

void SightTest::dpms_data()
{
    QTest::addColumn<bool>("capable");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("down");
#ifndef Q_OS_WIN
    using namespace HostWindowX11;
    QTest::newRow("on") << true << true << int(DpmsOn) << false;
    QTest::newRow("standby") << true << true << int(DpmsStandby) << true;
    QTest::newRow("suspend") << true << true << int(DpmsSuspend) << true;
    QTest::newRow("off") << true << true << int(DpmsOff) << true;
    // A server reports a level even where it means nothing.
    QTest::newRow("disabled, level off") << true << false << int(DpmsOff) << false;
    QTest::newRow("not capable, level off") << false << true << int(DpmsOff) << false;
    QTest::newRow("a level of no known meaning") << true << true << 7 << false;
#endif
}

void SightTest::dpms()
{
#ifdef Q_OS_WIN
    QSKIP("DPMS is the X server's");
#else
    QFETCH(bool, capable);
    QFETCH(bool, enabled);
    QFETCH(int, level);
    QFETCH(bool, down);
    QCOMPARE(HostWindowX11::dpmsPoweredDown(capable, enabled, level), down);
#endif
}

QTEST_GUILESS_MAIN(SightTest)
#include "tst_sight.moc"
