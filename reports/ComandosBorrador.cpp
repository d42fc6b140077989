// Commands of ComandoRave:
//   0 open page Valor (empty: "Pagina1") of report Nombre
//   1 / 16 set text (16: failures ignored)       11 / 21 set memo (21 silent)
//   2 / 22 load picture file Valor (22 silent)    7 texts whose name begins with Nombre
//   3 print (Valor: page list)                   4 / 5 / 9 PDF shown (all buttons / view
//     and print / view only); Valor: pages;address;subject;title;name for saving
//   8 show or hide a graphic: "1" / "0", optionally ",1" for no notice
//   10 two-sided printing   17 printer   18 paper bin   20 copies   23 hide band
//   12 PDF into a folder: pages;folder;file name;password
//   13 make / empty temporary subfolder   19 empty it after a second
//   14 mail every file of the subfolder: address;subject;;body
//   15 join the subfolder's PDFs, protect and mail: address;subject;password;body
//   24 join the subfolder's PDFs into Valor.PDF (empty: Nombre.PDF)
//   35 true when the current page has component Nombre
// Any other number does nothing. Command 34 (upload to the cloud document
// store) is not available on this platform: a notice says so.

#include "reports/ComandosBorrador.h"

#include "app/Aplicacion.h"
#include "common/Correo.h"
#include "common/HerramientasPdf.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "reports/VentanaEMail.h"
#include "reports/VisorPDF.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QStringDecoder>
#include <QThread>

#include <memory>

