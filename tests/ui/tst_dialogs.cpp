/*
 * Drives the colour button, the about dialog and the settings dialog through real widgets and
 * synthesized input, then checks what they show, emit, expose to assistive technology and write to
 * the settings file. Modal dialogs would block a test, so a driver object watches the application
 * for them and acts from inside their event loops. Settings tests build a dialog, gather its
 * widgets by class and text, act on those, and then destroy the dialog, because its destructor is
 * what saves. The tests share one ini file beside the executable, so a test that needs stored
 * values writes it before constructing the dialog, and it is removed after each test function.
 */
#include "scene/QtRivo.h"
#include "ui/InfoLines.h"
#include "ui/QtAbout.h"
#include "ui/QtIdleControl.h"
#include "ui/QtPushButtonColor.h"
#include "ui/QtSettings.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QOpenGLWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSysInfo>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Catches the Show event of every dialog of one class while it exists and
// runs an action on it through a queued call, that is from inside the
// dialog's own modal loop. A dialog still open after the action is rejected,
// so neither a dialog that should not have opened nor a failed check inside
// an action can hang the test.
class ModalDriver : public QObject
{
public:
    using Action = std::function<void(QDialog *)>;

    // The class name is kept as a bare pointer, not copied, so pass a string literal or something
    // that outlives the driver. Without an action the driver simply rejects the dialogs it sees.
    explicit ModalDriver(const char *className, Action action = {})
        : m_className(className), m_action(std::move(action))
    {
        // A filter on the application object sees the events of the widgets in this thread, so a
        // dialog need not exist, or be reachable, when the driver is set up. Two live drivers for
        // one class would both act on the same dialog, which is why tests enclose a driver in a
        // block when they need a second one.
        qApp->installEventFilter(this);
    }
    ~ModalDriver() override { qApp->removeEventFilter(this); }

    // Guarded pointers turn null when a dialog is deleted, but their entries stay. The size
    // therefore counts openings, while a null entry proves that the dialog was destroyed.
    QList<QPointer<QDialog>> dialogs; // every dialog seen, in order of showing

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Show arrives while the dialog is still being shown, before its modal loop runs. Acting
        // here directly would close it too early, so the work below is queued and is delivered
        // once that loop processes events.
        if (event->type() == QEvent::Show && watched->inherits(m_className)) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow()) {
                dialogs.append(dialog);
                const QPointer<QDialog> guard(dialog);
                // The driver is the context object of the queued call, so a call still pending
                // when the driver is destroyed is dropped instead of running on a dead object. The
                // guard covers the other case, a dialog deleted before the call is delivered.
                QMetaObject::invokeMethod(
                        this,
                        [this, guard] {
                            if (!guard)
                                return;
                            // An action may close the dialog itself, and may even lead to its
                            // deletion, so the guard is tested again afterwards before the dialog
                            // is touched.
                            if (m_action)
                                m_action(guard);
                            // Also after an action that stopped at a failed check.
                            if (guard && guard->isVisible())
                                guard->reject();
                        },
                        Qt::QueuedConnection);
            }
        }
        // The event is only observed: returning true would swallow it and the dialog would not
        // finish showing.
        return false;
    }

private:
    const char *m_className;
    Action m_action;
};

// Picks a colour in the colour dialog, then accepts or rejects it.
ModalDriver::Action pickColor(const QColor &color, bool accept)
{
    // The values are captured by copy because the action runs long after this function has
    // returned. The static cast relies on the driver having been created for "QColorDialog"; with
    // another class name it would be undefined behaviour.
    return [color, accept](QDialog *dialog) {
        static_cast<QColorDialog *>(dialog)->setCurrentColor(color);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    };
}

// The file lies beside the test executable, so that directory must be writable, and the
// application object must exist before this is called.
QString iniPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Rivoline.ini");
}

// A failed check returns from this helper only. QtTest records the failure, but the calling test
// carries on with whatever file there is.
void writeIni(const QByteArray &text)
{
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
}

// A missing file gives a marker text instead of an empty array, so that comparisons can tell
// "nothing was written" from "an empty file was written".
QByteArray readIni()
{
    QFile file(iniPath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<no file>");
    return file.readAll();
}

// The tests compare the saved file byte for byte, so key order and line ends count. The colour has
// its alpha first: #3200ff00 is alpha 0x32 = 50, red 0, green 255, blue 0.
const QByteArray DefaultIni = "[General]\nColor=#3200ff00\nCount=5\nPlasma=true\nRotate=false\n";

// Icons cannot be compared directly, so they are rendered and brought to one pixel format; two
// images are then equal when their sizes and pixels are equal.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The icon comes from the style the application runs with, so the expected picture follows the
// platform instead of being fixed in the test.
QImage standardIconImage(QStyle::StandardPixmap which)
{
    return iconImage(QApplication::style()->standardIcon(which));
}

// Magenta mixed into the button face, the pen or both: red and blue clearly
// above green. The face, its frame and the pen are all shades of grey.
bool tinted(QRgb pixel)
{
    // A grey pixel has equal channels and gives differences of 0. An even mix of magenta and black
    // is about (127, 0, 127) and gives 127, far above the margin of 20, which leaves room for
    // rounding in the painting.
    return qRed(pixel) - qGreen(pixel) > 20 && qBlue(pixel) - qGreen(pixel) > 20;
}

// Comparing these texts instead of raw pixel values makes a failed check print readable channels.
// Alpha is part of the text, so it takes part in those comparisons.
QString describe(QRgb pixel)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(qRed(pixel))
            .arg(qGreen(pixel))
            .arg(qBlue(pixel))
            .arg(qAlpha(pixel));
}

struct GridPosition
{
    // The value -1 stands for "not in this layout". No expected cell uses it, so a misplaced
    // widget fails the comparison without a separate check.
    int row = -1, column = -1, rowSpan = -1, columnSpan = -1;
    Qt::Alignment alignment;
};

// Only items held directly by this layout are found, not those of a nested layout. The layout
// pointer is used unchecked, so callers verify it or know it exists.
GridPosition positionIn(QGridLayout *layout, QWidget *widget)
{
    GridPosition p;
    const int index = layout->indexOf(widget);
    if (index < 0)
        return p;
    layout->getItemPosition(index, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
    p.alignment = layout->itemAt(index)->alignment();
    return p;
}

// The widgets of a settings dialog, found by class and text rather than by
// layout position, so that the layout can be checked against them.
struct SettingsParts
{
    // All these pointers are borrowed from the dialog, which owns the widgets, so none may be used
    // once the dialog has been destroyed. A null member means that no widget matched, or that more
    // than one did.
    QGroupBox *group = nullptr;
    QLabel *buildLine = nullptr;
    QLabel *systemLine = nullptr;
    QtRivo *preview = nullptr;
    QLabel *colorLabel = nullptr;
    QtPushButtonColor *colorButton = nullptr;
    QLabel *countLabel = nullptr;
    QSpinBox *count = nullptr;
    QCheckBox *rotate = nullptr;
    QCheckBox *plasma = nullptr;
    QLabel *link = nullptr;
    QDialogButtonBox *buttons = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *about = nullptr;

    // This is false for a dialog made without a scene, because it has no preview widget. Tests of
    // that mode check the members they need one by one.
    bool complete() const
    {
        return group && buildLine && systemLine && preview && colorLabel && colorButton
                && countLabel && count && rotate && plasma && link && buttons && ok && about;
    }
};

// Widgets of other windows below `root` (the colour dialog has spin boxes and
// a button box of its own) do not count.
template<typename T>
T *onlyOne(QWidget *root, const std::function<bool(T *)> &matches)
{
    // Null is returned both for no match and for several, so a duplicated control fails a test
    // instead of being picked at random. T must be named by the caller, since it cannot be deduced
    // from a lambda.
    T *found = nullptr;
    const QList<T *> all = root->findChildren<T *>();
    for (T *candidate : all) {
        if (candidate->window() != root->window() || !matches(candidate))
            continue;
        if (found)
            return nullptr; // ambiguous
        found = candidate;
    }
    return found;
}

// The result is a snapshot: widgets that the dialog adds later are not in it. Call it again, or
// only after waiting, when such widgets matter.
SettingsParts partsOf(QtSettings *dialog)
{
    SettingsParts p;
    p.group = onlyOne<QGroupBox>(dialog, [](QGroupBox *) { return true; });
    // Labels are told apart by the start of their text, because the build and system lines
    // continue with text that varies by machine and day.
    const auto labelStarting = [dialog](const char *prefix) {
        return onlyOne<QLabel>(dialog, [prefix](QLabel *l) {
            return l->text().startsWith(QLatin1String(prefix));
        });
    };
    p.buildLine = labelStarting("Built ");
    p.systemLine = labelStarting("Running on ");
    p.colorLabel = labelStarting("Color:");
    p.countLabel = labelStarting("Count:");
    p.link = labelStarting("<a href=");
    p.preview = onlyOne<QtRivo>(dialog, [](QtRivo *) { return true; });
    p.colorButton = onlyOne<QtPushButtonColor>(dialog, [](QtPushButtonColor *) { return true; });
    // (The idle switch, where offered, has a spin box of its own.)
    p.count = onlyOne<QSpinBox>(dialog, [](QSpinBox *box) {
        return !qobject_cast<QtIdleControl *>(box->parentWidget());
    });
    p.rotate = onlyOne<QCheckBox>(dialog, [](QCheckBox *b) { return b->text() == "Rotate"; });
    p.plasma = onlyOne<QCheckBox>(dialog, [](QCheckBox *b) { return b->text() == "Plasma"; });
    p.buttons = onlyOne<QDialogButtonBox>(dialog, [](QDialogButtonBox *) { return true; });
    // The search for "About..." starts at the button box, so the button is found only if it really
    // sits in that box. Without a box both pointers stay null and complete() reports it.
    if (p.buttons) {
        p.ok = p.buttons->button(QDialogButtonBox::Ok);
        p.about = onlyOne<QPushButton>(p.buttons,
                                       [](QPushButton *b) { return b->text() == "About..."; });
    }
    return p;
}

// What an about dialog shows, as text, so that two dialogs can be compared.
QStringList aboutSnapshot(QDialog *about)
{
    // The size is included so that a difference in layout shows up even when the texts agree.
    QStringList content{ about->windowTitle(),
                         QStringLiteral("%1x%2").arg(about->width()).arg(about->height()) };
    const QList<QWidget *> widgets = about->findChildren<QWidget *>();
    // Children come in the order in which they were added, so two dialogs built alike give equal
    // lists. For QtAbout there are seven entries: the title, the size, one group box and four
    // labels. Frames and buttons are left out.
    for (QWidget *w : widgets) {
        if (auto *group = qobject_cast<QGroupBox *>(w))
            content << "group:" + group->title();
        if (auto *label = qobject_cast<QLabel *>(w))
            content << QStringLiteral("label:%1|%2|%3|%4|%5")
                               .arg(label->text())
                               .arg(label->textFormat())
                               .arg(int(label->textInteractionFlags()))
                               .arg(label->font().weight())
                               .arg(label->font().italic());
    }
    return content;
}

} // namespace

