#pragma once
// What the writers of the VAT returns (303, 308, 309, 311, 370 and 371) share
// beyond the common frame: the unsigned number fields of their designs
// (percentages, quantities, amounts without a sign), numbers kept as text,
// the payment kind, the annual period code and the hand-over of a text that
// only some process kinds write.

#include "output/CamposAEAT.h"
#include "output/FicheroAEAT.h"

// The agency's code of an annual period: the digit zero and the letter A.
inline const QString kPeriodoAnual = QStringLiteral("0A");

// Whole part zero-padded to `enteros`, then exactly `decimales` digits, no
// sign and no separator. A negative value, or one whose whole part does not
// fit, is an error naming `campo` and the field is filled with "*".
void CampoSinSigno(TLineaAEAT& l, double valor, int enteros, int decimales, const QString& campo);
// A percentage: 3 whole digits and 2 of hundredths (21 -> "02100").
void CampoPorcentaje(TLineaAEAT& l, double valor, const QString& campo);
// An amount of `ancho` whole digits and 2 decimals in a design whose amounts
// carry no sign: a negative amount is an error, never written as positive.
void CampoImporteSinSigno(TLineaAEAT& l, double valor, int ancho, const QString& campo);
// A number kept as text (an activity heading, a key): its digits as a number
// zero-padded to `ancho`; empty counts as 0; anything else is an error.
void CampoNumeroDeTexto(TLineaAEAT& l, const QString& texto, int ancho, const QString& campo);
// A date yyyymmdd as day (2), month (2) and year (4); 0 gives "00000000".
void CampoFechaDMA(TLineaAEAT& l, int fecha, const QString& campo);

// The refund check of the VAT returns: a quarterly filer may ask for a
// refund only in the fourth quarter.
inline const QString kDevolucionFueraDePeriodo =
    QStringLiteral("No se puede solicitar la devolución en el periodo");
bool DevolucionFueraDePeriodo(TiposdePeriodo tipo, int periodo, double aDevolver);

// Hands a built text over: its own errors (a value that does not fit) go to
// the list first and keep the file from being written; with `escribir` and
// no such errors `texto` is written whole as the presentation file (a failure
// shows the access notice and ends the run with `listado` false and no error
// added); then the checks found after writing are added, and `listado` is
// true when the list is empty.
void SalidaFicheroIVA(const QString& texto, const QStringList& erroresTexto, bool escribir,
                      const QString& carpeta, const QString& nombre,
                      const QStringList& comprobaciones, int& numeroErrores,
                      TErroresModelo& errores, bool& listado);
template <class Registro>
void SalidaFicheroIVA(Registro& r, const QString& texto, const QStringList& erroresTexto,
                      bool escribir, const QStringList& comprobaciones) {
    SalidaFicheroIVA(texto, erroresTexto, escribir, r.RutaInternet, r.NombreFichero, comprobaciones,
                     r.NumeroErrores, r.Errores, r.Listado);
}

// The writers of one positional line: `construir`(record, &errors) gives the
// line, kept in LineaModelo and, when `escribir`, written with its line end.
template <class Registro, class Constructor>
void GenerarLineaIVA(Registro& r, Constructor construir, bool escribir,
                     const QStringList& comprobaciones) {
    QStringList erroresLinea;
    r.LineaModelo = construir(r, &erroresLinea);
    SalidaFicheroIVA(r, r.LineaModelo + "\r\n", erroresLinea, escribir, comprobaciones);
}
