// The real executable where the toolkit can make no OpenGL context at all
// (QT_XCB_GL_INTEGRATION=none, as on a remote X display without GLX): the
// saver still blanks every screen, the preview blanks its host and ends with
// it, the settings dialog is whole and saves, and Rivoline.log says why.

#include "support/XServer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

constexpr quint32 Desktop = 0x808080; // grey: anything not covered shows
// Magenta, so a host pixel left uncovered is neither the desktop's grey nor the black the preview
// must show.
constexpr quint32 HostBackground = 0xff00ff;
constexpr int HostWidth = 200;
constexpr int HostHeight = 150;
constexpr int StartupMs = 15000;

// checkEnd() compares the whole log with this, so a second line or a changed word fails the test.
const QByteArray LogLine = "No OpenGL context could be made; the scene needs OpenGL 2.0 with "
                           "shader programs, and framebuffer objects (OpenGL 3.0, or an "
                           "extension before it) to be drawn fast and shown in the settings "
                           "dialog; the screen is blanked in black instead.\n";

// The bounds are inclusive because QRect's bottom() and right() are the last row and column inside
// it. The mask drops the alpha byte, so `matches` sees plain 0xRRGGBB values: grey arrives as
// 0x808080 and black as 0. `area` must lie within the image.
int countPixels(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &matches)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += matches(image.pixel(x, y) & 0xffffff);
    return n;
}

bool isBlack(QRgb p)
{
    return p == 0;
}

} // namespace

// One X server with two screens serves all the tests, while each data row gets its own folder and
// copy of the program. A test starts the program with start(), watches it from outside through
// xdotool, screenshots and a connection of its own, makes it end, and leaves the exit status and
// the log to checkEnd().
class NoGlE2ETest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void dialogIsWholeAndSaves_data();
    void dialogIsWholeAndSaves();
    void saverBlanksEveryScreen_data();
    void saverBlanksEveryScreen();
    void previewBlanksHostAndEndsWithIt();

private:
    void start(QProcess &process, const QStringList &arguments);
    // What the program left: its exit, the log line and no word of a GL
    // widget (which would have failed to make its context).
    void checkEnd(QProcess &process, const char *what);
    QImage shot(const QString &window, const QString &name, int screen = 0) const;
    void setDesktop(int screen);
    xcb_window_t createHost();
    QVector<xcb_window_t> children(xcb_window_t window) const;
    bool isViewable(xcb_window_t window) const;
    // Whether the pointer's cursor shows no pixel at all.
    bool cursorIsBlank() const;

    QScopedPointer<XServer> m_server;
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_executable;
    xcb_connection_t *m_x = nullptr;
    // Root windows indexed by screen number; setDesktop() and createHost() rely on that order.
    QVector<xcb_window_t> m_roots;
};

void NoGlE2ETest::initTestCase()
{
    // The two sizes differ, so a saver window that took its size from the wrong screen is noticed.
    m_server.reset(new XServer({ "800x600x24", "640x480x24" }));
    QVERIFY2(m_server->isRunning(), "Xvfb did not start");
    m_x = xcb_connect(qPrintable(m_server->display()), nullptr);
    QVERIFY(m_x && !xcb_connection_has_error(m_x));
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(m_x)); it.rem; xcb_screen_next(&it))
        m_roots.append(it.data->root);
    QCOMPARE(m_roots.size(), 2);
    setDesktop(0);
    setDesktop(1);
}

void NoGlE2ETest::cleanupTestCase()
{
    // This runs even if initTestCase() failed, so the connection may never have been made. It is
    // closed while its server still runs.
    if (m_x)
        xcb_disconnect(m_x);
    m_server.reset();
}

void NoGlE2ETest::init()
{
    // A fresh folder each time: the settings and the log beside the program
    // are what the test looks at.
    m_dir.reset(new QTemporaryDir);
    // Replacing m_dir has deleted the previous folder, and with it the settings and log of the row
    // before.
    QVERIFY(m_dir->isValid());
    m_executable = m_dir->filePath("Rivoline.scr");
    QVERIFY(QFile::copy(RIVOLINE_EXECUTABLE, m_executable));
    // Parks the pointer away from the places the saver test moves it to, so that its first move
    // there is a real one.
    m_server->run("xdotool", { "mousemove", "--screen", "0", "5", "5" });
}

