/*
 * Builds the Model 190 return as fixed-position text: a line per detail record, a type-1 record
 * with the totals, a cover and the output file. The master record is the shared state:
 * GrabarRegistroDetalle190 adds to its count and totals and RegistroTipo1Modelo190 reads them, so
 * the details must be recorded before GenerarFicheroModelo190 runs. Linea holds the layout of a
 * detail for both LineaDetalle190, which returns the text, and GrabarRegistroDetalle190, which
 * records it. Errors of the lines and of the generation reach the master through AnadirError190.
 */
#include "output/Modelo190.h"

#include "output/FormatoFicheros.h"

#include <array>

namespace {

const QString kModelo = QStringLiteral("190");

// The width w counts the sign position but not the two decimals, so the field takes w + 2
// positions: with w = 12 the amount at 81 ends at 94 and the next field starts at 95.
Q_ALWAYS_INLINE void Signo(TLineaAEAT& l, double v, int w, TNombreCampo campo) {
    l.ImporteSigno(v, w, u' ', u'N', campo);
}

QString Digito(bool marca) {
    return marca ? QStringLiteral("1") : QStringLiteral("0");
}

// Positions 251 to 253: the children counted whole.
std::array<char16_t, 3> HijosPorEntero(const RegistroDetalle190& d) {
    // The key is trimmed and compared without regard to case, so " a" counts as A.
    const QStringView clave = QStringView(d.Clave).trimmed();
    const auto es = [&](const char16_t* letra) {
        return clave.compare(QStringView(letra), Qt::CaseInsensitive) == 0;
    };
    // Keys A, C and D count children with any subkey, B only with subkey 1 or 2. Another key gives
    // 000 whatever the flags say.
    const bool cuenta =
        es(u"A") || es(u"C") || es(u"D") || (es(u"B") && (d.Subclave == 1 || d.Subclave == 2));
    std::array<char16_t, 3> r = {u'0', u'0', u'0'};
    if (!cuenta)
        return r;
    // Each digit is 0 when there is no such child, 1 when the child is counted whole and 2 when it
    // is not. With one child under three, one other child and only the first flag set, n is 2 and
    // the result is 120.
    const int n = d.HijosMenores32003 + d.RestoHijos;
    const bool entero[3] = {d.ComputoEnteroHijo1, d.ComputoEnteroHijo2, d.ComputoEnteroHijo3};
    for (int i = 0; i < 3; ++i)
        r[i] = n < i + 1 ? u'0' : entero[i] ? u'1' : u'2';
    return r;
}

// Each field must end where the next one begins: the province takes two positions from 76, so the
// key goes at 78. A changed width means moving the positions that follow it.
void Linea(TLineaAEAT& l, const RegistroMaestro190& m, const RegistroDetalle190& d) {
    CabeceraTipo2(l, kModelo, m.Ejercicio, m.NIFRetenedor);
    // The tax id as it stands unless it has to change: no copy of it for each line.
    if (NIFPerceptor190Cambia(d.NIFPerceptor))
        PersonaTipo2(l, NIFPerceptor190(d.NIFPerceptor), d.NIFRepresentante, d.Nombre);
    else
        PersonaTipo2(l, d.NIFPerceptor, d.NIFRepresentante, d.Nombre);
    l.En(76).Entero(d.Provincia, 2, u"la provincia");
    l.En(78).Texto(d.Clave, 6, 1);
    l.En(79).Entero(d.Subclave, 2, u"la subclave");
    l.En(81);
    Signo(l, d.PercepcionDinero, 12, u"la percepción dineraria");
    l.En(95).Importe(d.RetencionDinero, 11, u"la retención");
    l.En(108);
    Signo(l, d.ValoracionEspecie, 12, u"la valoración en especie");
    l.En(122).Importe(d.EfectuadosEspecie, 11, u"el ingreso a cuenta efectuado");
    l.En(135).Importe(d.RepercutidosEspecie, 11, u"el ingreso a cuenta repercutido");
    l.En(148).Entero(d.EjercicioDevengo, 4, u"el ejercicio de devengo");
    l.En(152).Literal(Digito(d.CeutaoMelilla));
    const auto uno = [&](int v, TNombreCampo campo) { l.Entero(v, 1, campo); };
    const auto dos = [&](int v, TNombreCampo campo) { l.Entero(v, 2, campo); };
    // The Biscay layout shares positions 1 to 152 with the common one and then fills 153 to 250 in
    // its own way. It returns before the exercise is tested, so its line ends at 250 in every
    // exercise.
    if (m.TipoVizcaya) {
        l.En(153).Blancos(14);
        l.En(167);
        uno(d.Discapacidad, u"la discapacidad");
        l.En(168).Literal(QStringLiteral("000"));
        l.En(171).Importe(d.Reducciones, 11, u"las reducciones");
        // These amounts follow the one at 171 without a position of their own: three of 13
        // positions each run from 171 to 209, and the zeros start at 210.
        l.Importe(d.Gastos, 11, u"los gastos deducibles");
        l.Importe(d.Pensiones, 11, u"las pensiones compensatorias");
        l.En(210).Literal(QStringLiteral("0000000000000"));
        l.En(223).Literal(QStringLiteral("0000"));
        l.En(227);
        dos(d.Descendientes, u"los descendientes");
        l.En(229).Literal(QString(22, u'0'));
        l.En(251);
        return;
    }
    l.En(153).Entero(d.AnoNacimiento, 4, u"el año de nacimiento");
    l.En(157);
    uno(d.SituacionFamiliar, u"la situación familiar");
    l.En(158).Identificador(d.NIFConyuge, 2, 9, u"el N.I.F. del cónyuge");
    l.En(167);
    uno(d.Discapacidad, u"la discapacidad");
    uno(d.TipoRelacion, u"el tipo de relación");
    // From 2015 this mark is X or a blank, before that 1 or 0. The mark at 170 is 1 or 0 in every
    // exercise.
    l.En(169).Literal(m.Ejercicio >= 2015
                          ? (d.Movilidad2014 ? QStringLiteral("X") : QStringLiteral(" "))
                          : Digito(d.Movilidad2014));
    l.En(170).Literal(Digito(d.Movilidad));
    l.En(171).Importe(d.Reducciones, 11, u"las reducciones");
    l.En(184).Importe(d.Gastos, 11, u"los gastos deducibles");
    l.En(197).Importe(d.Pensiones, 11, u"las pensiones compensatorias");
    l.En(210).Importe(d.Anualidades, 11, u"las anualidades por alimentos");
    l.En(223);
    uno(d.HijosMenores32003, u"los hijos menores de 3 años");
    uno(d.HijosMenores3Ent, u"los hijos menores de 3 años por entero");
    dos(d.RestoHijos, u"el resto de hijos");
    dos(d.RestoHijosEnt, u"el resto de hijos por entero");
    // Six counts of two digits fill 229 to 240 and ten of one digit fill 241 to 250. Only the
    // order of the calls puts each count in its place, so they cannot be reordered.
    l.En(229);
    dos(d.HijosDisc3365, u"los hijos con discapacidad");
    dos(d.HijosDisc3365Ent, u"los hijos con discapacidad por entero");
    dos(d.HijosDisc3365Mov, u"los hijos con movilidad reducida");
    dos(d.HijosDisc3365MovEnt, u"los hijos con movilidad reducida por entero");
    dos(d.HijosDiscMas65, u"los hijos con discapacidad del 65%");
    dos(d.HijosDiscMas65Ent, u"los hijos con discapacidad del 65% por entero");
    l.En(241);
    uno(d.AscenMen, u"los ascendientes menores de 75 años");
    uno(d.AscenMenEnt, u"los ascendientes menores de 75 años por entero");
    uno(d.AscenMay, u"los ascendientes mayores de 75 años");
    uno(d.AscenMayEnt, u"los ascendientes mayores de 75 años por entero");
    uno(d.AscenDisc3365, u"los ascendientes con discapacidad");
    uno(d.AscenDisc3365Ent, u"los ascendientes con discapacidad por entero");
    uno(d.AscenDisc3365Mov, u"los ascendientes con movilidad reducida");
    uno(d.AscenDisc3365MovEnt,
        QStringLiteral("los ascendientes con movilidad reducida por entero"));
    uno(d.AscenDiscMas65, u"los ascendientes con discapacidad del 65%");
    uno(d.AscenDiscMas65Ent,
        QStringLiteral("los ascendientes con discapacidad del 65% por entero"));
    l.En(251);
    // Up to 2008 the line ends at position 250. Later ones go on to 500: three digits for the
    // children, one for the housing mark and 246 blanks.
    if (m.Ejercicio < 2009)
        return;
    const std::array<char16_t, 3> hijos = HijosPorEntero(d);
    l.Literal(QStringView(hijos.data(), hijos.size()));
    l.En(254).Literal(Digito(d.Vivienda));
    l.En(255).Blancos(246);
    l.En(501);
}

} // namespace

