#include "main/FabricaFormularios.h"

#include "app/Aplicacion.h"
#include "app/BarraAyuda.h"
#include "bar/AyudaPantalla.h"
#include "bar/BarraQt.h"
#include "bar/FormasDatos.h"
#include "common/MostrarPDF.h"
#include "controls/AjusteVentanas.h"
#include "returns/informative/VentanaColectivo347.h"
#include "returns/informative/VentanaModelo184.h"
#include "returns/informative/VentanaModelo190.h"
#include "returns/informative/VentanaModelo193.h"
#include "returns/informative/VentanaModelo347.h"
#include "returns/informative/VentanaModelo349.h"
#include "returns/instalments/VentanaModelo130.h"
#include "returns/instalments/VentanaModelo130Antiguo.h"
#include "returns/instalments/VentanaModelo131.h"
#include "returns/instalments/VentanaModelo131Antiguo.h"
#include "returns/instalments/VentanaModelo202.h"
#include "returns/instalments/VentanaModelo310.h"
#include "returns/vat/VentanaModelo303.h"
#include "returns/vat/VentanaModelo303Antiguo.h"
#include "returns/vat/VentanaModelo308.h"
#include "returns/vat/VentanaModelo309.h"
#include "returns/vat/VentanaModelo311.h"
#include "returns/vat/VentanaModelo370.h"
#include "returns/vat390/VentanaModelo390.h"
#include "returns/vat390/VentanaModelo390_2003.h"
#include "returns/vat390/VentanaModelo390_2004.h"
#include "returns/vat390/VentanaModelo390_2010.h"
#include "returns/withholding/VentanaModelo111.h"
#include "returns/withholding/VentanaModelo115.h"
#include "returns/withholding/VentanaModelo123.h"
#include "returns/withholding/VentanaModelo180.h"
#include "returns/withholding/VentanaModelo216.h"
#include "services/Descargas.h"

#include <QMdiArea>
#include <QChildEvent>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

TFabricaFormularios::TFabricaFormularios() {
    Registrar("TFModelo111", CrearFModelo111);
    Registrar("TFModelo115", CrearFModelo115);
    Registrar("TFModelo123", CrearFModelo123);
    Registrar("TFModelo180", CrearFModelo180);
    Registrar("TFModelo216", CrearFModelo216);
    Registrar("TFModelo347", CrearFModelo347);
    Registrar("TFIMP144", CrearFIMP144);
    Registrar("TF125", CrearF125);
    Registrar("TF03", CrearF03);
    Registrar("TFIMP30", CrearFIMP30);
    Registrar("TF09", CrearF09);
    Registrar("TFModelo130", CrearFModelo130);
    Registrar("TFModelo131", CrearFModelo131);
    Registrar("TF14", CrearF14);
    Registrar("TF15", CrearF15);
    Registrar("TF17", CrearF17);
    Registrar("TFModelo303_2014", CrearFModelo303_2014);
    Registrar("TF70", CrearF70);
    Registrar("TF54", CrearF54);
    Registrar("TF55", CrearF55);
    Registrar("TFModelo309", CrearFModelo309);
    Registrar("TF10", CrearF10);
    Registrar("TF08", CrearF08);
    Registrar("TFModelo390", CrearFModelo390);
    Registrar("TF04", CrearF04);
    Registrar("TF134", CrearF134);
    Registrar("TF135", CrearF135);
    Registrar("TF136", CrearF136);
    Registrar("TF138", CrearF138);
    Registrar("TFModelo202_2015", CrearFModelo202_2015);
    Registrar("TFModelo202_2014", CrearFModelo202_2014);
    Registrar("TFModelo202", CrearFModelo202);
    Registrar("TF71", CrearF71);
    Registrar("TF13", CrearF13);
}

