#include "app/Aplicacion.h"
#include "app/Plantilla.h"
#include "app/Referencias.h"
#include "platform/Cp1252.h"
#include "platform/testsupport/Ficheros.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString S = QString(platform::kSeparador);

class ReferenciasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        a.DiscoPrograma = dir.path();
        a.RutaRaiz = "/RAIZ";
    }
    void fichero(const QString& nombre, const QStringList& lineas) {
        pruebas::EscribirCp1252(dir.path() + "/RAIZ/QBXUTIL/FICHEROS/" + nombre, lineas.join("\r\n") + "\r\n");
    }
    std::unique_ptr<TClientDataSet> tabla(int numero) {
        error.clear();
        return CrearFichero900(numero, a, &error);
    }

    QTemporaryDir dir;
    TAplicacion a;
    QString error;
};

} // namespace

TEST_F(ReferenciasTest, Meses) {
    auto t = tabla(901);
    ASSERT_NE(t, nullptr) << error.toStdString();
    EXPECT_EQ(t->RecordCount(), 12);
    ASSERT_TRUE(t->FindKey({1}));
    EXPECT_EQ(t->FieldByName("NOM").AsString(), "Enero");
    ASSERT_TRUE(t->FindKey({12}));
    EXPECT_EQ(t->FieldByName("NOM").AsString(), "Diciembre");
}

TEST_F(ReferenciasTest, LineasDelFichero) {
    fichero("FICN008.TXT", {"1,Santander,Cantabria", "2,Laredo", "1,Torrelavega", "x,Sin número"});
    auto t = tabla(911);
    ASSERT_NE(t, nullptr) << error.toStdString();
    EXPECT_EQ(t->RecordCount(), 3);
    ASSERT_TRUE(t->FindKey({1}));
    EXPECT_EQ(t->FieldByName("NOM").AsString(), "Torrelavega"); // the later line wins
    ASSERT_TRUE(t->FindKey({0}));
    EXPECT_EQ(t->FieldByName("NOM").AsString(), QString::fromUtf8("Sin número"));
    // Not there: an error for the caller.
    QFile::remove(dir.path() + "/RAIZ/QBXUTIL/FICHEROS/FICN008.TXT");
    EXPECT_EQ(tabla(911), nullptr);
    EXPECT_TRUE(error.contains("FICN008.TXT"));
}

TEST_F(ReferenciasTest, NumerosEnFormatoFijoConSusDecimales) {
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::German)); // "," decimals in the process
    fichero("NOMN006.TXT", {QStringList{"1", "7", "Contrato", "3", "A", "B", "S", "2", "5", "12.75"}.join(S)});
    auto t = tabla(903);
    ASSERT_NE(t, nullptr) << error.toStdString();
    ASSERT_TRUE(t->FindKey({1, 7}));
    EXPECT_DOUBLE_EQ(t->FieldByName("FIJ").AsFloat(), 12.75); // FIJ keeps its decimals
    EXPECT_EQ(t->FieldByName("CON").AsInteger(), 3);
    QStringList l917{"2026", "A01"};
    for (int i = 1; i <= 18; ++i)
        l917 << QString("%1.5").arg(i);
    fichero("ESTN013.TXT", {l917.join(S)});
    auto e = tabla(917);
    ASSERT_NE(e, nullptr) << error.toStdString();
    ASSERT_TRUE(e->FindKey({2026, "A01"}));
    EXPECT_DOUBLE_EQ(e->FieldByName("IMPIR1").AsFloat(), 1.5); // read like the others
    EXPECT_DOUBLE_EQ(e->FieldByName("PORMIN").AsFloat(), 18.5);
    QLocale::setDefault(antes);
}

