/*
 * Writes the 349 statement as fixed-width records and keeps its totals. The master is reset first
 * and its detail file opened next; then GrabarRegistroDetalle349 is called for each operation or
 * rectification, which writes the line, adds it to the master's counts and sums and, from 2013,
 * checks its data. GenerarFicheroModelo349 comes last, because the type-1 record carries those
 * totals. Errors from all these steps gather in the master, and a single one is enough to keep
 * Listado false.
 */
#include "output/Modelo349.h"

#include "output/FormatoFicheros.h"

#include <initializer_list>

namespace {

const QString kModelo = QStringLiteral("349");

// Amounts of the detail line take 13 columns in this format, as the steps from 134 to 147 and from
// 153 to 179 (two amounts) show.
void Signo(TLineaAEAT& l, double v, const QString& campo) {
    l.ImporteSigno(v, 11, u'0', u'N', campo);
}

void Linea(TLineaAEAT& l, const RegistroMaestro349& m, const RegistroDetalle349& d) {
    CabeceraTipo2(l, kModelo, m.Ejercicio, m.NIFDeclarante);
    l.En(18).Blancos(58);
    l.En(76).Texto(d.OpPais, 2, 2);
    l.En(78).Identificador(NIFOperador349(d), 2, 15, QStringLiteral("el N.I.F. del operador"));
    l.En(93).Texto(d.OpNombre, 6, 40);
    l.En(133).Texto(d.OpClave, 6, 1);
    const QString base = QStringLiteral("la base imponible");
    // An ordinary operation has its base at 134 and nothing after it. A rectification leaves those
    // 13 columns blank and gives the year, the period, the corrected base and the base declared
    // before, from 147 to 178.
    if (!d.Rectificativa) {
        l.En(134);
        Signo(l, d.OpBI, base);
        l.En(147);
    } else {
        l.En(134).Blancos(13);
        l.En(147).Entero(d.RecEje, 4, QStringLiteral("el ejercicio rectificado"));
        l.En(151).Literal(RellenarEspacios(d.RecPer, 2));
        l.En(153);
        Signo(l, d.OpBI, QStringLiteral("la base imponible rectificada"));
        Signo(l, d.RecBI, QStringLiteral("la base imponible declarada anteriormente"));
        l.En(179);
    }
    // Records grew from 250 to 500 characters in 2010. The filler is worked out from the current
    // length, as the two kinds of line end at different columns: 146 or 178.
    const int largo = m.Ejercicio >= 2010 ? 500 : 250;
    l.Blancos(largo - l.Longitud());
    l.En(largo + 1);
}

// One row of the length table: country codes parted by spaces and the lengths they accept.
// numericos only picks the wording of the message; the characters themselves are not checked.
struct LongitudPais {
    const char* paises;
    std::initializer_list<int> longitudes;
    bool numericos;
};

} // namespace

QString NIFOperador349(const RegistroDetalle349& d) {
    // Drops the first two characters only when they repeat the operator's own country, in either
    // case: with FR, "fr12345678901" becomes "12345678901". Any other beginning is part of the id
    // and stays.
    if (!d.OpPais.isEmpty() && d.OpNif.left(2).compare(d.OpPais, Qt::CaseInsensitive) == 0)
        return d.OpNif.mid(2);
    return d.OpNif;
}

