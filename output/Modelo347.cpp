/*
 * Writes return 347 as type 2 detail lines, one for each operations or property record, and a type
 * 1 record that carries their totals. RegistroMaestro347 is the state the steps share: the detail
 * file, the counts and sums, and the error list. AbrirFicheroModelo347 creates the detail file,
 * GrabarRegistroDetalle347 then adds lines and updates the totals, and GenerarFicheroModelo347
 * comes last because the type 1 record is built from those totals. The exercise selects the layout
 * throughout.
 */
#include "output/Modelo347.h"

#include "output/FormatoFicheros.h"
#include "common/Numeros.h"

namespace {

const QString kModelo = QStringLiteral("347");

// Gives one character in either case, so the marks written after it keep their positions.
QString X(bool marca) {
    return marca ? QStringLiteral("X") : QStringLiteral(" ");
}

// Sign form of width w with blank / "N" (w + 2 characters) or "0" / "N".
Q_ALWAYS_INLINE void Blanco(TLineaAEAT& l, double v, int w, TNombreCampo campo) {
    l.ImporteSigno(v, w, u' ', u'N', campo);
}
Q_ALWAYS_INLINE void Cero(TLineaAEAT& l, double v, int w, TNombreCampo campo) {
    l.ImporteSigno(v, w, u'0', u'N', campo);
}

const QString kImporte = QStringLiteral("el importe de las operaciones");
const QString kMetalico = QStringLiteral("el importe en metálico");
const QString kSujetas = QStringLiteral("el importe de las transmisiones de inmuebles");

// The names of the quarters' fields.
constexpr QStringView kTrimestres[2][4] = {
    {u"el importe del trimestre 1", u"el importe del trimestre 2", u"el importe del trimestre 3",
     u"el importe del trimestre 4"},
    {u"el importe de inmuebles del trimestre 1", u"el importe de inmuebles del trimestre 2",
     u"el importe de inmuebles del trimestre 3", u"el importe de inmuebles del trimestre 4"}};

// Writes an operations line from position 76 to the end of the record, which is 250 characters
// before 2008 and 500 from then on. The first 75 positions must already be in the line. Each early
// return leaves a layout that is complete, blanks included.
void LineaD(TLineaAEAT& l, const RegistroMaestro347& m, const RegistroDetalle347& d) {
    const int e = m.Ejercicio;
    l.En(76).Literal(QStringLiteral("D"));
    l.En(77).Entero(d.Provincia, 2, u"la provincia");
    if (e < 2008) {
        // The country is text from 2004 and a three-digit number before that, in the same three
        // positions.
        if (e >= 2004)
            l.En(79).Texto(d.Pais, 0, 3);
        else
            l.En(79).Entero(TextoaEntero(d.Pais), 3, u"el país");
        l.En(82).Texto(d.Clave, 6, 1);
        l.En(83);
        Cero(l, d.Importe, 13, kImporte);
        l.En(98).Literal(X(d.Seguro)).Literal(X(d.Local));
        l.En(100).Blancos(151);
        return;
    }
    if (e < 2011) {
        l.En(79).Texto(d.Pais, 0, 2);
        l.En(81).Blancos(1);
        l.En(82).Texto(d.Clave, 6, 1);
        l.En(83);
        Cero(l, d.Importe, 13, kImporte);
        l.En(98).Literal(X(d.Seguro)).Literal(X(d.Local));
        l.En(100);
        Cero(l, d.Metalico, 13, kMetalico);
        l.En(115);
        Cero(l, d.SujetasIVA, 13, kSujetas);
        if (e == 2010)
            l.En(130).Entero(d.AnoMetalico, 4, u"el ejercicio del metálico");
        // The filler is computed because the year of the cash amount exists only in 2010: that
        // line has 133 characters so far and gets 367 blanks, those of 2008 and 2009 have 129 and
        // get 371.
        l.Blancos(500 - l.Longitud());
        return;
    }
    // From 2011 the country depends on province 99; the earlier layouts write it whatever the
    // province.
    l.En(79).TextoSi(d.Provincia == 99, d.Pais, 0, 2);
    l.En(81).Blancos(1);
    l.En(82).Texto(d.Clave, 6, 1);
    l.En(83);
    Blanco(l, d.Importe, 14, kImporte);
    l.En(99).Literal(X(d.Seguro)).Literal(X(d.Local));
    l.En(101);
    Cero(l, d.Metalico, 13, kMetalico);
    l.En(116);
    Blanco(l, d.SujetasIVA, 14, kSujetas);
    l.En(132).Entero(d.AnoMetalico, 4, u"el ejercicio del metálico");
    for (int t = 0; t < 4; ++t) {
        // A quarter takes 32 positions, two amounts of 16. For t = 2 the operations start at 200
        // and the property transfers at 216.
        l.En(136 + 32 * t);
        Blanco(l, d.ImporteTrimestre[t], 14, kTrimestres[0][t]);
        Blanco(l, d.SujetasTrimestre[t], 14, kTrimestres[1][t]);
    }
    if (e < 2014) {
        l.En(264).Blancos(237);
        return;
    }
    // The fields added in 2014 use 36 of the 237 positions that were blank before (17 + 3 + 16),
    // which leaves the 201 blanks at the end.
    l.En(264).Identificador(d.NIFIntra, 2, 17, u"el N.I.F. intracomunitario");
    l.En(281).Literal(X(d.CriterioCaja)).Literal(X(d.SujetoPasivo)).Literal(X(d.Aduanero));
    l.En(284);
    Blanco(l, d.ImporteCaja, 14, u"el importe con criterio de caja");
    l.En(300).Blancos(201);
}

void LineaI(TLineaAEAT& l, const RegistroMaestro347& m, const RegistroDetalle347& d) {
    l.En(76).Literal(QStringLiteral("I"));
    if (m.Ejercicio >= 2014) {
        // The rent's sign stands at 99, before its fifteen positions.
        l.En(77).Blancos(22);
        l.En(99);
        Blanco(l, d.Importe, 14, u"el importe del arrendamiento");
    } else {
        // Both branches finish at 115: 23 blanks and 15 positions of amount here, 22 and 16 above.
        // The fields that follow therefore need no case for 2014.
        l.En(77).Blancos(23);
        l.En(100);
        Cero(l, d.Importe, 13, u"el importe del arrendamiento");
    }
    // The street number is kept as text in the record but written as a five-digit number in both
    // layouts.
    const int numero = TextoaEntero(d.Numero);
    if (m.Ejercicio < 2008) {
        l.En(115).Texto(d.Catastral, 7, 25);
        l.En(140).Entero(d.Provincia, 2, u"la provincia");
        l.En(142).Texto(d.Poblacion, 6, 24);
        l.En(166).Texto(d.TipoVia, 6, 2);
        l.En(168).Texto(d.Domicilio, 7, 20);
        l.En(188).Entero(numero, 5, u"el número");
        l.En(193).Texto(d.Escalera, 7, 2).Texto(d.Piso, 7, 2).Texto(d.Puerta, 7, 2);
        l.En(199).Blancos(52);
        return;
    }
    l.En(115).Entero(d.Situacion, 1, u"la situación del inmueble");
    l.En(116).Texto(d.Catastral, 7, 25);
    l.En(141).Texto(d.TipoVia, 6, 5);
    l.En(146).Texto(d.Domicilio, 7, 50);
    l.En(196).Blancos(3);
    l.En(199).Entero(numero, 5, u"el número");
    l.En(204).Blancos(3);
    l.En(207).Texto(d.Bloque, 7, 3).Texto(d.Portal, 7, 3).Texto(d.Escalera, 7, 3);
    l.En(216).Texto(d.Piso, 7, 3).Texto(d.Puerta, 7, 3);
    l.En(222).Texto(d.Complemento, 7, 40);
    l.En(262).Texto(d.Poblacion, 6, 30);
    l.En(292).Texto(d.Municipio, 6, 30);
    l.En(322).Entero(d.CodMunicipio, 5, u"el código de municipio");
    l.En(327).Entero(d.Provincia, 2, u"la provincia");
    l.En(329).Entero(d.Postal, 5, u"el código postal");
    l.En(334).Blancos(167);
}

// One quarter that is not zero is enough to count as a breakdown.
bool Todos0(const std::array<double, 4>& v) {
    for (double x : v)
        if (!ImporteCero(x))
            return false;
    return true;
}

// Checks what a line must contain and records each failure with the tax id, name and key of its
// person. It changes neither the line nor the totals, and one line can add several errors.
void ComprobarLinea(RegistroMaestro347& m, const RegistroDetalle347& d) {
    const auto error = [&](const char* texto) {
        AnadirError347(m, QString::fromUtf8(texto), d.NIFPerceptor, d.Nombre, d.Clave);
    };
    // Read as views: a check of every line makes no text of its own.
    const QStringView pais = QStringView(d.Pais).trimmed();
    const auto es = [&](const char16_t* codigo) {
        return pais.compare(QStringView(codigo), Qt::CaseInsensitive) == 0;
    };
    // A missing tax id is an error only if the representative's is missing too and the country is
    // blank or ES in any case of letters. A line with country FR and no tax id passes.
    if (QStringView(d.NIFPerceptor).trimmed().isEmpty() &&
        QStringView(d.NIFRepresentante).trimmed().isEmpty() && (pais.isEmpty() || es(u"ES")))
        error("N.I.F. del perceptor obligatorio");
    if (!d.TipoInmueble) {
        if (d.Provincia == 0)
            error("Código de Provincia obligatorio");
        if (d.Provincia == 99 && pais.isEmpty())
            error("País obligatorio con provincia 99");
        // Cash-basis operations and masters with ComPropietarios set need no quarterly breakdown.
        // Otherwise an amount of 1000 with four zero quarters is reported, and one with quarters
        // 1000, 0, 0, 0 is not.
        const bool sinDesglose = !d.CriterioCaja && !m.ComPropietarios;
        if (sinDesglose && !ImporteCero(d.Importe) && Todos0(d.ImporteTrimestre))
            error("Desglose trimestral del importe de las operaciones obligatorio");
        if (sinDesglose && !ImporteCero(d.SujetasIVA) && Todos0(d.SujetasTrimestre))
            error("Desglose trimestral de las transmisiones de inmuebles obligatorio");
    } else if ((d.Situacion == 1 || d.Situacion == 2) && d.Catastral.trimmed().isEmpty()) {
        error("Referencia catastral obligatoria");
    }
}

} // namespace

