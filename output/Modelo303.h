#pragma once
// Return 303, the periodic VAT self-assessment: the record and writer of the
// design before 2014 (one page "<T30301>") and those of the designs from
// 2014 (the envelope with pages 01, 02 for the simplified regime and 03).

#include "output/FicheroAEAT.h"

#include <array>

struct RegistroModelo303 {
    TiposdeProceso TipodeProceso = tpListado; // tpListado and tpInternet write the file
    QString RutaInternet, NombreFichero;
    bool DevMensual = false; // registered for monthly refunds
    int Ejercicio = 0;
    TiposdePeriodo TipodePeriodo = tpTrimestral;
    int Periodo = 0;
    QString NIF, RazonSocial, Nombre;
    QString Poblacion; // town of the signature
    QString CCC;
    std::array<double, 49> Casillas{}; // element n is box n (element 0 unused)
    double ACompensar = 0, AIngresar = 0, ADevolver = 0;
    bool SinActividad = false;
    int FechaEmision = 0; // yyyymmdd
    bool Complementaria = false;
    QString NComplementaria;
    TiposdeIngreso TipodeIngreso = tiEfectivo;
    bool HojaAdicional = false; // not written
    bool Listado = false;
    QString LineaModelo;
    int NumeroErrores = 0;
    TErroresModelo Errores;
};

inline constexpr int kActividades303 = 6;

struct RegistroModelo303_2014 {
    QString RutaInternet, NombreFichero;
    int Ejercicio = 0;
    TiposdePeriodo TipodePeriodo = tpTrimestral;
    int Periodo = 0;
    bool SinActividad = false;
    TiposdeIngreso TipodeIngreso = tiDomiciliacion;
    double ACompensar = 0, AIngresar = 0, ADevolver = 0;
    QString NIF, RazonSocial, Nombre;
    bool RegDevolucion = false;
    bool Simplificado = false; // written before 2015
    int TipoSimplificado = 0;  // one digit, written from 2015
    bool Conjunta = false;
    bool Concurso = false;
    int FechaConcurso = 0; // yyyymmdd
    int TipoConcurso = 0;  // one digit, 0 = none
    bool CriterioCaja = false;
    bool DestinatarioCaja = false;
    bool Prorrata = false;
    bool RevocaProrrata = false;
    QString IBAN;
    bool MarcaActividad = false;
    int NumActividades = 0;            // simplified-regime activities, 0 to 6
    std::array<double, 89> Casillas{}; // element n is box n (element 0 unused)
    // Activities of page 02: element a - 1 is activity a; in ImpModulos
    // element v of an activity is its value v (element 0 unused).
    std::array<int, kActividades303> CodigoAgraria{};
    std::array<QString, kActividades303> Epigrafe;
    std::array<std::array<double, 34>, kActividades303> ImpModulos{};
    // Activities of page 03: element k - 1 is activity k.
    std::array<QString, kActividades303> ClaveActividad;
    std::array<QString, kActividades303> EpiActividad;
    bool Complementaria = false;
    QString Justificante;
    bool Listado = false;
    int NumeroErrores = 0;
    TErroresModelo Errores;
};

void InicializarRegistroModelo303(RegistroModelo303& r);
// Exercises before 2014.
void GenerarFicheroModelo303(RegistroModelo303& r);
// The page (no line end) and its errors.
QString LineaModelo303(const RegistroModelo303& r, QStringList* errores);

// Clears the record; the payment kind starts as direct debit.
void InicializarRegistroModelo303_2014(RegistroModelo303_2014& r);
// Exercises from 2014; the design of 2014 and that of 2015 on.
void GenerarFicheroModelo303_2014(RegistroModelo303_2014& r);
// The text of the file as written (with the line end of 2014) and its errors.
QString TextoModelo303_2014(const RegistroModelo303_2014& r, QStringList* errores);

// The declaration type of each design (exposed for the result tests).
QChar TipoDeclaracion303(const RegistroModelo303& r);
QChar TipoDeclaracion303_2014(const RegistroModelo303_2014& r);
