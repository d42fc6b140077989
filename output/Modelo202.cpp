/*
 * Writes the Model 202 instalment return in the design that its exercise and period call for.
 * LineasModelo202 picks among the designs for RegistroModelo202 and returns one or two lines,
 * which GenerarFicheroModelo202 joins and sends out; RegistroModelo202_15 has its own path, where
 * TextoModelo202_15 puts both pages in one text. The small helpers write one kind of field each at
 * the current or a given position, so the page functions read as maps of positions. Errors are
 * collected while the text is built and travel with it to the output step.
 */
#include "output/Modelo202.h"

#include "common/Fechas.h"
#include "output/FormatoFicheros.h"
#include "output/CamposAEAT.h"

namespace {

const QString kCampoCNAE = QStringLiteral("el código CNAE");
const QString kCampoGravamen = QStringLiteral("el tipo de gravamen");

// The instalment: its digit and "P".
void Plazo(TLineaAEAT& l, int periodo) {
    // Only three instalments exist. Another number is reported as an error with width 2, the width
    // of the digit and the P it replaces.
    if (periodo < 1 || periodo > 3) {
        l.CampoErroneo(QStringLiteral("El periodo %1 no es válido").arg(periodo), 2);
        return;
    }
    l.Literal(QString::number(periodo) + u'P');
}

// The first day of the tax period as day, month and year digits.
void FechaInicio(TLineaAEAT& l, int fecha) {
    // The date comes as one integer and is split first; its parts take 2 + 2 + 4 positions, so
    // from 66 it ends at 73. The three parts share one field name in the error messages.
    int dia = 0, mes = 0, ano = 0;
    SepararFecha(fecha, dia, mes, ano);
    const QString campo = QStringLiteral("la fecha de inicio del periodo");
    l.Entero(dia, 2, campo).Entero(mes, 2, campo).Entero(ano, 4, campo);
}

QString NombrePorcentaje(int i) {
    return QStringLiteral("el porcentaje %1").arg(i);
}

// --- Designs up to 2014 -----------------------------------------------------------

QChar TipoDeclaracion(const RegistroModelo202& r) {
    // Up to 2007 the type is blank whatever the payment. After that TipoPorPago decides, with a
    // blank as its last argument in 2008 and 2009 and N from 2010.
    if (r.Ejercicio <= 2007)
        return u' ';
    return TipoPorPago(r.AIngresar, r.TipodeIngreso, r.Ejercicio <= 2009 ? u' ' : u'N');
}

// Payment kind of the pages: there is no "0".
QChar FormaPago(const RegistroModelo202& r) {
    // Any kind other than direct debit or account falls to 1, and the pages use that 1 to leave
    // the account out.
    switch (r.TipodeIngreso) {
    case tiDomiciliacion:
        return u'3';
    case tiCuenta:
        return u'2';
    default:
        return u'1';
    }
}

// Names the same two kinds for which FormaPago gives other than 1. A new payment kind with an
// account has to be added in both.
bool ConCuenta(const RegistroModelo202& r) {
    return r.TipodeIngreso == tiCuenta || r.TipodeIngreso == tiDomiciliacion;
}

// The box number is the index into Casillas, with no offset. The field takes 17 positions, 15
// whole and 2 decimals.
void Casilla(TLineaAEAT& l, const RegistroModelo202& r, int n) {
    l.Importe(r.Casillas[n], 15, NombreCasilla(n));
}
// Boxes `desde` to `hasta` of 17 positions from position `p`.
void Casillas(TLineaAEAT& l, const RegistroModelo202& r, int p, int desde, int hasta) {
    l.En(p);
    // Seven boxes from position 75 take 7 x 17 = 119 positions, so the next field starts at 194.
    for (int n = desde; n <= hasta; ++n)
        Casilla(l, r, n);
}
// Boxes in the order given, from position `p`.
void CasillasEnOrden(TLineaAEAT& l, const RegistroModelo202& r, int p,
                     std::initializer_list<int> orden) {
    l.En(p);
    // The list must follow the order of the page, since a box is placed only by its turn; its
    // number serves for the value and the error message.
    for (int n : orden)
        Casilla(l, r, n);
}
// Takes five positions, so the field after a percentage at 292 starts at 297. The index is that of
// Porcentajes, not a box number.
void Porcentaje(TLineaAEAT& l, const RegistroModelo202& r, int p, int i) {
    l.En(p).Porcentaje(r.Porcentajes[i], 3, NombrePorcentaje(i));
}

// One line of 970 positions. Boxes here have 13 positions instead of the 17 of the later pages, so
// the box helpers above do not serve for it.
QString LineaHasta2009(const RegistroModelo202& r, QStringList* errores) {
    TLineaAEAT l;
    CabeceraLineaAntigua(l, "202", TipoDeclaracion(r), r);
    DomicilioAntiguo(l, r);
    l.En(100).Texto(r.Telefono, 3, 9);
    l.En(109).Texto(r.Poblacion, 6, 20);
    l.En(129).Texto(r.Provincia, 6, 15);
    l.En(144).Entero(r.CodigoPostal, 5, QStringLiteral("el código postal"));
    l.En(149).Entero(r.Ejercicio, 4, kCampoEjercicio);
    l.En(153);
    Plazo(l, r.Periodo);
    for (int n = 1; n <= 4; ++n)
        l.En(155 + 13 * (n - 1)).Importe(r.Casillas[n], 11, NombreCasilla(n));
    l.En(207).Porcentaje(r.Casillas[5], 2, NombreCasilla(5));
    // Box 6 starts at 211 and box 22 at 211 + 13 x 16 = 419, which ends at 431, just before the
    // blanks.
    for (int n = 6; n <= 22; ++n)
        l.En(211 + 13 * (n - 6)).Importe(r.Casillas[n], 11, NombreCasilla(n));
    l.En(432).Blancos(16);
    // A number of an earlier return is enough to make this one complementary, even if the mark is
    // not set. A number of blanks does not count.
    const bool complementaria = r.Complementaria || !r.Justificante.trimmed().isEmpty();
    l.En(448).Justificante(complementaria, r.Justificante, 7);
    l.En(461).FechaFirma(r.FechaEmision, 0);
    // The payment marks follow the payment kind alone.
    l.En(477).Literal(r.TipodeIngreso == tiCuenta          ? " X"
                      : r.TipodeIngreso == tiDomiciliacion ? " D"
                                                           : "X ");
    l.En(479).Importe(r.AIngresar, 11, kCampoImporteIngresar);
    // The account is handed over with the condition, so the 20 positions belong to the field for
    // every payment kind.
    l.En(492).IdentificadorSi(ConCuenta(r), r.CCC, 3, 20, kCampoCCC);
    l.En(512).Blancos(100).Blancos(9).Blancos(350);
    l.En(971);
    return l.Terminar(errores);
}

// "<T20201>", a blank, the type, the tax id, the name (40), the exercise, the
// instalment and the first day of the period: positions 1 to 73 of the pages.
void CabeceraPagina01(TLineaAEAT& l, const RegistroModelo202& r) {
    l.En(1).Literal("<T20201>").Blancos(1).Literal(TipoDeclaracion(r));
    l.En(11).NIFDeclarante(r.NIF);
    l.En(20).Texto(r.RazonSocial, 7, 40);
    l.En(60).Entero(r.Ejercicio, 4, kCampoEjercicio);
    l.En(64);
    Plazo(l, r.Periodo);
    l.En(66);
    FechaInicio(l, r.FechaInicio);
}

// A single page of 1100 positions. Its percentages are the boxes 8, 21, 23 and 16 themselves, read
// from Casillas and not from Porcentajes, and they break the runs of amounts.
QString Pagina2010(const RegistroModelo202& r, QStringList* errores) {
    TLineaAEAT l;
    CabeceraPagina01(l, r);
    l.En(74).Marca(r.GranEmpresa);
    Casillas(l, r, 75, 1, 7);
    l.En(194).Porcentaje(r.Casillas[8], 3, NombreCasilla(8));
    // Boxes 20 to 23 were not placed by number: they stand between the lower ones, hence the
    // explicit lists.
    CasillasEnOrden(l, r, 199, {9, 10, 20});
    l.En(250).Porcentaje(r.Casillas[21], 3, NombreCasilla(21));
    CasillasEnOrden(l, r, 255, {11, 22});
    l.En(289).Porcentaje(r.Casillas[23], 3, NombreCasilla(23));
    Casillas(l, r, 294, 12, 15);
    l.En(362).Porcentaje(r.Casillas[16], 3, NombreCasilla(16));
    Casillas(l, r, 367, 17, 19);
    const QChar forma = FormaPago(r);
    l.En(418).Literal(forma);
    // An account is asked for with kinds 2 and 3 only.
    l.En(419).IdentificadorSi(forma != u'1', r.CCC, 3, 20, kCampoCCC);
    const bool complementaria = r.Complementaria || !r.Justificante.trimmed().isEmpty();
    l.En(439).Literal(complementaria ? "1" : "0");
    l.En(440).Justificante(complementaria, r.Justificante, 7);
    l.En(453).Blancos(16);
    l.En(469).Texto(r.PersonaContacto, 7, 100);
    l.En(569).Texto(r.TelefonoContacto, 3, 9);
    l.En(578).Blancos(9).Blancos(50).Blancos(13);
    l.En(650).Literal("0");
    l.En(651).Blancos(441);
    l.En(1092).Literal("</T20201>");
    l.En(1101);
    return l.Terminar(errores);
}

// Page 01 of the designs from the second period of 2012; `conNavieras` is
// the design from the third period of 2013, one position longer in its head.
QString Pagina01Desde2012(const RegistroModelo202& r, bool conNavieras, QStringList* errores) {
    TLineaAEAT l;
    CabeceraPagina01(l, r);
    l.En(74).Identificador(r.CNAE, 7, 4, kCampoCNAE);
    // Shifts the rest of the head by the position of the extra mark: the two marks at 78 and 79
    // move to 79 and 80.
    const int d = conNavieras ? 1 : 0;
    if (conNavieras)
        l.En(78).Marca(r.Navieras);
    l.En(78 + d).Marca(r.Reducida).Marca(r.Volumen);
    l.En(80 + d).Entero(r.Cooperativa, 1, QStringLiteral("la marca de cooperativa"));
    l.En(81 + d).Identificador(r.TipoGravamen, 7, 5, kCampoGravamen);
    l.En(86 + d).Entero(r.CifraNegocios, 1, QStringLiteral("la marca de cifra de negocios"));
    l.En(87 + d).Marca(r.Entidades);
    // The earlier design has boxes 1 to 26 in plain order, with the four percentages between the
    // runs, and ends at position 600.
    if (!conNavieras) {
        Casillas(l, r, 88, 1, 12);
        Porcentaje(l, r, 292, 1);
        Casillas(l, r, 297, 13, 15);
        Porcentaje(l, r, 348, 2);
        Casillas(l, r, 353, 16, 17);
        Porcentaje(l, r, 387, 3);
        Casillas(l, r, 392, 18, 21);
        Porcentaje(l, r, 460, 4);
        Casillas(l, r, 465, 22, 26);
        l.En(550).Blancos(42);
        l.En(592).Literal("</T20201>");
        l.En(601);
        return l.Terminar(errores);
    }
    // The later design slips boxes 27 to 32 in among the old ones. One more mark and six boxes add
    // 1 + 102 positions, the closing blanks lose 3, and the page grows by 100 to 700.
    CasillasEnOrden(l, r, 89, {1, 2, 3, 4, 5, 6, 27, 28, 7, 8, 29, 30, 9, 10, 11, 12});
    Porcentaje(l, r, 361, 1);
    CasillasEnOrden(l, r, 366, {31, 13, 14, 15});
    Porcentaje(l, r, 434, 2);
    Casillas(l, r, 439, 16, 17);
    Porcentaje(l, r, 473, 3);
    CasillasEnOrden(l, r, 478, {18, 32, 19, 20, 21});
    Porcentaje(l, r, 563, 4);
    Casillas(l, r, 568, 22, 26);
    l.En(653).Blancos(39);
    l.En(692).Literal("</T20201>");
    l.En(701);
    return l.Terminar(errores);
}

// Page 02 of the same designs: the later one carries the account (the IBAN)
// in 34 positions of mode 2, the earlier one in 20 of mode 3.
QString Pagina02Desde2012(const RegistroModelo202& r, bool conIBAN, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Literal("<T20202>").Blancos(1).Blancos(1);
    l.En(11).Blancos(22);
    // Same rule as in the other designs for this record: the mark or a number that is not blank.
    const bool complementaria = r.Complementaria || !r.Justificante.trimmed().isEmpty();
    l.En(33).Marca(complementaria);
    l.En(34).Justificante(complementaria, r.Justificante, 7);
    // Marks a return with nothing to pay, judged by the amount alone and not by the payment kind.
    l.En(47).Marca(ImporteCero(r.AIngresar));
    const QChar forma = FormaPago(r);
    l.En(48).Literal(forma);
    const int ancho = conIBAN ? 34 : 20;
    l.En(49).IdentificadorSi(forma != u'1', r.CCC, conIBAN ? 2 : 3, ancho,
                             conIBAN ? kCampoIBAN : kCampoCCC);
    // What follows the account is placed from its end: p is 83 with 34 positions and 69 with 20.
    const int p = 49 + ancho;
    l.En(p).Blancos(22);
    l.En(p + 22).Blancos(16);
    l.En(p + 38).Texto(r.PersonaContacto, 7, 100);
    l.En(p + 138).Texto(r.TelefonoContacto, 3, 9);
    l.En(p + 147).Blancos(9).Blancos(50).Blancos(13);
    // The filler absorbs the different starts: 83 + 219 + 390 = 692 and 69 + 219 + 304 = 592,
    // where the closing tag goes.
    l.En(p + 219).Blancos(conIBAN ? 390 : 304);
    const int fin = conIBAN ? 692 : 592;
    l.En(fin).Literal("</T20202>");
    l.En(fin + 9);
    return l.Terminar(errores);
}

// --- 2015 design -----------------------------------------------------------------

// Boxes of 17 positions in the order given from position `p`; from 2016
// boxes 9, 43 and 33 are written blank.
void CasillasEnOrden15(TLineaAEAT& l, const RegistroModelo202_15& r, int p,
                       std::initializer_list<int> orden) {
    l.En(p);
    for (int n : orden) {
        // The blanks have the width of a box, so the boxes after them stay in place. Any value
        // left in these three boxes is not written.
        if (r.Ejercicio >= 2016 && (n == 9 || n == 43 || n == 33))
            l.Blancos(17);
        else
            l.Importe(r.Casillas[n], 15, NombreCasilla(n));
    }
}

// The value comes from index i, while casilla is the box number used in the error message: index 1
// is box 17, 2 is 21, 3 is 24 and 4 is 29.
void Porcentaje15(TLineaAEAT& l, const RegistroModelo202_15& r, int p, int i, int casilla) {
    l.En(p).Porcentaje(r.Porcentajes[i], 3, NombreCasilla(casilla));
}

} // namespace

