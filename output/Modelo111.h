#pragma once
// Return 111, the periodic return of withholdings on earned income, business
// activities, prizes and similar payments: its record and the writers of its
// presentation file (the one-page design used up to 2015 and the envelope
// design from 2016).

#include "output/CamposAEAT.h"

#include <array>

// The address, the emission date and the contact are not written (the
// contact only by the older writer); HojaAdicional serves the listing road
// before 2013.
struct RegistroModelo111 : TDomicilioModelo, TEstadoModelo {
    TiposdeProceso TipodeProceso = tpListado; // older writer only
    QString RutaInternet;
    QString NombreFichero;
    int Ejercicio = 0;
    TiposdePeriodo TipodePeriodo = tpTrimestral;
    int Periodo = 0;
    QString Letras;         // not written
    int Administracion = 0; // not written
    QString NIF;
    QString RazonSocial;     // older writer
    QString ApellidoFisicas; // surnames or company name (2016 writer)
    QString NombreFisicas;   // first name (2016 writer)
    QString CCC;                                                // older writer
    QString IBAN;                                               // 2016 writer

    // Element k (1 to 9) is income group k: recipients (box 3k - 2), amounts
    // paid (box 3k - 1) and withholdings (box 3k). Element 0 is unused.
    std::array<int, 10> Perceptores{};
    std::array<double, 10> Percepciones{};
    std::array<double, 10> Retenciones{};
    double TotRetenciones = 0; // box 28
    double ADeducir = 0;       // box 29
    double AIngresar = 0;      // box 30
    bool Negativa = false;     // older writer

    bool Complementaria = false;
    QString Localidad;    // not written
    QString Justificante;
};

void InicializarRegistroModelo111(RegistroModelo111& r);
// Exercises 2011 to 2015: one page of 1200 characters. Before 2013 a listing
// writes "MOD.TXT" and runs the agency's print module; from 2013 a listing
// writes the presentation file and checks it. An earlier exercise has no
// design here and is an error.
void GenerarFicheroModelo111(RegistroModelo111& r);
// Exercises from 2016: the envelope with one page of 1000 characters.
void GenerarFicheroModelo111_2015(RegistroModelo111& r);

QString LineaModelo111(const RegistroModelo111& r, QStringList* errores);
QString TextoModelo111_2015(const RegistroModelo111& r, QStringList* errores);
