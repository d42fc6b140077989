#pragma once
// The drafts of the other VAT returns: 303 in its design before 2014, 308
// (refund requests, with the vehicle's data), 309 (non-periodic
// settlement) and the special-regime returns 311, 370 and 371. One page
// each, to the screen, the printer, a PDF shown or a mail; 309 also a PDF
// written into RutaGrabacion.

#include "output/Borradores.h"

#include <QString>

#include <array>

struct RegistroBorrador303 {
    int Ano = 0, Periodo = 0, Fecha = 0;
    QString NIF, Nombre, Poblacion;
    std::array<double, 49> Casillas{}; // element n = box n (1..48)
    double ACompensar = 0, AIngresar = 0, ADevolver = 0;
    bool SinActividad = false;
    bool RegDevolucion = false;
    bool Complementaria = false;
    QString Justificante;
    bool AdeudoenCuenta = false;
    QString CCC, CCCDevolver;
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
    bool Mensual = false;
};

struct RegistroBorrador308 {
    int Ano = 0, Periodo = 0, Fecha = 0;
    QString NIF, Nombre, Poblacion;
    std::array<QString, 15> Textos;    // element j = text j (1..14)
    std::array<double, 21> Casillas{}; // element n = box n (1..20)
    double Peso = 0, Eslora = 0;
    int Fabricacion = 0;
    double Importe = 0;
    QString CCC;
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
};

// The address block of the drafts of 309, 311, 370 and 371.
struct TDomicilioBorrador {
    int CodAdmin = 0;
    QString NIF, Nombre, Via, Domicilio, Numero, Escalera, Piso, Puerta, Telefono, Poblacion, Provincia;
    int Postal = 0;
};

struct RegistroBorrador309 : TDomicilioBorrador {
    int Ano = 0, Periodo = 0, Fecha = 0;
    std::array<QString, 15> Textos;   // 1..14
    std::array<bool, 13> Checks{};    // 1..12
    std::array<int, 4> Enteros{};     // 1..3
    std::array<double, 24> Casillas{}; // 1..23
    double AIngresar = 0;
    bool Complementaria = false;
    QString Justificante;
    bool Efectivo = false, AdeudoenCuenta = false; // Efectivo is not printed
    QString CCC;
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje, RutaGrabacion, FicheroGrabacion;
};

struct RegistroBorrador311 : TDomicilioBorrador {
    int Ano = 0, Fecha = 0;
    std::array<QString, 4> Epigrafes, Actividades; // 1..3
    std::array<double, 7> Cuotas{};                // 1..6
    std::array<double, 17> Casillas{};             // 1..16
    double ACompensar = 0, AIngresar = 0, ADevolver = 0;
    bool SinActividad = false, Complementaria = false;
    QString Justificante;
    bool AdeudoenCuenta = false;
    QString CCC, CCCDevolver;
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
};

struct RegistroBorrador370 : TDomicilioBorrador {
    int Ano = 0, Periodo = 0, Fecha = 0;
    std::array<QString, 4> Epigrafes, Actividades; // 1..3
    std::array<double, 7> Ingresos{};              // 1..6
    std::array<double, 41> Casillas{};             // 1..40
    double ACompensar = 0, AIngresar = 0;
    bool SinActividad = false, Complementaria = false;
    QString Justificante;
    bool AdeudoenCuenta = false;
    QString CCC;
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
};

struct RegistroBorrador371 : TDomicilioBorrador {
    int Ano = 0, Fecha = 0;
    std::array<QString, 4> Epigrafes, Actividades; // 1..3
    std::array<double, 7> Ingresos{};              // 1..6
    std::array<double, 46> Casillas{};             // 1..45
    double ACompensar = 0, AIngresar = 0, ADevolver = 0;
    bool SinActividad = false, Complementaria = false;
    QString Justificante;
    bool AdeudoenCuenta = false;
    QString CCC;
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
};

void InicializarRegistroBorrador303(RegistroBorrador303& r);
void InicializarRegistroBorrador308(RegistroBorrador308& r);
void InicializarRegistroBorrador309(RegistroBorrador309& r);
void InicializarRegistroBorrador311(RegistroBorrador311& r);
void InicializarRegistroBorrador370(RegistroBorrador370& r);
void InicializarRegistroBorrador371(RegistroBorrador371& r);

TDisenoBorrador DisenoBorrador303();
TDisenoBorrador DisenoBorrador308();
TDisenoBorrador DisenoBorrador309();
TDisenoBorrador DisenoBorrador311();
TDisenoBorrador DisenoBorrador370();
TDisenoBorrador DisenoBorrador371();

// The period of a 308 draft: codes 1 to 12 a month in two digits, 13 to 17
// the code minus 13 and "T", 19 "OA"; empty for any other code.
QString PeriodoBorrador308(int codigo);

bool ImprimirBorradorModelo303(RegistroBorrador303 r);
bool ImprimirBorradorModelo308(RegistroBorrador308 r);
bool ImprimirBorradorModelo309(RegistroBorrador309 r);
bool ImprimirBorradorModelo311(RegistroBorrador311 r);
bool ImprimirBorradorModelo370(RegistroBorrador370 r);
bool ImprimirBorradorModelo371(RegistroBorrador371 r);
