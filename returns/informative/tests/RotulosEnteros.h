#pragma once
// What the window tests of the informative returns check of their layout:
// no field shown lies over another, every caption and every choice of a
// list shown is drawn whole, neither cut by a field or panel narrower than
// it nor by the edge of the window, and every title of a grid's columns
// fits in its column with the grid's columns all inside the grid.

#include "controls/EntradaQt.h"
#include "controls/Tabla.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>

namespace pruebas {

// The pairs "a/b" of fields under `raiz` shown side by side in one panel
// that lie over each other.
inline QStringList CamposSolapados(const QWidget* raiz) {
    QStringList r;
    const QWidget* ventana = raiz->window();
    const QList<TEntrada*> campos = raiz->findChildren<TEntrada*>();
    for (qsizetype i = 0; i < campos.size(); ++i)
        for (qsizetype j = i + 1; j < campos.size(); ++j) {
            const TEntrada* a = campos[i];
            const TEntrada* b = campos[j];
            if (a->isVisibleTo(ventana) && b->isVisibleTo(ventana) && a->parentWidget() == b->parentWidget() &&
                a->geometry().intersects(b->geometry()))
                r << a->objectName() + "/" + b->objectName();
        }
    return r;
}

// The rectangle of `w` its ancestors let show, in the window's coordinates.
inline QRect ParteVisible(const QWidget* w) {
    const QWidget* ventana = w->window();
    QRect r(w->mapTo(ventana, QPoint(0, 0)), w->size());
    for (const QWidget* a = w->parentWidget(); a && a != ventana; a = a->parentWidget())
        r &= QRect(a->mapTo(ventana, QPoint(0, 0)), a->size());
    return r & ventana->rect();
}

// The captions under `raiz` shown on screen whose text is not drawn whole:
// "name: text" each (the name of the field whose caption it is, else the
// label's).
inline QStringList RotulosCortados(const QWidget* raiz) {
    QStringList r;
    const QWidget* ventana = raiz->window();
    for (const QLabel* l : raiz->findChildren<QLabel*>()) {
        const QString texto = l->text();
        if (texto.trimmed().isEmpty() || !l->isVisibleTo(ventana) || l->wordWrap())
            continue;
        // Where the label draws its text (its trailing blanks show nothing);
        // measured as enabled, a disabled caption drawn the same.
        QString dibujado = texto;
        while (dibujado.endsWith(QLatin1Char(' ')))
            dibujado.chop(1);
        const QRect dibujo = l->style()->itemTextRect(l->fontMetrics(), l->contentsRect(), int(l->alignment()),
                                                      true, dibujado);
        const QRect enVentana(l->mapTo(ventana, dibujo.topLeft()), dibujo.size());
        if (!ParteVisible(l).contains(enVentana)) {
            const QString nombre = l->objectName().isEmpty() && l->parentWidget() ? l->parentWidget()->objectName()
                                                                                  : l->objectName();
            r << nombre + ": " + texto;
        }
    }
    return r;
}

// The choices shown in the lists under `raiz` that do not fit in their
// list's box.
inline QStringList OpcionesCortadas(const QWidget* raiz) {
    QStringList r;
    const QWidget* ventana = raiz->window();
    for (const QComboBox* c : raiz->findChildren<QComboBox*>()) {
        if (c->currentText().isEmpty() || !c->isVisibleTo(ventana))
            continue;
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        o.currentText = c->currentText();
        const QRect caja = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        if (c->fontMetrics().horizontalAdvance(c->currentText()) > caja.width() ||
            ParteVisible(c).width() < c->width())
            r << c->currentText();
    }
    return r;
}

// The titles of the grid's columns that do not fit in their column, and
// "fuera de la tabla" when the columns together do not fit in the grid.
inline QStringList TitulosCortados(const QTableView* tabla) {
    QStringList r;
    const QHeaderView* h = tabla->horizontalHeader();
    if (!tabla->model())
        return {"sin columnas"};
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c) && h->sectionSize(c) < h->sectionSizeHint(c))
            r << tabla->model()->headerData(c, Qt::Horizontal).toString();
    if (h->length() > tabla->viewport()->width())
        r << "fuera de la tabla";
    return r;
}

} // namespace pruebas

namespace pruebas {

// The texts of the grid's cells shown that are wider than their column
// (drawn in bold, as the row on screen is, with the margins of a cell):
// "row,column: text" each.
inline QStringList CeldasCortadas(TTabla* tabla) {
    QStringList r;
    const QAbstractItemModel* m = tabla->model();
    const QHeaderView* h = tabla->horizontalHeader();
    if (!m)
        return {"sin modelo"};
    QFont negrita = tabla->font();
    negrita.setBold(true);
    const QFontMetrics fm(negrita);
    const int margen = 2 * (tabla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tabla) + 1);
    for (int f = 0; f < m->rowCount(); ++f)
        for (int c = 0; c < m->columnCount(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            const QString texto = tabla->TextoCelda(m->index(f, c));
            if (!texto.isEmpty() && fm.horizontalAdvance(texto) + margen > h->sectionSize(c))
                r << QStringLiteral("%1,%2: %3").arg(f).arg(c).arg(texto);
        }
    return r;
}

} // namespace pruebas
