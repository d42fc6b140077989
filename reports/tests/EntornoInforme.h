#pragma once
// A throwaway database set for the list tests: the program's catalogue as
// installed (install/QBXIMP/FICHEROS) on an SQLite set "001", with the
// companies table (file 1) created and filled.

#include "app/Aplicacion.h"
#include "app/Plantilla.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/Sentencias.h"
#include "opening/Catalogo.h"
#include "platform/Dialogos.h"
#include "platform/paginas/Paginas.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace pruebas {

// Every text of a list's pages, in the order laid out.
inline QStringList TextosDe(const platform::DocumentoPaginas& doc) {
    QStringList t;
    for (const platform::Pagina& p : doc.paginas)
        for (const platform::ElementoPagina& e : p.elementos)
            if (e.tipo == platform::ElementoPagina::Tipo::Texto)
                t << e.texto;
    return t;
}

// The installation template is written under raiz first (its catalogues
// become Windows-1252 files there).
inline void LlenarCatalogoInstalado(TCatalogo& cat, const QString& raiz) {
    const TResultadoPlantilla r = InstalarPlantilla(QString(QBX_SOURCE_DIR) + "/install", raiz);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    const TCatalogoProducto p = CargarCatalogo(raiz, "QBXIMP");
    cat.Vaciar();
    for (const TFilaFichero& f : p.ficheros) {
        cat.AnadirFichero(f.COD, f.esTemporal(), f.NOM);
        for (const TFilaCampo& c : p.camposDe(f.COD))
            cat.AnadirCampo(f.COD, c.CAM, c.TIP, c.LON, c.esClave(), c.NOM);
    }
}

struct Empresa {
    int cod;
    QString nif, nombre, poblacion, provincia;
};

class TEntornoInforme {
public:
    TEntornoInforme() {
        app = std::make_unique<TAplicacion>();
        app->FBDatos = "001";
        app->Moneda = MoEuros;
        app->RutaTemporales = dir.filePath("TEMP");
        app->Empresa = "ASESORES GARCÍA S.L.";
        app->Direccion = "C/ Mayor, 1";
        app->Poblacion = "28001 MADRID";
        app->Provincia = "MADRID";
        app->Cif = "B12345678";
        app->FechaListado = true;
        app->EfectoPijama = true;
        app->SombraListado = true;
        conexion = "informe_" + QString::number(++contador());
        app->ConexionPrincipal = conexion;
        const QString e = AbrirConexionSQLite(conexion, dir.filePath("001.sqlite"));
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        LlenarCatalogoInstalado(Catalogo(), dir.filePath("QBX"));
        if (!Catalogo().Definicion(1)) {
            ADD_FAILURE() << "the installed catalogue has no companies table";
            return;
        }
        QSqlDatabase db = QSqlDatabase::database(conexion);
        TFichero f = *Catalogo().Definicion(1);
        f.stNombre = "001001";
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(TextoCrearTabla(db.driver(), DialectoDe(db), f)));
        anterior = platform::instalarDialogos(&dialogos);
    }
    ~TEntornoInforme() {
        platform::instalarDialogos(anterior);
        TablaFicheros().CerrarTodos();
        app.reset();
        CerrarConexion(conexion);
    }
    void Anadir(const Empresa& e) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {e.cod}, {"NIF", "COMPLE", "POB", "PRO"},
                                        {e.nif, e.nombre, e.poblacion, e.provincia}));
    }

    QTemporaryDir dir;
    std::unique_ptr<TAplicacion> app;
    QString conexion;
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;

private:
    static int& contador() {
        static int n = 0;
        return n;
    }
};

} // namespace pruebas
