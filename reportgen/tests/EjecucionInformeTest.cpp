// The store and the run of a definition, on the set's SQLite database and on
// Firebird.
#include "reportgen/AlmacenInformes.h"
#include "reportgen/EjecucionInforme.h"
#include "reportgen/FuncionesGeneradorInformes.h"
#include "reportgen/tests/EntornoInformes.h"
#include "platform/testsupport/Pdf.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include "platform/Dialogos.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pruebas;

namespace {

// The rows of the work file, in the list's order, as "a|b|c" texts.
QStringList FilasTrabajo(const QString& orden) {
    QStringList r;
    {
        // The inner block destroys the query and the database handle before CerrarConexion runs,
        // as Qt expects nothing to be using a connection when it is removed.
        AbrirConexionSQLite("lectura_prueba", RutaTrabajoInforme());
        QSqlQuery q(QSqlDatabase::database("lectura_prueba"));
        // The order is pasted in as SQL text, so callers pass a column name. The result of exec is
        // not looked at: a missing table gives an empty list, which then fails the caller's
        // comparison.
        q.exec("SELECT * FROM \"" + TablaTrabajoInforme() + "\" ORDER BY " + orden);
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < q.record().count(); ++i)
                f << q.value(i).toString();
            r << f.join('|');
        }
    }
    CerrarConexion("lectura_prueba");
    return r;
}

// Each TYPED_TEST below runs once per engine. The base class depends on M, so its members need
// "this->" to be found.
template <typename M> class EjecucionInforme : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        if (M::tipo == 12)
            QBX_REQUIERE_FIREBIRD();
        const QString e = AbrirEntornoInformes(this->entorno, temporales.path());
        ASSERT_TRUE(e.isEmpty()) << e.toStdString();

    }
    void TearDown() override {
        // The report's temporary files go first, then the base TearDown, which this override
        // replaces and so has to be called explicitly.
        BorrarTemporalesInforme();
        TPruebaMotor<M>::TearDown();
    }
    QTemporaryDir temporales;
    platform::DialogosGuion dialogos;
};
using Motores = ::testing::Types<MotorSet, MotorFirebird>;
TYPED_TEST_SUITE(EjecucionInforme, Motores, NombresMotores);

TYPED_TEST(EjecucionInforme, RecogeCamposCalculadosYOperacionesEnLaTablaDeTrabajo) {
    RDatosInforme d = DefinicionEmpresas("E1");
    QString error;
    // Alfa's row traces the columns: the sum is 150.5 and the operation doubles it to 301. Gamma
    // shows 0 in the sum and the count rather than a blank, so its double is 0 too. Delta is
    // missing because the definition's own filter excludes it.
    ASSERT_TRUE(CargarDatosInforme(d, &error)) << error.toStdString();
    // CLAINF, provincia, nombre, código, suma 2024+, cuenta, doble, clave
    EXPECT_EQ(FilasTrabajo("CLAINF"), (QStringList{"1|Sevilla|Alfa S.L.|1|150.5|2|301|1",
                                                   "2|Sevilla|Beta O'Neill|2|10|1|20|2",
                                                   "3|Madrid|Gamma|3|0|0|0|3"}));
}

TYPED_TEST(EjecucionInforme, GuardaYCargaLaMismaDefinicion) {
    RDatosInforme d = DefinicionEmpresas("E2");
    d.Campos[2].Borrado = true; // the code column goes
    d.Filtros.clear();            // the typed condition alone
    // Lower case "and" and a value in double quotes are both accepted. With the preset filter
    // cleared, this condition alone keeps Alfa and Beta.
    ASSERT_TRUE(ConvertirFiltroSQL(d, "NOM <> 'Delta' and COMPLE = \"Sevilla\""));
    ASSERT_TRUE(GuardarInforme(d, true));
    EXPECT_EQ(this->dialogos.avisos().last(), "Informe Guardado Correctamente");
    // One row per column kept: six in the definition less the deleted one.
    EXPECT_EQ(this->entorno.Contar("QBX022"), 5);
    QSqlQuery q(this->entorno.db());
    q.exec("SELECT \"LIN\" FROM \"QBX023\" WHERE \"COL\" = 0");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1000); // the combined condition
    EXPECT_FALSE(q.next());                // the deleted first four are not stored

    // Starts from an empty definition that shares only the code, so what is checked below came
    // from the store. The report is opened before its columns are loaded.
    RDatosInforme l = DefinicionVacia("E2");
    AbrirInforme(l);
    CargarColumnasInforme(l);
    EXPECT_FALSE(l.NuevoInforme);
    EXPECT_EQ(l.FicheroInforme, 1);
    EXPECT_EQ(l.NombreInforme, "Empresas y modelos");
    ASSERT_EQ(l.Campos.size(), 5);
    EXPECT_EQ(l.Campos[2].NColumna, 3);
    EXPECT_EQ(l.Campos[2].Filtros.size(), 1);
    EXPECT_EQ(l.Campos[2].Filtros[0].DatosFiltro[0].Campo, "ANO");
    // The sum moved from column 4 to column 3, yet the operation still refers to ID 4. IDs
    // therefore survive renumbering. Reading column 4 by position would double the count, giving 4
    // for Alfa instead of the 301 expected below.
    EXPECT_EQ(l.Campos[4].DetalleIDOperacion[0].ID, 4);
    // The four deleted lines are not stored, but loading puts them back as deleted entries, so the
    // typed condition returns to index 4.
    ASSERT_EQ(l.Filtros.size(), 5);
    EXPECT_TRUE(l.Filtros[0].Borrado);
    EXPECT_EQ(l.Filtros[4].Texto, d.Filtros[4].Texto);

    QString error;
    ASSERT_TRUE(CargarDatosInforme(l, &error)) << error.toStdString();
    EXPECT_EQ(FilasTrabajo("CLAINF"), (QStringList{"1|Sevilla|Alfa S.L.|150.5|2|301|1",
                                                   "2|Sevilla|Beta O'Neill|10|1|20|2"}));
}

