#include "services/CopiasSeguridad.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "app/TablasMemoria.h"
#include "opening/BasesDatos.h"
#include "platform/Cp1252.h"
#include "platform/Reemplazo.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStorageInfo>

#include <sys/resource.h>
#include <sys/stat.h>
#include <zip.h>

#include <memory>

namespace {

const QChar kSeparador(0x00FF);
const char* const kEtiquetas[] = {"EMP", "DIR", "POS", "POB", "PRO", "CIF", "CON", "USU"};
// The register entry's item of each tag (item 7 and 9 are not carried).
const int kItemEtiqueta[] = {0, 1, 2, 3, 4, 5, 6, 8};

using ZipPtr = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using ZipFichero = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

bool conError(QString* error, const QString& texto) {
    if (error)
        *error = texto;
    return true;
}

QString rutaDatosPrograma(const TAplicacion& a) {
    return a.DiscoDatos + a.RutaRaiz + "/" + a.FAplicacion + "/DATOS";
}

// A set's database file, which an archive of the set must hold.
QString ficheroBase(const QString& bd, int tipoBD) {
    return bd + (tipoBD == kTipoBDFirebird ? ".GDB" : ".sqlite");
}

bool esEnlace(zip_t* z, zip_uint64_t i) {
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(z, i, 0, &sistema, &atributos) != 0)
        return true;
    const mode_t modo = atributos >> 16;
    return sistema == ZIP_OPSYS_UNIX && modo != 0 && !S_ISREG(modo);
}

// An entry name that may come out of one of our archives: a plain file name
// of the set, nothing hidden, no separator of any system, no drive.
bool nombreDelConjunto(const QString& n, const QString& bd, int tipoBD) {
    return platform::isSafeName(n) && !n.contains('\\') && !n.contains(':') && !n.startsWith('.') &&
           FicheroDelConjunto(n, bd, tipoBD) && n.size() <= 255;
}

// Whether something is at `ruta`, a link (even a dangling one) included.
bool hayAlgo(const QString& ruta) {
    struct stat st{};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0;
}

bool esEnlaceEnDisco(const QString& ruta) {
    struct stat st{};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

QString App3(const QString& aplicacion) { return aplicacion.mid(3, 3); }

QString NombreCopiaLocal(const TAplicacion& a) { return App3(a.FAplicacion) + a.FBDatos + ".zip"; }

QString CarpetaDatosConjunto(const TAplicacion& a) {
    const QString datos = rutaDatosPrograma(a);
    return a.TipoBD == kTipoBDEscritorio ? datos + "/" + a.FBDatos : datos;
}

bool FicheroDelConjunto(const QString& nombre, const QString& bd, int tipoBD) {
    if (!nombre.startsWith(bd))
        return false;
    if (tipoBD == kTipoBDEscritorio)
        return true;
    const QString resto = nombre.mid(bd.size());
    return resto.startsWith('.') || resto == "ENT.TXT" || resto == "DAT.TXT";
}

QStringList FicherosConjunto(const QString& carpeta, const QString& bd, bool todos, int tipoBD) {
    QStringList out;
    const QFileInfoList l = QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& i : l) {
        const QString n = i.fileName();
        if (n.startsWith('.') || i.isSymLink())
            continue;
        if (todos || FicheroDelConjunto(n, bd, tipoBD))
            out << n;
    }
    return out;
}

QStringList EntradaRegistro(const TAplicacion& a, const QString& bd) {
    const QString v = LeerClaveConfiguracion(a.FAplicacion, "BD" + bd);
    return v.isEmpty() ? QStringList() : v.split(kSeparador);
}

QByteArray TextoCabeceraCopia(const QStringList& entrada) {
    QByteArray out;
    for (int i = 0; i < 8; ++i) {
        platform::appendCp1252(out, QString::fromLatin1(kEtiquetas[i]) + entrada.value(kItemEtiqueta[i]));
        out += "\r\n";
    }
    return out;
}

