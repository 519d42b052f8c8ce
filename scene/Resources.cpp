#include "scene/Resources.h"

#include <QIcon>
#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerResources()
{
    Q_INIT_RESOURCE(rivoline);
}

void initRivolineResources()
{
    static const bool registered = (registerResources(), true);
    Q_UNUSED(registered)
}

QIcon rivolineIcon()
{
    initRivolineResources();
    // Drawn at 48 pixels for small sizes; the toolkit scales the nearest.
    QIcon icon;
    icon.addFile(QStringLiteral(":/icon/rivoline-48.png"), QSize(48, 48));
    icon.addFile(QStringLiteral(":/icon/rivoline.png"), QSize(256, 256));
    return icon;
}
