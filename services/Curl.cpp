#include "services/Curl.h"

#include <QIODevice>

#include <curl/curl.h>

#include <mutex>

size_t RecibirCurl(char* p, size_t tam, size_t n, void* usuario) {
    auto* r = static_cast<TRecibidoCurl*>(usuario);
    const size_t bytes = tam * n;
    if (r->datos.size() + qint64(bytes) > r->maximo) {
        r->demasiado = true;
        return 0; // stops the transfer
    }
    r->datos.append(p, qsizetype(bytes));
    return bytes;
}

size_t RecibirEnFichero(char* p, size_t tam, size_t n, void* usuario) {
    auto* r = static_cast<TRecibidoFichero*>(usuario);
    const qint64 bytes = qint64(tam * n);
    if (r->recibidos + bytes > r->maximo) {
        r->demasiado = true;
        return 0; // stops the transfer
    }
    if (!r->destino || r->destino->write(p, bytes) != bytes) {
        r->sinEscribir = true;
        return 0;
    }
    r->recibidos += bytes;
    return size_t(bytes);
}

void IniciarCurl() {
    static std::once_flag una;
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QString DescripcionErrorCurl(int codigo) {
    switch (CURLcode(codigo)) {
    case CURLE_OK:
        return {};
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QString::fromUtf8("la dirección usa un protocolo que no se admite");
    case CURLE_URL_MALFORMAT:
        return QString::fromUtf8("la dirección no es válida");
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QString::fromUtf8("no se encuentra el servidor intermedio (proxy)");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QString::fromUtf8("no se encuentra el servidor (compruebe la conexión a Internet y la dirección)");
    case CURLE_COULDNT_CONNECT:
        return QString::fromUtf8("el servidor no acepta la conexión (no está en marcha o no se puede llegar a él)");
    case CURLE_OPERATION_TIMEDOUT:
        return QString::fromUtf8("el servidor no ha respondido a tiempo");
    case CURLE_GOT_NOTHING:
        return QString::fromUtf8("el servidor ha cerrado la conexión sin responder");
    case CURLE_SEND_ERROR:
        return QString::fromUtf8("se ha cortado la conexión al enviar los datos");
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        return QString::fromUtf8("se ha cortado la conexión al recibir la respuesta");
    case CURLE_WEIRD_SERVER_REPLY:
        return QString::fromUtf8("el servidor ha respondido algo que no es HTTP");
    case CURLE_HTTP_RETURNED_ERROR:
        return QString::fromUtf8("el servidor ha respondido con un error");
    case CURLE_TOO_MANY_REDIRECTS:
        return QString::fromUtf8("el servidor redirige la petición demasiadas veces");
    case CURLE_ABORTED_BY_CALLBACK:
        return QString::fromUtf8("la comunicación se ha cancelado");
    case CURLE_FILESIZE_EXCEEDED:
        return QString::fromUtf8("la respuesta supera el tamaño máximo admitido");
    case CURLE_WRITE_ERROR:
        return QString::fromUtf8("no se ha podido guardar lo recibido");
    case CURLE_READ_ERROR:
        return QString::fromUtf8("no se ha podido leer lo que se debía enviar");
    case CURLE_OUT_OF_MEMORY:
        return QString::fromUtf8("no hay memoria suficiente");
    case CURLE_SSL_CONNECT_ERROR:
        return QString::fromUtf8("no se ha podido establecer la conexión segura");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QString::fromUtf8("el certificado del servidor no es de confianza o no es de ese servidor");
    case CURLE_SSL_CACERT_BADFILE:
        return QString::fromUtf8("no se puede leer el fichero de certificados de confianza");
    case CURLE_SSL_CERTPROBLEM:
        return QString::fromUtf8("el certificado propio no es válido");
    case CURLE_LOGIN_DENIED:
        return QString::fromUtf8("el servidor no admite el usuario o la contraseña");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QString::fromUtf8("el servidor no permite el acceso a la carpeta o al fichero");
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QString::fromUtf8("el servidor no tiene el fichero");
    default:
        return QString::fromUtf8("error de comunicación número %1").arg(codigo);
    }
}
