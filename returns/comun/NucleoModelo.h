#pragma once
// What every return window shares, as plain Qt Core: the keys of a stored
// return, the table in which a return declares its boxes once (stored field,
// value kind, the layout box it is drawn in, the writer's box it feeds),
// the periods and the year routing to the twin window, the checks before an
// output, the output stamps, the bank list of the payment, the file road
// with its error list and payment-reference request, and the active company
// as the companies layer loads it. A return's own core adds its formulas,
// its checks and the filling of its writer's record.

#include "output/FicheroAEAT.h"
#include "output/ModeloNRC.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace platform {
class TClientDataSet;
}
using platform::TClientDataSet;

inline constexpr int kDeclaracionOrdinaria = 1;
inline constexpr int kDeclaracionComplementaria = 2;
// The kind of declaration as the window's option, the summary and the
// mail's subject name it: "Ordinaria", else "Complementaria".
inline QString NombreTipoDeclaracion(int tipoDeclaracion) {
    return tipoDeclaracion == kDeclaracionOrdinaria ? QStringLiteral("Ordinaria")
                                                    : QStringLiteral("Complementaria");
}
// Payment forms as the option control stores them.
inline constexpr int kPagoEfectivo = 1;
inline constexpr int kPagoAdeudo = 2;
inline constexpr int kPagoDomiciliacion = 3;
// The partner key of the returns that have one: the company itself.
inline constexpr int kSocioEmpresa = 1000;
inline constexpr int kFicheroEmpresas = 1;

// Today's date; tests install a fixed one.
using TReloj = std::function<QDate()>;
TReloj RelojSistema();
// FechaEntera (yyyymmdd) is the shell's.
int FechaEntera(const QDate& d);

// --- Keys ------------------------------------------------------------------------

// The keys of a stored return: exercise, company, the partner where the
// return has one (0: no partner key), period and declaration type.
struct TClaveModelo {
    int Ejercicio = 0;
    int Empresa = 0;
    int Socio = 0;
    int Periodo = 0;
    int TipoDeclaracion = kDeclaracionOrdinaria;
    // False for the returns stored without a declaration type key.
    bool ConTipo = true;
    // The tables whose last key is the company (exercise, period, type,
    // company).
    bool EmpresaAlFinal = false;
    // False for the annual returns stored without a period key.
    bool ConPeriodo = true;

    bool TieneSocio() const { return Socio != 0; }
    bool Completa() const {
        return Ejercicio != 0 && Empresa != 0 && (Periodo != 0 || !ConPeriodo) && (TipoDeclaracion != 0 || !ConTipo);
    }
    // In the table's key order.
    QVariantList Valores() const;
    // The key text of the record operations (values joined by U+00FF).
    QString Texto() const;
    bool operator==(const TClaveModelo&) const = default;
};

// --- Periods and years ---------------------------------------------------------

// The exercise proposed on opening: the current year, the year before in
// January.
int EjercicioPropuesto(const QDate& hoy);
// The quarter last due: January 4, February to April 1, May to July 2,
// August to October 3, November and December 4.
int TrimestrePropuesto(const QDate& hoy);
// The period proposed for a company: the month before (12 in January)
// when it files monthly, else the quarter last due.
int PeriodoPropuesto(const QDate& hoy, bool mensual);
bool HayPeriodoAnterior(int periodo);
bool HayPeriodoSiguiente(int periodo, int ultimo);
// "primer trimestre" .. "cuarto trimestre" (capitalised: "Primer trimestre").
QString NombreTrimestre(int trimestre, bool mayuscula);
// The month proposed to a monthly filer: the month before today's, December
// in January.
int MesPropuesto(const QDate& hoy);
// The items of the period option: "01 - Enero" .. "12 - Diciembre" for a
// monthly filer, "1T - Trimestre 1" .. "4T - Trimestre 4" otherwise.
QStringList ItemsPeriodoModelo(bool mensual);
// The period as the page and the file names show it: the month in two
// digits ("03") or the quarter and "T" ("3T"); empty for 0.
QString TextoPeriodoModelo(int periodo, bool mensual);

