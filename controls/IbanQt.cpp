#include "controls/IbanQt.h"

#include "controls/PanelesQt.h"

#include <QLabel>

TIban::TIban(QWidget* parent) : TPanelEntradaQt(parent), logica_(this) {
    Enlazar(logica_);
    Salida = new QLineEdit(this);
    Salida->setEnabled(false);
    Salida->setFocusPolicy(Qt::NoFocus);
    Refrescar();
}

void TIban::Refrescar() {
    TPanelEntradaQt::Refrescar();
    Salida->setText(logica_.TextoSalida());
    const bool error = !logica_.ErrorValor().isEmpty();
    QPalette p = Edicion->palette();
    if (error)
        p.setColor(QPalette::Text, QColor(200, 0, 0));
    Edicion->setPalette(p);
    setToolTip(logica_.ErrorValor());
}

void TIban::Disponer() {
    const TDisposicionIban d = logica_.Disponer(AnchoTitulo());
    Etiqueta->adjustSize();
    Etiqueta->move(d.Etiqueta);
    Edicion->setGeometry(d.Edicion);
    Salida->setGeometry(d.Salida);
    Salida->setVisible(d.Salida.width() > 0);
    setFixedSize(d.Panel);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(d.PuntosFuente);
    Salida->setFont(f);
    f.setBold(true);
    Edicion->setFont(f);
    Edicion->setFrame(!d.SinBorde);
    Salida->setFrame(!d.SinBorde);
    QFont fe = Etiqueta->font();
    fe.setPointSize(d.PuntosFuente);
    Etiqueta->setFont(fe);
}
