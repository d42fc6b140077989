/*
 * Puts the button bar on screen: TBarra owns sixteen buttons and a help button and passes clicks,
 * keys and grid entries to its TLogicaBarra, which holds the state. The logic answers through
 * signals and callbacks, and Refrescar copies its state to the buttons and the grid.
 * VincularCampos, SetGrid and SetCuaderno join the window's fields, its grid and its tabs to the
 * logic. The button pictures are drawn by resource name on a 28 by 28 canvas and kept for the life
 * of the process.
 */
#include "bar/BarraQt.h"

#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/ImagenQt.h"
#include "controls/MemoriaQt.h"
#include "controls/RutaQt.h"
#include "controls/VentanasBusqueda.h"

#include "bar/ModeloGrid.h"
#include "bar/ModeloLineas.h"
#include "bar/OrdenGrid.h"

#include "common/BusquedasReferencia.h"
#include "controls/CodigosGrid.h"
#include "controls/PanelEntradaQt.h"
#include "controls/PausaVista.h"
#include "controls/Pictogramas.h"
#include "controls/Tabla.h"
#include "data/Moneda.h"
#include "opening/ConexionBaseDatos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPolygonF>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The pictures of the buttons, drawn here (the program's bitmaps are not
// shipped): each resource of the bar's buttons has its own. False for a
// resource without a picture, which gets a plain page.
bool DibujarRecurso(QPainter& g, const QString& recurso) {
    using namespace pictogramas;
    const QColor tinta(30, 50, 90), azul(70, 110, 180), verde(40, 110, 60), rojo(190, 40, 40);
    const QColor claro(226, 234, 246), borde(96, 120, 160);
    // Sets the pen alone. The brush stays as the last shape left it, so a filled shape has to set
    // its own.
    auto lapiz = [&](const QColor& c, double w) {
        g.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    };
    // Leaves the border pen and the page brush set; what is drawn on the page afterwards picks its
    // own pen.
    auto pagina = [&](const QColor& fondo = Qt::white) {
        lapiz(borde, 1.5);
        g.setBrush(fondo);
        const QRectF hoja(6.5, 3.5, 15, 21);
        Hoja(g, hoja, 4);
        Pliegue(g, hoja, 4);
    };
    auto renglones = [&](double desde, double hasta) {
        lapiz(tinta, 1.1);
        Renglones(g, 9, 19, desde, hasta, 3);
    };
    // The tip comes first: tip (8, 14) with base (18, 14) points left. There is no outline, so the
    // brush gives the whole shape its colour.
    auto flecha = [&](QPointF punta, QPointF base) {
        g.setPen(Qt::NoPen);
        g.setBrush(verde);
        Flecha(g, punta, base, 8);
    };
    // Brings its own two pens, so no call to lapiz is needed before it. The other sizes follow the
    // radius: 6.5 gives 4.55 and 10.4.
    auto lupa = [&](double cx, double cy, double r) {
        g.setBrush(QColor(210, 230, 250));
        const QPen cristal(tinta, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        const QPen mango(tinta, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        Lupa(g, QPointF(cx, cy), r, r * 0.7, r * 1.6, cristal, mango);
    };
    auto maletin = [&](const QColor& c) {
        lapiz(tinta, 1.4);
        g.setBrush(c);
        g.drawRoundedRect(QRectF(4.5, 9.5, 19, 13), 2, 2);
        g.setBrush(Qt::NoBrush);
        g.drawRoundedRect(QRectF(10.5, 5.5, 7, 4), 1, 1);
    };
    if (recurso == QLatin1String("BAR15")) { // save
        lapiz(tinta, 1.5);
        Disquete(g, QRectF(4.5, 4.5, 19, 19), 2, QRectF(8.5, 4.5, 11, 7), QRectF(8.5, 15.5, 11, 8),
                 azul, Qt::white, QColor(200, 210, 230));
    } else if (recurso == QLatin1String("BAR2")) { // delete
        lapiz(rojo, 3.5);
        g.drawLine(QPointF(8, 8), QPointF(20, 20));
        g.drawLine(QPointF(20, 8), QPointF(8, 20));
    } else if (recurso == QLatin1String("BAR3")) { // new
        pagina();
        lapiz(verde, 2.5);
        g.drawLine(QPointF(14, 10), QPointF(14, 20));
        g.drawLine(QPointF(9, 15), QPointF(19, 15));
    } else if (recurso == QLatin1String("BAR4")) { // list on the printer
        lapiz(tinta, 1.4);
        Impresora(g, QRectF(8.5, 3.5, 11, 9), QRectF(3.5, 11.5, 21, 9), 2, QRectF(8.5, 17.5, 11, 7),
                  Qt::white, QColor(180, 190, 210));
        g.drawLine(QPointF(10, 20), QPointF(18, 20));
    } else if (recurso == QLatin1String("BAR5")) { // on screen
        lapiz(tinta, 1.5);
        g.setBrush(QColor(200, 225, 250));
        g.drawRoundedRect(QRectF(3.5, 4.5, 21, 15), 1.5, 1.5);
        g.drawLine(QPointF(14, 19.5), QPointF(14, 23));
        g.drawLine(QPointF(9, 23.5), QPointF(19, 23.5));
        renglones(9, 15);
    } else if (recurso == QLatin1String("BAR6")) { // PDF file
        pagina();
        g.setPen(Qt::NoPen);
        g.setBrush(rojo);
        g.drawRect(QRectF(4, 13, 16, 7));
        g.setBrush(Qt::white);
        // Three white squares at x 6, 10.5 and 15, inside the red band that runs from 4 to 20.
        for (int k = 0; k < 3; ++k)
            g.drawRect(QRectF(6 + 4.5 * k, 15, 3, 3));
    } else if (recurso == QLatin1String("BAR7")) { // XML file
        pagina();
        lapiz(azul, 1.8);
        g.drawPolyline(QPolygonF{QPointF(12, 11), QPointF(9, 14.5), QPointF(12, 18)});
        g.drawPolyline(QPolygonF{QPointF(16, 11), QPointF(19, 14.5), QPointF(16, 18)});
    } else if (recurso == QLatin1String("BAR8")) { // process
        lapiz(tinta, 1.4);
        g.setBrush(QColor(180, 190, 210));
        Rueda(g, QPointF(14, 14), 10.5, 8, 3.5, Qt::white);
    } else if (recurso == QLatin1String("BAR9")) { // previous
        flecha(QPointF(8, 14), QPointF(18, 14));
    } else if (recurso == QLatin1String("BAR10")) { // next
        flecha(QPointF(20, 14), QPointF(10, 14));
    } else if (recurso == QLatin1String("BAR13")) { // up
        flecha(QPointF(14, 8), QPointF(14, 18));
    } else if (recurso == QLatin1String("BAR11")) { // down
        flecha(QPointF(14, 20), QPointF(14, 10));
    } else if (recurso == QLatin1String("BAR12")) { // search
        lupa(12, 12, 6.5);
    } else if (recurso == QLatin1String("BAR14") || recurso == QLatin1String("BAR30")) { // document
        pagina();
        renglones(9, 15);
        if (recurso == QLatin1String("BAR30")) { // with its seal
            lapiz(QColor(150, 30, 30), 1);
            g.setBrush(QColor(220, 70, 60));
            g.drawEllipse(QPointF(17, 19.5), 3.5, 3.5);
        } else {
            renglones(18, 21);
        }
    } else if (recurso == QLatin1String("BAR16")) { // stop
        lapiz(QColor(130, 20, 20), 1.2);
        g.setBrush(rojo);
        QPolygonF o;
        for (int k = 0; k < 8; ++k) {
            // Starting at 22.5 degrees and stepping by 45 gives the octagon flat sides at the top,
            // bottom, left and right. The first corner falls at about (23.7, 18.0).
            const double a = M_PI / 8 + k * M_PI / 4;
            o << QPointF(14 + 10.5 * std::cos(a), 14 + 10.5 * std::sin(a));
        }
        g.drawPolygon(o);
        lapiz(Qt::white, 2.5);
        g.drawLine(QPointF(9, 14), QPointF(19, 14));
    } else if (recurso == QLatin1String("BAR17")) { // spreadsheet
        lapiz(verde, 1.3);
        g.setBrush(Qt::white);
        Cuadricula(g, QRectF(4.5, 5.5, 19, 17), 10, 4.2, 10.5, 6.5);
    } else if (recurso == QLatin1String("BAR18") || recurso == QLatin1String("BAR19") ||
               recurso == QLatin1String("BAR20")) { // a page of the form, by its number
        pagina();
        lapiz(tinta, 1);
        // "1-2" has three characters and takes size 8 to fit the page; a single digit takes 11.
        Rotulo(g, QRectF(6, 8, 16, 14), recurso == QLatin1String("BAR20") ? 8 : 11,
               recurso == QLatin1String("BAR18")   ? QStringLiteral("1")
               : recurso == QLatin1String("BAR19") ? QStringLiteral("2")
                                                   : QStringLiteral("1-2"));
    } else if (recurso == QLatin1String("BAR21") || recurso == QLatin1String("BAR49")) {
        // The agency: a public building; with a circling arrow to compute again.
        lapiz(tinta, 1.3);
        g.setBrush(QColor(235, 225, 200));
        Edificio(g, QPolygonF{QPointF(3.5, 10.5), QPointF(14, 4), QPointF(24.5, 10.5)},
                 QRectF(4.5, 21.5, 19, 2.5), QRectF(6.5, 11.5, 2, 9.5), 4.6, 4);
        if (recurso == QLatin1String("BAR49")) {
            lapiz(verde, 2);
            g.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree: this one starts at 30 degrees and
            // runs 270 counter-clockwise, leaving a quarter open.
            g.drawArc(QRectF(15, 14, 11, 11), 30 * 16, 270 * 16);
        }
    } else if (recurso == QLatin1String("BAR22") ||
               recurso == QLatin1String("BAR35")) { // employment offices
        maletin(recurso == QLatin1String("BAR22") ? QColor(150, 110, 70) : QColor(90, 130, 170));
        lapiz(Qt::white, 1.5);
        g.drawLine(QPointF(4.5, 15), QPointF(23.5, 15));
    } else if (recurso == QLatin1String("BAR23")) { // web
        lapiz(azul, 1.4);
        g.setBrush(QColor(210, 230, 250));
        Mundo(g, QPointF(14, 14), 10, 9, 5, 2);
    } else if (recurso == QLatin1String("BAR25")) { // programs
        lapiz(tinta, 1.4);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(3.5, 5.5, 21, 17));
        g.setBrush(azul);
        g.drawRect(QRectF(3.5, 5.5, 21, 4));
    } else if (recurso == QLatin1String("BAR26")) { // compressed file
        lapiz(tinta, 1.4);
        g.setBrush(QColor(240, 210, 120));
        g.drawRect(QRectF(5.5, 4.5, 17, 19));
        lapiz(tinta, 1.2);
        // Draws four strokes, at 6, 8.5, 11 and 13.5; the next value, 16, ends the loop just above
        // the box at 16.5.
        for (double y = 6; y < 16; y += 2.5)
            g.drawLine(QPointF(12.5, y), QPointF(15.5, y));
        g.drawRect(QRectF(12, 16.5, 4, 4));
    } else if (recurso == QLatin1String("BAR27")) { // access: a key
        lapiz(QColor(150, 110, 20), 2.2);
        g.setBrush(QColor(240, 200, 80));
        Llave(g, QPointF(9, 14), 5, 24, QPointF(21, 4), QPointF(24, 3));
    } else if (recurso == QLatin1String("BAR28")) { // rights: a shield
        lapiz(tinta, 1.4);
        g.setBrush(QColor(120, 160, 210));
        Escudo(g, QRectF(4.5, 3.5, 19, 21));
        lapiz(Qt::white, 2);
        g.drawPolyline(QPolygonF{QPointF(9.5, 13.5), QPointF(13, 17), QPointF(19, 10)});
    } else if (recurso == QLatin1String("BAR29")) { // mail
        lapiz(tinta, 1.4);
        g.setBrush(Qt::white);
        Sobre(g, QRectF(3.5, 7.5, 21, 14), 8, 0, g.pen());
    } else if (recurso == QLatin1String("BAR31")) { // labels
        lapiz(tinta, 1.4);
        g.setBrush(QColor(250, 235, 170));
        g.drawPolygon(QPolygonF{QPointF(3.5, 9.5), QPointF(18.5, 9.5), QPointF(24.5, 14), QPointF(18.5, 18.5),
                                QPointF(3.5, 18.5)});
        g.setBrush(Qt::white);
        g.drawEllipse(QPointF(18.5, 14), 1.5, 1.5);
    } else if (recurso == QLatin1String("BAR32")) { // query: a list searched
        pagina();
        renglones(8, 14);
        lupa(16, 17, 4);
    } else if (recurso == QLatin1String("BAR33")) { // network
        lapiz(tinta, 1.4);
        g.drawLine(QPointF(14, 7), QPointF(7, 20));
        g.drawLine(QPointF(14, 7), QPointF(21, 20));
        g.drawLine(QPointF(7, 20), QPointF(21, 20));
        // The circles come after the lines so that they cover the line ends.
        g.setBrush(rojo);
        for (const QPointF& c : {QPointF(14, 7), QPointF(7, 20), QPointF(21, 20)})
            g.drawEllipse(c, 3.5, 3.5);
    } else if (recurso == QLatin1String("BAR34")) { // mail address
        lapiz(azul, 2);
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QPointF(14, 14), 3.5, 4);
        // Negative angles run clockwise: from -40 degrees over 300 to 20, which leaves a gap of 60
        // degrees on the right, where the tail is drawn.
        g.drawArc(QRectF(4, 4, 20, 20), -40 * 16, -300 * 16);
        g.drawLine(QPointF(17.5, 11), QPointF(17.5, 17));
        g.drawArc(QRectF(17.5, 12, 6.5, 8), 180 * 16, 180 * 16);
    } else if (recurso == QLatin1String("BAR36")) { // help
        lapiz(tinta, 1.5);
        g.setBrush(QColor(255, 236, 150));
        g.drawEllipse(QRectF(4.5, 4.5, 19, 19));
        Rotulo(g, QRectF(4, 4, 20, 20), 14, QStringLiteral("?"));
    } else if (recurso == QLatin1String("BAR37")) { // tools: a wrench
        lapiz(QColor(90, 100, 120), 4);
        g.drawLine(QPointF(8, 20), QPointF(17, 11));
        lapiz(QColor(90, 100, 120), 1.5);
        g.setBrush(QColor(170, 180, 200));
        g.drawEllipse(QPointF(19, 9), 5, 5);
        // A white circle over the edge of the wrench's head makes its opening.
        g.setBrush(Qt::white);
        g.drawEllipse(QPointF(20.5, 7.5), 2, 2);
    } else {
        // The plain page is drawn even though the result is false. GlifoDibujado uses that result;
        // DibujarGlifo ignores it and shows the page.
        pagina(claro);
        return false;
    }
    return true;
}

