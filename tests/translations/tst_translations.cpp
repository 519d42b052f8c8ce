/*
 * Checks that a fitting language is chosen from a user's wishes, that each catalogue loads and
 * forms its plurals and dates properly, and that the dialogs show translated texts. The dialog
 * tests install a pseudo-translation that puts each text between "[!! " and " !!]", build a window
 * without showing it, collect its texts and look for those marks, so a text that bypasses
 * translation stands out by itself. A translator has to be installed before the texts under test
 * are made. Translators belong to the application object, and are removed again after each test
 * row so that no language reaches the next one.
 */
#include "app/Translations.h"
#include "scene/GraphicsSupport.h"
#include "settings/SettingsStore.h"
#include "ui/InfoLines.h"
#include "ui/QtAbout.h"
#include "ui/QtPushButtonColor.h"
#include "ui/QtSettings.h"

#ifndef Q_OS_WIN
#include "settings/AutostartEntry.h"
#include "settings/IdleSettings.h"
#include "ui/QtIdleControl.h"
#endif

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextDocument>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <initializer_list>

namespace {

// One text a user can see, and where it is.
struct Shown
{
    // Class, object name and kind of text, as in "QLabel name (text)". It goes into failure
    // messages, and ownTexts reads the kind in parentheses at its end.
    QString where;
    QString text;
    // Not owned, and valid only as long as the window it came from. Null for a text that comes
    // from no widget, as in pseudoNoSceneMessage.
    const QObject *object = nullptr;
};

// The words a label shows, without markup. Checks compare whole texts and their first and last
// characters, so a label holding <a href="x">[!! More !!]</a> has to come out as "[!! More !!]".
QString plain(const QLabel *label)
{
    // With AutoText the label itself guesses from its content whether it is rich text; the same Qt
    // function is asked here, so that both decide alike.
    const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// Every text of `window` and of its widgets that are not hidden: titles,
// labels, buttons, spin boxes' fixed texts, tool tips and the names that
// assistive technology reads out.
QVector<Shown> visibleTexts(QWidget *window)
{
    QVector<Shown> texts;
    // Texts of nothing but white space are left out, as nobody could translate them. Others are
    // kept untrimmed, which ownTexts relies on when it compares group box titles.
    const auto add = [&texts](const QObject *object, const char *what, const QString &text) {
        if (!text.trimmed().isEmpty())
            texts.append({ QStringLiteral("%1 %2 (%3)")
                                   .arg(QLatin1String(object->metaObject()->className()),
                                        object->objectName(), QLatin1String(what)),
                           text, object });
    };
    add(window, "window title", window->windowTitle());
    // findChildren searches the whole tree below the window but leaves out the window itself,
    // whose tool tip and accessible names count too; hence the prepend.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : qAsConst(widgets)) {
        // isVisibleTo tells whether the widget would be seen if the window were shown. isVisible
        // would be false for each widget here, since the tests never show their windows. The
        // window itself is exempt from the test.
        if (widget != window && !widget->isVisibleTo(window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget))
            add(widget, "text", plain(label));
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(widget, "text", button->text());
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            add(widget, "title", group->title());
        if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
            add(widget, "prefix", spin->prefix());
            add(widget, "suffix", spin->suffix());
            add(widget, "special value", spin->specialValueText());
        }
        // These three belong to QWidget, so they are asked of each widget whatever its class,
        // besides the texts of the classes above.
        add(widget, "tool tip", widget->toolTip());
        add(widget, "accessible name", widget->accessibleName());
        add(widget, "accessible description", widget->accessibleDescription());
    }
    return texts;
}

// Whether `object` is one of a button box's standard buttons, whose texts
// are the toolkit's.
bool isStandardButton(const QObject *object)
{
    // The cast is needed because standardButton takes a pointer to a non-const button; nothing is
    // changed through it. An object that is no button, or a button whose parent is no button box,
    // ends with a null box and gives false.
    auto *button = qobject_cast<QAbstractButton *>(const_cast<QObject *>(object));
    const auto *box = button ? qobject_cast<const QDialogButtonBox *>(button->parentWidget())
                             : nullptr;
    // NoButton is the answer for a button added to the box with a text of its own. Such a button
    // counts as ours and must be translated.
    return box && box->standardButton(button) != QDialogButtonBox::NoButton;
}

