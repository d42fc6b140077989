// The about boxes' lines and the database information window: the record
// counts on the set's SQLite database and on Firebird, and the export's
// notices.

#include "shell/LogicaAcercade.h"
#include "shell/LogicaInformacion.h"
#include "shell/VentanaAcercade.h"

#include "app/FicheroClaves.h"
#include "data/tests/Motores.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <zip.h>

using namespace pruebas;

namespace {

struct CasoAcercade {
    const char* nombre;
    TAcercaDe cual;
    int tercero;
    const char* linea;
    const char* nombrePrograma;
    const char* descripcion;
    const char* version;
    const char* fecha;
};

class TextosDeAcercade : public ::testing::TestWithParam<CasoAcercade> {};

TEST_P(TextosDeAcercade, LineasDelFicheroDeVersion) {
    const CasoAcercade& c = GetParam();
    const TTextosAcercade t = TextosAcercade(c.cual, "QBXIMP", c.tercero, QString::fromUtf8(c.linea));
    EXPECT_EQ(t.Nombre, QString::fromUtf8(c.nombrePrograma));
    EXPECT_EQ(t.Descripcion, QString::fromUtf8(c.descripcion));
    EXPECT_EQ(t.Version, QString::fromUtf8(c.version));
    EXPECT_EQ(t.Fecha, QString::fromUtf8(c.fecha));
    EXPECT_EQ(t.Imagenes, c.tercero == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cajas, TextosDeAcercade,
    ::testing::Values(
        CasoAcercade{"ConFecha", TAcercaDe::Propia, 0, "Impuestos,27.0.0,20261221,*", "QBXIMP", "Impuestos",
                     "Versión 27.0.0", "21/12/2026"},
        CasoAcercade{"FechaCero", TAcercaDe::Propia, 0, "Impuestos,27.0.0,0", "QBXIMP", "Impuestos",
                     "Versión 27.0.0", ""},
        CasoAcercade{"FechaNoValida", TAcercaDe::Propia, 0, "Impuestos,27.0.0,20261341", "QBXIMP", "Impuestos",
                     "Versión 27.0.0", ""},
        CasoAcercade{"SinFichero", TAcercaDe::Propia, 0, "", "", "", "", ""},
        CasoAcercade{"Tercero21", TAcercaDe::Propia, 21, "Impuestos,27.0.0,20261221", "JXQIMP", "Impuestos",
                     "Versión 27.0.0", "21/12/2026"},
        CasoAcercade{"OtroTercero", TAcercaDe::Propia, 3, "Impuestos,27.0.0,20261221", "", "Impuestos",
                     "Versión 27.0.0", "21/12/2026"},
        CasoAcercade{"Familia", TAcercaDe::Zavo, 0, "Impuestos,27.0.0,20261221", "ZAVOIMP", "Impuestos",
                     "Versión 27.0.0", "21/12/2026"},
        CasoAcercade{"Hermana", TAcercaDe::Korvelia, 0, "Impuestos,27.0.0,20261221", "[QBXIMP] Impuestos", "",
                     "Versión: 27.0.0  21/12/2026", ""},
        CasoAcercade{"HermanaFechaCero", TAcercaDe::Korvelia, 0, "Impuestos,27.0.0,0", "[QBXIMP] Impuestos", "",
                     "Versión: 27.0.0  ", ""}),
    [](const auto& i) { return std::string(i.param.nombre); });

// The box reads the installation's version file; a missing file leaves every
// line empty.
TEST(Acercade, LeeElFicheroDeVersionDeLaInstalacion) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TAplicacion a;
    a.DiscoPrograma = dir.path();
    a.RutaRaiz = "/QBX";
    a.FAplicacion = "QBXIMP";
    EXPECT_EQ(TextosAcercade(TAcercaDe::Propia, a).Version, QString());
    const QString ruta = RutaFicheroVersion(a.DiscoPrograma, a.RutaRaiz, a.FAplicacion);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ruta).path()));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::toCp1252(QString::fromUtf8("Declaración,27.0.0,20261221,*\r\nsegunda,1,2\r\n")));
    f.close();
    const TTextosAcercade t = TextosAcercade(TAcercaDe::Propia, a);
    EXPECT_EQ(t.Descripcion, QString::fromUtf8("Declaración"));
    EXPECT_EQ(t.Version, QString::fromUtf8("Versión 27.0.0"));
    EXPECT_EQ(t.Fecha, "21/12/2026");
}

// The window shows the lines it is given (offscreen).
TEST(Acercade, LaVentanaMuestraLasLineas) {
    const TTextosAcercade t = TextosAcercade(TAcercaDe::Korvelia, "QBXIMP", 0, "Impuestos,27.0.0,20261221");
    TVentanaAcercade v(TAcercaDe::Korvelia, t, {"https://www.example.com", "soporte@example.com", "900 000 000"});
    EXPECT_EQ(v.windowTitle(), "Acerca de ...");
    EXPECT_EQ(v.NombrePrograma1->text(), "[QBXIMP] Impuestos");
    EXPECT_EQ(v.NombrePrograma1->objectName(), "NombrePrograma");
    EXPECT_EQ(v.NombrePrograma2, nullptr);
    ASSERT_NE(v.findChild<QLabel*>("Telefono"), nullptr);
    EXPECT_EQ(v.findChild<QLabel*>("Telefono")->text(), "900 000 000");
}

