#pragma once
// Return 311, the annual VAT return of a special regime, for the exercises
// up to 2013: its record and the writer of its line, which also serves the
// listing road through the agency's print module.

#include "output/CamposAEAT.h"

#include <array>

struct RegistroModelo311 : TDomicilioModelo, TEstadoModelo {
    TiposdeProceso TipodeProceso = tpListado;
    QString RutaInternet, NombreFichero;
    QString Letras;
    int Ejercicio = 0;
    int Administracion = 0;
    QString NIF, RazonSocial, Nombre;
    QString CCC;
    // Element n is item n (element 0 unused): headings 1 to 4 (the first
    // three are written), activities 1 to 3, quotas 1 to 3 with the headings
    // and 5 to 7 with the activities (4 is not written), boxes 1 to 16.
    std::array<QString, 5> Epigrafes;
    std::array<QString, 4> Actividades;
    std::array<double, 8> Cuotas{};
    std::array<double, 17> Casillas{};
    double ACompensar = 0, ADevolver = 0, AIngresar = 0;
    bool SinActividad = false, Complementaria = false;
    QString Justificante, Localidad;
};

void InicializarRegistroModelo311(RegistroModelo311& r);
// Handles the process kinds as the writer of return 115 before 2015 does.
void GenerarFicheroModelo311(RegistroModelo311& r);
// The line (no line end) and its errors; before 2008 its payment part
// depends on the process kind.
QString LineaModelo311(const RegistroModelo311& r, QStringList* errores);
