#include "data/Esquema.h"

#include "data/ErrorDatos.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <sqlite3.h>

namespace {

QSqlDatabase base(const QString& conexion) { return QSqlDatabase::database(conexion, false); }

TCitar citarDe(const QSqlDatabase& db) {
    const QSqlDriver* d = db.driver();
    return [d](const QString& s) { return d->escapeIdentifier(s, QSqlDriver::TableName); };
}

std::function<void(const QString&)>& observador() {
    static std::function<void(const QString&)> f;
    return f;
}

void ejecutar(QSqlDatabase& db, const QString& sql, QStringList* log = nullptr) {
    if (log && observador())
        observador()(sql);
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), sql);
    if (log)
        *log << sql;
}

// Runs a query or throws the engine's error with the statement.
void consultar(QSqlQuery& q, const QString& sql) {
    if (!q.exec(sql))
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), sql);
}

// ---------------------------------------------------------------------------
// Reading the tables

// Appends a column read from the server to its table (numbered in the order
// the columns come).
void anadirColumna(QHash<QString, TTablaExistente>& out, const QString& tabla, TColumnaExistente c) {
    TTablaExistente& t = out[tabla.toUpper()];
    t.nombre = tabla;
    c.posicion = int(t.columnas.size()) + 1;
    t.columnas << c;
}

// Reads the primary keys from rows of table, constraint name and column (in
// key order) into the tables read before; keys of other tables are left out.
void leerClavesPrimarias(QSqlDatabase& db, const QString& sql, QHash<QString, TTablaExistente>& out) {
    QSqlQuery k(db);
    k.setForwardOnly(true);
    consultar(k, sql);
    while (k.next()) {
        auto it = out.find(k.value(0).toString().toUpper());
        if (it == out.end())
            continue;
        it->nombreClavePrimaria = k.value(1).toString();
        it->clavePrimaria << k.value(2).toString();
    }
}

// The declared types of a database are few: each is classified once.
TColumnaExistente claseSQLite(const QString& tipo) {
    static QHash<QString, TColumnaExistente> cache;
    auto it = cache.constFind(tipo);
    if (it != cache.constEnd())
        return *it;
    const TColumnaExistente c = ClaseDeTipoSQLite(tipo);
    cache.insert(tipo, c);
    return c;
}

// Builds the tables of a SQLite database from rows of table name, column
// name, declared type and key position, grouped by table.
class TLectorTablasSQLite {
public:
    explicit TLectorTablasSQLite(QHash<QString, TTablaExistente>& out) : out_(out) {}
    ~TLectorTablasSQLite() { cerrar(); }
    void fila(const QString& tabla, const QString& columna, const QString& tipo, int pk) {
        if (!actual_ || tabla != nombreActual_) {
            cerrar();
            nombreActual_ = tabla;
            actual_ = &out_[tabla.toUpper()];
            actual_->nombre = tabla;
        }
        TColumnaExistente c = claseSQLite(tipo);
        c.nombre = columna;
        c.posicion = int(actual_->columnas.size()) + 1;
        actual_->columnas << c;
        if (pk > 0)
            claves_ << qMakePair(pk, c.nombre);
    }
    // Rows straight from a statement of SQLite's own interface (columns 0 to
    // 3 as above, or 0 to 2 with `tabla` given): names and types come
    // grouped, so each is decoded once.
    void filas(sqlite3_stmt* st, int primera, const QString& tabla = QString()) {
        auto bytes = [st](int i) {
            return QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                  sqlite3_column_bytes(st, i));
        };
        const QByteArrayView t = primera > 0 ? bytes(0) : QByteArrayView();
        if (primera > 0 && t != tablaBytes_) {
            tablaBytes_ = t.toByteArray();
            tabla_ = QString::fromUtf8(t);
        } else if (primera == 0) {
            tabla_ = tabla;
        }
        const QByteArrayView ti = bytes(primera + 1);
        if (ti != tipoBytes_) {
            tipoBytes_ = ti.toByteArray();
            tipo_ = QString::fromUtf8(ti);
        }
        fila(tabla_, QString::fromUtf8(bytes(primera)), tipo_, sqlite3_column_int(st, primera + 2));
    }
    void cerrar() {
        if (!actual_)
            return;
        std::sort(claves_.begin(), claves_.end());
        for (const auto& p : claves_)
            actual_->clavePrimaria << p.second;
        claves_.clear();
        actual_ = nullptr;
    }

