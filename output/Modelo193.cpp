/*
 * Builds the Model 193 return: fixed-position detail lines, a type-1 record with their totals and
 * the output file, with no cover set up here. The master record links the steps: it is reset,
 * given its detail file, fed by GrabarRegistroDetalle193 and finally read by
 * GenerarFicheroModelo193, which needs the totals complete. From 2011 both kinds of record have
 * 500 positions instead of 250, and some runs of zeros become blanks.
 */
#include "output/Modelo193.h"

#include "output/FormatoFicheros.h"

namespace {

const QString kModelo = QStringLiteral("193");

void Linea(TLineaAEAT& l, const RegistroMaestro193& m, const RegistroDetalle193& d) {
    const bool desde2011 = m.Ejercicio >= 2011;
    CabeceraTipo2(l, kModelo, m.Ejercicio, m.NIFRetenedor);
    PersonaTipo2(l, d.NIFPerceptor, d.NIFRepresentante, d.Nombre);
    l.En(76).Blancos(1);
    l.En(77).Entero(d.Provincia, 2, QStringLiteral("la provincia"));
    l.En(79).Literal(QStringLiteral("0")).Blancos(12);
    l.En(92).Texto(d.ClavePercepcion, 6, 1);
    l.En(93).Entero(d.Naturaleza, 2, QStringLiteral("la naturaleza"));
    l.En(95).Literal(QStringLiteral("0")).Blancos(22);
    l.En(118).Entero(d.EjercicioDevengo, 4, QStringLiteral("el ejercicio de devengo"));
    l.En(122).Literal(d.EnEspecie ? QStringLiteral("2") : QStringLiteral("1"));
    const QString base = QStringLiteral("la base de retención");
    // The same base is written twice, here and at 152, and both fields must come from d.Base to
    // agree.
    l.En(123).Importe(d.Base, 11, base);
    l.En(136).Literal(desde2011 ? QStringLiteral("   ") : QStringLiteral("000"));
    l.En(139).Literal(QStringLiteral("0000000000000"));
    l.En(152).Importe(d.Base, 11, base);
    // Two whole digits and two decimals: the percentage takes positions 165 to 168 and the amount
    // withheld starts at 169.
    l.En(165).Importe(d.Porcentaje, 2, QStringLiteral("el porcentaje de retención"));
    l.En(169).Importe(d.Retencion, 11, QStringLiteral("la retención"));
    l.En(182).Literal(desde2011 ? Espacios(13) : QStringLiteral("0000000000000"));
    l.En(195).Blancos(13);
    // The S and 40 zeros make 41 positions, 208 to 248, so the closing blanks start at 249.
    l.En(208).Literal(QStringLiteral("S") + QString(8 + 8 + 12 + 12, u'0'));
    // 249 plus 252 blanks ends the line at 500; with 2 blanks it ends at 250.
    l.En(249).Blancos(desde2011 ? 252 : 2);
    l.En(desde2011 ? 501 : 251);
}

} // namespace

// The limit is also the size of the array, so both follow kErrores193.
void AnadirError193(RegistroMaestro193& m, const QString& texto) {
    m.Errores[PosicionErrorInformativa(m.NumeroErrores, kErrores193)] = texto;
}

// Fichero is reset with the rest, so the detail file has to be opened after this call.
void InicializarRegistroMaestro193(RegistroMaestro193& m) {
    m = RegistroMaestro193{};
}

void AbrirFicheroModelo193(RegistroMaestro193& m) {
    m.Fichero = std::make_shared<TFicheroDetalle>(kModelo);
}

void InicializarRegistroDetalle193(RegistroDetalle193& d) {
    d = RegistroDetalle193{};
}

QString LineaDetalle193(const RegistroMaestro193& m, const RegistroDetalle193& d,
                        QStringList* errores) {
    return TextoLineaDetalle(Linea, m, d, errores);
}

// A line with errors is counted and added like any other. The base goes into the total once,
// although the line carries it twice.
void GrabarRegistroDetalle193(RegistroMaestro193& m, const RegistroDetalle193& d) {
    // Read as a constant list: going through an empty one allocates nothing.
    const QStringList errores = GrabarLineaDetalle(Linea, m, d, d.NIFPerceptor, d.Nombre);
    for (const QString& e : errores)
        AnadirError193(m, e);
    ++m.TotalPerceptores;
    SumarTotal(m.TotalBases, d.Base);
    SumarTotal(m.TotalRetenciones, d.Retencion);
}

QString RegistroTipo1Modelo193(const RegistroMaestro193& m, QStringList* errores) {
    TLineaAEAT l;
    const bool desde2011 = m.Ejercicio >= 2011;
    CabeceraTipo1(l, kModelo, m.Ejercicio, m.NIFRetenedor, m.Nombre, u'T', m.TelefonoContacto,
                  m.NombreContacto);
    l.En(108).Literal(QStringLiteral("1930000000000"));
    l.En(121).Literal(m.Complementaria ? QStringLiteral("C") : QStringLiteral(" "));
    l.En(122).Literal(m.Sustitutiva ? QStringLiteral("S") : QStringLiteral(" "));
    l.En(123);
    // The number of the earlier return is written only with one of the two marks. Without them
    // Justificante is ignored and 13 zeros keep the next field at 136.
    if (m.Complementaria || m.Sustitutiva)
        l.Identificador(m.Justificante, 7, 13,
                        QStringLiteral("el justificante de la declaración anterior"));
    else
        l.Literal(QStringLiteral("0000000000000"));
    l.En(136).Entero(m.TotalPerceptores, 9, QStringLiteral("el número de perceptores"));
    l.En(145).Importe(m.TotalBases, 13, QStringLiteral("el importe total de las bases"));
    l.En(160).Importe(m.TotalRetenciones, 13,
                      QStringLiteral("el importe total de las retenciones"));
    const QString ceros(15, u'0');
    l.En(175).Literal(ceros);
    // Thirty positions either way, 190 to 219: blanks from 2011, two runs of 15 zeros before.
    l.En(190).Literal(desde2011 ? Espacios(30) : ceros + ceros);
    l.En(220).Literal(ceros).Literal(QStringLiteral("S"));
    l.En(236).Blancos(desde2011 ? 265 : 15);
    l.En(desde2011 ? 501 : 251);
    return l.Terminar(errores);
}

void GenerarFicheroModelo193(RegistroMaestro193& m) {
    m.Listado = false;
    TGeneracionInformativa g = GeneracionDe(kModelo, m);
    g.SiempreEnRuta = true;
    g.TrasErroresKit = TGeneracionInformativa::Borrado::Nada;
    g.Registro1 = RegistroTipo1Modelo193(m, &g.ErroresRegistro);
    const TResultadoInformativa r = GenerarInformativaDe(g, m, AnadirError193);
    // All three conditions are needed: written, correct and no error counted in the master.
    m.Listado = r.Escrito && r.Correcto && m.NumeroErrores == 0;
}
