#pragma once
// The core of the window of the annual summary 180 (TFModelo180), as plain
// Qt Core: the declaration (exercise, type, company) with one line per
// perceptor, its totals, the copy of the lines of the previous exercise,
// the perceptors the imports gather, and the agency file made from the
// stored lines through the writer of the informative returns.

#include "returns/comun/NucleoModelo.h"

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
// The errors of the record, each "NIF - name: text" when it names a line.
QStringList ErroresModelo180(const RegistroMaestro180& m);
