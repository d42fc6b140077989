/*
 * Builds the records of model 184, where one detail type serves two kinds of type-2 line: income
 * of the entity and the share of a member. Linea chooses between them by Socios, and
 * GrabarRegistroDetalle184 stores the line, notes its errors in the master and counts the member
 * lines. GenerarFicheroModelo184 comes last, since the type-1 record carries that count. All the
 * records are 500 characters long in any year.
 */
#include "output/Modelo184.h"

#include "output/FormatoFicheros.h"
#include "common/Numeros.h"

namespace {

const QString kModelo = QStringLiteral("184");

// Cero and Blanco differ only in the sign of an amount that is not negative, "0" or a blank; a
// negative one gets "N" in both. The width w includes the sign and two decimals follow, so 10
// takes 12 columns.
void Cero(TLineaAEAT& l, double v, int w, const QString& campo) {
    l.ImporteSigno(v, w, u'0', u'N', campo);
}
void Blanco(TLineaAEAT& l, double v, int w, const QString& campo) {
    l.ImporteSigno(v, w, u' ', u'N', campo);
}

// The activity heading: "0000" when empty, else its number in four digits.
QString Epigrafe(const QString& epigrafe) {
    // Empty text is handled apart so that it never reaches the number conversion.
    if (epigrafe.trimmed().isEmpty())
        return QStringLiteral("0000");
    return EnteroConCeros(TextoaEntero(FormatearTexto(epigrafe, 2, 4).trimmed()), 4);
}

// Share in percent: three integer digits, two of hundredths, then "00".
QString Participacion(double p, bool* cabe) {
    qint64 entero = 0;
    int centimos = 0;
    SepararImporte(p, entero, centimos);
    *cabe = entero >= 0 && entero <= 999 && p >= 0;
    // Seven asterisks keep the width of the field, so the columns after it stay in place while the
    // caller reports the error.
    if (!*cabe)
        return QString(7, u'*');
    return QString::number(entero).rightJustified(3, u'0') +
           QString::number(centimos).rightJustified(2, u'0') + QStringLiteral("00");
}

void LineaEntidad(TLineaAEAT& l, const RegistroMaestro184& m, const RegistroDetalle184& d) {
    // An entity line repeats the declarant's own id and name where a member line has those of the
    // person.
    l.En(18).Identificador(m.NIFDeclarante, 2, 9, QStringLiteral("el N.I.F. de la entidad"));
    l.En(27).Blancos(9);
    l.En(36).Texto(m.Nombre, 6, 40);
    l.En(76).Literal(QStringLiteral("E"));
    l.En(77).Texto(d.Clave, 6, 1);
    l.En(78).Entero(d.Subclave, 2, QStringLiteral("la subclave"));
    l.En(80).Blancos(2);
    l.En(82).Entero(d.Regimen, 1, QStringLiteral("el régimen"));
    l.En(83).Entero(d.TipoActividad, 1, QStringLiteral("el tipo de actividad"));
    l.En(84).Literal(Epigrafe(d.Epigrafe));
    l.En(88).Blancos(29);
    // Three fields of 8, 13 and 13 columns are filled with zeros, from 117 to 150.
    l.En(117).Literal(QString(8 + 13 + 13, u'0'));
    l.En(151);
    // These calls follow one another without a new En: widths of 12, 10 and 12 plus two decimals
    // each take 14, 12 and 14 columns, from 151 to 190. Changing their order or a width shifts the
    // rest.
    Blanco(l, d.Ingresos, 12, QStringLiteral("los ingresos"));
    Cero(l, d.Gastos, 10, QStringLiteral("los gastos"));
    Blanco(l, d.Rentas, 12, QStringLiteral("el rendimiento neto"));
    // Constant filling of 5 and 12 characters, which takes the line from 191 to 207.
    l.En(191).Literal(QStringLiteral("00000")).Literal(QStringLiteral(" 00000000000"));
    l.En(208);
    Cero(l, d.Ganancias, 11, QStringLiteral("las ganancias"));
    Cero(l, d.Deducciones, 10, QStringLiteral("las deducciones"));
    Cero(l, d.Retenciones, 10, QStringLiteral("las retenciones"));
    // Before 2015 the property and the four expense amounts are blanks, 256 of them, so the line
    // still ends at 500.
    if (m.Ejercicio < 2015) {
        l.En(245).Blancos(256);
        return;
    }
    l.En(245).Entero(d.Situacion, 1, QStringLiteral("la situación del inmueble"));
    l.En(246).Texto(d.Catastral, 7, 20);
    l.En(266);
    Cero(l, d.Gastos1, 10, QStringLiteral("los gastos 1"));
    Cero(l, d.Gastos2, 10, QStringLiteral("los gastos 2"));
    Cero(l, d.Gastos3, 10, QStringLiteral("los gastos 3"));
    Cero(l, d.Gastos4, 10, QStringLiteral("los gastos 4"));
    l.En(314).Blancos(187);
}

void LineaSocio(TLineaAEAT& l, const RegistroDetalle184& d) {
    PersonaTipo2(l, d.NIFSocio, d.NIFRepresentante, d.Nombre);
    l.En(76).Literal(QStringLiteral("S"));
    l.En(77).Entero(d.Provincia, 2, QStringLiteral("la provincia"));
    l.En(79).Blancos(2);
    l.En(81).Literal(QStringLiteral("1"));
    l.En(82).Literal(d.Miembro31Dic ? QStringLiteral("X") : QStringLiteral(" "));
    l.En(83).Entero(d.DiasMiembro, 3, QStringLiteral("los días de pertenencia"));
    bool cabe = true;
    const QString p = Participacion(d.Participacion, &cabe);
    // The error is noted in l, and the asterisks are still written below so that the line keeps
    // its layout.
    if (!cabe)
        l.Error(TextoNoCabe(QStringLiteral("el porcentaje de participación"),
                            QString::number(d.Participacion), 7));
    l.En(86).Literal(p);
    l.En(93).Texto(d.Clave, 6, 1);
    l.En(94).Entero(d.Subclave, 2, QStringLiteral("la subclave"));
    l.En(96);
    // The two amounts take 13 and 11 columns from 96, which leads to the address at 120.
    Blanco(l, d.Ingresos, 11, QStringLiteral("los rendimientos atribuidos"));
    Cero(l, d.Reduccion, 9, QStringLiteral("la reducción"));
    l.En(120).Texto(d.Domicilio, 7, 40);
    l.En(160).Blancos(341);
}

void Linea(TLineaAEAT& l, const RegistroMaestro184& m, const RegistroDetalle184& d) {
    CabeceraTipo2(l, kModelo, m.Ejercicio, m.NIFDeclarante);
    // The two builders lay out the columns after the common heading differently, but both end at
    // 500, so the closing position is shared.
    if (d.Socios)
        LineaSocio(l, d);
    else
        LineaEntidad(l, m, d);
    l.En(501);
}

} // namespace