private:
    QHash<QString, TTablaExistente>& out_;
    TTablaExistente* actual_ = nullptr;
    QString nombreActual_;
    QList<QPair<int, QString>> claves_;
    QByteArray tablaBytes_, tipoBytes_;
    QString tabla_, tipo_;
};

sqlite3* manejador(const QSqlDatabase& db) {
    const QVariant h = db.driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(h.constData());
    return nullptr;
}

[[noreturn]] void errorSQLite(sqlite3* s3, const QByteArray& sql) {
    throw TErrorDatos(TErrorDatos::Tipo::Motor, QString::fromUtf8(sqlite3_errmsg(s3)), QString::fromUtf8(sql));
}

// A statement of SQLite's own interface, finalized when it goes.
struct TSentenciaSQLite {
    sqlite3_stmt* st = nullptr;
    TSentenciaSQLite(sqlite3* s3, const QByteArray& sql) {
        if (sqlite3_prepare_v2(s3, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            errorSQLite(s3, sql);
    }
    ~TSentenciaSQLite() { sqlite3_finalize(st); }
    TSentenciaSQLite(const TSentenciaSQLite&) = delete;
    TSentenciaSQLite& operator=(const TSentenciaSQLite&) = delete;
};

QHash<QString, TTablaExistente> leerSQLite(QSqlDatabase& db) {
    QHash<QString, TTablaExistente> out;
    const QString sql =
        "SELECT m.name, p.name, p.type, p.pk FROM sqlite_master AS m "
        "JOIN pragma_table_info(m.name) AS p "
        "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'";
    TLectorTablasSQLite lector(out);
    // The schema is read straight through SQLite's own interface when the
    // driver lends its handle: this runs at every open over every table.
    if (sqlite3* s3 = manejador(db)) {
        const QByteArray u = sql.toUtf8();
        TSentenciaSQLite st(s3, u);
        int rc;
        while ((rc = sqlite3_step(st.st)) == SQLITE_ROW)
            lector.filas(st.st, 1);
        if (rc != SQLITE_DONE)
            errorSQLite(s3, u);
        lector.cerrar();
        return out;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    consultar(q, sql);
    while (q.next())
        lector.fila(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt());
    lector.cerrar();
    return out;
}

TClaseColumna claseFirebird(int tipo, int subtipo, int escala) {
    switch (tipo) {
    case 37: case 14: // VARCHAR, CHAR
        return TClaseColumna::Texto;
    case 7: case 8: case 16: // SMALLINT, INTEGER, BIGINT (NUMERIC/DECIMAL with a scale)
        if (escala < 0)
            return TClaseColumna::Real;
        return tipo == 8 ? TClaseColumna::Entero : TClaseColumna::Otro;
    case 10: case 27: // FLOAT, DOUBLE PRECISION
        return TClaseColumna::Real;
    case 261:
        return subtipo == 1 ? TClaseColumna::Memo : TClaseColumna::Blob;
    default:
        return TClaseColumna::Otro;
    }
}

QHash<QString, TTablaExistente> leerFirebird(QSqlDatabase& db) {
    QHash<QString, TTablaExistente> out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql =
        "SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME), rf.RDB$FIELD_POSITION, "
        "f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_SCALE, "
        "COALESCE(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH) "
        "FROM RDB$RELATION_FIELDS rf "
        "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL "
        "ORDER BY 1, 3";
    consultar(q, sql);
    while (q.next()) {
        TColumnaExistente c;
        c.nombre = q.value(1).toString();
        c.clase = claseFirebird(q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt());
        c.longitud = c.clase == TClaseColumna::Texto ? q.value(6).toInt() : 0;
        anadirColumna(out, q.value(0).toString(), c);
    }
    leerClavesPrimarias(
        db,
        "SELECT TRIM(rc.RDB$RELATION_NAME), TRIM(rc.RDB$CONSTRAINT_NAME), TRIM(s.RDB$FIELD_NAME) "
        "FROM RDB$RELATION_CONSTRAINTS rc "
        "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
        "WHERE rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY 1, s.RDB$FIELD_POSITION",
        out);
    return out;
}

QHash<QString, TTablaExistente> leerSQLServer(QSqlDatabase& db) {
    QHash<QString, TTablaExistente> out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql =
        "SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH "
        "FROM INFORMATION_SCHEMA.COLUMNS ORDER BY TABLE_NAME, ORDINAL_POSITION";
    consultar(q, sql);
    while (q.next()) {
        TColumnaExistente c;
        c.nombre = q.value(1).toString();
        const QString tipo = q.value(2).toString().toLower();
        if (tipo == "varchar" || tipo == "char" || tipo == "nvarchar" || tipo == "nchar") {
            c.clase = TClaseColumna::Texto;
            c.longitud = q.value(3).toInt();
        } else if (tipo == "int") {
            c.clase = TClaseColumna::Entero;
        } else if (tipo == "float" || tipo == "real" || tipo == "decimal" || tipo == "numeric" ||
                   tipo == "money") {
            c.clase = TClaseColumna::Real;
        } else if (tipo == "text" || tipo == "ntext") {
            c.clase = TClaseColumna::Memo;
        } else if (tipo == "image" || tipo == "varbinary") {
            c.clase = TClaseColumna::Blob;
        }
        anadirColumna(out, q.value(0).toString(), c);
    }
    leerClavesPrimarias(
        db,
        "SELECT k.TABLE_NAME, k.CONSTRAINT_NAME, k.COLUMN_NAME FROM "
        "INFORMATION_SCHEMA.TABLE_CONSTRAINTS c JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE k "
        "ON k.CONSTRAINT_NAME = c.CONSTRAINT_NAME WHERE c.CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "ORDER BY k.TABLE_NAME, k.ORDINAL_POSITION",
        out);
    return out;
}

// ---------------------------------------------------------------------------
// Checks before a migration

// Empty when every stored value of the column can be carried over; the
// notice's second line otherwise.
QString comprobarValores(QSqlDatabase& db, const TCitar& citar, const QString& tabla,
                         const TCambioColumna& c) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = "SELECT DISTINCT " + citar(c.campo) + " FROM " + citar(tabla) + " WHERE " +
                        citar(c.campo) + " IS NOT NULL";
    consultar(q, sql);
    while (q.next()) {
        const QVariant v = q.value(0);
        if (!ValorConvertible(v, c.origen, c.TIP, c.LON))
            return QString("El campo %1 tiene valores que no se pueden pasar a %2 (por ejemplo \"%3\")")
                .arg(c.campo, DescripcionCambio(c), v.toString().left(40));
    }
    return {};
}

// Empty when the catalogue's key can be built over the stored rows: no key
// column without a value and no repeated key (after the conversions).
QString comprobarClave(QSqlDatabase& db, TDialecto d, const TCitar& citar, const TTablaExistente& tabla,
                       const TPlanEstructura& plan) {
    if (!plan.reconstruirClave || plan.claveCatalogo.isEmpty())
        return {};
    QStringList expresiones;
    for (const QString& k : plan.claveCatalogo) {
        const TColumnaExistente* col = tabla.columna(k);
        QString expr = col ? citar(col->nombre) : QString("NULL");
        for (const TCambioColumna& c : plan.copias())
            if (col && c.campo.compare(col->nombre, Qt::CaseInsensitive) == 0)
                expr = ExpresionConversion(d, c.campo, c.origen, c.TIP, c.LON, citar);
        expresiones << expr;
    }
    const QString t = citar(tabla.nombre);
    QSqlQuery q(db);
    QString sql = "SELECT COUNT(*) FROM " + t + " WHERE " + expresiones.join(" IS NULL OR ") + " IS NULL";
    consultar(q, sql);
    if (q.next() && q.value(0).toInt() > 0)
        return QString("La nueva clave (%1) queda vacía en registros existentes").arg(plan.claveCatalogo.join(", "));
    QSqlQuery r(db);
    sql = "SELECT COUNT(*) FROM " + t + " GROUP BY " + expresiones.join(", ") + " HAVING COUNT(*) > 1";
    consultar(r, sql);
    if (r.next())
        return QString("La nueva clave (%1) se repite en registros existentes").arg(plan.claveCatalogo.join(", "));
    return {};
}

// Empty when the stored data allow the plan: every copied column's values
// convert and the catalogue's key can be built; the first reason otherwise.
QString comprobarMigracion(QSqlDatabase& db, TDialecto d, const TCitar& citar,
                           const TTablaExistente& tabla, const TPlanEstructura& plan) {
    for (const TCambioColumna& c : plan.copias())
        if (QString m = comprobarValores(db, citar, tabla.nombre, c); !m.isEmpty())
            return m;
    return comprobarClave(db, d, citar, tabla, plan);
}

// Marks the migration of the table refused, with the notice's text.
void rechazar(TResultadoMigracion& r, const QString& tabla, const QString& motivo) {
    r.rechazada = true;
    r.mensaje = "No se ha cambiado la estructura del fichero " + tabla + "\n" + motivo;
}

// The upper-case names of the table's columns.
QSet<QString> nombresUsados(const TTablaExistente& tabla) {
    QSet<QString> usados;
    for (const TColumnaExistente& c : tabla.columnas)
        usados.insert(c.nombre.toUpper());
    return usados;
}

QString nombreLibre(const QString& base, const QSet<QString>& usados) {
    for (int i = 1;; ++i) {
        const QString n = base + "_" + QString::number(i);
        if (!usados.contains(n.toUpper()))
            return n;
    }
}

// ---------------------------------------------------------------------------
// SQLite: the table is rebuilt in one transaction.

// qbx_texto(x): TextoDeValor of a real, inside the statement that copies it.
void funcionTexto(sqlite3_context* ctx, int, sqlite3_value** args) {
    QVariant v;
    switch (sqlite3_value_type(args[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
        v = QVariant(qint64(sqlite3_value_int64(args[0])));
        break;
    case SQLITE_FLOAT:
        v = QVariant(sqlite3_value_double(args[0]));
        break;
    default:
        v = QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(args[0])),
                                       sqlite3_value_bytes(args[0])));
        break;
    }
    const QByteArray t = TextoDeValor(v, TClaseColumna::Real).toUtf8();
    sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

bool registrarFuncionTexto(QSqlDatabase& db) {
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* s3 = *static_cast<sqlite3* const*>(h.constData());
    return s3 && sqlite3_create_function_v2(s3, "qbx_texto", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                            funcionTexto, nullptr, nullptr, nullptr) == SQLITE_OK;
}

TResultadoMigracion migrarSQLite(QSqlDatabase& db, const TTablaExistente& tabla,
                                 const QList<TFilaCampo>& todos, const TPlanEstructura& plan,
                                 bool reconstruir) {
    TResultadoMigracion r;
    const TCitar citar = citarDe(db);
    if (const QString m = comprobarMigracion(db, TDialecto::SQLite, citar, tabla, plan); !m.isEmpty()) {
        rechazar(r, tabla.nombre, m);
        return r;
    }
    const QString conexion = db.connectionName();
    try {
        TTransaccion t(conexion);
        if (plan.soloAnadir() && !reconstruir) {
            for (const TCambioColumna& c : plan.cambios)
                ejecutar(db, SentenciaAnadirColumna(TDialecto::SQLite, tabla.nombre, c.campo, c.TIP,
                                                    c.LON, citar),
                         &r.sentencias);
        } else {
            const QString nueva = tabla.nombre + "_N";
            ejecutar(db, "DROP TABLE IF EXISTS " + citar(nueva), &r.sentencias);
            for (const QString& s : SentenciasCrearTabla(TDialecto::SQLite, nueva, todos, citar))
                ejecutar(db, s, &r.sentencias);
            QStringList destino, origen;
            QSet<QString> vistos;
            for (const TFilaCampo& f : CamposConColumna(todos)) {
                const TColumnaExistente* col = tabla.columna(f.CAM);
                if (!col || vistos.contains(f.CAM.toUpper()))
                    continue;
                vistos.insert(f.CAM.toUpper());
                destino << citar(f.CAM);
                bool copia = false;
                for (const TCambioColumna& c : plan.copias())
                    if (c.campo.compare(col->nombre, Qt::CaseInsensitive) == 0)
                        copia = true;
                if (copia && CopiaPorTexto(col->clase, f.TIP)) {
                    if (!registrarFuncionTexto(db))
                        throw TErrorDatos(TErrorDatos::Tipo::Motor,
                                          "No se puede convertir el campo " + col->nombre + " a texto");
                    origen << "qbx_texto(" + citar(col->nombre) + ")";
                } else {
                    origen << (copia ? ExpresionConversion(TDialecto::SQLite, col->nombre, col->clase,
                                                           f.TIP, f.LON, citar)
                                     : citar(col->nombre));
                }
            }
            // A column is dropped only when the catalogue no longer lists
            // it: one that the new layout cannot hold refuses the table.
            for (const TColumnaExistente& col : tabla.columnas) {
                if (vistos.contains(col.nombre.toUpper()))
                    continue;
                bool borrada = false;
                for (const TCambioColumna& c : plan.cambios)
                    if (c.operacion == TOperacionColumna::Borrar &&
                        c.campo.compare(col.nombre, Qt::CaseInsensitive) == 0)
                        borrada = true;
                if (!borrada)
                    throw TErrorDatos(TErrorDatos::Tipo::Motor,
                                      "El campo " + col.nombre + " del catálogo no se puede crear con ese nombre");
            }
            if (!destino.isEmpty())
                ejecutar(db, "INSERT INTO " + citar(nueva) + " (" + destino.join(", ") + ") SELECT " +
                                 origen.join(", ") + " FROM " + citar(tabla.nombre),
                         &r.sentencias);
            ejecutar(db, "DROP TABLE " + citar(tabla.nombre), &r.sentencias);
            ejecutar(db, "ALTER TABLE " + citar(nueva) + " RENAME TO " + citar(tabla.nombre),
                     &r.sentencias);
        }
        t.Confirmar();
    } catch (const TErrorDatos& e) {
        rechazar(r, tabla.nombre, e.mensaje());
        r.sentencias.clear();
        return r;
    }
    r.cambiada = true;
    return r;
}

// ---------------------------------------------------------------------------
// Firebird: new columns are added and filled in their own transactions
// (Firebird sees a new column only after its commit); the switch is one
// transaction. Any failure removes the added columns again.

// Fills `destino` with TextoDeValor of each stored value of the copied
// column, every value bound.
void copiarComoTexto(QSqlDatabase& db, const TCitar& citar, const QString& tabla, const TCambioColumna& c,
                     const QString& destino, QStringList* log) {
    const QString t = citar(tabla);
    QSqlQuery valores(db);
    valores.setForwardOnly(true);
    consultar(valores, "SELECT DISTINCT " + citar(c.campo) + " FROM " + t + " WHERE " + citar(c.campo) +
                           " IS NOT NULL");
    QList<QVariant> distintos;
    while (valores.next())
        distintos << valores.value(0);
    valores.finish();
    const QString sql = "UPDATE " + t + " SET " + citar(destino) + " = ? WHERE " + citar(c.campo) + " = ?";
    if (observador())
        observador()(sql);
    QSqlQuery u(db);
    if (!u.prepare(sql))
        throw TErrorDatos(TErrorDatos::Tipo::Motor, u.lastError().text(), sql);
    for (const QVariant& v : distintos) {
        u.bindValue(0, TextoDeValor(v, c.origen));
        u.bindValue(1, v);
        if (!u.exec())
            throw TErrorDatos(TErrorDatos::Tipo::Motor, u.lastError().text(), sql);
    }
    if (log)
        *log << sql;
}

TResultadoMigracion migrarFirebird(QSqlDatabase& db, const TTablaExistente& tabla,
                                   const TPlanEstructura& plan) {
    TResultadoMigracion r;
    const TCitar citar = citarDe(db);
    const QString conexion = db.connectionName();
    const QString t = citar(tabla.nombre);
    const QList<TCambioColumna> copias = plan.copias();
    // Firebird checks a new key only at the commit; a commit that fails
    // loses its transaction in the driver, so the rows are checked first.
    if (const QString m = comprobarMigracion(db, TDialecto::Firebird, citar, tabla, plan); !m.isEmpty()) {
        rechazar(r, tabla.nombre, m);
        return r;
    }

    QSet<QString> usados = nombresUsados(tabla);
    QStringList temporales;
    for (const TCambioColumna& c : copias) {
        const QString n = nombreLibre(c.campo, usados);
        usados.insert(n.toUpper());
        temporales << n;
    }

    // The attachment of this connection, so that a transaction the driver
    // lost on a failed commit can be ended from a fresh attachment.
    QVariant conexionId;
    {
        QSqlQuery q(db);
        if (q.exec("SELECT CURRENT_CONNECTION FROM RDB$DATABASE") && q.next())
            conexionId = q.value(0);
    }
    auto confirmar = [&](TTransaccion& tx) {
        try {
            tx.Confirmar();
        } catch (const TErrorDatos&) {
            db.close();
            if (db.open() && conexionId.isValid()) {
                QSqlQuery q(db);
                q.prepare("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?");
                q.addBindValue(conexionId);
                q.exec();
                QSqlQuery id(db);
                if (id.exec("SELECT CURRENT_CONNECTION FROM RDB$DATABASE") && id.next())
                    conexionId = id.value(0);
            }
            throw;
        }
    };

    auto deshacer = [&]() {
        // Removes the columns this migration added; the originals were never
        // touched before the switch.
        if (temporales.isEmpty())
            return;
        try {
            TTransaccion tx(conexion);
            const QHash<QString, TTablaExistente> ahora = LeerTablas(conexion);
            const TTablaExistente& actual = ahora.value(tabla.nombre.toUpper());
            for (const QString& n : temporales)
                if (actual.columna(n))
                    ejecutar(db, SentenciaBorrarColumna(TDialecto::Firebird, tabla.nombre, n, citar));
            confirmar(tx);
        } catch (const TErrorDatos& e) {
            // Nothing more can be done here; the notice names the table.
            Q_UNUSED(e);
        }
    };

    try {
        if (!copias.isEmpty()) {
            {
                TTransaccion tx(conexion);
                for (int i = 0; i < copias.size(); ++i)
                    ejecutar(db, "ALTER TABLE " + t + " ADD " + citar(temporales[i]) + " " +
                                     TipoColumna(TDialecto::Firebird, copias[i].TIP, copias[i].LON),
                             &r.sentencias);
                confirmar(tx);
            }
            {
                TTransaccion tx(conexion);
                QStringList asignaciones;
                for (int i = 0; i < copias.size(); ++i)
                    if (!CopiaPorTexto(copias[i].origen, copias[i].TIP))
                        asignaciones << citar(temporales[i]) + " = " +
                                            ExpresionConversion(TDialecto::Firebird, copias[i].campo,
                                                                copias[i].origen, copias[i].TIP,
                                                                copias[i].LON, citar);
                if (!asignaciones.isEmpty())
                    ejecutar(db, "UPDATE " + t + " SET " + asignaciones.join(", "), &r.sentencias);
                // Reals become the text the check accepted, one stored value
                // at a time (the engine's own cast writes every decimal).
                for (int i = 0; i < copias.size(); ++i)
                    if (CopiaPorTexto(copias[i].origen, copias[i].TIP))
                        copiarComoTexto(db, citar, tabla.nombre, copias[i], temporales[i], &r.sentencias);
                confirmar(tx);
            }
        }
        TTransaccion tx(conexion);
        if (plan.reconstruirClave && !tabla.nombreClavePrimaria.isEmpty())
            ejecutar(db, "ALTER TABLE " + t + " DROP CONSTRAINT " + citar(tabla.nombreClavePrimaria),
                     &r.sentencias);
        for (int i = 0; i < copias.size(); ++i) {
            const TCambioColumna& c = copias[i];
            ejecutar(db, SentenciaBorrarColumna(TDialecto::Firebird, tabla.nombre, c.campo, citar),
                     &r.sentencias);
            ejecutar(db, "ALTER TABLE " + t + " ALTER " + citar(temporales[i]) + " TO " + citar(c.campo),
                     &r.sentencias);
            ejecutar(db, "ALTER TABLE " + t + " ALTER " + citar(c.campo) + " POSITION " +
                             QString::number(c.posicion),
                     &r.sentencias);
        }
        for (const TCambioColumna& c : plan.cambios) {
            switch (c.operacion) {
            case TOperacionColumna::Ensanchar:
                ejecutar(db, SentenciaEnsancharTexto(TDialecto::Firebird, tabla.nombre, c.campo, c.LON, citar),
                         &r.sentencias);
                break;
            case TOperacionColumna::Anadir:
                ejecutar(db, SentenciaAnadirColumna(TDialecto::Firebird, tabla.nombre, c.campo, c.TIP, c.LON,
                                                    citar),
                         &r.sentencias);
                break;
            case TOperacionColumna::Borrar:
                ejecutar(db, SentenciaBorrarColumna(TDialecto::Firebird, tabla.nombre, c.campo, citar),
                         &r.sentencias);
                break;
            default:
                break;
            }
        }
        if (plan.reconstruirClave && !plan.claveCatalogo.isEmpty()) {
            QStringList claves;
            for (const QString& k : plan.claveCatalogo) {
                const TColumnaExistente* col = tabla.columna(k);
                const QString n = col ? col->nombre : k;
                ejecutar(db, "ALTER TABLE " + t + " ALTER " + citar(n) + " SET NOT NULL", &r.sentencias);
                claves << citar(n);
            }
            ejecutar(db, "ALTER TABLE " + t + " ADD PRIMARY KEY (" + claves.join(",") + ")",
                     &r.sentencias);
        }
        confirmar(tx);
    } catch (const TErrorDatos& e) {
        deshacer();
        rechazar(r, tabla.nombre, e.mensaje());
        r.sentencias.clear();
        return r;
    }
    r.cambiada = true;
    return r;
}

} // namespace

TColumnaExistente ClaseDeTipoSQLite(const QString& tipoDeclarado) {
    TColumnaExistente c;
    const QString t = tipoDeclarado.toUpper();
    if (t.contains("CHAR")) {
        c.clase = TClaseColumna::Texto;
        const int abre = t.indexOf('(');
        const int cierra = t.indexOf(')', abre + 1);
        bool ok = false;
        const int largo = abre >= 0 && cierra > abre ? t.mid(abre + 1, cierra - abre - 1).trimmed().toInt(&ok) : 0;
        c.longitud = ok ? largo : 255;
    } else if (t.contains("TEXT") || t.contains("CLOB")) {
        c.clase = TClaseColumna::Memo;
    } else if (t.contains("INT")) {
        c.clase = TClaseColumna::Entero;
    } else if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB") || t.contains("DEC") ||
               t.contains("NUM")) {
        c.clase = TClaseColumna::Real;
    } else if (t.contains("BLOB") || t.isEmpty()) {
        c.clase = TClaseColumna::Blob;
    } else {
        c.clase = TClaseColumna::Otro;
    }
    return c;
}

