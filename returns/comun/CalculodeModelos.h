#pragma once
// The shared calculations of the instalment returns from 2015: what a new
// return carries from the returns the program has stored for the earlier
// quarters of the same year (and, for a complementary return, from the
// ordinary return of its quarter). Plain Qt Core over the data layer.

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

// Box 5: the sum of the positive boxes 7 of every stored return of the
// earlier quarters (ordinary and complementary alike); RNegativos: per
// earlier quarter, its complementary return when stored, else its ordinary
// one, adds the negative result of box 19 and takes away what box 15
// already deducted; box 18 of a complementary return: the result (box 19)
// of the ordinary return of its quarter. Each addition is rounded. Engine
// errors reach the caller.
Resultado_Modelo130 CalcularModelo130(ParametrosModelo130& p);
