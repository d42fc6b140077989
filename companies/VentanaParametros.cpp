/*
 * Edits the stored folder of a single parameters record through a visible path field and a hidden
 * entry bound to the table. Bar callbacks copy the value between the two around reads and saves.
 * After a save the parameters in memory are loaded again, and the window then closes or rereads
 * the record, depending on how it was opened.
 */
#include "companies/VentanaParametros.h"

#include "companies/EmpresaActual.h"

#include "bar/BarraQt.h"
#include "bar/FormasDatos.h"
#include "bar/FormasDatosQt.h"
#include "bar/ListaBotonesBarra.h"
#include "controls/EntradaQt.h"
#include "controls/RutaQt.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "opening/CargaParametros.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QTimer>

TFIMP07::TFIMP07(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FIMP07"));
    setWindowTitle(QString::fromUtf8("Parámetros"));
    resize(sizeHint()); // before the bar, which takes the window's width
    Barra1 = new TBarra(1, this);
    // Makes hidden entries: they carry the bar's columns but are never shown to the user.
    auto campo = [this](const char* nombre, const char* field, int longitud) {
        auto* e = new TEntrada(this);
        e->setObjectName(QLatin1String(nombre));
        e->Logica().Barra = 1;
        e->Logica().Field = QLatin1String(field);
        e->SetLongitudEdit(longitud);
        e->hide();
        return e;
    };
    Codigo = campo("Codigo", "COD", 5);
    Codigo->SetTipo(TEntradaTipo::Entero);
    // The stored folder, which the path field shows and edits.
    rutaGrabada_ = campo("RutaGrabada", "RUTINT", 50);

    auto* panel = new QGroupBox(QString::fromUtf8("Presentación Internet"), this);
    panel->setGeometry(8, 52, 600, 80);
    Ruta1 = new TRuta(panel);
    Ruta1->setObjectName(QStringLiteral("Ruta1"));
    Ruta1->Logica().Barra = 1;
    Ruta1->Logica().Tipo = TTipoRuta::ruCarpeta;
    Ruta1->Logica().SetTitulo(QString::fromUtf8("Ruta de grabación de ficheros"));
    Ruta1->Logica().TituloEsp = 170;
    Ruta1->SetLongitudEdit(50);
    Ruta1->SetWidthEntrada(360);
    Ruta1->move(10, 30);

    TLogicaBarra& b = Barra1->Logica();
    b.Fichero = 10;
    b.Botones = ListaBotonesBarra({"1*", "0*", "0*", "0*"}, {QStringLiteral("Diskette*Grabar registro")});
    Barra1->VincularCampos();
    b.SetCampoClave(1, &Codigo->Logica());
    b.OnDespuesdeLeer = [this] { Ruta1->Logica().SetValor(rutaGrabada_->Valor()); };
    b.OnNuevo = [this] { Ruta1->Logica().SetValor(rutaGrabada_->Valor()); };
    // The bar stores the hidden entry, so the edited path must be copied there before the write or
    // the change would be lost.
    b.OnAntesdeGrabar = [this](bool&) { rutaGrabada_->SetValor(Ruta1->Logica().Valor()); };
    b.OnDespuesdeGrabar = [this] { Barra1DespuesdeGrabar(); };
    Barra1->Construir();
    OnCerrar = [this] {
        // The zero timer puts off closing until control is back in the event loop, as this is
        // called from within the bar's save callback. Inside an MDI area the surrounding subwindow
        // is closed, not just this widget.
        QTimer::singleShot(0, this, [this] {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
                sub->close();
            else
                close();
        });
    };
}

// Acts as if the user had typed code 1 and left the key field.
void TFIMP07::LeerFila1() {
    Codigo->SetValor(1);
    Barra1->Logica().SalidaCampoClave(1, &Codigo->Logica());
}

void TFIMP07::FormActivate() {
    if (!PrimerPaso) {
        PrimerPaso = true;
        LeerFila1();
    }
    TParametrosActual& p = ParametrosActual();
    // A one-time request: it is cleared once taken, and VieneModelo remembers it until the next
    // show.
    if (p.PasoParametros != 0) {
        Ruta1->setFocus();
        p.PasoParametros = 0;
        VieneModelo = true;
    } else {
        VieneModelo = false;
    }
}

void TFIMP07::Barra1DespuesdeGrabar() {
    const int base = BaseFicherosPrograma;
    // The global base is 0 only during the load. Both the normal and the exception path put it
    // back, or later code would go on working with 0.
    BaseFicherosPrograma = 0;
    const TAplicacion* a = ObtenerAplicacion();
    try {
        // True with no application object or with any other application name; false only for this
        // one.
        CargarParametrosActual(!a || a->FAplicacion != QLatin1String("QBXIMP"));
    } catch (...) {
        BaseFicherosPrograma = base;
        throw;
    }
    BaseFicherosPrograma = base;
    InicializarParametrosIMP(false);
    if (VieneModelo)
        OnCerrar();
    else
        LeerFila1();
}

void TFIMP07::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Tested before FormActivate, which sets the flag.
    if (!PrimerPaso)
        MostrarVentana(this);
    FormActivate();
}

void TFIMP07::closeEvent(QCloseEvent* e) {
    if (!CerrarVentana(this))
        e->ignore();
}
