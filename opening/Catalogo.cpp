/*
 * Turns the text lines of a catalogue into sorted rows without duplicates, and rows back into
 * lines. Reading goes from the file's bytes to lines, from each line to a row by item position,
 * and then through the filters of the two CrearTemporal functions. Their final sort is what the
 * lookups and the callers that walk both lists together rely on. Nothing is cached here: each load
 * reads its files again.
 */
#include "opening/Catalogo.h"

#include "platform/Cp1252.h"
#include "platform/Rutas.h"

#include <QHash>
#include <algorithm>

namespace {

// An index past the end gives an empty text, so a line with fewer items still parses. A negative
// `ancho` means no cut.
QString item(const QStringList& items, int i, int ancho = -1) {
    if (i >= items.size())
        return {};
    QString s = items[i];
    if (ancho >= 0 && s.size() > ancho)
        s.truncate(ancho);
    return s;
}

// A number too large for an int also reads as 0, like an empty or non-numeric item.
int entero(const QStringList& items, int i) {
    bool ok = false;
    const int v = item(items, i).trimmed().toInt(&ok);
    return ok ? v : 0;
}

QString sep() { return QString(platform::kSeparador); }

} // namespace

QList<TFilaCampo> TCatalogoProducto::camposDe(int cod) const {
    QList<TFilaCampo> out;
    // campos is sorted by (FIC, ORD): find the first row of the file.
    auto it = std::lower_bound(campos.begin(), campos.end(), cod,
                               [](const TFilaCampo& c, int f) { return c.FIC < f; });
    // The rows of one file are contiguous, so the copy ends at the first other FIC; an unknown
    // `cod` gives an empty list.
    for (; it != campos.end() && it->FIC == cod; ++it)
        out << *it;
    return out;
}

// The pointer is into `ficheros` and lasts only while that list is not changed; nullptr when no
// row has the number.
const TFilaFichero* TCatalogoProducto::fichero(int cod) const {
    for (const TFilaFichero& f : ficheros)
        if (f.COD == cod)
            return &f;
    return nullptr;
}

// The item positions are the file format: they must stay in step with the order in
// EscribirLineaFichero.
TFilaFichero LeerLineaFichero(const QString& linea) {
    const QStringList it = linea.split(platform::kSeparador);
    TFilaFichero f;
    f.COD = entero(it, 0);
    f.NOM = item(it, 1, 40);
    f.VIS = item(it, 2, 1);
    f.MAE = item(it, 3, 1);
    f.TEM = item(it, 4, 1);
    f.IGN = item(it, 5, 1);
    f.OZT = item(it, 6, 1);
    f.TIT = item(it, 7, 40);
    f.DET = item(it, 8, 1);
    f.FICMAE = entero(it, 9);
    f.MODU = entero(it, 10);
    return f;
}

// Same pairing with EscribirLineaCampo, with items 0 to 16.
TFilaCampo LeerLineaCampo(const QString& linea) {
    const QStringList it = linea.split(platform::kSeparador);
    TFilaCampo c;
    c.FIC = entero(it, 0);
    c.ORD = entero(it, 1);
    c.CAM = item(it, 2, 6);
    c.NOM = item(it, 3, 40);
    c.ETI = item(it, 4, 40);
    c.AYU = item(it, 5, 200);
    c.BUS = item(it, 6, 30);
    c.TIP = entero(it, 7);
    c.LON = entero(it, 8);
    c.REL = item(it, 9, 1);
    c.FICENL = entero(it, 10);
    c.CAMEN1 = item(it, 11, 6);
    c.CAMEN2 = item(it, 12, 6);
    c.CLA = item(it, 13, 1);
    c.CAR = item(it, 14, 1);
    c.VER = item(it, 15, 8);
    c.MODU = entero(it, 16);
    return c;
}

QString EscribirLineaFichero(const TFilaFichero& f) {
    const QStringList it{QString::number(f.COD), f.NOM, f.VIS, f.MAE, f.TEM, f.IGN,
                         f.OZT, f.TIT, f.DET, QString::number(f.FICMAE), QString::number(f.MODU)};
    return it.join(sep());
}

QString EscribirLineaCampo(const TFilaCampo& c) {
    const QStringList it{QString::number(c.FIC), QString::number(c.ORD), c.CAM, c.NOM, c.ETI,
                         c.AYU, c.BUS, QString::number(c.TIP), QString::number(c.LON), c.REL,
                         QString::number(c.FICENL), c.CAMEN1, c.CAMEN2, c.CLA, c.CAR, c.VER,
                         QString::number(c.MODU)};
    return it.join(sep());
}

QStringList LeerLineasCp1252(const QString& ruta, bool* existe) {
    QByteArray bytes;
    // Any result but Ok counts as no file: a read that fails also gives an empty list and sets
    // `existe` to false.
    const bool leido = platform::readWholeFile(ruta, &bytes) == platform::ReadResult::Ok;
    if (existe)
        *existe = leido;
    return leido ? platform::lineasCp1252(bytes) : QStringList{};
}