// The first exercise of the agency's designs that the return windows
// write (their amounts are in euros).
inline constexpr int kPrimerAnoDisenos = 2002;
// The exercise a window proposes: `propuesto`, or the last exercise this
// version serves (`limite`, 0: none) when it is beyond it.
inline int EjercicioAlAlcance(int propuesto, int limite) {
    return limite != 0 && propuesto > limite ? limite : propuesto;
}
// Told when an exercise outside the window's designs is typed.
inline const QString kEjercicioNoPermitido =
    QStringLiteral("El programa no permite generar modelos de ese ejercicio");

// The option of the twin window that serves an exercise before `primerAno`
// (0 when this window serves it, or the exercise is 0).
int OpcionGemela(int ejercicio, int primerAno, int opcionGemela);
// Told when the twin window of an exercise does not exist in this program.
inline const QString kGemelaNoDisponible1 =
    QStringLiteral("El modelo de ese ejercicio no está disponible en esta versión");

// --- Boxes ---------------------------------------------------------------------

// Fecha: a date box, typed and shown as dd/mm/yyyy and stored as yyyymmdd.
enum class TValorCasilla { Importe, Entero, Texto, Fecha };
// Whether a box's value is kept as a whole number (a count or a date).
inline bool CasillaEntera(TValorCasilla v) {
    return v == TValorCasilla::Entero || v == TValorCasilla::Fecha;
}

// One box (or field) of a return, declared once: the screen places it in
// its layout box, the bar stores it in its field, the draft prints the
// stored field and the file takes it into the writer's box.
struct TCasillaModelo {
    int Numero = 0;          // box of the official form; 0 for a field without a number
    QString Campo;           // stored field (CAS<N>, IMPING, RESNEG, JUS ...)
    TValorCasilla Valor = TValorCasilla::Importe;
    QString Caja;            // layout component it is drawn in; empty: not shown
    int Escritor = -1;       // element of the writer's box array; -1 none
    bool Calculada = false;  // computed: shown, never typed
    int Digitos = 10;        // integer digits the entry takes
};
using TTablaCasillas = QList<TCasillaModelo>;
// The box of a number (null when the table has none).
const TCasillaModelo* BuscarCasilla(const TTablaCasillas& t, int numero);
const TCasillaModelo* BuscarCampo(const TTablaCasillas& t, const QString& campo);

// The largest amount a box holds (the agency's 13 digits with 2 decimals).
inline constexpr double kImporteMaximo = 99999999999.99;
// The notice for the first box of the table whose amount does not fit,
// empty when all fit.
QString ComprobarImportes(const TTablaCasillas& t, const QHash<QString, QVariant>& valores);

// --- A stored return -------------------------------------------------------------

// A return as the screen holds it: its keys, its boxes by stored field and
// the payment and stamp fields every return has.
struct TDatosModelo {
    TClaveModelo Clave;
    QHash<QString, QVariant> Valores; // the fields of the box table
    int FormaPago = 0;                // MODPAG
    QString NRC;
    QString IBAN;
    int FechaEmision = 0; // FECEMI, yyyymmdd
    int FECLIS = 0;       // paper pre-declaration made
    int FECFIC = 0;       // agency file made

    double Importe(const QString& campo) const { return Valores.value(campo).toDouble(); }
    void PonerImporte(const QString& campo, double v) { Valores[campo] = v; }
    double Casilla(int n) const { return Importe(QStringLiteral("CAS%1").arg(n)); }
    void PonerCasilla(int n, double v) { PonerImporte(QStringLiteral("CAS%1").arg(n), v); }
    QString Texto(const QString& campo) const { return Valores.value(campo).toString(); }
};

// The stored fields of a return other than its keys: the box table's and
// the common ones.
QStringList CamposModelo(const TTablaCasillas& t);
// Reads the stored return of the key from file `fichero`; false when there
// is none. The payment fields are read where the table has them. Engine
// errors reach the caller.
// Whether the table of a return holds the payment fields (MODPAG, NRC):
// the annual summaries have none.
bool ModeloConPago(int fichero);
bool LeerModelo(int fichero, const TTablaCasillas& t, const TClaveModelo& clave, TDatosModelo& d);
// The same for a table whose date of issue is the field `campoFecha` and
// that may keep no account nor output stamps of its own.
bool LeerModelo(int fichero, const TTablaCasillas& t, const TClaveModelo& clave, TDatosModelo& d,
                const QString& campoFecha, bool conCuentaYSellos);