// The texts that are not ours to translate: the program's name in the group
// boxes' titles, and the toolkit's standard buttons.
QVector<Shown> ownTexts(QWidget *window)
{
    // The titles carry a space on each side of the name, and the comparison is exact: a title with
    // other words beside the name is still checked.
    const QString name = QLatin1Char(' ') + QCoreApplication::applicationName() + QLatin1Char(' ');
    QVector<Shown> own;
    for (const Shown &shown : visibleTexts(window)) {
        if (qobject_cast<const QGroupBox *>(shown.object) && shown.text == name)
            continue;
        // Only the caption is the toolkit's. A tool tip or an accessible name set on a standard
        // button has another kind in `where` and stays in the list.
        if (isStandardButton(shown.object) && shown.where.endsWith(QLatin1String("(text)")))
            continue;
        own.append(shown);
    }
    return own;
}

// Marked by the pseudo-translation, with every place marker put in.
void verifyMarked(const QVector<Shown> &texts)
{
    // Without this an empty list would pass, as the loop below would check nothing.
    QVERIFY(!texts.isEmpty());
    // Matches "%1" to "%9" (and "%0") and "%n": what stays in a text when arg() or the number was
    // not applied to the translation. A per cent sign followed by anything else, as in "50% of",
    // is no marker.
    static const QRegularExpression marker(QStringLiteral("%(\\d|n)"));
    for (const Shown &shown : texts) {
        // Both ends are checked, so a translated piece with untranslated words joined before or
        // after it fails as well: "[!! Count !!]: 5" does not end with the mark.
        const bool marked = shown.text.startsWith(QLatin1String("[!! "))
                && shown.text.endsWith(QLatin1String(" !!]"));
        QVERIFY2(marked, qPrintable(QStringLiteral("not translated: %1: \"%2\"")
                                            .arg(shown.where, shown.text)));
        QVERIFY2(!shown.text.contains(marker),
                 qPrintable(QStringLiteral("marker left in %1: \"%2\"").arg(shown.where, shown.text)));
    }
}

// `sources`, pseudo-translated, are among `texts`.
void verifyAmong(const QVector<Shown> &texts, std::initializer_list<const char *> sources)
{
    // The whole text must match, mnemonic sign included: "&Start Rivoline after" is looked for as
    // "[!! &Start Rivoline after !!]". The sources are read as Latin-1, so they should stay plain
    // ASCII.
    for (const char *source : sources) {
        const QString marked = QStringLiteral("[!! %1 !!]").arg(QLatin1String(source));
        const bool found = std::any_of(texts.begin(), texts.end(),
                                       [&marked](const Shown &shown) { return shown.text == marked; });
        QVERIFY2(found, qPrintable(marked));
    }
}

