#pragma once
// The draft of return 390 from 2014 (ImprimirBorradorModelo390_15): the
// record the window fills from the stored return and the printer that
// writes every item into the label named after its kind and number over
// the pages of the layout MODELO390_15, printing only the pages that hold
// something.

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