void AnadirError347(RegistroMaestro347& m, const QString& texto, const QString& nif,
                    const QString& nombre, const QString& clave) {
    // One index serves the four arrays, so entry i always describes a single error. The position
    // comes from the error counter and the limit kErrores347; do not index the arrays by any other
    // route.
    const int i = PosicionErrorInformativa(m.NumeroErrores, kErrores347);
    m.Errores[i] = texto;
    m.NIFErrores[i] = nif;
    m.NombreErrores[i] = nombre;
    m.ClaveErrores[i] = clave;
}

void InicializarRegistroMaestro347(RegistroMaestro347& m) {
    // Replaces the whole master, including totals, errors and the detail file, so it belongs
    // before AbrirFicheroModelo347.
    m = RegistroMaestro347{};
}

void AbrirFicheroModelo347(RegistroMaestro347& m) {
    m.Fichero = std::make_shared<TFicheroDetalle>(kModelo);
}

void InicializarRegistroDetalle347(RegistroDetalle347& d) {
    d = RegistroDetalle347{};
}

namespace {

// Composes a complete detail line for both LineaDetalle347 and GrabarRegistroDetalle347, so the
// text obtained on its own and the one recorded follow the same layout. The common header and the
// person come first because LineaD and LineaI start at position 76.
void Linea(TLineaAEAT& l, const RegistroMaestro347& m, const RegistroDetalle347& d) {
    CabeceraTipo2(l, kModelo, m.Ejercicio, m.NIFRetenedor);
    PersonaTipo2(l, d.NIFPerceptor, d.NIFRepresentante, d.Nombre);
    if (d.TipoInmueble)
        LineaI(l, m, d);
    else
        LineaD(l, m, d);
    // This is the position after the last one, 251 or 501, where all the layouts must have
    // arrived.
    l.En(m.Ejercicio < 2008 ? 251 : 501);
}

} // namespace