namespace {

// Owns the loaded layout. The page and component pointers handed out in this code point into its
// lists and die with it, so whoever replaces it has to clear gPagina too.
std::unique_ptr<TProyectoBorrador> gProyecto;
QString gInforme;            // report of the current page
// Not owned. Command 0 sets it; loading a layout or finishing an output clears it.
TPaginaBorrador* gPagina = nullptr;
// Set by commands 4, 5, 9 and 12, which empty it before writing, so after a failure it is empty
// and does not name an earlier file.
QString gUltimoPdf;

using Tipo = TComponenteBorrador::Tipo;

// The names are compared exactly, in lower case. An unknown one returns Texto, so the caller has
// to look at valido before using the result.
Tipo TipoDe(const QString& t, bool* valido) {
    static const QMap<QString, Tipo> tipos = {
        {"texto", Tipo::Texto},     {"memo", Tipo::Memo},     {"imagen", Tipo::Imagen},
        {"jpeg", Tipo::Jpeg},       {"rectangulo", Tipo::Rectangulo}, {"lineah", Tipo::LineaH},
        {"lineav", Tipo::LineaV},   {"seccion", Tipo::Seccion}, {"banda", Tipo::Banda}};
    *valido = tipos.contains(t);
    return tipos.value(t, Tipo::Texto);
}

platform::Alineacion AlineacionDe(const QString& a) {
    if (a == "derecha")
        return platform::Alineacion::Derecha;
    if (a == "centro")
        return platform::Alineacion::Centro;
    return platform::Alineacion::Izquierda;
}

// Fields count from 0 and a missing one comes back empty: in "Pagina1;DOCS;Factura", 1 is "DOCS"
// and 3 is "". A field therefore cannot contain a semicolon.
QString Item(const QString& valor, int i) { return valor.section(';', i, i); }

// RutaTemporalesC goes before RutaTemporales when it is filled in; without an application object
// the system's temporary folder is used.
QString Temporales() {
    const TAplicacion* a = ObtenerAplicacion();
    if (!a)
        return QDir::tempPath();
    return !a->RutaTemporalesC.isEmpty() ? a->RutaTemporalesC : a->RutaTemporales;
}

// A subfolder of the temporary folder; a name with separators or ".." is
// refused (empty result).
QString Subcarpeta(const QString& nombre) {
    if (nombre.isEmpty() || nombre.contains('/') || nombre.contains('\\') || nombre.contains(".."))
        return {};
    return QDir(Temporales()).filePath(nombre);
}

void VaciarCarpeta(const QString& carpeta) {
    // An empty path would make QDir work on the current directory and its files would be deleted.
    // Subcarpeta returns empty for a refused name, so this case does arrive here.
    if (carpeta.isEmpty())
        return;
    for (const QFileInfo& f : QDir(carpeta).entryInfoList(QDir::Files))
        QFile::remove(f.absoluteFilePath());
}

// With a page open the search stays on that page, even if the name exists on another one. Without
// a page it goes through the pages of gInforme in order and takes the first match.
TComponenteBorrador* Buscar(const QString& nombre) {
    if (gPagina)
        return gPagina->Componente(nombre);
    if (!gProyecto)
        return nullptr;
    if (TInformeBorrador* i = gProyecto->Informe(gInforme))
        for (TPaginaBorrador& p : i->paginas)
            if (TComponenteBorrador* c = p.Componente(nombre))
                return c;
    return nullptr;
}

bool PonerTexto(const QString& nombre, const QString& valor, Tipo tipo, bool avisar) {
    TComponenteBorrador* c = Buscar(nombre);
    // The type has to match as well: the text command on a memo counts as a failure, just like a
    // name that does not exist.
    if (!c || c->tipo != tipo) {
        if (avisar)
            platform::dialogos().aviso(QString(tipo == Tipo::Memo ? "Error en el memo '%1'" : "Error en la etiqueta '%1'")
                                           .arg(nombre),
                                       QString());
        return false;
    }
    c->texto = valor;
    return true;
}

void Imagen(const QString& nombre, const QString& ruta, bool avisar) {
    // Paginas leaves out pictures with a null image or an empty box, so this is enough to hide one
    // without touching its visible flag.
    auto ocultar = [](TComponenteBorrador* c) {
        c->caja = QRectF();
        c->imagen = QImage();
    };
    if (ruta.isEmpty()) {
        if (TComponenteBorrador* c = Buscar(nombre); c && (c->tipo == Tipo::Imagen || c->tipo == Tipo::Jpeg))
            ocultar(c);
        return;
    }
    // Decided by the last three characters: "logo.jpg" needs a Jpeg component, while "logo.png"
    // and also "logo.jpeg" need an Imagen one.
    const Tipo tipo = ruta.right(3).toUpper() == "JPG" ? Tipo::Jpeg : Tipo::Imagen;
    TComponenteBorrador* c = Buscar(nombre);
    // A missing component is passed over without a notice, whatever avisar says; the notice is for
    // a type that does not match.
    if (!c)
        return;
    if (c->tipo != tipo) {
        if (avisar)
            platform::dialogos().aviso(QString("Error al cargar el gráfico '%1'").arg(nombre), ruta);
        return;
    }
    // A file that is missing or cannot be read hides the picture, so the one loaded before it is
    // not printed in its place.
    if (!QFile::exists(ruta) || !c->imagen.load(ruta))
        ocultar(c);
}

void Grafico(const QString& nombre, const QString& valor) {
    // "0,1" hides the graphic and silences the notice; "1" shows it and leaves the notice on.
    // Whatever is not exactly "0" shows it, an empty value included.
    const QString mostrar = valor.section(',', 0, 0);
    const QString callado = valor.contains(',') ? valor.section(',', 1) : "0";
    TComponenteBorrador* c = Buscar(nombre);
    if (c && (c->tipo == Tipo::Rectangulo || c->tipo == Tipo::LineaH || c->tipo == Tipo::LineaV ||
              c->tipo == Tipo::Seccion)) {
        c->visible = mostrar != "0";
        return;
    }
    if (callado != "1")
        platform::dialogos().aviso(QString("Error en el gráfico '%1'").arg(nombre), QString());
}

// Replaces the earlier selection. Empty names are dropped, except in last place, where they stand
// for Pagina1: "Pagina2,,Pagina3" gives two pages, "Pagina2," gives Pagina2 and Pagina1, and an
// empty list gives Pagina1 alone.
void PonerPaginasSalida(TInformeBorrador* i, const QString& lista) {
    if (!i)
        return;
    i->paginasSalida.clear();
    const QStringList nombres = lista.split(',');
    // Positions past the fiftieth are ignored, and the empty ones count towards that limit.
    for (int k = 0; k < nombres.size() && k < 50; ++k) {
        const QString n = nombres[k].trimmed();
        if (!n.isEmpty() || k == nombres.size() - 1)
            i->paginasSalida << (n.isEmpty() ? QString("Pagina1") : n);
    }
}

// Writes the report's pages to a PDF; false with a notice when it fails.
bool EscribirPdf(const QString& informe, const QString& ruta, bool avisar) {
    if (!gProyecto || !gProyecto->Informe(informe)) {
        if (avisar)
            platform::dialogos().aviso("No se ha podido generar el documento PDF", "No hay borrador cargado");
        return false;
    }
    // The destination folder may not exist yet, so it is created before the PDF is opened.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    platform::DocumentoPaginas doc;
    doc.titulo = informe;
    // The pages are composed at this moment, with the texts, pictures and visibility set by the
    // commands so far.
    doc.paginas = gProyecto->Paginas(informe);
    platform::SalidaPdf pdf(ruta);
    if (platform::EnviarDocumento(doc, pdf))
        return true;
    if (avisar)
        platform::dialogos().aviso("No se ha podido generar el documento PDF", pdf.Error());
    return false;
}

// Until command 0 opens a page again, commands 7 and 18 do nothing and Buscar looks through the
// whole report.
void Terminar() {
    // The next use starts with command 0 without a page name.
    gPagina = nullptr;
}

// Returns false both when the PDF is shown and when it fails; the caller can tell them apart by
// whether UltimoPdfRave is empty.
bool PdfParaVer(int comando, const QString& informe, const QString& valor) {
    TInformeBorrador* i = gProyecto ? gProyecto->Informe(informe) : nullptr;
    // A value whose first field is empty still selects pages, namely Pagina1 alone; a wholly empty
    // value keeps the selection made before.
    if (!valor.isEmpty())
        PonerPaginasSalida(i, Item(valor, 0));
    const QString guardar = Item(valor, 4);
    QString base = QDir(Temporales()).filePath(guardar.isEmpty() ? QString("TPDF") : guardar);
    gUltimoPdf.clear();
    // A name that is taken (a PDF reader holding the file) is retried
    // with "A" appended, up to ten times; nothing stale is ever shown.
    for (int intento = 0; intento < 10; ++intento) {
        // The names grow from one try to the next: TPDF.PDF, TPDFA.PDF, TPDFAA.PDF, and so on up
        // to nine added letters on the tenth try.
        if (intento > 0)
            base += "A";
        // Silent inside the loop, so ten failed tries end in the single notice below.
        if (EscribirPdf(informe, base + ".PDF", false)) {
            gUltimoPdf = base + ".PDF";
            break;
        }
    }
    Terminar();
    if (gUltimoPdf.isEmpty()) {
        platform::dialogos().aviso("No se ha podido generar el documento PDF", QString());
        return false;
    }
    TDatosVisorPDF d;
    // Has to come before the assignments, which replace just some of the fields.
    InicializarDatosVisorPDF(d);
    d.FicheroPDF = gUltimoPdf;
    d.TipoPreview = comando == 4 ? 3 : comando == 5 ? 1 : 9;
    d.DirMail = Item(valor, 1);
    d.Asunto = Item(valor, 2);
    d.TitVentana = Item(valor, 3);
    d.NombreDocumentoGrabar = guardar;
    VisualizarPDF(d);
    return false;
}

// The result is false even if printing fails; the notice is the sign of the failure.
bool Imprimir(const QString& informe, const QString& valor) {
    TInformeBorrador* i = gProyecto ? gProyecto->Informe(informe) : nullptr;
    if (!i)
        return false;
    if (!valor.isEmpty())
        PonerPaginasSalida(i, valor);
    QPrinter impresora(QPrinter::HighResolution);
    const TAplicacion* a = ObtenerAplicacion();
    // The report's own printer goes first, then the application's IGrafica; if both are empty,
    // QPrinter keeps the system default.
    if (!i->impresora.isEmpty())
        impresora.setPrinterName(i->impresora);
    else if (a && !a->IGrafica.isEmpty())
        impresora.setPrinterName(a->IGrafica);
    // A copy count of zero or less prints one copy.
    impresora.setCopyCount(qMax(1, i->copias));
    if (i->duplex)
        impresora.setDuplex(QPrinter::DuplexShortSide);
    platform::DocumentoPaginas doc;
    doc.titulo = informe;
    doc.paginas = gProyecto->Paginas(informe);
    platform::SalidaDispositivo salida(&impresora);
    if (!platform::EnviarDocumento(doc, salida))
        platform::dialogos().aviso("No se ha podido imprimir el borrador", salida.Error());
    Terminar();
    return false;
}

bool Unir(const QString& carpeta, const QString& salida) {
    // The flag is global, so it is switched back on before returning, whether or not the files
    // could be joined.
    ProgresoUnionPDF = false;
    const bool bien = UnirFicherosPDF(QDir(carpeta).filePath("*.PDF"), salida);
    ProgresoUnionPDF = true;
    return bien;
}

} // namespace

