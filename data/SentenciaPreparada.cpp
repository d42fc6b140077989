/*
 * Prepares SQL statements once and runs them many times, behind the common interface
 * TSentenciaPreparada. Preparar chooses the implementation: TSentenciaSQLite talks to the engine
 * directly through the handle of Qt's driver, TSentenciaQt goes through QSqlQuery for the rest.
 * Callers run Ejecutar, then call Siguiente before reading each row, and Terminar frees the cursor
 * while the statement stays prepared. The SQLite statements are also listed per connection name,
 * so that CerrarSentenciasDe can finalize them before their connection closes. Engine failures are
 * thrown as TErrorDatos with the file number, the SQL text and the engine's code.
 */
#include "data/SentenciaPreparada.h"

#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "data/Huella.h"
#include "data/Variantes.h"

#include <QSqlDatabase>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QStringEncoder>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

sqlite3* ManejadorSQLite(const QSqlDriver* driver) {
    if (!driver || !driver->isOpen())
        return nullptr;
    const QVariant h = driver->handle();
    // The driver hands out its handle as an untyped variant; only when the type name matches may
    // the bytes be read as a sqlite3 pointer. Closed connections and other drivers give null.
    if (qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

namespace {

[[noreturn]] void error(int fichero, const QString& mensaje, const QString& texto, const QString& codigo) {
    throw TErrorDatos(TErrorDatos::Tipo::Motor, QString("Error en el fichero %1: %2").arg(fichero).arg(mensaje),
                      texto, codigo);
}

class TSentenciaSQLite;
// Live SQLite statements per connection name, entered by the constructor and taken out by the
// destructor; the pointers do not own the objects.
QHash<QString, QSet<TSentenciaSQLite*>>& vivas() {
    static QHash<QString, QSet<TSentenciaSQLite*>> h;
    return h;
}

// Runs on the engine's own statement handle, which avoids building a QVariant where a caller reads
// through Entero, Real, Utf8 or AnadirHuella. stmt_ is null once closed.
class TSentenciaSQLite final : public TSentenciaPreparada {
public:
    TSentenciaSQLite(const QString& conexion, QSqlDriver* driver, sqlite3* db, const QString& texto, int fichero)
        : conexion_(conexion), driver_(driver), db_(db), texto_(texto), fichero_(fichero) {
        const QByteArray t = texto.toUtf8();
        if (sqlite3_prepare_v2(db_, t.constData(), int(t.size()), &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            fallo();
        }
        // Reached only after a successful prepare, so a failed object never enters the registry.
        vivas()[conexion_].insert(this);
    }
    ~TSentenciaSQLite() override {
        Cerrar();
        auto it = vivas().find(conexion_);
        if (it != vivas().end()) {
            it->remove(this);
            if (it->isEmpty())
                vivas().erase(it);
        }
    }
    void Cerrar() {
        // Finalizing a null statement does nothing, so Cerrar may run twice, first for the
        // connection and again from the destructor.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }

    void Ejecutar(const QVariant* valores, int n) override {
        comprobarConexion();
        // SQLite refuses new bindings on a statement that has been stepped and not reset. The flag
        // saves a second reset when Terminar has already done it.
        if (!reiniciada_)
            sqlite3_reset(stmt_); // not yet done by Terminar
        reiniciada_ = false;
        // The texts are bound as UTF-8 kept here until the next run.
        textos_.resize(std::max<size_t>(textos_.size(), size_t(n)));
        for (int i = 0; i < n; ++i) {
            const QVariant& v = valores[i];
            int rc;
            if (EsNuloVariante(v)) {
                // SQLite numbers its parameters from 1, hence i + 1 throughout.
                rc = sqlite3_bind_null(stmt_, i + 1);
            } else {
                switch (TipoVariante(v)) {
                case QMetaType::LongLong:
                    rc = sqlite3_bind_int64(stmt_, i + 1, *static_cast<const qlonglong*>(v.constData()));
                    break;
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Bool:
                    rc = sqlite3_bind_int64(stmt_, i + 1, v.toLongLong());
                    break;
                case QMetaType::Double:
                    rc = sqlite3_bind_double(stmt_, i + 1, *static_cast<const double*>(v.constData()));
                    break;
                case QMetaType::QString: {
                    const QString& t = *static_cast<const QString*>(v.constData());
                    QByteArray& b = textos_[i];
                    // Three bytes per UTF-16 unit is the most UTF-8 needs; a surrogate pair takes
                    // four for its two units. "año" gets room for 9 bytes and uses 4, so the
                    // length bound comes from the end pointer, not from the buffer's size.
                    b.resize(t.size() * 3); // reused: no allocation once it is large enough
                    char* fin = codificador_.appendToBuffer(b.data(), t);
                    // SQLITE_STATIC means the engine keeps the pointer and makes no copy, so the
                    // buffer in textos_ must stay unchanged while this run can still read it.
                    rc = sqlite3_bind_text(stmt_, i + 1, b.constData(), int(fin - b.constData()),
                                           SQLITE_STATIC);
                    break;
                }
                case QMetaType::QByteArray: {
                    const QByteArray* b = static_cast<const QByteArray*>(v.constData());
                    // These bytes belong to the caller's variant, which may be gone before the
                    // rows are read, so the engine is told to copy them.
                    rc = sqlite3_bind_blob(stmt_, i + 1, b->constData(), int(b->size()), SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    // Types without a case of their own, dates among them, are bound as the text
                    // QVariant gives.
                    textos_[i] = v.toString().toUtf8();
                    rc = sqlite3_bind_text(stmt_, i + 1, textos_[i].constData(), int(textos_[i].size()),
                                           SQLITE_STATIC);
                }
                }
            }
            if (rc != SQLITE_OK)
                fallo();
        }
        pendiente_ = true;
        hayFila_ = false;
        // For a write without returned rows this first step does all the work; for a query it
        // produces the first row, which Siguiente then hands out.
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            hayFila_ = true;
        } else if (rc == SQLITE_DONE) {
            // Taken only when the first step already finishes the statement, so the count is meant
            // to be read after a write.
            filas_ = sqlite3_changes(db_);
            pendiente_ = false;
        } else {
            sqlite3_reset(stmt_);
            fallo();
        }
        primera_ = true;
    }

    bool Siguiente() override {
        // The first call reports the row that Ejecutar has already stepped to. For one row the
        // calls give true, then false after a step that finds the end.
        if (primera_) {
            primera_ = false;
            return hayFila_;
        }
        if (!hayFila_)
            return false;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        // Cleared before the error is raised, so a later call returns false and does not step
        // again: stepping a finished SQLite statement would start it over.
        hayFila_ = false;
        if (rc != SQLITE_DONE)
            fallo();
        return false;
    }

    QVariant Valor(int i) const override {
        // The type is that of the stored value in this row, not of the declared column, so one
        // column can give different variant types from row to row.
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(stmt_, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, i));
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
            return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(stmt_, i)));
        }
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)),
                                       sqlite3_column_bytes(stmt_, i)));
        default:
            return QVariant();
        }
    }

    // One call for the column's value, then the value's own reads, which do
    // not take the connection's lock again (the statement is used by one
    // thread at a time, as every statement of a connection).
    bool Nulo(int i) const override { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
    qint64 Entero(int i) const override {
        sqlite3_value* v = sqlite3_column_value(stmt_, i);
        const int t = sqlite3_value_type(v);
        // Integers are read directly and a null gives 0. Reals and texts take the way through
        // QVariant because the engine converts differently: for the text "12abc" it would give 12,
        // QVariant gives 0.
        if (t == SQLITE_INTEGER || t == SQLITE_NULL)
            return sqlite3_value_int64(v);
        return Valor(i).toLongLong(); // as QVariant reads a real or a text
    }
    double Real(int i) const override {
        sqlite3_value* v = sqlite3_column_value(stmt_, i);
        const int t = sqlite3_value_type(v);
        // Integers, reals and nulls need no text conversion, so the engine's number is the same as
        // QVariant's; a null gives 0.
        if (t != SQLITE_TEXT && t != SQLITE_BLOB)
            return sqlite3_value_double(v);
        return Valor(i).toDouble(); // as QVariant reads a text
    }
    QString Cadena(int i) const override {
        bool texto = false;
        const QByteArray b = Bytes(i, texto);
        // Three outcomes: a text is decoded, a null gives a null QString, and the empty but not
        // null array that Bytes returns for other types sends a number or blob through Valor.
        return texto ? QString::fromUtf8(b) : b.isNull() ? QString() : Valor(i).toString();
    }
    QByteArray Utf8(int i) const override {
        bool texto = false;
        const QByteArray b = Bytes(i, texto);
        // For a text column the array points into the engine's memory. Use it or copy it before
        // the statement is stepped, reset or closed.
        return texto || b.isNull() ? b : Valor(i).toString().toUtf8();
    }
    int Columnas() const override { return stmt_ ? sqlite3_column_count(stmt_) : -1; }
    // Appends the value by its stored type straight from the engine, where the base class version
    // first builds a QVariant.
    void AnadirHuella(int i, std::string& b) const override {
        sqlite3_value* v = sqlite3_column_value(stmt_, i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: AnadirEnteroHuella(b, sqlite3_value_int64(v)); return;
        case SQLITE_FLOAT: AnadirRealHuella(b, sqlite3_value_double(v)); return;
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            // The length is asked for after the text pointer, because fetching the text may
            // convert the value and change its number of bytes.
            AnadirTextoHuella(b, p, sqlite3_value_bytes(v));
            return;
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
            AnadirBlobHuella(b, p, sqlite3_value_bytes(v));
            return;
        }
        default: AnadirNuloHuella(b); return;
        }
    }
    // The engine's bytes of a text column, not copied (texto true); a null
    // QByteArray for a null; an empty, not null, one for any other type.
    QByteArray Bytes(int i, bool& texto) const {
        sqlite3_value* v = sqlite3_column_value(stmt_, i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_TEXT: {
            texto = true;
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return QByteArray::fromRawData(p, sqlite3_value_bytes(v));
        }
        case SQLITE_NULL:
            return QByteArray();
        default:
            return QByteArray("");
        }
    }

    int Filas() const override { return filas_; }

    void Terminar() override {
        // The reset ends the read and its lock on the database but keeps the prepared statement
        // and its bindings. hayFila_ is cleared as well, so Siguiente returns false until the next
        // run.
        if (stmt_ && !reiniciada_)
            sqlite3_reset(stmt_);
        reiniciada_ = stmt_ != nullptr;
        pendiente_ = hayFila_ = false;
    }

    QString Texto() const override { return texto_; }

