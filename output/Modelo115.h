#pragma once
// Return 115, the periodic return of withholdings on the rent of urban
// property: its record and the writers of its presentation file.

#include "output/FicheroAEAT.h"

struct RegistroModelo115 {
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
    QString TipoVia, Domicilio, Numero, Escalera, Piso, Puerta;
    int CodigoPostal = 0;
    QString Poblacion, Provincia, Telefono;
    QString CCC;
    QString IBAN;
    bool Listado = false;
    QString PersonaContacto, TelefonoContacto;
    QString LineaModelo;

    int Perceptores = 0;  // box 1
    double Base = 0;      // box 2
    double Retencion = 0; // box 3
    double ADeducir = 0;  // box 4
    double AIngresar = 0; // box 5

    bool Complementaria = false;
    QString Justificante;
    int FechaEmision = 0;
    TiposdeIngreso TipodeIngreso = tiEfectivo;
    bool HojaAdicional = false;
    int NumeroErrores = 0;
    TErroresModelo Errores;
};

void InicializarRegistroModelo115(RegistroModelo115& r);
// Exercises before 2015: one positional line of 751 characters.
void GenerarFicheroModelo115(RegistroModelo115& r);
// From 2015: the envelope with one page of 500 characters.
void GenerarFicheroModelo115_2015(RegistroModelo115& r);

QString LineaModelo115(const RegistroModelo115& r, QStringList* errores);
QString TextoModelo115_2015(const RegistroModelo115& r, QStringList* errores);