// Takes the links that the dialogs open, instead of the web browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // URL handlers are registered for the whole process, one object per scheme, so only one
    // catcher should exist at a time. The method is looked up by name at run time, which is why
    // open() has to be a slot.
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    // The handlers have to go with the object; otherwise the next link opened would be sent to a
    // destroyed catcher.
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    // The links arrive in the order they were opened, and the list counts repeats, so one key
    // press that opened a link twice would be noticed.
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

// QtTest calls the private slots in the order of their declaration. A slot with a matching "_data"
// slot runs once for each row of that table, and cleanup() follows each run. Helpers such as
// showSettings() stay outside the slots section, or they would be run as tests.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    // Colour button
    void swatchGeometry_data();
    void swatchGeometry();
    void translucentSwatch();
    void colorDialogOpensOnAnyMouseButton_data();
    void colorDialogOpensOnAnyMouseButton();
    void colorDialogOpensFromKeyboard_data();
    void colorDialogOpensFromKeyboard();
    void activatingWhileOpenOpensNoSecondDialog();
    void colorInWords_data();
    void colorInWords();
    void accessibleNameFollowsColor();
    void acceptingUnchangedColorStillEmits();
    void rejectingEmitsNothing();

    // About dialog
    void aboutContent();
    void aboutClosesWithOkAndEscape_data();
    void aboutClosesWithOkAndEscape();

    // Settings dialog
    void settingsWidgetTree();
    void settingsControls();
    void settingsInitialValues_data();
    void settingsInitialValues();
    void colorReachesPreview();
    void rejectedColorLeavesPreview();
    void spinBoxRebuildsPathsForEveryValue_data();
    void spinBoxRebuildsPathsForEveryValue();
    void checkBoxesReachPreview_data();
    void checkBoxesReachPreview();
    void aboutButtonOpensFreshModalDialogs();
    void focusChainFollowsCreationOrder();
    void idleSwitchTakesItsPlaceInFocusChain();
    void linkOpensWithEnter_data();
    void linkOpensWithEnter();
    void accessibleNames_data();
    void accessibleNames();
    void settingsWindowIcon();
    void settingsSizeIsFixed();
    void storedCountOutsideRange_data();
    void storedCountOutsideRange();
    void destructorSavesPreview_data();
    void destructorSavesPreview();
    void withoutSceneKeepsAndSaves_data();
    void withoutSceneKeepsAndSaves();

private:
    std::unique_ptr<QtSettings> showSettings(const QString &noSceneMessage = QString());
};

// Runs after a test function has returned, and so after its local dialogs have been destroyed and
// have written their settings. Removing the files inside a test would be too early. Removal also
// happens after a failed check, which keeps values from leaking into the next row; a file that
// does not exist is ignored.
void TestDialogs::cleanup()
{
    QFile::remove(iniPath());
    QFile::remove(iniPath() + QStringLiteral(".lock"));
}

// Returns null when the window does not appear in time, and callers must check for that. QVERIFY
// cannot be used here, because it returns without a value.
std::unique_ptr<QtSettings> TestDialogs::showSettings(const QString &noSceneMessage)
{
    // An empty message selects the ordinary dialog with a scene; any other text selects the dialog
    // that shows the message in its place. The dialog reads its settings while it is constructed,
    // so an ini file must be written before this call.
    std::unique_ptr<QtSettings> dialog(noSceneMessage.isEmpty() ? new QtSettings
                                                                : new QtSettings(SettingsStore(), noSceneMessage));
    dialog->show();
    // Keyboard focus belongs to the active window, so activation is requested explicitly. It may
    // take effect later, and tests that depend on it wait for activeWindow().
    QApplication::setActiveWindow(dialog.get());
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    return dialog;
}

// ---------------------------------------------------------------- colour button

void TestDialogs::swatchGeometry_data()
{
    // In these rows the shorter side decides the inset, and the radius is 0.9 of the inset: 75x23
    // has an inset of 5 and a radius of 4.5, and 100x40 has 9 and 8.1. The 4x30 row has a swatch
    // only two pixels wide.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<qreal>("radius");

    QTest::newRow("75x23") << QSize(75, 23) << QRectF(5, 5, 65, 13) << 4.5;
    QTest::newRow("4x30, inset one pixel") << QSize(4, 30) << QRectF(1, 1, 2, 28) << 0.9;
    QTest::newRow("100x40") << QSize(100, 40) << QRectF(9, 9, 82, 22) << 8.1;
    QTest::newRow("30x60, width decides") << QSize(30, 60) << QRectF(7, 7, 16, 46) << 6.3;
}

void TestDialogs::swatchGeometry()
{
    QFETCH(QSize, size);
    QFETCH(QRectF, rect);
    QFETCH(qreal, radius);

    QCOMPARE(QtPushButtonColor::swatchRect(size), rect);
    // The radius is a computed fraction, so an exact comparison could fail on the last bit. The
    // fuzzy one works relative to the size of the values, which suits these because none of them
    // is zero.
    QVERIFY(qFuzzyCompare(QtPushButtonColor::swatchRadius(size), radius));

    // The painted button must agree with the numbers above.
    const QColor magenta(255, 0, 255);
    QtPushButtonColor button(magenta);
    button.resize(size);
    // grab() renders the button without showing it, so no window or event loop is needed here.
    const QImage image = button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The pixel positions below assume one image pixel per widget pixel. On a scaled display the
    // grab would be larger, and this stops the test before wrong pixels are read.
    QCOMPARE(image.size(), size);

    // A QRectF ends at left plus width, unlike a QRect. For 75x23 the columns run from 5 to 69,
    // right is 70, and the centre (37.5, 11.5) is cut to the pixel (37, 11).
    const int left = int(rect.left());
    const int top = int(rect.top());
    const int right = int(rect.right()); // first column past the swatch
    const int bottom = int(rect.bottom());
    const int cx = int(rect.center().x());
    const int cy = int(rect.center().y());

    // The outline is centred on the swatch's edge: the pixel just inside the
    // edge is half outline, half fill; the pixel just outside is half outline,
    // half button face, with no magenta in it.
    const QList<QPoint> inside{ { left, cy }, { right - 1, cy }, { cx, top }, { cx, bottom - 1 } };
    // The inset is at least one pixel in all rows, so these points stay inside the image. In the
    // 4x30 case they are the columns 0 and 3 and the rows 0 and 29.
    const QList<QPoint> outside{ { left - 1, cy }, { right, cy }, { cx, top - 1 }, { cx, bottom } };
    for (const QPoint &p : inside)
        QVERIFY2(tinted(image.pixel(p)),
                 qPrintable(QStringLiteral("(%1, %2) is %3, expected swatch colour")
                                    .arg(p.x()).arg(p.y()).arg(describe(image.pixel(p)))));
    for (const QPoint &p : outside)
        QVERIFY2(!tinted(image.pixel(p)),
                 qPrintable(QStringLiteral("(%1, %2) is %3, expected the button face")
                                    .arg(p.x()).arg(p.y()).arg(describe(image.pixel(p)))));

    // Wide enough for pixels that the outline does not touch: pure fill.
    if (rect.width() >= 4 && rect.height() >= 4) {
        // Two pixels in from the edge no outline is mixed in, so the colour must match exactly
        // instead of merely being tinted. The 4x30 row skips this, as its swatch has only two
        // columns and both touch the outline.
        const QList<QPoint> fill{
            { left + 1, cy }, { right - 2, cy }, { cx, top + 1 }, { cx, bottom - 2 }
        };
        for (const QPoint &p : fill)
            QCOMPARE(describe(image.pixel(p)), describe(magenta.rgba()));
    }
    // Corners are rounded: the pixel diagonally inside a corner lies outside
    // the arc when the radius is large enough.
    if (radius > 8) {
        // Only the 100x40 row gets here. The corner pixel is (10, 10), with its centre at (10.5,
        // 10.5); the arc is centred at (17.1, 17.1), about 9.3 away, beyond the radius of 8.1 plus
        // half an outline. At a radius of 6.3 the outline would nearly touch that pixel, too close
        // to judge.
        const QPoint corner(left + 1, top + 1);
        QVERIFY2(!tinted(image.pixel(corner)), qPrintable(describe(image.pixel(corner))));
    }
}

void TestDialogs::translucentSwatch()
{
    QtPushButtonColor opaque(QColor(255, 0, 255));
    QtPushButtonColor translucent(QColor(255, 0, 255, 128));
    const QSize size(75, 23);
    opaque.resize(size);
    translucent.resize(size);
    // This is the middle of the 75x23 swatch, well away from the outline, so the pixel holds fill
    // only.
    const QPoint centre(37, 11);

    // The opaque button serves as a control: it proves that the point lies on the swatch before
    // the mixed pixel is judged.
    const QRgb solid = opaque.grab().toImage().pixel(centre);
    const QRgb mixed = translucent.grab().toImage().pixel(centre);
    QCOMPARE(describe(solid), describe(qRgb(255, 0, 255)));
    // The face shows through: magenta still dominates, but green is no longer 0.
    QVERIFY2(tinted(mixed) && qGreen(mixed) > 60, qPrintable(describe(mixed)));
    // Painting must not flatten the stored colour: the alpha given to the constructor is still
    // there after the grab.
    QCOMPARE(translucent.color().alpha(), 128);
}