// Takes out and deletes the translators that are children of the application. One created with
// another parent, or none, would not be found here and would go on translating in later tests.
void removeTranslators()
{
    const QList<QTranslator *> translators =
            QCoreApplication::instance()->findChildren<QTranslator *>();
    // findChildren returned a list of its own, so deleting children while walking it is fine.
    for (QTranslator *translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace

// Qt Test runs the private slots as tests; one whose name ends in _data fills the table for its
// namesake, which then runs once for each row. Helpers stay outside the slots section, or they
// would run as tests too.
class TestTranslations : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run, deleted with the test object. Files written by one row are
    // still there for the next.
    QTemporaryDir m_dir;
    // Both paths lie in the temporary folder, so the dialogs neither read nor change the settings
    // of whoever runs the tests.
    SettingsStore store() const
    {
        return SettingsStore(m_dir.filePath(QStringLiteral("Rivoline.ini")),
                             m_dir.filePath(QStringLiteral("user/Rivoline.ini")));
    }
    // Must be called before the window or message under test is made, since a text is looked up
    // when it is asked for. The translator is a child of the application, so that
    // removeTranslators finds it, even when loading failed.
    void installPseudo()
    {
        auto *pseudo = new QTranslator(QCoreApplication::instance());
        QVERIFY2(pseudo->load(QStringLiteral(RIVOLINE_PSEUDO_QM)), RIVOLINE_PSEUDO_QM);
        QCoreApplication::installTranslator(pseudo);
    }

private slots:
    // Qt Test calls this after each test function and each data row, failed ones included, so a
    // test that stops early leaves no translator behind.
    void cleanup() { removeTranslators(); }

    void chooseLanguage_data();
    void chooseLanguage();
    void shippedLanguages();
    void pluralForms_data();
    void pluralForms();
    void datePattern_data();
    void datePattern();

    void pseudoSettingsDialog();
    void pseudoAboutDialog();
    void pseudoNoSceneMessage_data();
    void pseudoNoSceneMessage();
#ifndef Q_OS_WIN
    void pseudoIdleControl_data();
    void pseudoIdleControl();
#endif
    void germanDialogs();
};

// The rows fix the order of the decision: the wishes are gone through from the first, one that is
// not shipped is passed over, and either a shipped language or English ends the search.
void TestTranslations::chooseLanguage_data()
{
    QTest::addColumn<QStringList>("wanted");
    QTest::addColumn<QString>("expected"); // empty: English

    // As QLocale::uiLanguages() gives them, most wanted first.
    QTest::newRow("German") << QStringList{ "de-DE", "de", "de-Latn-DE" } << "de";
    QTest::newRow("Austrian German takes German") << QStringList{ "de-AT" } << "de";
    QTest::newRow("Canadian French takes French") << QStringList{ "fr-CA" } << "fr";
    QTest::newRow("Latin American Spanish") << QStringList{ "es-419" } << "es";
    QTest::newRow("Brazilian Portuguese") << QStringList{ "pt-BR" } << "pt_BR";
    // Only one Portuguese is shipped, so a bare "pt" and "pt-PT" both lead to it. Chinese differs:
    // the script matters there, and traditional Chinese does not fall back to the simplified
    // catalogue.
    QTest::newRow("plain Portuguese") << QStringList{ "pt" } << "pt_BR";
    QTest::newRow("European Portuguese takes Brazilian") << QStringList{ "pt-PT" } << "pt_BR";
    QTest::newRow("Japanese") << QStringList{ "ja", "ja-JP", "ja-Jpan-JP" } << "ja";
    QTest::newRow("simplified Chinese") << QStringList{ "zh-CN", "zh-Hans-CN" } << "zh_CN";
    QTest::newRow("Singapore's Chinese is simplified") << QStringList{ "zh-SG" } << "zh_CN";
    QTest::newRow("traditional Chinese is no match") << QStringList{ "zh-TW", "zh-Hant-TW" } << "";
    // "zh-HK" has no match but does not end the search, so the second wish decides.
    QTest::newRow("Hong Kong's traditional Chinese, then Japanese")
            << QStringList{ "zh-HK", "ja-JP" } << "ja";
    QTest::newRow("Russian") << QStringList{ "ru-RU" } << "ru";
    QTest::newRow("Polish") << QStringList{ "pl" } << "pl";
    QTest::newRow("Dutch in Belgium") << QStringList{ "nl-BE" } << "nl";
    QTest::newRow("Italian") << QStringList{ "it-IT" } << "it";
    QTest::newRow("the first shipped one wins") << QStringList{ "sv-SE", "ru", "de" } << "ru";
    QTest::newRow("none shipped") << QStringList{ "sv-SE", "fi" } << "";
    // English needs no catalogue, yet it counts as found: the German wish after it must not win.
    QTest::newRow("English before a shipped one") << QStringList{ "en-US", "de-DE" } << "";
    // "sv" is passed over, "en-GB" then ends the search with the empty result, and "fr" is never
    // reached.
    QTest::newRow("British English before a shipped one")
            << QStringList{ "sv", "en-GB", "fr" } << "";
    QTest::newRow("a shipped one before English") << QStringList{ "fr-FR", "en-US" } << "fr";
    QTest::newRow("the C locale") << QStringList{ "C" } << "";
    QTest::newRow("an unknown tag is passed over") << QStringList{ "xx-YY", "it" } << "it";
    QTest::newRow("nothing wanted") << QStringList{} << "";
}

void TestTranslations::chooseLanguage()
{
    QFETCH(QStringList, wanted);
    QFETCH(QString, expected);

    // The build passes the shipped languages as one comma-separated string, so the rows expect
    // languages that this list has to contain.
    const QStringList shipped = QStringLiteral(RIVOLINE_LANGUAGES).split(QLatin1Char(','));
    // The leading :: is needed: inside the class the plain name means this test slot, which takes
    // no arguments.
    QCOMPARE(::chooseLanguage(wanted, shipped), expected);
}

void TestTranslations::shippedLanguages()
{
    QStringList expected = QStringLiteral(RIVOLINE_LANGUAGES).split(QLatin1Char(','));
    // The program's list is compared element by element, so it has to come sorted, whatever order
    // the build names the languages in.
    expected.sort();
    QCOMPARE(::shippedLanguages(), expected);
    for (const QString &language : qAsConst(expected)) {
        QVERIFY2(installTranslations(language), qPrintable(language));
        // Removed after each one, so that the next catalogue is installed alone.
        removeTranslators();
    }
    // A language that is not shipped must be refused, and the refusal must leave no translator on
    // the application.
    QVERIFY(!installTranslations(QStringLiteral("sv")));
    QVERIFY(QCoreApplication::instance()->findChildren<QTranslator *>().isEmpty());
}

// Russian and Polish choose the form by the last digits, with 11 to 14 as exceptions. In Russian
// 21 takes the form of 1 ("день") but 11 that of 5 ("дней"); in Polish 22 takes that of 3
// ("wątki") but 13 that of 5 ("wątków"). The rows with -3 days stand for a clock set before the
// build date.
void TestTranslations::pluralForms_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("days"); // 0: the system line with `threads`
    QTest::addColumn<int>("threads");
    QTest::addColumn<QString>("ending");

    QTest::newRow("ru 2 days") << "ru" << 2 << 0 << "2 дня назад";
    QTest::newRow("ru 5 days") << "ru" << 5 << 0 << "5 дней назад";
    QTest::newRow("ru 11 days") << "ru" << 11 << 0 << "11 дней назад";
    QTest::newRow("ru 21 days") << "ru" << 21 << 0 << "21 день назад";
    QTest::newRow("ru 1 thread") << "ru" << 0 << 1 << "1 поток.";
    QTest::newRow("ru 3 threads") << "ru" << 0 << 3 << "3 потока.";
    QTest::newRow("ru 12 threads") << "ru" << 0 << 12 << "12 потоков.";
    QTest::newRow("ru 24 threads") << "ru" << 0 << 24 << "24 потока.";
    QTest::newRow("pl 1 thread") << "pl" << 0 << 1 << "1 wątek.";
    QTest::newRow("pl 3 threads") << "pl" << 0 << 3 << "3 wątki.";
    QTest::newRow("pl 5 threads") << "pl" << 0 << 5 << "5 wątków.";
    QTest::newRow("pl 13 threads") << "pl" << 0 << 13 << "13 wątków.";
    QTest::newRow("pl 22 threads") << "pl" << 0 << 22 << "22 wątki.";
    QTest::newRow("pl 5 days") << "pl" << 5 << 0 << "5 dni temu";
    QTest::newRow("de 1 thread") << "de" << 0 << 1 << "mit 1 Thread.";
    QTest::newRow("de 8 threads") << "de" << 0 << 8 << "mit 8 Threads.";
    QTest::newRow("de clock behind") << "de" << -3 << 0 << "vor -3 Tagen";
    QTest::newRow("ru clock behind") << "ru" << -3 << 0 << "-3 дн. назад";
    QTest::newRow("ja 8 threads") << "ja" << 0 << 8 << "8 スレッドを使用して動作中。";
    QTest::newRow("zh_CN 4 days") << "zh_CN" << 4 << 0 << "，4 天前";
    // Untranslated, as it always was: no singular.
    QTest::newRow("English 1 thread") << "" << 0 << 1 << " using 1 threads.";
    QTest::newRow("English 3 days") << "" << 3 << 0 << ", 3 days ago";
}

