/*
 * Builds the presentation text of return 131: one positional line before 2015 and an enveloped
 * page from then on. The activity groups and the numbered boxes are written by helpers that take
 * the starting column, and Actividades also takes the field widths, so it serves both formats.
 * LineaModelo131 sends the years before 2007 to their own builder and the other three designs to
 * LineaDesde2007, where they differ in the boxes between the activities and a common tail. Errors
 * stay in the TLineaAEAT until Terminar hands them over.
 */
#include "output/Modelo131.h"

#include "output/FormatoFicheros.h"
#include "output/CamposAEAT.h"

namespace {

enum class Diseno131 {
    Anterior2007, // 1044
    Ano2007,      // 2007 and the first quarter of 2008: 971
    Ano2008,      // the other quarters of 2008: 984
    Ano2009,      // 2009 to 2014: 1010
};

// The quarter counts only in 2008: Periodo 1 still uses the 2007 design and the others use
// Ano2008. Years after 2014 also end in Ano2009, so the caller must choose the envelope itself.
Diseno131 DisenoDe(const RegistroModelo131& r) {
    if (r.Ejercicio < 2007)
        return Diseno131::Anterior2007;
    if (r.Ejercicio == 2007 || (r.Ejercicio == 2008 && r.Periodo == 1))
        return Diseno131::Ano2007;
    if (r.Ejercicio == 2008)
        return Diseno131::Ano2008;
    return Diseno131::Ano2009;
}

// Nothing to pay is a blank in the line designs; the envelope design has no
// blank type, and types a result of zero or below without the deduction
// mark "N".
QChar TipoDeclaracion(const RegistroModelo131& r, bool anterior2007, QChar nada = u' ') {
    // Negativa outranks the other tests in every design. Before 2007 the rest is blank, even with
    // an amount to pay or the deduction mark set.
    if (r.Negativa)
        return u'N';
    if (anterior2007)
        return u' ';
    if (r.ADeducir)
        return u'B';
    return TipoPorPago(r.AIngresar, r.TipodeIngreso, nada);
}

QString NombreActividad(int i, const char* que) {
    // The text is decoded as UTF-8 so that accents, as in "epígrafe", reach the error message
    // intact.
    return QStringLiteral("%1 de la actividad %2").arg(QString::fromUtf8(que)).arg(i);
}

// The five activity groups from `desde`: heading, yield, percentage and
// instalment; the amounts of `ancho` digits and the heading of `epigrafe`.
void Actividades(TLineaAEAT& l, const RegistroModelo131& r, int desde, int epigrafe, int ancho) {
    // Both amounts take two decimals on top of `ancho`, and the percentage takes 5 columns. The
    // line designs give 5 + 2 * 13 + 5 = 36 columns a group, and the envelope 4 + 2 * 17 + 5 = 43.
    const int grupo = epigrafe + 2 * (ancho + 2) + 5;
    for (int i = 1; i <= 5; ++i) {
        // From 77 the second group starts at 113, with its yield at 118, percentage at 131 and
        // instalment at 136 to 148. All five groups are written even when an activity is empty,
        // because the later columns are fixed.
        const int p = desde + grupo * (i - 1);
        l.En(p).Identificador(r.Epigrafes[i], 7, epigrafe, NombreActividad(i, "el epígrafe"));
        l.En(p + epigrafe).Importe(r.Rendimientos[i], ancho, NombreActividad(i, "el rendimiento"));
        l.En(p + epigrafe + ancho + 2)
            .Porcentaje(r.Porcentajes[i], 3, NombreActividad(i, "el porcentaje"));
        l.En(p + epigrafe + ancho + 7)
            .Importe(r.Resultados[i], ancho, NombreActividad(i, "el importe"));
    }
}

// Boxes `desde` to `hasta` of 13 positions from position `p`.
void Casillas(TLineaAEAT& l, const RegistroModelo131& r, int p, int desde, int hasta) {
    // Both ends are included, and n stays the real box number while the column counts from the
    // first box of the run: boxes 8 to 12 from 361 put box 8 at 361 and box 12 at 413.
    for (int n = desde; n <= hasta; ++n)
        l.En(p + 13 * (n - desde)).Importe(r.Casillas[n], 11, NombreCasilla(n));
}

void Cabecera(TLineaAEAT& l, const RegistroModelo131& r, bool anterior2007) {
    CabeceraLineaAntigua(l, "131", TipoDeclaracion(r, anterior2007), r);
}

// From the receipt number's blanks to the contact phone, at `desde`.
void Contacto(TLineaAEAT& l, const RegistroModelo131& r, int desde) {
    // The block takes 488 columns, so the callers go on at desde + 488.
    l.En(desde).Blancos(16);
    l.En(desde + 16).Justificante(r.Complementaria, r.Justificante, 3);
    l.En(desde + 29).Texto(r.PersonaContacto, 1, 100);
    l.En(desde + 129).Texto(r.TelefonoContacto, 3, 9);
    l.En(desde + 138).Blancos(350);
}

// The designs from 2007: from the amount to pay at `p` to the end.
void ColaDesde2007(TLineaAEAT& l, const RegistroModelo131& r, int p) {
    // The tail takes 559 columns, so the start alone fixes the length of the line: 413 gives 971
    // characters, 426 gives 984 and 452 gives 1010.
    l.En(p).Importe(r.AIngresar, 11, kCampoImporteIngresar);
    const QChar forma = DigitoFormaPago(r.AIngresar, r.TipodeIngreso);
    l.En(p + 13).Literal(forma);
    l.En(p + 14).IdentificadorSi(forma == u'2' || forma == u'3', r.CCC, 3, 20, kCampoCCC);
    l.En(p + 34).Marca(r.ADeducir);
    Contacto(l, r, p + 35);
    l.En(p + 523).Texto(r.Poblacion, 6, 20);
    l.En(p + 543).FechaFirma(r.FechaEmision, 6);
    l.En(p + 559);
}

void LineaDesde2007(TLineaAEAT& l, const RegistroModelo131& r, Diseno131 d) {
    Cabecera(l, r, false);
    l.En(71).Entero(r.Ejercicio, 4, kCampoEjercicio);
    l.En(75).Periodo(r.Periodo, tpTrimestral);
    Actividades(l, r, 77, 5, 11);
    // The activities end at 256 in these three designs, so the boxes start at 257 and only their
    // number moves the tail.
    switch (d) {
    case Diseno131::Ano2007:
        Casillas(l, r, 257, 1, 12);
        ColaDesde2007(l, r, 413);
        break;
    case Diseno131::Ano2008:
        Casillas(l, r, 257, 1, 7);
        // This amount sits between boxes 7 and 8 without a box number, so Casillas keeps its
        // numbering and the second run starts 13 columns later, at 361.
        l.En(348).Importe(r.Deduccion400, 11, QStringLiteral("la deducción de 400 euros"));
        Casillas(l, r, 361, 8, 12);
        ColaDesde2007(l, r, 426);
        break;
    default:
        Casillas(l, r, 257, 1, 15);
        ColaDesde2007(l, r, 452);
        break;
    }
}

void LineaAnterior2007(TLineaAEAT& l, const RegistroModelo131& r) {
    Cabecera(l, r, true);
    DomicilioAntiguo(l, r);
    l.En(100).Entero(r.CodigoPostal, 5, QStringLiteral("el código postal"));
    l.En(105).Texto(r.Poblacion, 6, 20);
    l.En(125).Texto(r.Provincia, 6, 15);
    l.En(140).Texto(r.Telefono, 7, 9);
    l.En(149).Entero(r.Ejercicio, 4, kCampoEjercicio);
    l.En(153).Periodo(r.Periodo, tpTrimestral);
    Actividades(l, r, 155, 5, 11);
    Casillas(l, r, 335, 1, 10);
    l.En(465).Importe(r.AIngresar, 11, kCampoImporteIngresar);
    // A nonzero amount puts one mark, in 479 for payment by account and in 478 otherwise; zero
    // leaves both unmarked and the account out.
    const bool aPagar = !ImporteCero(r.AIngresar);
    const bool cuenta = aPagar && r.TipodeIngreso == tiCuenta;
    l.En(478).Marca(aPagar && !cuenta);
    l.En(479).Marca(cuenta);
    l.En(480).IdentificadorSi(cuenta, r.CCC, 3, 20, kCampoCCC);
    Contacto(l, r, 500);
    // This mark does not depend on the amount to pay. The same CCC feeds both account fields, so
    // the number can appear at 480 and again at 989.
    l.En(988).Marca(r.DomiciliaResto);
    l.En(989).IdentificadorSi(r.DomiciliaResto, r.CCC, 3, 20, kCampoCCC);
    l.En(1009).Texto(r.Poblacion, 6, 20);
    l.En(1029).FechaFirma(r.FechaEmision, 6);
    l.En(1045);
}

} // namespace

