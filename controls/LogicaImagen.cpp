/*
 * Finds, holds and saves the attachment of a record, a picture or an office document, under a file
 * name made from its keys. Nombrar sets tRuta and tFichero, and base() joins them into the path
 * that loading, saving and deleting share, while tExtension tells the kind held. A choice changes
 * just the state in memory, marked by Modificado, until GrabarImagen writes it. In the hosted mode
 * a record's picture passes through a JPEG copy in the temporary folder on its way to and from the
 * storage.
 */
#include "controls/LogicaImagen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The limit of 128 is needed because isLetterOrNumber also accepts letters such as "ñ". "_" is
// left out, so inside a key it is encoded ("A_B" gives "A%5FB") and cannot be taken for the
// separator between keys.
bool CaracterSeguro(QChar c) {
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == u' ' || c == u'-' || c == u'+';
}

QString Codificar(const QString& t) {
    QString r;
    for (QChar c : t) {
        if (CaracterSeguro(c)) {
            r += c;
        } else {
            // One "%XX" for each UTF-8 byte: "ñ" gives "%C3%B1". Without the uchar cast a byte
            // from 0x80 up could be negative and print more than two digits.
            for (char b : QString(c).toUtf8())
                r += QStringLiteral("%%1").arg(uchar(b), 2, 16, QChar(u'0')).toUpper();
        }
    }
    return r;
}

TAlmacenImagenes& almacen() {
    static TAlmacenImagenes a;
    return a;
}

} // namespace

void InstalarAlmacenImagenes(TAlmacenImagenes a) { almacen() = std::move(a); }

const TAlmacenImagenes& AlmacenImagenes() { return almacen(); }

// Unlike a key, a part is refused and not encoded, so it may hold "_" but no dot or slash; an
// empty one is refused too.
bool ParteNombreSegura(const QString& parte) {
    if (parte.isEmpty())
        return false;
    for (QChar c : parte)
        if (!CaracterSeguro(c) && c != u'_')
            return false;
    return true;
}

// Keys 12, null and "A/3" give "12_A%2F3": a null key after the first adds neither text nor
// separator.
QString TextoClaveAdjunto(const std::array<QVariant, 6>& claves) {
    QString t = Codificar(claves[0].toString());
    for (size_t k = 1; k < claves.size(); ++k)
        if (claves[k].isValid() && !claves[k].isNull())
            t += u'_' + Codificar(claves[k].toString());
    return t;
}

// The order counts: CargarImagen keeps the last kind it finds. The entries are in capitals, to
// match the suffix that ElegirFichero raises to upper case.
const QStringList& TLogicaImagen::extensionesDocumento() {
    static const QStringList e{".PDF", ".DOC", ".DOCX", ".XLSX", ".XLS"};
    return e;
}

QString TLogicaImagen::Subcarpeta() const {
    if (Producto == QLatin1String("DIDIZO"))
        return {};
    const QString p = NombreVentana.mid(1, 3).toUpper();
    static const QStringList productos{"NOM", "CON", "EST", "REC", "GES", "DUV", "IMP"};
    return productos.contains(p) ? QStringLiteral("QBX") + p : QString();
}

QString TLogicaImagen::base() const { return QDir(tRuta).filePath(tFichero); }

// The order of the tests matters: a cleared field still has its tFichero, so Vacia must be asked
// first, and a document not yet copied exists only at Origen.
QString TLogicaImagen::Fichero() const {
    if (Vacia)
        return {};
    if (!Origen.isEmpty())
        return Origen;
    return tFichero.isEmpty() ? QString() : base() + tExtension;
}

