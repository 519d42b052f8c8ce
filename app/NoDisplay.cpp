#include "app/NoDisplay.h"

#include "settings/Warnings.h"

#include <QtGlobal>

#include <cstdlib>

namespace {

QtMessageHandler previous = nullptr;

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        // Nothing of the program has started yet: no file or window to
        // leave behind, and the toolkit is half made, so no destructor runs.
        Warnings::print(QStringLiteral("no display could be opened; nothing to show"));
        std::_Exit(1);
    }
    if (previous)
        previous(type, context, text);
}

} // namespace

void NoDisplay::watch()
{
    previous = qInstallMessageHandler(onMessage);
}

void NoDisplay::unwatch()
{
    qInstallMessageHandler(previous);
    previous = nullptr;
}
