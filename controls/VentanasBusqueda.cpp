#include "controls/VentanasBusqueda.h"
#include "controls/AjusteVentanas.h"

#include "controls/EntradaQt.h"
#include "controls/PanelesQt.h"
#include "controls/Pictogramas.h"

#include "app/Aplicacion.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

std::function<bool(TFormularioBusqueda&)> TFormularioBusqueda::Guion;
std::function<bool(TFormularioBusqueda2&)> TFormularioBusqueda2::Guion;
std::function<bool(TFormularioListar&)> TFormularioListar::Guion;

namespace {

// The grey of the sibling-brand edition ($787878).
const QColor kGrisMarca(0x78, 0x78, 0x78);

void PintarVentana(QWidget* w, const QColor& fondo) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fondo);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Repaints the window's fields and, in the sibling-brand edition, greys it.
void Preparar(QDialog* v) {
    if (TAplicacion* a = ObtenerAplicacion()) {
        a->PintarCampos(v);
        if (a->Korvelia)
            PintarVentana(v, kGrisMarca);
    }
}

TEntrada* EntradaArriba(QWidget* padre, const QString& nombre, const QString& titulo, int ancho) {
    auto* e = new TEntrada(padre);
    e->setObjectName(nombre);
    e->SetTitulo(titulo);
    e->SetTituloPos(TTituloPos::Arriba);
    e->SetEdicionWidth(ancho);
    e->SetComboWidth(ancho);
    return e;
}

QPushButton* BotonBuscar(QWidget* padre) {
    auto* b = new QPushButton(QStringLiteral("Buscar"), padre);
    b->setObjectName(QStringLiteral("BotonBuscar"));
    b->setFocusPolicy(Qt::NoFocus); // the entry keeps the focus; Buscar runs its exit
    b->setDefault(true);
    return b;
}

} // namespace

// --- Search by column -------------------------------------------------------

TVentanaBusqueda::TVentanaBusqueda(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Localización de Registros"));
    setFixedSize(332, 135);
    auto* tablero = new TTablero(this);
    tablero->setGeometry(rect());
    ComboCampos = EntradaArriba(tablero, QStringLiteral("ComboCampos"), QStringLiteral("Campo Búsqueda"), 300);
    ComboCampos->SetTipoEntrada(TTipoEntrada::TeOpciones);
    ComboCampos->SetTipo(TEntradaTipo::Entero);
    ComboCampos->move(16, 8);
    NombreBusqueda = EntradaArriba(tablero, QStringLiteral("NombreBusqueda"), QStringLiteral("Texto"), 300);
    NombreBusqueda->SetLongitudEdit(40);
    NombreBusqueda->move(16, 52);
    BotonBuscar = ::BotonBuscar(tablero);
    BotonBuscar->setGeometry(236, 98, 80, 27);
    ComboCampos->Logica().OnChange = [this](QObject*) {
        ElegirColumna(ComboCampos->Logica().Ve());
        NombreBusqueda->Edicion->setFocus(Qt::OtherFocusReason);
    };
    connect(BotonBuscar, &QPushButton::clicked, this, [this] {
        NombreBusqueda->EjecutarSalida();
        accept();
    });
    CentrarEnPantalla(this);
}

void TVentanaBusqueda::ElegirColumna(int n) {
    if (n < 1 || n > Columnas.size())
        return;
    const TColumnaBusqueda& c = Columnas[n - 1];
    NombreBusqueda->SetTitulo(c.Titulo);
    NombreBusqueda->SetTipo(TipoEntradaBusqueda(c.Tipo));
    NombreBusqueda->SetEdicionWidth(AnchoEntradaBusqueda(c.Tipo));
}

void TVentanaBusqueda::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NombreBusqueda->Edicion->setFocus(Qt::ActiveWindowFocusReason);
}

