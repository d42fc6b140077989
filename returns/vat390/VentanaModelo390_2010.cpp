/*
 * Adapts the shared window of the older designs to the forms of 2010-2011 and 2012-2013, with one
 * common class and a thin class for each form. A design value chosen at construction selects
 * pages, rules and button texts. Reading a return loads and labels the company; the output steps
 * work from the stored rows of the year and company held in EjercicioTemporal and EmpresaTemporal,
 * not from the screen. TF136 gets its document through the agency's kit, while TF138 validates,
 * writes an XML file and opens the agency's web page.
 */
#include "returns/vat390/VentanaModelo390_2010.h"

#include "app/Aplicacion.h"
#include "bar/BarraQt.h"
#include "common/Correo.h"
#include "common/MostrarPDF.h"
#include "common/Fechas.h"
#include "companies/EmpresaActual.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"
#include "output/Borrador390_10.h"
#include "output/KitModelo390.h"
#include "output/Modelo390_2010.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "returns/comun/NucleoModelo.h"
#include "returns/vat390/ImportacionModelo390_10.h"
#include "returns/vat390/VentanaModelo390.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace ModelosPDF_XML;

namespace {

const QString kAcreedores = QStringLiteral("Se ha declarado concurso de acreedores a partir del 31/10/2012");

// Translates the design value into the description the shared window is built from. The lambdas
// copy d, since they are called long after this function has returned.
TDiseno390Antiguo DisenoVentana(TDiseno390_10 d) {
    TDiseno390Antiguo r;
    const bool d12 = d == TDiseno390_10::D2012;
    r.Opcion = d12 ? kOpcion390_2012 : kOpcion390_2010;
    r.Titulo = QStringLiteral("Modelo 390");
    r.Proyecto = d12 ? QStringLiteral("MODELO390_12") : QStringLiteral("MODELO390_10");
    r.Informe = QStringLiteral("Modelo390");
    r.Paginas = PaginasModelo390_10(d);
    r.VersionDesde = d12 ? 0 : 2010;
    r.LimiteAnuales = true;
    r.SalidaConEmpresa = false;
    r.FechaVisible = false;
    r.MantenerMaestro = false;
    r.AnoInicialVacio = false;
    // Only amounts can be calculated boxes; the other types are answered false without asking the
    // design.
    r.Calculada = [d](TTipoCasilla390 t, int n) { return t == TTipoCasilla390::Importe && CasillaCalculada390_10(d, n); };
    r.TrasCambio = [d](TTipoCasilla390 t, int n) { return CasillaRecalcula390_10(d, t, n); };
    r.Marca = [d](int n) { return CasillaMarca390_10(d, n); };
    // Tax number and name labels of the pages after the first. Page 5 is split into 5a and 5b, so
    // pages 2 to 8 need eight pairs.
    r.Etiquetas = {{"NifPagina2", "NombrePagina2"},   {"NIFPagina3", "NombrePagina3"},
                   {"NIFPagina4", "NombrePagina4"},   {"NIFPagina5a", "NombrePagina5a"},
                   {"NIFPagina5b", "NombrePagina5b"}, {"NIFPagina6", "NombrePagina6"},
                   {"NIFPagina7", "NombrePagina7"},   {"NIFPagina8", "NombrePagina8"}};
    // The 2012 form has no direct print, and its three remaining outputs carry their own texts.
    if (d12) {
        r.ConImpresion = false;
        r.TextoImprimir.clear();
        r.TextoPDF = QString::fromUtf8("Generación de fichero PDF");
        r.TextoFichero = QString::fromUtf8("Generación de fichero para envío a la AEAT");
        r.TextoBorrador = QString::fromUtf8("Generación de borrador de la declaración");
    }
    return r;
}

// The parameters of the agency document (table 10, record 1).
TParametros390_10 Parametros() {
    TParametros390_10 p;
    // The fields below are read from the record this search finds. Without it the defaults are
    // returned, and the empty folder is reported later by RegistroDocumento.
    if (!BuscarClave1(10, 1))
        return p;
    p.Carpeta = LeerCampo(10, "RUTINT").toString().trimmed();
    p.Espera = LeerCampo(10, "TIEESP").toInt();
    p.HojaAdicional = LeerCampo(10, "HOJADI").toString() == QLatin1String("*");
    return p;
}

} // namespace

