#pragma once
// Small builders the report generator's windows share: a named button and a
// named control, so that tests and the program find them by name.

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QString>

namespace informes {

inline QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    return b;
}

template <typename W> W* control(QWidget* padre, const QString& nombre) {
    auto* w = new W(padre);
    w->setObjectName(nombre);
    return w;
}

// A named text entry of at most `largo` characters.
inline QLineEdit* entrada(QWidget* padre, const QString& nombre, int largo) {
    auto* e = control<QLineEdit>(padre, nombre);
    e->setMaxLength(largo);
    return e;
}

// A code field: what is typed turns upper case where it stands; `alCambiar`
// gets the text after each edit.
template <typename F> void codigoEnMayusculas(QLineEdit* e, F alCambiar) {
    QObject::connect(e, &QLineEdit::textEdited, e, [e, alCambiar](const QString& t) {
        const int c = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(c);
        alCambiar(t);
    });
}

// The grid of a definitions list: code and name, whole rows, bold.
inline QTableWidget* tablaInformes(QWidget* padre) {
    auto* t = control<QTableWidget>(padre, "Tabla1");
    t->setColumnCount(2);
    t->setHorizontalHeaderLabels({"Código", "Descripción"});
    t->setColumnWidth(0, 88);
    t->setColumnWidth(1, 436);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    return t;
}

} // namespace informes