TYPED_TEST(EjecucionInforme, UnaCondicionHostilNoLlegaAlMotor) {
    // The typed condition of the user never becomes statement text.
    const QStringList hostiles{
        "NOM = 'x'; DROP TABLE \"001001\"",
        "NOM = 'x' UNION SELECT NOM FROM \"QBX021\"",
        "NOM = 'x' -- comentario",
        "NOM = 'x' /* c */",
        QString(10000, '(') + "NOM = 'x'" + QString(10000, ')'),
        "NOM = 'x' OR 1=1",
        "NOMBRE_FALSO = 3",
        "NOM = 'sin cerrar",
    };
    // First barrier, the conversion of typed text: it must refuse, explain why and leave the one
    // preset filter in place.
    for (const QString& h : hostiles) {
        RDatosInforme d = DefinicionEmpresas("H");
        QString error;
        EXPECT_FALSE(ConvertirFiltroSQL(d, h, &error)) << h.left(60).toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(d.Filtros.size(), 1); // left as it was
    }
    // The same texts planted in a stored filter are refused by the run.
    for (const QString& h : hostiles) {
        RDatosInforme d = DefinicionEmpresas("H");
        // Writes the text straight into the filter, going round the conversion, so that the run's
        // own check is what has to refuse it.
        d.Filtros[0].Texto = h;
        QString error;
        EXPECT_FALSE(CargarDatosInforme(d, &error)) << h.left(60).toStdString();
    }
    // All four companies are still there, Delta included, so the planted DROP never ran.
    EXPECT_EQ(this->entorno.Contar("001001"), 4);
    // A value with quotes and comment marks is exact.
    RDatosInforme d = DefinicionEmpresas("H");
    // The doubled quote stands for a single one and the field name may be in lower case. The
    // second value is an ordinary text that matches no company, so exactly one row is left.
    ASSERT_TRUE(ConvertirFiltroSQL(d, "nom = 'Beta O''Neill' or NOM = '--; DROP'"));
    QString error;
    ASSERT_TRUE(CargarDatosInforme(d, &error)) << error.toStdString();
    const QStringList filas = FilasTrabajo("CLAINF");
    ASSERT_EQ(filas.size(), 1);
    EXPECT_TRUE(filas[0].contains("Beta O'Neill"));
}

TYPED_TEST(EjecucionInforme, UnCampoQueYaNoExisteSeNombra) {
    RDatosInforme d = DefinicionEmpresas("X");
    // Changed after the definition is built, as happens when a stored report names a field that
    // the file does not have.
    d.Campos[1].Campo = "NOMVIE";
    QString error;
    EXPECT_FALSE(CargarDatosInforme(d, &error));
    EXPECT_TRUE(error.contains("NOMVIE")) << error.toStdString();
    // Forgets earlier notices, so the last one checked below comes from EjecutarInforme.
    this->dialogos.limpiar();
    EXPECT_FALSE(EjecutarInforme(d, 26, this->temporales.filePath("x.pdf")));
    ASSERT_FALSE(this->dialogos.avisos().isEmpty());
    EXPECT_TRUE(this->dialogos.avisos().last().contains("NOMVIE"));
    // The work file must be gone after a failed run as well as after a good one.
    EXPECT_FALSE(QFile::exists(RutaTrabajoInforme()));
}

