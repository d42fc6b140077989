#pragma once
// The layouts of the shipped catalogue (the installation template built into
// the program), for the benchmarks that make a few of its tables on a bare
// database instead of opening the installed program: the same columns the
// open sequence gives those files, never a copy written by hand.

#include "data/Catalogo.h"
#include "opening/Catalogo.h"

#include <QFile>
#include <QStringList>

namespace bench {

// Adds file `n` of product `producto`'s shipped catalogue ("QBXIMP", or
// "QBXQBX" for the common set, whose files the program numbers from 45000)
// to `c` as the open sequence adds it; false when the catalogue lists no
// column of it.
inline bool AnadirFicheroInstalado(TCatalogo& c, const QString& producto, int n) {
    QFile f(":/plantilla/" + producto + "/FICHEROS/" + producto + "_C.QBX");
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<TFilaCampo> campos =
        CrearTemporalCampos(QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), n);
    if (campos.isEmpty())
        return false;
    const int numero = producto == QLatin1String("QBXQBX") ? 45000 + n : n;
    c.AnadirFichero(numero, false, QString::number(numero));
    for (const TFilaCampo& campo : campos)
        if (!c.AnadirCampo(numero, campo.CAM, campo.TIP, campo.LON, campo.esClave(), campo.NOM))
            return false;
    return true;
}

} // namespace bench