TEST_F(ReferenciasTest, EpigrafesConSuFormatoDe56Items) {
    QStringList l;
    for (int i = 0; i < 56; ++i)
        l << QString("v%1").arg(i);
    l[0] = "2";
    l[1] = "651.2";
    l[2] = "Comercio";
    l[39] = "*";
    l[40] = "4719";
    l[55] = "9";
    fichero("FICN012.TXT", {l.join(S)});
    fichero("ESTN012.TXT", {l.join(S)});
    auto t = tabla(918);
    ASSERT_NE(t, nullptr) << error.toStdString();
    ASSERT_TRUE(t->FindKey({2, "651.2"}));
    EXPECT_EQ(t->FieldByName("NOM").AsString(), "Comercio");
    EXPECT_EQ(t->FieldByName("CNAE").AsInteger(), 4719);
    EXPECT_EQ(t->FieldByName("MOD").AsString(), "*");
    auto e = tabla(916);
    ASSERT_NE(e, nullptr) << error.toStdString();
    EXPECT_EQ(e->FieldCount(), 55);
    ASSERT_TRUE(e->FindKey({"651.2"}));
    EXPECT_EQ(e->FieldByName("DESIR1").AsString(), "v3");
    EXPECT_EQ(e->FieldByName("CNAE").AsInteger(), 4719);
    EXPECT_EQ(e->FieldByName("CORACT").AsInteger(), 9);
    EXPECT_EQ(e->FieldByName("SUM72").AsInteger(), 0); // "v54" is not a number
    EXPECT_EQ(e->FieldDefAt(53).Name, "SUM72");
}

TEST_F(ReferenciasTest, TablasAnualesYNumerosSinTabla) {
    fichero("NOMN2010.TXT", {"1,5,Base"});
    auto t = tabla(930);
    ASSERT_NE(t, nullptr) << error.toStdString();
    EXPECT_EQ(t->RecordCount(), 1);
    TDefinicionReferencia d;
    ASSERT_TRUE(DefinicionReferencia(926, "QBXIMP", &d));
    EXPECT_EQ(d.fichero, "NOMN014.TXT");
    ASSERT_TRUE(DefinicionReferencia(938, "QBXIMP", &d));
    EXPECT_EQ(d.fichero, "NOMN2018.TXT");
    ASSERT_TRUE(DefinicionReferencia(923, "QBXIMP", &d));
    EXPECT_EQ(d.fichero, "FICN013.TXT");
    auto vacia = tabla(931); // no annual file: empty, no error
    ASSERT_NE(vacia, nullptr);
    EXPECT_EQ(vacia->RecordCount(), 0);
    for (int n : {900, 902, 921, 924, 925, 939, 950})
        EXPECT_EQ(tabla(n), nullptr) << n;
}

