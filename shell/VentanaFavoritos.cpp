/*
 * Shows the favourites slots, lets the user change or restore them, and runs one editing session
 * from loading to saving. The session builds the logic from the menu rows and gives the window a
 * callback that runs the lookup and returns a code. The window keeps no slot data: an edit goes to
 * the logic first and the slot is then redrawn from it. The configuration is written after the
 * window has closed, and only if the logic reports a change.
 */
#include "shell/VentanaFavoritos.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "controls/AjusteVentanas.h"
#include "controls/VentanaConsulta.h"
#include "data/Acceso.h"
#include "data/FicheroTemporal.h"
#include "platform/Dialogos.h"
#include "shell/RibbonQBX.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

#include <stdexcept>


std::function<void(TVentanaFavoritos&)> TFormularioFavoritos::Guion;

namespace {

// Used for the caption labels and again for measuring the captions. Both must use the same font,
// or the split and the ellipsis would not fit the labels.
QFont fuenteTitulos() {
    QFont f("Tahoma");
    f.setPointSize(8);
    return f;
}

// The restore button's picture: a circular arrow over a star.
QPixmap imagenRestablecer() {
    QPixmap p(22, 22);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 90, 170), 2.4));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
    // starts at 60 degrees and spans 290, which leaves a gap of 70 at the upper right; the
    // arrowhead sits at its start.
    g.drawArc(QRectF(3, 3, 16, 16), 60 * 16, 290 * 16);
    g.setBrush(QColor(40, 90, 170));
    g.setPen(Qt::NoPen);
    g.drawPolygon(QPolygonF({QPointF(12, 0), QPointF(17, 4), QPointF(11, 7)}));
    g.setBrush(QColor(235, 180, 30));
    g.drawEllipse(QRectF(8, 8, 6, 6));
    return p;
}

} // namespace

