#pragma once
// Return 123, the periodic return of withholdings on income from movable
// capital: its record and the writers of its presentation file.

#include "output/CamposAEAT.h"

// The address is written before 2008 only; from 2008 Poblacion is the place
// of signature.
struct RegistroModelo123 : TIdentificacionModelo, TDomicilioModelo, TEstadoModelo {
    TiposdePeriodo TipodePeriodo = tpTrimestral;
    QString CCC;

    int Perceptores = 0;         // box 1
    double Base = 0;             // box 2
    double Retencion = 0;        // box 3
    double Ingresos = 0;         // box 4
    double Regularizacion = 0;   // box 5
    double Suma = 0;             // box 6
    double ADeducir = 0;         // box 7
    double AIngresar = 0;        // box 8
    QString IBAN;                // envelope design
    bool Complementaria = false; // envelope design
    QString Justificante;        // envelope design
};

void InicializarRegistroModelo123(RegistroModelo123& r);
// Exercises before 2015: one positional line, of 735 characters before 2008
// and of 727 from 2008; the listing road runs the agency's print module.
void GenerarFicheroModelo123(RegistroModelo123& r);
// From 2015: the envelope with one page of 500 characters.
void GenerarFicheroModelo123_2015(RegistroModelo123& r);

QString LineaModelo123(const RegistroModelo123& r, QStringList* errores);
QString TextoModelo123_2015(const RegistroModelo123& r, QStringList* errores);
