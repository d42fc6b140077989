#pragma once
// What the benchmarks over one fresh SQLite database share: the program's
// state for company "001" in euros with its main connection open on a file in
// a temporary folder, the creation of a file's table, and the time in ms.

#include "app/Aplicacion.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/Sentencias.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace bench {

inline double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Creates the table of `f` in `db`; a benchmark cannot go on without it.
inline void CrearTabla(QSqlDatabase& db, const TFichero& f) {
    QSqlQuery q(db);
    if (!q.exec(TextoCrearTabla(db.driver(), DialectoDe(db), f))) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        std::exit(1);
    }
}

// The main connection `conexion` on "001.sqlite" in a temporary folder, for
// as long as the object lives; the files and the connection close with it.
class TBancoSqlite {
public:
    explicit TBancoSqlite(const QString& conexion) : conexion_(conexion) {
        app_.FBDatos = "001";
        app_.Moneda = MoEuros;
        app_.ConexionPrincipal = conexion;
        if (const QString e = AbrirConexionSQLite(conexion, dir_.filePath("001.sqlite")); !e.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(e));
            std::exit(1);
        }
    }
    ~TBancoSqlite() {
        TablaFicheros().CerrarTodos();
        CerrarConexion(conexion_);
    }
    TBancoSqlite(const TBancoSqlite&) = delete;
    TBancoSqlite& operator=(const TBancoSqlite&) = delete;

    QSqlDatabase Base() const { return QSqlDatabase::database(conexion_); }

private:
    QString conexion_;
    QTemporaryDir dir_;
    TAplicacion app_;
};

} // namespace bench
