#include "scene/QtScene.h"
#include "settings/AtomicFile.h"
#include "settings/SceneSettings.h"
#include "settings/LogFile.h"
#include "settings/SettingsPlaces.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <sys/stat.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

ino_t inode(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// What the dialog does with the files: it loads them when it opens and saves
// when it closes.
struct Session
{
    explicit Session(const QString &path, const QString &userPath = QString())
        : store(path, userPath), settings(store.load())
    {
    }
    bool save(QString *error = nullptr) const { return store.save(settings, error); }

    SettingsStore store;
    SceneSettings settings;
};

// Every entry of a folder, hidden ones included, with each file's bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden
                                                     | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        files.insert(name, QFileInfo(path).isDir() ? QByteArray("<folder>") : readAll(path));
    }
    return files;
}

const QByteArray DefaultFile = "[General]\nColor=#3200ff00\nCount=5\nPlasma=true\nRotate=false\n";

// The 36 bytes that crashed the toolkit's own reader (the backslashes are
// characters of the file).
const QByteArray CrashFile = "[General]\nColor=@Variant(\\0\\0\\0\\[Gener[%0)";

QString describe(const SceneSettings &s)
{
    return QStringLiteral("%1 %2 %3 %4")
            .arg(s.color.isValid() ? s.color.name(QColor::HexArgb) : QStringLiteral("invalid"))
            .arg(s.count)
            .arg(s.plasma ? "true" : "false")
            .arg(s.rotate ? "true" : "false");
}

// The settings as the toolkit's own INI reader gives them, for files that it
// can read without crashing. A fresh name for every file: QSettings caches
// parsed files by path.
SceneSettings readByToolkit(const QString &dir, const QByteArray &bytes)
{
    static int serial = 0;
    const QString path = dir + QStringLiteral("/toolkit-%1.ini").arg(++serial);
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    SceneSettings s;
    QSettings settings(path, QSettings::IniFormat);
    s.color = QColor(settings.value(QStringLiteral("Color")).toString());
    s.count = settings.value(QStringLiteral("Count")).toString().toInt();
    s.plasma = settings.value(QStringLiteral("Plasma")).toBool();
    s.rotate = settings.value(QStringLiteral("Rotate")).toBool();
    return s;
}

SceneSettings readByRivoline(const QByteArray &bytes)
{
    SceneSettings s;
    s.parse(bytes);
    return s;
}

QByteArray utf16(const QByteArray &utf8, bool littleEndian)
{
    const QString text = QString::fromUtf8(utf8);
    QByteArray bytes = littleEndian ? QByteArray("\xff\xfe") : QByteArray("\xfe\xff");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xff);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(SettingsPlaces::Mode)

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void filesLiveBesideExecutable();
    void placesOfEachMode_data();
    void placesOfEachMode();
    void installedProgramUsesUserFolderAlone();
    void load_data();
    void load();
    void saveRoundTrip_data();
    void saveRoundTrip();
    void saveWithoutFileWritesDefaults();
    void readsLikeToolkit_data();
    void readsLikeToolkit();
    void readsLikeToolkitRandomFiles();
    void binaryFormsAreNeverDecoded_data();
    void binaryFormsAreNeverDecoded();
    void otherEntriesKept_data();
    void otherEntriesKept();
    void unicodeFiles_data();
    void unicodeFiles();
    void strangeFilesDoNotHurt_data();
    void strangeFilesDoNotHurt();
    void failedSaveKeepsOldFile();
    void saveReplacesFileWhole();
    void killedDuringSaveLeavesWholeFile();
    void userCopyFollowsToolkit();
    void userCopyWhenBesideFails();
    void neitherWritableChangesNothing();
    void writeFaultsChangeNothing_data();
    void writeFaultsChangeNothing();
    void unreadableFileIsNeverReplaced_data();
    void unreadableFileIsNeverReplaced();
    void linkStaysLink();
    void logGoesWhereItCanBeWritten();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_ini;
};

void SettingsTest::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_ini = m_dir->filePath("Rivoline.ini");
}

void SettingsTest::cleanup()
{
    AtomicFile::setFaultHook(nullptr);
}

void SettingsTest::filesLiveBesideExecutable()
{
    const SettingsPlaces places(SettingsPlaces::Mode::BesideExecutable);
    const SettingsStore store(places);
    const QString dir = QCoreApplication::applicationDirPath();
    QCOMPARE(places.path(), dir + "/Rivoline.ini");
    QCOMPARE(places.logPath(), dir + "/Rivoline.log");
    // No file there: the defaults.
    QVERIFY(!QFile::exists(places.path()));
    QString error;
    const SceneSettings loaded = store.load(SceneSettings(), &error);
    QVERIFY(error.isEmpty());
    QCOMPARE(loaded.color, QColor(0, 255, 0, 50));
    QCOMPARE(loaded.count, 5);
    QCOMPARE(loaded.plasma, true);
    QCOMPARE(loaded.rotate, false);
}

void SettingsTest::placesOfEachMode_data()
{
    QTest::addColumn<SettingsPlaces::Mode>("mode");
    QTest::addColumn<bool>("beside");
    QTest::newRow("beside the executable") << SettingsPlaces::Mode::BesideExecutable << true;
    QTest::newRow("user's folder alone") << SettingsPlaces::Mode::UserFolderOnly << false;
}

void SettingsTest::placesOfEachMode()
{
    QFETCH(SettingsPlaces::Mode, mode);
    QFETCH(bool, beside);
    const SettingsPlaces places(mode);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString user = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Rivoline";
    QCOMPARE(places.path(), beside ? dir + "/Rivoline.ini" : QString());
    QCOMPARE(places.logPath(), beside ? dir + "/Rivoline.log" : QString());
    QCOMPARE(places.userPath(), user + "/Rivoline.ini");
    QCOMPARE(places.userLogPath(), user + "/Rivoline.log");
}

