#include "output/Modelo303.h"

#include "output/FormatoFicheros.h"
#include "output/ModelosIVA.h"

#include <QDate>

namespace {

QChar UnoDos(bool si) {
    return si ? u'1' : u'2';
}

// The checks of both designs, found after the text is built.
QStringList Comprobaciones(TiposdeIngreso ingreso, double aIngresar, const QString& cuenta,
                           const QString& faltaCuenta, TiposdePeriodo tipo, int periodo,
                           double aDevolver) {
    QStringList c;
    if (FaltanDatosBancarios(ingreso, aIngresar, cuenta))
        c << faltaCuenta;
    if (DevolucionFueraDePeriodo(tipo, periodo, aDevolver))
        c << kDevolucionFueraDePeriodo;
    return c;
}

// A valid yyyymmdd date.
bool FechaValida(int fecha) {
    return QDate(fecha / 10000, fecha / 100 % 100, fecha % 100).isValid();
}

QString TextoNoValido(const QString& campo, const QString& valor) {
    return QStringLiteral("%1 (%2) no es válido").arg(ElValorDe(campo), valor);
}

// --- Design of 2014 and later ---------------------------------------------------

// Boxes 2, 5, 8, 17, 20 and 23 of page 01 are percentages.
bool PorcentajePagina01(int casilla) {
    return casilla == 2 || casilla == 5 || casilla == 8 || casilla == 17 || casilla == 20 ||
           casilla == 23;
}

// The amounts of page 01 that the design from 2015 keeps unsigned (bases
// and quotas; the modifications 14, 15, 25, 26 and the regularisations 40
// to 46 carry their sign).
bool SinSigno2015(int casilla) {
    return (casilla >= 1 && casilla <= 13) || (casilla >= 16 && casilla <= 24) ||
           (casilla >= 28 && casilla <= 39);
}

QString Pagina01(const RegistroModelo303_2014& r, bool desde2015, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Literal("<T30301>");
    l.En(9).Literal(TipoDeclaracion303_2014(r));
    l.En(10).NIFDeclarante(r.NIF);
    l.En(19).NombreDeclarante(r.NIF, r.RazonSocial, r.Nombre, 7, 30);
    l.En(49).Texto(r.Nombre, 7, 15);
    l.En(64).Literal(UnoDos(r.RegDevolucion));
    if (desde2015)
        l.En(65).Entero(r.TipoSimplificado, 1, QStringLiteral("el tipo de régimen simplificado"));
    else
        l.En(65).Literal(UnoDos(r.Simplificado));
    l.En(66).Literal(UnoDos(r.Conjunta));
    // The date of the insolvency order and the kind of period belong to a
    // filer declared insolvent, who must give both; anyone else has blanks.
    l.En(67).Literal(UnoDos(r.Concurso));
    l.En(68);
    const QString fechaConcurso = QStringLiteral("la fecha del auto de concurso");
    const QString tipoConcurso = QStringLiteral("el tipo de periodo de concurso");
    if (!r.Concurso) {
        l.Blancos(9);
    } else {
        if (FechaValida(r.FechaConcurso)) {
            CampoFechaDMA(l, r.FechaConcurso, fechaConcurso);
        } else {
            l.Error(r.FechaConcurso == 0
                        ? TextoFalta(fechaConcurso)
                        : TextoNoValido(fechaConcurso, QString::number(r.FechaConcurso)));
            l.Blancos(8);
        }
        if (r.TipoConcurso == 1 || r.TipoConcurso == 2) {
            l.Entero(r.TipoConcurso, 1, tipoConcurso);
        } else {
            l.Error(r.TipoConcurso == 0
                        ? TextoFalta(tipoConcurso)
                        : TextoNoValido(tipoConcurso, QString::number(r.TipoConcurso)));
            l.Blancos(1);
        }
    }
    l.En(77).Literal(UnoDos(r.CriterioCaja));
    l.En(78).Literal(UnoDos(r.DestinatarioCaja));
    l.En(79).Literal(UnoDos(r.Prorrata));
    l.En(80).Literal(UnoDos(r.RevocaProrrata));
    l.En(81).Entero(r.Ejercicio, 4, QStringLiteral("el ejercicio"));
    l.En(85).Periodo(r.Periodo, r.TipodePeriodo);
    l.En(87);
    for (int n = 1; n <= 46; ++n) {
        if (PorcentajePagina01(n))
            CampoPorcentaje(l, r.Casillas[n], NombreCasilla(n));
        else if (desde2015 && SinSigno2015(n))
            CampoImporteSinSigno(l, r.Casillas[n], 15, NombreCasilla(n));
        else
            l.Importe(r.Casillas[n], 15, NombreCasilla(n));
    }
    l.En(797).Blancos(desde2015 ? 582 : 80).Blancos(13).Literal("</T30301>");
    l.En(desde2015 ? 1401 : 899);
    return l.Terminar(errores);
}

// The name of value v of activity a in the error texts.
QString NombreValor(int a, int v) {
    return QStringLiteral("el valor %1 de la actividad %2").arg(v).arg(a + 1);
}

// Values 8 to 26 of an activity: the even values 8 to 20 are quantities of
// 8 + 2 digits, value 24 a quantity of 1 + 2, value 25 a percentage.
void Valores8a26(TLineaAEAT& l, const RegistroModelo303_2014& r, int a) {
    for (int v = 8; v <= 26; ++v) {
        const double x = r.ImpModulos[a][v];
        if (v <= 20 && v % 2 == 0)
            CampoSinSigno(l, x, 8, 2, NombreValor(a, v));
        else if (v == 24)
            CampoSinSigno(l, x, 1, 2, NombreValor(a, v));
        else if (v == 25)
            CampoPorcentaje(l, x, NombreValor(a, v));
        else
            l.Importe(x, 15, NombreValor(a, v));
    }
}

// The block of 350 characters of activity a (0-based) from `desde`.
void BloqueActividad(TLineaAEAT& l, const RegistroModelo303_2014& r, int a, int desde) {
    l.En(desde).Entero(r.CodigoAgraria[a], 2,
                       QStringLiteral("el código de la actividad %1").arg(a + 1));
    l.En(desde + 2).Importe(r.ImpModulos[a][1], 15, NombreValor(a, 1));
    l.En(desde + 19);
    CampoSinSigno(l, r.ImpModulos[a][2], 1, 5, NombreValor(a, 2));
    l.En(desde + 25).Importe(r.ImpModulos[a][3], 15, NombreValor(a, 3));
    l.En(desde + 42);
    CampoPorcentaje(l, r.ImpModulos[a][4], NombreValor(a, 4));
    for (int v = 5; v <= 7; ++v)
        l.En(desde + 47 + 17 * (v - 5)).Importe(r.ImpModulos[a][v], 15, NombreValor(a, v));
    l.En(desde + 98).Texto(r.Epigrafe[a], 8, 4);
    l.En(desde + 102);
    Valores8a26(l, r, a);
    l.En(desde + 350);
}

// The agricultural block of 93 characters: values 27 to 33.
void BloqueAgrario(TLineaAEAT& l, const RegistroModelo303_2014& r, int a) {
    for (int v = 27; v <= 33; ++v) {
        if (v == 28)
            CampoSinSigno(l, r.ImpModulos[a][v], 1, 2, NombreValor(a, v));
        else if (v == 30)
            CampoPorcentaje(l, r.ImpModulos[a][v], NombreValor(a, v));
        else
            l.Importe(r.ImpModulos[a][v], 15, NombreValor(a, v));
    }
}

QChar MarcaEpigrafe(const QString& epigrafe) {
    const QString e = epigrafe.trimmed().toUpper();
    if (e.endsWith(u'A'))
        return u'1';
    if (e.endsWith(u'B'))
        return u'2';
    return u' ';
}

// Page 02 number `pagina` (0-based): activities 2·pagina + 1 and + 2.
QString Pagina02(const RegistroModelo303_2014& r, int pagina, bool desde2015,
                 QStringList* errores) {
    TLineaAEAT l;
    const bool primera = pagina == 0;
    const int a = 2 * pagina;
    l.En(1).Literal("<T30302>").Literal(primera ? " " : "C");
    BloqueActividad(l, r, a, 10);
    BloqueActividad(l, r, a + 1, 360);
    l.En(710).Importe(primera ? r.Casillas[47] : 0.0, 15, NombreCasilla(47));
    l.En(727);
    BloqueAgrario(l, r, a);
    l.En(820);
    BloqueAgrario(l, r, a + 1);
    l.En(913);
    for (int n = 48; n <= 58; ++n)
        l.Importe(primera ? r.Casillas[n] : 0.0, 15, NombreCasilla(n));
    l.En(1100);
    if (desde2015)
        l.Literal(MarcaEpigrafe(r.Epigrafe[a])).Literal(MarcaEpigrafe(r.Epigrafe[a + 1]));
    l.Blancos(desde2015 ? 590 : 90).Literal("</T30302>");
    l.En(desde2015 ? 1701 : 1199);
    return l.Terminar(errores);
}

QString Pagina03(const RegistroModelo303_2014& r, bool desde2015, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Literal("<T30303>");
    for (int n = 59; n <= 61; ++n)
        l.En(9 + 17 * (n - 59)).Importe(r.Casillas[n], 15, NombreCasilla(n));
    l.En(60).Importe(r.Casillas[64], 15, NombreCasilla(64));
    l.En(77);
    CampoPorcentaje(l, r.Casillas[65], NombreCasilla(65));
    for (int n = 66; n <= 71; ++n) {
        l.En(82 + 17 * (n - 66));
        if (desde2015 && n == 67) // what earlier periods left to carry
            CampoImporteSinSigno(l, r.Casillas[n], 15, NombreCasilla(n));
        else
            l.Importe(r.Casillas[n], 15, NombreCasilla(n));
    }
    l.En(184).Importe(r.Casillas[62], 15, NombreCasilla(62));
    l.Importe(r.Casillas[63], 15, NombreCasilla(63));
    l.En(218).Importe(r.Casillas[74], 15, NombreCasilla(74));
    l.Importe(r.Casillas[75], 15, NombreCasilla(75));
    l.En(252).Literal(r.Complementaria ? "X" : " ");
    l.En(253).Justificante(r.Complementaria, r.Justificante, 3);
    l.En(266).Literal(r.SinActividad ? "X" : " ");
    l.En(267).Texto(r.IBAN, 2, 24).Blancos(10);
    l.En(301);
    for (int k = 0; k < kActividades303; ++k) {
        CampoNumeroDeTexto(l, r.ClaveActividad[k], 1,
                           QStringLiteral("la clave de la actividad %1").arg(k + 1));
        l.Texto(r.EpiActividad[k], 8, 4);
    }
    l.En(331).Literal(r.MarcaActividad ? "X" : " ");
    for (int n = 80; n <= 88; ++n)
        l.En(332 + 17 * (n - 80)).Importe(r.Casillas[n], 15, NombreCasilla(n));
    l.En(485).Importe(r.Casillas[76], 15, NombreCasilla(76));
    l.Importe(r.Casillas[77], 15, NombreCasilla(77));
    l.En(519).Blancos(desde2015 ? 573 : 71).Literal("</T30303>");
    l.En(desde2015 ? 1101 : 599);
    return l.Terminar(errores);
}

// The "<VECTOR>" block of 2014: the pages that follow, by number of activities.
QString BloqueVector(int actividades) {
    QString paginas = QStringLiteral("00100010030001FIN");
    if (actividades > 4)
        paginas = QStringLiteral("001000100200030030001FIN");
    else if (actividades > 2)
        paginas = QStringLiteral("001000100200020030001FIN");
    else if (actividades > 0)
        paginas = QStringLiteral("001000100200010030001FIN");
    return "<VECTOR>" + RellenarEspacios(paginas, 300) + "</VECTOR>";
}

// --- Design before 2014 ---------------------------------------------------------

QString PaginaAnterior2014(const RegistroModelo303& r, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Literal("<T30301>").Blancos(1);
    l.En(10).Literal(TipoDeclaracion303(r));
    l.En(11).NIFDeclarante(r.NIF);
    l.En(20).NombreDeclarante(r.NIF, r.RazonSocial, r.Nombre, 7, 30);
    l.En(50).Texto(r.Nombre, 7, 15);
    l.En(65).Literal(UnoDos(r.DevMensual));
    l.En(66).Entero(r.Ejercicio, 4, QStringLiteral("el ejercicio"));
    l.En(70).Periodo(r.Periodo, r.TipodePeriodo);
    for (int g = 1; g <= 6; ++g) {
        l.En(72 + 39 * (g - 1)).Importe(r.Casillas[3 * g - 2], 15, NombreCasilla(3 * g - 2));
        CampoPorcentaje(l, r.Casillas[3 * g - 1], NombreCasilla(3 * g - 1));
        l.Importe(r.Casillas[3 * g], 15, NombreCasilla(3 * g));
    }
    for (int n = 19; n <= 38; ++n)
        l.En(306 + 17 * (n - 19)).Importe(r.Casillas[n], 15, NombreCasilla(n));
    l.En(646);
    CampoPorcentaje(l, r.Casillas[39], NombreCasilla(39));
    for (int n = 40; n <= 48; ++n)
        l.En(651 + 17 * (n - 40)).Importe(r.Casillas[n], 15, NombreCasilla(n));
    l.En(804).Importe(r.ACompensar, 15, QStringLiteral("el importe a compensar"));
    l.En(821).Literal(r.SinActividad ? "1" : "0");
    l.En(822).Importe(r.ADevolver, 15, QStringLiteral("el importe a devolver"));
    l.En(839).TextoSi(!ImporteCero(r.ADevolver), r.CCC, 3, 20);
    l.En(859).Literal(DigitoFormaPago(r.AIngresar, r.TipodeIngreso));
    l.En(860).Importe(r.AIngresar, 15, QStringLiteral("el importe a ingresar"));
    l.En(877).TextoSi(PagoConCuenta(r.AIngresar, r.TipodeIngreso), r.CCC, 3, 20);
    l.En(897).Literal(r.Complementaria ? "1" : "0");
    l.En(898).Justificante(r.Complementaria, r.NComplementaria, 7);
    l.En(911).Blancos(400);
    l.En(1311).Texto(r.Poblacion, 6, 16);
    l.En(1327).FechaFirma(r.FechaEmision, 6);
    l.En(1343).Literal("</T30301>");
    l.En(1352);
    return l.Terminar(errores);
}

} // namespace

