// A table of the 349 lines made with the older layout (base IMP, country
// PAI, the key a letter) taken to the catalogue's layout by the structure
// check, on the set's SQLite database and on Firebird: the old columns are
// renamed first, so every line keeps its base and country and its key
// becomes its code; a table already in the new layout is left alone.

#include "opening/CamposRenombrados.h"
#include "opening/tests/ConjuntoConversiones.h"

#include "data/tests/Motores.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace pruebas;

namespace {

template <typename M> class CamposRenombrados : public TPruebaMotor<M> {
protected:
    // The installed rows of file 93 and its older layout: IMP, PAI and a
    // one-letter CLA in place of BASIMP, CODPAS and the code, no
    // rectification fields.
    static QList<TFilaCampo> Actuales() { return CrearTemporalCampos(LineasInstaladas("QBXIMP_C.QBX"), 93); }
    static QList<TFilaCampo> Antiguos() {
        QList<TFilaCampo> r;
        for (TFilaCampo f : Actuales()) {
            if (f.CAM == "BASIMP")
                f.CAM = "IMP";
            else if (f.CAM == "CODPAS")
                f.CAM = "PAI";
            else if (f.CAM == "CLA")
                f.TIP = 1, f.LON = 1;
            else if (QStringList{"RECANT", "EJEDE", "PERDE", "BIDEC"}.contains(f.CAM))
                continue;
            r << f;
        }
        return r;
    }
    QSqlDatabase db() { return QSqlDatabase::database(this->entorno.conexion()); }
    TTablaExistente Tabla() { return LeerTablas(this->entorno.conexion()).value("001093"); }
    void Crear(const QList<TFilaCampo>& campos) {
        QSqlQuery q(db());
        if (db().tables().contains("001093"))
            ASSERT_TRUE(q.exec("DROP TABLE \"001093\""));
        ASSERT_NO_THROW(::CrearTabla(this->entorno.conexion(), "001093", campos));
    }
    void Linea(int lin, const QString& nif, double imp, const QString& pai, const QString& cla) {
        QSqlQuery q(db());
        ASSERT_TRUE(q.prepare("INSERT INTO \"001093\" (\"ANO\", \"TIP\", \"EMP\", \"PER\", \"LIN\", \"NIF\", \"IMP\", "
                              "\"PAI\", \"CLA\") VALUES (2010, 1, 3, 2, ?, ?, ?, ?, ?)"));
        q.addBindValue(lin);
        q.addBindValue(nif);
        q.addBindValue(imp);
        q.addBindValue(pai);
        q.addBindValue(cla);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // The check's own steps for the table: the renames, then the migration.
    void Chequear() {
        const TTablaExistente t = RenombrarCamposAntiguos(this->entorno.conexion(), 93, Tabla());
        const TResultadoMigracion r =
            MigrarTabla(this->entorno.conexion(), t, Actuales(), CompararEstructura(Actuales(), t));
        ASSERT_FALSE(r.rechazada) << r.mensaje.toStdString();
    }
    QStringList Filas() {
        QStringList l;
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec("SELECT \"LIN\", \"NIF\", \"BASIMP\", \"CODPAS\", \"CLA\" FROM \"001093\" ORDER BY \"LIN\""))
            << q.lastError().text().toStdString();
        while (q.next())
            l << QStringList{q.value(0).toString(), q.value(1).toString().trimmed(),
                             QString::number(q.value(2).toDouble()), q.value(3).toString().trimmed(),
                             QString::number(q.value(4).toInt())}
                     .join('|');
        return l;
    }
};

TYPED_TEST_SUITE(CamposRenombrados, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(CamposRenombrados, TheOldLinesKeepTheirBaseCountryAndKey) {
    ASSERT_NO_FATAL_FAILURE(this->Crear(this->Antiguos()));
    ASSERT_NO_FATAL_FAILURE(this->Linea(1, "FR12345678901", 500.25, "FR", "A"));
    ASSERT_NO_FATAL_FAILURE(this->Linea(2, "DE123456789", 10, "DE", "e"));
    ASSERT_NO_FATAL_FAILURE(this->Linea(3, "IT12345678901", 7.5, "IT", "H"));
    ASSERT_NO_FATAL_FAILURE(this->Linea(4, "PT123456789", 1, "PT", ""));
    ASSERT_TRUE(HayCamposAntiguos(93, this->Tabla()));
    ASSERT_NO_FATAL_FAILURE(this->Chequear());
    EXPECT_EQ(this->Filas(), (QStringList{"1|FR12345678901|500.25|FR|3", "2|DE123456789|10|DE|1",
                                          "3|IT12345678901|7.5|IT|7", "4|PT123456789|1|PT|0"}));
    EXPECT_FALSE(HayCamposAntiguos(93, this->Tabla()));
    EXPECT_TRUE(CompararEstructura(this->Actuales(), this->Tabla()).vacio());
}

TYPED_TEST(CamposRenombrados, ATableInTheNewLayoutIsLeftAlone) {
    ASSERT_NO_FATAL_FAILURE(this->Crear(this->Actuales()));
    const TTablaExistente antes = this->Tabla();
    EXPECT_FALSE(HayCamposAntiguos(93, antes));
    const TTablaExistente despues = RenombrarCamposAntiguos(this->entorno.conexion(), 93, antes);
    ASSERT_EQ(despues.columnas.size(), antes.columnas.size());
    for (qsizetype i = 0; i < antes.columnas.size(); ++i)
        EXPECT_EQ(despues.columnas[i].nombre, antes.columnas[i].nombre);
    // Another file with columns of those names is not touched.
    EXPECT_FALSE(HayCamposAntiguos(403, this->Tabla()));
}

} // namespace
