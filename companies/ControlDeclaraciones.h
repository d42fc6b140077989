#pragma once
// The control listings' rows, without widgets: which companies must file a
// return (the obligation strings OBLTRI and OBLANU of file 1) and what the
// return's table holds for each of them in an exercise.
//
// Each return is read with one query over its table for the exercise (and
// one over the status table 11 for the older layouts whose file date lives
// there), never with one find per company and period, so a listing of a
// thousand companies costs a few statements. A return whose table this
// installation does not catalogue holds no records.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// One part of a return table's key, in key order.
struct TClaveFuente {
    enum Tipo { Ejercicio, Empresa, Periodo, Declaracion, Fijo };
    Tipo tipo = Fijo;
    int valor = 0; // the value of a fixed part
};

// Where a return is stored.
struct TFuenteDeclaracion {
    int modelo = 0;   // 111, 115 ... 390
    int posicion = 0; // of the obligation string that marks it
    int fichero = 0;
    QList<TClaveFuente> claves;
    QList<int> tipos{1};    // declaration types taken, the first found wins
    QStringList importe;    // amount fields, summed
    QStringList fechas;     // date fields (yyyymmdd)
    int modeloEstado = 0;   // return number of table 11 whose FECINT is the file date
    bool porMeses = false;  // a company that files monthly stores it by month
};

// The periodic returns of the listings, values 1 to 10 (111, 115, 123,
// 130, 131, 202, 216, 303, 308, 309); 130 and 131 read their layout of the
// exercise (from 2015 tables 192 and 193, earlier 52 and 53). An empty
// source (modelo 0) for another value.
TFuenteDeclaracion FuenteTrimestral(int valor, int ejercicio);
// The annual and informative returns, values 1 to 6 (180, 184, 190, 193,
// 347, 390): their recorded date and their file date.
TFuenteDeclaracion FuenteAnual(int valor);
inline constexpr int kModelosTrimestrales = 10;
inline constexpr int kModelosAnuales = 6;

// A stored return of one company and period.
struct TDatoDeclaracion {
    double importe = 0;
    std::array<int, 2> fechas{}; // in the order of the source's date fields
    int tipo = 0;                // the declaration type read
};

// Every stored record of a source in the exercise, by company and period
// (period 0 for the annual returns); `periodo` not 0 reads that period
// alone. Throws TErrorDatos on an engine error.
QHash<QPair<int, int>, TDatoDeclaracion> LeerDeclaraciones(const TFuenteDeclaracion& f,
                                                           int ejercicio, int periodo = 0);

// A company of file 1 as the listings read it.
struct TEmpresaControl {
    int COD = 0;
    QString NOM;
    QString OBLTRI, OBLANU;
    bool MODMEN = false; // files monthly
    bool DEVMEN = false; // in the monthly VAT refund register (its 303 is monthly)
};
// Whether the company stores the return of `f` by month: a monthly filer
// (for the 303 also one in the monthly refund register) of a return filed
// by month.
bool DeclaraPorMeses(const TEmpresaControl& e, const TFuenteDeclaracion& f);
// A company's quarter `trimestre` (1 to 4) of the stored records of a
// periodic source: the period itself, or for a company that files by month
// its three months, amounts summed and presented (the latest file date)
// only when each of the three is. False when none is stored.
bool DatoTrimestre(const QHash<QPair<int, int>, TDatoDeclaracion>& datos, const TEmpresaControl& e,
                   const TFuenteDeclaracion& f, int trimestre, TDatoDeclaracion& dato);
// The companies in code order. `avance` (may be empty) is called with each
// company's progress text ("<code>. <name>") and stops the walk when it
// returns true.
QList<TEmpresaControl> LeerEmpresasControl(const std::function<bool(const QString&)>& avance = {});

// Quarterly control (option 11): one row per company due to the return of
// value `valor`, the four quarters' amount and file date (0 when none).
struct TFilaControlTrimestral {
    int COD = 0;
    QString NOM;
    std::array<double, 4> IMP{};
    std::array<int, 4> FEC{};
};
QList<TFilaControlTrimestral> CargarControlTrimestral(int valor, int ejercicio,
                                                      const std::function<bool(const QString&)>& avance = {});

// Annual control (option 12): one row per company due to the return of
// value `valor`, its recorded date and its file date.
struct TFilaControlAnual {
    int COD = 0;
    QString NOM;
    int FEC1 = 0, FEC2 = 0;
};
QList<TFilaControlAnual> CargarControlAnual(int valor, int ejercicio,
                                            const std::function<bool(const QString&)>& avance = {});

// The cell of a return a company is not due to.
inline constexpr const char* kNoObligado = "----------";

// Per-quarter control (option 2): every company, one cell per periodic
// return: ten dashes when not due, empty when due and not stored, else the
// amount with thousands separators (`dato` 1) or the file date as
// dd/mm/yyyy (`dato` 2, empty when 0).
struct TFilaControlCeldas {
    int COD = 0;
    QString NOM;
    QStringList MOD;
};
QList<TFilaControlCeldas> CargarControlTrimestre(int ejercicio, int trimestre, int dato);
// Informative returns (option 40): every company, one cell per annual
// return: the recorded date (`dato` 1) or the file date (`dato` 2).
QList<TFilaControlCeldas> CargarControlInformativas(int ejercicio, int dato);