// Files of the engine's throwaway set, with one extra empty file of 26 fields
// (20) and one of 27 (21).
template <typename M> class Informacion : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        for (auto [n, campos] : {std::pair{20, 26}, std::pair{21, 27}}) {
            Catalogo().AnadirFichero(n, false, QString::number(n));
            for (int i = 1; i <= campos; ++i)
                ASSERT_TRUE(Catalogo().AnadirCampo(n, QString("C%1").arg(i), 2, 0, i == 1));
            ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), Catalogo(), n));
        }
        for (int cod : {1, 5, 6, 7, 20, 21, 30}) {
            TFilaFichero f;
            f.COD = cod;
            f.NOM = QString("Fichero %1").arg(cod);
            f.VIS = "*";
            ficheros << f;
        }
        TFilaFichero oculto; // not shown in lists
        oculto.COD = 8;
        ficheros << oculto;
        TFilaFichero temporal; // a workstation's working table
        temporal.COD = 9;
        temporal.VIS = "*";
        temporal.TEM = "*";
        ficheros << temporal;
    }
    QList<TFilaFichero> ficheros;
};
TYPED_TEST_SUITE(Informacion, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Informacion, CuentaLosRegistrosDeCadaFichero) {
    for (int emp = 1; emp <= 3; ++emp)
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {emp}, {"NOM"}, {QString("Empresa %1").arg(emp)}));
    for (int i = 1; i <= 1234; ++i)
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(7, {i}, {"TXT"}, {"x"}));
    TLogicaInformacion l(AccesoDatos(), Catalogo(), this->ficheros);
    QList<int> cods;
    for (const TFilaFichero& f : l.Filas())
        cods << f.COD;
    EXPECT_EQ(cods, (QList<int>{1, 5, 6, 7, 20, 21, 30}));
    EXPECT_EQ(l.Registros(1), 3);
    EXPECT_EQ(l.Registros(5), 0);
    EXPECT_EQ(l.TextoRegistros(7), "1.234");
    EXPECT_EQ(l.TextoRegistros(20), "0");
    // A listed file that the data layer does not know is an error, not 0.
    EXPECT_EQ(l.TextoRegistros(30), "Error");
}

TYPED_TEST(Informacion, UnaTablaQueFaltaDaError) {
    QSqlQuery q(this->entorno.db());
    ASSERT_TRUE(q.exec("DROP TABLE \"001006\"")) << q.lastError().text().toStdString();
    TLogicaInformacion l(AccesoDatos(), Catalogo(), this->ficheros);
    QString error;
    EXPECT_EQ(l.Registros(6, &error), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(l.TextoRegistros(6), "Error");
}

TYPED_TEST(Informacion, AvisosDeLaExportacion) {
    TLogicaInformacion l(AccesoDatos(), Catalogo(), this->ficheros);
    EXPECT_EQ(l.Exportar(0), QString::fromUtf8("Debe seleccionar un fichero para realizar la exportación a Excel"));
    EXPECT_EQ(l.Exportar(21), QString::fromUtf8("El fichero tiene demasiados campos para generar el fichero Excel"));
    // 26 fields (A to Z) and an empty table pass the checks.
    EXPECT_EQ(l.Exportar(20), QString());
    EXPECT_EQ(l.Exportar(5), QString());
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(l.ExportarExcel(21, dir.filePath("x.xlsx"), &error));
    EXPECT_EQ(error, QString::fromUtf8(kDemasiadosCampos));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.xlsx")));
}

// The parts of a written sheet: its cells as "A2=text" (shared strings
// resolved) in file order.
QStringList CeldasXlsx(const QString& ruta) {
    int e = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &e);
    if (!z)
        return {"sin zip"};
    auto leer = [&](const char* nombre) {
        QByteArray b;
        zip_stat_t st;
        if (zip_stat(z, nombre, 0, &st) != 0)
            return b;
        zip_file_t* f = zip_fopen(z, nombre, 0);
        b.resize(qsizetype(st.size));
        zip_fread(f, b.data(), st.size);
        zip_fclose(f);
        return b;
    };
    QStringList compartidas;
    QXmlStreamReader s(leer("xl/sharedStrings.xml"));
    while (!s.atEnd())
        if (s.readNext() == QXmlStreamReader::StartElement && s.name() == QLatin1String("t"))
            compartidas << s.readElementText();
    QStringList celdas;
    QXmlStreamReader h(leer("xl/worksheets/sheet1.xml"));
    QString ref, tipo;
    while (!h.atEnd()) {
        h.readNext();
        if (!h.isStartElement())
            continue;
        if (h.name() == QLatin1String("c")) {
            ref = h.attributes().value("r").toString();
            tipo = h.attributes().value("t").toString();
        } else if (h.name() == QLatin1String("v")) {
            const QString v = h.readElementText();
            celdas << ref + "=" + (tipo == "s" ? compartidas.value(v.toInt()) : v);
        }
    }
    zip_close(z);
    return celdas;
}