void TestDialogs::colorDialogOpensOnAnyMouseButton_data()
{
    QTest::addColumn<int>("mouseButton");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void TestDialogs::colorDialogOpensOnAnyMouseButton()
{
    QFETCH(int, mouseButton);
    const auto pressed = Qt::MouseButton(mouseButton);

    const QColor start(0, 255, 0, 50);
    const QColor chosen(10, 20, 30, 40);
    QtPushButtonColor button(start);
    button.resize(75, 23);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // The spy has to be connected before the click, because the signal is emitted before the mouse
    // calls return.
    QSignalSpy changed(&button, &QtPushButtonColor::colorChanged);

    // A failed check in this lambda only leaves the lambda. The driver then rejects the dialog, no
    // signal is emitted, and the counts after the click fail as well.
    ModalDriver driver("QColorDialog", [&](QDialog *dialog) {
        // The dialog starts from the button's colour.
        QCOMPARE(static_cast<QColorDialog *>(dialog)->currentColor(), start);
        QVERIFY(dialog->isModal());
        pickColor(chosen, true)(dialog);
    });
    // The modal loop runs inside these calls, so they return only after the driver has closed the
    // dialog, and the results can be checked at once without waiting.
    QTest::mousePress(&button, pressed, {}, button.rect().center());
    QTest::mouseRelease(&button, pressed, {}, button.rect().center());

    QCOMPARE(driver.dialogs.size(), 1);
    // The button still has its dialog after closing it, and it is the one that was shown. The
    // pointers are compared, so a temporary second dialog would be noticed.
    QCOMPARE(driver.dialogs.first().data(), button.dialog());
    QVERIFY(button.dialog()->options() & QColorDialog::ShowAlphaChannel);
    QCOMPARE(changed.size(), 1);
    // Alpha included.
    QCOMPARE(changed.first().first().value<QColor>(), chosen);
    QCOMPARE(button.color(), chosen);
}

void TestDialogs::colorDialogOpensFromKeyboard_data()
{
    // Each step: "press", "repeat" (an auto-repeated release and press, as
    // a held key gives), "release", or "action" (assistive technology's
    // press); then the key and whether it comes from the keypad.
    QTest::addColumn<QStringList>("steps");
    // The number of openings is also the number of signals expected, since the driver accepts each
    // dialog it sees.
    QTest::addColumn<int>("opened");

    QTest::newRow("Space") << QStringList{ "press Space", "release Space" } << 1;
    QTest::newRow("Return") << QStringList{ "press Return", "release Return" } << 1;
    QTest::newRow("keypad Enter") << QStringList{ "press Enter keypad", "release Enter keypad" }
                                  << 1;
    // Holding a key must not reopen the dialog after the driver has closed it: the repeats that
    // follow count for nothing, and the total stays at one.
    QTest::newRow("Space held") << QStringList{ "press Space", "repeat Space", "repeat Space",
                                                "release Space" }
                                << 1;
    QTest::newRow("Return held") << QStringList{ "press Return", "repeat Return", "repeat Return",
                                                 "release Return" }
                                 << 1;
    QTest::newRow("twice") << QStringList{ "press Return", "release Return", "press Space",
                                           "release Space" }
                           << 2;
    // The release of a key that closed the colour dialog (or another
    // window) comes to the button, which saw no press.
    QTest::newRow("Return released alone") << QStringList{ "release Return" } << 0;
    QTest::newRow("Space released alone") << QStringList{ "release Space" } << 0;
    QTest::newRow("other keys") << QStringList{ "press A", "release A", "press Escape",
                                                "release Escape" }
                                << 0;
    QTest::newRow("press action") << QStringList{ "action" } << 1;
}

void TestDialogs::colorDialogOpensFromKeyboard()
{
    QFETCH(QStringList, steps);
    QFETCH(int, opened);

    const QColor chosen(10, 20, 30, 40);
    QtPushButtonColor button(QColor(0, 255, 0, 50));
    button.resize(75, 23);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // The key events below are sent straight to the button, but focus is given as well so that it
    // is in the state a user's key press would find.
    button.setFocus();
    QSignalSpy changed(&button, &QtPushButtonColor::colorChanged);
    ModalDriver driver("QColorDialog", pickColor(chosen, true));

    const QMap<QString, Qt::Key> keys{ { "Space", Qt::Key_Space }, { "Return", Qt::Key_Return },
                                       { "Enter", Qt::Key_Enter }, { "A", Qt::Key_A },
                                       { "Escape", Qt::Key_Escape } };
    // A step is split at spaces into the kind, the key name and an optional third word. "press
    // Enter keypad" becomes a press of Key_Enter with the keypad modifier.
    for (const QString &step : steps) {
        const QStringList words = step.split(' ');
        if (words.first() == "action") {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&button);
            QVERIFY(accessible && accessible->actionInterface());
            // This takes the route of a screen reader, which asks the accessible object to press
            // the button and sends no key event.
            accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // The action presses the button for a moment before it clicks.
            QTRY_COMPARE(driver.dialogs.size(), 1);
            continue;
        }
        // A misspelt key name in the table fails here instead of silently sending key 0 and
        // passing the rows that expect no dialog.
        QVERIFY(keys.contains(words.at(1)));
        const Qt::Key key = keys.value(words.at(1));
        const Qt::KeyboardModifiers modifiers =
                words.size() > 2 ? Qt::KeypadModifier : Qt::NoModifier;
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        // The events are built by hand because the auto-repeat flag has to be set, which QTest's
        // key functions do not offer. sendEvent() delivers at once, so a dialog opened by a step
        // is closed again before the next step is sent.
        const auto send = [&](QEvent::Type type, bool autoRepeat) {
            QKeyEvent event(type, key, modifiers, text, autoRepeat);
            QApplication::sendEvent(&button, &event);
        };
        if (words.first() == "press") {
            send(QEvent::KeyPress, false);
        } else if (words.first() == "repeat") {
            // A held key gives a release and then a press, both flagged as repeats. Code that
            // ignored the flag would take the pair for a second full activation.
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        } else {
            send(QEvent::KeyRelease, false);
        }
    }

    QCOMPARE(driver.dialogs.size(), opened);
    QCOMPARE(changed.size(), opened);
    // Rows that expect no dialog leave both lists empty, and taking the first or last element of
    // an empty list is not allowed.
    if (opened) {
        QCOMPARE(driver.dialogs.first().data(), button.dialog());
        QCOMPARE(changed.last().first().value<QColor>(), chosen);
    }
    // After any of the sequences, including those with a lone release, the button must not stay
    // drawn as pressed.
    QVERIFY(!button.isDown());
}

void TestDialogs::activatingWhileOpenOpensNoSecondDialog()
{
    QtPushButtonColor button(QColor(0, 255, 0, 50));
    button.resize(75, 23);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy changed(&button, &QtPushButtonColor::colorChanged);
    // The start value of -1 cannot be a count, so a run in which the action never took place fails
    // the comparison with 1.
    int nested = -1;
    ModalDriver driver("QColorDialog", [&](QDialog *dialog) {
        // What assistive technology can still do behind the modal dialog.
        button.click();
        nested = driver.dialogs.size();
        dialog->accept();
    });

    QTest::keyClick(&button, Qt::Key_Space);

    QCOMPARE(nested, 1);
    QCOMPARE(driver.dialogs.size(), 1);
    QCOMPARE(changed.size(), 1);
}

void TestDialogs::colorInWords_data()
{
    // Opacity is alpha as a rounded percentage of 255: 50 gives 19.6, said as 20%, and 128 gives
    // 50.2, said as 50%.
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("words");

    QTest::newRow("the default") << QColor(0, 255, 0, 50) << "green, 20% opaque";
    QTest::newRow("red") << QColor(255, 0, 0) << "red, opaque";
    // Hue is a circle, and this colour lies at about 355 degrees, just short of the full turn. It
    // must still be called red, so the red range has to wrap around zero.
    QTest::newRow("red below 360 degrees") << QColor(255, 0, 20) << "red, opaque";
    QTest::newRow("orange") << QColor(255, 128, 0) << "orange, opaque";
    QTest::newRow("yellow") << QColor(255, 255, 0) << "yellow, opaque";
    QTest::newRow("cyan") << QColor(0, 255, 255) << "cyan, opaque";
    QTest::newRow("navy") << QColor(0, 0, 128) << "dark blue, opaque";
    QTest::newRow("sky blue") << QColor(135, 206, 235) << "light blue, opaque";
    QTest::newRow("violet") << QColor(128, 0, 255) << "purple, opaque";
    QTest::newRow("pink") << QColor(255, 105, 180) << "light magenta, opaque";
    // This row and the next stand on either side of the line between a greyish hue and plain grey.
    // The channels differ by 40 with a maximum of 160 here, and by 32 with a maximum of 144 there.
    QTest::newRow("greyish") << QColor(160, 120, 120) << "greyish red, opaque";
    QTest::newRow("slate grey") << QColor(112, 128, 144) << "grey, opaque";
    QTest::newRow("dark grey") << QColor(64, 64, 64) << "dark grey, opaque";
    QTest::newRow("light grey") << QColor(200, 200, 200) << "light grey, opaque";
    QTest::newRow("black, transparent") << QColor(0, 0, 0, 0) << "black, transparent";
    // Neither end is said for what is not quite there.
    QTest::newRow("white, nearly opaque") << QColor(255, 255, 255, 254) << "white, 99% opaque";
    // An alpha of 1 is 0.4%, which would round to 0, and 254 is 99.6%, which would round to 100.
    // Both are held at 1 and 99, so that "transparent" and "opaque" are kept for exactly 0 and
    // 255.
    QTest::newRow("nearly transparent") << QColor(255, 0, 0, 1) << "red, 1% opaque";
    QTest::newRow("half") << QColor(0, 0, 255, 128) << "blue, 50% opaque";
}

void TestDialogs::colorInWords()
{
    QFETCH(QColor, color);
    QFETCH(QString, words);
    QCOMPARE(QtPushButtonColor::colorInWords(color), words);
}

