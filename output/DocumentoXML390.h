#pragma once
// What the XML documents of return 390 from 2010 on write alike: the reads
// of the record's boxes, the amount, mark and base-and-quota elements, and
// the blocks whose layout the designs share (statistics, representatives,
// the simplified regime's activities, the results of the settlements, the
// pro-rata lines, the three groups of deductible tax). Each design's writer
// derives from it and writes the rest in its own order.

#include "output/Modelo390.h"

#include <initializer_list>

namespace ModelosPDF_XML {

// One activity of the simplified regime in the document: the text of its
// heading, the number box before the units of module 1, the amount box
// before module 1, and its totals (accrued, supported, result, other
// countries, minimum, quota), the index and the percentage.
struct TActividadXML390 {
    int Epigrafe, Unidades, Modulos, Totales[6], Indice, Porcentaje;
};

class TDocumentoXML390 {
public:
    TDocumentoXML390(const RegistroModelo390& r, TEscritorXML390& w) : r(r), w(w) {}

protected:
    double I(int n) const { return r.Importes[size_t(n)]; }
    const QString& T(int n) const { return r.Textos[size_t(n)]; }
    double N(int n) const { return r.Numeros[size_t(n)]; }
    bool M(int n) const { return T(n) == "*"; }
    bool Alguna(std::initializer_list<int> casillas) const;
    void Importe(const char* e, double v) { w.Elemento(e, ImporteXML390(v)); }
    void SiNoCero(const char* e, double v) {
        if (v != 0)
            Importe(e, v);
    }
    void Marca(const char* e, bool m) {
        if (m)
            w.Vacia(e);
    }
    // "BI" and "Cuota" of the two boxes in a group of that name.
    void Par(const char* e, int base, int cuota);
    // A rate group, written when its base is not 0.
    void Tipo(const char* e, int base, int cuota) {
        if (I(base) != 0)
            Par(e, base, cuota);
    }
    // A pair group written when either box is not 0.
    void ParSi(const char* e, int base, int cuota) {
        if (I(base) != 0 || I(cuota) != 0)
            Par(e, base, cuota);
    }

    // "DatIdent": the person (surnames, first name or "-") or the entity,
    // and the telephone, inside the person's or entity's group
    // (`telefonoEnGrupo`, from 2014) or after it.
    void Identificacion(bool telefonoEnGrupo);
    // "DatEstadisticos": the main activity, the others, the third-party
    // mark and the joint declarant.
    void Estadisticos();
    // "RepresentanteFisica" (a person or a community) with the company's
    // address, and for an entity up to three "RepresentanteJuridica".
    void Representantes();
    // "RegSimplificado", when box 74 or 75 is not 0: the four activities,
    // the agricultural ones, the accrued and deductible tax and the result.
    void Simplificado(const TActividadXML390 (&actividades)[4]);
    // "LiqAnual", "Administraciones" (its sum of results in box
    // `sumaTerritorio`) and "ResLiquidaciones".
    void Liquidaciones(int sumaTerritorio);
    // "VolOperaciones" (box 108 not 0) and "OpEspecificas"; with the cash
    // criterion of 2014 on, its operations (box 653) and its bases and
    // quotas (654 to 657).
    void Operaciones(bool criterioCaja);
    // "Prorratas", when one of its activities is given.
    void Prorratas();
    // "IVADeducibleGrupo1" to 3; their rectifications a pair with boxes
    // 640 to 642 (`rectificacionPar`) or the quota alone.
    void GruposDeducible(bool rectificacionPar);

    const RegistroModelo390& r;
    TEscritorXML390& w;
};

} // namespace ModelosPDF_XML
