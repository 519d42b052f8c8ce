/*
 * Pins down how an argument list becomes a run mode, a host window handle and a list of left-over
 * options, and how the handle's text becomes a number. runRequest takes the list with the
 * program's name in front and returns the handle as text; PreviewHost::parseHandle converts such
 * text in a separate step. The second character of the first real argument picks the mode, and
 * whatever is not s or p in either case falls back to the settings dialog. The _data slots supply
 * the rows for the slots named like them.
 */
#include "app/PreviewHost.h"
#include "app/RunMode.h"

#include <QtTest>

// Lets a RunMode travel through the test table, which stores its cells by meta-type. It has to
// stand at global scope, before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(RunMode)

class RunModeTest : public QObject
{
    Q_OBJECT

private slots:
    void decision_data();
    void decision();
    void options_data();
    void options();
    void handleParsing_data();
    void handleParsing();
};

void RunModeTest::decision_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<RunMode>("mode");
    QTest::addColumn<QString>("handle");

    const QString exe = QStringLiteral("/opt/Rivoline.scr");
    QTest::newRow("no arguments") << QStringList{ exe } << RunMode::Settings << QString();
    // Even the program's name may be absent, so the list must not be indexed before its size is
    // known.
    QTest::newRow("empty list") << QStringList{} << RunMode::Settings << QString();
    QTest::newRow("/s") << QStringList{ exe, "/s" } << RunMode::Saver << QString();
    QTest::newRow("/S") << QStringList{ exe, "/S" } << RunMode::Saver << QString();
    QTest::newRow("-s") << QStringList{ exe, "-s" } << RunMode::Saver << QString();
    QTest::newRow("-S") << QStringList{ exe, "-S" } << RunMode::Saver << QString();
    // The first character is not looked at, and as the next row shows, neither is anything after
    // the second.
    QTest::newRow("any first character") << QStringList{ exe, "xs" } << RunMode::Saver << QString();
    QTest::newRow("/save") << QStringList{ exe, "/save" } << RunMode::Saver << QString();
    QTest::newRow("/s with extras") << QStringList{ exe, "/s", "junk", "more" } << RunMode::Saver
                                    << QString();
    QTest::newRow("/p handle") << QStringList{ exe, "/p", "123456" } << RunMode::Preview
                               << QString("123456");
    QTest::newRow("/P handle") << QStringList{ exe, "/P", "42" } << RunMode::Preview << QString("42");
    QTest::newRow("/preview handle extras")
            << QStringList{ exe, "/preview", "77", "--root", "x" } << RunMode::Preview
            << QString("77");
    // A missing handle does not change the mode; the request is still a preview, with an empty
    // handle.
    QTest::newRow("/p alone") << QStringList{ exe, "/p" } << RunMode::Preview << QString();
    QTest::newRow("/p:handle") << QStringList{ exe, "/p:123456" } << RunMode::Preview
                               << QString("123456");
    QTest::newRow("separate handle wins over colon")
            << QStringList{ exe, "/p:1", "2" } << RunMode::Preview << QString("2");
    QTest::newRow("/c") << QStringList{ exe, "/c" } << RunMode::Settings << QString();
    // Text after the colon is taken as a handle for /p but dropped here.
    QTest::newRow("/c:123456") << QStringList{ exe, "/c:123456" } << RunMode::Settings << QString();
    QTest::newRow("/x") << QStringList{ exe, "/x" } << RunMode::Settings << QString();
    // With a single character there is no second one to judge, so even a bare "s" or "p" below
    // opens the settings.
    QTest::newRow("lone slash") << QStringList{ exe, "/" } << RunMode::Settings << QString();
    QTest::newRow("one character s") << QStringList{ exe, "s" } << RunMode::Settings << QString();
    QTest::newRow("one character p") << QStringList{ exe, "p" } << RunMode::Settings << QString();
    QTest::newRow("empty argument") << QStringList{ exe, "" } << RunMode::Settings << QString();
    QTest::newRow("non-Latin-1 letter")
            << QStringList{ exe, QString("/") + QChar(0x0455) } // Cyrillic dze looks like s
            << RunMode::Settings << QString();
    // In a QString this character is a surrogate pair, so the second position holds half a
    // character, which must match no letter.
    QTest::newRow("non-BMP character")
            << QStringList{ exe, QString("/") + QString::fromUcs4(U"\U0001F600") }
            << RunMode::Settings << QString();
    // Latin-1 letters whose lower case is still Latin-1 are simply not s or p.
    QTest::newRow("Latin-1 capital") << QStringList{ exe, QString("/") + QChar(0xC9) }
                                     << RunMode::Settings << QString();
}

