/*
 * Holds the detail lines of one master record in an in-memory dataset, with stored columns first
 * and lookup columns after them, and writes them back as a whole set. Cargar fills the set for the
 * master keys kept in maestro_, the line methods edit it, and GrabarDetalle deletes the stored
 * lines and inserts the current ones. Attachment files are edited as working copies in
 * RutaTemporales and reach RutaImagenes through actions queued in pendientes_, which
 * DespuesDeConfirmar runs after the commit and DespuesDeDeshacer drops. A fingerprint of the rows
 * as read lets a caller compare them with what is stored later. Many methods move the current
 * record, so callers should not count on it staying where it was.
 */
#include "bar/DetalleBarra.h"

#include "app/Aplicacion.h"
#include "common/BusquedasReferencia.h"
#include "common/Numeros.h"
#include "controls/CodigosGrid.h"
#include "data/AccesoDatos.h"
#include "data/Condiciones.h"
#include "data/Cursor.h"
#include "data/ErrorDatos.h"
#include "data/Fichero.h"
#include "data/Huella.h"

#include <QCryptographicHash>
#include "data/Sentencias.h"
#include "data/TablaFicheros.h"
#include "platform/NumeroEs.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <map>
#include <utility>
#include <vector>

using platform::TFieldDef;
using platform::TFieldType;

