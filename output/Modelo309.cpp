/*
 * Writes the single line of return 309 from the numbered fields of its record, in position order,
 * and passes that writer to GenerarLineaIVA, which is told to write only for tpInternet.
 */
#include "output/Modelo309.h"

#include "output/FormatoFicheros.h"
#include "output/ModelosIVA.h"

namespace {

bool Porcentaje309(int casilla) {
    // Up to 20 the middle box of each group of three is a percentage: 2, 5, 8, 11, 14, 17 and 20.
    // The limit matters for box 23, which also leaves remainder 2 but is written as an amount.
    return casilla <= 20 && casilla % 3 == 2;
}

void Periodo309(TLineaAEAT& l, int periodo) {
    // The values 0, 5 and 7 all end in the error branch, which keeps the two-character width of a
    // valid code.
    if (periodo >= 1 && periodo <= 4)
        l.Literal(CodigoPeriodo(periodo, tpTrimestral));
    else if (periodo == 6)
        l.Literal(kPeriodoAnual);
    else
        l.CampoErroneo(QStringLiteral("El periodo %1 no es válido").arg(periodo), 2);
}

QString NombreEntero(int n) {
    return QStringLiteral("el campo Entero%1").arg(n);
}

} // namespace

void InicializarRegistroModelo309(RegistroModelo309& r) {
    r = RegistroModelo309{};
}

QString LineaModelo309(const RegistroModelo309& r, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Literal("309").Literal("EI");
    l.En(6).NIFDeclarante(r.NIF);
    l.En(15).Texto(r.Letras, 2, 4);
    l.En(19).Entero(r.Ejercicio, 4, QStringLiteral("el ejercicio"));
    l.En(23);
    Periodo309(l, r.Periodo);
    l.En(25).Texto(r.Textos[1], 2, 9);
    l.En(34).Texto(r.Textos[2], 14, 40);
    l.En(74).Texto(r.Textos[3], 6, 14);
    l.En(88);
    for (int n = 1; n <= 12; ++n)
        l.Literal(r.Checks[n] ? "X" : " ");
    l.En(100);
    for (int n = 4; n <= 11; ++n)
        l.Texto(r.Textos[n], 14, 40);
    l.En(420).Entero(r.Enteros[1], 6, NombreEntero(1));
    l.En(426);
    for (int n = 12; n <= 14; ++n)
        l.Texto(r.Textos[n], 14, 40);
    l.En(546).Entero(r.Enteros[2], 4, NombreEntero(2));
    // Three fixed zeros and nine digits fill the twelve positions from 550 to 561.
    l.En(550).Literal("000").Entero(r.Enteros[3], 9, NombreEntero(3));
    l.En(562);
    // Seven percentages of 5 positions and seventeen amounts of 13 make 256, from 562 to 818.
    for (int n = 1; n <= 24; ++n) {
        if (Porcentaje309(n))
            CampoPorcentaje(l, r.Casillas[n], NombreCasilla(n));
        else
            l.Importe(r.Casillas[n], 11, NombreCasilla(n));
    }
    l.En(818).Justificante(r.Complementaria, r.Justificante, 3);
    l.En(831).Texto(r.PersonaContacto, 14, 100);
    l.En(931).Texto(r.TelefonoContacto, 3, 20);
    l.En(951).Blancos(350);
    l.En(1301);
    return l.Terminar(errores);
}

void GenerarFicheroModelo309(RegistroModelo309& r) {
    GenerarLineaIVA(r, LineaModelo309, r.TipodeProceso == tpInternet, {});
}
