#include "controls/EntradaQt.h"

#include "controls/Calendario.h"
#include "controls/PausaVista.h"
#include "controls/PanelesQt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

QColor Color(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A field's drop-down makes its list the first time it opens it. A plain
// combo makes it at its first change of font, that is for every option
// field of every window, opened or not; this one hands its font to the
// list as it opens.
class TComboEntrada : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        if (!listaConFuente_) {
            listaConFuente_ = true;
            view()->window()->setFont(font());
        }
        QComboBox::showPopup();
    }

protected:
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::FontChange && !listaConFuente_) {
            QWidget::changeEvent(e);
            return;
        }
        QComboBox::changeEvent(e);
    }

private:
    bool listaConFuente_ = false;
};

// The requests of the fields for the focus, counted (the screen belongs to
// the GUI thread: one count per process); each window keeps its last one.
quint64 focosPedidos = 0;
constexpr char kUltimoFocoPedido[] = "qbxUltimoFocoPedido";

// A field is shown again on every change of its value: what has not
// changed is not set again (each font, palette or geometry set sends the
// widget and its children their change events and asks for a new layout).
void PonerFuente(QWidget* w, const QFont& f) {
    if (w->font() != f || w->font().resolveMask() != f.resolveMask())
        w->setFont(f);
}

// The colours given, each set in every group; the palette is set once, and
// not at all when it already holds them.
void PonerColores(QWidget* w, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colores) {
    const QPalette& actual = w->palette();
    bool puesto = true;
    for (const auto& [papel, color] : colores)
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QBrush& b = actual.brush(g, papel);
            puesto = puesto && actual.isBrushSet(g, papel) && b.style() == Qt::SolidPattern && b.color() == color;
        }
    if (puesto)
        return;
    QPalette p = actual;
    for (const auto& [papel, color] : colores)
        p.setColor(papel, color);
    w->setPalette(p);
}

void PonerColor(QWidget* w, QPalette::ColorRole papel, const QColor& color) { PonerColores(w, {{papel, color}}); }

// The whole text selected, unless it already is: selecting it again
// repaints the edit and the page under it.
void SeleccionarTodo(QLineEdit* e) {
    const qsizetype n = e->text().size();
    if (n == 0 || e->selectionStart() != 0 || e->selectionLength() != n || e->cursorPosition() != n)
        e->selectAll();
}

void PonerGeometria(QWidget* w, const QRect& r) {
    if (w->geometry() != r || !w->testAttribute(Qt::WA_Resized) || !w->testAttribute(Qt::WA_Moved))
        w->setGeometry(r);
}

// The calendar button's picture: a small sheet with a red top band, drawn
// once per process.
QIcon DibujarIconoCalendario() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QColor(90, 90, 90));
    g.setBrush(Qt::white);
    g.drawRect(1, 2, 13, 12);
    g.fillRect(2, 3, 12, 3, QColor(200, 40, 40));
    g.setPen(QColor(120, 120, 120));
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3)
            g.drawPoint(x, y);
    return QIcon(p);
}

QIcon IconoCalendario() {
    static const QIcon icono = DibujarIconoCalendario();
    return icono;
}

// Leaving for another window (a notice, another program) or for a pop-up
// does not end the visit of the field; coming back finds it still entered.
// The combo's own list takes the focus twice as it opens: first as a pop-up,
// then its view with an ordinary reason while the pop-up is already open;
// neither is an exit: the exit comes when the choice moves on. A field that
// gets the focus when its window opens is entered.
bool SalidaReal(Qt::FocusReason r) {
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !QApplication::activePopupWidget();
}
bool EntradaReal(Qt::FocusReason r) { return r != Qt::PopupFocusReason; }

// The widget Tab reaches from `desde` leaving `campo`, as Qt picks it: the
// next one in the focus chain that takes Tab, is shown and enabled, and
// passes the focus to no other.
QWidget* SiguienteConTab(QWidget* desde, const QWidget* campo) {
    for (QWidget* w = desde->nextInFocusChain(); w && w != desde; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() &&
            w->isEnabled() && !campo->isAncestorOf(w) && w->window() == desde->window())
            return w;
    return nullptr;
}

} // namespace

