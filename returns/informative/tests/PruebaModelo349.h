#pragma once
// What the tests of return 349 share: those of the 347 (the companies,
// company 12 as the active company, the agency folder) with the tables of
// the 349 (master and lines), and stored declarations and lines.

#include "returns/informative/NucleoModelo349.h"

#include "returns/informative/tests/PruebaModelo347.h"

namespace pruebas {

inline constexpr int kEmpresa349 = kEmpresa347;

template <typename M> class TPrueba349 : public TPrueba347<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPrueba347<M>::SetUp());
        for (int f : {kFicheroMaestro349, kFicheroLineas349})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
        ASSERT_EQ(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {kEmpresa349}, {"NOM", "PERFIS"},
                                                         {"TALLERES UNO SL", ""}),
                  1);
    }
    static void Declaracion(int ano, int per, int tipo = 1) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroMaestro349, {ano, tipo, kEmpresa349, per}, {"FECEMI"},
                                                      {ano * 10000 + 101}));
    }
    // A stored line: country, NIF, name, base, key; then any other fields.
    static void Operador(int ano, int per, int lin, const QString& pais, const QString& nif, const QString& nom,
                         double base, int clave, const QStringList& campos = {}, const QVariantList& valores = {}) {
        QStringList c{"CODPAS", "NIF", "NOM", "BASIMP", "CLA"};
        QVariantList v{pais, nif, nom, base, clave};
        c << campos;
        v << valores;
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroLineas349, {ano, 1, kEmpresa349, per, lin}, c, v));
    }
    // The stored lines of the exercise as "LIN|NIF".
    QStringList Lineas349(int ano) {
        QStringList filas;
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec("SELECT \"LIN\", \"NIF\" FROM \"001093\" WHERE \"ANO\" = " + QString::number(ano) +
                           " ORDER BY \"LIN\""));
        while (q.next())
            filas << q.value(0).toString() + "|" + q.value(1).toString().trimmed();
        return filas;
    }
};

} // namespace pruebas
