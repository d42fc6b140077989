#pragma once
// The draft of return 131 (instalment of income tax for activities taxed by
// objective indicators): the design before 2015 and the one from 2015.

#include "output/Borradores.h"

#include <QString>

#include <array>

struct RegistroBorrador131 {
    int Ano = 0;
    int Periodo = 0;
    int Fecha = 0; // kept; the draft prints no date
    QString NIF, Nombre;
    // Element j-1 is activity j (1 to 4).
    std::array<QString, 4> Epigrafe;
    std::array<double, 4> Rendimiento{};
    std::array<double, 4> Porcentaje{};
    std::array<double, 4> Resultado{};
    std::array<double, 15> Casilla{}; // element n-1 = box n
    double AIngresar = 0;
    bool Negativa = false;
    bool ADeducir = false;
    bool Complementaria = false;
    QString Justificante;
    bool AdeudoenCuenta = false; // designs before 2015
    int FormadePago = 0;         // design 2015: 1 cash, 2 debit, 3 standing order
    QString CCC;                 // before 2015
    QString IBAN;                // 2015
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
};

void InicializarRegistroBorrador131(RegistroBorrador131& r);
TDisenoBorrador DisenoBorrador131(const RegistroBorrador131& r);
// Screen, printer, PDF and mail; the other modes fill the form and output
// nothing.
bool ImprimirBorradorModelo131(RegistroBorrador131 r);