// Writes the row (added when it is not stored) in one transaction with
// whatever `enLaTransaccion` adds. Engine errors reach the caller.
void GrabarModelo(int fichero, const TTablaCasillas& t, const TDatosModelo& d,
                  const std::function<void()>& enLaTransaccion = {});

// Removes the stored row of the key in one transaction with whatever
// `enLaTransaccion` adds. Engine errors reach the caller.
void BorrarModelo(int fichero, const TClaveModelo& clave, const std::function<void()>& enLaTransaccion = {});

// --- Output stamps and checks -----------------------------------------------------

// What a save was asked for.
enum class TSalidaModelo { Ninguna, Papel, Fichero };
// The stamps of a save written on the stored row: a paper run stamps
// FECLIS, a file run FECFIC (today when the output was made, else 0); a
// plain save that changed something clears both; a plain save without
// changes leaves them.
void SellarModelo(int fichero, const TClaveModelo& clave, TSalidaModelo salida, bool hecho,
                  bool hayModificacion, const QDate& hoy);

// The notice that stops an output, empty when it may go on, tested in this
// order: an exercise beyond `anoLimite` (what this version files: "El
// programa no permite generar modelos de ese ejercicio"), a key at 0 ("Faltan
// datos para generar modelo / fichero / listado") and, for the paper run,
// direct debit.
enum class TPanelSalida { Papel, Fichero, Listado };
QString ComprobarSalidaModelo(const TClaveModelo& clave, int formaPago, TPanelSalida panel,
                              int anoLimite);
// The notice of the file function when a debit has no NRC (the file is made
// anyway), empty otherwise.
QString AvisoNRCModelo(int formaPago, const QString& nrc);
// An NRC typed for a payment other than the debit is emptied; returns true
// when it was (the window shows the two-line notice kAvisoNRCSobrante).
bool QuitarNRCSobrante(int formaPago, QString& nrc);
inline const QString kAvisoNRCSobrante1 =
    QStringLiteral("Sólo es necesario el código N.R.C. para envíos de fichero con");
inline const QString kAvisoNRCSobrante2 = QStringLiteral("modalidad de pago 'Adeudo en cuenta'");
// The kind of payment of the writers' records for a payment form.
TiposdeIngreso TipoIngresoModelo(int formaPago);
// A request is written for payment 2 with an NRC and an amount to pay.
bool HayFicheroNRC(int formaPago, const QString& nrc, double aIngresar);

// --- The active company ------------------------------------------------------------

// What a return window reads of its company, from the one company record of
// the companies layer (CargarEmpresaActual).
struct TEmpresaModelo {
    int Codigo = 0;
    QString NIF;
    QString Nombre;
    bool DeclaracionMensual = false;
    bool EsSociedad = false;
    bool DeBaja = false;
    QString EMail;
    int ModalidadPagoAEAT = 0;
    QString IBANHacienda;
    QString LetrasFiscales;
    int AdminHacienda = 0;
    QString ApellidosFisicas, NombreFisicas;
    QString TipoVia, NombreVia, NumeroVia, EscaleraVia, PisoVia, PuertaVia;
    int CodigoPostal = 0;
    QString Poblacion, Provincia, Telefono;
    QString PersonaModelos, TelefonoModelos;
    QString CNAEActividad;
    int TipoEmpresa = 0; // TIPEMP
};
// The company `codigo` (Codigo 0 when there is none). Engine errors reach
// the caller.
TEmpresaModelo CargarEmpresaModelo(int codigo);
// Why the company cannot make return `numeroModelo`, empty when it can: a
// company marked as dropped ("No corresponde realizar el modelo <n>
// solicitado" / "La empresa está dada de baja") and one without NIF. Line 1
// and line 2 of the notice.
QStringList ComprobarEmpresaModelo(const TEmpresaModelo& e, int numeroModelo);

// --- Bank account -------------------------------------------------------------------