QString ComprobarNIFOperador349(const RegistroDetalle349& d) {
    static const LongitudPais kTabla[] = {
        {"AT CY", {9}, false},
        {"FR", {11}, false},
        {"NL", {12}, false},
        {"GB", {5, 9, 12}, false},
        {"DK SI FI HU LU MT", {8}, true},
        {"DE EE EL PT", {9}, true},
        {"BE PL SK", {10}, true},
        {"IT LV", {11}, true},
        {"SE", {12}, true},
        {"BG", {9, 10}, true},
        {"IE", {8, 9}, true},
        {"LT", {9, 12}, true},
        {"CZ", {8, 9, 10}, true},
    };
    const QString pais = d.OpPais.trimmed().toUpper();
    const QString nif = NIFOperador349(d);
    const QString inicio =
        QStringLiteral("Línea %1. %2. N.I.F. incorrecto. Debe contener ").arg(d.Linea).arg(nif);
    // Kept out of the table because it accepts a range of lengths and not a short list.
    if (pais == u"RO")
        return nif.size() >= 2 && nif.size() <= 20
                   ? QString()
                   : inicio + QStringLiteral("entre 2 y 20 caracteres numéricos");
    for (const LongitudPais& p : kTabla) {
        // Splitting compares whole codes, so an empty country matches no row. A country found in
        // no row passes without a check.
        if (!QString::fromLatin1(p.paises).split(u' ').contains(pais))
            continue;
        QStringList textos;
        for (int n : p.longitudes) {
            if (nif.size() == n)
                return {};
            textos << QString::number(n);
        }
        // Joins the lengths as a Spanish list: a GB id of 10 characters gets "5, 9 ó 12
        // caracteres". The branches cover up to three lengths; a row with four would need one
        // more.
        QString lista = textos.last();
        if (textos.size() == 2)
            lista = textos[0] + QStringLiteral(" ó ") + textos[1];
        else if (textos.size() == 3)
            lista =
                textos[0] + QStringLiteral(", ") + textos[1] + QStringLiteral(" ó ") + textos[2];
        return inicio + lista +
               (p.numericos ? QStringLiteral(" caracteres numéricos")
                            : QStringLiteral(" caracteres"));
    }
    return {};
}

void AnadirError349(RegistroMaestro349& m, const QString& texto, const QString& nif,
                    const QString& pais) {
    // One index serves the three arrays, which keeps a message together with its tax id and
    // country.
    const int i = PosicionErrorInformativa(m.NumeroErrores, kErrores349);
    m.Errores[i] = texto;
    m.NIFErrores[i] = nif;
    m.PaisErrores[i] = pais;
}

// Also drops the master's hold on its detail file, so it has to run before AbrirFicheroModelo349,
// not after.
void InicializarRegistroMaestro349(RegistroMaestro349& m) {
    m = RegistroMaestro349{};
}

void AbrirFicheroModelo349(RegistroMaestro349& m) {
    m.Fichero = std::make_shared<TFicheroDetalle>(kModelo);
}

void InicializarRegistroDetalle349(RegistroDetalle349& d) {
    d = RegistroDetalle349{};
}

QString LineaDetalle349(const RegistroMaestro349& m, const RegistroDetalle349& d,
                        QStringList* errores) {
    return TextoLineaDetalle(Linea, m, d, errores);
}

void GrabarRegistroDetalle349(RegistroMaestro349& m, const RegistroDetalle349& d) {
    const QString nif = NIFOperador349(d);
    // Read as a constant list: going through an empty one allocates nothing.
    const QStringList errores = GrabarLineaDetalle(Linea, m, d, nif, d.OpNombre);
    for (const QString& e : errores)
        AnadirError349(m, e, nif, d.OpPais);
    // The line counts towards the totals even if it had errors. A rectification adds its corrected
    // base, OpBI, to a sum of its own; RecBI enters neither sum.
    if (d.Rectificativa) {
        ++m.Rectificaciones;
        SumarTotal(m.BIRectificaciones, d.OpBI);
    } else {
        ++m.Operaciones;
        SumarTotal(m.BaseImponible, d.OpBI);
    }
    // The checks below start with 2013. They only add errors: the line has already been counted.
    if (m.Ejercicio < 2013)
        return;
    const QString longitud = ComprobarNIFOperador349(d);
    if (!longitud.isEmpty())
        AnadirError349(m, longitud, nif, d.OpPais);
    // ImporteCero lets through a tiny negative left by rounding.
    if (d.OpBI < 0 && !ImporteCero(d.OpBI))
        AnadirError349(m, QStringLiteral("La Base Imponible no puede ser negativa"), nif, d.OpPais);
    if (d.Rectificativa && (d.RecEje == 0 || d.RecPer.trimmed().isEmpty()))
        AnadirError349(m, QStringLiteral("Faltan datos en la línea de rectificación"), nif,
                       d.OpPais);
}

