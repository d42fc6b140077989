// Column names the catalogue may hold besides plain ASCII ones ("NUM_1",
// "AÑO"): found, inserted, updated, deleted and selected like any other,
// and the joined-field items of the SELECT builder still read as before.

#include "data/tests/Motores.h"

namespace {

using namespace pruebas;

template <typename M> class NombresCatalogo : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        TCatalogo& c = Catalogo();
        TablaFicheros().CerrarTodos();
        c.AnadirFichero(4, M::tipo == 10, "Nombres con _ y Ñ");
        ASSERT_TRUE(c.AnadirCampo(4, "NUM_1", 2, 0, true));
        ASSERT_TRUE(c.AnadirCampo(4, "AÑO", 1, 10, false));
        ASSERT_TRUE(c.AnadirCampo(4, "EMP", 2, 0, false));
        ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), c, 4));
    }

    QStringList Filas(std::unique_ptr<QSqlQuery> q, const QStringList& campos) {
        QStringList r;
        while (q && q->next()) {
            QStringList f;
            for (const QString& c : campos) {
                QVariant v;
                EXPECT_TRUE(ValorCampo(*q, c, v)) << c.toStdString();
                f << v.toString().trimmed();
            }
            r << f.join('/');
        }
        return r;
    }
};

TYPED_TEST_SUITE(NombresCatalogo, MotoresTodos, NombresMotores);

TYPED_TEST(NombresCatalogo, BuscarAltaModificarYBorrar) {
    ASSERT_TRUE(AltaRegistro(4, "1"));
    ASSERT_TRUE(AltaRegistro(4, "2"));
    EXPECT_TRUE(ModificarRegistro(4, "1", "AÑO,EMP", J({"uno", "5"})));
    EXPECT_TRUE(ModificarRegistro(4, "2", "AÑO", "dos"));
    ASSERT_TRUE(BuscarClave1(4, 1));
    EXPECT_EQ(this->Leer(4, "NUM_1").toInt(), 1);
    EXPECT_EQ(this->Leer(4, "AÑO").toString(), "uno");
    ASSERT_TRUE(BuscarCampos(4, "AÑO", "dos"));
    EXPECT_EQ(this->Leer(4, "NUM_1").toInt(), 2);
    EXPECT_EQ(ModificarRegistroParametros(4, "AÑO", "otro", "NUM_1=2"), 1);
    ASSERT_TRUE(BuscarClave1(4, 2));
    EXPECT_EQ(this->Leer(4, "AÑO").toString(), "otro");
    // A joined field names no column of the file updated.
    EXPECT_THROW(ModificarRegistroParametros(4, "AÑO", "x", "COMPLE_1_EMP=1"), TErrorDatos);
    BorrarRegistro1(4, 1);
    EXPECT_FALSE(BuscarClave1(4, 1));
    BorrarRegistrosCondicion(4, "AÑO='otro'");
    EXPECT_EQ(this->entorno.Contar("001004"), 0);
}

TYPED_TEST(NombresCatalogo, ElConstructorDeConsultasLosLeeComoCamposDelFichero) {
    for (int n : {1, 2, 3}) {
        AltaRegistro(4, QString::number(n));
        ModificarRegistro(4, QString::number(n), "AÑO,EMP",
                          J({QString("año %1").arg(n), QString::number(n + 4)}));
        for (int emp : {n, n + 4}) {
            AltaRegistro(1, QString::number(emp));
            ModificarRegistro(1, QString::number(emp), "COMPLE", QString("Comp %1").arg(emp));
        }
    }
    // Plain fields with "_" and "Ñ", in the list, the order and the conditions.
    EXPECT_EQ(this->Filas(AbrirConsulta(4, "NUM_1", "NUM_1,AÑO", 1,
                                        {TCondicion::Comparar("NUM_1", TOperador::Menor, 3)}),
                          {"NUM_1", "AÑO"}),
              QStringList({"2/año 2", "1/año 1"}));
    EXPECT_EQ(this->Filas(AbrirConsulta(4, "AÑO", "NUM_1", 0, "AÑO='año 3'"), {"NUM_1"}),
              QStringList({"3"}));
    // Joined fields beside them: COMPLE of file 1 joined on EMP.
    EXPECT_EQ(this->Filas(AbrirConsulta(4, "NUM_1", "NUM_1,COMPLE_1_EMP", 0,
                                        {TCondicion::Igual("COMPLE_1_EMP", "Comp 6")}),
                          {"NUM_1", "COMPLE_1_EMP"}),
              QStringList({"2/Comp 6"}));
    // And the other way round: joined fields whose own name holds "_" or "Ñ".
    EXPECT_EQ(this->Filas(AbrirConsulta(1, "AÑO_4_EMP", "EMP,AÑO_4_EMP", 0,
                                        {TCondicion::NoEsNulo("NUM_1_4_EMP")}),
                          {"EMP", "AÑO_4_EMP"}),
              QStringList({"1/año 1", "2/año 2", "3/año 3"}));
    EXPECT_THROW(AbrirConsulta(1, "", "NUM_2_4_EMP", 0, QString()), TErrorDatos);
}

} // namespace
