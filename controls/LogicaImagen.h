#pragma once
// The attachment field of a data window without its widgets: the file name
// of a record's attachment, built from the set code, the field name and the
// key values, kept inside the images folder whatever the keys hold; reading
// which attachment a record has, choosing, saving, clearing and deleting.
// Files are written whole (a picture is saved as JPEG through QSaveFile, a
// document copied through a temporary name) or not at all.

#include <QImage>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

// The key text: the first key, then "_" and each further key that is not
// null. Each key value is written as it is when it holds only letters,
// digits, blanks, "-" and "+"; any other character (a separator, a dot, a
// control byte) is written as "%" and its two-digit hex code, so that the
// name never names another folder or file.
QString TextoClaveAdjunto(const std::array<QVariant, 6>& claves);
// A name part (set code, field) that is safe as it is; false otherwise.
bool ParteNombreSegura(const QString& parte);

// The cloud image storage of the hosted mode, as the program installs it
// (the blob storage client of services/): pictures of records live there
// instead of the images folder. Each operation answers true on success.
struct TAlmacenImagenes {
    // The picture stored as blob `blob` of `contenedor`, into `datos`.
    std::function<bool(const QString& contenedor, const QString& blob, QByteArray* datos)> Descargar;
    // Uploads the local picture `fichero` as `base` + its extension (the
    // container made first when missing).
    std::function<bool(const QString& contenedor, const QString& fichero, const QString& base)> Subir;
    // Deletes the blob `blob` (with `todas`, every extension of its name).
    std::function<bool(const QString& contenedor, const QString& blob, bool todas)> Borrar;
    bool Instalado() const { return Descargar && Subir && Borrar; }
};
void InstalarAlmacenImagenes(TAlmacenImagenes almacen);
const TAlmacenImagenes& AlmacenImagenes();

class TLogicaImagen {
public:
    enum class TTipo { Imagenes, Office, PDF, Todos };
    QString BDatos;       // the set code
    QString Field;        // the attachment's name part
    QString RutaImagenes; // the images folder
    QString RutaTemporales;
    QString NombreVentana; // the owning window's name (its product subfolder)
    QString Producto;      // the program's product code (DIDIZO keeps no subfolders)
    bool ImgDetalle = false;
    // The hosted mode: a record's picture lives in the cloud image storage,
    // container `Contenedor` (the hosted database's name), blob
    // tFichero + ".jpg"; the picture shown is its copy in the temporary
    // folder. Only while the storage is installed.
    bool Remota = false;
    QString Contenedor;

    bool Vacia = true;
    bool Modificado = false;
    QString tRuta;
    QString tFichero;
    QString tExtension; // ".JPG", ".PDF", ...
    QString ClaveDetalle;
    QImage Imagen;

    // "QBXIMP/" and the like for a window named "FIMP..."; empty otherwise.
    QString Subcarpeta() const;
    // Sets the base name for the record's keys and finds its attachment.
    // False (nothing set) when the set code or the field is not a safe name.
    bool LeerImagen(bool maestro, const std::array<QVariant, 6>& claves);
    // Only the base name for the keys (what is held stays): the save of a
    // record names the attachment after the keys it was stored under.
    bool Nombrar(bool maestro, const std::array<QVariant, 6>& claves);
    // Finds the attachment of the base name set (tRuta, tFichero).
    void CargarImagen();
    // A chosen file: a picture (JPG, BMP) is loaded; a document is copied
    // into the folder only by GrabarImagen, when the record is saved or the
    // line stored (Origen until then). False when the file cannot be read
    // or has another kind.
    bool ElegirFichero(const QString& ruta);
    // The document chosen and not saved yet (empty when none).
    QString Origen;
    // Saves a modified attachment of the current record (a cleared one
    // deletes the stored file). False when the file could not be written.
    bool GrabarImagen();
    // The record was deleted: its attachment goes with it, whatever kind.
    void BorrarImagen();
    void InicializarImagen(); // the user cleared it
    void Inicializar();       // the bar cleared its record
    // The full name of the attachment shown (empty when none): the chosen
    // document while it is not saved.
    QString Fichero() const;

private:
    bool remota() const { return Remota && !Contenedor.isEmpty() && AlmacenImagenes().Instalado(); }
    // Hosted mode: the record's picture fetched from the storage into its
    // temporary copy (a stale copy removed first).
    void traerDelAlmacen();
    bool grabarEnAlmacen();
    QString base() const;
    static const QStringList& extensionesDocumento();
    static bool copiar(const QString& origen, const QString& destino);
    bool escribirJPG(const QImage& imagen, const QString& ruta) const;
};
