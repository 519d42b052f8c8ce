#include "scene/Resources.h"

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
