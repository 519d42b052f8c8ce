/*
 * Drives the code that decides whether a window is seen, through data rows that QtTest feeds to
 * four test functions. One replays a list of state changes into a QvSight and compares seen() and
 * the setter's answer after each step. The others pass DPMS values and hand-built X events to the
 * functions that classify them, and compare the kind, and where it counts the window or the size.
 * A row and its test share nothing but column names and types, so both must change together. On
 * Windows the rows for X11 are left out and those three tests skip.
 */
#include "app/QvSight.h"
#ifndef Q_OS_WIN
#include "app/HostWindowX11.h"
#endif

#include <QtTest>

#ifndef Q_OS_WIN
#include <xcb/xcb.h>

#include <cstring>
#endif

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
    void visibilityEvents_data();
    void visibilityEvents();
    void hostEvents_data();
    void hostEvents();
};

namespace {

using Kind = HostWindow::SightChange::Kind;
constexpr HostWindow::Handle Ours = 0x400007;
constexpr HostWindow::Handle Other = 0x600001;

// One thing told: which state, to what, and for native changes the window.
struct Told
{
    // Says which of the other members count: value for the first three, kind and window for
    // Native. seen() turns it into the call to make.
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

// addColumn and QFETCH need the type known to the meta-type system. The macro specialises a Qt
// template, so it has to stand at global scope, between the two unnamed namespaces.
Q_DECLARE_METATYPE(QVector<Told>)

#ifndef Q_OS_WIN
namespace {

constexpr HostWindow::Handle Host = 0x200003;
constexpr HostWindow::Handle HostParent = 0x200001;
// 0x80 in the type: another client sent it (XSendEvent).
constexpr quint8 Sent = 0x80;

// One X event as the toolkit's native event filter hands it over, the 32
// bytes of the wire with the fields that the kind of event has.
QByteArray xEvent(quint8 type, HostWindow::Handle window, int width = 0, int height = 0,
                  quint8 state = 0)
{
    QByteArray bytes(32, '\0');
    const xcb_window_t id = xcb_window_t(window);
    // The flag is masked off to choose the layout, as a sent event has the same fields: 0x80 | 15
    // still builds a visibility event.
    switch (type & ~Sent) {
    case XCB_VISIBILITY_NOTIFY: {
        xcb_visibility_notify_event_t e{};
        e.window = id;
        e.state = state;
        std::memcpy(bytes.data(), &e, sizeof e);
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        xcb_destroy_notify_event_t e{};
        // The event field names the window on which the events were selected. It equals the window
        // here, as with StructureNotify selected on the window itself; the map, unmap, reparent
        // and configure cases do the same.
        e.event = e.window = id;
        std::memcpy(bytes.data(), &e, sizeof e);
        break;
    }
    case XCB_MAP_NOTIFY: {
        xcb_map_notify_event_t e{};
        e.event = e.window = id;
        std::memcpy(bytes.data(), &e, sizeof e);
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        xcb_unmap_notify_event_t e{};
        e.event = e.window = id;
        std::memcpy(bytes.data(), &e, sizeof e);
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        xcb_reparent_notify_event_t e{};
        e.event = e.window = id;
        e.parent = 0x100;
        std::memcpy(bytes.data(), &e, sizeof e);
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        xcb_configure_notify_event_t e{};
        e.event = e.window = id;
        e.width = quint16(width);
        e.height = quint16(height);
        std::memcpy(bytes.data(), &e, sizeof e);
        break;
    }
    default: {
        xcb_expose_event_t e{};
        e.window = id;
        std::memcpy(bytes.data(), &e, sizeof e);
        break;
    }
    }
    // Has to come after the copy: each struct starts with its response_type, zero here, and would
    // overwrite the type. The Sent flag goes in with it, which is how a reader can tell a sent
    // event.
    bytes[0] = char(type);
    return bytes;
}

} // namespace
#endif

// The three lists of a row must have the same length, since seen() walks told and takes the other
// two by the same index.
void SightTest::seen_data()
{
    QTest::addColumn<QVector<Told>>("told");
    // seen() after each, and whether the setter reported a change.
    QTest::addColumn<QVector<bool>>("seen");
    // A change means that seen() flipped, not that a stored state did. Starting from false, each
    // entry is therefore true exactly where the seen list differs from its previous entry: seen
    // true, false, false, true gives changed true, true, false, true.
    QTest::addColumn<QVector<bool>>("changed");

    QTest::newRow("not seen before the toolkit exposes it")
            << QVector<Told>{ exposed(false), exposed(true), exposed(true), exposed(false) }
            << QVector<bool>{ false, true, true, false } << QVector<bool>{ false, true, false, true };
    QTest::newRow("covered and uncovered")
            << QVector<Told>{ exposed(true), native(Kind::Covered, Ours),
                              native(Kind::Covered, Ours), native(Kind::Uncovered, Ours) }
            << QVector<bool>{ true, false, false, true } << QVector<bool>{ true, true, false, true };
    // The id must match in both directions: Other's covering leaves the window seen, and Other's
    // uncovering in the last step does not lift the window's own covering.
    QTest::newRow("another window's covering tells nothing")
            << QVector<Told>{ exposed(true), native(Kind::Covered, Other),
                              native(Kind::Covered, Ours), native(Kind::Uncovered, Other) }
            << QVector<bool>{ true, true, false, false } << QVector<bool>{ true, false, true, false };
    // The covered state outlives an unmapping. The second exposed(true) leaves the window unseen,
    // and only its own Uncovered brings it back.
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
    // DisplayOn in the third step must not clear what setPoweredDown(true) set, so the window
    // stays unseen until poweredDown(false).
    QTest::newRow("the message and the power management apart")
            << QVector<Told>{ exposed(true), poweredDown(true), native(Kind::DisplayOn),
                              poweredDown(false) }
            << QVector<bool>{ true, false, false, true } << QVector<bool>{ true, true, false, true };
    // Both states have to be true again: after hostViewable(true) the window is still unexposed.
    // The rows that never mention the host show that it counts as viewable until told otherwise.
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
            // The rows expect a covering or uncovering to count only when the change names this
            // same id.
            change = sight.apply(c, Ours);
            break;
        }
        }
        // Steps count from 0. QVERIFY2 returns on failure, so the first wrong step ends the row
        // and later steps, which build on its state, are not run.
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
    // Powered down takes all three: capable, enabled, and a level of standby, suspend or off.
    // Spoiling any one of them gives false in the rows that follow.
    QTest::newRow("on") << true << true << int(DpmsOn) << false;
    QTest::newRow("standby") << true << true << int(DpmsStandby) << true;
    QTest::newRow("suspend") << true << true << int(DpmsSuspend) << true;
    QTest::newRow("off") << true << true << int(DpmsOff) << true;
    // A server reports a level even where it means nothing.
    QTest::newRow("disabled, level off") << true << false << int(DpmsOff) << false;
    QTest::newRow("not capable, level off") << false << true << int(DpmsOff) << false;
    // An unknown level counts as on, so a rule written as level != DpmsOn would fail here.
    QTest::newRow("a level of no known meaning") << true << true << 7 << false;
#endif
}