// The comparison ignores case and the first match wins. The pointer refers to an element of the
// list and stops being valid if the list is changed; the same goes for Informe and Pagina below.
TComponenteBorrador* TPaginaBorrador::Componente(const QString& n) {
    for (TComponenteBorrador& c : componentes)
        if (c.nombre.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

TInformeBorrador* TProyectoBorrador::Informe(const QString& n) {
    for (TInformeBorrador& i : informes_)
        if (i.nombre.compare(n, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

TPaginaBorrador* TInformeBorrador::Pagina(const QString& n) {
    for (TPaginaBorrador& p : paginas)
        if (p.nombre.compare(n, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// Everything is read into a local list and handed over at the end, so a layout that fails halfway
// leaves the object as it was. error is written without a check and must not be null.
bool TProyectoBorrador::Cargar(const QString& ruta, QString* error) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = "No se encuentra el diseño " + QFileInfo(ruta).fileName();
        return false;
    }
    // Installed layouts are Windows-1252 text (the template converts its
    // text files); layouts read straight from the repository are UTF-8.
    QByteArray datos = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString comoUtf8 = utf8(datos);
    // Asked after the conversion, which is what detects the bad bytes. An "ó" is the single byte
    // F3 in Windows-1252, which is not valid UTF-8 before a plain letter, so such a file takes
    // this branch; plain ASCII reads the same either way.
    if (utf8.hasError())
        datos = platform::fromCp1252(datos).toUtf8();
    else
        datos = comoUtf8.toUtf8();
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(datos, &e);
    // Well-formed JSON is not enough: the root must be an object with an "informes" array.
    if (e.error != QJsonParseError::NoError || !d.isObject() || !d.object()["informes"].isArray()) {
        *error = "El diseño " + QFileInfo(ruta).fileName() + " no se puede leer";
        return false;
    }
    QList<TInformeBorrador> informes;
    for (const QJsonValue& vi : d.object()["informes"].toArray()) {
        TInformeBorrador inf;
        inf.nombre = vi["nombre"].toString();
        for (const QJsonValue& vp : vi["paginas"].toArray()) {
            TPaginaBorrador p;
            // A page without a name becomes Pagina1, the one command 0 opens when it gets no page
            // name.
            p.nombre = vp["nombre"].toString("Pagina1");
            p.tamano = QSizeF(vp["ancho"].toDouble(210), vp["alto"].toDouble(297));
            for (const QJsonValue& vc : vp["componentes"].toArray()) {
                TComponenteBorrador c;
                bool valido = false;
                c.tipo = TipoDe(vc["tipo"].toString(), &valido);
                // One unknown component rejects the whole layout, so that a document is not
                // printed with a piece missing.
                if (!valido) {
                    *error = QString("Tipo de componente desconocido en %1: %2")
                                 .arg(QFileInfo(ruta).fileName(), vc["tipo"].toString());
                    return false;
                }
                c.nombre = vc["nombre"].toString();
                c.caja = QRectF(vc["x"].toDouble(), vc["y"].toDouble(), vc["ancho"].toDouble(),
                                vc["alto"].toDouble());
                c.fuente.familia = vc["fuente"].toString("Arial");
                c.fuente.puntos = vc["puntos"].toDouble(8);
                c.fuente.negrita = vc["negrita"].toBool();
                c.fuente.cursiva = vc["cursiva"].toBool();
                c.alineacion = AlineacionDe(vc["alineacion"].toString());
                c.texto = vc["texto"].toString();
                c.grosor = vc["grosor"].toDouble(0.2);
                c.visible = vc["visible"].toBool(true);
                // A component may name its container under "seccion" or "banda"; both end in the
                // same field, and "seccion" wins if both are present.
                c.seccion = vc["seccion"].toString(vc["banda"].toString());
                // Without a string here the component keeps the colour it was created with; the
                // same applies to the background below.
                if (vc["color"].isString())
                    c.color = QColor(vc["color"].toString());
                if (vc["fondo"].isString())
                    c.fondo = QColor(vc["fondo"].toString());
                p.componentes.append(c);
            }
            inf.paginas.append(p);
        }
        informes.append(inf);
    }
    // The object changes from here on, once nothing can fail.
    informes_ = informes;
    ruta_ = ruta;
    return true;
}

// Turns the layout into drawable pages without changing it, so it can be called again after more
// commands. An unknown report gives an empty list.
QList<platform::Pagina> TProyectoBorrador::Paginas(const QString& informe) {
    QList<platform::Pagina> r;
    TInformeBorrador* inf = Informe(informe);
    if (!inf)
        return r;
    QList<TPaginaBorrador*> paginas;
    if (inf->paginasSalida.isEmpty())
        for (TPaginaBorrador& p : inf->paginas)
            paginas << &p;
    else
        for (const QString& n : inf->paginasSalida)
            if (TPaginaBorrador* p = inf->Pagina(n))
                paginas << p;
    for (TPaginaBorrador* pb : paginas) {
        platform::Pagina p;
        p.tamano = pb->tamano;
        // Gathered in a pass of its own, because a component may stand in the list before the
        // section it belongs to. Hiding goes down one level: a visible section inside a hidden one
        // does not pass it on to its own components.
        QStringList ocultas;
        for (const TComponenteBorrador& c : pb->componentes)
            if ((c.tipo == Tipo::Seccion || c.tipo == Tipo::Banda) && !c.visible)
                ocultas << c.nombre.toUpper();
        for (const TComponenteBorrador& c : pb->componentes) {
            if (!c.visible || ocultas.contains(c.seccion.toUpper()))
                continue;
            switch (c.tipo) {
            case Tipo::Texto:
                p.Texto(c.caja, c.texto, c.fuente, c.alineacion, c.color);
                break;
            case Tipo::Memo:
                // The colour is set on the element that Memo returns, since it is not among the
                // arguments.
                p.Memo(c.caja, c.texto, c.fuente).color = c.color;
                break;
            case Tipo::Imagen:
            case Tipo::Jpeg:
                // Covers a picture that was not loaded and one that Imagen has hidden.
                if (!c.imagen.isNull() && !c.caja.isEmpty())
                    p.Imagen(c.caja, c.imagen);
                break;
            case Tipo::Rectangulo:
                p.Rectangulo(c.caja, c.fondo, c.color, c.grosor);
                break;
            case Tipo::LineaH:
                // Drawn along the top edge of the box, so its height plays no part; the vertical
                // line likewise ignores the width.
                p.Linea(c.caja.topLeft(), QPointF(c.caja.right(), c.caja.top()), c.grosor, c.color);
                break;
            case Tipo::LineaV:
                p.Linea(c.caja.topLeft(), QPointF(c.caja.left(), c.caja.bottom()), c.grosor, c.color);
                break;
            case Tipo::Seccion:
            // Containers draw nothing themselves; their effect is the hiding worked out above.
            case Tipo::Banda:
                break;
            }
        }
        r.append(p);
    }
    return r;
}

// With no folder given, the layout comes from the REPORTS folder of the running application. On
// any failure there is a notice and the layout loaded before stays in use.
bool CargarInformeRave(const QString& Nombre, const QString& Carpeta) {
    QString carpeta = Carpeta;
    if (carpeta.isEmpty()) {
        const TAplicacion* a = ObtenerAplicacion();
        carpeta = a ? a->RutaPrograma(a->FAplicacion + "/REPORTS") : QString();
    }
    // The name is joined to the folder to make the path, so separators and ".." are refused to
    // keep the file inside that folder.
    if (Nombre.isEmpty() || Nombre.contains('/') || Nombre.contains('\\') || Nombre.contains("..")) {
        platform::dialogos().aviso("Nombre de diseño no válido", Nombre);
        return false;
    }
    const QString ruta = QDir(carpeta).filePath(Nombre + ".json");
    if (!QFile::exists(ruta)) {
        // Reported: a draft without its layout is never shown as printed.
        platform::dialogos().aviso("No se encuentra el diseño del documento", Nombre + ".json");
        return false;
    }
    // Loaded apart from gProyecto, which is replaced once the reading has succeeded.
    auto p = std::make_unique<TProyectoBorrador>();
    QString error;
    if (!p->Cargar(ruta, &error)) {
        platform::dialogos().aviso(error, QString());
        return false;
    }
    gProyecto = std::move(p);
    // The old page went away with the old project, so this pointer must be cleared before a
    // command uses it.
    gPagina = nullptr;
    gInforme.clear();
    return true;
}

// The caller does not own this pointer, and the next successful load invalidates it. It is null
// until a layout has been loaded.
TProyectoBorrador* ProyectoRave() { return gProyecto.get(); }
QString UltimoPdfRave() { return gUltimoPdf; }

// Commands 14 and 15 can return the result of the mailing, and 35 whether the component exists;
// the others return false. The last argument is ignored.
bool ComandoRave(int Comando, const QString& Nombre, const QString& Valor, bool) {
    // Nombre is a report for some commands and a component, a subfolder or a number for others, so
    // a null here is normal and is checked where it matters.
    TInformeBorrador* informe = gProyecto ? gProyecto->Informe(Nombre) : nullptr;
    switch (Comando) {
    case 0: {
        gInforme = Nombre;
        // A page that is not found leaves no page open and gives no notice; the notice below is
        // for having no layout loaded.
        gPagina = informe ? informe->Pagina(Valor.isEmpty() ? QString("Pagina1") : Valor) : nullptr;
        // Opening without a page name starts the output afresh: the page selection is emptied and
        // the printer goes back to the application's. Copies and two-sided printing keep their
        // values.
        if (informe && Valor.isEmpty()) {
            informe->paginasSalida.clear();
            if (const TAplicacion* a = ObtenerAplicacion())
                informe->impresora = a->IGrafica;
        }
        if (!gProyecto)
            platform::dialogos().aviso("Error al cargar la página", QString());
        return false;
    }
    case 1:
    case 16:
        PonerTexto(Nombre, Valor, Tipo::Texto, Comando == 1);
        return false;
    case 11:
    case 21:
        PonerTexto(Nombre, Valor, Tipo::Memo, Comando == 11);
        return false;
    case 2:
    case 22:
        Imagen(Nombre, Valor, Comando == 2);
        return false;
    case 7:
        // Works on the open page alone, without Buscar's search of the other pages. An empty
        // Nombre is a prefix of every name and so fills all the texts of the page.
        if (gPagina)
            for (TComponenteBorrador& c : gPagina->componentes)
                if (c.tipo == Tipo::Texto && c.nombre.startsWith(Nombre, Qt::CaseInsensitive))
                    c.texto = Valor;
        return false;
    case 8:
        Grafico(Nombre, Valor);
        return false;
    case 3:
        return Imprimir(Nombre, Valor);
    case 4:
    case 5:
    case 9:
        return PdfParaVer(Comando, Nombre, Valor);
    case 10:
        if (informe)
            informe->duplex = true;
        return false;
    case 12: {
        // Here an empty first field keeps the earlier selection, unlike in PdfParaVer, where it
        // selects Pagina1.
        if (!Item(Valor, 0).isEmpty())
            PonerPaginasSalida(informe, Item(Valor, 0));
        QString nombre = Item(Valor, 2);
        // An empty name, or one with separators that would lead to another folder, is replaced by
        // TPDF.
        if (nombre.contains('/') || nombre.contains('\\') || nombre.isEmpty())
            nombre = "TPDF";
        const QString ruta = QDir(Item(Valor, 1)).filePath(nombre + ".PDF");
        gUltimoPdf.clear();
        if (EscribirPdf(Nombre, ruta, true)) {
            gUltimoPdf = ruta;
            if (!Item(Valor, 3).isEmpty())
                EncriptarPDF(ruta, Item(Valor, 3));
        }
        Terminar();
        return false;
    }
    case 13: {
        const QString c = Subcarpeta(Nombre);
        if (!c.isEmpty()) {
            // mkpath also succeeds if the folder is already there, so the same command creates it
            // or empties it.
            QDir().mkpath(c);
            VaciarCarpeta(c);
        }
        return false;
    }
    case 19:
        // Stops the calling thread for this second, and with it the windows if that is the
        // interface thread.
        QThread::sleep(1);
        VaciarCarpeta(Subcarpeta(Nombre));
        return false;
    case 14: {
        const QString c = Subcarpeta(Nombre);
        if (c.isEmpty())
            return true;
        const bool fallo = EnviarEMail(Item(Valor, 0), Item(Valor, 1), Item(Valor, 3), "*" + c);
        // The folder is emptied whatever the result, which is why the result is kept in fallo
        // first.
        VaciarCarpeta(c);
        return fallo;
    }
    case 15: {
        const QString c = Subcarpeta(Nombre);
        if (c.isEmpty())
            return true;
        // The joined file is named after the subject: "Factura 12/3" becomes "Factura_123.PDF".
        const QString unido = QDir(c).filePath(QString(Item(Valor, 1)).replace(' ', '_').remove('/').remove('\\') + ".PDF");
        if (!Unir(c, unido))
            return false;
        if (!Item(Valor, 2).isEmpty() && !EncriptarPDF(unido, Item(Valor, 2)))
            return false;
        const bool fallo = EnviarEMail(Item(Valor, 0), Item(Valor, 1), Item(Valor, 3), unido);
        VaciarCarpeta(c);
        return fallo;
    }
    case 24: {
        const QString c = Subcarpeta(Nombre);
        // The joined file stays in the subfolder; this command neither empties it nor changes what
        // UltimoPdfRave returns.
        QString salida = Valor.isEmpty() ? Nombre : Valor;
        if (c.isEmpty() || salida.contains('/') || salida.contains('\\'))
            return false;
        Unir(c, QDir(c).filePath(salida + ".PDF"));
        return false;
    }
    case 17:
        if (informe && !Valor.isEmpty())
            informe->impresora = Valor;
        return false;
    case 18:
        // The bin number travels in Nombre, not in Valor, and is kept on the open page. Text that
        // is not a number gives 0.
        if (gPagina)
            gPagina->bandeja = Nombre.toInt();
        return false;
    case 20:
        // Zero or text that is not a number keeps the previous count; a negative number is stored
        // but prints as one copy.
        if (informe && Valor.toInt() != 0)
            informe->copias = Valor.toInt();
        return false;
    case 23:
        // Hiding the band also takes out the components that name it, when Paginas composes the
        // page. Command 8 does not accept bands, so it cannot show one again.
        if (TComponenteBorrador* c = Buscar(Nombre); c && c->tipo == Tipo::Banda)
            c->visible = false;
        return false;
    case 34:
        platform::dialogos().aviso("El archivo de documentos en la nube no está disponible en este puesto",
                                   QString());
        return false;
    case 35:
        // Follows Buscar: with no page open, a component on another page of the report also
        // counts.
        return Buscar(Nombre) != nullptr;
    default:
        return false;
    }
}

// True means that the message did not go out: the PDF failed, it could not be protected or the
// user did not confirm. Otherwise the result is that of EnviarEMail.
bool EnviarInformeRave(const QString& Informe, const QString& Paginas, const QString& Documento,
                       const QString& Direccion, const QString& Clave, const QString& Asunto,
                       const QString& Mensaje, bool Preguntar) {
    TInformeBorrador* i = gProyecto ? gProyecto->Informe(Informe) : nullptr;
    if (!Paginas.isEmpty())
        PonerPaginasSalida(i, Paginas);
    QString nombre = Documento.isEmpty() ? Informe : Documento;
    // Separators are removed from the name so that the file stays directly in the temporary
    // folder.
    nombre.remove('/').remove('\\');
    const QString ruta = QDir(Temporales()).filePath(nombre + ".PDF");
    if (!EscribirPdf(Informe, ruta, true))
        return true;
    Terminar();
    // The password goes on before the mailing, and a failure stops here, so the file is not sent
    // without the protection asked for.
    if (!Clave.isEmpty() && !EncriptarPDF(ruta, Clave))
        return true;
    QString mail = Direccion, asunto = Asunto, mensaje = Mensaje;
    if (Preguntar) {
        TFormularioEMail_2015 f;
        f.Mail = mail;
        f.Asunto = asunto;
        f.Mensaje = mensaje;
        // The form starts with the values received; what the user changed is copied back below,
        // after Enviar has been checked.
        f.Execute();
        if (!f.Enviar)
            return true;
        mail = f.Mail;
        asunto = f.Asunto;
        mensaje = f.Mensaje;
    }
    return EnviarEMail(mail, asunto, mensaje, ruta);
}
