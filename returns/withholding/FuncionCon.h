#pragma once
// Journal posting into the accounting product of the family: a return
// window that runs inside that product posts its result as a two-line
// journal document, numbers documents, creates the accounts it posts to and
// checks whether an accounting period or month is closed. In this product
// (product code "QBXIMP") nothing posts: PostingActivo() is false and
// ContabilizarModelo does nothing.
//
// Every routine takes the accounting-product flag first: true when the
// running product is the accounting product itself (its own files 6, 7,
// 20 ...), false when another product reaches its files (numbers + 8000).

#include <QString>

#include <array>
#include <functional>

inline constexpr const char* kProductoContable = "QBXCON";

enum TiposdeCuentas { ctNinguna, ctCliente, ctProveedor };

struct RegistroMaestro {
    QString Periodo;
    QString Serie;
    int Documento = 0; // 0: take the next number
    int Asiento = 0;
    int Fecha = 0; // yyyymmdd
    QString Concepto;
    double Importe = 0;
    bool Doble = false;
    int Tipo = 0;
    QString Referencia;
    int TipoIntroduccion = 0;
    int CodigoTesoreria = 0;
    int LineasDetalle = 0, LineasAnalitica = 0, LineasObras = 0;
    QString GrupoExplotacion;
    int SubGrupoExplotacion = 0;
    QString Nivel3Explotacion, TablaExplotacion, SubcuentaExplotacion;
    double ImporteExplotacion = 0;
    bool Simulacion = false; // check only, write nothing
    QString TextoIncidencias;
};

inline constexpr int kHuecos = 100;

struct RegistroDetalle {
    QString Periodo, Serie;
    int Documento = 0, Linea = 0, Fecha = 0, Asiento = 0;
    QString Cuenta, Concepto;
    double Debe = 0, Haber = 0;
    QString Contra;
    bool Doble = false;
    int Tipo = 0;
    QString Referencia, Tercero;
    bool CrearCuenta = false;
    QString NombreCuenta;
    // Slots 1..100 (element 0 unused); a slot is used when its amount is not 0.
    std::array<QString, kHuecos + 1> GrupoAnalitica;
    std::array<int, kHuecos + 1> SubgrupoAnalitica{};
    std::array<QString, kHuecos + 1> TablaAnalitica, Nivel3Analitica;
    std::array<double, kHuecos + 1> ImporteAnalitica{};
    std::array<QString, kHuecos + 1> SociedadObras;
    std::array<int, kHuecos + 1> ObraObras{}, CapituloObras{}, SubcapituloObras{}, TablaObras{};
    std::array<double, kHuecos + 1> ImporteObras{};
};

struct RegistroCuenta {
    QString NCuenta; // full code; empty: built from Cuenta and Numero
    int Cuenta = 0;
    int Numero = 0;
    QString Nombre, Nif, Comercial, Direccion;
    int Postal = 0;
    QString Poblacion, Provincia, Telefono, Email;
    TiposdeCuentas Tipo = ctNinguna;
    QString Pais;
    bool NoRegrabar = false;
};

void InicializarRegistroMaestro(RegistroMaestro& r);
void InicializarRegistroDetalle(RegistroDetalle& r);
void InicializarRegistroCuenta(RegistroCuenta& r);

// The file number of an accounting file as the caller reaches it.
int FicheroContable(bool esContable, int fichero);

int LeerDigitosContables();
// The full account code: the first three digits in front, the rest
// right-aligned with zeros between, to `digitos` digits. "" or "0": "".
QString CompletarCuentaContable(const QString& texto, int digitos);
int SiguienteDocumentoContable(bool esContable, const QString& periodo, const QString& serie);
bool PeriodoContableCerrado(bool esContable, const QString& periodo, int fecha, bool cuentanP);
// True (nothing deleted) when, called from another product, the document's
// period or month is closed. The document's lines, its analytic and project
// lines and its further records are deleted with it, in one transaction.
bool BorrarAsientoContable(bool esContable, const QString& periodo, const QString& serie,
                           int documento, bool prohibido);
// The name of a group, subgroup or account of the chart (reference table
// 907, kind and number); empty when unknown. Tests and the accounting
// product install their own.
using TNombrePlanCuentas = std::function<QString(int tipo, int numero)>;
void InstalarNombresPlanCuentas(TNombrePlanCuentas nombres);
void GrabarCuentaContable(bool esContable, bool ficheros41x, const RegistroCuenta& c);
// 0 written (or simulated), 1 no date, 2 no period, 3 period or month
// closed, 4 no series; the reason in TextoIncidencias.
int GrabarAsientoContable(bool esContable, RegistroMaestro& m);
void GrabarLineaAsiento(bool esContable, RegistroMaestro& m, const RegistroDetalle& d);

// --- The posting of a withholding return ------------------------------------------

// Posting runs only when the running product is the accounting product.
bool PostingActivo(const QString& producto);

struct TAsientoModelo {
    int Modelo = 0;            // 111 or 115
    int Ejercicio = 0;
    int Periodo = 0;
    bool Mensual = false;
    double Importe = 0;        // the amount to pay
    QString CuentaPago;        // payment account; empty: nothing is posted
    QString CuentaRetencion;   // withholding account
    QString SerieAutomatica;   // series of automatic documents
    QString PeriodoContable;   // accounting period code of the return's period
    // The document stored with the return (empty series: none).
    QString SerieGrabada;
    int DocumentoGrabado = 0;
};

struct TResultadoAsiento {
    bool Contabilizado = false;
    QString Periodo, Serie;
    int Documento = 0;
    QString Incidencia; // why nothing was posted
};

// The last day of the return's period (yyyymmdd).
int FechaFinPeriodo(int ejercicio, int periodo, bool mensual);
// "Modelo 115 Trimestre 2", "Modelo 111 Mes 3".
QString ConceptoAsiento(int modelo, int periodo, bool mensual);
// Posts the return's result (line 1 debit on the withholding account, line
// 2 credit on the payment account, then the header) in one transaction, in
// the accounting product only: a document already posted is removed first
// and keeps its number. A header that would be refused is found before any
// line is written, so nothing is left half posted.
TResultadoAsiento ContabilizarModelo(const QString& producto, const TAsientoModelo& a);

// --- Checks of the return windows in the accounting product -------------------------

// The accounting parameters of a return 115 (record 1 of file 12): series
// of automatic documents, withholding account on rents, payment account.
struct TParametrosContables115 {
    QString SerieAutomatica;
    QString CuentaRetenAlqui;
    QString CuentaPago115;
};
TParametrosContables115 LeerParametrosContables115();

// A notice that vetoes the save or the delete (empty when none).
struct TAvisoContable {
    QString Linea1, Linea2;
    bool Veto() const { return !Linea1.isEmpty(); }
};
// Before a save with a payment account: the accounting period that holds
// the period's end (its code into *periodoContable), not closed, its month
// not locked, neither account locked up to that date, series and
// withholding account set.
TAvisoContable ComprobarGrabacionContable(const TAsientoModelo& a, QString* periodoContable);
// Before deleting (or recalculating) a return with a posted document: the
// same period, month and account checks on the stored accounting period.
TAvisoContable ComprobarBorradoContable(const TAsientoModelo& a);
