#include "shell/Botones.h"
#include "shell/GraficosBotones.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "platform/Dialogos.h"
#include "shell/HerramientasRibbon.h"
#include "shell/OrdenSegura.h"
#include "shell/RibbonQBX.h"
#include "shell/VentanaParametros.h"

#include <QDesktopServices>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <exception>

QString DireccionWeb(const TAplicacion& a) {
    const QString propia = LeerClaveConfiguracion(a.FAplicacion, "URLWEB");
    if (!propia.isEmpty())
        return propia;
    if (a.Zavo)
        return "https://www.zavosoftware.es";
    if (a.Korvelia)
        return a.KorveliaVenta ? "https://www.korvelia.es/venta" : "https://www.korvelia.es";
    return "https://www.qbxprogramas.es";
}

QString DireccionAreaClientes(const TAplicacion& a) {
    const QString url = LeerClaveConfiguracion(a.FAplicacion, "URLCLIENTES");
    if (!url.isEmpty())
        return url;
    return a.Zavo ? "https://www.zavosoftware.es/areaclientes"
                  : "https://www.qbxprogramas.es/areaclientes";
}

void AbrirAreaClientes(TAplicacion& a, const std::function<void(const QString& url)>& abrir,
                       const std::function<void()>& salir, const std::function<bool()>& validar) {
    if (!platform::dialogos().confirmar("Confirme que desea cerrar el programa",
                                        QString::fromUtf8("para acceder al Área de Clientes"), false))
        return;
    if (validar && !validar())
        return;
    if (abrir)
        abrir(DireccionAreaClientes(a));
    if (salir)
        salir();
}

void AbrirPaginaWeb(TAplicacion& a, const std::function<void(const QString& url)>& abrir,
                    const std::function<void()>& salir, const std::function<bool()>& hayNavegador) {
    // Without a browser nothing opens, and the program does not end for it.
    if (hayNavegador && !hayNavegador()) {
        platform::dialogos().aviso(QString::fromUtf8("No se ha encontrado ningún navegador web en este equipo"),
                                   DireccionWeb(a));
        return;
    }
    const bool termina = !(a.ProgramaWeb >= 4 && a.ProgramaWeb <= 6) && !a.VersionRemota;
    // Ending the program is asked, never assumed, so that one click does not
    // lose a window being filled in.
    if (termina && !platform::dialogos().confirmar(QString::fromUtf8("Se abrirá la página web y se cerrará el programa"),
                                                   QString::fromUtf8("¿Desea continuar?"), false))
        return;
    if (abrir)
        abrir(DireccionWeb(a));
    if (termina && salir)
        salir();
}

TBotones::TBotones(TAplicacion& aplicacion, QWidget* parent) : QFrame(parent), a_(aplicacion) {
    setObjectName("Botones1");
    setFixedHeight(49);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    for (int n = 1; n <= 27; ++n) {
        auto* b = new QToolButton(this);
        b->setObjectName("Icono" + QString::number(n));
        b->setProperty("Tag", n);
        b->setGeometry(0, 2, 45, 45);
        b->setIconSize(QSize(32, 32));
        b->setEnabled(false);
        connect(b, &QToolButton::clicked, this, [this, n] { PulsarBoton(n); });
        iconos_[size_t(n)] = b;
    }
    AbrirDireccion = [](const QString& url) { AbrirEnElPuesto(url); };
    HayNavegador = [] { return !NavegadorDelPuesto().isEmpty(); };
    hide();
}

void TBotones::AsignarBotones(const QString& nombre) {
    TDatosBotones d;
    d.Programa = !nombre.isEmpty() ? nombre : !a_.OtroMenu.isEmpty() ? a_.OtroMenu : a_.FAplicacion;
    d.Lineas = LineasMenuPrograma(a_, d.Programa == a_.FAplicacion ? QString() : d.Programa);
    d.LineasConfig = LeerConfiguracion("CONFIG", QString());
    d.ConjuntosInstalacion = ContarConjuntos ? ContarConjuntos() : -1;
    d.NumeroBD = a_.NumeroBD;
    d.SinBotonWeb = a_.SinBotonWeb;
    d.SinBotonAyuda = a_.SinBotonAyuda;
    d.Tercero = a_.Tercero;
    d.Zavo = a_.Zavo;
    d.Korvelia = a_.Korvelia;
    d.AnchuraPantalla = a_.AnchuraPantalla > 0 ? a_.AnchuraPantalla : 1280;
    Asignar(d);
}

void TBotones::Asignar(const TDatosBotones& d) {
    if (d.Korvelia)
        setStyleSheet("TBotones { background: #D5D5D5; }");
    estado_ = ::AsignarBotones(d);
    for (int n = 1; n <= 27; ++n) {
        const TBotonRapido& x = estado_[size_t(n)];
        QToolButton* b = iconos_[size_t(n)];
        b->move(x.Left, 2);
        b->setAutoRaise(true);
        b->setEnabled(x.Enabled);
        b->setToolTip(x.Hint);
        const QString titulo = x.Hint.isEmpty() ? QString::number(x.Numero) : x.Hint;
        // A button with a picture shows its bitmap "NUE<n>"; one without
        // shows its option.
        if (x.Grafico >= 1 && x.Grafico <= kGraficosBotones)
            b->setIcon(QIcon(ImagenBitmapBoton("NUE" + QString::number(x.Grafico), 32, !x.Enabled)));
        else
            b->setIcon(x.Grafico != 0 || (n <= 20 && x.Numero != 0)
                           ? QIcon(ImagenOpcion(x.Grafico, titulo, !x.Enabled, 32))
                           : QIcon());
    }
    show();
}

void TBotones::PulsarBoton(int tag) {
    // A command that fails is shown and leaves the bar as it was.
    EjecutarOrden([&] { pulsar(tag); });
}

void TBotones::pulsar(int tag) {
    if (tag >= 1 && tag <= 20) {
        const int numero = estado_[size_t(tag)].Numero;
        if (numero == 0)
            return;
        a_.EntrarenOpcion(numero);
        return;
    }
    switch (tag) {
    case 21:
        a_.ClickenVentanas(919);
        break;
    case 22: {
        // The quick-button parameters; a saved change fills the bar again
        // once the click that opened them has returned.
        TFormularioParametros parametros(a_);
        parametros.Reconstruir = [this] { QTimer::singleShot(0, this, [this] { AsignarBotones(); }); };
        parametros.Execute(window());
        break;
    }
    case 23:
        AbrirPaginaWeb(a_, AbrirDireccion, Salir, HayNavegador);
        break;
    case 24:
        EjecutarHerramienta(a_, 4, AbrirDireccion);
        break;
    case 25:
        EjecutarHerramienta(a_, 2, AbrirDireccion);
        break;
    case 26:
        EjecutarHerramienta(a_, 5, AbrirDireccion);
        break;
    case 27:
        if (Salir)
            Salir();
        break;
    default:
        break;
    }
}