const QList<TOpcionFormulario>& TFabricaFormularios::Tabla() {
    // option, class, caption, component name, name given by the factory, help forced
    static const QList<TOpcionFormulario> tabla{
        {1, "TFIMP01", "Empresas", "FIMP01", false, false},
        {2, "TFIMP02", "Control de modelos trimestrales", "FIMP02", false, false},
        {3, "TF03", "Modelo 190", "F03", false, true},
        {4, "TF04", "Modelo 390", "F04", false, false},
        {5, "TFModelo115", "Modelo 115", "F05", true, true},
        {6, "TFModelo180", "Modelo 180", "FMOD06", true, true},
        {7, "TFIMP07", "Parámetros", "FIMP07", false, false},
        {8, "TF08", "Modelo 311", "F08", false, false},
        {9, "TF09", "Presentación colectiva del modelo 347", "F09", false, false},
        {10, "TF10", "Modelo 308", "F10", false, true},
        {11, "TFIMP11", "Control de Modelos Trimestrales", "FIMP11", false, false},
        {12, "TFIMP12", "Control de Modelos Anuales", "FIMP12", false, false},
        {13, "TF13", "Modelo 202", "F13", false, true},
        {14, "TF14", "Modelo 130", "F14", false, true},
        {15, "TF15", "Modelo 131", "F15", false, true},
        {17, "TF17", "Modelo 310", "F17", false, false},
        {18, "TFModelo309", "Modelo 309", "F18", true, true},
        {20, "TFIMP20", "Listado de Empresas", "FIMP20", false, false},
        {21, "TFModelo111", "Modelo 111", "F21", true, true},
        {27, "TFModelo123", "Modelo 123", "F27", true, true},
        {30, "TFIMP30", "Modelo 184", "F30", true, true},
        {40, "TFIMP40", "Declaraciones informativas", "FIMP40", false, false},
        {41, "TFModelo216", "Modelo 216", "F41", true, true},
        {52, "TFModelo347", "Modelo 347", "FMOD52", true, true},
        {54, "TF54", "Modelo 370", "F54", false, false},
        {55, "TF55", "Modelo 371", "F55", false, false},
        {70, "TF70", "Liquidación de I.V.A.", "F70", false, false},
        {71, "TF71", "Modelo 202", "F71", false, true},
        {80, "TF80", "Selección de empresa", "F80", false, false},
        {91, "TFModelo131", "Modelo 131", "F91", true, true},
        {92, "TFModelo130", "Modelo 130", "F92", true, true},
        {125, "TF125", "Modelo 193", "F125", false, true},
        {134, "TF134", "Modelo 390", "F134", false, true},
        {135, "TF135", "Modelo 390. Ejercicio 2009", "F135", false, true},
        {136, "TF136", "Modelo 390", "F136", false, true},
        {138, "TF138", "Modelo 390", "F138", false, true},
        {139, "TFModelo390", "Modelo 390", "F139", true, true},
        {144, "TFIMP144", "Modelo 349", "F144", true, true},
        {151, "TFModelo202", "Modelo 202", "F151", true, false},
        {152, "TFModelo202_2014", "Modelo 202", "F152", true, true},
        {153, "TFModelo202_2015", "Modelo 202", "F153", true, true},
        {270, "TFModelo303_2014", "Modelo 303", "F270", true, true},
        {276, "TF276", "Agenda", "F276", false, false},
    };
    return tabla;
}

const TOpcionFormulario* TFabricaFormularios::Opcion(int formulario) {
    for (const TOpcionFormulario& o : Tabla())
        if (o.opcion == formulario)
            return &o;
    return nullptr;
}

bool TFabricaFormularios::Registrar(const QString& clase, TCreador creador) {
    for (const TOpcionFormulario& o : Tabla())
        if (clase == QLatin1String(o.clase)) {
            creadores_.insert(clase, std::move(creador));
            return true;
        }
    return false;
}

bool TFabricaFormularios::Registrado(int formulario) const {
    const TOpcionFormulario* o = Opcion(formulario);
    return o && creadores_.contains(QLatin1String(o->clase));
}

QList<int> TFabricaFormularios::SinVentana() const {
    QList<int> out;
    for (const TOpcionFormulario& o : Tabla())
        if (!creadores_.contains(QLatin1String(o.clase)))
            out << o.opcion;
    return out;
}

QString TFabricaFormularios::NombreFormulario(int formulario) {
    if (const TOpcionFormulario* o = Opcion(formulario))
        return QLatin1String(o->nombre);
    return "F" + (formulario < 10 ? QString("%1").arg(formulario, 2, 10, QChar('0'))
                                  : QString::number(formulario));
}

namespace {

// The frame of a child window. A window that closes itself (its own close,
// not its frame's: a window handing over to another, or leaving when it
// loses the activation) takes its frame with it: no empty frame stays.
class TMarcoVentana : public QMdiSubWindow {
public:
    using QMdiSubWindow::QMdiSubWindow;

protected:
    void childEvent(QChildEvent* e) override {
        QMdiSubWindow::childEvent(e);
        if (e->polished() && widget())
            conVentana_ = true;
        else if (e->removed() && conVentana_ && !widget()) {
            conVentana_ = false;
            hide();
            deleteLater();
        }
    }

private:
    bool conVentana_ = false;
};

} // namespace

void AbrirEntera(QWidget* w, QMdiSubWindow* marco, QSize propio, QSize sitio) {
    if (!w || !marco || marco->isMaximized() || sitio.isEmpty())
        return;
    QSize deseado = w->sizeHint();
    if (propio.isValid())
        deseado = deseado.isValid() ? deseado.expandedTo(propio) : propio;
    if (!deseado.isValid())
        return;
    const QMargins m = marco->contentsMargins();
    const QSize conMarco = deseado + QSize(m.left() + m.right(), m.top() + m.bottom());
    const QSize nuevo = marco->size().expandedTo(conMarco).boundedTo(sitio).expandedTo(marco->minimumSize());
    if (nuevo != marco->size())
        marco->resize(nuevo);
    // Inside the area: nothing of it starts beyond the right or the bottom.
    const int x = qBound(0, marco->x(), qMax(0, sitio.width() - marco->width()));
    const int y = qBound(0, marco->y(), qMax(0, sitio.height() - marco->height()));
    if (QPoint(x, y) != marco->pos())
        marco->move(x, y);
}