TEntrada::TEntrada(QWidget* parent) : QFrame(parent), logica_(this) {
    logica_.PonerEmisor(this);
    logica_.LocalizadorBarra = [this](int n) { return BuscarBarra(n); };
    setFrameShape(QFrame::NoFrame);
    setToolTipDuration(-1);

    Edicion = new TEditQBX(this);
    Edicion->setFrame(true);
    Edicion->installEventFilter(this);
    setFocusProxy(Edicion);

    Edicion->FiltroTeclas = [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Delete) {
            logica_.TeclaSuprimir(Edicion);
            return false;
        }
        const QChar c = CaracterTecleado(e);
        if (c.isNull())
            return false;
        // LongitudTecleo limits what is typed; a longer shown text (a grouped
        // amount, a long date) is never cut.
        const int longitud = logica_.LongitudTecleo();
        const int libres = longitud - int(Edicion->text().size() - Edicion->selectedText().size());
        if (c.unicode() != 8 && longitud > 0 && libres <= 0)
            return true;
        const QChar r = logica_.Tecla(c, Edicion);
        if (r.isNull())
            return true;
        if (r != c && r.unicode() != 8) {
            Edicion->insert(QString(r));
            return true;
        }
        return false;
    };
    connect(Edicion, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!sincronizando_)
            logica_.EdicionCambiada(t);
    });

    // While the bar reads or saves a record the field is shown once, at
    // the end; what acts on the edit itself shows it first.
    connect(&logica_, &TLogicaEntrada::VistaCambiada, this, [this] {
        if (!TPausaVista::Aplazar(this, [this] { Refrescar(); }))
            Refrescar();
    });
    connect(&logica_, &TLogicaEntrada::PideSeleccionarTodo, this, [this] {
        TPausaVista::MostrarAhora(this);
        SeleccionarTodo(Edicion);
    });
    connect(&logica_, &TLogicaEntrada::PideFoco, this, [this] {
        // Queued: the request may come while the focus is moving away. A
        // later request of a field of the same window overtakes it (a save
        // asks for its emptied key, and then the window reads the record
        // again and asks for its first box): the focus does not pass through
        // the fields between. Another window's request stands.
        const quint64 pedido = ++focosPedidos;
        window()->setProperty(kUltimoFocoPedido, QVariant::fromValue(pedido));
        QTimer::singleShot(0, this, [this, pedido] {
            const QVariant ultimo = window()->property(kUltimoFocoPedido);
            if (ultimo.isValid() && ultimo.toULongLong() != pedido)
                return;
            TPausaVista::MostrarAhora(this);
            QWidget* w = Interior();
            if (!w || !w->isVisible())
                return;
            if (w->hasFocus()) {
                // The field was left without losing the focus (its lookup
                // or a check run from it): it is entered again, so that its
                // next exit is read.
                dentro_ = true;
                logica_.Entrar();
            } else {
                w->setFocus(Qt::OtherFocusReason);
            }
            if (logica_.EsEdicion())
                SeleccionarTodo(Edicion);
        });
    });
    connect(&logica_, &TLogicaEntrada::PideSiguienteControl, this,
            [this] { QTimer::singleShot(0, this, &TEntrada::PasarAlSiguiente); });
    Edicion->setStyleSheet(QString());
    Refrescar();
}

TEntrada::~TEntrada() = default;

QLabel* TEntrada::CrearEtiqueta() {
    if (etiqueta_)
        return etiqueta_;
    etiqueta_ = new QLabel(this);
    etiqueta_->move(0, 3);
    // Beneath the control, as a caption made first would be.
    etiqueta_->lower();
    if (isVisible())
        etiqueta_->show();
    MostrarEtiqueta(logica_.Disponer(0).PuntosFuente);
    return etiqueta_;
}

// A caption asked for is placed as the field's layout has it.
QLabel* TEntrada::Etiqueta() {
    const bool nueva = !etiqueta_;
    QLabel* l = CrearEtiqueta();
    if (nueva && mostrada_ && !disposicionPendiente_ && !sincronizando_) {
        const TDisposicionEntrada d = mostrada_->Disposicion;
        sincronizando_ = true;
        Disponer(d);
        sincronizando_ = false;
    }
    DisponerPendiente();
    return l;
}

