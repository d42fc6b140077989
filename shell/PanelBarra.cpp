#include "shell/PanelBarra.h"

#include "app/Aplicacion.h"
#include "shell/RibbonQBX.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

QPointer<TBarraConfigurable> gBarra;
bool gEjecucion = false;

// The captions' colour in every state of the panel (a palette, not a style
// sheet: a style sheet gives each caption a style of its own to polish).
void ColorTitulo(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::WindowText, c);
    l->setPalette(p);
}

void marcarAplicacion(bool abierta, const QString& nombre) {
    if (TAplicacion* a = ObtenerAplicacion()) {
        a->BarraConfigurableAbierta = abierta;
        a->BarraConfigurableEjecucion = gEjecucion;
        a->NombreBarraPanelPropietario = nombre;
    }
}

} // namespace

// ---- Panel -------------------------------------------------------------------

TPanelBarra::TPanelBarra(QWidget* parent) : QFrame(parent) {
    setCursor(Qt::PointingHandCursor);
    QFont f("Tahoma");
    f.setPointSize(8);
    etiqueta1_ = new QLabel(QString::fromUtf8("Opción de barra"), this);
    etiqueta2_ = new QLabel(this);
    for (QLabel* l : {etiqueta1_, etiqueta2_}) {
        l->setFont(f);
        ColorTitulo(l, QColor(0x00, 0x00, 0x80));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    etiqueta2_->hide();
    imagen_ = new QLabel(this);
    imagen_->setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(123, 36);
    titulo_ = etiqueta1_->text();
    colocarElementos();
}

TPanelBarra::~TPanelBarra() {
    if (gBarra && gBarra->PanelBarra() == this)
        TBarraConfigurable::Cerrar();
}

void TPanelBarra::setTitulo(const QString& t) {
    if (t == titulo_)
        return;
    titulo_ = t;
    colocarElementos();
}

void TPanelBarra::setTipoBarra(TTipoBarra t) {
    if (t == tipo_)
        return;
    tipo_ = t;
    if (t != TTipoBarra::tbListados)
        Ocultas.fill(true);
    if (t != TTipoBarra::tbConfigurable)
        opciones_.fill(TOpcionConfigurable{});
    colocarElementos();
}

void TPanelBarra::setNumIcono(int n) {
    if (n == numIcono_)
        return;
    numIcono_ = n;
    colocarElementos();
}

void TPanelBarra::setTitulo2Lineas(bool v) {
    if (v == dosLineas_)
        return;
    dosLineas_ = v;
    colocarElementos();
}

void TPanelBarra::setTituloPos(TTituloPos p) {
    if (p == pos_)
        return;
    pos_ = p;
    colocarElementos();
}

void TPanelBarra::setEstiloBoton(bool v) {
    if (v == estiloBoton_)
        return;
    estiloBoton_ = v;
    colocarElementos();
}

void TPanelBarra::setNoAutoSize(bool v) {
    if (v == noAutoSize_)
        return;
    noAutoSize_ = v;
    colocarElementos();
}

void TPanelBarra::setTextoOpcion(int n, const QString& t) {
    if (n < 1 || n > 5)
        return;
    opciones_[size_t(n - 1)].Texto = t;
    if (!t.isEmpty())
        tipo_ = TTipoBarra::tbConfigurable;
}

void TPanelBarra::setIconoOpcion(int n, int icono) {
    if (n < 1 || n > 5)
        return;
    opciones_[size_t(n - 1)].NumIcono = icono;
    if (icono != 0)
        tipo_ = TTipoBarra::tbConfigurable;
}

void TPanelBarra::OcultarOpcionConfigurable(int n) {
    if (n >= 1 && n <= 5)
        opciones_[size_t(n - 1)].Visible = false;
}

void TPanelBarra::VisualizarOpcionConfigurable(int n) {
    if (n >= 1 && n <= 5)
        opciones_[size_t(n - 1)].Visible = true;
}

void TPanelBarra::DesactivarPanel() {
    setEnabled(false);
    for (QLabel* l : {etiqueta1_, etiqueta2_})
        ColorTitulo(l, QColor(0xC0, 0xC0, 0xC0));
    imagen_->setPixmap(ImagenOpcion(numIcono_, titulo_, true, 30));
}

void TPanelBarra::ActivarPanel() {
    setEnabled(true);
    for (QLabel* l : {etiqueta1_, etiqueta2_})
        ColorTitulo(l, QColor(0x00, 0x00, 0x80));
    imagen_->setPixmap(ImagenOpcion(numIcono_, titulo_, false, 30));
}

void TPanelBarra::colocarElementos() {
    const auto lineas = LineasTitulo(titulo_);
    etiqueta1_->setText(lineas[0]);
    etiqueta2_->setText(dosLineas_ ? lineas[1] : QString());
    etiqueta2_->setVisible(dosLineas_);
    etiqueta1_->adjustSize();
    etiqueta2_->adjustSize();
    if (dosLineas_) {
        etiqueta1_->move(5, 4);
        etiqueta2_->move(5, 17);
    } else {
        etiqueta1_->move(5, 12);
    }
    if (numIcono_ != 0)
        imagen_->setPixmap(ImagenOpcion(numIcono_, titulo_, !isEnabled(), 30));
    imagen_->resize(30, 30);
    const int ancho = qMax(etiqueta1_->width(), dosLineas_ ? etiqueta2_->width() : 0);
    const bool vacio = titulo_.trimmed().isEmpty();
    if (pos_ == TTituloPos::Izquierda) {
        for (QLabel* l : {etiqueta1_, etiqueta2_})
            l->move(5, l->y());
        if (vacio) {
            imagen_->move(5, 3);
            if (!noAutoSize_)
                resize(imagen_->width() + 10, height());
        } else if (noAutoSize_) {
            imagen_->move(width() - imagen_->width() - 5, 3);
        } else {
            imagen_->move(5 + ancho + 5, 3);
            resize(5 + ancho + 5 + imagen_->width() + 5, height());
        }
    } else {
        imagen_->move(5, 3);
        const int izquierda = vacio ? 0 : 5 + imagen_->width() + 5;
        for (QLabel* l : {etiqueta1_, etiqueta2_})
            l->move(izquierda, l->y());
        if (!noAutoSize_)
            resize(vacio ? imagen_->width() + 10 : imagen_->width() + ancho + 15, height());
    }
    if (estiloBoton_) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(2);
        resize(width(), 35);
    } else {
        setFrameStyle(QFrame::NoFrame);
        setLineWidth(1);
    }
}