void InicializarRegistroModelo202(RegistroModelo202& r) {
    r = RegistroModelo202{};
}

void InicializarRegistroModelo202_15(RegistroModelo202_15& r) {
    r = RegistroModelo202_15{};
}

QStringList LineasModelo202(const RegistroModelo202& r, QStringList* errores) {
    QStringList e1, e2;
    QStringList lineas;
    // The order of the tests matters, as each assumes the earlier ones failed. The first period of
    // 2012 still uses the single page, the second starts the two-page design.
    if (r.Ejercicio <= 2009) {
        lineas << LineaHasta2009(r, &e1);
    } else if (r.Ejercicio <= 2011 || (r.Ejercicio == 2012 && r.Periodo == 1)) {
        lineas << Pagina2010(r, &e1);
    } else {
        // True from the third period of 2013. It goes to both pages, so the shipping mark and the
        // IBAN always come in together.
        const bool ultimo = r.Ejercicio >= 2014 || (r.Ejercicio == 2013 && r.Periodo == 3);
        lineas << Pagina01Desde2012(r, ultimo, &e1) << Pagina02Desde2012(r, ultimo, &e2);
    }
    // The list of the caller is replaced, not added to, with the errors of page 01 before those of
    // page 02.
    if (errores)
        *errores = e1 + e2;
    return lineas;
}

