// Finds on Firebird outside a transaction, kept prepared.
//
// Qt's driver prepares a statement inside a transaction and keeps using that
// one: outside an explicit transaction a find would either see the data as
// they were when it was first prepared or, as the layer did, be prepared
// again for every call (with a read-write transaction whose commit the server
// flushes to disk). This statement is prepared once on the connection's own
// attachment and runs in a read-only, read-committed transaction of its own:
// each run sees every change committed before it, and such a transaction
// holds back nothing on the server (it is started as already committed), so
// it stays open while the statement lives.
//
// Texts travel as Qt's driver sends and reads them (UTF-8 bytes, blobs
// included), so that both paths see the same values.

#include "data/SentenciaPreparada.h"

#include "data/ErrorDatos.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <ibase.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class TSentenciaFirebird;
// Statements alive per connection name. The constructor enters each one and the destructor takes
// it out, so CerrarSentenciasFirebirdDe can reach statements that other code owns.
QHash<QString, QSet<TSentenciaFirebird*>>& vivasFirebird() {
    static QHash<QString, QSet<TSentenciaFirebird*>> h;
    return h;
}

// fb_interpret moves p forward through the status vector and returns 0 at its end, so the loop
// gathers the whole chain of messages, joined by spaces. The result is never empty.
QString mensaje(const ISC_STATUS* status) {
    QString out;
    char buf[1024];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p) > 0) {
        if (!out.isEmpty())
            out += ' ';
        out += QString::fromLocal8Bit(buf);
    }
    return out.isEmpty() ? QStringLiteral("Error de Firebird") : out;
}

// Allocates a descriptor with room for n columns or parameters. sqln is that capacity; sqld is
// filled in by the describe calls with the number really needed. It comes from calloc, so it must
// be released with std::free.
XSQLDA* nuevaArea(int n) {
    auto* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
    da->version = SQLDA_VERSION1;
    da->sqln = short(n);
    return da;
}

// Read-only, read committed (each run sees every committed change), no wait.
const char kTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                     isc_tpb_nowait};

// One prepared find with its own transaction and row buffers. Ejecutar binds, runs and fetches the
// first row, Siguiente steps through the rows, Valor reads the current one and Terminar closes the
// cursor but keeps the statement prepared for the next run.
class TSentenciaFirebird final : public TSentenciaPreparada {
public:
    TSentenciaFirebird(const QString& conexion, QSqlDriver* driver, isc_db_handle db, const QString& texto,
                       int fichero)
        : conexion_(conexion), driver_(driver), db_(db), texto_(texto), fichero_(fichero) {
        // First guesses for the room needed; either area is replaced below when the statement has
        // more columns or parameters.
        salida_ = nuevaArea(20);
        entrada_ = nuevaArea(10);
        // Preparing needs an active transaction. This one serves only the preparation and is ended
        // before the constructor returns.
        empezar();
        const QByteArray t = texto.toUtf8();
        bool ok = !isc_dsql_allocate_statement(st_status_, &db_, &st_) &&
                  !isc_dsql_prepare(st_status_, &tr_, &st_, 0, t.constData(), SQL_DIALECT_V6, salida_);
        // When the columns do not fit, the server still reports their number. With 25 columns sqld
        // is 25 against a capacity of 20, so an area of 25 is allocated and described again.
        if (ok && salida_->sqld > salida_->sqln) {
            const int n = salida_->sqld;
            std::free(salida_);
            salida_ = nuevaArea(n);
            ok = !isc_dsql_describe(st_status_, &st_, SQL_DIALECT_V6, salida_);
        }
        if (ok)
            ok = !isc_dsql_describe_bind(st_status_, &st_, SQL_DIALECT_V6, entrada_);
        if (ok && entrada_->sqld > entrada_->sqln) {
            const int n = entrada_->sqld;
            std::free(entrada_);
            entrada_ = nuevaArea(n);
            ok = !isc_dsql_describe_bind(st_status_, &st_, SQL_DIALECT_V6, entrada_);
        }
        if (!ok) {
            const QString e = mensaje(st_status_);
            // The destructor does not run for an object whose constructor throws, so the
            // transaction, the statement handle and both areas are released by hand here.
            terminarTransaccion();
            Cerrar();
            std::free(salida_);
            std::free(entrada_);
            throw TErrorDatos(TErrorDatos::Tipo::Motor, QString("Error en el fichero %1: %2").arg(fichero_).arg(e),
                              texto_, QString::number(isc_sqlcode(st_status_)));
        }
        terminarTransaccion();
        // The row buffers, once.
        buffersSalida_.resize(salida_->sqld);
        // One array for both directions: output indicators first, then the input ones. With 3
        // columns and 2 parameters, parameter 0 uses element 3. The descriptors point into it, so
        // it must not be resized later.
        indicadores_.resize(salida_->sqld + entrada_->sqld);
        for (int i = 0; i < salida_->sqld; ++i) {
            XSQLVAR& v = salida_->sqlvar[i];
            // The two extra bytes hold the length that precedes a VARCHAR: a column with sqllen 30
            // fills up to 32 bytes.
            buffersSalida_[i].resize(size_t(v.sqllen) + 2);
            v.sqldata = buffersSalida_[i].data();
            v.sqlind = &indicadores_[i];
        }
        // Registered last, so the registry holds only statements that were built completely.
        vivasFirebird()[conexion_].insert(this);
    }