void NoGlE2ETest::setDesktop(int screen)
{
    const quint32 values[] = { Desktop };
    xcb_change_window_attributes(m_x, m_roots.at(screen), XCB_CW_BACK_PIXEL, values);
    // A new background pixel does not repaint what is already shown; clearing does. Width and
    // height 0 mean as far as the window's far edges, so this covers the whole root.
    xcb_clear_area(m_x, 0, m_roots.at(screen), 0, 0, 0, 0);
    xcb_flush(m_x);
}

void NoGlE2ETest::start(QProcess &process, const QStringList &arguments)
{
    QProcessEnvironment env = m_server->environment();
    env.insert("QT_XCB_GL_INTEGRATION", "none");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(m_dir->path());
    // Standard error is merged in so that checkEnd() can search the toolkit's warnings in a single
    // readAll().
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(m_executable, arguments);
    QVERIFY(process.waitForStarted(5000));
}

void NoGlE2ETest::checkEnd(QProcess &process, const char *what)
{
    // A program that hangs is killed before the first check, because a failing check returns at
    // once and would leave it running. The output is also read before the checks, as it serves as
    // their failure message.
    const bool ended = waitForExit(process, 10000);
    if (!ended)
        process.kill();
    const QByteArray output = process.readAll();
    QVERIFY2(ended, qPrintable(QString("still running 10 s after %1").arg(what)));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, output.constData());
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(!output.contains("QOpenGLWidget"), output.constData());

    QFile log(m_dir->filePath("Rivoline.log"));
    QVERIFY2(log.open(QIODevice::ReadOnly), "no Rivoline.log");
    QCOMPARE(log.readAll(), LogLine);
}

QImage NoGlE2ETest::shot(const QString &window, const QString &name, int screen) const
{
    // Kept beside the test for a look by eye.
    const QString file = QDir::current().absoluteFilePath(name);
    // If the screenshot fails, an old picture would otherwise be loaded and judged in its place;
    // this way the image is null.
    QFile::remove(file);
    // The suffix selects the X screen: display ":5" with screen 1 becomes ":5.1".
    m_server->run("import", { "-display", m_server->display() + "." + QString::number(screen),
                              "-window", window, file });
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

void NoGlE2ETest::dialogIsWholeAndSaves_data()
{
    QTest::addColumn<QStringList>("keys"); // typed in the dialog, in order
    // The whole Rivoline.ini, byte for byte. In the second row two Ups take Count from 5 to 7, and
    // the two spaces flip Plasma and Rotate.
    QTest::addColumn<QByteArray>("expected");

    // Escape is expected to leave a complete file as well, holding the defaults. The default
    // colour is green with alpha 50, which is 32 in hexadecimal, hence #3200ff00.
    QTest::newRow("Escape")
            << QStringList{ "Escape" }
            << QByteArray("[General]\nColor=#3200ff00\nCount=5\nPlasma=true\nRotate=false\n");
    // Every control on the focus chain, from the keyboard, then OK: the chain
    // is the one the dialog has with its scene, one Tab for each control.
    QTest::newRow("edits, OK")
            << QStringList{ "Tab", "Up", "Up", "Tab", "space", "Tab", "space",
                            "Tab", "Tab", "Return" }
            << QByteArray("[General]\nColor=#3200ff00\nCount=7\nPlasma=false\nRotate=true\n");
}

void NoGlE2ETest::dialogIsWholeAndSaves()
{
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, expected);

    QProcess process;
    start(process, {});
    QString window;
    QElapsedTimer clock;
    clock.start();
    // The loop also stops when the program ends, so a crash at startup fails at once instead of
    // after the full wait. Only a single match is accepted; none or several mean another try.
    while (window.isEmpty() && clock.elapsed() < StartupMs
           && process.state() == QProcess::Running) {
        const QStringList ids = m_server->run("xdotool", { "search", "--onlyvisible", "--name",
                                                           "^Settings$" })
                                        .split('\n', Qt::SkipEmptyParts);
        if (ids.size() == 1)
            window = ids.first().trimmed();
        else
            QTest::qWait(100);
    }
    QVERIFY2(!window.isEmpty(), process.readAll().constData());
    QTest::qWait(500); // painted

    // The dialog is drawn: mostly the light face of its widgets, with text.
    // In the middle of its upper half, where the scene would be, the panel
    // carries its message: dark text on the light face, and nothing black.
    const QImage dialog = shot(window, "dialog.png");
    QVERIFY(dialog.width() > 300 && dialog.height() > 300);
    const QRect all = dialog.rect();
    const auto light = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; };
    const auto dark = [](QRgb p) { return qMax(qRed(p), qMax(qGreen(p), qBlue(p))) < 100; };
    const int lightPixels = countPixels(dialog, all, light);
    // For a dialog of 400 by 500 this is the area from (80, 150), 240 wide and 125 high.
    const QRect middle(dialog.width() / 5, dialog.height() * 30 / 100, dialog.width() * 3 / 5,
                       dialog.height() / 4);
    const int messagePixels = countPixels(dialog, middle, dark);
    const int blackPixels = countPixels(dialog, all, isBlack);
    qInfo("%dx%d: %d light, %d black, %d dark in the message's place", dialog.width(),
          dialog.height(), lightPixels, blackPixels, messagePixels);
    // Of a dialog of 400 by 400, which has 160000 pixels, more than 112000 must be light and fewer
    // than 3200 pure black. Text and borders fit within that, a black scene panel does not.
    QVERIFY(lightPixels > all.width() * all.height() * 7 / 10);
    QVERIFY(messagePixels > 300);
    QVERIFY(blackPixels < all.width() * all.height() / 50);

    int code = -1;
    // Keys go to the focused window, so --sync waits until the focus has really moved before any
    // are typed.
    m_server->run("xdotool", { "windowfocus", "--sync", window }, &code);
    QCOMPARE(code, 0);
    m_server->run("xdotool", QStringList{ "key", "--delay", "60" } + keys, &code);
    QCOMPARE(code, 0);
    checkEnd(process, "the closing key");

    // Read only after checkEnd() has seen the program exit, so the save is over by now.
    QFile saved(m_dir->filePath("Rivoline.ini"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), expected);
}