QMap<QString, QString> LeerCabeceraCopia(const QByteArray& texto) {
    QMap<QString, QString> out;
    for (const QString& l : platform::lineasCp1252(texto)) {
        const QString etiqueta = l.left(3);
        for (const char* e : kEtiquetas)
            if (etiqueta == QLatin1String(e))
                out[etiqueta] = l.mid(3);
    }
    return out;
}

QString EntradaRegistroDeCabecera(const QMap<QString, QString>& c) {
    const QStringList items{c.value("EMP"), c.value("DIR"), c.value("POS"), c.value("POB"), c.value("PRO"),
                            c.value("CIF"), c.value("CON"), "0",            c.value("USU"), "*"};
    return items.join(kSeparador);
}

void BorrarArchivosAMedias(const QString& archivo) {
    // libzip writes into archive + "." + six characters and renames at the end.
    const QFileInfo i(archivo);
    const QDir carpeta(i.absolutePath());
    for (const QFileInfo& f : carpeta.entryInfoList({i.fileName() + ".??????"}, QDir::Files | QDir::Hidden | QDir::System))
        if (!f.isSymLink())
            QFile::remove(f.absoluteFilePath());
}

void LimpiarRestosCopias(const TAplicacion& a) {
    // The header holds the set's scrambled password: it never stays beside
    // the set's files.
    QFile::remove(platform::joinPath(CarpetaDatosConjunto(a), a.FBDatos + "DAT.TXT"));
    for (const QString& carpeta : {a.RutaTemporales, a.RaizPrograma() + "/" + a.FAplicacion})
        if (!carpeta.isEmpty())
            BorrarArchivosAMedias(platform::joinPath(carpeta, NombreCopiaLocal(a)));
}

