#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerTranslations()
{
    Q_INIT_RESOURCE(rivoline_translations);
}

namespace {

const char *const CataloguePrefix = "rivoline_";
const char *const ResourceFolder = ":/translations/";

void ensureRegistered()
{
    static const bool registered = (registerTranslations(), true);
    Q_UNUSED(registered)
}

// Loads the first of `names` (files) found in one of `folders`. The
// toolkit's own search would go on to shorter names ("qtbase_pt" for
// "qtbase_pt_BR.qm"), another language's.
bool loadFirst(QTranslator *translator, const QStringList &names, const QStringList &folders)
{
    for (const QString &name : names) {
        for (const QString &folder : folders) {
            const QString path = QDir(folder).filePath(name);
            if (QFile::exists(path) && translator->load(path))
                return true;
        }
    }
    return false;
}

} // namespace

QStringList shippedLanguages()
{
    ensureRegistered();
    QStringList languages;
    const QString prefix = QLatin1String(CataloguePrefix);
    const QStringList files = QDir(QLatin1String(ResourceFolder))
                                      .entryList({ prefix + QStringLiteral("*.qm") }, QDir::Files,
                                                 QDir::Name);
    for (const QString &file : files)
        languages.append(QFileInfo(file).completeBaseName().mid(prefix.size()));
    return languages;
}

QString chooseLanguage(const QStringList &uiLanguages, const QStringList &shipped)
{
    for (const QString &tag : uiLanguages) {
        const QLocale wanted(tag);
        if (wanted.language() == QLocale::C) {
            // "C" asks for the untranslated program; anything else that the
            // toolkit does not know is passed over.
            if (tag == QLatin1String("C") || tag == QLatin1String("POSIX"))
                return QString();
            continue;
        }
        if (wanted.language() == QLocale::English)
            return QString();
        QString sameLanguage;
        for (const QString &language : shipped) {
            const QLocale offered(language);
            if (offered.language() != wanted.language() || offered.script() != wanted.script())
                continue;
            if (offered.country() == wanted.country())
                return language;
            if (sameLanguage.isEmpty())
                sameLanguage = language;
        }
        if (!sameLanguage.isEmpty())
            return sameLanguage;
    }
    return QString();
}

bool installTranslations(const QString &language)
{
    if (language.isEmpty())
        return true;
    ensureRegistered();
    QCoreApplication *application = QCoreApplication::instance();
    auto *own = new QTranslator(application);
    if (!loadFirst(own, { QLatin1String(CataloguePrefix) + language + QStringLiteral(".qm") },
                   { QLatin1String(ResourceFolder) })) {
        delete own;
        return false;
    }
    QCoreApplication::installTranslator(own);

    // A build that carries the toolkit's catalogue (Windows) uses it; the
    // system's is the toolkit's own otherwise. Where the system has no
    // qtbase catalogue for the language, its older catalogue of all of Qt
    // may have one.
    auto *toolkit = new QTranslator(application);
    const QStringList folders = { QLatin1String(ResourceFolder),
                                  QLibraryInfo::location(QLibraryInfo::TranslationsPath) };
    if (loadFirst(toolkit,
                  { QStringLiteral("qtbase_%1.qm").arg(language),
                    QStringLiteral("qt_%1.qm").arg(language) },
                  folders))
        QCoreApplication::installTranslator(toolkit);
    else
        delete toolkit;
    return true;
}
