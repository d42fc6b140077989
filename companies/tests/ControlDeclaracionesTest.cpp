// The control listings' rows on the set's SQLite database and on Firebird:
// which companies are due to a return, each quarter's stored result and file
// date from the return's own table, the two layouts of 130 and 131, the
// file dates of the older layouts kept in table 11, and the cells of the
// per-quarter and informative listings.
//
// Tables 11 (status of the older layouts) and 47 (return 115) have the
// installed catalogue's columns; the other returns' tables are given here
// with their keys in the order the returns store them, under names of the
// test's own: the listings find the key fields by their order.

#include "companies/ControlDeclaraciones.h"
#include "companies/tests/Empresas.h"

using namespace pruebas;

namespace {

struct TTablaPrueba {
    int fichero;
    QStringList claves;
    QStringList importes;
    QStringList fechas;
};

const TTablaPrueba kTablas[] = {
    {412, {"ANO", "EMP", "PER", "TIPDEC"}, {"CAS71"}, {"FECFIC"}},
    {192, {"ANO", "EMP", "SOCIO", "PER", "TIPDEC"}, {"CAS19"}, {"FECFIC"}},
    {52, {"ANO", "PER", "EMP"}, {"CAS18"}, {}},
    {31, {"ANO", "PER", "TIPDEC", "EMP"}, {"CAS3", "CAS34"}, {"FECFIC"}},
    {74, {"ANO", "PER", "EMP"}, {"DUV"}, {}},
    {70, {"MODELO", "ANO", "TIPDEC", "EMP"}, {}, {"GRA190", "FIC190"}},
    {416, {"ANO", "TIPDEC", "EMP"}, {}, {"FECEMI", "FECFIC"}},
};

template <typename M> class ControlDeclaraciones : public TPruebaEmpresas<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaEmpresas<M>::SetUp());
        const QStringList lineas = LineasCatalogoCampos();
        for (int n : {11, 47}) {
            Catalogo().AnadirFichero(n, false, QString::number(n));
            for (const TFilaCampo& c : CrearTemporalCampos(lineas, n))
                ASSERT_TRUE(Catalogo().AnadirCampo(n, c.CAM, c.TIP, LongitudDeTipo(c.TIP, c.LON), c.esClave(), c.NOM));
            ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), Catalogo(), n));
        }
        for (const TTablaPrueba& t : kTablas) {
            Catalogo().AnadirFichero(t.fichero, false, QString::number(t.fichero));
            for (const QString& c : t.claves)
                Catalogo().AnadirCampo(t.fichero, c, 2, 0, true);
            for (const QString& c : t.importes)
                Catalogo().AnadirCampo(t.fichero, c, 14, 0, false);
            for (const QString& c : t.fechas)
                Catalogo().AnadirCampo(t.fichero, c, 4, 0, false);
            ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), Catalogo(), t.fichero));
        }
    }

    void Empresa(int cod, const QString& nombre, const QString& tri, const QString& anu = {}) {
        ASSERT_NO_FATAL_FAILURE(this->Alta(cod, {"COMPLE", "OBLTRI", "OBLANU"}, {nombre, tri, anu}));
    }
    void Fila(int fichero, const QVariantList& claves, const QStringList& campos, const QVariantList& valores) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(fichero, claves, campos, valores));
    }
};
TYPED_TEST_SUITE(ControlDeclaraciones, MotoresSetYFirebird, NombresMotores);

// An obligation string with "*" at the given positions (1-based), "-" elsewhere.
QString Marcas(std::initializer_list<int> posiciones, int largo = 34) {
    QString s(largo, '-');
    for (int p : posiciones)
        s[p - 1] = '*';
    return s;
}

