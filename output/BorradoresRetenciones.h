/*
 * A draft takes three steps: reset the record with its initialiser, fill it in with amounts
 * already worked out, and pass it to its printer, which asks the matching design function for the
 * page. In 111, 123 and 216 NuevaVersion chooses between two designs, while 115 has one. The
 * records share no base, yet the printers' common helpers read fields such as Ano, NIF and Nombre
 * by name, so these names must stay the same in all four.
 */
#pragma once
// The drafts of the withholding returns 111, 115, 123 and 216: their draft
// records, initialisers and printers. All four are one-page drafts that go
// to the screen, the printer, a PDF shown, a mail or a PDF written into
// RutaGrabacion.

#include "output/Borradores.h"

#include <QString>

#include <array>

struct RegistroBorrador111 {
    int Ano = 0, Periodo = 0, Fecha = 0;
    bool Mensual = false;
    QString NIF, Nombre, Poblacion;
    std::array<int, 11> Perceptores{};     // element j-1 = line j
    std::array<double, 10> Bases{};
    std::array<double, 10> Retenciones{};
    double TotalRetenciones = 0, ADeducir = 0, AIngresar = 0;
    bool Complementaria = false;
    QString Justificante;
    bool Efectivo = false, AdeudoenCuenta = false;
    QString CCC;
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje, RutaGrabacion, FicheroGrabacion;
    // Not derived from Ano: left at false, a record of 2014 would still get the older design.
    bool NuevaVersion = false; // design from 2011
};

struct RegistroBorrador115 {
    int Ano = 0, Periodo = 0, Fecha = 0;
    bool Mensual = false;
    // The address fields carry the same names as in TDomicilioBorrador, though this record does
    // not derive from it; the printer passes the whole record to EtiquetasDomicilio.
    int CodAdmin = 0;
    QString NIF, Nombre, Via, Domicilio, Numero, Escalera, Piso, Puerta, Telefono, Poblacion, Provincia;
    int Postal = 0;
    int Perceptores = 0;
    double Base = 0, Retenciones = 0, ADeducir = 0, AIngresar = 0;
    bool Complementaria = false;
    QString Justificante;
    bool Efectivo = false, AdeudoenCuenta = false;
    // Printed only with AdeudoenCuenta set and an AIngresar other than zero.
    QString CCC;
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje, RutaGrabacion, FicheroGrabacion;
};

struct RegistroBorrador123 {
    int Ano = 0, Periodo = 0, Fecha = 0;
    QString NIF, Nombre, Poblacion;
    int Perceptores = 0;
    double Base = 0, Retencion = 0, Ingresos = 0, Regularizacion = 0, TotalRetenciones = 0,
           ADeducir = 0, AIngresar = 0;
    bool Complementaria = false;
    QString Justificante;
    bool Efectivo = false, AdeudoenCuenta = false, Mensual = false;
    QString CCC;
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje, RutaGrabacion, FicheroGrabacion;
    bool NuevaVersion = false;
};

struct RegistroBorrador216 {
    int Ano = 0, Periodo = 0, Fecha = 0;
    bool Mensual = false; // not printed
    QString NIF, Nombre;
    int Casilla1 = 0;
    double Casilla2 = 0, Casilla3 = 0;
    int Casilla4 = 0;
    double Casilla5 = 0, Casilla6 = 0;
    double AIngresar = 0;
    bool Efectivo = false, AdeudoenCuenta = false;
    QString CCC;
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
    bool Complementaria = false;
    QString Justificante;
    QString RutaGrabacion, FicheroGrabacion;
    bool NuevaVersion = false;
};

void InicializarRegistroBorrador111(RegistroBorrador111& r);
void InicializarRegistroBorrador115(RegistroBorrador115& r);
void InicializarRegistroBorrador123(RegistroBorrador123& r);
void InicializarRegistroBorrador216(RegistroBorrador216& r);

// The design a record selects.
TDisenoBorrador DisenoBorrador111(const RegistroBorrador111& r);
TDisenoBorrador DisenoBorrador115(const RegistroBorrador115& r);
TDisenoBorrador DisenoBorrador123(const RegistroBorrador123& r);
TDisenoBorrador DisenoBorrador216(const RegistroBorrador216& r);

// The record is taken by value, so the caller's own stays unchanged and can be printed again with
// another ModoImpresion.
bool ImprimirBorradorModelo111(RegistroBorrador111 r);
bool ImprimirBorradorModelo115(RegistroBorrador115 r);
bool ImprimirBorradorModelo123(RegistroBorrador123 r);
bool ImprimirBorradorModelo216(RegistroBorrador216 r);
