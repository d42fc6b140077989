/*
 * Copies the stored tables of the open product catalogue into a new SQLite file. The field type
 * codes drive both steps: they decide the columns of each CREATE TABLE and, through the same
 * classes, how each value read from a cursor is bound to the INSERT. Tables are handled one after
 * another, each with its own transaction for the rows. The first failure stops the run and deletes
 * the file, so a partial export is never left behind.
 */
#include "services/ExportacionSQLite.h"

#include "services/CopiasSeguridad.h"

#include "app/Aplicacion.h"
#include "data/Acceso.h"
#include "data/Cursor.h"
#include "data/FilaCampo.h"
#include "opening/Chequeo.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <exception>

namespace {

// How a field's values are bound when rows are copied. Ninguna keeps a field out of the INSERT,
// though it may still have a column.
enum class TClase { Texto, Entero, Real, Memo, Ninguna };

TClase clase(int tip) {
    switch (tip) {
    case 1:
    case 5:
    case 7:
        return TClase::Texto;
    case 2:
    case 4:
    case 6:
    case 8:
    case 9:
    case 10:
        return TClase::Entero;
    case 3:
    case 13:
    case 14:
    case 15:
    case 17:
        return TClase::Real;
    case 11:
        return TClase::Memo;
    default:
        return TClase::Ninguna; // 12 (BLOB, left empty) and codes without a type
    }
}

// Quotes an SQL identifier, doubling quotes inside it: a"b becomes "a""b".
QString comillas(const QString& n) { return "\"" + QString(n).replace('"', "\"\"") + "\""; }

} // namespace

// Text and memo codes are settled here because their SQL types differ within one class; only the
// numeric codes fall through to clase(). Code 1 with length 40 gives VARCHAR(40), while codes 5
// and 7 ignore the length.
QString TipoColumnaExportacion(int tip, int lon) {
    switch (tip) {
    case 1:
        return QString("VARCHAR(%1)").arg(lon);
    case 5:
        return "VARCHAR(1)";
    case 7:
        return "VARCHAR(6)";
    case 11:
        return "TEXT";
    case 12:
        return "BLOB";
    default:
        break;
    }
    switch (clase(tip)) {
    case TClase::Entero:
        return "INTEGER";
    case TClase::Real:
        return "DECIMAL(15,4)";
    default:
        return {};
    }
}

// Puts the table name in as given, so the caller must quote it beforehand. A key field A of type 1
// and length 3 followed by a plain field B of type 2 gives (A VARCHAR(3) NOT NULL, B INTEGER,
// PRIMARY KEY (A)).
QString SentenciaTablaExportacion(const QString& tabla, const QList<TFilaCampo>& campos) {
    QStringList columnas, claves;
    for (const TFilaCampo& c : campos) {
        const QString tipo = TipoColumnaExportacion(c.TIP, c.LON);
        if (tipo.isEmpty())
            continue;
        columnas << c.CAM + " " + tipo + (c.esClave() ? " NOT NULL" : "");
        if (c.esClave())
            claves << c.CAM;
    }
    return "CREATE TABLE " + tabla + " (" + columnas.join(", ") +
           (claves.isEmpty() ? QString() : ", PRIMARY KEY (" + claves.join(", ") + ")") + ")";
}

QString NombreExportacion(const TAplicacion& a, const QDate& dia) {
    return App3(a.FAplicacion) + "_" + a.FBDatos + "_" + dia.toString("ddMMyyyy");
}

