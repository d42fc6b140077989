/*
 * Writes sections of the XML document for return 390, one method to a section, taking the
 * declarant from `r` and the figures by box number. Each method opens and closes its own elements
 * on `w`, so the methods can be called one after another and the order of the calls is the order
 * of the sections. Many blocks are first tested for content and left out when they have none.
 * Parameters such as telefonoEnGrupo, criterioCaja and rectificacionPar let the caller choose
 * between forms of the same section.
 */
#include "output/DocumentoXML390.h"

#include "common/Fechas.h"
#include "common/Textos.h"

#include <tuple>

namespace ModelosPDF_XML {

// True at the first listed box that is not zero, false for an empty list. The sections use it to
// decide whether to open a block.
bool TDocumentoXML390::Alguna(std::initializer_list<int> casillas) const {
    for (int n : casillas)
        if (I(n) != 0)
            return true;
    return false;
}

// Opens the element whatever the two amounts are, so a caller that wants no empty pair must test
// them first, as Operaciones does.
void TDocumentoXML390::Par(const char* e, int base, int cuota) {
    w.Abrir(e);
    Importe("BI", I(base));
    Importe("Cuota", I(cuota));
    w.Cerrar(e);
}

void TDocumentoXML390::Identificacion(bool telefonoEnGrupo) {
    w.Abrir("DatIdent");
    // Every type other than tpFisica, tpComunidad included, is identified as a legal person. The
    // name is kept in a variable because the same group is closed further down.
    const char* grupo = r.TipodeEmpresa == tpFisica ? "PersFisica" : "PersJuridica";
    w.Abrir(grupo);
    if (r.TipodeEmpresa == tpFisica) {
        w.Abrir("Ident");
        w.ElementoFormato("NIF", r.NIF, 2, 9);
        // For a natural person RazonSocial supplies the first surname.
        w.ElementoFormato("Ape1", r.RazonSocial, 6, 15);
        w.ElementoFormato("Ape2", r.Apellido2, 6, 15);
        // A missing first name is written as "-", so the element is present and has a value.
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
    // The phone is written once, either as the last child of the group or right after the group is
    // closed.
    if (telefonoEnGrupo)
        w.ElementoFormato("Telefono", r.Telefono, 3, 9);
    w.Cerrar(grupo);
    if (!telefonoEnGrupo)
        w.ElementoFormato("Telefono", r.Telefono, 3, 9);
    w.Cerrar("DatIdent");
}

void TDocumentoXML390::Estadisticos() {
    w.Abrir("DatEstadisticos");
    for (int j = 0; j <= 5; ++j) {
        // The main activity, j = 0, is written even without a description; the five others need
        // one.
        if (j > 0 && T(4 + j).isEmpty())
            continue;
        const char* grupo = j == 0 ? "Pral" : "Otras";
        w.Abrir(grupo);
        // Descriptions, keys and headings lie in three runs of six: activity j = 2 reads T(6),
        // T(12) and T(18).
        w.ElementoFormato("Descripcion", T(4 + j), 7, 40);
        w.ElementoFormato("Clave", T(10 + j), 3, 1);
        w.ElementoFormato("Epigrafe", T(16 + j), 11, 5);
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

void TDocumentoXML390::Representantes() {
    // tpComunidad shares the natural person's form of representative, although Identificacion
    // writes it as a legal person.
    if (r.TipodeEmpresa == tpFisica || r.TipodeEmpresa == tpComunidad) {
        w.Abrir("RepresentanteFisica");
        w.Abrir("Ident");
        w.ElementoFormato("NIF", r.NIFRep, 2, 9);
        w.ElementoFormato("RazonSocial", r.NombreRep, 7, 37);
        w.Cerrar("Ident");
        w.Abrir("Domicilio");
        w.Elemento("SG", r.TipoViaRep);
        w.ElementoFormato("ViaPublica", r.DireccionRep, 7, 17);
        w.ElementoFormato("Num", r.NumeroRep, 7, 5);
        w.Elemento("Esc", r.EscaleraRep);
        w.Elemento("Piso", r.PisoRep);
        w.Elemento("Puerta", r.PuertaRep);
        w.ElementoFormato("Telefono", r.Telefono, 3, 9);
        // The padding must come before left(2): 8001 becomes "08001" and gives province "08",
        // where the bare number would give "80".
        const QString postal = EnteroConCeros(r.CodigoPostalRep, 5);
        w.Elemento("CPostal", postal);
        w.ElementoFormato("Municipio", r.PoblacionRep, 7, 20);
        w.Elemento("CodProv", postal.left(2));
        w.Cerrar("Domicilio");
        w.Cerrar("RepresentanteFisica");
    }
    if (r.TipodeEmpresa != tpJuridica)
        return;
    for (int k = 1; k <= 3; ++k) {
        // A representative takes three consecutive texts, name, NIF and notary: k = 1 reads T(25)
        // to T(27) and k = 3 reads T(31) to T(33). An empty NIF skips that one, and the next is
        // still tried.
        if (T(23 + 3 * k).isEmpty())
            continue;
        w.Abrir("RepresentanteJuridica");
        w.ElementoFormato("Nombre", T(22 + 3 * k), 7, 36);
        w.ElementoFormato("NIF", T(23 + 3 * k), 2, 9);
        w.Elemento("FechaPoder", FechaaTexto(r.Fechas[size_t(k)]));
        w.ElementoFormato("Notaria", T(24 + 3 * k), 7, 12);
        w.Cerrar("RepresentanteJuridica");
    }
}

// The parameter is a reference to an array of exactly four, so a table of another size does not
// compile. Its entries hold box numbers, not amounts.
void TDocumentoXML390::Simplificado(const TActividadXML390 (&actividades)[4]) {
    // These two sums decide the whole section: with both at zero, boxes 76 to 83 are not written
    // even if filled.
    if (I(74) == 0 && I(75) == 0)
        return;
    w.Abrir("RegSimplificado");
    for (const TActividadXML390& a : actividades) {
        if (T(a.Epigrafe).isEmpty())
            continue;
        w.Abrir("Actividad");
        w.ElementoFormato("Epigrafe", T(a.Epigrafe), 11, 5);
        for (int m = 1; m <= 7; ++m) {
            // Unidades and Modulos hold the number just before that of module 1, hence + m. Zero
            // units skip the module together with its amount, and NumModulo keeps the real number,
            // so module 3 may follow module 1.
            if (N(a.Unidades + m) == 0)
                continue;
            w.Abrir("Modulo");
            w.Elemento("NumModulo", QString::number(m));
            Importe("Unidades", N(a.Unidades + m));
            Importe("Importe", I(a.Modulos + m));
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
    for (int g = 1; g <= 5; ++g) {
        // Each figure lies in a run of five: g = 2 reads T(78), I(686), N(43), I(691), I(696) and
        // I(701).
        if (T(76 + g).isEmpty())
            continue;
        w.Abrir("ActAgricGanadForest");
        w.Elemento("Codigo", T(76 + g));
        SiNoCero("VolIngresos", I(684 + g));
        SiNoCero("IndCuota", N(41 + g));
        SiNoCero("CuotaDevengada", I(689 + g));
        SiNoCero("CuotasSoportadas", I(694 + g));
        SiNoCero("CuotaRegSimplificado", I(699 + g));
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
    // The list repeats the boxes written inside. A box added to the block must be added here too,
    // or the block would be missing when only that box is filled.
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

// `sumaTerritorio` is the number of the box that holds the sum, not an amount.
void TDocumentoXML390::Liquidaciones(int sumaTerritorio) {
    w.Abrir("LiqAnual");
    SiNoCero("SumResultados", I(84));
    SiNoCero("CompCuotasEjercicioAnterior", I(85));
    SiNoCero("ResLiquidacion", I(86));
    w.Cerrar("LiqAnual");
    // One nonzero figure among these five opens the block; boxes 92 to 94 alone do not.
    if (N(1) != 0 || N(2) != 0 || N(3) != 0 || N(4) != 0 || N(5) != 0) {
        w.Abrir("Administraciones");
        SiNoCero("Comun", N(1));
        SiNoCero("Alava", N(2));
        SiNoCero("Guipuzcoa", N(3));
        SiNoCero("Vizcaya", N(4));
        SiNoCero("Navarra", N(5));
        SiNoCero("SumResultados", I(sumaTerritorio));
        SiNoCero("ResTerrComun", I(92));
        SiNoCero("ComCuotasEjercicioAnteriorTerrComun", I(93));
        SiNoCero("ResLiqAnualTerrComun", I(94));
        w.Cerrar("Administraciones");
    }
    // Like LiqAnual, this element is written even when nothing goes inside it.
    w.Abrir("ResLiquidaciones");
    if (Alguna({95, 96, 524, 97, 98})) {
        w.Abrir("PerNoRegGrupos");
        SiNoCero("TotIngresosIVA", I(95));
        SiNoCero("TotDevIVA_SP_RegDevMensual", I(96));
        SiNoCero("TotDevAdqElemTrans", I(524));
        SiNoCero("ImporteACompensarUltimoPeriodo", I(97));
        SiNoCero("ImporteADevolverUltimoPeriodo", I(98));
        w.Cerrar("PerNoRegGrupos");
    }
    w.Cerrar("ResLiquidaciones");
}

void TDocumentoXML390::Operaciones(bool criterioCaja) {
    // The total in box 108 decides for the whole block; the single volumes are not looked at.
    if (I(108) != 0) {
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
    // Boxes 654 to 657 count only with criterioCaja. Otherwise a filled 654 would open an
    // OpEspecificas in which it is never written.
    if (!Alguna({230, 109, 231, 232, 111, 113, 523}) &&
        !(criterioCaja && Alguna({654, 655, 656, 657})))
        return;
    w.Abrir("OpEspecificas");
    SiNoCero("AdqInterioresExentas", I(230));
    SiNoCero("AdqIntracomunitariasExentas", I(109));
    SiNoCero("ImportacionesExentas", I(231));
    SiNoCero("BasesIVASoportadoNoDeducible", I(232));
    SiNoCero("OpSujetas", I(111));
    SiNoCero("EntregasInteriores", I(113));
    SiNoCero("ServInversionSP", I(523));
    // Each tuple holds the element's name, its base box and its quota box.
    if (criterioCaja)
        for (auto [nombre, a, b] : {std::tuple{"EntregasCriterioCajaBase", 654, 655},
                                    std::tuple{"AdqCriterioCajaBase", 656, 657}}) {
            if (I(a) == 0 && I(b) == 0)
                continue;
            w.Abrir(nombre);
            Par("TipoX", a, b);
            w.Cerrar(nombre);
        }
    w.Cerrar("OpEspecificas");
}

void TDocumentoXML390::Prorratas() {
    bool prorratas = false;
    // A first pass looks for an activity, because Prorratas has to be opened before the first Pro
    // and would otherwise be written empty.
    for (int p = 1; p <= 5; ++p)
        prorratas = prorratas || !T(45 + p).isEmpty();
    if (!prorratas)
        return;
    // These boxes follow no regular step, hence the table. Row 0 is filler so that p can index it
    // directly: p = 3 reads I(929) and I(906), next to T(48), T(57), T(66) and N(49).
    static const int importes[6][2] = {{0, 0},     {115, 116}, {927, 928},
                                       {929, 906}, {907, 908}, {909, 934}};
    w.Abrir("Prorratas");
    for (int p = 1; p <= 5; ++p) {
        if (T(45 + p).isEmpty())
            continue;
        w.Abrir("Pro");
        w.ElementoFormato("Actividad", T(45 + p), 7, 40);
        w.ElementoFormato("CNAE", T(54 + p), 3, 3);
        SiNoCero("ImpOper", I(importes[p][0]));
        SiNoCero("ImpOperConDrchoDed", I(importes[p][1]));
        w.Elemento("Tipo", T(63 + p));
        SiNoCero("Porc", N(46 + p));
        w.Cerrar("Pro");
    }
    w.Cerrar("Prorratas");
}

void TDocumentoXML390::GruposDeducible(bool rectificacionPar) {
    for (int g = 0; g < 3; ++g) {
        // A group takes 17 boxes with its sum last: 139 to 155, 156 to 172 and 173 to 189. A zero
        // sum skips the whole group.
        const int b = 139 + 17 * g; // the group's first box
        const int suma = 155 + 17 * g;
        if (I(suma) == 0)
            continue;
        const QString nombre = QStringLiteral("IVADeducibleGrupo%1").arg(g + 1);
        w.Abrir(nombre);
        // Puts two pairs of consecutive boxes under one element, opened only if one of the four is
        // not zero. In the second group OpInteriores covers 156 to 159.
        auto bloque = [&](const char* e, const char* p1, int a, const char* p2, int c) {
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
        // In the paired form the first box lies outside the group's run, at 640 + g: the second
        // group pairs 641 with 170. In the other form 170 stands alone.
        if (rectificacionPar)
            ParSi("RectDeducciones", 640 + g, b + 14);
        else
            SiNoCero("RectDeducciones", I(b + 14));
        SiNoCero("RegInversiones", I(b + 15));
        Importe("SumaDeducciones", I(suma));
        w.Cerrar(nombre);
    }
}

} // namespace ModelosPDF_XML
