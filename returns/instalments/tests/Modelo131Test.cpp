// Return 131 from 2015, on SQLite and on Firebird: the formulas of the
// activity lines and boxes, the carry-over of the earlier quarters, the
// names of the agency file and its request, the writer's record and its
// refusal of a heading that does not fit.

#include "returns/instalments/NucleoModelo131.h"

#include "returns/comun/CalculodeModelos.h"
#include "returns/instalments/tests/Prueba131.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace pruebas;

// One case a row: the fields typed in order (each left after a change),
// the fields expected afterwards, the notice of the last exit and the marks.
struct CasoCalculo131 {
    const char* nombre;
    int trimestre;
    double negativos;
    QList<QPair<const char*, double>> tecleados;
    QList<QPair<const char*, double>> esperados;
    const char* aviso;
    bool negativa, aDeducir;
};

class Calculo131 : public ::testing::TestWithParam<CasoCalculo131> {};

TEST_P(Calculo131, EachExitRecomputesWhatDependsOnIt) {
    const CasoCalculo131& c = GetParam();
    TDatosModelo d;
    d.Clave = {2016, 12, kSocioEmpresa, c.trimestre, kDeclaracionOrdinaria};
    d.PonerImporte("RESNEG", c.negativos);
    QString aviso;
    for (const auto& [campo, v] : c.tecleados) {
        d.PonerImporte(campo, v);
        aviso = CampoModelo131Cambiado(d, campo);
    }
    for (const auto& [campo, v] : c.esperados)
        EXPECT_DOUBLE_EQ(d.Importe(campo), v) << c.nombre << " " << campo;
    EXPECT_EQ(aviso, QString::fromUtf8(c.aviso)) << c.nombre;
    const TMarcasModelo131 m = MarcasModelo131(d);
    EXPECT_EQ(m.Negativa, c.negativa) << c.nombre;
    EXPECT_EQ(m.ADeducir, c.aDeducir) << c.nombre;
    // Box 15 is always box 13 less box 14; the amount to pay its positive part.
    EXPECT_DOUBLE_EQ(d.Casilla(15), d.Casilla(13) - d.Casilla(14)) << c.nombre;
    EXPECT_DOUBLE_EQ(d.Importe("IMPING"), std::max(0.0, d.Casilla(15))) << c.nombre;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Calculo131,
    ::testing::Values(
        CasoCalculo131{"first activity, first quarter",
                       1,
                       0,
                       {{"REN1", 12000}, {"POR1", 4}},
                       {{"RES1", 480}, {"CAS1", 12000}, {"CAS2", 480}, {"CAS7", 480}, {"CAS15", 480}, {"IMPING", 480}},
                       "",
                       false,
                       false},
        CasoCalculo131{"empty percentage",
                       2,
                       0,
                       {{"REN1", 12000}, {"REN2", 5000}, {"POR2", 0}},
                       {{"RES2", 0}, {"CAS1", 17000}, {"CAS2", 0}, {"CAS15", 0}},
                       "",
                       true,
                       false},
        CasoCalculo131{"a typed result stays until its line is left",
                       2,
                       0,
                       {{"REN1", 1000}, {"POR1", 10}, {"RES1", 150}, {"REN2", 2000}},
                       {{"RES1", 150}, {"CAS2", 150}, {"CAS15", 150}},
                       "",
                       false,
                       false},
        CasoCalculo131{"a typed result is replaced from its line",
                       2,
                       0,
                       {{"REN1", 1000}, {"POR1", 10}, {"RES1", 150}, {"POR1", 20}},
                       {{"RES1", 200}, {"CAS2", 200}},
                       "",
                       false,
                       false},
        CasoCalculo131{"the two per cent boxes",
                       2,
                       0,
                       {{"CAS3", 1000.55}, {"CAS5", 333.33}},
                       {{"CAS4", 20.01}, {"CAS6", 6.67}, {"CAS7", 26.68}},
                       "",
                       false,
                       false},
        CasoCalculo131{"deductions from box 7",
                       3,
                       0,
                       {{"CAS3", 50000}, {"CAS8", 100}, {"CAS9", 400}},
                       {{"CAS7", 1000}, {"CAS10", 500}, {"CAS13", 500}},
                       "",
                       false,
                       false},
        CasoCalculo131{"negatives above box 10",
                       2,
                       800,
                       {{"CAS3", 25000}},
                       {{"CAS10", 500}, {"CAS11", 500}, {"CAS15", 0}},
                       "",
                       true,
                       false},
        CasoCalculo131{"negatives below box 10",
                       2,
                       300,
                       {{"CAS3", 25000}},
                       {{"CAS10", 500}, {"CAS11", 300}, {"CAS15", 200}},
                       "",
                       false,
                       false},
        CasoCalculo131{"no negatives on a box 10 at or below 0",
                       2,
                       300,
                       {{"CAS3", 5000}, {"CAS8", 150}},
                       {{"CAS10", -50}, {"CAS11", 0}, {"CAS15", -50}},
                       "",
                       false,
                       true},
        CasoCalculo131{"negative in the fourth quarter",
                       4,
                       0,
                       {{"CAS8", 20}},
                       {{"CAS15", -20}, {"IMPING", 0}},
                       "",
                       true,
                       false},
        CasoCalculo131{"a cent to pay",
                       2,
                       0,
                       {{"REN1", 1}, {"POR1", 1}},
                       {{"RES1", 0.01}, {"CAS15", 0.01}, {"IMPING", 0.01}},
                       "",
                       false,
                       false},
        CasoCalculo131{"box 12 over box 10 is refused",
                       2,
                       0,
                       {{"CAS3", 5000}, {"CAS11", 80}, {"CAS12", 30}},
                       {{"CAS10", 100}, {"CAS11", 80}, {"CAS12", 0}, {"CAS13", 20}},
                       "El importe no puede superar el de la casilla 10",
                       false,
                       false},
        CasoCalculo131{"box 11 over box 10 is refused",
                       2,
                       0,
                       {{"CAS3", 5000}, {"CAS11", 120}},
                       {{"CAS11", 0}, {"CAS13", 100}},
                       "El importe no puede superar el de la casilla 10",
                       false,
                       false},
        CasoCalculo131{"a typed housing deduction stands until a recomputation",
                       2,
                       0,
                       {{"CAS3", 5000}, {"CAS12", 30}},
                       {{"CAS12", 30}, {"CAS13", 70}, {"CAS15", 70}},
                       "",
                       false,
                       false},
        CasoCalculo131{"the housing deduction is cleared by the totals",
                       2,
                       0,
                       {{"CAS3", 5000}, {"CAS12", 30}, {"CAS8", 10}},
                       {{"CAS12", 0}, {"CAS13", 90}},
                       "",
                       false,
                       false},
        CasoCalculo131{"a complementary return deducts box 14",
                       2,
                       0,
                       {{"CAS3", 5000}, {"CAS14", 150}},
                       {{"CAS13", 100}, {"CAS15", -50}, {"IMPING", 0}},
                       "",
                       false,
                       true}));

