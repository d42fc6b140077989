#pragma once
// The value kinds of the entry field as plain functions: the characters each
// kind accepts, the editable text a stored value becomes when the field is
// entered, and the conversion of the typed text into the stored value and the
// shown text when it is left. No widget and no dialog: a conversion that the
// user must hear about returns its notice, and the field shows it.
//
// Every separator comes from the explicit format object; the process locale
// is never read.

#include "controls/TiposEntrada.h"

#include "platform/FormatoNumero.h"

#include <QString>

#include <bitset>

// The set of accepted character codes 0..255 (Permitidos).
using TPermitidos = std::bitset<256>;

// Accepted characters of a kind (with `caracteres` empty) and the set that
// `Caracteres` gives: Backspace plus its characters below code 256.
TPermitidos PermitidosDeTipo(TEntradaTipo tipo, bool horasNegativas);
TPermitidos PermitidosDeCaracteres(const QString& caracteres);
// Kinds whose typed characters are only filtered when `Caracteres` is set.
bool TipoLibre(TEntradaTipo tipo);

// The result of an exit conversion.
struct TConversion {
    QString Texto;   // the text shown after exit
    double Valor = 0; // the value stored in V, Vf or Ve
    // When not empty: the notice to show; the value is cleared (Texto empty,
    // Valor 0) and the focus goes back to the field.
    QString Aviso;
};

// The notices of the conversions, as the user reads them.
inline constexpr const char* kAvisoMes = " Mes incorrecto ";
inline constexpr const char* kAvisoHora = " Hora incorrecta ";
inline constexpr const char* kAvisoMinutos = " Minutos incorrectos ";
inline constexpr const char* kAvisoEMail = "Formato de e-mail incorrecto";
inline constexpr const char* kAvisoNumero = " Número incorrecto ";
inline constexpr const char* kAvisoAno = " Año incorrecto ";
inline constexpr const char* kAvisoImporteGrande =
    "El importe tiene más cifras de las que admite la casilla (15 como máximo)";
// The digits an amount keeps exactly: a stored amount is a double.
inline constexpr int kCifrasImporte = 15;
inline constexpr const char* kAvisoPorcentaje = "El porcentaje debe estar entre 0 y 100";
inline constexpr const char* kPreguntaNIF = "Confirme si desea mantener el N.I.F. que ha indicado";
// "El mes de Febrero tiene 28 días ".
QString AvisoDiasMes(int mes, int ano);

const platform::FormatoNumero& FormatoEntrada();

// Amounts. `decimales` 0 = no rounding of the shown decimals; when it rounds,
// the stored value is the rounded one. A text that is no amount (letters,
// a leading "=") and an amount of more than kCifrasImporte digits are
// refused with a notice, never cut.
TConversion LeerImporte(const QString& texto, bool euros, int decimales,
                        const platform::FormatoNumero& f = FormatoEntrada());
TConversion LeerNumero(const QString& texto, const platform::FormatoNumero& f = FormatoEntrada());
TConversion LeerCientifico(const QString& texto,
                           const platform::FormatoNumero& f = FormatoEntrada());
TConversion LeerEnteroLargo(const QString& texto,
                            const platform::FormatoNumero& f = FormatoEntrada());
TConversion LeerEntero(const QString& texto, bool ceros, int longitud, bool valorCero);
// Dates. `anoActual` stands for the year of today. An empty year and a year
// typed as 0 ("0", "00") are the current year; any other two-digit year
// above 49 is 19xx, else of this century.
TConversion LeerFecha(const QString& texto, SalidasFecha salida, int anoActual,
                      const platform::FormatoNumero& f = FormatoEntrada());
TConversion LeerHora(const QString& texto);
TConversion LeerMesDia(const QString& texto, const platform::FormatoNumero& f = FormatoEntrada());
TConversion LeerAnoMes(const QString& texto, int anoActual,
                       const platform::FormatoNumero& f = FormatoEntrada());

// The stored value as the plain text the user edits (entry step).
QString TextoGeneral(double v); // up to 15 significant digits (every digit an amount keeps), "." decimals, no exponent
QString TextoEditableReal(double v);
QString TextoEditableFecha(int yyyymmdd);
QString TextoEditableHora(int minutos);
QString TextoEditableAnoMes(int yyyymm);
QString TextoEditableMesDia(int mmdd);
// The text that an assigned Cientifico value is converted from.
QString TextoCientifico(double v);
