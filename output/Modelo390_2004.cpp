/*
 * Builds the XML document of the annual summary for the exercises 2004 to 2009 and saves it for
 * the agency's kit. One class, TXMLKit, writes the five designs: its constant d decides which
 * blocks, names and boxes are used, with helpers inherited from TXMLModelo390. Generar fills a
 * TEscritorXML390 in memory and then saves it, while DocumentoXMLModelo390Kit stops at the text.
 * The writer appends, so the order of the calls is the order of the elements, and as it keeps no
 * list of open tags, each Abrir needs its matching Cerrar.
 */
#include "output/Modelo390_2004.h"

#include "common/Fechas.h"
#include "common/FormatoTexto.h"
#include "common/Textos.h"
#include "output/FicheroAEAT.h"
#include "output/KitModelo390.h"
#include "output/XMLModelo390.h"

#include <initializer_list>

namespace ModelosPDF_XML {

namespace {

// Clears the record, keeping what the designs before 2010 leave untouched.
void Inicializar(RegistroModelo390& r, bool conApellido2) {
    // What must survive is copied into a fresh record before r is overwritten: amounts 701 to
    // 1000, Enteros[31], Sustitutiva, Anterior and, except in 2004, Apellido2. The rest returns to
    // its defaults, process and file name included, so this must run before the record is filled.
    RegistroModelo390 nuevo;
    nuevo.Sustitutiva = r.Sustitutiva;
    nuevo.Anterior = r.Anterior;
    for (int n = 701; n <= kImportes390; ++n)
        nuevo.Importes[size_t(n)] = r.Importes[size_t(n)];
    nuevo.Enteros[31] = r.Enteros[31];
    if (conApellido2)
        nuevo.Apellido2 = r.Apellido2;
    r = std::move(nuevo);
}

// A rate group: its name, the base box that makes it written (its quota is
// the next box) and whether it is written with its parent whatever the base.
struct TTipo {
    const char* Nombre;
    int Base;
    int Cuota;
    bool Siempre;
};

// A group of rate groups of the accrued tax, written when any of its boxes
// `Cond` is not 0.
struct TGrupoDevengado {
    // These lists only point at arrays that live as long as the table they are written in; a group
    // copied out of it would be left with dangling lists.
    const char* Nombre;
    std::initializer_list<int> Cond;
    std::initializer_list<TTipo> Tipos;
};

// One object writes one document: a second call to Escribir would append another to the same text.
class TXMLKit : public TXMLModelo390 {
public:
    TXMLKit(const RegistroModelo390& registro, TEscritorXML390& escritor, int diseno)
        : TXMLModelo390(registro, escritor), d(diseno) {}
    void Escribir();

private:
    void Tipo(const TTipo& t) {
        // A rate is judged by its base alone: with base 0 its quota is left out too, unless
        // Siempre is set.
        if (t.Siempre || I(t.Base) != 0)
            Par(t.Nombre, t.Base, t.Cuota);
    }
    // A heading: as typed in 2004; from 2005 only its digits and points, cut
    // to five, and left out when nothing of it remains.
    void Epigrafe(const QString& texto) override {
        w.Elemento("Epigrafe", d == 2004 ? texto : FormatearTexto(texto, 11, 5));
    }
    // Box 534 went to the pro-rata rows in 2009: the second module of the
    // first activity took box 304.
    int CajaModulo(int caja) const override { return d >= 2009 && caja == 534 ? 304 : caja; }
    void Identificacion();
    void Devengo();
    void FechaDecla();
    void RegimenGeneral();
    void Deducciones();
    void Liquidaciones();
    void Operaciones();
    void Prorratas();