TEST(Claves131, FileNamesOfTheReturnAndItsRequest) {
    TClaveModelo k{2015, 25, kSocioEmpresa, 1, kDeclaracionOrdinaria};
    EXPECT_EQ(NombreFicheroTrimestral(kNumeroModelo131, k), "25_131_2015_1T.131");
    k.Periodo = 2;
    EXPECT_EQ(NombreFicheroNRC131(k), "NRC131_25_131_2015_2T.TXT");
    k.TipoDeclaracion = kDeclaracionComplementaria;
    EXPECT_EQ(NombreFicheroTrimestral(kNumeroModelo131, k), "25_C131_2015_2T.131");
    EXPECT_EQ(NombreFicheroNRC131(k), "NRC131_25_C131_2015_2T.TXT");
    EXPECT_EQ(OpcionGemela(2014, kPrimerAnoModelo131, kOpcionModelo131Antiguo), 15);
    EXPECT_EQ(OpcionGemela(2015, kPrimerAnoModelo131, kOpcionModelo131Antiguo), 0);
}

TEST(Registro131, TheMarksAndTheComplementaryReturnReachTheWritersRecord) {
    TEmpresaModelo e;
    e.NIF = "12345678Z";
    e.ApellidosFisicas = "GARCIA PEREZ";
    e.NombreFisicas = "JUAN";
    TDatosModelo d;
    d.Clave = {2015, 25, kSocioEmpresa, 3, kDeclaracionOrdinaria};
    d.PonerCasilla(15, -30);
    d.Valores["EPI2"] = "6431";
    d.PonerImporte("REN2", 1000);
    d.Valores["JUS"] = "1310000000001";
    d.FormaPago = kPagoDomiciliacion;
    d.IBAN = "ES91 2100 0418 4502 0005 1332";
    RegistroModelo131 r = RegistroFicheroModelo131(d, e, "/tmp/");
    EXPECT_TRUE(r.ADeducir);
    EXPECT_FALSE(r.Negativa);
    EXPECT_FALSE(r.Complementaria);
    EXPECT_EQ(r.Epigrafes[2], "6431");
    EXPECT_DOUBLE_EQ(r.Rendimientos[2], 1000);
    EXPECT_DOUBLE_EQ(r.Casillas[15], -30);
    EXPECT_EQ(r.IBAN, "ES9121000418450200051332");
    EXPECT_EQ(r.TipodeIngreso, tiDomiciliacion);
    EXPECT_EQ(r.RazonSocial, "GARCIA PEREZ");
    EXPECT_EQ(r.NombreFichero, "25_131_2015_3T.131");
    d.Clave.Periodo = 4;
    d.Clave.TipoDeclaracion = kDeclaracionComplementaria;
    r = RegistroFicheroModelo131(d, e, "/tmp/");
    EXPECT_TRUE(r.Negativa);
    EXPECT_FALSE(r.ADeducir);
    EXPECT_TRUE(r.Complementaria);
    EXPECT_EQ(r.Justificante, "1310000000001");
}

