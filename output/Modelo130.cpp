/*
 * Builds the presentation text of return 130 as fixed columns, counted from 1 and filled through a
 * TLineaAEAT. Before 2015, LineaModelo130 picks a design from the year and quarter, and one of
 * three builders fills a single line; TextoModelo130_2015 fills one page inside an envelope
 * instead. The builders share helpers that receive a starting column, so a change in a helper's
 * width moves the columns that follow it in its callers. Text and field errors gather in the
 * TLineaAEAT and come out together through Terminar.
 */
#include "output/Modelo130.h"

#include "output/FormatoFicheros.h"
#include "output/CamposAEAT.h"

namespace {

// A length here leaves out the line end and is one less than the last En position of the matching
// builder: En(892) closes the 891 characters.
enum class Diseno130 {
    Anterior2007, // before 2007: 891 characters, with the address
    Ano2007,      // 2007 and the first quarter of 2008: 812
    Ano2008,      // the other quarters of 2008: 865
    Ano2009,      // 2009 to 2014: 878, with the home deduction
};

// The order of the tests matters: 2008 with Periodo 1 is caught by the second one and keeps the
// 2007 design, while Periodo 2 falls through to Ano2008. There is no upper limit, so 2015 would
// also give Ano2009; choosing between the line and the envelope is left to the caller.
Diseno130 DisenoDe(const RegistroModelo130& r) {
    if (r.Ejercicio < 2007)
        return Diseno130::Anterior2007;
    if (r.Ejercicio == 2007 || (r.Ejercicio == 2008 && r.Periodo == 1))
        return Diseno130::Ano2007;
    if (r.Ejercicio == 2008)
        return Diseno130::Ano2008;
    return Diseno130::Ano2009;
}

// Result-type character, tested in the order of each design.
// Nothing to pay is a blank in the line designs from 2007; the envelope
// design has no blank type, and types a result of zero or below without the
// deduction mark "N".
QChar TipoDeclaracion(const RegistroModelo130& r, Diseno130 d, QChar nada = u' ') {
    // Before 2007 a zero amount is also "N", and neither the deduction mark nor the payment kind
    // is looked at.
    if (d == Diseno130::Anterior2007)
        return (r.Negativa || ImporteCero(r.AIngresar)) ? u'N' : u' ';
    if (r.Negativa)
        return u'N';
    // Negativa has already been tested, so a return with both flags set gets "N". The 2007 design
    // skips the mark here, and Linea2007 has no column for it either.
    if (d != Diseno130::Ano2007 && r.MarcaDeducir)
        return u'B';
    return TipoPorPago(r.AIngresar, r.TipodeIngreso, nada);
}

QChar TipoDeclaracion2015(const RegistroModelo130& r) {
    // Ano2009 is passed so that the deduction mark is tested.
    return TipoDeclaracion(r, Diseno130::Ano2009, u'N');
}

// Payment kind of the designs from 2007.
QChar FormaPago(const RegistroModelo130& r) {
    return DigitoFormaPago(r.AIngresar, r.TipodeIngreso);
}

// Boxes 1 to 12 from position `desde`.
void Casillas1a12(TLineaAEAT& l, const RegistroModelo130& r, int desde) {
    // The array must stay in box order, because i gives both the column and the box number in the
    // error text. A box takes 13 columns, 11 for the whole part and 2 for the decimals: from 77,
    // box 12 starts at 220 and ends at 232, so the callers go on at 233.
    const double v[] = {r.Ingresos,     r.Gastos,         r.Rendimiento,    r.Veintepor100,
                        r.SumaPagos,    r.Retenciones,    r.Fraccionado,    r.IngresosAgr,
                        r.Dospor100Agr, r.RetencionesAgr, r.FraccionadoAgr, r.TotalFraccion};
    for (int i = 0; i < 12; ++i)
        l.En(desde + 13 * i).Importe(v[i], 11, NombreCasilla(i + 1));
}

void Cabecera(TLineaAEAT& l, const RegistroModelo130& r, Diseno130 d) {
    // The chained pieces fill columns 1 to 7, which puts the type in column 7; the whole heading
    // ends at 70.
    l.En(1).Literal("130").Literal("01").Blancos(1).Literal(TipoDeclaracion(r, d));
    l.En(8).Entero(r.Administracion, 5, QStringLiteral("la administración"));
    l.En(13).NIFDeclarante(r.NIF);
    l.En(22).Texto(r.Letras, 2, 4);
    l.En(26).NombreDeclarante(r.NIF, r.RazonSocial, r.Nombre, 1, 30);
    l.En(56).Texto(r.Nombre, 1, 15);
}

// The opening of the designs from 2007: head, year, quarter and boxes 1 to 12.
void CabeceraDesde2007(TLineaAEAT& l, const RegistroModelo130& r, Diseno130 d) {
    Cabecera(l, r, d);
    l.En(71).Entero(r.Ejercicio, 4, QStringLiteral("el ejercicio"));
    l.En(75).Periodo(r.Periodo, tpTrimestral);
    Casillas1a12(l, r, 77);
}

// Payment kind at `desde`, then the account for "2" and "3" or 20 blanks.
void FormaPagoYCuenta(TLineaAEAT& l, const RegistroModelo130& r, int desde) {
    // The digit that is written also decides the account, so the two fields cannot disagree.
    // Together they take 21 columns, which takes Linea2007 from 272 to 293.
    const QChar forma = FormaPago(r);
    l.En(desde).Literal(forma);
    l.En(desde + 1).IdentificadorSi(forma == u'2' || forma == u'3', r.CCC, 3, 20, kCampoCCC);
}

// From the receipt number of a complementary return to the year of signature.
void Cola(TLineaAEAT& l, const RegistroModelo130& r, int desde) {
    // This block is 520 columns long, so its callers close the line at desde + 520: 372 gives 892
    // and 293 gives 813.
    l.En(desde).Blancos(16);
    l.En(desde + 16).Justificante(r.Complementaria, r.Justificante, 3);
    l.En(desde + 29).Texto(r.PersonaContacto, 1, 100);
    l.En(desde + 129).Identificador(r.TelefonoContacto, 3, 9, kCampoTelefonoContacto);
    l.En(desde + 138).Blancos(350);
    l.En(desde + 488).Texto(r.Localidad, 0, 16);
    l.En(desde + 504).FechaFirma(r.FechaEmision, 0);
}

QString LineaAnterior2007(const RegistroModelo130& r, TLineaAEAT& l) {
    Cabecera(l, r, Diseno130::Anterior2007);
    l.En(71).Texto(r.TipoVia, 1, 2);
    l.En(73).Texto(r.Domicilio, 1, 17);
    l.En(90).Texto(r.Numero, 1, 4);
    l.En(94).Texto(r.Escalera, 1, 2);
    l.En(96).Texto(r.Piso, 1, 2);
    l.En(98).Texto(r.Puerta, 1, 2);
    l.En(100).Entero(r.CodigoPostal, 5, QStringLiteral("el código postal"));
    l.En(105).Texto(r.Poblacion, 0, 20);
    l.En(125).Texto(r.Provincia, 0, 15);
    l.En(140).Identificador(r.Telefono, 3, 9, kCampoTelefono);
    l.En(149).Entero(r.Ejercicio, 4, QStringLiteral("el ejercicio"));
    l.En(153).Periodo(r.Periodo, tpTrimestral);
    Casillas1a12(l, r, 155);
    l.En(311).Importe(r.ADeducir, 11, NombreCasilla(18));
    l.En(324).Importe(r.AIngresar, 11, QStringLiteral("el importe a ingresar"));
    l.En(337).Importe(r.AIngresar, 11, QStringLiteral("el importe a ingresar"));
    // At most one of columns 350 and 351 gets an X: a nonzero amount marks 351 when TipodeIngreso
    // is tiCuenta and 350 otherwise, and zero marks neither. The account number goes only with the
    // mark in 351.
    const bool aPagar = !ImporteCero(r.AIngresar);
    const bool cuenta = aPagar && r.TipodeIngreso == tiCuenta;
    l.En(350).Literal(aPagar && !cuenta ? "X" : " ");
    l.En(351).Literal(cuenta ? "X" : " ");
    l.En(352).IdentificadorSi(cuenta, r.CCC, 3, 20, kCampoCCC);
    Cola(l, r, 372);
    l.En(892);
    return l.Resultado();
}

QString Linea2007(const RegistroModelo130& r, TLineaAEAT& l) {
    CabeceraDesde2007(l, r, Diseno130::Ano2007);
    l.En(233).Importe(r.ADeducir, 11, NombreCasilla(18));
    // AIngresar fills this field and the next one; in the later designs Linea2008 takes the first
    // of the pair from Resultado.
    l.En(246).Importe(r.AIngresar, 11, QStringLiteral("el importe a ingresar"));
    l.En(259).Importe(r.AIngresar, 11, QStringLiteral("el importe a ingresar"));
    FormaPagoYCuenta(l, r, 272);
    Cola(l, r, 293);
    l.En(813);
    return l.Resultado();
}

// Later quarters of 2008 and 2009 to 2014; the home deduction exists from 2009.
QString Linea2008(const RegistroModelo130& r, TLineaAEAT& l, bool conVivienda) {
    CabeceraDesde2007(l, r, conVivienda ? Diseno130::Ano2009 : Diseno130::Ano2008);
    l.En(233).Importe(r.Deduccion400, 11, NombreCasilla(13));
    l.En(246).Importe(r.Diferencia1, 11, NombreCasilla(14));
    l.En(259).Importe(r.Negativos, 11, NombreCasilla(15));
    // Without box 16 everything after it moves 13 columns left: Diferencia2 goes from 285 to 272,
    // and the closing position from 879 to 866, which leaves 865 characters.
    const int d = conVivienda ? 0 : -13;
    if (conVivienda)
        l.En(272).Importe(r.Vivienda, 11, NombreCasilla(16));
    l.En(285 + d).Importe(r.Diferencia2, 11, NombreCasilla(17));
    l.En(298 + d).Importe(r.ADeducir, 11, NombreCasilla(18));
    l.En(311 + d).Importe(r.Resultado, 11, NombreCasilla(19));
    l.En(324 + d).Importe(r.AIngresar, 11, QStringLiteral("el importe a ingresar"));
    FormaPagoYCuenta(l, r, 337 + d);
    l.En(358 + d).Literal(r.MarcaDeducir ? "X" : " ");
    Cola(l, r, 359 + d);
    l.En(879 + d);
    return l.Resultado();
}

} // namespace