void NoGlE2ETest::saverBlanksEveryScreen_data()
{
    QTest::addColumn<bool>("byKey"); // else the twelfth mouse move
    QTest::newRow("key") << true;
    QTest::newRow("twelfth move") << false;
}

void NoGlE2ETest::saverBlanksEveryScreen()
{
    QFETCH(bool, byKey);

    // The desktop shows grey before the saver starts.
    const QImage before = shot("root", "desktop.png");
    // The desktop must be entirely grey first; otherwise black found later would not prove that
    // the saver drew it.
    QCOMPARE(countPixels(before, before.rect(), [](QRgb p) { return p == Desktop; }),
             before.width() * before.height());

    QProcess saver;
    start(saver, { "/s" });
    QElapsedTimer clock;
    clock.start();
    // Waits for exactly one saver window on each screen. On a timeout or an early exit the
    // comparisons below fail and show which screen lacks its window.
    while (clock.elapsed() < StartupMs && saver.state() == QProcess::Running
           && (m_server->saverWindows(0).size() != 1 || m_server->saverWindows(1).size() != 1))
        QTest::qWait(100);
    QCOMPARE(m_server->saverWindows(0), QStringList{ "800x600+0+0" });
    QCOMPARE(m_server->saverWindows(1), QStringList{ "640x480+0+0" });
    QTest::qWait(500); // painted

    for (int screen : { 0, 1 }) {
        const QImage image = shot("root", QStringLiteral("saver-%1.png").arg(screen), screen);
        QCOMPARE(image.size(), screen == 0 ? QSize(800, 600) : QSize(640, 480));
        QCOMPARE(countPixels(image, image.rect(), isBlack), image.width() * image.height());
    }

    // The first move: the pointer is over the saver, and shows nothing.
    m_server->run("xdotool", { "mousemove", "--screen", "0", "100", "100" });
    QTest::qWait(600);
    QVERIFY(cursorIsBlank());

    if (byKey) {
        m_server->run("xdotool", { "key", "a" });
        checkEnd(saver, "a key press");
        return;
    }
    // Moves 2 to 11 go from (120, 100) to (210, 101). Each changes the position, since a move to
    // the same place would give no motion event. With the first move above that makes eleven the
    // saver must survive.
    for (int i = 2; i <= 11; ++i) {
        m_server->run("xdotool", { "mousemove", "--screen", "0", QString::number(100 + 10 * i),
                                   QString::number(100 + (i % 2)) });
        QTest::qWait(600); // separate motion events must not be merged
        QVERIFY2(saver.state() == QProcess::Running,
                 qPrintable(QString("ended at move %1").arg(i)));
    }
    m_server->run("xdotool", { "mousemove", "--screen", "0", "300", "300" });
    checkEnd(saver, "the twelfth mouse move");
}