void TPanelBarra::mousePressEvent(QMouseEvent* e) {
    if (estiloBoton_)
        setFrameShadow(QFrame::Sunken);
    QFrame::mousePressEvent(e);
}

void TPanelBarra::leaveEvent(QEvent* e) {
    if (estiloBoton_)
        setStyleSheet(QString());
    QFrame::leaveEvent(e);
}

void TPanelBarra::mouseReleaseEvent(QMouseEvent* e) {
    if (estiloBoton_)
        setFrameShadow(QFrame::Raised);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        PulsarPanel();
    QFrame::mouseReleaseEvent(e);
}

void TPanelBarra::enterEvent(QEnterEvent* e) {
    QFrame::enterEvent(e);
    if (estiloBoton_)
        setStyleSheet("TPanelBarra { background: #D7E4F2; }");
    if (gEjecucion)
        return;
    if (gBarra && gBarra->PanelBarra() != this)
        TBarraConfigurable::Cerrar();
    if (!gBarra && tipo_ != TTipoBarra::tbSinBarra)
        AbrirBarraConfigurable();
}

void TPanelBarra::PulsarPanel() {
    if (gEjecucion)
        return;
    // An open bar closes and a panel with options opens its own: a click on
    // a panel whose bar the mouse has just opened leaves it open.
    if (gBarra)
        TBarraConfigurable::Cerrar();
    if (tipo_ != TTipoBarra::tbSinBarra) {
        AbrirBarraConfigurable();
        return;
    }
    bool noSeguir = false;
    if (OnChequear)
        OnChequear(this, noSeguir);
    if (!noSeguir && OnBotonPulsado)
        OnBotonPulsado(this, 0);
}

void TPanelBarra::AbrirBarraConfigurable() {
    if (tipo_ == TTipoBarra::tbSinBarra)
        return;
    TBarraConfigurable::Cerrar();
    QWidget* formulario = window();
    auto* b = new TBarraConfigurable(this, formulario);
    gBarra = b;
    marcarAplicacion(true, objectName());
    QList<TOpcionBarra> opciones;
    if (tipo_ == TTipoBarra::tbListados) {
        for (const TOpcionBarra& o : OpcionesListado(Ocultas, ObtenerAplicacion() && ObtenerAplicacion()->OpenOffice))
            opciones << o;
    } else {
        opciones = OpcionesConfigurables(opciones_);
    }
    b->CrearOpciones(opciones);
    const QPoint arriba = mapTo(formulario, QPoint(0, 0));
    b->move(IzquierdaBarra(formulario->width(), b->width(), arriba.x()), arriba.y() + 39);
    b->show();
    b->raise();
}