// One row of the bank list ("Bancos" + the return number); in this product
// the company's agency account. `Valida` false when the company has none
// (or one whose check digits fail).
struct TCuentaBancaria {
    bool Valida = false;
    int COD = 1;
    QString NOM; // IBAN in groups of four, a blank and the bank's name
    QString SAL; // "..." and the last four digits of the account
    QString CCC; // with dots
    QString IBAN;
};
// `nombreBanco` gives the bank's name by its entity code (the reference
// table of banks when not given).
TCuentaBancaria CuentaBancariaModelo(const QString& ibanHacienda,
                                     const std::function<QString(int)>& nombreBanco = {});
inline constexpr const char* kCamposBancos = "I_COD*,S150_NOM,S150_SAL,S23_CCC,S34_IBAN";
// The list, empty and open; null only when the table cannot be made.
std::shared_ptr<TClientDataSet> CrearListaBancos(int numeroModelo);
// Empties the list and fills it with the company's agency account.
void CargarCuentasBancarias(TClientDataSet& lista, const QString& ibanHacienda,
                            const std::function<QString(int)>& nombreBanco = {});
// The row of a code (Valida false when the list has no such code).
TCuentaBancaria CuentaDeLista(TClientDataSet& lista, int codigo);
// The code of the first row holding the IBAN (plain or grouped), 0 when none.
int CodigoDeIBAN(TClientDataSet& lista, const QString& iban);
// The notice for an IBAN whose check digits fail, empty when it is one (or
// empty).
QString ComprobarIBANModelo(const QString& iban);

// --- File road ----------------------------------------------------------------------

// What one run of a return's file road writes, filled by the return's core.
struct TFicheroModelo {
    int NumeroModelo = 0;
    int Ejercicio = 0;
    QString Nombre; // file name, without folder
    // Writes the presentation file into the folder; returns the writer's
    // errors (empty: written clean).
    std::function<QStringList(const QString& carpeta)> Escribir;
    // The return's own checks before the writer, with their questions;
    // false stops the road (nothing written, nothing made). Unset: none.
    std::function<bool()> Comprobar;
    // The name of the return's payment-reference request (empty: the
    // return has none) and, when this run makes one, its writer: returns
    // empty or why no line was made. A request of an earlier run that this
    // run does not make again is removed.
    QString NombreNRC;
    std::function<QString(const QString& carpeta)> EscribirNRC;
    // The reference that request carries, as typed: one that is no NRC
    // (NRCValido) is an error of the file, listed with the writer's.
    QString NRC;
    // The title of the error list ("Errores producidos en el Modelo 130")
    // and the name of the window's in-memory table it is listed from.
    QString TituloErrores;
    QString TablaErrores = QStringLiteral("Errores");
    // The writer's errors go at once to the long-text window, one "* " line
    // each, with no question before or after: the run ends there and keeps
    // no file.
    bool ErroresEnTexto = false;
    // The two lines of the question when the agency folder is not set, and
    // when it does not exist (empty: the frame's wording).
    QStringList AvisoSinRuta, AvisoRutaNoExiste;
    // The second line of the closing question about the agency's page
    // (empty: the frame's wording).
    QString PreguntaWeb;
    // A file the user keeps despite its errors counts as made (stamped).
    bool AceptadoConErroresGenerado = false;
    // The agency's module prints the return (a paper run of the designs
    // it serves): nothing goes to the agency folder, and the module's PDF
    // is the result.
    bool ImprimeModulo = false;
    QString PDFModulo;
    // The run writes nothing into the agency folder, which is then not
    // asked for (a paper run of the module that prints it).
    bool SinCarpeta = false;
    // A paper run whose predeclaration the agency's page makes from the
    // file: this notice (two lines), then the page, with no question about
    // the file (empty: the frame's notice and question).
    QStringList AvisoPapel;
};
// The run of a file road.
struct TResultadoFichero {
    bool Generado = false;              // the writer reported no error
    bool EntrarEnConfiguracion = false; // the user wants to set the agency folder
    QString Fichero;                    // full path of the file kept
    QString FicheroNRC;                 // full path of the request, when written
    QString NRCEliminado;               // full path of an earlier run's request removed
    QString DireccionWeb;               // the agency page the user asked to open
    QString FicheroPDF;                 // the agency module's PDF of a paper run, to show
};
// Who shows the error list when the user asks for it: by default the list
// report of the window's in-memory table `tabla` on the preview
// (ListarErrores), whichever window asks and whatever was opened before;
// tests put their own here.
using TMostrarErroresModelo =
    std::function<void(const QStringList& errores, const QString& titulo, const QString& tabla)>;
