#pragma once
// A throwaway set (SQLite or Firebird) with companies (1), their returns (5,
// EMP related to the companies) and return lines (8, a detail of 5), the
// report definition files 45021 to 45025 on the same database, and a small
// set of rows. The report catalogue is built from the same definitions.

#include "data/tests/Motores.h"
#include "reportgen/AlmacenInformes.h"
#include "reportgen/DatosInforme.h"
#include "reportgen/FuncionesGeneradorInformes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "platform/Dialogos.h"
#include "reportgen/EjecucionInforme.h"

namespace pruebas {

inline void AnadirFicherosInforme(TCatalogo& c) {
    c.AnadirFichero(45021, false, "Informes generados");
    for (auto [n, t, l, k] : std::initializer_list<std::tuple<const char*, int, int, bool>>{
             {"APL", 1, 6, true}, {"COD", 1, 10, true}, {"FIC", 2, 0, false}, {"NOM", 1, 60, false},
             {"TIT", 1, 100, false}, {"ORI", 2, 0, false}, {"LET", 2, 0, false}, {"INTER", 2, 0, false}})
        c.AnadirCampo(45021, n, t, l, k);
    c.AnadirFichero(45022, false, "Columnas de informes");
    for (auto [n, t, l, k] : std::initializer_list<std::tuple<const char*, int, int, bool>>{
             {"APL", 1, 6, true}, {"COD", 1, 10, true}, {"COL", 2, 0, true}, {"TIPDAT", 2, 0, false},
             {"FIC", 2, 0, false}, {"CAM", 1, 6, false}, {"TIP", 2, 0, false}, {"NOM", 1, 60, false},
             {"TIT", 1, 60, false}, {"TAM", 2, 0, false}, {"POS", 2, 0, false}, {"ORDEN", 2, 0, false},
             {"OPE", 2, 0, false}, {"FICSEL", 2, 0, false}, {"LON", 2, 0, false}, {"G1", 5, 1, false},
             {"G2", 5, 1, false}, {"G3", 5, 1, false}, {"G4", 5, 1, false}, {"T0", 5, 1, false},
             {"T1", 5, 1, false}, {"T2", 5, 1, false}, {"T3", 5, 1, false}, {"T4", 5, 1, false},
             {"TXTOP", 1, 250, false}, {"ID", 2, 0, false}, {"CADFIC", 1, 250, false}})
        c.AnadirCampo(45022, n, t, l, k);
    c.AnadirFichero(45023, false, "Filtros de informes");
    for (auto [n, t, l, k] : std::initializer_list<std::tuple<const char*, int, int, bool>>{
             {"APL", 1, 6, true}, {"COD", 1, 10, true}, {"COL", 2, 0, true}, {"LIN", 2, 0, true},
             {"TXT", 1, 250, false}})
        c.AnadirCampo(45023, n, t, l, k);
    c.AnadirFichero(45024, false, "Campos de filtros de informes");
    for (auto [n, t, l, k] : std::initializer_list<std::tuple<const char*, int, int, bool>>{
             {"APL", 1, 6, true}, {"COD", 1, 10, true}, {"COL", 2, 0, true}, {"LIN", 2, 0, true},
             {"LIN2", 2, 0, true}, {"TXT", 1, 250, false}, {"CAM", 1, 6, false}, {"FIC", 2, 0, false},
             {"CADFIC", 1, 250, false}})
        c.AnadirCampo(45024, n, t, l, k);
    c.AnadirFichero(45025, false, "Operaciones de informes");
    for (auto [n, t, l, k] : std::initializer_list<std::tuple<const char*, int, int, bool>>{
             {"APL", 1, 6, true}, {"COD", 1, 10, true}, {"COL", 2, 0, true}, {"LIN", 2, 0, true},
             {"TXT", 1, 250, false}, {"ID", 2, 0, false}})
        c.AnadirCampo(45025, n, t, l, k);
}

// The report catalogue of the test files: every field described by its
// name, 5.EMP related to the companies, 8 a detail of 5.
inline TCatalogoInforme CatalogoPruebas() {
    TCatalogoInforme r;
    for (int n : {1, 5, 8}) {
        TFilaFichero f;
        f.COD = n;
        f.NOM = Catalogo().Descripcion(n);
        f.VIS = "*";
        if (n == 8) {
            f.DET = "*";
            f.FICMAE = 5;
        }
        r.ficheros << f;
        for (TFilaCampo c : FilasDe(*Catalogo().Definicion(n))) {
            c.BUS = c.CAM.left(1) + c.CAM.mid(1).toLower();
            if (n == 5 && c.CAM == "EMP") {
                c.REL = "*";
                c.FICENL = 1;
            }
            r.campos << c;
        }
    }
    return r;
}

// The installation's list template copied under a test's root.
inline bool CopiarPlantillaListados(const QString& raiz) {
    const QString fichero = "/QBXUTIL/FICHEROS/Informe_0.fr3";
    QDir().mkpath(raiz + "/QBXUTIL/FICHEROS");
    QFile::remove(raiz + fichero);
    return QFile::copy(QString(QBX_SOURCE_DIR) + "/install" + fichero, raiz + fichero);
}

// The report files on the set's connection and the application's folders:
// a root of the test's own with the list template of the installation (the
// sources' tree is never written by a test).
inline QString PrepararFicherosInforme(TEntorno& e, const QString& temporales) {
    AnadirFicherosInforme(Catalogo());
    TablaFicheros().CerrarTodos();
    for (int n = 45021; n <= 45025; ++n)
        CrearTabla(e.conexion(), Catalogo(), n, "QBX");
    e.app().ConexionQBX = e.conexion();
    e.app().RutaTemporales = temporales;
    if (!CopiarPlantillaListados(temporales + "/raiz"))
        return "No se puede copiar la plantilla de listados";
    e.app().DiscoPrograma = temporales;
    e.app().RutaRaiz = "/raiz";
    return {};
}

// Opens the engine's set with the report files and the sample rows.
inline QString AbrirEntornoInformes(TEntorno& e, const QString& temporales) {
    if (QString err = e.Abrir(); !err.isEmpty())
        return err;
    if (QString err = PrepararFicherosInforme(e, temporales); !err.isEmpty())
        return err;
    auto& a = AccesoDatos();
    for (auto [emp, nom] : std::initializer_list<std::pair<int, const char*>>{
             {1, "Alfa S.L."}, {2, "Beta O'Neill"}, {3, "Gamma"}, {4, "Delta"}})
        a.AltaRegistroValores(1, {emp}, {"NOM", "NIF", "COMPLE"},
                              {nom, QString("B%1").arg(emp), emp <= 2 ? "Sevilla" : "Madrid"});
    struct M {
        int ano, emp;
        const char* per;
        double imp;
    };
    for (M m : {M{2024, 1, "1T", 100}, M{2024, 1, "2T", 50.5}, M{2024, 2, "1T", 10}, M{2023, 4, "4T", 7}})
        a.AltaRegistroValores(5, {m.ano, m.emp, m.per}, {"NOM", "IMP", "FEC"}, {"x", m.imp, 20240115});
    return {};
}

inline RDatosInforme DefinicionVacia(const QString& cod) {
    RDatosInforme d;
    d.NombreAplicacion = "QBXIMP";
    d.NumeroInforme = cod;
    d.DSFicheros = CatalogoPruebas();
    return d;
}

inline RCampos Columna(int fic, const QString& cam, int tip, int lon, const QString& titulo) {
    RCampos c;
    c.TipoDato = 1;
    c.Fichero = fic;
    c.Campo = cam;
    c.TipoCampo = tip;
    c.Longitud = lon;
    c.Titulo = titulo;
    c.TxtCampo = titulo;
    return c;
}

// Companies with their province as group level 1 and their name as level 2,
// the sum and the count of their returns, twice the sum, a grand total and a
// filter leaving out Delta.
inline RDatosInforme DefinicionEmpresas(const QString& cod) {
    RDatosInforme d = DefinicionVacia(cod);
    d.NombreInforme = "Empresas y modelos";
    d.FicheroInforme = 1;
    d.Propiedades.Titulo = "Empresas y modelos";
    d.Propiedades.Orientacion = 1;
    d.Propiedades.TamanoLetra = 3;
    AsignarTamanosInforme(d);
    RCampos prov = Columna(1, "COMPLE", 1, 30, "Provincia");
    prov.Grupo[1] = "*";
    prov.Orden = 1;
    AnadirColumna(d, prov);
    RCampos nom = Columna(1, "NOM", 1, 40, "Nombre");
    nom.Grupo[2] = "*";
    nom.Orden = 2;
    AnadirColumna(d, nom);
    AnadirColumna(d, Columna(1, "EMP", 2, 0, "Código"));
    RCampos suma = Columna(5, "IMP", 14, 0, "Importe");
    suma.TipoDato = 2;
    suma.Operacion = 1;
    suma.FicheroSeleccion = 5;
    suma.Total = {"*", "*", "*", "", ""};
    suma.Filtros << RFiltro{"{Ano} >= 2024", false, {RCamposFiltro{"Ano", "ANO", 5, {}}}};
    AnadirColumna(d, suma);
    RCampos cuenta = Columna(5, "ANO", 2, 0, "Modelos");
    cuenta.TipoDato = 2;
    cuenta.Operacion = 2;
    cuenta.FicheroSeleccion = 5;
    AnadirColumna(d, cuenta);
    RCampos doble = Columna(0, "", 14, 0, "Doble");
    doble.TipoDato = 3;
    doble.TextoOpCampos = "{Importe} * 2";
    doble.DetalleIDOperacion << RIDOperacion{"Importe", 4};
    AnadirColumna(d, doble);
    RFiltro f{"{Nombre} <> \"Delta\"", false, {RCamposFiltro{"Nombre", "NOM", 1, {}}}};
    AnadirFiltro(d, f);
    return d;
}

// A test on the SQLite test set with scripted dialogs; the report work
// file goes with it.
class EntornoVentanasInformes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AbrirEntornoInformes(entorno, temporales.path()).isEmpty()); }
    void TearDown() override {
        BorrarTemporalesInforme();
        entorno.Cerrar();
    }
    TEntorno entorno{11};
    QTemporaryDir temporales;
    platform::DialogosGuion dialogos;
};

} // namespace pruebas
