#pragma once
// The payment-reference (NRC) request: one line of 140 characters for the
// bank, written beside the presentation file of a return paid by charge to
// the taxpayer's account.

#include "output/FicheroAEAT.h"

struct RegistroModeloNRC {
    TiposdeProceso TipodeProceso =
        tpInternet; // tpInternet writes the file; any other kind builds the line only
    QString RutaFichero;
    QString NombreFichero;
    int Modelo = 0;
    int Ejercicio = 0;
    int Periodo = 0;
    QString Letras;
    TiposdePeriodo TipodePeriodo = tpTrimestral;
    int Administracion = 0;
    QString NIF;
    QString NRC;
    double Importe = 0;
    QString LineaModelo; // out: the line
    int Fecha = 0;       // yyyymmdd
    // Out: why no line was made (a value that does not fit its field); empty
    // when the line was made.
    QString Error;
};

void InicializarRegistroModeloNRC(RegistroModeloNRC& r);

// The bank's payment reference is 22 letters and digits (blanks around it
// aside): anything else is no NRC and never reaches the request.
bool NRCValido(const QString& nrc);
inline const QString kNRCNoValido =
    QStringLiteral("El código N.R.C. debe tener 22 letras y dígitos");

// Builds the line into LineaModelo and, for tpInternet, writes it with CR LF.
// Returns false when the line could not be made (Error says why; nothing is
// written and LineaModelo stays empty) or the file could not be written (the
// access notice is shown).
bool GenerarFicheroModeloNRC(RegistroModeloNRC& r);

QString LineaModeloNRC(const RegistroModeloNRC& r, QStringList* errores);
