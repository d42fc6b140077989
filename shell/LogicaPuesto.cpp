#include "shell/LogicaPuesto.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "app/Inicio.h"
#include "app/TablasMemoria.h"
#include "common/Correo.h"
#include "shell/LogicaBD.h"
#include "platform/ProteccionDatos.h"
#include "platform/Cp1252.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

const char* const TLogicaPuesto::kMensajeMargen =
    "El valor máximo a asignar para el margen de los informes es de 1,5 cm.";

namespace {

int numero(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The index of the first line with the key; -1 when none.
int primera(const QList<TLineaClave>& lineas, const QString& clave) {
    for (int i = 0; i < lineas.size(); ++i)
        if (lineas[i].clave == clave)
            return i;
    return -1;
}

// The index of the last line with the key; -1 when none.
int ultima(const QList<TLineaClave>& lineas, const QString& clave) {
    for (int i = lineas.size() - 1; i >= 0; --i)
        if (lineas[i].clave == clave)
            return i;
    return -1;
}

QString valor(const QList<TLineaClave>& lineas, const QString& clave) {
    const int i = primera(lineas, clave);
    return i < 0 ? QString() : lineas[i].valor;
}

bool hay(const QList<TLineaClave>& lineas, const QString& clave) { return primera(lineas, clave) >= 0; }

// Gives the key one line with `v` where its first line stood (at the end
// when there was none); a null `v` removes every line of the key.
void fijar(QList<TLineaClave>& lineas, const QString& clave, const QString& v, bool enUltima = false) {
    const int donde = enUltima ? ultima(lineas, clave) : primera(lineas, clave);
    for (int i = lineas.size() - 1; i >= 0; --i)
        if (i != donde && lineas[i].clave == clave)
            lineas.removeAt(i);
    const int i = donde < 0 ? -1 : primera(lineas, clave);
    if (v.isNull()) {
        if (i >= 0)
            lineas.removeAt(i);
    } else if (i >= 0) {
        lineas[i].valor = v;
        lineas[i].conIgual = true;
    } else {
        lineas.append({clave, v, true});
    }
}

QString marca(bool b) { return b ? QStringLiteral("*") : QString(); }
QString texto(const QString& s) { return s.isEmpty() ? QString() : s; }
QString entero(int n) { return n != 0 ? QString::number(n) : QString(); }

struct CampoTexto {
    const char* nombre;
    QString TDatosPuesto::*campo;
    int longitud;
    bool instalacion; // part of the set's line: the item separator is refused
};

const CampoTexto kCampos[] = {
    {"Dirección de correo origen", &TDatosPuesto::origenSMTP, 50, false},
    {"Contraseña del correo", &TDatosPuesto::passwordSMTP, 30, false},
    {"Servidor", &TDatosPuesto::servidorSMTP, 50, false},
    {"Usuario", &TDatosPuesto::usuarioSMTP, 40, false},
    {"Dirección de correo de la copia", &TDatosPuesto::copiaEmail, 60, false},
    {"Prefijo asunto copia", &TDatosPuesto::copiaAsunto, 40, false},
    {"Impresora gráfica", &TDatosPuesto::impGrafica, 250, false},
    {"Impresora de listados", &TDatosPuesto::impListados, 250, false},
    {"Empresa", &TDatosPuesto::empresa, 40, true},
    {"Dirección", &TDatosPuesto::direccion, 40, true},
    {"Población", &TDatosPuesto::poblacion, 30, true},
    {"Provincia", &TDatosPuesto::provincia, 25, true},
    {"N.I.F.", &TDatosPuesto::nif, 14, true},
    {"Contraseña de acceso", &TDatosPuesto::contrasena, 6, true},
};

QString opciones(const TDatosPuesto& d) {
    QString s;
    for (bool b : {d.fecha, d.hora, d.logotipo, d.sombreado, d.usuario, d.pijama})
        s += b ? '9' : '8';
    return s;
}

// The items of the set's line with the window's values in the first seven;
// the others (currency, users, marks) as they were.
QString lineaConjunto(const QString& anterior, const TDatosPuesto& d) {
    QStringList it = anterior.split(platform::kSeparador);
    while (it.size() < 10)
        it << QString();
    it[0] = d.empresa;
    it[1] = d.direccion;
    it[2] = QString::number(d.postal);
    it[3] = d.poblacion;
    it[4] = d.provincia;
    it[5] = d.nif;
    it[6] = CodificarClave(ClaveConjunto(d.contrasena));
    return it.join(platform::kSeparador);
}

QString color(qint32 c, qint32 defecto) { return c != defecto ? QString::number(c) : QString(); }

qint32 colorGuardado(const QList<TLineaClave>& lineas, const QString& clave, qint32 defecto) {
    if (!hay(lineas, clave))
        return defecto;
    bool ok = false;
    const qint32 c = ColorDeTexto(valor(lineas, clave), &ok);
    return ok ? c : defecto;
}

// The name the chosen picture takes in the local root: "LOGO.BMP" for a
// bitmap, "LOGO.JPG" for a JPEG; empty for anything else.
QString nombreLogo(const QString& elegido) {
    const QString ext = QFileInfo(elegido).suffix().toLower();
    if (ext == "bmp")
        return QStringLiteral("LOGO.BMP");
    if (ext == "jpg" || ext == "jpeg")
        return QStringLiteral("LOGO.JPG");
    return {};
}

QList<TLineaClave> leer(const QString& ruta, bool* ok, QString* error) {
    QList<TLineaClave> l;
    if (!LeerFicheroClaves(ruta, &l, error))
        *ok = false;
    return l;
}

} // namespace

QStringList ServidoresCorreo() {
    return {"Outlook / Hotmail", "Gmail", "Yahoo España", "Yahoo", "Terra", "Personalizado"};
}

QStringList TiposCopiasCloud() {
    return {QString::fromUtf8("Cada vez que se utilice el programa"), QString::fromUtf8("Una copia al día"),
            QString::fromUtf8("Una copia a la semana"), QString::fromUtf8("Una copia al mes")};
}

QString TLogicaPuesto::RutaLogo() const {
    for (const char* nombre : {"LOGO.JPG", "LOGO.BMP"}) {
        const QString ruta = platform::joinPath(a_.RaizLocal(), QString::fromLatin1(nombre));
        if (QFileInfo::exists(ruta))
            return ruta;
    }
    return {};
}

bool TLogicaPuesto::BorrarLogo(QString* error) const {
    for (const char* nombre : {"LOGO.JPG", "LOGO.BMP"}) {
        QFile f(platform::joinPath(a_.RaizLocal(), QString::fromLatin1(nombre)));
        if (f.exists() && !f.remove()) {
            if (error)
                *error = QString::fromUtf8("No se puede borrar el fichero %1: %2")
                             .arg(QString::fromLatin1(nombre), f.errorString());
            return false;
        }
    }
    return true;
}

QString TLogicaPuesto::Prefijo() const {
    return a_.NumeroUsuario >= 0 ? a_.FAplicacion + "_" + QString::number(a_.NumeroUsuario) + "_"
                                 : a_.FAplicacion + "_";
}

QString TLogicaPuesto::RutaConfig() const {
    return RutaFicheroClaves(a_.DiscoLocal, a_.RutaRaizLocal, "CONFIG", false, false);
}
QString TLogicaPuesto::RutaInstall() const {
    return RutaFicheroClaves(a_.DiscoPrograma, a_.RutaRaiz, "INSTALL", false, false);
}
QString TLogicaPuesto::RutaProducto() const {
    return RutaFicheroClaves(a_.DiscoPrograma, a_.RutaRaiz, a_.FAplicacion, false, false);
}

TDatosPuesto TLogicaPuesto::Cargar() const {
    TDatosPuesto d;
    QList<TLineaClave> c, in, p;
    LeerFicheroClaves(RutaConfig(), &c);
    LeerFicheroClaves(RutaInstall(), &in);
    LeerFicheroClaves(RutaProducto(), &p);

    d.impGrafica = valor(c, "IGRAFICA");
    d.impListados = valor(c, "ILISTADOS");
    d.servidorCorreo = numero(valor(c, "SERVIDORCORREO"));
    if (d.servidorCorreo < 0 || d.servidorCorreo > 6)
        d.servidorCorreo = 0;
    d.servidorSMTP = valor(c, "SERVIDORSMTP");
    d.puertoSMTP = numero(valor(c, "PUERTOSMTP"));
    d.usuarioSMTP = valor(c, "USUARIOSMTP");
    d.passwordSMTP = platform::desprotegerTexto(valor(c, "PASSWORDSMTP"));
    d.origenSMTP = valor(c, "ORIGENSMTP");
    d.autentificada = valor(c, "AUTENTIFICACIONSMTP") == "*";
    d.ssl = valor(c, "ENCRIPTACIONSSL") == "*";
    const QString op = hay(c, "OPCIONESLISTADOS") ? valor(c, "OPCIONESLISTADOS").leftJustified(6, '8')
                                                  : QStringLiteral("888888");
    d.fecha = op[0] == '9';
    d.hora = op[1] == '9';
    d.logotipo = op[2] == '9';
    d.sombreado = op[3] == '9';
    d.usuario = op[4] == '9';
    d.pijama = op[5] == '9';
    d.margen = qBound(0, numero(valor(c, "MARGEN")), 150);
    d.openOffice = hay(c, "OPENOFFICE");
    d.uploader = hay(c, "UPLOADER");
    d.noActualizar = hay(c, "NOACTUALIZAR" + a_.FAplicacion);
    d.fijarFavoritos = hay(c, "FAVORITOS" + a_.FAplicacion);
    d.pdfReader = valor(c, "PDFREADER") == "*";
    d.formatoColor = hay(c, "FORMATOCOLOR");
    d.colorEntrada = colorGuardado(c, "COLORENTRADA", kColorEntradaDefecto);
    d.colorGridActivo = colorGuardado(c, "COLORGRIDACTIVO", kColorGridActivoDefecto);
    d.colorGridNoActivo = colorGuardado(c, "COLORGRIDNOACTIVO", kColorGridNoActivoDefecto);
    d.desactivarCopias = valor(c, "NOCOPIASCLOUD") == "*";
    d.tipoCopias = numero(valor(c, "TIPOCOPIASCLOUD"));
    if (d.tipoCopias < 0 || d.tipoCopias > 4)
        d.tipoCopias = 0;

    const QString pre = Prefijo();
    d.copiaCorreo = valor(in, pre + "COPIACORREO") == "*";
    d.copiaEmail = valor(in, pre + "COPIAEMAIL");
    d.copiaAsunto = valor(in, pre + "COPIAASUNTO");

    d.menuClasico = valor(p, "NORIBBON") == "*";
    // Only a set registered in this product's file is edited here: a save
    // never registers a new one.
    const int i = ultima(p, "BD" + a_.FBDatos);
    d.conInstalacion = !a_.VersionRemota && CodigoBaseDatosValido(a_.FBDatos) && i >= 0;
    if (d.conInstalacion) {
        const QStringList it = p[i].valor.split(platform::kSeparador);
        auto item = [&it](int n) { return n < it.size() ? it[n] : QString(); };
        d.empresa = item(0);
        d.direccion = item(1);
        d.postal = qBound(0, numero(item(2)), 99999);
        d.poblacion = item(3);
        d.provincia = item(4);
        d.nif = item(5);
        d.contrasena = ClaveConjunto(DecodificarClave(item(6)));
    }
    return d;
}

QString TLogicaPuesto::Validar(const TDatosPuesto& d) const {
    for (const CampoTexto& c : kCampos) {
        const QString& v = d.*c.campo;
        const QString nombre = QString::fromUtf8(c.nombre);
        for (QChar ch : v)
            if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
                return QString::fromUtf8("El campo «%1» no puede contener saltos de línea ni "
                                         "caracteres de control.").arg(nombre);
        if (!platform::isCp1252(v))
            return QString::fromUtf8("El campo «%1» contiene caracteres que no se pueden guardar.")
                .arg(nombre);
        if (c.instalacion && v.contains(platform::kSeparador))
            return QString::fromUtf8("El campo «%1» no puede contener el carácter «%2».")
                .arg(nombre, QString(platform::kSeparador));
        if (v.size() > c.longitud)
            return QString::fromUtf8("El campo «%1» admite como máximo %2 caracteres.")
                .arg(nombre).arg(c.longitud);
    }
    if (d.margen < 0 || d.margen > 150)
        return QString::fromUtf8(kMensajeMargen);
    if (d.servidorCorreo < 0 || d.servidorCorreo > 6)
        return QString::fromUtf8("El servidor de correo elegido no existe.");
    if (d.puertoSMTP < 0 || d.puertoSMTP > 65535)
        return QString::fromUtf8("El puerto del servidor de correo debe estar entre 0 y 65535.");
    if (d.postal < 0 || d.postal > 99999)
        return QString::fromUtf8("El código postal debe tener como máximo 5 cifras.");
    if (d.tipoCopias < 0 || d.tipoCopias > 4)
        return QString::fromUtf8("La realización de la copia elegida no existe.");
    if (!d.logoElegido.isEmpty()) {
        const QString nombre = QFileInfo(d.logoElegido).fileName();
        if (nombreLogo(d.logoElegido).isEmpty())
            return QString::fromUtf8("El logotipo debe ser un fichero BMP o JPG: «%1» no lo es.").arg(nombre);
        QImageReader r(d.logoElegido);
        if (!QFileInfo(d.logoElegido).isFile() || !r.canRead())
            return QString::fromUtf8("El fichero «%1» no contiene una imagen que se pueda utilizar como "
                                     "logotipo.").arg(nombre);
    }
    return {};
}

bool TLogicaPuesto::Grabar(const TDatosPuesto& anterior, const TDatosPuesto& d,
                           const QStringList& impresoras, QString* error) {
    const QString motivo = Validar(d);
    if (!motivo.isEmpty()) {
        if (error)
            *error = motivo;
        return false;
    }
    if (anterior == d)
        return true;

    bool ok = true;
    QString fallo;
    QList<TLineaClave> c = leer(RutaConfig(), &ok, &fallo);
    QList<TLineaClave> in = leer(RutaInstall(), &ok, &fallo);
    QList<TLineaClave> p = leer(RutaProducto(), &ok, &fallo);
    if (!ok) {
        if (error)
            *error = QString::fromUtf8("No se puede leer la configuración: ") + fallo;
        return false;
    }

    // The workstation file; obsolete keys go.
    fijar(c, "FONDOMONOCROMO", {});
    fijar(c, "IPDF", {});
    fijar(c, "IGRAFICA", texto(d.impGrafica));
    fijar(c, "ILISTADOS", texto(d.impListados));
    fijar(c, "SERVIDORCORREO", entero(d.servidorCorreo));
    fijar(c, "SERVIDORSMTP", texto(d.servidorSMTP));
    fijar(c, "PUERTOSMTP", entero(d.puertoSMTP));
    fijar(c, "USUARIOSMTP", texto(d.usuarioSMTP));
    fijar(c, "ORIGENSMTP", texto(d.origenSMTP));
    // The mail password is stored protected for this user; an unchanged one
    // keeps the value stored (a value in clear from an older version is
    // protected at its first change).
    if (d.passwordSMTP != anterior.passwordSMTP) {
        QString protegida, fallo;
        if (!platform::protegerTexto(texto(d.passwordSMTP), &protegida, &fallo)) {
            if (error)
                *error = QString::fromUtf8("No se puede proteger la contraseña del correo: ") + fallo;
            return false;
        }
        fijar(c, "PASSWORDSMTP", protegida);
    }
    fijar(c, "AUTENTIFICACIONSMTP", marca(d.autentificada));
    fijar(c, "ENCRIPTACIONSSL", marca(d.ssl));
    fijar(c, "NOCOPIASCLOUD", marca(d.desactivarCopias));
    fijar(c, "TIPOCOPIASCLOUD", entero(d.tipoCopias));
    fijar(c, "FORMATOCOLOR", marca(d.formatoColor));
    fijar(c, "COLORENTRADA", color(d.colorEntrada, kColorEntradaDefecto));
    fijar(c, "COLORGRIDACTIVO", color(d.colorGridActivo, kColorGridActivoDefecto));
    fijar(c, "COLORGRIDNOACTIVO", color(d.colorGridNoActivo, kColorGridNoActivoDefecto));
    fijar(c, "OPENOFFICE", marca(d.openOffice));
    fijar(c, "UPLOADER", marca(d.uploader));
    fijar(c, "NOACTUALIZAR" + a_.FAplicacion, marca(d.noActualizar));
    fijar(c, "PDFREADER", marca(d.pdfReader));
    fijar(c, "FAVORITOS" + a_.FAplicacion, marca(d.fijarFavoritos));
    fijar(c, "OPCIONESLISTADOS", opciones(d));
    fijar(c, "MARGEN", entero(d.margen));

    // The copy of the mail, for this product and user.
    const QString pre = Prefijo();
    fijar(in, pre + "COPIACORREO", marca(d.copiaCorreo));
    fijar(in, pre + "COPIAEMAIL", d.copiaCorreo ? d.copiaEmail : QString());
    fijar(in, pre + "COPIAASUNTO", d.copiaCorreo ? d.copiaAsunto : QString());

    // The product file: the classic menu and the set's line.
    fijar(p, "NORIBBON", marca(d.menuClasico));
    const QString clave = "BD" + a_.FBDatos;
    const int conjunto = ultima(p, clave);
    if (d.conInstalacion && conjunto >= 0)
        fijar(p, clave, lineaConjunto(p[conjunto].valor, d), true);

    // Every file is checked before the first is written, so that a text
    // that cannot be stored leaves all three as they were.
    for (const QList<TLineaClave>* l : {&c, &in, &p}) {
        bool cp = true;
        ComponerClaves(*l, &cp);
        if (!cp) {
            if (error)
                *error = QString::fromUtf8("La configuración contiene caracteres que no se pueden guardar.");
            return false;
        }
    }
    // A new logo is copied beside the old one first: it replaces it only
    // once the settings are stored.
    QString logoNuevo, logoDestino;
    if (!d.logoElegido.isEmpty()) {
        QDir().mkpath(a_.RaizLocal());
        logoDestino = platform::joinPath(a_.RaizLocal(), nombreLogo(d.logoElegido));
        logoNuevo = logoDestino + ".nuevo";
        QFile::remove(logoNuevo);
        QFile origen(d.logoElegido);
        if (!origen.copy(logoNuevo)) {
            if (error)
                *error = QString::fromUtf8("No se puede copiar el logotipo: ") + origen.errorString();
            return false;
        }
    }
    const struct {
        QString ruta;
        const QList<TLineaClave>* lineas;
    } ficheros[] = {{RutaConfig(), &c}, {RutaInstall(), &in}, {RutaProducto(), &p}};
    for (const auto& f : ficheros) {
        if (!EscribirFicheroClaves(f.ruta, *f.lineas, &fallo)) {
            if (!logoNuevo.isEmpty())
                QFile::remove(logoNuevo);
            if (error)
                *error = QString::fromUtf8("No se puede grabar el fichero %1: %2")
                             .arg(QFileInfo(f.ruta).fileName(), fallo);
            return false;
        }
    }
    if (!logoNuevo.isEmpty()) {
        QString borrado;
        if (!BorrarLogo(&borrado) || !QFile::rename(logoNuevo, logoDestino)) {
            QFile::remove(logoNuevo);
            aplicar(d, impresoras);
            if (error)
                *error = QString::fromUtf8("La configuración se ha grabado, pero no el logotipo. ") + borrado;
            return false;
        }
    }
    aplicar(d, impresoras);
    return true;
}

QString TLogicaPuesto::TextoPrueba() {
    return QString::fromUtf8("Mensaje de prueba enviado desde la configuración del puesto de trabajo.");
}

bool TLogicaPuesto::EnviarPrueba(const QString& direccion) {
    return EnviarPrueba(direccion, "Mensaje de prueba", TextoPrueba());
}

bool TLogicaPuesto::EnviarPrueba(const QString& direccion, const QString& asunto, const QString& mensaje) {
    return !direccion.trimmed().isEmpty() && !EnviarEMail(direccion.trimmed(), asunto, mensaje, QString());
}

void TLogicaPuesto::aplicar(const TDatosPuesto& d, const QStringList& impresoras) {
    TAplicacion& a = a_;
    a.IGrafica = d.impGrafica;
    a.IListados = d.impListados.isEmpty() ? d.impGrafica : d.impListados;
    a.IGraficaIndice = a.IGrafica.isEmpty() ? -1 : int(impresoras.indexOf(a.IGrafica));
    a.IListadosIndice = a.IListados.isEmpty() ? -1 : int(impresoras.indexOf(a.IListados));

    a.TipoCorreoSMTP = d.servidorCorreo;
    a.ServidorSMTP = d.servidorSMTP;
    a.PuertoSMTP = d.puertoSMTP;
    a.UsuarioSMTP = d.usuarioSMTP;
    a.PasswordSMTP = d.passwordSMTP;
    a.OrigenSMTP = d.origenSMTP;
    a.AutentificadaSMTP = d.autentificada;
    a.SeguroSSLSMTP = d.ssl;
    AplicarServidorCorreo(a);

    a.CopiaCorreo = d.copiaCorreo && !d.copiaEmail.isEmpty();
    a.CopiaEmail = d.copiaCorreo ? d.copiaEmail : QString();
    a.CopiaAsunto = d.copiaCorreo ? d.copiaAsunto : QString();

    a.OpcionesListados = opciones(d);
    a.FechaListado = d.fecha;
    a.HoraListado = d.hora;
    a.LogotipoListado = d.logotipo;
    a.SombraListado = d.sombreado;
    a.UsuarioListado = d.usuario;
    a.EfectoPijama = d.pijama;
    a.GraficoListado = QImage();
    if (d.logotipo) {
        if (const QString logo = RutaLogo(); !logo.isEmpty())
            a.GraficoListado.load(logo);
    }
    a.MargenInformes = d.margen / 10;
    a.OpenOffice = d.openOffice;
    a.NoActualizar = d.noActualizar;
    a.PDFReader = d.pdfReader;
    a.DesacCopiasCloud = d.desactivarCopias;
    a.TipoCopiasCloud = d.tipoCopias;
    a.FormatoAntiguo = d.formatoColor;
    a.ColorEntrada = d.colorEntrada;
    a.ColorGridActivo = d.colorGridActivo;
    a.ColorGridNoActivo = d.colorGridNoActivo;
    AplicarColoresPantalla(a);

    if (d.conInstalacion) {
        a.Empresa = d.empresa;
        a.Direccion = d.direccion;
        a.Poblacion = d.postal != 0 ? QString::number(d.postal).rightJustified(5, '0') + " " + d.poblacion
                                    : d.poblacion;
        a.Provincia = d.provincia;
        a.Cif = d.nif;
        a.Contrasena = ClaveConjunto(d.contrasena);
    }
}
