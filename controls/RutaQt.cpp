#include "controls/RutaQt.h"
#include "controls/DialogoModal.h"

#include "controls/PanelesQt.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The folder picture of the button.
QIcon IconoCarpeta() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QColor(150, 110, 20));
    g.setBrush(QColor(240, 200, 80));
    g.drawRect(1, 3, 6, 3);
    g.drawRect(1, 5, 14, 9);
    return QIcon(p);
}

} // namespace

TVentanaRuta::TVentanaRuta(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Selección de carpeta"));
    resize(404, 473);
    auto* capa = new QVBoxLayout(this);
    modelo_ = new QFileSystemModel(this);
    modelo_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modelo_->setRootPath(QDir::rootPath());
    Carpetas = new QTreeView(this);
    Carpetas->setObjectName(QStringLiteral("Carpetas"));
    Carpetas->setModel(modelo_);
    for (int c = 1; c < modelo_->columnCount(); ++c)
        Carpetas->hideColumn(c);
    Carpetas->header()->hide();
    Carpetas->setCurrentIndex(modelo_->index(QDir::homePath()));
    // The folder the user goes to, by a click or with the keyboard (arrows,
    // typed letters), is the one taken.
    connect(Carpetas->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                RutaLeida = i.isValid() ? modelo_->filePath(i) : QString();
            });
    connect(Carpetas, &QTreeView::clicked, this, [this](const QModelIndex& i) { RutaLeida = modelo_->filePath(i); });
    capa->addWidget(Carpetas);
    auto* botones = new QDialogButtonBox(this);
    QPushButton* aceptar = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    aceptar->setDefault(true);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    capa->addWidget(botones);
}

bool TFormularioRuta::Execute(QWidget* parent) {
    TDialogoModal<TVentanaRuta> v(parent);
    const bool ok = v.exec() == QDialog::Accepted && v;
    if (ok)
        RutaLeida = v->RutaLeida;
    return ok;
}

TRuta::TRuta(QWidget* parent) : TPanelEntradaQt(parent), logica_(this) {
    Enlazar(logica_);
    Boton = new QToolButton(this);
    Boton->setObjectName(QStringLiteral("Boton"));
    Boton->setIcon(IconoCarpeta());
    Boton->setFocusPolicy(Qt::NoFocus);
    logica_.ElegirCarpeta = [this] {
        TFormularioRuta f;
        f.Execute(window());
        return f.RutaLeida;
    };
    logica_.ElegirArchivo = [this](const QString& filtro) {
        return QFileDialog::getOpenFileName(window(), QString(), logica_.Text(), filtro);
    };
    connect(Boton, &QToolButton::clicked, this, [this] { logica_.ClickenBoton(); });
    Refrescar();
}

void TRuta::Disponer() {
    const TDisposicionRuta d = logica_.Disponer();
    Etiqueta->adjustSize();
    Etiqueta->move(d.Etiqueta);
    Edicion->setGeometry(d.Edicion);
    Edicion->setVisible(d.Edicion.width() > 0);
    if (Boton) {
        Boton->setGeometry(d.Boton);
        Boton->setVisible(d.Boton.width() > 0);
    }
    setFixedSize(d.Panel);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(d.PuntosFuente);
    f.setBold(logica_.FuenteNegrita());
    Edicion->setFont(f);
    QFont fe = Etiqueta->font();
    fe.setPointSize(d.PuntosFuente);
    Etiqueta->setFont(fe);
}
