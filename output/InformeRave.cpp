/*
 * Runs numbered commands against one loaded layout project and turns its reports into print jobs,
 * PDFs or mails. A command 0 opens a page and makes it current, later commands change components
 * on it, and an output command draws the report's listed pages into a page document handed to the
 * printer callback or a PDF writer. All functions share one static state: the pristine project,
 * the working copy, the current page and the last error and PDF path. Drawing closes the current
 * page but keeps the changes in the working copy, so a new document begins with a command 0
 * without a page.
 */
#include "output/InformeRave.h"

#include "app/Aplicacion.h"
#include "common/Correo.h"
#include "common/Ficheros.h"
#include "common/Numeros.h"
#include "common/Textos.h"
#include "output/CorreoPDF.h"
#include "output/ProteccionPDF.h"
#include "common/MostrarPDF.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

using platform::ComponenteMaqueta;
using platform::InformeMaqueta;
using platform::PaginaMaqueta;
using platform::ProyectoMaqueta;

namespace {

using Clase = ComponenteMaqueta::Clase;

// The current page is kept as a report name plus an index, not as a pointer, because assigning
// proyecto replaces the pages and would leave a stored pointer dangling.
struct EstadoRave {
    ProyectoMaqueta original; // as loaded: every command 0 without a page starts from it
    ProyectoMaqueta proyecto;
    QString informe;          // report of the current page
    int pagina = -1;          // index of the current page in that report
    // Cleared at the start of each ComandoRave and by a successful load, so callers have to read
    // it before the next command.
    QString error;
    // Only replaced when another PDF is written: a failed output leaves the earlier path here. The
    // joined files of commands 15 and 24 are not recorded.
    QString ultimoPdf;
};

EstadoRave& E() {
    static EstadoRave e;
    return e;
}

// Until the program installs the printing (the print dialog of the
// windows), there is no printer to send the pages to.
bool ImprimirPorDefecto(const TTrabajoImpresion&, QString* error) {
    // The caller may pass no error pointer; the false result alone already tells that nothing was
    // printed.
    if (error)
        *error = "No hay ninguna impresora disponible";
    return false;
}

// Holds a callable from its first use and InstalarImpresionRave never stores an empty one, so
// Imprimir calls it without a check.
TImprimirRave& Impresion() {
    static TImprimirRave f = ImprimirPorDefecto;
    return f;
}

// The pointer leads into the working project and is good only until proyecto is assigned again;
// look the report up anew after that.
InformeMaqueta* Informe(const QString& nombre) { return E().proyecto.BuscarInforme(nombre); }

// Null when no page is open, when the report is unknown or when the index is out of range; callers
// treat null as nothing to change.
PaginaMaqueta* PaginaActual() {
    InformeMaqueta* inf = Informe(E().informe);
    if (!inf || E().pagina < 0 || E().pagina >= inf->paginas.size())
        return nullptr;
    return &inf->paginas[E().pagina];
}

// A component of the current page; without one, of the whole project.
ComponenteMaqueta* Componente(const QString& nombre) {
    // With a page open the search stops there: a name that exists only on another page is not
    // found.
    if (PaginaMaqueta* p = PaginaActual())
        return p->Buscar(nombre);
    if (!E().informe.isEmpty() && E().pagina >= 0)
        return nullptr;
    // The first match in report and page order wins, so a name repeated on several pages reaches
    // only the first of them.
    for (InformeMaqueta& i : E().proyecto.informes)
        for (PaginaMaqueta& p : i.paginas)
            if (ComponenteMaqueta* c = p.Buscar(nombre))
                return c;
    return nullptr;
}

void Aviso(const QString& a, const QString& b = QString()) { platform::dialogos().aviso(a, b); }

// Items count from 0: in "Pagina1;;Carta" item 0 is the page list and item 2 the subject.
QString Item(const QString& valor, int n) { return ExtraerElemento(valor, ';', n); }

// The report's output list from a "," list of at most 50 names; an empty
// name stands for "Pagina1".
void ListaPaginas(const QString& informe, const QString& lista) {
    InformeMaqueta* inf = Informe(informe);
    if (!inf)
        return;
    // The new list replaces the old one. An empty text still splits into one empty name, so it
    // yields "Pagina1", and ",Pagina2" yields "Pagina1" and "Pagina2". That is why callers skip
    // the call when they want the report's own list kept.
    inf->salida.clear();
    const QStringList nombres = lista.split(',');
    for (int i = 0; i < nombres.size() && i < 50; ++i)
        inf->salida.append(nombres[i].trimmed().isEmpty() ? QString("Pagina1") : nombres[i].trimmed());
}

// Forgets only the position. Texts, pictures and hidden components stay in the working project
// until a command 0 without a page copies the original back.
void CerrarProyecto() {
    E().informe.clear();
    E().pagina = -1;
}

// The pages of the report as the page engine draws them, then the project
// is closed.
bool Documento(const QString& nombre, platform::DocumentoPaginas& doc) {
    InformeMaqueta* inf = Informe(nombre);
    if (!inf) {
        E().error = QString("El documento no tiene el informe '%1'").arg(nombre);
        CerrarProyecto();
        return false;
    }
    doc.Empezar(nombre);
    for (const PaginaMaqueta* p : inf->PaginasSalida())
        doc.AnadirPagina(platform::DibujoPagina(*p));
    // Done before the check for pages, so the project ends closed on success and on failure alike.
    // Anything needed from the current page must be read before calling Documento.
    CerrarProyecto();
    if (doc.paginas.isEmpty()) {
        E().error = QString("El informe '%1' no tiene páginas que imprimir").arg(nombre);
        return false;
    }
    return true;
}

// On failure the writer's own message goes into the shared error, which callers show in their
// notice.
bool EscribirPdf(const platform::DocumentoPaginas& doc, const QString& ruta) {
    platform::SalidaPdf pdf(ruta);
    if (!platform::EnviarDocumento(doc, pdf)) {
        E().error = pdf.Error();
        return false;
    }
    return true;
}

bool Imprimir(const QString& nombre) {
    // Printer, copies, duplex and tray are collected before Documento runs, because it closes the
    // project and PaginaActual would then answer null.
    InformeMaqueta* inf = Informe(nombre);
    TTrabajoImpresion t;
    if (inf) {
        t.impresora = inf->impresora;
        t.copias = inf->copias;
        t.duplex = inf->duplex;
    }
    // One tray serves the whole job: the one of the page that is current when printing is ordered,
    // not one per printed page.
    if (PaginaMaqueta* p = PaginaActual())
        t.bandeja = p->bandeja;
    if (!Documento(nombre, t.documento))
        return false;
    QString error;
    if (!Impresion()(t, &error)) {
        E().error = error;
        Aviso("No se ha podido imprimir el documento", error);
        return false;
    }
    return true;
}

bool NombreSeguro(const QString& n) { return platform::isSafeName(n); }

// Commands 4, 5 and 9: the PDF written under the first free name and shown.
bool PdfVisor(int comando, const QString& nombre, const QString& valor) {
    // Without a page list (only the mail's address and subject, say) the
    // report's own page list stays.
    if (!Item(valor, 0).isEmpty())
        ListaPaginas(nombre, Item(valor, 0));
    QString guardar = Item(valor, 4);
    if (!guardar.isEmpty() && !NombreSeguro(guardar)) {
        Aviso("No se ha podido generar el documento PDF",
              QString("El nombre '%1' no es un nombre de fichero").arg(guardar));
        // Documento, which normally closes the project, has not run on this path, so it is closed
        // here.
        CerrarProyecto();
        return false;
    }
    platform::DocumentoPaginas doc;
    if (!Documento(nombre, doc)) {
        Aviso("No se ha podido generar el documento PDF", E().error);
        return false;
    }
    const QString carpeta = CarpetaTemporalRave();
    if (carpeta.isEmpty() || !QDir().mkpath(carpeta)) {
        Aviso("No se ha podido generar el documento PDF", "No se puede crear la carpeta temporal");
        return false;
    }
    // Each retry adds one more "A": TPDF.PDF, TPDFA.PDF, TPDFAA.PDF and so on, ten names at most.
    // A name is passed over when the file is listed as in use or when writing it fails.
    QString base = guardar.isEmpty() ? QString("TPDF") : guardar;
    QString escrito;
    for (int intento = 0; intento < 10 && escrito.isEmpty(); ++intento) {
        if (intento > 0)
            base += "A";
        const QString ruta = QDir(carpeta).filePath(base + ".PDF");
        // The list is compared with absolute paths, so the candidate has to be made absolute
        // first.
        if (FicherosPDFEnUso().contains(QFileInfo(ruta).absoluteFilePath())) {
            E().error = QString("El fichero %1 está en uso").arg(base + ".PDF");
            continue;
        }
        if (EscribirPdf(doc, ruta))
            escrito = ruta;
    }
    if (escrito.isEmpty()) {
        // Never the viewer on a file this run did not write.
        Aviso("No se ha podido generar el documento PDF", E().error);
        return false;
    }
    E().ultimoPdf = escrito;
    MostrarPdfRave(comando, escrito, valor);
    return true;
}

// Command 12: the PDF into a folder, protected when a password is given.
bool PdfCarpeta(const QString& nombre, const QString& valor) {
    const QString paginas = Item(valor, 0);
    if (!paginas.isEmpty())
        ListaPaginas(nombre, paginas);
    const QString carpeta = Item(valor, 1);
    const QString fichero = Item(valor, 2);
    const QString clave = Item(valor, 3);
    if (!NombreSeguro(fichero)) {
        Aviso("No se ha podido generar el documento PDF",
              QString("El nombre '%1' no es un nombre de fichero").arg(fichero));
        CerrarProyecto();
        return false;
    }
    platform::DocumentoPaginas doc;
    const QString ruta = QDir(carpeta).filePath(fichero + ".PDF");
    if (!Documento(nombre, doc) || !EscribirPdf(doc, ruta)) {
        Aviso("No se ha podido generar el documento PDF", E().error);
        return false;
    }
    // Recorded before the protection step, so the path is known even when that step makes the
    // command answer false.
    E().ultimoPdf = ruta;
    if (!clave.isEmpty() && !EncriptarPDF(ruta, clave))
        return false;
    return true;
}

// Component changes -----------------------------------------------------

void Etiqueta(const QString& nombre, const QString& valor, Clase clase, bool avisar) {
    ComponenteMaqueta* c = Componente(nombre);
    if (c && c->clase == clase) {
        c->texto = valor;
        return;
    }
    if (avisar)
        Aviso(QString(clase == Clase::Memo ? "Error en el memo '%1'" : "Error en la etiqueta '%1'")
                  .arg(nombre));
}

// Valor is "show" or "show,silent". "0,1" hides the component and gives no notice if it is
// missing; "0" hides it with the notice; any first part other than "0" shows it.
void Grafico(const QString& nombre, const QString& valor) {
    const int coma = valor.indexOf(',');
    const QString mostrar = coma < 0 ? valor : valor.left(coma);
    const QString silencio = coma < 0 ? QString("0") : valor.mid(coma + 1);
    ComponenteMaqueta* c = Componente(nombre);
    if (c && (c->clase == Clase::Rectangulo || c->clase == Clase::LineaH ||
              c->clase == Clase::LineaV || c->clase == Clase::Seccion)) {
        c->visible = mostrar.trimmed() != "0";
        return;
    }
    if (silencio.trimmed() != "1")
        Aviso(QString("Error en el gráfico '%1'").arg(nombre));
}

// A zero box takes the picture's place off the page. Loading another picture later sets only the
// image, so the box stays at zero until the project is copied from the original again.
void Encoger(ComponenteMaqueta& c) {
    c.caja = QRectF(0, 0, 0, 0);
    c.imagen = QImage();
}

void Imagen(const QString& nombre, const QString& ruta, bool avisar) {
    // An empty path means no picture: the component is shrunk whichever of the two picture classes
    // it has, and other classes are left alone.
    if (ruta.isEmpty()) {
        for (Clase k : {Clase::Jpeg, Clase::Bitmap})
            if (ComponenteMaqueta* c = Componente(nombre); c && c->clase == k)
                Encoger(*c);
        return;
    }
    // Only the last three letters decide, in either case: "foto.jpg" needs a Jpeg component, while
    // "foto.jpeg" ends in "PEG" and is matched with a Bitmap one.
    const Clase clase = ruta.right(3).toUpper() == "JPG" ? Clase::Jpeg : Clase::Bitmap;
    ComponenteMaqueta* c = Componente(nombre);
    // A missing component is passed over without a notice even when avisar is set; the notice is
    // for a component of the other class.
    if (!c)
        return;
    if (c->clase != clase) {
        if (avisar)
            Aviso(QString("Error al cargar el gráfico '%1'").arg(nombre), ruta);
        return;
    }
    QImage img;
    if (QFile::exists(ruta) && QImageReader(ruta).read(&img)) {
        c->imagen = img;
        return;
    }
    // A file that is missing or cannot be read is treated like an empty path, so the layout's own
    // picture is not printed in its place.
    Encoger(*c);
}

void AbrirPagina(const QString& nombre, const QString& pagina) {
    const TAplicacion* a = ObtenerAplicacion();
    if (pagina.isEmpty()) {
        // Drops all changes made since the load, including page lists, copies and duplex, and then
        // sets the application's printer again because the copy overwrote it. Opening a page by
        // name keeps the changes, which lets one document be filled page by page.
        E().proyecto = E().original;
        if (InformeMaqueta* inf = Informe(nombre); inf && a)
            inf->impresora = a->IGrafica;
    }
    E().informe = nombre;
    E().pagina = -1;
    InformeMaqueta* inf = Informe(nombre);
    if (!inf) {
        Aviso("Error al cargar la página");
        E().informe.clear();
        return;
    }
    const QString buscada = pagina.isEmpty() ? QString("Pagina1") : pagina;
    for (int i = 0; i < inf->paginas.size(); ++i)
        if (inf->paginas[i].nombre.compare(buscada, Qt::CaseInsensitive) == 0)
            E().pagina = i;
    if (E().pagina < 0)
        E().informe.clear(); // no current page: components are looked up everywhere
}

// Temporary subfolders ----------------------------------------------------

QString Subcarpeta(const QString& nombre) {
    if (!NombreSeguro(nombre))
        return QString();
    return QDir(CarpetaTemporalRave()).filePath(nombre);
}

void VaciarCarpeta(const QString& carpeta) {
    // QDir takes an empty path as the working directory, so without this check the files there
    // would be deleted.
    if (carpeta.isEmpty())
        return;
    // Only files directly in the folder are removed; subfolders and their contents stay.
    for (const QFileInfo& f : QDir(carpeta).entryInfoList(QDir::Files))
        QFile::remove(f.absoluteFilePath());
}

// Makes a file name out of a mail subject: "Carta 3/4" becomes "Carta_3_4". An empty text, "." and
// ".." become "Documento".
QString NombreFicheroDe(QString texto) {
    texto.replace(' ', '_');
    for (QChar& c : texto)
        if (c == '/' || c == '\\' || c == ':' || c.unicode() < 32)
            c = '_';
    if (texto.isEmpty() || texto == "." || texto == "..")
        texto = "Documento";
    return texto;
}

bool UnirSubcarpeta(const QString& carpeta, const QString& salida) {
    // The progress flag is global, so its former value is put back after the join instead of
    // simply being switched on.
    const bool progreso = ProgresoUnionPDF;
    ProgresoUnionPDF = false;
    const bool bien = UnirFicherosPDF(QDir(carpeta).filePath("*.PDF"), salida);
    ProgresoUnionPDF = progreso;
    return bien;
}

} // namespace