void TEntrada::MostrarEtiqueta(int puntosFuente) {
    if (etiqueta_->text() != logica_.Titulo())
        etiqueta_->setText(logica_.Titulo());
    QFont fe = etiqueta_->font();
    fe.setPointSize(puntosFuente);
    fe.setUnderline(logica_.EtiquetaSubrayada());
    fe.setBold(logica_.EtiquetaEnNegrita());
    PonerFuente(etiqueta_, fe);
    PonerColor(etiqueta_, QPalette::WindowText, Color(logica_.ColorEtiquetaActual()));
}

QComboBox* TEntrada::CrearCombo() {
    if (combo_)
        return combo_;
    combo_ = new TComboEntrada(this);
    combo_->hide();
    combo_->setEditable(false);
    combo_->setMaxVisibleItems(30);
    combo_->setFocusPolicy(Qt::StrongFocus);
    combo_->installEventFilter(this);
    connect(combo_, &QComboBox::activated, this, [this](int i) {
        if (!sincronizando_)
            logica_.ElegirEnCombo(i);
    });
    ParteNueva();
    return combo_;
}

QCheckBox* TEntrada::CrearCheck() {
    if (check_)
        return check_;
    check_ = new QCheckBox(this);
    check_->hide();
    check_->setFocusPolicy(logica_.StopenCheck ? Qt::TabFocus : Qt::NoFocus);
    check_->installEventFilter(this);
    connect(check_, &QCheckBox::clicked, this, [this](bool marcado) { logica_.PulsarCheck(marcado); });
    ParteNueva();
    return check_;
}

QToolButton* TEntrada::CrearBotonCal() {
    if (botonCal_)
        return botonCal_;
    botonCal_ = new QToolButton(this);
    botonCal_->hide();
    botonCal_->setAutoRaise(true);
    botonCal_->setIcon(IconoCalendario());
    botonCal_->setFocusPolicy(Qt::NoFocus);
    connect(botonCal_, &QToolButton::clicked, this, &TEntrada::AbrirCalendario);
    ParteNueva();
    return botonCal_;
}

// The new part takes the field's state and its place on the next showing.
void TEntrada::ParteNueva() {
    mostrada_.reset();
}

void TEntrada::CrearPartes() {
    switch (logica_.TipoEntrada()) {
    case TTipoEntrada::TeOpciones:
        CrearCombo();
        break;
    case TTipoEntrada::TeCheck:
        CrearCheck();
        break;
    case TTipoEntrada::TeFechaCalendar:
        CrearBotonCal();
        break;
    default:
        break;
    }
}

// A part asked for from outside is shown as the field is and placed: what
// reads its geometry reads the final one.
QComboBox* TEntrada::ComboBox() {
    QComboBox* c = CrearCombo();
    DisponerPendiente();
    return c;
}

QCheckBox* TEntrada::CheckBox() {
    QCheckBox* c = CrearCheck();
    DisponerPendiente();
    return c;
}

QToolButton* TEntrada::BotonCal() {
    QToolButton* b = CrearBotonCal();
    DisponerPendiente();
    return b;
}

QWidget* TEntrada::Interior() {
    switch (logica_.TipoEntrada()) {
    case TTipoEntrada::TeOpciones:
        return CrearCombo();
    case TTipoEntrada::TeCheck:
        return CrearCheck();
    default:
        return Edicion;
    }
}

TBarraControles* TEntrada::BuscarBarra(int numero) const { return buscador_.Buscar(this, numero); }

void TEntrada::SetTitulo(const QString& t) { logica_.SetTitulo(t); }
void TEntrada::SetTituloPos(TTituloPos p) { logica_.TituloPos = p; Refrescar(); }
void TEntrada::SetTituloEsp(int esp) { logica_.TituloEsp = esp; Refrescar(); }
void TEntrada::SetCentrarTitulo(bool c) { logica_.CentrarTitulo = c; Refrescar(); }
void TEntrada::SetEdicionWidth(int w) { logica_.EdicionWidth = w; Refrescar(); }
void TEntrada::SetComboWidth(int w) { logica_.ComboWidth = w; Refrescar(); }
void TEntrada::SetTamano(TTamano t) { logica_.Tamano = t; Refrescar(); }
void TEntrada::SetTipoEntrada(TTipoEntrada t) {
    logica_.SetTipoEntrada(t);
    CrearPartes();
    setFocusProxy(Interior() == check_ ? nullptr : Interior());
    if (check_)
        check_->setFocusPolicy(logica_.StopenCheck ? Qt::TabFocus : Qt::NoFocus);
    Refrescar();
}
void TEntrada::paintEvent(QPaintEvent* e) {
    if (frameShape() != QFrame::NoFrame)
        QFrame::paintEvent(e);
}

