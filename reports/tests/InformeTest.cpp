// The design lines, the column layout, the value formats and the source
// query of the list engine.

#include "reports/Informe.h"
#include "reports/MaquetaInforme.h"
#include "reports/tests/EntornoInforme.h"

#include <gtest/gtest.h>

namespace {

void ConDiseno(TInforme& i, const QStringList& lineas) {
    i.Cabecera = lineas;
    i.Inicializar();
}

} // namespace

TEST(DisenoInforme, LecturaDeItemsPorTipo) {
    TInforme i;
    i.Cabecera = {"{1}1{4}NOM{5}Empresa{7}60{9}1", "{3}0{16}*{25}x{4}IMP{3}1"};
    i.Inicializar();
    EXPECT_EQ(i.LecturadeDefinicion(1, 5).toString(), "Empresa");
    EXPECT_EQ(i.LecturadeDefinicion(1, 7).toInt(), 60);
    EXPECT_EQ(i.LecturadeDefinicion(1, 8).toInt(), 0);
    EXPECT_FALSE(i.LecturadeDefinicion(1, 16).toBool());
    EXPECT_EQ(i.LecturadeDefinicion(1, 3).toString(), "");
    EXPECT_EQ(i.LecturadeDefinicion(2, 3).toString(), "0"); // only the first occurrence counts
    EXPECT_TRUE(i.LecturadeDefinicion(2, 16).toBool());
    EXPECT_FALSE(i.LecturadeDefinicion(2, 25).toBool()); // a flag is "*" or nothing
}

TEST(DisenoInforme, PonerYQuitarMarcas) {
    TInforme i;
    ConDiseno(i, {"{1}1{4}COD{5}Código{7}1{9}2"});
    i.PonerMarca(0, 7, "2000");
    EXPECT_EQ(i.DisenoListado[0], "{1}1{4}COD{5}Código{9}2{7}2000");
    i.QuitarMarca(0, 7);
    EXPECT_EQ(i.DisenoListado[0], "{1}1{4}COD{5}Código{9}2");
    i.QuitarMarca(0, 33);
    EXPECT_EQ(i.DisenoListado[0], "{1}1{4}COD{5}Código{9}2");
    i.AsignarTitulo(0, "Clave {rara}");
    EXPECT_EQ(i.LecturadeDefinicion(1, 5).toString(), "Clave rara}"); // no marker inside a value
    EXPECT_EQ(i.Cabecera[0], "{1}1{4}COD{5}Código{7}1{9}2"); // the stored design is untouched
}

TEST(DisenoInforme, AsignarCabeceraDeGrupo) {
    TInforme i;
    ConDiseno(i, {"{1}1{4}EMP{7}100{9}2", "{1}1{4}ANO{7}200{9}2", "{1}1{4}nom{7}300{9}1"});
    i.AsignarCabecera(1, "", "EMP,ANO");
    EXPECT_EQ(i.LecturadeDefinicion(1, 3).toString(), "1");
    EXPECT_EQ(i.LecturadeDefinicion(2, 3).toString(), "2");
    EXPECT_EQ(i.LecturadeDefinicion(2, 7).toInt(), 1);
    EXPECT_EQ(i.LecturadeDefinicion(1, 7).toInt(), 100);
    i.AsignarCabecera(2, "NOM", "");
    EXPECT_EQ(i.LecturadeDefinicion(3, 21).toString(), ""); // lower-case field never matches
}

TEST(DisenoInforme, AcotarCampoYPapel) {
    TInforme i;
    i.Cabecera = {"{1}1{4}COD{9}2", "{1}1{4}NOM{9}1"};
    i.AcotarCampo("NOM", 3, "Z");
    EXPECT_EQ(i.Cabecera[1], "{1}1{4}NOM{9}1{11}3{12}Z");
    i.AcotarCampo("OTRO", 1, 2);
    EXPECT_EQ(i.Cabecera[0], "{1}1{4}COD{9}2");
    i.SetTamanoPapel(tpLetter);
    EXPECT_EQ(i.TamanoPapel(), tpA4);
    i.SetTipoInforme(tiFastReport);
    i.SetTamanoPapel(tpLetter);
    EXPECT_EQ(i.TamanoPapel(), tpLetter);
    i.SetTipoInforme(tiQReport);
    EXPECT_EQ(i.TamanoPapel(), tpA4);
}

