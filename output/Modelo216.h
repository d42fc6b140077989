#pragma once
// Return 216, the periodic return of withholdings on income paid to
// non-residents: its record and the writers of its presentation file. No
// agency module serves this return: the older writer writes the file only
// for tpInternet and checks for every kind.

#include "output/CamposAEAT.h"

// The contact goes only into the older design; the emission date and
// HojaAdicional are not written.
struct RegistroModelo216 : TEstadoModelo {
    TiposdeProceso TipodeProceso = tpListado; // older writer only
    QString RutaInternet;
    QString NombreFichero;
    QString Letras; // older writer
    int Ejercicio = 0;
    TiposdePeriodo TipodePeriodo = tpTrimestral;
    int Periodo = 0;
    QString NIF;
    QString Nombre; // first name (2015 writer)
    QString CCC;    // older writer
    QString IBAN;   // 2015 writer
    QString RazonSocial; // 2015 writer

    int NumeroRentas1 = 0; // box 1: incomes subject to withholding
    double Base1 = 0;      // box 2
    double Importe1 = 0;   // box 3: withholdings
    int NumeroRentas2 = 0; // box 4: incomes not subject to withholding
    double Base2 = 0;      // box 5
    double ADeducir = 0;   // box 6
    double AIngresar = 0;  // box 7
    bool Complementaria = false;
    QString Justificante;
};

void InicializarRegistroModelo216(RegistroModelo216& r);
// Exercises before 2015: one line of 605 characters before 2009 and of 651
// from 2009.
void GenerarFicheroModelo216(RegistroModelo216& r);
// From 2015: the envelope, with a blank <AUX> block, one page of 400
// characters and a line end.
void GenerarFicheroModelo216_2015(RegistroModelo216& r);

QString LineaModelo216(const RegistroModelo216& r, QStringList* errores);
QString TextoModelo216_2015(const RegistroModelo216& r, QStringList* errores);