QString LineaDetalle347(const RegistroMaestro347& m, const RegistroDetalle347& d,
                        QStringList* errores) {
    return TextoLineaDetalle(Linea, m, d, errores);
}

void GrabarRegistroDetalle347(RegistroMaestro347& m, const RegistroDetalle347& d) {
    // Read as a constant list: going through an empty one allocates nothing.
    const QStringList errores = GrabarLineaDetalle(Linea, m, d, d.NIFPerceptor, d.Nombre);
    for (const QString& e : errores)
        AnadirError347(m, e, d.NIFPerceptor, d.Nombre, d.Clave);
    // Counts and sums are updated whatever errors came back. An operation of 100 and a rent of 50
    // leave one person with 100 and one property with 50; the two groups are never mixed.
    if (d.TipoInmueble) {
        ++m.TotalInmuebles;
        SumarTotal(m.TotalArrenda, d.Importe);
    } else {
        ++m.TotalPersonas;
        SumarTotal(m.TotalOperaciones, d.Importe);
    }
    // These checks run after the line has been handed over and added to the totals, so a failure
    // is recorded but does not withdraw it.
    if (m.Ejercicio >= 2012)
        ComprobarLinea(m, d);
}

// Builds the type 1 record from the totals as they stand at the call, without changing the master.
QString RegistroTipo1Modelo347(const RegistroMaestro347& m, QStringList* errores) {
    TLineaAEAT l;
    const int e = m.Ejercicio;
    // From 2008 the support is T in all cases; before that it is T only with Internet set, and P
    // otherwise.
    const QChar soporte = (e >= 2008 || m.Internet) ? u'T' : u'P';
    CabeceraTipo1(l, kModelo, e, m.NIFRetenedor, m.Nombre, soporte, m.TelefonoContacto,
                  m.NombreContacto);
    if (e < 2008) {
        l.En(108)
            .Literal(QStringLiteral("3480000000000"))
            .Blancos(2)
            .Literal(QStringLiteral("0000000000000"));
    } else {
        DeclaracionTipo1(l, QStringLiteral("3470000000000"), m.Complementaria, m.Sustitutiva,
                         m.Anterior);
    }
    const QString personas = QStringLiteral("el número de personas declaradas");
    const QString operaciones = QStringLiteral("el importe total de las operaciones");
    const QString inmuebles = QStringLiteral("el número de inmuebles");
    const QString arrenda = QStringLiteral("el importe total de los arrendamientos");
    l.En(136).Entero(m.TotalPersonas, 9, personas);
    // The wider amount of operations moves the later fields one position: the number of properties
    // starts at 161 from 2011 and at 160 before. The rent total widens only from 2014, in step
    // with the rent of the detail lines.
    if (e >= 2011) {
        l.En(145);
        Blanco(l, m.TotalOperaciones, 14, operaciones);
        l.En(161).Entero(m.TotalInmuebles, 9, inmuebles);
        l.En(170);
        if (e >= 2014)
            Blanco(l, m.TotalArrenda, 14, arrenda);
        else
            Cero(l, m.TotalArrenda, 13, arrenda);
    } else {
        l.En(145);
        Cero(l, m.TotalOperaciones, 13, operaciones);
        l.En(160).Entero(m.TotalInmuebles, 9, inmuebles);
        l.En(169);
        Cero(l, m.TotalArrenda, 13, arrenda);
    }
    const int largo = e < 2008 ? 250 : 500;
    // The filler absorbs these differences. From 2014 there are 185 characters before it and 315
    // blanks follow; from 2011 to 2013 there are 184 and 316.
    l.Blancos(largo - l.Longitud());
    l.En(largo + 1);
    return l.Terminar(errores);
}