void TestTranslations::pluralForms()
{
    QFETCH(QString, language);
    QFETCH(int, days);
    QFETCH(int, threads);
    QFETCH(QString, ending);

    // The empty language of the English rows must be accepted too, and leave the source texts as
    // they are.
    QVERIFY(installTranslations(language));
    const QDate build(2021, 7, 25);
    // A row with days set tests the build line, with "today" that many days after the build: 21
    // gives 15 August 2021, and -3 gives 22 July. The year stays 2021 in each row, which the last
    // check needs.
    const QString text = days != 0 ? buildLineText(build, build.addDays(days))
                                   : systemLineText(QStringLiteral("Debian"), threads);
    QVERIFY2(text.endsWith(ending), qPrintable(text));
    // The other part is there too, put in after the number.
    QVERIFY2(text.contains(days != 0 ? QStringLiteral("2021") : QStringLiteral("Debian")),
             qPrintable(text));
}

void TestTranslations::datePattern_data()
{
    QTest::addColumn<QString>("language");
    // {weekday} and {month}: the system locale's names, whatever the language.
    QTest::addColumn<QString>("expected");

    QTest::newRow("English") << "" << "Built today, {weekday}, 3 {month} 2027";
    QTest::newRow("de") << "de" << "Heute erstellt, {weekday}, 3. {month} 2027";
    QTest::newRow("es") << "es" << "Compilado hoy, {weekday}, 3 de {month} de 2027";
    QTest::newRow("fr") << "fr" << "Compilé aujourd’hui, {weekday} 3 {month} 2027";
    QTest::newRow("ja") << "ja" << "本日ビルド、2027年1月3日 {weekday}";
}

