// The older list definitions file and its move into the report store.
#include "reportgen/InformesAnteriores.h"
#include "reportgen/tests/EntornoInformes.h"
#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/Pdf.h"
#include "reportgen/EjecucionInforme.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pruebas;

namespace {

// Separator between the values of a line, used both to build the input files and to check what is
// written.
const QChar S = platform::kSeparador;

// A line of 68 values with the given ones set by position.
QString linea(const QMap<int, QString>& v) {
    QStringList t;
    // QMap::value gives an empty text for a position not set, so the line has its full number of
    // values; a position past the last one would be silently left out.
    for (int i = 0; i < kValoresInformeAnterior; ++i)
        t << v.value(i);
    return t.join(S);
}

// Creates the folder if needed and replaces the whole file, with the CP1252 text and CRLF endings
// the tests read back. A failed ASSERT leaves only this helper, not the test that called it.
void escribirFichero(const QString& ruta, const QStringList& lineas) {
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QString& l : lineas)
        f.write(platform::toCp1252(l) + "\r\n");
}

// A file that cannot be opened gives the same empty result as an empty file, so tests that care
// about existence ask QFile::exists.
QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FicheroInformesAnteriores, DosAplicacionesRepetidosYOrden) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("QBXIMP/DATOS/QBXIMPIF.QBX");
    // The lines are out of order on purpose and z1 comes back as Z1. Both spellings are one key
    // and the later line wins, so the definition read must be "Después" with file 1, not "Primero"
    // with file 5.
    escribirFichero(ruta, {linea({{0, "QBXNOM"}, {1, "B"}, {2, "Nóminas"}}),
                           linea({{0, "QBXIMP"}, {1, "z1"}, {2, "Primero"}, {3, "5"}}),
                           linea({{0, "QBXIMP"}, {1, "A"}, {2, "Antes"}, {29, "120"}, {49, "* *"}}),
                           linea({{0, "QBXIMP"}, {1, "Z1"}, {2, "Después"}, {3, "1"}})});
    RFicheroInformesAnteriores f;
    ASSERT_TRUE(CargarFicheroInformes(ruta, &f));
    EXPECT_TRUE(f.Avisos.isEmpty());
    const auto propias = f.DeAplicacion("QBXIMP");
    ASSERT_EQ(propias.size(), 2);
    EXPECT_EQ(propias[0].COD, "A");
    EXPECT_EQ(propias[0].POS[0], 120);
    // Marca counts from 1: in "* *" position 3 is marked and 2 is a blank. Position 9 lies past
    // the end of the text and counts as not marked instead of failing.
    EXPECT_TRUE(RInformeAnterior::Marca(propias[0].ORD, 3));
    EXPECT_FALSE(RInformeAnterior::Marca(propias[0].ORD, 2));
    EXPECT_FALSE(RInformeAnterior::Marca(propias[0].ORD, 9));
    EXPECT_EQ(propias[1].COD, "Z1");
    EXPECT_EQ(propias[1].NOM, "Después");
    EXPECT_EQ(propias[1].FIC, 1);
    ASSERT_TRUE(GrabarFicheroInformes(ruta, f));
    const QStringList escritas = platform::lineasCp1252(leer(ruta));
    ASSERT_EQ(escritas.size(), 3);
    // Writing sorts by application and then by code, so the QBXNOM line that opened the file now
    // closes it, and the replaced z1 line is gone: four lines in, three out.
    EXPECT_TRUE(escritas[0].startsWith("QBXIMP" + QString(S) + "A" + S + "Antes"));
    EXPECT_TRUE(escritas[1].startsWith("QBXIMP" + QString(S) + "Z1" + S + "Después"));
    EXPECT_TRUE(escritas[2].startsWith("QBXNOM" + QString(S) + "B"));
    EXPECT_EQ(escritas[0].split(S).size(), kValoresInformeAnterior);
    // A new definition with only its key and name: zeros and empty texts.
    RInformeAnterior n;
    n.APL = "QBXIMP";
    n.COD = "N";
    n.NOM = "Nuevo";
    const QStringList v = EscribirLineaInformeAnterior(n).split(S);
    ASSERT_EQ(v.size(), kValoresInformeAnterior);
    // Positions that hold integers, such as FIC at 3 or the POS values from 29. They are written
    // as "0" when unset while texts stay empty, so a field moved to another position shows up
    // here.
    const QSet<int> enteros{3, 5, 6, 7, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 57, 58, 59, 60, 65, 66, 67};
    for (int i = 3; i < kValoresInformeAnterior; ++i)
        EXPECT_EQ(v[i], enteros.contains(i) ? "0" : "") << i;
    EXPECT_EQ(v.mid(0, 3), (QStringList{"QBXIMP", "N", "Nuevo"}));
}

