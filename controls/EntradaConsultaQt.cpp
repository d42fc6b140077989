#include "controls/EntradaConsultaQt.h"

#include "controls/EntradaQt.h"
#include "controls/PanelesQt.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

TEntradaConsulta::TEntradaConsulta(TAccesoDatos& acceso, QWidget* parent) : QFrame(parent) {
    Entrada = new TEntrada(this);
    logica_ = std::make_unique<TLogicaEntradaConsulta>(Entrada->Logica(), acceso);
    Entrada->Logica().PonerEmisor(this);
    logica_->EnVentanaModal = [this] { return window()->isModal(); };
    Boton = new QToolButton(this);
    Boton->setText(QStringLiteral(".. F12"));
    Boton->setFocusPolicy(Qt::NoFocus);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(6);
    f.setBold(true);
    Boton->setFont(f);
    Boton->setStyleSheet(QStringLiteral("color: rgb(153,51,51);"));
    Salida = new QLineEdit(this);
    Salida->setEnabled(false);
    connect(Boton, &QToolButton::clicked, this, [this] {
        Entrada->EjecutarSalida();
        logica_->ClickenBoton();
    });
    connect(logica_.get(), &TLogicaEntradaConsulta::SalidaCambiada, this,
            [this] { Salida->setText(logica_->ValorSalida()); });
    Entrada->installEventFilter(this);
    for (QWidget* w : Entrada->findChildren<QWidget*>())
        w->installEventFilter(this);
    disponer();
}

TEntradaConsulta::~TEntradaConsulta() = default;

void TEntradaConsulta::SetAnchuras(int entrada, int salida) {
    Entrada->SetEdicionWidth(entrada == 1 ? 0 : entrada);
    anchoSalida_ = salida == 1 ? 0 : salida;
    disponer();
}

void TEntradaConsulta::disponer() {
    Entrada->adjustSize();
    const int alto = Entrada->height();
    Entrada->move(0, 0);
    // The button and the description stand level with the code's edit
    // (below its caption when the caption is above).
    const int y = Entrada->Edicion ? Entrada->Edicion->geometry().y() : 0;
    Boton->setGeometry(Entrada->width() + 1, y, 30, 21);
    Salida->setGeometry(Entrada->width() + 32, y, anchoSalida_, 21);
    Salida->setVisible(anchoSalida_ > 0);
    setFixedSize(Entrada->width() + 32 + anchoSalida_ + 3, std::max(alto, y + 21));
}

bool TEntradaConsulta::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12) {
        Entrada->EjecutarSalida();
        logica_->ClickenBoton();
        return true;
    }
    return QFrame::eventFilter(o, e);
}
