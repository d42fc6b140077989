/*
 * Writes return 111 as fixed-position text in two designs, a single page and an envelope, and
 * hands it to the shared output routines. Both text builders place fields by position in a
 * TLineaAEAT, which ends by giving the text and its errors. They share Grupos for the income
 * boxes, called with a different starting position, and both generators add the check for negative
 * amounts to the errors of the text. The positions are contiguous, so changing one width shifts
 * what follows.
 */
#include "output/Modelo111.h"

#include "output/FormatoFicheros.h"
#include "output/CamposAEAT.h"

namespace {

// The nine income groups of 42 positions from `desde`, then boxes 28 to 30.
void Grupos(TLineaAEAT& l, const RegistroModelo111& r, int desde) {
    // A group is 8 positions of recipients plus two amounts of 17, an amount taking two more than
    // the 15 passed to it. With desde 71, group 2 starts at 113, its amounts at 121 and 138, and
    // it fills boxes 4, 5 and 6.
    for (int k = 1; k <= 9; ++k) {
        const int p = desde + 42 * (k - 1);
        l.En(p).Entero(r.Perceptores[k], 8, NombreCasilla(3 * k - 2));
        l.En(p + 8).Importe(r.Percepciones[k], 15, NombreCasilla(3 * k - 1));
        l.En(p + 25).Importe(r.Retenciones[k], 15, NombreCasilla(3 * k));
    }
    // Nine groups of 42 take 378 positions. From 71 the totals start at 449, 466 and 483 and end
    // just before 500, where the account begins.
    const int p = desde + 378;
    l.En(p).Importe(r.TotRetenciones, 15, NombreCasilla(28));
    l.En(p + 17).Importe(r.ADeducir, 15, NombreCasilla(29));
    l.En(p + 34).Importe(r.AIngresar, 15, NombreCasilla(30));
}

// Checks after the bank data: no group may hold a negative amount (said once).
QStringList ImportesNegativos(const RegistroModelo111& r) {
    // The margin of half a cent lets rounding residue through: -0.004 passes, -0.01 is refused.
    // The totals are not looked at, because the result itself may be negative.
    for (int k = 1; k <= 9; ++k)
        if (r.Percepciones[k] <= -0.005 || r.Retenciones[k] <= -0.005)
            return {QStringLiteral("El modelo no puede contener importes negativos")};
    return {};
}

} // namespace

void InicializarRegistroModelo111(RegistroModelo111& r) {
    r = RegistroModelo111{};
}

QString LineaModelo111(const RegistroModelo111& r, QStringList* errores) {
    TLineaAEAT l;
    if (r.Ejercicio < 2011) {
        // No page of this design for the exercise: nothing may be filed.
        const QStringList e{QStringLiteral("El fichero del modelo 111 del ejercicio %1 no se "
                                           "puede generar: su diseño empieza en 2011")
                                .arg(r.Ejercicio)};
        if (errores)
            *errores = e;
        return QString();
    }
    // A result below zero is a negative return whatever the mark says.
    const bool negativa = r.Negativa || (r.AIngresar < 0 && !ImporteCero(r.AIngresar));
    const QChar tipo = negativa ? u'N' : TipoPorPago(r.AIngresar, r.TipodeIngreso, u' ');
    l.En(1).Literal("<T11101>").Blancos(1).Literal(tipo);
    l.En(11).NIFDeclarante(r.NIF);
    l.En(20).Texto(r.RazonSocial, 7, 45);
    l.En(65).Entero(r.Ejercicio, 4, kCampoEjercicio);
    l.En(69).Periodo(r.Periodo, r.TipodePeriodo);
    Grupos(l, r, 71);
    l.En(500).IdentificadorSi(PagoConCuenta(r.AIngresar, r.TipodeIngreso), r.CCC, 3, 20, kCampoCCC);
    l.En(520).Literal(r.Complementaria ? "1" : "0");
    l.En(521).Justificante(r.Complementaria, r.Justificante, 7);
    l.En(534).Blancos(16);
    l.En(550).Texto(r.PersonaContacto, 7, 100);
    l.En(650).Texto(r.TelefonoContacto, 3, 9);
    l.En(659).Blancos(533);
    l.En(1192).Literal("</T11101>");
    // The closing tag takes the nine positions from 1192 to 1200, so this is the position just
    // past the page.
    l.En(1201);
    return l.Terminar(errores);
}

void GenerarFicheroModelo111(RegistroModelo111& r) {
    QStringList erroresLinea;
    r.LineaModelo = LineaModelo111(r, &erroresLinea);
    TSalidaDisenoAntiguo s = SalidaDeRegistro(r, r.CCC);
    // From 2013 a listing is the presentation file with its checks; before
    // 2013 it goes through the agency's print module.
    if (r.Ejercicio >= 2013 && r.TipodeProceso == tpListado)
        s.Tipo = tpInternet;
    // Both tests read the record's process type, not s.Tipo, so a listing already switched to
    // tpInternet is not changed a second time.
    if (r.Ejercicio >= 2013 && r.TipodeProceso == tpDiskette)
        s.Tipo = tpLinea;
    // The page is followed by a line end up to 2014 and by nothing from 2015.
    s.FinLinea = r.Ejercicio >= 2015 ? QString() : QStringLiteral("\r\n");
    s.OtrosErrores = ImportesNegativos(r);
    SalidaDisenoAntiguo(r.LineaModelo, erroresLinea, s, r.NumeroErrores, r.Errores, r.Listado);
}

QString TextoModelo111_2015(const RegistroModelo111& r, QStringList* errores) {
    TLineaAEAT l;
    const QString periodo =
        AbrirSobreRetenciones(l, "111", r, r.ApellidoFisicas, r.NombreFisicas);
    const int p = kFinAUX;
    // The groups and totals take 429 positions, 378 plus three amounts of 17, which leads to the
    // mark at p + 538.
    Grupos(l, r, p + 109);
    l.En(p + 538).Marca(r.Complementaria);
    l.En(p + 539).Justificante(r.Complementaria, r.Justificante, 3);
    l.En(p + 552).Blancos(1);
    l.En(p + 553).Identificador(r.IBAN, 2, 24, kCampoIBAN).Blancos(10);
    l.En(p + 587).Blancos(402);
    // The offset 989 is where the blanks end (587 + 402) and must follow a change in the widths
    // above. The period comes from the opening call, so both ends of the envelope carry the same
    // one.
    CerrarSobreUnaPagina(l, "111", 989, r.Ejercicio, periodo);
    return l.Terminar(errores);
}

void GenerarFicheroModelo111_2015(RegistroModelo111& r) {
    GenerarFicheroSobre(r, TextoModelo111_2015, ImportesNegativos(r));
}