// Damaged lines are reported and written back as they were; the sound ones
// around them are read.
TEST(FicheroInformesAnteriores, LineasDanadasSeAvisanYSeConservan) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("QBXIMP/DATOS/QBXIMPIF.QBX");
    // The name alone takes up the whole permitted length, so the key and the separators push the
    // line over the limit.
    const QString larga = linea({{0, "QBXIMP"}, {1, "L"}, {2, QString(kLongitudMaximaLineaAnterior, 'x')}});
    // Two values more than the format holds: 68 + 2 gives the 70 named in the notice.
    const QString demasiados = linea({{0, "QBXIMP"}, {1, "M"}}) + S + "sobra" + S + "sobra";
    const QString sinClave = linea({{0, "QBXIMP"}, {2, "Sin código"}});
    const QString control = linea({{0, "QBXIMP"}, {1, "C"}, {2, QString("a") + QChar(1) + "b"}});
    // The sound line goes second, between damaged ones, to show that reading carries on after an
    // error and that notices count real file lines: 1, 3, 4 and 5.
    escribirFichero(ruta, {larga, linea({{0, "QBXIMP"}, {1, "BIEN"}, {2, "Bien"}}), demasiados, sinClave, control});
    RFicheroInformesAnteriores f;
    ASSERT_TRUE(CargarFicheroInformes(ruta, &f));
    ASSERT_EQ(f.Informes.size(), 1);
    EXPECT_EQ(f.Informes[0].COD, "BIEN");
    ASSERT_EQ(f.Avisos.size(), 4);
    EXPECT_TRUE(f.Avisos[0].startsWith("Línea 1: la línea tiene")) << f.Avisos[0].toStdString();
    EXPECT_TRUE(f.Avisos[1].startsWith("Línea 3: la línea tiene 70 valores"));
    EXPECT_TRUE(f.Avisos[2].startsWith("Línea 4: la línea no tiene aplicación o código"));
    EXPECT_TRUE(f.Avisos[3].startsWith("Línea 5: la línea contiene caracteres de control"));
    ASSERT_TRUE(GrabarFicheroInformes(ruta, f));
    const QStringList escritas = platform::lineasCp1252(leer(ruta));
    // Sound definitions are written first, hence mid(1); the damaged lines follow in their
    // original order with their text unchanged.
    EXPECT_EQ(escritas.mid(1), (QStringList{larga, demasiados, sinClave, control}));
}

TEST(FicheroInformesAnteriores, CarpetaYFicheroQueFaltanSeCrean) {
    QTemporaryDir dir;
    // Only the application's folder exists beforehand, so loading has to create DATOS as well as
    // the empty file. A missing file therefore counts as no definitions, not as an error.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("QBXIMP")));
    const QString ruta = dir.filePath("QBXIMP/DATOS/QBXIMPIF.QBX");
    RFicheroInformesAnteriores f;
    ASSERT_TRUE(CargarFicheroInformes(ruta, &f));
    EXPECT_TRUE(QFile::exists(ruta));
    EXPECT_TRUE(f.Informes.isEmpty());
}