QWidget* TFabricaFormularios::crear(int formulario, QMdiArea* area) {
    const TOpcionFormulario* o = Opcion(formulario);
    if (!o || !area)
        return nullptr;
    auto it = creadores_.constFind(QLatin1String(o->clase));
    if (it == creadores_.constEnd())
        return nullptr;
    QWidget* w = (*it)(area->window());
    if (!w)
        return nullptr;
    try {
        // The names of "F" + number and "FIMP" + number are how the dispatch
        // finds an open window of the option again.
        if (o->nombreDado || w->objectName().isEmpty())
            w->setObjectName(QLatin1String(o->nombre));
        w->setAttribute(Qt::WA_DeleteOnClose);
        // The size the window gave itself; a frame sizes itself by the
        // window's size hint alone, which a window laid out by hand lacks.
        const QSize propio = w->testAttribute(Qt::WA_Resized) ? w->size() : QSize();
        auto* sub = new TMarcoVentana;
        sub->setWidget(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        area->addSubWindow(sub);
        sub->show();
        AbrirEntera(w, sub, propio, area->viewport()->size());
        // A data window fits the space below the ribbon under its top
        // margin, its grid showing whole rows.
        const int arriba = PosicionVentana(area->viewport()->width(), sub->width()).y();
        AjustarSubventana(w, sub, area->viewport()->height() - arriba);
        // Placed once its size is known: centred across the area (a window
        // that grew while it was sized would otherwise stay off to a side),
        // and a window that fits the area at its top, not cascaded below
        // the windows already open.
        if (!sub->isMaximized())
            sub->move(qMax(0, PosicionVentana(area->viewport()->width(), sub->width()).x()),
                      w->property(kAjustarAlArea).toBool() ? arriba : sub->y());
        // A window opened from another comes in front of it, maximised or
        // not, also when the other takes the focus back in the same turn.
        TraerAlFrente(sub);
        QTimer::singleShot(0, sub, [sub] { TraerAlFrente(sub); });
    } catch (...) {
        Descartar(w);
        throw;
    }
    return w;
}

void TraerAlFrente(QMdiSubWindow* marco) {
    if (!marco || !marco->mdiArea() || marco->isHidden())
        return;
    marco->raise();
    marco->mdiArea()->setActiveSubWindow(marco);
}

namespace {

// The help button of a window's master bar: the window's help document,
// fetched from the download server into the product's help folder and
// shown (an earlier copy when the server cannot be reached).
std::function<void()> AyudaDeVentana(const QString& ventana, const QString& titulo) {
    return [ventana, titulo] {
        const TAplicacion* a = ObtenerAplicacion();
        if (!a)
            return;
        TAyudaPantalla ayuda;
        ayuda.Producto = a->FAplicacion;
        ayuda.CarpetaAyuda = a->RutaPrograma(a->FAplicacion + QStringLiteral("/AYUDA"));
        ayuda.SinServidor = !ServidorDescargasConfigurado(a->IPDescargas);
        ayuda.Descargar = DescargaDesdeServidor(TServidorDescargas{a->IPDescargas});
        ayuda.MostrarPdf = [titulo](const QString& fichero) {
            TDatosVisorPDF v;
            InicializarDatosVisorPDF(v);
            v.FicheroPDF = fichero;
            v.TitVentana = titulo;
            VisualizarPDF(v);
        };
        ayuda.GenerarAyuda(ventana);
    };
}

} // namespace

QWidget* TFabricaFormularios::Crear(int formulario, const QString& nombre, int ayuda, QMdiArea* area) {
    QWidget* w = crear(formulario, area);
    if (!w)
        return nullptr;
    try {
        w->setWindowTitle(nombre);
        const bool conAyuda = ayuda != 0 || Opcion(formulario)->ayudaForzada;
        w->setProperty("Ayuda", conAyuda ? 1 : 0);
        if (conAyuda)
            for (QObject* c : w->findChildren<QObject*>())
                if (auto* b = dynamic_cast<TBarraConAyuda*>(c); b && b->EsBarraMaestra()) {
                    b->ColocarBotonAyuda();
                    if (auto* barra = dynamic_cast<TBarra*>(c))
                        barra->Logica().GenerarAyuda = AyudaDeVentana(w->objectName(), nombre);
                }
    } catch (...) {
        Descartar(w);
        throw;
    }
    return w;
}

void TFabricaFormularios::Descartar(QWidget* w) {
    if (!w)
        return;
    QWidget* marco = w;
    for (QObject* o = w; o; o = o->parent())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(o)) {
            marco = sub;
            break;
        }
    // Hidden at once, freed once control is back in the event loop (the
    // failure may have come from the window's own code).
    marco->hide();
    marco->deleteLater();
}

QWidget* TFabricaFormularios::CrearDirecto(int formulario, QMdiArea* area) {
    return crear(formulario, area);
}
