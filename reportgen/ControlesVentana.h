#pragma once
// Small builders the report generator's windows share: a named button and a
// named control, so that tests and the program find them by name.

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QPushButton>
#include <QTableWidget>
#include <QString>

#include "reportgen/DatosInforme.h"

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

// The data-file choice of an editor: empty, then the report's files.
inline QComboBox* comboFicheros(QWidget* padre, const QString& nombre, const QList<RFicheroInforme>& ficheros) {
    auto* c = control<QComboBox>(padre, nombre);
    c->addItem(QString(), 0);
    for (const RFicheroInforme& f : ficheros)
        c->addItem(f.NOM, f.FIC);
    return c;
}

// Captions and their controls into a grid: side by side in row `fila`, or
// one under the other from row `fila` (the next free row is returned).
inline int etiquetar(QGridLayout* g, QWidget* padre,
                     std::initializer_list<std::pair<const char*, QWidget*>> campos, int fila, bool enFila) {
    int k = 0;
    for (const auto& [t, w] : campos) {
        g->addWidget(new QLabel(QString::fromUtf8(t), padre), enFila ? fila : fila + k, enFila ? k * 2 : 0);
        g->addWidget(w, enFila ? fila : fila + k, enFila ? k * 2 + 1 : 1);
        ++k;
    }
    return enFila ? fila + 1 : fila + k;
}

// A scroll box of repeating lines added to `destino`; new lines go into the
// layout returned, above its closing stretch.
inline QVBoxLayout* contenedorLineas(QWidget* padre, const QString& nombre, QBoxLayout* destino) {
    auto* scroll = control<QScrollArea>(padre, nombre);
    auto* cont = new QWidget(scroll);
    auto* l = new QVBoxLayout(cont);
    l->addStretch();
    scroll->setWidget(cont);
    scroll->setWidgetResizable(true);
    destino->addWidget(scroll, 1);
    return l;
}

} // namespace informes