// An installed program (below /usr, where root could write) neither reads nor
// writes beside itself: every user's settings and log, root's too, are in
// their own folder, which the first save or log makes.
void SettingsTest::installedProgramUsesUserFolderAlone()
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QString user = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Rivoline";
    QVERIFY(!QFileInfo::exists(user));
    struct Cleanup
    {
        QString dir, user;
        ~Cleanup()
        {
            QFile::remove(dir + "/Rivoline.ini");
            QFile::remove(dir + "/Rivoline.log");
            QDir(user).removeRecursively();
        }
    } cleanup{ dir, user };
    const QByteArray besideFile = "[General]\nColor=#ff0000ff\nCount=77\nPlasma=false\nRotate=true\n";
    writeAll(dir + "/Rivoline.ini", besideFile);
    writeAll(dir + "/Rivoline.log", "an old log\n");
    const QMap<QString, QByteArray> before = snapshot(dir);

    const SettingsPlaces places(SettingsPlaces::Mode::UserFolderOnly);
    Session session(places.path(), places.userPath());
    QCOMPARE(describe(session.settings), describe(SceneSettings()));
    session.settings.count = 12;
    QString error;
    QVERIFY2(session.save(&error), qPrintable(error));
    QCOMPARE(readAll(user + "/Rivoline.ini"),
             QByteArray("[General]\nColor=#3200ff00\nCount=12\nPlasma=true\nRotate=false\n"));
    QCOMPARE(SettingsStore(places).load().count, 12);
    // A second save replaces the user's file in place of making a copy.
    session.settings.rotate = true;
    QVERIFY2(session.save(&error), qPrintable(error));
    QCOMPARE(QDir(user).entryList(QDir::Files | QDir::Hidden), QStringList{ "Rivoline.ini" });
    QVERIFY(readAll(user + "/Rivoline.ini").contains("Rotate=true\n"));

    QVERIFY(LogFile(places).write("shader log\n"));
    QCOMPARE(readAll(user + "/Rivoline.log"), QByteArray("shader log\n"));
    QCOMPARE(snapshot(dir), before);

    // Where the user's folder cannot be made, the save fails, naming it, and
    // nothing goes beside the program instead.
    QVERIFY(QDir(user).removeRecursively());
    writeAll(user, "not a directory");
    QVERIFY(!session.save(&error));
    QVERIFY2(error.contains(user + "/Rivoline.ini") && !error.contains("beside the program"), qPrintable(error));
    QVERIFY(!LogFile(places).write("shader log\n"));
    QCOMPARE(snapshot(dir), before);
    QVERIFY(QFile::remove(user));
}

void SettingsTest::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("plasma");
    QTest::addColumn<bool>("rotate");

    const QColor invalid;
    QTest::newRow("defaults as saved") << DefaultFile << QColor(0, 255, 0, 50) << 5 << true << false;
    QTest::newRow("only Count=12") << QByteArray("[General]\nCount=12\n") << invalid << 12 << false
                                   << false;
    QTest::newRow("empty file") << QByteArray() << invalid << 0 << false << false;
    QTest::newRow("colour keyword") << QByteArray("[General]\nColor=red\nCount=3\n")
                                    << QColor(255, 0, 0, 255) << 3 << false << false;
    QTest::newRow("colour with alpha") << QByteArray("[General]\nColor=#80ff0000\n")
                                       << QColor(255, 0, 0, 128) << 0 << false << false;
    QTest::newRow("short hex colour") << QByteArray("[General]\nColor=#0f0\n")
                                      << QColor(0, 255, 0) << 0 << false << false;
    QTest::newRow("unknown colour name") << QByteArray("[General]\nColor=sparkly\n") << invalid
                                         << 0 << false << false;
    QTest::newRow("Plasma=yes") << QByteArray("[General]\nPlasma=yes\nRotate=off\n") << invalid
                                << 0 << true << true;
    QTest::newRow("Plasma=0") << QByteArray("[General]\nPlasma=0\nRotate=1\n") << invalid << 0
                              << false << true;
    QTest::newRow("Plasma=FALSE") << QByteArray("[General]\nPlasma=FALSE\nRotate=TRUE\n")
                                  << invalid << 0 << false << true;
    QTest::newRow("count not a number") << QByteArray("[General]\nCount=many\n") << invalid << 0
                                        << false << false;
    QTest::newRow("count too big for int") << QByteArray("[General]\nCount=99999999999\n")
                                           << invalid << 0 << false << false;
    QTest::newRow("negative count") << QByteArray("[General]\nCount=-7\n") << invalid << -7
                                    << false << false;
    QTest::newRow("huge count kept") << QByteArray("[General]\nCount=2147483647\n") << invalid
                                     << 2147483647 << false << false;
    QTest::newRow("keys in another group") << QByteArray("[Other]\nCount=9\nPlasma=true\n")
                                           << invalid << 0 << false << false;
    QTest::newRow("list value") << QByteArray("[General]\nColor=red, blue\nCount=1, 2\n")
                                << invalid << 0 << false << false;
}

void SettingsTest::load()
{
    QFETCH(QByteArray, file);
    QFETCH(QColor, color);
    QFETCH(int, count);
    QFETCH(bool, plasma);
    QFETCH(bool, rotate);

    writeAll(m_ini, file);
    Session session(m_ini);

    QCOMPARE(session.settings.color.isValid(), color.isValid());
    if (color.isValid())
        QCOMPARE(session.settings.color.rgba(), color.rgba());
    QCOMPARE(session.settings.count, count);
    QCOMPARE(session.settings.plasma, plasma);
    QCOMPARE(session.settings.rotate, rotate);
}

void SettingsTest::saveRoundTrip_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");

    QTest::newRow("defaults") << DefaultFile << DefaultFile;
    QTest::newRow("keyword saved as hex")
            << QByteArray("[General]\nColor=red\nCount=3\nPlasma=false\nRotate=true\n")
            << QByteArray("[General]\nColor=#ffff0000\nCount=3\nPlasma=false\nRotate=true\n");
    QTest::newRow("alpha kept")
            << QByteArray("[General]\nColor=#80ff0000\nCount=7\nPlasma=true\nRotate=true\n")
            << QByteArray("[General]\nColor=#80ff0000\nCount=7\nPlasma=true\nRotate=true\n");
    QTest::newRow("invalid colour saved as opaque black")
            << QByteArray("[General]\nCount=12\n")
            << QByteArray("[General]\nColor=#ff000000\nCount=12\nPlasma=false\nRotate=false\n");
}

void SettingsTest::saveRoundTrip()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);

    writeAll(m_ini, file);
    Session session(m_ini);
    session.save();
    QCOMPARE(readAll(m_ini), saved);
}