void PonerObservadorMigracion(std::function<void(const QString&)> f) { observador() = std::move(f); }

QHash<QString, TTablaExistente> LeerTablas(const QString& conexion) {
    QSqlDatabase db = base(conexion);
    switch (DialectoDe(db)) {
    case TDialecto::SQLite:
        return leerSQLite(db);
    case TDialecto::Firebird:
        return leerFirebird(db);
    case TDialecto::SQLServer:
        return leerSQLServer(db);
    }
    return {};
}

QHash<QString, TTablaExistente> LeerTablasSalvoIguales(const QString& conexion, const TSentenciaCatalogo& sentencia,
                                                       QSet<QString>* iguales) {
    iguales->clear();
    QSqlDatabase db = base(conexion);
    sqlite3* s3 = DialectoDe(db) == TDialecto::SQLite ? manejador(db) : nullptr;
    if (!s3)
        return LeerTablas(conexion);
    const TCitar citar = citarDe(db);
    QHash<QString, TTablaExistente> out;
    // The stored statement of every table (SQLite keeps the text it was made
    // with, and rewrites it with every change of the table).
    QStringList otras;
    {
        const QByteArray sql = "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'";
        TSentenciaSQLite st(s3, sql);
        int rc;
        while ((rc = sqlite3_step(st.st)) == SQLITE_ROW) {
            const QString nombre = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0)),
                                                     sqlite3_column_bytes(st.st, 0));
            const QByteArray esperada = sentencia(nombre, citar);
            const QByteArrayView guardada(reinterpret_cast<const char*>(sqlite3_column_text(st.st, 1)),
                                          sqlite3_column_bytes(st.st, 1));
            if (!esperada.isEmpty() && guardada == esperada)
                iguales->insert(nombre.toUpper());
            else
                otras << nombre;
        }
        if (rc != SQLITE_DONE)
            errorSQLite(s3, sql);
    }
    if (otras.isEmpty())
        return out;
    // The others column by column, the table's name bound.
    const QByteArray sql = "SELECT name, type, pk FROM pragma_table_info(?)";
    TSentenciaSQLite st(s3, sql);
    TLectorTablasSQLite lector(out);
    for (const QString& nombre : otras) {
        const QByteArray n = nombre.toUtf8();
        sqlite3_reset(st.st);
        sqlite3_bind_text(st.st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(st.st)) == SQLITE_ROW)
            lector.filas(st.st, 0, nombre);
        if (rc != SQLITE_DONE)
            errorSQLite(s3, sql);
        lector.cerrar();
    }
    return out;
}