void TEntrada::SetTipo(TEntradaTipo t) { logica_.SetTipo(t); }
void TEntrada::SetLongitudEdit(int n) { logica_.LongitudEdit = n; Refrescar(); }
void TEntrada::SetMayusculas(bool m) { logica_.Mayusculas = m; Refrescar(); }
void TEntrada::SetItems(const QStringList& items, const QList<int>& valores) {
    logica_.Items = items;
    logica_.ValoresItems = valores;
    // A list shown takes its new rows at once, its value among them.
    if (logica_.TipoEntrada() == TTipoEntrada::TeOpciones && logica_.TabladeOpciones == 0)
        logica_.EntradaenCombo();
}

void TEntrada::Disponer(const TDisposicionEntrada& d) {
    const TTipoEntrada k = logica_.TipoEntrada();
    if (!etiqueta_ && !logica_.Titulo().isEmpty())
        CrearEtiqueta();
    if (etiqueta_) {
        if (!EtiquetaAjustada()) {
            if (etiqueta_->size() != etiqueta_->sizeHint())
                etiqueta_->adjustSize();
            etiquetaAjustada_ = {etiqueta_->text(), etiqueta_->font(), etiqueta_->size()};
        }
        if (etiqueta_->pos() != d.Etiqueta)
            etiqueta_->move(d.Etiqueta);
    }
    CrearPartes();
    Edicion->setVisible(logica_.EsEdicion());
    if (combo_)
        combo_->setVisible(k == TTipoEntrada::TeOpciones);
    if (check_)
        check_->setVisible(k == TTipoEntrada::TeCheck);
    if (botonCal_)
        botonCal_->setVisible(k == TTipoEntrada::TeFechaCalendar);
    PonerGeometria(Interior(), k == TTipoEntrada::TeCheck
                                   ? QRect(d.Control.x(), d.Control.y(), 20, std::max(d.Control.height(), 18))
                                   : d.Control);
    if (!d.Boton.isEmpty())
        PonerGeometria(CrearBotonCal(), d.Boton);
    if (minimumSize() != d.Panel || maximumSize() != d.Panel)
        setFixedSize(d.Panel);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(d.PuntosFuente);
    f.setBold(logica_.FuenteNegrita());
    PonerFuente(Edicion, f);
    // A combo given a font builds its list: a field that is not a combo
    // leaves its hidden combo alone (a change of kind shows the field again).
    if (combo_ && combo_ == Interior())
        PonerFuente(combo_, f);
    const bool marco = logica_.Tamano != TTamano::TaSuperpequeno;
    if (Edicion->hasFrame() != marco)
        Edicion->setFrame(marco);
}

TEntrada::TVistaMostrada TEntrada::VistaActual() const {
    TVistaMostrada v;
    v.Titulo = logica_.Titulo();
    v.Texto = logica_.TextoEdicion();
    v.Error = logica_.ErrorValor();
    v.Filas = logica_.FilasCombo();
    // The caption's width only places a caption centred above the control.
    const bool centrado = logica_.CentrarTitulo && logica_.TituloPos != TTituloPos::Izquierda;
    v.Disposicion =
        logica_.Disponer(centrado ? QFontMetrics(window()->font()).horizontalAdvance(v.Titulo) : 0);
    v.ColorEtiqueta = logica_.ColorEtiquetaActual();
    v.ColorCampo = logica_.ColorCampo();
    v.ColorFuente = logica_.ColorFuente();
    v.Indice = logica_.IndiceCombo();
    v.Alineacion = logica_.Alineacion();
    v.Tipo = logica_.TipoEntrada();
    v.Tamano = logica_.Tamano;
    v.Subrayada = logica_.EtiquetaSubrayada();
    v.EtiquetaNegrita = logica_.EtiquetaEnNegrita();
    v.FuenteNegrita = logica_.FuenteNegrita();
    v.Marcado = logica_.Marcado();
    v.PanelBlanco = logica_.PanelBlanco();
    v.Eco = logica_.EcoContrasena();
    return v;
}

