#pragma once
// Return 308, the request for a VAT refund on new means of transport
// delivered to another member state: its record, the writer of the line of
// the designs up to 2015 and that of the envelope of the 2016 design.

#include "output/FicheroAEAT.h"

#include <array>

struct RegistroModelo308 {
    TiposdeProceso TipodeProceso = tpListado; // the older writer writes only for tpInternet
    QString RutaInternet, NombreFichero;
    QString Letras;
    int Ejercicio = 0;
    // 1 to 12 the months, 14 to 17 the quarters 1 to 4, 19 the year (13 and
    // 18 separate the window's list).
    int Periodo = 0;
    QString NIF;
    QString CCC;  // older writer
    QString IBAN; // 2016 writer
    bool Listado = false;
    QString PersonaContacto, TelefonoContacto; // older writer
    QString LineaModelo;
    QString NifAdq, PaisAdq, NombreAdq;
    QString MarcaVeh, TipoVeh, ModeloVeh, BastidorVeh, ClasificacionVeh;
    QString FabricanteEmb, TipoEmb, IdentificacionEmb;
    double EsloraEmb = 0;
    QString FabricanteAer, MarcaAer, SerieAer;
    int AnoAer = 0;
    double PesoAer = 0;
    std::array<double, 21> Casillas{}; // element n is box n (element 0 unused)
    int NumeroErrores = 0;
    TErroresModelo Errores;
};

void InicializarRegistroModelo308(RegistroModelo308& r);
// Exercises up to 2015.
void GenerarFicheroModelo308(RegistroModelo308& r);
// Exercises from 2016.
void GenerarFicheroModelo308_2015(RegistroModelo308& r);

QString LineaModelo308(const RegistroModelo308& r, QStringList* errores);
QString TextoModelo308_2015(const RegistroModelo308& r, QStringList* errores);

// The two-character period code of the window's period; empty when the
// number names no period.
QString CodigoPeriodo308(int periodo);