TVentana390_10::TVentana390_10(TDiseno390_10 d, QWidget* parent, TReloj reloj)
    : TVentana390Antigua(DisenoVentana(d), parent, std::move(reloj)), d_(d) {
    // These designs are in euros.
    if (TAplicacion* a = ObtenerAplicacion())
        a->Moneda = MoEuros;
    // The base constructor has already installed its handlers on this bar, so the one replaced
    // below must be kept and called.
    TLogicaBarra& b = Barra1->Logica();
    // The capture copies the earlier handler before the assignment overwrites it. The dates are
    // written after it has run, because RotularEmpresa leaves the labels that start with "Fecha"
    // alone.
    b.OnDespuesdeLeer = [this, leer = b.OnDespuesdeLeer] {
        if (leer)
            leer();
        // The date of the return of 2012 and 2013 goes with the declarant.
        if (d_ == TDiseno390_10::D2012 && !Barra1->Logica().LecturaErronea)
            Rotular(empresa390_.TIPEMP == 2 ? "FechaJuridicas" : "FechaFisicas",
                    FechaLarga390_10(datos_.FechaEmision, d_));
        // The date at the top of page 1, as the draft prints it.
        Rotular("FechaDeclaracion", !Barra1->Logica().LecturaErronea && datos_.FechaEmision != 0
                                        ? FechaaTexto(datos_.FechaEmision)
                                        : QString());
    };
}

void TVentana390_10::CalcularTotales(TCasillas390& c) { CalcularTotales390_10(c, d_); }
// Blanks first and reads afterwards, so nothing of the previous company shows if the new one is
// missing or cannot be read.
void TVentana390_10::InicializarCasillas() {
    casillas_ = TCasillas390{};
    LimpiarEtiquetas();
    // Every label of both declarant blocks empty first.
    TEmpresa390_10 vacia;
    // Natural and legal persons use different label sets. The comma expression sets the type and
    // then asks for that type's names, so both sets are emptied; otherwise going from a type 2
    // company to a type 1 would leave the old block filled.
    for (int tipo : {1, 2})
        for (const QString& nombre : (vacia.TIPEMP = tipo, Identificacion390_10(vacia, 0, d_)).Etiquetas.keys())
            Rotular(nombre, QString());
    Rotular("FechaDeclaracion", QString());
    try {
        // A company not found and a failed read end alike, with an empty empresa390_; only the
        // failure is told.
        if (!LeerEmpresa390_10(Empresa->Logica().Ve(), empresa390_))
            empresa390_ = TEmpresa390_10{};
    } catch (const TErrorDatos& e) {
        empresa390_ = TEmpresa390_10{};
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
    }
    RotularEmpresa();
}

void TVentana390_10::RotularEmpresa() {
    // The date passed is 0 because the date labels are skipped in the loop; the handler set in the
    // constructor writes them.
    const TIdentificacion390_10 id = Identificacion390_10(empresa390_, 0, d_);
    for (auto it = id.Etiquetas.cbegin(); it != id.Etiquetas.cend(); ++it)
        if (!it.key().startsWith("Fecha"))
            Rotular(it.key(), it.value());
    // Text boxes 25 to 33 and dates 1 to 3 belong to the representatives and show only for a
    // declarant that has them. The test covers a design without one of these boxes.
    for (int n = 25; n <= 33; ++n)
        if (TEntrada* e = Texto(n))
            e->setVisible(id.Representantes);
    for (int n = 1; n <= 3; ++n)
        if (TEntrada* e = Fecha(n))
            e->setVisible(id.Representantes);
    // Their frames and captions with them.
    if (!Paginas.isEmpty())
        Paginas[0]->MostrarGrupo(QStringLiteral("Representantes"), id.Representantes);
}

void TVentana390_10::CargarActividad(TCasillas390& c) { CargarActividad390_10(c, empresa390_, d_); }

void TVentana390_10::ImportarDeclaracionesTrimestrales(TCasillas390& c) {
    ImportarDeclaracionesTrimestrales390_10(c, Ejercicio->Logica().Ve(), Empresa->Logica().Ve(),
                                            {empresa390_.MODMEN, empresa390_.DEVMEN}, d_);
}

