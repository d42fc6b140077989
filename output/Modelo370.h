#pragma once
// Returns 370 (quarterly) and 371 (its annual summary), the VAT returns of
// the simplified regime together with another one, for the exercises up to
// 2013: their records and the writers of their lines.

#include "output/FicheroAEAT.h"

#include <array>

// What the two records share, in their order; element n of the arrays is
// item n (element 0 unused): headings and activities 1 to 3, the income of
// headings 1 to 3 and of activities 1 to 3 (4 to 6), boxes 1 to `N`.
template <int N> struct RegistroModelo370Base {
    TiposdeProceso TipodeProceso = tpListado; // the file is written only for tpInternet
    QString RutaInternet, NombreFichero;
    QString Letras;
    int Ejercicio = 0;
    QString NIF, CCC;
    bool Listado = false;
    QString PersonaContacto, TelefonoContacto;
    QString LineaModelo;
    std::array<QString, 4> Epigrafes; // written as numbers
    std::array<QString, 4> Actividades;
    std::array<double, 7> Ingresos{};
    std::array<double, N + 1> Casillas{};
    double AIngresar = 0, ACompensar = 0;
    bool Complementaria = false;
    QString Justificante;
    bool SinActividad = false; // not written
    TiposdeIngreso TipodeIngreso = tiEfectivo;
    int NumeroErrores = 0;
    TErroresModelo Errores;
};

struct RegistroModelo370 : RegistroModelo370Base<40> {
    int Periodo = 0; // quarter 1 to 4
};

struct RegistroModelo371 : RegistroModelo370Base<45> {};

void InicializarRegistroModelo370(RegistroModelo370& r);
void GenerarFicheroModelo370(RegistroModelo370& r);
QString LineaModelo370(const RegistroModelo370& r, QStringList* errores);

void InicializarRegistroModelo371(RegistroModelo371& r);
// Always written with the period "4T".
void GenerarFicheroModelo371(RegistroModelo371& r);
QString LineaModelo371(const RegistroModelo371& r, QStringList* errores);