// A value the format cannot keep (the separator, a line break) is refused
// and the file stays as it was.
TEST(FicheroInformesAnteriores, UnTextoQueRompeLaLineaNoSeGraba) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath("IF.QBX");
    escribirFichero(ruta, {linea({{0, "QBXIMP"}, {1, "A"}, {2, "Antes"}})});
    const QByteArray antes = leer(ruta);
    // A separator inside a value would shift the values after it by one position, and a line break
    // would split the definition into two lines.
    for (const QString& malo : {QString("con") + S + "separador", QString("dos\r\nlíneas")}) {
        RFicheroInformesAnteriores f;
        // The file is loaded again on each round so that the first bad name is not carried into
        // the second.
        ASSERT_TRUE(CargarFicheroInformes(ruta, &f));
        f.Informes[0].NOM = malo;
        QString error;
        EXPECT_FALSE(GrabarFicheroInformes(ruta, f, &error));
        EXPECT_TRUE(error.startsWith("El informe A contiene un texto")) << error.toStdString();
        // The refusal must come before the file is opened for writing, since opening it would
        // already empty it.
        EXPECT_EQ(leer(ruta), antes);
    }
}

// --- Conversion into the newer definition (over the test set's catalogue)

class ConversionInformeAnterior : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AbrirEntornoInformes(entorno, temporales.path()).isEmpty()); }
    void TearDown() override { entorno.Cerrar(); }
    // Starts with no filters at all, so the four or five slots counted in the tests come from the
    // conversion alone. DefinicionVacia also supplies the report catalogue in DSFicheros.
    static RDatosInforme abierta() {
        RDatosInforme d = DefinicionVacia("X");
        d.Filtros.clear();
        return d;
    }
    TEntorno entorno{11};
    QTemporaryDir temporales;
};

TEST_F(ConversionInformeAnterior, CabeceraColumnasYMarcas) {
    // The first three values go into the old definition and the last two are expected from the new
    // one. LET does not map one to one: 0 and 1 both give size 2, 2 gives 3, 3 gives 5 and 4 stays
    // 4. Positions are rescaled, 970 to 717 and 1500 to 1045, but 2000 with LET 4 is kept.
    struct Caso {
        int ori, let, pos, tamano, posicion;
    };
    for (const Caso c : {Caso{1, 1, 970, 2, 717}, Caso{0, 0, 970, 2, 717}, Caso{2, 3, 1500, 5, 1045},
                         Caso{1, 4, 2000, 4, 2000}, Caso{2, 2, 0, 3, 0}}) {
        SCOPED_TRACE(c.pos);
        RInformeAnterior a;
        a.FIC = 1;
        a.NOM = "Viejo";
        a.TIT = "Título viejo";
        a.ORI = c.ori;
        a.LET = c.let;
        a.CAM = {"NOM", "NIF", "COMPLE"};
        a.DES = {"Nombre", "N.I.F.", "Provincia"};
        a.POS[0] = c.pos;
        // Each mark is read by slot and lands in a different array: ORD marks columns 1 and 3,
        // GRUA column 3 (Grupo[1]), TOT column 2 (Total[0]) and TOTA column 1 (Total[1]).
        a.ORD = "* *";
        a.GRUA = "  *";
        a.TOT = " *";
        a.TOTA = "*";
        RDatosInforme d = abierta();
        ASSERT_TRUE(ConvertirInformeAnterior(a, d));
        EXPECT_EQ(d.NombreInforme, "Viejo");
        EXPECT_EQ(d.Propiedades.Titulo, "Título viejo");
        EXPECT_EQ(d.Propiedades.TamanoLetra, c.tamano);
        EXPECT_EQ(d.Propiedades.Orientacion, c.ori);
        ASSERT_EQ(d.Campos.size(), 3);
        // With POS 0 the old definition gives no position, so whatever the conversion puts there
        // is not compared.
        if (c.pos != 0)
            EXPECT_EQ(d.Campos[0].Posicion, c.posicion);
        EXPECT_EQ(d.Campos[0].Orden, 1);
        EXPECT_EQ(d.Campos[1].Orden, 0);
        // The mark is a yes or no, not a rank: both ordered columns get 1, and the third is not
        // numbered 2.
        EXPECT_EQ(d.Campos[2].Orden, 1);
        EXPECT_EQ(d.Campos[2].Grupo[1], "*");
        EXPECT_EQ(d.Campos[0].Grupo[1], "");
        EXPECT_EQ(d.Campos[1].Total[0], "*");
        EXPECT_EQ(d.Campos[0].Total[1], "*");
        // The visible name joins the field's BUS text and the file's description; the type and the
        // length also come from the catalogue, as the old definition sets none of them here.
        EXPECT_EQ(d.Campos[0].TxtCampo, "Nom (Empresas)");
        EXPECT_EQ(d.Campos[0].TipoCampo, 1);
        EXPECT_EQ(d.Campos[0].Longitud, 40);
    }
}

