#include "services/Descargas.h"

#include "services/Legislacion.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

#include "services/Curl.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

// A file of the server larger than this is refused.
constexpr qint64 kMaximo = qint64(256) << 20;


} // namespace

bool ServidorDescargasConfigurado(const QString& base) {
    const QUrl u(base.trimmed());
    if (!u.isValid() || (u.scheme() != "http" && u.scheme() != "https") || u.host().isEmpty())
        return false;
    return !u.host().endsWith(".invalid", Qt::CaseInsensitive);
}

bool DescargarFichero(const TServidorDescargas& servidor, const QString& carpeta, const QString& fichero,
                      const QString& destino, QString* error) {
    auto fallo = [&](const QString& t) {
        if (error)
            *error = t;
        return false;
    };
    if (!ServidorDescargasConfigurado(servidor.base))
        return fallo(QString::fromUtf8("No hay servidor de descargas configurado"));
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
    TRecibidoCurl r;
    r.maximo = kMaximo;
    char mensaje[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, long(servidor.segundosConexion));
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, long(servidor.segundosTotal));
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &RecibirCurl);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, mensaje);
    const CURLcode rc = curl_easy_perform(c.get());
    if (r.demasiado)
        return fallo("El fichero " + fichero + QString::fromUtf8(" es demasiado grande"));
    if (rc != CURLE_OK)
        return fallo("No se ha podido descargar " + fichero + ": " +
                     QString::fromUtf8(mensaje[0] ? mensaje : curl_easy_strerror(rc)));
    // Only a whole answer with a body is the file: a redirection, "no
    // content" or a partial answer is not, and the earlier file stays.
    long estado = 0;
    curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &estado);
    if (estado != 200)
        return fallo("No se ha podido descargar " + fichero +
                     QString::fromUtf8(": el servidor ha respondido con el código %1").arg(estado));
    if (r.datos.isEmpty())
        return fallo("No se ha podido descargar " + fichero + QString::fromUtf8(": el servidor lo ha enviado vacío"));

    QDir().mkpath(QFileInfo(destino).absolutePath());
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly) || f.write(r.datos) != r.datos.size() || !f.commit())
        return fallo("No se puede escribir " + destino + ": " + f.errorString());
    return true;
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
    for (const QString& f : ficheros)
        if (!DescargarFichero(servidor, "/datoslegislacion", f, llegada.filePath(f), nullptr))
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
        QString error;
        return DescargarFichero(servidor, carpeta, fichero, destino, &error) ? 0 : 1001;
    };
}
