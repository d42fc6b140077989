#pragma once
// Transfers from the maker's download server: one file by HTTP(S) GET
// through libcurl, with short time-outs, written whole or not at all; and
// the legislation data of a product, installed only when every one of its
// files has arrived.

#include <QByteArray>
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

// The progress of one transfer: the size the server announced (0 when it
// gave none) and the bytes received so far; answering false stops it.
using TProgresoDescarga = std::function<bool(qint64 anunciado, qint64 recibido)>;

// A file of the server larger than this is refused.
inline constexpr qint64 kMaximoDescarga = qint64(256) << 20;

// What a failed transfer was: the server was not reached (or stopped
// answering), it answered that it has no such file (404, 410), it answered
// something else that is not the file, or the failure was here (a file that
// cannot be written, a cancel).
enum class TFalloDescarga { Ninguno, SinConexion, NoEncontrado, Respuesta, Local };

// Downloads base + carpeta + "/" + fichero into `destino`, written as it
// arrives and put in place whole at the end. False, with the reason in
// `error` and `destino` untouched, when it fails: only an answer 200 is the
// file (a redirection is not followed, and neither it nor "no content" is
// ever stored), and it is empty only when the server announced it so (an
// empty answer of unknown length may be a cut connection). An answer over
// `maximo` is refused as soon as it passes it, or at once when announced.
// The reason, in Spanish, names the file and says what the server did;
// `*fallo` (when given) says what kind of failure it was.
bool DescargarFichero(const TServidorDescargas& servidor, const QString& carpeta,
                      const QString& fichero, const QString& destino, QString* error,
                      const TProgresoDescarga& progreso = {}, qint64 maximo = kMaximoDescarga,
                      TFalloDescarga* fallo = nullptr);

// The published version file of the legislation data ("IMPN000.TXT" of
// "/datoslegislacion"), fetched on its own into a folder of this call below
// `temporales` (removed at the end): no transfer batch, no window, so it may
// run on a thread of its own while the program goes on.
struct TVersionLegislacion {
    bool ok = false;
    QByteArray contenido;
    QString error;
    TFalloDescarga fallo = TFalloDescarga::Ninguno;
};
TVersionLegislacion LeerVersionLegislacion(const TServidorDescargas& servidor,
                                           const QString& temporales);

// Downloads the legislation files of `producto` from "/datoslegislacion"
// into `temporal` in one transfer batch with its progress window, then puts
// each one in its folder below `raiz`; false when one did not arrive
// (nothing is installed then). Window thread only.
bool TraerDatosLegislacion(const TServidorDescargas& servidor, const QString& raiz, const QString& producto,
                           const QString& temporal);
// The notice of a failed installation of legislation data.
void AvisoFalloLegislacion();
// Both: 0 done; 1 failed, with the notice shown.
int DescargarDatosLegislacion(const TServidorDescargas& servidor, const QString& raiz, const QString& producto,
                              const QString& temporal);

// The fetch of the screen help (TAyudaPantalla::Descargar) through the
// download server, one transfer batch with its progress window: 0 done, 1
// when the installation has none configured, 1001 when the transfer failed.
std::function<int(const QString&, const QString&, const QString&)>
DescargaDesdeServidor(const TServidorDescargas& servidor);

// A manual from the download server's "/Manuales" folder into `destino`, in
// a transfer batch whose window shows one bar: true when it arrived whole.
bool DescargarManual(const TServidorDescargas& servidor, const QString& temporales, const QString& nombre,
                     const QString& destino);
