#ifndef RIVOLINE_TRANSLATIONS_H
#define RIVOLINE_TRANSLATIONS_H

#include <QString>
#include <QStringList>

// The languages the program speaks besides English, its own. Their
// catalogues are compiled into the program (":/translations/rivoline_LANG.qm");
// the toolkit's texts (the colour dialog, OK) come from the toolkit's own
// catalogues, which the Windows build compiles in as well and which Linux
// takes from the system's Qt translations.

// The languages compiled in, as the catalogues name them ("de", "pt_BR").
QStringList shippedLanguages();

// The language to show for a user who wants `uiLanguages` (BCP 47 tags,
// most wanted first, as QLocale::uiLanguages gives them): the first of them
// that `shipped` offers, in the same script (traditional Chinese is no
// match for simplified); a regional variant takes the language shipped for
// another region (pt-PT gets pt_BR) unless its own is there. Empty for
// English: where none matches, or where English (or "C") comes first.
QString chooseLanguage(const QStringList &uiLanguages, const QStringList &shipped);

// Installs translators for `language` (one of shippedLanguages()) on the
// application: the program's texts and the toolkit's. Nothing for English.
// Returns false, installing nothing of it, where the program's catalogue for
// it cannot be loaded; a missing toolkit catalogue leaves the toolkit's
// texts in English.
bool installTranslations(const QString &language);

#endif
