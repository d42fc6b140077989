/*
 * Finds, fetches and shows the help PDF of a window. GenerarAyuda checks the window and product
 * names, gets the server folder and file name from DocumentoAyuda, and downloads under a temporary
 * name beside the local copy. The copy is replaced once the download reports success; after a
 * failure an earlier copy is shown, and messages about the download appear just when there is
 * none.
 */
#include "bar/AyudaPantalla.h"

#include "app/Mensajes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

// Window name -> document, per product.
const QHash<QString, QString>& Tabla(const QString& producto) {
    // The tables are built at the first call and live until the program ends, so a reference to
    // one can be returned. Keys are in upper case, as DocumentoAyuda looks them up. The same
    // window can differ by product: F41 is MODELO216 here and MODELO111 for QBXEST.
    static const QHash<QString, QString> imp{
        {"FCON243", "IMPORCONTA"}, {"F03", "MODELO190"},    {"F05", "MODELO115"},
        {"FMOD06", "MODELO180"},   {"F10", "MODELO308"},    {"F13", "MODELO202"},
        {"F71", "MODELO202"},      {"F151", "MODELO202"},   {"F152", "MODELO202"},
        {"F153", "MODELO202"},     {"F14", "MODELO130"},    {"F92", "MODELO130"},
        {"FMOD14", "MODELO130"},   {"FNOM99", "MODELO296"}, {"F15", "MODELO131"},
        {"F91", "MODELO131"},      {"FMOD15", "MODELO131"}, {"F18", "MODELO309"},
        {"F21", "MODELO111"},      {"F27", "MODELO123"},    {"F30", "MODELO184"},
        {"F41", "MODELO216"},      {"F90", "MODELO340"},    {"FMOD52", "MODELO347"},
        {"F125", "MODELO193"},     {"FCON125", "MODELO193"}, {"F134", "MODELO390"},
        {"F135", "MODELO390"},     {"F136", "MODELO390"},   {"F138", "MODELO390"},
        {"F139", "MODELO390"},     {"F144", "MODELO349"},   {"FCON144", "MODELO349"},
        {"FEST144", "MODELO349"},  {"F270", "MODELO303"},   {"FCON270", "MODELO303"},
    };
    static const QHash<QString, QString> nom{
        {"F09", "MODELO111"}, {"F99", "MODELO296"},   {"F119", "MODELO216"},
        {"F133", "MODELO190"}, {"F263", "MODELO715"}, {"FNOM05", "FNOM05"},
        {"FNOM107", "FNOM107"},
    };
    static const QHash<QString, QString> con{
        {"FCON243", "IMPORCONTA"}, {"F52", "MODELO347"},  {"F53", "MODELO340"},
        {"F75", "MODELO123"},      {"F98", "MODELO180"},  {"F116", "MODELO115"},
        {"FCON125", "MODELO193"},  {"F134", "MODELO390"}, {"F135", "MODELO390"},
        {"F136", "MODELO390"},     {"F138", "MODELO390"}, {"F140", "MODELO390"},
        {"F144", "MODELO349"},     {"F141", "MODELO130"}, {"F145", "MODELO130"},
        {"F148", "MODELO111"},     {"F155", "MODELO202"}, {"F182", "MODELO202"},
        {"F263", "MODELO190"},     {"F270", "MODELO303"},
    };
    static const QHash<QString, QString> est{
        {"FEST123", "AYUMODULOS"}, {"FEST243", "IMPORESTI"}, {"F32", "MODELO180"},
        {"F40", "MODELO184"},      {"F41", "MODELO111"},     {"F42", "MODELO115"},
        {"F43", "MODELO130"},      {"F44", "MODELO123"},     {"F45", "MODELO131"},
        {"F52", "MODELO347"},      {"F53", "MODELO340"},     {"F63", "MODELO190"},
        {"F90", "MODELO130"},      {"F91", "MODELO131"},     {"F134", "MODELO390"},
        {"F135", "MODELO390"},     {"F136", "MODELO390"},    {"F138", "MODELO390"},
        {"F139", "MODELO390"},     {"F144", "MODELO349"},    {"F270", "MODELO303"},
    };
    static const QHash<QString, QString> zuv{{"F151", "MODELO202"}, {"F182", "MODELO202"}};
    // An unknown product gets this empty table, so its lookups miss and the document name is made
    // from the window name.
    static const QHash<QString, QString> ninguna;
    if (producto == "QBXIMP" || producto == "DIDIZO")
        return imp;
    if (producto == "QBXNOM")
        return nom;
    if (producto == "QBXCON")
        return con;
    if (producto == "QBXEST")
        return est;
    if (producto == "ZUVIDI")
        return zuv;
    return ninguna;
}