namespace {

// A catalogue file of the product's FICHEROS folder: producto + sufijo.
QString rutaCatalogo(const QString& raiz, const QString& producto, const QString& sufijo) {
    return platform::joinPath(platform::joinPath(platform::joinPath(raiz, producto), "FICHEROS"),
                              producto + sufijo);
}

} // namespace

QString RutaCatalogoFicheros(const QString& raiz, const QString& producto) {
    return rutaCatalogo(raiz, producto, "_F.QBX");
}

QString RutaCatalogoCampos(const QString& raiz, const QString& producto) {
    return rutaCatalogo(raiz, producto, "_C.QBX");
}

QList<TFilaFichero> CrearTemporalFicheros(const QStringList& lineas, bool Todos, bool EsOstrelFiles) {
    QList<TFilaFichero> out;
    QHash<int, bool> vistos;
    for (const QString& l : lineas) {
        if (l.trimmed().isEmpty())
            continue;
        const TFilaFichero f = LeerLineaFichero(l);
        if (f.IGN == "*")
            continue;
        // The short list needs the visible mark and no working-table mark.
        if (!Todos && (f.VIS != "*" || f.TEM == "*"))
            continue;
        if (!EsOstrelFiles && f.OZT == "*")
            continue;
        // Repeats are looked for after the filters, so a dropped line does not claim its number:
        // if the first line of COD 5 is marked in IGN and the second is not, the second is kept.
        if (vistos.contains(f.COD))
            continue;
        vistos.insert(f.COD, true);
        out << f;
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const TFilaFichero& a, const TFilaFichero& b) { return a.COD < b.COD; });
    return out;
}

QList<TFilaFichero> CrearTemporalFicheros(const QString& rutaF, bool Todos, bool EsOstrelFiles) {
    return CrearTemporalFicheros(LeerLineasCp1252(rutaF), Todos, EsOstrelFiles);
}

QList<TFilaCampo> CrearTemporalCampos(const QStringList& lineas, int NumFichero) {
    QList<TFilaCampo> out;
    QHash<qint64, bool> vistos;
    for (const QString& l : lineas) {
        if (l.trimmed().isEmpty())
            continue;
        const TFilaCampo c = LeerLineaCampo(l);
        if (c.FIC == 0)
            continue;
        // The test for 0 matters: without it, a request for all files would stop at the first line
        // with a positive FIC.
        if (NumFichero != 0 && c.FIC > NumFichero)
            break;
        if (NumFichero != 0 && c.FIC != NumFichero)
            continue;
        // FIC fills the high 32 bits and ORD the low ones: FIC 93, ORD 2 gives 399431958530. The
        // cast to quint32 keeps the sign bits of a negative ORD from overwriting FIC.
        const qint64 clave = (qint64(c.FIC) << 32) | quint32(c.ORD);
        if (vistos.contains(clave))
            continue;
        vistos.insert(clave, true);
        out << c;
    }
    std::stable_sort(out.begin(), out.end(), [](const TFilaCampo& a, const TFilaCampo& b) {
        // camposDe finds its first row by binary search, which needs FIC ascending; ORD then gives
        // the column order within a file.
        return a.FIC != b.FIC ? a.FIC < b.FIC : a.ORD < b.ORD;
    });
    return out;
}

QList<TFilaCampo> CrearTemporalCampos(const QString& rutaC, int NumFichero) {
    return CrearTemporalCampos(LeerLineasCp1252(rutaC), NumFichero);
}

// The edition filter applies to the tables only, so `campos` may hold rows whose table is not in
// `ficheros`; code that walks both lists must skip them.
TCatalogoProducto CargarCatalogo(const QString& raiz, const QString& producto, bool EsOstrelFiles) {
    TCatalogoProducto c;
    c.ficheros = CrearTemporalFicheros(RutaCatalogoFicheros(raiz, producto), true, EsOstrelFiles);
    c.campos = CrearTemporalCampos(RutaCatalogoCampos(raiz, producto), 0);
    return c;
}

QString NombreTabla(const QString& prefijo, int cod) {
    // The padding never cuts: with prefix "QBX", 7 gives "QBX007" and 13010 gives "QBX13010".
    return prefijo + QString::number(cod).rightJustified(3, '0');
}

int ContarFicheros(const QList<TFilaFichero>& producto, const QList<TFilaFichero>* comun, int tipo) {
    if (tipo < 0 || tipo > 3)
        return 0;
    // `tipo` is two switches in one number. For a plain table, a working one and a working one
    // marked in OZT, kinds 0 to 3 count 3, 2, 2 and 1.
    const bool soloTemporales = tipo == 1 || tipo == 3;
    const bool sinReservadas = tipo >= 2;
    int n = 0;
    for (const TFilaFichero& f : producto)
        if ((!soloTemporales || f.esTemporal()) && (!sinReservadas || f.OZT != "*"))
            ++n;
    if (comun)
        for (const TFilaFichero& f : *comun)
            if (!soloTemporales || f.esTemporal())
                ++n;
    return n;
}
