#pragma once
// Return 309, the non-periodic VAT self-assessment: its record, kept as the
// window's numbered fields, and the writer of its line.

#include "output/FicheroAEAT.h"

#include <array>

struct RegistroModelo309 {
    TiposdeProceso TipodeProceso = tpListado; // the file is written only for tpInternet
    QString RutaInternet, NombreFichero;
    QString Letras;
    int Ejercicio = 0;
    int Periodo = 0; // quarter 1 to 4, or 6 for the year (5 separates the window's list)
    QString NIF;
    QString CCC; // not written
    bool Listado = false;
    QString PersonaContacto, TelefonoContacto;
    bool Complementaria = false;
    QString Justificante;
    QString LineaModelo;
    // The window's fields "Texto1" to "Texto14", "Check1" to "Check12",
    // "Entero1" to "Entero3" and "Casilla1" to "Casilla24": element n is
    // field n (element 0 unused).
    std::array<QString, 15> Textos;
    std::array<bool, 13> Checks{};
    std::array<int, 4> Enteros{};
    std::array<double, 25> Casillas{};
    int NumeroErrores = 0;
    TErroresModelo Errores;
};

void InicializarRegistroModelo309(RegistroModelo309& r);
// Every exercise.
void GenerarFicheroModelo309(RegistroModelo309& r);
QString LineaModelo309(const RegistroModelo309& r, QStringList* errores);