TEST(FicherosInstalados, ProvinciaPaisYTipoDeVia) {
    // The installation as a first start lays it down (Windows-1252).
    QTemporaryDir dir;
    ASSERT_TRUE(InstalarPlantilla(QString(QBX_SOURCE_DIR) + "/install", dir.path() + "/raiz").instalada);
    TAplicacion a;
    a.DiscoPrograma = dir.path();
    a.RutaRaiz = "/raiz";
    QString error;
    auto regiones = CrearFichero900(919, a, &error);
    ASSERT_NE(regiones, nullptr) << error.toStdString();
    ASSERT_TRUE(regiones->FindKey({1, 39}));
    EXPECT_EQ(regiones->FieldByName("NOM").AsString(), "Cantabria");
    ASSERT_TRUE(regiones->FindKey({4, 48}));
    EXPECT_EQ(regiones->FieldByName("NOM").AsString(), "Bizkaia");
    auto paises = CrearFichero900(912, a, &error);
    ASSERT_NE(paises, nullptr) << error.toStdString();
    ASSERT_TRUE(paises->FindKey({724}));
    EXPECT_EQ(paises->FieldByName("NOM").AsString(), QString::fromUtf8("España"));
    EXPECT_EQ(paises->FieldByName("EUR").AsString(), "*");
    ASSERT_TRUE(paises->FindKey({756}));
    EXPECT_EQ(paises->FieldByName("PAIFIS").AsString(), "CH");
    EXPECT_TRUE(paises->FieldByName("EUR").AsString().isEmpty());
    auto vias = CrearFichero900(920, a, &error);
    ASSERT_NE(vias, nullptr) << error.toStdString();
    ASSERT_TRUE(vias->FindKey({1, "CL"}));
    EXPECT_EQ(vias->FieldByName("NOM").AsString(), "Calle");
    auto bancos = CrearFichero900(913, a, &error);
    ASSERT_NE(bancos, nullptr) << error.toStdString();
    ASSERT_TRUE(bancos->FindKey({2100}));
    EXPECT_EQ(bancos->FieldByName("NOM").AsString(), "CaixaBank");
    for (int n : {911, 914, 918}) // shipped empty
        EXPECT_NE(CrearFichero900(n, a, &error), nullptr) << n;

    // The calendar of due dates: every row of type 1, of 2025 or 2026, with
    // a date of its year, a kind and a category; a due date on a weekend
    // moves to the next working day.
    auto calendario = CrearFichero900(923, a, &error);
    ASSERT_NE(calendario, nullptr) << error.toStdString();
    EXPECT_GT(calendario->RecordCount(), 80);
    QStringList sabados;
    for (calendario->First(); !calendario->Eof(); calendario->Next()) {
        const int ano = calendario->FieldByName("ANO").AsInteger();
        const int fec = calendario->FieldByName("FEC").AsInteger();
        const QDate d(ano, fec / 100, fec % 100);
        EXPECT_EQ(calendario->FieldByName("TIP").AsInteger(), 1);
        EXPECT_TRUE(ano == 2025 || ano == 2026) << ano;
        EXPECT_TRUE(d.isValid()) << fec;
        EXPECT_LT(d.dayOfWeek(), 6) << calendario->FieldByName("NOM").AsString().toStdString();
        EXPECT_GE(calendario->FieldByName("MOD").AsInteger(), 1);
        EXPECT_LE(calendario->FieldByName("MOD").AsInteger(), 3);
        EXPECT_GE(calendario->FieldByName("TIPO").AsInteger(), 1);
        EXPECT_LE(calendario->FieldByName("TIPO").AsInteger(), 31);
        EXPECT_FALSE(calendario->FieldByName("NOM").AsString().isEmpty());
    }
    // The fourth quarter of 2025: VAT by 30 January 2026, the annual summary
    // of withholdings by 31 January, a Saturday: 2 February.
    auto buscar = [&](int ano, const QString& texto) {
        for (calendario->First(); !calendario->Eof(); calendario->Next())
            if (calendario->FieldByName("ANO").AsInteger() == ano &&
                calendario->FieldByName("NOM").AsString().startsWith(texto))
                return calendario->FieldByName("FEC").AsInteger();
        return 0;
    };
    EXPECT_EQ(buscar(2026, "Modelo 303. 4T 2025"), 130);
    EXPECT_EQ(buscar(2026, "Modelos 180, 190 y 193. Resumen anual 2025"), 202);
    EXPECT_EQ(buscar(2025, "Modelos 111, 115, 123 y 216. 1T 2025"), 421); // 20 April 2025, a Sunday
    EXPECT_EQ(buscar(2025, "Modelo 347. Operaciones con terceras personas 2024"), 228);
    // The monthly VAT return is due in the first thirty days of the next
    // month (January's by the end of February), a weekend moving it on.
    EXPECT_EQ(buscar(2025, "Modelo 303 mensual. Marzo 2025"), 430);
    EXPECT_EQ(buscar(2025, "Modelo 303 mensual. Enero 2025"), 228);
    EXPECT_EQ(buscar(2026, "Modelo 303 mensual. Enero 2026"), 302); // 28 February 2026, a Saturday
    EXPECT_EQ(buscar(2025, "Modelo 303 mensual. Julio 2025"), 901); // 30 August 2025, a Saturday
    EXPECT_EQ(buscar(2026, "Modelo 303 mensual. Diciembre 2025"), 130);
}

TEST_F(ReferenciasTest, FicheroLegible) {
    QString e;
    EXPECT_TRUE(FicheroReferenciaLegible(901, a, &e)); // no file needed
    EXPECT_FALSE(FicheroReferenciaLegible(913, a, &e));
    EXPECT_TRUE(e.contains("FICN010.TXT")) << e.toStdString();
    fichero("FICN010.TXT", {"49,Banco"});
    EXPECT_TRUE(FicheroReferenciaLegible(913, a, &e));
    EXPECT_TRUE(FicheroReferenciaLegible(930, a, &e)); // an annual table may lack its file
    EXPECT_FALSE(FicheroReferenciaLegible(924, a, &e));
    // A folder in the file's place cannot be read.
    QDir().mkpath(dir.path() + "/RAIZ/QBXUTIL/FICHEROS/FICN018.TXT");
    EXPECT_FALSE(FicheroReferenciaLegible(919, a, &e));
    EXPECT_EQ(tabla(919), nullptr);
}
