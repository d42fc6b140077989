#pragma once
// The two lists of the return 115 window, made by the list engine: the
// summary of the year's stored declarations ("Listado1_115", Informe2) and
// the check listing of the bookkeeping entries behind the boxes
// ("Listado2_115", Informe3). Plain Qt Core: the rows are read through the
// data layer into an in-memory table, which the list engine lists.

#include "returns/withholding/NucleoModelo115.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TInforme;
namespace platform {
class TClientDataSet;
}

// --- Summary -------------------------------------------------------------------------

// The in-memory table of the summary and its field list.
QString NombreResumenModelo115();
QString CamposResumenModelo115();
// The columns: company (group 1), name, declaration type (group 2), its
// description, period, recipients, base, withholdings, result (totalled)
// and the paper and file stamps.
QStringList DisenoResumenModelo115();

// The summary table of the company's exercise, one row per stored return
// in period and declaration order. Engine errors reach the caller.
std::unique_ptr<platform::TClientDataSet> TablaResumenModelo115(const TEmpresaModelo115& e, int ejercicio);
// The list engine prepared for it (title, columns, the table bound).
void PrepararResumenModelo115(TInforme& informe, platform::TClientDataSet& tabla, int ejercicio);

// --- Check listing -------------------------------------------------------------------

QString NombreComprobacionModelo115();
QString CamposComprobacionModelo115();
QStringList DisenoComprobacionModelo115();
// "Listado de comprobación modelo 115 segundo trimestre 2016" (the month's
// name for a monthly company).
QString TituloComprobacionModelo115(int ejercicio, int periodo, bool mensual);
// The days of the period as yyyymmdd: the month from day 1 to its last, or
// the quarter's three months.
struct TRangoFechas {
    int Desde = 0, Hasta = 0;
};
TRangoFechas RangoPeriodoModelo115(int ejercicio, int periodo, bool mensual);

// One entry of the check listing.
struct TFilaComprobacion115 {
    QString DOC;
    int FEC = 0;
    QString PRO, NOM, NUMFAC;
    double BASRET = 0, PORRET = 0, CUORET = 0;
};
// The entries of the period with withholdings on rents, read from the
// bookkeeping of the running product: the accounting product's journal
// (file 6) or the estimation product's records (file 10). This product
// keeps no bookkeeping: the list is empty.
QList<TFilaComprobacion115> FilasComprobacionModelo115(const QString& producto, int empresa,
                                                       const TRangoFechas& rango);
// The check-listing table: the entries with the company's code and name.
std::unique_ptr<platform::TClientDataSet>
TablaComprobacionModelo115(const TEmpresaModelo115& e, const QString& codigoEmpresa,
                           const QList<TFilaComprobacion115>& filas);
void PrepararComprobacionModelo115(TInforme& informe, platform::TClientDataSet& tabla,
                                   int ejercicio, int periodo, bool mensual);

// The subjects of the lists mailed from the window: "Modelo 115 ejercicio
// 2016" and "Modelo 115 segundo trimestre 2016".
QString AsuntoResumenModelo115(int ejercicio);
QString AsuntoComprobacionModelo115(int ejercicio, int periodo, bool mensual);
