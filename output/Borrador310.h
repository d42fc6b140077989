#pragma once
// The draft of return 310 (quarterly instalment of the simplified VAT
// regime, up to 2013).

#include "output/Borradores.h"

#include <QString>

#include <array>

struct RegistroBorrador310 {
    int Ano = 0;
    int Periodo = 0;
    int Fecha = 0; // kept; not printed
    QString NIF, Nombre, Poblacion;
    std::array<QString, 4> Epigrafes;   // element j-1: heading of row j
    std::array<QString, 4> Actividades; // element j-1: description of row j + 5
    std::array<double, 8> ACuenta{};    // elements 0-3: rows 1 to 4; 4-7: rows 6 to 9
    std::array<double, 12> Casillas{};  // element n-1 = box n
    double ACompensar = 0;
    double AIngresar = 0;
    bool SinActividad = false;
    bool Complementaria = false;
    QString Justificante;
    bool AdeudoenCuenta = false;
    QString CCC, CCCDevolver;
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
};

void InicializarRegistroBorrador310(RegistroBorrador310& r);
TDisenoBorrador DisenoBorrador310(const RegistroBorrador310& r);
bool ImprimirBorradorModelo310(RegistroBorrador310 r);
