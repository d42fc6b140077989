#include "services/Paquetes.h"

#include "app/Aplicacion.h"
#include "services/Descargas.h"
#include "services/TransferenciasFTP.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The entry's name as a relative path inside the archive's folder, or a
// null text when it may not be extracted there.
QString nombreSeguro(const char* crudo) {
    QString n = QString::fromUtf8(crudo);
    n.replace('\\', '/');
    if (n.isEmpty() || n.startsWith('/') || (n.size() > 1 && n[1] == ':') || n.contains(QChar(0)))
        return QString();
    for (const QString& parte : n.split('/', Qt::SkipEmptyParts))
        if (parte == "..")
            return QString();
    return n;
}

bool esEnlace(zip_t* z, zip_uint64_t i) {
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(z, i, 0, &sistema, &atributos) != 0)
        return true;
    return sistema == ZIP_OPSYS_UNIX && S_ISLNK(atributos >> 16);
}

// A folder, file or package name from the catalogue or a server: a plain
// name, no separators, no drive, no "." or "..".
bool nivelSeguro(const QString& n) {
    return platform::isSafeName(n) && !n.contains(':');
}

} // namespace

bool DescomprimirZip(const QString& zip, const QString& destino, QString* error, quint64 maximo) {
    auto fallo = [&](const QString& t) {
        if (error)
            *error = t;
        return false;
    };
    int codigo = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> z(zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &codigo),
                                                     &zip_discard);
    if (!z)
        return fallo("No se puede abrir el fichero comprimido " + zip);
    const QString danado = "El fichero comprimido " + zip + QString::fromUtf8(" está dañado");
    const QString grande = "El fichero comprimido " + zip + QString::fromUtf8(" es demasiado grande");
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    // Every entry is checked before anything is written.
    struct Entrada {
        QString nombre;
        quint64 tamano = 0; // as the archive declares it
    };
    QList<Entrada> entradas;
    quint64 declarado = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            return fallo(danado);
        const QString nombre = nombreSeguro(st.name);
        if (nombre.isNull() || esEnlace(z.get(), zip_uint64_t(i)))
            return fallo("El fichero comprimido " + zip + " contiene un nombre que no se admite: " +
                         QString::fromUtf8(st.name));
        declarado += st.size;
        if (st.size > maximo || declarado > maximo)
            return fallo(grande);
        entradas << Entrada{nombre, quint64(st.size)};
    }

    // The package unpacks into a folder of its own beside the destination
    // and is put in place only when every entry came out whole.
    const QString padre = QFileInfo(destino).absolutePath();
    if (!QDir().mkpath(padre) || !QDir().mkpath(destino))
        return fallo("No se puede crear la carpeta " + destino);
    QTemporaryDir llegada(QDir(padre).filePath(".descomprimiendo-XXXXXX"));
    if (!llegada.isValid())
        return fallo("No se puede crear la carpeta " + llegada.path());
    const QDir provisional(llegada.path());
    // The bytes actually produced: an entry may unpack to more than it says.
    quint64 escritos = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        const Entrada& entrada = entradas[int(i)];
        const QString ruta = provisional.filePath(entrada.nombre);
        if (entrada.nombre.endsWith('/')) {
            QDir().mkpath(ruta);
            continue;
        }
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> e(zip_fopen_index(z.get(), zip_uint64_t(i), 0),
                                                              &zip_fclose);
        QFile f(ruta);
        if (!e || !f.open(QIODevice::WriteOnly))
            return fallo("No se puede extraer " + entrada.nombre);
        char buf[65536];
        quint64 deEsta = 0;
        for (;;) {
            const zip_int64_t leidos = zip_fread(e.get(), buf, sizeof buf);
            if (leidos < 0)
                return fallo("No se puede extraer " + entrada.nombre + ": " + danado);
            if (leidos == 0)
                break;
            deEsta += quint64(leidos);
            escritos += quint64(leidos);
            if (deEsta > entrada.tamano)
                return fallo(danado + QString::fromUtf8(": ") + entrada.nombre +
                             QString::fromUtf8(" ocupa más de lo que declara"));
            if (escritos > maximo)
                return fallo(grande);
            if (f.write(buf, leidos) != leidos)
                return fallo("No se puede escribir " + ruta + ": " + f.errorString());
        }
        if (deEsta != entrada.tamano)
            return fallo(danado);
        if (!f.flush())
            return fallo("No se puede escribir " + ruta + ": " + f.errorString());
    }

    // Whole: each file replaces the one of the same name.
    const QDir base(destino);
    for (const Entrada& entrada : entradas) {
        const QString ruta = base.filePath(entrada.nombre);
        if (entrada.nombre.endsWith('/')) {
            QDir().mkpath(ruta);
            continue;
        }
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        if (::rename(QFile::encodeName(provisional.filePath(entrada.nombre)).constData(),
                     QFile::encodeName(ruta).constData()) != 0)
            return fallo("No se puede escribir " + ruta + ": " + QString::fromLocal8Bit(strerror(errno)));
    }
    return true;
}