// The widgets still show what they were given: the user may have typed,
// chosen or ticked since, and a font may have come from the window.
bool TEntrada::VistaAlDia(const TVistaMostrada& v) const {
    return mostrada_ && *mostrada_ == v && Edicion->text() == v.Texto &&
           (!combo_ || combo_->currentIndex() == v.Indice) && (!check_ || check_->isChecked() == v.Marcado) &&
           (disposicionPendiente_ || EtiquetaAjustada());
}

bool TEntrada::EtiquetaAjustada() const {
    if (!etiqueta_)
        return logica_.Titulo().isEmpty();
    const TEtiquetaAjustada& a = etiquetaAjustada_;
    return etiqueta_->size() == a.Tamano && etiqueta_->text() == a.Texto && etiqueta_->font() == a.Fuente;
}

void TEntrada::Refrescar() {
    CrearPartes();
    TVistaMostrada vista = VistaActual();
    if (VistaAlDia(vista))
        return;
    sincronizando_ = true;
    // Label: a caption to show is made when the field is laid out (or asked
    // for); an empty one only when asked for.
    if (!etiqueta_ && !logica_.Titulo().isEmpty() && testAttribute(Qt::WA_WState_Polished))
        CrearEtiqueta();
    if (etiqueta_)
        MostrarEtiqueta(vista.Disposicion.PuntosFuente);
    // Edit
    if (Edicion->text() != logica_.TextoEdicion()) {
        const int cursor = Edicion->cursorPosition();
        Edicion->setText(logica_.TextoEdicion());
        if (hasFocus())
            Edicion->setCursorPosition(cursor);
    }
    Edicion->SetAlineacion(logica_.Alineacion());
    const QLineEdit::EchoMode eco = logica_.EcoContrasena() ? QLineEdit::Password : QLineEdit::Normal;
    if (Edicion->echoMode() != eco)
        Edicion->setEchoMode(eco);
    const bool error = !logica_.ErrorValor().isEmpty();
    const QColor fondo = Color(logica_.ColorCampo());
    const QColor tinta = error ? QColor(200, 0, 0) : Color(logica_.ColorFuente());
    // The combo takes the colours while it is the field's control (a change
    // of kind shows the field again): a hidden combo passes every palette
    // change on to its list and its parts.
    for (QWidget* w : {static_cast<QWidget*>(Edicion), static_cast<QWidget*>(combo_)})
        if (w && (w == Edicion || w == Interior())) {
            PonerColores(w, {{QPalette::Base, fondo}, {QPalette::Text, tinta}});
        }
    const QString ayuda = error ? logica_.ErrorValor() : QString();
    if (toolTip() != ayuda)
        setToolTip(ayuda);
    // Combo
    if (combo_) {
        const QStringList& filas = logica_.FilasCombo();
        bool mismas = combo_->count() == filas.size();
        for (int i = 0; mismas && i < filas.size(); ++i)
            mismas = combo_->itemText(i) == filas[i];
        if (!mismas) {
            combo_->clear();
            combo_->addItems(filas);
        }
        if (combo_->currentIndex() != logica_.IndiceCombo())
            combo_->setCurrentIndex(logica_.IndiceCombo());
    }
    // Check box
    if (check_ && check_->isChecked() != logica_.Marcado())
        check_->setChecked(logica_.Marcado());
    // Panel
    if (autoFillBackground() != logica_.PanelBlanco())
        setAutoFillBackground(logica_.PanelBlanco());
    if (logica_.PanelBlanco())
        PonerColor(this, QPalette::Window, Qt::white);
    // A new text or colour leaves the field's layout as it was. A field
    // not yet polished takes its size now and lays its parts out once, on
    // its polish (a window sets many properties of each field as it builds
    // it).
    const bool mismaDisposicion = mostrada_ && mostrada_->Disposicion == vista.Disposicion &&
                                  mostrada_->Tipo == vista.Tipo && mostrada_->Tamano == vista.Tamano &&
                                  mostrada_->FuenteNegrita == vista.FuenteNegrita && EtiquetaAjustada();
    if (disposicionPendiente_ || !mismaDisposicion) {
        if (testAttribute(Qt::WA_WState_Polished)) {
            disposicionPendiente_ = false;
            Disponer(vista.Disposicion);
        } else {
            disposicionPendiente_ = true;
            const QSize panel = vista.Disposicion.Panel;
            if (minimumSize() != panel || maximumSize() != panel)
                setFixedSize(panel);
        }
    }
    mostrada_ = std::move(vista);
    sincronizando_ = false;
}

