#pragma once
// The core of the return 115 window (TFModelo115): its box table, the
// defaults of a new return, the box formula, its checks and the filling of
// its writer's records (presentation file, payment-reference request,
// draft). Keys, row, stamps, company and file road are the frame's
// (returns/comun). Plain Qt Core.

#include "output/Modelo115.h"
#include "output/ModeloNRC.h"
#include "output/Borradores.h"
#include "output/BorradoresRetenciones.h"
#include "returns/comun/NucleoModelo.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

namespace platform {
class TClientDataSet;
}
using platform::TClientDataSet;

inline constexpr int kNumeroModelo115 = 115;
inline constexpr int kFicheroTablaModelo115 = 47;
// The kind of declaration as the window's option, the summary and the
// mail's subject name it.
inline QString NombreTipoDeclaracion115(int tipoDeclaracion) { return NombreTipoDeclaracion(tipoDeclaracion); }

// The return's keys, row, company and file run are the frame's: a return
// 115 has no partner key (ANO, EMP, PER, TIPDEC).
using TClaveModelo115 = TClaveModelo;
using TDatosModelo115 = TDatosModelo;
using TEmpresaModelo115 = TEmpresaModelo;
using TResultadoFichero115 = TResultadoFichero;
// The keys of a return 115.
inline TClaveModelo Clave115(int ejercicio, int empresa, int periodo, int tipoDeclaracion = kDeclaracionOrdinaria) {
    TClaveModelo k;
    k.Ejercicio = ejercicio;
    k.Empresa = empresa;
    k.Periodo = periodo;
    k.TipoDeclaracion = tipoDeclaracion;
    return k;
}

// Boxes 1 (recipients), 2 (base), 3 (withholdings), 4 (result of the
// earlier declaration, complementary only), 5 (result), the amount to pay
// (IMPING, not shown) and the receipt of the earlier declaration (JUS).
const TTablaCasillas& CasillasModelo115();

// --- Defaults --------------------------------------------------------------------

// The key the window starts with: the active company (0: none) and the
// proposed exercise and period, ordinary declaration.
TClaveModelo115 ClaveInicial(int empresaActiva, bool mensual, const QDate& hoy);
// "Periodo siguiente" is possible.
bool HayPeriodoSiguiente(int periodo, bool mensual);
// A change of period always returns to the ordinary declaration before the
// read. `paso` -1 or +1 moves to the previous or next period when there is
// one (false: nothing changes).
void CambiarPeriodo(TClaveModelo115& clave, int periodo);
bool MoverPeriodo(TClaveModelo115& clave, int paso, bool mensual);
// The period as the mark shows it ("03" monthly, "3T" quarterly) is the
// drafts' TextoPeriodo (output/Borradores.h).

// --- Boxes -----------------------------------------------------------------------

// Box 5 := the currency rounding of box 3 - box 4, 0 when negative; the
// amount to pay := box 5. Boxes 1 and 2 take part in no formula.
void CalcularTotal(TDatosModelo115& d);
// A typed box 5 is the amount to pay as typed.
void Casilla5Exit(TDatosModelo115& d);
// The changed exit of a typed box: a negative amount is refused (the box
// becomes 0 and the notice is returned: the design has no sign), then the
// formula it starts.
QString CasillaModelo115Cambiada(TDatosModelo115& d, int numero);
// The fields of the earlier declaration (Justificante, box 4) are enabled.
inline bool CamposComplementariaActivos(int tipoDeclaracion) {
    return tipoDeclaracion == kDeclaracionComplementaria;
}

// A return that is not stored: the company's payment form (3 when not set),
// the boxes carried over from the stored returns (a complementary one takes
// the ordinary result into box 4), the company's agency account for a
// payment by bank and today's date. Engine errors reach the caller.
TDatosModelo115 NuevoModelo115(const TClaveModelo115& clave, const TEmpresaModelo115& empresa,
                               const QDate& hoy);

// --- Stored row ------------------------------------------------------------------

// The stored fields other than the keys, with the stamps, in the order of
// ValoresModelo115.
QString CamposModelo115();
// Their values joined by U+00FF, as ModificarRegistro takes them.
QString ValoresModelo115(const TDatosModelo115& d);
// Reads the stored return of the key; false when there is none.
bool LeerModelo115(const TClaveModelo115& clave, TDatosModelo115& d);

// The output stamps on the stored row (SellarModelo of the frame).
void SellarModelo115(const TClaveModelo115& clave, TSalidaModelo salida, bool hecho,
                     bool hayModificacion, const QDate& hoy);

// --- Agency file -----------------------------------------------------------------

// Company code + "_" + ("C" for a complementary declaration) + "115" + "_" +
// exercise + "_" + period ("mm" or "nT") + ".115".
QString NombreFicheroModelo115(const TClaveModelo115& clave, bool mensual);
// The payment-reference request: company + "_" + period number + "_" +
// exercise + "_" + ("C" for a complementary declaration) + "115" + ".TXT",
// so that the request of a complementary never replaces the ordinary one's.
QString NombreFicheroNRC115(const TClaveModelo115& clave);

// The record of the writer. `carpeta` is the agency-files folder;
// `papelAntiguo` is a paper run before 2015 (no folder, no name: the
// agency's module prints it).
RegistroModelo115 RegistroFicheroModelo115(const TDatosModelo115& d, const TEmpresaModelo115& e,
                                           const QString& carpeta, bool papelAntiguo);