bool ComprimirCopia(const QString& archivo, const QString& clave, const QString& bd, const QString& carpeta,
                    QString* error, int tipoBD) {
    const QString sinDestino = QString::fromUtf8("No se puede crear el fichero ") + archivo;
    if (!QFileInfo(QFileInfo(archivo).absolutePath()).isDir())
        return conError(error, sinDestino);
    BorrarArchivosAMedias(archivo);
    int codigo = 0;
    // libzip writes the archive into a temporary file beside it and renames
    // it over the old one at zip_close: whole or not at all.
    ZipPtr z(zip_open(QFile::encodeName(archivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo), &zip_discard);
    if (!z)
        return conError(error, sinDestino);
    const QByteArray claveAnsi = platform::toCp1252(clave);
    const QDir base(carpeta);
    for (const QString& n : FicherosConjunto(carpeta, bd, false, tipoBD)) {
        const QByteArray ruta = QFile::encodeName(base.filePath(n));
        zip_source_t* s = zip_source_file(z.get(), ruta.constData(), 0, -1);
        if (!s)
            return conError(error, "No se puede leer " + base.filePath(n));
        const zip_int64_t i = zip_file_add(z.get(), n.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (i < 0) {
            zip_source_free(s);
            return conError(error, "No se puede comprimir " + base.filePath(n));
        }
        if (!clave.isEmpty() &&
            zip_file_set_encryption(z.get(), zip_uint64_t(i), ZIP_EM_AES_256, claveAnsi.constData()) != 0)
            return conError(error, QString::fromUtf8("No se puede cifrar la copia: ") +
                                       QString::fromUtf8(zip_strerror(z.get())));
    }
    if (zip_close(z.get()) != 0)
        return conError(error, sinDestino + ": " + QString::fromUtf8(zip_strerror(z.get())));
    z.release();
    // An archive of a set with no files at all is not written by libzip.
    if (!QFileInfo::exists(archivo))
        return conError(error, "No hay ficheros de la base de datos en " + carpeta);
    return false;
}

QString CopiaLocal(const TAplicacion& a, const QString& destino, QString* archivo) {
    const QString carpeta = CarpetaDatosConjunto(a);
    const QString ruta = platform::joinPath(destino, NombreCopiaLocal(a));
    if (archivo)
        *archivo = ruta;
    const QString cabecera = platform::joinPath(carpeta, a.FBDatos + "DAT.TXT");
    const QStringList entrada = EntradaRegistro(a, a.FBDatos);
    QString clave, error;
    if (!entrada.isEmpty()) {
        clave = DecodificarClave(entrada.value(6));
        if (!platform::writeFileWhole(cabecera, TextoCabeceraCopia(entrada), &error))
            return error;
    }
    const bool fallo = ComprimirCopia(ruta, clave, a.FBDatos, carpeta, &error, a.TipoBD);
    QFile::remove(cabecera);
    return fallo ? error : QString();
}

QString ClaveConjunto921(const TAplicacion& a) {
    return DecodificarClave(BaseDatosDelPrograma(a, a.FBDatos).CON.trimmed());
}

// ---------------------------------------------------------------------------
// Restore

QString CarpetaLlegada(const QString& carpeta, const QString& bd) {
    return platform::stagingFolder(carpeta, bd);
}

QString CarpetaSeguridad(const QString& carpeta, const QString& bd, const QDate& dia) {
    const QString base = bd + dia.toString("ddMM");
    QString n = base;
    for (int i = 2; hayAlgo(platform::joinPath(carpeta, n)); ++i)
        n = base + QString::number(i);
    return platform::joinPath(carpeta, n);
}

bool RecuperacionPendiente(const QString& carpeta, const QString& bd, QString* error) {
    return platform::recoverReplacement(CarpetaLlegada(carpeta, bd), error);
}

namespace {

struct TEntrada {
    zip_uint64_t indice = 0;
    QString nombre;
    quint64 tamano = 0;
    bool cifrada = false;
};

TEstadoRecuperacion fallida(TRecuperacion& r, const QString& detalle,
                            TEstadoRecuperacion e = TEstadoRecuperacion::Error) {
    r.Detalle = detalle;
    return e;
}

// Reads the archive's table and refuses what is not one of our backups of
// the set before anything is written.
TEstadoRecuperacion leerIndice(TRecuperacion& r, zip_t* z, QList<TEntrada>* entradas) {
    const QString noEsCopia = QString::fromUtf8("El fichero no es una copia de seguridad de la base de datos ") + r.BD;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    if (n <= 0)
        return fallida(r, noEsCopia);
    QSet<QString> vistos;
    quint64 total = 0;
    bool conBase = false;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
            return fallida(r, QString::fromUtf8("El fichero de copia está dañado"));
        const QString nombre = QString::fromUtf8(st.name);
        if (!nombreDelConjunto(nombre, r.BD, r.TipoBD) || esEnlace(z, zip_uint64_t(i)) || vistos.contains(nombre))
            return fallida(r, noEsCopia + QString::fromUtf8(": contiene ") + nombre);
        vistos.insert(nombre);
        total += st.size;
        // Deflate gives at most about 1000 to 1; a large entry near that is
        // no database but a trap.
        if (st.size > (quint64(16) << 20) && st.size / qMax<quint64>(st.comp_size, 1) > 500)
            return fallida(r, QString::fromUtf8("El fichero de copia no se admite: ") + nombre +
                                  QString::fromUtf8(" ocupa demasiado al descomprimirlo"));
        if (total > r.Maximo)
            return fallida(r, QString::fromUtf8("El fichero de copia ocupa demasiado al descomprimirlo"));
        conBase = conBase || nombre == ficheroBase(r.BD, r.TipoBD);
        const bool cifrada = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        *entradas << TEntrada{zip_uint64_t(i), nombre, quint64(st.size), cifrada};
    }
    if (!conBase)
        return fallida(r, noEsCopia);
    const QStorageInfo disco(r.Carpeta);
    if (disco.isValid() && quint64(disco.bytesAvailable()) < total + (quint64(64) << 20))
        return fallida(r, QString::fromUtf8("No hay espacio en el disco para recuperar la copia"));
    return TEstadoRecuperacion::Correcta;
}

// Unpacks one entry into `ruta`, never past its declared size.
// *ilegible: the failure is one of libzip reading another tool's archive (a
// method it lacks, or the check sum of 7-Zip's AES entries, which it gets
// wrong), not of the archive.
TEstadoRecuperacion extraer(TRecuperacion& r, zip_t* z, const TEntrada& e, const QByteArray& clave,
                            const QString& ruta, bool* ilegible) {
    const QString danado = QString::fromUtf8("El fichero de copia está dañado: ") + e.nombre;
    ZipFichero f(e.cifrada ? zip_fopen_index_encrypted(z, e.indice, 0, clave.constData())
                           : zip_fopen_index(z, e.indice, 0),
                 &zip_fclose);
    if (!f) {
        const int ze = zip_error_code_zip(zip_get_error(z));
        if (ze == ZIP_ER_WRONGPASSWD || ze == ZIP_ER_NOPASSWD)
            return fallida(r, QString::fromUtf8("Contraseña incorrecta"), TEstadoRecuperacion::ClaveIncorrecta);
        *ilegible = ze == ZIP_ER_COMPNOTSUPP || ze == ZIP_ER_ENCRNOTSUPP;
        return fallida(r, danado);
    }
    // A new file of our own: nothing already there (a link planted in the
    // folder) is ever written through.
    QFile salida(ruta);
    if (!salida.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fallida(r, "No se puede escribir " + ruta);
    QByteArray buf(1 << 20, Qt::Uninitialized);
    quint64 escritos = 0;
    for (;;) {
        const zip_int64_t leidos = zip_fread(f.get(), buf.data(), zip_uint64_t(buf.size()));
        if (leidos < 0) {
            const int ze = zip_error_code_zip(zip_file_get_error(f.get()));
            if (ze == ZIP_ER_WRONGPASSWD)
                return fallida(r, QString::fromUtf8("Contraseña incorrecta"), TEstadoRecuperacion::ClaveIncorrecta);
            *ilegible = ze == ZIP_ER_CRC && e.cifrada;
            return fallida(r, danado);
        }
        if (leidos == 0)
            break;
        escritos += quint64(leidos);
        if (escritos > e.tamano)
            return fallida(r, danado);
        if (salida.write(buf.constData(), leidos) != leidos)
            return fallida(r, "No se puede escribir " + ruta);
    }
    if (escritos != e.tamano || !salida.flush())
        return fallida(r, danado);
    return TEstadoRecuperacion::Correcta;
}

// The archives of other tools that libzip cannot read (7-Zip's AES entries,
// Deflate64, LZMA) come out with the 7z program into the staging folder;
// the password goes on its standard input, never on its command line.
TEstadoRecuperacion extraerCon7z(TRecuperacion& r, const QList<TEntrada>& entradas, const QString& clave,
                                 const QString& llegada) {
    const QString ilegible = QString::fromUtf8("El fichero de copia usa una compresión o un cifrado que este "
                                               "programa no sabe leer");
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("LC_ALL", "C.UTF-8");
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(llegada);
    // No file it writes may grow past the largest size the archive's table
    // declares (a trap that lies about its sizes is cut there).
    quint64 mayor = 0;
    for (const TEntrada& e : entradas)
        mayor = qMax(mayor, e.tamano);
    const rlim_t limite = rlim_t(mayor + 1);
    p.setChildProcessModifier([limite] {
        const struct rlimit l{limite, limite};
        ::setrlimit(RLIMIT_FSIZE, &l);
    });
    p.start(r.Programa7z, {"x", "-y", "-bd", "-o" + llegada, "--", r.Archivo});
    if (!p.waitForStarted(30000))
        return fallida(r, ilegible + QString::fromUtf8(" (falta el programa 7z)"));
    // (7-Zip writes the password of its archives as UTF-8.)
    if (!clave.isEmpty())
        p.write(clave.toUtf8() + "\n");
    p.closeWriteChannel();
    if (!p.waitForFinished(30 * 60 * 1000)) {
        p.kill();
        p.waitForFinished(5000);
        return fallida(r, ilegible + QString::fromUtf8(" (el programa 7z no ha terminado)"));
    }
    const QByteArray salida = p.readAll();
    if (salida.contains("Wrong password"))
        return fallida(r, QString::fromUtf8("Contraseña incorrecta"), TEstadoRecuperacion::ClaveIncorrecta);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return fallida(r, QString::fromUtf8("El fichero de copia está dañado"));
    // Exactly the entries read from the archive's table, as plain files of
    // their declared sizes.
    QSet<QString> esperados;
    for (const TEntrada& e : entradas) {
        esperados.insert(e.nombre);
        const QString ruta = QDir(llegada).filePath(e.nombre);
        struct stat st{};
        if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
            quint64(st.st_size) != e.tamano)
            return fallida(r, QString::fromUtf8("El fichero de copia está dañado: ") + e.nombre);
    }
    for (const QString& n : QDir(llegada).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!esperados.contains(n))
            return fallida(r, QString::fromUtf8("El fichero de copia está dañado: ") + n);
    return TEstadoRecuperacion::Correcta;
}

bool esSQLite(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

} // namespace

TEstadoRecuperacion RecuperarCopia(TRecuperacion& r) {
    r.CarpetaSeguridad.clear();
    r.Detalle.clear();
    r.ClavePedida = r.HayCabecera = false;
    r.Cabecera.clear();
    if (!platform::isSafeName(r.BD))
        return fallida(r, "Base de datos no admitida");
    if (!QDir().mkpath(r.Carpeta))
        return fallida(r, "No se puede crear la carpeta " + r.Carpeta);
    // The staging folder is ours alone: a link put in its place goes (the
    // link, not what it points at) before anything reads or empties it.
    const QString llegada = CarpetaLlegada(r.Carpeta, r.BD);
    if (esEnlaceEnDisco(llegada) && !QFile::remove(llegada))
        return fallida(r, "No se puede borrar " + llegada);
    QString error;
    if (!RecuperacionPendiente(r.Carpeta, r.BD, &error))
        return fallida(r, error);
    if (r.OtroPuesto) {
        const QString quien = r.OtroPuesto();
        if (!quien.isEmpty())
            return fallida(r, quien, TEstadoRecuperacion::Bloqueada);
    }

    int codigo = 0;
    ZipPtr z(zip_open(QFile::encodeName(r.Archivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo), &zip_discard);
    if (!z)
        return fallida(r, QString::fromUtf8("El fichero no es una copia de seguridad o está dañado"));
    QList<TEntrada> entradas;
    if (const TEstadoRecuperacion e = leerIndice(r, z.get(), &entradas); e != TEstadoRecuperacion::Correcta)
        return e;

    // The password opens the archive as typed. The set passwords are kept
    // in capitals, and so are the archives this program makes with them:
    // when the typed form does not open it, its capitals are tried too.
    QStringList claves;
    for (const TEntrada& e : entradas)
        if (e.cifrada) {
            r.ClavePedida = true;
            QString tecleada;
            if (!r.PedirClave || !r.PedirClave(&tecleada))
                return fallida(r, QString::fromUtf8("Contraseña incorrecta"), TEstadoRecuperacion::ClaveIncorrecta);
            claves << tecleada;
            if (tecleada.toUpper() != tecleada)
                claves << tecleada.toUpper();
            break;
        }
    if (claves.isEmpty())
        claves << QString();

    auto abandonar = [&](TEstadoRecuperacion e) {
        QDir(llegada).removeRecursively();
        return e;
    };
    // Everything comes out into the staging folder first; a refusal there
    // leaves the set's files untouched.
    auto extraerTodo = [&](const QString& tecleada) {
        QDir(llegada).removeRecursively();
        if (!QDir().mkdir(llegada) || esEnlaceEnDisco(llegada))
            return fallida(r, "No se puede crear la carpeta " + llegada);
        const QByteArray clave = platform::toCp1252(tecleada);
        for (const TEntrada& e : entradas) {
            const QString ruta = QDir(llegada).filePath(e.nombre);
            bool ilegible = false;
            const TEstadoRecuperacion s = extraer(r, z.get(), e, clave, ruta, &ilegible);
            if (s == TEstadoRecuperacion::Correcta)
                continue;
            if (!ilegible)
                return s;
            // What libzip cannot read (another tool's archive) the 7z program
            // may: the whole archive again, into an empty staging folder.
            QDir(llegada).removeRecursively();
            if (!QDir().mkdir(llegada) || esEnlaceEnDisco(llegada))
                return fallida(r, "No se puede crear la carpeta " + llegada);
            return extraerCon7z(r, entradas, tecleada, llegada);
        }
        return TEstadoRecuperacion::Correcta;
    };
    TEstadoRecuperacion extraccion = TEstadoRecuperacion::Error;
    for (const QString& clave : claves) {
        extraccion = extraerTodo(clave);
        if (extraccion != TEstadoRecuperacion::ClaveIncorrecta)
            break;
    }
    if (extraccion != TEstadoRecuperacion::Correcta)
        return abandonar(extraccion);
    const QString cabecera = r.BD + "DAT.TXT";
    QStringList nuevos;
    for (const TEntrada& e : entradas) {
        const QString ruta = QDir(llegada).filePath(e.nombre);
        if (e.nombre == cabecera) {
            QFile f(ruta);
            if (f.open(QIODevice::ReadOnly)) {
                r.Cabecera = f.readAll();
                r.HayCabecera = true;
            }
            f.close();
            QFile::remove(ruta);
        } else
            nuevos << e.nombre;
    }
    if (r.TipoBD == kTipoBDEscritorio && !esSQLite(QDir(llegada).filePath(ficheroBase(r.BD, r.TipoBD))))
        return abandonar(fallida(r, QString::fromUtf8("El fichero de copia no contiene una base de datos válida")));

    platform::FileReplacement c;
    c.folder = r.Carpeta;
    c.staging = llegada;
    c.oldNames = FicherosConjunto(r.Carpeta, r.BD, r.TipoBD == kTipoBDEscritorio, r.TipoBD);
    if (!c.oldNames.isEmpty())
        c.keepFolder = CarpetaSeguridad(r.Carpeta, r.BD, QDate::currentDate());
    c.newNames = nuevos;
    c.afterStep = r.AlPaso;
    if (!platform::replaceFiles(c, &error))
        return abandonar(fallida(r, error));
    r.CarpetaSeguridad = c.keepFolder;
    return TEstadoRecuperacion::Correcta;
}

void RegistrarConjuntoRecuperado(const TAplicacion& a, const TRecuperacion& r) {
    if (!r.HayCabecera || !EntradaRegistro(a, r.BD).isEmpty())
        return;
    AnadirClaveConfiguracion(a.FAplicacion, "BD" + r.BD, EntradaRegistroDeCabecera(LeerCabeceraCopia(r.Cabecera)));
}

// ---------------------------------------------------------------------------
// Record of the last cloud copy

int FechaUltimaCopia(const QByteArray& entrada) {
    for (const QString& l : platform::lineasCp1252(entrada))
        if (l.startsWith("COPIA"))
            return l.mid(5, 8).toInt();
    return 0;
}

QByteArray TextoEntradaTrasCopia(const QDate& hoy) {
    const QByteArray d = hoy.toString("yyyyMMdd").toLatin1();
    return d + "\r\nCOPIA" + d + "\r\n";
}

bool CopiaNubeDebida(int tipo, int ultima, const QDate& hoy) {
    if (tipo <= 1)
        return true;
    if (ultima <= 0)
        return true;
    const QDate desde = QDate::fromString(QString::number(ultima), "yyyyMMdd");
    if (!desde.isValid())
        return true;
    // Both ends count: the same day is 1.
    const qint64 dias = desde.daysTo(hoy) + 1;
    switch (tipo) {
    case 2:
        return dias >= 1;
    case 3:
        return dias >= 7;
    case 4:
        return dias >= 30;
    default:
        return false;
    }
}
