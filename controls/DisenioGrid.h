#pragma once
// The design rules of a grid (its DisenioGrid text), without widgets: the
// colour, bold, italic and picture of a column, of a cell by its own value,
// or of a whole row by the value of one of its columns.
//
// The text is a comma list of rules "<column>,<kind>(<parameters>)". The
// kind has two letters: the effect (C colour, B bold, I italic, G picture)
// and the scope (C the whole column, V the cell when its value matches, F
// the whole row when the rule's column matches). CC takes a colour (a name
// such as clRed, or a number), GC a picture index, BC and IC nothing; the V
// and F scopes take a comma list of "value-colour", "value-picture" or
// "value-text" items. For example 3,CV(S-clRed,N-clGreen) paints a cell of
// column 3 holding S red and one holding N green.
//
// A rule whose column, colour or picture index does not read is left out:
// a wrong design never stops the grid from drawing.

#include "app/Aplicacion.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

struct TReglaDisenio {
    int Columna = 0;
    QString Tipo; // effect and scope, "CV"
    QStringList Valor;
    QList<TColor> Color;
    QList<int> Imagen;
};
using TDisenioGrid = QList<TReglaDisenio>;

TDisenioGrid ActualizarVariablesDisenioGrid(const QString& texto);

// How one cell is drawn under the rules.
struct TAspectoCelda {
    std::optional<TColor> Fondo;
    std::optional<TColor> Texto;
    bool Negrita = false;
    bool Cursiva = false;
    int Imagen = -1; // a picture instead of the text
};

// The look of the cell of column `columna`; `valor(c)` is the stored value
// of column c in the cell's row. A text matches a rule value exactly
// (trailing blanks aside; an empty or null text matches an empty value), a
// whole number as a whole number, a real read in the Spanish format; other
// values never match.
TAspectoCelda AspectoCelda(const TDisenioGrid& reglas, int columna,
                           const std::function<QVariant(int columna)>& valor);
