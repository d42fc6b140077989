#pragma once
// Return 131, the quarterly instalment of the income tax of a natural person
// whose activities are taxed by objective indicators: its record and the
// writers of its presentation file (four line designs before 2015, the
// envelope from 2015).

#include "output/CamposAEAT.h"

#include <array>

// Periodo: the quarter, 1 to 4.
struct RegistroModelo131 : TIdentificacionModelo, TDomicilioModelo, TEstadoModelo {
    QString CCC;
    QString IBAN;

    // Element i (1 to 5) is activity i; element 0 is unused.
    std::array<QString, 6> Epigrafes;
    std::array<double, 6> Rendimientos{};
    std::array<double, 6> Porcentajes{};
    std::array<double, 6> Resultados{};
    // Element n (1 to 15) is box n; element 0 is unused.
    std::array<double, 16> Casillas{};
    double Deduccion400 = 0; // later quarters of 2008 only
    double AIngresar = 0;
    bool Negativa = false;
    bool Complementaria = false;
    QString Justificante;
    bool DomiciliaResto = false; // before 2007 only
    bool ADeducir = false;       // the negative result is deducted later
};

void InicializarRegistroModelo131(RegistroModelo131& r);
// Design years before 2015: 1044 characters before 2007, 971 for 2007 and
// the first quarter of 2008, 984 for the other quarters of 2008 and 1010 from
// 2009; the listing road runs the agency's print module.
void GenerarFicheroModelo131(RegistroModelo131& r);
// From 2015: the envelope with one page of 751 characters.
void GenerarFicheroModelo131_2015(RegistroModelo131& r);

QString LineaModelo131(const RegistroModelo131& r, QStringList* errores);
QString TextoModelo131_2015(const RegistroModelo131& r, QStringList* errores);
