#pragma once
// What the writers of the XML documents of return 390 share (the designs
// 2004 to 2009, 2010 to 2013 and the web form of 2014): the record's boxes
// read by kind and number, the amount leaves, and the groups the designs
// write alike.
// Used by output/ only.

#include "output/Modelo390.h"

#include <initializer_list>

namespace ModelosPDF_XML {

class TXMLModelo390 {
public:
    virtual ~TXMLModelo390() = default;

protected:
    TXMLModelo390(const RegistroModelo390& registro, TEscritorXML390& escritor) : r(registro), w(escritor) {}

    double I(int n) const { return r.Importes[size_t(n)]; }
    const QString& T(int n) const { return r.Textos[size_t(n)]; }
    double N(int n) const { return r.Numeros[size_t(n)]; }
    bool M(int n) const { return T(n) == QLatin1String("*"); }
    // Whether any of the boxes is not 0.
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
    // "BI" and "Cuota" in the group `e`.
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
    // The group `e` with the pair "TipoX", written when either box is not 0.
    void GrupoTipoX(const char* e, int base, int cuota);

    // A heading of an activity: by default its digits and points, cut to
    // five.
    virtual void Epigrafe(const QString& texto) { w.ElementoFormato("Epigrafe", texto, 11, 5); }
    // The box of a module of an activity.
    virtual int CajaModulo(int caja) const { return caja; }

    // "IdDoc": the model and the year.
    void IdDoc();
    // "DatIdent": the person (surnames, first name or "-") or the entity,
    // and the telephone, inside the person's or entity's group
    // (`telefonoEnGrupo`, from 2014) or after it.
    void DatosIdentificacion(bool telefonoEnGrupo);
    // An address: street, number, staircase, floor, door, the declarant's
    // telephone, postal code, town and province.
    void Domicilio(const QString& via, const QString& direccion, const QString& numero, const QString& escalera,
                   const QString& piso, const QString& puerta, int postal, const QString& poblacion);
    // "DatEstadisticos": the main activity, the five others, the mark of
    // operations with third parties and the joint declaration.
    void Estadisticos();
    // "RepresentanteFisica" of a person or a community, or the three
    // "RepresentanteJuridica" of a legal person.
    void Representantes();
    // An activity of the simplified regime: its heading text, its first
    // units number and module box (seven of each), its six totals
    // (accrued, supported, result, other countries, minimum, quota), its
    // corrector index and its minimum-quota percentage.
    struct TActividad390 {
        int Epigrafe, Unidades, Modulos, Totales[6], Indice, Porcentaje;
    };
    // "RegSimplificado" when box 74 or 75 is not 0: the four activities
    // whose heading's text is not empty (their modules numbered when
    // `numModulo`), the five agricultural activities (texts 77 to 81; their
    // income from box `agricolas` + 1, their quotas from `agricolas` + 6,
    // + 11 and + 16), "IvaDevengado", "IvaDeducible" and the result.
    void RegimenSimplificado(const TActividad390 (&actividades)[4], bool numModulo, int agricolas);
    // An activity: its heading, its modules with units, its totals.
    void Actividad(const TActividad390& a, bool numModulo);
    // "LiqAnual" and, with a percentage of an administration,
    // "Administraciones" with the sum of results in box `suma`.
    void Liquidacion(int suma);
    // "PerNoRegGrupos" when any of its boxes is not 0.
    void PeriodosNoGrupos();
    // From 2010 on: "LiqAnual", "Administraciones" and "ResLiquidaciones"
    // with "PerNoRegGrupos".
    void ResultadosLiquidacion(int suma);
    // "VolOperaciones" (box 108 not 0) from 2006 on; `criterioCaja` adds
    // the operations under the cash criterion (box 653).
    void VolumenOperaciones(bool criterioCaja);
    // "OpEspecificas" from 2010 on, when any of its boxes is not 0; with the
    // cash criterion of 2014 on, its bases and quotas (654 to 657).
    void OperacionesEspecificas(bool criterioCaja);
    // "Prorratas" when one of its activities (texts 46 on, `filas` rows) is
    // given, the amounts of row p from the boxes `importes[p]`; amounts of
    // 0 written too when `ceros`.
    void ProrratasActividades(const int (*importes)[2], int filas, bool ceros);
    // "Prorratas" from 2010 on: five rows; amounts of 0 left out unless
    // `ceros`.
    void ProrratasActividades(bool ceros = false);
    // "IVADeducibleGrupo1" to 3; their rectifications a pair with boxes
    // 640 to 642 (`rectificacionPar`) or the quota alone.
    void GruposDeducible(bool rectificacionPar);

    const RegistroModelo390& r;
    TEscritorXML390& w;
};

} // namespace ModelosPDF_XML