void RunModeTest::decision()
{
    QFETCH(QStringList, arguments);
    QFETCH(RunMode, mode);
    QFETCH(QString, handle);

    const RunRequest request = runRequest(arguments);
    QCOMPARE(request.mode, mode);
    QCOMPARE(request.hostHandle, handle);
}

void RunModeTest::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("handle");
    QTest::addColumn<QStringList>("options");

    const QString exe = QStringLiteral("Rivoline.scr");
    QTest::newRow("/s alone") << QStringList{ exe, "/s" } << QString() << QStringList{};
    // Options are handed on as typed, dashes and values included; nothing is checked at this
    // stage.
    QTest::newRow("/s options")
            << QStringList{ exe, "/s", "--count", "20", "-fps" } << QString()
            << QStringList{ "--count", "20", "-fps" };
    QTest::newRow("/p handle options")
            << QStringList{ exe, "/p", "42", "--no-plasma" } << QString("42")
            << QStringList{ "--no-plasma" };
    // The word after /p:42 starts with a dash, so it is an option. In "/p:1 2" above, the plain
    // word replaced the handle instead.
    QTest::newRow("/p:handle options")
            << QStringList{ exe, "/p:42", "--fps", "--color", "red" } << QString("42")
            << QStringList{ "--fps", "--color", "red" };
    // A leading dash also keeps --fps from being taken for the missing handle.
    QTest::newRow("/p without a handle, options")
            << QStringList{ exe, "/p", "--fps" } << QString() << QStringList{ "--fps" };
    // One word at most serves as the handle; the next is passed on with the options.
    QTest::newRow("/p with a word after the handle")
            << QStringList{ exe, "/p", "42", "43" } << QString("42") << QStringList{ "43" };
    // The dialog takes no options.
    QTest::newRow("/c options") << QStringList{ exe, "/c", "--fps" } << QString() << QStringList{};
    QTest::newRow("no mode") << QStringList{ exe } << QString() << QStringList{};
}

void RunModeTest::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, handle);
    QFETCH(QStringList, options);
    const RunRequest request = runRequest(arguments);
    QCOMPARE(request.hostHandle, handle);
    QCOMPARE(request.options, options);
}

void RunModeTest::handleParsing_data()
{
    QTest::addColumn<QString>("text");
    // 0 is the answer for text that gives no usable handle.
    QTest::addColumn<quint64>("handle");

    QTest::newRow("decimal") << "123456" << quint64(123456);
    // This is 2^32 - 1, the upper limit; one more is refused in the next row.
    QTest::newRow("largest 32-bit") << "4294967295" << quint64(4294967295u);
    QTest::newRow("needs 33 bits") << "4294967296" << quint64(0);
    QTest::newRow("empty") << "" << quint64(0);
    QTest::newRow("not a number") << "window" << quint64(0);
    // Decimal digits only: the 0x prefix is not understood, and the text is not read as 0 followed
    // by junk.
    QTest::newRow("hexadecimal") << "0x1a" << quint64(0);
    // A minus sign must not wrap round to a huge unsigned handle.
    QTest::newRow("negative") << "-5" << quint64(0);
    // The whole text has to be a number; the leading 12 is not salvaged.
    QTest::newRow("trailing text") << "12ab" << quint64(0);
    QTest::newRow("group separator") << "1,234" << quint64(0);
}

void RunModeTest::handleParsing()
{
    QFETCH(QString, text);
    QFETCH(quint64, handle);
    // QCOMPARE wants the same type on both sides, so the parsed handle is widened to match the
    // column.
    QCOMPARE(quint64(PreviewHost::parseHandle(text)), handle);
}

QTEST_GUILESS_MAIN(RunModeTest)
#include "tst_runmode.moc"
