/*
 * Writes the XML document of return 390 for the designs of 2010 and of 2012 from a filled record.
 * One class walks the record and feeds a writer section by section, with the year in Ejercicio
 * choosing the layout. Tables pair element names with box numbers, so the accrued tax and the
 * deductions are written by loops over them. For 2010 and 2011 the kit is checked first, then the
 * document is saved and handed to it; for the later design saving the file ends the work.
 */
#include "output/Modelo390_2010.h"

#include "common/Fechas.h"
#include "common/Textos.h"
#include "output/FicheroAEAT.h"
#include "output/KitModelo390.h"
#include "output/XMLModelo390.h"

#include <QDir>

#include <initializer_list>

namespace ModelosPDF_XML {

namespace {

// A rate group of the accrued tax: its element and base box (the quota is
// the next box); "TipoX" is a pair written whenever its parent is.
struct TTipoGrupo {
    const char* Nombre;
    int Base;
};
// Condicion lists the boxes that decide whether the group appears; one that is not zero is enough.
// Groups by rate list their bases, so a quota alone writes nothing, while TipoX groups list base
// and quota.
struct TGrupoDevengado {
    const char* Nombre;
    QList<int> Condicion;
    QList<TTipoGrupo> Tipos;
};

// The groups of "BaseImponibleyCuota", by design.
const QList<TGrupoDevengado>& GruposDevengado(bool d12) {
    static const QList<TGrupoDevengado> g10{
        {"RegOrdinario",
         {1, 3, 527, 5, 529},
         {{"Tipo4", 1}, {"Tipo7", 3}, {"Tipo8", 527}, {"Tipo16", 5}, {"Tipo18", 529}}},
        {"OpIntragrupo",
         {500, 502, 531, 504, 533},
         {{"Tipo4", 500}, {"Tipo7", 502}, {"Tipo8", 531}, {"Tipo16", 504}, {"Tipo18", 533}}},
        {"RegBienesUsados",
         {7, 9, 535, 11, 537},
         {{"Tipo4", 7}, {"Tipo7", 9}, {"Tipo8", 535}, {"Tipo16", 11}, {"Tipo18", 537}}},
        {"RegAgViajes", {13, 539}, {{"Tipo16", 13}, {"Tipo18", 539}}},
        {"AdqIntracomBienes",
         {21, 23, 541, 25, 543},
         {{"Tipo4", 21}, {"Tipo7", 23}, {"Tipo8", 541}, {"Tipo16", 25}, {"Tipo18", 543}}},
        {"AdqIntracomServicios",
         {545, 547, 549, 551, 553},
         {{"Tipo4", 545}, {"Tipo7", 547}, {"Tipo8", 549}, {"Tipo16", 551}, {"Tipo18", 553}}},
        {"IVAdevengadoInversionSP", {27, 28}, {{"TipoX", 27}}},
        {"ModBasesyCuotas", {29, 30}, {{"TipoX", 29}}},
        {"ModBasesyCuotasConcursoAcreedores", {31, 32}, {{"TipoX", 31}}},
        {"TotalBasesyCuotasIVA", {33, 34}, {{"TipoX", 33}}},
        {"RecargoEquivalencia",
         {35, 37, 39, 41},
         {{"Tipo05", 35}, {"Tipo1", 37}, {"Tipo4", 39}, {"Tipo175", 41}}},
        {"ModRecargoEquivalencia", {43, 44}, {{"TipoX", 43}}},
        {"ModRecargoEquivalenciaConcursoAcreedores", {45, 46}, {{"TipoX", 45}}},
    };
    // The same boxes stand for other rates here: base 3 is Tipo7 in the table above and Tipo10 in
    // this one, base 5 is Tipo16 there and Tipo21 here. With the wrong table an amount would go
    // out under another rate's name.
    static const QList<TGrupoDevengado> g12{
        {"RegOrdinario",
         {1, 3, 527, 5, 529},
         {{"Tipo4", 1}, {"Tipo8", 527}, {"Tipo10", 3}, {"Tipo18", 529}, {"Tipo21", 5}}},
        {"OpIntragrupo",
         {500, 502, 531, 504, 533},
         {{"Tipo4", 500}, {"Tipo8", 531}, {"Tipo10", 502}, {"Tipo18", 533}, {"Tipo21", 504}}},
        {"RegBienesUsados",
         {7, 9, 535, 11, 537},
         {{"Tipo4", 7}, {"Tipo8", 535}, {"Tipo10", 9}, {"Tipo18", 537}, {"Tipo21", 11}}},
        {"RegAgViajes", {13, 539}, {{"Tipo18", 539}, {"Tipo21", 13}}},
        {"AdqIntracomBienes",
         {21, 23, 541, 25, 543},
         {{"Tipo4", 21}, {"Tipo8", 541}, {"Tipo10", 23}, {"Tipo18", 543}, {"Tipo21", 25}}},
        {"AdqIntracomServicios",
         {545, 547, 549, 551, 553},
         {{"Tipo4", 545}, {"Tipo8", 549}, {"Tipo10", 547}, {"Tipo18", 553}, {"Tipo21", 551}}},
        {"IVAdevengadoInversionSP", {27, 28}, {{"TipoX", 27}}},
        {"ModBasesyCuotas", {29, 30}, {{"TipoX", 29}}},
        {"ModBasesyCuotasConcursoAcreedores", {31, 32}, {{"TipoX", 31}}},
        {"TotalBasesyCuotasIVA", {33, 34}, {{"TipoX", 33}}},
        {"RecargoEquivalencia",
         {35, 37, 599, 39, 601, 41},
         {{"Tipo05", 35},
          {"Tipo1", 37},
          {"Tipo14", 599},
          {"Tipo4", 39},
          {"Tipo52", 601},
          {"Tipo175", 41}}},
        {"ModRecargoEquivalencia", {43, 44}, {{"TipoX", 43}}},
        {"ModRecargoEquivalenciaConcursoAcreedores", {45, 46}, {{"TipoX", 45}}},
    };
    return d12 ? g12 : g10;
}

// The groups of "Deducciones": element, then the base boxes of the rates
// Tipo4, Tipo7, Tipo8, Tipo10, Tipo16, Tipo18, Tipo21 (0: not in the
// design) and of the total, each quota the next box.
struct TGrupoDeduccion {
    const char* Nombre;
    // Entries 0 to 6 follow the order of kTiposDeduccion and entry 7 is the total, so a new rate
    // has to be added to both arrays and the total's index moved.
    int Bases[8];
};
constexpr const char* kTiposDeduccion[] = {"Tipo4",  "Tipo7",  "Tipo8", "Tipo10",
                                           "Tipo16", "Tipo18", "Tipo21"};
// Tipo10 and Tipo21 have boxes of their own here, unlike in the accrued tax, so one table serves
// both designs: in the first group Tipo7 is 192 and Tipo10 is 603.
constexpr TGrupoDeduccion kDeducciones[] = {
    {"OpInterioresBienesServiciosCorrientes", {190, 192, 555, 603, 194, 557, 605, 48}},
    {"OpIntragrupoCorrientes", {506, 508, 559, 607, 510, 561, 609, 512}},
    {"OpInterioresBienesInversion", {196, 198, 563, 611, 200, 565, 613, 50}},
    {"OpIntragrupoBienesInversion", {514, 516, 567, 615, 518, 569, 617, 520}},
    {"ImportacionesBienesCorrientes", {202, 204, 571, 619, 206, 573, 621, 52}},
    {"ImportacionesBienesInversion", {208, 210, 575, 623, 212, 577, 625, 54}},
    {"AdqIntracomunitariasBienesCorrientes", {214, 216, 579, 627, 218, 581, 629, 56}},
    {"AdqIntracomunitariasBienesInversion", {220, 222, 583, 631, 224, 585, 633, 58}},
    {"AdqIntracomunitariasServicios", {587, 589, 591, 635, 593, 595, 637, 597}},
};
// The rates Tipo10 and Tipo21 are of the design of 2012 only.
bool TipoDeDiseno(int k, bool d12) {
    // Positions 3 and 6 are Tipo10 and Tipo21 in kTiposDeduccion; reordering that array without
    // changing these numbers would hide the wrong rates.
    return d12 || (k != 3 && k != 6);
}

class TXML2010 : public TXMLModelo390 {
public:
    TXML2010(const RegistroModelo390& registro, TEscritorXML390& escritor)
        : TXMLModelo390(registro, escritor), d12(registro.Ejercicio >= 2012) {}
    void Escribir();

private:
    // The comparison with zero is exact, so a negative amount counts and an empty list gives
    // false. This overload would hide the base class's functions of the same name without the
    // using-declaration below.
    bool Alguna(const QList<int>& casillas) const {
        for (int n : casillas)
            if (I(n) != 0)
                return true;
        return false;
    }
    using TXMLModelo390::Alguna;
    void Devengo();
    void FechaDeclaracion();
    void RegimenGeneral();