    ~TSentenciaFirebird() override {
        Cerrar();
        std::free(salida_);
        std::free(entrada_);
        auto it = vivasFirebird().find(conexion_);
        if (it != vivasFirebird().end()) {
            it->remove(this);
            if (it->isEmpty())
                vivasFirebird().erase(it);
        }
    }

    // Ends the statement while its attachment is open (the connection is
    // about to close); using it afterwards is an error.
    void Cerrar() {
        terminarTransaccion();
        if (st_)
            isc_dsql_free_statement(st_status_, &st_, DSQL_drop);
        // A zero handle marks the statement as closed: Ejecutar then refuses to run, and a second
        // Cerrar finds nothing to drop.
        st_ = 0;
    }

    void Ejecutar(const QVariant* valores, int n) override {
        // driver_ is a QPointer and turns null when Qt deletes the driver, so a connection that
        // was removed is caught as well as one that was closed.
        if (!st_ || !driver_ || !driver_->isOpen())
            error("la conexión con la base de datos está cerrada");
        // The cursor of the previous run must be closed before the same statement can be executed
        // again.
        Terminar();
        if (n != entrada_->sqld)
            error(QString("la sentencia espera %1 valores y recibe %2").arg(entrada_->sqld).arg(n));
        // Sized before the loop because the descriptors keep addresses inside these vectors until
        // the execute call; growing them while binding would leave those addresses dangling.
        enteros_.resize(size_t(n));
        reales_.resize(size_t(n));
        textos_.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            XSQLVAR& v = entrada_->sqlvar[i];
            v.sqlind = &indicadores_[salida_->sqld + i];
            *v.sqlind = 0;
            // The value is sent unscaled. Were the described scale of a NUMERIC(9,2) parameter,
            // -2, left in place, an integer 5 would be read as 0.05.
            v.sqlscale = 0;
            const QVariant& x = valores[i];
            if (x.isNull()) {
                // The type follows the value and not the description, and the server converts it;
                // the added 1 marks it as nullable. For a null the indicator of -1 decides, so no
                // data is needed.
                v.sqltype = short(SQL_TEXT | 1);
                v.sqllen = 0;
                v.sqldata = nullptr;
                *v.sqlind = -1;
                continue;
            }
            switch (x.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Bool:
                enteros_[i] = x.toLongLong();
                v.sqltype = short(SQL_INT64 | 1);
                v.sqllen = sizeof(ISC_INT64);
                v.sqldata = reinterpret_cast<char*>(&enteros_[i]);
                break;
            case QMetaType::Double:
                reales_[i] = x.toDouble();
                v.sqltype = short(SQL_DOUBLE | 1);
                v.sqllen = sizeof(double);
                v.sqldata = reinterpret_cast<char*>(&reales_[i]);
                break;
            default: {
                // A text as VARCHAR: two bytes of length, then the bytes.
                const QByteArray b = x.toString().toUtf8();
                // Keeps the length within the short that carries it and within the largest VARCHAR
                // Firebird takes. The limit counts UTF-8 bytes, so accented letters use two.
                if (b.size() > 32765)
                    error("un valor de texto es demasiado largo para una búsqueda");
                QByteArray& t = textos_[i];
                t.resize(b.size() + 2);
                const short largo = short(b.size());
                std::memcpy(t.data(), &largo, 2);
                std::memcpy(t.data() + 2, b.constData(), size_t(b.size()));
                v.sqltype = short(SQL_VARYING | 1);
                v.sqllen = largo;
                v.sqldata = t.data();
            }
            }
        }
        // Does nothing while the transaction of an earlier run is still open; after a failed
        // execute, which ends it, a new one starts here.
        empezar();
        if (isc_dsql_execute(status_, &tr_, &st_, SQL_DIALECT_V6, n ? entrada_ : nullptr)) {
            const QString e = mensaje(status_);
            terminarTransaccion();
            error(e);
        }
        abierto_ = true;
        // The first row is fetched at once, so an error that only shows on fetching already comes
        // out of Ejecutar.
        hayFila_ = traer();
        primera_ = true;
    }

    bool Siguiente() override {
        // Ejecutar has already fetched row 1, so the first call only reports it. With two rows the
        // second call fetches row 2, the third meets the end and returns false, and later calls
        // return false without asking the server.
        if (primera_) {
            primera_ = false;
            return hayFila_;
        }
        if (!hayFila_)
            return false;
        hayFila_ = traer();
        return hayFila_;
    }

    QVariant Valor(int i) const override {
        if (i < 0 || i >= salida_->sqld)
            return {};
        const XSQLVAR& v = salida_->sqlvar[i];
        // The lowest bit of sqltype says that the column can be null; only then is the indicator
        // looked at. The switch below masks that bit out to compare the bare type.
        if ((v.sqltype & 1) && *v.sqlind < 0)
            return {};
        const char* p = v.sqldata;
        switch (v.sqltype & ~1) {
        case SQL_VARYING: {
            short largo = 0;
            std::memcpy(&largo, p, 2);
            return QString::fromUtf8(p + 2, largo);
        }
        case SQL_TEXT:
            // A CHAR has no length of its own, so all sqllen bytes are returned, padding blanks
            // included.
            return QString::fromUtf8(p, v.sqllen);
        case SQL_SHORT: {
            short x = 0;
            std::memcpy(&x, p, sizeof x);
            return escala(qlonglong(x), v.sqlscale);
        }
        case SQL_LONG: {
            ISC_LONG x = 0;
            std::memcpy(&x, p, sizeof x);
            return escala(qlonglong(x), v.sqlscale);
        }
        case SQL_INT64: {
            ISC_INT64 x = 0;
            std::memcpy(&x, p, sizeof x);
            return escala(qlonglong(x), v.sqlscale);
        }
        case SQL_FLOAT: {
            float x = 0;
            std::memcpy(&x, p, sizeof x);
            return double(x);
        }
        case SQL_DOUBLE: {
            double x = 0;
            std::memcpy(&x, p, sizeof x);
            return x;
        }
        case SQL_BLOB:
            // The buffer holds only the blob's identifier; the content is read now, within the
            // open transaction. Subtype 1 is text and gives a QString, other subtypes the raw
            // bytes.
            return blob(*reinterpret_cast<const ISC_QUAD*>(p), v.sqlsubtype == 1);
        default:
            return {};
        }
    }

    int Filas() const override { return 0; }

    void Terminar() override {
        // DSQL_close ends the cursor only, while DSQL_drop in Cerrar discards the statement. The
        // transaction also stays open for the next run.
        if (abierto_ && st_)
            isc_dsql_free_statement(status_, &st_, DSQL_close);
        abierto_ = hayFila_ = primera_ = false;
    }

    QString Texto() const override { return texto_; }