// What a screen reader says of the button follows the swatch: the colour
// accepted, and also one picked in a dialog that was then cancelled.
void TestDialogs::accessibleNameFollowsColor()
{
    QtPushButtonColor button(QColor(0, 255, 0, 50));
    button.resize(75, 23);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // One interface is used for the whole test, so the later checks prove that an existing
    // accessible object follows the colour, not merely that a new one starts out right.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&button);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Color: green, 20% opaque"));
    QCOMPARE(accessible->text(QAccessible::Description),
             QStringLiteral("Red 0, green 255, blue 0, alpha 50, of 255"));

    {
        // The block ends this driver before the next is created; otherwise both would react to the
        // second colour dialog, and the first would accept what the test wants cancelled.
        ModalDriver driver("QColorDialog", pickColor(QColor(0, 0, 128), true));
        QTest::keyClick(&button, Qt::Key_Space);
        QCOMPARE(driver.dialogs.size(), 1);
    }
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Color: dark blue, opaque"));
    QCOMPARE(accessible->text(QAccessible::Description),
             QStringLiteral("Red 0, green 0, blue 128, alpha 255, of 255"));

    {
        // The pick is cancelled, yet the name below must change, because the button reports the
        // colour its dialog holds. Alpha 128 is said as 50%.
        ModalDriver driver("QColorDialog", pickColor(QColor(255, 0, 0, 128), false));
        QTest::keyClick(&button, Qt::Key_Return);
        QCOMPARE(driver.dialogs.size(), 1);
    }
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Color: red, 50% opaque"));
}

// The signal reports that a colour was accepted, not that it differs. This matters after a
// cancelled pick: the swatch then shows a colour that listeners were never told, and accepting it
// unchanged is what brings them up to date.
void TestDialogs::acceptingUnchangedColorStillEmits()
{
    const QColor start(12, 34, 56, 78);
    QtPushButtonColor button(start);
    button.resize(75, 23);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy changed(&button, &QtPushButtonColor::colorChanged);
    ModalDriver driver("QColorDialog", [](QDialog *dialog) { dialog->accept(); });

    QTest::mouseClick(&button, Qt::LeftButton);
    // The second click repeats the case with a dialog that has been used before, so a comparison
    // with the last accepted colour would be caught as well.
    QTest::mouseClick(&button, Qt::LeftButton);

    QCOMPARE(driver.dialogs.size(), 2);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(0).first().value<QColor>(), start);
    QCOMPARE(changed.at(1).first().value<QColor>(), start);
}

void TestDialogs::rejectingEmitsNothing()
{
    const QColor start(0, 255, 0, 50);
    const QColor picked(200, 0, 0);
    QtPushButtonColor button(start);
    button.resize(75, 23);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy changed(&button, &QtPushButtonColor::colorChanged);
    // The colour is set in the dialog before it is rejected, so the dialog's current colour really
    // changes and the missing signal means something.
    ModalDriver driver("QColorDialog", pickColor(picked, false));

    QTest::mouseClick(&button, Qt::LeftButton);

    QCOMPARE(driver.dialogs.size(), 1);
    QCOMPARE(changed.size(), 0);
    // The dialog keeps what was last picked in it, and the swatch shows that.
    QCOMPARE(button.color(), picked);
    // The painted pixel is checked besides color(), since the stored value could be right while
    // the swatch still showed the old colour. The point is the middle of the 75x23 swatch.
    const QRgb centre = button.grab().toImage().pixel(37, 11);
    QCOMPARE(describe(centre), describe(picked.rgba()));
}

// ---------------------------------------------------------------- about dialog

void TestDialogs::aboutContent()
{
    QtAbout about;

    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    const Qt::WindowFlags flags = about.windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!about.size().isEmpty());
    // Equal minimum, maximum and current sizes mean that the dialog cannot be resized, by the user
    // or by a layout.
    QCOMPARE(about.minimumSize(), about.size());
    QCOMPARE(about.maximumSize(), about.size());

    auto *layout = qobject_cast<QGridLayout *>(about.layout());
    QVERIFY(layout);
    QCOMPARE(layout->rowCount(), 2);
    QCOMPARE(layout->columnCount(), 1);
    auto *group = qobject_cast<QGroupBox *>(layout->itemAtPosition(0, 0)->widget());
    auto *buttons = qobject_cast<QDialogButtonBox *>(layout->itemAtPosition(1, 0)->widget());
    QVERIFY(group);
    QVERIFY(buttons);
    QCOMPARE(layout->itemAtPosition(0, 0)->alignment(), Qt::Alignment());
    QCOMPARE(layout->itemAtPosition(1, 0)->alignment(), Qt::Alignment());
    // The title is padded with a space on each side, and the name comes from the application
    // object, so it follows whatever name the test program has.
    QCOMPARE(group->title(), " " + QCoreApplication::applicationName() + " ");

    auto *lines = qobject_cast<QGridLayout *>(group->layout());
    QVERIFY(lines);
    QCOMPARE(lines->rowCount(), 5);
    QCOMPARE(lines->columnCount(), 1);
    QWidget *row[5] = {};
    for (int r = 0; r < 5; ++r) {
        QVERIFY(lines->itemAtPosition(r, 0));
        row[r] = lines->itemAtPosition(r, 0)->widget();
        QVERIFY(row[r]);
        QCOMPARE(row[r]->parentWidget(), group);
        QCOMPARE(lines->itemAtPosition(r, 0)->alignment(), Qt::Alignment());
    }

    // The whole text has to be one web link with a plain caption: text before or after the link,
    // or a tag nested in the caption, does not match.
    const QRegularExpression anchor(QStringLiteral("^<a href=\"https?://[^\"]+\">[^<]+</a>$"));
    for (int r : { 0, 1 }) {
        auto *link = qobject_cast<QLabel *>(row[r]);
        QVERIFY(link);
        QVERIFY2(anchor.match(link->text()).hasMatch(), qPrintable(link->text()));
        QCOMPARE(link->textFormat(), Qt::RichText);
        QCOMPARE(link->textInteractionFlags(), Qt::TextBrowserInteraction);
        QVERIFY(link->openExternalLinks());
        QCOMPARE(link->alignment(), Qt::AlignCenter);
        QVERIFY(!link->font().italic());
    }
    QCOMPARE(row[0]->font().weight(), int(QFont::Bold));
    QCOMPARE(row[1]->font().weight(), int(QFont::Normal));

    auto *separator = qobject_cast<QFrame *>(row[2]);
    QVERIFY(separator);
    // QLabel derives from QFrame, so the cast above would also accept a label. This check makes
    // sure the row is a bare separator line.
    QVERIFY(!qobject_cast<QLabel *>(row[2]));
    QCOMPARE(separator->frameShape(), QFrame::HLine);
    QCOMPARE(separator->frameShadow(), QFrame::Sunken);

    auto *quotation = qobject_cast<QLabel *>(row[3]);
    auto *source = qobject_cast<QLabel *>(row[4]);
    QVERIFY(quotation);
    QVERIFY(source);
    const QString quote = quotation->text();
    // At least three characters are needed, so a pair of quotation marks with nothing between them
    // fails. The count of two rules out further double quotes inside the text.
    QVERIFY2(quote.size() > 2 && quote.startsWith('"') && quote.endsWith('"')
                     && quote.count('"') == 2,
             qPrintable(quote));
    // The source must be in round brackets with a comma and a space after its first part, as in
    // "(name, work)". The first part can hold no comma or bracket; the rest may hold more commas.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\([^,()]+, [^()]+\\)$"))
                     .match(source->text())
                     .hasMatch(),
             qPrintable(source->text()));
    for (QLabel *label : { quotation, source }) {
        QCOMPARE(label->textFormat(), Qt::AutoText);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QVERIFY(label->font().italic());
        QCOMPARE(label->font().weight(), int(QFont::Normal));
    }

    QCOMPARE(buttons->buttons().size(), 1);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    QVERIFY(ok);
    QCOMPARE(iconImage(ok->icon()), standardIconImage(QStyle::SP_DialogOkButton));
}

void TestDialogs::aboutClosesWithOkAndEscape_data()
{
    QTest::addColumn<bool>("useOk");
    QTest::newRow("OK") << true;
    QTest::newRow("Escape") << false;
}

void TestDialogs::aboutClosesWithOkAndEscape()
{
    QFETCH(bool, useOk);

    QtAbout about;
    // show() is used instead of a modal exec(), so control returns here and the test can press the
    // button itself without a driver.
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QSignalSpy finished(&about, &QDialog::finished);

    if (useOk) {
        auto *buttons = about.findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    } else {
        QTest::keyClick(&about, Qt::Key_Escape);
    }

    QVERIFY(!about.isVisible());
    QCOMPARE(finished.size(), 1);
    // Both ways of closing end as Rejected, so a caller cannot tell OK from Escape by the result.
    // The finished signal has come exactly once either way.
    QCOMPARE(about.result(), int(QDialog::Rejected));
}

// ---------------------------------------------------------------- settings dialog

