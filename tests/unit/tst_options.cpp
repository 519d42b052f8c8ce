/*
 * Checks that command-line switches override just the settings they name, that unusable arguments
 * are reported instead of applied, and that the frame-rate meter and its overlay text give
 * hand-computed results. A slot ending in _data fills a table, and Qt Test runs the slot of the
 * same name without the suffix once per row, so column names and types must match the QFETCH
 * lines. Arguments go through SceneOptions::parse first; appliedTo then lays the result over a
 * settings value. Rows share no state, since the slots build their objects afresh.
 */
#include "app/QtFrameRateOverlay.h"
#include "app/QvFrameRate.h"
#include "settings/SceneOptions.h"
#include "settings/SceneSettings.h"

#include <QtTest>

// The saver's and the preview's command-line options over the settings file.
class OptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void applied_data();
    void applied();
    void nothingGivenChangesNothing();
    void frameRate_data();
    void frameRate();
    void overlayLines();
};

namespace {
// A file whose every value differs from what the options below ask for.
SceneSettings fileSettings()
{
    SceneSettings file;
    // The half-transparent alpha matters: a colour that lost its alpha on the way through would no
    // longer equal this one.
    file.color = QColor(0, 0, 255, 128);
    // Count, plasma and rotation also differ from the defaults that overlayLines shows (5, on,
    // off), so a result built on the defaults instead of the file fails the "none" row.
    file.count = 30;
    file.plasma = false;
    file.rotate = true;
    return file;
}
} // namespace

