#pragma once
// Transfers from the maker's download server: one file by HTTP(S) GET
// through libcurl, with short time-outs, written whole or not at all; and
// the legislation data of a product, installed only when every one of its
// files has arrived.

#include <QString>

#include <functional>

struct TServidorDescargas {
    QString base;               // address of the download server (IPDescargas)
    int segundosConexion = 5;   // to reach the server
    int segundosTotal = 30;     // for one file
};

// True when the installation has a download server: an address of http or
// https whose host is not a placeholder of the reserved ".invalid" domain.
bool ServidorDescargasConfigurado(const QString& base);

// Downloads base + carpeta + "/" + fichero into `destino`. False, with the
// reason in `error` and `destino` untouched, when it fails: only an answer
// 200 with a body is the file (a redirection is not followed, and neither
// it nor "no content" nor an empty body is ever stored).
bool DescargarFichero(const TServidorDescargas& servidor, const QString& carpeta, const QString& fichero,
                      const QString& destino, QString* error);

// Downloads the legislation files of `producto` from "/datoslegislacion"
// into `temporal`, then puts each one in its folder below `raiz`; false
// when one did not arrive (nothing is installed then). Shows nothing, so it
// may run away from the window thread.
bool TraerDatosLegislacion(const TServidorDescargas& servidor, const QString& raiz, const QString& producto,
                           const QString& temporal);
// The notice of a failed installation of legislation data.
void AvisoFalloLegislacion();
// Both: 0 done; 1 failed, with the notice shown.
int DescargarDatosLegislacion(const TServidorDescargas& servidor, const QString& raiz, const QString& producto,
                              const QString& temporal);

// The fetch of the screen help (TAyudaPantalla::Descargar) through the
// download server: 0 done, 1 when the installation has none configured,
// 1001 when the transfer failed.
std::function<int(const QString&, const QString&, const QString&)>
DescargaDesdeServidor(const TServidorDescargas& servidor);
