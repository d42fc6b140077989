#include "data/AuditoriaPendiente.h"

#include "app/Aplicacion.h"
#include "data/AccesoDatos.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "data/TablaFicheros.h"

#include <QDateTime>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

const TAuditoriaEnConjunto*& activa() {
    static thread_local const TAuditoriaEnConjunto* a = nullptr;
    return a;
}

// The connections and tables of one move or one pending write.
struct TLugares {
    QString conjunto;  // the set's connection
    QString comun;     // the common set's connection (its audit file)
    QString pendiente; // the set's table of pending rows
    QString movidas;   // the common set's table of moved ids
    QStringList columnas; // the audit file's fields but its running number
};

QString nombrePendiente(const TAplicacion& a);

TLugares lugares(TAccesoDatos& datos) {
    const TAplicacion* a = ObtenerAplicacion();
    TFicheroAbierto* f = datos.Tabla().Fichero(kFicheroAuditoria);
    if (!a || !f)
        RechazarDatos(QString("El fichero %1 no está disponible").arg(kFicheroAuditoria));
    TLugares l;
    l.conjunto = a->ConexionPrincipal;
    l.comun = f->conexion;
    l.pendiente = nombrePendiente(*a);
    l.movidas = datos.Tabla().NombreTabla(45000 + kNumeroAuditoriaPendiente);
    for (const TCampo& c : f->definicion.Campos)
        if (!c.EsClave)
            l.columnas << c.Nombre;
    return l;
}

QString citar(const QSqlDatabase& db, const QString& nombre) {
    return db.driver()->escapeIdentifier(nombre, QSqlDriver::TableName);
}

void ejecutar(QSqlQuery& q, const QVariantList& valores = {}) {
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), q.lastQuery(),
                          q.lastError().nativeErrorCode());
}

QSqlQuery preparada(const QString& conexion, const QString& texto) {
    QSqlQuery q(QSqlDatabase::database(conexion, false));
    if (!q.prepare(texto))
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), texto, q.lastError().nativeErrorCode());
    return q;
}

// Whether the connection's database holds the table. A table once seen is
// remembered for the connection's database.
bool hayTabla(const QString& conexion, const QString& nombre) {
    static QSet<QString> vistas;
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    const QString llave = conexion + '\n' + db.hostName() + '\n' + db.databaseName() + '\n' + nombre;
    if (vistas.contains(llave))
        return true;
    if (!TablasDeConexion(db).contains(nombre.toUpper()))
        return false;
    vistas.insert(llave);
    return true;
}

// Creates the table (an id and text columns) when the database lacks it.
// Outside any transaction of the connection: the servers commit their DDL.
void asegurarTabla(const QString& conexion, const QString& nombre, const QStringList& columnas) {
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    if (!hayTabla(conexion, nombre)) {
        QStringList def{"ID VARCHAR(60) NOT NULL PRIMARY KEY"};
        for (const QString& c : columnas)
            def << db.driver()->escapeIdentifier(c, QSqlDriver::FieldName) + " VARCHAR(120)";
        try {
            TTransaccion t(conexion);
            QSqlQuery q(db);
            if (!q.exec("CREATE TABLE " + citar(db, nombre) + " (" + def.join(", ") + ")"))
                throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), q.lastQuery());
            t.Confirmar();
        } catch (const TErrorDatos&) {
            // Another workstation may have created it meanwhile.
            if (!hayTabla(conexion, nombre))
                throw;
        }
    }
}

QString nombrePendiente(const TAplicacion& a) {
    // The set's code names its tables: never a separator or a quote in it.
    for (QChar c : a.FBDatos)
        if (!c.isLetterOrNumber())
            RechazarDatos(QString("El código de conjunto \"%1\" no es válido").arg(a.FBDatos));
    return a.FBDatos + QString::number(kNumeroAuditoriaPendiente);
}

struct TFilaPendiente {
    QString id;
    QVariantList valores;
};

} // namespace

TAuditoriaEnConjunto::TAuditoriaEnConjunto(TAccesoDatos& datos) : anterior_(activa()) {
    const TLugares l = lugares(datos);
    asegurarTabla(l.conjunto, l.pendiente, l.columnas);
    asegurarTabla(l.comun, l.movidas, {});
    activa() = this;
}

TAuditoriaEnConjunto::~TAuditoriaEnConjunto() { activa() = anterior_; }

bool ComunEnBaseAparte(TAccesoDatos& datos) {
    const TAplicacion* a = ObtenerAplicacion();
    if (!a || a->ConexionQBX.isEmpty() || a->ConexionPrincipal.isEmpty() || a->ConexionQBX == a->ConexionPrincipal ||
        !HayConexion(a->ConexionQBX) || !HayConexion(a->ConexionPrincipal) || datos.Tabla().ComunUnido())
        return false;
    QSqlDatabase comun = QSqlDatabase::database(a->ConexionQBX, false);
    QSqlDatabase set = QSqlDatabase::database(a->ConexionPrincipal, false);
    // Two SQLite files join one transaction by attaching the common one.
    return comun.isOpen() && set.isOpen() &&
           (DialectoDe(comun) != TDialecto::SQLite || DialectoDe(set) != TDialecto::SQLite);
}