    const int d; // the design: 2004, 2005, 2006, 2008 or 2009
};

void TXMLKit::Escribir() {
    const QString ano = EnteroConCeros(r.Ejercicio, 4);
    // The root carries the design up to 2005 and the exercise after that, because design 2006 also
    // serves 2007: that year gives AEATIVA2007 with the blocks of 2006.
    const QString raiz = QStringLiteral("AEATIVA") + (d <= 2005 ? QString::number(d) : ano);
    w.Cabecera();
    w.Abrir(raiz);
    IdDoc();
    if (d < 2008) {
        // The five digits are split two and three: 28005 gives 28 and 005.
        const QString adm = EnteroConCeros(r.Administracion, 5);
        w.Abrir("CodAdmon");
        w.Elemento("CDeleg", adm.left(2));
        w.Elemento("CAdmon", adm.mid(2, 3));
        w.Cerrar("CodAdmon");
    }
    Identificacion();
    Devengo();
    Estadisticos();
    Representantes();
    FechaDecla();
    RegimenGeneral();
    static const TActividad390 actividades[] = {
        {73, 6, 533, {540, 541, 542, 543, 544, 545}, 20, 21},
        {74, 13, 546, {553, 554, 555, 556, 557, 558}, 22, 23},
        {75, 24, 559, {566, 567, 568, 569, 570, 571}, 31, 32},
        {76, 33, 572, {579, 580, 581, 582, 583, 584}, 40, 41},
    };
    RegimenSimplificado(actividades, d >= 2005, 584);
    Liquidaciones();
    Operaciones();
    Prorratas();
    w.Cerrar(raiz);
}

void TXMLKit::Identificacion() {
    // Names of persons lose their digits from 2006 on.
    const int modoPersona = d >= 2006 ? 6 : 7;
    const bool domicilio = d < 2008;
    w.Abrir("DatIdent");
    // Only tpFisica is written as a person; tpComunidad shares the other branch with tpJuridica.
    // For a person, RazonSocial holds the first surname.
    if (r.TipodeEmpresa == tpFisica) {
        w.Abrir("PersFisica");
        w.Abrir("Ident");
        w.ElementoFormato("NIF", r.NIF, 2, 9);
        w.ElementoFormato("Ape1", r.RazonSocial, modoPersona, 15);
        // ElementoFormato writes nothing for an empty value, so the hyphen keeps the element in
        // the document.
        if (r.Nombre.isEmpty())
            w.Elemento("Nombre", "-");
        else
            w.ElementoFormato("Nombre", r.Nombre, modoPersona, 15);
        w.Cerrar("Ident");
        if (domicilio)
            Domicilio(r.TipoVia, r.Direccion, r.Numero, r.Escalera, r.Piso, r.Puerta, r.CodigoPostal, r.Poblacion);
        w.Cerrar("PersFisica");
    } else {
        w.Abrir("PersJuridica");
        w.Abrir("IdentPersJuridica");
        w.ElementoFormato("NIF", r.NIF, 2, 9);
        w.ElementoFormato("RazonSocial", r.RazonSocial, 7, 37);
        w.Cerrar("IdentPersJuridica");
        if (domicilio)
            Domicilio(r.TipoVia, r.Direccion, r.Numero, r.Escalera, r.Piso, r.Puerta, r.CodigoPostal, r.Poblacion);
        w.Cerrar("PersJuridica");
    }
    if (!domicilio)
        w.ElementoFormato("Telefono", r.Telefono, 3, 9);
    w.Cerrar("DatIdent");
}

// M(1) feeds one element whose name and place depend on the design: RegExportadores comes first up
// to 2006 and after the replaced return in 2008, and from 2009 that later place is taken by
// RegDevMensual.
void TXMLKit::Devengo() {
    w.Abrir("Devengo");
    if (d < 2008)
        Marca("RegExportadores", M(1));
    w.Elemento("Ejercicio", EnteroConCeros(r.Ejercicio, 4));
    if (M(2)) {
        w.Vacia("DecSustitutiva");
        w.ElementoFormato("JustDecAnterior", T(3), 3, 13);
    }
    if (d == 2008)
        Marca("RegExportadores", M(1));
    if (d >= 2009)
        Marca("RegDevMensual", M(1));
    // M(85) governs the whole block: without it, nothing inside is written even if set.
    if (d >= 2008 && M(85)) {
        w.Abrir("RegGrupoEntidades");
        w.Vacia("GrupoEntidades");
        w.Elemento("NumGrupo", T(88));
        Marca("Dominante", M(86));
        Marca("Dependiente", M(87));
        Marca("Art.6.5_SI", M(82));
        Marca("Art.6.5_NO", M(83));
        w.Elemento("NIFEntidadDominante", T(84));
        if (d >= 2009) {
            Marca("UltAutoliq_SI", M(89));
            Marca("UltAutoliq_NO", M(90));
        }
        w.Cerrar("RegGrupoEntidades");
    }
    w.Cerrar("Devengo");
}

void TXMLKit::FechaDecla() {
    w.Abrir("FechaDecla");
    w.ElementoFormato("Localidad", r.Poblacion, 7, 26);
    int dia = 0, mes = 0, ano = 0;
    SepararFecha(r.FechaEmision, dia, mes, ano);
    w.Abrir("Fecha");
    // The day has no leading zero (5, not 05), and the month goes by name.
    w.Elemento("Dia", QString::number(dia));
    w.Elemento("Mes", NombreMes(mes, true));
    w.Elemento("Anno", QString::number(ano));
    w.Cerrar("Fecha");
    w.Cerrar("FechaDecla");
}

void TXMLKit::RegimenGeneral() {
    // Leaves before the tag is opened, so with both totals at 0 RegGeneral is missing altogether,
    // whatever box 65 holds. With one of them, only that half is written, followed by the result.
    if (I(47) == 0 && I(64) == 0)
        return;
    w.Abrir("RegGeneral");
    if (I(47) != 0) {
        // The insolvency groups took their present names in 2006; the
        // intra-group operations came in 2008.
        const char* modBases = d <= 2005 ? "ModBasesyCuotasQuiebrasSuspensiones" : "ModBasesyCuotasConcursoAcreedores";
        const char* modRecargo =
            d <= 2005 ? "ModRecargoEquivalenciaQuiebrasySuspensiones" : "ModRecargoEquivalenciaConcursoAcreedores";
        // Built on each call because two names depend on d; a static table would keep those of the
        // first document written. Groups with several rates list only bases in Cond: with just box
        // 3 filled, RegOrdinario holds Tipo7 alone, from boxes 3 and 4. Most TipoX groups list
        // base and quota and set Siempre, so a base of 0 with a quota of 50 in boxes 29 and 30
        // still writes ModBasesyCuotas.
        const TGrupoDevengado grupos[] = {
            {"RegOrdinario", {1, 3, 5}, {{"Tipo4", 1, 2, false}, {"Tipo7", 3, 4, false}, {"Tipo16", 5, 6, false}}},
            {"OpIntragrupo",
             {500, 502, 504},
             {{"Tipo4", 500, 501, false}, {"Tipo7", 502, 503, false}, {"Tipo16", 504, 505, false}}},
            {"RegBienesUsados", {7, 9, 11}, {{"Tipo4", 7, 8, false}, {"Tipo7", 9, 10, false}, {"Tipo16", 11, 12, false}}},
            {"RegAgViajes", {13}, {{"Tipo16", 13, 14, true}}},
            {"AdqIntracomBienes",
             {21, 23, 25},
             {{"Tipo4", 21, 22, false}, {"Tipo7", 23, 24, false}, {"Tipo16", 25, 26, false}}},
            {"IVAdevengadoInversionSP", {27, 28}, {{"TipoX", 27, 28, true}}},
            {"ModBasesyCuotas", {29, 30}, {{"TipoX", 29, 30, true}}},
            {modBases, {31, 32}, {{"TipoX", 31, 32, true}}},
            {"TotalBasesyCuotasIVA", {33, 34}, {{"TipoX", 33, 34, true}}},
            {"RecargoEquivalencia",
             {35, 37, 39, 41},
             {{"Tipo05", 35, 36, false}, {"Tipo1", 37, 38, false}, {"Tipo4", 39, 40, false}, {"Tipo175", 41, 42, false}}},
            {"ModRecargoEquivalencia", {43, 44}, {{"TipoX", 43, 44, true}}},
            {modRecargo, {45, 46}, {{"TipoX", 45, 46, true}}},
        };
        w.Abrir("BaseImponibleyCuota");
        for (const TGrupoDevengado& g : grupos) {
            // The view compares characters; == on two plain pointers would compare addresses.
            if (d < 2008 && QByteArrayView(g.Nombre) == "OpIntragrupo")
                continue;
            if (!Alguna(g.Cond))
                continue;
            w.Abrir(g.Nombre);
            for (const TTipo& t : g.Tipos)
                Tipo(t);
            w.Cerrar(g.Nombre);
        }
        Importe("TotalCuotasIVA", I(47));
        w.Cerrar("BaseImponibleyCuota");
    }
    if (I(64) != 0)
        Deducciones();
    Importe("ResRegGeneral", I(65));
    w.Cerrar("RegGeneral");
}

void TXMLKit::Deducciones() {
    // Each group of the deductible tax: its name, the total's base box (its
    // quota is the next box), the base boxes of rates 4, 7 and 16 (written
    // by rate from 2009 on) and the design it came with.
    struct TDeduccion {
        const char* Nombre;
        int Total;
        int Tipos[3];
        int Desde;
    };
    static const TDeduccion deducciones[] = {
        {"OpInterioresBienesServiciosCorrientes", 48, {190, 192, 194}, 2004},
        {"OpIntragrupoCorrientes", 512, {506, 508, 510}, 2008},
        {"OpInterioresBienesInversion", 50, {196, 198, 200}, 2004},
        {"OpIntragrupoBienesInversion", 520, {514, 516, 518}, 2008},
        {"ImportacionesBienesCorrientes", 52, {202, 204, 206}, 2004},
        {"ImportacionesBienesInversion", 54, {208, 210, 212}, 2004},
        {"AdqIntracomunitariasBienesCorrientes", 56, {214, 216, 218}, 2004},
        {"AdqIntracomunitariasBienesInversion", 58, {220, 222, 224}, 2004},
    };
    static const char* const tipos[3] = {"Tipo4", "Tipo7", "Tipo16"};
    w.Abrir("Deducciones");
    for (const TDeduccion& g : deducciones) {
        // The design test also keeps boxes from being misread: before 2008, box 520 is the second
        // amount of the third pro-rata row, not an intra-group total.
        if (d < g.Desde || I(g.Total) == 0)
            continue;
        w.Abrir(g.Nombre);
        if (d >= 2009)
            for (int k = 0; k < 3; ++k)
                Tipo({tipos[k], g.Tipos[k], g.Tipos[k] + 1, false});
        // The total is taken from its own boxes, not added up from the rates. In the first group
        // the rates use 190 to 195 and the total 48 and 49.
        Par("Total", g.Total, g.Total + 1);
        w.Cerrar(g.Nombre);
    }
    if (Alguna({60, 61})) {
        w.Abrir("ComRegAgricGanadPesca");
        Par("TipoX", 60, 61);
        w.Cerrar("ComRegAgricGanadPesca");
    }
    SiNoCero("RectifDeducciones", I(62));
    SiNoCero("RegularizInversiones", I(63));
    // In the designs before 2008 box 522 is the second amount of the fourth pro-rata row, so it
    // must not be written here.
    if (d >= 2008)
        SiNoCero("RegularizPorcProrrata", I(522));
    Importe("SumDeducciones", I(64));
    w.Cerrar("Deducciones");
}

void TXMLKit::Liquidaciones() {
    Liquidacion(605);
    w.Abrir("ResLiquidaciones");
    // Boxes 95 to 98 serve up to 2008; from 2009 PeriodosNoGrupos takes their place inside the
    // same tag.
    if (d < 2009) {
        SiNoCero("TotIngresosIVA", I(95));
        SiNoCero("TotDevIVA_SP_RegExpyOPEconom", I(96));
        SiNoCero("ImporteACompensarUltimoPeriodo", I(97));
        SiNoCero("ImporteADevolverUltimoPeriodo", I(98));
    } else {
        PeriodosNoGrupos();
    }
    w.Cerrar("ResLiquidaciones");
}

void TXMLKit::Operaciones() {
    struct THoja {
        const char* Nombre;
        int Casilla;
    };
    auto hojas = [&](std::initializer_list<THoja> l) {
        for (const THoja& h : l)
            SiNoCero(h.Nombre, I(h.Casilla));
    };
    if (d >= 2006) {
        VolumenOperaciones(false);
    } else if (I(108) != 0) {
        // Up to 2005 the total in box 108 decides: when it is 0 no part is written, even if parts
        // of opposite sign cancel out.
        w.Abrir("VolOperaciones");
        hojas({{"OpRegGeneral", 99},
               {"OpRegSimplificado", 100},
               {"OpRegEspAgricPescGanad", 101},
               {"OpRegOrd", 226},
               {"OpRegEspBienesUsados", 227},
               {"OpRegEspAgViajes", 228},
               {"OpRegEspRecEquivalencia", 102},
               {"EntregasIntracomunitariasExentas", 103},
               {"ExportacionesExentasConDrchoDeduccion", 104},
               {"OpExentasSinDrchoDeduccion", 105},
               {"EntregasBienesInmuebles", 106},
               {"EntregasBienesInversion", 107},
               {"TotalVolOp", 108}});
        w.Cerrar("VolOperaciones");
    }
    // Operations not subject and goods installed elsewhere moved to the
    // volume of operations in 2006; the reverse charge of services came in
    // 2008.
    const bool hasta2005 = d <= 2005;
    const bool desde2008 = d >= 2008;
    // The condition repeats, design by design, the boxes written below, so the tag is not opened
    // for nothing; a box added to one must be added to the other. Box 523 counts only from 2008,
    // as it is a pro-rata amount before.
    if (Alguna({230, 109, 231, 232, 111, 113}) || (hasta2005 && Alguna({110, 112})) ||
        (desde2008 && I(523) != 0)) {
        w.Abrir("OpEspecificas");
        SiNoCero("AdqInterioresExentas", I(230));
        SiNoCero("AdqIntracomunitariasExentas", I(109));
        SiNoCero("ImportacionesExentas", I(231));
        SiNoCero("BasesIVASoportadoNoDeducible", I(232));
        if (hasta2005)
            SiNoCero("OpNoSujetas", I(110));
        SiNoCero("OpSujetas", I(111));
        if (hasta2005)
            SiNoCero("EntregasBienesInstalacionOtrosEM", I(112));
        SiNoCero("EntregasInteriores", I(113));
        if (desde2008)
            SiNoCero("ServInversionSP", I(523));
        w.Cerrar("OpEspecificas");
    }
}

void TXMLKit::Prorratas() {
    // The boxes of the amounts of each row: nine rows up to 2008 (rows 3 to
    // 5 moved in 2008), five from 2009.
    static const int hasta2006[10][2] = {{0, 0},     {115, 116}, {517, 518}, {519, 520}, {521, 522},
                                         {523, 524}, {525, 526}, {527, 528}, {529, 530}, {531, 532}};
    // In 2008 boxes 520 to 523 passed to the intra-group total and its quota, the pro-rata
    // adjustment and the reverse charge, so the amounts they held moved to 606 to 609 in the same
    // order.
    static const int de2008[10][2] = {{0, 0},     {115, 116}, {517, 518}, {519, 606}, {607, 608},
                                      {609, 524}, {525, 526}, {527, 528}, {529, 530}, {531, 532}};
    // From 2009 the rates of intra-group capital goods take 514 to 519, which include boxes of the
    // old second and third rows. The fifth row ends in 534, the box that CajaModulo gives up.
    static const int de2009[6][2] = {{0, 0}, {115, 116}, {527, 528}, {529, 606}, {607, 608}, {609, 534}};
    const int filas = d >= 2009 ? 5 : 9;
    // The pointer loses the length of the table, so filas has to agree with it. Rows count from 1;
    // the {0, 0} only fills place 0.
    const int(*casillas)[2] = d >= 2009 ? de2009 : d == 2008 ? de2008 : hasta2006;
    ProrratasActividades(casillas, filas, true);
}

void Generar(RegistroModelo390& r, int diseno) {
    // The kits of 2006 on are looked for before anything is written.
    if (diseno >= 2006 && !ComprobarKitModelo390(r))
        return;
    // A listing replaces the folder in the record itself, so the caller finds RutaFichero changed
    // afterwards.
    if (r.TipodeProceso == tpListado)
        r.RutaFichero = CarpetaTrabajoAEAT();
    TEscritorXML390 w;
    TXMLKit(r, w, diseno).Escribir();
    // NombreFichero is expected without an extension.
    const QString ruta = RutaFicheroAEAT(r.RutaFichero, r.NombreFichero + QStringLiteral(".XML"));
    // The callback holds w by reference, so it can only be used while this function is running.
    GrabarYComprobarXML390(r, ruta, [&w](const QString& xml) { return GrabarDocumentoXML390(w, xml); });
}

} // namespace

void InicializarRegistroModelo390_2004(RegistroModelo390& r) { Inicializar(r, false); }
void InicializarRegistroModelo390_2005(RegistroModelo390& r) { Inicializar(r, true); }
void InicializarRegistroModelo390_2006(RegistroModelo390& r) { Inicializar(r, true); }
void InicializarRegistroModelo390_2008(RegistroModelo390& r) { Inicializar(r, true); }
void InicializarRegistroModelo390_2009(RegistroModelo390& r) { Inicializar(r, true); }

// Gives 0 for a year without a design here; callers must test for it before asking for a document.
int DisenoModelo390Kit(int ejercicio) {
    switch (ejercicio) {
    case 2004:
    case 2005:
    case 2008:
    case 2009:
        return ejercicio;
    case 2006:
    case 2007:
        return 2006;
    default:
        return 0;
    }
}

// Gives the text that Generar would save, without looking for the kit or writing a file. The
// design goes into d as given, so it must be one that DisenoModelo390Kit returns, other than 0.
QByteArray DocumentoXMLModelo390Kit(const RegistroModelo390& r, int diseno) {
    TEscritorXML390 w;
    TXMLKit(r, w, diseno).Escribir();
    return w.Texto();
}

void GenerarModelo390_2004(RegistroModelo390& r) { Generar(r, 2004); }
void GenerarModelo390_2005(RegistroModelo390& r) { Generar(r, 2005); }
// Serves 2007 as well, whose number reaches the document through Ejercicio.
void GenerarModelo390_2006(RegistroModelo390& r) { Generar(r, 2006); }
void GenerarModelo390_2008(RegistroModelo390& r) { Generar(r, 2008); }
void GenerarModelo390_2009(RegistroModelo390& r) { Generar(r, 2009); }

} // namespace ModelosPDF_XML