private:
    void comprobarConexion() const {
        // A connection closed behind the layer's back. The handle itself is
        // not asked for on every run (the driver builds a QVariant for it):
        // the library cannot close a handle while these statements live, so
        // the one they hold stays valid until CerrarConexion ends them.
        if (!stmt_ || !driver_ || !driver_->isOpen())
            error(fichero_, "la conexión con la base de datos está cerrada", texto_, {});
    }
    // The message and code are read from the connection, which remembers only its latest failure,
    // so this must be called before another call on the same connection.
    [[noreturn]] void fallo() const {
        error(fichero_, QString::fromUtf8(sqlite3_errmsg(db_)), texto_,
              QString::number(sqlite3_errcode(db_)));
    }

    QString conexion_;
    QPointer<QSqlDriver> driver_;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString texto_;
    int fichero_;
    bool pendiente_ = false;
    bool hayFila_ = false;
    bool reiniciada_ = false; // reset since its last run
    // True from Ejecutar until the first Siguiente: the first row is already fetched but not yet
    // handed out.
    bool primera_ = false;
    int filas_ = 0;
    std::vector<QByteArray> textos_;
    QStringEncoder codificador_{QStringEncoder::Utf8};
};

} // namespace

void TSentenciaPreparada::AnadirHuella(int i, std::string& b) const { AnadirValorHuella(b, Valor(i)); }

