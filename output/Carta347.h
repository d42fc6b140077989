#pragma once
// The letter a declarant of return 347 sends to each declared party before
// filing: the party's total of the year and its four quarters, drawn on the
// letter page C347 of the MODELOCERTIF design and shown, printed, saved as
// PDF or mailed.

#include "output/Borradores.h"

#include <QString>

struct RegistroCarta347 {
    QString EmpresaNombre, EmpresaDireccion, EmpresaPoblacion, EmpresaProvincia;
    QString Empresa, Direccion, Poblacion, Provincia;
    int Codigo = 0;
    int Fecha = 0; // yyyymmdd
    int Ejercicio = 0;
    QString NIF;
    double Importe = 0, Importe1 = 0, Importe2 = 0, Importe3 = 0, Importe4 = 0;
    QString Firma;
    // The accounting host's letter: the party's account as it is and the
    // date line as given, in place of "CODIGO: " + Codigo and the town with
    // the date.
    QString Cuenta, LineaFecha;
    TModosImpresion ModoImpresion = miPantalla;
    QString PaginasGrabacion;
    QString RutaGrabacion, FicheroGrabacion;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
};

void InicializarRegistroCarta347(RegistroCarta347& r);
TDisenoBorrador DisenoCarta347();
// The end of the letter's sentence about the year ("durante el ejercicio
// 2014 superior a 3.005,06 euros." only for an amount above it).
QString TextoEjercicioCarta347(int ejercicio, double importe);
// The date line: "<town>, 5 Marzo 2014".
QString LineaFechaCarta347(const QString& poblacion, int fecha);
// Draws the letter `Copias` times and outputs it. For miMail: true when the
// mail went out; for every other mode false (miGrabarPDF writes
// RutaGrabacion/FicheroGrabacion.PDF, checked by the caller).
bool ImprimirCartaModelo347(RegistroCarta347 r);
