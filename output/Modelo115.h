#pragma once
// Return 115, the periodic return of withholdings on the rent of urban
// property: its record and the writers of its presentation file.

#include "output/CamposAEAT.h"

struct RegistroModelo115 : TIdentificacionModelo, TDomicilioModelo, TEstadoModelo {
    TiposdePeriodo TipodePeriodo = tpTrimestral;
    QString CCC;
    QString IBAN;

    int Perceptores = 0;  // box 1
    double Base = 0;      // box 2
    double Retencion = 0; // box 3
    double ADeducir = 0;  // box 4
    double AIngresar = 0; // box 5

    bool Complementaria = false;
    QString Justificante;
};

void InicializarRegistroModelo115(RegistroModelo115& r);
// Exercises before 2015: one positional line of 751 characters.
void GenerarFicheroModelo115(RegistroModelo115& r);
// From 2015: the envelope with one page of 500 characters.
void GenerarFicheroModelo115_2015(RegistroModelo115& r);

QString LineaModelo115(const RegistroModelo115& r, QStringList* errores);
QString TextoModelo115_2015(const RegistroModelo115& r, QStringList* errores);