void AnadirError184(RegistroMaestro184& m, const QString& texto) {
    // Only the text is kept, without the id and name that model 180 stores beside it.
    m.Errores[PosicionErrorInformativa(m.NumeroErrores, kErrores184)] = texto;
}

void InicializarRegistroMaestro184(RegistroMaestro184& m) {
    m = RegistroMaestro184{};
}

void AbrirFicheroModelo184(RegistroMaestro184& m) {
    // The details go to this file, so it is opened after the master is initialised, which would
    // drop it, and before the first detail is recorded.
    m.Fichero = std::make_shared<TFicheroDetalle>(kModelo);
}

void InicializarRegistroDetalle184(RegistroDetalle184& d) {
    d = RegistroDetalle184{};
}

QString LineaDetalle184(const RegistroMaestro184& m, const RegistroDetalle184& d,
                        QStringList* errores) {
    return TextoLineaDetalle(Linea, m, d, errores);
}

void GrabarRegistroDetalle184(RegistroMaestro184& m, const RegistroDetalle184& d) {
    // The line is identified by the member, or by the entity itself when it is an entity line,
    // whose detail has no id of its own.
    const QString nif = d.Socios ? d.NIFSocio : m.NIFDeclarante;
    const QString nombre = d.Socios ? d.Nombre : m.Nombre;
    // Read as a constant list: going through an empty one allocates nothing.
    const QStringList errores = GrabarLineaDetalle(Linea, m, d, nif, nombre);
    for (const QString& e : errores)
        AnadirError184(m, e);
    // Entity lines are left out because the type-1 record declares the number of members. A member
    // with two lines counts twice.
    if (d.Socios)
        ++m.TotalSocios;
}

