#pragma once
// The core of the window of the annual summary 180 (TFModelo180), as plain
// Qt Core: the declaration (exercise, type, company) with one line per
// perceptor, its totals, the copy of the lines of the previous exercise,
// the perceptors the imports gather, and the agency file made from the
// stored lines through the writer of the informative returns.

#include "returns/comun/Informativa.h"
#include "returns/comun/NucleoModelo.h"

#include "output/CertificadosRetenciones.h"
#include "output/Modelo180.h"

#include <QList>

#include <optional>

class TDetalleLineas;

inline constexpr int kNumeroModelo180 = 180;
inline constexpr int kFicheroMaestro180 = 416;
inline constexpr int kFicheroLineas180 = 417;
inline constexpr int kDeclaracionSustitutiva = 3;
// The first and last exercise of the window's outputs; the paper run up to
// 2012.
inline constexpr int kPrimerAnoModelo180 = 2003;
inline constexpr int kUltimoAnoPapel180 = 2012;
// The imports gather at most this many perceptors.
inline constexpr int kMaximoPerceptores180 = 400;
inline const QString kMaximoPerceptoresSuperado = QStringLiteral("Se ha superado el máximo de 400 perceptores");

// The lines' fields in the order of their entry controls.
const QStringList& CamposLinea180();
// The fields a copy from the previous exercise takes: the perceptor, the
// kind of payment and the property; no amounts, percentage or accrual year.
const QStringList& CamposCopia180();

// "", "C" or "S" by the declaration type; the file is company + "_" +
// letter + "180_" + exercise + ".180".
QString LetraDeclaracion180(int tipo);
QString NombreFicheroModelo180(int empresa, int ejercicio, int tipo);

// A withholding from the base and the percentage (rounded to the cent);
// none (nullopt) when either is 0.
std::optional<double> RetencionDeLinea180(double base, double porcentaje);

// The count of the lines and their sums of bases and withholdings, each
// addition rounded.
struct TTotales180 {
    int Perceptores = 0;
    double Bases = 0;
    double Retenciones = 0;
};
TTotales180 TotalesLineas180(TDetalleLineas& lineas);

// The stored lines of the same company and type of exercise `ano` - 1
// appended to `lineas`, numbered after the last line present. Returns how
// many. Engine errors reach the caller.
int CopiarEjercicioAnterior180(TDetalleLineas& lineas, int ano, int tipo, int empresa);
// Whether a declaration of the exercise before is stored for the company
// and type.
bool HayEjercicioAnterior180(int ano, int tipo, int empresa);

// One perceptor the imports gather: the sums of its entries, the last
// percentage and the last party data read.
struct TPerceptor180 {
    QString NIF, Nombre;
    int Provincia = 0;
    double Base = 0, Porcentaje = 0, Retencion = 0;
    int Situacion = 0;
    QString RefCatastral, TipoVia, DirVia, TipoNum, NumVia, CalNum, Bloque, Portal, Escalera, Piso, Puerta;
    int Postal = 0, CodMunicipio = 0;
    QString Complemento, Poblacion, Municipio;
    int ProvinciaInm = 0;
    QString Parte; // the party code of the accounting import
};
// The gathering of the imports: one entry per tax number (and party code
// when `porParte`), in the order first met, at most 400.
class TAcumuladoPerceptores180 {
public:
    explicit TAcumuladoPerceptores180(bool porParte) : porParte_(porParte) {}
    // Adds an entry; false when it is a new perceptor beyond the 400 (the
    // reading stops there).
    bool Anadir(const TPerceptor180& entrada);
    const QList<TPerceptor180>& Perceptores() const { return perceptores_; }

private:
    bool porParte_;
    QList<TPerceptor180> perceptores_;
};
// The lines of the gathered perceptors: every line there was is
// discarded, the perceptors are numbered from 1, each a monetary payment.
void EscribirPerceptores180(TDetalleLineas& lineas, const QList<TPerceptor180>& perceptores);

// The declarant of the file from the company and the declaration.
struct TDeclaracion180 {
    int Ejercicio = 0, Tipo = 1, Empresa = 0;
    int FechaEmision = 0;
    QString Anterior;
};
RegistroMaestro180 RegistroMaestroModelo180(const TDeclaracion180& d, const TEmpresaModelo& e, bool internet,
                                            const QString& carpeta);
// The stored lines of the declaration streamed into the writer; the
// record carries the writer's outcome and its errors (with the NIF and the
// name of the line they belong to). Engine errors reach the caller.
void EscribirModelo180(RegistroMaestro180& m, const TDeclaracion180& d);
// The errors of the record, numbered from 1, each with the NIF and the
// name of the line it names (empty for the declarant's).
QList<TErrorInformativa> ErroresModelo180(const RegistroMaestro180& m);

// The certificates of the declaration's stored lines (of line `linea`, or
// of every line when 0, in line order): the payer is the company, `hoy` the
// signature date; MOD 2 fills the payment in kind and the payment on
// account, any other (1, or no kind chosen) the money amount and the
// withholding, as the agency file reads it. PaginasGrabacion
// numbers them from 1. Engine errors reach the caller.
QList<RegistroCertificadoRetenciones180> CertificadosModelo180(const TDeclaracion180& d, const TEmpresaModelo& e,
                                                               int hoy, int linea);
// Where a recipient's certificate is mailed: the e-mail of the company of
// that NIF in the program's companies, else in the family's register; empty
// when neither has one.
QString DireccionCertificado180(const QString& nif);
// Every certificate of the declaration as one PDF, `ruta` (written whole or
// not at all). False after a notice when no certificate could be made.
bool PdfCertificados180(const QList<RegistroCertificadoRetenciones180>& certificados, const QString& ruta);
// Each certificate mailed to its recipient's own address, one mail each.
// The recipients without an address and those whose mail failed are listed
// ("NIF - name"), never skipped in silence.
struct TEnvioCertificados180 {
    int Enviados = 0;
    QStringList SinDireccion;
    QStringList Fallidos;
};
TEnvioCertificados180 EnviarCertificados180(QList<RegistroCertificadoRetenciones180> certificados);

// The imports of the sibling products, built over their tables (in this
// product they never run). The estimation product's withholding entries of
// the exercise and company (files 10 and 12, or 41010 and 41012 from the
// ERP; TIPRET 2) and the accounting product's journal documents dated in
// the exercise (files 6 and 415, or 8006 and 8415; ASITIP 2, TIPRET 2, DOB
// empty, blank or null) are read once, with the party's fields joined, and
// gathered one perceptor per tax number (the accounting import: per tax
// number and party code). `superado` tells that a 401st perceptor stopped
// the reading. Engine errors reach the caller.
inline constexpr int kFicheroApuntesEstimacion = 10, kFicheroTercerosEstimacion = 12;
inline constexpr int kFicheroDocumentosContables = 6, kFicheroTercerosContables = 415;
inline constexpr int kPrefijoEstimacion = 41000, kPrefijoContabilidad = 8000;
QList<TPerceptor180> ImportarEstimacion180(int ano, int empresa, bool desdeERP, bool* superado);
QList<TPerceptor180> ImportarContabilidad180(int ano, bool desdeERP, bool* superado);
