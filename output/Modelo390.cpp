/*
 * Turns the annual VAT summary 390 into its presentation file: an XML document for 2014 and paged
 * fixed-width text from 2015. Both read the same record, whose amounts, texts and numbers are
 * arrays indexed by box or item number, so most of the code is a mapping from those numbers to
 * element names or columns. The TXMLModelo390 methods write sections that an XML writer such as
 * TXML2014 puts in order, all appending to one TEscritorXML390. TFichero2015 appends its pages to
 * a single line and leaves out those without data. The Generar functions save the result and set
 * Listado on success.
 */
#include "output/Modelo390.h"

#include "common/Fechas.h"
#include "common/FormatoTexto.h"
#include "output/XMLModelo390.h"
#include "common/Textos.h"
#include "output/FicheroAEAT.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cmath>
#include <initializer_list>

namespace ModelosPDF_XML {

// Resets the whole record except Enteros[31], which is carried over from its previous contents.
void InicializarRegistroModelo390_2010(RegistroModelo390& r) {
    const int entero31 = r.Enteros[31];
    r = RegistroModelo390{};
    r.Enteros[31] = entero31;
}

QStringList ErroresModelo390(const RegistroModelo390& r) {
    QStringList l;
    // Errors are stored from element 1. The limit keeps the loop inside the array should the count
    // ever exceed it.
    for (int i = 1; i <= std::min(r.NumeroErrores, kErrores390); ++i)
        l << r.Errores[size_t(i)];
    return l;
}

void AnadirErrorModelo390(RegistroModelo390& r, const QString& texto) {
    // Once the list is full the count stops growing and each new message replaces the last one, so
    // the first ones are kept and the index never passes kErrores390.
    if (r.NumeroErrores < kErrores390)
        ++r.NumeroErrores;
    r.Errores[size_t(r.NumeroErrores)] = texto;
}

// --- XML line writer -------------------------------------------------------------

namespace {

const QByteArray kFinLinea = QByteArrayLiteral("\r\n");

// The text of an element, escaped by Qt's writer.
QByteArray Escapado(const QString& valor) {
    QByteArray b;
    // A writer used for its character data alone: it adds no tags or declaration, and "A&B" comes
    // out as "A&amp;B".
    QXmlStreamWriter w(&b);
    w.writeCharacters(valor);
    return b;
}

} // namespace

void TEscritorXML390::Cabecera() { texto_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kFinLinea; }
// Tags are plain text with no record of what is open, so each Abrir needs its own Cerrar with the
// same name, in nested order. Names go in unescaped.
void TEscritorXML390::Abrir(const QString& e) { texto_ += "<" + e.toUtf8() + ">" + kFinLinea; }
void TEscritorXML390::Cerrar(const QString& e) { texto_ += "</" + e.toUtf8() + ">" + kFinLinea; }
void TEscritorXML390::Vacia(const QString& e) { texto_ += "<" + e.toUtf8() + " />" + kFinLinea; }

void TEscritorXML390::Elemento(const QString& e, const QString& valor) {
    // An empty value leaves no element at all, not an empty one; Vacia is there for elements that
    // mean something by being present.
    if (valor.isEmpty())
        return;
    texto_ += "<" + e.toUtf8() + ">" + Escapado(valor) + "</" + e.toUtf8() + ">" + kFinLinea;
}

void TEscritorXML390::ElementoFormato(const QString& e, const QString& valor, int modo, int ancho) {
    // Looks at the raw value, so formatting never gets the chance to turn a missing value into
    // text. One that becomes empty in formatting is dropped by Elemento.
    if (!valor.isEmpty())
        Elemento(e, FormatearTexto(valor, modo, ancho));
}

bool TEscritorXML390::Grabar(const QString& ruta) const {
    QSaveFile f(ruta);
    if (ruta.isEmpty() || !f.open(QIODevice::WriteOnly))
        return false;
    // The result needs no test here: after a failed write QSaveFile makes commit() return false
    // and leaves the existing file as it was.
    f.write(texto_);
    return f.commit();
}

bool GrabarDocumentoXML390(const TEscritorXML390& w, const QString& ruta) {
    if (ruta.isEmpty() || !w.Grabar(ruta)) {
        platform::dialogos().aviso(QString::fromUtf8("Se ha producido un error en la creación del fichero XML"),
                                   QString::fromUtf8("Revise la ruta de creación del fichero"));
        return false;
    }
    return true;
}

QString ImporteXML390(double valor) {
    // Zero has to leave early, as its logarithm is not finite.
    if (valor == 0)
        return QStringLiteral("0.00");
    QString s = QString::number(valor, 'f', 10);
    // At most 11 significant digits, then the zeros after the point removed
    // down to two decimals.
    const int digitos = int(std::floor(std::log10(std::fabs(valor)))) + 1;
    // The decimals are what the whole digits leave of 11, between 2 and 10. 1234.5 has 4 digits,
    // so 7 decimals give "1234.5000000", cut below to "1234.50". 0.05 yields -1 digits and is held
    // at 10 decimals, ending as "0.05".
    s = QString::number(valor, 'f', std::clamp(11 - digitos, 2, 10));
    const qsizetype punto = s.indexOf('.');
    while (s.size() - punto - 1 > 2 && s.endsWith('0'))
        s.chop(1);
    return s;
}

// --- What the XML writers share --------------------------------------------------------

bool TXMLModelo390::Alguna(std::initializer_list<int> casillas) const {
    // Compares with exact zero, so negative amounts count as data and so does any residue of
    // rounding.
    for (int n : casillas)
        if (I(n) != 0)
            return true;
    return false;
}

void TXMLModelo390::Par(const char* e, int base, int cuota) {
    w.Abrir(e);
    Importe("BI", I(base));
    Importe("Cuota", I(cuota));
    w.Cerrar(e);
}

void TXMLModelo390::GrupoTipoX(const char* e, int base, int cuota) {
    // The pair is left out only when both boxes are zero; a quota without a base is still written.
    if (I(base) == 0 && I(cuota) == 0)
        return;
    w.Abrir(e);
    Par("TipoX", base, cuota);
    w.Cerrar(e);
}

void TXMLModelo390::IdDoc() {
    w.Abrir("IdDoc");
    w.Elemento("CodModelo", "390");
    w.Elemento("Ejercicio", EnteroConCeros(r.Ejercicio, 4));
    w.Cerrar("IdDoc");
}

// For a natural person RazonSocial holds the first surname, and a missing first name is written as
// "-" so that the element is still there. telefonoEnGrupo decides whether the telephone goes
// inside the person's group or right after it.
void TXMLModelo390::DatosIdentificacion(bool telefonoEnGrupo) {
    w.Abrir("DatIdent");
    const char* grupo = r.TipodeEmpresa == tpFisica ? "PersFisica" : "PersJuridica";
    w.Abrir(grupo);
    if (r.TipodeEmpresa == tpFisica) {
        w.Abrir("Ident");
        w.ElementoFormato("NIF", r.NIF, 2, 9);
        w.ElementoFormato("Ape1", r.RazonSocial, 6, 15);
        w.ElementoFormato("Ape2", r.Apellido2, 6, 15);
        if (r.Nombre.isEmpty())
            w.Elemento("Nombre", "-");
        else
            w.ElementoFormato("Nombre", r.Nombre, 6, 15);
        w.Cerrar("Ident");
    } else {
        w.Abrir("IdentPersJuridica");
        w.ElementoFormato("NIF", r.NIF, 2, 9);
        w.ElementoFormato("RazonSocial", r.RazonSocial, 7, 37);
        w.Cerrar("IdentPersJuridica");
    }
    if (telefonoEnGrupo)
        w.ElementoFormato("Telefono", r.Telefono, 3, 9);
    w.Cerrar(grupo);
    if (!telefonoEnGrupo)
        w.ElementoFormato("Telefono", r.Telefono, 3, 9);
    w.Cerrar("DatIdent");
}

void TXMLModelo390::Domicilio(const QString& via, const QString& direccion, const QString& numero,
                              const QString& escalera, const QString& piso, const QString& puerta, int postal,
                              const QString& poblacion) {
    w.Abrir("Domicilio");
    w.Elemento("SG", via);
    w.ElementoFormato("ViaPublica", direccion, 7, 17);
    w.ElementoFormato("Num", numero, 7, 5);
    w.Elemento("Esc", escalera);
    w.Elemento("Piso", piso);
    w.Elemento("Puerta", puerta);
    // The declarant's telephone, also in the representative's address.
    w.ElementoFormato("Telefono", r.Telefono, 3, 9);
    // Padding to five digits is what makes the province right: 8001 becomes "08001" and gives
    // "08", where the bare number would give "80".
    const QString cp = EnteroConCeros(postal, 5);
    w.Elemento("CPostal", cp);
    w.ElementoFormato("Municipio", poblacion, 7, 20);
    w.Elemento("CodProv", cp.left(2));
    w.Cerrar("Domicilio");
}

void TXMLModelo390::Estadisticos() {
    w.Abrir("DatEstadisticos");
    // Activity k has its description in text 4 + k, its key in 10 + k and its heading in 16 + k.
    // The main one, k = 0, is written even when blank; the others need a description.
    for (int k = 0; k <= 5; ++k) {
        if (k > 0 && T(4 + k).isEmpty())
            continue;
        const char* grupo = k == 0 ? "Pral" : "Otras";
        w.Abrir(grupo);
        w.ElementoFormato("Descripcion", T(4 + k), 7, 40);
        w.ElementoFormato("Clave", T(10 + k), 3, 1);
        Epigrafe(T(16 + k));
        w.Cerrar(grupo);
    }
    Marca("OpTercerasPax", M(22));
    if (!T(23).isEmpty()) {
        w.Abrir("Conjunta");
        w.ElementoFormato("NIF", T(23), 2, 9);
        w.ElementoFormato("RazonSocial", T(24), 7, 37);
        w.Cerrar("Conjunta");
    }
    w.Cerrar("DatEstadisticos");
}

void TXMLModelo390::Representantes() {
    // A natural person or a community has one representative with an address. A legal entity has
    // up to three, each with a power of attorney, and any other kind of declarant gets none.
    if (r.TipodeEmpresa == tpFisica || r.TipodeEmpresa == tpComunidad) {
        w.Abrir("RepresentanteFisica");
        w.Abrir("Ident");
        w.ElementoFormato("NIF", r.NIFRep, 2, 9);
        w.ElementoFormato("RazonSocial", r.NombreRep, 7, 37);
        w.Cerrar("Ident");
        Domicilio(r.TipoViaRep, r.DireccionRep, r.NumeroRep, r.EscaleraRep, r.PisoRep, r.PuertaRep,
                  r.CodigoPostalRep, r.PoblacionRep);
        w.Cerrar("RepresentanteFisica");
        return;
    }
    if (r.TipodeEmpresa != tpJuridica)
        return;
    for (int j = 1; j <= 3; ++j) {
        // Representative j takes three texts in a row, name, tax id and notary: 25 to 27 for the
        // first, 28 to 30 for the second. The tax id decides whether it is written, so a name
        // alone is not enough.
        if (T(23 + 3 * j).isEmpty())
            continue;
        w.Abrir("RepresentanteJuridica");
        w.ElementoFormato("Nombre", T(22 + 3 * j), 7, 36);
        w.ElementoFormato("NIF", T(23 + 3 * j), 2, 9);
        w.Elemento("FechaPoder", FechaaTexto(r.Fechas[size_t(j)]));
        w.ElementoFormato("Notaria", T(24 + 3 * j), 7, 12);
        w.Cerrar("RepresentanteJuridica");
    }
}

void TXMLModelo390::RegimenSimplificado(const TActividad390 (&actividades)[4], bool numModulo, int agricolas) {
    // The section depends on the two sums of quotas, 74 and 75. With both at zero nothing is
    // written, even if there are activities with data.
    if (I(74) == 0 && I(75) == 0)
        return;
    w.Abrir("RegSimplificado");
    for (const TActividad390& a : actividades)
        if (!T(a.Epigrafe).isEmpty())
            Actividad(a, numModulo);
    // agricolas is the box just before four runs of five. With 684, the first activity reads 685,
    // 690, 695 and 700, and the second 686, 691, 696 and 701.
    for (int k = 1; k <= 5; ++k) {
        if (T(76 + k).isEmpty())
            continue;
        w.Abrir("ActAgricGanadForest");
        w.Elemento("Codigo", T(76 + k));
        SiNoCero("VolIngresos", I(agricolas + k));
        SiNoCero("IndCuota", N(41 + k));
        SiNoCero("CuotaDevengada", I(agricolas + 5 + k));
        SiNoCero("CuotasSoportadas", I(agricolas + 10 + k));
        SiNoCero("CuotaRegSimplificado", I(agricolas + 15 + k));
        w.Cerrar("ActAgricGanadForest");
    }
    if (Alguna({74, 75, 76, 77, 78, 79})) {
        w.Abrir("IvaDevengado");
        SiNoCero("SumaCuotasNoAgric", I(74));
        SiNoCero("SumaCuotasAgric", I(75));
        SiNoCero("AdqIntracomunitarias", I(76));
        SiNoCero("InversionSujetoPasivo", I(77));
        SiNoCero("EntregasActivosFijos", I(78));
        SiNoCero("TotalCuota", I(79));
        w.Cerrar("IvaDevengado");
    }
    if (Alguna({80, 81, 82})) {
        w.Abrir("IvaDeducible");
        SiNoCero("IVASoportadoAdqActivosFijos", I(80));
        SiNoCero("RegBienesInversion", I(81));
        SiNoCero("SumaDeducciones", I(82));
        w.Cerrar("IvaDeducible");
    }
    Importe("ResRegimenSimplificado", I(83));
    w.Cerrar("RegSimplificado");
}

void TXMLModelo390::Actividad(const TActividad390& a, bool numModulo) {
    w.Abrir("Actividad");
    Epigrafe(T(a.Epigrafe));
    for (int m = 0; m < 7; ++m) {
        // Modules without units are skipped but keep their number: if only the third has units,
        // NumModulo is 3.
        if (N(a.Unidades + m) == 0)
            continue;
        w.Abrir("Modulo");
        if (numModulo)
            w.Elemento("NumModulo", QString::number(m + 1));
        Importe("Unidades", N(a.Unidades + m));
        Importe("Importe", I(CajaModulo(a.Modulos + m)));
        w.Cerrar("Modulo");
    }
    SiNoCero("CuotaDevengada", I(a.Totales[0]));
    SiNoCero("CuotaSoportada", I(a.Totales[1]));
    SiNoCero("IndiceCorrector", N(a.Indice));
    SiNoCero("Resultado", I(a.Totales[2]));
    SiNoCero("PorcCuotaMinima", N(a.Porcentaje));
    SiNoCero("DevCuotaSopOtrosPaises", I(a.Totales[3]));
    SiNoCero("CuotaMinima", I(a.Totales[4]));
    SiNoCero("CuotaRegSimplificado", I(a.Totales[5]));
    w.Cerrar("Actividad");
}

void TXMLModelo390::Liquidacion(int suma) {
    w.Abrir("LiqAnual");
    SiNoCero("SumResultados", I(84));
    SiNoCero("CompCuotasEjercicioAnterior", I(85));
    SiNoCero("ResLiquidacion", I(86));
    w.Cerrar("LiqAnual");
    // The split among administrations appears only when at least one of the five percentages is
    // set. suma is a box number, not an amount: the caller says which box holds the sum of
    // results.
    if (N(1) == 0 && N(2) == 0 && N(3) == 0 && N(4) == 0 && N(5) == 0)
        return;
    w.Abrir("Administraciones");
    SiNoCero("Comun", N(1));
    SiNoCero("Alava", N(2));
    SiNoCero("Guipuzcoa", N(3));
    SiNoCero("Vizcaya", N(4));
    SiNoCero("Navarra", N(5));
    SiNoCero("SumResultados", I(suma));
    SiNoCero("ResTerrComun", I(92));
    SiNoCero("ComCuotasEjercicioAnteriorTerrComun", I(93));
    SiNoCero("ResLiqAnualTerrComun", I(94));
    w.Cerrar("Administraciones");
}

void TXMLModelo390::PeriodosNoGrupos() {
    if (!Alguna({95, 96, 524, 97, 98}))
        return;
    w.Abrir("PerNoRegGrupos");
    SiNoCero("TotIngresosIVA", I(95));
    SiNoCero("TotDevIVA_SP_RegDevMensual", I(96));
    SiNoCero("TotDevAdqElemTrans", I(524));
    SiNoCero("ImporteACompensarUltimoPeriodo", I(97));
    SiNoCero("ImporteADevolverUltimoPeriodo", I(98));
    w.Cerrar("PerNoRegGrupos");
}

void TXMLModelo390::VolumenOperaciones(bool criterioCaja) {
    // Box 108, the total, decides for the whole section, so the partial volumes are not written
    // without it.
    if (I(108) == 0)
        return;
    w.Abrir("VolOperaciones");
    SiNoCero("OpRegGeneral", I(99));
    if (criterioCaja)
        SiNoCero("OpRegEspCriterioCaja", I(653));
    SiNoCero("EntregasIntracomunitariasExentas", I(103));
    SiNoCero("ExportacionesExentasConDrchoDeduccion", I(104));
    SiNoCero("OpExentasSinDrchoDeduccion", I(105));
    SiNoCero("OpNoSujetas", I(110));
    SiNoCero("EntregasBienesInstalacionOtrosEM", I(112));
    SiNoCero("OpRegSimplificado", I(100));
    SiNoCero("OpRegEspAgricPescGanad", I(101));
    SiNoCero("OpRegEspRecEquivalencia", I(102));
    SiNoCero("OpRegEspBienesUsados", I(227));
    SiNoCero("OpRegEspAgViajes", I(228));
    SiNoCero("EntregasBienesInmuebles", I(106));
    SiNoCero("EntregasBienesInversion", I(107));
    SiNoCero("TotalVolOp", I(108));
    w.Cerrar("VolOperaciones");
}

void TXMLModelo390::ResultadosLiquidacion(int suma) {
    Liquidacion(suma);
    // Opened even when PeriodosNoGrupos writes nothing, which leaves an element without children.
    w.Abrir("ResLiquidaciones");
    PeriodosNoGrupos();
    w.Cerrar("ResLiquidaciones");
}

void TXMLModelo390::OperacionesEspecificas(bool criterioCaja) {
    // The cash-basis boxes count as a reason to write the section only when criterioCaja is set,
    // as only then are they written.
    if (!Alguna({230, 109, 231, 232, 111, 113, 523}) && !(criterioCaja && Alguna({654, 655, 656, 657})))
        return;
    w.Abrir("OpEspecificas");
    SiNoCero("AdqInterioresExentas", I(230));
    SiNoCero("AdqIntracomunitariasExentas", I(109));
    SiNoCero("ImportacionesExentas", I(231));
    SiNoCero("BasesIVASoportadoNoDeducible", I(232));
    SiNoCero("OpSujetas", I(111));
    SiNoCero("EntregasInteriores", I(113));
    SiNoCero("ServInversionSP", I(523));
    if (criterioCaja)
        for (auto [nombre, a, b] :
             {std::tuple{"EntregasCriterioCajaBase", 654, 655}, std::tuple{"AdqCriterioCajaBase", 656, 657}})
            GrupoTipoX(nombre, a, b);
    w.Cerrar("OpEspecificas");
}

void TXMLModelo390::ProrratasActividades(const int (*importes)[2], int filas, bool ceros) {
    bool alguna = false;
    // Looks ahead for a named activity, so that an empty Prorratas element is never opened.
    for (int p = 1; p <= filas; ++p)
        alguna = alguna || !T(45 + p).isEmpty();
    if (!alguna)
        return;
    // ceros chooses whether the amounts go through Importe or through SiNoCero; the texts are not
    // affected.
    auto importe = [&](const char* e, double v) { ceros ? Importe(e, v) : SiNoCero(e, v); };
    w.Abrir("Prorratas");
    for (int p = 1; p <= filas; ++p) {
        if (T(45 + p).isEmpty())
            continue;
        w.Abrir("Pro");
        w.ElementoFormato("Actividad", T(45 + p), 7, 40);
        w.ElementoFormato("CNAE", T(54 + p), 3, 3);
        importe("ImpOper", I(importes[p][0]));
        importe("ImpOperConDrchoDed", I(importes[p][1]));
        w.Elemento("Tipo", T(63 + p));
        importe("Porc", N(46 + p));
        w.Cerrar("Pro");
    }
    w.Cerrar("Prorratas");
}

void TXMLModelo390::ProrratasActividades(bool ceros) {
    // Row p belongs to activity p and row 0 is a filler, because the loop counts from 1. The box
    // numbers follow no progression, hence the table.
    static const int importes[6][2] = {{0, 0}, {115, 116}, {927, 928}, {929, 906}, {907, 908}, {909, 934}};
    ProrratasActividades(importes, 5, ceros);
}

void TXMLModelo390::GruposDeducible(bool rectificacionPar) {
    for (int g = 0; g < 3; ++g) {
        // Each group takes 17 boxes in a row and ends in its total: 139 to 155, 156 to 172 and 173
        // to 189. A group whose total is zero is skipped.
        const int b = 139 + 17 * g; // the group's first box
        const int suma = 155 + 17 * g;
        if (I(suma) == 0)
            continue;
        const QString nombre = QStringLiteral("IVADeducibleGrupo%1").arg(g + 1);
        w.Abrir(nombre);
        auto bloque = [&](const char* e, const char* p1, int a, const char* p2, int c) {
            // The two pairs are a, a + 1 and c, c + 1, base and quota. The wrapping element is
            // opened only if one of the four has an amount.
            if (!Alguna({a, a + 1, c, c + 1}))
                return;
            w.Abrir(e);
            ParSi(p1, a, a + 1);
            ParSi(p2, c, c + 1);
            w.Cerrar(e);
        };
        bloque("OpInteriores", "BienesyServiciosCorrientes", b, "BienesInversion", b + 2);
        bloque("Importaciones", "BienesCorrientes", b + 4, "BienesInversion", b + 6);
        bloque("AdqIntracomunitarias", "BienesCorrientes", b + 8, "BienesInversion", b + 10);
        ParSi("CompRegEspAgricGanadPesca", b + 12, b + 13);
        // With rectificacionPar the rectification has a base too, kept apart from the run in 640
        // to 642; the quota stays in the group's fifteenth box, 153 for the first.
        if (rectificacionPar)
            ParSi("RectDeducciones", 640 + g, b + 14);
        else
            SiNoCero("RectDeducciones", I(b + 14));
        SiNoCero("RegInversiones", I(b + 15));
        Importe("SumaDeducciones", I(suma));
        w.Cerrar(nombre);
    }
}

// --- XML of 2014 ---------------------------------------------------------------------

namespace {

class TXML2014 : public TXMLModelo390 {
public:
    TXML2014(const RegistroModelo390& registro, TEscritorXML390& escritor) : TXMLModelo390(registro, escritor) {}
    void Escribir();

private:
    void Devengo();
    void RegimenGeneral();
    void Resto();
};

// The calls follow the order of the elements in the document, so moving one changes the file. The
// root name carries the year of the record: 2014 gives AEATIVA2014.
void TXML2014::Escribir() {
    const QString raiz = "AEATIVA" + EnteroConCeros(r.Ejercicio, 4);
    w.Cabecera();
    w.Abrir(raiz);
    IdDoc();
    DatosIdentificacion(true);
    Devengo();
    Estadisticos();
    Representantes();
    RegimenGeneral();
    // One row per activity: text with its heading, first of its seven units, first module, six
    // totals, corrector index and minimum quota percentage. Pagina05 uses the same numbers.
    static const TActividad390 actividades[] = {
        {73, 6, 733, {740, 741, 742, 743, 744, 745}, 20, 21},
        {74, 13, 746, {753, 754, 755, 756, 757, 758}, 22, 23},
        {75, 24, 659, {666, 667, 668, 669, 670, 671}, 31, 32},
        {76, 33, 672, {679, 680, 681, 682, 683, 684}, 40, 41},
    };
    RegimenSimplificado(actividades, true, 684);
    Resto();
    w.Cerrar(raiz);
}

void TXML2014::Devengo() {
    w.Abrir("Devengo");
    w.Elemento("Ejercicio", EnteroConCeros(r.Ejercicio, 4));
    // The earlier declaration number is written only for a substitute one, and M(2) only tells the
    // two kinds of substitute apart.
    if (r.Sustitutiva) {
        w.Vacia(M(2) ? "DecSustitutivaRectifica" : "DecSustitutiva");
        w.ElementoFormato("JustDecAnterior", r.Anterior, 3, 13);
    }
    Marca("RegDevMensual", M(1));
    if (M(85)) {
        w.Abrir("RegGrupoEntidades");
        w.Vacia("GrupoEntidades");
        w.Elemento("NumGrupo", T(84));
        Marca("Dominante", M(86));
        Marca("Dependiente", M(87));
        Marca("Art.6.5_SI", M(82));
        // The negative element comes from the absence of mark 82, so one of the pair is always
        // present. UltAutoliq below has a mark for each answer and may show neither.
        Marca("Art.6.5_NO", !M(82));
        w.Elemento("NIFEntidadDominante", T(88));
        Marca("UltAutoliq_SI", M(89));
        Marca("UltAutoliq_NO", M(90));
        w.Cerrar("RegGrupoEntidades");
    }
    // The yes or no elements from here on are never left out: a mark that is not set is written as
    // NO.
    if (!M(61)) {
        w.Vacia("ConcursoAcreedores_NO");
    } else {
        w.Abrir("ConcursoAcreedores_SI");
        w.Vacia(M(35) ? "ConcursoUltPer_SI" : "ConcursoUltPer_NO");
        w.Cerrar("ConcursoAcreedores_SI");
    }
    w.Vacia(M(63) ? "RegCriterioCaja_SI" : "RegCriterioCaja_NO");
    w.Vacia(M(70) ? "DestRegCriterioCaja_SI" : "DestRegCriterioCaja_NO");
    w.Cerrar("Devengo");
}

// Describes one group of BaseImponibleyCuota as data. Values left out of a row are zero or null by
// the language, and that is what ends Cond and Tipos early. Casillas runs in step with Tipos,
// giving base and quota for each rate.
struct TGrupoTipos {
    const char* Nombre;
    int Cond[4];            // boxes that make it written (0 ends)
    const char* Tipos[4];   // rate groups (nullptr ends); "TipoX" is a pair
    int Casillas[4][2];
};

void TXML2014::RegimenGeneral() {
    // Boxes 47 and 64 are the totals of the two halves. Each half has its own test, while the
    // result, box 65, closes the section in any case.
    if (!Alguna({47, 522, 64}))
        return;
    w.Abrir("RegGeneral");
    if (I(47) != 0) {
        static const TGrupoTipos grupos[] = {
            {"RegOrdinario", {1, 3, 5}, {"Tipo4", "Tipo10", "Tipo21"}, {{1, 2}, {3, 4}, {5, 6}}},
            {"OpIntragrupo", {500, 502, 504}, {"Tipo4", "Tipo10", "Tipo21"}, {{500, 501}, {502, 503}, {504, 505}}},
            {"RegCriterioCaja", {643, 645, 647}, {"Tipo4", "Tipo10", "Tipo21"}, {{643, 644}, {645, 646}, {647, 648}}},
            {"RegBienesUsados", {7, 9, 11}, {"Tipo4", "Tipo10", "Tipo21"}, {{7, 8}, {9, 10}, {11, 12}}},
            {"RegAgViajes", {13}, {"Tipo21"}, {{13, 14}}},
            {"AdqIntracomBienes", {21, 23, 25}, {"Tipo4", "Tipo10", "Tipo21"}, {{21, 22}, {23, 24}, {25, 26}}},
            {"AdqIntracomServicios", {545, 547, 551}, {"Tipo4", "Tipo10", "Tipo21"}, {{545, 546}, {547, 548}, {551, 552}}},
            {"IVAdevengadoInversionSP", {27, 28}, {"TipoX"}, {{27, 28}}},
            {"ModBasesyCuotas", {29, 30}, {"TipoX"}, {{29, 30}}},
            {"ModBasesyCuotasOpIntragrupo", {649, 650}, {"TipoX"}, {{649, 650}}},
            {"ModBasesyCuotasConcursoAcreedores", {31, 32}, {"TipoX"}, {{31, 32}}},
            {"TotalBasesyCuotasIVA", {33, 34}, {"TipoX"}, {{33, 34}}},
            {"RecargoEquivalencia", {35, 599, 601, 41}, {"Tipo05", "Tipo14", "Tipo52", "Tipo175"},
             {{35, 36}, {599, 600}, {601, 602}, {41, 42}}},
            {"ModRecargoEquivalencia", {43, 44}, {"TipoX"}, {{43, 44}}},
            {"ModRecargoEquivalenciaConcursoAcreedores", {45, 46}, {"TipoX"}, {{45, 46}}},
        };
        w.Abrir("BaseImponibleyCuota");
        for (const TGrupoTipos& g : grupos) {
            bool escribir = false;
            // Runs over the four places and passes over the zeros, which stand for no box. In the
            // groups by rate Cond lists the bases alone; in the TipoX ones, base and quota.
            for (int c : g.Cond)
                escribir = escribir || (c != 0 && I(c) != 0);
            if (!escribir)
                continue;
            w.Abrir(g.Nombre);
            for (int k = 0; k < 4 && g.Tipos[k]; ++k) {
                if (QByteArrayView(g.Tipos[k]) == "TipoX")
                    Par("TipoX", g.Casillas[k][0], g.Casillas[k][1]);
                else
                    Tipo(g.Tipos[k], g.Casillas[k][0], g.Casillas[k][1]);
            }
            w.Cerrar(g.Nombre);
        }
        Importe("TotalCuotasIVA", I(47));
        w.Cerrar("BaseImponibleyCuota");
    }
    if (I(522) != 0 || I(64) != 0) {
        struct TDeduccion {
            const char* Nombre;
            int Casillas[8][2];
        };
        // Names for the first seven pairs of each row below, in the same order. The eighth pair is
        // the total and has no rate, so adding a rate means widening both tables and the loop.
        static const char* const tipos[] = {"Tipo4", "Tipo7", "Tipo8", "Tipo10", "Tipo16", "Tipo18", "Tipo21"};
        static const TDeduccion deducciones[] = {
            {"OpInterioresBienesServiciosCorrientes",
             {{190, 191}, {192, 193}, {555, 556}, {603, 604}, {194, 195}, {557, 558}, {605, 606}, {48, 49}}},
            {"OpIntragrupoCorrientes",
             {{506, 507}, {508, 509}, {559, 560}, {607, 608}, {510, 511}, {561, 562}, {609, 610}, {512, 513}}},
            {"OpInterioresBienesInversion",
             {{196, 197}, {198, 199}, {563, 564}, {611, 612}, {200, 201}, {565, 566}, {613, 614}, {50, 51}}},
            {"OpIntragrupoBienesInversion",
             {{514, 515}, {516, 517}, {567, 568}, {615, 616}, {518, 519}, {569, 570}, {617, 618}, {520, 521}}},
            {"ImportacionesBienesCorrientes",
             {{202, 203}, {204, 205}, {571, 572}, {619, 620}, {206, 207}, {573, 574}, {621, 622}, {52, 53}}},
            {"ImportacionesBienesInversion",
             {{208, 209}, {210, 211}, {575, 576}, {623, 624}, {212, 213}, {577, 578}, {625, 626}, {54, 55}}},
            {"AdqIntracomunitariasBienesCorrientes",
             {{214, 215}, {216, 217}, {579, 580}, {627, 628}, {218, 219}, {581, 582}, {629, 630}, {56, 57}}},
            {"AdqIntracomunitariasBienesInversion",
             {{220, 221}, {222, 223}, {583, 584}, {631, 632}, {224, 225}, {585, 586}, {633, 634}, {58, 59}}},
            {"AdqIntracomunitariasServicios",
             {{587, 588}, {589, 590}, {591, 592}, {635, 636}, {593, 594}, {595, 596}, {637, 638}, {597, 598}}},
        };
        w.Abrir("Deducciones");
        for (const TDeduccion& d : deducciones) {
            // The base of the total pair decides whether the block is written; the amounts by rate
            // are not looked at.
            if (I(d.Casillas[7][0]) == 0)
                continue;
            w.Abrir(d.Nombre);
            for (int k = 0; k < 7; ++k)
                Tipo(tipos[k], d.Casillas[k][0], d.Casillas[k][1]);
            Par("Total", d.Casillas[7][0], d.Casillas[7][1]);
            w.Cerrar(d.Nombre);
        }
        for (auto [nombre, a, b] : {std::tuple{"ComRegAgricGanadPesca", 60, 61}, std::tuple{"RectifDeducciones", 639, 62},
                                    std::tuple{"RectifOpIntragrupo", 651, 652}})
            GrupoTipoX(nombre, a, b);
        SiNoCero("RegularizInversiones", I(63));
        SiNoCero("RegularizPorcProrrata", I(522));
        Importe("SumDeducciones", I(64));
        w.Cerrar("Deducciones");
    }
    Importe("ResRegGeneral", I(65));
    w.Cerrar("RegGeneral");
}

void TXML2014::Resto() {
    ResultadosLiquidacion(999);
    VolumenOperaciones(true);
    OperacionesEspecificas(true);
    ProrratasActividades();
    GruposDeducible(true);
}

} // namespace

// Gives the document as bytes without touching the disk; GenerarXMLModelo390_2014 builds the same
// text and saves it.
QByteArray DocumentoXMLModelo390_2014(const RegistroModelo390& r) {
    TEscritorXML390 w;
    TXML2014(r, w).Escribir();
    return w.Texto();
}

void GenerarXMLModelo390_2014(RegistroModelo390& r) {
    TEscritorXML390 w;
    TXML2014(r, w).Escribir();
    // Listado is not changed when saving fails, so its value before the call still shows
    // afterwards.
    if (GrabarDocumentoXML390(w, RutaFicheroAEAT(r.RutaFichero, r.NombreFichero)))
        r.Listado = true;
}

// --- Presentation file from 2015 -------------------------------------------------------

namespace {

// Builds the text in l, which only grows, so one object serves for one call to Texto. inicio_ is
// the length of the line where the current page began; page methods use it to work with columns of
// their own page. The record is held by reference and must outlive the object.
class TFichero2015 {
public:
    TFichero2015(const RegistroModelo390& r) : r(r) {}
    QString Texto(QStringList* errores);

private:
    double I(int n) const { return r.Importes[size_t(n)]; }
    const QString& T(int n) const { return r.Textos[size_t(n)]; }
    double N(int n) const { return r.Numeros[size_t(n)]; }
    bool M(int n) const { return T(n) == "*"; }
    int Base() const { return l.Longitud(); }
    // An amount takes 17 columns in this format, and the page lengths below rest on that figure.
    void Importe(int n) { l.Importe(I(n), 15, NombreCasilla(n)); }
    void Importes(std::initializer_list<int> casillas) {
        for (int n : casillas)
            Importe(n);
    }
    void Marca(bool m) { l.Literal(m ? QStringLiteral("1") : QStringLiteral("0")); }
    // Two marks become one digit: 1 for yes, 2 for no, 0 when neither is set. If both are set, yes
    // wins.
    void Par(int si, int no) { l.Literal(M(si) ? QStringLiteral("1") : M(no) ? QStringLiteral("2") : QStringLiteral("0")); }
    // The integer part in `enteros` digits and `decimales` decimal digits.
    void Numero(double v, int enteros, int decimales, const QString& campo) {
        const double escala = std::pow(10.0, decimales);
        // Rounds before splitting, so a carry reaches the integer part: 1.999 with two decimals
        // gives 200, that is 2 and 00. Rounding the parts one by one could give 1 and 100, too
        // wide for its field.
        const qint64 total = qint64(std::llround(std::fabs(v) * escala));
        // The faulty field keeps the full width of both parts, so the columns after it do not
        // move.
        if (v < 0) {
            l.CampoErroneo(QStringLiteral("El valor de %1 no puede ser negativo").arg(campo), enteros + decimales);
            return;
        }
        l.Entero(total / qint64(escala), enteros, campo);
        l.Entero(total % qint64(escala), decimales, campo);
    }
    void Fecha(int f) {
        // Takes a date stored as year, month and day in one number and writes the day first:
        // 20150203 gives 3, 2 and 2015.
        l.Entero(f % 100, 2, u"la fecha");
        l.Entero(f / 100 % 100, 2, u"la fecha");
        l.Entero(f / 10000, 4, u"la fecha");
    }
    void AbrirPagina(int p, QChar marca) {
        // Has to be taken before the tag is added, since columns count from the tag. The tag has
        // 11 characters and the mark one, so the data of a page starts at column 13.
        inicio_ = Base();
        l.Literal("<T390" + EnteroConCeros(p, 2) + "000>").Literal(QString(marca));
    }
    void CerrarPagina(int p, int fin) {
        // fin is the page's length. The 150 blanks and the 12 characters of the closing tag take
        // its last 162 columns, hence fin - 161. Page 2 has 61 amounts: 12 + 61 x 17 = 1049, and
        // the blanks start at 1050 = 1211 - 161.
        l.En(inicio_ + fin - 161).Blancos(150).Literal("</T390" + EnteroConCeros(p, 2) + "000>");
        l.En(inicio_ + fin + 1);
    }
    void En(int posicion) { l.En(inicio_ + posicion); }
    void Pagina01();
    void PaginaImportes(int p, const QList<int>& casillas, int fin);
    void Pagina05(bool complementaria);
    void Pagina06();
    void Pagina07();
    void Bloque(int epigrafe, int unidades, int modulos, int totales, int indice, int porcentaje);

