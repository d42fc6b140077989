#pragma once
// Return 130, the quarterly instalment of the income tax of a natural person
// with a business or agricultural activity: its record and the writers of its
// presentation file, one per span of design years.

#include "output/CamposAEAT.h"

#include <array>

// Periodo: the quarter, 1 to 4; RazonSocial: the surnames.
struct RegistroModelo130 : TIdentificacionModelo, TDomicilioModelo, TEstadoModelo {
    QString CCC;  // 20-digit account code (designs before 2015)
    QString IBAN; // account (designs from 2015)

    double Ingresos = 0;       // box 1
    double Gastos = 0;         // box 2
    double Rendimiento = 0;    // box 3
    double Veintepor100 = 0;   // box 4
    double SumaPagos = 0;      // box 5
    double Retenciones = 0;    // box 6
    double Fraccionado = 0;    // box 7
    double IngresosAgr = 0;    // box 8
    double Dospor100Agr = 0;   // box 9
    double RetencionesAgr = 0; // box 10
    double FraccionadoAgr = 0; // box 11
    double TotalFraccion = 0;  // box 12
    double Deduccion400 = 0;   // box 13
    double Diferencia1 = 0;    // box 14
    double Negativos = 0;      // box 15
    double Vivienda = 0;       // box 16
    double Diferencia2 = 0;    // box 17
    double Resultado = 0;      // box 19
    double ADeducir = 0;       // box 18
    double AIngresar = 0;      // amount to pay
    bool Negativa = false;
    bool MarcaDeducir = false;

    bool Complementaria = false;
    QString Justificante;
    QString Localidad;

    // The 19 boxes of the 2015 design; element n is box n (element 0 unused).
    std::array<double, 20> Casillas{};
};

void InicializarRegistroModelo130(RegistroModelo130& r);

// Design years before 2015 (one positional line; the listing road runs the
// agency's print module).
void GenerarFicheroModelo130(RegistroModelo130& r);
// Design years from 2015 (the envelope).
void GenerarFicheroModelo130_2015(RegistroModelo130& r);

// The line of the older designs, as written (no line end), and its errors.
QString LineaModelo130(const RegistroModelo130& r, QStringList* errores);
// The text of the 2015 file and its errors.
QString TextoModelo130_2015(const RegistroModelo130& r, QStringList* errores);
