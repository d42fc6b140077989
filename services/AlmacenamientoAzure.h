#pragma once
// The client of the cloud blob storage: the public Blob REST API over
// libcurl, each request signed with the account's shared key. It keeps
// backup archives of database sets (the newest copies of a set, older ones
// deleted unless marked "NoBorrar"), record pictures and documents.
//
// The accounts come from the application object (UrlAzure, CuentasAzure,
// ClavesAzure): kind 1 documents, 2 images, 3 backups, each with a test
// variant (kind + 3). Every operation answers true on success and lets no
// error through; the reason of the last failure is kept for the caller's
// notice (UltimoErrorAzure). No key is ever logged.

#include "controls/LogicaImagen.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <functional>

class TAplicacion;

using TCabecerasAzure = QList<QPair<QString, QString>>;

enum : int { kCuentaDocumentos = 1, kCuentaImagenes = 2, kCuentaCopias = 3 };

// The headers of an upload by the file's extension: Content-Type and, for
// office documents, Content-Disposition.
TCabecerasAzure CabeceraTipoContenido(const QString& fichero);
// Percent-encoding of a metadata value: letters, digits and "-._~" kept,
// every other character "%" + its code in upper-case hexadecimal.
QString CodificarMetadato(const QString& texto);
// The backup's metadata: "nombre" = the set's company name, encoded and
// upper-cased.
TCabecerasAzure MetadatosCopia(const TAplicacion& a, const QString& archivo);
// APP3 + "/" + set taken from the archive's name, upper case; with date and
// time "/yyyymmdd/hhmm" after it.
QString RutaCopiaAzure(const QString& archivo, bool conFecha);
// The backups container of a customer: "cp" + the six-digit identifier.
QString ContenedorCopias(int idCliente);
// The whole file (empty when missing or unreadable).
QByteArray LeerFicheroBytes(const QString& ruta);

bool CrearContenedorAzure(const QString& contenedor, int tipo, bool privado, bool prueba);
bool SubirCopiaSeguridadAzure(int idCliente, const QString& archivo, int copias, bool prueba, bool crear);
bool BorrarCopiasAntiguasAzure(const QString& contenedor, const QString& archivo, int copias, bool prueba);
bool SubirDocumentoAzure(const QString& ruta, const QString& nombre, bool crear, bool prueba);
bool SubirImagenAzure(const QString& contenedor, const QString& ruta, const QString& base, bool prueba, bool crear);
bool DescargarImagenAzure(const QString& contenedor, const QString& blob, QByteArray* datos, bool prueba);
bool BorrarImagenAzure(const QString& contenedor, const QString& blob, bool prueba, bool todas);

// The names of the blobs of a container under a prefix, in the service's
// order (false when the listing failed).
bool ListarBlobsAzure(const QString& contenedor, const QString& prefijo, int tipo, bool prueba, QStringList* nombres);

// Puts the file as the block blob `blob` with its content headers and the
// metadata given (the container must exist).
bool SubirFicheroAzure(const QString& contenedor, const QString& blob, const QString& fichero,
                       const TCabecerasAzure& metadatos, int tipo, bool prueba);
// Get Blob Properties: the answer's headers (names in lower case, metadata as
// "x-ms-meta-<name>"); false when the blob does not answer 200.
bool PropiedadesBlobAzure(const QString& contenedor, const QString& blob, int tipo, bool prueba,
                          QMap<QString, QString>* cabeceras);

// The hosted mode's picture storage of the attachment fields: the images
// account (production), containers made on the first upload.
TAlmacenImagenes AlmacenImagenesAzure();

// Why the last operation of this thread failed (empty after a success).
QString UltimoErrorAzure();

// The overall time a request may take, in seconds, unless a TLimitesAzure
// sets another; a second more for every 32 KB the request sends.
inline constexpr int kSegundosMaximosAzure = 300;

// While it lives, the requests of this thread end after `segundos` (0: the
// time in force stays) and ask `cancelada` as they run (true = the user
// cancelled: the request stops and the operation answers false). The limits
// before it come back at its end.
class TLimitesAzure {
public:
    explicit TLimitesAzure(std::function<bool()> cancelada, int segundos = 0);
    ~TLimitesAzure();
    TLimitesAzure(const TLimitesAzure&) = delete;
    TLimitesAzure& operator=(const TLimitesAzure&) = delete;

private:
    int segundosAnteriores_;
    std::function<bool()> canceladaAnterior_;
};