void TestDialogs::settingsWidgetTree()
{
    // The dialog is built but not shown, because parents and grid cells are settled by the
    // constructor.
    QtSettings dialog;
    const SettingsParts p = partsOf(&dialog);
    QVERIFY(p.complete());

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Settings"));
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(p.group->title(), " " + QCoreApplication::applicationName() + " ");

    // The plain scene widget, not the host-preview window.
    QCOMPARE(p.preview, dialog.preview());
    // Comparing meta-objects demands exactly this class; a cast would also let a subclass through.
    QCOMPARE(p.preview->metaObject(), &QtRivo::staticMetaObject);

    // Final parents: the layouts move the preview into the group box and the
    // link line out of it.
    const QList<QWidget *> dialogChildren =
            dialog.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // Sets are compared because the order of children is not at issue here. An unexpected extra
    // child fails the check just as a lost one does.
    QCOMPARE(QSet<QWidget *>(dialogChildren.begin(), dialogChildren.end()),
             (QSet<QWidget *>{ p.group, p.link, p.buttons }));
    const QList<QWidget *> groupChildren =
            p.group->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(QSet<QWidget *>(groupChildren.begin(), groupChildren.end()),
             (QSet<QWidget *>{ p.buildLine, p.systemLine, p.preview, p.colorLabel,
                               p.colorButton, p.countLabel, p.count, p.plasma, p.rotate }));

    auto *groupGrid = qobject_cast<QGridLayout *>(p.group->layout());
    QVERIFY(groupGrid);
    QCOMPARE(groupGrid->rowCount(), 6);
    QCOMPARE(groupGrid->columnCount(), 2);
    const struct
    {
        QWidget *widget;
        const char *name;
        int row, column, rowSpan, columnSpan;
    } cells[] = {
        { p.buildLine, "build line", 0, 0, 1, 2 },   { p.systemLine, "system line", 1, 0, 1, 2 },
        { p.preview, "preview", 2, 0, 1, 2 },        { p.colorLabel, "Color:", 3, 0, 1, 1 },
        { p.colorButton, "colour button", 3, 1, 1, 1 }, { p.countLabel, "Count:", 4, 0, 1, 1 },
        { p.count, "spin box", 4, 1, 1, 1 },         { p.plasma, "Plasma", 5, 0, 1, 1 },
        { p.rotate, "Rotate", 5, 1, 1, 1 },
    };
    for (const auto &cell : cells) {
        const GridPosition at = positionIn(groupGrid, cell.widget);
        // The actual position is put into words first, so that a failure names the widget and
        // where it was found, not only that a condition was false.
        const QString where = QStringLiteral("%1 at %2,%3 span %4x%5 align %6")
                                      .arg(QLatin1String(cell.name))
                                      .arg(at.row).arg(at.column)
                                      .arg(at.rowSpan).arg(at.columnSpan)
                                      .arg(int(at.alignment));
        // An empty alignment lets a widget fill its cell, so a stray alignment flag fails here
        // even when row and column are right.
        QVERIFY2(at.row == cell.row && at.column == cell.column && at.rowSpan == cell.rowSpan
                         && at.columnSpan == cell.columnSpan && at.alignment == Qt::Alignment(),
                 qPrintable(where));
    }

    auto *dialogGrid = qobject_cast<QGridLayout *>(dialog.layout());
    QVERIFY(dialogGrid);
    QCOMPARE(dialogGrid->columnCount(), 1);
    QCOMPARE(dialogGrid->rowCount(), 4);
    QVERIFY(!dialogGrid->itemAtPosition(1, 0)); // row 1 stays empty
    const GridPosition group = positionIn(dialogGrid, p.group);
    const GridPosition link = positionIn(dialogGrid, p.link);
    const GridPosition buttons = positionIn(dialogGrid, p.buttons);
    QCOMPARE(group.row, 0);
    QCOMPARE(group.alignment, Qt::Alignment());
    QCOMPARE(link.row, 2);
    QCOMPARE(link.column, 0);
    QCOMPARE(link.alignment, Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(buttons.row, 3);
    QCOMPARE(buttons.alignment, Qt::Alignment());
}

void TestDialogs::settingsControls()
{
    // No file is written first, so the controls are set up from the defaults.
    QtSettings dialog;
    const SettingsParts p = partsOf(&dialog);
    QVERIFY(p.complete());

    QCOMPARE(p.colorLabel->text(), QStringLiteral("Color:"));
    QCOMPARE(p.countLabel->text(), QStringLiteral("Count:"));
    QVERIFY(p.colorButton->text().isEmpty());

    QCOMPARE(p.count->minimum(), 2);
    QCOMPARE(p.count->maximum(), 100);
    QCOMPARE(p.count->singleStep(), 1);
    QCOMPARE(p.count->alignment(), Qt::Alignment(Qt::AlignRight));
    QVERIFY(p.count->prefix().isEmpty());
    QVERIFY(p.count->suffix().isEmpty());

    // The information lines as this machine gives them. The library may have
    // been compiled a day before this test.
    QCOMPARE(p.systemLine->text(),
             systemLineText(QSysInfo::prettyProductName(), QThread::idealThreadCount()));
    // The library may have been compiled any time before this test, so look
    // for the build date that gives the line shown.
    const QDate compiled = parseBuildDate(QStringLiteral(__DATE__));
    // An invalid start date would make the loop below pass without a match, and the failure would
    // then point at the wrong place.
    QVERIFY(compiled.isValid());
    const QDate today = QDate::currentDate();
    QDate built;
    // Goes back one day at a time from the test's own compile date, for at most five years, and
    // stops at the first date whose line matches. A library built three days before the test is
    // reached on the fourth pass.
    for (QDate d = compiled; !built.isValid() && d > compiled.addYears(-5); d = d.addDays(-1)) {
        if (buildLineText(d, today) == p.buildLine->text())
            built = d;
    }
    QVERIFY2(built.isValid(), qPrintable(p.buildLine->text()));
    QCOMPARE(p.buildLine->textFormat(), Qt::AutoText);
    QCOMPARE(p.systemLine->textFormat(), Qt::AutoText);

    const QRegularExpressionMatch anchor =
            QRegularExpression(QStringLiteral("^<a href=\"(https?://[^\"]+)\">([^<]*)</a>$"))
                    .match(p.link->text());
    QVERIFY2(anchor.hasMatch(), qPrintable(p.link->text()));
    QCOMPARE(anchor.captured(2),
             QString::fromUtf16(u"\u2669 \u266ARecommended tune \u266B \u266C"));
    QCOMPARE(p.link->textFormat(), Qt::RichText);
    QCOMPARE(p.link->textInteractionFlags(), Qt::TextBrowserInteraction);
    QVERIFY(p.link->openExternalLinks());

    QCOMPARE(p.buttons->buttons().size(), 2);
    QCOMPARE(p.buttons->buttonRole(p.ok), QDialogButtonBox::AcceptRole);
    // NoRole is the role of a "No" answer, not the lack of a role, and a button box emits
    // rejected() when such a button is clicked. The dialog must therefore not close on that
    // signal; aboutButtonOpensFreshModalDialogs() checks that it stays open.
    QCOMPARE(p.buttons->buttonRole(p.about), QDialogButtonBox::NoRole);
    QCOMPARE(p.buttons->standardButton(p.about), QDialogButtonBox::NoButton);
    const QImage okIcon = standardIconImage(QStyle::SP_DialogOkButton);
    const QImage helpIcon = standardIconImage(QStyle::SP_DialogHelpButton);
    // If a style used one picture for both, the two comparisons below could not show a mix-up of
    // the icons.
    QVERIFY(okIcon != helpIcon);
    QCOMPARE(iconImage(p.ok->icon()), okIcon);
    QCOMPARE(iconImage(p.about->icon()), helpIcon);
}

void TestDialogs::settingsInitialValues_data()
{
    QTest::addColumn<QByteArray>("ini"); // empty: no file
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("plasma");
    QTest::addColumn<bool>("rotate");

    QTest::newRow("defaults") << QByteArray() << QColor(0, 255, 0, 50) << 5 << true << false;
    // Each stored value differs from its default, so a key that was not read would show. The
    // colour is written alpha first, and #80112233 must arrive as red 0x11, green 0x22, blue 0x33,
    // alpha 0x80.
    QTest::newRow("stored") << QByteArray("[General]\nColor=#80112233\nCount=17\n"
                                          "Plasma=false\nRotate=true\n")
                            << QColor(0x11, 0x22, 0x33, 0x80) << 17 << false << true;
}

void TestDialogs::settingsInitialValues()
{
    QFETCH(QByteArray, ini);
    QFETCH(QColor, color);
    QFETCH(int, count);
    QFETCH(bool, plasma);
    QFETCH(bool, rotate);

    if (!ini.isEmpty())
        writeIni(ini);
    QtSettings dialog;
    const SettingsParts p = partsOf(&dialog);
    QVERIFY(p.complete());

    QCOMPARE(p.colorButton->color(), color);
    QCOMPARE(p.count->value(), count);
    QCOMPARE(p.plasma->isChecked(), plasma);
    QCOMPARE(p.rotate->isChecked(), rotate);
    // Filling the controls sends nothing back to the preview.
    QCOMPARE(p.preview->color(), color);
    QCOMPARE(p.preview->count(), count);
    // Paths are built when the preview is first shown or when its count is changed by a control.
    // This dialog is never shown, so an empty list proves that setting up the spin box did not
    // trigger a rebuild.
    QVERIFY(p.preview->scene()->paths().isEmpty());
}

void TestDialogs::colorReachesPreview()
{
    std::unique_ptr<QtSettings> dialog = showSettings();
    QVERIFY(dialog);
    const SettingsParts p = partsOf(dialog.get());
    QVERIFY(p.complete());

    const QColor chosen(10, 20, 30, 40);
    {
        // The block removes the driver after the click, while the outer dialog stays open for the
        // remaining checks.
        ModalDriver driver("QColorDialog", [&](QDialog *colorDialog) {
            // The preview keeps its colour while the dialog is open.
            QCOMPARE(p.preview->color(), QColor(0, 255, 0, 50));
            pickColor(chosen, true)(colorDialog);
        });
        QTest::mouseClick(p.colorButton, Qt::LeftButton);
        QCOMPARE(driver.dialogs.size(), 1);
    }
    QCOMPARE(p.preview->color(), chosen);
    QCOMPARE(p.preview->color().alpha(), 40);
    QVERIFY(dialog->isVisible());
}

void TestDialogs::rejectedColorLeavesPreview()
{
    std::unique_ptr<QtSettings> dialog = showSettings();
    QVERIFY(dialog);
    const SettingsParts p = partsOf(dialog.get());
    QVERIFY(p.complete());

    ModalDriver driver("QColorDialog", pickColor(QColor(200, 0, 0), false));
    QTest::mouseClick(p.colorButton, Qt::RightButton);

    QCOMPARE(driver.dialogs.size(), 1);
    // After a cancelled pick the two disagree on purpose: the button shows what its dialog holds,
    // while the preview changes only on the signal that accepting emits.
    QCOMPARE(p.preview->color(), QColor(0, 255, 0, 50));
    QCOMPARE(p.colorButton->color(), QColor(200, 0, 0));
}

void TestDialogs::spinBoxRebuildsPathsForEveryValue_data()
{
    QTest::addColumn<QTestEventList>("input");
    // One text per valueChanged signal, so "6/6/6" means that the box reported 6 while the preview
    // already had a count of 6 and six paths. Signals that are missing, extra or out of order
    // change the list.
    QTest::addColumn<QStringList>("expected"); // value/preview count/walkers, per change

    QTestEventList up;
    up.addKeyClick(Qt::Key_Up);
    up.addKeyClick(Qt::Key_Up);
    up.addKeyClick(Qt::Key_Up);
    QTest::newRow("step up") << up << QStringList{ "6/6/6", "7/7/7", "8/8/8" };

    QTestEventList down;
    // Five presses from the default of 5 give only 4, 3 and 2. The last two meet the minimum of 2
    // and must not produce a change.
    for (int i = 0; i < 5; ++i)
        down.addKeyClick(Qt::Key_Down);
    QTest::newRow("step down past the minimum") << down << QStringList{ "4/4/4", "3/3/3", "2/2/2" };

    QTestEventList page;
    // A page step is ten single steps, so two of them lead from 5 to 15 and then 25.
    page.addKeyClick(Qt::Key_PageUp);
    page.addKeyClick(Qt::Key_PageUp);
    QTest::newRow("page up") << page << QStringList{ "15/15/15", "25/25/25" };

    QTestEventList typing;
    // Ctrl+A selects the old value so that the typed digits replace it instead of being added to
    // it.
    typing.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    typing.addKeyClicks(QStringLiteral("100"));
    // "1" alone is below the range and changes nothing; "10" and "100" both do.
    QTest::newRow("typing") << typing << QStringList{ "10/10/10", "100/100/100" };
}

void TestDialogs::spinBoxRebuildsPathsForEveryValue()
{
    QFETCH(QTestEventList, input);
    QFETCH(QStringList, expected);

    std::unique_ptr<QtSettings> dialog = showSettings();
    QVERIFY(dialog);
    const SettingsParts p = partsOf(dialog.get());
    QVERIFY(p.complete());
    QCOMPARE(p.preview->scene()->paths().size(), 5); // built when the preview was first shown

    // Connected after the dialog's own connection, so it sees the preview
    // as the dialog left it for each value.
    QStringList seen;
    connect(p.count, QOverload<int>::of(&QSpinBox::valueChanged), this, [&](int value) {
        seen << QStringLiteral("%1/%2/%3")
                        .arg(value)
                        .arg(p.preview->count())
                        .arg(p.preview->scene()->paths().size());
    });
    p.count->setFocus();
    // The whole recorded list of events is played into the spin box before anything is compared,
    // so the intermediate values are known only from what the connected lambda noted.
    input.simulate(p.count);

    QCOMPARE(seen, expected);
}

void TestDialogs::checkBoxesReachPreview_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("byMouse");

    QTest::newRow("Rotate, mouse") << "Rotate" << true;
    QTest::newRow("Rotate, space") << "Rotate" << false;
    QTest::newRow("Plasma, mouse") << "Plasma" << true;
    QTest::newRow("Plasma, space") << "Plasma" << false;
}