    const bool d12;
};

// The order of the calls is the order of the sections in the document. The root carries the year,
// as in AEATIVA2011.
void TXML2010::Escribir() {
    const QString raiz = "AEATIVA" + EnteroConCeros(r.Ejercicio, 4);
    w.Cabecera();
    w.Abrir(raiz);
    IdDoc();
    DatosIdentificacion(false);
    Devengo();
    Estadisticos();
    Representantes();
    FechaDeclaracion();
    RegimenGeneral();
    // Totals: accrued, supported, result, other countries, minimum, quota.
    const TActividad390 actividades[] = {
        {73,
         6,
         d12 ? 733 : 633,
         {d12 ? 740 : 640, d12 ? 741 : 641, d12 ? 742 : 642, 643, 644, 645},
         20,
         21},
        {74, 13, 646, {653, 654, 655, 656, 657, 658}, 22, 23},
        {75, 24, 659, {666, 667, 668, 669, 670, 671}, 31, 32},
        {76, 33, 672, {679, 680, 681, 682, 683, 684}, 40, 41},
    };
    // From 2012 the first activity uses 733 instead of 633, and 740 to 742 instead of 640 to 642,
    // while 643 to 645 stay. In that design 633 is already a Tipo21 base in kDeducciones, as is
    // 605, for which 999 is passed below.
    RegimenSimplificado(actividades, true, 684);
    ResultadosLiquidacion(d12 ? 999 : 605);
    VolumenOperaciones(false);
    OperacionesEspecificas(false);
    // The design of 2010 and 2011 writes a row's amounts and percentage
    // whatever their value.
    ProrratasActividades(!d12);
    GruposDeducible(d12);
    w.Cerrar(raiz);
}

void TXML2010::Devengo() {
    w.Abrir("Devengo");
    w.Elemento("Ejercicio", EnteroConCeros(r.Ejercicio, 4));
    if (d12 && r.Ejercicio >= 2013) {
        w.Vacia(M(35) ? "ConcursoUltPer_SI" : "ConcursoUltPer_NO");
    } else if (d12) {
        w.Abrir("ConcursoAcreedores");
        // M(35) counts only under M(34) in 2012: with M(34) unset the answer is ConcursoNovDic_NO
        // even if M(35) is set.
        if (!M(34)) {
            w.Vacia("ConcursoNovDic_NO");
        } else {
            w.Abrir("ConcursoNovDic_SI");
            w.Vacia(M(35) ? "ConcursoUltPer_SI" : "ConcursoUltPer_NO");
            w.Cerrar("ConcursoNovDic_SI");
        }
        w.Cerrar("ConcursoAcreedores");
    }
    if (M(2)) {
        w.Vacia("DecSustitutiva");
        w.ElementoFormato("JustDecAnterior", T(3), 3, 13);
    }
    Marca("RegDevMensual", M(1));
    if (M(85)) {
        w.Abrir("RegGrupoEntidades");
        w.Vacia("GrupoEntidades");
        w.Elemento("NumGrupo", T(88));
        Marca("Dominante", M(86));
        Marca("Dependiente", M(87));
        Marca("Art.6.5_SI", M(82));
        // From 2013 the negative answer is derived from M(82), so the two are always opposite;
        // before that M(83) is read as an independent mark.
        Marca("Art.6.5_NO", r.Ejercicio >= 2013 ? !M(82) : M(83));
        w.Elemento("NIFEntidadDominante", T(84));
        Marca("UltAutoliq_SI", M(89));
        Marca("UltAutoliq_NO", M(90));
        w.Cerrar("RegGrupoEntidades");
    }
    w.Cerrar("Devengo");
}

void TXML2010::FechaDeclaracion() {
    if (r.Ejercicio >= 2013)
        return;
    w.Abrir("FechaDecla");
    w.ElementoFormato("Localidad", r.Poblacion, 7, 26);
    w.Abrir("Fecha");
    int dia = 0, mes = 0, ano = 0;
    SepararFecha(r.FechaEmision, dia, mes, ano);
    w.Elemento("Dia", QString::number(dia));
    w.Elemento("Mes", NombreMes(mes, true));
    w.Elemento("Anno", QString::number(ano));
    w.Cerrar("Fecha");
    w.Cerrar("FechaDecla");
}

void TXML2010::RegimenGeneral() {
    // With boxes 47, 522 and 64 all at zero the section is dropped whole, ResRegGeneral included,
    // so an amount in box 65 alone is not written.
    if (!Alguna({47, 522, 64}))
        return;
    w.Abrir("RegGeneral");
    // The total quota decides for all the accrued groups: if quotas of 100 and -100 leave box 47
    // at zero, none of them is written, although their bases hold amounts.
    if (I(47) != 0) {
        w.Abrir("BaseImponibleyCuota");
        for (const TGrupoDevengado& g : GruposDevengado(d12)) {
            if (!Alguna(g.Condicion))
                continue;
            w.Abrir(g.Nombre);
            for (const TTipoGrupo& t : g.Tipos) {
                // The names are C strings, so they are compared by content; a pointer comparison
                // would depend on equal literals sharing an address.
                if (QByteArrayView(t.Nombre) == "TipoX")
                    Par("TipoX", t.Base, t.Base + 1);
                else
                    Tipo(t.Nombre, t.Base, t.Base + 1);
            }
            w.Cerrar(g.Nombre);
        }
        Importe("TotalCuotasIVA", I(47));
        w.Cerrar("BaseImponibleyCuota");
    }
    if (I(522) != 0 || I(64) != 0) {
        w.Abrir("Deducciones");
        for (const TGrupoDeduccion& g : kDeducciones) {
            // The base of the total decides here, not the rates: a group with rate boxes filled
            // but a zero total base is skipped.
            if (I(g.Bases[7]) == 0)
                continue;
            w.Abrir(g.Nombre);
            for (int k = 0; k < 7; ++k)
                if (TipoDeDiseno(k, d12))
                    Tipo(kTiposDeduccion[k], g.Bases[k], g.Bases[k] + 1);
            Par("Total", g.Bases[7], g.Bases[7] + 1);
            w.Cerrar(g.Nombre);
        }
        GrupoTipoX("ComRegAgricGanadPesca", 60, 61);
        // From 2012 the corrected deductions are a pair, base 639 and quota 62; the earlier design
        // has no base and passes box 62 alone.
        if (d12)
            GrupoTipoX("RectifDeducciones", 639, 62);
        else
            SiNoCero("RectifDeducciones", I(62));
        SiNoCero("RegularizInversiones", I(63));
        SiNoCero("RegularizPorcProrrata", I(522));
        Importe("SumDeducciones", I(64));
        w.Cerrar("Deducciones");
    }
    Importe("ResRegGeneral", I(65));
    w.Cerrar("RegGeneral");
}

TEscritorXML390 Escrito(const RegistroModelo390& r) {
    TEscritorXML390 w;
    TXML2010(r, w).Escribir();
    return w;
}

QByteArray Documento(const RegistroModelo390& r) {
    return Escrito(r).Texto();
}

bool Grabar(const RegistroModelo390& r, const QString& ruta) {
    return GrabarDocumentoXML390(Escrito(r), ruta);
}

} // namespace

QByteArray DocumentoXMLModelo390_2010(const RegistroModelo390& r) {
    return Documento(r);
}
// The layout follows Ejercicio, not the function called, so a record of 2011 passed here still
// gives the document of 2011.
QByteArray DocumentoXMLModelo390_2012(const RegistroModelo390& r) {
    return Documento(r);
}

void GenerarModelo390_2010(RegistroModelo390& r) {
    if (!ComprobarKitModelo390(r))
        return;
    // The printed return is made from a document in the working folder; the
    // presentation file is the one in the agency files' folder.
    if (r.TipodeProceso == tpListado)
        r.RutaFichero = CarpetaTrabajoAEAT();
    // The path is built after RutaFichero may have been replaced, so for tpListado it points into
    // the working folder.
    const QString ruta = RutaXMLKit390(r.RutaFichero, r.NombreFichero);
    GrabarYComprobarXML390(r, ruta, [&r](const QString& xml) { return Grabar(r, xml); });
}

void GenerarXMLModelo390_2012(RegistroModelo390& r) {
    if (Grabar(r, RutaFicheroAEAT(r.RutaFichero, r.NombreFichero)))
        r.Listado = true;
}

} // namespace ModelosPDF_XML