TEST(DisenoInforme, PosicionDeColumnas) {
    TInforme i;
    ConDiseno(i, {"{1}1{4}A{7}1{9}2", "{1}1{4}B{7}60{9}1", "{1}1{4}C{7}360{9}1"});
    i.TamanoLetra = 8;
    i.InicializarVariablesTamano();
    i.CargarPosicionColumnas();
    ASSERT_EQ(i.PosicionColumnas.size(), 3);
    EXPECT_EQ(i.RightMax, 1045);
    EXPECT_EQ(i.PosicionColumnas[0].Width, 50);             // integer: TamanoEntero
    EXPECT_EQ(i.PosicionColumnas[1].Width, 360 - 60 - 5);   // up to the last column of its run
    EXPECT_EQ(i.PosicionColumnas[2].Width, 1045 - 360 - 5); // the last detail column
    TInforme j;
    ConDiseno(j, {"{1}1{4}A{7}1{9}1", "{1}1{4}D{7}2000{9}1", "{1}1{4}E{7}100{9}16",
                  "{1}1{4}F{7}200{9}6{3}0"});
    j.InicializarVariablesTamano();
    j.CargarPosicionColumnas();
    EXPECT_EQ(j.PosicionColumnas[0].Width, 100 - 1 - 5);  // up to the next column on the line
    EXPECT_EQ(j.PosicionColumnas[1].Width, 0);            // off the page, no length: RightMax - 2000
    EXPECT_EQ(j.PosicionColumnas[2].Width, 0);            // tax-id type: never a width
    EXPECT_EQ(j.PosicionColumnas[3].Cabecera, 1);
    EXPECT_EQ(j.PosicionColumnas[3].Width, 1045 - 200 - 5); // option: all the space
    j.TamanoLetra = 11;
    j.TamanoBanda = 0;
    j.InicializarVariablesTamano();
    EXPECT_EQ(j.TamanoBanda, 0);
}

// The width of a column comes from its type, its length in characters, its
// place and where the next column on its line begins.
TEST(DisenoInforme, AnchoDeCadaColumnaPorTipoLongitudYSiguiente) {
    TInforme i;
    ConDiseno(i, {"{1}1{4}COD{7}1{9}2", "{1}1{4}NOM{7}60{9}1", "{1}1{4}NIF{7}450{8}14{9}1",
                  "{1}1{4}POB{7}580{8}30{9}1", "{1}1{4}SIG{7}750{8}3{9}1",
                  "{1}1{4}IMP{7}800{8}99{9}14", "{1}1{4}FEC{7}900{9}4", "{1}1{4}OBS{7}940{8}99{9}1",
                  "{1}1{4}CLA{7}2000{9}2"});
    i.TamanoLetra = 8;
    i.InicializarVariablesTamano();
    i.CargarPosicionColumnas();
    // At 8 points a character takes at most 11 report units.
    EXPECT_EQ(i.AnchoLongitud(14), 154);
    EXPECT_EQ(i.AnchoLongitud(30), 330);
    EXPECT_EQ(i.AnchoLongitud(99), 0);
    const struct { int columna, ancho; const char* que; } casos[] = {
        {1, 50, "integer: TamanoEntero, room for it before the next column"},
        {2, 450 - 60 - 5, "text without length: up to the next column, not beyond"},
        {3, 580 - 450 - 5, "14 characters are wider than the room: the whole room"},
        {4, 750 - 580 - 5, "30 characters: the whole room"},
        {5, 33, "3 characters: narrower than the room"},
        {6, 75, "amount with 99 (zero prints nothing): TamanoNumero"},
        {7, 940 - 900 - 5, "date followed closely by another column: the room left"},
        {8, 1045 - 940 - 5, "99 on a text is no length; the last column reaches the limit"},
        {9, 0, "off the page"},
    };
    ASSERT_EQ(i.PosicionColumnas.size(), 9);
    for (const auto& c : casos)
        EXPECT_EQ(i.PosicionColumnas[c.columna - 1].Width, c.ancho) << c.columna << ": " << c.que;
    EXPECT_EQ(i.UltimaColumnaDetalle(), 7);
    // The same list in a larger font: a length of 3 needs more room.
    i.TamanoLetra = 10;
    i.InicializarVariablesTamano();
    i.CargarPosicionColumnas();
    EXPECT_EQ(i.PosicionColumnas[4].Width, 42);
    EXPECT_EQ(i.PosicionColumnas[0].Width, 54); // TamanoEntero 60 does not fit before 60

    // A related description starts after the length of its column.
    TInforme r;
    ConDiseno(r, {"{1}1{4}CLI{7}100{8}30{9}1{13}45", "{1}1{4}PRO{7}500{8}6{9}1{13}45{31}200"});
    r.InicializarVariablesTamano();
    r.CargarPosicionColumnas();
    ASSERT_EQ(r.PosicionColumnas.size(), 4);
    EXPECT_EQ(r.PosicionColumnas[2].ColumnaRel, 1);
    EXPECT_EQ(r.PosicionColumnas[2].Left, 100 + 330 + 5);
    EXPECT_EQ(r.PosicionColumnas[2].Width, 500 - 435 - 5);
    EXPECT_EQ(r.PosicionColumnas[3].Left, 700);
}

