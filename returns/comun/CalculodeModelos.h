#pragma once
// The shared calculations of the withholding return 111 and of the
// instalment returns from 2015: what a new return carries from the returns
// the program has stored for the earlier periods of the same year (and, for
// a complementary return, from the ordinary return of its period). Plain
// Qt Core over the data layer.

#include <QString>

#include <array>

struct ParametrosModelo130 {
    int Empresa = 0;
    int Ejercicio = 0;
    int Periodo = 0; // quarter 1 to 4
    int Socio = 0;
    int TipoDeclaracion = 1;
    bool Comprobacion = false;
    int Fichero130 = 192; // the window's table
    bool Regularizar = false;
    bool CanceladoModelo = false;
    bool NoMensajeModelo = false;
};

struct Resultado_Modelo130 {
    std::array<double, 20> Casilla{}; // element n is box n (0 unused)
    bool NoAnoAnterior = false;
    double RNegativos = 0; // negative results of earlier quarters still to deduct
    double CIngreso = 0;
};

// Per earlier quarter, its complementary return when stored, else its
// ordinary one (a complementary replaces its ordinary): box 5 adds its
// box 7 when positive; RNegativos adds the negative result of box 19 and takes away what box 15
// already deducted; box 18 of a complementary return: what the ordinary
// return of its quarter paid (its box 19 when positive, else 0: a negative
// result paid nothing). Each addition is rounded. Engine
// errors reach the caller.
Resultado_Modelo130 CalcularModelo130(ParametrosModelo130& p);

namespace platform {
class TClientDataSet;
}

struct ParametrosModelo111 {
    int Empresa = 0;
    int Ejercicio = 0;
    int Periodo = 0; // quarter 1 to 4 or month 1 to 12
    int TipoDeclaracion = 1;
    bool CalculoMensual = false;
    bool Comprobacion = false;
    int Fichero111 = 200; // the window's table
    bool Regularizar = false;
    platform::TClientDataSet* FicheroComprobacion = nullptr; // the caller's, not written here
    bool CanceladoModelo = false;
    bool NoMensajeModelo = false;
};

struct ParametrosModelo131 {
    int Empresa = 0;
    int Ejercicio = 0;
    int Periodo = 0; // quarter 1 to 4
    int Socio = 0;
    int TipoDeclaracion = 1;
    bool Comprobacion = false;
    int Fichero131 = 193; // the window's table
    bool Regularizar = false;
    bool CanceladoModelo = false;
    bool NoMensajeModelo = false;
};

struct Resultado_Modelo131 {
    // Element i (1 to 5) is activity i; element 0 is unused.
    std::array<QString, 6> Epigrafe;
    std::array<double, 6> Rendimiento{};
    std::array<double, 6> Porcentaje{};
    std::array<double, 6> Importe{};
    std::array<double, 16> Casilla{}; // element n is box n (0 unused)
    QString Negativa, ADeducir;       // "*" asks for the mark
    int FormaPago = 0;
    double CNegativa = 0; // negative results of earlier quarters still to deduct
    double CIngreso = 0;
    bool NoAnoAnterior = false;
};

// CNegativa: per earlier quarter, its complementary return when stored,
// else its ordinary one, adds the negative result of box 15 and takes away
// what box 11 already deducted; box 14 of a complementary return: what the
// ordinary return of its quarter paid (its box 15 when positive, else 0).
// Each addition is
// rounded. Engine errors reach the caller.
Resultado_Modelo131 CalcularModelo131(ParametrosModelo131& p);

struct Resultado_Modelo111 {
    std::array<double, 31> Casilla{}; // element n is box n (0 unused)
    int FormaPago = 0;
    double CIngreso = 0;
};

// A new return 111: the payment form of the active company (loaded by the
// caller; when it has none, a charge to the agency account when it has one,
// else cash); for a complementary return box 29 carries the result (box 30)
// of the ordinary return of its period; with Regularizar (reset when an
// earlier period has no ordinary return) the amounts and withholdings of
// the earlier periods are taken away. Box 28 and box 30 (not below 0) are
// computed once. Engine errors reach the caller.
Resultado_Modelo111 CalcularModelo111(ParametrosModelo111& p);