// A window name is a component name: letters and digits only.
bool NombreSeguro(const QString& n) {
    if (n.isEmpty())
        return false;
    // isLetterOrNumber also accepts letters such as "ñ", hence the limit of 128. "F270" passes; a
    // name with a dot or a slash, which could change the path, does not.
    for (QChar c : n)
        if (!(c.unicode() < 128 && c.isLetterOrNumber()))
            return false;
    return true;
}

} // namespace

TDocumentoAyuda DocumentoAyuda(const QString& producto, const QString& ventana, bool zavo) {
    const QString v = ventana.toUpper();
    const auto& t = Tabla(producto);
    // A listed window shares a document in the common folder: "fcon270" of QBXIMP gives
    // "MODELO303.pdf".
    if (const auto i = t.find(v); i != t.end())
        return {QStringLiteral("/AYUDAPROGRAMAS"), *i + QStringLiteral(".pdf")};
    // Any other window has its own document in the product's folder: F200 of QBXNOM without zavo
    // gives "QBXF200.PDF".
    return {QStringLiteral("/AYUDAPROGRAMAS/") + producto,
            (zavo ? QStringLiteral("ZAVO") : QStringLiteral("QBX")) + v + QStringLiteral(".PDF")};
}

QString TAyudaPantalla::GenerarAyuda(const QString& ventana) {
    if (!NombreSeguro(ventana) || !NombreSeguro(Producto))
        return {};
    const TDocumentoAyuda d = DocumentoAyuda(Producto, ventana, Zavo);
    if (!QDir().mkpath(CarpetaAyuda)) {
        Aviso(QStringLiteral("No se puede crear la carpeta de la ayuda"), CarpetaAyuda);
        return {};
    }
    const QString copia = QDir(CarpetaAyuda).filePath(d.fichero);
    // The "T" name keeps a broken transfer from damaging the earlier copy.
    const QString destino = QDir(CarpetaAyuda).filePath(QStringLiteral("T") + d.fichero);
    constexpr int kSinServidor = -1;
    // SinServidor comes first, so Descargar is not called then. Without a Descargar function the
    // result is 1, handled as no connection.
    const int codigo = SinServidor ? kSinServidor : Descargar ? Descargar(d.carpeta, d.fichero, destino) : 1;
    if (codigo == 0) {
        // QFile::rename does not overwrite an existing file, so the old copy has to go first.
        QFile::remove(copia);
        QFile::rename(destino, copia);
    } else {
        QFile::remove(destino);
        // With a copy at hand the failure is not reported. Without one, a cancelled download (3)
        // ends with no message.
        if (!QFileInfo::exists(copia)) {
            if (codigo == kSinServidor)
                Aviso(QStringLiteral("Ayuda no disponible: no hay servidor de descargas configurado"));
            else if (codigo == 1 || codigo == 2)
                Aviso(QStringLiteral("Error de conexión con el servidor"));
            else if (codigo > 1000)
                Aviso(QStringLiteral("Se ha producido un error en la descarga del fichero de ayuda"));
            return {};
        }
    }
    // Reached without a copy when the download succeeded but the file could not be renamed.
    if (!QFileInfo::exists(copia)) {
        Aviso(QStringLiteral("Error al abrir la ayuda"), QStringLiteral("Intentelo de nuevo"));
        return {};
    }
    if (MostrarPdf)
        MostrarPdf(copia);
    return copia;
}
