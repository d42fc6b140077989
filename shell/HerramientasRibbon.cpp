#include "shell/HerramientasRibbon.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "common/MostrarPDF.h"

#include "platform/Dialogos.h"
#include "platform/paginas/Paginas.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QGuiApplication>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QProcess>
#include <QUrl>
#include <QFileInfo>

QList<THerramienta> HerramientasRibbon(const TAplicacion& a, int numeroBD) {
    QList<THerramienta> h{
        {11, "Acceso página web SEPE", "SEPE"},
        {12, "Acceso página web Seguridad Social", "SSOCIAL"},
        {13, "Acceso página web A.E.A.T.", "AEAT"},
        {14, "Acceso página web QBX PROGRAMAS", "QBX"},
        {15, "Cambio de empresa", "CAMBIARBD"},
        {0, QString(), QString()},
        {1, "Cambiar Empresa", "CAMBIARBD"},
        {2, "Manual de la Aplicación", "MANUAL"},
        {3, "Cerrar Ventanas Abiertas", "VENTANAS"},
        {4, "Calculadora", "CALCULADORA"},
        {5, "Imprimir Pantalla", "PANTALLA"},
    };
    auto de = [&](int tag) -> THerramienta& {
        for (THerramienta& x : h)
            if (x.Tag == tag)
                return x;
        return h[5];
    };
    de(2).Visible = a.Manual;
    de(1).Visible = numeroBD >= 2;
    de(15).Visible = false;
    const QString p = a.FAplicacion;
    if (p == "QBXIMP" || p == "QBXCON" || p == "QBXEST" || p == "ZADIRE") {
        de(11).Visible = de(12).Visible = false;
    } else if (p != "QBXNOM") {
        de(11).Visible = de(12).Visible = de(13).Visible = false;
        h[5].Visible = false;
    }
    if (a.Korvelia || a.VersionRemota || a.Tercero != 0) {
        de(14).Visible = false;
    } else if (a.Zavo) {
        de(14).Hint = "Acceso página web ZAVO SOFTWARE";
        de(14).Bitmap = "ZAVO";
    }
    return h;
}

int AnchoHerramientas(const QList<THerramienta>& h) {
    int n = 0;
    for (const THerramienta& x : h)
        n += x.Visible ? 30 : 0;
    return n;
}

TNombresManual NombresManual(const QString& rutaRaiz, const QString& aplicacionActiva,
                             const QString& lineaVersion) {
    TNombresManual n;
    const QString base = rutaRaiz.mid(1) + aplicacionActiva.mid(3);
    n.N1 = base + ".pdf";
    n.N2 = base + lineaVersion.section(',', 1, 1).trimmed().left(2) + ".pdf";
    return n;
}

TDescargaManual& DescargaManuales() {
    static TDescargaManual d;
    return d;
}

QString BuscarManual(const TAplicacion& a, const TDescargaManual& descargar) {
    const QString linea = LeerFicheroVersion(a.DiscoPrograma, a.RutaRaiz, a.FAplicacion).section('\n', 0, 0);
    const TNombresManual n = NombresManual(a.RutaRaiz, a.AplicacionActiva, linea);
    auto nombreSeguro = [](const QString& x) {
        return !x.contains('/') && !x.contains('\\') && !x.contains("..") && x.size() > 4;
    };
    const QString carpeta = a.AplicacionReal.isEmpty() ? a.FAplicacion : a.AplicacionReal;
    const struct {
        QString nombre, fichero;
    } candidatos[] = {{n.N2, QDir(a.RutaPrograma(carpeta)).filePath(n.N2)},
                      {n.N1, QDir(a.RutaPrograma(a.FAplicacion)).filePath(n.N1)}};
    for (const auto& c : candidatos) {
        if (!nombreSeguro(c.nombre))
            continue;
        if (QFileInfo(c.fichero).isFile())
            return c.fichero;
        if (descargar && descargar(c.nombre, c.fichero) && QFileInfo(c.fichero).isFile())
            return c.fichero;
    }
    return {};
}

TDocumentoWeb& DocumentoWeb() {
    static TDocumentoWeb d;
    return d;
}

QString DireccionNovedadesKorvelia(const TAplicacion& a) {
    QString sitio = LeerClaveConfiguracion(a.FAplicacion, "WEBKORVELIA").trimmed();
    if (sitio.isEmpty())
        sitio = QStringLiteral("https://www.korvelia.es");
    else if (!sitio.contains(QLatin1String("://")))
        sitio = "https://" + sitio;
    while (sitio.endsWith('/'))
        sitio.chop(1);
    return sitio + "/areap/novedades/default.html?prog=" + a.AplicacionActiva.mid(3) +
           (a.KorveliaVenta ? "&ven=1" : "&ven=0");
}