TMostrarErroresModelo& MostrarErroresModelo();
// The default above, to put back.
void ListarErroresModeloDefecto(const QStringList& errores, const QString& titulo, const QString& tabla);
// The long-text window of the errors: "* " + error + a carriage return each.
void MostrarErroresEnTexto(const QStringList& errores, int ancho = 500, int lineas = 20);
// The frame's file road: the agency folder of the parameters (asked to be
// set when missing), the progress notice, the writer, its errors (listed on
// request; a declined file and its request are removed; an accepted one
// stays but the road reports no success), the request, the paper notice and
// the question about the agency's page.
TResultadoFichero GenerarFicheroVentana(const TFicheroModelo& f, bool papel);

// The payment-reference request of a return: the return's number, its
// keys, amount to pay (IMPING), date and NRC, the declarant's NIF, letters
// and administration, and the request's folder and name.
RegistroModeloNRC RegistroNRCModelo(int numeroModelo, const TDatosModelo& d, const QString& nif,
                                    const QString& letras, int administracion, const QString& carpeta,
                                    const QString& nombre);
// Writes the request; empty, or why no line was made.
QString EscribirNRCModelo(RegistroModeloNRC& n);

// --- Summary ------------------------------------------------------------------------

struct TFilaResumen {
    int LIN = 0;
    int Periodo = 0; // PER as stored
    QString EMP;
    int TIPDEC = 0;
    QString NOMEMP;
    QString PER;
    QString NOMTIP;
    double IMPING = 0;
    int FECLIS = 0, FECFIC = 0;
    QHash<QString, QVariant> Otros; // the return's own columns, by stored field
};
// The stored returns of the company's exercise (and partner, when the
// return has one) in file `fichero`, ordered by period and declaration type.
QList<TFilaResumen> FilasResumenModelo(int fichero, const TClaveModelo& clave, const QString& nombre);
// The same with the stored field of the amount (IMPING above) and the
// period's text (the quarter's name above) of the return.
QList<TFilaResumen> FilasResumenModelo(int fichero, const TClaveModelo& clave, const QString& nombre,
                                       const QString& campoImporte, const std::function<QString(int)>& periodo,
                                       const QStringList& otros = {});
// One row of the summary (LIN left at 0) from the stored fields a read
// gives by name (PER, the amount, FECLIS, FECFIC and `otros`).
TFilaResumen FilaResumenModelo(const std::function<QVariant(const QString&)>& valor, int tipoDeclaracion,
                               const TClaveModelo& clave, const QString& nombre, const QString& campoImporte,
                               const std::function<QString(int)>& periodo, const QStringList& otros);
// "Resumen declaraciones modelo 130 ejercicio 2016".
QString TituloResumenModelo(int numeroModelo, int ejercicio);
// The subject of the draft: "Modelo 130. Segundo trimestre. Ejercicio 2016"
// (" (Complementaria)" for a complementary declaration).
QString AsuntoBorradorModelo(int numeroModelo, const TClaveModelo& clave);
// The presentation file's name of the 2015 designs: company code, "_", the
// partner and "_" when it is not the company itself, "C" for a
// complementary return, the return number, "_", exercise, "_", quarter +
// "T", "." and the return number again.
QString NombreFicheroTrimestral(int numeroModelo, const TClaveModelo& clave);
// The same name for a return filed monthly or quarterly: the period text
// of TextoPeriodoModelo in place of the quarter ("7_C123_2016_03.123").
QString NombreFicheroModelo(int numeroModelo, const TClaveModelo& clave, bool mensual);
// The draft's mail subject of a return filed monthly or quarterly: "Modelo
// 111. Mes 3. Ejercicio 2016" or as AsuntoBorradorModelo.
QString AsuntoBorradorModelo(int numeroModelo, const TClaveModelo& clave, bool mensual);