// A heading of five characters does not fit the four of the 2015 design:
// the writer's error comes back and no file is left.
TEST(Fichero131, AHeadingThatDoesNotFitIsTheWritersError) {
    QTemporaryDir dir;
    TEmpresaModelo e;
    e.NIF = "12345678Z";
    e.ApellidosFisicas = "GARCIA PEREZ";
    e.NombreFisicas = "JUAN";
    TDatosModelo d;
    d.Clave = {2016, 12, kSocioEmpresa, 2, kDeclaracionOrdinaria};
    d.FormaPago = kPagoEfectivo;
    d.Valores["EPI1"] = "12345";
    const TFicheroModelo f = FicheroModelo131(d, e);
    const QStringList errores = f.Escribir(dir.path() + "/");
    ASSERT_FALSE(errores.isEmpty());
    EXPECT_TRUE(errores.join('\n').contains(QString::fromUtf8("el epígrafe de la actividad 1")))
        << errores.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("12_131_2016_2T.131")));
    d.Valores["EPI1"] = "1234";
    EXPECT_TRUE(FicheroModelo131(d, e).Escribir(dir.path() + "/").isEmpty());
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("12_131_2016_2T.131")));
}

template <typename M> class Modelo131 : public TPrueba131<M> {};

TYPED_TEST_SUITE(Modelo131, MotoresSetYFirebird, NombresMotores);

// The negative results still to deduct come from the result (box 15) of
// each earlier quarter less what later quarters deducted of it (box 11);
// the fixed deduction of box 9 and the housing deduction of box 12 play no
// part.
TYPED_TEST(Modelo131, ANewReturnCarriesTheEarlierQuartersOfTheYear) {
    this->Guardado131(1, 1, {{"CAS9", 400}, {"CAS12", 0}, {"CAS15", -250}});
    this->Guardado131(2, 1, {{"CAS11", 40}, {"CAS12", 25}, {"CAS15", 60}});
    this->Guardado131(2, 2, {{"CAS9", 400}, {"CAS11", 100}, {"CAS15", 10}});
    ParametrosModelo131 p;
    p.Empresa = 12;
    p.Socio = kSocioEmpresa;
    p.Ejercicio = 2016;
    p.Periodo = 1;
    p.NoMensajeModelo = true;
    Resultado_Modelo131 r = CalcularModelo131(p);
    EXPECT_DOUBLE_EQ(r.CNegativa, 0);
    p.Periodo = 3;
    r = CalcularModelo131(p);
    EXPECT_DOUBLE_EQ(r.CNegativa, 150); // 250 less the complementary's 100
    EXPECT_DOUBLE_EQ(r.Casilla[14], 0);
    p.Periodo = 2;
    p.TipoDeclaracion = 2;
    r = CalcularModelo131(p);
    EXPECT_DOUBLE_EQ(r.Casilla[14], 60); // the ordinary's result
    EXPECT_DOUBLE_EQ(r.CNegativa, 250);
    for (int n = 1; n <= 15; ++n) {
        if (n != 14) {
            EXPECT_DOUBLE_EQ(r.Casilla[size_t(n)], 0) << n;
        }
    }

    // The new return takes them.
    TEmpresaModelo e;
    e.ModalidadPagoAEAT = 0;
    const TDatosModelo d = NuevoModelo131({2016, 12, kSocioEmpresa, 3, 1}, e, "ES9121000418450200051332",
                                          QDate(2016, 10, 3));
    EXPECT_DOUBLE_EQ(d.Importe("RESNEG"), 150);
    EXPECT_EQ(d.FormaPago, kPagoDomiciliacion);
    EXPECT_EQ(d.IBAN, "ES9121000418450200051332");
    EXPECT_EQ(d.FechaEmision, 20161003);
    EXPECT_EQ(d.Texto("EPI1"), QString());
}

// Box 14 of a complementary return deducts what the ordinary return of its
// quarter paid (its box 15 when positive): a negative ordinary paid nothing.
TYPED_TEST(Modelo131, BoxFourteenTakesOnlyWhatTheOrdinaryPaid) {
    const QList<std::pair<double, double>> casos = {
        {1000, 1000}, {0.01, 0.01}, {0, 0}, {-300, 0}, {-0.01, 0}};
    int empresa = 60;
    for (const auto& [c15, c14] : casos) {
        ++empresa;
        this->Guardado131(1, 1, {{"CAS15", c15}}, empresa);
        ParametrosModelo131 p;
        p.Empresa = empresa;
        p.Socio = kSocioEmpresa;
        p.Ejercicio = 2016;
        p.Periodo = 1;
        p.TipoDeclaracion = 2;
        p.NoMensajeModelo = true;
        EXPECT_DOUBLE_EQ(CalcularModelo131(p).Casilla[14], c14) << c15;
    }
}

} // namespace