// The picture of a button, drawn.
QIcon DibujarGlifo(const QString& icono) {
    // The size has to match the coordinates in DibujarRecurso, which are fixed for 28 by 28, and
    // the icon size of the buttons.
    QPixmap p(28, 28);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    DibujarRecurso(g, RecursoDeIcono(icono));
    return QIcon(p);
}

} // namespace

// Draws onto an image that is thrown away, just to learn whether the icon has a picture of its
// own. The pixels are not read, so the image is not cleared first.
bool GlifoDibujado(const QString& icono) {
    QImage i(28, 28, QImage::Format_ARGB32);
    QPainter g(&i);
    return DibujarRecurso(g, RecursoDeIcono(icono));
}

namespace {

// The glyph of an icon name, drawn once per process: the bar refreshes its
// buttons on every change of state.
QIcon Glifo(const QString& icono) {
    // Keyed by icon name, and entries are not removed. Handing out the same QIcon each time is
    // also what lets Refrescar compare cache keys and skip setting an unchanged icon.
    static QHash<QString, QIcon> dibujados;
    auto it = dibujados.constFind(icono);
    if (it != dibujados.constEnd())
        return *it;
    return *dibujados.insert(icono, DibujarGlifo(icono));
}

// An object that is not a widget gives false. Qt first delivers a key press to the QWindow behind
// a window and then to the focused widget; the application filter sees both and must act on the
// second alone.
bool DentroDe(const QObject* o, const QWidget* ventana) {
    // A dialog or lookup window of its own, though a child of the window, is
    // not the window: its keys (Esc above all) are its own.
    for (auto* w = qobject_cast<const QWidget*>(o); w; w = w->parentWidget()) {
        // Tested before isWindow, so that a bar's window that is itself a top-level window still
        // counts.
        if (w == ventana)
            return true;
        if (w->isWindow())
            return false;
    }
    return false;
}

// Whether o lies inside a control of kind C of the window.
template <typename C> bool DentroDeControl(const QObject* o, const QWidget* ventana) {
    // Starts with o itself and stops before the window, which is not tested.
    for (auto* w = qobject_cast<const QWidget*>(o); w && w != ventana; w = w->parentWidget())
        if (qobject_cast<const C*>(w))
            return true;
    return false;
}

// Keys the focused control keeps for itself: every key of a pop-up (a
// combo's list closes with Esc, chooses with Enter; the list may already be
// hidden by the Esc when the key reaches its view), F12 in a code field (its
// lookup), Enter, F12, Up and Down in a rich memo (a new line, the text
// properties, the line above or below).
bool TeclaDelControl(const QObject* o, const QKeyEvent* k, const QWidget* ventana) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (QApplication::activePopupWidget() || (w && w->window()->windowType() == Qt::Popup))
        return true;
    const int tecla = k->key();
    if (tecla == Qt::Key_F12 && DentroDeControl<TEntradaConsulta>(o, ventana))
        return true;
    const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    const bool propia =
        intro || tecla == Qt::Key_F12 || tecla == Qt::Key_Up || tecla == Qt::Key_Down;
    return propia && DentroDeControl<TMemoria>(o, ventana);
}