// A request is written for payment 2 with an NRC and an amount to pay.
bool HayFicheroNRC115(const TDatosModelo115& d);
RegistroModeloNRC RegistroNRCModelo115(const TDatosModelo115& d, const TEmpresaModelo115& e,
                                       const QString& carpeta);

// The file road's description (the frame runs it): the writer by design
// year, the request, the wording of this return's questions. `papel`: a
// paper run (the paper panel), else the file function.
TFicheroModelo FicheroModelo115(const TDatosModelo115& d, const TEmpresaModelo115& e, bool papel);
// The frame's file road over that description. A file declined for errors
// is removed, and so is its request.
TResultadoFichero115 GenerarFicheroModelo115Ventana(const TDatosModelo115& d,
                                                    const TEmpresaModelo115& e, bool papel);
TMostrarErroresModelo& MostrarErroresModelo115();

// --- Checks before an output -------------------------------------------------------

// The notice that stops an output, empty when it may go on: the exercise
// beyond what this version files ("El programa no permite generar modelos de
// ese ejercicio"), a key missing ("Faltan datos para generar fichero" /
// "... modelo" for the paper run) and, for the paper run, direct debit.
QString ComprobarSalidaModelo115(const TClaveModelo115& clave, const TDatosModelo115& d,
                                 bool mensual, TSalidaModelo salida);
// The notice of the file function when a debit has no NRC (the file is made
// anyway), empty otherwise.
QString AvisoNRCModelo115(const TDatosModelo115& d);
// An NRC typed for a payment other than the debit is emptied; returns true
// when it was (the window shows the two-line notice kAvisoNRCSobrante).
bool QuitarNRCSobrante(TDatosModelo115& d);

// --- Bank account ----------------------------------------------------------------

// The bank list of the frame (returns/comun), filled for the company.
using TCuentaBancaria115 = TCuentaBancaria;
inline TCuentaBancaria115 CuentaBancariaModelo115(const QString& ibanHacienda,
                                                 const std::function<QString(int)>& nombreBanco = {}) {
    return CuentaBancariaModelo(ibanHacienda, nombreBanco);
}
void CargarCuentasBancarias115(TClientDataSet& lista, const TEmpresaModelo115& e,
                               const std::function<QString(int)>& nombreBanco = {});

// --- Summary of the year's declarations ------------------------------------------------

// One row of "Listado1_115".
struct TFilaResumen115 {
    int LIN = 0;
    QString EMP;
    int TIPDEC = 0;
    QString NOMEMP;
    QString PER;
    QString NOMTIP;
    int NUMPER = 0;
    double BASE = 0, RETEN = 0, IMPING = 0;
    int FECLIS = 0, FECFIC = 0;
};
// The stored returns of the company's exercise, ordered by period and
// declaration type, each period's earlier complementaries kept before its
// last one.
QList<TFilaResumen115> FilasResumenModelo115(const TEmpresaModelo115& e, int ejercicio);
// The period as the summary names it: the month for a monthly company,
// else "Primer trimestre" ... "Cuarto trimestre".
QString PeriodoResumenModelo115(int periodo, bool mensual);
// "Resumen declaraciones modelo 115 ejercicio 2016".
QString TituloResumenModelo115(int ejercicio);
// The subject of the draft mailed: "Modelo 115. Segundo trimestre. Ejercicio
// 2016" (" (Complementaria)" for a complementary declaration).
QString AsuntoBorradorModelo115(const TClaveModelo115& clave, bool mensual);

// --- After the record is written -------------------------------------------------

// What the save runs after writing the row (OtrosProcesos): the output it
// was asked for and its stamp, or the clearing of both stamps when a plain
// save changed something.
TResultadoFichero115 OtrosProcesosModelo115(const TDatosModelo115& d, const TEmpresaModelo115& e,
                                            TSalidaModelo salida, bool hayModificacion,
                                            const QDate& hoy);

// --- Save, delete and draft ---------------------------------------------------------

// Writes the row of the return with its stamps (added when it is not
// stored), in one transaction. Engine errors reach the caller; nothing is
// half-written.
void GrabarModelo115(const TDatosModelo115& d, const std::function<void()>& enLaTransaccion = {});
// Removes the stored row of the key.
void BorrarModelo115(const TClaveModelo115& clave, const std::function<void()>& enLaTransaccion = {});
// The record of the draft: the company's address and the boxes of the return.
RegistroBorrador115 RegistroBorradorModelo115(const TDatosModelo115& d, const TEmpresaModelo115& e);

// --- Draft of a stored return ------------------------------------------------------

// Where the draft goes (the window's Formato): the output-choice dialog's
// 1 screen, 2 printer, 3 PDF, 4 e-mail; 6 a PDF kept in a folder.
enum : int {
    kFormatoPantalla = 1,
    kFormatoImpresora = 2,
    kFormatoPDF = 3,
    kFormatoMail = 4,
    kFormatoGrabarPDF = 6,
};
struct TSalidaBorrador115 {
    int Formato = kFormatoPDF;
    QString Mail, Asunto, Mensaje;
    QString RutaGrabacion, FicheroGrabacion; // Formato 6
};
// The print mode, copies and mail of the draft from Formato; any other
// value leaves the mode as the initialiser set it.
void AplicarSalidaBorrador115(RegistroBorrador115& r, const TSalidaBorrador115& s);
// The draft of the stored return of the key (ImprimirBorrador): the row is
// read again, so the draft shows what was saved. False when the return is
// not stored (nothing printed) or the printer failed (after its notice).
bool ImprimirBorradorGuardado115(const TClaveModelo115& clave, const TEmpresaModelo115& e,
                                 const TSalidaBorrador115& s);