void TestDialogs::checkBoxesReachPreview()
{
    QFETCH(QString, box);
    QFETCH(bool, byMouse);

    std::unique_ptr<QtSettings> dialog = showSettings();
    QVERIFY(dialog);
    const SettingsParts p = partsOf(dialog.get());
    QVERIFY(p.complete());

    QCheckBox *check = box == "Rotate" ? p.rotate : p.plasma;
    const auto previewState = [&] {
        return box == "Rotate" ? p.preview->rotate() : p.preview->plasma();
    };
    // The other option is watched too, so that a box wired to the wrong setting, or to both, is
    // noticed.
    const auto otherState = [&] {
        return box == "Rotate" ? p.preview->plasma() : p.preview->rotate();
    };
    const bool initial = previewState();
    const bool other = otherState();
    QCOMPARE(check->isChecked(), initial);

    // The click is aimed at the middle of the indicator as the style draws it. The check box may
    // be wider than its text, and a click on the empty part would not toggle it.
    QStyleOptionButton option;
    option.initFrom(check);
    const QPoint target = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option,
                                                         check).center();
    check->setFocus();
    // Two rounds cover switching in both directions whatever the start value: the first round
    // expects the opposite of it, and the second expects it again.
    for (int toggle = 1; toggle <= 2; ++toggle) {
        if (byMouse)
            QTest::mouseClick(check, Qt::LeftButton, {}, target);
        else
            QTest::keyClick(check, Qt::Key_Space);
        const bool expected = toggle % 2 ? !initial : initial;
        QCOMPARE(check->isChecked(), expected);
        QCOMPARE(previewState(), expected);
        QCOMPARE(otherState(), other);
    }
}

void TestDialogs::aboutButtonOpensFreshModalDialogs()
{
    std::unique_ptr<QtSettings> dialog = showSettings();
    QVERIFY(dialog);
    const SettingsParts p = partsOf(dialog.get());
    QVERIFY(p.complete());

    // The dialogs are gone by the time they are compared, so their contents are kept as text and
    // not as pointers.
    QList<QStringList> contents;
    ModalDriver driver("QtAbout", [&](QDialog *about) {
        contents << aboutSnapshot(about);
        QCOMPARE(about->parentWidget(), dialog.get());
        // An active modal widget exists only while the dialog's own loop is running, which is why
        // this is checked inside the action and not after the click.
        QCOMPARE(QApplication::activeModalWidget(), about);
        auto *buttons = about->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });

    // Returns after the about dialog has been closed and its loop has ended, so the checks that
    // follow need no waiting.
    QTest::mouseClick(p.about, Qt::LeftButton);
    QCOMPARE(driver.dialogs.size(), 1);
    // Deleted as soon as it was closed, so the next press makes a new one.
    QVERIFY(driver.dialogs.at(0).isNull());
    QVERIFY(dialog->isVisible());

    QTest::mouseClick(p.about, Qt::LeftButton);
    QCOMPARE(driver.dialogs.size(), 2);
    QVERIFY(driver.dialogs.at(1).isNull());
    QVERIFY(dialog->isVisible());

    QCOMPARE(contents.size(), 2);
    // A full snapshot has seven entries. Without this check two empty or nearly empty snapshots
    // would also compare as equal.
    QVERIFY(contents.at(0).size() > 5);
    QCOMPARE(contents.at(1), contents.at(0));
    QVERIFY(dialog->findChildren<QtAbout *>().isEmpty());
}

void TestDialogs::focusChainFollowsCreationOrder()
{
    std::unique_ptr<QtSettings> dialog = showSettings();
    QVERIFY(dialog);
    const SettingsParts p = partsOf(dialog.get());
    QVERIFY(p.complete());
    // The window system reports activation some time after the window appears, and until then
    // there may be no focus widget to send a key to.
    QTRY_COMPARE(QApplication::activeWindow(), dialog.get());

    // A widget outside the table is given by its class name and a missing focus as "nothing", so
    // an unexpected stop on the way shows up readably in the compared list.
    const auto name = [&](QWidget *w) -> QString {
        const QList<QPair<QWidget *, const char *>> names{
            { p.colorButton, "colour button" }, { p.count, "spin box" }, { p.rotate, "Rotate" },
            { p.plasma, "Plasma" }, { p.link, "link" }, { p.ok, "OK" }, { p.about, "About..." },
        };
        for (const auto &entry : names) {
            if (entry.first == w)
                return QLatin1String(entry.second);
        }
        return w ? QLatin1String(w->metaObject()->className()) : QStringLiteral("nothing");
    };

    // The walk starts at the first control. Rotate is expected before Plasma although Plasma
    // stands to its left in the grid: the chain follows the order in which the widgets were
    // created.
    p.colorButton->setFocus();
    QStringList chain{ name(QApplication::focusWidget()) };
    QStringList shown;
    // Seven presses for seven controls lead back to the start, so the list has eight entries and
    // its first and last are the same.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        chain << name(QApplication::focusWidget());
        // The link line shows its focus by selecting the link.
        if (QApplication::focusWidget() == p.link)
            shown << (p.link->hasSelectedText() ? "link selected" : "link not selected");
    }
    // One Tab for every control, the link line's included.
    QCOMPARE(chain, (QStringList{ "colour button", "spin box", "Rotate", "Plasma", "link", "OK",
                                  "About...", "colour button" }));
    QCOMPARE(shown, QStringList{ "link selected" });

    // And back, one Shift+Tab each.
    QStringList back{ name(QApplication::focusWidget()) };
    for (int i = 0; i < 7; ++i) {
        // A real Shift+Tab arrives as Key_Backtab with Shift held, so both are given here.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        back << name(QApplication::focusWidget());
        if (QApplication::focusWidget() == p.link)
            shown << (p.link->hasSelectedText() ? "link selected" : "link not selected");
    }
    QCOMPARE(back, (QStringList{ "colour button", "About...", "OK", "link", "Plasma", "Rotate",
                                 "spin box", "colour button" }));
    QCOMPARE(shown, (QStringList{ "link selected", "link selected" }));
}

