#include "data/Huella.h"

#include "data/AccesoDatos.h"
#include "data/SentenciaPreparada.h"
#include "data/TablaFicheros.h"
#include "data/Sentencias.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <functional>
#include <memory>

namespace {

template <typename T> void AnadirBytes(std::string& b, const T& v) {
    b.append(reinterpret_cast<const char*>(&v), sizeof v);
}

bool EspacioAscii(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The file's statement kept prepared for the request, and its values in
// s. A request of plain comparisons with values (the record's keys, the
// master's keys of its lines) is kept by its fields and operators and only
// its values are bound anew: a read and its save's check ask for the same
// statement, and building one over a hundred columns costs more than
// reading the record. Any other request is built whole, as every read.
TSentenciaPreparada& Preparada(TAccesoDatos& datos, TFicheroAbierto& f, const TPeticionConsulta& p, TSentencia& s) {
    QString firma = "H:" + p.campos + '|' + p.orden;
    QVariantList valores;
    bool sencilla = true;
    for (const TCondicion& c : p.condiciones) {
        const int i = c.forma == TCondicion::Forma::Valor ? f.definicion.IndiceCampo(c.campo) : -1;
        const QVariant v = i >= 0 ? ValorParaCampo(f.definicion.Campos[i], c.valor) : QVariant();
        if (!v.isValid() || v.isNull()) {
            sencilla = false;
            break;
        }
        firma += '|' + c.campo + TextoOperador(c.op);
        valores << v;
    }
    if (!sencilla) {
        s = datos.SentenciaConsulta(f.numero, p);
        return f.Sentencia("H:" + s.texto, [&] { return s.texto; });
    }
    s.valores = valores;
    return f.Sentencia(firma, [&] { return datos.SentenciaConsulta(f.numero, p).texto; });
}

} // namespace

QByteArray PrefijoHuellaFilas(int fichero) { return QByteArray::number(fichero) + '#'; }

void AnadirNuloHuella(std::string& b) { b.push_back('\x01'); }

void AnadirEnteroHuella(std::string& b, qint64 v) {
    b.push_back('i');
    AnadirBytes(b, v);
}

void AnadirRealHuella(std::string& b, double v) {
    if (std::trunc(v) == v && std::abs(v) < 9e15) {
        AnadirEnteroHuella(b, qint64(v));
        return;
    }
    b.push_back('d');
    AnadirBytes(b, v);
}

void AnadirTextoHuella(std::string& b, const QString& v) {
    const QByteArray t = v.trimmed().toUtf8();
    b.push_back('s');
    AnadirBytes(b, qint64(t.size()));
    b.append(t.constData(), size_t(t.size()));
}

void AnadirTextoHuella(std::string& b, const char* utf8, qsizetype n) {
    qsizetype i = 0;
    while (i < n && EspacioAscii(utf8[i]))
        ++i;
    while (n > i && EspacioAscii(utf8[n - 1]))
        --n;
    if (n > i && (static_cast<unsigned char>(utf8[i]) >= 0x80 || static_cast<unsigned char>(utf8[n - 1]) >= 0x80)) {
        AnadirTextoHuella(b, QString::fromUtf8(utf8 + i, n - i));
        return;
    }
    b.push_back('s');
    AnadirBytes(b, qint64(n - i));
    b.append(utf8 + i, size_t(n - i));
}

void AnadirBlobHuella(std::string& b, const char* datos, qsizetype n) {
    b.push_back('b');
    AnadirBytes(b, qint64(n));
    b.append(datos, size_t(n));
}

void AnadirValorHuella(std::string& b, const QVariant& v) {
    if (v.isNull()) {
        AnadirNuloHuella(b);
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        AnadirEnteroHuella(b, v.toLongLong());
        return;
    case QMetaType::Float:
    case QMetaType::Double:
        AnadirRealHuella(b, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray& a = *static_cast<const QByteArray*>(v.constData());
        AnadirBlobHuella(b, a.constData(), a.size());
        return;
    }
    case QMetaType::QString:
        AnadirTextoHuella(b, *static_cast<const QString*>(v.constData()));
        return;
    default:
        AnadirTextoHuella(b, v.toString());
        return;
    }
}

void AnadirHuellaFilas(QCryptographicHash& h, TAccesoDatos& datos, int fichero,
                       const QList<TCondicion>& condiciones, const QString& orden,
                       const QStringList& campos) {
    h.addData(PrefijoHuellaFilas(fichero));
    TPeticionConsulta p;
    p.orden = orden;
    p.campos = campos.isEmpty() ? QStringLiteral("*") : campos.join(',');
    p.condiciones = condiciones;
    std::string fila;
    // On the set's SQLite database the rows are read straight from the
    // library through the file's statement kept prepared, each value's own
    // bytes into the fingerprint: a save over many lines reads them all
    // again inside its transaction.
    TFicheroAbierto* f = datos.Tabla().Fichero(fichero);
    if (f && !f->memoria && f->tipo == kTipoEscritorio) {
        TSentencia s;
        TSentenciaPreparada& q = Preparada(datos, *f, p, s);
        // The statement ends however the reading ends.
        const std::unique_ptr<TSentenciaPreparada, std::function<void(TSentenciaPreparada*)>> fin(
            &q, [f](TSentenciaPreparada* t) { f->Terminar(*t); });
        q.Ejecutar(s.valores);
        if (const int columnas = q.Columnas(); columnas >= 0) {
            while (q.Siguiente()) {
                fila.clear();
                for (int i = 0; i < columnas; ++i)
                    q.AnadirHuella(i, fila);
                fila.push_back('\n');
                h.addData(QByteArrayView(fila.data(), qsizetype(fila.size())));
            }
            return;
        }
    }
    auto q = datos.AbrirConsulta(fichero, p);
    if (!q)
        return;
    const int columnas = q->record().count();
    while (q->next()) {
        fila.clear();
        for (int i = 0; i < columnas; ++i)
            AnadirValorHuella(fila, q->value(i));
        fila.push_back('\n');
        h.addData(QByteArrayView(fila.data(), qsizetype(fila.size())));
    }
}

QByteArray HuellaFilas(TAccesoDatos& datos, int fichero, const QList<TCondicion>& condiciones,
                       const QString& orden) {
    QCryptographicHash h(kAlgoritmoHuella);
    AnadirHuellaFilas(h, datos, fichero, condiciones, orden);
    return h.result();
}
