#include "app/Inicio.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "app/TablasMemoria.h"
#include "platform/ProteccionDatos.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>

namespace {

int numero(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The first value of a key among the lines of a file.
QString valorDe(const QList<TLineaClave>& lineas, const QString& clave) {
    for (const TLineaClave& l : lineas)
        if (l.clave == clave)
            return l.valor;
    return {};
}

QList<TLineaClave> leerFichero(const QString& ruta) {
    QList<TLineaClave> lineas;
    if (!ruta.isEmpty())
        LeerFicheroClaves(ruta, &lineas);
    return lineas;
}

// The start values of the fields that Inicializar gives before any key is
// read.
void valoresIniciales(TAplicacion& a) {
    a.OpcionesListados = "000000";
    a.FechaListado = a.HoraListado = a.LogotipoListado = false;
    a.SombraListado = a.UsuarioListado = a.EfectoPijama = false;
    a.MenuoRibbon = true;
    a.GraficoListado = QImage();
    a.Idioma = 1;
    a.NumeroUsuario = -1;
    a.NombreUsuario.clear();
    a.ColorEntrada = a.ColorGridActivo = a.ColorGridNoActivo = kColorNoFijado;
    a.ColorRibbon = 0xEAC1AC;
    a.ColorRayaRibbon = 0xF4DCC8;
    a.NumeroBotonesGraficos = 362;
    a.IMatricial.clear();
    a.IGrafica.clear();
    a.IListados.clear();
    a.IMatricialIndice = a.IGraficaIndice = a.IListadosIndice = a.IImpPDFIndice = -1;
    a.MargenInformes = 0;
    a.EmpresasAcceso.clear();
    a.NumEmpresasAcceso = 0;
    a.EmpresaActual = 0;
    a.MensajeProceso.clear();
    a.Tamano1024 = false;
    a.DisenoBlanco = false;
    a.NoActualizar = a.NoServiciosWeb = a.FormatoAntiguo = false;
    a.OpenOffice = a.GuardarOffice = a.PDFReader = false;
    a.TipoGenInforme = 0;
    a.YaAbierta = false;
    a.TipoCorreoSMTP = 0;
    a.ServidorSMTP.clear();
    a.UsuarioSMTP.clear();
    a.OrigenSMTP.clear();
    a.PasswordSMTP.clear();
    a.PuertoSMTP = 0;
    a.AutentificadaSMTP = a.SeguroSSLSMTP = false;
    a.SegundosSMTP = 30;
    a.EMailEnvioDefecto.clear();
    a.CopiaCorreo = false;
    a.CopiaEmail.clear();
    a.CopiaAsunto.clear();
    a.EnvioOutlook = a.OutlookAutoenvio = false;
    a.TipoCertificado = 0;
    a.NumSerieFicheroCertificado.clear();
    a.PassWordCertificado.clear();
    a.CopiasCloud = a.DesacCopiasCloud = false;
    a.TipoCopiasCloud = 0;
    a.IdUsuarioGestion = 0;
    a.Zavo = a.Korvelia = a.KorveliaVenta = false;
    a.Tercero = 0;
    a.ProgramaWeb = 0;
    a.EsOstrel = a.EsOstrelFiles = a.SinBotones = false;
    a.OpcionesMenu = a.Nivel1 = 0;
    a.PestanaActiva = 0;
    a.PestanaPrograma.clear();
    a.OtroMenu.clear();
    a.MenusSaaS = 0;
    a.NumeroNudos = 0;
    a.VieneDeInformeAccesible = false;
    AjustesServiciosPorDefecto(a);
}

// One key of the workstation file.
void aplicarClavePuesto(TAplicacion& a, const TLineaClave& l, bool* usuarioEntrada) {
    const QString& k = l.clave;
    const QString& v = l.valor;
    if (k == "USUARIOENTRADA") {
        a.NumeroUsuario = numero(v);
        *usuarioEntrada = true;
    } else if (k == "MARGEN") {
        a.MargenInformes = numero(v) / 10;
    } else if (k == "IMATRICIAL") {
        a.IMatricial = v;
    } else if (k == "IGRAFICA") {
        a.IGrafica = v;
    } else if (k == "ILISTADOS") {
        a.IListados = v;
    } else if (k == "SERVIDORCORREO") {
        a.TipoCorreoSMTP = numero(v);
    } else if (k == "SERVIDORSMTP") {
        a.ServidorSMTP = v;
    } else if (k == "USUARIOSMTP") {
        a.UsuarioSMTP = v;
    } else if (k == "ORIGENSMTP") {
        a.OrigenSMTP = v;
    } else if (k == "EMAILENVIODEFECTO") {
        // The recipient the mail prompts propose when their caller has none.
        a.EMailEnvioDefecto = v.trimmed();
    } else if (k == "PASSWORDSMTP") {
        a.PasswordSMTP = platform::desprotegerTexto(v);
    } else if (k == "PUERTOSMTP") {
        a.PuertoSMTP = numero(v);
    } else if (k == "SEGUNDOSSMTP") {
        a.SegundosSMTP = numero(v) > 0 ? numero(v) : 30;
    } else if (k == "AUTENTIFICACIONSMTP") {
        a.AutentificadaSMTP = v == "*";
    } else if (k == "ENCRIPTACIONSSL") {
        a.SeguroSSLSMTP = v == "*";
    } else if (k == "IDIOMA") {
        a.Idioma = numero(v);
    } else if (k == "OPCIONESLISTADOS") {
        a.OpcionesListados = v.leftJustified(6, '0');
    } else if (k == "FORMATOCOLOR") {
        a.FormatoAntiguo = true;
    } else if (k == "COLORENTRADA" || k == "COLORGRIDACTIVO" || k == "COLORGRIDNOACTIVO") {
        bool ok = false;
        const TColor c = ColorDeTexto(v, &ok);
        if (ok) {
            if (k == "COLORENTRADA")
                a.ColorEntrada = c;
            else if (k == "COLORGRIDACTIVO")
                a.ColorGridActivo = c;
            else
                a.ColorGridNoActivo = c;
        }
    } else if (k == "OPENOFFICE") {
        a.OpenOffice = true;
    } else if (k == "NOACTUALIZAR" + a.FAplicacion) {
        a.NoActualizar = true;
    } else if (k == "ENVIO_OUTLOOK") {
        a.EnvioOutlook = v == "*";
    } else if (k == "OUTLOOK_AUTOENVIO") {
        a.OutlookAutoenvio = v == "*";
    } else if (k == "NOSW") {
        a.NoServiciosWeb = v == "*";
    } else if (k == "PDFREADER") {
        a.PDFReader = v == "*";
    } else if (k == "RUTAOFFICE") {
        a.RutaOffice = v;
    } else {
        AplicarAjusteServicio(a, k, v);
    }
}

// The database-set line with its tenth item ("EST") marked.
QString marcarConjunto(const QString& valor) {
    QStringList items = valor.split(platform::kSeparador);
    while (items.size() < 12)
        items << QString();
    items = items.mid(0, 12);
    items[9] = "*";
    return items.join(platform::kSeparador);
}

// Marks every database set of the product key file for the structure check
// and clears the version file's mark. The key file is rewritten once, whole
// or not at all; the mark stays when it could not be written, so that the
// next start tries again.
bool aplicarMarcaActualizacion(TAplicacion& a) {
    const QString linea = LeerFicheroVersion(a.DiscoPrograma, a.RutaRaiz, a.FAplicacion);
    const QStringList campos = linea.split(',');
    if (campos.size() < 4 || campos[3] != "*")
        return true;
    const QString ruta = RutaFicheroClaves(a.DiscoPrograma, a.RutaRaiz, a.FAplicacion, false, false);
    QList<TLineaClave> lineas;
    if (!LeerFicheroClaves(ruta, &lineas))
        return false;
    bool hayConjuntos = false;
    for (TLineaClave& l : lineas) {
        if (l.clave.startsWith("BD") && CodigoBaseDatosValido(l.clave.mid(2))) {
            l.valor = marcarConjunto(l.valor);
            l.conIgual = true;
            hayConjuntos = true;
        }
    }
    if (hayConjuntos && !EscribirFicheroClaves(ruta, lineas))
        return false;
    QString nueva;
    for (int i = 0; i < 3; ++i)
        nueva += (i < campos.size() ? campos[i] : QString()) + ",";
    return GrabarFicheroVersion(a.DiscoPrograma, a.RutaRaiz, a.FAplicacion, nueva);
}

} // namespace

TEntornoInicio TEntornoInicio::DelSistema() {
    TEntornoInicio e;
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    e.argumentos = platform::takeRootArgument(args);
    e.ficheroPrograma = QCoreApplication::applicationFilePath();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* s = QGuiApplication::primaryScreen()) {
            e.anchuraPantalla = s->size().width();
            e.alturaPantalla = s->size().height();
        }
    }
    return e;
}