namespace {

constexpr const char* kPrimario = "Primario";

// Numbers, amounts and long integers all become reals, so a lookup keyed by one of them does not
// take the integer shortcut in Cargar. Types not listed here become integers.
TFieldType TipoDataset(TiposDeCampos t) {
    switch (t) {
    case TiposDeCampos::tcTexto:
    case TiposDeCampos::tcDni:
    case TiposDeCampos::tcBooleano:
    case TiposDeCampos::tcContrasena: return platform::ftString;
    case TiposDeCampos::tcNumero:
    case TiposDeCampos::tcEnteroLargo:
    case TiposDeCampos::tcImporte:
    case TiposDeCampos::tcNumeroCorto: return platform::ftFloat;
    case TiposDeCampos::tcMemo: return platform::ftMemo;
    case TiposDeCampos::tcBlob: return platform::ftBlob;
    default: return platform::ftInteger;
    }
}

// Only string columns need a length: a text field defined without one gets 255, and types without
// a length give 0.
int TamanoDataset(const TCampo& c) {
    switch (c.TipoCampo) {
    case TiposDeCampos::tcBooleano: return 1;
    case TiposDeCampos::tcContrasena: return 7;
    case TiposDeCampos::tcTexto:
    case TiposDeCampos::tcDni: return c.Tamano > 0 ? c.Tamano : 255;
    default: return 0;
    }
}

// A lookup column's parts: FIELD, file, V1[, V2]; empty for another form.
QStringList Partes(const QString& columna) {
    // NOMBRE_7_CODIGO reads field NOMBRE of file 7, keyed by the line's CODIGO. With four parts, a
    // third part starting with 0 is a literal: in NOMBRE_7_0A_CODIGO the first key value is the
    // text A and the second is the line's CODIGO.
    const QStringList p = columna.split('_');
    return p.size() == 3 || p.size() == 4 ? p : QStringList();
}

// The option list n of a column <c><n>_<F>; -1 for another form.
int ListaOpcion(const QString& columna) {
    // For example, E12_ESTADO gives list 12, applied to the field ESTADO. Exactly two parts are
    // accepted, so a column never matches both this form and the one Partes reads.
    const QStringList p = columna.split('_');
    if (p.size() != 2 || p[0].size() < 2)
        return -1;
    bool ok = false;
    const int n = p[0].mid(1).toInt(&ok);
    return ok ? n : -1;
}

// Option text `valor` of list `lista`; null outside the lists and their items.
QVariant TextoOpcionLinea(int lista, const QVariant& valor) {
    const TAplicacion* a = ObtenerAplicacion();
    if (!a || !valor.isValid() || valor.isNull())
        return {};
    const int item = valor.toInt();
    if (lista > a->MaxOpciones || item > a->MaxOpcionesDetalle)
        return {};
    // An empty text is turned into null, so that an option without a text looks the same as no
    // option.
    const QString t = TextoOpcion(lista, item);
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Keeps the dataset's index and restores it when it was another one.
class TIndicePrimario {
public:
    // FindKey matches its values against the active index, so methods that search by key or walk
    // the lines in number order create one of these first. It holds a reference, so the dataset
    // must outlive it.
    explicit TIndicePrimario(platform::TClientDataSet& d) : d_(d), previo_(d.IndexName()) {
        if (previo_ != kPrimario)
            d_.SetIndexName(kPrimario);
    }
    // Runs on every way out of the scope, early returns and exceptions included.
    ~TIndicePrimario() {
        if (previo_ != kPrimario)
            d_.SetIndexName(previo_);
    }

private:
    platform::TClientDataSet& d_;
    QString previo_;
};

// Always throws, so callers need no return after it. The text carries the dataset's last error, so
// call it right after the operation that failed.
void Fallar(const platform::TDataSet& d, const QString& que) {
    throw TErrorDatos(TErrorDatos::Tipo::Motor, que + ": " + d.UltimoError());
}

} // namespace

// Names without an underscore are dropped, as they are not lookup columns. busquedas_ must be
// complete before definir runs, because the dataset's structure is created there once.
TDetalleLineas::TDetalleLineas(TAccesoDatos& datos, int fichero, const QStringList& columnasBusqueda)
    : datos_(datos), fichero_(fichero) {
    for (const QString& c : columnasBusqueda)
        if (c.contains('_'))
            busquedas_ << c;
    definir();
}

// Builds the dataset from the file's definition: stored fields in their own order, then one text
// column per lookup. The other methods rely on this layout: field i below the stored count is
// stored column i, and the key fields are expected to be the first numeroClaves_ of them.
void TDetalleLineas::definir() {
    TFicheroAbierto* f = datos_.Tabla().Fichero(fichero_);
    if (!f)
        RechazarDatos(QString("El fichero %1 no está disponible").arg(fichero_));
    numeroClaves_ = f->numeroClaves;
    // The last key field is the line number and those before it identify the master: with three
    // keys, two belong to the master. The max keeps a file without keys at 0.
    clavesMaestro_ = std::max(0, numeroClaves_ - 1);
    QStringList claves;
    for (const TCampo& c : f->definicion.Campos) {
        Lineas.FieldDefs << TFieldDef{c.Nombre, TipoDataset(c.TipoCampo), TamanoDataset(c)};
        if (c.EsClave)
            claves << c.Nombre;
    }
    for (const QString& b : busquedas_)
        Lineas.FieldDefs << TFieldDef{b, platform::ftString, 50};
    platform::TIndexDef primario;
    primario.Name = kPrimario;
    primario.Fields = claves.join(';');
    // The unique index makes Post refuse a second line with the same key, which the insert methods
    // turn into a false result.
    primario.Options = platform::ixPrimary | platform::ixUnique;
    Lineas.IndexDefs << primario;
    if (!Lineas.CreateDataSet())
        Fallar(Lineas, "Líneas de detalle");
    Lineas.SetIndexName(kPrimario);
}

QString TDetalleLineas::CampoLinea() const {
    return numeroClaves_ > 0 ? Lineas.FieldDefAt(numeroClaves_ - 1).Name : QString();
}

// This list bounds all attachment handling: a file with another extension is neither copied,
// renamed nor deleted.
const QStringList& TDetalleLineas::Extensiones() {
    static const QStringList e{".JPG", ".PDF", ".XLS", ".XLSX", ".DOC", ".DOCX"};
    return e;
}

QString TDetalleLineas::nombreAdjunto(const QVariantList& maestro, const QString& campo, int linea) const {
    QStringList partes{CodigoSet, campo};
    for (const QVariant& v : maestro)
        partes << v.toString().trimmed();
    partes << QString::number(linea);
    QString nombre = partes.join('_');
    // A name built from key values never leaves its folder.
    nombre.replace('/', '-').replace('\\', '-').replace(':', '-');
    if (nombre.startsWith('.'))
        nombre.prepend('_');
    return nombre;
}

// Uses the master of the loaded lines. Code that saves or deletes under other keys has to call
// nombreAdjunto with those keys.
QString TDetalleLineas::NombreAdjunto(const QString& campo, int linea) const {
    return nombreAdjunto(maestro_, campo, linea);
}

// Also drops the queued file actions, so it must not run between a save and DespuesDeConfirmar.
// maestro_ is left as it is.
void TDetalleLineas::Vaciar() {
    Lineas.EmptyDataSet();
    huellaCargada_.clear();
    grabadas_ = false;
    cargadas_.clear();
    pendientes_.clear();
}

// Replaces the lines with those stored for the given master: reads the rows into memory, adds the
// lookup values, then posts everything to the dataset. When `huella` is true it also keeps the
// fingerprint. An incomplete or null master key leaves an empty set with an empty fingerprint.
void TDetalleLineas::Cargar(const QVariantList& clavesMaestro, bool huella) {
    Vaciar();
    maestro_ = clavesMaestro.mid(0, clavesMaestro_);
    // Counts the statements of this load; later lookups in calcularBusquedas add to it.
    consultas_ = 0;
    // Without every master key there is nothing stored to show.
    if (maestro_.size() < clavesMaestro_)
        return;
    for (const QVariant& v : maestro_)
        if (v.isNull() || !v.isValid())
            return;
    TPeticionConsulta p;
    QStringList campos;
    const int almacenados = Lineas.FieldCount() - int(busquedas_.size());
    for (int i = 0; i < almacenados; ++i)
        campos << Lineas.FieldDefAt(i).Name;
    p.campos = campos.join(',');
    // The order matters beyond display: the fingerprint depends on the sequence of rows, and
    // AnadirHuella asks for the same order.
    p.orden = CampoLinea();
    for (int i = 0; i < clavesMaestro_; ++i)
        p.condiciones << TCondicion::Igual(campos[i], maestro_[i]);
    std::unique_ptr<TCursor> q = datos_.AbrirCursor(fichero_, p);
    if (!q)
        return;
    ++consultas_;
    std::vector<QVariantList> filas;
    // Worked out once per column to spare a field lookup for every cell. Memo fields are not
    // ftString, so their text keeps its outer spaces.
    std::vector<char> camposTexto(static_cast<size_t>(almacenados), 0);
    for (int i = 0; i < almacenados; ++i)
        camposTexto[size_t(i)] = Lineas.FieldDefAt(i).DataType == platform::ftString;
    // The lines' fingerprint from the rows this read brings, as AnadirHuella
    // takes it from the stored ones.
    QCryptographicHash huellaFilas(kAlgoritmoHuella);
    huellaFilas.addData(PrefijoHuellaFilas(fichero_));
    std::string bytes;
    while (q->next()) {
        QVariantList f;
        f.reserve(Lineas.FieldCount());
        bytes.clear();
        for (int i = 0; i < almacenados; ++i) {
            QVariant v = q->value(i);
            // Must come before the trimming below: the fingerprint covers the value as stored, and
            // a trimmed one would make untouched rows with trailing spaces look changed.
            if (huella)
                AnadirValorHuella(bytes, v);
            if (camposTexto[size_t(i)] && !v.isNull())
                v = v.toString().trimmed();
            f << std::move(v);
        }
        if (huella) {
            // Marks the end of the row. It has to agree with what AnadirHuellaFilas does, or the
            // two fingerprints would never match.
            bytes.push_back('\n');
            huellaFilas.addData(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        }
        filas.push_back(std::move(f));
    }
    // The cursor is finished with before the lookups start their own statements.
    q.reset();
    if (huella)
        huellaCargada_ = huellaFilas.result();
    // The lookup columns of every line, from one statement per column.
    TCacheBusquedas cache(datos_);
    // Each pass must add exactly one value to every row, null included. The values are later
    // assigned by position, so a skipped one would shift all the columns after it.
    for (const QString& columna : busquedas_) {
        if (const int lista = ListaOpcion(columna); lista >= 0) {
            // Rows hold only stored values plus the lookups added so far, so a position outside
            // the stored columns is treated as having no value.
            const int pos = Lineas.IndiceCampo(columna.section('_', 1));
            for (QVariantList& f : filas)
                f << TextoOpcionLinea(lista, pos >= 0 && pos < almacenados ? f[pos] : QVariant());
            continue;
        }
        const QStringList partes = Partes(columna);
        bool ok = false;
        // When the file part is not a number, ok stays false: no key is collected, no lookup is
        // made, and the general path below still adds a null to every row.
        const int buscado = partes.isEmpty() ? 0 : partes[1].toInt(&ok);
        // Where each key value comes from: a field of the line, or a literal.
        std::vector<int> posiciones;
        QVariantList literales;
        for (int j = 2; ok && j < partes.size(); ++j) {
            if (j == 2 && partes.size() == 4 && partes[2].startsWith('0')) {
                posiciones.push_back(-1);
                literales << partes[2].mid(1);
            } else {
                // A negative position means "take the literal". If the field's index is itself
                // negative, the null stored beside it makes the key incomplete and the column
                // stays empty.
                posiciones.push_back(Lineas.IndiceCampo(partes[j]));
                literales << QVariant();
            }
        }
        // A single integer key (the usual form): no text is built per line.
        if (ok && posiciones.size() == 1 && posiciones[0] >= 0 && posiciones[0] < almacenados &&
            Lineas.FieldDefAt(posiciones[0]).DataType == platform::ftInteger) {
            const int pos = posiciones[0];
            QHash<qint64, QVariant> distintos;
            std::vector<QVariantList> pedidas;
            for (const QVariantList& f : filas) {
                const QVariant& v = f[pos];
                if (v.isNull() || !v.isValid())
                    continue;
                const qint64 k = v.toLongLong();
                if (!distintos.contains(k)) {
                    // The null entry stands until a text is found, so a key with no match shows an
                    // empty column.
                    distintos.insert(k, QVariant());
                    pedidas.push_back({k});
                }
            }
            // One cache serves all the columns and its counter keeps growing, so only the
            // difference belongs to this column.
            const int antes = cache.Consultas();
            cache.Precargar(buscado, partes[0], pedidas);
            consultas_ += cache.Consultas() - antes;
            for (const QVariantList& c : pedidas) {
                QVariant valor;
                if (cache.Buscar(buscado, partes[0], c, valor) && !valor.isNull())
                    distintos[c[0].toLongLong()] = valor.toString().trimmed();
            }
            for (QVariantList& f : filas) {
                const QVariant& v = f[pos];
                f << (v.isNull() || !v.isValid() ? QVariant() : distintos.value(v.toLongLong()));
            }
            continue;
        }
        // Each distinct key is asked for and looked up once.
        std::vector<QString> textos(filas.size());
        // General path, for composite, literal or non-integer keys: each key is turned into a text
        // that identifies it, and rows with the same text share one lookup.
        QHash<QString, QVariant> distintas;
        std::vector<QVariantList> pedidas;
        for (size_t r = 0; ok && r < filas.size(); ++r) {
            QVariantList c;
            QString texto;
            bool completa = true;
            for (size_t j = 0; j < posiciones.size(); ++j) {
                const QVariant v = posiciones[j] < 0 ? literales[qsizetype(j)]
                                   : posiciones[j] < almacenados ? filas[r][posiciones[j]] : QVariant();
                completa = completa && v.isValid() && !v.isNull();
                c << v;
                // The separator keeps composite keys apart: without it 1 and 23 would give the
                // same text as 12 and 3.
                texto += (j ? QString(QChar(0xFF)) : QString()) + v.toString();
            }
            if (!completa)
                continue;
            // Rows with an incomplete key never get here; their text stays empty, which is what
            // gives them a null at the end.
            textos[r] = texto;
            if (!distintas.contains(texto)) {
                distintas.insert(texto, QVariant());
                pedidas.push_back(c);
            }
        }
        const int antes = cache.Consultas();
        if (ok)
            cache.Precargar(buscado, partes[0], pedidas);
        consultas_ += cache.Consultas() - antes;
        for (const QVariantList& c : pedidas) {
            QVariant valor;
            if (cache.Buscar(buscado, partes[0], c, valor) && !valor.isNull())
                valor = valor.toString().trimmed();
            else
                valor = QVariant();
            // Has to be built exactly as in the first loop, separator included, or the result
            // would be stored under a text that no row has.
            QString texto;
            for (qsizetype j = 0; j < c.size(); ++j)
                texto += (j ? QString(QChar(0xFF)) : QString()) + c[j].toString();
            distintas[texto] = valor;
        }
        for (size_t r = 0; r < filas.size(); ++r)
            filas[r] << (textos[r].isEmpty() ? QVariant() : distintas.value(textos[r]));
    }
    // Linked controls are held until all rows are in, instead of following every Append and Post.
    Lineas.DisableControls();
    Lineas.Reservar(int(filas.size()));
    const int campoLinea = numeroClaves_ - 1;
    for (const QVariantList& f : filas) {
        if (!Lineas.Append())
            Fallar(Lineas, "Líneas de detalle");
        for (int i = 0; i < int(f.size()); ++i)
            Lineas.AsignarCampo(i, f[i]);
        if (!Lineas.Post())
            Fallar(Lineas, "Líneas de detalle");
        cargadas_ << f.value(campoLinea).toInt();
    }
    Lineas.EnableControls();
    // The working copies of the attachments: those of the lines loaded.
    if (!RutaImagenes.isEmpty() && !RutaTemporales.isEmpty())
        for (const QString& campo : CamposAdjunto)
            for (int linea : cargadas_) {
                vaciarTemporales(linea);
                const QString base = NombreAdjunto(campo, linea);
                for (const QString& e : Extensiones()) {
                    const QString origen = QDir(RutaImagenes).filePath(base + e);
                    if (QFile::exists(origen))
                        QFile::copy(origen, QDir(RutaTemporales).filePath(base + e));
                }
            }
    Lineas.First();
}

// Works through the data access given to the constructor, not the one passed here, and always asks
// for the fingerprint.
void TDetalleLineas::CargarDetalle(TAccesoDatos&, const QVariantList& clavesMaestro) {
    Cargar(clavesMaestro, true);
}

// Tells whether the lines in memory are the ones just saved for this master, so that a reload can
// be skipped. The flag is used up by the call whatever the answer: a second call returns false
// until the next save.
bool TDetalleLineas::SigueGrabado(const QVariantList& clavesMaestro) {
    if (!std::exchange(grabadas_, false) || clavesMaestro.mid(0, clavesMaestro_) != maestro_)
        return false;
    // As a load leaves them: the stored line numbers known, the first line current.
    cargadas_ = NumerosLinea();
    Lineas.First();
    return true;
}

// Adds to `h` the digest of the stored lines rather than their bytes. That digest is built like
// the one Cargar keeps, so columns, order and prefix must stay the same in both.
void TDetalleLineas::AnadirHuella(QCryptographicHash& h, TAccesoDatos& datos,
                                  const QVariantList& clavesMaestro) {
    // The stored columns a load reads, in its order.
    QStringList campos;
    const int almacenados = Lineas.FieldCount() - int(busquedas_.size());
    for (int i = 0; i < almacenados; ++i)
        campos << Lineas.FieldDefAt(i).Name;
    QList<TCondicion> condiciones;
    for (int i = 0; i < clavesMaestro_ && i < clavesMaestro.size(); ++i)
        condiciones << TCondicion::Igual(campos[i], clavesMaestro[i]);
    // With fewer master keys than needed nothing is added, rather than reading the lines of
    // several masters.
    if (condiciones.size() != clavesMaestro_)
        return;
    QCryptographicHash lineas(kAlgoritmoHuella);
    AnadirHuellaFilas(lineas, datos, fichero_, condiciones, CampoLinea(), campos);
    h.addData(lineas.result());
}

// Empty for another master, after a load without fingerprint, and after a save, since the stored
// rows are then no longer those that were read.
QByteArray TDetalleLineas::HuellaCargada(const QVariantList& clavesMaestro) const {
    return clavesMaestro.mid(0, clavesMaestro_) == maestro_ ? huellaCargada_ : QByteArray();
}

// Follows the same rule as Cargar: only in the four-part form does a leading 0 mark a literal; in
// the three-part form the name is always a field.
QVariant TDetalleLineas::clavePrimera(const QStringList& partes) {
    const QString v1 = partes[2];
    if (partes.size() == 4 && v1.startsWith('0'))
        return v1.mid(1);
    TField* f = Lineas.FindField(v1);
    return f ? f->Value() : QVariant();
}

// Computes the lookup columns of every line (`cambiados` empty) or, for the
// current line, those whose key fields are among `cambiados`. One statement
// per looked-up file and field for the whole set of lines.
void TDetalleLineas::calcularBusquedas(const QStringList& cambiados) {
    if (busquedas_.isEmpty() || Lineas.IsEmpty())
        return;
    TCacheBusquedas cache(datos_);
    const bool todas = cambiados.isEmpty();
    auto claveDe = [this](const QStringList& p) {
        QVariantList c{clavePrimera(p)};
        if (p.size() == 4) {
            TField* f = Lineas.FindField(p[3]);
            c << (f ? f->Value() : QVariant());
        }
        return c;
    };
    auto afecta = [&](const QStringList& p) {
        return todas || cambiados.contains(p[2]) || (p.size() == 4 && cambiados.contains(p[3]));
    };
    // The loops below walk the whole set, so the current line is marked here and restored at the
    // end.
    const platform::TBookmark marca = Lineas.GetBookmark();
    for (const QString& columna : busquedas_) {
        // Option columns have two parts, so they come out empty here and are left to
        // calcularOpciones.
        const QStringList p = Partes(columna);
        if (p.isEmpty() || !afecta(p))
            continue;
        bool ok = false;
        const int fichero = p[1].toInt(&ok);
        if (!ok)
            continue;
        // A line without its lookup key shows nothing and asks nothing.
        auto completa = [](const QVariantList& c) {
            for (const QVariant& v : c)
                if (!v.isValid() || v.isNull())
                    return false;
            return true;
        };
        std::vector<QVariantList> claves;
        if (todas) {
            // All complete keys are gathered first so that Precargar gets them together, before
            // the second walk writes the texts.
            for (Lineas.First(); !Lineas.Eof(); Lineas.Next())
                if (QVariantList c = claveDe(p); completa(c))
                    claves.push_back(c);
        } else if (QVariantList c = claveDe(p); completa(c)) {
            claves.push_back(c);
        }
        const int antes = cache.Consultas();
        cache.Precargar(fichero, p[0], claves);
        consultas_ += cache.Consultas() - antes;
        auto poner = [&] {
            QVariant valor;
            if (cache.Buscar(fichero, p[0], claveDe(p), valor) && valor.isValid() && !valor.isNull()) {
                Lineas.Edit();
                Lineas.FieldByName(columna).SetValue(valor.toString().trimmed());
                Lineas.Post();
            }
        };
        if (todas)
            for (Lineas.First(); !Lineas.Eof(); Lineas.Next())
                poner();
        else
            poner();
    }
    Lineas.GotoBookmark(marca);
}

// Makes the given line current and returns whether it exists. The previous index comes back on
// return, and callers rely on the found record still being the current one.
bool TDetalleLineas::situar(int linea) {
    QVariantList k = maestro_;
    k << linea;
    TIndicePrimario indice(Lineas);
    return Lineas.FindKey(k);
}

int TDetalleLineas::SiguienteLinea() {
    const QList<int> n = NumerosLinea();
    return n.isEmpty() ? 1 : *std::max_element(n.begin(), n.end()) + 1;
}

QList<int> TDetalleLineas::NumerosLinea() {
    QList<int> n;
    const bool filtrado = Lineas.Filtered();
    // Filtered-out lines must count too; otherwise SiguienteLinea could offer a number already
    // taken by a hidden line.
    Lineas.SetFiltered(false);
    TIndicePrimario indice(Lineas);
    for (Lineas.First(); !Lineas.Eof(); Lineas.Next())
        n << Lineas.FieldByName(CampoLinea()).AsInteger();
    Lineas.SetFiltered(filtrado);
    return n;
}

// Null means either no such line, no such field or an empty value. The line asked for becomes the
// current one.
QVariant TDetalleLineas::Valor(int linea, const QString& campo) {
    if (!situar(linea))
        return {};
    TField* f = Lineas.FindField(campo);
    return f ? f->Value() : QVariant();
}

bool TDetalleLineas::InsertarLinea(int linea, const QStringList& campos, const QVariantList& valores) {
    // The size check comes before situar so that no search is made with a partial master key. A
    // number already in use is refused.
    if (linea <= 0 || maestro_.size() < clavesMaestro_ || situar(linea))
        return false;
    // A new line never shows the working files of a line that had its number.
    vaciarTemporales(linea);
    Lineas.Append();
    for (int i = 0; i < clavesMaestro_; ++i)
        Lineas.AsignarCampo(i, maestro_[i]);
    Lineas.FieldByName(CampoLinea()).SetValue(linea);
    for (qsizetype i = 0; i < campos.size() && i < valores.size(); ++i)
        if (TField* f = Lineas.FindField(campos[i]))
            f->SetValue(valores[i]);
    if (!Lineas.Post()) {
        Lineas.Cancel();
        return false;
    }
    // The calculations below write to the current record, so the new line is located again first.
    situar(linea);
    QStringList todos;
    // calcularBusquedas takes an empty list as "every line", so all field names are passed to
    // limit it to the new one. In calcularOpciones an empty list means every option column of the
    // current line.
    for (int i = 0; i < Lineas.FieldCount(); ++i)
        todos << Lineas.FieldDefAt(i).Name;
    calcularOpciones({});
    calcularBusquedas(todos);
    return true;
}

namespace {

// A field never filled (null) and one emptied hold the same for the user.
bool MismoValorLinea(const QVariant& a, const QVariant& b) {
    // Only null and empty text count as empty. A number 0 is a value, so going from null to 0 is a
    // change.
    const auto vacio = [](const QVariant& v) {
        return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    return (vacio(a) && vacio(b)) || a == b;
}

} // namespace

// Writes the given values to one line and recalculates just the columns that depend on fields that
// really changed. `cambio`, when given, is false on every failure and when the new values match
// the old ones, even though the call itself succeeds.
bool TDetalleLineas::ModificarLinea(int linea, const QStringList& campos,
                                    const QVariantList& valores, bool* cambio) {
    if (cambio)
        *cambio = false;
    if (!situar(linea))
        return false;
    QStringList cambiados;
    Lineas.Edit();
    for (qsizetype i = 0; i < campos.size() && i < valores.size(); ++i)
        if (TField* f = Lineas.FindField(campos[i])) {
            if (f->Index() < numeroClaves_)
                continue; // the key is changed by Renumerar only
            if (!MismoValorLinea(f->Value(), valores[i]))
                cambiados << campos[i];
            f->SetValue(valores[i]);
        }
    if (!Lineas.Post()) {
        Lineas.Cancel();
        return false;
    }
    if (cambio)
        *cambio = !cambiados.isEmpty();
    if (!cambiados.isEmpty()) {
        calcularOpciones(cambiados);
        calcularBusquedas(cambiados);
    }
    return true;
}

// Names come from maestro_, so this only reaches working copies of the loaded master. Files that
// do not exist are simply passed over.
void TDetalleLineas::vaciarTemporales(int linea) {
    if (RutaTemporales.isEmpty())
        return;
    for (const QString& campo : CamposAdjunto)
        for (const QString& e : Extensiones())
            QFile::remove(QDir(RutaTemporales).filePath(NombreAdjunto(campo, linea) + e));
}

// Removes the row and its working copies only. The stored attachments stay until a save is
// confirmed, and the other lines keep their numbers until Renumerar.
bool TDetalleLineas::BorrarLinea(int linea) {
    if (!situar(linea))
        return false;
    if (!Lineas.Delete())
        return false;
    vaciarTemporales(linea);
    return true;
}

void TDetalleLineas::Renumerar() {
    const QList<int> antes = NumerosLinea();
    // The working files first go under names of their own, so that line 3
    // becoming 2 never overwrites line 2's before it has moved.
    const QString provisional = "~renumerar_";
    if (!RutaTemporales.isEmpty()) {
        const QDir t(RutaTemporales);
        for (int i = 0; i < antes.size(); ++i)
            for (const QString& campo : CamposAdjunto)
                for (const QString& e : Extensiones()) {
                    const QString o = t.filePath(NombreAdjunto(campo, antes[i]) + e);
                    const QString d = t.filePath(provisional + NombreAdjunto(campo, i + 1) + e);
                    QFile::remove(d);
                    if (QFile::exists(o))
                        QFile::rename(o, d);
                }
        for (int i = 0; i < antes.size(); ++i)
            for (const QString& campo : CamposAdjunto)
                for (const QString& e : Extensiones()) {
                    const QString o = t.filePath(provisional + NombreAdjunto(campo, i + 1) + e);
                    const QString d = t.filePath(NombreAdjunto(campo, i + 1) + e);
                    QFile::remove(d);
                    if (QFile::exists(o))
                        QFile::rename(o, d);
                }
    }
    // The rows: all their values, then written back under the new numbers.
    std::vector<QVariantList> filas;
    {
        TIndicePrimario indice(Lineas);
        const bool filtrado = Lineas.Filtered();
        Lineas.SetFiltered(false);
        for (Lineas.First(); !Lineas.Eof(); Lineas.Next()) {
            QVariantList f;
            // Lookup columns are copied along with the stored ones, so nothing has to be looked up
            // again.
            for (int i = 0; i < Lineas.FieldCount(); ++i)
                f << Lineas.ValorCampo(i);
            filas.push_back(f);
        }
        // Only the rows are emptied. Vaciar would also throw away the load's fingerprint and the
        // queued file actions.
        Lineas.EmptyDataSet();
        const int campoLinea = numeroClaves_ - 1;
        for (size_t n = 0; n < filas.size(); ++n) {
            Lineas.Append();
            for (int i = 0; i < Lineas.FieldCount(); ++i)
                Lineas.AsignarCampo(i, i == campoLinea ? QVariant(int(n) + 1) : filas[n][i]);
            if (!Lineas.Post())
                Fallar(Lineas, "Líneas de detalle");
        }
        Lineas.SetFiltered(filtrado);
    }
    Lineas.First();
}

// Deletes all the stored lines of a master; the lines in memory are not touched. Attachments are
// only queued for removal, so undoing the transaction leaves the files in place.
void TDetalleLineas::BorrarDetalle(TAccesoDatos& datos, const QVariantList& clavesMaestro) {
    const QVariantList m = clavesMaestro.mid(0, clavesMaestro_);
    if (m.size() < clavesMaestro_)
        RechazarDatos("Faltan las claves del registro de las líneas");
    // The stored lines' attachments go with them once the delete is confirmed.
    QList<int> guardadas;
    TPeticionConsulta p;
    p.campos = CampoLinea();
    for (int i = 0; i < clavesMaestro_; ++i)
        p.condiciones << TCondicion::Igual(Lineas.FieldDefAt(i).Name, m[i]);
    // The numbers have to be read before the delete, as afterwards nothing would tell which files
    // belonged to the lines.
    if (!RutaImagenes.isEmpty())
        if (std::unique_ptr<TCursor> q = datos.AbrirCursor(fichero_, p))
            while (q->next())
                guardadas << q->value(0).toInt();
    datos.BorrarRegistro(fichero_, m);
    pendientes_.clear();
    if (!RutaImagenes.isEmpty())
        for (const QString& campo : CamposAdjunto)
            for (int linea : guardadas) {
                const QString base = QDir(RutaImagenes).filePath(nombreAdjunto(m, campo, linea));
                // The full path is captured by value, so the action does not depend on which
                // master is loaded when it runs.
                pendientes_ << [base] {
                    for (const QString& e : Extensiones())
                        QFile::remove(base + e);
                };
            }
}

// Saves by replacement: the stored lines are deleted and every line in memory is inserted under
// the given master. Both steps must be confirmed or undone together, followed by
// DespuesDeConfirmar or DespuesDeDeshacer.
void TDetalleLineas::GrabarDetalle(TAccesoDatos& datos, const QVariantList& clavesMaestro) {
    const QVariantList m = clavesMaestro.mid(0, clavesMaestro_);
    if (m.size() < clavesMaestro_)
        RechazarDatos("Faltan las claves del registro de las líneas");
    // The lines may be saved under keys other than those they were loaded with. Memory then still
    // belongs to the old master, so SigueGrabado must not report it as the saved one.
    const bool mismoMaestro = m == maestro_;
    huellaCargada_.clear();
    grabadas_ = false;
    BorrarDetalle(datos, clavesMaestro);
    // Every stored field of every line, memo fields included (those no
    // control shows keep what was loaded); lookup columns are not stored.
    const int almacenados = Lineas.FieldCount() - int(busquedas_.size());
    QStringList campos;
    for (int i = numeroClaves_; i < almacenados; ++i)
        campos << Lineas.FieldDefAt(i).Name;
    const bool filtrado = Lineas.Filtered();
    // Lines hidden by a filter must be written as well: their stored rows have just been deleted,
    // and skipping them would lose them.
    Lineas.SetFiltered(false);
    QList<int> escritas;
    {
        TIndicePrimario indice(Lineas);
        for (Lineas.First(); !Lineas.Eof(); Lineas.Next()) {
            QVariantList claves = m;
            const int linea = Lineas.FieldByName(CampoLinea()).AsInteger();
            claves << linea;
            QVariantList valores;
            for (int i = numeroClaves_; i < almacenados; ++i)
                valores << Lineas.ValorCampo(i);
            if (!datos.AltaRegistroValores(fichero_, claves, campos, valores))
                RechazarDatos(QString("La línea %1 está repetida").arg(linea));
            escritas << linea;
        }
    }
    Lineas.SetFiltered(filtrado);
    // Set only after every line is written, so an exception on the way leaves it false.
    grabadas_ = mismoMaestro;
    // The attachment files: the stored copies of lines that are gone are
    // removed (BorrarDetalle queued them), those of the lines written are
    // replaced by their working copies. Done once the save is committed.
    if (RutaImagenes.isEmpty() || RutaTemporales.isEmpty())
        return;
    QList<std::function<void()>> borrados = pendientes_;
    pendientes_.clear();
    pendientes_ << borrados;
    for (const QString& campo : CamposAdjunto)
        for (int linea : escritas) {
            const QString nombre = nombreAdjunto(m, campo, linea);
            const QString imagenes = RutaImagenes, temporales = RutaTemporales;
            const bool origenValido = mismoMaestro;
            // These actions are queued after the removals, so new copies are not deleted by them.
            // Under another master the source name is worked out from maestro_ when the action
            // runs, so the object must still exist and hold the same lines.
            pendientes_ << [nombre, imagenes, temporales, origenValido, this, campo, linea] {
                QDir().mkpath(imagenes);
                for (const QString& e : Extensiones()) {
                    const QString destino = QDir(imagenes).filePath(nombre + e);
                    // QFile::copy does not overwrite, so the old file goes first. This also drops
                    // a stored attachment whose working copy no longer exists.
                    QFile::remove(destino);
                    const QString origen = QDir(temporales).filePath(
                        (origenValido ? nombre : NombreAdjunto(campo, linea)) + e);
                    if (QFile::exists(origen))
                        QFile::copy(origen, destino);
                }
            };
        }
}

// The queue is emptied before its actions run, so a second call does not repeat them.
void TDetalleLineas::DespuesDeConfirmar() {
    const QList<std::function<void()>> p = pendientes_;
    pendientes_.clear();
    for (const auto& f : p)
        f();
}

// None of the queued actions has run, so the stored files are as before. Clearing grabadas_ makes
// SigueGrabado answer false, as the lines in memory were not stored.
void TDetalleLineas::DespuesDeDeshacer() {
    pendientes_.clear();
    grabadas_ = false;
}

// --- Lines by their whole key ---------------------------------------------------

void TDetalleLineas::calcularOpciones(const QStringList& cambiados) {
    for (const QString& columna : busquedas_) {
        const int lista = ListaOpcion(columna);
        const QString campo = columna.section('_', 1);
        if (lista < 0 || (!cambiados.isEmpty() && !cambiados.contains(campo)))
            continue;
        TField* origen = Lineas.FindField(campo);
        Lineas.Edit();
        Lineas.FieldByName(columna).SetValue(TextoOpcionLinea(lista, origen ? origen->Value() : QVariant()));
        Lineas.Post();
    }
}

// Turns typed text into a value of the field's type. `ok` turns false only when a real number
// cannot be read; a field out of range gives null with `ok` still true, and blank text in a real
// field gives 0.
QVariant TDetalleLineas::Convertir(int campo, const QString& texto, bool& ok) const {
    ok = true;
    if (campo < 0 || campo >= Lineas.FieldCount())
        return {};
    const TFieldType t = Lineas.FieldDefAt(campo).DataType;
    if (platform::EsTipoTexto(t)) // memo fields too: a note set by code is kept whole
        return texto;
    if (platform::EsTipoEntero(t))
        return TextoaEntero(texto);
    if (platform::EsTipoReal(t))
        return texto.trimmed().isEmpty() ? 0.0 : platform::parseEs(texto.trimmed(), &ok);
    return {};
}

// The caller must already have the primary index active. A key may have fewer values than the
// index, but not none or more.
bool TDetalleLineas::buscarClave(const QVariantList& clave) {
    return !clave.isEmpty() && clave.size() <= numeroClaves_ && Lineas.FindKey(clave);
}

// Takes the whole key from the caller instead of using maestro_, and leaves lookup columns and
// working files alone, unlike InsertarLinea.
bool TDetalleLineas::InsertarClave(const QVariantList& clave) {
    TIndicePrimario indice(Lineas);
    if (clave.isEmpty() || clave.size() > numeroClaves_ || buscarClave(clave))
        return false;
    Lineas.Append();
    for (int i = 0; i < clave.size(); ++i)
        Lineas.AsignarCampo(i, clave[i]);
    if (!Lineas.Post()) {
        Lineas.Cancel();
        return false;
    }
    return true;
}

// Each field is posted separately, so when one is refused the fields before it keep their new
// values. Unknown fields are skipped, and a field without a matching value is set to null.
bool TDetalleLineas::AsignarCampos(const QVariantList& clave, const QStringList& campos,
                                   const QVariantList& valores) {
    TIndicePrimario indice(Lineas);
    if (!buscarClave(clave))
        return false;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        TField* f = Lineas.FindField(campos[i]);
        if (!f)
            continue;
        Lineas.Edit();
        f->SetValue(valores.value(i));
        if (!Lineas.Post()) {
            Lineas.Cancel();
            return false;
        }
    }
    return true;
}

// Delete runs only when the key was found, so the current record is never removed by mistake.
// Working files are not touched, unlike in BorrarLinea.
bool TDetalleLineas::BorrarClave(const QVariantList& clave) {
    TIndicePrimario indice(Lineas);
    return buscarClave(clave) && Lineas.Delete();
}