namespace {

enum class TResultadoZip { Descargado, FalloTransferencia, FalloExtraccion };

// The names of the entries of a zip archive (empty when it cannot be read).
QStringList nombresZip(const QString& zip) {
    QStringList r;
    int codigo = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> z(
        zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &codigo), &zip_discard);
    if (!z)
        return r;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char* nombre = zip_get_name(z.get(), zip_uint64_t(i), 0))
            r << nombreSeguro(nombre);
    return r;
}

// DescargarFicheroZip, telling a refused archive from a good one; `*error`
// says why the transfer or the extraction failed;
// `*entradas` gets the names the archive held.
TResultadoZip descargarZip(const TAplicacion& a, const TServidorDescargas& servidor,
                           const QString& nombre, const QString& destino, const QString& carpetas,
                           bool silenciosa, QString* error, QStringList* entradas = nullptr) {
    if (!nivelSeguro(nombre)) {
        // a package name that is not a plain name is never asked for
        *error = QString::fromUtf8("El nombre del paquete «%1» no se admite").arg(nombre);
        return TResultadoZip::FalloTransferencia;
    }
    const QString temporal = QDir(a.RaizLocal()).filePath(a.FAplicacion + "/TEMP");
    QDir().mkpath(temporal);
    const QString local = QDir(temporal).filePath(nombre + ".zip");
    // A silent download shows no progress window either.
    IniciarProcesoFTP(servidor, temporal, 1, "/descargas", false, silenciosa, false);
    AnadirFicheroFTP(nombre + ".zip", local);
    if (const int codigo = EjecutarProcesoFTP(); codigo != kFTPCorrecto) {
        *error = codigo == kFTPCancelado
                     ? QString::fromUtf8("Se ha cancelado la descarga de %1.zip").arg(nombre)
                     : ErrorProcesoFTP();
        if (error->isEmpty())
            *error = QString::fromUtf8("No se ha podido descargar %1.zip").arg(nombre);
        QFile::remove(local);
        return TResultadoZip::FalloTransferencia;
    }
    QString dir = a.RaizPrograma();
    for (const QString& nivel : carpetas.split(';', Qt::SkipEmptyParts)) {
        if (!nivelSeguro(nivel))
            break;
        dir = QDir(dir).filePath(nivel);
        QDir().mkpath(dir);
    }
    if (!silenciosa)
        platform::dialogos().abrirMensajeProceso("Descomprimiendo fichero de actualizacion", false);
    const bool ok = DescomprimirZip(local, destino, error);
    if (ok && entradas)
        *entradas = nombresZip(local);
    if (!silenciosa) {
        platform::dialogos().cerrarMensajeProceso();
        if (!ok)
            platform::dialogos().aviso(
                "Se ha producido un error al descomprimir el fichero descargado", *error);
    }
    QFile::remove(local);
    return ok ? TResultadoZip::Descargado : TResultadoZip::FalloExtraccion;
}

} // namespace

bool DescargarFicheroZip(const TAplicacion& a, const TServidorDescargas& servidor,
                         const QString& nombre, const QString& destino, const QString& carpetas,
                         bool silenciosa, QString* error) {
    QString motivo;
    // A failed extraction still counts as downloaded here (its notice was
    // shown): InstalarComponente is where it counts as not installed.
    const bool fallo = descargarZip(a, servidor, nombre, destino, carpetas, silenciosa, &motivo) ==
                       TResultadoZip::FalloTransferencia;
    if (error)
        *error = fallo ? motivo : QString();
    return fallo;
}

