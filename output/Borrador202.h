#pragma once
// The draft of return 202 (corporate-tax instalment): the stored return
// over its form page; the design from 2015 (the 2016 design leaving boxes
// 9, 33 and 43 and the last mark blank, the designs of 2012 to 2014 printed
// over the same page) and the design of 2010. The two-page layouts of 2012
// and of 2013-2014 have printers of their own.

#include "output/Borradores.h"

#include <QString>

#include <array>

struct RegistroBorrador202 {
    int Ano = 0;
    int Periodo = 0;
    int FechaEmision = 0; // yyyymmdd
    int FechaInicio = 0;  // yyyymmdd
    QString NIF, Nombre, CNAE;
    std::array<double, 53> Casillas{}; // element n = box n
    // The marks as stored ("*" when made), in the order DATAD0 to DATAD4,
    // DATAD6 to DATAD9, MAR1 to MAR3.
    std::array<QString, 12> Marcas{};
    QString Gravamen; // the rate as the draft prints it
    bool Complementaria = false;
    QString Justificante;
    bool Negativa = false;
    bool GranEmpresa = false;
    double AIngresar = 0;
    bool AdeudoenCuenta = false, Domiciliacion = false;
    QString NRC, CCC;
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
};

void InicializarRegistroBorrador202(RegistroBorrador202& r);
// The design from 2015 and the background of its second page: the 2016
// form has page images of its own.
TDisenoBorrador DisenoBorrador202_15(const RegistroBorrador202& r);
QString FondoPagina2Borrador202_15(const RegistroBorrador202& r);
// The mark of the form page ("EtiMarca1" .. "EtiMarca12") that element i
// of Marcas is printed in.
QString EtiquetaMarcaBorrador202(int i);
// The design from 2015 on its two pages (from 2016 over that year's page
// images); screen, printer, PDF and mail, as every draft.
bool ImprimirBorradorModelo202_15(RegistroBorrador202 r);
// The design of 2010 to the first period of 2012: boxes 1 to 23 over its
// own page, the large-company mark.
bool ImprimirBorradorModelo202_10(RegistroBorrador202 r);
// The two-page designs of the second period of 2012 to the second of 2013
// (MODELO202_12) and of the third period of 2013 to 2014 (MODELO202_14):
// element j of Marcas goes into their mark "EtiMarca<j>".
bool ImprimirBorradorModelo202_12(RegistroBorrador202 r);
bool ImprimirBorradorModelo202_14(RegistroBorrador202 r);
