#include "bar/BarraQt.h"

#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/MemoriaQt.h"
#include "controls/VentanasBusqueda.h"

#include "bar/ModeloGrid.h"
#include "bar/ModeloLineas.h"
#include "bar/OrdenGrid.h"

#include "common/BusquedasReferencia.h"
#include "controls/CodigosGrid.h"
#include "controls/PausaVista.h"
#include "controls/Tabla.h"
#include "data/Moneda.h"

#include <QPointer>
#include <QAbstractItemView>
#include <QApplication>
#include <QTabWidget>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPolygonF>
#include <QToolButton>

namespace {

// The short word drawn on a button whose picture is not one of the drawn
// ones: what the button does, read from its resource (the program's bitmaps
// are not shipped).
QString PalabraDeRecurso(const QString& recurso, const QString& icono) {
    static const std::pair<const char*, const char*> palabras[] = {
        {"BAR5", "Pant"},  {"BAR6", "PDF"},   {"BAR7", "XML"},   {"BAR8", "Proc"},  {"BAR12", "Busc"},
        {"BAR14", "Doc"},  {"BAR16", "Stop"}, {"BAR17", "Hoja"}, {"BAR21", "AEAT"}, {"BAR22", "INEM"},
        {"BAR23", "Web"},  {"BAR25", "Prog"}, {"BAR26", "Zip"},  {"BAR27", "Acc"},  {"BAR28", "Der"},
        {"BAR29", "Mail"}, {"BAR30", "Doc"},  {"BAR31", "Etiq"}, {"BAR32", "Cons"}, {"BAR33", "RED"},
        {"BAR35", "SPEE"}, {"BAR37", "Herr"}, {"BAR49", "AEAT"},
    };
    for (const auto& [r, palabra] : palabras)
        if (recurso == QLatin1String(r))
            return QString::fromLatin1(palabra);
    return icono.left(4);
}

// The picture of a button, drawn: a floppy disk to save, a red cross to
// delete, a blank page to start anew, a listed page to print, arrows to move,
// and otherwise a tile with a short word.
QIcon DibujarGlifo(const QString& icono) {
    QPixmap p(28, 28);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QString recurso = RecursoDeIcono(icono);
    const QColor tinta(30, 50, 90);
    auto pagina = [&] {
        g.setPen(QPen(QColor(96, 120, 160), 1.5));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(6.5, 3.5, 15, 21));
    };
    auto flecha = [&](bool izquierda, bool vertical) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(40, 110, 60));
        QPolygonF t;
        if (vertical)
            t << QPointF(6, izquierda ? 18 : 10) << QPointF(22, izquierda ? 18 : 10)
              << QPointF(14, izquierda ? 8 : 20);
        else
            t << QPointF(izquierda ? 18 : 10, 6) << QPointF(izquierda ? 18 : 10, 22)
              << QPointF(izquierda ? 8 : 20, 14);
        g.drawPolygon(t);
    };
    if (recurso == QLatin1String("BAR15")) { // save
        g.setPen(QPen(tinta, 1.5));
        g.setBrush(QColor(70, 110, 180));
        g.drawRoundedRect(QRectF(4.5, 4.5, 19, 19), 2, 2);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(8.5, 4.5, 11, 7));
        g.setBrush(QColor(200, 210, 230));
        g.drawRect(QRectF(8.5, 15.5, 11, 8));
    } else if (recurso == QLatin1String("BAR2")) { // delete
        g.setPen(QPen(QColor(190, 40, 40), 3.5, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(8, 8), QPointF(20, 20));
        g.drawLine(QPointF(20, 8), QPointF(8, 20));
    } else if (recurso == QLatin1String("BAR3")) { // new
        pagina();
        g.setPen(QPen(QColor(40, 110, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(14, 9), QPointF(14, 19));
        g.drawLine(QPointF(9, 14), QPointF(19, 14));
    } else if (recurso == QLatin1String("BAR4")) { // list
        pagina();
        g.setPen(QPen(tinta, 1.2));
        for (int y = 8; y <= 20; y += 3)
            g.drawLine(QPointF(9, y), QPointF(19, y));
    } else if (recurso == QLatin1String("BAR9") || recurso == QLatin1String("BAR10")) {
        flecha(recurso == QLatin1String("BAR9"), false);
    } else if (recurso == QLatin1String("BAR13") || recurso == QLatin1String("BAR11")) {
        flecha(recurso == QLatin1String("BAR13"), true);
    } else if (recurso == QLatin1String("BAR36")) { // help
        g.setPen(QPen(tinta, 1.5));
        g.setBrush(QColor(255, 236, 150));
        g.drawEllipse(QRectF(4.5, 4.5, 19, 19));
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(14);
        f.setBold(true);
        g.setFont(f);
        g.drawText(QRectF(4, 4, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
    } else {
        g.setBrush(QColor(226, 234, 246));
        g.setPen(QColor(96, 120, 160));
        g.drawRoundedRect(QRectF(1.5, 1.5, 25, 25), 4, 4);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(9);
        f.setBold(true);
        g.setFont(f);
        g.setPen(tinta);
        g.drawText(QRectF(1, 1, 26, 26), Qt::AlignCenter, PalabraDeRecurso(recurso, icono));
    }
    return QIcon(p);
}

// The glyph of an icon name, drawn once per process: the bar refreshes its
// buttons on every change of state.
QIcon Glifo(const QString& icono) {
    static QHash<QString, QIcon> dibujados;
    auto it = dibujados.constFind(icono);
    if (it != dibujados.constEnd())
        return *it;
    return *dibujados.insert(icono, DibujarGlifo(icono));
}

bool DentroDe(const QObject* o, const QWidget* ventana) {
    for (auto* w = qobject_cast<const QWidget*>(o); w; w = w->parentWidget())
        if (w == ventana)
            return true;
    return false;
}

// Whether o lies inside a control of kind C of the window.
template <typename C> bool DentroDeControl(const QObject* o, const QWidget* ventana) {
    for (auto* w = qobject_cast<const QWidget*>(o); w && w != ventana; w = w->parentWidget())
        if (qobject_cast<const C*>(w))
            return true;
    return false;
}

// Keys the focused control keeps for itself: every key of a pop-up (a
// combo's list closes with Esc, chooses with Enter; the list may already be
// hidden by the Esc when the key reaches its view), F12 in a code field (its
// lookup), Enter and F12 in a rich memo (a new line, the text properties).
bool TeclaDelControl(const QObject* o, const QKeyEvent* k, const QWidget* ventana) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (QApplication::activePopupWidget() || (w && w->window()->windowType() == Qt::Popup))
        return true;
    const int tecla = k->key();
    if (tecla == Qt::Key_F12 && DentroDeControl<TEntradaConsulta>(o, ventana))
        return true;
    const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    return (intro || tecla == Qt::Key_F12) && DentroDeControl<TMemoria>(o, ventana);
}

// The frame that shows a window: its sub-window in the main window's area,
// or the window itself.
QWidget* MarcoDe(QWidget* ventana) {
    for (QWidget* w = ventana; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    return ventana;
}

} // namespace

TBarra::TBarra(int numero, QWidget* ventana) : QFrame(ventana), logica_(new TLogicaBarra(numero, this)) {
    setObjectName(QStringLiteral("Barra%1").arg(numero));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setFixedHeight(39);
    if (ventana)
        setGeometry(0, 0, ventana->width(), 39);
    for (int n = 1; n <= 16; ++n) {
        auto* b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setGeometry((n - 1) * 35, 5, 35, 30);
        b->setIconSize(QSize(28, 28));
        b->setFocusPolicy(Qt::NoFocus);
        b->setEnabled(false);
        connect(b, &QToolButton::clicked, this, [this, n] {
            logica_->PulsarBoton(n);
            Refrescar();
        });
        Iconos[n] = b;
    }
    IconoAyuda = new QToolButton(this);
    IconoAyuda->setGeometry(500, 5, 35, 30);
    IconoAyuda->setAutoRaise(true);
    IconoAyuda->setIconSize(QSize(28, 28));
    IconoAyuda->setFocusPolicy(Qt::NoFocus);
    IconoAyuda->hide();
    connect(IconoAyuda, &QToolButton::clicked, this, [this] { logica_->PulsarBoton(100); });
    logica_->OnCerrarVentana = [this] {
        // Closing the frame closes the window in it (which may refuse).
        if (QWidget* v = parentWidget())
            QMetaObject::invokeMethod(MarcoDe(v), &QWidget::close, Qt::QueuedConnection);
    };
    logica_->OnSiguienteControl = [] {
        if (QWidget* w = QApplication::focusWidget())
            if (QWidget* s = w->nextInFocusChain())
                s->setFocus(Qt::TabFocusReason);
    };
    // The buttons are shown once after a read or a save, not at each step.
    connect(logica_, &TLogicaBarra::EstadoCambiado, this, [this] {
        if (!TPausaVista::Aplazar(this, [this] { Refrescar(); }))
            Refrescar();
    });
    logica_->OnAbrirBarraListados = [this] { AbrirTira(); };
    logica_->OnCerrarBarraListados = [this] { CerrarTira(); };
    // The window's keys, before its controls (only the master bar "Barra1").
    qApp->installEventFilter(this);
}

TBarra::~TBarra() { qApp->removeEventFilter(this); }

void TBarra::VincularCampos() {
    if (QWidget* v = parentWidget()) {
        for (TEntrada* e : v->findChildren<TEntrada*>())
            logica_->AnadirControl(&e->Logica());
        for (TMemoria* m : v->findChildren<TMemoria*>()) {
            if (m->Barra != logica_->Tag() || m->Field.isEmpty())
                continue;
            const QPointer<TMemoria> memo(m);
            logica_->AnadirMemo({m->Field, [memo] { return memo ? memo->Valor() : QVariant(); },
                                 [memo](const QVariant& v) {
                                     if (memo)
                                         memo->SetValor(v);
                                 }});
        }
    }
}

void TBarra::Construir() {
    logica_->ConstruirBarradeBotones();
    Refrescar();
}

void TBarra::Refrescar() {
    for (int n = 1; n <= 16; ++n) {
        const TBotonBarra& b = logica_->Iconos[n];
        bool activo = b.Activo;
        if (n == logica_->BotonGrabar)
            activo = activo && logica_->GrabarActivo;
        if (n == logica_->BotonBorrar)
            activo = activo && logica_->BorrarActivo;
        Iconos[n]->setEnabled(activo);
        const QIcon icono = b.Activo ? Glifo(b.Icono) : QIcon();
        if (Iconos[n]->icon().cacheKey() != icono.cacheKey())
            Iconos[n]->setIcon(icono);
        // The bar refreshes on every change of state: a hint or a cursor
        // that has not changed is not set again.
        if (Iconos[n]->toolTip() != b.Sugerencia)
            Iconos[n]->setToolTip(b.Sugerencia);
        const Qt::CursorShape cursor = activo ? Qt::PointingHandCursor : Qt::ArrowCursor;
        if (!Iconos[n]->testAttribute(Qt::WA_SetCursor) || Iconos[n]->cursor().shape() != cursor)
            Iconos[n]->setCursor(cursor);
    }
    // The grid shows the row of the record (or line) on screen; a new line
    // has none.
    if (grid_ && grid_->model() && grid_->selectionModel()) {
        const int fila = logica_->FilaGrid;
        if (fila >= 0 && fila < grid_->model()->rowCount()) {
            const QModelIndex i = grid_->model()->index(fila, 0);
            if (grid_->currentIndex().row() != fila || !grid_->selectionModel()->isRowSelected(fila)) {
                grid_->selectionModel()->setCurrentIndex(
                    i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                grid_->scrollTo(i);
            }
        } else if (fila < 0 && logica_->NumeroDetalle() > 0) {
            grid_->selectionModel()->clearSelection();
        }
    }
    if (logica_->AyudaVisible && IconoAyuda->isHidden()) {
        IconoAyuda->move(width() - 40, 5);
        IconoAyuda->setIcon(Glifo(QStringLiteral("BAR36")));
        IconoAyuda->setToolTip(QStringLiteral("Visualizar la ayuda de la pantalla"));
        IconoAyuda->setCursor(Qt::PointingHandCursor);
        IconoAyuda->show();
    }
}

void TBarra::mousePressEvent(QMouseEvent* e) {
    logica_->ClicEnBarra();
    QFrame::mousePressEvent(e);
}

void TBarra::SetGrid(QAbstractItemView* grid) {
    if (grid == grid_)
        return;
    grid_ = grid;
    if (!grid)
        return;
    const bool lineas = logica_->NumeroDetalle() > 0 && logica_->ModeloLineas();
    QAbstractItemModel* modelo = lineas ? static_cast<QAbstractItemModel*>(logica_->ModeloLineas())
                                        : static_cast<QAbstractItemModel*>(logica_->ModeloGrid());
    grid->setModel(modelo);
    logica_->TieneGrid = true;
    auto* tabla = qobject_cast<TTabla*>(grid);
    if (!tabla) {
        connect(grid, &QAbstractItemView::clicked, this,
                [this](const QModelIndex& i) { logica_->EntradaenGrid(i.row()); });
        return;
    }
    logica_->OnCodigosGrid = [tabla](const QString& codigos) {
        tabla->Columnas += (tabla->Columnas.isEmpty() ? QString() : QStringLiteral(",")) + codigos;
        tabla->SacarColumnas = false;
    };
    cache_ = std::make_unique<TCacheBusquedas>(logica_->Datos());
    tabla->Cache = cache_.get();
    connect(modelo, &QAbstractItemModel::modelReset, this, [this] { cache_->Vaciar(); });
    tabla->Contexto.Opcion = [](int lista, int item) { return TextoOpcion(lista, item); };
    const TAplicacion* a = ObtenerAplicacion();
    tabla->Contexto.Decimales = a && a->Moneda == MoPesetas ? 0 : 2;
    tabla->ValorCampo = [this, lineas](int fila, const QString& campo) {
        return lineas ? logica_->ModeloLineas()->Valor(fila, campo) : logica_->ModeloGrid()->Valor(fila, campo);
    };
    tabla->OnEntrada = [this, tabla](int) {
        if (tabla->currentIndex().isValid())
            logica_->EntradaenGrid(tabla->currentIndex().row());
    };
    if (!logica_->NoDejarOrdenarGrid)
        tabla->OnTitulo = [this, tabla](int columna, bool noActivarGrid) {
            TOrdenGrid& o = logica_->Orden();
            o.OrdenMultiple = tabla->OrdenMultiple;
            o.ClickenTitulo(columna, noActivarGrid);
            tabla->ColumnaOrdenacion = logica_->ColumnaOrdenacion - 1;
            tabla->viewport()->update();
        };
    logica_->Orden().Situar = [tabla](int fila) {
        const QModelIndex i = tabla->model()->index(fila, 0);
        tabla->setCurrentIndex(i);
        tabla->selectRow(fila);
        tabla->scrollTo(i);
    };
    tabla->ColumnaOrdenacion = logica_->ColumnaOrdenacion - 1;
    connect(logica_, &TLogicaBarra::LineasCambiadas, tabla,
            [this, tabla] { tabla->ColumnaOrdenacion = logica_->ColumnaOrdenacion - 1; });
    // A new record starts a new multiple selection (a read keeps it).
    connect(logica_, &TLogicaBarra::PantallaNueva, tabla, [tabla] {
        if (tabla->ConfigurarMultiseleccion.SiMultiseleccion()) {
            tabla->ConfigurarMultiseleccion.Inicializar();
            tabla->viewport()->update();
        }
    });
}

void TBarra::SetCuaderno(QTabWidget* cuaderno, int pagina, QWidget* panelPrincipal) {
    cuaderno_ = cuaderno;
    pagina_ = pagina;
    panelPrincipal_ = panelPrincipal;
    if (!cuaderno)
        return;
    connect(cuaderno, &QTabWidget::currentChanged, this, [this](int) { CambiodePagina(); });
    logica_->CambiarPagina = [this](int paso) {
        const int nueva = cuaderno_->currentIndex() + paso;
        if (nueva >= 0 && nueva < cuaderno_->count())
            cuaderno_->setCurrentIndex(nueva);
    };
    logica_->PrimeraPagina = [this] {
        if (cuaderno_->currentIndex() > 0)
            cuaderno_->setCurrentIndex(0);
    };
}

void TBarra::CambiodePagina() {
    if (!cuaderno_)
        return;
    const int activa = cuaderno_->currentIndex();
    if (activa == pagina_) {
        if (panelPrincipal_)
            panelPrincipal_->setEnabled(true);
        if (logica_->CampoFoco && isVisible())
            logica_->CampoFoco->Foco();
    } else if (activa == 0 && panelPrincipal_) {
        panelPrincipal_->setEnabled(true);
    }
    if (OnCuaderno)
        OnCuaderno(activa);
}

void TBarra::AbrirTira() {
    CerrarTira();
    QWidget* v = parentWidget();
    if (!v || !logica_->BarraListar)
        return;
    tira_ = new TBarraListados(v);
    tira_->Opciones = *logica_->BarraListar;
    tira_->OnSeleccion = [this](QObject* s) {
        const int opcion = s->property("opcion").toInt();
        logica_->CerrarBarraListados();
        logica_->BarraListar.reset();
        if (logica_->OnFuncion)
            logica_->OnFuncion(TOpcionesListado::Funcion(opcion));
    };
    tira_->ConstruirBarra();
}

void TBarra::CerrarTira() {
    if (tira_) {
        tira_->hide();
        tira_->deleteLater();
        tira_ = nullptr;
    }
}

bool TBarra::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress || logica_->Tag() != 1 || logica_->TipoBarra != TiposdeBarra::TbMaestro)
        return QFrame::eventFilter(o, e);
    QWidget* ventana = parentWidget();
    if (!ventana || !DentroDe(o, ventana) || !ventana->isVisible())
        return QFrame::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (TeclaDelControl(o, k, ventana))
        return QFrame::eventFilter(o, e);
    const int vk = TeclaVirtual(k->key(), k->modifiers() & Qt::KeypadModifier);
    if (vk == 0)
        return QFrame::eventFilter(o, e);
    const bool consumida = logica_->SetOnTeclado(vk, k->modifiers() & Qt::ShiftModifier);
    if (logica_->BarraListadosAbierta() && tira_ && logica_->BarraListar) {
        // Show the active option that the keys moved to.
        for (int i = 1; i <= 5; ++i)
            i == logica_->BarraListar->OpcionActiva ? tira_->ActivarIcono(i) : tira_->DesactivarIcono(i);
    }
    Refrescar();
    return consumida;
}

void TBarra::Disponer(bool vertical) {
    vertical_ = vertical;
    QWidget* v = parentWidget();
    if (vertical) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setFixedWidth(39);
        // The strip keeps the place its window gave it (under the window's
        // own bar) and runs down to the bottom.
        setGeometry(x(), y(), 39, v ? v->height() - y() : 16 * 35);
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setFixedHeight(39);
        setGeometry(0, 0, v ? v->width() : 16 * 35, 39);
    }
    // A vertical strip's buttons are 35 high, a horizontal one's 30.
    for (int n = 1; n <= 16; ++n)
        Iconos[n]->setGeometry(vertical ? QRect(0, (n - 1) * 35, 35, 35) : QRect((n - 1) * 35, 5, 35, 30));
}

void TBarra::SetTipoBarra(TiposdeBarra t) {
    if (t == logica_->TipoBarra)
        return;
    logica_->TipoBarra = t;
    if (t != TiposdeBarra::TbMaestro)
        Disponer(!cambiarPosicion_);
    else if (!cambiarPosicion_)
        Disponer(false);
}

void TBarra::SetCambiarPosicion(bool c) {
    if (c == cambiarPosicion_)
        return;
    cambiarPosicion_ = c;
    if (logica_->TipoBarra != TiposdeBarra::TbMaestro)
        Disponer(!c);
    else if (!c)
        Disponer(false);
}

int TBarra::AbrirListado() {
    TFormularioListar l;
    l.NoExcel = NoExcel;
    l.Execute();
    return l.Tipo;
}