TYPED_TEST(ControlDeclaraciones, SoloLasEmpresasObligadasConCadaTrimestre) {
    this->Empresa(1, "ALFA SL", Marcas({2}));
    this->Empresa(2, "BETA SA", Marcas({2, 7}));
    this->Empresa(3, "GAMMA CB", Marcas({7}));   // not due to 115, though it has one stored
    this->Empresa(4, "DELTA SC", QString());    // an empty string obliges to nothing
    this->Empresa(5, "EPSILON", Marcas({10}, 14)); // 216 only, a string of 14
    // 115: quarter 1 filed, quarter 3 stored without a file, a complementary
    // of quarter 2 that the control does not count, another exercise.
    this->Fila(47, {2025, 1, 1, 1}, {"CAS5", "FECFIC"}, {1234.56, 20250418});
    this->Fila(47, {2025, 1, 3, 1}, {"CAS5"}, {-10.5});
    this->Fila(47, {2025, 1, 2, 2}, {"CAS5", "FECFIC"}, {99.0, 20250715});
    this->Fila(47, {2024, 1, 4, 1}, {"CAS5", "FECFIC"}, {7.0, 20250120});
    this->Fila(47, {2025, 3, 1, 1}, {"CAS5", "FECFIC"}, {5.0, 20250410});

    const auto filas = CargarControlTrimestral(2, 2025);
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].COD, 1);
    EXPECT_EQ(filas[0].NOM, "ALFA SL");
    EXPECT_DOUBLE_EQ(filas[0].IMP[0], 1234.56);
    EXPECT_EQ(filas[0].FEC[0], 20250418);
    EXPECT_DOUBLE_EQ(filas[0].IMP[1], 0);
    EXPECT_EQ(filas[0].FEC[1], 0);
    EXPECT_DOUBLE_EQ(filas[0].IMP[2], -10.5);
    EXPECT_EQ(filas[0].FEC[2], 0);
    EXPECT_DOUBLE_EQ(filas[0].IMP[3], 0);
    EXPECT_EQ(filas[1].COD, 2); // due, nothing stored: all zeros
    for (int q = 0; q < 4; ++q) {
        EXPECT_DOUBLE_EQ(filas[1].IMP[q], 0);
        EXPECT_EQ(filas[1].FEC[q], 0);
    }

    // 216 sits at position 10 of the string, 303 at 7.
    const auto f216 = CargarControlTrimestral(7, 2025);
    ASSERT_EQ(f216.size(), 1);
    EXPECT_EQ(f216[0].COD, 5);
    QList<int> c303;
    for (const auto& f : CargarControlTrimestral(8, 2025))
        c303 << f.COD;
    EXPECT_EQ(c303, QList<int>({2, 3}));
    // No return chosen, or one of a table not catalogued (111): the due
    // companies with nothing stored.
    EXPECT_TRUE(CargarControlTrimestral(0, 2025).isEmpty());
    this->Empresa(6, "ZETA", Marcas({1}));
    const auto f111 = CargarControlTrimestral(1, 2025);
    ASSERT_EQ(f111.size(), 1);
    EXPECT_EQ(f111[0].COD, 6);
}

TYPED_TEST(ControlDeclaraciones, Modelo130SegunElEjercicioYElTipoDeDeclaracion) {
    this->Empresa(1, "ALFA SL", Marcas({4}));
    // From 2015 (table 192, partner 1000): type 2 before type 1.
    this->Fila(192, {2016, 1, 1000, 1, 1}, {"CAS19", "FECFIC"}, {100.0, 20160415});
    this->Fila(192, {2016, 1, 1000, 1, 2}, {"CAS19", "FECFIC"}, {150.0, 20160420});
    this->Fila(192, {2016, 1, 1000, 2, 1}, {"CAS19", "FECFIC"}, {200.0, 20160718});
    this->Fila(192, {2016, 1, 7, 3, 1}, {"CAS19", "FECFIC"}, {300.0, 20161018}); // another partner
    auto filas = CargarControlTrimestral(4, 2016);
    ASSERT_EQ(filas.size(), 1);
    EXPECT_DOUBLE_EQ(filas[0].IMP[0], 150);
    EXPECT_EQ(filas[0].FEC[0], 20160420);
    EXPECT_DOUBLE_EQ(filas[0].IMP[1], 200);
    EXPECT_DOUBLE_EQ(filas[0].IMP[2], 0);
    // Before 2015: table 52 and the file date of table 11 (return 3).
    this->Fila(52, {2014, 1, 1}, {"CAS18"}, {40.0});
    this->Fila(52, {2014, 2, 1}, {"CAS18"}, {41.0});
    this->Fila(11, {1, 2014, 1, 3}, {"FECINT"}, {20140410});
    this->Fila(11, {1, 2014, 2, 4}, {"FECINT"}, {20140710}); // 131's, not 130's
    filas = CargarControlTrimestral(4, 2014);
    ASSERT_EQ(filas.size(), 1);
    EXPECT_DOUBLE_EQ(filas[0].IMP[0], 40);
    EXPECT_EQ(filas[0].FEC[0], 20140410);
    EXPECT_DOUBLE_EQ(filas[0].IMP[1], 41);
    EXPECT_EQ(filas[0].FEC[1], 0);
}