QString CarpetaTemporalRave() {
    // Asked on each call, so the workstation's folder is used as soon as the application has one.
    const TAplicacion* a = ObtenerAplicacion();
    if (a && !a->RutaTemporalesC.isEmpty())
        return a->RutaTemporalesC;
    // Without the workstation's folder, one of this process's own inside the
    // user's private folder (removed at exit), so that two processes never
    // write each other's documents.
    static QTemporaryDir propia(platform::privateTempFolder() + "/rave-XXXXXX");
    return propia.isValid() ? propia.path() : platform::privateTempFolder();
}

QString ErrorRave() { return E().error; }
QString UltimoPdfRave() { return E().ultimoPdf; }
const ProyectoMaqueta& ProyectoRave() { return E().proyecto; }

// Returns the previous callable so that a caller can put it back later; an empty f restores the
// default that reports no printer.
TImprimirRave InstalarImpresionRave(TImprimirRave f) {
    TImprimirRave anterior = Impresion();
    Impresion() = f ? std::move(f) : TImprimirRave(ImprimirPorDefecto);
    return anterior;
}

const TImprimirRave& ImpresionRave() { return Impresion(); }

void MostrarPdfRave(int comando, const QString& fichero, const QString& valor) {
    TDatosVisorPDF d;
    // Fills every field first; the lines below then set only the ones that depend on the command.
    InicializarDatosVisorPDF(d);
    d.FicheroPDF = fichero;
    d.TipoPreview = comando == 4 ? 3 : comando == 5 ? 1 : 9;
    // A draft on screen leaves its window usable: the user files the return
    // with the draft in sight.
    d.AlLado = comando == 5;
    d.DirMail = Item(valor, 1);
    d.Asunto = Item(valor, 2);
    d.TitVentana = Item(valor, 3);
    d.NombreDocumentoGrabar = Item(valor, 4);
    VisualizarPDF(d);
}

