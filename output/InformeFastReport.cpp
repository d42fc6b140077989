#include "output/InformeFastReport.h"

#include "app/Aplicacion.h"
#include "common/Correo.h"
#include "common/MostrarPDF.h"
#include "common/Numeros.h"
#include "common/Textos.h"
#include "output/CorreoPDF.h"
#include "output/ExportacionPaginas.h"
#include "output/ProteccionPDF.h"
#include "platform/Dialogos.h"
#include "platform/RtfTexto.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QSet>

using platform::ComponenteMaqueta;
using platform::InformeMaqueta;
using platform::PaginaMaqueta;

namespace {

using Clase = ComponenteMaqueta::Clase;

struct EstadoFastReport {
    InformeMaqueta documento;
    QString actual; // name of the current page; empty: none
    QList<TPaginasFastReport> plan;
    QSet<QString> ocultas; // pages left out by the last page selection (lower case)
    QList<platform::Pagina> preparado;
    QString error;
    QString ultimoPdf;
};

EstadoFastReport& E() {
    static EstadoFastReport e;
    return e;
}

void Aviso(const QString& a, const QString& b = QString()) { platform::dialogos().aviso(a, b); }

QString Item(const QString& valor, int n) { return ExtraerElemento(valor, ';', n); }

bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

const TPaginasFastReport* EntradaPlan(const QString& pagina) {
    for (const TPaginasFastReport& p : E().plan)
        if (Igual(p.Pagina, pagina))
            return &p;
    return nullptr;
}

PaginaMaqueta* PaginaActual() {
    return E().actual.isEmpty() ? nullptr : E().documento.BuscarPagina(E().actual);
}

// The copy prefix of the current page: empty unless it is a copy.
QString Prefijo() {
    if (PaginaActual())
        if (const TPaginasFastReport* p = EntradaPlan(E().actual); p && p->EsCopia)
            return p->Prefijo;
    return QString();
}

// A component of the document by its full name: on the current page first.
ComponenteMaqueta* Objeto(const QString& nombre) {
    if (PaginaMaqueta* p = PaginaActual())
        if (ComponenteMaqueta* c = p->Buscar(nombre))
            return c;
    for (PaginaMaqueta& p : E().documento.paginas)
        if (ComponenteMaqueta* c = p.Buscar(nombre))
            return c;
    return nullptr;
}

bool EsTexto(const ComponenteMaqueta& c) { return c.clase == Clase::Texto || c.clase == Clase::Memo; }

template <class F> void CadaComponente(F f) {
    for (PaginaMaqueta& p : E().documento.paginas)
        for (ComponenteMaqueta& c : p.componentes)
            f(c);
}

// Page selection by visibility: every page hidden, then each named one shown.
void SeleccionarPaginas(const QString& lista) {
    E().ocultas.clear();
    for (const PaginaMaqueta& p : E().documento.paginas)
        E().ocultas.insert(p.nombre.toLower());
    const QStringList nombres = lista.split(',');
    for (int i = 0; i < nombres.size() && i < 50; ++i)
        if (!nombres[i].trimmed().isEmpty())
            E().ocultas.remove(nombres[i].trimmed().toLower());
}

// Draws the visible pages of the document into the prepared document.
bool Preparar(bool limpiar) {
    if (limpiar)
        E().preparado.clear();
    int n = 0;
    for (const PaginaMaqueta& p : E().documento.paginas)
        if (!E().ocultas.contains(p.nombre.toLower())) {
            E().preparado.append(platform::DibujoPagina(p));
            ++n;
        }
    if (n == 0) {
        E().error = "El documento no tiene páginas que preparar";
        return false;
    }
    return true;
}

void LimpiarPaginas() {
    bool copias = false;
    for (int i = 1; i < E().plan.size(); ++i)
        copias = copias || E().plan[i].EsCopia;
    if (copias) {
        E().documento.paginas.clear();
        E().actual.clear();
        E().ocultas.clear();
    }
    E().plan.clear();
}

// Writes the prepared document (prepared first unless `usarPreparado`).
bool EscribirPdf(const QString& ruta, bool limpiar, bool usarPreparado) {
    if (QFile::exists(ruta) && !QFile::remove(ruta)) {
        E().error = QString("No se puede sustituir el fichero %1").arg(ruta);
        return false;
    }
    if (!usarPreparado && !Preparar(limpiar))
        return false;
    if (E().preparado.isEmpty()) {
        E().error = "El documento no tiene páginas preparadas";
        return false;
    }
    platform::DocumentoPaginas doc;
    doc.Empezar(E().documento.nombre);
    doc.paginas = E().preparado;
    platform::SalidaPdf pdf(ruta);
    if (!platform::EnviarDocumento(doc, pdf)) {
        E().error = pdf.Error();
        return false;
    }
    E().ultimoPdf = ruta;
    return true;
}

bool FalloPdf() {
    Aviso("No se ha podido generar el documento PDF", E().error);
    return false;
}

bool NombreSeguro(const QString& n) { return platform::isSafeName(n); }

// Components ----------------------------------------------------------------

bool Etiqueta(const QString& nombre, const QString& valor, bool avisar) {
    ComponenteMaqueta* c = Objeto(Prefijo() + nombre);
    if (c && EsTexto(*c)) {
        c->texto = valor;
        return true;
    }
    if (avisar)
        Aviso(QString("Error en la etiqueta '%1'").arg(nombre));
    return false;
}

void Imagen(const QString& nombre, const QString& ruta, bool avisar) {
    ComponenteMaqueta* c = Objeto(nombre);
    if (!c)
        return;
    if (!c->EsImagen()) {
        if (avisar)
            Aviso(QString("Error al cargar el gráfico '%1'").arg(nombre), ruta);
        return;
    }
    QImage img;
    if (!ruta.isEmpty() && QFile::exists(ruta) && QImageReader(ruta).read(&img)) {
        c->imagen = img;
        return;
    }
    c->caja = QRectF(0, 0, 0, 0);
    c->imagen = QImage();
}

void Grafico(const QString& nombre, const QString& valor) {
    ComponenteMaqueta* c = Objeto(Prefijo() + nombre);
    if (c && (c->clase == Clase::Rectangulo || c->clase == Clase::LineaH || c->clase == Clase::LineaV))
        c->visible = valor != "0";
}

void AbrirPagina(const QString& nombre, const QString& pagina) {
    if (nombre.isEmpty() && pagina.isEmpty()) {
        E().documento.paginas.clear();
        E().ocultas.clear();
    }
    if (pagina.isEmpty()) {
        if (const TAplicacion* a = ObtenerAplicacion())
            E().documento.impresora = a->IGrafica;
        E().plan.clear();
    }
    E().actual = pagina.isEmpty() ? QString("Pagina1") : pagina;
    PaginaMaqueta* p = PaginaActual();
    if (!p) {
        E().actual.clear();
        return;
    }
    E().actual = p->nombre;
    if (EntradaPlan(p->nombre))
        return;
    TPaginasFastReport e;
    e.Pagina = p->nombre;
    e.NPagina = E().plan.isEmpty() ? 1 : E().plan.last().NPagina + 1;
    E().plan.append(e);
}

PaginaMaqueta CopiarPagina(const PaginaMaqueta& origen, int n) {
    PaginaMaqueta copia = origen;
    copia.nombre = "Pagina" + QString::number(n);
    const QString prefijo = "P" + QString::number(n) + "_";
    for (ComponenteMaqueta& c : copia.componentes)
        if (c.nombre != "-")
            c.nombre = prefijo + c.nombre;
    return copia;
}

QString CarpetaReports() {
    const TAplicacion* a = ObtenerAplicacion();
    if (!a)
        return QString();
    return QDir(QDir(a->RaizPrograma()).filePath(a->FAplicacion)).filePath("REPORTS");
}

bool AnadirPagina(const QString& pagina, const QString& plantilla) {
    PaginaMaqueta origen;
    QString copiaDe;
    if (!plantilla.isEmpty()) {
        QString ruta = plantilla;
        if (!QFileInfo(ruta).isFile()) {
            if (!NombreSeguro(plantilla))
                return false;
            ruta = QDir(CarpetaReports()).filePath(plantilla + ".MAQ");
            if (!QFileInfo(ruta).isFile())
                return false;
        }
        platform::ProyectoMaqueta p;
        if (!platform::LeerMaqueta(ruta, p, &E().error) || p.informes.isEmpty())
            return false;
        PaginaMaqueta* encontrada = p.informes[0].BuscarPagina(pagina);
        if (!encontrada)
            return false;
        origen = *encontrada;
    } else {
        const TPaginasFastReport* e = EntradaPlan(pagina);
        PaginaMaqueta* encontrada = e ? E().documento.BuscarPagina(e->Pagina) : nullptr;
        if (!encontrada)
            return false;
        origen = *encontrada;
        copiaDe = encontrada->nombre;
    }
    const int n = int(E().plan.size()) + 1;
    PaginaMaqueta copia = CopiarPagina(origen, n);
    // A page left in the document from an earlier plan gives way to the copy.
    for (int i = 0; i < E().documento.paginas.size(); ++i)
        if (Igual(E().documento.paginas[i].nombre, copia.nombre))
            E().documento.paginas.removeAt(i--);
    E().documento.paginas.append(copia);
    E().ocultas.remove(copia.nombre.toLower());
    TPaginasFastReport e;
    e.Pagina = copia.nombre;
    e.NPagina = n;
    e.CopiaDe = copiaDe;
    e.EsCopia = true;
    e.Prefijo = "P" + QString::number(n) + "_";
    E().plan.append(e);
    return true;
}

// Outputs ------------------------------------------------------------------

bool Imprimir(const QString& paginas) {
    if (!paginas.isEmpty())
        SeleccionarPaginas(paginas);
    bool bien = Preparar(true);
    if (bien) {
        TTrabajoImpresion t;
        const TAplicacion* a = ObtenerAplicacion();
        t.impresora = a ? a->IGrafica : E().documento.impresora;
        t.copias = E().documento.copias;
        t.duplex = E().documento.duplex;
        t.documento.Empezar(E().documento.nombre);
        t.documento.paginas = E().preparado;
        QString error;
        bien = ImpresionRave()(t, &error);
        if (!bien) {
            E().error = error;
            Aviso("No se ha podido imprimir el documento", error);
        }
    } else {
        Aviso("No se ha podido imprimir el documento", E().error);
    }
    LimpiarPaginas();
    return bien;
}

bool PdfVisor(int comando, const QString& valor) {
    bool limpiar = true, usarPreparado = false;
    if (!valor.isEmpty()) {
        if (!Item(valor, 0).trimmed().isEmpty())
            SeleccionarPaginas(Item(valor, 0));
        limpiar = Item(valor, 5) != "*";
        usarPreparado = Item(valor, 6) == "*";
    }
    const QString carpeta = CarpetaTemporalRave();
    if (carpeta.isEmpty() || !QDir().mkpath(carpeta)) {
        E().error = "No se puede crear la carpeta temporal";
        LimpiarPaginas();
        return FalloPdf();
    }
    QString base = "TPDF", escrito;
    for (int intento = 0; intento < 10 && escrito.isEmpty(); ++intento) {
        if (intento > 0)
            base += "A";
        const QString ruta = QDir(carpeta).filePath(base + ".PDF");
        if (FicherosPDFEnUso().contains(QFileInfo(ruta).absoluteFilePath())) {
            E().error = QString("El fichero %1 está en uso").arg(base + ".PDF");
            continue;
        }
        // A document that cannot be prepared fails every name alike.
        if (EscribirPdf(ruta, limpiar, usarPreparado))
            escrito = ruta;
        else if (E().preparado.isEmpty())
            break;
        usarPreparado = true; // prepared once; later names write the same pages
    }
    LimpiarPaginas();
    if (escrito.isEmpty())
        return FalloPdf(); // never the viewer on a file this run did not write
    MostrarPdfRave(comando, escrito, valor);
    return true;
}

// Commands 25 (RTF) and 26 (spreadsheet): the prepared document exported
// to the program's TEMP folder of the local disk as TRTF.RTF or
// TEXCEL.XLSX (an "A" more for each name in use, up to 10 tries) and opened
// in the workstation's program for it.
bool Exportar(bool rtf) {
    const TAplicacion* a = ObtenerAplicacion();
    const QString titulo = rtf ? "No se ha podido exportar el documento a RTF"
                               : "No se ha podido exportar el documento a hoja de cálculo";
    const QString disco = a ? (a->DiscoLocal.isEmpty() ? a->DiscoPrograma : a->DiscoLocal) : QString();
    const QString raiz = a ? (a->RutaRaizLocal.isEmpty() ? a->RutaRaiz : a->RutaRaizLocal) : QString();
    const QString carpeta = a && !disco.isEmpty() ? QDir(disco + raiz).filePath(a->FAplicacion + "/TEMP")
                                                 : CarpetaTemporalRave();
    if (!QDir().mkpath(carpeta)) {
        Aviso(titulo, "No se puede crear la carpeta " + carpeta);
        LimpiarPaginas();
        return false;
    }
    if (!Preparar(true)) {
        Aviso(titulo, E().error);
        LimpiarPaginas();
        return false;
    }
    QString base = rtf ? "TRTF" : "TEXCEL", escrito, error;
    for (int intento = 0; intento < 10 && escrito.isEmpty(); ++intento) {
        if (intento > 0)
            base += "A";
        const QString ruta = QDir(carpeta).filePath(base + (rtf ? ".RTF" : ".XLSX"));
        if (QFile::exists(ruta) && !QFile::remove(ruta)) {
            error = QString("El fichero %1 está en uso").arg(QFileInfo(ruta).fileName());
            continue;
        }
        bool bien = false;
        if (rtf) {
            QSaveFile f(ruta);
            bien = f.open(QIODevice::WriteOnly) && f.write(PaginasARtf(E().preparado)) >= 0 && f.commit();
            if (!bien)
                error = f.errorString();
        } else {
            bien = PaginasAHoja(E().preparado, ruta, &error);
        }
        if (bien)
            escrito = ruta;
    }
    LimpiarPaginas();
    if (escrito.isEmpty()) {
        Aviso(titulo, error);
        return false;
    }
    if (!AbrirExportacion()(escrito, &error)) {
        Aviso("Se ha generado el fichero " + escrito, error);
        return false;
    }
    return true;
}

// Commands 12 and 32: the PDF into a folder, protected when a password is
// given.
bool PdfCarpeta(const QString& valor, bool preparado) {
    const QString paginas = Item(valor, 0);
    if (!paginas.isEmpty())
        SeleccionarPaginas(paginas);
    const QString carpeta = Item(valor, 1), fichero = Item(valor, 2), clave = Item(valor, 3);
    const bool limpiar = preparado || Item(valor, 4) != "*";
    const bool usarPreparado = preparado || Item(valor, 5) == "*";
    bool bien = NombreSeguro(fichero) && !carpeta.isEmpty() && QDir().mkpath(carpeta);
    if (!bien)
        E().error = QString("No se puede escribir '%1' en la carpeta '%2'").arg(fichero, carpeta);
    const QString ruta = QDir(carpeta).filePath(fichero + ".PDF");
    bien = bien && EscribirPdf(ruta, limpiar, usarPreparado);
    if (!preparado)
        LimpiarPaginas();
    if (!bien)
        return FalloPdf();
    return clave.isEmpty() || EncriptarPDF(ruta, clave);
}

bool Subir(const QString& valor) {
    if (!Item(valor, 0).isEmpty())
        SeleccionarPaginas(Item(valor, 0));
    const QString fichero = Item(valor, 1);
    const TAplicacion* a = ObtenerAplicacion();
    const QString carpeta = a && !a->RutaTemporales.isEmpty() ? a->RutaTemporales : platform::privateTempFolder();
    const QString ruta = QDir(carpeta).filePath(fichero + ".PDF");
    const bool bien = NombreSeguro(fichero) && EscribirPdf(ruta, true, true);
    LimpiarPaginas();
    if (!bien)
        return FalloPdf();
    if (!SubidaDocumentoRave()) {
        Aviso("El almacén de documentos no está disponible en este puesto");
        return false;
    }
    return SubidaDocumentoRave()(ruta, fichero + ".PDF");
}

// The components of the current copy (all of the document when the current
// page is not a copy).
template <class F> void CadaDeLaCopia(F f) {
    const QString prefijo = Prefijo();
    CadaComponente([&](ComponenteMaqueta& c) {
        if (prefijo.isEmpty() || c.nombre.startsWith(prefijo, Qt::CaseInsensitive))
            f(c, prefijo);
    });
}

} // namespace