void InicializarRegistroModelo130(RegistroModelo130& r) {
    // A fresh value replaces the whole record, so a new field needs only a default initializer to
    // be cleared here.
    r = RegistroModelo130{};
}

QString LineaModelo130(const RegistroModelo130& r, QStringList* errores) {
    TLineaAEAT l;
    // The builders work on the same l, so their text and errors are still there for Terminar after
    // the switch.
    switch (DisenoDe(r)) {
    case Diseno130::Anterior2007:
        LineaAnterior2007(r, l);
        break;
    case Diseno130::Ano2007:
        Linea2007(r, l);
        break;
    case Diseno130::Ano2008:
        Linea2008(r, l, false);
        break;
    case Diseno130::Ano2009:
        Linea2008(r, l, true);
        break;
    }
    return l.Terminar(errores);
}

void GenerarFicheroModelo130(RegistroModelo130& r) {
    GenerarFicheroDisenoAntiguo(r, LineaModelo130);
}

QString TextoModelo130_2015(const RegistroModelo130& r, QStringList* errores) {
    TLineaAEAT l;
    const QString periodo = CodigoPeriodo(r.Periodo, tpTrimestral);
    AbrirSobre(l, "130", r.Ejercicio, periodo);
    // Page columns are counted from the end of the envelope's opening part: p + 1 is the first
    // character of the page and p + 600 the last of its closing tag.
    const int p = kFinAUX;
    l.En(p + 1).Literal("<T13001000>").Blancos(1).Literal(TipoDeclaracion2015(r));
    l.En(p + 14).NIFDeclarante(r.NIF);
    l.En(p + 23).NombreDeclarante(r.NIF, r.RazonSocial, r.Nombre, 1, 60);
    l.En(p + 83).Texto(r.Nombre, 1, 20);
    l.En(p + 103).Entero(r.Ejercicio, 4, QStringLiteral("el ejercicio"));
    l.En(p + 107).Periodo(r.Periodo, tpTrimestral);
    // The boxes come from Casillas, not from the named amounts of the line designs, while the type
    // above still depends on AIngresar, Negativa and MarcaDeducir; the caller has to keep both
    // sets in agreement. A box takes 17 columns here, so box 19 starts at p + 415 and ends at p +
    // 431.
    for (int n = 1; n <= 19; ++n)
        l.En(p + 109 + 17 * (n - 1)).Importe(r.Casillas[n], 15, NombreCasilla(n));
    l.En(p + 432).ComplementariaEIBAN(r.Complementaria, r.Justificante, r.IBAN);
    l.En(p + 480).Blancos(96);
    l.En(p + 576).Blancos(13);
    l.En(p + 589).Literal("</T13001000>");
    l.En(p + 601).Literal(CierreSobre("130", r.Ejercicio, periodo));
    // This position is absolute while the others count from p, so a change to kFinAUX or to a
    // width in the page has to be matched here.
    l.En(947);
    return l.Terminar(errores);
}

void GenerarFicheroModelo130_2015(RegistroModelo130& r) {
    GenerarFicheroSobre(r, TextoModelo130_2015);
}