// Empty until someone assigns through the returned reference; command 34 tests it before calling.
TSubirDocumentoRave& SubidaDocumentoRave() {
    static TSubirDocumentoRave f;
    return f;
}

bool CargarInformeRave(const QString& Nombre, const QString& Carpeta) {
    QString carpeta = Carpeta;
    if (carpeta.isEmpty()) {
        const TAplicacion* a = ObtenerAplicacion();
        if (!a) {
            E().error = "No hay aplicación";
            return false;
        }
        carpeta = QDir(a->RaizPrograma()).filePath(a->FAplicacion);
        if (a->FAplicacion == "DIDIZO")
            carpeta = QDir(carpeta).filePath("REPORTS");
    }
    // Read into a local project, so a bad name or an unreadable layout leaves the loaded document
    // and its current page as they were.
    ProyectoMaqueta p;
    QString error;
    if (!NombreSeguro(Nombre) || !platform::LeerMaqueta(QDir(carpeta).filePath(Nombre + ".MAQ"), p, &error)) {
        // LeerMaqueta is not reached when the name is refused, so an empty message here points to
        // the name.
        E().error = error.isEmpty() ? QString("Nombre de documento incorrecto: %1").arg(Nombre) : error;
        return false;
    }
    E().original = p;
    E().proyecto = p;
    E().error.clear();
    // No page is open after a load: until a command 0, component commands search the whole project
    // and the page commands 7, 18 and 35 find nothing.
    CerrarProyecto();
    return true;
}

