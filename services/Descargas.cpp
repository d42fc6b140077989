#include "services/Descargas.h"

#include "services/Legislacion.h"
#include "services/TransferenciasFTP.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

#include "services/Curl.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

int alProgresar(void* p, curl_off_t anunciado, curl_off_t recibido, curl_off_t, curl_off_t) {
    const auto* progreso = static_cast<const TProgresoDescarga*>(p);
    return (*progreso)(qint64(anunciado), qint64(recibido)) ? 0 : 1; // 1 ends the transfer
}

// Why a transfer did not reach the server, or the server stopped answering,
// said for the user; empty for the other failures.
QString SinConexion(CURLcode rc, const QString& host, int segundos) {
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QString::fromUtf8(
                   "no se encuentra el servidor de descargas %1; compruebe la conexión a Internet "
                   "y la dirección IPDESCARGAS")
            .arg(host);
    case CURLE_COULDNT_CONNECT:
        return QString::fromUtf8(
                   "no hay conexión con el servidor de descargas %1; compruebe la conexión a "
                   "Internet o inténtelo más tarde")
            .arg(host);
    case CURLE_OPERATION_TIMEDOUT:
        return QString::fromUtf8("el servidor de descargas %1 no ha respondido en %2 segundos; "
                                 "inténtelo más tarde")
            .arg(host)
            .arg(segundos);
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return QString::fromUtf8(
                   "se ha cortado la conexión con el servidor de descargas %1; inténtelo más tarde")
            .arg(host);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return QString::fromUtf8(
                   "no se admite la conexión segura con el servidor de descargas %1: su "
                   "certificado no es de confianza")
            .arg(host);
    default:
        return QString();
    }
}

// An answer that is not the file, said for the user.
QString RespuestaNoValida(long estado) {
    if (estado == 404 || estado == 410)
        return QString::fromUtf8("el servidor de descargas no tiene ese fichero (código %1)")
            .arg(estado);
    if (estado >= 300 && estado < 400)
        return QString::fromUtf8(
                   "el servidor de descargas lo envía a otra dirección (código %1), que no se "
                   "sigue; compruebe la dirección IPDESCARGAS")
            .arg(estado);
    if (estado >= 500)
        return QString::fromUtf8(
                   "el servidor de descargas tiene un error (código %1); inténtelo más tarde")
            .arg(estado);
    return QString::fromUtf8("el servidor ha respondido con el código %1").arg(estado);
}

} // namespace

bool ServidorDescargasConfigurado(const QString& base) {
    const QUrl u(base.trimmed());
    if (!u.isValid() || (u.scheme() != "http" && u.scheme() != "https") || u.host().isEmpty())
        return false;
    return !u.host().endsWith(".invalid", Qt::CaseInsensitive);
}

bool DescargarFichero(const TServidorDescargas& servidor, const QString& carpeta,
                      const QString& fichero, const QString& destino, QString* error,
                      const TProgresoDescarga& progreso, qint64 maximo, TFalloDescarga* tipo) {
    if (tipo)
        *tipo = TFalloDescarga::Ninguno;
    TFalloDescarga clase = TFalloDescarga::Local;
    auto fallo = [&](const QString& t) {
        if (error)
            *error = t;
        if (tipo)
            *tipo = clase;
        return false;
    };
    if (!ServidorDescargasConfigurado(servidor.base)) {
        clase = TFalloDescarga::SinConexion;
        return fallo(QString::fromUtf8("No hay servidor de descargas configurado"));
    }
    QString base = servidor.base.trimmed();
    while (base.endsWith('/'))
        base.chop(1);
    QString ruta = carpeta;
    if (!ruta.startsWith('/'))
        ruta.prepend('/');
    const QByteArray url = QUrl(base + ruta + "/" + fichero).toEncoded();

    IniciarCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), &curl_easy_cleanup);
    if (!c)
        return fallo("No se puede iniciar la descarga");
    // The body goes straight into the file; nothing of it is kept here.
    QDir().mkpath(QFileInfo(destino).absolutePath());
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly))
        return fallo("No se puede escribir " + destino + ": " + f.errorString());
    TRecibidoFichero r;
    r.destino = &f;
    r.maximo = maximo;
    curl_easy_setopt(c.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, long(servidor.segundosConexion));
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, long(servidor.segundosTotal));
    curl_easy_setopt(c.get(), CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maximo));
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &RecibirEnFichero);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &r);
    if (progreso) {
        curl_easy_setopt(c.get(), CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c.get(), CURLOPT_XFERINFOFUNCTION, &alProgresar);
        curl_easy_setopt(c.get(), CURLOPT_XFERINFODATA, &progreso);
    }
    const CURLcode rc = curl_easy_perform(c.get());
    long estado = 0;
    curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &estado);
    const QString noDescargado = "No se ha podido descargar " + fichero + ": ";
    if (r.demasiado || rc == CURLE_FILESIZE_EXCEEDED) {
        clase = TFalloDescarga::Respuesta;
        return fallo("El fichero " + fichero + QString::fromUtf8(" es demasiado grande"));
    }
    if (r.sinEscribir)
        return fallo("No se puede escribir " + destino + ": " + f.errorString());
    if (rc == CURLE_ABORTED_BY_CALLBACK)
        return fallo("Se ha cancelado la descarga de " + fichero);
    // An error status ends the transfer (FAILONERROR): said by its code.
    if (rc == CURLE_HTTP_RETURNED_ERROR && estado != 0) {
        clase = estado == 404 || estado == 410 ? TFalloDescarga::NoEncontrado
                                               : TFalloDescarga::Respuesta;
        return fallo(noDescargado + RespuestaNoValida(estado));
    }
    if (rc != CURLE_OK) {
        clase = TFalloDescarga::SinConexion;
        const QString motivo = SinConexion(rc, QUrl(base).host(), servidor.segundosTotal);
        return fallo(noDescargado +
                     (motivo.isEmpty() ? QString::fromUtf8("error de comunicación con el servidor "
                                                           "de descargas (%1)")
                                             .arg(DescripcionErrorCurl(rc))
                                       : motivo));
    }
    // Only a whole answer is the file: a redirection, "no content" or a
    // partial answer is not, and the earlier file stays.
    clase = TFalloDescarga::Respuesta;
    if (estado != 200)
        return fallo(noDescargado + RespuestaNoValida(estado));
    // An empty file is whole when the server said it is empty; without a
    // length, an empty answer cannot be told from a connection cut short.
    curl_off_t anunciado = -1;
    curl_easy_getinfo(c.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &anunciado);
    if (r.recibidos == 0 && anunciado != 0)
        return fallo("No se ha podido descargar " + fichero + QString::fromUtf8(": el servidor lo ha enviado vacío"));
    if (!f.commit())
        return fallo("No se puede escribir " + destino + ": " + f.errorString());
    return true;
}