void TestTranslations::datePattern()
{
    QFETCH(QString, language);
    QFETCH(QString, expected);

    // A one-digit day shows whether a pattern pads it with a zero. The same date is passed as
    // build day and as today, which gives the "today" wording.
    QVERIFY(installTranslations(language));
    const QDate sunday(2027, 1, 3);
    // The names are filled in at run time because they depend on the machine's locale. In a row
    // without {month}, as the Japanese one, the second replacement does nothing.
    expected.replace(QStringLiteral("{weekday}"), QLocale::system().dayName(Qt::Sunday));
    expected.replace(QStringLiteral("{month}"), QLocale::system().monthName(1));
    QCOMPARE(buildLineText(sunday, sunday), expected);
}

void TestTranslations::pseudoSettingsDialog()
{
    installPseudo();
    // Without a scene: the same controls, and no GL. The panel's message is
    // the one shown without framebuffer objects.
    GraphicsSupport noFramebuffers;
    // A context of version 2.1 with shader programs leaves the framebuffer objects, which are not
    // set here, as the thing that is lacking.
    noFramebuffers.contextMade = true;
    noFramebuffers.major = 2;
    noFramebuffers.minor = 1;
    noFramebuffers.shaderPrograms = true;
    QtSettings dialog(store(), noFramebuffers.message());
    const QVector<Shown> texts = ownTexts(&dialog);
    verifyMarked(texts);
    // The collection found what the dialog shows.
    verifyAmong(texts, { "Settings", "Color:", "Count:", "Plasma", "Rotate", "About..." });
    // Six texts named above, two lines, the message and the link make ten. The bound catches a
    // collection that misses widgets, which verifyMarked alone could not notice.
    QVERIFY(texts.size() >= 10); // with the two lines, the message and the link

    // The toolkit's OK is there, in the toolkit's words.
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    // ownTexts leaves this caption out, so it is looked at here. Its wording depends on the
    // toolkit, hence the check only that there is one.
    QVERIFY(buttons && buttons->button(QDialogButtonBox::Ok));
    QVERIFY(!buttons->button(QDialogButtonBox::Ok)->text().isEmpty());
}