void SettingsTest::saveWithoutFileWritesDefaults()
{
    Session session(m_ini);
    QVERIFY(!QFile::exists(m_ini));
    session.save();
    QCOMPARE(readAll(m_ini), DefaultFile);

    session.settings.color = QColor(10, 20, 30, 40);
    session.settings.count = 42;
    session.settings.plasma = false;
    session.settings.rotate = true;
    session.save();

    Session other(m_ini);
    QCOMPARE(other.settings.color.rgba(), QColor(10, 20, 30, 40).rgba());
    QCOMPARE(other.settings.count, 42);
    QCOMPARE(other.settings.plasma, false);
    QCOMPARE(other.settings.rotate, true);
}

// Every file that the toolkit reads safely reads the same here: the quoting,
// escapes, comments, line ends and sections that a hand-edited or
// tool-written file may hold.
void SettingsTest::readsLikeToolkit_data()
{
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("defaults") << DefaultFile;
    QTest::newRow("CR LF line ends") << QByteArray("[General]\r\nCount=12\r\nPlasma=true\r\n");
    QTest::newRow("CR line ends") << QByteArray("[General]\rCount=12\rRotate=1\r");
    QTest::newRow("UTF-8 byte-order mark")
            << QByteArray("\xef\xbb\xbf[General]\nColor=red\nCount=9\nPlasma=false\n");
    QTest::newRow("no section header") << QByteArray("Count=4\nRotate=true\n");
    QTest::newRow("lowercase header") << QByteArray("[general]\nCount=4\n");
    QTest::newRow("blanks around header name") << QByteArray("[ General\t]\nCount=4\n");
    QTest::newRow("header without bracket") << QByteArray("[General\nCount=4\n");
    QTest::newRow("percent General is a group") << QByteArray("[%General]\nCount=4\n");
    QTest::newRow("NUL in the header's name") << QByteArray("[General\0]\nCount=4\n", 19);
    QTest::newRow("other section, then General")
            << QByteArray("[Other]\nCount=1\n[General]\nCount=2\n[Other]\nCount=3\n");
    QTest::newRow("last of two wins") << QByteArray("[General]\nCount=2\nCount=3\n");
    QTest::newRow("second General section")
            << QByteArray("[General]\nCount=2\nPlasma=true\n[X]\na=1\n[General]\nCount=3\n");
    QTest::newRow("blanks around key and value")
            << QByteArray("[General]\n  Count \t=  12  \n Color = red \t\n");
    QTest::newRow("quoted values")
            << QByteArray("[General]\nColor=\"red\"\nCount=\" 12\"\nPlasma=\"\"\nRotate=\"  \"\n");
    QTest::newRow("quoted comma")
            << QByteArray("[General]\nColor=\"red, blue\"\nPlasma=\"0\", \"1\"\n");
    QTest::newRow("lists") << QByteArray("[General]\nCount=1,2\nPlasma=a,\nRotate=,\n");
    QTest::newRow("comments")
            << QByteArray("; settings\n[General]\n;Count=9\nCount=8 ; eight\nColor=red;blue\n");
    QTest::newRow("quoted semicolon") << QByteArray("[General]\nColor=\"red;\"\nPlasma=\"a;b\"\n");
    QTest::newRow("escapes")
            << QByteArray("[General]\nColor=\\x72\\x65\\x64\nCount=\\x31\\062\nPlasma=\\x30\n"
                          "Rotate=\\n\n");
    QTest::newRow("long hex escape") << QByteArray("[General]\nColor=\\x0000000000000072ed\n");
    QTest::newRow("escape at the end")
            << QByteArray("[General]\nPlasma=0 \\\nCount=3\nRotate=\\x");
    QTest::newRow("escaped line break")
            << QByteArray("[General]\nCount=1\\\n2\nPlasma=\\\r\nfalse\n");
    QTest::newRow("line break in quotes")
            << QByteArray("[General]\nColor=\"red\nCount=5\"\nCount=6\nPlasma=\"\n\"\n");
    QTest::newRow("open quote swallows the rest")
            << QByteArray("[General]\nColor=\"red\nCount=5\n[Other]\nRotate=true\n");
    QTest::newRow("equals in quoted key") << QByteArray("[General]\n\"Count=3\"=4\nCount\"=\"=5\n");
    QTest::newRow("percent-escaped keys")
            << QByteArray("[General]\nCo%75nt=7\n%43olor=red\nPlasm%U0061=0\nRotate%=1\n");
    QTest::newRow("keys in the wrong case") << QByteArray("[General]\ncount=7\nPLASMA=false\n");
    QTest::newRow("key with slash") << QByteArray("[General]\nGeneral\\Count=7\nX/Count=6\n");
    QTest::newRow("toolkit's text forms")
            << QByteArray("[General]\nColor=@String(red)\nCount=@ByteArray(12)\n"
                          "Plasma=@Invalid()\nRotate=@ByteArray(0)\n");
    QTest::newRow("double at") << QByteArray("[General]\nColor=@@red\nPlasma=@@\nRotate=@\n");
    QTest::newRow("rect, size and point")
            << QByteArray("[General]\nPlasma=@Rect(1 2 3 4)\nRotate=@Size(1 2)\nColor=@Point(1 2)\n");
    QTest::newRow("rect with too few numbers")
            << QByteArray("[General]\nPlasma=@Rect(1 2)\nRotate=@Point(1)\n");
    QTest::newRow("Latin-1 bytes") << QByteArray("[General]\nColor=r\xe9" "d\nPlasma=\xa0\n");
    QTest::newRow("NUL bytes") << QByteArray("[General]\nCount=1\0" "2\nPlasma=\0\n", 29);
}

void SettingsTest::readsLikeToolkit()
{
    QFETCH(QByteArray, file);
    QCOMPARE(describe(readByRivoline(file)), describe(readByToolkit(m_dir->path(), file)));
}

