// Feeds arbitrary argument lists to the run-mode decision and arbitrary
// handle texts to the preview's handle parser, and checks what a screen-saver
// host relies on. The first input byte picks how the rest is decoded, so that
// lists reach the parser the way the toolkit builds them from a local 8-bit
// command line and the way a UTF-16 command line on Windows turns into them.

#include "app/PreviewHost.h"
#include "app/RunMode.h"
#include "settings/SceneOptions.h"
#include "settings/SceneSettings.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

QString decode(int how, const char *bytes, int size)
{
    switch (how % 4) {
    case 0:
        return QString::fromUtf8(bytes, size);
    case 1:
        return QString::fromLatin1(bytes, size);
    case 2:
        return QString::fromLocal8Bit(bytes, size);
    default:
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes), size / 2);
    }
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Whatever the options, the settings that come out are the file's or valid
// ones, and each argument left out is told in one line.
void checkOptions(const QStringList &arguments)
{
    const SceneOptions options = SceneOptions::parse(arguments);
    SceneSettings file;
    file.count = -7; // a hand-edited file's
    file.color = QColor();
    const SceneSettings settings = options.appliedTo(file);
    require(settings.count == file.count
                    || (settings.count >= SceneSettings::MinCount
                        && settings.count <= SceneSettings::MaxCount),
            "a count from the options is in range");
    require(settings.color == file.color || settings.color.isValid(),
            "a colour from the options is valid");
    require(options.problems.size() <= arguments.size(), "at most one problem an argument");
    for (const QString &line : options.problems)
        require(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')),
                "a problem is told in one line");
    const bool clean = options.problems.isEmpty();
    if (clean && !arguments.isEmpty())
        require(options.count || options.color || options.plasma || options.rotate
                        || options.frameRate,
                "arguments without problems set something");
}

void checkRequest(const QStringList &arguments)
{
    const RunRequest request = runRequest(arguments);
    const RunRequest again = runRequest(arguments);
    require(request.mode == again.mode && request.hostHandle == again.hostHandle
                    && request.options == again.options,
            "the decision depends on the arguments alone");

    if (request.mode != RunMode::Preview)
        require(request.hostHandle.isEmpty(), "only a preview has a host handle");

    // Only the second character of the first argument counts. Case folding is
    // the widest notion of "is an s": anything that selects the saver must
    // fold to s, and both ASCII spellings must select it.
    const QString first = arguments.value(1);
    const QChar letter = first.size() >= 2 ? first.at(1) : QChar();
    const QChar folded = letter.toCaseFolded();
    if (request.mode == RunMode::Saver)
        require(folded == QLatin1Char('s'), "the saver only for an s");
    if (request.mode == RunMode::Preview)
        require(folded == QLatin1Char('p'), "the preview only for a p");
    if (letter == QLatin1Char('s') || letter == QLatin1Char('S'))
        require(request.mode == RunMode::Saver, "s and S select the saver");
    if (letter == QLatin1Char('p') || letter == QLatin1Char('P'))
        require(request.mode == RunMode::Preview, "p and P select the preview");

    if (request.mode == RunMode::Settings)
        require(request.options.isEmpty(), "the dialog takes no options");
    if (request.mode == RunMode::Saver)
        require(request.options == arguments.mid(2), "the saver's options follow the mode");
    if (request.mode == RunMode::Preview) {
        if (arguments.size() > 2 && !arguments.at(2).startsWith(QLatin1Char('-'))) {
            require(request.hostHandle == arguments.at(2), "the handle is the next argument");
            require(request.options == arguments.mid(3), "the options follow the handle");
        } else {
            require(request.options == arguments.mid(2), "the options follow the mode");
            // Without a handle as the next argument the handle can only come
            // from the mode argument itself, after a colon.
            if (!request.hostHandle.isEmpty())
                require(first.endsWith(QLatin1Char(':') + request.hostHandle),
                        "a handle in the mode argument is what follows a colon");
        }
    }
    checkOptions(request.options);
}

void checkHandle(const QString &text)
{
    const HostWindow::Handle handle = PreviewHost::parseHandle(text);
    require(handle <= 0xffffffffu, "handles fit 32 bits");
    if (handle == 0)
        return;
    // A handle is read from decimal digits only (around them at most a sign
    // and blanks), and those digits are in the text.
    require(text.contains(QString::number(quint64(handle))), "the handle's digits are in the text");
    for (const QChar c : text)
        require(isAsciiDigit(c) || c == QLatin1Char('+') || c.isSpace(),
                "a handle comes from decimal digits");

    bool ok = false;
    const quint64 plain = text.trimmed().toULongLong(&ok, 10);
    require(ok && plain == handle, "the handle is the text's decimal value");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int how = data[0];
    const QString text = decode(how, reinterpret_cast<const char *>(data + 1), int(size - 1));

    // The program path comes first in the toolkit's list; the arguments are
    // separated by NULs, as they are in /proc/<pid>/cmdline.
    QStringList arguments{ QStringLiteral("Rivoline.scr") };
    if (!text.isEmpty())
        arguments += text.split(QChar(0), Qt::KeepEmptyParts);
    checkRequest(arguments);
    // Also without the program path, as if a host had passed nothing at all
    // or the list were cut short.
    checkRequest(arguments.mid(1));

    for (const QString &argument : qAsConst(arguments))
        checkHandle(argument);
    return 0;
}
