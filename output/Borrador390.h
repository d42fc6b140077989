#pragma once
// The drafts of return 390: the record the window fills from the stored
// return and the printers of the designs 2004 to 2008
// (ImprimirBorradorModelo390, layout MODELO390), 2009
// (ImprimirBorradorModelo390_9, MODELO390_9) and from 2014
// (ImprimirBorradorModelo390_15, MODELO390_15), each writing every item
// into the label named after its kind and number over the pages of its
// layout and printing only the pages that hold something.

#include "output/Borradores.h"

#include <QString>

#include <array>

struct RegistroBorrador390 {
    int Ano = 0;
    int Fecha = 0;
    QString NIF, Nombre, Poblacion, Telefono;
    bool Sustitutiva = false;
    QString Anterior;
    QString NIFFisicas, NombreFisicas, TipoViaFisicas, DireccionFisicas, NumeroFisicas, EscaleraFisicas,
        PisoFisicas, PuertaFisicas, TelefonoFisicas, PoblacionFisicas, ProvinciaFisicas, PostalFisicas;
    int FechaFisicas = 0;
    int FechaJuridica = 0;
    // By item number, from 1.
    std::array<QString, 101> Textos;
    std::array<int, 11> Fechas{};
    std::array<double, 1001> Importes{};
    std::array<double, 61> Numeros{};
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
};

void InicializarRegistroBorrador390(RegistroBorrador390& r);
TDisenoBorrador DisenoBorrador390_15();
// The pages printed, in their order: 1 to 4 always; 5 with text 73 or 74;
// 6 with amount 79 or 82; 7 for 2014, 10 for a later year; 8 with one of the
// amounts 230, 109, 231, 232, 111, 113, 523, 654, 656 or text 46 or 55; 9
// with amount 155, 172 or 189.
QString PaginasBorrador390_15(const RegistroBorrador390& r);
bool ImprimirBorradorModelo390_15(RegistroBorrador390 r);

TDisenoBorrador DisenoBorrador390_2004();
TDisenoBorrador DisenoBorrador390_9();
// The pages printed, in their order, named as the window's pages of the
// same layout: 1 to 3 always; 4A with text 73 or 74; 4B with amount 79 or
// 82; 5 always; 6 with text 46 or 55 (in 2009 also with one of the amounts
// 230, 109, 231, 232, 111, 113 or 523).
QString PaginasBorrador390_2004(const RegistroBorrador390& r);
QString PaginasBorrador390_9(const RegistroBorrador390& r);
// The mail of these designs is sent without the prompt.
bool ImprimirBorradorModelo390(RegistroBorrador390 r);
bool ImprimirBorradorModelo390_9(RegistroBorrador390 r);
