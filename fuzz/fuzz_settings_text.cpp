// Reads arbitrary bytes as a settings file and makes of them the file that
// the settings dialog would save, all in memory, through the code the program
// uses for its files. Aborts when the saved file does not read back as the
// settings that were read, does not begin with the four lines the dialog
// writes, or changes when saved again; libFuzzer then reports the input like
// any crash. The end-to-end target beside it goes through real files and the
// scene.

#include "settings/SceneSettings.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <limits>
#include <cstdlib>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

QByteArray ownLines(const SceneSettings &s)
{
#ifdef Q_OS_WIN
    const QByteArray eol = "\r\n";
#else
    const QByteArray eol = "\n";
#endif
    return "[General]" + eol + "Color=" + s.color.name(QColor::HexArgb).toLatin1() + eol
            + "Count=" + QByteArray::number(s.count) + eol + "Plasma="
            + (s.plasma ? "true" : "false") + eol + "Rotate=" + (s.rotate ? "true" : "false") + eol;
}

void quietMessages(QtMsgType, const QMessageLogContext &, const QString &) { }

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quietMessages);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > size_t(std::numeric_limits<int>::max()))
        return 0;
    // Not copied, so that the sanitizer sees any read past the input's end.
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));

    SceneSettings read;
    read.parse(file);
    const QByteArray saved = read.serialise(file);

    // The four lines first, after the byte-order mark that a Unicode file
    // keeps; an invalid colour is saved as the opaque black it was drawn as.
    const QByteArray mark = "\xef\xbb\xbf";
    require(saved.startsWith(ownLines(read)) || saved.startsWith(mark + ownLines(read)),
            "the saved file begins with the four lines");

    SceneSettings again;
    again.parse(saved);
    require(again.count == read.count, "count survives a save");
    require(again.plasma == read.plasma && again.rotate == read.rotate, "flags survive a save");
    require(again.color.isValid(), "a saved colour reads back valid");
    require(again.color.rgba() == read.color.rgba(), "colour survives a save");

    // What a save keeps must be what the next save keeps again, byte for
    // byte: a kept line that reads differently in its new place shows here.
    require(again.serialise(saved) == saved, "a second save writes the same file");

    // The beginning of a longer file reads without its cut line.
    SceneSettings cut;
    cut.parse(file, false);
    return 0;
}