TEST_F(ConversionInformeAnterior, CampoRelacionadoPorSuCadena) {
    RInformeAnterior a;
    a.FIC = 5;
    // EMP of file 5 is the link and NOM is the field wanted from the file it leads to.
    // CatalogoPruebas relates 5.EMP to file 1, so the column must end up on file 1.
    a.CAM[0] = "EMP";
    a.CAMREL[0] = "NOM";
    a.DES[0] = "Empresa";
    RDatosInforme d = abierta();
    ASSERT_TRUE(ConvertirInformeAnterior(a, d));
    ASSERT_EQ(d.Campos.size(), 1);
    EXPECT_EQ(d.Campos[0].Fichero, 1);
    EXPECT_EQ(d.Campos[0].Campo, "NOM");
    // The chain records the way to the related file: the starting file in three digits followed by
    // the linking field, between bars.
    EXPECT_EQ(d.Campos[0].CadenaFicheros, "|005EMP|");
    EXPECT_EQ(d.Campos[0].TxtCampo, "Nom (Empresas)");
}

TEST_F(ConversionInformeAnterior, CondicionesUnidasPorOYPorY) {
    // The first four members are the old definition's conditions and relations; textos, borrados
    // and refs are what each of the four new filter slots must hold.
    struct Caso {
        const char* caminc[4];
        int comp[4];
        const char* val[4];
        int rel[3];
        const char* textos[4];
        bool borrados[4];
        int refs[4];
    };
    const Caso casos[] = {
        // 1 O 2, then Y 3: slot 1 holds both, slot 2 empty and deleted.
        {{"NOM", "NOM", "EMP", ""},
         {1, 2, 4, 0},
         {"Alfa", "O'Neill", "2", ""},
         {2, 1, 0},
         {"{Nom (Empresas)}='Alfa' OR {Nom (Empresas)}<>'O''Neill'", "", "{Emp (Empresas)}>=2", ""},
         {false, true, false, true},
         {2, 0, 1, 0}},
        // Three joined by O into the first.
        {{"EMP", "EMP", "EMP", ""},
         {1, 1, 1, 0},
         {"1", "2", "3", ""},
         {2, 2, 0},
         {"{Emp (Empresas)}=1 OR {Emp (Empresas)}=2 OR {Emp (Empresas)}=3", "", "", ""},
         {false, true, true, true},
         {3, 0, 0, 0}},
    };
    // Conditions joined by O are gathered into the slot where the group starts, while one joined
    // by Y keeps its own slot: in the first case EMP stays in slot 3 and does not move up to 2.
    // Quotes in a text value are doubled and numbers go without quotes.
    for (const Caso& c : casos) {
        RInformeAnterior a;
        a.FIC = 1;
        for (int z = 0; z < 4; ++z) {
            a.CAMINC[z] = c.caminc[z];
            a.COMP[z] = c.comp[z];
            a.VAL[z] = c.val[z];
        }
        for (int z = 0; z < 3; ++z)
            a.REL[z] = c.rel[z];
        RDatosInforme d = abierta();
        ASSERT_TRUE(ConvertirInformeAnterior(a, d));
        // There are four slots whatever the number of conditions; the unused ones are marked as
        // deleted instead of being left out.
        ASSERT_EQ(d.Filtros.size(), 4);
        for (int z = 0; z < 4; ++z) {
            SCOPED_TRACE(z);
            EXPECT_EQ(d.Filtros[z].Texto, c.textos[z]);
            EXPECT_EQ(d.Filtros[z].Borrado, c.borrados[z]);
            // One reference is kept per condition, not per distinct field: the first slot of the
            // first case names NOM twice and has two.
            EXPECT_EQ(d.Filtros[z].DatosFiltro.size(), c.refs[z]);
        }
    }
}

