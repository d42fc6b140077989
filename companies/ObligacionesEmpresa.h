#pragma once
// What the companies window decides without a screen: the obligation strings
// OBLTRI and OBLANU built from the obligation boxes and read back into them,
// the boxes that follow another one, the company's name parts and the copy
// of a company into the family register (file 45009) and back.

#include "common/RegistroFamilia.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

inline constexpr int kLongitudObligaciones = 34;
inline constexpr int kCasillasTrimestrales = 14; // Trimestre1 .. Trimestre14
inline constexpr int kCasillasAnuales = 9;       // Ano1 .. Ano9

// The stored string of the boxes: "*" for a ticked box, "-" for the others
// and for every position after the last box, 34 characters in all.
QString CadenaObligaciones(const QList<bool>& marcadas);
// Whether position `posicion` (from 1) of a stored string is "*": a shorter
// string, or any other character, is not obliged.
bool Obligado(const QString& cadena, int posicion);

// A box whose change is copied to others: `fuente` is the box whose state is
// copied (the changed box itself). A box ticks only what it names: 308 is
// linked to no other box.
struct TEnlaceCasilla {
    QString casilla;
    QString fuente;
    QStringList destinos;
};
const QList<TEnlaceCasilla>& CasillasEnlazadas();
// The return number of an obligation box ("Trimestre7" 303, "Ano4" 347), 0
// for another name.
int ModeloDeCasilla(const QString& casilla);
// Whether the box is shown (four periodic boxes are kept hidden).
bool CasillaVisible(const QString& casilla);
// The mirror field a box is also bound to ("M115"), empty when none.
QString EspejoDeCasilla(const QString& casilla);

// The register's company type for a company type (1 -> 5, 3 -> 4, 4 -> 6,
// 5 -> 7); any other type keeps `actual`.
int TipoRegistroDeEmpresa(int tipoEmpresa, int actual);
// The company type for the register's type (1, 2, 3, 8 -> 2; 4 -> 3; 5 -> 1;
// 6 -> 4; 7 -> 5); 0 or another value keeps `actual`.
int TipoEmpresaDeRegistro(int tipoRegistro, int actual);

// Overwrites in `g` what the companies window owns of the register row: the
// set code, the company code and the window's fields as `valor(FIELD)` gives
// them (the company's own fields of file 1), the register's type from the
// company type and the joined address.
void CopiarEmpresaARegistro(const std::function<QVariant(const QString& campo)>& valor,
                            const QString& baseDatos, TEmpresaGeneral& g);
// The window's fields taken from a register row (the NIF offer of a new
// company): field of file 1 and its value, in the window's order.
QList<QPair<QString, QVariant>> CamposDesdeRegistro(const TEmpresaGeneral& g, int tipoEmpresaActual);
