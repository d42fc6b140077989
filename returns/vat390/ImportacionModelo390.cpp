/*
 * Decides which imports apply to the running product and runs them on the boxes of the return.
 * ImportacionesProducto390 makes the choice from the product code and links alone, and
 * CalcularModelo390 then fills each import's input from the company and the exercise before
 * calling it.
 */
#include "returns/vat390/ImportacionModelo390.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "companies/EmpresaActual.h"
#include "returns/vat390/Importacion390.h"
#include "returns/vat390/ImportacionContable390.h"
#include "returns/vat390/ImportacionEstimacion390.h"

TImportacionesProducto390 ImportacionesProducto390(const QString& producto, bool tieneCON, bool tieneEST) {
    TImportacionesProducto390 i;
    // The links count only for the ERP product. With both links two imports are chosen, and with
    // neither none is, so the boxes stay untouched.
    const bool erp = producto == QLatin1String("DIDIZO");
    i.Facturas = producto == QLatin1String("QBXCON") || (erp && tieneCON);
    i.Estimacion = producto == QLatin1String("QBXEST") || (erp && tieneEST);
    i.Declaraciones303 = producto == QLatin1String("QBXIMP");
    // The base shifts the table numbers: issued records, table 9 of the estimation product, are
    // table 41009 inside the ERP product. A product reading its own tables uses 0.
    i.BaseFacturas = erp && tieneCON ? kBaseContabilidadERP390 : 0;
    i.BaseEstimacion = erp && tieneEST ? kBaseEstimacionERP390 : 0;
    return i;
}

void CalcularModelo390(TCasillas390& c, int ejercicio, int empresa, const TEmpresaActual& e) {
    const TAplicacion* a = ObtenerAplicacion();
    const TParametrosActual& p = ParametrosActual();
    // Without an application object the code falls back to the one that imports the stored returns
    // 303.
    const TImportacionesProducto390 i =
        ImportacionesProducto390(a ? a->FAplicacion : QStringLiteral("QBXIMP"), p.TieneCON, p.TieneEST);
    if (i.Facturas) {
        TImportacionFacturas390 f;
        f.Ejercicio = ejercicio;
        f.Base = i.BaseFacturas;
        f.DeclaracionMensual = e.DeclaracionMensual;
        f.DevolucionMensual = e.DevolucionMensual;
        // The received invoices under the pro-rata deduct by the books'
        // final percentage of the year.
        f.ProrrataFinal = ProrrataContabilidad390(ejercicio, f.Base).Final;
        ImportarFacturas390(c, f);
    }
    if (i.Estimacion) {
        TImportacionEstimacion390 x;
        x.Ejercicio = ejercicio;
        x.Empresa = empresa;
        x.Base = i.BaseEstimacion;
        x.Modelo370 = e.Modelo370;
        x.TipoRegimen = e.TipoRegimen;
        x.DevolucionMensual = e.DevolucionMensual;
        x.Actividades1 = ActividadesEstimacion390(x.Base, empresa, ejercicio);
        // Modelo370 is the linked company's code and 0 means none, in which case Actividades2
        // stays empty.
        if (e.Modelo370 != 0)
            x.Actividades2 = ActividadesEstimacion390(x.Base, e.Modelo370, ejercicio);
        ImportarEstimacion390(c, x);
    }
    if (i.Declaraciones303)
        ImportarDeclaracionesTrimestrales390(c, ejercicio, empresa, {e.DeclaracionMensual, e.DevolucionMensual});
}