// Set code "GES", field "FOTO" and keys 12 and 3 give "GES_FOTO_12_3". Both parts are checked
// before anything is assigned, so a refusal leaves the former name and folder in place.
bool TLogicaImagen::Nombrar(bool maestro, const std::array<QVariant, 6>& claves) {
    if (!ParteNombreSegura(BDatos) || !ParteNombreSegura(Field))
        return false;
    const QString clave = TextoClaveAdjunto(claves);
    tFichero = BDatos + u'_' + Field + u'_' + clave;
    if (maestro && remota()) {
        // The hosted mode shows a record's picture from its temporary copy.
        tRuta = RutaTemporales;
    } else if (maestro) {
        const QString sub = Subcarpeta();
        tRuta = sub.isEmpty() ? RutaImagenes : QDir(RutaImagenes).filePath(sub);
    } else {
        tRuta = RutaTemporales;
        ClaveDetalle = clave;
    }
    return true;
}

bool TLogicaImagen::copiar(const QString& ruta, const QString& destino) {
    if (QFileInfo(ruta).absoluteFilePath() == QFileInfo(destino).absoluteFilePath())
        return true;
    QFile origen(ruta);
    QSaveFile salida(destino);
    if (!origen.open(QIODevice::ReadOnly) || !salida.open(QIODevice::WriteOnly))
        return false;
    // Copied in blocks of 64 KB, so a large document is not held whole in memory. Leaving before
    // commit() discards what was written and keeps any earlier destination file.
    while (!origen.atEnd())
        if (salida.write(origen.read(1 << 16)) < 0)
            return false;
    return salida.commit();
}

// A picture written whole as a JPEG (its folder made first); false when
// it could not be written.
bool TLogicaImagen::escribirJPG(const QImage& imagen, const QString& ruta) const {
    QDir().mkpath(tRuta);
    QSaveFile f(ruta);
    // commit() is reached only when the encoding succeeded; otherwise the file already there stays
    // as it was.
    return f.open(QIODevice::WriteOnly) && imagen.convertToFormat(QImage::Format_RGB888).save(&f, "JPG") &&
           f.commit();
}

// The download must come before CargarImagen, which looks only at the disk. True means that the
// name was set, not that an attachment was found: Vacia tells that.
bool TLogicaImagen::LeerImagen(bool maestro, const std::array<QVariant, 6>& claves) {
    if (!Nombrar(maestro, claves))
        return false;
    if (maestro && remota())
        traerDelAlmacen();
    CargarImagen();
    return true;
}

void TLogicaImagen::traerDelAlmacen() {
    const QString copia = base() + ".JPG";
    // Removed before the download, so that when the storage has no picture CargarImagen does not
    // show one left from an earlier reading.
    QFile::remove(copia);
    const TAlmacenImagenes& a = AlmacenImagenes();
    QByteArray datos;
    if (!a.Descargar(Contenedor, tFichero + ".jpg", &datos) &&
        !a.Descargar(Contenedor, tFichero + ".bmp", &datos))
        return;
    // Written as the JPEG that the field shows (a bitmap converted).
    QImage imagen;
    if (!imagen.loadFromData(datos))
        return;
    escribirJPG(imagen, copia);
}

// Modificado is lowered only on success, so after a failed write or upload the next GrabarImagen
// tries again.
bool TLogicaImagen::grabarEnAlmacen() {
    const TAlmacenImagenes& a = AlmacenImagenes();
    const QString copia = base() + ".JPG";
    // Every stored kind of the name goes first (a container not made yet
    // holds none, and answers so).
    a.Borrar(Contenedor, tFichero + ".jpg", true);
    QFile::remove(copia);
    if (Vacia) {
        Modificado = false;
        return true;
    }
    // The picture held (chosen or scanned) goes up as a JPEG, from its
    // temporary copy, which the field then shows.
    if (!escribirJPG(Imagen, copia))
        return false;
    if (!a.Subir(Contenedor, copia, tFichero))
        return false;
    Modificado = false;
    return true;
}