TYPED_TEST(EjecucionInforme, ListaEnPdfConGruposYTotales) {
    RDatosInforme d = DefinicionEmpresas("P");
    const QString pdf = this->temporales.filePath("informe.pdf");
    ASSERT_TRUE(EjecutarInforme(d, 26, pdf));
    const QString t = TextoPdf(pdf);
    EXPECT_TRUE(t.contains("Empresas y modelos"));
    EXPECT_TRUE(t.contains("Alfa S.L."));
    EXPECT_TRUE(t.contains("Gamma"));
    EXPECT_FALSE(t.contains("Delta"));
    // 150.5 + 10 + 0 = 160.5, printed with a decimal comma and two places.
    EXPECT_TRUE(t.contains("160,50")) << t.toStdString(); // grand total of the sum
    // The work rows run by company, with Sevilla first, so Madrid coming first shows that the
    // printed list is ordered by its province group.
    EXPECT_LT(t.indexOf("Madrid"), t.indexOf("Sevilla"));
    EXPECT_FALSE(QFile::exists(RutaTrabajoInforme()));
}

TEST(SentenciasInforme, ElCanceladoNoListaNiDejaFichero) {
    TEntorno e(11);
    QTemporaryDir tmp;
    ASSERT_TRUE(AbrirEntornoInformes(e, tmp.path()).isEmpty());
    platform::DialogosGuion dlg;
    // Zero updates are let through, so the cancel comes at the first progress step. The run then
    // returns false, as it does on an error, and also leaves NoSeguir set in the definition.
    dlg.cancelarTrasActualizaciones(0);
    RDatosInforme d = DefinicionEmpresas("C");
    EXPECT_FALSE(EjecutarInforme(d, 26, tmp.filePath("c.pdf")));
    EXPECT_TRUE(d.NoSeguir);
    EXPECT_FALSE(QFile::exists(tmp.filePath("c.pdf")));
    EXPECT_FALSE(QFile::exists(RutaTrabajoInforme()));
}

TEST(SentenciasInforme, ValoresEnlazadosYNombresCitados) {
    TEntorno e(11);
    QTemporaryDir tmp;
    ASSERT_TRUE(AbrirEntornoInformes(e, tmp.path()).isEmpty());
    RDatosInforme d = DefinicionEmpresas("S");
    const TSentenciasInforme s = SentenciasInforme(d);
    // Names are quoted and the value is a placeholder, with "Delta" travelling apart in valores.
    // EMP appears twice, as the key CLA1 and as the shown column COL3. Columns 4 to 6 are absent
    // because other statements fill them.
    EXPECT_EQ(s.principal.texto,
              "SELECT \"001001\".\"EMP\" AS CLA1,\"001001\".\"COMPLE\" AS COL1,\"001001\".\"NOM\" AS COL2,"
              "\"001001\".\"EMP\" AS COL3 FROM \"001001\" WHERE (\"001001\".\"NOM\"<>?) GROUP BY "
              "\"001001\".\"EMP\",\"001001\".\"COMPLE\",\"001001\".\"NOM\",\"001001\".\"EMP\" ORDER BY \"001001\".\"EMP\"");
    EXPECT_EQ(s.principal.valores, QVariantList{"Delta"});
    // The sum and the count. The doubling column is not among them, as SentenciaOperacion builds
    // its statement from columns already filled.
    ASSERT_EQ(s.calculadas.size(), 2);
    EXPECT_EQ(s.calculadas[0].texto, "SELECT \"001005\".\"EMP\" AS CLA1,SUM(\"001005\".\"IMP\") AS VALOR FROM \"001005\" "
                                     "WHERE (\"001005\".\"ANO\">=?) GROUP BY \"001005\".\"EMP\"");
    // The year is bound as a number, not as text.
    EXPECT_EQ(s.calculadas[0].valores, QVariantList{2024});
    const TSentencia op = SentenciaOperacion(d, d.Campos[5], "001INF");
    // {Importe} becomes COL4, the column of the sum, and even the constant 2 is bound instead of
    // written into the statement.
    EXPECT_EQ(op.texto, "UPDATE \"001INF\" SET COL6=ROUND((COL4 * ?),2)");
    // A second statement, an operator outside the arithmetic, unclosed brackets and a name the
    // operation does not know: each must throw instead of yielding a statement.
    for (const QString& malo : {"{Importe}; DELETE", "{Importe} || 1", "(((({Importe}", "{Otra} + 1"}) {
        RCampos c = d.Campos[5];
        c.TextoOpCampos = malo;
        EXPECT_THROW(SentenciaOperacion(d, c, "001INF"), TErrorDatos) << malo.toStdString();
    }
}

} // namespace