// Random files made of the pieces that matter to the toolkit's reader; none
// can spell a binary form. The seed is fixed, so that a failure repeats.
void SettingsTest::readsLikeToolkitRandomFiles()
{
    static const char *const keys[] = { "Color", "Count", "Plasma", "Rotate", " Count ",
                                         "Co%75nt", "count", "X" };
    static const char *const pieces[] = {
        "\"", "\\", ",", ";", " ", "\t", "\n", "\r\n", "\r", "=", "#", "ff", "3200ff00", "1",
        "12", "-", "0", "true", "false", "red", "x", "n", "7", "@", "@String(", "@ByteArray(",
        "@Rect(1 2 3 4)", "@Size(", ")", "@@", "@Invalid()", "\\x4", "\\0", "\xc3\xa9", "%",
        "[General]", "[Other]", "["
    };
    QRandomGenerator random(2024);
    const auto pick = [&random](const auto &list) {
        return QByteArray(list[random.bounded(int(sizeof list / sizeof *list))]);
    };
    for (int round = 0; round < 1500; ++round) {
        // The toolkit takes a byte-order mark into the first key where no
        // header precedes it; that key is read here.
        QByteArray file = random.bounded(8) == 0 ? QByteArray("\xef\xbb\xbf[General]\n") : QByteArray();
        const int lines = random.bounded(1, 8);
        for (int l = 0; l < lines; ++l) {
            switch (random.bounded(6)) {
            case 0:
                file += random.bounded(2) ? "[General]" : "[Other]";
                break;
            case 1:
                for (int p = random.bounded(1, 6); p > 0; --p)
                    file += pick(pieces);
                break;
            default:
                file += pick(keys) + '=';
                for (int p = random.bounded(4); p > 0; --p)
                    file += pick(pieces);
            }
            file += random.bounded(4) ? "\n" : "\r\n";
        }
        const QString ours = describe(readByRivoline(file));
        const QString toolkit = describe(readByToolkit(m_dir->path(), file));
        if (ours != toolkit) {
            qWarning().noquote() << "file:" << file.toPercentEncoding(" =[]@#;,\"");
            QCOMPARE(ours, toolkit);
        }
    }
}

// The file that crashed the toolkit, its neighbours, and the other forms
// that reach its binary decoder: nothing is decoded, the values read as
// missing, and a save drops those entries and keeps the rest.
void SettingsTest::binaryFormsAreNeverDecoded_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QByteArray>("saved");

    const QByteArray blank = "[General]\nColor=#ff000000\nCount=0\nPlasma=false\nRotate=false\n";
    QTest::newRow("the crashing file") << CrashFile << "invalid 0 false false" << blank;
    QTest::newRow("with a line end")
            << CrashFile + '\n' << "invalid 0 false false" << blank;
    QTest::newRow("under an unknown key, beside a good count")
            << QByteArray("[General]\nCount=12\nX=@Variant(\\0\\0\\0\\[Gener[%0)\n")
            << "invalid 12 false false"
            << QByteArray("[General]\nColor=#ff000000\nCount=12\nPlasma=false\nRotate=false\n");
    QTest::newRow("in another section")
            << QByteArray("[General]\nCount=3\n[Other]\nY=@Variant(\\0\\0\\0\\[Gener[%0)\nZ=1\n")
            << "invalid 3 false false"
            << QByteArray("[General]\nColor=#ff000000\nCount=3\nPlasma=false\nRotate=false\n\n"
                          "[Other]\nZ=1\n");
    QTest::newRow("quoted")
            << QByteArray("[General]\nColor=\"@Variant(\\0\\0\\0\\x7f\\xff\\xff\\xff\\xff)\"\n")
            << "invalid 0 false false" << blank;
    QTest::newRow("spelt with escapes")
            << QByteArray("[General]\nX=\\x40Variant(\\0\\0\\0\\[Gener[%0)\nCount=2\n")
            << "invalid 2 false false"
            << QByteArray("[General]\nColor=#ff000000\nCount=2\nPlasma=false\nRotate=false\n");
    QTest::newRow("item of a list")
            << QByteArray("[General]\nPlasma=@Variant(\\0\\0\\0\\[Gener[%0), 1\nX=a, b\n")
            << "invalid 0 false false"
            << QByteArray("[General]\nColor=#ff000000\nCount=0\nPlasma=false\nRotate=false\n"
                          "X=a, b\n");
    QTest::newRow("valid variants are not read either")
            << QByteArray("[General]\nCount=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x7)\nRotate=true\n")
            << "invalid 0 false true"
            << QByteArray("[General]\nColor=#ff000000\nCount=0\nPlasma=false\nRotate=true\n");
    QTest::newRow("date and time")
            << QByteArray("[General]\nRotate=@DateTime(\\0\\0\\0\\x10\\0\\xff\\xff\\xff\\xff)\n")
            << "invalid 0 false false" << blank;
    QTest::newRow("variant without its parenthesis is text")
            << QByteArray("[General]\nPlasma=@Variant(\\0\nRotate=@Variant\n")
            << "invalid 0 true true"
            << QByteArray("[General]\nColor=#ff000000\nCount=0\nPlasma=true\nRotate=true\n");
}

void SettingsTest::binaryFormsAreNeverDecoded()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, read);
    QFETCH(QByteArray, saved);

    QCOMPARE(describe(readByRivoline(file)), read);
    // The dialog's way: read the file beside it, save over it, read again.
    writeAll(m_ini, file);
    Session session(m_ini);
    session.save();
    QCOMPARE(readAll(m_ini), saved);
    QCOMPARE(describe(readByRivoline(readAll(m_ini))), read.replace("invalid", "#ff000000"));
}