void SightTest::dpms()
{
#ifdef Q_OS_WIN
    // Comes before QFETCH, which could not succeed: no rows are added on Windows. The two X11
    // event tests skip in the same way.
    QSKIP("DPMS is the X server's");
#else
    QFETCH(bool, capable);
    QFETCH(bool, enabled);
    QFETCH(int, level);
    QFETCH(bool, down);
    QCOMPARE(HostWindowX11::dpmsPoweredDown(capable, enabled, level), down);
#endif
}

void SightTest::visibilityEvents_data()
{
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<int>("kind");
#ifndef Q_OS_WIN
    const auto visibility = [](quint8 state, quint8 sent = 0) {
        return xEvent(XCB_VISIBILITY_NOTIFY | sent, Ours, 0, 0, state);
    };
    QTest::newRow("fully obscured")
            << visibility(XCB_VISIBILITY_FULLY_OBSCURED) << int(Kind::Covered);
    // Part of the window still shows, so this counts as uncovered; full obscuring alone counts as
    // covered.
    QTest::newRow("partially obscured")
            << visibility(XCB_VISIBILITY_PARTIALLY_OBSCURED) << int(Kind::Uncovered);
    QTest::newRow("unobscured") << visibility(XCB_VISIBILITY_UNOBSCURED) << int(Kind::Uncovered);
    // Any client could freeze the picture with one.
    QTest::newRow("fully obscured, sent by a client")
            << visibility(XCB_VISIBILITY_FULLY_OBSCURED, Sent) << int(Kind::None);
    QTest::newRow("unobscured, sent by a client")
            << visibility(XCB_VISIBILITY_UNOBSCURED, Sent) << int(Kind::None);
    QTest::newRow("an expose") << xEvent(XCB_EXPOSE, Ours) << int(Kind::None);
#endif
}

void SightTest::visibilityEvents()
{
#ifdef Q_OS_WIN
    QSKIP("X11 events");
#else
    QFETCH(QByteArray, event);
    QFETCH(int, kind);
    const HostWindow::SightChange change =
            HostWindow::sightChange("xcb_generic_event_t", event.constData());
    QCOMPARE(int(change.kind), kind);
    if (change.kind != Kind::None)
        QCOMPARE(change.window, Ours);
    // Another platform's event type is not read as an X event.
    QCOMPARE(int(HostWindow::sightChange("windows_generic_MSG", event.constData()).kind),
             int(Kind::None));
#endif
}

