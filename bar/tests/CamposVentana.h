#pragma once
// What the widget tests of the bar's windows share: an entry field bound to
// a bar, and the user moving to a field and typing into it.

#include "controls/EntradaQt.h"
#include "controls/PanelesQt.h"
#include "controls/Tabla.h"

#include <QApplication>
#include <QTest>

namespace pruebas {

// An entry field of field `field` on bar `barra`, named `nombre` (the field's
// name when empty), captioned and placed.
inline TEntrada* CampoDeBarra(QWidget* padre, int barra, const QString& field, const QString& titulo,
                              TEntradaTipo tipo, QPoint posicion, const QString& nombre = {}) {
    auto* e = new TEntrada(padre);
    e->setObjectName(nombre.isEmpty() ? field : nombre);
    e->SetTitulo(titulo);
    e->SetTipo(tipo);
    e->Logica().Barra = barra;
    e->Logica().Field = field;
    e->move(posicion);
    return e;
}

// The four key fields of the lines of a period (file 10) on bar `barra`,
// one under the other from the top of the window's fields.
struct TClavesLineas {
    TEntrada *Ano, *Emp, *Per, *Lin;
};
inline TClavesLineas CamposClavesLineas(QWidget* padre, int barra) {
    auto campo = [&](const QString& field, const QString& titulo, TEntradaTipo tipo, int y) {
        return CampoDeBarra(padre, barra, field, titulo, tipo, {10, y});
    };
    return {campo("ANO", "Ejercicio", TEntradaTipo::Entero, 50), campo("EMP", "Empresa", TEntradaTipo::Entero, 78),
            campo("PER", "Periodo", TEntradaTipo::Texto, 106), campo("LIN", "Línea", TEntradaTipo::Entero, 134)};
}

// The focus on a field (the field asks for it after the current event), its
// text selected.
inline void Enfocar(TEntrada* e) {
    e->Foco();
    QApplication::processEvents();
    e->Edicion->selectAll();
}

// Typing into the focused edit and leaving it with Tab.
inline void TeclearYSalir(QWidget* edicion, const QString& texto) {
    QTest::keyClicks(edicion, texto);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

// The window shown and made the active one (false when it does not become
// active).
inline bool MostrarActiva(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// The rows of a grid as the user reads them: the cells' texts joined by "|".
inline QStringList FilasDeTabla(TTabla* t) {
    QStringList s;
    for (int f = 0; f < t->model()->rowCount(); ++f) {
        QStringList celdas;
        for (int c = 0; c < t->model()->columnCount(); ++c)
            celdas << t->TextoCelda(t->model()->index(f, c));
        s << celdas.join('|');
    }
    return s;
}

} // namespace pruebas
