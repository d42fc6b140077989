#include "output/Modelo311.h"

#include "output/FormatoFicheros.h"

namespace {

QChar TipoDeclaracion311(const RegistroModelo311& r) {
    if (r.SinActividad)
        return u'N';
    if (r.Ejercicio >= 2007 && !ImporteCero(r.AIngresar))
        return r.TipodeIngreso == tiDomiciliacion ? u'U' : u'I';
    return u' ';
}

// From the blanks after the account of the payment to the date of signature.
void Cola(TLineaAEAT& l, const RegistroModelo311& r, int desde) {
    l.En(desde).Blancos(16);
    l.En(desde + 16).Justificante(r.Complementaria, r.Justificante, 7);
    l.En(desde + 29).Texto(r.PersonaContacto, 7, 100);
    l.En(desde + 129).Texto(r.TelefonoContacto, 3, 9);
    l.En(desde + 138).Blancos(350);
    l.En(desde + 488).Texto(r.Localidad, 6, 16);
    l.En(desde + 504).FechaFirma(r.FechaEmision, 6);
}

} // namespace

void InicializarRegistroModelo311(RegistroModelo311& r) {
    r = RegistroModelo311{};
}

QString LineaModelo311(const RegistroModelo311& r, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Literal("311").Literal("01").Blancos(1);
    l.En(7).Literal(TipoDeclaracion311(r));
    l.En(8).Entero(r.Administracion, 5, QStringLiteral("la administración"));
    l.En(13).NIFDeclarante(r.NIF);
    l.En(22).Texto(r.Letras, 2, 4);
    l.En(26).NombreDeclarante(r.NIF, r.RazonSocial, r.Nombre, 7, 30);
    l.En(56).Texto(r.Nombre, 7, 15);
    DomicilioAntiguo(l, r);
    l.En(100).Entero(r.CodigoPostal, 5, QStringLiteral("el código postal"));
    l.En(105).Texto(r.Poblacion, 6, 20);
    l.En(125).Texto(r.Provincia, 6, 15);
    l.En(140).Texto(r.Telefono, 7, 9);
    l.En(149).Entero(r.Ejercicio, 4, QStringLiteral("el ejercicio"));
    for (int k = 1; k <= 3; ++k) {
        l.En(153 + 18 * (k - 1)).Texto(r.Epigrafes[k], 7, 5);
        l.Importe(r.Cuotas[k], 11, QStringLiteral("la cuota %1").arg(k));
    }
    for (int k = 1; k <= 3; ++k) {
        l.En(207 + 63 * (k - 1)).Texto(r.Actividades[k], 1, 50);
        l.Importe(r.Cuotas[k + 4], 11, QStringLiteral("la cuota %1").arg(k + 4));
    }
    for (int n = 1; n <= 16; ++n)
        l.En(396 + 13 * (n - 1)).Importe(r.Casillas[n], 11, NombreCasilla(n));
    l.En(604).Importe(r.ACompensar, 11, QStringLiteral("el importe a compensar"));
    l.En(617).Importe(r.ADevolver, 11, QStringLiteral("el importe a devolver"));
    l.En(630).TextoSi(!ImporteCero(r.ADevolver), r.CCC, 3, 20);

    const QString aIngresar = QStringLiteral("el importe a ingresar");
    if (r.Ejercicio < 2008 && r.TipodeProceso == tpListado) {
        // The agency module of those years reads two marks in place of the
        // payment digit, and the rest of the line one position later.
        const bool cuenta = r.TipodeIngreso == tiCuenta && !ImporteCero(r.AIngresar);
        l.En(650).Literal(!cuenta && r.AIngresar > 0 && !ImporteCero(r.AIngresar) ? "X" : " ");
        l.En(651).Literal(cuenta ? "X" : " ");
        l.En(652).Importe(r.AIngresar, 11, aIngresar);
        l.En(665).TextoSi(cuenta, r.CCC, 3, 20);
        Cola(l, r, 685);
        l.En(1205);
    } else {
        // Before 2008 the record of the presentation file ended in a stray
        // carriage return ahead of its line end: it now ends in one CR LF.
        const QChar forma = DigitoFormaPago(r.AIngresar, r.TipodeIngreso);
        l.En(650).Literal(forma);
        l.En(651).Importe(r.AIngresar, 11, aIngresar);
        l.En(664).TextoSi(forma == u'2' || forma == u'3', r.CCC, 3, 20);
        Cola(l, r, 684);
        l.En(1204);
    }
    return l.Terminar(errores);
}

void GenerarFicheroModelo311(RegistroModelo311& r) {
    GenerarFicheroDisenoAntiguo(r, LineaModelo311);
}
