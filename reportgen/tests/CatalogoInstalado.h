#pragma once
// The report generator over the installation as it ships: the product's
// file and field catalogues read from install/ (UTF-8 in the repository),
// and a throwaway set whose tables of the chosen files have the shipped
// columns, with the report definition files beside them.

#include "data/Ddl.h"
#include "opening/Catalogo.h"
#include "reportgen/tests/EntornoInformes.h"

#include <QFile>

namespace pruebas {

inline QStringList LineasInstaladas(const QString& relativa) {
    QFile f(QString(QBX_SOURCE_DIR) + "/install/" + relativa);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The product's catalogue as install/ ships it.
inline TCatalogoInforme CatalogoInstalado() {
    TCatalogoInforme c;
    for (const QString& l : LineasInstaladas("QBXIMP/FICHEROS/QBXIMP_F.QBX"))
        c.ficheros << LeerLineaFichero(l);
    for (const QString& l : LineasInstaladas("QBXIMP/FICHEROS/QBXIMP_C.QBX"))
        c.campos << LeerLineaCampo(l);
    return c;
}

// Opens the engine's set with the shipped tables of `ficheros` (1 holds
// companies 1 to 4) and the report definition files.
inline QString AbrirEntornoInstalado(TEntorno& e, const QString& temporales, const QList<int>& ficheros = {1, 200}) {
    if (QString err = e.Abrir(); !err.isEmpty())
        return err;
    const TCatalogoInforme cat = CatalogoInstalado();
    if (cat.campos.isEmpty())
        return "No se encuentra el catálogo instalado";
    TablaFicheros().CerrarTodos();
    {
        QSqlQuery q(e.db());
        for (int n : Catalogo().Numeros())
            q.exec("DROP TABLE \"001" + QString("%1").arg(n % 1000, 3, 10, QChar('0')) + "\"");
    }
    Catalogo().Vaciar();
    for (int n : ficheros) {
        Catalogo().AnadirFichero(n, false, cat.nombre(n));
        for (const TFilaCampo& c : cat.camposDe(n))
            Catalogo().AnadirCampo(n, c.CAM, c.TIP, LongitudDeTipo(c.TIP, c.LON), c.esClave(), c.NOM);
        CrearTabla(e.conexion(), Catalogo(), n);
    }
    if (QString err = PrepararFicherosInforme(e, temporales); !err.isEmpty())
        return err;
    auto& a = AccesoDatos();
    struct E {
        int cod;
        const char* nom;
        const char* nif;
        const char* pro;
    };
    for (E x : {E{1, "Alfa S.L.", "B11111111", "Sevilla"}, E{2, "Beta O'Neill", "B22222222", "Sevilla"},
                E{3, "Gamma S.A.", "A33333333", "Madrid"}, E{4, "Delta", "44444444A", "Madrid"}})
        if (!a.AltaRegistroValores(1, {x.cod}, {"COMPLE", "NIF", "PRO"}, {x.nom, x.nif, x.pro}))
            return "No se puede dar de alta la empresa";
    return {};
}

inline RDatosInforme DefinicionInstalada(const QString& cod) {
    RDatosInforme d;
    d.NombreAplicacion = "QBXIMP";
    d.NumeroInforme = cod;
    d.DSFicheros = CatalogoInstalado();
    return d;
}

// Companies: fiscal name, tax id and province, over the shipped catalogue.
// A list of the companies file without columns (portrait, letter size 3).
inline RDatosInforme DefinicionEmpresasSinColumnas(const QString& cod) {
    RDatosInforme d = DefinicionInstalada(cod);
    d.NombreInforme = "Empresas";
    d.FicheroInforme = 1;
    d.Propiedades.Titulo = "Empresas";
    d.Propiedades.Orientacion = 1;
    d.Propiedades.TamanoLetra = 3;
    AsignarTamanosInforme(d);
    return d;
}

inline RDatosInforme DefinicionEmpresasInstalada(const QString& cod) {
    RDatosInforme d = DefinicionEmpresasSinColumnas(cod);
    AnadirColumna(d, Columna(1, "COD", 2, 0, "Código"));
    AnadirColumna(d, Columna(1, "COMPLE", 1, 40, "Nombre fiscal"));
    AnadirColumna(d, Columna(1, "NIF", 16, 0, "N.I.F."));
    AnadirColumna(d, Columna(1, "PRO", 1, 30, "Provincia"));
    return d;
}

} // namespace pruebas
