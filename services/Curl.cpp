#include "services/Curl.h"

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

void IniciarCurl() {
    static std::once_flag una;
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
