/*
 * Writes return 123 in three layouts: a positional line for exercises before 2008, another from
 * 2008, and an envelope with one page. LineaModelo123 picks the line by exercise and lets a helper
 * fill the TLineaAEAT that it owns, so text and errors come out of one final call. The generators
 * hand their text builder to the shared output routines. Box amounts are written in box order, so
 * the arrays of values must keep that order.
 */
#include "output/Modelo123.h"

#include "output/FormatoFicheros.h"
#include "output/CamposAEAT.h"

namespace {

QString LineaDesde2008(const RegistroModelo123& r, TLineaAEAT& l) {
    CabeceraLineaAntigua(l, "123", TipoPorPago(r.AIngresar, r.TipodeIngreso, u'N'), r);
    l.En(71).Entero(r.Ejercicio, 4, kCampoEjercicio);
    l.En(75).Periodo(r.Periodo, r.TipodePeriodo);
    l.En(77).Entero(r.Perceptores, 6, NombreCasilla(1));
    const double v[] = {r.Base, r.Retencion, r.Ingresos, r.Regularizacion,
                        r.Suma, r.ADeducir,  r.AIngresar};
    // Element i is box i + 2, each amount taking 13 positions. The last, i = 6, is box 8 at 161
    // and ends just before 174, where the same amount is repeated as the one to pay.
    for (int i = 0; i < 7; ++i)
        l.En(83 + 13 * i).Importe(v[i], 11, NombreCasilla(i + 2));
    l.En(174).Importe(r.AIngresar, 11, kCampoImporteIngresar);
    const QChar forma = DigitoFormaPago(r.AIngresar, r.TipodeIngreso);
    l.En(187).Literal(forma);
    // The account is written for the payment digits 2 and 3; the digit comes from the amount as
    // well as the payment type, so both decide.
    l.En(188).IdentificadorSi(forma == u'2' || forma == u'3', r.CCC, 3, 20, kCampoCCC);
    l.En(208).Blancos(29);
    l.En(237).Texto(r.PersonaContacto, 7, 100);
    l.En(337).Texto(r.TelefonoContacto, 3, 9);
    l.En(346).Blancos(350);
    l.En(696).Texto(r.Poblacion, 6, 16);
    l.En(712).FechaFirma(r.FechaEmision, 6);
    l.En(728);
    return l.Resultado();
}

QString LineaAnterior2008(const RegistroModelo123& r, TLineaAEAT& l) {
    const bool aPagar = !ImporteCero(r.AIngresar);
    // The 2007 exercise already has the type letter in this older layout; earlier ones leave it
    // blank.
    const QChar tipo = r.Ejercicio >= 2007 ? TipoPorPago(r.AIngresar, r.TipodeIngreso, u' ') : u' ';
    CabeceraLineaAntigua(l, "123", tipo, r);
    DomicilioAntiguo(l, r);
    l.En(100).Texto(r.Telefono, 7, 9);
    l.En(109).Texto(r.Poblacion, 6, 20);
    l.En(129).Texto(r.Provincia, 6, 15);
    l.En(144).Entero(r.CodigoPostal, 5, QStringLiteral("el código postal"));
    l.En(149).Entero(r.Ejercicio, 4, kCampoEjercicio);
    l.En(153).Periodo(r.Periodo, r.TipodePeriodo);
    l.En(155).Entero(r.Perceptores, 6, NombreCasilla(1));
    l.En(161).Importe(r.Base, 11, NombreCasilla(2));
    l.En(174).Importe(r.Retencion, 11, NombreCasilla(3));
    l.En(187).Importe(r.Ingresos, 11, NombreCasilla(4));
    l.En(200).Importe(r.Regularizacion, 11, NombreCasilla(5));
    // Box 8 follows box 5 directly: this layout has no place for Suma and ADeducir, so values in
    // them do not reach the file.
    l.En(213).Importe(r.AIngresar, 11, NombreCasilla(8));
    l.En(226).Texto(r.PersonaContacto, 7, 100);
    l.En(326).Texto(r.TelefonoContacto, 3, 9);
    l.En(335).Blancos(350);
    l.En(685).FechaFirma(r.FechaEmision, 6);
    // Here tiCuenta alone counts as payment through an account. Another way with an amount to pay
    // gets the mark at 701, and a zero result gets neither mark.
    const bool cuenta = aPagar && r.TipodeIngreso == tiCuenta;
    l.En(701).Marca(aPagar && !cuenta);
    l.En(702).Marca(cuenta);
    l.En(703).Importe(r.AIngresar, 11, kCampoImporteIngresar);
    l.En(716).IdentificadorSi(cuenta, r.CCC, 3, 20, kCampoCCC);
    l.En(736);
    return l.Resultado();
}

} // namespace

void InicializarRegistroModelo123(RegistroModelo123& r) {
    r = RegistroModelo123{};
}

QString LineaModelo123(const RegistroModelo123& r, QStringList* errores) {
    TLineaAEAT l;
    if (r.Ejercicio >= 2008)
        LineaDesde2008(r, l);
    else
        LineaAnterior2008(r, l);
    // The strings returned by the helpers are not used; the result is taken from l, where the
    // errors of the fields have gathered too.
    return l.Terminar(errores);
}

void GenerarFicheroModelo123(RegistroModelo123& r) {
    GenerarFicheroDisenoAntiguo(r, LineaModelo123);
}

QString TextoModelo123_2015(const RegistroModelo123& r, QStringList* errores) {
    TLineaAEAT l;
    const QString periodo = AbrirSobreRetenciones(l, "123", r, r.RazonSocial, r.Nombre);
    const int p = kFinAUX;
    l.En(p + 109).Literal("000000000").Entero(r.Perceptores, 6, NombreCasilla(1));
    const double v[] = {r.Base, r.Retencion, r.Ingresos, r.Regularizacion,
                        r.Suma, r.ADeducir,  r.AIngresar};
    // Amounts are 17 positions wide here, against 13 in the line. Box 8 starts at p + 226 and ends
    // just before p + 243, where the supplementary data begin.
    for (int i = 0; i < 7; ++i)
        l.En(p + 124 + 17 * i).Importe(v[i], 15, NombreCasilla(i + 2));
    l.En(p + 243).ComplementariaEIBAN(r.Complementaria, r.Justificante, r.IBAN);
    l.En(p + 291).Blancos(198);
    CerrarSobreUnaPagina(l, "123", 489, r.Ejercicio, periodo);
    // A file of this design for an exercise before 2015 ends with a line end.
    if (r.Ejercicio < 2015)
        l.FinDeLinea();
    return l.Terminar(errores);
}

void GenerarFicheroModelo123_2015(RegistroModelo123& r) {
    GenerarFicheroSobre(r, TextoModelo123_2015);
}