bool ExportarSQLite(const TAplicacion& a, const QString& ruta, const std::function<void(const QString&)>& progreso,
                    int* fichero, QString* error) {
    QFile::remove(ruta);
    const QString conexion = "exportacion-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool fallo = false;
    {
        // This inner block exists so that the handle and its queries are destroyed before
        // removeDatabase, which Qt requires. The random connection name keeps the export apart
        // from other open connections.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", conexion);
        db.setDatabaseName(ruta);
        // Records the failure and sets the flag that the loops test; it does not leave the
        // function, so callers must still break or let the loop condition end the work.
        auto fallar = [&](int cod, const QString& texto) {
            if (fichero)
                *fichero = cod;
            if (error)
                *error = texto;
            fallo = true;
        };
        // File number 0 marks a failure that belongs to no table. The table loop is then skipped,
        // as fallo is already set.
        if (!db.open())
            fallar(0, db.lastError().text());
        const TCatalogoProducto& cat = CatalogosAbiertos().producto;
        QList<const TFilaFichero*> ficheros;
        for (const TFilaFichero& f : cat.ficheros)
            if (f.esAlmacenada())
                ficheros << &f;
        for (int i = 0; !fallo && i < ficheros.size(); ++i) {
            const int cod = ficheros[i]->COD;
            const QString n = QString::number(ficheros.size());
            if (progreso)
                progreso("Creando Fichero " + QString::number(i + 1) + " de " + n);
            const QList<TFilaCampo> campos = cat.camposDe(cod);
            // The number is padded to three digits: set AB and file 7 give AB007.
            const QString tabla = a.FBDatos + QString::number(cod).rightJustified(3, '0');
            QSqlQuery q(db);
            if (!q.exec(SentenciaTablaExportacion(comillas(tabla), campos))) {
                fallar(cod, q.lastError().text());
                break;
            }
            // The three lists grow together, so position k means the same field in the column
            // names, the placeholders and the bound values.
            QList<TFilaCampo> copiados;
            QStringList nombres, marcas;
            for (const TFilaCampo& c : campos)
                if (clase(c.TIP) != TClase::Ninguna) {
                    copiados << c;
                    nombres << c.CAM;
                    marcas << "?";
                }
            // A table whose fields all lack a copyable class is still created, but stays empty.
            if (copiados.isEmpty())
                continue;
            try {
                std::unique_ptr<TCursor> origen = AbrirCursor(cod, QString(), "*", 0);
                if (!origen) {
                    fallar(cod, "El fichero no se puede leer");
                    break;
                }
                // One transaction per table spares SQLite a commit for each row.
                db.transaction();
                QSqlQuery ins(db);
                ins.prepare("INSERT INTO " + comillas(tabla) + " (" + nombres.join(", ") + ") VALUES (" +
                            marcas.join(", ") + ")");
                int r = 0;
                while (!fallo && origen->next()) {
                    // Progress is reported once every 500 rows, and rows are counted only when
                    // there is a callback.
                    if (progreso && (++r % 500) == 0)
                        progreso(QString("Copiando datos fichero %1 de %2 (%3)").arg(i + 1).arg(n).arg(r));
                    for (int k = 0; k < copiados.size(); ++k) {
                        // Values are fetched by field name, so the column order of the cursor does
                        // not matter.
                        const QVariant v = origen->value(copiados[k].CAM);
                        switch (clase(copiados[k].TIP)) {
                        case TClase::Entero:
                            // Nulls are bound as NULL instead of turning into 0 or an empty text,
                            // here and in the other classes.
                            ins.bindValue(k, v.isNull() ? QVariant() : QVariant(v.toLongLong()));
                            break;
                        // The trip through text drops binary noise: 0.30000000000000004 is stored
                        // as 0.3.
                        case TClase::Real:
                            // At most 12 significant digits, as the source's
                            // general number format gives them.
                            ins.bindValue(k, v.isNull() ? QVariant()
                                                        : QVariant(QString::number(v.toDouble(), 'g', 12).toDouble()));
                            break;
                        default:
                            ins.bindValue(k, v.isNull() ? QVariant() : QVariant(v.toString()));
                            break;
                        }
                    }
                    if (!ins.exec())
                        fallar(cod, ins.lastError().text());
                }
                // The source is closed before the outcome is settled. A failed insert has ended
                // the row loop, and its rows are rolled back here.
                CerrarConsulta(origen);
                if (fallo)
                    db.rollback();
                else if (!db.commit())
                    fallar(cod, db.lastError().text());
            } catch (const std::exception& e) {
                db.rollback();
                fallar(cod, QString::fromUtf8(e.what()));
            }
        }
        db.close();
    }
    // Must stay outside the block above, once no handle uses the connection.
    QSqlDatabase::removeDatabase(conexion);
    if (fallo)
        QFile::remove(ruta);
    return fallo;
}
