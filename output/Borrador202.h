#pragma once
// The drafts of return 202 (instalments of the corporate tax), one printer
// per design period: up to the first instalment of 2012 (one page), from
// the second of 2012 to the second of 2013, from the third of 2013 to 2014,
// and from 2015 (two pages each).

#include "output/Borradores.h"

#include <QString>

#include <array>

struct RegistroBorrador202 {
    int Ano = 0;
    int Periodo = 0; // instalment 1 to 3
    int FechaEmision = 0;
    int FechaInicio = 0; // start of the tax period
    bool GranEmpresa = false; // design up to 2012
    QString NIF, Nombre;
    QString CNAE; // designs from 2012
    QString NRC;
    QString Gravamen;
    std::array<double, 53> Casillas{}; // element n is box n (1 to 52)
    std::array<QString, 12> Marcas;    // element j is mark j; "*" marked
    double AIngresar = 0;
    bool Complementaria = false;
    QString Justificante;
    bool AdeudoenCuenta = false;
    bool Domiciliacion = false;
    QString CCC;
    bool Negativa = false;
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
};

void InicializarRegistroBorrador202(RegistroBorrador202& r);
bool ImprimirBorradorModelo202_10(RegistroBorrador202 r);
bool ImprimirBorradorModelo202_12(RegistroBorrador202 r);
bool ImprimirBorradorModelo202_14(RegistroBorrador202 r);
bool ImprimirBorradorModelo202_15(RegistroBorrador202 r);