namespace {

// Serves the other dialects, and SQLite when the driver gives no usable handle. It keeps to what
// QSqlQuery offers, so typed reads rest on Valor.
class TSentenciaQt final : public TSentenciaPreparada {
public:
    TSentenciaQt(const QString& conexion, const QString& texto, int fichero)
        : q_(QSqlDatabase::database(conexion, false)), fichero_(fichero) {
        // Set before the query runs, so Qt need not cache rows that are read once, in order.
        q_.setForwardOnly(true);
        if (!q_.prepare(texto))
            error(fichero_, q_.lastError().text(), texto, q_.lastError().nativeErrorCode());
    }
    void Ejecutar(const QVariant* valores, int n) override {
        // Qt counts positions from 0, unlike the engine's own calls above.
        for (int i = 0; i < n; ++i)
            q_.bindValue(i, valores[i]);
        if (!q_.exec()) {
            // Copied first, because finish can clear the query's last error.
            const QSqlError e = q_.lastError();
            q_.finish();
            error(fichero_, e.text(), q_.lastQuery(), e.nativeErrorCode());
        }
    }
    bool Siguiente() override {
        if (q_.next())
            return true;
        // next() returns false both at the end of the rows and on a failure; the last error tells
        // which.
        const QSqlError e = q_.lastError();
        if (e.isValid())
            error(fichero_, e.text(), q_.lastQuery(), e.nativeErrorCode());
        return false;
    }
    QVariant Valor(int i) const override { return q_.value(i); }
    int Filas() const override { return q_.numRowsAffected(); }
    void Terminar() override { q_.finish(); }
    QString Texto() const override { return q_.lastQuery(); }

private:
    QSqlQuery q_;
    int fichero_;
};

} // namespace

void CerrarSentenciasDe(const QString& conexion) {
    auto it = vivas().find(conexion);
    if (it == vivas().end())
        return;
    // Needed before the connection closes, since SQLite does not release a handle that still has
    // statements. The objects live on with their owners, and their next Ejecutar raises the
    // closed-connection error.
    for (TSentenciaSQLite* s : std::as_const(*it))
        s->Cerrar();
}

std::unique_ptr<TSentenciaPreparada> TSentenciaPreparada::Preparar(const QString& conexion, const QString& texto,
                                                                   int fichero) {
    // With false Qt does not open the connection on its own; a closed one is reported as an error
    // instead.
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    if (!db.isOpen())
        error(fichero, "la conexión con la base de datos está cerrada", texto, {});
    if (DialectoDe(db) == TDialecto::SQLite) {
        // Without a usable handle control falls through to the QSqlQuery version, so a SQLite
        // connection still gets a statement.
        if (sqlite3* h = ManejadorSQLite(db.driver()))
            return std::make_unique<TSentenciaSQLite>(conexion, db.driver(), h, texto, fichero);
    }
    return std::make_unique<TSentenciaQt>(conexion, texto, fichero);
}
