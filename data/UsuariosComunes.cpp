/*
 * Reads the administrator's row and the user list of the common database into a TDatosUsuarios,
 * and replaces one stored CLA or CLAADM value inside a transaction. User number 0 stands for the
 * administrator, whose data is the row COD 1 of QBX004; other numbers are the COD of a row in
 * QBX002. Reading and writing both go through the connection the caller names, and a refused
 * statement is thrown as TErrorDatos with its SQL.
 */
#include "data/UsuariosComunes.h"

#include "data/Conexion.h"
#include "data/ErrorDatos.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString citar(const QSqlDatabase& db, const QString& n, QSqlDriver::IdentifierType t = QSqlDriver::FieldName) {
    return db.driver()->escapeIdentifier(n, t);
}

QString tabla(const QSqlDatabase& db, const QString& n) { return citar(db, n, QSqlDriver::TableName); }

// The columns of a SELECT that the table has; a missing one reads as NULL.
QString columnas(const QSqlDatabase& db, const QString& t, const QStringList& campos) {
    // A missing column keeps its place in the list as NULL, so the callers' fixed value(i)
    // positions stay right; it then reads as an empty text or 0.
    const QSqlRecord r = db.record(t);
    QStringList out;
    for (const QString& c : campos)
        out << (r.contains(c) ? citar(db, c) : QString("NULL"));
    return out.join(", ");
}

void ejecutar(QSqlQuery& q, const QString& sql) {
    if (!q.exec())
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), sql);
}

} // namespace

// The result points into usuarios, so it is valid only while that list is neither changed nor
// destroyed.
const TUsuarioLocal* TDatosUsuarios::Buscar(int cod) const {
    for (const TUsuarioLocal& u : usuarios)
        if (u.COD == cod)
            return &u;
    return nullptr;
}

QString TDatosUsuarios::ClaveGuardada(int usuario) const {
    if (usuario == 0)
        return CLAADM;
    const TUsuarioLocal* u = Buscar(usuario);
    return u ? u->CLA : QString();
}

TDatosUsuarios LeerDatosUsuarios(const QString& conexionComun) {
    TDatosUsuarios d;
    // The false keeps Qt from opening the connection here.
    QSqlDatabase db = QSqlDatabase::database(conexionComun, false);
    const QSet<QString> tablas = TablasDeConexion(db);
    // Both tables are required: with either one absent the result keeps its initial state, as does
    // the administrator's part when QBX004 has no row COD 1.
    if (!tablas.contains("QBX004") || !tablas.contains("QBX002"))
        return d;
    {
        QSqlQuery q(db);
        const QString sql = "SELECT " + columnas(db, "QBX004", {"ADMINI", "CLAADM", "CAMCLA"}) + " FROM " +
                            tabla(db, "QBX004") + " WHERE " + citar(db, "COD") + " = ?";
        q.prepare(sql);
        q.addBindValue(1);
        ejecutar(q, sql);
        if (q.next()) {
            d.ADMINI = q.value(0).toString().trimmed();
            d.CLAADM = q.value(1).toString().trimmed();
            d.CAMCLA = q.value(2).toInt();
        }
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = "SELECT " + columnas(db, "QBX002", {"COD", "NOM", "NIF", "CLA", "CAD", "CAM"}) +
                        " FROM " + tabla(db, "QBX002") + " ORDER BY " + citar(db, "COD");
    q.prepare(sql);
    ejecutar(q, sql);
    while (q.next())
        d.usuarios << TUsuarioLocal{q.value(0).toInt(),          q.value(1).toString().trimmed(),
                                    q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                                    q.value(4).toInt(),          q.value(5).toInt()};
    return d;
}

bool GrabarClaveGuardada(const QString& conexionComun, const TCambioClaveGuardada& c) {
    QSqlDatabase db = QSqlDatabase::database(conexionComun, false);
    const bool administrador = c.usuario == 0;
    const QString t = tabla(db, administrador ? "QBX004" : "QBX002");
    const QString campo = citar(db, administrador ? "CLAADM" : "CLA");
    const QString donde = " WHERE " + citar(db, "COD") + " = ?";
    const int cod = administrador ? 1 : c.usuario;

    // Every "return false" below leaves before Confirmar, which is reached only when exactly one
    // row was updated.
    TTransaccion transaccion(conexionComun);
    {
        // What the row holds now, read under the transaction's lock.
        QSqlQuery q(db);
        const QString sql = "SELECT " + campo + " FROM " + t + donde;
        q.prepare(sql);
        q.addBindValue(cod);
        ejecutar(q, sql);
        if (!q.next())
            return false;
        // Without an anterior the check is skipped. Only the stored side is trimmed, so anterior
        // has to come already trimmed, as LeerDatosUsuarios delivers it.
        if (c.anterior && q.value(0).toString().trimmed() != *c.anterior)
            return false;
    }
    QStringList asignaciones{campo + " = ?"};
    QVariantList valores{c.nueva};
    // A negative CAD or CAM leaves its column untouched, while 0 is written. The values must
    // follow the order of the placeholders: user 7 with CAD 30 and CAM -1 sets CLA and CAD,
    // binding nueva, 30 and finally 7 for the WHERE.
    if (!administrador && c.CAD >= 0) {
        asignaciones << citar(db, "CAD") + " = ?";
        valores << c.CAD;
    }
    if (!administrador && c.CAM >= 0) {
        asignaciones << citar(db, "CAM") + " = ?";
        valores << c.CAM;
    }
    QSqlQuery q(db);
    const QString sql = "UPDATE " + t + " SET " + asignaciones.join(", ") + donde;
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    q.addBindValue(cod);
    ejecutar(q, sql);
    if (q.numRowsAffected() != 1)
        return false;
    transaccion.Confirmar();
    return true;
}