TEST(DisenoInforme, DatosDeGrupos) {
    TInforme i;
    ConDiseno(i, {"{1}1{4}A{3}0{16}*", "{1}1{4}B{21}1{27}*"});
    i.CargarDatosGrupos();
    EXPECT_FALSE(i.DatosGrupos[1].HayGrupo);
    EXPECT_TRUE(i.DatosGrupos[1].HayTotal);
    EXPECT_TRUE(i.DatosGrupos[2].HayGrupo);
    EXPECT_TRUE(i.DatosGrupos[4].HayTotal);
}

TEST(FormatoInforme, ValoresPorTipo) {
    struct Caso {
        int tipo, longitud, decimales;
        TMonedaInforme moneda;
        bool detalle;
        const char* entrada;
        const char* salida;
    };
    const Caso casos[] = {
        {2, 5, 0, MiDefecto, true, "42", "00042"},
        {2, 99, 0, MiDefecto, true, "0", ""},
        {2, 0, 0, MiDefecto, true, "42", "42"},
        {3, 0, 2, MiDefecto, true, "2,345", "2,35"},
        {3, 99, 0, MiDefecto, true, "0", ""},
        {4, 0, 0, MiDefecto, true, "20240315", "15/03/2024"},
        {4, 0, 0, MiDefecto, true, "0", ""},
        {8, 0, 0, MiDefecto, true, "59", "00:59h"},
        {8, 0, 0, MiDefecto, true, "125", "02:05h"},
        {8, 0, 0, MiDefecto, true, "6000", "100:00h"},
        {8, 99, 0, MiDefecto, true, "0", ""},
        {9, 0, 0, MiDefecto, true, "202403", "03/2024"},
        {9, 0, 0, MiDefecto, true, "0", "0"},
        {14, 0, 0, MiDefecto, true, "1234,56", "1.234,56"},
        {14, 0, 0, MiDefecto, false, "-1234567,5", "-1.234.567,50"},
        {14, 0, 0, MiaEuros, true, "1000", "6,01"},
        {14, 99, 0, MiDefecto, true, "0", ""},
        {14, 99, 0, MiDefecto, false, "0", "0,00"},
        {1, 0, 0, MiDefecto, true, "Texto", "Texto"},
    };
    pruebas::TEntornoInforme entorno; // euros
    for (const Caso& c : casos)
        EXPECT_EQ(TextoValorInforme(c.tipo, c.longitud, c.decimales, c.moneda, c.detalle,
                                    c.entrada)
                      .toStdString(),
                  c.salida)
            << "tipo " << c.tipo << " " << c.entrada;
    auto opcion = [](int lista, int v) { return QString("L%1-%2").arg(lista).arg(v); };
    EXPECT_EQ(TextoValorInforme(6, 7, 0, MiDefecto, true, "2", opcion), "L7-2");
}

// ------------------------------------------------------------ source query

namespace {

TSentencia SentenciaEn(TDialecto d, const TInforme& inf, const QString& indice) {
    const int tipo = d == TDialecto::SQLite ? 1 : d == TDialecto::Firebird ? 0 : 3;
    static TFichero principal, empresas;
    principal = *Catalogo().Definicion(inf.Fichero);
    principal.stNombre = "001" + QString("%1").arg(inf.Fichero, 3, 10, QChar('0'));
    TContextoConsulta c;
    c.driver = DriverSintaxis(d);
    c.tipo = tipo;
    c.principal = &principal;
    c.fichero = [](int n) -> const TFichero* {
        const TFichero* f = Catalogo().Definicion(n);
        if (!f)
            return nullptr;
        empresas = *f;
        empresas.stNombre = "001" + QString("%1").arg(n, 3, 10, QChar('0'));
        return &empresas;
    };
    return SentenciaConsulta(c, inf.PeticionInforme(indice));
}

void ListaEmpresas(TInforme& i) {
    i.Fichero = 1;
    i.Cabecera = {"{1}1{4}COD{5}Código{7}1{9}2", "{1}1{4}NIF{5}N.I.F.{7}60{9}16",
                  "{1}1{4}COMPLE{5}Nombre fiscal{7}170{9}1", "{1}1{4}COD{5}Repetido{7}2000{9}2",
                  "{1}4{4}POB{5}Población{7}600{9}1", "{1}1{4}PRO{5}Provincia{7}800{9}1"};
    i.Inicializar();
    i.Filtrado.append(TCondicion::Comparar("COD", TOperador::Mayor, 5));
    EXPECT_TRUE(i.AnadirFiltro("PRO='MADRID' OR PRO='TOLEDO'"));
}

} // namespace

