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