    const RegistroModelo390& r;
    TLineaAEAT l;
    int inicio_ = 0;
};

// Includes both ends; Rango(139, 152) has 14 boxes. It is empty if a is greater than b.
QList<int> Rango(int a, int b) {
    QList<int> l;
    for (int n = a; n <= b; ++n)
        l << n;
    return l;
}

const QList<int>& CasillasPagina02() {
    // The order is that of the columns in the page, not of the numbers. Texto uses the same list
    // to decide whether the page is needed, and a box more or less changes the length passed with
    // it by 17.
    static const QList<int> c{1,   2,   3,   4,   5,   6,   500, 501, 502, 503, 504, 505, 643, 644, 645, 646,
                              647, 648, 7,   8,   9,   10,  11,  12,  13,  14,  21,  22,  23,  24,  25,  26,
                              545, 546, 547, 548, 551, 552, 27,  28,  29,  30,  649, 650, 31,  32,  33,  34,
                              35,  36,  599, 600, 601, 602, 41,  42,  43,  44,  45,  46,  47};
    return c;
}
const QList<int>& CasillasPagina03() {
    static const QList<int> c{190, 191, 192, 193, 555, 556, 603, 604, 194, 195, 557, 558, 605, 606, 48,  49,
                              506, 507, 508, 509, 559, 560, 607, 608, 510, 511, 561, 562, 609, 610, 512, 513,
                              196, 197, 198, 199, 563, 564, 611, 612, 200, 201, 565, 566, 613, 614, 50,  51,
                              514, 515, 516, 517, 567, 568, 615, 616, 518, 519, 569, 570, 617, 618, 520, 521,
                              202, 203, 204, 205, 571, 572, 619, 620, 206, 207, 573, 574, 621, 622, 52,  53};
    return c;
}
const QList<int>& CasillasPagina04() {
    static const QList<int> c{208, 209, 210, 211, 575, 576, 623, 624, 212, 213, 577, 578, 625, 626, 54,  55,
                              214, 215, 216, 217, 579, 580, 627, 628, 218, 219, 581, 582, 629, 630, 56,  57,
                              220, 221, 222, 223, 583, 584, 631, 632, 224, 225, 585, 586, 633, 634, 58,  59,
                              587, 588, 589, 590, 591, 592, 635, 636, 593, 594, 595, 596, 637, 638, 597, 598,
                              60,  61,  639, 62,  651, 652, 63,  522, 64,  65};
    return c;
}
const QList<int>& CasillasPagina08() {
    // The bases of the rectifications, 640 to 642, are slotted in just before their quotas 153,
    // 170 and 187, which breaks the three runs of 17.
    static const QList<int> c = Rango(139, 152) + QList<int>{640} + Rango(153, 169) + QList<int>{641} +
                                Rango(170, 186) + QList<int>{642, 187, 188, 189};
    return c;
}

void TFichero2015::Pagina01() {
    AbrirPagina(1, u' ');
    En(13);
    l.Blancos(1);
    l.Texto(r.NIF, 2, 9).Texto(r.RazonSocial, 7, 60).Texto(r.Nombre, 7, 20);
    l.Entero(r.Ejercicio, 4, u"el ejercicio").Blancos(2);
    Marca(M(1));
    Marca(M(85));
    l.Texto(T(84), 7, 7);
    Marca(M(86));
    Marca(M(87));
    Par(82, 83);
    l.Texto(T(88), 7, 9);
    Par(89, 90);
    Par(61, 62);
    Par(63, 69);
    Par(70, 71);
    Marca(r.Sustitutiva);
    // The second mark counts only together with the first, so a leftover M(2) in an ordinary
    // declaration is written as 0.
    Marca(r.Sustitutiva && M(2));
    En(136);
    l.IdentificadorSi(r.Sustitutiva, r.Anterior, 3, 13, u"el número de la declaración anterior");
    for (int n = 1; n <= 6; ++n) {
        // Each activity takes 40 + 1 + 4 = 45 columns, so the six fill 149 to 418. The texts are
        // those Estadisticos reads.
        En(149 + 45 * (n - 1));
        l.Texto(T(3 + n), 7, 40).Texto(T(9 + n), 3, 1).Texto(T(15 + n), 2, 4);
    }
    En(419);
    Marca(M(22));
    l.Texto(T(23), 2, 9).Texto(T(24), 7, 37);
    // The representative of a natural person or of a community of goods;
    // a legal entity names its legal representatives below instead and
    // leaves this block blank.
    if (r.TipodeEmpresa == tpJuridica) {
        // The same width as the branch below: 108 up to the street, 11 for number, stairs, floor
        // and door, and 49 from the telephone on.
        l.Blancos(168);
    } else {
        l.Texto(r.NIFRep, 2, 9).Texto(r.NombreRep, 7, 80).Texto(r.TipoViaRep, 7, 2).Texto(r.DireccionRep, 7, 17);
        l.Texto(r.NumeroRep, 7, 5).Texto(r.EscaleraRep, 7, 2).Texto(r.PisoRep, 7, 2).Texto(r.PuertaRep, 7, 2);
        En(585);
        l.Identificador(r.Telefono, 3, 9, kCampoTelefono);
        l.Texto(r.PoblacionRep, 7, 20).Texto(r.ProvinciaRep, 7, 15);
        if (r.CodigoPostalRep == 0)
            l.Blancos(5);
        else
            l.Entero(r.CodigoPostalRep, 5, u"el código postal");
    }
    for (int k = 0; k < 3; ++k) {
        // 80 + 9 + 8 + 12 = 109 columns for each legal representative. Texts go from 25 in threes,
        // and dates from element 1.
        En(634 + 109 * k);
        l.Texto(T(25 + 3 * k), 7, 80).Texto(T(26 + 3 * k), 2, 9);
        Fecha(r.Fechas[size_t(k + 1)]);
        l.Texto(T(27 + 3 * k), 7, 12);
    }
    // Closes the page by hand because its filler is 204 blanks, not the 150 of CerrarPagina: 961 +
    // 204 + 12 = 1177.
    En(961);
    l.Blancos(204).Literal(QStringLiteral("</T39001000>"));
    En(1177);
}

void TFichero2015::PaginaImportes(int p, const QList<int>& casillas, int fin) {
    AbrirPagina(p, u' ');
    for (int n : casillas)
        Importe(n);
    CerrarPagina(p, fin);
}

void TFichero2015::Bloque(int epigrafe, int unidades, int modulos, int totales, int indice, int porcentaje) {
    // Column from which the closing check counts, as the block appears at different places of the
    // page. Its 320 columns are 4 of heading, 7 x 27 of modules, six totals of 17, 17 fixed zeros,
    // 3 of index and 5 of percentage.
    const int b = Base();
    l.Texto(T(epigrafe), 8, 4);
    for (int m = 1; m <= 7; ++m) {
        Numero(N(unidades + m - 1), 8, 2, QStringLiteral("las unidades del módulo %1").arg(m));
        Importe(modulos + m - 1);
    }
    Importe(totales);
    l.Literal(QStringLiteral("00000000000000000"));
    Importe(totales + 1);
    Numero(N(indice), 1, 2, QStringLiteral("el índice corrector"));
    Importe(totales + 2);
    Numero(N(porcentaje), 3, 2, QStringLiteral("el porcentaje de cuota mínima"));
    Importes({totales + 3, totales + 4, totales + 5});
    l.En(b + 321);
}

void TFichero2015::Pagina05(bool c) {
    AbrirPagina(5, c ? u'C' : u' ');
    // The page can come twice. The plain one has the first two activities, the agricultural ones
    // and the sums; the one marked C has only activities 3 and 4.
    if (!c) {
        Bloque(73, 6, 733, 740, 20, 21);
        Bloque(74, 13, 746, 753, 22, 23);
        for (int k = 1; k <= 5; ++k) {
            En(653 + 76 * (k - 1));
            bool ok = false;
            // A code that is not a number, or is missing, is written as zero instead of raising an
            // error.
            const int codigo = T(76 + k).trimmed().toInt(&ok);
            l.Entero(ok ? codigo : 0, 2, QStringLiteral("el código de la actividad agrícola %1").arg(k));
            Importe(684 + k);
            Numero(N(41 + k), 1, 5, QStringLiteral("el índice de cuota de la actividad agrícola %1").arg(k));
            Importes({689 + k, 694 + k, 699 + k});
        }
        En(1033);
        Importes({74, 75, 76, 77, 78, 79, 80, 81, 82, 83});
    } else {
        Bloque(75, 24, 659, 666, 31, 32);
        Bloque(76, 33, 672, 679, 40, 41);
        En(653);
        // Zeros in place of what only the first page carries: five agricultural activities of 76
        // columns and ten amounts of 17, 380 + 170 = 550. That keeps both versions at 1364
        // columns.
        l.Literal(QString(550, u'0'));
    }
    CerrarPagina(5, 1364);
}

void TFichero2015::Pagina06() {
    AbrirPagina(6, u' ');
    Importes({658, 84, 705, 85, 86});
    for (int k = 1; k <= 5; ++k)
        Numero(N(k), 3, 2, QStringLiteral("el porcentaje de la administración %1").arg(k));
    Importes({858, 999, 92, 859, 93, 94, 95, 96, 524, 97, 98});
    // Fills the width of two amounts, 2 x 17, so that box 99 starts at its column.
    l.Literal(QString(34, u'0'));
    Importes({99, 653, 103, 104, 105, 110, 112, 100, 101, 102, 227, 228, 106, 107, 108});
    CerrarPagina(6, 760);
}

void TFichero2015::Pagina07() {
    AbrirPagina(7, u' ');
    Importes({230, 109, 231, 232, 111, 113, 523, 654, 655, 656, 657});
    static const int importes[6][2] = {{0, 0}, {115, 116}, {927, 928}, {929, 906}, {907, 908}, {909, 934}};
    for (int k = 1; k <= 5; ++k) {
        // Each activity takes 40 + 3 + 34 + 1 + 5 = 83 columns after the eleven amounts, which end
        // at 199. Blank activities are written too, since the columns are fixed.
        En(200 + 83 * (k - 1));
        l.Texto(T(45 + k), 7, 40).Texto(T(54 + k), 3, 3);
        Importes({importes[k][0], importes[k][1]});
        l.Texto(T(63 + k), 7, 1);
        Numero(N(46 + k), 3, 2, QStringLiteral("el porcentaje de la prorrata %1").arg(k));
    }
    CerrarPagina(7, 776);
}

QString TFichero2015::Texto(QStringList* errores) {
    // The envelope opens and closes around all the pages, so both calls must receive the same
    // model, year and period.
    AbrirSobre(l, "390", r.Ejercicio, "0A");
    auto alguna = [&](const QList<int>& casillas) {
        for (int n : casillas)
            if (I(n) != 0)
                return true;
        return false;
    };
    // The first page is always written, having no condition. Each of the others depends on its own
    // data, so page numbers may jump.
    Pagina01();
    if (alguna(CasillasPagina02()))
        PaginaImportes(2, CasillasPagina02(), 1211);
    if (alguna(CasillasPagina03()))
        PaginaImportes(3, CasillasPagina03(), 1534);
    if (alguna(CasillasPagina04()))
        PaginaImportes(4, CasillasPagina04(), 1432);
    // A named activity is enough for the page, even with both sums at zero, unlike the XML
    // section. The continuation has a test of its own, on texts 75 and 76.
    if (!T(73).isEmpty() || !T(74).isEmpty() || I(74) != 0 || I(75) != 0)
        Pagina05(false);
    if (!T(75).isEmpty() || !T(76).isEmpty())
        Pagina05(true);
    if (alguna({658, 84, 705, 85, 86, 858, 999, 92, 859, 93, 94, 95, 96, 524, 97, 98, 525, 526, 99, 653, 103,
                104, 105, 110, 112, 100, 101, 102, 227, 228, 106, 107, 108}))
        Pagina06();
    bool prorrata = false;
    for (int k = 46; k <= 50; ++k)
        prorrata = prorrata || !T(k).isEmpty();
    if (prorrata || alguna({230, 109, 231, 232, 111, 113, 523, 654, 655, 656, 657}))
        Pagina07();
    // Boxes 155, 172 and 189 are the totals of the three groups; without one of them, amounts
    // inside the groups do not bring the page in.
    if (alguna({155, 172, 189}))
        PaginaImportes(8, CasillasPagina08(), 1092);
    l.Literal(CierreSobre("390", r.Ejercicio, "0A"));
    return l.Terminar(errores);
}

} // namespace

QString TextoModelo390_2015(const RegistroModelo390& r, QStringList* errores) {
    return TFichero2015(r).Texto(errores);
}

void GenerarFicheroModelo390_2015(RegistroModelo390& r) {
    QStringList errores;
    // The text is built in full before any decision, so all the fields that fail are reported at
    // once.
    const QString texto = TextoModelo390_2015(r, &errores);
    if (!errores.isEmpty()) {
        // A value that does not fit writes no file, and no file of an
        // earlier run stays to be presented in its place.
        for (const QString& e : errores)
            AnadirErrorModelo390(r, e);
        RetirarFicheroAEAT(r.RutaFichero, r.NombreFichero);
        return;
    }
    if (EscribirFicheroAEAT(r.RutaFichero, r.NombreFichero, texto))
        r.Listado = true;
}

} // namespace ModelosPDF_XML