std::optional<TComponente> BuscarComponente(const QByteArray& catalogo, const QString& nombre) {
    for (const QString& linea : platform::lineasCp1252(catalogo)) {
        const QStringList c = linea.split(',');
        if (c.value(0).trimmed() != nombre)
            continue;
        TComponente r;
        r.nombre = nombre;
        r.zip = c.value(1).trimmed();
        if (!nivelSeguro(r.zip))
            return std::nullopt; // the line is refused: its package is not a plain name
        r.carpeta = c.value(2).trimmed();
        bool ok = false;
        const int n = c.value(3).trimmed().toInt(&ok);
        for (int i = 0; ok && i < n && 4 + i < c.size(); ++i)
            r.ficheros << c[4 + i].trimmed();
        return r;
    }
    return std::nullopt;
}

QString FicheroComponentes(const TAplicacion& a) {
    const QDir ficheros(a.RutaPrograma("QBXUTIL/FICHEROS"));
    QString propio = "FICN017.TXT";
    if (a.FAplicacion == "QBXNOM")
        propio = "NOMN017.TXT";
    else if (a.FAplicacion == "QBXEST")
        propio = "ESTN017.TXT";
    else if (a.FAplicacion == "QBXCON" || a.FAplicacion == "ZIREDE" || a.FAplicacion == "ZADIRE")
        propio = "CONN017.TXT";
    const QString ruta = ficheros.filePath(propio);
    return QFile::exists(ruta) ? ruta : ficheros.filePath("FICN017.TXT");
}

QString CarpetaComponente(const TAplicacion& a, const QString& campo) {
    if (campo == "$PROGRAMA")
        return QDir(a.RaizPrograma()).filePath(a.FAplicacion);
    if (campo.startsWith('$') || campo.isEmpty())
        return QString(); // no folder is defined for any other "$" value
    QString dir = a.RaizPrograma();
    for (const QString& nivel : campo.split('\\', Qt::SkipEmptyParts)) {
        if (!nivelSeguro(nivel))
            return QString();
        dir = QDir(dir).filePath(nivel);
    }
    return dir;
}

bool InstalarComponente(const TAplicacion& a, const TServidorDescargas& servidor, const QString& componente,
                        bool forzar) {
    QFile f(FicheroComponentes(a));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const std::optional<TComponente> c = BuscarComponente(f.readAll(), componente);
    if (!c)
        return false;
    const QString carpeta = CarpetaComponente(a, c->carpeta);
    if (carpeta.isEmpty())
        return false;
    // The first of the component's files that is not in its folder (a name
    // that is not a plain name never is); empty when all are.
    const auto falta = [&]() -> QString {
        for (const QString& fichero : c->ficheros)
            if (!nivelSeguro(fichero) || !QFileInfo(QDir(carpeta).filePath(fichero)).isFile())
                return fichero;
        return QString();
    };
    if (falta().isNull() && !forzar)
        return true;
    const QString niveles = c->carpeta.startsWith('$') ? QString() : c->carpeta.split('\\', Qt::SkipEmptyParts).join(';');
    QString error;
    QStringList entradas;
    const TResultadoZip r =
        descargarZip(a, servidor, c->zip, carpeta, niveles, false, &error, &entradas);
    const QString titulo =
        QString::fromUtf8("No se ha podido instalar el componente %1").arg(componente);
    switch (r) {
    case TResultadoZip::FalloTransferencia:
        platform::dialogos().aviso(titulo, error);
        return false;
    case TResultadoZip::FalloExtraccion:
        return false; // its notice was shown with the extraction's reason
    case TResultadoZip::Descargado:
        break;
    }
    // Installed only when every file the catalogue names came out of it
    // (one left from before does not count) and is in its folder.
    QString fichero = falta();
    for (const QString& f : c->ficheros)
        if (fichero.isNull() && !entradas.contains(f))
            fichero = f;
    if (!fichero.isNull()) {
        platform::dialogos().aviso(
            titulo,
            QString::fromUtf8("El paquete %1.zip no trae el fichero %2").arg(c->zip, fichero));
        return false;
    }
    return true;
}

bool ComprobarComponente(const TAplicacion& a, const TServidorDescargas& servidor, const QString& componente) {
    return InstalarComponente(a, servidor, componente, false);
}
