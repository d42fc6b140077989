/*
 * Builds the records of model 180 and checks them while they are recorded.
 * GrabarRegistroDetalle180 stores one type-2 line, adds it to the totals of the master and notes
 * its errors there; GenerarFicheroModelo180 then builds the type-1 record from those totals and
 * has the file produced. The master is the shared state, so it must be initialised first, then
 * opened, then given its details, and generated last. Both record types change at 2014, from 250
 * to 500 characters.
 */
#include "output/Modelo180.h"

#include "output/FormatoFicheros.h"
#include "common/Identificadores.h"
#include "common/Numeros.h"

#include <cmath>

namespace {

const QString kModelo = QStringLiteral("180");

void Linea(TLineaAEAT& l, const RegistroMaestro180& m, const RegistroDetalle180& d) {
    CabeceraTipo2(l, kModelo, m.Ejercicio, m.NIFRetenedor);
    PersonaTipo2(l, d.NIFPerceptor, d.NIFRepresentante, d.Nombre);
    l.En(76).Entero(d.Provincia, 2, QStringLiteral("la provincia"));
    // "2" marks income in kind and "1" the rest.
    l.En(78).Literal(d.EnEspecie ? QStringLiteral("2") : QStringLiteral("1"));
    // The 12 includes the place of the sign, a blank or "N" for a negative base, and two decimals
    // follow, so the field takes 14 columns, 79 to 92.
    l.En(79).ImporteSigno(d.Base, 12, u' ', u'N', QStringLiteral("la base de retención"));
    l.En(93).Importe(d.Porcentaje, 2, QStringLiteral("el porcentaje de retención"));
    l.En(97).Importe(d.Retencion, 11, QStringLiteral("la retención"));
    l.En(110).Entero(d.EjercicioDevengo, 4, QStringLiteral("el ejercicio de devengo"));
    // Before 2014 the line ends at 250 without the property. RegistroTipo1Modelo180 splits at the
    // same year, and the two must move together or the records of one file would differ in length.
    if (m.Ejercicio < 2014) {
        l.En(114).Blancos(137);
        l.En(251);
        return;
    }
    l.En(114).Entero(d.Situacion, 1, QStringLiteral("la situación del inmueble"));
    l.En(115).Texto(d.Catastral, 7, 20);
    l.En(135).Texto(d.TipoVia, 6, 5);
    l.En(140).Texto(d.Domicilio, 7, 50);
    l.En(190).Texto(d.Numeracion, 7, 3);
    // The house number is kept as text in the record but is a numeric field in the line, hence the
    // conversion.
    l.En(193).Entero(TextoaEntero(d.Numero), 5, QStringLiteral("el número"));
    l.En(198).Texto(d.Calificador, 7, 3).Texto(d.Bloque, 7, 3).Texto(d.Portal, 7, 3);
    l.En(207).Texto(d.Escalera, 7, 3).Texto(d.Piso, 7, 3).Texto(d.Puerta, 7, 3);
    l.En(216).Texto(d.Complemento, 7, 40);
    l.En(256).Texto(d.Poblacion, 6, 30);
    l.En(286).Texto(d.Municipio, 6, 30);
    l.En(316).Entero(d.CodMunicipio, 5, QStringLiteral("el código de municipio"));
    l.En(321).Entero(d.ProvinciaInm, 2, QStringLiteral("la provincia del inmueble"));
    l.En(323).Entero(d.Postal, 5, QStringLiteral("el código postal"));
    l.En(328).Blancos(173);
    l.En(501);
}

// The two rates a declaration of the exercise may carry, in hundredths.
struct TTiposRetencion180 {
    // Whole hundredths, so 10.5% is 1050 and can be compared exactly, which a double would not
    // guarantee.
    std::array<qint64, 2> Centesimas;
    QString Texto;
};

TTiposRetencion180 TiposRetencion180(int ejercicio) {
    // The general rate of each exercise and, before 2015 and from 2016, the
    // half rate of Ceuta and Melilla; 2015 changed the general rate in July.
    if (ejercicio <= 2014)
        return {{1050, 2100}, QStringLiteral("10.5% o 21%")};
    if (ejercicio == 2015)
        return {{1950, 2000}, QStringLiteral("19.5% o 20%")};
    return {{950, 1900}, QStringLiteral("9.5% o 19%")};
}

void ComprobarLinea(RegistroMaestro180& m, const RegistroDetalle180& d) {
    // Problems are only noted in the master, under the recipient's id and name. The line has been
    // recorded by then, so nothing here takes it back.
    const auto error = [&](const QString& texto) {
        AnadirError180(m, texto, d.NIFPerceptor, d.Nombre);
    };
    // The representative's id alone is enough, for a recipient without one.
    if (d.NIFPerceptor.trimmed().isEmpty() && d.NIFRepresentante.trimmed().isEmpty())
        error(QStringLiteral("N.I.F. del perceptor obligatorio"));
    // Zero counts as not given. The test starts in the year in which Linea begins to write the
    // property.
    if (m.Ejercicio >= 2014 && d.Situacion == 0)
        error(QStringLiteral("La situación del inmueble es obligatoria"));
    if (d.Provincia == 0)
        error(QStringLiteral("Código de Provincia obligatorio"));
    // The rates are compared as the two decimals the file carries.
    const qint64 centesimas = std::llround(d.Porcentaje * 100);
    const TTiposRetencion180 tipos = TiposRetencion180(m.Ejercicio);
    // Either rate is accepted whatever the province. In 2014 a rate of 20.996 rounds to 2100 and
    // passes, while 20 gives 2000 and is an error.
    if (centesimas != tipos.Centesimas[0] && centesimas != tipos.Centesimas[1])
        error(QStringLiteral("Porcentaje de retención o ingreso a cuenta incorrecto. Debe ser ") + tipos.Texto);
}

} // namespace