TEST_F(ConversionInformeAnterior, ValoresPorTipoYCondicionLibre) {
    RInformeAnterior a;
    a.FIC = 5;
    a.CAMINC[0] = "IMP";
    a.COMP[0] = 3;
    a.VAL[0] = "1500,50";
    RDatosInforme d = abierta();
    ASSERT_TRUE(ConvertirInformeAnterior(a, d));
    // The value is written by the field's type: IMP is an amount, so the decimal comma of
    // "1500,50" becomes a point and no quotes are added.
    EXPECT_EQ(d.Filtros[0].Texto, "{Imp (Modelos)}>1500.5");
    // A free condition makes the four conditions irrelevant.
    a.LINSQL = "NOM <> 'x'";
    RDatosInforme l = abierta();
    ASSERT_TRUE(ConvertirInformeAnterior(a, l));
    // The free condition takes a fifth slot after the four fixed ones. The IMP condition is still
    // set in the old definition, so the empty first slot shows that it was passed over.
    ASSERT_EQ(l.Filtros.size(), 5);
    EXPECT_TRUE(l.Filtros[0].Texto.isEmpty());
    // Only the field name is replaced by its visible form; the operator, the spacing and the
    // quoted value stay as typed.
    EXPECT_EQ(l.Filtros[4].Texto, "{Nom (Modelos)} <> 'x'");
    // A hostile one is refused and leaves four empty slots.
    a.LINSQL = "NOM = 'x'; DROP TABLE \"001001\"";
    RDatosInforme m = abierta();
    QString error;
    // A refused condition makes the whole conversion fail with a reason, and no fifth slot is
    // added.
    EXPECT_FALSE(ConvertirInformeAnterior(a, m, &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_EQ(m.Filtros.size(), 4);
    for (const RFiltro& f : m.Filtros)
        EXPECT_TRUE(f.Texto.isEmpty());
}

// --- The move on a set

class ImportacionAnteriores : public ::testing::Test {
protected:
    // AbrirEntornoInformes points the application at its own temporary root, so the paths are
    // changed after it and the list template is copied again under the new root. Otherwise running
    // the moved report would not find it.
    void SetUp() override {
        ASSERT_TRUE(AbrirEntornoInformes(entorno, temporales.path()).isEmpty());
        TAplicacion& a = entorno.app();
        a.DiscoPrograma = a.DiscoDatos = raiz.path();
        a.RutaRaiz = "/QBX";
        a.FAplicacion = "QBXIMP";
        ASSERT_TRUE(CopiarPlantillaListados(raiz.filePath("QBX")));
        ASSERT_TRUE(QDir().mkpath(raiz.filePath("QBX/QBXIMP")));
        // The key file must exist beforehand because the mark that the definitions were already
        // moved is kept in it.
        QFile k(raiz.filePath("QBX/QBXIMP/QBXIMP.QBX"));
        ASSERT_TRUE(k.open(QIODevice::WriteOnly));
        k.write("VERSION=1\r\n");
    }
    void TearDown() override { entorno.Cerrar(); }
    TEntorno entorno{11};
    QTemporaryDir temporales, raiz;
    platform::DialogosGuion dialogos;
};

TEST_F(ImportacionAnteriores, SeMuevenUnaVezYSustituyenElCodigo) {
    // A newer definition with the same code is stored first, with several columns and its own
    // name, so that the checks below can tell replacement from merging.
    RDatosInforme existente = DefinicionEmpresas("VIEJO");
    ASSERT_TRUE(GuardarInforme(existente, false));
    const QString ruta = RutaInformesAnteriores();
    EXPECT_EQ(ruta, raiz.filePath("QBX/QBXIMP/DATOS/QBXIMPIF.QBX"));
    // The line belongs to QBXNOM but is looked up below under QBXIMP, the application that is
    // open. Position 53 holds the condition's field, 57 its comparison (4, >=) and 61 its value,
    // which together become the filter on EMP. The second line is one character over the limit.
    escribirFichero(ruta, {linea({{0, "QBXNOM"}, {1, "VIEJO"}, {2, "Lista vieja"}, {3, "1"}, {4, "Título"},
                                  {5, "1"}, {6, "2"}, {9, "NOM"}, {19, "Nombre"}, {29, "970"}, {53, "EMP"},
                                  {57, "4"}, {61, "2"}}),
                           QString(kLongitudMaximaLineaAnterior + 1, 'x')});
    const QByteArray fichero = leer(ruta);
    QStringList avisos;
    QString error;
    // The damaged line produces a notice but does not stop the move: the result is still true and
    // the sound line is stored.
    ASSERT_TRUE(ImportarInformesAnteriores(CatalogoPruebas(), &avisos, &error)) << error.toStdString();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith("Línea 2"));
    // The move only reads the older file, so its damaged line is still there to be mended by hand.
    EXPECT_EQ(leer(ruta), fichero);
    EXPECT_EQ(LeerClaveConfiguracion("QBXIMP", "INFORMESPROCESADOS"), "*");
    RDatosInforme d = DefinicionVacia("VIEJO");
    // AbrirInforme is enough to get the name; the columns are loaded by the next call.
    AbrirInforme(d);
    CargarColumnasInforme(d);
    EXPECT_EQ(d.NombreInforme, "Lista vieja");
    EXPECT_EQ(d.Propiedades.TamanoLetra, 3);
    // One column, where the stored definition had six: its old columns are gone, not mixed with
    // the new one.
    ASSERT_EQ(d.Campos.size(), 1);
    EXPECT_EQ(d.Campos[0].Campo, "NOM");
    EXPECT_EQ(d.Campos[0].Posicion, 717);
    ASSERT_GE(d.Filtros.size(), 1);
    EXPECT_EQ(d.Filtros[0].Texto, "{Emp (Empresas)}>=2");
    // It runs and lists the companies from 2 on.
    const QString pdf = temporales.filePath("viejo.pdf");
    // Running it proves that the converted filter works on real rows: EMP >= 2 leaves Alfa (1) out
    // and keeps Beta (2).
    ASSERT_TRUE(EjecutarInforme(d, 26, pdf));
    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains("Beta O'Neill")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Alfa"));
    // Once moved, a changed file is not moved again.
    escribirFichero(ruta, {linea({{0, "QBXIMP"}, {1, "OTRO"}, {2, "Otro"}, {3, "1"}, {9, "NOM"}})});
    // With the mark set the call does nothing and still returns true, so callers can make it on
    // every opening.
    ASSERT_TRUE(ImportarInformesAnteriores(CatalogoPruebas()));
    RDatosInforme otro = DefinicionVacia("OTRO");
    AbrirInforme(otro);
    // Opening a code that is not stored leaves the name empty, which is how these tests recognise
    // that nothing was moved.
    EXPECT_TRUE(otro.NombreInforme.isEmpty());
}

// Without the product's key file the mark could not be kept: nothing is
// moved, so that a later opening does not replace what was edited since.
TEST_F(ImportacionAnteriores, SinFicheroDeClavesNoSeMueveNada) {
    ASSERT_TRUE(QFile::remove(raiz.filePath("QBX/QBXIMP/QBXIMP.QBX")));
    escribirFichero(RutaInformesAnteriores(), {linea({{0, "QBXIMP"}, {1, "NUEVO"}, {2, "Nuevo"}, {3, "1"}, {9, "NOM"}})});
    // A missing key file is not an error for the caller: the result is true although the
    // definition in the file is left where it is.
    ASSERT_TRUE(ImportarInformesAnteriores(CatalogoPruebas()));
    RDatosInforme d = DefinicionVacia("NUEVO");
    AbrirInforme(d);
    EXPECT_TRUE(d.NombreInforme.isEmpty());
    // The key file must not be created as a side effect either, or the next call would find one
    // and go ahead with the move.
    EXPECT_FALSE(QFile::exists(raiz.filePath("QBX/QBXIMP/QBXIMP.QBX")));
}

} // namespace