TYPED_TEST(ControlDeclaraciones, Modelo202SumaYModelo308ConFechaDeLaTablaDeEstado) {
    this->Empresa(1, "ALFA SL", Marcas({6, 13}));
    this->Fila(31, {2025, 2, 1, 1}, {"CAS3", "CAS34", "FECFIC"}, {1000.25, 50.5, 20251020});
    auto filas = CargarControlTrimestral(6, 2025);
    ASSERT_EQ(filas.size(), 1);
    EXPECT_DOUBLE_EQ(filas[0].IMP[1], 1050.75);
    EXPECT_EQ(filas[0].FEC[1], 20251020);
    this->Fila(74, {2025, 3, 1}, {"DUV"}, {321.0});
    this->Fila(11, {1, 2025, 3, 14}, {"FECINT"}, {20251030});
    filas = CargarControlTrimestral(9, 2025);
    ASSERT_EQ(filas.size(), 1);
    EXPECT_DOUBLE_EQ(filas[0].IMP[2], 321);
    EXPECT_EQ(filas[0].FEC[2], 20251030);
}

TYPED_TEST(ControlDeclaraciones, AnualesConSusDosFechas) {
    this->Empresa(1, "ALFA SL", {}, Marcas({1, 3}));
    this->Empresa(2, "BETA SA", {}, Marcas({3}));
    this->Empresa(3, "GAMMA CB", {}, QString());
    // 190 carries the return number as the first key of table 70.
    this->Fila(70, {190, 2015, 1, 1}, {"GRA190", "FIC190"}, {20160120, 20160125});
    this->Fila(70, {191, 2015, 1, 2}, {"GRA190", "FIC190"}, {20160121, 20160126});
    this->Fila(416, {2015, 1, 1}, {"FECEMI"}, {20160110});
    const auto f190 = CargarControlAnual(3, 2015);
    ASSERT_EQ(f190.size(), 2);
    EXPECT_EQ(f190[0].FEC1, 20160120);
    EXPECT_EQ(f190[0].FEC2, 20160125);
    EXPECT_EQ(f190[1].COD, 2);
    EXPECT_EQ(f190[1].FEC1, 0);
    const auto f180 = CargarControlAnual(1, 2015);
    ASSERT_EQ(f180.size(), 1);
    EXPECT_EQ(f180[0].FEC1, 20160110);
    EXPECT_EQ(f180[0].FEC2, 0);
    EXPECT_TRUE(CargarControlAnual(7, 2015).isEmpty()); // no such return: nobody

    const QString no = QString::fromLatin1(kNoObligado);
    const auto celdas = CargarControlInformativas(2015, 1);
    ASSERT_EQ(celdas.size(), 3);
    EXPECT_EQ(celdas[0].MOD, QStringList({"10/01/2016", no, "20/01/2016", no, no, no}));
    EXPECT_EQ(celdas[1].MOD, QStringList({no, no, "", no, no, no}));
    EXPECT_EQ(celdas[2].MOD, QStringList(6, no));
    EXPECT_EQ(CargarControlInformativas(2015, 2)[0].MOD, QStringList({"", no, "25/01/2016", no, no, no}));
}

TYPED_TEST(ControlDeclaraciones, CeldasDeUnTrimestre) {
    this->Empresa(1, "ALFA SL", Marcas({2, 7}));
    this->Empresa(2, "BETA SA", QString());
    this->Fila(412, {2025, 1, 2, 1}, {"CAS71", "FECFIC"}, {1234567.8, 20250720});
    this->Fila(412, {2025, 1, 1, 1}, {"CAS71", "FECFIC"}, {5.0, 20250420});
    const QString no = QString::fromLatin1(kNoObligado);
    const struct {
        int dato;
        QString m115, m303;
    } casos[] = {{1, "", "1.234.567,80"}, {2, "", "20/07/2025"}};
    for (const auto& c : casos) {
        const auto filas = CargarControlTrimestre(2025, 2, c.dato);
        ASSERT_EQ(filas.size(), 2);
        QStringList esperado(10, no);
        esperado[1] = c.m115;
        esperado[7] = c.m303;
        EXPECT_EQ(filas[0].MOD, esperado) << c.dato;
        EXPECT_EQ(filas[1].MOD, QStringList(10, no));
    }
}