// What the dialog does to entries it does not own when it saves.
void SettingsTest::otherEntriesKept_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");

    QTest::newRow("unknown keys follow the four, as they stood")
            << QByteArray("[General]\nAlpha = \"a, b\" \nCount=3\nZeta=%41\\x41\n")
            << QByteArray("[General]\nColor=#ff000000\nCount=3\nPlasma=false\nRotate=false\n"
                          "Alpha = \"a, b\" \nZeta=%41\\x41\n");
    QTest::newRow("other sections after General, in their order")
            << QByteArray("[B]\nb=1\n[General]\nCount=4\n[A]\na=2\n[B]\nc=3\n")
            << QByteArray("[General]\nColor=#ff000000\nCount=4\nPlasma=false\nRotate=false\n\n"
                          "[B]\nb=1\n\n[A]\na=2\n\n[B]\nc=3\n");
    QTest::newRow("comments, junk and empty sections go")
            << QByteArray("; mine\n[General]\njunk\nCount=4 ; four\n[Empty]\n; nothing\n")
            << QByteArray("[General]\nColor=#ff000000\nCount=4\nPlasma=false\nRotate=false\n");
    QTest::newRow("duplicates of the four go; another spelling is another key")
            << QByteArray("[General]\nCount=1\ncount=2\n[general]\nCount=3\nPlasma=1\n")
            << QByteArray("[General]\nColor=#ff000000\nCount=3\nPlasma=true\nRotate=false\n"
                          "count=2\n");
    QTest::newRow("lines continued by quotes or escapes stay whole")
            << QByteArray("[General]\nNote=\"two\nlines\"\nPath=a\\\nb\nCount=5\n")
            << QByteArray("[General]\nColor=#ff000000\nCount=5\nPlasma=false\nRotate=false\n"
                          "Note=\"two\nlines\"\nPath=a\\\nb\n");
    // Written after the four, an open quote or a final backslash would take
    // in whatever follows it.
    QTest::newRow("an open quote at the end goes")
            << QByteArray("[General]\nCount=5\n[Other]\nx=1\n[General]\nNote=\"open")
            << QByteArray("[General]\nColor=#ff000000\nCount=5\nPlasma=false\nRotate=false\n\n"
                          "[Other]\nx=1\n");
    // Found by the fuzzer: an escaped CR, then the CR that ends the line;
    // rewritten with LF, the escape took in the pair and ran on.
    QTest::newRow("an escaped line break at the end of a line goes")
            << QByteArray("[General]\nCount=5\nX=a\\\r\r[Other]\ny=1\n")
            << QByteArray("[General]\nColor=#ff000000\nCount=5\nPlasma=false\nRotate=false\n\n"
                          "[Other]\ny=1\n");
    QTest::newRow("a backslash at the end goes")
            << QByteArray("Count=5\n[Other]\nx=1\n[General]\nPath=c:\\")
            << QByteArray("[General]\nColor=#ff000000\nCount=5\nPlasma=false\nRotate=false\n\n"
                          "[Other]\nx=1\n");
}

void SettingsTest::otherEntriesKept()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);

    writeAll(m_ini, file);
    Session session(m_ini);
    session.save();
    QCOMPARE(readAll(m_ini), saved);
    // Read back by the toolkit itself, the kept entries say what they said.
    writeAll(m_dir->filePath("before.ini"), file);
    QSettings before(m_dir->filePath("before.ini"), QSettings::IniFormat);
    QSettings after(m_ini, QSettings::IniFormat);
    for (const QString &key : after.allKeys()) {
        if (!QStringList{ "Color", "Count", "Plasma", "Rotate" }.contains(key))
            QCOMPARE(after.value(key), before.value(key));
    }
    // A second save changes nothing.
    session.save();
    QCOMPARE(readAll(m_ini), saved);
}

// What Notepad and other Windows tools write when "Unicode" is chosen.
void SettingsTest::unicodeFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");

    const QByteArray text = "[General]\r\nColor=#80ff0000\r\nCount=17\r\nPlasma=false\r\n"
                            "Rotate=true\r\nName=Caf\xc3\xa9 \xe2\x99\xab\r\n";
    const QByteArray saved = "\xef\xbb\xbf[General]\nColor=#80ff0000\nCount=17\nPlasma=false\n"
                             "Rotate=true\nName=Caf\xc3\xa9 \xe2\x99\xab\n";
    QTest::newRow("UTF-16 little endian") << utf16(text, true) << saved;
    QTest::newRow("UTF-16 big endian") << utf16(text, false) << saved;
    QTest::newRow("UTF-8 with byte-order mark") << "\xef\xbb\xbf" + text << saved;
    // The toolkit's reader made the mark part of the first key there.
    QTest::newRow("UTF-8 mark right before a key")
            << "\xef\xbb\xbf" + text.mid(text.indexOf("Color")) << saved;
    QTest::newRow("UTF-16 with an odd byte at the end")
            << utf16(text, true) + "\x0a" << saved;
}

void SettingsTest::unicodeFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);

    writeAll(m_ini, file);
    Session session(m_ini);
    QCOMPARE(session.settings.color.rgba(), QColor(255, 0, 0, 128).rgba());
    QCOMPARE(session.settings.count, 17);
    QCOMPARE(session.settings.plasma, false);
    QCOMPARE(session.settings.rotate, true);
    session.save();
    QCOMPARE(readAll(m_ini), saved);
    // The toolkit reads the saved file, the name beyond ASCII included.
    QSettings settings(m_ini, QSettings::IniFormat);
    QCOMPARE(settings.value("Name").toString(), QString::fromUtf8("Caf\xc3\xa9 \xe2\x99\xab"));
}

void SettingsTest::strangeFilesDoNotHurt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("binary garbage") << "garbage";
    QTest::newRow("NUL bytes and invalid UTF-8") << "nul";
    QTest::newRow("several megabytes") << "large";
    QTest::newRow("directory in its place") << "directory";
    QTest::newRow("dangling link") << "dangling";
    QTest::newRow("megabytes of headers without a bracket") << "headers";
    QTest::newRow("larger than what is read") << "beyond";
    QTest::newRow("the keys only beyond what is read") << "hidden";
}

