#pragma once
// The calculation of a new return 390 from 2014 when the program runs as
// the family's estimation product (or as its ERP product linked to an
// estimation installation): the activities taxed by an index, the
// activities under the modules regime, every issued and received record of
// the company's activities for the year (by kind, rate and surcharge
// rate, the VAT cash criterion counted by what was collected or paid in
// the year, the pro-rata of the received records) and the product's
// stored returns 303, then the totals and the activities under pro-rata.
//
// The estimation tables are the product's own numbers plus a base (0 in
// the estimation product, 41000 inside the ERP product): activities 2,
// issued records 9, received records 10, collections and payments 40,
// other figures of the modules activities 55, modules data 408, stored
// returns 303 412. The headings 916 and the modules of the year 917 are
// reference tables.

#include "returns/vat390/Casillas390.h"

#include <QList>
#include <QString>

inline constexpr int kActividadesEstimacion390 = 2;
inline constexpr int kEmitidasEstimacion390 = 9;
inline constexpr int kRecibidasEstimacion390 = 10;
inline constexpr int kCobrosEstimacion390 = 40;
inline constexpr int kOtrosModulosEstimacion390 = 55;
inline constexpr int kDatosModulosEstimacion390 = 408;
inline constexpr int kModelos303Estimacion390 = 412;
inline constexpr int kEpigrafesModulos390 = 916;
inline constexpr int kModulosAno390 = 917;
inline constexpr int kBaseEstimacionERP390 = 41000;

// An activity under pro-rata: its code, name, final percentage of the year
// and kind ("E" special, "G" general).
struct TProrrataActividad390 {
    int Actividad = 0;
    QString Nombre;
    double Porcentaje = 0;
    QString Tipo;
    bool operator==(const TProrrataActividad390&) const = default;
};

// What the import reads of the window and the company, and what it leaves
// in the window besides the boxes.
struct TImportacionEstimacion390 {
    int Ejercicio = 0;
    int Empresa = 0;
    int Base = 0;
    // Of the company: the linked company whose records are read (0 none),
    // the regime (2: no records of its own) and the monthly refund.
    int Modelo370 = 0;
    int TipoRegimen = 0;
    bool DevolucionMensual = false;
    // The activities of the company and of the linked company.
    QList<int> Actividades1, Actividades2;

    // Filled by the modules activities: the quotas of investment goods, of
    // intra-community acquisitions and of reverse-charge operations.
    double SopInversiones = 0, SopIntracomunitarias = 0, SujetoPasivo = 0;
    // The activities under pro-rata met in the received records.
    QList<TProrrataActividad390> Prorrata;
};

// The company's activities open during the year, by code (at most six).
QList<int> ActividadesEstimacion390(int base, int empresa, int ejercicio);

// Whether cash-criterion records of the year before still matter for the
// year: a collection or payment of the year of such a record of the
// company, or such a record of the company not settled.
bool HayCriterioCajaAnterior390(int ejercicio, int empresa, int base);

// The boxes the record passes, the stored returns and the modules' sums
// write (0 where nothing was added or taken).
const QList<int>& CasillasImportacionEstimacion390();

// One of the four slots of the modules regime for the activity whose
// modules data (408) and modules of the year (917) are the current rows of
// those files: the units and quota of each module, the other figures, and
// the deductible current quotas plus one percent of the accrued total;
// the investment, intra-community and reverse-charge quotas add into the
// import's three sums.
void ImportarModulos390(TCasillas390& c, TImportacionEstimacion390& e, int slot, int actividad);

// The whole import: index activities, modules activities, the issued and
// the received records (one query each, with the collections and payments
// of the year read once per pass), the stored returns, the totals and the
// pro-rata boxes. An engine error reaches the caller.
void ImportarEstimacion390(TCasillas390& c, TImportacionEstimacion390& e);
