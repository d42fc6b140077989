#pragma once
// Return 390 (the annual VAT summary) of the exercises 2001 to 2003: a text
// file of four or five tagged pages, one line each, printed or validated by
// the agency's module of the year. (The 390 files of later years have a
// record of their own elsewhere; this one is named after its years.)

#include "output/FicheroAEAT.h"

#include <array>

inline constexpr int kErrores390_2001 = 50;

struct RegistroModelo390_2001 {
    TiposdeProceso TipodeProceso = tpListado;
    QString RutaInternet; // folder of the file when the process is not tpListado
    // The file's name; the window names it by company and exercise so that
    // no run replaces the file of another.
    QString NombreFichero = QStringLiteral("MOD390.TXT");
    int Administracion = 0;
    int Ejercicio = 0;
    QString NIF, RazonSocial, Nombre;
    QString TipoVia, Direccion, Numero, Escalera, Piso, Puerta;
    QString Poblacion, Provincia;
    int CodigoPostal = 0;
    QString Telefono;
    bool HojaAdicional = false;
    bool Listado = false;
    // Boxes by number; element 0 is unused.
    std::array<double, 301> Importes{};
    std::array<QString, 81> Textos;
    std::array<int, 6> Fechas{};
    std::array<int, 32> Enteros{};
    std::array<double, 51> Numeros{};
    bool ControlErrores = false; // false: each error of the module is also shown
    int NumeroErrores = 0;
    std::array<QString, kErrores390_2001> Errores;
    // The file written.
    QString RutaGenerada;
};

void InicializarRegistroModelo390_2001(RegistroModelo390_2001& r);
// Exercises 2001 to 2003 only: another gives an error and no file.
void GenerarFicheroModelo390_2001(RegistroModelo390_2001& r);

// The pages as written (without line ends) and their errors.
QStringList PaginasModelo390_2001(const RegistroModelo390_2001& r, QStringList* errores);
// The folder of the year's module (empty for a year that has none).
QString CarpetaModulo390_2001(int ejercicio);