void OptionsTest::applied_data()
{
    // Row values are matched to columns by position, so a new column needs a value at the same
    // place in every row.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("plasma");
    QTest::addColumn<bool>("rotate");
    QTest::addColumn<bool>("frameRate");
    // Each problem is one line, naming the argument it is about.
    QTest::addColumn<QStringList>("problemsAbout");

    const SceneSettings f = fileSettings();
    const QColor red(255, 0, 0);
    QTest::newRow("none") << QStringList{} << f.color << 30 << false << true << false
                          << QStringList{};
    QTest::newRow("every option, two dashes")
            << QStringList{ "--count", "20", "--color", "red", "--plasma", "--no-rotate", "--fps" }
            << red << 20 << true << false << true << QStringList{};
    // Eight hex digits put alpha first: #80ff0000 is alpha 128, red 255. Count 2 is the lowest
    // accepted value, as the row with 1 shows.
    QTest::newRow("every option, one dash")
            << QStringList{ "-count", "2", "-color", "#80ff0000", "-plasma", "-no-rotate", "-fps" }
            << QColor(255, 0, 0, 128) << 2 << true << false << true << QStringList{};
    // 100 is the highest accepted count; 101 is refused further down.
    QTest::newRow("values after equals signs")
            << QStringList{ "--count=100", "--color=#00ff00" } << QColor(0, 255, 0) << 100
            << false << true << false << QStringList{};
    // Both switches ask for what the file already holds, so this row shows that the spellings are
    // known and not inverted.
    QTest::newRow("no-plasma and rotate")
            << QStringList{ "--no-plasma", "--rotate" } << f.color << 30 << false << true << false
            << QStringList{};
    // Repeating or contradicting an option is no problem to report; arguments simply take effect
    // from left to right.
    QTest::newRow("the later of two wins")
            << QStringList{ "--plasma", "--no-plasma", "--count", "7", "--count", "8" } << f.color
            << 8 << false << true << false << QStringList{};
    QTest::newRow("colour forms of the file")
            << QStringList{ "--color", "#f00" } << red << 30 << false << true << false
            << QStringList{};
    QTest::newRow("colour name in capitals")
            << QStringList{ "--color", "DeepSkyBlue" } << QColor(0, 191, 255) << 30 << false << true
            << false << QStringList{};
    // What cannot be used leaves the file's value, and says so once.
    QTest::newRow("count below the range")
            << QStringList{ "--count", "1", "--fps" } << f.color << 30 << false << true << true
            << QStringList{ "--count 1" };
    QTest::newRow("count above the range")
            << QStringList{ "--count", "101" } << f.color << 30 << false << true << false
            << QStringList{ "--count 101" };
    // The number exceeds 2147483647. It has to be reported with the digits as typed, not after
    // wrapping into an int.
    QTest::newRow("count beyond int")
            << QStringList{ "--count", "99999999999" } << f.color << 30 << false << true << false
            << QStringList{ "--count 99999999999" };
    QTest::newRow("count not a number")
            << QStringList{ "--count", "many" } << f.color << 30 << false << true << false
            << QStringList{ "--count many" };
    // A fraction is refused, not cut to 5. The problem repeats the argument as it was joined: with
    // the equals sign here, with a space where the value was a separate argument.
    QTest::newRow("count with a fraction")
            << QStringList{ "--count=5.5" } << f.color << 30 << false << true << false
            << QStringList{ "--count=5.5" };
    // Five digits fit none of QColor's hex forms. The bad value is still used up with its option,
    // so it is not reported again as a stray word.
    QTest::newRow("colour unreadable")
            << QStringList{ "--color", "#12345", "--no-plasma" } << f.color << 30 << false << true
            << false << QStringList{ "--color #12345" };
    // An equals sign with nothing after it counts as a bad value, and the sign stays in the
    // message.
    QTest::newRow("empty colour")
            << QStringList{ "--color=" } << f.color << 30 << false << true << false
            << QStringList{ "--color=" };
    // 0 is out of range, so the count stays at the 9 already accepted and does not fall back to
    // the file's 30.
    QTest::newRow("a bad value keeps an earlier good one")
            << QStringList{ "--count", "9", "--count", "0" } << f.color << 9 << false << true
            << false << QStringList{ "--count 0" };
    QTest::newRow("value missing at the end")
            << QStringList{ "--plasma", "--count" } << f.color << 30 << true << true << false
            << QStringList{ "--count" };
    // An argument that looks like an option is not swallowed as the missing value: --fps still
    // switches the rate on.
    QTest::newRow("value missing before an option")
            << QStringList{ "--color", "--fps" } << f.color << 30 << false << true << true
            << QStringList{ "--color" };
    // An unknown option does not take the next word with it, so there are two problems, in
    // argument order.
    QTest::newRow("unknown option and stray word")
            << QStringList{ "--spin", "junk", "--rotate" } << f.color << 30 << false << true
            << false << QStringList{ "--spin", "junk" };
    QTest::newRow("a line break stays out of the line")
            << QStringList{ "--sp\nin", "--color", "r\ned" } << f.color << 30 << false << true
            << false << QStringList{ "--sp?in", "--color r?ed" };
    // A switch with a value is refused whole; plasma stays off although the value is "yes".
    QTest::newRow("switch given a value")
            << QStringList{ "--plasma=yes" } << f.color << 30 << false << true << false
            << QStringList{ "--plasma=yes" };
    QTest::newRow("three dashes are no option")
            << QStringList{ "---fps" } << f.color << 30 << false << true << false
            << QStringList{ "---fps" };
    QTest::newRow("case matters, as in the daemons")
            << QStringList{ "--FPS" } << f.color << 30 << false << true << false
            << QStringList{ "--FPS" };
}