void AnotarOperacion(TAccesoDatos& datos, const QStringList& campos, const QVariantList& valores) {
    if (!activa()) {
        // The running number is chosen and inserted in one step, chosen
        // again when another workstation took it: no row overwrites another.
        datos.AltaRegistroNumerado(kFicheroAuditoria, {}, campos, valores);
        return;
    }
    const TLugares l = lugares(datos);
    QSqlDatabase db = QSqlDatabase::database(l.conjunto, false);
    QStringList nombres{"ID"};
    QStringList marcas{"?"};
    // Ids sort as the rows were written; the random part keeps them unique.
    QVariantList bind{QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmsszzz") + '-' +
                      QUuid::createUuid().toString(QUuid::WithoutBraces)};
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (!l.columnas.contains(campos[i], Qt::CaseInsensitive))
            RechazarDatos(QString("El campo \"%1\" no existe en el fichero %2").arg(campos[i]).arg(kFicheroAuditoria));
        nombres << db.driver()->escapeIdentifier(campos[i], QSqlDriver::FieldName);
        marcas << "?";
        const QVariant v = valores.value(i);
        bind << (v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v.toString()));
    }
    QSqlQuery q = preparada(l.conjunto, "INSERT INTO " + citar(db, l.pendiente) + " (" + nombres.join(", ") +
                                            ") VALUES (" + marcas.join(", ") + ")");
    ejecutar(q, bind);
}

QString MoverAuditoriaPendiente(TAccesoDatos& datos) {
    try {
        if (!ComunEnBaseAparte(datos))
            return {};
        // A set that never kept a pending row has no table for them.
        const TAplicacion* a = ObtenerAplicacion();
        if (!hayTabla(a->ConexionPrincipal, nombrePendiente(*a)))
            return {};
        const TLugares l = lugares(datos);
        // Inside another transaction the rows wait for a later move.
        if (TransaccionActiva(l.conjunto) || TransaccionActiva(l.comun))
            return {};
        QSqlDatabase set = QSqlDatabase::database(l.conjunto, false);
        QSqlDatabase comun = QSqlDatabase::database(l.comun, false);
        QStringList columnas;
        for (const QString& c : l.columnas)
            columnas << set.driver()->escapeIdentifier(c, QSqlDriver::FieldName);
        QList<TFilaPendiente> filas;
        {
            QSqlQuery q = preparada(l.conjunto, "SELECT ID, " + columnas.join(", ") + " FROM " +
                                                    citar(set, l.pendiente) + " ORDER BY ID");
            ejecutar(q);
            while (q.next()) {
                TFilaPendiente f{q.value(0).toString().trimmed(), {}};
                for (int i = 0; i < l.columnas.size(); ++i)
                    f.valores << q.value(i + 1);
                filas << f;
            }
        }
        if (!filas.isEmpty())
            asegurarTabla(l.comun, l.movidas, {});
        const QString tablaSet = citar(set, l.pendiente);
        const QString tablaMovidas = citar(comun, l.movidas);
        for (const TFilaPendiente& f : filas) {
            TTransaccion s(l.conjunto);
            // The row is locked in the set until it is deleted: a move of
            // another workstation waits, then finds it gone.
            QSqlQuery bloqueo = preparada(l.conjunto, "UPDATE " + tablaSet + " SET ID = ID WHERE ID = ?");
            try {
                ejecutar(bloqueo, {f.id});
            } catch (const TErrorDatos& e) {
                if (EsConflictoMotor(e))
                    continue; // taken by another workstation's move
                throw;
            }
            if (bloqueo.numRowsAffected() == 0)
                continue;
            {
                TTransaccion c(l.comun);
                QSqlQuery ya = preparada(l.comun, "SELECT COUNT(*) FROM " + tablaMovidas + " WHERE ID = ?");
                ejecutar(ya, {f.id});
                // The id there: a move stopped after this commit wrote the
                // row already.
                if (!ya.next() || ya.value(0).toInt() == 0) {
                    ya.finish();
                    QSqlQuery marca = preparada(l.comun, "INSERT INTO " + tablaMovidas + " (ID) VALUES (?)");
                    ejecutar(marca, {f.id});
                    datos.AltaRegistroNumerado(kFicheroAuditoria, {}, l.columnas, f.valores);
                }
                ya.finish();
                c.Confirmar();
            }
            QSqlQuery borrar = preparada(l.conjunto, "DELETE FROM " + tablaSet + " WHERE ID = ?");
            ejecutar(borrar, {f.id});
            borrar.finish();
            bloqueo.finish();
            s.Confirmar();
            // The id has done its work once the row left the set.
            // (One left behind is harmless: no pending row has its id.)
            QSqlQuery olvidar(comun);
            if (olvidar.prepare("DELETE FROM " + tablaMovidas + " WHERE ID = ?")) {
                olvidar.addBindValue(f.id);
                olvidar.exec();
            }
        }
        return {};
    } catch (const TErrorDatos& e) {
        return e.mensaje();
    }
}
