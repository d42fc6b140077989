#include "controls/PanelEntradaQt.h"

#include "controls/PanelesQt.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

QColor ColorQt(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

TPanelEntradaQt::TPanelEntradaQt(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    Etiqueta = new QLabel(this);
    Edicion = new TEditQBX(this);
    setFocusProxy(Edicion);
}

void TPanelEntradaQt::Enlazar(TLogicaPanelEntrada& logica) {
    logica_ = &logica;
    logica_->PonerEmisor(this);
    logica_->LocalizadorBarra = [this](int n) { return BuscarBarra(n); };
    Edicion->installEventFilter(this);
    Edicion->FiltroTeclas = [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Delete) {
            logica_->TeclaSuprimir();
            return false;
        }
        const QChar c = CaracterTecleado(e);
        if (c.isNull())
            return false;
        const int libres = logica_->LongitudEdit - int(Edicion->text().size() - Edicion->selectedText().size());
        if (c.unicode() != 8 && libres <= 0)
            return true;
        if (!logica_->Tecla(c))
            return true;
        if (logica_->Mayusculas && c.isLower()) {
            Edicion->insert(QString(c.toUpper()));
            return true;
        }
        return false;
    };
    connect(Edicion, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!sincronizando_)
            logica_->EdicionCambiada(t);
    });
    connect(logica_, &TLogicaPanelEntrada::VistaCambiada, this, &TPanelEntradaQt::Refrescar);
    connect(logica_, &TLogicaPanelEntrada::PideSeleccionarTodo, this, [this] { Edicion->selectAll(); });
    connect(logica_, &TLogicaPanelEntrada::PideFoco, this, [this] {
        // Queued: the request may come while the focus is moving away.
        QTimer::singleShot(0, this, [this] {
            if (!Edicion->isVisible())
                return;
            if (Edicion->hasFocus())
                logica_->Entrar();
            else
                Edicion->setFocus(Qt::OtherFocusReason);
            Edicion->selectAll();
        });
    });
    connect(logica_, &TLogicaPanelEntrada::PideSiguienteControl, this,
            [this] { QTimer::singleShot(0, this, &TPanelEntradaQt::MoverAlSiguiente); });
}

TBarraControles* TPanelEntradaQt::BuscarBarra(int numero) const { return buscador_.Buscar(this, numero); }

int TPanelEntradaQt::AnchoTitulo() const {
    return QFontMetrics(window()->font()).horizontalAdvance(logica_->Titulo());
}

void TPanelEntradaQt::Refrescar() {
    sincronizando_ = true;
    Etiqueta->setText(logica_->Titulo());
    QFont fe = Etiqueta->font();
    fe.setUnderline(logica_->EtiquetaSubrayada());
    fe.setBold(logica_->EtiquetaEnNegrita());
    Etiqueta->setFont(fe);
    QPalette pe = Etiqueta->palette();
    pe.setColor(QPalette::WindowText, ColorQt(logica_->ColorEtiquetaActual()));
    Etiqueta->setPalette(pe);
    if (Edicion->text() != logica_->TextoEdicion())
        Edicion->setText(logica_->TextoEdicion());
    QPalette p = Edicion->palette();
    p.setColor(QPalette::Base, ColorQt(logica_->ColorCampo()));
    p.setColor(QPalette::Text, ColorQt(logica_->ColorFuente()));
    Edicion->setPalette(p);
    setAutoFillBackground(logica_->PanelBlanco());
    if (logica_->PanelBlanco()) {
        QPalette pp = palette();
        pp.setColor(QPalette::Window, Qt::white);
        setPalette(pp);
    }
    Disponer();
    sincronizando_ = false;
}

bool TPanelEntradaQt::eventFilter(QObject* o, QEvent* e) {
    if (o == Edicion && e->type() == QEvent::FocusIn) {
        const auto r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::PopupFocusReason && !dentro_) {
            dentro_ = true;
            logica_->Entrar();
        }
    } else if (o == Edicion && e->type() == QEvent::FocusOut) {
        const auto r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && dentro_) {
            dentro_ = false;
            logica_->Salir();
        }
    }
    return QFrame::eventFilter(o, e);
}

void TPanelEntradaQt::SetPosicionar(int posicion) {
    if (posicion == 0)
        return;
    Edicion->setFocus(Qt::OtherFocusReason);
    Edicion->setSelection(posicion - 1, 1);
}

void TPanelEntradaQt::MoverAlSiguiente() {
    QWidget* w = Edicion->nextInFocusChain();
    while (w && w != Edicion) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !isAncestorOf(w) &&
            w->window() == window()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        w = w->nextInFocusChain();
    }
}
