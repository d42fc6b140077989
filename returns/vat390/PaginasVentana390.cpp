/*
 * Builds the pages of a return 390 window inside a scroll area and moves values between their
 * entry fields and TCasillas390. Crear has to run first: it makes one board per page and files
 * each field in controles_ under its box name. Recoger and Mostrar walk that map and turn the name
 * back into type and number, so the names must survive the round trip. MostrarPagina then shows
 * one board at a time. Two free functions deal with the window being active, inside an MDI area or
 * on its own.
 */
#include "returns/vat390/PaginasVentana390.h"

#include "bar/LogicaBarra.h"
#include "controls/EntradaQt.h"
#include "returns/comun/VentanaModelo.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The mark applies to text boxes alone; for the other types it is ignored.
void PrepararControl(TEntrada& e, const TCasilla390& c, bool marca) {
    // The page's layout captions the box: the field shows none of its own.
    e.SetTitulo(QString());
    e.SetTituloEsp(0);
    switch (c.Tipo) {
    case TTipoCasilla390::Texto:
        e.SetTipo(TEntradaTipo::Texto);
        e.SetLongitudEdit(80);
        e.SetMayusculas(true);
        if (marca)
            e.SetTipoEntrada(TTipoEntrada::TeCheck);
        break;
    case TTipoCasilla390::Importe:
        e.SetTipo(TEntradaTipo::Importe);
        e.Logica().Moneda = TMonedaEntrada::MEEuros;
        e.Logica().Decimales = 2;
        e.SetLongitudEdit(18);
        break;
    case TTipoCasilla390::Fecha:
        e.SetTipo(TEntradaTipo::Fecha);
        break;
    case TTipoCasilla390::Entero:
        e.SetTipo(TEntradaTipo::Entero);
        break;
    case TTipoCasilla390::Numero:
        e.SetTipo(TEntradaTipo::NumeroCorto);
        e.SetLongitudEdit(12);
        break;
    }
}

} // namespace

// Call it once per object, with a TPaginaModelo already inside the scroll area: the cast isn't
// checked, and the first page is recognised by Paginas being still empty.
void TPaginasVentana390::Crear(QScrollArea* contenedor, const QString& proyecto, const QString& informe,
                               const QList<TPagina390>& paginas, const TOpciones& o) {
    auto* tableros = new QWidget;
    tableros->setObjectName("Tableros");
    // takeWidget hands the page over to this code. Left in place, it would be deleted by the
    // setWidget call at the end.
    QWidget* primera = contenedor->takeWidget();
    for (const TPagina390& p : paginas) {
        TPaginaModelo* pagina = Paginas.isEmpty() ? static_cast<TPaginaModelo*>(primera)
                                                  : new TPaginaModelo(proyecto, informe, p.Maqueta, nullptr);
        // The suffix of the panel is kept: "TableroPagina5A" gives "Imagen5A".
        pagina->setObjectName("Imagen" + p.Panel.mid(QStringLiteral("TableroPagina").size()));
        auto* tablero = new QWidget(tableros);
        tablero->setObjectName(p.Panel);
        pagina->setParent(tablero);
        pagina->move(0, 0);
        // Changing the parent hides a widget in Qt, so the page has to be shown again.
        pagina->show();
        tablero->setFixedSize(pagina->size());
        Tableros << tablero;
        Paginas << pagina;
        for (const TCasilla390& c : p.Casillas) {
            auto* e = new TEntrada(pagina);
            const QString nombre = NombreCasilla390(c.Tipo, c.Numero);
            e->setObjectName(nombre);
            PrepararControl(*e, c, c.Tipo == TTipoCasilla390::Texto && o.Marca && o.Marca(c.Numero));
            // The layout places the field through the box called "Eti" plus the field's name.
            // Without one, the field keeps its default geometry.
            const QRect r = pagina->Caja("Eti" + nombre);
            if (!r.isEmpty()) {
                e->SetEdicionWidth(r.width());
                e->setGeometry(r);
            }
            // Computed boxes are disabled and get no handlers.
            if (o.Calculada && o.Calculada(c.Tipo, c.Numero)) {
                e->setEnabled(false);
            } else {
                // The handlers copy the function and the box, since both the options and the loop
                // variable are gone by the time they run.
                if (o.Cambio)
                    e->Logica().OnSalidaconCambio = [f = o.Cambio, c](QObject*) { f(c.Tipo, c.Numero); };
                if (o.Salida && o.AlSalir && o.AlSalir(c.Tipo, c.Numero))
                    e->Logica().OnSalida = [f = o.Salida, c](QObject*) { f(c.Tipo, c.Numero); };
            }
            controles_.insert(nombre, e);
        }
    }
    contenedor->setWidget(tableros);
}

// Gives null when no page holds that box.
TEntrada* TPaginasVentana390::Casilla(TTipoCasilla390 tipo, int numero) const {
    return controles_.value(NombreCasilla390(tipo, numero));
}

// Computed boxes are collected too. Boxes of c that have no field here keep their value.
void TPaginasVentana390::Recoger(TCasillas390& c) const {
    for (auto it = controles_.cbegin(); it != controles_.cend(); ++it) {
        TTipoCasilla390 tipo;
        int n = 0;
        LeerNombreCasilla390(it.key(), tipo, n);
        const QVariant v = it.value()->Logica().Valor();
        c.PonerValor(tipo, n, tipo == TTipoCasilla390::Texto ? QVariant(v.toString().trimmed()) : v);
    }
}

void TPaginasVentana390::Mostrar(const TCasillas390& c, TLogicaBarra& barra) {
    // The earlier state is put back at the end instead of false, so a call made during a reading
    // doesn't end it.
    const bool leyendo = barra.EstaLeyendoFlag;
    barra.EstaLeyendoFlag = true;
    for (auto it = controles_.cbegin(); it != controles_.cend(); ++it) {
        TTipoCasilla390 tipo;
        int n = 0;
        LeerNombreCasilla390(it.key(), tipo, n);
        it.value()->SetValor(c.Valor(tipo, n));
    }
    barra.EstaLeyendoFlag = leyendo;
}

int TPaginasVentana390::MostrarPagina(QScrollArea* contenedor, int pagina) {
    if (Tableros.isEmpty())
        return 1;
    // Pages count from 1, and the page really shown is returned: with six pages, 0 gives 1 and 9
    // gives 6.
    pagina = std::clamp(pagina, 1, int(Tableros.size()));
    for (int i = 0; i < Tableros.size(); ++i)
        Tableros[i]->setVisible(i + 1 == pagina);
    // The common parent takes the size of the visible board, so the scroll range fits this page
    // and not the longest one.
    if (QWidget* t = contenedor->widget())
        t->setFixedSize(Tableros[pagina - 1]->size());
    contenedor->verticalScrollBar()->setValue(0);
    return pagina;
}

bool Ventana390Activa(const QWidget* w) {
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(w->parentWidget()))
        return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    return w->isActiveWindow();
}

// The widget must already be inside its subwindow, otherwise nothing is connected. Passing w as
// context ends the connection when w is destroyed.
void AlDesactivarSubventana390(QWidget* w, std::function<void()> perdida) {
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    if (!sub)
        return;
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, w,
                     [perdida = std::move(perdida)](Qt::WindowStates antes, Qt::WindowStates ahora) {
                         // The signal also comes for changes such as maximising, so only the loss
                         // of the active bit counts: active and maximised to just maximised calls
                         // perdida, active to active and maximised doesn't.
                         if ((antes & Qt::WindowActive) && !(ahora & Qt::WindowActive))
                             perdida();
                     });
}
