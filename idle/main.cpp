/*
 * Creates the Qt application first, then returns IdleCommand::run()'s result as exit status.
 */
#include "idle/IdleCommand.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return IdleCommand::run(QCoreApplication::arguments());
}