void TPanelBarra::PulsarOpcionBarra(int indice) {
    bool noSeguir = false;
    if (OnChequear)
        OnChequear(this, noSeguir);
    if (noSeguir || gEjecucion)
        return;
    const int funcion = FuncionOpcion(tipo_, indice);
    TBarraConfigurable::PonerEjecucion(true);
    QPointer<TPanelBarra> yo(this);
    if (OnBotonPulsado)
        OnBotonPulsado(this, funcion);
    TBarraConfigurable::Cerrar();
    TBarraConfigurable::PonerEjecucion(false);
}

// ---- Floating bar ------------------------------------------------------------

TBarraConfigurable::TBarraConfigurable(TPanelBarra* panel, QWidget* formulario)
    : QFrame(formulario), panel_(panel) {
    setObjectName("BarraConfigurable");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    hide();
    qApp->installEventFilter(this);
}

TBarraConfigurable::~TBarraConfigurable() {
    qApp->removeEventFilter(this);
}

void TBarraConfigurable::CrearOpciones(const QList<TOpcionBarra>& opciones) {
    int ancho = 160;
    QFont f("Arial");
    f.setPointSize(8);
    f.setBold(true);
    const QFontMetrics m(f);
    for (const TOpcionBarra& o : opciones)
        if (o.Visible && m.horizontalAdvance(o.Texto) > 110)
            ancho = qMax(ancho, m.horizontalAdvance(o.Texto) + 50);
    NOpciones = 0;
    for (const TOpcionBarra& o : opciones) {
        auto* p = new QFrame(this);
        p->setProperty("Tag", o.Indice);
        p->setObjectName("Opcion" + QString::number(o.Indice));
        p->setCursor(Qt::PointingHandCursor);
        auto* imagen = new QLabel(p);
        imagen->setPixmap(ImagenOpcion(o.NumIcono, o.Texto, false, 26));
        imagen->setGeometry(5, 4, 28, 28);
        auto* texto = new QLabel(o.Texto, p);
        texto->setFont(f);
        texto->setStyleSheet("color: #2C6679;");
        texto->move(40, 10);
        texto->adjustSize();
        for (QWidget* w : {static_cast<QWidget*>(imagen), static_cast<QWidget*>(texto)})
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        p->setVisible(o.Visible);
        if (o.Visible) {
            p->setGeometry(0, 2 + NOpciones * 35, ancho, 35);
            ++NOpciones;
        }
        opciones_ << p;
    }
    resize(ancho, NOpciones * 35 + 5);
}

TBarraConfigurable* TBarraConfigurable::Abierta() { return gBarra; }

void TBarraConfigurable::Cerrar() {
    if (!gBarra)
        return;
    TBarraConfigurable* b = gBarra;
    gBarra = nullptr;
    b->hide();
    b->deleteLater();
    marcarAplicacion(false, QString());
}

bool TBarraConfigurable::EnEjecucion() { return gEjecucion; }
void TBarraConfigurable::PonerEjecucion(bool v) {
    gEjecucion = v;
    if (TAplicacion* a = ObtenerAplicacion())
        a->BarraConfigurableEjecucion = v;
}

bool TBarraConfigurable::eventFilter(QObject* o, QEvent* e) {
    if (gBarra != this || gEjecucion || !panel_)
        return QFrame::eventFilter(o, e);
    const QEvent::Type t = e->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove)
        return QFrame::eventFilter(o, e);
    const QPoint raton = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
    const QRect panel(panel_->mapToGlobal(QPoint(0, 0)), panel_->size());
    const QRect barra(mapToGlobal(QPoint(0, 0)), size());
    if (!BarraSigueAbierta(panel, barra, raton)) {
        Cerrar();
        return false;
    }
    // A click on an option of the bar chooses it.
    if (t == QEvent::MouseButtonPress) {
        for (QWidget* p : opciones_)
            if (p->isVisible() && QRect(p->mapToGlobal(QPoint(0, 0)), p->size()).contains(raton)) {
                const int indice = p->property("Tag").toInt();
                QPointer<TPanelBarra> panelBarra = panel_;
                panelBarra->PulsarOpcionBarra(indice);
                return true;
            }
    }
    return false;
}