void TestTranslations::pseudoAboutDialog()
{
    installPseudo();
    QtAbout about;
    const QVector<Shown> texts = ownTexts(&about);
    verifyMarked(texts);
    verifyAmong(texts, { "About", "(William Gibson, Neuromancer)" });
    // The two texts named above and the three others make five.
    QVERIFY(texts.size() >= 5); // with the author, the publication and the quotation
}

void TestTranslations::pseudoNoSceneMessage_data()
{
    QTest::addColumn<bool>("contextMade");
    QTest::addColumn<bool>("openGLES");
    QTest::addColumn<int>("major");
    QTest::addColumn<bool>("shaderPrograms");

    // One row for each reason to show no scene. Here what the table sets is sufficient, so the
    // reason is what it does not set.
    QTest::newRow("no framebuffer objects") << true << false << 2 << true;
    QTest::newRow("no OpenGL") << false << false << 0 << false;
    QTest::newRow("OpenGL ES") << true << true << 3 << true;
    QTest::newRow("OpenGL 1.1") << true << false << 1 << false;
    QTest::newRow("no shader programs") << true << false << 2 << false;
}

void TestTranslations::pseudoNoSceneMessage()
{
    QFETCH(bool, contextMade);
    QFETCH(bool, openGLES);
    QFETCH(int, major);
    QFETCH(bool, shaderPrograms);

    installPseudo();
    GraphicsSupport graphics;
    graphics.contextMade = contextMade;
    graphics.openGLES = openGLES;
    graphics.major = major;
    // The same minor version serves each row: with major 1 it makes the 1.1 of the row's name,
    // with major 2 it makes 2.1.
    graphics.minor = 1;
    graphics.shaderPrograms = shaderPrograms;
    // There is no widget behind this text, so the object stays null; verifyMarked reads only the
    // place and the text.
    verifyMarked({ { QStringLiteral("message"), graphics.message() } });
}

#ifndef Q_OS_WIN
void TestTranslations::pseudoIdleControl_data()
{
    QTest::addColumn<QString>("entryPath");    // under the test's folder
    QTest::addColumn<QString>("settingsPath"); // under the test's folder
    QTest::addColumn<QString>("act");          // "on", "on-off" or "minutes"

    // A regular file "file" stands where a folder would have to be.
    QTest::newRow("not turned on") << "file/autostart.desktop" << "idle.ini" << "on";
    // The entry can be written here, so the failure comes from starting the command. The rows that
    // can write an entry use different file names, as the folder is shared and an entry left by
    // one row would be found by the next.
    QTest::newRow("not started now") << "autostart.desktop" << "idle.ini" << "on";
    QTest::newRow("not ended now") << "autostart2.desktop" << "idle.ini" << "on-off";
    QTest::newRow("time not kept") << "autostart3.desktop" << "file/idle.ini" << "minutes";
}