TEST(ConsultaInforme, SentenciaPorDialectoConFiltros) {
    pruebas::TEntornoInforme entorno;
    TInforme i;
    ListaEmpresas(i);
    const TSentencia s = SentenciaEn(TDialecto::SQLite, i, "PRO,COMPLE");
    EXPECT_EQ(s.texto.toStdString(),
              "SELECT \"COD\",\"NIF\",\"COMPLE\",\"PRO\" FROM \"001001\" WHERE \"COD\">? AND "
              "(\"PRO\"=? OR \"PRO\"=?) ORDER BY \"PRO\",\"COMPLE\"");
    EXPECT_EQ(s.valores, (QVariantList{5, "MADRID", "TOLEDO"}));
    const TSentencia ms = SentenciaEn(TDialecto::SQLServer, i, "");
    EXPECT_EQ(ms.texto.toStdString(), "SELECT \"COD\",\"NIF\",\"COMPLE\",\"PRO\" FROM \"001001\" WHERE "
                                      "\"COD\">? AND (\"PRO\"=? OR \"PRO\"=?)");
    EXPECT_EQ(ms.valores, s.valores);
}

TEST(ConsultaInforme, ColumnaDeDescripcionUneElFicheroRelacionado) {
    pruebas::TEntornoInforme entorno;
    TInforme i;
    i.Fichero = 11;
    i.Cabecera = {"{1}1{4}EMP{5}Empresa{7}1{9}2{13}1{14}COMPLE", "{1}1{4}ANO{5}Año{7}300{9}2",
                  "{1}1{4}PER{5}Periodo{7}350{9}2", "{1}1{4}MOD{5}Modelo{7}400{9}2",
                  "{1}1{4}FECGRA{5}Grabado{7}450{9}4"};
    i.Inicializar();
    i.Filtrado.append(TCondicion::Igual("ANO", 2024));
    // The three engines take the same text here: every identifier quoted,
    // the main table's fields qualified once a join is made.
    const char* golden =
        "SELECT \"001011\".\"EMP\",\"001011\".\"ANO\",\"001011\".\"PER\",\"001011\".\"MOD\","
        "\"001011\".\"FECGRA\",\"001001\".\"COMPLE\" AS \"R001COMPLE\" FROM \"001011\" LEFT JOIN "
        "\"001001\" ON \"001001\".\"COD\"=\"001011\".\"EMP\" WHERE \"001011\".\"ANO\"=? ORDER BY "
        "\"001011\".\"EMP\",\"001011\".\"ANO\"";
    for (TDialecto d : {TDialecto::SQLite, TDialecto::Firebird, TDialecto::SQLServer}) {
        const TSentencia s = SentenciaEn(d, i, "EMP,ANO");
        EXPECT_EQ(s.texto.toStdString(), golden) << int(d);
        EXPECT_EQ(s.valores, (QVariantList{2024}));
    }
}

TEST(ConsultaInforme, NombresFueraDelCatalogoSeRechazanAntesDeLaSentencia) {
    pruebas::TEntornoInforme entorno;
    TInforme i;
    ListaEmpresas(i);
    QString error;
    EXPECT_FALSE(i.AnadirFiltro("PRO='A'; DROP TABLE x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_THROW(i.SentenciaInforme("PRO;DELETE"), std::exception);
    i.Filtrado.append(TCondicion::Igual("NOEXISTE", 1));
    EXPECT_THROW(i.SentenciaInforme("PRO"), std::exception);
    i.Filtrado.removeLast();
    i.PonerMarca(0, 4, "COD\"--");
    EXPECT_THROW(i.SentenciaInforme(""), std::exception);
}