void InicializarRegistroModelo131(RegistroModelo131& r) {
    r = RegistroModelo131{};
}

QString LineaModelo131(const RegistroModelo131& r, QStringList* errores) {
    TLineaAEAT l;
    const Diseno131 d = DisenoDe(r);
    // The year 2007 is the only split needed at this level, since LineaDesde2007 tells the other
    // designs apart by d.
    if (d == Diseno131::Anterior2007)
        LineaAnterior2007(l, r);
    else
        LineaDesde2007(l, r, d);
    return l.Terminar(errores);
}

void GenerarFicheroModelo131(RegistroModelo131& r) {
    GenerarFicheroDisenoAntiguo(r, LineaModelo131);
}

QString TextoModelo131_2015(const RegistroModelo131& r, QStringList* errores) {
    TLineaAEAT l;
    const QString periodo = CodigoPeriodo(r.Periodo, tpTrimestral);
    AbrirSobre(l, "131", r.Ejercicio, periodo);
    const int p = kFinAUX;
    // Passing false keeps the deduction mark and the payment kind in play, and "N" takes the place
    // of the blank.
    CabeceraPaginaSobre(l, p, "<T13101000>", TipoDeclaracion(r, false, u'N'), r.NIF, r.RazonSocial,
                        r.Nombre, r.Ejercicio, r.Periodo, tpTrimestral);
    // Headings are 4 columns wide here instead of 5, and amounts have 15 digits before the
    // decimals. The five groups of 43 end at p + 323, just before box 1.
    Actividades(l, r, p + 109, 4, 15);
    for (int n = 1; n <= 15; ++n)
        l.En(p + 324 + 17 * (n - 1)).Importe(r.Casillas[n], 15, NombreCasilla(n));
    // Unlike return 130, the account comes before the complementary mark.
    l.En(p + 579).Identificador(r.IBAN, 2, 24, kCampoIBAN).Blancos(10);
    l.En(p + 613).Marca(r.Complementaria);
    l.En(p + 614).Justificante(r.Complementaria, r.Justificante, 3);
    l.En(p + 627).Blancos(100).Blancos(13);
    l.En(p + 740).Literal("</T13101000>");
    l.En(p + 752).Literal(CierreSobre("131", r.Ejercicio, periodo));
    // The page runs from p + 1 to p + 751, and the closing of the envelope takes the next 18
    // columns.
    l.En(p + 770);
    return l.Terminar(errores);
}

void GenerarFicheroModelo131_2015(RegistroModelo131& r) {
    GenerarFicheroSobre(r, TextoModelo131_2015);
}