// Prints with the page list the report already has, like a command 3 with an empty Valor.
bool EjecutarInformeRave(const QString& Nombre) { return Imprimir(Nombre); }

// The result has meaning only for some commands: outputs answer true when done, the mail commands
// 14 and 15 answer true when the mail was not sent, and 35 answers whether the component exists.
// Commands that only change the document answer false even when they worked.
bool ComandoRave(int Comando, const QString& Nombre, const QString& Valor, bool) {
    E().error.clear();
    switch (Comando) {
    case 0:
        AbrirPagina(Nombre, Valor);
        return false;
    case 1:
    case 16:
        Etiqueta(Nombre, Valor, Clase::Texto, Comando == 1);
        return false;
    case 11:
    case 21:
        Etiqueta(Nombre, Valor, Clase::Memo, Comando == 11);
        return false;
    case 2:
    case 22:
        Imagen(Nombre, Valor, Comando == 2);
        return false;
    case 3:
        if (!Valor.isEmpty())
            ListaPaginas(Nombre, Valor);
        return Imprimir(Nombre);
    case 4:
    case 5:
    case 9:
        return PdfVisor(Comando, Nombre, Valor);
    case 7:
        if (PaginaMaqueta* p = PaginaActual())
            p->PonerTextos(Nombre, Valor);
        return false;
    case 8:
        Grafico(Nombre, Valor);
        return false;
    // There is no command to switch duplex off; it returns to the layout's value with a command 0
    // without a page.
    case 10:
        if (InformeMaqueta* inf = Informe(Nombre))
            inf->duplex = true;
        return false;
    case 12:
        return PdfCarpeta(Nombre, Valor);
    // Starts a batch with an empty folder. Commands 15 and 24 join every PDF they find there, so
    // files left from an earlier batch would end up in the new document.
    case 13: {
        const QString c = Subcarpeta(Nombre);
        if (!c.isEmpty() && QDir().mkpath(c))
            VaciarCarpeta(c);
        return false;
    }
    case 19:
        Esperar(1);
        VaciarCarpeta(Subcarpeta(Nombre));
        return false;
    case 14: {
        const QString c = Subcarpeta(Nombre);
        if (c.isEmpty())
            return true;
        // Valor is "address;subject;*;message", where item 2 is not read. The whole folder goes to
        // the mail, marked by the leading "*", and is emptied afterwards whether or not the mail
        // was sent.
        const bool noEnviado = EnviarEMail(Item(Valor, 0), Item(Valor, 1), Item(Valor, 3), "*" + c);
        VaciarCarpeta(c);
        return noEnviado;
    }
    // Joins the folder's PDFs into one named after the subject, protects it when item 2 holds a
    // password and mails that single file. The emptying comes last because the attachment lies in
    // the same folder.
    case 15: {
        const QString c = Subcarpeta(Nombre);
        if (c.isEmpty())
            return false;
        const QString unido = QDir(c).filePath(NombreFicheroDe(Item(Valor, 1)) + ".PDF");
        if (!UnirSubcarpeta(c, unido)) {
            Aviso("No se ha podido generar el documento PDF", "No hay documentos que unir");
            return false;
        }
        const QString clave = Item(Valor, 2);
        if (!clave.isEmpty() && !EncriptarPDF(unido, clave))
            return false;
        const bool noEnviado = EnviarEMail(Item(Valor, 0), Item(Valor, 1), Item(Valor, 3), unido);
        VaciarCarpeta(c);
        return noEnviado;
    }
    // Joins without mailing or emptying. With an empty Valor the file takes the folder's name:
    // "lote" gives lote/lote.PDF.
    case 24: {
        const QString c = Subcarpeta(Nombre);
        const QString salida = Valor.isEmpty() ? Nombre : Valor;
        if (c.isEmpty() || !NombreSeguro(salida))
            return false;
        return UnirSubcarpeta(c, QDir(c).filePath(salida + ".PDF"));
    }
    case 17:
        if (InformeMaqueta* inf = Informe(Nombre); inf && !Valor.isEmpty())
            inf->impresora = Valor;
        return false;
    // The tray number comes in Nombre, not in Valor, and applies to the current page only.
    case 18:
        if (PaginaMaqueta* p = PaginaActual())
            p->bandeja = TextoaEntero(Nombre);
        return false;
    case 20:
        // Zero copies is ignored and keeps the count the report had.
        if (InformeMaqueta* inf = Informe(Nombre); inf && TextoaEntero(Valor) != 0)
            inf->copias = TextoaEntero(Valor);
        return false;
    case 23:
        // Only bands are hidden by this command; a component of another class is left visible
        // without notice.
        if (ComponenteMaqueta* c = Componente(Nombre); c && c->clase == Clase::Banda)
            c->visible = false;
        return false;
    case 34: {
        const QString paginas = Item(Valor, 0);
        if (!paginas.isEmpty())
            ListaPaginas(Nombre, paginas);
        const QString fichero = Item(Valor, 1);
        const TAplicacion* a = ObtenerAplicacion();
        // Uses RutaTemporales, not the RutaTemporalesC folder of the other temporary PDFs.
        const QString carpeta = a && !a->RutaTemporales.isEmpty() ? a->RutaTemporales
                                                                  : platform::privateTempFolder();
        platform::DocumentoPaginas doc;
        const QString ruta = QDir(carpeta).filePath(fichero + ".PDF");
        if (!NombreSeguro(fichero) || !Documento(Nombre, doc) || !EscribirPdf(doc, ruta)) {
            Aviso("No se ha podido generar el documento PDF", E().error);
            return false;
        }
        E().ultimoPdf = ruta;
        // Checked after writing, so without a document store the PDF still exists and
        // UltimoPdfRave gives its path.
        if (!SubidaDocumentoRave()) {
            Aviso("El almacén de documentos no está disponible en este puesto");
            return false;
        }
        return SubidaDocumentoRave()(ruta, fichero + ".PDF");
    }
    case 35:
        return PaginaActual() && PaginaActual()->Buscar(Nombre) != nullptr;
    default:
        return false;
    }
}