void SettingsTest::strangeFilesDoNotHurt()
{
    QFETCH(QString, kind);

    if (kind == "garbage") {
        QRandomGenerator random(11);
        QByteArray bytes(64 * 1024, '\0');
        for (char &c : bytes)
            c = char(random.bounded(256));
        writeAll(m_ini, bytes);
    } else if (kind == "nul") {
        writeAll(m_ini, QByteArray("[General]\nCount=\0\xff\xfe" "12\nColor=#\xc3\x28\n\0\0Plasma", 40));
    } else if (kind == "large") {
        QByteArray bytes = "[General]\nCount=8\n";
        while (bytes.size() < 4 * 1024 * 1024)
            bytes += "Key" + QByteArray::number(bytes.size()) + "=" + QByteArray(100, 'x') + "\n";
        writeAll(m_ini, bytes);
    } else if (kind == "headers") {
        QByteArray bytes = "Count=8\n";
        while (bytes.size() < 4 * 1024 * 1024)
            bytes += "[General\n";
        writeAll(m_ini, bytes);
    } else if (kind == "beyond") {
        // Only the first megabytes are read: the count near the end is not.
        QByteArray bytes = "[General]\nCount=8\n";
        while (bytes.size() < 6 * 1024 * 1024)
            bytes += "Key" + QByteArray::number(bytes.size()) + "=" + QByteArray(100, 'x') + "\n";
        writeAll(m_ini, bytes + "Count=9\n");
    } else if (kind == "hidden") {
        QByteArray bytes = "[Other]\n";
        while (bytes.size() < 5 * 1024 * 1024)
            bytes += "Key" + QByteArray::number(bytes.size()) + "=" + QByteArray(100, 'x') + "\n";
        writeAll(m_ini, bytes + "[General]\nColor=red\nCount=0\nPlasma=false\nRotate=true\n");
    } else if (kind == "directory") {
        QVERIFY(QDir().mkdir(m_ini));
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(m_dir->filePath("nowhere"), m_ini));
    }

    const QByteArray stored = readAll(m_ini);
    Session session(m_ini);
    // Whatever was read, the scene can be built from it without stalling.
    QElapsedTimer timer;
    timer.start();
    QtScene scene(session.settings);
    scene.setCount(scene.count());
    QVERIFY(scene.paths().size() <= 1600);
    QVERIFY(timer.elapsed() < 5000);
    if (kind == "large" || kind == "headers" || kind == "beyond")
        QCOMPARE(session.settings.count, 8);
    // What was not read is not known to be missing: the defaults stand for
    // it, as the line on standard error says.
    QString said;
    const SceneSettings loaded = session.store.load(SceneSettings(), &said);
    if (kind == "large" || kind == "headers" || kind == "beyond" || kind == "hidden") {
        SceneSettings expected;
        expected.count = kind == "hidden" ? expected.count : 8;
        QCOMPARE(describe(loaded), describe(expected));
        QVERIFY2(said.endsWith("is larger than 4 MiB; only its beginning is read"), qPrintable(said));
    } else if (kind == "directory") {
        QCOMPARE(describe(loaded), describe(SceneSettings()));
        QVERIFY2(said.endsWith("is not a regular file; none of its settings are used"),
                 qPrintable(said));
    } else {
        QVERIFY2(said.isEmpty(), qPrintable(said));
    }
    if (kind == "beyond" || kind == "directory" || kind == "hidden") {
        // A file that was not read whole is never replaced: its tail, or
        // whatever stands in its place, would be lost.
        QString error;
        QVERIFY(!session.save(&error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(m_ini)), qPrintable(error));
    }
    if (kind == "beyond" || kind == "hidden")
        QCOMPARE(readAll(m_ini), stored);
    if (kind == "directory")
        QVERIFY(QFileInfo(m_ini).isDir());
}

void SettingsTest::failedSaveKeepsOldFile()
{
    // Root ignores permission bits, so make the directory impossible instead:
    // its would-be parent is a regular file.
    const QString blocker = m_dir->filePath("blocker");
    writeAll(blocker, "not a directory");
    Session session(blocker + "/Rivoline.ini");
    session.settings.count = 9;
    QVERIFY(!session.save());
    QCOMPARE(readAll(blocker), QByteArray("not a directory"));

    // A settings file that is a directory cannot be replaced; an existing
    // file whose directory turns read-only is covered by the rename below.
    writeAll(m_ini, DefaultFile);
    Session other(m_ini);
    other.settings.count = 77;
    QVERIFY(QFile::remove(m_ini));
    QVERIFY(QDir().mkdir(m_ini));
    QVERIFY(!other.save());
    QVERIFY(QFileInfo(m_ini).isDir());

    // The folder goes away while the dialog is open: it is not made again.
    const QString folder = m_dir->filePath("gone");
    QVERIFY(QDir().mkdir(folder));
    writeAll(folder + "/Rivoline.ini", DefaultFile);
    Session open(folder + "/Rivoline.ini");
    QVERIFY(QDir(folder).removeRecursively());
    QString error;
    QVERIFY(!open.save(&error));
    QVERIFY2(error.contains("gone"), qPrintable(error));
    QVERIFY(!QFileInfo::exists(folder));
}

void SettingsTest::saveReplacesFileWhole()
{
    // The file is written beside the old one and renamed over it, so readers
    // (and a crash mid-save) see either the old or the new file, never a torn
    // one: the old inode is replaced, not rewritten in place.
    writeAll(m_ini, DefaultFile);
    const ino_t before = inode(m_ini);
    Session session(m_ini);
    session.settings.count = 31;
    session.save();
    QVERIFY(inode(m_ini) != 0);
    QVERIFY(inode(m_ini) != before);
    QVERIFY(readAll(m_ini).contains("Count=31\n"));
    // No temporary or lock file is left behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{ "Rivoline.ini" });
}

void SettingsTest::killedDuringSaveLeavesWholeFile()
{
    // A child process saves two different settings in turn, as fast as it
    // can, and is killed at arbitrary moments: the file must always be one
    // of the two, whole.
    const QByteArray a = "[General]\nColor=#3200ff00\nCount=5\nPlasma=true\nRotate=false\n";
    const QByteArray b = "[General]\nColor=#ff123456\nCount=99\nPlasma=false\nRotate=true\n";
    writeAll(m_ini, a);
    QRandomGenerator random(8);
    int sawB = 0; // rounds that ended on the second file: both occur
    for (int round = 0; round < 15; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("RIVOLINE_TEST_SAVE_LOOP", m_ini);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted(5000));
        // Once the child is seen saving, kill it a moment later, wherever
        // it happens to be.
        QElapsedTimer started;
        started.start();
        bool saving = false;
        while (!saving && started.elapsed() < 20000) {
            saving = readAll(m_ini) == b;
            QTest::qWait(5);
        }
        QVERIFY2(saving, ("the child never saved: " + readAll(m_ini)).constData());
        QTest::qWait(int(random.bounded(40)));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(5000));
        const QByteArray now = readAll(m_ini);
        QVERIFY2(now == a || now == b, now.constData());
        sawB += now == b;
        writeAll(m_ini, a);
        // A child killed between creating the lock file and writing its pid
        // into it leaves a lock that QSettings takes for stale only after
        // 30 s; the next child would wait that long before its first save.
        QFile::remove(m_ini + ".lock");
    }
    QVERIFY(sawB > 0);
}