private:
    // NUMERIC and DECIMAL columns arrive as integers with a negative scale: 12345 with scale -2 is
    // divided by 10 twice and gives 123.45. With scale 0 the value stays an exact integer.
    static QVariant escala(qlonglong x, short escalaDecimal) {
        if (escalaDecimal >= 0)
            return x;
        double d = double(x);
        for (short k = 0; k < -escalaDecimal; ++k)
            d /= 10;
        return d;
    }

    QVariant blob(ISC_QUAD id, bool texto) const {
        ISC_STATUS_ARRAY s;
        isc_blob_handle h = 0;
        // The API takes pointers to non-const handles and this method is const, so it works on
        // local copies.
        isc_tr_handle tr = tr_;
        isc_db_handle db = db_;
        if (isc_open_blob2(s, &db, &tr, &h, &id, 0, nullptr))
            error(mensaje(s));
        QByteArray datos;
        char trozo[16384];
        unsigned short leidos = 0;
        while (true) {
            const ISC_STATUS r = isc_get_segment(s, &h, &leidos, sizeof trozo, trozo);
            // isc_segment means that the piece was larger than the buffer: the bytes read are kept
            // and the next call brings the rest. Any other non-zero status ends the loop.
            if (r && r != isc_segment)
                break;
            datos.append(trozo, leidos);
        }
        const bool fin = s[1] == isc_segstr_eof;
        // The message is taken before the blob is closed, because the close call writes into the
        // same status array.
        const QString e = fin ? QString() : mensaje(s);
        isc_close_blob(s, &h);
        if (!fin)
            error(e);
        return texto ? QVariant(QString::fromUtf8(datos)) : QVariant(datos);
    }

    bool traer() {
        const ISC_STATUS r = isc_dsql_fetch(status_, &st_, SQL_DIALECT_V6, salida_);
        // 100 is the end of the rows, not an error.
        if (r == 100)
            return false;
        if (r) {
            const QString e = mensaje(status_);
            Terminar();
            error(e);
        }
        return true;
    }

    void empezar() {
        if (tr_)
            return;
        if (isc_start_transaction(status_, &tr_, 1, &db_, short(sizeof kTpb), kTpb))
            error(mensaje(status_));
    }

    void terminarTransaccion() {
        if (tr_) {
            // A local status array, so that the failure kept in status_ or st_status_ is still
            // there for the caller to report.
            ISC_STATUS_ARRAY s;
            // If the commit fails the transaction is still active, so it is rolled back.
            if (isc_commit_transaction(s, &tr_))
                isc_rollback_transaction(s, &tr_);
            tr_ = 0;
        }
    }

    [[noreturn]] void error(const QString& texto) const {
        throw TErrorDatos(TErrorDatos::Tipo::Motor,
                          QString("Error en el fichero %1: %2").arg(fichero_).arg(texto), texto_,
                          QString::number(isc_sqlcode(status_)));
    }

    QString conexion_;
    QPointer<QSqlDriver> driver_;
    // A copy of the handle owned by Qt's driver: it is used here but never detached.
    isc_db_handle db_;
    isc_stmt_handle st_ = 0;
    isc_tr_handle tr_ = 0;
    QString texto_;
    int fichero_;
    XSQLDA* salida_ = nullptr;
    XSQLDA* entrada_ = nullptr;
    std::vector<std::vector<char>> buffersSalida_;
    std::vector<short> indicadores_;
    std::vector<ISC_INT64> enteros_;
    std::vector<double> reales_;
    std::vector<QByteArray> textos_;
    ISC_STATUS_ARRAY status_{};
    ISC_STATUS_ARRAY st_status_{};
    bool abierto_ = false;
    bool hayFila_ = false;
    bool primera_ = false;
};

} // namespace

void CerrarSentenciasFirebirdDe(const QString& conexion) {
    auto it = vivasFirebird().find(conexion);
    if (it == vivasFirebird().end())
        return;
    // Cerrar leaves the set untouched, so the loop is not disturbed. The objects stay with their
    // owners, and a later Ejecutar on them raises the closed-connection error.
    for (TSentenciaFirebird* s : std::as_const(*it))
        s->Cerrar();
}

std::unique_ptr<TSentenciaPreparada> PrepararLecturaFirebird(const QString& conexion, const QString& texto,
                                                             int fichero) {
    // The false keeps Qt from opening a closed connection as a side effect.
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    // The variant's bytes are read as an isc_db_handle below, so its size must match first. A null
    // result means that no usable handle was found; a statement that fails to prepare throws from
    // the constructor instead.
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        return nullptr;
    const isc_db_handle ib = *static_cast<const isc_db_handle*>(h.constData());
    if (!ib)
        return nullptr;
    return std::make_unique<TSentenciaFirebird>(conexion, db.driver(), ib, texto, fichero);
}