// The frame that shows a window: its sub-window in the main window's area,
// or the window itself.
QWidget* MarcoDe(QWidget* ventana) {
    // The search begins with the window itself, and the nearest sub-window wins.
    for (QWidget* w = ventana; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    return ventana;
}

// The data window a widget belongs to: its outermost widget below the
// main window's area (or the top-level window).
QWidget* VentanaDe(QWidget* w) {
    // With a form inside a QMdiSubWindow, a bar in a panel of that form climbs to the form and
    // stops there. The widget must not be null.
    while (w->parentWidget() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

} // namespace

QIcon GlifoBarra(const QString& icono) {
    return Glifo(icono);
}


// The logic is a child of the bar and is deleted with it. The window becomes the bar's parent, and
// the other methods find it again through parentWidget().
TBarra::TBarra(int numero, QWidget* ventana) : QFrame(ventana), logica_(new TLogicaBarra(numero, this)) {
    setObjectName(QStringLiteral("Barra%1").arg(numero));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setFixedHeight(39);
    if (ventana)
        setGeometry(0, 0, ventana->width(), 39);
    // Buttons are numbered from 1, as in the logic's Iconos and in PulsarBoton. Button 1 stands at
    // x 0 and button 16 at 525.
    for (int n = 1; n <= 16; ++n) {
        auto* b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setGeometry((n - 1) * 35, 5, 35, 30);
        b->setIconSize(QSize(28, 28));
        // A click must not take the focus away from the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        b->setEnabled(false);
        connect(b, &QToolButton::clicked, this, [this, n] {
            // What the button runs may close this bar's window (a question
            // or a viewer has its own event loop): then nothing of it is left.
            const QPointer<TBarra> viva(this);
            logica_->PulsarBoton(n);
            if (viva)
                Refrescar();
        });
        Iconos[n] = b;
    }
    IconoAyuda = new QToolButton(this);
    // A provisional place: Refrescar moves the button to the right end of the bar when it first
    // shows it.
    IconoAyuda->setGeometry(500, 5, 35, 30);
    IconoAyuda->setAutoRaise(true);
    IconoAyuda->setIconSize(QSize(28, 28));
    IconoAyuda->setFocusPolicy(Qt::NoFocus);
    IconoAyuda->hide();
    connect(IconoAyuda, &QToolButton::clicked, this, [this] { logica_->PulsarBoton(100); });
    // The close is queued and runs from the event loop, so the logic that asked for it has
    // returned before the window can go away.
    logica_->OnCerrarVentana = [this] {
        // Closing the frame closes the window in it (which may refuse).
        if (QWidget* v = parentWidget())
            QMetaObject::invokeMethod(MarcoDe(v), &QWidget::close, Qt::QueuedConnection);
    };
    // Works from whichever widget has the focus, in this window or not; with no focused widget
    // nothing happens.
    logica_->OnSiguienteControl = [] {
        if (QWidget* w = QApplication::focusWidget())
            if (QWidget* s = w->nextInFocusChain())
                s->setFocus(Qt::TabFocusReason);
    };
    // The buttons are shown once after a read or a save, not at each step.
    connect(logica_, &TLogicaBarra::EstadoCambiado, this, [this] {
        // A true result means that the refresh was put off and will run later from the given
        // function; otherwise it is done at once.
        if (!TPausaVista::Aplazar(this, [this] { Refrescar(); }))
            Refrescar();
    });
    logica_->OnAbrirBarraListados = [this] { AbrirTira(); };
    logica_->OnCerrarBarraListados = [this] { CerrarTira(); };
    // The window's keys, before its controls (only the master bar "Barra1").
    qApp->installEventFilter(this);
}

// The application outlives the bar. Taking the filter off here, before the members are destroyed,
// keeps eventFilter from running on a half-destroyed bar.
TBarra::~TBarra() { qApp->removeEventFilter(this); }

// Reads the Barra and Field of the memos, panels and images once, so these must be set before the
// call, and fields created later are not joined. The order of registration is entries, memos, path
// fields, the other panels, then images.
void TBarra::VincularCampos() {
    if (QWidget* v = parentWidget()) {
        // Entries are handed over whatever their bar number or field name; the tests made for the
        // other kinds below are not made here.
        for (TEntrada* e : v->findChildren<TEntrada*>())
            logica_->AnadirControl(&e->Logica());
        for (TMemoria* m : v->findChildren<TMemoria*>()) {
            // A window can have several bars: a memo set to bar 2 is left for that bar, and one
            // without a field name has nothing to store.
            if (m->Barra != logica_->Tag() || m->Field.isEmpty())
                continue;
            // The logic keeps these functions and may call them after the memo is gone. The
            // guarded pointer then yields an empty value and "not changed" instead of a dangling
            // access.
            const QPointer<TMemoria> memo(m);
            TLogicaBarra::TCampoMemo c;
            c.Field = m->Field;
            c.Valor = [memo] { return memo ? memo->Valor() : QVariant(); };
            c.PonerValor = [memo](const QVariant& v) {
                if (memo)
                    memo->SetValor(v);
            };
            c.Emisor = m;
            // The memo becomes a detail field just when the logic calls this with its exit
            // function; until then its own TipodeBarra stands.
            c.EnlazarSalida = [memo](std::function<void(QObject*, bool)> salida) {
                if (memo) {
                    memo->TipodeBarra = TiposdeAcceso::Detalle;
                    memo->OnSalidaDetalle = std::move(salida);
                }
            };
            c.Cambiado = [memo] { return memo && memo->Cambiado(); };
            c.UltimoDetalle = [] { return false; };
            logica_->AnadirMemo(std::move(c));
        }
        // The bank-account and path fields.
        QList<TLogicaBarra::TCampoMemo> paneles;
        // Collected in a list first, because the order of registration depends on the kind of
        // field and not on the order of the children.
        for (TPanelEntradaQt* p : v->findChildren<TPanelEntradaQt*>()) {
            TLogicaPanelEntrada* l = p->LogicaPanel();
            if (!l || l->Barra != logica_->Tag() || l->Field.isEmpty())
                continue;
            const QPointer<TLogicaPanelEntrada> campo(l);
            TLogicaBarra::TCampoMemo c;
            c.Field = l->Field;
            c.Valor = [campo] { return campo ? campo->Valor() : QVariant(); };
            c.PonerValor = [campo](const QVariant& v) {
                if (campo)
                    campo->SetValor(v);
            };
            // Also used further down to tell path fields from the other panels.
            c.Emisor = l->Emisor();
            c.EnlazarSalida = [campo](std::function<void(QObject*, bool)> salida) {
                if (campo) {
                    campo->TipodeBarra = TiposdeAcceso::Detalle;
                    campo->OnSalidaDetalle = std::move(salida);
                }
            };
            c.Cambiado = [campo] { return campo && campo->Cambiado(); };
            c.UltimoDetalle = [campo] { return campo && campo->UltimoDetalle; };
            // Unlike the memos above, these fields also give the logic their required flags, their
            // text and a way to take the focus.
            c.Obligatorio = [campo] { return campo && campo->Obligatorio; };
            c.ObligatorioCondicional = [campo] { return campo && campo->ObligatorioCondicional; };
            c.Texto = [campo] { return campo ? campo->Text() : QString(); };
            c.Foco = [campo] {
                if (campo)
                    campo->Foco();
            };
            paneles << std::move(c);
        }
        // Path fields are checked before bank-account fields.
        std::stable_partition(paneles.begin(), paneles.end(), [](const TLogicaBarra::TCampoMemo& c) {
            return dynamic_cast<TRuta*>(c.Emisor) != nullptr;
        });
        for (TLogicaBarra::TCampoMemo& c : paneles)
            logica_->AnadirMemo(std::move(c));
        // The attachments of the record, named after the set, the field and
        // the record's keys.
        const TAplicacion* a = ObtenerAplicacion();
        for (TImagen* i : v->findChildren<TImagen*>()) {
            if (i->Barra != logica_->Tag() || i->Logica().Field.isEmpty())
                continue;
            TLogicaImagen& l = i->Logica();
            // Without an application object the picture paths, database and storage settings stay
            // as the image had them.
            if (a) {
                l.BDatos = a->FBDatos;
                l.RutaImagenes = a->RutaImagenes;
                l.RutaTemporales = a->RutaTemporales;
                l.Producto = a->FAplicacion;
                // Hosted: the pictures live in the cloud image storage, in
                // the container named after the hosted database.
                l.Remota = a->VersionRemota;
                l.Contenedor = a->VersionRemota ? NombreBaseSQLServer(*a) : QString();
            }
            // The outermost data window gives the name, not a panel inside it that may hold the
            // bar.
            l.NombreVentana = VentanaDe(this)->objectName();
            const QPointer<TImagen> imagen(i);
            i->OnCambio = [this, imagen] {
                // On a master bar a changed image just marks the record as modified and enables
                // saving, and the user saves later. On any other bar it goes through the exit of a
                // detail field, with SalidaImagen raised for the length of that call alone.
                if (logica_->TipoBarra != TiposdeBarra::TbMaestro) {
                    // A line's new attachment stores the line.
                    logica_->SalidaImagen = true;
                    logica_->SalidaCampoDetalle(imagen, false);
                    logica_->SalidaImagen = false;
                } else {
                    logica_->MarcarModificacion();
                    logica_->GrabarActivo = true;
                }
                Refrescar();
            };
            // Two functions: the first gives the image's logic, or null once the image is gone,
            // and the second redraws the image if it still exists.
            logica_->AnadirAdjunto(
                {[imagen]() -> TLogicaImagen* { return imagen ? &imagen->Logica() : nullptr; },
                 [imagen] {
                     if (imagen)
                         imagen->Refrescar();
                 }});
        }
    }
}

// The logic sets up its buttons first; Refrescar then shows them.
void TBarra::Construir() {
    logica_->ConstruirBarradeBotones();
    Refrescar();
}

// Copies one way, from the logic to the widgets. It runs often, so most settings are compared
// first and left alone when they already match.
void TBarra::Refrescar() {
    for (int n = 1; n <= 16; ++n) {
        const TBotonBarra& b = logica_->Iconos[n];
        // Activo alone decides whether a button has a picture. Save and delete also need their own
        // flag to be enabled, so a save button with nothing to save keeps its picture but is
        // greyed.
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
        // A button without a cursor of its own reports the one it inherits. Comparing shapes alone
        // could take an inherited arrow for its own and leave the button following its parent.
        if (!Iconos[n]->testAttribute(Qt::WA_SetCursor) || Iconos[n]->cursor().shape() != cursor)
            Iconos[n]->setCursor(cursor);
    }
    // The grid's colours follow the bar's (set at every Inicializar).
    if (auto* tabla = qobject_cast<TTabla*>(grid_)) {
        const QColor fondo = ColorQt(logica_->ColorGrid), orden = ColorQt(logica_->ColorGridOrden);
        // Repainting the grid at each refresh would be wasteful, so it happens just when one of
        // the two colours differs.
        if (tabla->ColorGrid != fondo || tabla->ColorGridOrden != orden) {
            tabla->ColorGrid = fondo;
            tabla->ColorGridOrden = orden;
            tabla->viewport()->update();
        }
    }
    // The grid shows the row of the record (or line) on screen; a new line
    // has none.
    if (grid_ && grid_->model() && grid_->selectionModel()) {
        const int fila = logica_->FilaGrid;
        // A row past the end of the model is ignored and the grid keeps its selection.
        if (fila >= 0 && fila < grid_->model()->rowCount()) {
            const QModelIndex i = grid_->model()->index(fila, 0);
            // A row can be current without being selected, so both are tested. When both hold,
            // nothing is set, which avoids needless selection signals and scrolling back to the
            // row.
            if (grid_->currentIndex().row() != fila || !grid_->selectionModel()->isRowSelected(fila)) {
                grid_->selectionModel()->setCurrentIndex(
                    i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                grid_->scrollTo(i);
            }
        } else if (fila < 0 && logica_->NumeroDetalle() > 0) {
            // Just for a detail bar: with a negative row a master bar leaves the selection as it
            // is.
            grid_->selectionModel()->clearSelection();
        }
    }
    // isHidden tells whether the button itself was hidden. isVisible would also be false while the
    // window is not yet shown, and this block would then run at each refresh.
    if (logica_->AyudaVisible && IconoAyuda->isHidden()) {
        IconoAyuda->move(width() - 40, 5);
        IconoAyuda->setIcon(Glifo(QStringLiteral("BAR36")));
        IconoAyuda->setToolTip(QStringLiteral("Visualizar la ayuda de la pantalla"));
        IconoAyuda->setCursor(Qt::PointingHandCursor);
        IconoAyuda->show();
    }
}

// Reached by clicks on the bar itself; an enabled button handles its own.
void TBarra::mousePressEvent(QMouseEvent* e) {
    logica_->ClicEnBarra();
    QFrame::mousePressEvent(e);
}

// Chooses the model from the logic's detail number and line model, so these must be set
// beforehand. Passing the same grid again does nothing, which keeps the signals from being
// connected twice.
void TBarra::SetGrid(QAbstractItemView* grid) {
    if (grid == grid_)
        return;
    grid_ = grid;
    if (!grid)
        return;
    // Settled once, here: the function that reads the values below captures this choice and stays
    // with the model given to the grid.
    const bool lineas = logica_->NumeroDetalle() > 0 && logica_->ModeloLineas();
    QAbstractItemModel* modelo = lineas ? static_cast<QAbstractItemModel*>(logica_->ModeloLineas())
                                        : static_cast<QAbstractItemModel*>(logica_->ModeloGrid());
    grid->setModel(modelo);
    logica_->TieneGrid = true;
    auto* tabla = qobject_cast<TTabla*>(grid);
    // A view that is not a TTabla has neither columns, colours nor titles to join, so a click that
    // enters the row is enough.
    if (!tabla) {
        connect(grid, &QAbstractItemView::clicked, this,
                [this](const QModelIndex& i) { logica_->EntradaenGrid(i.row()); });
        return;
    }
    logica_->OnEstiloGrid = [tabla = QPointer<TTabla>(tabla)] {
        if (tabla)
            tabla->EstiloBarra();
    };
    // Adds to the columns already there, with a comma between: "x" followed by "y" becomes "x,y",
    // while an empty list takes the codes as they come.
    logica_->OnCodigosGrid = [tabla](const QString& codigos) {
        tabla->Columnas += (tabla->Columnas.isEmpty() ? QString() : QStringLiteral(",")) + codigos;
        tabla->SacarColumnas = false;
    };
    // The bar owns the cache and the table just holds a pointer to it.
    cache_ = std::make_unique<TCacheBusquedas>(logica_->Datos());
    tabla->Cache = cache_.get();
    // A reset brings other records, so what was looked up for the earlier ones is dropped.
    connect(modelo, &QAbstractItemModel::modelReset, this, [this] { cache_->Vaciar(); });
    tabla->Contexto.Opcion = [](int lista, int item) { return TextoOpcion(lista, item); };
    const TAplicacion* a = ObtenerAplicacion();
    // Amounts show no decimals in pesetas and two otherwise, also when there is no application
    // object.
    tabla->Contexto.Decimales = a && a->Moneda == MoPesetas ? 0 : 2;
    tabla->ValorCampo = [this, lineas](int fila, const QString& campo) {
        return lineas ? logica_->ModeloLineas()->Valor(fila, campo) : logica_->ModeloGrid()->Valor(fila, campo);
    };
    // The argument is ignored and the current row is used; with no current row nothing is entered.
    tabla->OnEntrada = [this, tabla](int) {
        if (tabla->currentIndex().isValid())
            logica_->EntradaenGrid(tabla->currentIndex().row());
    };
    // When ordering is barred the title callback is not set by this bar at all.
    if (!logica_->NoDejarOrdenarGrid)
        tabla->OnTitulo = [this, tabla](int columna, bool noActivarGrid) {
            TOrdenGrid& o = logica_->Orden();
            // Copied before the click is handled, so that it already counts for this click.
            o.OrdenMultiple = tabla->OrdenMultiple;
            o.ClickenTitulo(columna, noActivarGrid);
            // The logic counts columns from 1 and the table from 0: column 3 there is column 2
            // here.
            tabla->ColumnaOrdenacion = logica_->ColumnaOrdenacion - 1;
            tabla->viewport()->update();
        };
    // Lets the ordering put the grid back on a row: the row becomes current, is selected and is
    // scrolled into view.
    logica_->Orden().Situar = [tabla](int fila) {
        const QModelIndex i = tabla->model()->index(fila, 0);
        tabla->setCurrentIndex(i);
        tabla->selectRow(fila);
        tabla->scrollTo(i);
    };
    tabla->ColumnaOrdenacion = logica_->ColumnaOrdenacion - 1;
    // Reading lines can change the ordered column, so the table's number is taken again. With the
    // table as context, the connection ends when the table is deleted.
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

// pagina is the tab this bar belongs to, counted from 0. The panel may be null, and CambiodePagina
// then skips it.
void TBarra::SetCuaderno(QTabWidget* cuaderno, int pagina, QWidget* panelPrincipal) {
    cuaderno_ = cuaderno;
    pagina_ = pagina;
    panelPrincipal_ = panelPrincipal;
    if (!cuaderno)
        return;
    connect(cuaderno, &QTabWidget::currentChanged, this, [this](int) { CambiodePagina(); });
    logica_->CambiarPagina = [this](int paso) {
        const int nueva = cuaderno_->currentIndex() + paso;
        // A step past either end is ignored: from page 0, a step of -1 gives -1 and the page
        // stays.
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
        // The focus goes back to the logic's remembered field, but not while the bar is hidden,
        // when the user is not working in it.
        if (logica_->CampoFoco && isVisible())
            logica_->CampoFoco->Foco();
    } else if (activa == 0 && panelPrincipal_) {
        // Page 0 enables the main panel too, even when the bar belongs to another page.
        panelPrincipal_->setEnabled(true);
    }
    // Called last, with the new page, so it finds the panel and the focus already set.
    if (OnCuaderno)
        OnCuaderno(activa);
}

void TBarra::AbrirTira() {
    // Closing any earlier strip first means that the bar has at most one, and it takes the current
    // options. Without a window or a list of options none is opened.
    CerrarTira();
    QWidget* v = parentWidget();
    if (!v || !logica_->BarraListar)
        return;
    tira_ = new TBarraListados(v);
    tira_->Opciones = *logica_->BarraListar;
    // The sender carries the number of its option in the "opcion" property, and that number is
    // turned into the function to run.
    tira_->OnSeleccion = [this](QObject* s) {
        logica_->SeleccionarListado(TOpcionesListado::Funcion(s->property("opcion").toInt()));
    };
    tira_->ConstruirBarra();
}

void TBarra::CerrarTira() {
    if (tira_) {
        tira_->hide();
        // The strip may be closed from a click on one of its own buttons, so it is hidden at once
        // and deleted later from the event loop. Clearing the pointer keeps the bar from using it
        // in the meantime.
        tira_->deleteLater();
        tira_ = nullptr;
    }
}

bool TBarra::eventFilter(QObject* o, QEvent* e) {
    // The filter sees the events of the whole application, so the cheap tests come first. Keys are
    // handled just by bar 1 while it is the master bar; otherwise two bars of one window could act
    // on the same key.
    if (e->type() != QEvent::KeyPress || logica_->Tag() != 1 || logica_->TipoBarra != TiposdeBarra::TbMaestro)
        return QFrame::eventFilter(o, e);
    QWidget* ventana = parentWidget();
    if (!ventana || !DentroDe(o, ventana) || !ventana->isVisible())
        return QFrame::eventFilter(o, e);
    // A modal window in front (a viewer, a question) has the keys: the
    // window beneath it does not act on them.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != ventana && !modal->isAncestorOf(ventana))
        return QFrame::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (TeclaDelControl(o, k, ventana))
        return QFrame::eventFilter(o, e);
    const int vk = TeclaVirtual(k->key(), k->modifiers() & Qt::KeypadModifier);
    // Zero means that the key has no code for the logic, so it goes on to the control.
    if (vk == 0)
        return QFrame::eventFilter(o, e);
    const bool consumida = logica_->SetOnTeclado(vk, k->modifiers() & Qt::ShiftModifier);
    // Comes after the logic has handled the key, because that is what moves OpcionActiva.
    if (logica_->BarraListadosAbierta() && tira_ && logica_->BarraListar) {
        // Show the active option that the keys moved to.
        for (int i = 1; i <= 5; ++i)
            i == logica_->BarraListar->OpcionActiva ? tira_->ActivarIcono(i) : tira_->DesactivarIcono(i);
    }
    Refrescar();
    // True stops the key here, so the focused control does not see a key that the bar has used.
    return consumida;
}

void TBarra::Disponer(bool vertical) {
    vertical_ = vertical;
    QWidget* v = parentWidget();
    // In a window 600 high, a strip at y 39 becomes 561 high. Without a window the length is that
    // of the sixteen buttons, 560.
    if (vertical) {
        // The limits are released first: an earlier setFixedHeight(39) set both the minimum and
        // the maximum height, and the strip could not grow downwards.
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
        // A horizontal bar goes to the top left corner and takes the full width, whatever place it
        // had before.
        setGeometry(0, 0, v ? v->width() : 16 * 35, 39);
    }
    // A vertical strip's buttons are 35 high, a horizontal one's 30.
    for (int n = 1; n <= 16; ++n)
        Iconos[n]->setGeometry(vertical ? QRect(0, (n - 1) * 35, 35, 35) : QRect((n - 1) * 35, 5, 35, 30));
}

// Any type but the master stands upright, unless cambiarPosicion_ lays it flat. On a change to
// master with that flag set nothing is moved, since the bar already lies flat.
void TBarra::SetTipoBarra(TiposdeBarra t) {
    if (t == logica_->TipoBarra)
        return;
    logica_->TipoBarra = t;
    if (t != TiposdeBarra::TbMaestro)
        Disponer(!cambiarPosicion_);
    else if (!cambiarPosicion_)
        Disponer(false);
}

// Reverses the direction of a bar that is not the master. A master bar is laid flat when the flag
// is cleared and is not moved when it is set.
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
    // Set before Execute, so that it is in place when the form runs; Tipo is read afterwards and
    // returned as the form left it.
    l.NoExcel = NoExcel;
    l.Execute();
    return l.Tipo;
}