QString ErrorRaizInstalacion(const QString& raiz) {
    const QFileInfo info(raiz);
    if (!info.exists())
        return {}; // nothing installed yet: every file reads as missing
    if (!info.isDir())
        return "La carpeta de la instalación " + raiz + " es un fichero, no una carpeta";
    if (!info.isReadable() || !info.isExecutable())
        return "No se puede leer la carpeta de la instalación " + raiz + " (permisos)";
    return {};
}

bool VersionWindowsNoPreparada(const TEntornoInicio& e, bool windows7) {
    return e.sistemaMayor == 6 && e.sistemaMenor > 0 && !windows7;
}

qint32 ColorDeTexto(const QString& texto, bool* ok) {
    static const QHash<QString, qint32> nombres = {
        {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000},
        {"clOlive", 0x008080},  {"clNavy", 0x800000},   {"clPurple", 0x800080},
        {"clTeal", 0x808000},   {"clGray", 0x808080},   {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},    {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF},  {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF},  {"clMedGray", 0xA4A0A0}, {"clLtGray", 0xC0C0C0},
        {"clDkGray", 0x808080}, {"clInfoBk", 0xE1FFFF}};
    const QString t = texto.trimmed();
    bool bien = false;
    qint32 valor = 0;
    for (auto it = nombres.begin(); it != nombres.end(); ++it) {
        if (it.key().compare(t, Qt::CaseInsensitive) == 0) {
            valor = it.value();
            bien = true;
        }
    }
    if (!bien && t.startsWith('$')) {
        valor = qint32(t.mid(1).toUInt(&bien, 16));
    } else if (!bien) {
        valor = t.toInt(&bien);
    }
    if (ok)
        *ok = bien;
    return bien ? valor : 0;
}