TYPED_TEST(Informacion, ExportaLaTablaAUnaHoja) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {2}, {"NOM", "NIF"}, {QString::fromUtf8("Peña & <Cía>"), "B12345678"}));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {1}, {"NOM"}, {"Una"}));
    TLogicaInformacion l(AccesoDatos(), Catalogo(), this->ficheros);
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(l.ExportarExcel(1, dir.filePath("e.xlsx"), &error)) << error.toStdString();
    EXPECT_EQ(CeldasXlsx(dir.filePath("e.xlsx")),
              (QStringList{"A2=EMP", "B2=NOM", "C2=NIF", "D2=COMPLE", "A3=1", "B3=Una", "A4=2",
                           QString::fromUtf8("B4=Peña & <Cía>"), "C4=B12345678"}));
    // 26 fields fill A to Z; an empty table gives the title row alone.
    ASSERT_TRUE(l.ExportarExcel(20, dir.filePath("z.xlsx"), &error)) << error.toStdString();
    const QStringList celdas = CeldasXlsx(dir.filePath("z.xlsx"));
    ASSERT_EQ(celdas.size(), 26);
    EXPECT_EQ(celdas.first(), "A2=C1");
    EXPECT_EQ(celdas.last(), "Z2=C26");
    // No leftover of the temporary file beside the sheet.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"e.xlsx", "z.xlsx"}));
}

// A column added to a table after it was made stands last in the table but
// where the catalogue puts it in the sheet: every value under its own title.
TYPED_TEST(Informacion, UnaColumnaAnadidaDespuesVaBajoSuTitulo) {
    QSqlQuery q(this->entorno.db());
    ASSERT_TRUE(q.exec("ALTER TABLE \"001001\" DROP \"NOM\"")) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec("ALTER TABLE \"001001\" ADD \"NOM\" VARCHAR(40)")) << q.lastError().text().toStdString();
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {1}, {"NOM", "NIF", "COMPLE"}, {"Una", "B12345678", "Completa"}));
    TLogicaInformacion l(AccesoDatos(), Catalogo(), this->ficheros);
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(l.ExportarExcel(1, dir.filePath("e.xlsx"), &error)) << error.toStdString();
    EXPECT_EQ(CeldasXlsx(dir.filePath("e.xlsx")),
              (QStringList{"A2=EMP", "B2=NOM", "C2=NIF", "D2=COMPLE", "A3=1", "B3=Una", "C3=B12345678", "D3=Completa"}));
}

// The window lists the rows with their counts; the export button with no
// file chosen shows its notice through the dialog service.
TYPED_TEST(Informacion, LaVentanaListaYAvisa) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {1}, {"NOM"}, {"Una"}));
    platform::DialogosGuion dialogos;
    TVentanaInformacion v(AccesoDatos(), Catalogo(), this->ficheros);
    EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Información de la base de datos"));
    ASSERT_EQ(v.Tabla1->rowCount(), 7);
    EXPECT_EQ(v.Tabla1->item(0, 0)->text(), "001");
    EXPECT_EQ(v.Tabla1->item(0, 1)->text(), "Fichero 1");
    EXPECT_EQ(v.Tabla1->item(0, 2)->text(), "1");
    EXPECT_EQ(v.Elegido(), 0);
    v.Exportar->click();
    EXPECT_EQ(dialogos.avisos(),
              QStringList{QString::fromUtf8("Debe seleccionar un fichero para realizar la exportación a Excel")});
    dialogos.limpiar();
    v.Tabla1->setCurrentCell(5, 0); // file 21
    EXPECT_EQ(v.Elegido(), 21);
    v.Exportar->click();
    EXPECT_EQ(dialogos.avisos(),
              QStringList{QString::fromUtf8("El fichero tiene demasiados campos para generar el fichero Excel")});
    // File 1: the sheet is written where the user chose and opened.
    dialogos.limpiar();
    QTemporaryDir dir;
    QString abierta;
    v.ElegirRuta = [&](const QString& nombre) {
        EXPECT_EQ(nombre, "Fichero001.xlsx");
        return dir.filePath("empresas");
    };
    v.AbrirHoja = [&](const QString& ruta) {
        abierta = ruta;
        return true;
    };
    v.Tabla1->setCurrentCell(0, 0);
    v.Exportar->click();
    EXPECT_TRUE(dialogos.avisos().isEmpty());
    EXPECT_EQ(abierta, dir.filePath("empresas.xlsx"));
    EXPECT_EQ(CeldasXlsx(abierta).value(4), "A3=1");
    // With no program to open it, the notice names the file written.
    v.AbrirHoja = [](const QString&) { return false; };
    v.Exportar->click();
    EXPECT_EQ(dialogos.avisos(), QStringList{"Se ha generado el fichero Excel|" + dir.filePath("empresas.xlsx")});
}

} // namespace