// Fills r from stored data and returns false when the output must stop, the user having been told
// why. The folder is checked only on request, since not every output writes to it.
bool TVentana390_10::RegistroDocumento(RegistroModelo390& r, bool comprobarCarpeta) {
    const TParametros390_10 p = Parametros();
    if (comprobarCarpeta) {
        if (p.Carpeta.isEmpty()) {
            platform::dialogos().aviso(QString::fromUtf8("Debe configurar la ruta en donde se grabará el fichero"),
                                       QString::fromUtf8("Apartado <Gestión datos>, <Parámatros>"));
            return false;
        }
        // The configured folder is a Windows path, so it is mapped to the platform before the
        // test; the record's path is mapped in the same way below.
        if (!QFileInfo(platform::mapWindowsPath(p.Carpeta)).isDir()) {
            platform::dialogos().aviso("La ruta para grabar el fichero no existe", QString());
            return false;
        }
    }
    TEmpresa390_10 e;
    LeerEmpresa390_10(EmpresaTemporal, e);
    // Only the stored boxes that belong to this design's pages go into the record.
    const TCasillas390 c = CasillasDelDiseno390(
        LeerCasillas390(kFicheroCasillas390Antiguo, ClaveCasillas390Antigua(EjercicioTemporal, EmpresaTemporal)),
        Diseno().Paginas);
    r = RegistroModelo390_10(e, EjercicioTemporal, FechaTemporal, p, ProcesoInternet, c);
    r.RutaFichero = platform::mapWindowsPath(r.RutaFichero);
    return true;
}

// A handler set by the caller takes precedence. Otherwise an existing path is opened as a local
// file and anything else as a web address, so one method serves for a PDF and for the agency's
// page.
void TVentana390_10::Abrir(const QString& direccion) {
    if (AbrirDocumento)
        AbrirDocumento(direccion);
    else if (QFileInfo::exists(direccion))
        QDesktopServices::openUrl(QUrl::fromLocalFile(direccion));
    else
        QDesktopServices::openUrl(QUrl(direccion));
}

// The document of 2010 and 2011 through the agency's kit.
void TVentana390_10::ProcesarModelo390() {
    platform::ServicioDialogos& dlg = platform::dialogos();
    RegistroModelo390 r;
    if (!RegistroDocumento(r, ProcesoInternet))
        return;
    // Tested once and kept, so that the progress message is closed exactly when it was opened.
    const bool kit = QFileInfo(ProgramaKitModelo390(r.Ejercicio)).isFile();
    if (kit)
        dlg.abrirMensajeProceso("Generando modelo 390", false);
    GenerarModelo390_2010(r);
    if (kit)
        dlg.cerrarMensajeProceso();
    const QDate hoy = Hoy();
    // Listado false after the generation means no document: the errors are shown as a list, the
    // return is stamped as not done and nothing is opened.
    if (!r.Listado) {
        QString texto;
        for (const QString& e : ErroresModelo390(r))
            texto += "* " + e + "\r";
        dlg.ventanaInformacion(texto, 500, 20);
        SellarModelo390Antiguo(EjercicioTemporal, EmpresaTemporal, ProcesoInternet, false, hoy);
        return;
    }
    SellarModelo390Antiguo(EjercicioTemporal, EmpresaTemporal, ProcesoInternet, true, hoy);
    // For the electronic filing the result is the XML, and the web page opens only if the user
    // agrees.
    if (ProcesoInternet) {
        if (dlg.confirmar("Ficheros generados: " + RutaXMLKit390(r.RutaFichero, r.NombreFichero),
                          QString::fromUtf8("¿ Desea acceder a la página Web de la Agencia Tributaria ?"), true))
            Abrir(DireccionWebModelo(r.Ejercicio, kNumeroModelo390, r.NombreFichero + ".XML"));
        return;
    }
    const QString pdf = PDFKit390() + ".PDF";
    // A missing PDF at this point is reported as the kit's Java system not being installed.
    if (!QFileInfo::exists(pdf)) {
        dlg.aviso("No se ha instalado el sistema JAVA de gestión del modelo 390", "Consulta con su proveedor");
        return;
    }
    // The print handler is used only for a print request and when one is set; in the other cases
    // the PDF is opened for viewing.
    if (ProcesoListado && ImprimirPDF)
        ImprimirPDF(pdf);
    else
        Abrir(pdf);
}