void AplicarColoresPantalla(TAplicacion& a) {
    if (a.FormatoAntiguo) {
        if (a.ColorEntrada == kColorNoFijado)
            a.ColorEntrada = kColorEntradaDefecto;
        if (a.ColorGridActivo == kColorNoFijado)
            a.ColorGridActivo = kColorGridActivoDefecto;
        if (a.ColorGridNoActivo == kColorNoFijado)
            a.ColorGridNoActivo = kColorGridNoActivoDefecto;
    } else {
        a.ColorEntrada = 0xFFFFFF;
        a.ColorGridActivo = kColorGridActivoDefecto;
        a.ColorGridNoActivo = 0xFFFFFF;
    }
}

QString ServidorPresetCorreo(int preset) {
    switch (preset) {
    case 1: return "smtp-mail.outlook.com";
    case 2: return "smtp.gmail.com";
    case 3: return "smtp.mail.yahoo.es";
    case 4: return "smtp.mail.yahoo.com";
    case 5: return "smtp.terra.es";
    default: return {};
    }
}

bool TAplicacion::Inicializar() { return Inicializar(TEntornoInicio::DelSistema()); }

// Reads the installation, workstation and product key files and the command
// line. Every value is worked out first; the few writes of the start-up (the
// one-time user choice, the folders, the update mark) happen only after the
// last check that may refuse the start, so a refused start writes nothing.
bool TAplicacion::Inicializar(const TEntornoInicio& e) {
    // Hosted-mode state.
    VersionRemota = EnlaceRemoto = false;
    UsuarioSaaS.clear();
    PasswordSaaS.clear();
    SaaSDirecto = false;
    AbiertoMenuIzquierdoERP = BarraConfigurableAbierta = BarraConfigurableEjecucion = false;
    NombreBarraPanelPropietario.clear();
    ExisteAdministrador = false;

    // The close hook is the main window's (it calls the close-time steps).
    EsTerminalServer = e.escritorioRemoto;

    // The program's disk and root. A root that is no folder this user can
    // read holds no installation: said as such, and the program ends.
    LocalizarDiscoPrograma();
    if (const QString error = ErrorRaizInstalacion(RaizPrograma()); !error.isEmpty()) {
        platform::dialogos().aviso(error, QString::fromUtf8("Indique la carpeta de la instalación con --root "
                                                            "o QBX_ROOT"));
        return true;
    }
    const QList<TLineaClave> install =
        leerFichero(RutaFicheroClaves(DiscoPrograma, RutaRaiz, "INSTALL", false, false));

    Windows7 = valorDe(install, "WINDOWS7") == "*";
    EnRed = valorDe(install, "RED") == "*";

    LocalizarDiscoLocal();

    // The hint style is the window layer's.

    // Command line.
    const QString primero = e.argumentos.value(0);
    SinSaaS = primero == "NOSAAS";
    if (primero == "SAAS") {
        VersionRemota = true;
        UsuarioSaaS = e.argumentos.value(1);
        PasswordSaaS = e.argumentos.value(2);
        SaaSDirecto = true;
    } else if (QFileInfo::exists(RutaPrograma(FAplicacion + "/" + FAplicacion + "_CT.QBX")) && !SinSaaS) {
        VersionRemota = true;
    }

    // Database kind. (The desktop engine of kind 11 needs no installation
    // step on this system.)
    AplicacionActiva = FAplicacion;
    TipoBD = kTipoBDEscritorio;
    const QString tipoBD = valorDe(install, "TIPOBD");
    if (!VersionRemota) {
        switch (numero(tipoBD)) {
        case 2: TipoBD = kTipoBDFirebird; break;
        case 3: TipoBD = kTipoBDSQLServer; break;
        case 4: TipoBD = 4; break;
        default: break;
        }
    }

    // Files still open.
    for (int i = 1; i <= kMaxFicheros; ++i) {
        if (IndiceFic[i] > 0 && CerrarFichero)
            CerrarFichero(IndiceFic[i]);
        IndiceFic[i] = 0;
        TipoFic[i] = 0;
        Claves[i].clear();
    }
    TablaFic = 0;

    // Start values; program numbers.
    valoresIniciales(*this);
    CalcularNumerosAplicacion();
    MaxOpciones = 100;
    MaxOpcionesDetalle = 24;

    // Screen.
    AnchuraPantalla = e.anchuraPantalla;
    AlturaPantalla = e.alturaPantalla;
    if (e.anchuraPantalla < 1024)
        platform::dialogos().aviso("El programa no trabaja correctamente con resoluciones de pantalla",
                                   "inferiores a 1024 puntos");
    else
        Tamano1024 = true;

    // Family program folders under the root.
    NumeroProgramas = 0;
    for (const char* c : {"QBXNOM", "QBXCON", "QBXIMP", "VUDOVA", "QBXEST", "ZADIRE", "QBXREC",
                          "ZIREDE", "QBXAUT"})
        if (QFileInfo(RutaPrograma(QString::fromLatin1(c))).isDir())
            ++NumeroProgramas;

    // Product keys of the report generator and the menus.
    const QString rutaProducto = RutaFicheroClaves(DiscoPrograma, RutaRaiz, FAplicacion, false, false);
    const QList<TLineaClave> productoLineas = leerFichero(rutaProducto);
    TipoGenInforme = numero(valorDe(productoLineas, "TIPOGENERADOR"));
    if ((valorDe(productoLineas, "NORIBBON") == "*" || e.anchuraPantalla < 1280 ||
         e.alturaPantalla < 768) &&
        FAplicacion != "DIDIZO")
        MenuoRibbon = false;

    // Workstation keys, line by line (install-wide service settings first).
    for (const TLineaClave& l : install)
        AplicarAjusteServicio(*this, l.clave, l.valor);
    const QList<TLineaClave> config =
        leerFichero(RutaFicheroClaves(DiscoLocal, RutaRaizLocal, "CONFIG", false, false));
    bool usuarioEntrada = false;
    for (const TLineaClave& l : config)
        aplicarClavePuesto(*this, l, &usuarioEntrada);

    // Fixed user of the workstation.
    if (NumeroUsuario == -1) {
        const int fijo = numero(valorDe(config, "USUARIOFIJO"));
        if (fijo != 0)
            NumeroUsuario = fijo == 1000 ? 0 : fijo;
    }

    // Certificate.
    const QString prefijo = NumeroUsuario >= 0
                                ? FAplicacion + "_" + QString::number(NumeroUsuario) + "_"
                                : FAplicacion + "_";
    TipoCertificado = numero(valorDe(config, prefijo + "TIPOCERTIFICADO"));
    if (TipoCertificado == 1) {
        NumSerieFicheroCertificado = valorDe(config, prefijo + "NUMSERIECERTIFICADO");
    } else if (TipoCertificado == 2) {
        NumSerieFicheroCertificado = valorDe(config, prefijo + "FILECERTIFICADO");
        // Kept protected for this user as the mail password is; a value
        // scrambled by an earlier version is read as it was written.
        const QString guardada = valorDe(config, prefijo + "PASSWORDCERTIFICADO");
        const QString clara = platform::desprotegerTexto(guardada);
        PassWordCertificado = clara != guardada || guardada.isEmpty() ? clara : DecodificarClave(guardada);
    }

    AplicarColoresPantalla(*this);

    // Mail presets.
    AplicarServidorCorreo(*this);
    if (Idioma == 0)
        Idioma = 1;
    if (IListados.isEmpty())
        IListados = IGrafica;

    // Printer positions.
    for (int i = 0; i < e.impresoras.size(); ++i) {
        if (e.impresoras[i] == IMatricial)
            IMatricialIndice = i;
        if (e.impresoras[i] == IGrafica)
            IGraficaIndice = i;
        if (e.impresoras[i] == IListados)
            IListadosIndice = i;
    }

    // List options and the logo.
    const QString opciones = OpcionesListados.leftJustified(6, '0');
    FechaListado = opciones[0] == '9';
    HoraListado = opciones[1] == '9';
    LogotipoListado = opciones[2] == '9';
    SombraListado = opciones[3] == '9';
    UsuarioListado = opciones[4] == '9';
    EfectoPijama = opciones[5] == '9';
    if (LogotipoListado) {
        const QString jpg = platform::joinPath(RaizLocal(), "LOGO.JPG");
        const QString bmp = platform::joinPath(RaizLocal(), "LOGO.BMP");
        if (QFileInfo::exists(jpg))
            GraficoListado.load(jpg);
        else if (QFileInfo::exists(bmp))
            GraficoListado.load(bmp);
    }

    // Client/server installation.
    AjustesSinConjunto.reset();
    DiscoDatos = DiscoPrograma;
    ServidorClientServer.clear();
    InstanciaClientServer.clear();
    UsuarioClientServer.clear();
    PasswordClientServer.clear();
    BaseDatosClientServer.clear();
    BaseDatosQBXClientServer.clear();
    TipoServidor = 0;
    if (!VersionRemota && valorDe(install, "IBASE") == "*") {
        ServidorClientServer = valorDe(install, "SERVIDOR");
        InstanciaClientServer = valorDe(install, "INSTANCIA");
        UsuarioClientServer = valorDe(install, "USUARIOBD");
        PasswordClientServer = valorDe(install, "PASSWORDBD");
        BaseDatosClientServer = valorDe(install, "NOMBREBD");
        BaseDatosQBXClientServer = valorDe(install, "NOMBREBDQBX");
        CarpetaInterbase = valorDe(install, "CARPETASERVIDOR");
        CarpetaParadox = valorDe(install, "CARPETAPARADOX");
        if (const int t = numero(tipoBD); t == 0 || t == 1)
            TipoBD = kTipoBDFirebird;
        // The desktop-engine data of a networked installation: here the
        // share is a folder mounted on this system.
        if (TipoBD != kTipoBDSQLServer && !ServidorClientServer.isEmpty() &&
            QDir::isAbsolutePath(CarpetaParadox) && !CarpetaParadox.contains('\\'))
            DiscoDatos = QDir::cleanPath(CarpetaParadox);
        TipoServidor = numero(valorDe(install, "TIPOSERVIDOR"));
    }

    // Brand of the installation.
    if (RutaRaiz.contains("ZAVO")) {
        Zavo = true;
    } else if (RutaRaiz.contains("KORVELIA")) {
        Korvelia = KorveliaVenta = true;
    } else if (RutaRaiz.contains("JXQ")) {
        Tercero = 21;
    } else if (RutaRaiz.contains("BEZNIKOR")) {
        Tercero = 22;
    } else if (RutaRaiz.contains("QUARVO")) {
        Tercero = 30;
    }

    ProgramaWeb = numero(valorDe(install, "TIPOINSTALACION"));
    GuardarOffice = valorDe(install, "GUARDAROFFICE") == "*";
    if (ProgramaWeb == 2 || ProgramaWeb == 4)
        Korvelia = true;
    if (ProgramaWeb >= 21 && ProgramaWeb <= 29)
        Tercero = ProgramaWeb;
    DisenoBlanco = valorDe(install, "DISENOBLANCO") == "*";

    // Copy of the mail sent.
    const QString base = NumeroUsuario >= 0 ? FAplicacion + "_" + QString::number(NumeroUsuario) + "_"
                                            : FAplicacion + "_";
    if (valorDe(install, base + "COPIACORREO") == "*") {
        CopiaEmail = valorDe(install, base + "COPIAEMAIL");
        CopiaAsunto = valorDe(install, base + "COPIAASUNTO");
        CopiaCorreo = !CopiaEmail.isEmpty();
    }

    // Folders (created below, once the start is accepted).
    // Drafts and mail attachments made for the screen hold clients' data:
    // they go to this user's private temporary folder, never the shared
    // installation root.
    // Each running program has a folder of its own there, so that a draft
    // shown or mailed is always the one this program wrote; those of
    // programs that ended are swept first.
    const QString temporalPrivada = platform::privateTempFolder();
    const QString temporalesPrograma = platform::joinPath(temporalPrivada, FAplicacion);
    platform::removeDocumentFolders(temporalesPrograma);
    platform::removeProgramFolder(RutaTemporalesC);
    RutaTemporalesC = platform::makeProgramFolder(temporalesPrograma);
    if (RutaTemporalesC.isEmpty())
        RutaTemporalesC = temporalesPrograma;
    const QString carpetaLocal = platform::joinPath(RaizLocal(), FAplicacion);
    RutaGesDocumental = DiscoDatos + RutaRaiz + "/" + FAplicacion + "/GESDOC/";

    VersionPrograma = NumeroVersion(DiscoPrograma, RutaRaiz, FAplicacion);

    // Working tables: the SQLite connection is opened by the table of
    // open files.
    FicherosTemporalesSqlIte.clear();
    ConexionTemporales.clear();

    // Product key file.
    Version = 1;
    for (const TLineaClave& l : productoLineas) {
        if (l.clave == "VERSION")
            Version = numero(l.valor);
        else if (l.clave == "OSTREL")
            EsOstrel = EsOstrelFiles = true;
        else if (l.clave == "OSTRELFILES")
            EsOstrelFiles = true;
        else if (l.clave == "NOBOTONES")
            SinBotones = true;
    }

    // Windows check.
    if (!Zavo && !Korvelia && Tercero == 0 && EsProductoFamilia(FAplicacion) &&
        VersionWindowsNoPreparada(e, Windows7)) {
        platform::dialogos().aviso("La versión del programa no está preparada para Windows 7/8",
                                   "Contacte con su proveedor");
        return true;
    }

    // The start is accepted: the writes of the start-up.
    RutaTemporales = temporalPrivada;
    if (usuarioEntrada)
        BorrarClaveConfiguracion("CONFIG", "@USUARIOENTRADA");
    if (!QFileInfo(carpetaLocal).isDir())
        QDir().mkpath(carpetaLocal);
    static const QStringList sinGesdoc = {"QBXCFG", "VIRADI", "QBXSOF"};
    if (!sinGesdoc.contains(FAplicacion) && !QFileInfo(RutaGesDocumental).isDir())
        QDir().mkpath(RutaGesDocumental);

    // Update mark of the version file.
    const QString nombrePrograma = QFileInfo(e.ficheroPrograma).fileName().toUpper();
    if (nombrePrograma != "QBXCFG.EXE" && nombrePrograma != "QBXCFG" && !VersionRemota) {
        MensajeProceso = "Marcando bases de datos como actualizables";
        aplicarMarcaActualizacion(*this);
    }

    return false;
}