void SightTest::hostEvents_data()
{
    using HostKind = HostWindow::HostChange::Kind;
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size"); // for Resized
#ifndef Q_OS_WIN
    const QSize none;
    QTest::newRow("host destroyed")
            << xEvent(XCB_DESTROY_NOTIFY, Host) << int(HostKind::Destroyed) << none;
    QTest::newRow("ancestor destroyed")
            << xEvent(XCB_DESTROY_NOTIFY, HostParent) << int(HostKind::Destroyed) << none;
    QTest::newRow("another window destroyed")
            << xEvent(XCB_DESTROY_NOTIFY, Other) << int(HostKind::None) << none;
    QTest::newRow("host unmapped")
            << xEvent(XCB_UNMAP_NOTIFY, Host) << int(HostKind::MapChanged) << none;
    QTest::newRow("ancestor mapped")
            << xEvent(XCB_MAP_NOTIFY, HostParent) << int(HostKind::MapChanged) << none;
    QTest::newRow("another window unmapped")
            << xEvent(XCB_UNMAP_NOTIFY, Other) << int(HostKind::None) << none;
    QTest::newRow("host reparented")
            << xEvent(XCB_REPARENT_NOTIFY, Host) << int(HostKind::Reparented) << none;
    QTest::newRow("ancestor reparented")
            << xEvent(XCB_REPARENT_NOTIFY, HostParent) << int(HostKind::Reparented) << none;
    QTest::newRow("host resized")
            << xEvent(XCB_CONFIGURE_NOTIFY, Host, 641, 479) << int(HostKind::Resized)
            << QSize(641, 479);
    // The host keeps its size when its parent changes its own.
    QTest::newRow("ancestor resized")
            << xEvent(XCB_CONFIGURE_NOTIFY, HostParent, 800, 600) << int(HostKind::None) << none;
    QTest::newRow("another window resized")
            << xEvent(XCB_CONFIGURE_NOTIFY, Other, 800, 600) << int(HostKind::None) << none;
    // What another client sends is not the server's word: a preview that
    // trusted it could be ended, frozen or resized by anyone.
    QTest::newRow("host destroyed, sent by a client")
            << xEvent(XCB_DESTROY_NOTIFY | Sent, Host) << int(HostKind::None) << none;
    QTest::newRow("host unmapped, sent by a client")
            << xEvent(XCB_UNMAP_NOTIFY | Sent, Host) << int(HostKind::None) << none;
    QTest::newRow("ancestor reparented, sent by a client")
            << xEvent(XCB_REPARENT_NOTIFY | Sent, HostParent) << int(HostKind::None) << none;
    QTest::newRow("host resized, sent by a client")
            << xEvent(XCB_CONFIGURE_NOTIFY | Sent, Host, 10, 10) << int(HostKind::None) << none;
    // Covering is for sightChange() to report; hostChange() must give None even for a watched
    // window.
    QTest::newRow("the host covered")
            << xEvent(XCB_VISIBILITY_NOTIFY, Host, 0, 0, XCB_VISIBILITY_FULLY_OBSCURED)
            << int(HostKind::None) << none;
#endif
}

void SightTest::hostEvents()
{
#ifdef Q_OS_WIN
    QSKIP("X11 events");
#else
    using HostKind = HostWindow::HostChange::Kind;
    QFETCH(QByteArray, event);
    QFETCH(int, kind);
    QFETCH(QSize, size);
    // The host comes first and its ancestor after it. The rows expect a resize to count only for
    // the host, while destroying, mapping and reparenting count for both.
    const HostWindow::Chain watched{ Host, HostParent };
    const HostWindow::HostChange change =
            HostWindow::hostChange("xcb_generic_event_t", event.constData(), watched);
    QCOMPARE(int(change.kind), kind);
    if (change.kind == HostKind::Resized)
        QCOMPARE(QSize(change.width, change.height), size);
    // Nothing watched, nothing told; nor by another platform's event type.
    QCOMPARE(int(HostWindow::hostChange("xcb_generic_event_t", event.constData(), {}).kind),
             int(HostKind::None));
    // The bytes are not a MSG, so the type string has to be checked before the pointer is read as
    // one layout or the other.
    QCOMPARE(int(HostWindow::hostChange("windows_generic_MSG", event.constData(), watched).kind),
             int(HostKind::None));
#endif
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(SightTest)
#include "tst_sight.moc"