QString DireccionHerramienta(const TAplicacion& a, int tag) {
    const QString propia = LeerClaveConfiguracion(a.FAplicacion, "URL" + QString::number(tag));
    if (!propia.isEmpty())
        return propia;
    switch (tag) {
    case 11: return "https://www.sepe.es";
    case 12: return "https://www.seg-social.es";
    case 13: return "https://sede.agenciatributaria.gob.es";
    case 14: return a.Zavo ? "https://www.zavosoftware.es" : "https://www.qbxprogramas.es";
    default: return {};
    }
}

platform::Pagina PaginaImpresionPantalla(const QImage& pantalla) {
    return platform::PaginaConImagen(pantalla, QSizeF(297, 210));
}

namespace {

void imprimirPantalla() {
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        platform::dialogos().aviso("No hay ninguna impresora instalada", QString());
        return;
    }
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QImage pantalla = s->grabWindow(0).toImage();
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageOrientation(QPageLayout::Landscape);
    impresora.setDocName("ImpresionPantalla");
    platform::SalidaDispositivo salida(&impresora);
    if (!salida.Empezar("ImpresionPantalla") || !salida.AnadirPagina(PaginaImpresionPantalla(pantalla)) ||
        !salida.Terminar())
        platform::dialogos().aviso("No se ha podido imprimir la pantalla", salida.Error());
}

} // namespace

namespace {

QString primeroEnRuta(const QStringList& programas) {
    for (const QString& p : programas)
        if (const QString f = QStandardPaths::findExecutable(p); !f.isEmpty())
            return f;
    return {};
}

} // namespace

QString NavegadorDelPuesto() {
    // What the toolkit's opener looks for, in its order.
    if (const QString f = primeroEnRuta({QStringLiteral("xdg-open")}); !f.isEmpty())
        return f;
    for (const char* variable : {"DEFAULT_BROWSER", "BROWSER"})
        for (const QString& p : qEnvironmentVariable(variable).split(':', Qt::SkipEmptyParts))
            if (const QString f = primeroEnRuta({p.section(' ', 0, 0)}); !f.isEmpty())
                return f;
    return primeroEnRuta({"x-www-browser", "firefox", "firefox-esr", "chromium", "chromium-browser", "google-chrome",
                          "google-chrome-stable", "microsoft-edge", "opera", "epiphany", "konqueror", "falkon",
                          "mozilla"});
}

bool AbrirEnElPuesto(const QString& url) {
    const QUrl u(url);
    const bool web = u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https");
    if ((!web || !NavegadorDelPuesto().isEmpty()) && QDesktopServices::openUrl(u))
        return true;
    if (u.isLocalFile() && u.toLocalFile().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        TDatosVisorPDF d;
        InicializarDatosVisorPDF(d);
        d.FicheroPDF = u.toLocalFile();
        d.TipoPreview = 1;
        if (VisualizarPDF(d) == 2)
            return true;
    }
    platform::dialogos().aviso(web ? QString::fromUtf8("No se ha encontrado ningún navegador web en este equipo")
                                   : QString::fromUtf8("No se ha encontrado ningún programa para abrir el fichero"),
                               u.isLocalFile() ? u.toLocalFile() : url);
    return false;
}

QString CalculadoraDelPuesto() {
    const QString propia = LeerClaveConfiguracion("CONFIG", "CALCULADORA");
    if (!propia.isEmpty())
        return QFileInfo(propia).isExecutable() ? propia : primeroEnRuta({propia});
    return primeroEnRuta({"gnome-calculator", "kcalc", "galculator", "qalculate-qt", "qalculate-gtk", "mate-calc",
                          "speedcrunch", "kalk", "xcalc"});
}

void EjecutarHerramienta(TAplicacion& a, int tag, const std::function<void(const QString&)>& abrir) {
    switch (tag) {
    case 1:
        a.ClickenVentanas(919);
        break;
    case 2: {
        if (a.Korvelia) {
            const QString pagina = DireccionNovedadesKorvelia(a);
            if (DocumentoWeb())
                DocumentoWeb()(pagina);
            else if (abrir)
                abrir(pagina);
            break;
        }
        const QString f = BuscarManual(a, DescargaManuales());
        if (f.isEmpty())
            platform::dialogos().aviso(QString::fromUtf8("No se encuentra el manual de la aplicación"),
                                       QString());
        else if (abrir)
            abrir(QUrl::fromLocalFile(f).toString());
        break;
    }
    case 3:
        if (a.CerrarVentanas() && a.FOnCrear)
            a.FOnCrear(0, QString(), 0);
        break;
    case 4: {
        // The calculator is started with no arguments; when the workstation
        // has none, the user is told so.
        const QString programa = CalculadoraDelPuesto();
        if (programa.isEmpty() || !QProcess::startDetached(programa, {}))
            platform::dialogos().aviso(QString::fromUtf8("No se ha encontrado ninguna calculadora en este equipo"),
                                       programa.isEmpty() ? QString::fromUtf8("Indique una en la configuración del puesto")
                                                          : programa);
        break;
    }
    case 5:
        imprimirPantalla();
        break;
    case 11:
    case 12:
    case 13:
    case 14:
        if (abrir)
            abrir(DireccionHerramienta(a, tag));
        break;
    default:
        break;
    }
}