// Where rivoline-idle offers the switch (a Wayland session), it comes below
// the group once the command has answered: Tab reaches it in its place on
// screen, between the group's controls and the link line.
void TestDialogs::idleSwitchTakesItsPlaceInFocusChain()
{
    const QString command = QtIdleControl::commandBesideProgram();
    QFile stub(command);
    QVERIFY(stub.open(QIODevice::WriteOnly));
    stub.write("#!/bin/sh\nexit 0\n");
    // Closing flushes the script to disk; the dialog could otherwise run a file that is still
    // empty or held open for writing.
    stub.close();
    // Without the execute permission the script could not be started.
    QVERIFY(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Other cases show the dialog without the switch.
    const auto removeStub = qScopeGuard([command] { QFile::remove(command); });

    std::unique_ptr<QtSettings> dialog = showSettings();
    QVERIFY(dialog);
    // The switch is added only after the command has run and answered, so the test waits for it.
    // The parts are collected after this, when the tree is complete.
    QTRY_VERIFY(dialog->findChild<QtIdleControl *>());
    auto *idle = dialog->findChild<QtIdleControl *>();
    auto *idleBox = idle->findChild<QCheckBox *>();
    auto *idleMinutes = idle->findChild<QSpinBox *>();
    QVERIFY(idleBox && idleMinutes);
    const SettingsParts p = partsOf(dialog.get());
    QVERIFY(p.complete());
    QTRY_COMPARE(QApplication::activeWindow(), dialog.get());

    const QList<QPair<QWidget *, const char *>> names{
        { p.colorButton, "colour button" }, { p.count, "spin box" }, { p.rotate, "Rotate" },
        { p.plasma, "Plasma" }, { idleBox, "switch" }, { idleMinutes, "minutes" },
        { p.link, "link" }, { p.ok, "OK" }, { p.about, "About..." },
    };
    const auto name = [&](QWidget *w) -> QString {
        for (const auto &entry : names) {
            if (entry.first == w)
                return QLatin1String(entry.second);
        }
        return w ? QLatin1String(w->metaObject()->className()) : QStringLiteral("nothing");
    };
    p.colorButton->setFocus();
    QStringList chain{ name(QApplication::focusWidget()) };
    // Nine controls need nine presses to come back to the first, which gives ten names.
    for (int i = 0; i < names.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        chain << name(QApplication::focusWidget());
    }
    QCOMPARE(chain, (QStringList{ "colour button", "spin box", "Rotate", "Plasma", "switch",
                                  "minutes", "link", "OK", "About...", "colour button" }));
}

void TestDialogs::linkOpensWithEnter_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("tabs"); // from the first focus; negative: Shift+Tab
    QTest::addColumn<QString>("address");

    // Four Tabs pass the spin box, Rotate and Plasma and land on the link. Three steps back pass
    // About... and OK and land on it from the other side.
    QTest::newRow("settings, Tab") << "settings" << 4 << "https://www.youtube.com/";
    QTest::newRow("settings, Shift+Tab") << "settings" << -3 << "https://www.youtube.com/";
    // The about dialog starts on its first link.
    QTest::newRow("about, author") << "about" << 0 << "https://example.org/rivoline";
    // The about dialog has three stops: two links and OK. One Tab goes from the first link to the
    // second, and two steps back reach the second by way of OK.
    QTest::newRow("about, publication") << "about" << 1 << "https://doi.org/";
    QTest::newRow("about, publication, Shift+Tab") << "about" << -2 << "https://doi.org/";
}

// Enter on a link opens it, once one Tab has put the focus on it; the
// dialog stays open.
void TestDialogs::linkOpensWithEnter()
{
    QFETCH(QString, dialog);
    QFETCH(int, tabs);
    QFETCH(QString, address);

    // Declared before the windows, so it is destroyed after them, and no link opened during the
    // test can reach a real browser.
    UrlCatcher catcher;
    // Only one of the two is filled; the other stays null. Both are declared out here so that the
    // chosen window lives to the end of the test.
    std::unique_ptr<QtSettings> settings;
    std::unique_ptr<QtAbout> about;
    QWidget *window = nullptr;
    if (dialog == "settings") {
        settings = showSettings();
        QVERIFY(settings);
        window = settings.get();
        partsOf(settings.get()).colorButton->setFocus();
    } else {
        about.reset(new QtAbout);
        about->show();
        QApplication::setActiveWindow(about.get());
        QVERIFY(QTest::qWaitForWindowExposed(about.get()));
        window = about.get();
    }
    QTRY_COMPARE(QApplication::activeWindow(), window);
    QVERIFY(QApplication::focusWidget());
    // With zero tabs the loop does not run, and the test relies on the focus that the window chose
    // for itself.
    for (int i = 0; i < qAbs(tabs); ++i) {
        QTest::keyClick(QApplication::focusWidget(), tabs > 0 ? Qt::Key_Tab : Qt::Key_Backtab,
                        tabs > 0 ? Qt::NoModifier : Qt::ShiftModifier);
    }

    auto *link = qobject_cast<QLabel *>(QApplication::focusWidget());
    QVERIFY(link);
    // A label marks a focused link by selecting it, and Enter acts on that link, so focus on the
    // label alone would not be enough.
    QVERIFY(link->hasSelectedText());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(link);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Link);
    QTest::keyClick(link, Qt::Key_Return);
    QCOMPARE(catcher.opened.size(), 1);
    // Only the start of the address is compared, so the rest of a link can change without touching
    // the test.
    QVERIFY2(catcher.opened.first().toString().startsWith(address),
             qPrintable(catcher.opened.first().toString()));
    QVERIFY(window->isVisible());
}

void TestDialogs::accessibleNames_data()
{
    QTest::addColumn<bool>("scene");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    // The eight widgets are listed once and give sixteen rows. The suffix keeps the row names
    // distinct between the two modes.
    for (bool scene : { true, false }) {
        const char *where = scene ? "" : ", no scene";
        const auto row = [&](const char *widget, QAccessible::Role role, const QString &name) {
            QTest::addRow("%s%s", widget, where) << scene << widget << int(role) << name;
        };
        row("colour button", QAccessible::Button, "Color: green, 20% opaque");
        row("spin box", QAccessible::SpinBox, "Count:");
        row("Rotate", QAccessible::CheckBox, "Rotate");
        row("Plasma", QAccessible::CheckBox, "Plasma");
        // The visible text of this link has musical notes around the words. The accessible name
        // leaves them out, so that a screen reader does not have to read them aloud.
        row("link", QAccessible::Link, "Recommended tune");
        // The role differs with the mode because the widget does: a drawing area with a scene, a
        // framed panel without one. The name is the same in both.
        row("preview", scene ? QAccessible::Client : QAccessible::Border, "Preview");
        row("OK", QAccessible::Button, "OK");
        row("About...", QAccessible::Button, "About...");
    }
}

// As assistive technology reads the dialog (AT-SPI and UI Automation get
// the same names).
void TestDialogs::accessibleNames()
{
    QFETCH(bool, scene);
    QFETCH(QString, widget);
    QFETCH(int, role);
    QFETCH(QString, name);

    std::unique_ptr<QtSettings> dialog = showSettings(scene ? QString()
                                                            : QStringLiteral("No scene here."));
    QVERIFY(dialog);
    // complete() is not asked here, as it is false without a scene. The widget that the row names
    // is checked on its own further down.
    const SettingsParts p = partsOf(dialog.get());
    QWidget *previewPlace = p.preview;
    if (!scene) {
        auto *text = onlyOne<QLabel>(dialog.get(),
                                     [](QLabel *l) { return l->text() == "No scene here."; });
        QVERIFY(text);
        // The label only holds the message; the panel around it is what takes the place of the
        // preview, so the panel is what must carry the name.
        previewPlace = text->parentWidget();
    }
    const QMap<QString, QWidget *> widgets{
        { "colour button", p.colorButton }, { "spin box", p.count }, { "Rotate", p.rotate },
        { "Plasma", p.plasma }, { "link", p.link }, { "preview", previewPlace }, { "OK", p.ok },
        { "About...", p.about },
    };
    QWidget *w = widgets.value(widget);
    QVERIFY(w);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(int(accessible->role()), role);

    // A control that nothing names is given the group box's title.
    const QString groupTitle = p.group->title();
    // Besides the widget of this row, the dialog's visible controls that can take focus are all
    // examined, so a newly added control without a name fails in any row.
    const QList<QWidget *> all = dialog->findChildren<QWidget *>();
    for (QWidget *each : all) {
        // The spin box's own editor: assistive technology reads it as the spin box.
        if (each->window() != dialog.get() || each->focusPolicy() == Qt::NoFocus
            || !each->isVisible() || qobject_cast<QAbstractSpinBox *>(each->parentWidget()))
            continue;
        QAccessibleInterface *other = QAccessible::queryAccessibleInterface(each);
        const QString otherName = other ? other->text(QAccessible::Name) : QString();
        QVERIFY2(!otherName.trimmed().isEmpty() && otherName != groupTitle,
                 qPrintable(QStringLiteral("%1 named \"%2\"")
                                    .arg(QLatin1String(each->metaObject()->className()),
                                         otherName)));
    }
}

void TestDialogs::settingsWindowIcon()
{
    QtSettings dialog;
    const QIcon icon = dialog.windowIcon();
    QVERIFY(!icon.isNull());
    // An exact 48 by 48 picture must be present, so that the pixmap compared below is not a scaled
    // version of another size.
    QVERIFY(icon.availableSizes().contains(QSize(48, 48)));
    QImage expected(QStringLiteral(":/icon/rivoline-48.png"));
    // A missing or misspelt resource gives a null image. Caught here, it is reported as such and
    // not as a difference between pictures.
    QVERIFY(!expected.isNull());
    QCOMPARE(icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32),
             expected.convertToFormat(QImage::Format_ARGB32));
}

void TestDialogs::settingsSizeIsFixed()
{
    std::unique_ptr<QtSettings> dialog = showSettings();
    QVERIFY(dialog);
    const SettingsParts p = partsOf(dialog.get());
    QVERIFY(p.complete());

    const QSize size = dialog->size();
    QCOMPARE(dialog->minimumSize(), size);
    QCOMPARE(dialog->maximumSize(), size);
    // Asks for more room than is allowed; the size limits must cut the request back to the old
    // size.
    dialog->resize(size + QSize(120, 80));
    QCOMPARE(dialog->size(), size);

    // Every widget at its preferred size: no line is cut short, and the
    // preview is as tall as it asks and as wide as the lines above it.
    for (QWidget *w : { static_cast<QWidget *>(p.buildLine), static_cast<QWidget *>(p.systemLine),
                        static_cast<QWidget *>(p.link), static_cast<QWidget *>(p.buttons) }) {
        QVERIFY2(w->width() >= w->sizeHint().width() && w->height() >= w->sizeHint().height(),
                 qPrintable(QStringLiteral("%1: %2x%3 < %4x%5")
                                    .arg(QLatin1String(w->metaObject()->className()))
                                    .arg(w->width()).arg(w->height())
                                    .arg(w->sizeHint().width()).arg(w->sizeHint().height())));
    }
    QCOMPARE(p.preview->height(), p.preview->sizeHint().height());
    QVERIFY(p.preview->width() >= p.preview->sizeHint().width());
    // The system line spans the same two columns as the preview, so a preview narrower than the
    // line would mean that it does not fill its cells.
    QVERIFY(p.preview->width() >= p.systemLine->width());
}