QString RegistroTipo1Modelo184(const RegistroMaestro184& m, QStringList* errores) {
    TLineaAEAT l;
    // The type of support is always "T" here, while model 180 chooses between "T" and "P" by its
    // Internet flag.
    CabeceraTipo1(l, kModelo, m.Ejercicio, m.NIFDeclarante, m.Nombre, u'T', m.TelefonoContacto,
                  m.NombreContacto);
    DeclaracionTipo1(l, QStringLiteral("1840000000000"), m.Complementaria, m.Sustitutiva,
                     m.Anterior);
    l.En(136).Entero(m.TotalSocios, 9, QStringLiteral("el número de socios"));
    l.En(145).Entero(m.TipoEntidad, 1, QStringLiteral("el tipo de entidad"));
    l.En(146).Entero(m.Actividad, 1, QStringLiteral("la actividad"));
    // The literal has 9 characters, blanks included, and the blank after it completes columns 147
    // to 156; its inner spaces are part of the layout.
    l.En(147).Literal(QStringLiteral("0   00000")).Blancos(1);
    l.En(157).ImporteSigno(m.CifraNegocios, 13, u'0', u'N',
                           QStringLiteral("el importe neto de la cifra de negocios"));
    l.En(172).Identificador(m.NifRepresentante, 2, 9,
                            QStringLiteral("el N.I.F. del representante"));
    l.En(181).Texto(m.NomRepresentante, 6, 40);
    l.En(221).Blancos(280);
    l.En(501);
    return l.Terminar(errores);
}

QString PortadaModelo184(const RegistroMaestro184& m, QStringList* errores) {
    TLineaAEAT l;
    // The common cover comes first and the representative's data follow from 152, ending at 197.
    PortadaLarga(l, DatosPortada(kModelo, m, m.NIFDeclarante));
    l.En(152).Texto(m.SiRepresentante, 6, 2);
    l.En(154).Texto(m.DirRepresentante, 6, 20);
    l.En(174).Entero(m.NumRepresentante, 5, QStringLiteral("el número del representante"));
    l.En(179).Entero(m.PosRepresentante, 5, QStringLiteral("el código postal del representante"));
    l.En(184).Texto(m.PobRepresentante, 6, 12);
    l.En(196).Entero(m.ProRepresentante, 2, QStringLiteral("la provincia del representante"));
    l.En(198);
    return l.Terminar(errores);
}

void GenerarFicheroModelo184(RegistroMaestro184& m) {
    // Cleared before generating, so that a result from an earlier run does not remain.
    m.Listado = false;
    TGeneracionInformativa g = GeneracionImpresaDe(kModelo, m);
    g.TrasErroresKit = TGeneracionInformativa::Borrado::PresentacionOIntermedio;
    g.Registro1 = RegistroTipo1Modelo184(m, &g.ErroresRegistro);
    PortadaImpresa(g, QStringLiteral("CAR184.TXT"),
                   [&](QStringList* e) { return PortadaModelo184(m, e); });
    const TResultadoInformativa r = GenerarInformativaDe(g, m, AnadirError184);
    // Listado needs a written file, a correct result and no error in the master, including those
    // noted while the details were recorded.
    m.Listado = r.Escrito && r.Correcto && m.NumeroErrores == 0;
}
