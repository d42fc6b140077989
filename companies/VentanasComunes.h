#pragma once
// What the windows of the common set's files share: their data grid, the
// widths of its columns once the bar has given it its rows, and the modal
// show with the application's colour scheme.

#include "app/Aplicacion.h"
#include "controls/Tabla.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <initializer_list>

// The window's data grid "Tabla1" at its place, as tall as the window
// makes it: its titles sort and search through the bar, its cells show
// their display codes.
inline TTabla* TablaDatos(QWidget* padre, const QRect& sitio) {
    auto* t = new TTabla(padre);
    t->setObjectName(QStringLiteral("Tabla1"));
    t->setMinimumHeight(0);
    t->setMaximumHeight(QWIDGETSIZE_MAX);
    t->setGeometry(sitio);
    return t;
}

inline void AnchosColumnas(QTableView* tabla, std::initializer_list<int> anchos) {
    if (!tabla->model())
        return;
    // A column is never narrower than its whole title ("Código", not "Có…").
    const QHeaderView* cabecera = tabla->horizontalHeader();
    int c = 0;
    for (int a : anchos)
        if (c < tabla->model()->columnCount()) {
            tabla->setColumnWidth(c, std::max(a, cabecera->sectionSizeHint(c)));
            ++c;
        }
}

inline bool EjecutarDialogo(QDialog& ventana) {
    if (TAplicacion* a = ObtenerAplicacion())
        a->PintarCampos(&ventana);
    return ventana.exec() == QDialog::Accepted;
}
