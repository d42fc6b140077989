/*
 * Shows the companies in a grid and passes the user's choice to logica_, which decides whether it
 * is accepted. The constructor reads the rows once and keeps each company's code as an integer in
 * the first column under Qt::UserRole; ElegirFila and showEvent read the code from there, not from
 * the cell text. The first time the window is shown, logica_.Activar() supplies the code to
 * preselect, with 0 meaning none. Closing goes through logica_.OnCerrar, which the constructor
 * sets and the Escape key also calls.
 */
#include "companies/VentanaSeleccionEmpresa.h"

#include "controls/EntradaQt.h"
#include "controls/PanelesQt.h"

#include "app/Mensajes.h"
#include "data/ErrorDatos.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The picture that clears the active company: a building crossed out.
QIcon IconoSinEmpresa() {
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(60, 60, 60));
    g.setBrush(QColor(200, 215, 235));
    g.drawRect(5, 4, 14, 17);
    g.setBrush(Qt::white);
    // Six windows: y takes 7, 11 and 15, x takes 8 and 13.
    for (int y = 7; y <= 15; y += 4)
        for (int x = 8; x <= 14; x += 5)
            g.drawRect(x, y, 2, 2);
    g.setPen(QPen(QColor(200, 30, 30), 2.5));
    g.drawLine(3, 21, 21, 3);
    return QIcon(p);
}

} // namespace

TF80::TF80(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("F80"));
    setWindowTitle(QString::fromUtf8("Selección de empresa"));
    auto* capa = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    Empresa = new TEntrada(this);
    Empresa->setObjectName(QStringLiteral("Empresa"));
    Empresa->SetTitulo(QStringLiteral("Empresa"));
    Empresa->SetTipo(TEntradaTipo::Entero);
    Empresa->SetLongitudEdit(5);
    Empresa->SetEdicionWidth(60);
    Empresa->SetTituloEsp(60);
    // A code of 0 counts as an empty field and chooses nothing, so clearing the field is not
    // treated as a refusal.
    Empresa->Logica().OnSalidaconCambio = [this](QObject*) {
        const int codigo = Empresa->Logica().Ve();
        if (codigo != 0 && !logica_.Elegir(codigo)) {
            // Refused: the code is typed again.
            Empresa->SetValor(QVariant());
            Empresa->Foco();
        }
    };
    // Enter leaves the code field as Tab does: the typed company is read.
    Empresa->Edicion->installEventFilter(this);
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setIcon(IconoSinEmpresa());
    Image1->setIconSize(QSize(24, 24));
    Image1->setAutoRaise(true);
    // Without focus a click here leaves the cursor where it was, and Tab goes past the picture.
    Image1->setFocusPolicy(Qt::NoFocus);
    Image1->setToolTip(QString::fromUtf8("Ninguna empresa activa"));
    connect(Image1, &QToolButton::clicked, this, [this] { logica_.Quitar(); });
    arriba->addWidget(Empresa);
    arriba->addStretch();
    arriba->addWidget(Image1);
    capa->addLayout(arriba);

    Tabla1 = new QTableWidget(this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    const QStringList titulos{QString::fromUtf8("Código"), QStringLiteral("Empresa"), QStringLiteral("N.I.F."),
                              QString::fromUtf8("Población"), QString::fromUtf8("Teléfonos")};
    // The widths add up to 847, which leaves 30 of the 877 pixels of sizeHint() for the frame and
    // a scroll bar. There must be one width per title, as the loop below indexes both with i.
    const int anchos[] = {51, 326, 94, 187, 189};
    Tabla1->setColumnCount(int(titulos.size()));
    Tabla1->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < titulos.size(); ++i)
        Tabla1->setColumnWidth(i, anchos[i]);
    Tabla1->verticalHeader()->hide();
    Tabla1->verticalHeader()->setDefaultSectionSize(20);
    Tabla1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabla1->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabla1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabla1->installEventFilter(this);
    connect(Tabla1, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) { ElegirFila(fila); });
    capa->addWidget(Tabla1);
    resize(sizeHint());

    // Declared outside the try block: when the read fails the user is told, the list stays empty
    // and the window opens with no rows.
    QList<TFilaEmpresa> filas;
    try {
        filas = LeerFilasEmpresas();
    } catch (const TErrorDatos& e) {
        Aviso(QStringLiteral("No se han podido leer las empresas"), QString::fromUtf8(e.what()));
    }
    Tabla1->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        const TFilaEmpresa& f = filas[i];
        const QString textos[] = {QString::number(f.COD), f.COMPLE, f.NIF, f.POB, f.TEL};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            if (c == 0) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // The number itself, read back with toInt(); the text beside it is for display.
                item->setData(Qt::UserRole, f.COD);
            }
            Tabla1->setItem(i, c, item);
        }
    }

    logica_.OnCerrar = [this] {
        // Later: the request comes from inside this window's own handlers.
        QTimer::singleShot(0, this, [this] {
            // Inside an MDI area the parent is the subwindow, and closing that takes the frame
            // away too. Elsewhere the window closes itself.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
                sub->close();
            else
                close();
        });
    };
}

void TF80::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Qt sends a show event again after a hide, so the flag keeps a later one from activating
    // again and overwriting what the user has typed or selected.
    if (primerPaso_)
        return;
    primerPaso_ = true;
    const int codigo = logica_.Activar();
    if (codigo != 0) {
        Empresa->SetValor(codigo);
        for (int i = 0; i < Tabla1->rowCount(); ++i)
            if (Tabla1->item(i, 0)->data(Qt::UserRole).toInt() == codigo)
                Tabla1->selectRow(i);
    }
    Empresa->Foco();
}

void TF80::ElegirFila(int fila) {
    // currentRow() is -1 when the grid has no current cell, so Enter on an empty grid ends here.
    if (fila < 0 || fila >= Tabla1->rowCount())
        return;
    logica_.Elegir(Tabla1->item(fila, 0)->data(Qt::UserRole).toInt());
}

void TF80::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Insert) {
        logica_.Insertar();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        logica_.OnCerrar();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Sees the keys before the field and the grid do; returning true keeps the key from them. Enter in
// the code field moves the focus to the grid, and that loss of focus is what makes the field
// report its change.
bool TF80::eventFilter(QObject* o, QEvent* e) {
    if (o == Empresa->Edicion && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Tabla1->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    if (o == Tabla1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            ElegirFila(Tabla1->currentRow());
            return true;
        }
        if (k->key() == Qt::Key_Insert) {
            logica_.Insertar();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