// The length test leaves alone a nine-character id that happens to begin with X0: X01234567L
// changes, X0123456L does not. The id is not trimmed and a lower-case x does not match.
bool NIFPerceptor190Cambia(const QString& nif) {
    return nif.size() == 10 && nif.startsWith(QStringLiteral("X0"));
}

// Skipping two characters and putting the X back drops only the zero, so X01234567L becomes
// X1234567L with the nine characters of a tax id.
QString NIFPerceptor190(const QString& nif) {
    if (NIFPerceptor190Cambia(nif))
        return u'X' + nif.mid(2);
    return nif;
}

// The limit handed over is kErrores190, not the 200 slots of the array, so raising it above 200
// would need a larger array.
void AnadirError190(RegistroMaestro190& m, const QString& texto) {
    m.Errores[PosicionErrorInformativa(m.NumeroErrores, kErrores190)] = texto;
}

// Puts back the defaults of every field, Fichero, count and totals included, so it belongs before
// AbrirFicheroModelo190 and never between two details.
void InicializarRegistroMaestro190(RegistroMaestro190& m) {
    m = RegistroMaestro190{};
}

void AbrirFicheroModelo190(RegistroMaestro190& m) {
    m.Fichero = std::make_shared<TFicheroDetalle>(kModelo);
}

