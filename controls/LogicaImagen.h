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

// The key text: the first key, then "_" and each further key that is not
// null. Each key value is written as it is when it holds only letters,
// digits, blanks, "-" and "+"; any other character (a separator, a dot, a
// control byte) is written as "%" and its two-digit hex code, so that the
// name never names another folder or file.
QString TextoClaveAdjunto(const std::array<QVariant, 6>& claves);
// A name part (set code, field) that is safe as it is; false otherwise.
bool ParteNombreSegura(const QString& parte);

class TLogicaImagen {
public:
    enum class TTipo { Imagenes, Office, PDF, Todos };
    QString BDatos;       // the set code
    QString Field;        // the attachment's name part
    QString RutaImagenes; // the images folder
    QString RutaTemporales;
    QString NombreVentana; // the owning window's name (its product subfolder)
    bool ImgDetalle = false;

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
    QString base() const;
    static const QStringList& extensionesDocumento();
    static bool copiar(const QString& origen, const QString& destino);
};