TVersionLegislacion LeerVersionLegislacion(const TServidorDescargas& servidor,
                                           const QString& temporales) {
    TVersionLegislacion v;
    QDir().mkpath(temporales);
    // A folder of this call alone: another program of this user checking at
    // the same moment shares the temporary folder.
    QTemporaryDir llegada(QDir(temporales).filePath("version-XXXXXX"));
    if (!llegada.isValid()) {
        v.error = llegada.errorString();
        v.fallo = TFalloDescarga::Local;
        return v;
    }
    const QString copia = llegada.filePath("IMPN000.TXT");
    if (!DescargarFichero(servidor, "/datoslegislacion", "IMPN000.TXT", copia, &v.error, {},
                          kMaximoDescarga, &v.fallo))
        return v;
    QFile f(copia);
    if (!f.open(QIODevice::ReadOnly)) {
        v.error = "No se puede leer " + copia + ": " + f.errorString();
        v.fallo = TFalloDescarga::Local;
        return v;
    }
    v.contenido = f.readAll();
    v.ok = true;
    return v;
}

void AvisoFalloLegislacion() {
    platform::dialogos().aviso(QString::fromUtf8("No se puede realizar la instalación de los ficheros"),
                               QString::fromUtf8("Compruebe que ningún otro puesto de trabajo está realizando "
                                                 "el mismo proceso"));
}

bool TraerDatosLegislacion(const TServidorDescargas& servidor, const QString& raiz, const QString& producto,
                           const QString& temporal) {
    const QStringList ficheros = FicherosLegislacion(producto);
    if (ficheros.isEmpty())
        return true;
    QDir().mkpath(temporal);
    QTemporaryDir llegada(QDir(temporal).filePath("legislacion-XXXXXX"));
    if (!llegada.isValid())
        return false;
    // One batch with its progress window; the files arrive apart first.
    IniciarProcesoFTP(servidor, temporal, 1, "/datoslegislacion", false, false, false);
    for (const QString& f : ficheros)
        AnadirFicheroFTP(f, llegada.filePath(f));
    if (EjecutarProcesoFTP() != kFTPCorrecto)
        return false;
    // Every file is here: each replaces the installed one whole.
    for (const QString& f : ficheros) {
        QFile origen(llegada.filePath(f));
        const QString carpeta = QDir(raiz).filePath(CarpetaFicheroLegislacion(producto, f));
        QDir().mkpath(carpeta);
        QSaveFile destino(QDir(carpeta).filePath(f));
        if (!origen.open(QIODevice::ReadOnly) || !destino.open(QIODevice::WriteOnly) ||
            destino.write(origen.readAll()) < 0 || !destino.commit())
            return false;
    }
    return true;
}

int DescargarDatosLegislacion(const TServidorDescargas& servidor, const QString& raiz, const QString& producto,
                              const QString& temporal) {
    if (TraerDatosLegislacion(servidor, raiz, producto, temporal))
        return 0;
    AvisoFalloLegislacion();
    return 1;
}

std::function<int(const QString&, const QString&, const QString&)>
DescargaDesdeServidor(const TServidorDescargas& servidor) {
    return [servidor](const QString& carpeta, const QString& fichero, const QString& destino) {
        if (!ServidorDescargasConfigurado(servidor.base))
            return 1;
        IniciarProcesoFTP(servidor, QFileInfo(destino).absolutePath(), 1, carpeta, false, false, false);
        AnadirFicheroFTP(fichero, destino);
        return EjecutarProcesoFTP() == kFTPCorrecto ? 0 : 1001;
    };
}

bool DescargarManual(const TServidorDescargas& servidor, const QString& temporales, const QString& nombre,
                     const QString& destino) {
    if (!ServidorDescargasConfigurado(servidor.base))
        return false;
    IniciarProcesoFTP(servidor, temporales, 1, "/Manuales", true, false, false);
    AnadirFicheroFTP(nombre, destino);
    return EjecutarProcesoFTP() == kFTPCorrecto;
}
