#ifndef RIVOLINE_WARNINGS_H
#define RIVOLINE_WARNINGS_H

#include <QString>

// What the user should know and no window shows (a save that failed, a file
// that could not be read, an option that cannot be used): one line each on
// standard error, marked as Rivoline's among the lines of a daemon's log.
class Warnings
{
public:
    static void print(const QString &message);
};

#endif