void TVentana390_10::ImprimirBorrador() {
    TEmpresa390_10 e;
    LeerEmpresa390_10(EmpresaTemporal, e);
    const TCasillas390 c = CasillasDelDiseno390(
        LeerCasillas390(kFicheroCasillas390Antiguo, ClaveCasillas390Antigua(EjercicioTemporal, EmpresaTemporal)),
        Diseno().Paginas);
    RegistroBorrador390 r = RegistroBorradorModelo390_10(e, EjercicioTemporal, FechaTemporal, c, d_);
    // Puts the format and mail data chosen in the window into the record, so it has to come before
    // the printing call.
    SalidaBorrador390_10(r, Formato, Mail, Asunto, Mensaje);
    if (d_ == TDiseno390_10::D2010)
        ImprimirBorradorModelo390_10(r);
    else
        ImprimirBorradorModelo390_12(r);
}

TF136::TF136(QWidget* parent, TReloj reloj) : TVentana390_10(TDiseno390_10::D2010, parent, std::move(reloj)) {}

TF138::TF138(QWidget* parent, TReloj reloj) : TVentana390_10(TDiseno390_10::D2012, parent, std::move(reloj)) {
    // Applies the year already in the field. While the base constructors run, a virtual call
    // cannot reach this class.
    EjercicioCambiado(Ejercicio->Logica().Ve());
}

void TF138::EjercicioCambiado(int ejercicio) {
    // The insolvency from 31 October 2012 is asked in 2012 only.
    Rotular("Acreedores1", ejercicio == 2012 ? kAcreedores : QString());
    if (TEntrada* e = Texto(34))
        e->setVisible(ejercicio != 2013);
    // The mark's number, frame and caption go with it.
    if (!Paginas.isEmpty())
        Paginas[0]->MostrarGrupo(QStringLiteral("T34"), ejercicio != 2013);
}

void TF138::EstadoBotonesModelo() {
    // A legal person makes no paper predeclaration.
    TLogicaBarra& b = Barra1->Logica();
    // The icon is switched back on in the other branch because the bar keeps its state from the
    // company handled before.
    if (DatosEmpresaActual().TipoEmpresa == 2)
        b.DesactivarIcono(kFuncionPDF);
    else
        b.ActivarIcono(kFuncionPDF);
}

// The web form's file of 2012 and 2013, after its checks.
void TF138::ProcesarModelo390() {
    platform::ServicioDialogos& dlg = platform::dialogos();
    RegistroModelo390 r;
    // The folder is required for both outputs here, since the predeclaration also starts from the
    // written file.
    if (!RegistroDocumento(r, true))
        return;
    // Validation comes before writing. The first question only offers the list of errors; the
    // second decides, and a refusal there leaves no file.
    const QList<TErrorModelo390> errores = ValidarModelo390_12(r);
    if (!errores.isEmpty()) {
        if (dlg.confirmar("Se han detectado errores en la generación del fichero",
                          "Confirme si desea visualizar una relación de los mismos", true))
            MostrarErroresValidacion390()(errores, "Informe de errores");
        if (!dlg.confirmar("Confirme si desea generar el fichero a pesar de los errores", QString(), false))
            return;
    }
    GenerarXMLModelo390_2012(r);
    // A file that could not be written has been told; no page is offered
    // for it.
    if (!r.Listado)
        return;
    const QString ruta = RutaFicheroAEAT(r.RutaFichero, r.NombreFichero);
    // Filing asks before opening the page. The predeclaration announces it and always goes on,
    // with true as the last argument of the address.
    if (ProcesoInternet) {
        if (dlg.confirmar("Ficheros generados: " + ruta,
                          QString::fromUtf8("¿ Desea acceder a la página Web de la Agencia Tributaria ?"), true))
            Abrir(DireccionWebAgencia(r.Ejercicio, kNumeroModelo390, ruta, false));
        return;
    }
    dlg.aviso(QString::fromUtf8("Se va a acceder a la página Web de la Agencia Tributaria"),
              QString::fromUtf8("para generar la predeclaración"));
    Abrir(DireccionWebAgencia(r.Ejercicio, kNumeroModelo390, ruta, true));
}

QWidget* CrearF136(QWidget* propietario) { return new TF136(propietario); }
QWidget* CrearF138(QWidget* propietario) { return new TF138(propietario); }