void TestDialogs::storedCountOutsideRange_data()
{
    QTest::addColumn<QByteArray>("ini");
    // What the spin box shows, what the preview holds and what is saved are kept apart, because
    // only the spin box limits the value to 2 through 100.
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QByteArray>("saved");

    // Keys missing from the file read as an invalid colour, saved as opaque
    // black, and as false.
    const auto savedWith = [](const char *count, const char *plasma) {
        return QByteArray("[General]\nColor=#ff000000\nCount=") + count + "\nPlasma=" + plasma
                + "\nRotate=false\n";
    };
    QTest::newRow("0") << QByteArray("[General]\nCount=0\n") << 2 << 0 << savedWith("0", "false");
    QTest::newRow("1") << QByteArray("[General]\nCount=1\n") << 2 << 1 << savedWith("1", "false");
    // A missing Count key reads as 0 and not as the default of 5. The defaults apply when there is
    // no file at all.
    QTest::newRow("key missing") << QByteArray("[General]\nPlasma=true\n") << 2 << 0
                                 << savedWith("0", "true");
    QTest::newRow("500") << QByteArray("[General]\nCount=500\n") << 100 << 500
                         << savedWith("500", "false");
    QTest::newRow("100, inside") << QByteArray("[General]\nCount=100\n") << 100 << 100
                                 << savedWith("100", "false");
}

void TestDialogs::storedCountOutsideRange()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, shown);
    QFETCH(int, stored);
    QFETCH(QByteArray, saved);

    writeIni(ini);
    // Held by a pointer so that the destructor, which writes the file, can be run before the end
    // of the function.
    std::unique_ptr<QtSettings> dialog(new QtSettings);
    const SettingsParts p = partsOf(dialog.get());
    QVERIFY(p.complete());
    QCOMPARE(p.count->value(), shown);
    // The stored number reaches the preview unlimited. Had the clamped spin box reported back
    // while it was filled, this would be 2 or 100 and the user's file would be changed just by
    // opening the dialog.
    QCOMPARE(p.preview->count(), stored);
    // From here on the widget pointers collected above are dangling and must not be used.
    dialog.reset();

    QCOMPARE(readIni(), saved);
}

void TestDialogs::destructorSavesPreview_data()
{
    QTest::addColumn<QString>("close"); // how the dialog is closed
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QByteArray>("expected");

    // The expected text follows from the edits in the test: QColor(10, 20, 30, 40) is written
    // alpha first as 28 0a 14 1e in hexadecimal, the count is set to 9, and one toggle each turns
    // Plasma off and Rotate on.
    const QByteArray edited = "[General]\nColor=#280a141e\nCount=9\nPlasma=false\nRotate=true\n";
    QTest::newRow("defaults, Escape") << "Escape" << false << DefaultIni;
    // An empty way of closing means that the dialog is constructed and destroyed without being
    // shown. It saves all the same.
    QTest::newRow("defaults, never shown") << "" << false << DefaultIni;
    QTest::newRow("edited, OK") << "OK" << true << edited;
    QTest::newRow("edited, Escape") << "Escape" << true << edited;
    QTest::newRow("edited, close()") << "close" << true << edited;
}

void TestDialogs::destructorSavesPreview()
{
    QFETCH(QString, close);
    QFETCH(bool, edit);
    QFETCH(QByteArray, expected);

    std::unique_ptr<QtSettings> dialog;
    if (close.isEmpty())
        dialog.reset(new QtSettings);
    else
        dialog = showSettings();
    QVERIFY(dialog);
    const SettingsParts p = partsOf(dialog.get());
    QVERIFY(p.complete());

    // The driver lives only for this block, and accepts the colour so that the signal carries it
    // to the preview. The other edits go through the controls as well, never straight to the
    // preview.
    if (edit) {
        ModalDriver driver("QColorDialog", pickColor(QColor(10, 20, 30, 40), true));
        QTest::mouseClick(p.colorButton, Qt::LeftButton);
        p.count->setValue(9);
        QTest::keyClick(p.rotate, Qt::Key_Space);
        QTest::keyClick(p.plasma, Qt::Key_Space);
    }

    // Escape goes to the widget that has the focus, as a real key would, so a control that kept
    // the key to itself would leave the dialog open. The dialog itself is the fallback when
    // nothing has the focus.
    if (close == "OK")
        QTest::mouseClick(p.ok, Qt::LeftButton);
    else if (close == "Escape")
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get(),
                        Qt::Key_Escape);
    else if (close == "close")
        dialog->close();
    if (!close.isEmpty()) {
        QVERIFY(!dialog->isVisible());
        // OK closes; it does not accept.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    // Only the destructor writes.
    QVERIFY(!QFile::exists(iniPath()));
    // Destroying the dialog is the step under test: it has to write what the preview held, however
    // the dialog was closed and even if it was never shown.
    dialog.reset();
    QCOMPARE(readIni(), expected);
}

void TestDialogs::withoutSceneKeepsAndSaves_data()
{
    QTest::addColumn<QByteArray>("stored"); // empty: no file
    QTest::addColumn<QString>("color");     // what the controls show
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("plasma");
    QTest::addColumn<bool>("rotate");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QByteArray>("expected");

    // No file at all gives the full defaults, with Plasma on and a count of 5. That differs from
    // the next row, where a file exists but lacks keys, and those keys read as false or as an
    // invalid colour.
    QTest::newRow("no file, untouched")
            << QByteArray() << "#3200ff00" << 5 << true << false << false << DefaultIni;
    // As with the scene: the stored count shows clamped but is kept, and
    // missing keys read as an invalid colour (opaque black) and false.
    QTest::newRow("count 0 stored, untouched")
            << QByteArray("[General]\nCount=0\n") << "#ff000000" << 2 << false << false << false
            << QByteArray("[General]\nColor=#ff000000\nCount=0\nPlasma=false\nRotate=false\n");
    // Edits must replace the stored values in full. The result is the same text that the dialog
    // with a scene writes for the same edits.
    QTest::newRow("stored, edited")
            << QByteArray("[General]\nColor=#80112233\nCount=17\nPlasma=true\nRotate=false\n")
            << "#80112233" << 17 << true << false << true
            << QByteArray("[General]\nColor=#280a141e\nCount=9\nPlasma=false\nRotate=true\n");
}

// Where no scene can be drawn, the dialog has no GL widget at all (one
// would make the toolkit compose the whole window through GL): a panel with
// the message takes the preview's place and size, and the dialog keeps and
// saves the settings itself, as the preview would.
void TestDialogs::withoutSceneKeepsAndSaves()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, color);
    QFETCH(int, count);
    QFETCH(bool, plasma);
    QFETCH(bool, rotate);
    QFETCH(bool, edit);
    QFETCH(QByteArray, expected);

    if (!stored.isEmpty())
        writeIni(stored);
    const QString message = QStringLiteral("This computer's graphics cannot draw the scene.");
    std::unique_ptr<QtSettings> dialog = showSettings(message);
    QVERIFY(dialog);
    QVERIFY(!dialog->preview());
    QVERIFY(dialog->findChildren<QOpenGLWidget *>().isEmpty());

    const SettingsParts p = partsOf(dialog.get());
    // complete() would fail here for want of a preview, so the members used below are checked
    // directly.
    QVERIFY(p.group && p.colorButton && p.count && p.rotate && p.plasma && p.ok && p.link);
    auto *text = onlyOne<QLabel>(dialog.get(), [&](QLabel *l) { return l->text() == message; });
    QVERIFY(text);
    // The message label sits inside a frame, and it is this frame that stands in the grid cell
    // where the preview would be.
    auto *panel = qobject_cast<QFrame *>(text->parentWidget());
    QVERIFY(panel);
    const GridPosition at = positionIn(qobject_cast<QGridLayout *>(p.group->layout()), panel);
    QCOMPARE(QVector<int>({ at.row, at.column, at.rowSpan, at.columnSpan }),
             QVector<int>({ 2, 0, 1, 2 }));
    // Rebuilds the scene's preferred size: one and a half inches by one inch, doubled. At 96 dots
    // per inch that is 144 by 96, and so 288 by 192 pixels. The division is done in whole numbers,
    // as dpi times 3 and then halved.
    const QSize sceneHint = QSize(panel->logicalDpiX() * 3 / 2, panel->logicalDpiY()) * 2.0;
    QVERIFY(panel->width() >= sceneHint.width());
    QCOMPARE(panel->height(), sceneHint.height());

    // The colour is compared as text because the row for missing keys holds an invalid colour,
    // which is written as #ff000000; compared as colours, it would not equal opaque black.
    QCOMPARE(p.colorButton->color().name(QColor::HexArgb), color);
    QCOMPARE(p.count->value(), count);
    QCOMPARE(p.plasma->isChecked(), plasma);
    QCOMPARE(p.rotate->isChecked(), rotate);

    if (edit) {
        ModalDriver driver("QColorDialog", pickColor(QColor(10, 20, 30, 40), true));
        QTest::mouseClick(p.colorButton, Qt::LeftButton);
        p.count->setValue(9);
        QTest::keyClick(p.rotate, Qt::Key_Space);
        QTest::keyClick(p.plasma, Qt::Key_Space);
    }
    QTest::mouseClick(p.ok, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // Closing with OK has not written anything yet: the file is as the test left it, or still
    // absent. This shows that saving waits for the destructor without a scene too.
    QCOMPARE(readIni(), stored.isEmpty() ? QByteArray("<no file>") : stored);
    dialog.reset();
    QCOMPARE(readIni(), expected);
}

// The program has its own main() because the attribute must be set before the application object
// exists, which a ready-made test main would not allow. The exit code is that of the test run, and
// is zero when nothing failed.
int main(int argc, char *argv[])
{
    // A platform colour dialog would show no widget for the driver to catch.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    // Created after the application object and so destroyed before it, which keeps the test object
    // from outliving what its dialogs depend on.
    TestDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogs.moc"
