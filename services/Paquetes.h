#pragma once
// Auxiliary packages of the download server: zip packages unzipped into
// their folder, and the components of the component catalogue (page images
// of the forms, helper tools) fetched when their files are missing. Nothing
// downloaded is ever run from here.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class TAplicacion;
struct TServidorDescargas;

inline constexpr quint64 kMaximoDescomprimido = quint64(2) << 30;

// Unzips every file of `zip` into `destino`, replacing files of the same
// name. The archive is refused whole, and nothing in `destino` changes,
// when an entry would land outside `destino` (an absolute name, a drive, a
// ".." part) or is a link, when an entry unpacks to more bytes than it
// declares or does not unpack whole, and when the archive unpacks to more
// than `maximo` bytes. The files are unpacked into a folder of their own
// first and put in place only when every entry came out whole.
bool DescomprimirZip(const QString& zip, const QString& destino, QString* error,
                     quint64 maximo = kMaximoDescomprimido);

// Downloads "<nombre>.zip" from the server folder "/descargas" into the
// workstation's <local root>/<product>/TEMP, creates the folders of
// `carpetas` (";"-separated, each inside the previous, below the program
// root) and unzips it into `destino`. True when the download FAILED (an
// extraction error is shown, unless silent, and still gives false); a
// `nombre` that is not a plain name is a failed download, nothing asked.
// `error`, when given, receives why the download failed.
bool DescargarFicheroZip(const TAplicacion& a, const TServidorDescargas& servidor, const QString& nombre,
                         const QString& destino, const QString& carpetas, bool silenciosa = false,
                         QString* error = nullptr);

// One line of the component catalogue: name, zip package, destination
// folder ("$PROGRAMA" or a "\"-separated path below the program root),
// number of files, the files. A line whose package is not a plain name (a
// separator, a drive, "..") is refused: it is taken as absent.
struct TComponente {
    QString nombre;
    QString zip;
    QString carpeta;
    QStringList ficheros;
};
std::optional<TComponente> BuscarComponente(const QByteArray& catalogo, const QString& nombre);
// The catalogue of a product: NOMN017.TXT, ESTN017.TXT, CONN017.TXT or
// FICN017.TXT in <root>/QBXUTIL/FICHEROS (FICN017.TXT when the product's own
// is missing).
QString FicheroComponentes(const TAplicacion& a);
// The folder of a component below the program root; empty when the field
// names no folder that may be used.
QString CarpetaComponente(const TAplicacion& a, const QString& campo);

// True when the component's files are present or were downloaded; false
// when it is not in the catalogue or the download failed.
bool InstalarComponente(const TAplicacion& a, const TServidorDescargas& servidor, const QString& componente,
                        bool forzar);
bool ComprobarComponente(const TAplicacion& a, const TServidorDescargas& servidor, const QString& componente);
