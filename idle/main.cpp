#include "idle/IdleCommand.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    // Before the application object: only a process of one thread forks well.
    const int started = IdleCommand::startInBackground(argc, argv);
    if (started >= 0)
        return started;
    QCoreApplication application(argc, argv);
    return IdleCommand::run(QCoreApplication::arguments());
}
