#pragma once
// The certificates of a stored return 184 declaration: one page per member
// of the entity (table 162; by NIF, or the representative's NIF when the
// row has none) with the amounts attributed to the member by key and
// subkey. Every member but the last is added as a page of one document and
// the last one outputs it (1 screen, 2 printer, 3 PDF, 4 mail, the whole
// document); with 5 each member's page is mailed to the member's own
// address instead, and the members without one are listed.

#include <QString>
#include <QStringList>

inline constexpr int kFicheroMaestro184 = 160;
inline constexpr int kFicheroSocios184 = 162;

struct TDeclaracion184 {
    int Ejercicio = 0, Tipo = 1, Empresa = 0;
    int Fecha = 0;      // the declaration's date of issue
    int FechaFirma = 0; // today
};

struct TResultadoCertificados184 {
    int Paginas = 0;
    bool Cancelado = false;
    QStringList SinDireccion, Fallidos;
};

TResultadoCertificados184 ImprimirCertificados184(const TDeclaracion184& d, int tipo, const QString& nif = {});
