#pragma once
// Return 123, the periodic return of withholdings on income from movable
// capital: its record and the writers of its presentation file.

#include "output/FicheroAEAT.h"

struct RegistroModelo123 {
    TiposdeProceso TipodeProceso = tpListado; // older writer only
    QString RutaInternet;
    QString NombreFichero;
    QString Letras;
    int Ejercicio = 0;
    TiposdePeriodo TipodePeriodo = tpTrimestral;
    int Periodo = 0;
    int Administracion = 0;
    QString NIF;
    QString RazonSocial;
    QString Nombre;
    QString TipoVia, Domicilio, Numero, Escalera, Piso, Puerta; // before 2008
    int CodigoPostal = 0;                                       // before 2008
    QString Poblacion;           // before 2008, and the place of signature from 2008
    QString Provincia, Telefono; // before 2008
    QString CCC;
    bool Listado = false;
    QString PersonaContacto, TelefonoContacto;
    QString LineaModelo;

    int Perceptores = 0;         // box 1
    double Base = 0;             // box 2
    double Retencion = 0;        // box 3
    double Ingresos = 0;         // box 4
    double Regularizacion = 0;   // box 5
    double Suma = 0;             // box 6
    double ADeducir = 0;         // box 7
    double AIngresar = 0;        // box 8
    QString IBAN;                // envelope design
    bool Complementaria = false; // envelope design
    QString Justificante;        // envelope design
    int FechaEmision = 0;
    TiposdeIngreso TipodeIngreso = tiEfectivo;
    bool HojaAdicional = false;
    int NumeroErrores = 0;
    TErroresModelo Errores;
};

void InicializarRegistroModelo123(RegistroModelo123& r);
// Exercises before 2015: one positional line, of 735 characters before 2008
// and of 727 from 2008; the listing road runs the agency's print module.
void GenerarFicheroModelo123(RegistroModelo123& r);
// From 2015: the envelope with one page of 500 characters.
void GenerarFicheroModelo123_2015(RegistroModelo123& r);

QString LineaModelo123(const RegistroModelo123& r, QStringList* errores);
QString TextoModelo123_2015(const RegistroModelo123& r, QStringList* errores);