void InicializarRegistroDetalle190(RegistroDetalle190& d) {
    d = RegistroDetalle190{};
}

// Both records are constant here, so asking for the text of a line leaves the count and the totals
// as they were.
QString LineaDetalle190(const RegistroMaestro190& m, const RegistroDetalle190& d,
                        QStringList* errores) {
    return TextoLineaDetalle(Linea, m, d, errores);
}

// The count and the totals advance even when the line brings errors. The count is of calls, not of
// people: a recipient recorded under two keys counts twice.
void GrabarRegistroDetalle190(RegistroMaestro190& m, const RegistroDetalle190& d) {
    // Read as a constant list: going through an empty one allocates nothing.
    const QStringList errores = GrabarLineaDetalle(Linea, m, d, d.NIFPerceptor, d.Nombre);
    for (const QString& e : errores)
        AnadirError190(m, e);
    ++m.TotalPerceptores;
    // Money of 1000.00 and kind valued at 200.00 add 1200.00 to the payments. RepercutidosEspecie
    // is written in the line but enters neither total.
    SumarTotal(m.TotalPercepciones, d.PercepcionDinero + d.ValoracionEspecie);
    SumarTotal(m.TotalRetenciones, d.RetencionDinero + d.EfectuadosEspecie);
}

QString RegistroTipo1Modelo190(const RegistroMaestro190& m, QStringList* errores) {
    TLineaAEAT l;
    const int e = m.Ejercicio;
    // Internet decides first and gives T; without it the exercise chooses between C, from 2009,
    // and P.
    const QChar soporte = m.Internet ? u'T' : e >= 2009 ? u'C' : u'P';
    CabeceraTipo1(l, kModelo, e, m.NIFRetenedor, m.Nombre, soporte, m.TelefonoContacto,
                  m.NombreContacto);
    DeclaracionTipo1(l,
                     e == 2006 ? QStringLiteral("1700000000000") : QStringLiteral("1900000000000"),
                     m.Complementaria, m.Sustitutiva, m.Anterior);
    l.En(136).Entero(m.TotalPerceptores, 9, QStringLiteral("el número de perceptores"));
    l.En(145);
    Signo(l, m.TotalPercepciones, 14, QStringLiteral("el importe total de las percepciones"));
    l.En(161).Importe(m.TotalRetenciones, 13,
                      QStringLiteral("el importe total de las retenciones"));
    l.En(176).Blancos(75);
    // The record grows from 250 to 500 positions in 2009, the same exercise in which the common
    // detail line does. Both tests must change together.
    if (e >= 2009)
        l.En(251).Blancos(250);
    l.En(e >= 2009 ? 501 : 251);
    return l.Terminar(errores);
}

void GenerarFicheroModelo190(RegistroMaestro190& m) {
    // Cleared first, so that a run that fails does not keep the mark of an earlier one.
    m.Listado = false;
    TGeneracionInformativa g = GeneracionImpresaDe(kModelo, m);
    g.TrasErroresKit = TGeneracionInformativa::Borrado::Intermedio;
    // The Biscay variant never runs the kit (but needs it before 2012 all the same).
    g.SinEjecutarKit = m.TipoVizcaya;
    // Built once g exists, because the errors of this record are collected inside it.
    g.Registro1 = RegistroTipo1Modelo190(m, &g.ErroresRegistro);
    PortadaImpresa(g, QStringLiteral("C.TXT"), [&](QStringList* e) {
        const TDatosPortada p = DatosPortada(kModelo, m, m.NIFRetenedor);
        return m.Ejercicio == 2006 ? PortadaLarga(p, e) : PortadaCorta(p, e);
    });
    const TResultadoInformativa r = GenerarInformativaDe(g, m, AnadirError190);
    // A file that was written and found correct still does not count as listed while NumeroErrores
    // is above zero.
    m.Listado = r.Escrito && r.Correcto && m.NumeroErrores == 0;
}
