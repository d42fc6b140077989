#pragma once
// Return 202, the instalment of the corporate tax, in three periods a year
// ("1P" to "3P"): the record of the designs up to 2014 with its writer
// (a line up to 2009, tagged pages from 2010) and the record of the 2015
// window with the writer of its two pages.

#include "output/CamposAEAT.h"

#include <array>

// Periodo: the instalment, 1 to 3; LineaModelo: the last line written.
struct RegistroModelo202 : TIdentificacionModelo, TDomicilioModelo, TEstadoModelo {
    QString CNAE; // activity code, 4 characters
    QString CCC; // from the third period of 2013 it holds the IBAN
    double AIngresar = 0;
    int FechaInicio = 0; // yyyymmdd, first day of the tax period
    bool Navieras = false, GranEmpresa = false, Reducida = false, Volumen = false;
    int Cooperativa = 0;   // one digit
    QString TipoGravamen;  // rate code, up to 5 characters
    int CifraNegocios = 0; // one digit
    bool Entidades = false;
    std::array<double, 33> Casillas{};   // element n is box n (1 to 32)
    std::array<double, 5> Porcentajes{}; // elements 1 to 4
    QString Justificante; // not empty: a complementary return
    // The window keeps the declaration type: a complementary return, which
    // must then name its receipt.
    bool Complementaria = false;
};

struct RegistroModelo202_15 {
    QString RutaInternet;
    QString NombreFichero;
    int Ejercicio = 0;
    int Periodo = 0;
    QString CNAE;
    QString NIF;
    QString RazonSocial;
    QString IBAN;
    bool Listado = false;
    int FechaInicio = 0;
    bool Complementaria = false;
    QString TipoGravamen;
    std::array<double, 53> Casillas{};   // element n is box n (1 to 52)
    std::array<double, 5> Porcentajes{}; // boxes 17, 21, 24 and 29
    std::array<bool, 13> Marcas{};       // elements 1 to 12: the marks of the heading
    double AIngresar = 0;
    TiposdeIngreso TipodeIngreso = tiEfectivo;
    QString Justificante;
    int NumeroErrores = 0;
    TErroresModelo Errores;
};

void InicializarRegistroModelo202(RegistroModelo202& r);
void InicializarRegistroModelo202_15(RegistroModelo202_15& r);

// Designs up to 2014: a line of 970 up to 2009; one page of 1100 for 2010,
// 2011 and the first period of 2012; two pages of 600 up to the second period
// of 2013 and two of 700 after it. Each line ends with CR LF. Before 2013 the
// listing road runs the agency's print module; from 2013 every kind writes
// the presentation file and checks it.
void GenerarFicheroModelo202(RegistroModelo202& r);
// The 2015 design: pages of 700 and 600 as one text, with no line end from
// 2015 (from 2016 boxes 9, 43 and 33 are blank).
void GenerarFicheroModelo202_15(RegistroModelo202_15& r);

// The lines of the older designs, in order, and their errors.
QStringList LineasModelo202(const RegistroModelo202& r, QStringList* errores);
QString TextoModelo202_15(const RegistroModelo202_15& r, QStringList* errores);
