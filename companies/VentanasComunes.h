#pragma once
// What the modal windows of the common set's files share: the widths of
// their grid's columns once the bar has given it its rows, and the modal
// show with the application's colour scheme.

#include "app/Aplicacion.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QTableView>

#include <initializer_list>

inline void AnchosColumnas(QTableView* tabla, std::initializer_list<int> anchos) {
    if (!tabla->model())
        return;
    int c = 0;
    for (int a : anchos)
        if (c < tabla->model()->columnCount())
            tabla->setColumnWidth(c++, a);
}

inline bool EjecutarDialogo(QDialog& ventana) {
    if (TAplicacion* a = ObtenerAplicacion())
        a->PintarCampos(&ventana);
    return ventana.exec() == QDialog::Accepted;
}