void AnadirError180(RegistroMaestro180& m, const QString& texto, const QString& nif,
                    const QString& nombre) {
    // One index serves the three arrays, so an error, its id and its name stay side by side. The
    // count and the limit are left to PosicionErrorInformativa.
    const int i = PosicionErrorInformativa(m.NumeroErrores, kErrores180);
    m.Errores[i] = texto;
    m.NIFErrores[i] = nif;
    m.NombreErrores[i] = nombre;
}

void InicializarRegistroMaestro180(RegistroMaestro180& m) {
    // This also drops the detail file held in Fichero, so it has to come before
    // AbrirFicheroModelo180.
    m = RegistroMaestro180{};
}

void AbrirFicheroModelo180(RegistroMaestro180& m) {
    m.Fichero = std::make_shared<TFicheroDetalle>(kModelo);
}

void InicializarRegistroDetalle180(RegistroDetalle180& d) {
    d = RegistroDetalle180{};
}

QString LineaDetalle180(const RegistroMaestro180& m, const RegistroDetalle180& d,
                        QStringList* errores) {
    return TextoLineaDetalle(Linea, m, d, errores);
}

namespace {

// The perceptor's id, checked as the other informative returns check
// theirs: one given must be a valid N.I.F.
void ComprobarIdentificadores(RegistroMaestro180& m, const RegistroDetalle180& d) {
    QString nif = d.NIFPerceptor.trimmed();
    QString mensaje;
    // A true result from ValidarNIF is taken as a failure, with the reason in mensaje. An empty id
    // is passed over here; ComprobarLinea deals with it from 2012.
    if (!nif.isEmpty() && ValidarNIF(nif, mensaje))
        AnadirError180(m, QStringLiteral("N.I.F. del perceptor incorrecto: %1").arg(mensaje),
                       d.NIFPerceptor, d.Nombre);
}

} // namespace

void GrabarRegistroDetalle180(RegistroMaestro180& m, const RegistroDetalle180& d) {
    // Read as a constant list: going through an empty one allocates nothing.
    const QStringList errores = GrabarLineaDetalle(Linea, m, d, d.NIFPerceptor, d.Nombre);
    for (const QString& e : errores)
        AnadirError180(m, e, d.NIFPerceptor, d.Nombre);
    // This counts recorded lines, not different people: a recipient with two lines adds two. Lines
    // with errors also enter the count and the totals.
    ++m.TotalPerceptores;
    SumarTotal(m.TotalBases, d.Base);
    SumarTotal(m.TotalRetenciones, d.Retencion);
    ComprobarIdentificadores(m, d);
    // The presence and rate checks apply from 2012, whereas the id is checked in any year.
    if (m.Ejercicio >= 2012)
        ComprobarLinea(m, d);
}

QString RegistroTipo1Modelo180(const RegistroMaestro180& m, QStringList* errores) {
    TLineaAEAT l;
    const int e = m.Ejercicio;
    CabeceraTipo1(l, kModelo, e, m.NIFRetenedor, m.Nombre, m.Internet ? u'T' : u'P',
                  m.TelefonoContacto, m.NombreContacto);
    DeclaracionTipo1(l,
                     e < 2014 ? QStringLiteral("1670000000000") : QStringLiteral("1800000000000"),
                     m.Complementaria, m.Sustitutiva, m.Anterior);
    // The totals are read as they stand, so every detail must have been recorded before this
    // record is built.
    l.En(136).Entero(m.TotalPerceptores, 9, QStringLiteral("el número de perceptores"));
    l.En(145).ImporteSigno(m.TotalBases, 14, u' ', u'N',
                           QStringLiteral("el importe total de las bases"));
    l.En(161).Importe(m.TotalRetenciones, 13,
                      QStringLiteral("el importe total de las retenciones"));
    const int largo = e < 2014 ? 250 : 500;
    // The fields before this end at 175, so 75 blanks complete a record of 250 and 325 one of 500.
    l.En(176).Blancos(largo - 175);
    l.En(largo + 1);
    return l.Terminar(errores);
}

void GenerarFicheroModelo180(RegistroMaestro180& m) {
    // Cleared first so that the early return below leaves it false.
    m.Listado = false;
    TGeneracionInformativa g = GeneracionImpresaDe(kModelo, m);
    g.TrasErroresKit = TGeneracionInformativa::Borrado::Intermedio;
    g.Registro1 = RegistroTipo1Modelo180(m, &g.ErroresRegistro);
    PortadaImpresa(g, QStringLiteral("CAR180.TXT"), [&](QStringList* e) {
        return PortadaLarga(DatosPortada(kModelo, m, m.NIFRetenedor), e);
    });
    // The lambda gives the two-argument form needed here; AnadirError180 has four parameters, and
    // default arguments are lost when a function is passed as a value.
    const auto anadir = [](RegistroMaestro180& r, const QString& e) { AnadirError180(r, e); };
    const TResultadoInformativa r = GenerarInformativaDe(g, m, anadir);
    if (!r.Escrito)
        return;
    // The file is already written at this point, so a contact error does not stop it but still
    // keeps Listado false through NumeroErrores.
    ComprobarContacto(m, 2012, anadir);
    m.Listado = r.Correcto && m.NumeroErrores == 0;
}