// --- Declaration types ------------------------------------------------------------

namespace {

// The type of either design, first that applies: no activity "N"; a refund
// "D" and an amount carried forward "C" (the older design tests the carry
// first); a zero result "N", as the agency's designs type "sin actividad /
// resultado cero"; a payment "U" by direct debit, "I" otherwise.
QChar TipoResultado(bool sinActividad, double aCompensar, double aDevolver, double aIngresar,
                    TiposdeIngreso ingreso, bool compensarAntes) {
    const bool compensa = !ImporteCero(aCompensar);
    const bool devuelve = !ImporteCero(aDevolver);
    if (sinActividad)
        return u'N';
    if (compensa && (compensarAntes || !devuelve))
        return u'C';
    if (devuelve)
        return u'D';
    if (ImporteCero(aIngresar))
        return u'N';
    return ingreso == tiDomiciliacion ? u'U' : u'I';
}

} // namespace

QChar TipoDeclaracion303(const RegistroModelo303& r) {
    return TipoResultado(r.SinActividad, r.ACompensar, r.ADevolver, r.AIngresar, r.TipodeIngreso,
                         true);
}

QChar TipoDeclaracion303_2014(const RegistroModelo303_2014& r) {
    return TipoResultado(r.SinActividad, r.ACompensar, r.ADevolver, r.AIngresar, r.TipodeIngreso,
                         false);
}