void GenerarFicheroModelo347(RegistroMaestro347& m) {
    // Cleared first, so that the early return below leaves the master marked as not listed.
    m.Listado = false;
    TGeneracionInformativa g = GeneracionImpresaDe(kModelo, m);
    g.TrasErroresKit = TGeneracionInformativa::Borrado::PresentacionOIntermedio;
    g.Registro1 = RegistroTipo1Modelo347(m, &g.ErroresRegistro);
    // A complementary or substitutive declaration names the one it follows:
    // without it no file is made (the record would carry zeros there).
    if (m.Ejercicio >= 2008 && (m.Complementaria || m.Sustitutiva)) {
        // Blanks around the number are ignored. Only its first three characters are compared, so
        // 3471234567890 is accepted here and 3901234567890 is reported. The messages join those of
        // the type 1 record.
        if (m.Anterior.trimmed().isEmpty())
            g.ErroresRegistro << QStringLiteral("Falta Número de Declaración anterior en "
                                                "Declaración Complementaria o Sustitutiva");
        else if (!m.Anterior.trimmed().startsWith(QStringLiteral("347")))
            g.ErroresRegistro << QStringLiteral("Número de Declaración anterior incorrecto");
    }
    // The cover is also chosen by exercise, the long form before 2008 and the short one from then
    // on.
    PortadaImpresa(g, QStringLiteral("CAR347.TXT"), [&](QStringList* e) {
        const TDatosPortada p = DatosPortada(kModelo, m, m.NIFRetenedor);
        return m.Ejercicio < 2008 ? PortadaLarga(p, e) : PortadaCorta(p, e);
    });
    // Errors of the declaration as a whole name no person, so the callback passes only the text
    // and leaves the other arguments at their defaults.
    const auto anadir = [](RegistroMaestro347& r, const QString& e) { AnadirError347(r, e); };
    const TResultadoInformativa r = GenerarInformativaDe(g, m, anadir);
    if (!r.Escrito)
        return;
    ComprobarContacto(m, 2012, anadir);
    // Read after the contact check so that its errors count too. The counter also holds those of
    // the detail lines, so a single one of them is enough to keep Listado false even when the file
    // was written.
    m.Listado = r.Correcto && m.NumeroErrores == 0;
}
