#pragma once
// What the libcurl transfers of this folder share: the one-time set-up and
// a receiving buffer that stops the transfer at its size cap.

#include <QByteArray>

#include <cstddef>

struct TRecibidoCurl {
    QByteArray datos;
    qint64 maximo = 0;
    bool demasiado = false; // the cap was reached: the transfer stopped
};

// CURLOPT_WRITEFUNCTION for a TRecibidoCurl given as CURLOPT_WRITEDATA.
size_t RecibirCurl(char* p, size_t tam, size_t n, void* recibido);
void IniciarCurl();