// --- Writers ------------------------------------------------------------------------

void InicializarRegistroModelo303(RegistroModelo303& r) {
    r = RegistroModelo303{};
}

QString LineaModelo303(const RegistroModelo303& r, QStringList* errores) {
    return PaginaAnterior2014(r, errores);
}

void GenerarFicheroModelo303(RegistroModelo303& r) {
    const bool escribir = r.TipodeProceso == tpListado || r.TipodeProceso == tpInternet;
    GenerarLineaIVA(r, LineaModelo303, escribir,
                    Comprobaciones(r.TipodeIngreso, r.AIngresar, r.CCC, kFaltaCCC, r.TipodePeriodo,
                                   r.Periodo, r.ADevolver));
}

void InicializarRegistroModelo303_2014(RegistroModelo303_2014& r) {
    r = RegistroModelo303_2014{};
    r.TipodeIngreso = tiDomiciliacion;
}

QString TextoModelo303_2014(const RegistroModelo303_2014& r, QStringList* errores) {
    const bool desde2015 = r.Ejercicio >= 2015;
    const QString periodo = CodigoPeriodo(r.Periodo, r.TipodePeriodo);
    QStringList todos;
    QString texto = CabeceraSobre("303", r.Ejercicio, periodo) + BloqueAUX();
    if (!desde2015)
        texto += BloqueVector(r.NumActividades);
    QStringList e;
    texto += Pagina01(r, desde2015, &e);
    todos << e;
    if (r.NumActividades < 0 || r.NumActividades > kActividades303)
        todos << QStringLiteral("El número de actividades del régimen simplificado (%1) no es "
                                "válido: deben ser de 0 a %2")
                     .arg(r.NumActividades)
                     .arg(kActividades303);
    const int paginas02 = qBound(0, (r.NumActividades + 1) / 2, kActividades303 / 2);
    for (int p = 0; p < paginas02; ++p) {
        texto += Pagina02(r, p, desde2015, &e);
        todos << e;
    }
    texto += Pagina03(r, desde2015, &e);
    todos << e;
    texto += CierreSobre("303", r.Ejercicio, periodo);
    if (!desde2015)
        texto += "\r\n";
    if (errores)
        *errores = todos;
    return texto;
}

void GenerarFicheroModelo303_2014(RegistroModelo303_2014& r) {
    QStringList erroresTexto;
    const QString texto = TextoModelo303_2014(r, &erroresTexto);
    SalidaFicheroIVA(r, texto, erroresTexto, true,
                     Comprobaciones(r.TipodeIngreso, r.AIngresar, r.IBAN, kFaltaIBAN,
                                    r.TipodePeriodo, r.Periodo, r.ADevolver));
}
