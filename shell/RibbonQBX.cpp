#include "shell/RibbonQBX.h"
#include "shell/OrdenSegura.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "platform/Dialogos.h"
#include "shell/Botones.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QColor colorWindows(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QColor colorOpcion(int grafico) {
    static const QColor tonos[] = {QColor(46, 104, 170), QColor(42, 140, 90), QColor(186, 96, 40),
                                   QColor(130, 70, 160), QColor(170, 50, 60), QColor(40, 130, 150)};
    return tonos[qAbs(grafico) % 6];
}

} // namespace

QPixmap ImagenOpcion(int grafico, const QString& titulo, bool gris, int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    if (grafico == 0 && titulo.isEmpty())
        return p;
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QColor c = gris ? QColor(170, 170, 170) : colorOpcion(grafico);
    QLinearGradient f(0, 0, 0, lado);
    f.setColorAt(0, c.lighter(140));
    f.setColorAt(1, c);
    g.setBrush(f);
    g.setPen(c.darker(130));
    g.drawRoundedRect(QRectF(1, 1, lado - 2, lado - 2), lado / 5.0, lado / 5.0);
    // The return's number when the caption names one ("Modelo 303"),
    // otherwise its first letter.
    static const QRegularExpression numero("\\b(\\d{3})\\b");
    const QRegularExpressionMatch m = numero.match(titulo);
    const QString texto = m.hasMatch() ? m.captured(1) : titulo.isEmpty() ? QString("?") : titulo.left(1).toUpper();
    QFont fuente("Tahoma");
    fuente.setPixelSize(texto.size() > 1 ? lado * 2 / 5 : lado / 2);
    fuente.setBold(true);
    g.setFont(fuente);
    g.setPen(Qt::white);
    g.drawText(p.rect(), Qt::AlignCenter, texto);
    return p;
}

TRibbonQBX::TRibbonQBX(TAplicacion& aplicacion, QWidget* parent) : QWidget(parent), a_(aplicacion) {
    setObjectName("Ribbon");
    setFixedHeight(115);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    ribbon_ = new QTabWidget(this);
    ribbon_->setObjectName("RibbonPestanas");
    QFont f("Tahoma");
    f.setPointSize(8);
    ribbon_->setFont(f);
    ribbon_->setFocusPolicy(Qt::NoFocus);
    ribbon_->tabBar()->setFocusPolicy(Qt::NoFocus);
    ribbon_->setDocumentMode(true);
    const QColor fondo = colorWindows(a_.ColorRibbon);
    ribbon_->setStyleSheet(
        // The chosen tab is told by its colours, not by a bold font: a
        // wider tab would push the ones after it aside at every click.
        QString("QTabBar::tab { padding: 6px 12px 6px 16px; margin-top: 4px; background: #E4E9F2; "
                "border: 1px solid #B8C4D6; border-bottom: none; }"
                "QTabBar::tab:selected { color: #0B3D91; background: %1; border-color: #7F9CC9; }"
                "QTabWidget::pane { border-top: 1px solid #B8C4D6; }")
            .arg(fondo.name()));
    l->addWidget(ribbon_);
    panelArriba_ = new QWidget(this);
    panelArriba_->setObjectName("PanelArriba");
    panelArriba_->setFixedHeight(32);
    ribbon_->setCornerWidget(panelArriba_, Qt::TopRightCorner);
    connect(ribbon_, &QTabWidget::currentChanged, this, &TRibbonQBX::cambioPestana);
    AbrirDireccion = [](const QString& url) { AbrirEnElPuesto(url); };
    AreaClientes = [this] { AbrirAreaClientes(a_, AbrirDireccion, Salir, ValidarCliente); };
    hide();
}

void TRibbonQBX::ConstruirRibbon(const QString& programa) { Construir(DatosRibbon(a_, programa)); }

void TRibbonQBX::Construir(const TDatosRibbon& datos) {
    construyendo_ = true;
    while (ribbon_->count() > 0) {
        QWidget* w = ribbon_->widget(0);
        ribbon_->removeTab(0);
        // A rebuild may come from a click on one of these buttons.
        w->hide();
        w->setParent(nullptr);
        w->deleteLater();
    }
    pestanas_ = PestanasRibbon(EntradasRibbon(datos));
    for (const TPestanaRibbon& p : pestanas_)
        ribbon_->addTab(crearPestana(p), "  " + p.Titulo + "     ");
    PestanaActiva = 0;
    construirHerramientas();
    if (LeerClaveConfiguracion("CONFIG", "FAVORITOS" + a_.FAplicacion) == "*" && ribbon_->count() > 0)
        ribbon_->setCurrentIndex(ribbon_->count() - 1);
    else
        ribbon_->setCurrentIndex(0);
    PestanaActiva = ribbon_->currentIndex();
    construyendo_ = false;
}