TVentanaFavoritos::TVentanaFavoritos(TLogicaFavoritos& logica, std::function<int(int)> consultar,
                                     QWidget* parent)
    : QDialog(parent), logica_(logica), consultar_(std::move(consultar)) {
    setObjectName("VentanaFavoritos");
    setWindowTitle(QString::fromUtf8("Configuración de favoritos"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    setFixedSize(1114, 123);
    const QFont fuente = fuenteTitulos();
    for (int n = 1; n <= TLogicaFavoritos::kVisibles; ++n) {
        // Slots stand 73 pixels apart: slot 1 at 30, slot 2 at 103. The fixed window width depends
        // on this step and on the number of slots.
        const int izquierda = 30 + 73 * (n - 1);
        auto* imagen = new QToolButton(this);
        imagen->setObjectName(QString("Image%1").arg(n));
        imagen->setProperty("Tag", n);
        imagen->setAutoRaise(true);
        imagen->setGeometry(izquierda, 10, 30, 30);
        imagen->setIconSize(QSize(28, 28));
        imagen->setCursor(Qt::PointingHandCursor);
        imagen->setToolTip(QString::fromUtf8("Pulse para elegir la opción de este botón"));
        connect(imagen, &QToolButton::clicked, this, [this, n] { ImagenClick(n); });
        // The arrays have one element more than there are slots, so the slot number is the index
        // and element 0 stays null.
        Imagen[size_t(n)] = imagen;
        // The captions stand centred under the picture, 70 pixels wide.
        for (int linea = 1; linea <= 2; ++linea) {
            auto* l = new QLabel(this);
            l->setObjectName(QString("Label%1_%2").arg(n).arg(linea));
            l->setFont(fuente);
            l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // Centres the label on the picture, whose middle is 15 pixels in. Slot 1's label
            // covers 9 to 80 and slot 2's starts at 82, so neighbours do not overlap.
            l->setGeometry(izquierda + 15 - 36, linea == 1 ? 41 : 53, 72, 13);
            (linea == 1 ? Label1 : Label2)[size_t(n)] = l;
        }
    }
    Boton = new QToolButton(this);
    Boton->setObjectName("Boton");
    Boton->setGeometry(459, 85, 209, 28);
    Boton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Boton->setFont(fuente);
    Boton->setIcon(QIcon(imagenRestablecer()));
    Boton->setIconSize(QSize(22, 22));
    Boton->setText(QString::fromUtf8("Restablecer valores por defecto"));
    connect(Boton, &QToolButton::clicked, this, [this] { BotonClick(); });
    // Comes last because drawing a slot needs its picture and both labels to exist.
    for (int n = 1; n <= TLogicaFavoritos::kVisibles; ++n)
        MostrarSlot(n);
}

// Redraws one slot from the logic and can be repeated at will, since each branch sets again what
// the other one changed. A number outside 1 to kVisibles is ignored, as it would index past the
// arrays or hit the null element.
void TVentanaFavoritos::MostrarSlot(int n) {
    if (n < 1 || n > TLogicaFavoritos::kVisibles)
        return;
    const TFilaFavorito* f = logica_.Fila(n);
    if (!f) {
        Imagen[size_t(n)]->setIcon(QIcon(ImagenOpcion(0, QString(), false, 28)));
        for (QLabel* l : {Label1[size_t(n)], Label2[size_t(n)]}) {
            l->clear();
            l->setToolTip(QString());
        }
        Imagen[size_t(n)]->setToolTip(QString::fromUtf8("Pulse para elegir la opción de este botón"));
        // An empty slot still shows where to click.
        Imagen[size_t(n)]->setText("+");
        Imagen[size_t(n)]->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return;
    }
    // Undoes the text-only style of an empty slot. The "+" may remain as the button's text, but
    // this style hides it.
    Imagen[size_t(n)]->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Imagen[size_t(n)]->setIcon(QIcon(ImagenOpcion(f->GRADEF, f->TITFAV, false, 28)));
    const QFontMetrics medida(fuenteTitulos());
    // The split is given a function that measures in pixels, so it depends on the drawn width and
    // not on the number of characters.
    const auto lineas = PartirTitulo(f->TITFAV, [&](const QString& t) { return medida.horizontalAdvance(t); });
    // A line wider than its label (a long word) ends in an ellipsis; the
    // whole caption is in the tooltip.
    for (int i = 0; i < 2; ++i) {
        QLabel* l = (i == 0 ? Label1 : Label2)[size_t(n)];
        l->setText(medida.elidedText(lineas[size_t(i)], Qt::ElideRight, l->width()));
        l->setToolTip(f->TITFAV);
    }
    Imagen[size_t(n)]->setToolTip(f->TIT);
}

// A code of 0 means that the lookup was left without a choice, so the slot keeps its option and
// the logic is not told of a change.
void TVentanaFavoritos::ImagenClick(int n) {
    if (!consultar_)
        return;
    const int cod = consultar_(n);
    if (cod == 0)
        return;
    logica_.Elegir(n, cod);
    MostrarSlot(n);
}

void TVentanaFavoritos::BotonClick() {
    if (!platform::dialogos().confirmar(QString::fromUtf8("Confirme que desea restablecer los valores por defecto"),
                                        QString::fromUtf8("de la pestaña de Favoritos"), true))
        return;
    try {
        // Restoring reads the defaults again through LeerDefectos, which can throw. The redraw
        // comes after the try block, so it runs only when the restore succeeded.
        logica_.Restablecer();
    } catch (const std::runtime_error& e) {
        // The slots stay as they were.
        platform::dialogos().aviso(QString::fromUtf8("No se pueden restablecer los valores por defecto"),
                                   QString::fromUtf8(e.what()));
        return;
    }
    for (int n = 1; n <= TLogicaFavoritos::kVisibles; ++n)
        MostrarSlot(n);
}

bool TFormularioFavoritos::Execute(QWidget* parent) {
    // Reset so that a second run without changes does not report the first run's save.
    grabado_ = false;
    // The option file gives the defaults (in hosted mode the structure
    // service's menu list, asked again when they are restored); the options
    // offered are the rows of the work file 99000, closed again when the
    // editor ends.
    const QList<TLineaMenu> lineas = LineasMenuPrograma(a_, QString());
    // Must live until the end of the session, because the lookup opened from a slot searches this
    // work file.
    const TFicheroMenusAbierto menus(AccesoDatos());
    TLogicaFavoritos logica(a_.AplicacionActiva, menus.Filas(), lineas);
    logica.LeerDefectos = [this] { return LineasMenuPrograma(a_, QString()); };
    logica.Cargar(LeerConfiguracion("CONFIG", QString()));

    // The callback is made before the window exists, so it captures this variable by reference. It
    // is pointed at the window below, before anyone can click; the lookup then opens over the
    // editor and not over the caller's window.
    QWidget* padreConsulta = parent;
    TVentanaFavoritos ventana(
        logica,
        [&](int slot) {
            TFormularioConsulta consulta(AccesoDatos());
            consulta.Cabecera = QString::fromUtf8("Opción de menú");
            consulta.SinBusqueda = false;
            TLogicaConsulta& l = consulta.Logica;
            l.Fichero = kFicheroMenus;
            // The menu caption tells apart the options of one return for
            // different years, whose window titles are the same.
            l.Campos = QString::fromUtf8("COD(1/),NOMMEN(400/Opción de menú)");
            l.CampoClavePrimera = "COD";
            l.Columna = 2; // by the option's title, where the typed search looks
            // Both limits are exclusive: a PRO of 1 or 299 is offered, 0 or 300 is not.
            l.Filtro = {TCondicion::Comparar("PRO", TOperador::Mayor, 0),
                        TCondicion::Comparar("PRO", TOperador::Menor, 300)};
            // The lookup starts from the code that the slot holds now.
            l.CodigoLeido = logica.Codigo(slot);
            consulta.Execute(padreConsulta);
            // An accepted code that is not a number also converts to 0 and so leaves the slot
            // alone.
            return l.Aceptado() ? l.CodigoLeido.toInt() : 0;
        },
        parent);
    padreConsulta = &ventana;
    CentrarEnPantalla(&ventana);
    if (Guion)
        Guion(ventana);
    else
        ventana.exec();

    // There is no cancel: however the window was closed, changes are written here. If the write
    // fails the user is told and grabado_ stays false.
    if (logica.SehaCambiado) {
        if (logica.Guardar())
            grabado_ = true;
        else
            platform::dialogos().aviso(QString::fromUtf8("No se pueden guardar los favoritos"),
                                       QString::fromUtf8("No se puede escribir el fichero de configuración del puesto"));
    }
    return false;
}