QSet<QString> NombresTablas(const QString& conexion) { return TablasDeConexion(base(conexion)); }

void CrearTabla(const QString& conexion, const QString& nombre, const QList<TFilaCampo>& campos) {
    QSqlDatabase db = base(conexion);
    const TCitar citar = citarDe(db);
    for (const QString& s : SentenciasCrearTabla(DialectoDe(db), nombre, campos, citar))
        ejecutar(db, s);
}

TResultadoMigracion MigrarTabla(const QString& conexion, const TTablaExistente& tabla,
                                const QList<TFilaCampo>& campos, const TPlanEstructura& plan,
                                bool reconstruir) {
    QSqlDatabase db = base(conexion);
    const TDialecto d = DialectoDe(db);
    if (plan.vacio() && !(reconstruir && d == TDialecto::SQLite))
        return {};
    switch (d) {
    case TDialecto::SQLite:
        return migrarSQLite(db, tabla, campos, plan, reconstruir);
    case TDialecto::Firebird:
        return migrarFirebird(db, tabla, plan);
    case TDialecto::SQLServer: {
        TResultadoMigracion r;
        r.sentencias = SentenciasMigracionSQLServer(tabla, plan, citarDe(db));
        try {
            TTransaccion tx(conexion);
            for (const QString& s : r.sentencias)
                ejecutar(db, s);
            tx.Confirmar();
            r.cambiada = true;
        } catch (const TErrorDatos& e) {
            rechazar(r, tabla.nombre, e.mensaje());
        }
        return r;
    }
    }
    return {};
}