QString RegistroTipo1Modelo349(const RegistroMaestro349& m, QStringList* errores) {
    TLineaAEAT l;
    const bool desde2010 = m.Ejercicio >= 2010;
    CabeceraTipo1(l, kModelo, m.Ejercicio, m.NIFDeclarante, m.Nombre, u'T', m.TelefonoContacto,
                  m.NombreContacto);
    if (desde2010)
        DeclaracionTipo1(l, QStringLiteral("3490000000000"), m.Complementaria, m.Sustitutiva,
                         m.Anterior);
    else
        l.En(108)
            .Literal(QStringLiteral("3430000000000"))
            .Blancos(2)
            .Literal(QStringLiteral("0000000000000"));
    l.En(136).Literal(RellenarEspacios(m.Periodo, 2));
    l.En(138).Entero(m.Operaciones, 9, QStringLiteral("el número de operaciones"));
    l.En(147).ImporteSigno(m.BaseImponible, 13, u'0', u'N',
                           QStringLiteral("el importe total de las bases imponibles"));
    l.En(162).Entero(m.Rectificaciones, 9, QStringLiteral("el número de rectificaciones"));
    l.En(171).ImporteSigno(m.BIRectificaciones, 13, u'0', u'N',
                           QStringLiteral("el importe total de las rectificaciones"));
    if (!desde2010) {
        l.En(186).Blancos(65);
        l.En(251);
        return l.Terminar(errores);
    }
    l.En(186).Literal(m.CambioPeriodo ? QStringLiteral("X") : QStringLiteral(" "));
    l.En(187).Blancos(204);
    l.En(391).Identificador(m.NIFRepresentante, 2, 9,
                            QStringLiteral("el N.I.F. del representante"));
    l.En(400).Blancos(101);
    l.En(501);
    return l.Terminar(errores);
}

void GenerarFicheroModelo349(RegistroMaestro349& m) {
    m.Listado = false;
    TGeneracionInformativa g = GeneracionDe(kModelo, m);
    g.AnoKit = m.Ejercicio == 2011 ? 2031 : m.Ejercicio;
    g.AnoSinKit = 2013;
    g.SiempreEnRuta = true;
    g.BorrarDetalle = false;
    g.TrasErroresKit = TGeneracionInformativa::Borrado::Nada;
    // Built from the totals as they stand, so the detail lines must all be recorded by now.
    g.Registro1 = RegistroTipo1Modelo349(m, &g.ErroresRegistro);
    // Errors found here do not stop the generation; they only keep Listado false at the end.
    if (m.Ejercicio >= 2010 && (m.Complementaria || m.Sustitutiva)) {
        if (m.Anterior.trimmed().isEmpty())
            AnadirError349(m, QStringLiteral("Falta Número de Declaración anterior en "
                                             "Declaración Complementaria o Sustitutiva"));
        else if (!m.Anterior.trimmed().startsWith(QStringLiteral("349")))
            AnadirError349(m, QStringLiteral("Número de Declaración anterior incorrecto"));
    }
    const auto anadir = [](RegistroMaestro349& r, const QString& e) { AnadirError349(r, e); };
    const TResultadoInformativa r = GenerarInformativaDe(g, m, anadir);
    if (!r.Escrito)
        return;
    // Has to come before Listado is worked out, since it may add errors of its own.
    ComprobarContacto(m, 2013, anadir);
    m.Listado = r.Correcto && m.NumeroErrores == 0;
}
