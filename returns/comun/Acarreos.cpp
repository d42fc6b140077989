#include "returns/comun/Acarreos.h"

#include "common/FormatoTexto.h"
#include "data/Acceso.h"
#include "data/Catalogo.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"
#include "returns/comun/Complementarias.h"

namespace {

constexpr int kOrdinaria = 1;
constexpr int kComplementaria = 2;

// The amount of `campo` in the row just found in `fichero`: the stored value
// as it is (an empty column is 0).
double ImporteLeido(int fichero, const QString& campo) {
    const QVariant v = LeerCampo(fichero, campo);
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

// The stored `campo` of the return (ejercicio, empresa, periodo, tipo) of a
// table keyed in that order; `encontrado` tells whether the row exists.
double ImporteGrabado(int fichero, const QString& campo, int ejercicio, int empresa, int periodo,
                      int tipo, bool* encontrado = nullptr) {
    const bool hay = BuscarClave4(fichero, ejercicio, empresa, periodo, tipo);
    if (encontrado)
        *encontrado = hay;
    return hay ? ImporteLeido(fichero, campo) : 0.0;
}

// The one rule of the withholding and 309 calculators: deduction box `d`
// from the ordinary return's `campo`, result box `r` = box `b` - box `d`.
template <class R>
R Acarreo(int fichero, const QString& campo, int d, int b, int r, int empresa, int ejercicio,
          int periodo, int tipoDeclaracion) {
    R res;
    if (tipoDeclaracion == kComplementaria)
        res.Casilla[d] = RedondearMoneda(
            ImporteGrabado(fichero, campo, ejercicio, empresa, periodo, kOrdinaria));
    res.Casilla[r] = RedondearMoneda(res.Casilla[b] - res.Casilla[d]);
    if (res.Casilla[r] < 0)
        res.Casilla[r] = 0;
    res.CIngreso = res.Casilla[r];
    return res;
}

} // namespace

Resultado_Modelo115 CargarResultadoModelo115(int empresa, int ejercicio, int periodo,
                                             int tipoDeclaracion, bool) {
    return Acarreo<Resultado_Modelo115>(kFicheroModelo115, "CAS5", 4, 3, 5, empresa, ejercicio,
                                        periodo, tipoDeclaracion);
}

Resultado_Modelo123 CargarResultadoModelo123(int empresa, int ejercicio, int periodo,
                                             int tipoDeclaracion, bool) {
    return Acarreo<Resultado_Modelo123>(kFicheroModelo123, "CAS8", 7, 6, 8, empresa, ejercicio,
                                        periodo, tipoDeclaracion);
}

Resultado_Modelo216 CargarResultadoModelo216(int empresa, int ejercicio, int periodo,
                                             int tipoDeclaracion, bool) {
    return Acarreo<Resultado_Modelo216>(kFicheroModelo216, "CAS7", 6, 3, 7, empresa, ejercicio,
                                        periodo, tipoDeclaracion);
}

Resultado_Modelo309 CargarResultadoModelo309(int empresa, int ejercicio, int periodo,
                                             int tipoDeclaracion, bool) {
    return Acarreo<Resultado_Modelo309>(kFicheroModelo309, "CAS24", 23, 22, 24, empresa,
                                        ejercicio, periodo, tipoDeclaracion);
}

double ResultadoDeclarado303(int empresa, int ejercicio, int periodo) {
    TClaveModelo clave;
    clave.Ejercicio = ejercicio;
    clave.Empresa = empresa;
    clave.Periodo = periodo;
    return PagadoPeriodo(*ComplementariasDeFichero(kFicheroModelo303_14), clave);
}

Resultado_Modelo303_14 CargarResultadoModelo303_14(int empresa, int ejercicio, int periodo,
                                                   bool complementaria,
                                                   const TEmpresaAcarreo303& e) {
    Resultado_Modelo303_14 res;
    const bool mensual = e.Mensual();
    const int ultimo = mensual ? 12 : 4;

    res.Marcas[e.DevolucionMensual ? 1 : 2] = true;
    res.Marcas[e.TipoRegimen == 3 ? 3 : 4] = true;
    res.Marcas[6] = true;
    res.Marcas[8] = true;
    res.Marcas[e.CriterioCaja ? 9 : 10] = true;
    res.Marcas[12] = true;

    if (complementaria)
        res.Casilla[70] = ResultadoDeclarado303(empresa, ejercicio, periodo);

    // Amount to compensate from the period before, by its last declaration:
    // a complementary replaces its ordinary, within the year and across it.
    auto ultimaDeclaracion = [empresa](int ano, int per) {
        bool hay = false;
        const double c = ImporteGrabado(kFicheroModelo303_14, "IMPCOM", ano, empresa, per,
                                        kComplementaria, &hay);
        return hay ? c
                   : ImporteGrabado(kFicheroModelo303_14, "IMPCOM", ano, empresa, per, kOrdinaria);
    };
    double compensar = 0;
    if (periodo <= 1) {
        const int anterior = ejercicio - 1;
        if (ejercicio >= 2015)
            compensar = ultimaDeclaracion(anterior, ultimo);
        else if (BuscarClave3(kFicheroModelo303, anterior, ultimo, empresa))
            compensar = ImporteLeido(kFicheroModelo303, "IMPCOM");
    } else {
        compensar = ultimaDeclaracion(ejercicio, periodo - 1);
    }
    res.Casilla[67] = RedondearMoneda(compensar);

    // Activity data of page 03 in the last period.
    if (periodo == ultimo) {
        const QString epigrafe = FormatearTexto(e.EpigrafeActividad, 3, 4);
        const bool sanitario = epigrafe == "8611" || epigrafe == "8612";
        if (e.TipoRegimen == 3 || sanitario) {
            res.NomActividad[1] = e.NombreActividad;
            if (sanitario)
                res.TipActividad[1] = "3";
            else if (e.TipoActividad == 1)
                res.TipActividad[1] = "1";
            else if (e.TipoActividad == 2 || e.TipoActividad == 3)
                res.TipActividad[1] = "2";
            else if (e.TipoActividad == 4)
                res.TipActividad[1] = "4";
            if (res.TipActividad[1] != "4")
                res.EpiActividad[1] = e.EpigrafeActividad;
        }
    }
    return res;
}

Resultado_Modelo202 CrearResultadoModelo202(const QString&) { return {}; }