QWidget* TRibbonQBX::crearPestana(const TPestanaRibbon& p) {
    auto* pagina = new QWidget;
    const QColor fondo = colorWindows(a_.ColorRibbon);
    const QColor raya = colorWindows(a_.ColorRayaRibbon);
    pagina->setObjectName("Pestana" + QString::number(p.Nivel1));
    pagina->setAutoFillBackground(true);
    QPalette pal = pagina->palette();
    QLinearGradient g(0, 0, 0, 80);
    g.setColorAt(0, fondo.lighter(112));
    g.setColorAt(1, QColor(250, 251, 253));
    pal.setBrush(QPalette::Window, g);
    pagina->setPalette(pal);
    auto* fila = new QHBoxLayout(pagina);
    fila->setContentsMargins(4, 2, 4, 2);
    fila->setSpacing(0);
    QFont fuente("Tahoma");
    fuente.setPointSize(8);
    const QFontMetrics medida(fuente);
    auto separador = [&] {
        auto* s = new QFrame(pagina);
        s->setFixedWidth(4);
        s->setStyleSheet(QString("background: %1;").arg(raya.name()));
        fila->addWidget(s);
    };
    separador();
    for (const TGrupoRibbon& grupo : p.Grupos) {
        auto* bloque = new QWidget(pagina);
        bloque->setObjectName("Grupo");
        auto* v = new QVBoxLayout(bloque);
        v->setContentsMargins(3, 0, 3, 0);
        v->setSpacing(0);
        auto* botones = new QGridLayout;
        botones->setSpacing(1);
        int columna = 0;
        int filaPequena = 0;
        for (const TOpcionRibbon& o : grupo.Opciones) {
            auto* b = new QToolButton(bloque);
            b->setProperty("Tag", o.Numero);
            b->setObjectName("Opcion" + QString::number(o.Numero));
            b->setAutoRaise(true);
            b->setFont(fuente);
            const int lado = o.Pequena ? 20 : 30;
            b->setIcon(QIcon(ImagenOpcion(o.Grafico, o.Titulo, o.Desabilitado, lado)));
            b->setIconSize(QSize(lado, lado));
            if (o.Pequena) {
                b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                b->setText(o.Titulo);
                botones->addWidget(b, filaPequena, columna, 1, 1, Qt::AlignLeft);
                if (++filaPequena == 2) {
                    filaPequena = 0;
                    ++columna;
                }
            } else {
                if (filaPequena != 0) {
                    filaPequena = 0;
                    ++columna;
                }
                const auto lineas = PartirTitulo(o.Titulo, [&](const QString& t) {
                    return medida.horizontalAdvance(t);
                });
                b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                b->setText(lineas[1].isEmpty() ? lineas[0] : lineas[0] + "\n" + lineas[1]);
                b->setMinimumWidth(74);
                botones->addWidget(b, 0, columna++, 2, 1, Qt::AlignTop);
            }
            if (o.Desabilitado) {
                b->setToolTip(o.TextoDesabilitado);
                b->setStyleSheet("color: #808080;");
            } else {
                b->setToolTip(o.Titulo);
                b->setCursor(Qt::PointingHandCursor);
                const int numero = o.Numero;
                connect(b, &QToolButton::clicked, this, [this, numero] { PulsarOpcion(numero); });
            }
        }
        v->addLayout(botones);
        v->addStretch();
        auto* titulo = new QLabel(grupo.Titulo.toUpper(), bloque);
        titulo->setObjectName("TituloNivel2");
        titulo->setAlignment(Qt::AlignCenter);
        titulo->setStyleSheet("color: #808080;");
        titulo->setFont(fuente);
        v->addWidget(titulo);
        fila->addWidget(bloque);
        separador();
    }
    fila->addStretch();
    return pagina;
}

void TRibbonQBX::construirHerramientas() {
    delete panelArriba_->layout();
    // A rebuild may come from a click on one of these tools (the change of
    // database set): they go once control is back in the event loop.
    for (QWidget* w : panelArriba_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->hide();
        w->setParent(nullptr);
        w->deleteLater();
    }
    auto* l = new QHBoxLayout(panelArriba_);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addStretch();
    const QList<THerramienta> h = HerramientasRibbon(a_, NumeroBD);
    for (const THerramienta& x : h) {
        if (!x.Visible)
            continue;
        auto* b = new QToolButton(panelArriba_);
        b->setFixedSize(30, 30);
        b->setAutoRaise(true);
        if (x.Tag != 0) {
            b->setObjectName("Herramienta" + QString::number(x.Tag));
            b->setProperty("Tag", x.Tag);
            b->setToolTip(x.Hint);
            b->setIcon(QIcon(ImagenOpcion(x.Tag + 300, x.Bitmap, false, 22)));
            b->setIconSize(QSize(22, 22));
            b->setCursor(Qt::PointingHandCursor);
            const int tag = x.Tag;
            connect(b, &QToolButton::clicked, this, [this, tag] { PulsarBotonHerramienta(tag); });
        } else {
            b->setEnabled(false);
        }
        l->addWidget(b);
        b->show();
    }
    panelArriba_->setFixedWidth(AnchoHerramientas(h));
    // The tab row places its corner only when told: a rebuild on a shown
    // ribbon (the change of database set) would leave the new tools
    // undrawn, in the old place, until a tab is clicked.
    ribbon_->setCornerWidget(panelArriba_, Qt::TopRightCorner);
    panelArriba_->show();
}

QToolButton* TRibbonQBX::BotonOpcion(int numero) const {
    for (QToolButton* b : ribbon_->findChildren<QToolButton*>())
        if (b->property("Tag").toInt() == numero && b->objectName().startsWith("Opcion"))
            return b;
    return nullptr;
}

void TRibbonQBX::PulsarOpcion(int numero) {
    EjecutarOrden([&] { PulsarOpcionRibbon(a_, numero, AreaClientes); });
}

void TRibbonQBX::PulsarBotonHerramienta(int tag) {
    EjecutarOrden([&] { EjecutarHerramienta(a_, tag, AbrirDireccion); });
}

void TRibbonQBX::cambioPestana(int indice) {
    if (construyendo_ || indice < 0 || indice >= pestanas_.size())
        return;
    const TPestanaRibbon& p = pestanas_[indice];
    if (p.Desabilitada) {
        ribbon_->setCurrentIndex(PestanaActiva);
        platform::dialogos().aviso(p.TextoDesabilitado, QString());
        return;
    }
    PestanaActiva = indice;
}