void OptionsTest::applied()
{
    QFETCH(QStringList, arguments);
    QFETCH(QColor, color);
    QFETCH(int, count);
    QFETCH(bool, plasma);
    QFETCH(bool, rotate);
    QFETCH(bool, frameRate);
    QFETCH(QStringList, problemsAbout);

    // Parsing knows nothing of the file. Problems and the frame-rate switch stay in the options;
    // the other four values reach the settings through appliedTo.
    const SceneOptions options = SceneOptions::parse(arguments);
    const SceneSettings settings = options.appliedTo(fileSettings());
    QCOMPARE(settings.color, color);
    QCOMPARE(settings.count, count);
    QCOMPARE(settings.plasma, plasma);
    QCOMPARE(settings.rotate, rotate);
    QCOMPARE(options.frameRate, frameRate);
    // A failed QCOMPARE returns from the slot, so this check keeps at(i) below within the list.
    QCOMPARE(options.problems.size(), problemsAbout.size());
    for (int i = 0; i < problemsAbout.size(); ++i) {
        const QString &line = options.problems.at(i);
        // Only the start is compared, which leaves the rest of the message free to be reworded.
        QVERIFY2(line.startsWith(problemsAbout.at(i)), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1Char('\n')), qPrintable(line));
    }
}

void OptionsTest::nothingGivenChangesNothing()
{
    // Defaults and a file's odd values alike pass through untouched.
    SceneSettings odd;
    odd.color = QColor();
    // Given as an option, -3 would be refused; coming from the file it must not be clamped or
    // replaced.
    odd.count = -3;
    const SceneOptions none = SceneOptions::parse({});
    QVERIFY(none.appliedTo(odd) == odd);
    QVERIFY(none.appliedTo(SceneSettings()) == SceneSettings());
}

void OptionsTest::frameRate_data()
{
    QTest::addColumn<QList<qint64>>("frames"); // ms each frame was shown
    QTest::addColumn<QList<double>>("rates");  // rate() after each frame
    QTest::addColumn<QList<bool>>("ends");     // whether that frame ended a second

    QTest::newRow("none measured within the first second")
            << QList<qint64>{ 0, 100, 999 } << QList<double>{ -1, -1, -1 }
            << QList<bool>{ false, false, false };
    // Eleven frames give 10, because the frame at 0 opens the second and is not counted: 10 frames
    // in 1000 ms.
    QTest::newRow("ten frames in a second")
            << QList<qint64>{ 0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000 }
            << QList<double>{ -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 10 }
            << QList<bool>{ false, false, false, false, false, false, false, false, false, false,
                            true };
    // A second that ends late is divided by its real length; the next one
    // starts where it ended.
    QTest::newRow("a long second")
            << QList<qint64>{ 0, 500, 1250, 1500, 2250 }
            << QList<double>{ -1, -1, 2 * 1000.0 / 1250, 2 * 1000.0 / 1250, 2 }
            << QList<bool>{ false, false, true, false, true };
    // A stopped process: the second that spans the stop shows its one frame.
    QTest::newRow("a stop") << QList<qint64>{ 0, 5000 } << QList<double>{ -1, 0.2 }
                            << QList<bool>{ false, true };
}

void OptionsTest::frameRate()
{
    QFETCH(QList<qint64>, frames);
    QFETCH(QList<double>, rates);
    QFETCH(QList<bool>, ends);
    QvFrameRate rate;
    for (int i = 0; i < frames.size(); ++i) {
        // The meter must be told of the frame before its rate is read. In "a long second" the
        // frames at 500 and 1250 make 2 in 1250 ms, or 1.6; that rate holds at 1500 until 2250
        // ends the next second.
        QCOMPARE(rate.frame(frames.at(i)), ends.at(i));
        QCOMPARE(rate.rate(), rates.at(i));
    }
}

void OptionsTest::overlayLines()
{
    // A negative rate means that none has been measured yet and is shown as a dash.
    QCOMPARE(QtFrameRateOverlay::lines(-1, SceneSettings()),
             (QStringList{ "FPS: -", "5 walkers, plasma on, turning off" }));
    // One decimal is kept even when it is zero: 39.96 rounds to 40.0.
    QCOMPARE(QtFrameRateOverlay::lines(39.96, fileSettings()),
             (QStringList{ "FPS: 40.0", "30 walkers, plasma off, turning on" }));
}

QTEST_GUILESS_MAIN(OptionsTest)
#include "tst_options.moc"