QStringList SentenciasMigracionSQLServer(const TTablaExistente& tabla, const TPlanEstructura& plan,
                                         const TCitar& citar) {
    // SQL Server runs DDL inside a transaction, so the whole migration is one.
    QStringList s;
    const QString t = citar(tabla.nombre);
    QSet<QString> usados = nombresUsados(tabla);
    if (plan.reconstruirClave && !tabla.nombreClavePrimaria.isEmpty())
        s << "ALTER TABLE " + t + " DROP CONSTRAINT " + citar(tabla.nombreClavePrimaria);
    for (const TCambioColumna& c : plan.cambios) {
        switch (c.operacion) {
        case TOperacionColumna::Anadir:
            s << SentenciaAnadirColumna(TDialecto::SQLServer, tabla.nombre, c.campo, c.TIP, c.LON, citar);
            break;
        case TOperacionColumna::Ensanchar:
            s << SentenciaEnsancharTexto(TDialecto::SQLServer, tabla.nombre, c.campo, c.LON, citar);
            break;
        case TOperacionColumna::Estrechar:
        case TOperacionColumna::Convertir: {
            const QString n = nombreLibre(c.campo, usados);
            usados.insert(n.toUpper());
            s << "ALTER TABLE " + t + " ADD " + citar(n) + " " +
                     TipoColumna(TDialecto::SQLServer, c.TIP, c.LON);
            // A column added in the same batch is only visible to a statement
            // compiled later: the copy goes through sp_executesql.
            // A real becomes the text the check measured (TextoDeValor):
            // whole numbers as digits, up to ten decimals after a comma.
            const QString expresion =
                CopiaPorTexto(c.origen, c.TIP)
                    ? "FORMAT(" + citar(c.campo) + ", '0.##########', 'es-ES')"
                    : ExpresionConversion(TDialecto::SQLServer, c.campo, c.origen, c.TIP, c.LON, citar);
            QString copia = "UPDATE " + t + " SET " + citar(n) + " = " + expresion;
            copia.replace("'", "''");
            s << "EXEC sp_executesql N'" + copia + "'";
            s << SentenciaBorrarColumna(TDialecto::SQLServer, tabla.nombre, c.campo, citar);
            QString viejo = tabla.nombre + "." + n;
            viejo.replace("'", "''");
            QString nuevo = c.campo;
            nuevo.replace("'", "''");
            s << "EXEC sp_rename N'" + viejo + "', N'" + nuevo + "', 'COLUMN'";
            break;
        }
        case TOperacionColumna::Borrar:
            s << SentenciaBorrarColumna(TDialecto::SQLServer, tabla.nombre, c.campo, citar);
            break;
        }
    }
    if (plan.reconstruirClave && !plan.claveCatalogo.isEmpty()) {
        QStringList claves;
        for (int i = 0; i < plan.claveCatalogo.size(); ++i) {
            const QString& k = plan.claveCatalogo[i];
            const auto tipo = plan.tiposClave.value(i);
            // A key column must be NOT NULL before the key is added.
            s << "ALTER TABLE " + t + " ALTER COLUMN " + citar(k) + " " +
                     TipoColumna(TDialecto::SQLServer, tipo.first, tipo.second) + " NOT NULL";
            claves << citar(k);
        }
        s << "ALTER TABLE " + t + " ADD PRIMARY KEY (" + claves.join(",") + ")";
    }
    return s;
}
