#ifndef RIVOLINE_ATOMICFILE_H
#define RIVOLINE_ATOMICFILE_H

#include <QByteArray>
#include <QString>

#include <functional>

// Replaces a file's content whole or not at all. The new bytes go to a
// temporary file beside the file, written without buffering and checked at
// every step, synced to disk, closed, and only then renamed over the file;
// a failure at any step removes the temporary file and leaves the file as it
// was. A symbolic link stays a link: the file it points to gets the bytes.
// An existing file keeps its permissions.
class AtomicFile
{
public:
    // The steps of a save, in order, each a system call whose failure
    // stops the save.
    enum class Step { Create, Write, Sync, Close, Rename };

    // Writes `bytes` to `path`. On failure, `error` (when given) says which
    // step failed and why, in words for the user.
    static bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

    // For tests: called before each step; a non-zero return makes the step
    // fail with that error number (as a full disk would, ENOSPC) without
    // doing it. An empty function removes the hook.
    using FaultHook = std::function<int(Step)>;
    static void setFaultHook(FaultHook hook);
};

#endif