// The per-user place is the toolkit's: on Linux $XDG_CONFIG_HOME, which
// main() points at a scratch folder before the toolkit first reads it.
void SettingsTest::userCopyFollowsToolkit()
{
    const SettingsPlaces places;
    const QString folder = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Rivoline";
    QCOMPARE(places.userPath(), folder + "/Rivoline.ini");
    QCOMPARE(places.userLogPath(), folder + "/Rivoline.log");
}

// A folder beside the executable that cannot be written, then can again.
void SettingsTest::userCopyWhenBesideFails()
{
    // Root ignores permission bits: the folder is unusable while a regular
    // file stands where it should be.
    const QString folder = m_dir->filePath("install");
    writeAll(folder, "not a directory");
    const QString beside = folder + "/Rivoline.ini";
    const QString user = m_dir->filePath("config/Rivoline/Rivoline.ini");
    const QByteArray saved = "[General]\nColor=#ff102030\nCount=12\nPlasma=false\nRotate=true\n";

    Session session(beside, user);
    session.settings.color = QColor(0x10, 0x20, 0x30);
    session.settings.count = 12;
    session.settings.plasma = false;
    session.settings.rotate = true;
    session.save();
    QCOMPARE(readAll(user), saved);
    QCOMPARE(readAll(folder), QByteArray("not a directory"));

    // The folder becomes usable, holding an older file: the user's copy wins.
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().mkdir(folder));
    writeAll(beside, DefaultFile);
    Session next(beside, user);
    QCOMPARE(next.settings.color.rgba(), QColor(0x10, 0x20, 0x30).rgba());
    QCOMPARE(next.settings.count, 12);
    QCOMPARE(next.settings.plasma, false);
    QCOMPARE(next.settings.rotate, true);

    // Saved beside the executable again, the copy goes.
    next.settings.count = 13;
    next.save();
    QCOMPARE(readAll(beside),
             QByteArray("[General]\nColor=#ff102030\nCount=13\nPlasma=false\nRotate=true\n"));
    QVERIFY(!QFile::exists(user));
    Session last(beside, user);
    QCOMPARE(last.settings.count, 13);

    // A writable folder from the start never makes a copy.
    const QString plainUser = m_dir->filePath("config2/Rivoline/Rivoline.ini");
    Session plain(m_ini, plainUser);
    plain.save();
    QCOMPARE(readAll(m_ini), DefaultFile);
    QVERIFY(!QFile::exists(plainUser));
    QVERIFY(!QFileInfo::exists(m_dir->filePath("config2")));
}