void GenerarFicheroModelo202(RegistroModelo202& r) {
    QStringList erroresLineas;
    const QStringList lineas = LineasModelo202(r, &erroresLineas);
    // Keeps only the last line: page 02 in the two-page designs. Every branch of LineasModelo202
    // adds a line, so the list is never empty here.
    r.LineaModelo = lineas.last();
    TSalidaDisenoAntiguo s = SalidaDeRegistro(r, r.CCC);
    // From 2013 every kind is the presentation file with its checks.
    if (r.Ejercicio >= 2013)
        s.Tipo = tpInternet;
    // The line break goes between the pages only; none follows the last one.
    SalidaDisenoAntiguo(lineas.join("\r\n"), erroresLineas, s, r.NumeroErrores, r.Errores,
                        r.Listado);
}

QString TextoModelo202_15(const RegistroModelo202_15& r, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Literal("<T20201>").Blancos(1).Literal(TipoPorPago(r.AIngresar, r.TipodeIngreso, u'N'));
    l.En(11).NIFDeclarante(r.NIF);
    l.En(20).Texto(r.RazonSocial, 7, 60);
    l.En(80).Blancos(20);
    l.En(100).Entero(r.Ejercicio, 4, kCampoEjercicio);
    l.En(104);
    Plazo(l, r.Periodo);
    l.En(106);
    FechaInicio(l, r.FechaInicio);
    l.En(114).Identificador(r.CNAE, 7, 4, kCampoCNAE);
    l.En(118);
    // Marks 1 to 6 have a position each, 118 to 123.
    for (int i = 1; i <= 6; ++i)
        l.Marca(r.Marcas[i]);
    // Marks 7 and 8 share one digit, and so do 9 to 11 at position 130. If more than one is set,
    // the lowest index wins; with none the digit is 0.
    l.En(124).Literal(r.Marcas[7] ? "1" : r.Marcas[8] ? "2" : "0");
    l.En(125).Identificador(r.TipoGravamen, 7, 5, kCampoGravamen);
    l.En(130).Literal(r.Marcas[9] ? "1" : r.Marcas[10] ? "2" : r.Marcas[11] ? "3" : "0");
    l.En(131).Marca(r.Marcas[12]);
    // Twenty boxes of 17 positions run from 132 to 471, so the percentage goes at 472.
    CasillasEnOrden15(l, r, 132,
                      {1, 2, 3, 4, 5, 6, 36, 37, 7, 8, 38, 39, 9, 43, 13, 44, 14, 45, 46, 16});
    Porcentaje15(l, r, 472, 1, 17);
    CasillasEnOrden15(l, r, 477, {47, 40, 48, 49, 18});
    l.En(562).Blancos(130);
    l.En(692).Literal("</T20201>");
    l.En(701);

    // Page 02 follows in the same text.
    const int p = 700;
    l.En(p + 1).Literal("<T20202>").Blancos(1);
    CasillasEnOrden15(l, r, p + 10, {19, 20});
    Porcentaje15(l, r, p + 44, 2, 21);
    CasillasEnOrden15(l, r, p + 49, {22, 23});
    Porcentaje15(l, r, p + 83, 3, 24);
    CasillasEnOrden15(l, r, p + 88, {25, 50, 42, 51, 52, 26, 27, 28});
    Porcentaje15(l, r, p + 224, 4, 29);
    CasillasEnOrden15(l, r, p + 229, {30, 31, 32, 33, 34});
    l.En(p + 314).Blancos(1).Blancos(22);
    l.En(p + 337).Literal(QString(17, u'0')).Literal(QString(17, u'0'));
    // In this design only the mark makes the return complementary; a number in Justificante does
    // not set it.
    l.En(p + 371).Marca(r.Complementaria);
    l.En(p + 372).Justificante(r.Complementaria, r.Justificante, 7);
    l.En(p + 385).Identificador(r.IBAN, 2, 24, kCampoIBAN);
    l.En(p + 409).Blancos(10).Blancos(160).Blancos(13);
    l.En(p + 592).Literal("</T20202>");
    l.En(p + 601);
    // Written without a line end from 2015; an earlier year keeps one.
    if (r.Ejercicio < 2015)
        l.FinDeLinea();
    return l.Terminar(errores);
}

void GenerarFicheroModelo202_15(RegistroModelo202_15& r) {
    QStringList erroresTexto;
    const QString texto = TextoModelo202_15(r, &erroresTexto);
    // Any amount to pay needs the account: box 34, or the amount of box 3
    // that the window takes when box 34 stays at zero.
    const bool aPagar = !ImporteCero(r.Casillas[34]) || !ImporteCero(r.AIngresar);
    const QString bancario = aPagar && r.IBAN.trimmed().isEmpty() ? kFaltaIBAN : QString();
    // The missing account travels apart from the errors of the text, as an empty string when there
    // is nothing to report.
    SalidaSobre(texto, erroresTexto, r.RutaInternet, r.NombreFichero, bancario, r.NumeroErrores,
                r.Errores, r.Listado);
}
