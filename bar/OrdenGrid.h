#pragma once
// Sorting and searching a bar's grid: a click on a column title sorts by it
// (or by the columns of its multi-column item), a second click on the sort
// column of a master window asks for a text and finds the first row that
// begins with it, or with a leading "*" the next record whose column
// contains it (BuscarSiguiente). Every value travels bound.

#include "data/Condiciones.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class TLogicaBarra;
class TFormularioBusqueda;

// The columns (0-based) a click on `columna` orders by under the item list
// "2(2,0)-3(3,2,0)"; the column alone when no item starts with it.
QList<int> ColumnasOrdenMultiple(const QString& ordenMultiple, int columna);

class TOrdenGrid {
public:
    explicit TOrdenGrid(TLogicaBarra& barra);

    QString OrdenMultiple;
    // The lookup window's own filter: the contains-search keeps to it.
    QList<TCondicion> FiltroConsulta;
    bool OrdenDescendenteColumnaF12 = false;
    QString BusquedaEncontrada;
    QString BusquedaParcial;
    // The grid was moved to another column by the user (CambioColumna).
    bool CambioColumna = false;
    // Puts the grid's cursor on a row (the window's grid); the row found
    // is also kept in FilaSituada.
    std::function<void(int fila)> Situar;
    int FilaSituada = -1;

    // A click on the title of grid column `columna` (0-based).
    void ClickenTitulo(int columna, bool noActivarGrid = false);
    // The next record after BusquedaEncontrada whose `campo` contains
    // `parcial` (upper case); true when one was found.
    bool BuscarSiguiente(const QString& campo, const QString& encontrada, const QString& parcial);

private:
    void ordenar(int columna, bool noActivarGrid);
    void buscar(int columna);
    void situar(int fila);
    TLogicaBarra& barra_;
    bool descendenteBase_;
};
