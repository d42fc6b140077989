/*
 * Builds the line of return 310 in either of two designs, chosen by whether the exercise is before
 * 2007. LineaModelo310 writes the header, address, payment and signature parts itself and leaves
 * the long common stretch to Cuerpo, which shifts it by an offset. GenerarFicheroModelo310 keeps
 * the line in the record and hands it on with its errors.
 */
#include "output/Modelo310.h"

#include "output/FormatoFicheros.h"
#include "output/CamposAEAT.h"

namespace {

QChar TipoDeclaracion(const RegistroModelo310& r) {
    if (r.Ejercicio < 2007)
        return r.SinActividad ? u'N' : u' ';
    // The order of these tests decides the type. With box 12 at zero it is N even if ACompensar
    // holds an amount, and with ACompensar at 300 it is C whatever the form of payment.
    if (r.SinActividad || ImporteCero(r.Casillas[12]))
        return u'N';
    if (!ImporteCero(r.ACompensar))
        return u'C';
    return r.TipodeIngreso == tiDomiciliacion ? u'U' : u'I';
}

QString NombreFila(int fila, const char* que) {
    return QStringLiteral("%1 de la fila %2").arg(QString::fromUtf8(que)).arg(fila);
}

// From the exercise to the amount to pay: positions 71 to 1088 of the 2007
// design, `d` positions later in the older one.
void Cuerpo(TLineaAEAT& l, const RegistroModelo310& r, int d) {
    l.En(71 + d).Entero(r.Ejercicio, 4, kCampoEjercicio);
    l.En(75 + d).Periodo(r.Periodo, tpTrimestral);
    for (int i = 1; i <= 4; ++i) {
        const int p = d + 77 + 18 * (i - 1);
        l.En(p).Identificador(r.Epigrafes[i], 7, 5, NombreFila(i, "el epígrafe"));
        l.En(p + 5).Importe(r.Ingresos[i], 11, NombreFila(i, "la cuota"));
    }
    // Row 5 has no data.
    l.En(149 + d).Blancos(5).Literal("0000000000000");
    for (int i = 1; i <= 4; ++i) {
        // Three numberings meet here. For i = 2 the text is Actividades[2], the amount is
        // Ingresos[6], the row named in errors is 7 and the position is d + 230.
        const int p = d + 167 + 63 * (i - 1);
        l.En(p).Texto(r.Actividades[i], 7, 50);
        l.En(p + 50).Importe(r.Ingresos[i + 4], 11, NombreFila(i + 5, "la cuota"));
    }
    for (int n = 1; n <= 12; ++n)
        l.En(d + 419 + 13 * (n - 1)).Importe(r.Casillas[n], 11, NombreCasilla(n));
    l.En(575 + d).Importe(r.ACompensar, 11, QStringLiteral("el importe a compensar"));
    l.En(588 + d).Blancos(16);
    l.En(604 + d).Justificante(r.Complementaria, r.Justificante, 3);
    l.En(617 + d).Texto(r.PersonaContacto, 1, 100);
    l.En(717 + d).Texto(r.TelefonoContacto, 3, 9);
    l.En(726 + d).Blancos(350);
    l.En(1076 + d).Importe(r.AIngresar, 11, kCampoImporteIngresar);
}

} // namespace

void InicializarRegistroModelo310(RegistroModelo310& r) {
    r = RegistroModelo310{};
}

QString LineaModelo310(const RegistroModelo310& r, QStringList* errores) {
    TLineaAEAT l;
    CabeceraLineaAntigua(l, "310", TipoDeclaracion(r), r);
    int d = 0;
    if (r.Ejercicio < 2007) {
        // The address fields fill positions 71 to 148, which are 78 in all, so the exercise moves
        // from 71 to 149.
        d = 78;
        DomicilioAntiguo(l, r);
        l.En(100).Entero(r.CodigoPostal, 5, QStringLiteral("el código postal"));
        l.En(105).Texto(r.Poblacion, 6, 20);
        l.En(125).Texto(r.Provincia, 6, 15);
        l.En(140).Texto(r.Telefono, 7, 9);
    }
    Cuerpo(l, r, d);
    if (r.Ejercicio < 2007) {
        // With a zero amount neither mark applies; otherwise exactly one of them does. CCC1
        // depends on the second mark, while CCC2 depends on Domicilia2 alone.
        const bool aPagar = !ImporteCero(r.AIngresar);
        const bool cuenta = aPagar && r.TipodeIngreso == tiCuenta;
        l.En(1167).Marca(aPagar && !cuenta);
        l.En(1168).Marca(cuenta);
        l.En(1169).IdentificadorSi(cuenta, r.CCC1, 3, 20, kCampoCCC);
        l.En(1189).Marca(r.Domicilia2);
        l.En(1190).IdentificadorSi(r.Domicilia2, r.CCC2, 3, 20, kCampoCCC);
    } else {
        const QChar forma = DigitoFormaPago(r.AIngresar, r.TipodeIngreso);
        l.En(1089).Literal(forma);
        l.En(1090).IdentificadorSi(forma == u'2' || forma == u'3', r.CCC1, 3, 20, kCampoCCC);
    }
    // The place and date of signature: 100 positions later in the older design.
    const int c = d > 0 ? 100 : 0;
    // The older payment part takes 43 positions against 21, and those 22 more plus the 78 of the
    // address give the shift of 100.
    l.En(1110 + c).Texto(r.Localidad, 6, 20);
    l.En(1130 + c).FechaFirma(r.FechaEmision, 6);
    l.En(1146 + c);
    return l.Terminar(errores);
}

void GenerarFicheroModelo310(RegistroModelo310& r) {
    QStringList erroresLinea;
    r.LineaModelo = LineaModelo310(r, &erroresLinea);
    SalidaDisenoAntiguo(r.LineaModelo, erroresLinea, SalidaDeRegistro(r, r.CCC1), r.NumeroErrores,
                        r.Errores, r.Listado);
}