// ---------------------------------------------------------------------------
// Settings of the maker's services. The hosts are placeholders of the
// reserved ".invalid" domain until an installation sets its own; the
// accounts and passwords keep their built-in values as defaults.

void AplicarServidorCorreo(TAplicacion& a) {
    if (a.TipoCorreoSMTP >= 1 && a.TipoCorreoSMTP <= 5) {
        a.ServidorSMTP = ServidorPresetCorreo(a.TipoCorreoSMTP);
        a.PuertoSMTP = 587;
        a.AutentificadaSMTP = true;
        a.SeguroSSLSMTP = a.TipoCorreoSMTP != 5;
        a.UsuarioSMTP = a.TipoCorreoSMTP == 3 ? a.OrigenSMTP.section('@', 0, 0) : a.OrigenSMTP;
    }
    if (a.PuertoSMTP == 0)
        a.PuertoSMTP = 25;
}

void AjustesServiciosPorDefecto(TAplicacion& a) {
    a.ServidorPropio = "smtp.servicios-qbx.invalid";
    a.PPropio = QStringLiteral("MurtaGelbo@");
    a.IPDescargas = "https://descargas.servicios-qbx.invalid/DOWNLOAD";
    a.IpFtp = "ftp.servicios-qbx.invalid";
    a.UserFTP = "qbx";
    a.PassFTP = QStringLiteral("PastorilVendra8%");
    a.UrlServicioEstructuraFicheros = "http://estructura.servicios-qbx.invalid/ServicioFicheros.svc";
    a.UrlServicioEstructuraUtiles = "http://estructura.servicios-qbx.invalid/ServicioUtiles.svc";
    a.URLWebServer = "web.servicios-qbx.invalid";
    a.UrlServicioUsuarios = "http://usuarios.servicios-qbx.invalid";
    a.EspacioServicios = "http://servicios-qbx.invalid/";
    a.RaizContratosServicios = "http://schemas.datacontract.org";
    a.ServerBDEstruc = "estructura-bd.servicios-qbx.invalid";
    a.UsuarioBDEstruc = "qbx";
    a.PasswordBDEstruc = QStringLiteral("Lomvax7#");
    a.ServerBDPEmp = "portal.servicios-qbx.invalid,36588";
    a.UsuarioBDPEmp = "Zavo";
    a.PasswordBDPEmp = QStringLiteral("KRT52867119");
    a.UrlAzure = "https://%1.blob.core.windows.net";
}

