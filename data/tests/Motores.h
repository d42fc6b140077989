#pragma once
// A throwaway database set on each database kind, with a small catalogue:
//   1  companies       EMP int key, NOM text 40, NIF dni, COMPLE text 30
//   5  returns         ANO int, EMP int, PER text 2 (keys), NOM text 40,
//                      IMP amount, FEC date, ACT flag, OBS memo
//   6  text-numbered   COD text 12 key, NOM text 20
//   7  log-like        NUM int key, TXT text 20
//   8  detail lines    ANO int, EMP int, LIN int (keys), IMP amount
//   9  real-numbered   NUM long number (real) key, TXT text 20
// Tables are named "001" + 3 digits (they begin with digits).

#include "app/Aplicacion.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/TablaFicheros.h"
#include "data/Conexion.h"
#include "data/Sentencias.h"
#include "data/Esquema.h"
#include "platform/Cp1252.h"
#include "platform/testsupport/Firebird.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace pruebas {

// Key values or field values joined by the separator, as the text forms take them.
inline QString J(const QStringList& items) { return items.join(platform::kSeparador); }

inline void LlenarCatalogo(TCatalogo& c, bool temporal) {
    c.Vaciar();
    c.AnadirFichero(1, temporal, "Empresas");
    c.AnadirCampo(1, "EMP", 2, 0, true);
    c.AnadirCampo(1, "NOM", 1, 40, false);
    c.AnadirCampo(1, "NIF", 16, 14, false);
    c.AnadirCampo(1, "COMPLE", 1, 30, false);
    c.AnadirFichero(5, temporal, "Modelos");
    c.AnadirCampo(5, "ANO", 2, 0, true);
    c.AnadirCampo(5, "EMP", 2, 0, true);
    c.AnadirCampo(5, "PER", 1, 2, true);
    c.AnadirCampo(5, "NOM", 1, 40, false);
    c.AnadirCampo(5, "IMP", 14, 0, false);
    c.AnadirCampo(5, "FEC", 4, 0, false);
    c.AnadirCampo(5, "ACT", 5, 1, false);
    c.AnadirCampo(5, "OBS", 11, 0, false);
    c.AnadirFichero(6, temporal, "Numerado por texto");
    c.AnadirCampo(6, "COD", 1, 12, true);
    c.AnadirCampo(6, "NOM", 1, 20, false);
    c.AnadirFichero(7, temporal, "Registro");
    c.AnadirCampo(7, "NUM", 2, 0, true);
    c.AnadirCampo(7, "TXT", 1, 20, false);
    c.AnadirFichero(8, temporal, "Lineas");
    c.AnadirCampo(8, "ANO", 2, 0, true);
    c.AnadirCampo(8, "EMP", 2, 0, true);
    c.AnadirCampo(8, "LIN", 2, 0, true);
    c.AnadirCampo(8, "IMP", 14, 0, false);
    c.AnadirFichero(9, temporal, "Numerado real");
    c.AnadirCampo(9, "NUM", 13, 0, true);
    c.AnadirCampo(9, "TXT", 1, 20, false);
}

// The field rows of the catalogue file the definition came from.
inline QList<TFilaCampo> FilasDe(const TFichero& f) {
    QList<TFilaCampo> filas;
    for (const TCampo& c : f.Campos) {
        TFilaCampo r;
        r.FIC = f.stNumero;
        r.ORD = c.Posicion;
        r.CAM = c.Nombre;
        r.TIP = int(c.TipoCampo);
        r.LON = c.Tamano;
        r.CLA = c.EsClave ? "*" : "";
        filas << r;
    }
    return filas;
}

// Creates the table of file n of the catalogue on the connection (named
// prefijo + the file's last three digits) the way the program does: with the
// open sequence's DDL from the file's catalogue rows. Callers that go on
// after it wrap it in ASSERT_NO_FATAL_FAILURE.
inline void CrearTabla(const QString& conexion, const TCatalogo& c, int n,
                       const QString& prefijo = "001") {
    const QString nombre = prefijo + QString("%1").arg(n % 1000, 3, 10, QChar('0'));
    try {
        ::CrearTabla(conexion, nombre, FilasDe(*c.Definicion(n)));
    } catch (const TErrorDatos& e) {
        FAIL() << nombre.toStdString() << ": " << e.what();
    }
}

// Creates every table of the catalogue on the connection.
inline void CrearTablas(const QString& conexion, const TCatalogo& c, const QString& prefijo) {
    for (int n : c.Numeros())
        ASSERT_NO_FATAL_FAILURE(CrearTabla(conexion, c, n, prefijo));
}

// One engine under test: kind 11 (the set's SQLite database), 10 (working
// tables) or 12 (Firebird).
class TEntorno {
public:
    explicit TEntorno(int tipo) : tipo_(tipo) {}
    ~TEntorno() { Cerrar(); }