QString ErrorFastReport() { return E().error; }
QString UltimoPdfFastReport() { return E().ultimoPdf; }
const InformeMaqueta& DocumentoFastReport() { return E().documento; }
const QList<TPaginasFastReport>& PlanFastReport() { return E().plan; }
QString PaginaActualFastReport() { return E().actual; }
const QList<platform::Pagina>& PreparadoFastReport() { return E().preparado; }

bool CargarInformeFastReport(const QString& Nombre, const QString& Carpeta) {
    const QString carpeta = Carpeta.isEmpty() ? CarpetaReports() : Carpeta;
    platform::ProyectoMaqueta p;
    QString error;
    if (!NombreSeguro(Nombre) || carpeta.isEmpty() ||
        !platform::LeerMaqueta(QDir(carpeta).filePath(Nombre + ".MAQ"), p, &error)) {
        E().error = error.isEmpty() ? QString("No se encuentra el documento %1").arg(Nombre) : error;
        return false;
    }
    E().documento = p.informes[0];
    E().actual.clear();
    E().plan.clear();
    E().ocultas.clear();
    E().error.clear();
    return true;
}

bool ComandoFastReport(int Comando, const QString& Nombre, const QString& Valor, bool) {
    E().error.clear();
    switch (Comando) {
    case 0:
        AbrirPagina(Nombre, Valor);
        return false;
    case 1:
    case 11:
        Etiqueta(Nombre, Valor, true);
        return false;
    case 16:
    case 21:
        return Etiqueta(Nombre, Valor, false);
    case 2:
        Imagen(Prefijo() + Nombre, Valor, true);
        return false;
    case 22:
        Imagen(Nombre, Valor, false);
        return false;
    case 3:
        return Imprimir(Valor);
    case 4:
    case 5:
    case 9:
        return PdfVisor(Comando, Valor);
    case 7: {
        const QString prefijo = Prefijo() + Nombre;
        CadaComponente([&](ComponenteMaqueta& c) {
            if (EsTexto(c) && c.nombre != "-" && c.nombre.startsWith(prefijo, Qt::CaseInsensitive))
                c.texto = Valor;
        });
        return false;
    }
    case 8:
        Grafico(Nombre, Valor);
        return false;
    case 10:
        E().documento.duplex = true;
        return false;
    case 12:
        return PdfCarpeta(Valor, false);
    case 32:
        return PdfCarpeta(Valor, true);
    case 13:
    case 14:
    case 15:
    case 19:
        return ComandoRave(Comando, Nombre, Valor); // the subfolders are shared with the draft driver
    case 17:
        if (!Valor.isEmpty())
            E().documento.impresora = Valor;
        return false;
    case 18:
        Aviso("Pendiente modificar funcion FastReport");
        return false;
    case 20:
        if (TextoaEntero(Valor) != 0)
            E().documento.copias = TextoaEntero(Valor);
        return false;
    case 23:
        if (ComponenteMaqueta* c = Objeto(Nombre))
            c->visible = false;
        return false;
    case 25:
    case 26:
        return Exportar(Comando == 25);
    case 27:
        return AnadirPagina(Nombre, Valor);
    case 28:
    case 29: {
        ComponenteMaqueta* c = Objeto(Prefijo() + Nombre);
        if (!c || c->clase != Clase::Memo)
            return false;
        if (Comando == 29) {
            c->texto = Valor;
            return false;
        }
        QFile f(Valor);
        if (f.size() < 16 * 1024 * 1024 && f.open(QIODevice::ReadOnly))
            c->texto = platform::RtfATexto(QString::fromLatin1(f.readAll()));
        return false;
    }
    case 30:
        CadaDeLaCopia([&](ComponenteMaqueta& c, const QString&) {
            if (Nombre.isEmpty() || c.grupo.startsWith(Nombre, Qt::CaseInsensitive))
                c.visible = Valor != "0";
        });
        return false;
    case 31:
        CadaDeLaCopia([&](ComponenteMaqueta& c, const QString& prefijo) {
            if (c.clase == Clase::Casilla && c.nombre.startsWith(prefijo + Nombre, Qt::CaseInsensitive))
                c.marcada = Valor == "*";
        });
        return false;
    case 33: {
        if (!Item(Valor, 0).isEmpty())
            SeleccionarPaginas(Item(Valor, 0));
        const bool bien = Preparar(Item(Valor, 1) != "*");
        LimpiarPaginas();
        return bien;
    }
    case 34:
        return Subir(Valor);
    case 35:
        return Objeto(Nombre) != nullptr;
    default:
        return false; // 6, 24 (no datasets here) and numbers out of range
    }
}