bool TFormularioBusqueda::Execute() {
    if (Guion)
        return Guion(*this);
    TVentanaBusqueda v;
    Preparar(&v);
    v.Columnas = ColumnasBusqueda(Campos, Columnas, Tipos);
    QStringList titulos;
    for (const TColumnaBusqueda& c : v.Columnas)
        titulos << c.Titulo;
    v.ComboCampos->SetItems(titulos);
    v.ComboCampos->Logica().EntradaenCombo();
    if (const int n = ColumnaDeCampo(v.Columnas, Campo)) {
        v.ComboCampos->Logica().SetVe(n);
        v.ElegirColumna(n);
    }
    const bool ok = v.exec() == QDialog::Accepted;
    const int elegida = v.ComboCampos->Logica().Ve();
    Campo = elegida >= 1 && elegida <= v.Columnas.size() ? v.Columnas[elegida - 1].Campo : QString();
    Busqueda = v.NombreBusqueda->Valor().toString();
    return ok;
}

// --- Search in the lookup window ---------------------------------------------

TVentanaBusqueda2::TVentanaBusqueda2(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Localización de Registros"));
    setFixedSize(316, 111);
    auto* tablero = new TTablero(this);
    tablero->setGeometry(rect());
    NombreBusqueda = EntradaArriba(tablero, QStringLiteral("NombreBusqueda"), QStringLiteral("Texto"), 300);
    NombreBusqueda->SetLongitudEdit(40);
    NombreBusqueda->move(8, 8);
    Solo = new TEntrada(tablero);
    Solo->setObjectName(QStringLiteral("Solo"));
    Solo->SetTitulo(QStringLiteral("Buscar sólo en columna activa"));
    Solo->SetTituloEsp(190);
    Solo->SetTipoEntrada(TTipoEntrada::TeCheck);
    Solo->move(8, 52);
    BotonBuscar = ::BotonBuscar(tablero);
    BotonBuscar->setGeometry(228, 76, 80, 27);
    connect(BotonBuscar, &QPushButton::clicked, this, [this] {
        NombreBusqueda->EjecutarSalida();
        accept();
    });
    CentrarEnPantalla(this);
}

void TVentanaBusqueda2::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    NombreBusqueda->Edicion->setFocus(Qt::ActiveWindowFocusReason);
}

bool TFormularioBusqueda2::Execute() {
    if (Guion)
        return Guion(*this);
    TVentanaBusqueda2 v;
    Preparar(&v);
    const bool ok = v.exec() == QDialog::Accepted;
    Busqueda = v.NombreBusqueda->Valor().toString();
    SoloColumna = v.Solo->Text() == QLatin1String("*");
    return ok;
}

// --- Pictures ------------------------------------------------------------------

QPixmap ImagenListado(int opcion, int lado) {
    using namespace pictogramas;
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.scale(lado / 32.0, lado / 32.0);
    QPen borde(QColor(60, 60, 70), 1.2);
    g.setPen(borde);
    auto hoja = [&](const QColor& marca, const QString& letras) {
        g.setBrush(Qt::white);
        const QRectF papel(7, 3, 19, 26);
        Hoja(g, papel, 6);
        Pliegue(g, papel, 6);
        g.fillRect(QRectF(4, 15, 20, 9), marca);
        g.setPen(Qt::white);
        Rotulo(g, QRectF(4, 15, 20, 9), 7, letras);
        g.setPen(borde);
    };
    switch (opcion) {
    case 1: // screen
        g.setBrush(QColor(70, 110, 170));
        g.drawRoundedRect(QRectF(3, 5, 26, 18), 2, 2);
        g.fillRect(QRectF(5.5, 7.5, 21, 13), QColor(170, 210, 245));
        g.setBrush(QColor(120, 120, 130));
        g.drawRect(QRectF(13, 23, 6, 3));
        g.drawRect(QRectF(9, 26, 14, 2));
        break;
    case 2: // printer
        Impresora(g, QRectF(9, 3, 14, 10), QRectF(3, 12, 26, 11), 2, QRectF(9, 19, 14, 9),
                  Qt::white, QColor(150, 155, 165));
        g.drawLine(QPointF(11, 23), QPointF(21, 23));
        g.drawLine(QPointF(11, 25.5), QPointF(19, 25.5));
        g.setBrush(QColor(90, 200, 90));
        g.drawEllipse(QPointF(25, 15.5), 1.2, 1.2);
        break;
    case 3:
        hoja(QColor(200, 30, 30), QStringLiteral("PDF"));
        break;
    case 4: // spreadsheet
        g.setBrush(Qt::white);
        Cuadricula(g, QRectF(4, 5, 24, 22), 10, 4, 10, 6, QRectF(4.6, 5.6, 22.8, 4.5),
                   QColor(40, 140, 70));
        break;
    case 5: // e-mail
        g.setBrush(QColor(250, 235, 180));
        Sobre(g, QRectF(3, 8, 26, 17), 10, 0, borde);
        g.drawLine(QPointF(3, 25), QPointF(12, 15));
        g.drawLine(QPointF(29, 25), QPointF(20, 15));
        break;
    default:
        hoja(QColor(40, 80, 180), QStringLiteral("W"));
        break;
    }
    return p;
}