// A company that files monthly stores its 111, 115, 123, 216 and 303 by
// month (its 303 also when it is in the monthly refund register): each
// quarter shows its three months, summed, presented on the latest file date
// once each month is. A quarterly filer's periods are quarters.
TYPED_TEST(ControlDeclaraciones, UnTrimestreDeUnaEmpresaMensualSonSusTresMeses) {
    ASSERT_NO_FATAL_FAILURE(
        this->Alta(1, {"COMPLE", "OBLTRI", "MODMEN"}, {"MENSUAL SL", Marcas({2, 7}), "*"}));
    ASSERT_NO_FATAL_FAILURE(this->Alta(2, {"COMPLE", "OBLTRI"}, {"TRIMESTRAL SA", Marcas({2, 7})}));
    ASSERT_NO_FATAL_FAILURE(
        this->Alta(3, {"COMPLE", "OBLTRI", "DEVMEN"}, {"DEVOLUCION SL", Marcas({2, 7}), "*"}));
    // 115 of the monthly filer: April to June presented; January and March
    // stored, February missing; only December in the last quarter.
    const std::tuple<int, double, int> meses[] = {{1, 10, 20250220},  {3, 30, 20250420},
                                                  {4, 100, 20250520}, {5, 200.25, 20250620},
                                                  {6, 50, 20250718},  {12, 7, 20260120}};
    for (const auto& [mes, importe, fecha] : meses)
        this->Fila(47, {2025, 1, mes, 1}, {"CAS5", "FECFIC"}, {importe, fecha});
    // Its June stored but not filed, in the 303.
    for (int mes = 4; mes <= 6; ++mes)
        this->Fila(412, {2025, 1, mes, 1}, {"CAS71", "FECFIC"},
                   {mes * 1.5, mes == 6 ? 0 : 20250500 + mes});
    // The quarterly filer and the one in the refund register, whose 115 is
    // quarterly and whose 303 is monthly.
    this->Fila(47, {2025, 2, 2, 1}, {"CAS5", "FECFIC"}, {40.0, 20250710});
    this->Fila(47, {2025, 3, 1, 1}, {"CAS5", "FECFIC"}, {11.0, 20250415});
    this->Fila(47, {2025, 3, 2, 1}, {"CAS5", "FECFIC"}, {22.0, 20250715});
    for (int mes = 1; mes <= 3; ++mes)
        this->Fila(412, {2025, 3, mes, 1}, {"CAS71", "FECFIC"},
                   {-1.0 * mes, 20250200 + mes * 100 + 10});

    const auto f115 = CargarControlTrimestral(2, 2025);
    ASSERT_EQ(f115.size(), 3);
    struct Esperado {
        std::array<double, 4> imp;
        std::array<int, 4> fec;
    };
    const Esperado e115[] = {{{40, 350.25, 0, 7}, {0, 20250718, 0, 0}},
                             {{0, 40, 0, 0}, {0, 20250710, 0, 0}},
                             {{11, 22, 0, 0}, {20250415, 20250715, 0, 0}}};
    for (int i = 0; i < 3; ++i)
        for (int t = 0; t < 4; ++t) {
            EXPECT_DOUBLE_EQ(f115[i].IMP[t], e115[i].imp[t]) << f115[i].COD << " T" << t + 1;
            EXPECT_EQ(f115[i].FEC[t], e115[i].fec[t]) << f115[i].COD << " T" << t + 1;
        }
    const auto f303 = CargarControlTrimestral(8, 2025);
    ASSERT_EQ(f303.size(), 3);
    EXPECT_DOUBLE_EQ(f303[0].IMP[0], 0);
    EXPECT_DOUBLE_EQ(f303[0].IMP[1], 22.5);
    EXPECT_EQ(f303[0].FEC[1], 0); // June is not filed yet
    EXPECT_DOUBLE_EQ(f303[2].IMP[0], -6);
    EXPECT_EQ(f303[2].FEC[0], 20250510);
    EXPECT_DOUBLE_EQ(f303[2].IMP[1], 0);

    // The per-quarter listing shows the same quarter.
    const QString no = QString::fromLatin1(kNoObligado);
    const auto celdas = CargarControlTrimestre(2025, 2, 1);
    ASSERT_EQ(celdas.size(), 3);
    EXPECT_EQ(celdas[0].MOD[1], "350,25");
    EXPECT_EQ(celdas[0].MOD[7], "22,50");
    EXPECT_EQ(celdas[1].MOD[1], "40,00");
    EXPECT_EQ(celdas[2].MOD[1], "22,00");
    EXPECT_EQ(celdas[2].MOD[7], QString());
    EXPECT_EQ(CargarControlTrimestre(2025, 2, 2)[0].MOD[1], "18/07/2025");
    EXPECT_EQ(CargarControlTrimestre(2025, 1, 2)[0].MOD[1], QString()); // February is missing
}

} // namespace