bool NoGlE2ETest::cursorIsBlank() const
{
    Display *display = XOpenDisplay(qPrintable(m_server->display()));
    if (!display)
        return false;
    XFixesCursorImage *cursor = XFixesGetCursorImage(display);
    // A cursor image that could not be fetched counts as not blank, so a failed query cannot pass
    // the test.
    bool blank = cursor != nullptr;
    // Each element holds one ARGB pixel in its low 32 bits, so the shift leaves the alpha alone. A
    // single pixel with any opacity makes the result false.
    for (int i = 0; cursor && i < cursor->width * cursor->height; ++i)
        blank = blank && (cursor->pixels[i] >> 24) == 0; // alpha
    if (cursor)
        XFree(cursor);
    XCloseDisplay(display);
    return blank;
}

// The position and size must agree with hostRect in the preview test. The flush sends the requests
// out before the preview is given the window's id.
xcb_window_t NoGlE2ETest::createHost()
{
    const xcb_window_t host = xcb_generate_id(m_x);
    const quint32 values[] = { HostBackground };
    xcb_create_window(m_x, XCB_COPY_FROM_PARENT, host, m_roots.at(0), 100, 100, HostWidth,
                      HostHeight, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL, values);
    xcb_map_window(m_x, host);
    xcb_flush(m_x);
    return host;
}

QVector<xcb_window_t> NoGlE2ETest::children(xcb_window_t window) const
{
    QVector<xcb_window_t> result;
    xcb_query_tree_reply_t *reply =
            xcb_query_tree_reply(m_x, xcb_query_tree(m_x, window), nullptr);
    if (!reply)
        return result;
    // The list points into the reply, so the ids are copied out before the reply is freed.
    const xcb_window_t *list = xcb_query_tree_children(reply);
    for (int i = 0; i < xcb_query_tree_children_length(reply); ++i)
        result.append(list[i]);
    std::free(reply);
    return result;
}

bool NoGlE2ETest::isViewable(xcb_window_t window) const
{
    // The reply is null if the window has gone since children() listed it. That counts as not
    // viewable, and free() accepts null.
    xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(
            m_x, xcb_get_window_attributes(m_x, window), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

void NoGlE2ETest::previewBlanksHostAndEndsWithIt()
{
    const xcb_window_t host = createHost();
    QProcess preview;
    start(preview, { "/p", QString::number(host) });
    xcb_window_t embedded = 0;
    QElapsedTimer clock;
    clock.start();
    while (!embedded && clock.elapsed() < StartupMs && preview.state() == QProcess::Running) {
        // A child may exist before it is mapped, so only a viewable one ends the wait; 0 is never
        // a window's id and stands for none yet.
        for (xcb_window_t child : children(host))
            embedded = isViewable(child) ? child : embedded;
        QTest::qWait(20);
    }
    QVERIFY2(embedded, preview.readAll().constData());
    QTest::qWait(500); // painted

    // The host is covered in black, and nothing spills over its edges.
    const QImage image = shot("root", "preview.png");
    const QRect hostRect(100, 100, HostWidth, HostHeight);
    QCOMPARE(countPixels(image, hostRect, isBlack), HostWidth * HostHeight);
    const QRect around = hostRect.adjusted(-20, -20, 20, 20);
    // The area is 240 by 190, or 45600 pixels. Exactly 30000 of them, the host's own, may differ
    // from grey, so the 15600 pixels of the margin must all still show the desktop.
    QCOMPARE(countPixels(image, around, [](QRgb p) { return p != Desktop; }),
             HostWidth * HostHeight);

    clock.restart();
    // Destroying the host also destroys the windows inside it, the preview's included. Nothing
    // else tells the program to stop: it must end by itself, with status 0, within checkEnd()'s
    // limit.
    xcb_destroy_window(m_x, host);
    xcb_flush(m_x);
    checkEnd(preview, "its host was destroyed");
    qInfo("exited %lld ms after the host was destroyed", clock.elapsed());
}

QTEST_GUILESS_MAIN(NoGlE2ETest)
#include "tst_nogl_e2e.moc"
