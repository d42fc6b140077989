#pragma once
// The draft of return 130 (instalment of income tax for activities in
// direct assessment): the design before 2015 and the one from 2015.

#include "output/Borradores.h"

#include <QString>

#include <array>

struct RegistroBorrador130 {
    int Ano = 0;
    int Periodo = 0;
    int Fecha = 0; // kept; the draft prints no date
    QString NIF, Nombre;
    std::array<double, 19> Casilla{}; // element n-1 = box n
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

void InicializarRegistroBorrador130(RegistroBorrador130& r);
TDisenoBorrador DisenoBorrador130(const RegistroBorrador130& r);
// Screen, printer, PDF and mail; the other modes fill the form and output
// nothing.
bool ImprimirBorradorModelo130(RegistroBorrador130 r);
