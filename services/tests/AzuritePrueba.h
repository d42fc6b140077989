#pragma once
// The blob storage stand-in that scripts/azurite started, as its settings
// reach the tests (QBX_AZURITE_URL, QBX_AZURITE_CUENTA, QBX_AZURITE_CLAVE).

#include "app/Aplicacion.h"

#include <QRandomGenerator>
#include <QUrl>

// Points every storage account of `a` at Azurite; false when it is not running.
inline bool ConfigurarAzurite(TAplicacion& a) {
    const QString url = qEnvironmentVariable("QBX_AZURITE_URL");
    const QString cuenta = qEnvironmentVariable("QBX_AZURITE_CUENTA");
    const QString clave = qEnvironmentVariable("QBX_AZURITE_CLAVE");
    if (url.isEmpty() || cuenta.isEmpty() || clave.isEmpty())
        return false;
    a.UrlAzure = url;
    for (size_t i = 1; i <= 6; ++i) {
        a.CuentasAzure[i] = cuenta;
        a.ClavesAzure[i] = clave;
    }
    return true;
}

inline int PuertoAzurite() { return QUrl(qEnvironmentVariable("QBX_AZURITE_URL").replace("%1", "x")).port(); }