// --- Output destinations as a window ----------------------------------------

TImagenListado::TImagenListado(int opcion, QWidget* parent) : QLabel(parent), opcion_(opcion) {
    setPixmap(ImagenListado(opcion == 4 ? 6 : opcion == 5 ? 4 : opcion, 61));
    setScaledContents(true);
    setFixedSize(61, 61);
    setCursor(Qt::PointingHandCursor);
}

void TImagenListado::mouseReleaseEvent(QMouseEvent*) { emit pulsada(opcion_); }

TVentanaListar::TVentanaListar(bool noExcel, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Gestión de listados"));
    PintarVentana(this, QColor(192, 192, 192));
    const char* const textos[6] = {"", "F1. Pantalla", "F2. Impresora", "F3. PDF", "F4. Word", "F5. Excel"};
    // Rows from the top; the word processor is hidden and the spreadsheet
    // takes the fourth row.
    const int filas[6] = {0, 14, 82, 150, 218, 218};
    for (int i = 1; i <= 5; ++i) {
        Imagen[i] = new TImagenListado(i, this);
        Imagen[i]->setObjectName(QStringLiteral("Imagen%1").arg(i));
        Imagen[i]->move(40, filas[i]);
        Imagen[i]->setToolTip(i == 1 ? QStringLiteral("Emitir Informe por Pantalla")
                                     : QStringLiteral("Emitir Informe por Impresora"));
        Etiqueta[i] = new QLabel(QString::fromUtf8(textos[i]), this);
        QFont f(QStringLiteral("Verdana"));
        f.setPointSize(10);
        f.setBold(true);
        Etiqueta[i]->setFont(f);
        Etiqueta[i]->move(115, filas[i] + 22);
        Etiqueta[i]->adjustSize();
        connect(Imagen[i], &TImagenListado::pulsada, this, &TVentanaListar::Elegir);
    }
    Imagen[4]->hide();
    Etiqueta[4]->hide();
    if (noExcel) {
        Imagen[5]->hide();
        Etiqueta[5]->hide();
    }
    setFixedSize(258, noExcel ? 250 : 296);
    if (TAplicacion* a = ObtenerAplicacion(); a && a->Korvelia)
        PintarVentana(this, kGrisMarca);
    CentrarEnPantalla(this);
}

void TVentanaListar::Elegir(int opcion) {
    Tipo = opcion;
    reject(); // no control ends the window with OK
}

