// The reference tables 900 to 950 reached by file number: finds, readers,
// in-memory writes, queries, and the errors of a file that cannot be read.

#include "data/FicherosMemoria.h"
#include "data/tests/Motores.h"
#include "platform/ClientDataSet.h"
#include "platform/testsupport/Ficheros.h"

#include <QFile>

namespace {

using namespace pruebas;

class FicherosDeReferencia : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(entorno.Abrir().isEmpty());
        entorno.app().DiscoPrograma = entorno.ruta("raiz");
        entorno.app().RutaRaiz = "/QBX";
        entorno.app().FAplicacion = "QBXIMP";
        fichero("FICN018.TXT", {"1,39,Cantabria,39,", "1,8,Barcelona,8,", "4,28,Madrid,28,",
                                "1,28,Madrid,28,"});
        fichero("FICN010.TXT", {"49,Banco Santander", "182,Banco Bilbao Vizcaya Argentaria"});
        fichero("ESTN013.TXT", {QStringList{"2025", "A01", "1234.5", "0.75"}.join(QChar(0xFF))});
    }
    void TearDown() override { entorno.Cerrar(); }
    void fichero(const QString& nombre, const QStringList& lineas) {
        EscribirCp1252(entorno.ruta("raiz/QBX/QBXUTIL/FICHEROS/" + nombre), lineas.join("\r\n") + "\r\n");
    }
    QString texto(int f, const char* campo) { return LeerCampo(f, campo).toString(); }
    TEntorno entorno{11};
};

} // namespace

TEST_F(FicherosDeReferencia, BuscarYLeerPorNumeroDeFichero) {
    // By both keys, by the first one, by named fields.
    ASSERT_TRUE(BuscarClave2(919, 1, 39));
    EXPECT_EQ(texto(919, "NOM"), "Cantabria");
    EXPECT_EQ(LeerCampo(919, "PRO").toInt(), 39);
    ASSERT_TRUE(BuscarClave2(919, 4, 28));
    EXPECT_EQ(texto(919, "NOM"), "Madrid");
    ASSERT_TRUE(BuscarClave1(913, 182));
    EXPECT_EQ(texto(913, "NOM"), "Banco Bilbao Vizcaya Argentaria");
    ASSERT_TRUE(BuscarClave1(919, 4));
    EXPECT_EQ(LeerCampo(919, "COD").toInt(), 28);
    ASSERT_TRUE(BuscarCampos(919, "NOM", "Barcelona"));
    EXPECT_EQ(LeerCampo(919, "COD").toInt(), 8);
    ASSERT_TRUE(BuscarCampos(919, "TIP;COD", J({"1", "28"})));
    EXPECT_EQ(texto(919, "NOM"), "Madrid");
    // Text keys are given as texts; reals keep their decimals.
    ASSERT_TRUE(BuscarClave2(917, 2025, "A01"));
    EXPECT_DOUBLE_EQ(LeerCampo(917, "IMPIR1").toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(LeerCampo(917, "IMPIR2").toDouble(), 0.75);
    // Months need no file.
    ASSERT_TRUE(BuscarClave1(901, 12));
    EXPECT_EQ(texto(901, "NOM"), "Diciembre");

    // Not found: no current record, the reader says so.
    EXPECT_FALSE(BuscarClave2(919, 1, 99));
    QVariant v = "sin tocar";
    EXPECT_FALSE(LeerCampo(919, "NOM", v));
    EXPECT_EQ(v.toString(), "sin tocar");
    EXPECT_FALSE(BuscarCampos(919, "NOM", "cantabria")); // whole values, with case
    // A field the table lacks is refused.
    EXPECT_THROW(LeerCampo(919, "XYZ"), TErrorDatos);
    // Numbers without a table find nothing.
    for (int n : {900, 921, 924, 939, 950})
        EXPECT_FALSE(BuscarClave1(n, 1)) << n;
    EXPECT_EQ(TablaFicheros().EsParadox(919), kTipoMemoria);
}

TEST_F(FicherosDeReferencia, EscriturasSoloEnMemoriaYBorradosSinEfecto) {
    EXPECT_TRUE(AltaRegistro(913, "9999"));
    EXPECT_TRUE(ModificarRegistro(913, "9999", "NOM", "BANCO NUEVO"));
    ASSERT_TRUE(BuscarClave1(913, 9999));
    EXPECT_EQ(texto(913, "NOM"), "BANCO NUEVO");
    BorrarRegistro1(913, 49);
    BorrarRegistrosCondicion(913, "COD=49");
    EXPECT_EQ(VaciarFichero(913), 0);
    EXPECT_TRUE(BuscarClave1(913, 49));
    QVariant siguiente = 7;
    SiguienteClave(913, "", siguiente);
    EXPECT_EQ(siguiente.toInt(), 7);
    EXPECT_EQ(AbrirConsulta(913, "COD", "", 0), nullptr);
    // Nothing reaches the file; the next open builds the table again.
    TablaFicheros().CerrarFichero(913);
    EXPECT_FALSE(BuscarClave1(913, 9999));
    EXPECT_TRUE(BuscarClave1(913, 49));
}

TEST_F(FicherosDeReferencia, ConsultaEsUnaCopiaFiltradaYOrdenada) {
    ASSERT_TRUE(BuscarClave2(919, 1, 39));
    auto c = AbrirConsultaMemoria(919, "NOM", "", 0, {TCondicion::Igual("TIP", 1)});
    ASSERT_NE(c, nullptr);
    QStringList nombres;
    for (c->First(); !c->Eof(); c->Next())
        nombres << c->FieldByName("NOM").AsString();
    EXPECT_EQ(nombres, (QStringList{"Barcelona", "Cantabria", "Madrid"}));
    // The table's current record is left alone.
    EXPECT_EQ(texto(919, "NOM"), "Cantabria");
    EXPECT_EQ(AbrirConsultaMemoria(1, "", "", 0), nullptr);
    EXPECT_EQ(AbrirConsultaMemoria(924, "", "", 0), nullptr);
}

TEST_F(FicherosDeReferencia, FicheroQueNoSeLeeEsUnErrorParaQuienPregunta) {
    QFile::remove(entorno.ruta("raiz/QBX/QBXUTIL/FICHEROS/FICN010.TXT"));
    try {
        BuscarClave1(913, 49);
        FAIL() << "no error";
    } catch (const TErrorDatos& e) {
        EXPECT_TRUE(e.mensaje().contains("FICN010.TXT")) << e.mensaje().toStdString();
    }
    // No slot was taken by the failed open; once the file is back it opens.
    EXPECT_EQ(TablaFicheros().TablaFic(), 0);
    fichero("FICN010.TXT", {"49,Banco Santander"});
    EXPECT_TRUE(BuscarClave1(913, 49));
    // A missing annual file is an empty table, no error.
    EXPECT_FALSE(BuscarClave2(930, 1, 1));
}