// Everything held is reset first, so nothing of the previous record remains when no file is found.
// A JPEG that exists but cannot be decoded counts as none.
void TLogicaImagen::CargarImagen() {
    Origen.clear();
    Imagen = QImage();
    Vacia = true;
    Modificado = false;
    tExtension.clear();
    if (QFileInfo::exists(base() + ".JPG") && Imagen.load(base() + ".JPG")) {
        Vacia = false;
        tExtension = ".JPG";
    }
    // Documents are looked for after the picture and take its place in tExtension: with .JPG, .DOC
    // and .XLS present, .XLS is kept.
    for (const QString& e : extensionesDocumento())
        if (QFileInfo::exists(base() + e)) { // the last one found wins
            Vacia = false;
            tExtension = e;
        }
}

bool TLogicaImagen::ElegirFichero(const QString& ruta) {
    if (tFichero.isEmpty())
        return false;
    const QString e = u'.' + QFileInfo(ruta).suffix().toUpper();
    if (e == ".JPG" || e == ".BMP") {
        // Loaded into a local image, so that an unreadable file leaves the current attachment
        // untouched.
        QImage i;
        if (!i.load(ruta))
            return false;
        Imagen = i;
        tExtension = ".JPG"; // pictures are stored as JPEG
        Modificado = true;
        Vacia = false;
        return true;
    }
    if (!extensionesDocumento().contains(e))
        return false;
    // The document is copied when the record is saved (a line's, when the
    // line is stored), not before.
    if (!QFileInfo(ruta).isReadable())
        return false;
    // Kept as an absolute path because the copy is made later, when the working folder may be
    // another.
    Origen = QFileInfo(ruta).absoluteFilePath();
    Imagen = QImage();
    tExtension = e;
    Modificado = true;
    Vacia = false;
    return true;
}

bool TLogicaImagen::GrabarImagen() {
    if (!Modificado || tFichero.isEmpty())
        return true;
    // Clearing by the user leaves tExtension as it was, and this test relies on it: a cleared
    // picture still has ".JPG" and goes to the storage, while a cleared ".PDF" takes the folder
    // path below. An empty extension means that nothing had been found.
    if (remota() && !ImgDetalle && (tExtension == ".JPG" || (Vacia && tExtension.isEmpty())))
        return grabarEnAlmacen();
    if (Vacia) {
        BorrarImagen();
        Modificado = false;
        return true;
    }
    QDir().mkpath(tRuta);
    if (tExtension == ".JPG") {
        if (!escribirJPG(Imagen, base() + ".JPG"))
            return false;
    } else if (!Origen.isEmpty()) {
        // The chosen document is copied now.
        if (!copiar(Origen, base() + tExtension))
            return false;
        // From here on Fichero() answers with the stored copy instead of the user's own file.
        Origen.clear();
    }
    // One attachment per record: once the new one is written, the kinds
    // not kept go.
    for (const QString& e : QStringList{".JPG"} + extensionesDocumento())
        if (e != tExtension)
            QFile::remove(base() + e);
    Modificado = false;
    return true;
}

// Removes every kind, not just tExtension. The storage is skipped when the attachment is a
// document, since only pictures are kept there; files that do not exist are passed over.
void TLogicaImagen::BorrarImagen() {
    if (tFichero.isEmpty())
        return;
    if (remota() && !ImgDetalle && !extensionesDocumento().contains(tExtension))
        AlmacenImagenes().Borrar(Contenedor, tFichero + ".jpg", true);
    QFile::remove(base() + ".JPG");
    for (const QString& e : extensionesDocumento())
        QFile::remove(base() + e);
}

// A detail's files go at once, while a record's stay until GrabarImagen sees Modificado together
// with Vacia.
void TLogicaImagen::InicializarImagen() {
    if (ImgDetalle)
        BorrarImagen();
    Modificado = true;
    Vacia = true;
    Origen.clear();
    Imagen = QImage();
}

// Touches no file, and with Modificado false a later GrabarImagen does nothing. tRuta and tFichero
// keep their values until the next Nombrar.
void TLogicaImagen::Inicializar() {
    Origen.clear();
    Modificado = false;
    Vacia = true;
    ClaveDetalle.clear();
    Imagen = QImage();
    tExtension.clear();
}