// True means the mail was not sent, whatever the reason: cancelled question, no PDF, failed
// protection or failed sending.
bool EnviarInformeRave(const QString& Informe_, const QString& Paginas, const QString& Documento_,
                       const QString& Direccion, const QString& Clave, const QString& Asunto,
                       const QString& Mensaje, bool Preguntar) {
    const TAplicacion* a = ObtenerAplicacion();
    // Copies, because the question may change the three values before they are used.
    QString direccion = Direccion, asunto = Asunto, mensaje = Mensaje;
    if (Preguntar) {
        if (direccion.isEmpty() && a)
            direccion = a->EMailEnvioDefecto;
        // With no question installed the mail counts as cancelled, and the project is closed as it
        // would be after an output.
        if (!PreguntaCorreoPDF() || !PreguntaCorreoPDF()(direccion, asunto, mensaje)) {
            CerrarProyecto();
            return true;
        }
    }
    if (!Paginas.isEmpty())
        ListaPaginas(Informe_, Paginas);
    const QString carpeta = a ? QDir(a->DiscoLocal + a->RutaRaiz).filePath(a->FAplicacion + "/TEMP")
                              : QDir(platform::privateTempFolder()).filePath("TEMP");
    const QString nombre = Documento_.isEmpty() ? QString("Documento") : Documento_;
    platform::DocumentoPaginas doc;
    const QString ruta = QDir(carpeta).filePath(nombre + ".PDF");
    // The order matters: name and folder are settled before Documento draws the pages and closes
    // the project, and the PDF is written last.
    if (!NombreSeguro(nombre) || !QDir().mkpath(carpeta) || !Documento(Informe_, doc) ||
        !EscribirPdf(doc, ruta)) {
        Aviso("No se ha podido generar el documento PDF", E().error);
        return true;
    }
    E().ultimoPdf = ruta;
    // When a password was asked for and could not be applied, the function leaves before the mail,
    // so the document is not sent without it.
    if (!Clave.isEmpty() && !EncriptarPDF(ruta, Clave))
        return true;
    return EnviarEMail(direccion, asunto, mensaje, ruta);
}