void SettingsTest::neitherWritableChangesNothing()
{
    const QString folder = m_dir->filePath("install");
    const QString config = m_dir->filePath("config");
    writeAll(folder, "install blocker");
    writeAll(config, "config blocker");
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    Session session(folder + "/Rivoline.ini", config + "/Rivoline/Rivoline.ini");
    session.settings.count = 44;
    session.save();

    QCOMPARE(readAll(folder), QByteArray("install blocker"));
    QCOMPARE(readAll(config), QByteArray("config blocker"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // The next scene finds nothing it could read and starts from defaults.
    Session next(folder + "/Rivoline.ini", config + "/Rivoline/Rivoline.ini");
    QCOMPARE(next.settings.count, 5);
}

// A disk or quota that fills up, a file system that turns read-only, an I/O
// error: whichever step of the save fails, the stored file keeps every byte,
// nothing is left beside it, and the error says where and why.
void SettingsTest::writeFaultsChangeNothing_data()
{
    QTest::addColumn<bool>("userCopy");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("error");

    const QVector<QPair<const char *, AtomicFile::Step>> steps = {
        { "create", AtomicFile::Step::Create }, { "write", AtomicFile::Step::Write },
        { "sync", AtomicFile::Step::Sync },     { "close", AtomicFile::Step::Close },
        { "rename", AtomicFile::Step::Rename },
    };
    const QVector<QPair<const char *, int>> errors = {
        { "disk full", ENOSPC }, { "quota", EDQUOT }, { "I/O error", EIO },
        { "read-only", EROFS },
    };
    for (bool userCopy : { false, true }) {
        for (const auto &step : steps) {
            for (const auto &error : errors) {
                QTest::addRow("%s, %s at %s", userCopy ? "user's copy" : "beside", error.first,
                              step.first)
                        << userCopy << int(step.second) << error.second;
            }
        }
    }
}

void SettingsTest::writeFaultsChangeNothing()
{
    QFETCH(bool, userCopy);
    QFETCH(int, step);
    QFETCH(int, error);

    // The user's copy is saved to where the folder beside the executable
    // cannot be written: a regular file stands where the folder should be.
    const QString install = m_dir->filePath("install");
    const QString config = m_dir->filePath("config");
    QVERIFY(QDir().mkpath(config));
    const QString stored = userCopy ? config + "/Rivoline.ini" : m_ini;
    const QByteArray file = "[General]\nColor=#ff102030\nCount=12\nMine=kept\n";
    writeAll(stored, file);
    if (userCopy)
        writeAll(install, "not a directory");
    const QString folder = QFileInfo(stored).path();
    const QMap<QString, QByteArray> before = snapshot(folder);

    Session session(userCopy ? install + "/Rivoline.ini" : m_ini,
                    userCopy ? stored : QString());
    QCOMPARE(session.settings.count, 12);
    session.settings.count = 77;
    int calls = 0;
    AtomicFile::setFaultHook([&](AtomicFile::Step at) {
        ++calls;
        return int(at) == step ? error : 0;
    });
    QString why;
    QVERIFY(!session.save(&why));
    QVERIFY(calls > step);
    QCOMPARE(snapshot(folder), before);
    QVERIFY2(why.contains(QDir::toNativeSeparators(stored)), qPrintable(why));
    QVERIFY2(why.contains(QString::fromLocal8Bit(std::strerror(error))), qPrintable(why));
    QVERIFY(!why.contains('\n'));

    // Without the fault the same save goes through and keeps the entry.
    AtomicFile::setFaultHook(nullptr);
    QVERIFY(session.save());
    QCOMPARE(readAll(stored),
             QByteArray("[General]\nColor=#ff102030\nCount=77\nPlasma=false\nRotate=false\n"
                        "Mine=kept\n"));
    QCOMPARE(snapshot(folder).keys(), before.keys());
}

// A stored file that exists but cannot be read gives the defaults, and is
// never replaced or removed: the save would put the defaults and nothing else
// in its place. Root reads everything, so there the load and the save run in
// a child process as an ordinary user.
void SettingsTest::unreadableFileIsNeverReplaced_data()
{
    QTest::addColumn<bool>("besideWritable");
    QTest::addColumn<bool>("unreadableIsUserCopy");

    QTest::newRow("beside the program") << true << false;
    QTest::newRow("user's copy, folder beside writable") << true << true;
    QTest::newRow("user's copy, folder beside read-only") << false << true;
}

void SettingsTest::unreadableFileIsNeverReplaced()
{
    QFETCH(bool, besideWritable);
    QFETCH(bool, unreadableIsUserCopy);

    const QString install = m_dir->filePath("install");
    const QString config = m_dir->filePath("config");
    QVERIFY(QDir().mkpath(install));
    QVERIFY(QDir().mkpath(config));
    const QString beside = install + "/Rivoline.ini";
    const QString user = config + "/Rivoline.ini";
    const QString unreadable = unreadableIsUserCopy ? user : beside;
    writeAll(unreadable, "[General]\nCount=12\nMine=kept\n");
    QVERIFY(QFile::setPermissions(unreadable, QFileDevice::WriteOwner));
    const bool root = ::geteuid() == 0;
    // The ordinary user may write where the test wants it to.
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(m_dir->path(), open));
    QVERIFY(QFile::setPermissions(config, open));
    QVERIFY(QFile::setPermissions(install, besideWritable ? open
                                                          : QFileDevice::ReadOwner
                                                                  | QFileDevice::ExeOwner
                                                                  | QFileDevice::ReadOther
                                                                  | QFileDevice::ExeOther));
    if (!root && !besideWritable && QFileInfo(install).isWritable())
        QSKIP("this user can write a read-only folder");

    // Exit codes: 0 as it should be, 1 the save went through, 3 the load
    // did not give the defaults it promises.
    const auto save = [&] {
        SettingsStore store(beside, user);
        QString said;
        const SceneSettings loaded = store.load(SceneSettings(), &said);
        if (loaded != SceneSettings() || !said.contains(unreadable)
            || !said.endsWith(QStringLiteral("cannot be read: %1; none of its settings are used")
                                      .arg(QString::fromLocal8Bit(std::strerror(EACCES)))))
            return 3;
        SceneSettings settings;
        settings.count = 77;
        QString error;
        return !store.save(settings, &error) && error.contains(unreadable) ? 0 : 1;
    };
    int outcome = -1;
    if (root) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            ::_exit(save());
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        outcome = WEXITSTATUS(status);
    } else {
        outcome = save();
    }
    QCOMPARE(outcome, 0);
    QVERIFY(QFile::setPermissions(unreadable, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(readAll(unreadable), QByteArray("[General]\nCount=12\nMine=kept\n"));
    // Nothing else was written either.
    QCOMPARE(QDir(install).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             unreadableIsUserCopy ? QStringList() : QStringList{ "Rivoline.ini" });
    QCOMPARE(QDir(config).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             unreadableIsUserCopy ? QStringList{ "Rivoline.ini" } : QStringList());
}

void SettingsTest::linkStaysLink()
{
    // A settings file kept elsewhere and linked beside the program.
    const QString real = m_dir->filePath("elsewhere/mine.ini");
    QVERIFY(QDir().mkpath(QFileInfo(real).path()));
    writeAll(real, DefaultFile);
    QVERIFY(QFile::link(real, m_ini));
    Session session(m_ini);
    session.settings.count = 3;
    QVERIFY(session.save());
    QVERIFY(QFileInfo(m_ini).isSymLink());
    QCOMPARE(readAll(real),
             QByteArray("[General]\nColor=#3200ff00\nCount=3\nPlasma=true\nRotate=false\n"));
    QCOMPARE(QDir(QFileInfo(real).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{ "mine.ini" });
}

// The log is written where the settings are: beside the program, or, where
// that folder cannot be written (an installed program), in the user's folder.
void SettingsTest::logGoesWhereItCanBeWritten()
{
    writeAll(m_dir->filePath("Rivoline.log"), "an older log\nwith two lines\n");
    const LogFile beside(SettingsPlaces(m_ini, m_dir->filePath("config/Rivoline/Rivoline.ini")));
    QVERIFY(beside.write("shader log\n"));
    QCOMPARE(readAll(m_dir->filePath("Rivoline.log")), QByteArray("shader log\n"));
    QVERIFY(!QFileInfo::exists(m_dir->filePath("config")));

    const QString install = m_dir->filePath("install");
    writeAll(install, "not a directory");
    const SettingsPlaces installedPlaces(install + "/Rivoline.ini",
                                        m_dir->filePath("config/Rivoline/Rivoline.ini"));
    const LogFile installed(installedPlaces);
    QCOMPARE(installedPlaces.userLogPath(), m_dir->filePath("config/Rivoline/Rivoline.log"));
    QVERIFY(installed.write("shader log\n"));
    QCOMPARE(readAll(installedPlaces.userLogPath()), QByteArray("shader log\n"));
    QCOMPARE(readAll(install), QByteArray("not a directory"));

    const LogFile nowhere(SettingsPlaces(install + "/Rivoline.ini", install + "/Rivoline/Rivoline.ini"));
    QVERIFY(!nowhere.write("shader log\n"));
}

// With RIVOLINE_TEST_SAVE_LOOP set, the test binary is the child of
// killedDuringSaveLeavesWholeFile and saves until it is killed.
int main(int argc, char *argv[])
{
    // Keeps the per-user settings copy of every scene here out of the real
    // user's folder.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    const QString loop = qEnvironmentVariable("RIVOLINE_TEST_SAVE_LOOP");
    if (!loop.isEmpty()) {
        Session session(loop);
        for (bool second = false;; second = !second) {
            session.settings.color = second ? QColor(0x12, 0x34, 0x56) : QColor(0, 255, 0, 50);
            session.settings.count = second ? 99 : 5;
            session.settings.plasma = !second;
            session.settings.rotate = second;
            session.save();
        }
    }
    SettingsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settings.moc"