// A part made since the field was last shown is shown first.
void TEntrada::DisponerPendiente() {
    if (!mostrada_ && !sincronizando_)
        Refrescar();
    if (!disposicionPendiente_ || !mostrada_)
        return;
    disposicionPendiente_ = false;
    sincronizando_ = true;
    const TDisposicionEntrada d = mostrada_->Disposicion;
    Disponer(d);
    sincronizando_ = false;
}

bool TEntrada::event(QEvent* e) {
    if (e->type() == QEvent::Polish) {
        // Whatever waits to be shown is shown first (a read paused).
        TPausaVista::MostrarAhora(this);
        DisponerPendiente();
    }
    return QFrame::event(e);
}

bool TEntrada::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        auto* fe = static_cast<QFocusEvent*>(e);
        if (EntradaReal(fe->reason()) && !dentro_) {
            dentro_ = true;
            logica_.Entrar();
        }
    } else if (e->type() == QEvent::FocusOut) {
        auto* fe = static_cast<QFocusEvent*>(e);
        if (SalidaReal(fe->reason()) && dentro_) {
            dentro_ = false;
            // Qt has chosen where Tab goes before the exit runs: a field the
            // exit shows (or enables) on the way takes the Tab instead.
            const bool tab = fe->reason() == Qt::TabFocusReason;
            QWidget* const destino = QApplication::focusWidget();
            const QPointer<QWidget> previsto = tab ? SiguienteConTab(Interior(), this) : nullptr;
            const QPointer<TEntrada> sigue(this);
            logica_.Salir();
            if (sigue && tab && previsto && previsto == destino &&
                QApplication::focusWidget() == destino)
                if (QWidget* ahora = SiguienteConTab(Interior(), this); ahora && ahora != destino)
                    ahora->setFocus(Qt::TabFocusReason);
        }
    } else if (e->type() == QEvent::Wheel && combo_ && o == combo_ && !combo_->hasFocus()) {
        // A choice is read as it is made: the wheel passing over a list the
        // user is not in chooses nothing.
        return true;
    } else if (e->type() == QEvent::KeyPress && combo_ && o == combo_) {
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backspace) {
            combo_->setCurrentIndex(0);
            logica_.ElegirEnCombo(0);
            return true;
        }
    }
    return QFrame::eventFilter(o, e);
}

void TEntrada::Foco() { logica_.Foco(); }

void TEntrada::SetPosicionar(int posicion) {
    if (posicion == 0 || !logica_.EsEdicion())
        return;
    Edicion->setFocus(Qt::OtherFocusReason);
    Edicion->setSelection(posicion - 1, 1);
}

void TEntrada::Pintar() { logica_.Pintar(); }

void TEntrada::EjecutarSalida() {
    if (!dentro_)
        return;
    dentro_ = false;
    logica_.Salir();
}

void TEntrada::PasarAlSiguiente() {
    QWidget* desde = Interior();
    QWidget* w = desde->nextInFocusChain();
    while (w && w != desde) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !isAncestorOf(w) &&
            w->window() == window()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        w = w->nextInFocusChain();
    }
}

void TEntrada::AbrirCalendario() {
    TFormularioCalendario c;
    const QRect pantalla = screen() ? screen()->geometry() : QRect(0, 0, 1280, 800);
    QToolButton* b = CrearBotonCal();
    const QPoint p = PosicionCalendario(b->mapToGlobal(b->rect().bottomRight()), pantalla.size());
    c.Left = p.x();
    c.Top = p.y();
    c.Fecha = logica_.Vf() == 0 ? QString() : TextoEditableFecha(logica_.Vf());
    if (c.Execute())
        logica_.FechaCalendario(c.Fecha);
}