void TVentanaListar::keyPressEvent(QKeyEvent* e) {
    if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F5) {
        Elegir(e->key() - Qt::Key_F1 + 1); // also on a hidden picture
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFormularioListar::Execute() {
    Tipo = 0;
    if (Guion)
        return Guion(*this);
    TVentanaListar v(NoExcel);
    const bool ok = v.exec() == QDialog::Accepted;
    Tipo = v.Tipo;
    return ok;
}

// --- Output-destination strip ------------------------------------------------

TBarraListados::TBarraListados(QWidget* owner) : QFrame(owner) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    const bool openOffice = ObtenerAplicacion() && ObtenerAplicacion()->OpenOffice;
    for (int i = 1; i <= 5; ++i) {
        auto* panel = new QFrame(this);
        panel->setGeometry(2, 2, 160, 35);
        panel->setProperty("opcion", i);
        panel->setCursor(Qt::PointingHandCursor);
        panel->hide();
        auto* icono = new QToolButton(panel);
        icono->setAutoRaise(true);
        icono->setGeometry(0, 0, 35, 35);
        icono->setIconSize(QSize(28, 28));
        icono->setIcon(QIcon(ImagenListado(i, 28)));
        icono->setProperty("opcion", i);
        icono->setCursor(Qt::PointingHandCursor);
        icono->setFocusPolicy(Qt::NoFocus);
        auto* etiqueta = new QLabel(TOpcionesListado::Etiqueta(i, openOffice), panel);
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(8);
        f.setBold(true);
        etiqueta->setFont(f);
        etiqueta->move(40, 12);
        etiqueta->adjustSize();
        etiqueta->setProperty("opcion", i);
        etiqueta->setCursor(Qt::PointingHandCursor);
        for (QWidget* w : {static_cast<QWidget*>(panel), static_cast<QWidget*>(icono), static_cast<QWidget*>(etiqueta)})
            w->installEventFilter(this);
        connect(icono, &QToolButton::clicked, this, [this, icono] {
            if (OnSeleccion)
                OnSeleccion(icono);
        });
        Paneles[i] = panel;
        Iconos[i] = icono;
        Etiquetas[i] = etiqueta;
    }
    hide();
}

void TBarraListados::ConstruirBarra() {
    Opciones.Construir();
    for (int i = 1; i <= 5; ++i) {
        const int top = Opciones.TopOpcion(i);
        Paneles[i]->setVisible(top >= 0);
        if (top >= 0)
            Paneles[i]->move(2, 2 + top);
        if (i == Opciones.OpcionActiva)
            ActivarIcono(i);
        else
            DesactivarIcono(i);
    }
    setGeometry(Opciones.Geometria().adjusted(0, 0, 4, 0));
    show();
    raise();
}

void TBarraListados::ActivarIcono(int n) {
    if (n < 1 || n > 5)
        return;
    Opciones.OpcionActiva = n;
    QPalette p = Etiquetas[n]->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0x80)); // $800000
    Etiquetas[n]->setPalette(p);
}

void TBarraListados::DesactivarIcono(int n) {
    if (n < 1 || n > 5)
        return;
    QPalette p = Etiquetas[n]->palette();
    p.setColor(QPalette::WindowText, QColor(0x79, 0x66, 0x2C)); // $2C6679
    Etiquetas[n]->setPalette(p);
}

void TBarraListados::Subir() {
    const int antes = Opciones.OpcionActiva;
    Opciones.Subir();
    if (antes != Opciones.OpcionActiva) {
        DesactivarIcono(antes);
        ActivarIcono(Opciones.OpcionActiva);
    }
}

void TBarraListados::Bajar() {
    const int antes = Opciones.OpcionActiva;
    Opciones.Bajar();
    if (antes != Opciones.OpcionActiva) {
        DesactivarIcono(antes);
        ActivarIcono(Opciones.OpcionActiva);
    }
}

bool TBarraListados::eventFilter(QObject* o, QEvent* e) {
    const int opcion = o->property("opcion").toInt();
    switch (e->type()) {
    case QEvent::Enter:
        ActivarIcono(opcion);
        break;
    case QEvent::Leave:
        DesactivarIcono(opcion);
        break;
    case QEvent::MouseButtonRelease:
        if (!qobject_cast<QToolButton*>(o) && OnSeleccion) {
            OnSeleccion(o);
            return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(o, e);
}