void TestTranslations::pseudoIdleControl()
{
    QFETCH(QString, entryPath);
    QFETCH(QString, settingsPath);
    QFETCH(QString, act);

    // Opening for writing creates the file. With a regular file of that name, no path below
    // "file/" can be created, which works even for a user whom permissions would not stop.
    QFile file(m_dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    installPseudo();
    // No such command: starting and stopping it fail.
    QWidget window;
    // The window is the parent and deletes the control when the test ends, so there is no delete
    // here.
    auto *control = new QtIdleControl(m_dir.filePath(QStringLiteral("no-such-command")),
                                      IdleSettings(m_dir.filePath(settingsPath)),
                                      AutostartEntry(m_dir.filePath(entryPath)), &window);
    // First the texts as they are before anything has failed; after the failure the collection is
    // made anew, as the line with the problem has joined them.
    verifyMarked(ownTexts(&window));
    verifyAmong(ownTexts(&window), { "&Start Rivoline after", "minutes without input" });

    auto *box = control->findChild<QCheckBox *>();
    auto *minutes = control->findChild<QSpinBox *>();
    QVERIFY(box && minutes);
    if (act == QLatin1String("minutes")) {
        // Changed relative to the present value, because setValue emits no signal when the value
        // stays the same.
        minutes->setValue(minutes->value() + 1);
    } else {
        box->setChecked(true);
        if (act == QLatin1String("on-off"))
            box->setChecked(false);
    }
    // The failure may be known only once the event loop has run, so the condition is polled, with
    // events handled in between, for up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!control->problem().isEmpty(), 10000);
    // The line below the switch is among the visible texts now.
    const QVector<Shown> texts = ownTexts(&window);
    verifyMarked(texts);
    // It is not enough that the control knows the problem: the user must see it, so the very same
    // text has to be in a widget that is not hidden.
    QVERIFY(std::any_of(texts.begin(), texts.end(),
                        [control](const Shown &shown) { return shown.text == control->problem(); }));
    // The accelerator survives the translation.
    QCOMPARE(QKeySequence::mnemonic(box->text()), QKeySequence(Qt::ALT | Qt::Key_S));
}
#endif

void TestTranslations::germanDialogs()
{
    // As main does it, for a German user.
    const QString language =
            ::chooseLanguage({ QStringLiteral("de-DE"), QStringLiteral("de") }, ::shippedLanguages());
    QCOMPARE(language, QStringLiteral("de"));

    // The colour dialog's texts in English first, then in German: each one
    // differs, but those that read the same in both languages.
    const auto colorDialogTexts = [] {
        // A new button, and so a new dialog, for each call, so that its texts are made in the
        // language installed at that moment. Only the strings are returned, as the objects they
        // came from are gone when the call ends.
        QtPushButtonColor button(Qt::green);
        QStringList texts;
        // visibleTexts rather than ownTexts: here the toolkit's own texts, standard buttons
        // included, are what is tested.
        for (const Shown &shown : visibleTexts(button.dialog()))
            texts.append(shown.text);
        return texts;
    };
    const QStringList english = colorDialogTexts();
    QVERIFY(installTranslations(language));
    const QStringList german = colorDialogTexts();
    // The lists are compared by position, which holds because both dialogs are built alike. Equal
    // sizes also keep the index below within the German list.
    QCOMPARE(german.size(), english.size());
    QVERIFY2(english.size() >= 12, qPrintable(english.join(QLatin1String(" | "))));
    // "OK" stands here with and without a mnemonic, as the button's caption may come either way.
    const QStringList same = { QStringLiteral("&HTML:"), QStringLiteral("OK"),
                               QStringLiteral("&OK") };
    for (int i = 0; i < english.size(); ++i) {
        if (same.contains(english.at(i)))
            continue;
        QVERIFY2(german.at(i) != english.at(i),
                 qPrintable(QStringLiteral("still English: \"%1\"").arg(english.at(i))));
    }
    QVERIFY2(german.contains(QStringLiteral("Abbrechen")), qPrintable(german.join(QLatin1String(" | "))));

    // And the program's own texts, from its catalogue.
    QtSettings dialog(store(), QStringLiteral("-"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Einstellungen"));
    QStringList texts;
    for (const Shown &shown : visibleTexts(&dialog))
        texts.append(shown.text);
    // Read as UTF-8, unlike in verifyAmong, because "Über..." is not plain ASCII.
    for (const char *text : { "Farbe:", "Anzahl:", "Drehen", "Plasma", "Über..." })
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
}

// Makes a main with an application object that can show widgets, which the dialogs need. The
// include after it brings in the meta-object code, necessary because the class with Q_OBJECT is
// defined in a source file and not in a header.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