bool EnviarInformeFastReport(const QString&, const QString& Paginas, const QString& Documento,
                             const QString& Direccion, const QString& Clave, const QString& Asunto,
                             const QString& Mensaje, bool Preguntar, bool LimpiarPreparado,
                             bool UsarPreparado) {
    const TAplicacion* a = ObtenerAplicacion();
    QString direccion = Direccion, asunto = Asunto, mensaje = Mensaje;
    if (Preguntar) {
        if (direccion.isEmpty() && a)
            direccion = a->EMailEnvioDefecto;
        if (!PreguntaCorreoPDF() || !PreguntaCorreoPDF()(direccion, asunto, mensaje))
            return true;
    }
    if (!Paginas.isEmpty())
        SeleccionarPaginas(Paginas);
    const QString carpeta = a ? QDir(a->DiscoLocal + a->RutaRaiz).filePath(a->FAplicacion + "/TEMP")
                              : QDir(platform::privateTempFolder()).filePath("TEMP");
    const QString nombre = Documento.isEmpty() ? QString("Documento") : Documento;
    const QString ruta = QDir(carpeta).filePath(nombre + ".PDF");
    if (!NombreSeguro(nombre) || !QDir().mkpath(carpeta)) {
        E().error = QString("No se puede escribir el documento %1").arg(nombre);
        FalloPdf();
        return true;
    }
    if (!EscribirPdf(ruta, LimpiarPreparado, UsarPreparado)) {
        FalloPdf();
        return true;
    }
    if (!Clave.isEmpty() && !EncriptarPDF(ruta, Clave))
        return true;
    return EnviarEMail(direccion, asunto, mensaje, ruta);
}