bool AplicarAjusteServicio(TAplicacion& a, const QString& k, const QString& v) {
    struct Ajuste {
        const char* clave;
        QString TAplicacion::*campo;
    };
    static const Ajuste ajustes[] = {
        {"SERVIDORPROPIO", &TAplicacion::ServidorPropio},
        {"PPROPIO", &TAplicacion::PPropio},
        {"IPDESCARGAS", &TAplicacion::IPDescargas},
        {"IPFTP", &TAplicacion::IpFtp},
        {"USERFTP", &TAplicacion::UserFTP},
        {"PASSFTP", &TAplicacion::PassFTP},
        {"URLSERVICIOFICHEROS", &TAplicacion::UrlServicioEstructuraFicheros},
        {"URLSERVICIOUTILES", &TAplicacion::UrlServicioEstructuraUtiles},
        {"URLWEBSERVER", &TAplicacion::URLWebServer},
        {"URLSERVICIOUSUARIOS", &TAplicacion::UrlServicioUsuarios},
        {"ESPACIOSERVICIOS", &TAplicacion::EspacioServicios},
        {"RAIZCONTRATOSSERVICIOS", &TAplicacion::RaizContratosServicios},
        {"CASERVICIOS", &TAplicacion::CAServicios},
        {"PROGRAMAACTUALIZADOR", &TAplicacion::ProgramaActualizador},
        {"CLAVELECTURASAAS", &TAplicacion::PasswordLecturaSaaS},
        {"URLREMOTO", &TAplicacion::ServerBDEstruc},
        {"USUARIOREMOTO", &TAplicacion::UsuarioBDEstruc},
        {"PASSWORDREMOTO", &TAplicacion::PasswordBDEstruc},
        {"URLSQLPEMPLEADO", &TAplicacion::ServerBDPEmp},
        {"USERSQLPEMPLEADO", &TAplicacion::UsuarioBDPEmp},
        {"PASSSQLPEMPLEADO", &TAplicacion::PasswordBDPEmp},
    };
    for (const Ajuste& aj : ajustes) {
        if (k == QLatin1String(aj.clave)) {
            a.*aj.campo = v;
            return true;
        }
    }
    if (k == "URLAZURE") {
        a.UrlAzure = v;
        return true;
    }
    // CUENTAAZURE1 .. 6 and CLAVEAZURE1 .. 6: the storage accounts by kind.
    for (const char* prefijo : {"CUENTAAZURE", "CLAVEAZURE"}) {
        const QString p = QLatin1String(prefijo);
        if (k.size() == p.size() + 1 && k.startsWith(p) && k.back() >= '1' && k.back() <= '6') {
            const size_t n = size_t(k.back().digitValue());
            (p == "CUENTAAZURE" ? a.CuentasAzure : a.ClavesAzure)[n] = v;
            return true;
        }
    }
    return false;
}
