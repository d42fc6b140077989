/*
 * Builds the fixed-width payment request for the bank and, for tpInternet, saves it. Each field is
 * placed at its column, and the errors met on the way are collected instead of stopping the build.
 * The generator keeps the line only if that list is empty and any file needed was written.
 */
#include "output/ModeloNRC.h"

#include "output/FormatoFicheros.h"

#include <algorithm>

void InicializarRegistroModeloNRC(RegistroModeloNRC& r) {
    r = RegistroModeloNRC{};
}

bool NRCValido(const QString& nrc) {
    const QString n = nrc.trimmed();
    // The ranges are plain ASCII, so accented letters and digits of other scripts are refused,
    // which a general letter-or-digit test would let through.
    return n.size() == 22 && std::all_of(n.cbegin(), n.cend(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
           });
}

QString LineaModeloNRC(const RegistroModeloNRC& r, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Entero(r.Modelo, 3, QStringLiteral("el modelo"));
    const bool anoBien = r.Ejercicio >= 1000 && r.Ejercicio <= 9999;
    // 2012 gives "12". A year without four digits gives "**", which keeps the later columns in
    // place while its error is added below.
    l.En(4).Literal(anoBien ? QString::number(r.Ejercicio).mid(2, 2) : QStringLiteral("**"));
    l.En(6).Periodo(r.Periodo, r.TipodePeriodo);
    l.En(8).Literal("E").Literal("I");
    l.En(10).NIFDeclarante(r.NIF);
    l.En(19).Texto(r.Letras, 2, 4);
    l.En(23).Entero(r.Administracion, 5, QStringLiteral("la administración"));
    l.En(28).ImporteSigno(r.Importe, 10, u'0', u'N', QStringLiteral("el importe"));
    l.En(40).Literal("000000000000");
    l.En(52).Literal("0");
    l.En(53).Literal("00000000000000000000");
    l.En(73).ImporteSigno(r.Importe, 10, u'0', u'N', QStringLiteral("el importe"));
    l.En(85).Entero(r.Fecha, 8, QStringLiteral("la fecha"));
    const int antes = l.Errores().size();
    // The error count taken before this field keeps a reference already reported here from being
    // reported twice. An empty reference is accepted.
    l.En(93).Identificador(r.NRC, 2, 22, QStringLiteral("el N.R.C."));
    // One that fits once filtered may still be no NRC: the filter would
    // send the bank what is left of it.
    if (l.Errores().size() == antes && !r.NRC.trimmed().isEmpty() && !NRCValido(r.NRC))
        l.Error(kNRCNoValido);
    l.En(115).Blancos(4);
    l.En(119).Blancos(22);
    l.En(141);
    QStringList e = l.Errores();
    if (!anoBien)
        e.prepend(QStringLiteral("El ejercicio %1 no es válido").arg(r.Ejercicio));
    if (errores)
        *errores = e;
    return l.Resultado();
}

bool GenerarFicheroModeloNRC(RegistroModeloNRC& r) {
    r.LineaModelo.clear();
    r.Error.clear();
    QStringList errores;
    const QString linea = LineaModeloNRC(r, &errores);
    if (!errores.isEmpty()) {
        r.Error = errores.join('\n');
        // No request of an earlier run stays to be sent for this one.
        if (r.TipodeProceso == tpInternet)
            RetirarFicheroAEAT(r.RutaFichero, r.NombreFichero);
        return false;
    }
    if (r.TipodeProceso == tpInternet &&
        !EscribirFicheroAEAT(r.RutaFichero, r.NombreFichero, linea + "\r\n"))
        return false;
    // Set last, so a false result leaves it empty; false with Error also empty means the file
    // could not be written.
    r.LineaModelo = linea;
    return true;
}
