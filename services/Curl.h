#pragma once
// What the libcurl transfers of this folder share: the one-time set-up and
// the receivers that stop a transfer at its size cap, in memory or straight
// into a file.

#include <QByteArray>
#include <QString>

#include <cstddef>

class QIODevice;

struct TRecibidoCurl {
    QByteArray datos;
    qint64 maximo = 0;
    bool demasiado = false; // the cap was reached: the transfer stopped
};

// CURLOPT_WRITEFUNCTION for a TRecibidoCurl given as CURLOPT_WRITEDATA.
size_t RecibirCurl(char* p, size_t tam, size_t n, void* recibido);

// A body written as it arrives into `destino` (a file): only the count is
// held, so an answer over the cap is refused without being kept.
struct TRecibidoFichero {
    QIODevice* destino = nullptr;
    qint64 maximo = 0;
    qint64 recibidos = 0;
    bool demasiado = false;   // the cap was reached: the transfer stopped
    bool sinEscribir = false; // the file refused the data
};

// CURLOPT_WRITEFUNCTION for a TRecibidoFichero given as CURLOPT_WRITEDATA.
size_t RecibirEnFichero(char* p, size_t tam, size_t n, void* recibido);

void IniciarCurl();

// What a libcurl transfer code means, said in Spanish for the user (the
// library's own texts are English): "no acepta la conexión", "no se
// encuentra el servidor"... An unknown code is named by its number.
QString DescripcionErrorCurl(int codigo);
