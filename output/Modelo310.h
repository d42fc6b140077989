#pragma once
// Return 310, the quarterly instalment of the simplified VAT regime (up to
// 2013): its record and the writer of its presentation file, with the two
// line designs split at 2007 and the listing road through the agency's
// print module.

#include "output/CamposAEAT.h"

#include <array>

// Periodo: the quarter, 1 to 4.
struct RegistroModelo310 : TIdentificacionModelo, TDomicilioModelo, TEstadoModelo {
    QString CCC1; // account of a payment charged to an account
    QString CCC2; // account of the direct debit of the design before 2007

    // Element i (1 to 4): heading of row i and description of row i + 5.
    // Element 0 is unused.
    std::array<QString, 5> Epigrafes;
    std::array<QString, 5> Actividades;
    // Elements 1-4: instalments of rows 1 to 4; 5-8: of rows 6 to 9.
    std::array<double, 9> Ingresos{};
    std::array<double, 13> Casillas{}; // element n is box n (1 to 12)
    double ACompensar = 0;
    double AIngresar = 0;
    bool Complementaria = false;
    QString Justificante;
    bool SinActividad = false;
    bool Domicilia2 = false;
    QString Localidad;
};

void InicializarRegistroModelo310(RegistroModelo310& r);
// 1245 characters before 2007, 1145 from 2007.
void GenerarFicheroModelo310(RegistroModelo310& r);

QString LineaModelo310(const RegistroModelo310& r, QStringList* errores);