    // Returns an empty text or why it could not start.
    QString Abrir() {
        app_ = std::make_unique<TAplicacion>();
        app_->FBDatos = "001";
        app_->Moneda = MoEuros;
        app_->NumeroUsuario = 0;
        const QString sufijo = QString::number(++contador());
        switch (tipo_) {
        case 11:
            conexion_ = "prueba_set_" + sufijo;
            app_->TipoBD = kTipoBDEscritorio;
            app_->ConexionPrincipal = conexion_;
            if (auto e = AbrirConexionSQLite(conexion_, dir_.filePath("001.sqlite")); !e.isEmpty())
                return e;
            break;
        case 10:
            conexion_ = "prueba_tmp_" + sufijo;
            app_->TipoBD = kTipoBDEscritorio;
            app_->ConexionTemporales = conexion_;
            if (auto e = AbrirConexionSQLite(conexion_, dir_.filePath("001.sdb")); !e.isEmpty())
                return e;
            break;
        case 12: {
            if (!servidorFirebird().valido)
                return "Firebird is required: run the tests through scripts/test";
            conexion_ = "prueba_fb_" + sufijo;
            fb_ = baseNuevaFirebird("data");
            app_->TipoBD = kTipoBDFirebird;
            app_->ConexionPrincipal = conexion_;
            if (auto e = AbrirConexionFirebird(conexion_, fb_, true); !e.isEmpty())
                return e;
            break;
        }
        }
        LlenarCatalogo(Catalogo(), tipo_ == 10);
        CrearTablas(conexion_, Catalogo(), "001");
        return {};
    }

    void Cerrar() {
        if (!app_)
            return;
        TablaFicheros().CerrarTodos();
        app_.reset();
        CerrarConexion(conexion_);
        if (tipo_ == 12)
            platform::borrarBaseFirebird(fb_);
    }

    int tipo() const { return tipo_; }
    const QString& conexion() const { return conexion_; }
    QSqlDatabase db() const { return QSqlDatabase::database(conexion_); }
    TAplicacion& app() { return *app_; }
    QString ruta(const QString& nombre) const { return dir_.filePath(nombre); }
    const platform::ConexionFirebird& firebird() const { return fb_; }

    int Contar(const QString& tabla) const {
        QSqlQuery q(db());
        q.exec("SELECT COUNT(*) FROM \"" + tabla + "\"");
        return q.next() ? q.value(0).toInt() : -1;
    }

private:
    static int& contador() {
        static int n = 0;
        return n;
    }
    int tipo_;
    QTemporaryDir dir_;
    QString conexion_;
    platform::ConexionFirebird fb_;
    std::unique_ptr<TAplicacion> app_;
};

// A second workstation: its own application data, table of open files and
// connection to the same database.
struct TSegundoPuesto {
    TSegundoPuesto(TEntorno& e, const QString& conexion) : tabla(&app, &Catalogo()), acceso(tabla) {
        app.FBDatos = "001";
        app.TipoBD = e.app().TipoBD;
        app.ConexionPrincipal = conexion;
    }
    ~TSegundoPuesto() { tabla.CerrarTodos(); }
    TAplicacion app;
    TTablaFicheros tabla;
    TAccesoDatos acceso;
};

template <int N> struct Motor {
    static constexpr int tipo = N;
};
using MotorSet = Motor<11>;
using MotorTemporal = Motor<10>;
using MotorFirebird = Motor<12>;

// The engine lists of the typed suites and their names in the test names.
using MotoresTodos = ::testing::Types<MotorSet, MotorTemporal, MotorFirebird>;
using MotoresSetYFirebird = ::testing::Types<MotorSet, MotorFirebird>;
class NombresMotores {
public:
    template <typename T> static std::string GetName(int) {
        return T::tipo == 11 ? "Set" : T::tipo == 10 ? "Temporal" : "Firebird";
    }
};

// A typed suite over the engines: each test runs on a fresh set of engine
// M (Firebird is required, never skipped). A suite that adds set-up calls
// ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp()) first.
template <typename M> class TPruebaMotor : public ::testing::Test {
protected:
    void SetUp() override {
        if (M::tipo == 12)
            QBX_REQUIERE_FIREBIRD();
        const QString e = entorno.Abrir();
        ASSERT_TRUE(e.isEmpty()) << e.toStdString();
    }
    void TearDown() override { entorno.Cerrar(); }

    // A field of the file's current record, which must be there.
    QVariant Leer(int fichero, const QString& campo) {
        QVariant v;
        EXPECT_TRUE(LeerCampo(fichero, campo, v)) << campo.toStdString();
        return v;
    }

    TEntorno entorno{M::tipo};
};

} // namespace pruebas
