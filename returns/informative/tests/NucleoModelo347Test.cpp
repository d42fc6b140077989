// Return 347 without a screen, on the set's SQLite database and on
// Firebird: the re-sort of the parties every save runs (as a table of
// cases), the copy of the previous exercise, and the agency file written
// by the 347 writer from the stored lines: its type-1 totals against the
// lines, a negative amount signed where the design puts it, a party
// without NIF listed while the file is still made, a NIF that does not fit
// (no file), and the same party twice under one key kept twice.

#include "returns/informative/tests/PruebaModelo347.h"

#include "bar/DetalleBarra.h"
#include "data/AccesoDatos.h"

namespace {

using namespace pruebas;

TEST(NucleoModelo347, TheNamesOfTheFile) {
    EXPECT_EQ(NombreFicheroModelo347(7, 2016, 1), "7_347_2016.347");
    EXPECT_EQ(NombreFicheroModelo347(7, 2016, 3), "7_S347_2016.347");
    EXPECT_EQ(NombreFicheroModelo347(12, 2015, 2), "12_C347_2015.347");
}

template <typename M> class NucleoModelo347 : public TPrueba347<M> {
protected:
    // The lines of the declaration of 2015 in memory, loaded from what is
    // stored (none here) and filled from `filas` (field=value items).
    std::unique_ptr<TDetalleLineas> Lineas(const QList<QStringList>& filas) {
        auto l = std::make_unique<TDetalleLineas>(AccesoDatos(), kFicheroDeclarados347);
        l->Cargar({2015, 1, kEmpresa347});
        int n = 0;
        for (const QStringList& f : filas) {
            QStringList campos;
            QVariantList valores;
            for (const QString& item : f) {
                campos << item.section('=', 0, 0);
                valores << item.section('=', 1);
            }
            // Amounts with a decimal comma, years and provinces as integers.
            for (int i = 0; i < campos.size(); ++i) {
                const QString t = valores[i].toString();
                if (campos[i] == "PRO" || campos[i] == "ANOMET")
                    valores[i] = t.toInt();
                else if (campos[i] != "TIP" && campos[i] != "NIF" && campos[i] != "NOM")
                    valores[i] = QString(t).replace(',', '.').toDouble();
            }
            EXPECT_TRUE(l->InsertarLinea(++n, campos, valores));
        }
        return l;
    }
    // Each line as "LIN|" followed by the fields asked.
    static QStringList Ver(TDetalleLineas& l, const QStringList& campos) {
        QStringList r;
        for (int lin : l.NumerosLinea()) {
            QStringList f{QString::number(lin)};
            for (const QString& c : campos) {
                const QVariant v = l.Valor(lin, c);
                f << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed());
            }
            r << f.join('|');
        }
        return r;
    }
};

TYPED_TEST_SUITE(NucleoModelo347, MotoresSetYFirebird, NombresMotores);

// Each case: the lines typed, the flags of the re-sort, the fields looked
// at and the lines expected after it.
TYPED_TEST(NucleoModelo347, TheReSortNormalisesTheParties) {
    struct Caso {
        const char* que;
        QList<QStringList> filas;
        bool comunidad, suprimir;
        QStringList campos, esperado;
    };
    const QList<Caso> casos{
        {"sorted by key and NIF, numbered from 2",
         {{"TIP=B", "NIF=B2", "NOM=UNO"}, {"TIP=A", "NIF=Z9", "NOM=DOS"}, {"TIP=a", "NIF=A1", "NOM=TRES"}},
         false,
         false,
         {"TIP", "NIF", "NOM"},
         {"2|a|A1|TRES", "3|A|Z9|DOS", "4|B|B2|UNO"}},
        {"the cash-criterion keys and the reverse charge",
         {{"TIP=1", "NIF=B1", "NOM=V", "DUV=400", "IMP2=400", "SUJ3=5"},
          {"TIP=2", "NIF=B2", "NOM=C", "DUV=300", "IMP1=300"},
          {"TIP=3", "NIF=B3", "NOM=S", "DUV=200", "IMP4=200"}},
         false,
         false,
         {"TIP", "IVACAJ", "SUJPAS", "DUV", "IMP1", "IMP2", "IMP4", "SUJ3"},
         // sorted by the keys as typed, then resolved
         {"2|B|*||400|0|0|0|0", "3|A|*||300|0|0|0|0", "4|A||*|200|0|0|200|0"}},
        {"a foreign identifier leaves the NIF",
         {{"TIP=A", "NIF=*FR12345678901", "NOM=PARIS"}},
         false,
         false,
         {"NIF", "NIFINT"},
         {"2||FR12345678901"}},
        {"the exercise of a cash amount with operations",
         {{"TIP=B", "NIF=B1", "NOM=X", "DUV=100", "IMPMET=50"},
          {"TIP=B", "NIF=B2", "NOM=Y", "DUV=0", "IMPMET=50"},
          {"TIP=B", "NIF=B3", "NOM=Z", "DUV=100", "IMPMET=50", "ANOMET=2014"}},
         false,
         false,
         {"IMPMET", "ANOMET"},
         {"2|50|2015", "3|50|0", "4|50|2014"}},
        {"from the save a small cash amount stays",
         {{"TIP=B", "NIF=B1", "NOM=X", "DUV=9000", "IMPMET=6000"}},
         false,
         false,
         {"IMPMET", "ANOMET"},
         {"2|6000|2015"}},
        {"from a calculation it goes up to 6000",
         {{"TIP=B", "NIF=B1", "NOM=X", "DUV=9000", "IMPMET=6000", "ANOMET=2015"},
          {"TIP=B", "NIF=B2", "NOM=Y", "DUV=9000", "IMPMET=6000,01", "ANOMET=2015"}},
         false,
         true,
         {"IMPMET", "ANOMET"},
         {"2|0|0", "3|6000.01|2015"}},
        {"a community of owners declares no quarters",
         {{"TIP=B", "NIF=B1", "NOM=X", "DUV=4000", "IMP1=1000", "IMP3=3000", "SUJ2=7"}},
         true,
         false,
         {"DUV", "IMP1", "IMP3", "SUJ2"},
         {"2|4000|0|0|0"}},
        {"the same party twice under one key stays twice",
         {{"TIP=B", "NIF=B1", "NOM=X", "DUV=4000"}, {"TIP=B", "NIF=B1", "NOM=X", "DUV=5000"}},
         false,
         false,
         {"NIF", "DUV"},
         {"2|B1|4000", "3|B1|5000"}},
    };
    for (const Caso& c : casos) {
        auto l = this->Lineas(c.filas);
        OrdenarDeclarados347(*l, {2015, c.comunidad, c.suprimir});
        EXPECT_EQ(this->Ver(*l, c.campos), c.esperado) << c.que;
    }
}

// The copy takes the party and its key, never its amounts, after the
// lines already there; the properties come without their rent.
TYPED_TEST(NucleoModelo347, TheCopyOfThePreviousExercise) {
    this->Declaracion(2014);
    this->Parte(2014, 2, "A", "B11111111", "PROVEEDOR", {1000, 2000, 3000, 4000}, {"SEG", "MAIL", "NIFINT"},
                {"*", "a@b.es", ""});
    this->Parte(2014, 3, "B", "B22222222", "CLIENTE", {5000, 0, 0, 0});
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroInmuebles347, {2014, 1, kEmpresa347, 1},
                                                  {"NIF", "NOM", "DUV", "SIT", "REFCAT", "DIRVIA", "POS"},
                                                  {"12345678Z", "INQUILINO", 9000.0, 1, "9872023VH5797S0001WX",
                                                   "MAYOR", 28013}));
    auto l = this->Lineas({{"TIP=B", "NIF=B0", "NOM=YA"}});
    EXPECT_TRUE(HayEjercicioAnterior347(2015, 1, kEmpresa347));
    EXPECT_FALSE(HayEjercicioAnterior347(2014, 1, kEmpresa347));
    EXPECT_EQ(CopiarDeclaradosAnterior347(*l, 2015, 1, kEmpresa347), 2);
    EXPECT_EQ(this->Ver(*l, {"TIP", "NIF", "NOM", "PRO", "DUV", "IMP1", "SEG", "MAIL"}),
              (QStringList{"1|B|B0|YA|||||", "2|A|B11111111|PROVEEDOR|28|0|0||", "3|B|B22222222|CLIENTE|28|0|0||"}));
    TDetalleLineas inmuebles(AccesoDatos(), kFicheroInmuebles347);
    inmuebles.Cargar({2015, 1, kEmpresa347});
    EXPECT_EQ(CopiarInmueblesAnterior347(inmuebles, 2015, 1, kEmpresa347), 1);
    EXPECT_EQ(this->Ver(inmuebles, {"NIF", "DUV", "SIT", "REFCAT", "DIRVIA", "POS"}),
              QStringList{"1|12345678Z|0|1|9872023VH5797S0001WX|MAYOR|28013"});
}

// The file of 2015: every party and property a type-2 line, the type-1
// record counting and adding them; a negative amount carries the "N"; the
// party without NIF is the writer's error while the file is made; the
// same party twice is declared twice.
TYPED_TEST(NucleoModelo347, TheFileIsTheWritersWithTotalsEqualToTheLines) {
    this->Declaracion(2015);
    this->Parte(2015, 2, "A", "B11111111", "PROVEEDOR", {1000, 2000, 3000, 4000.5});
    this->Parte(2015, 3, "B", "B22222222", "ABONOS", {-5000, 0, 0, -1000});
    this->Parte(2015, 4, "B", "", "SIN NIF", {4000, 0, 0, 0});
    this->Parte(2015, 5, "B", "B33333333", "DOBLE", {3500, 0, 0, 0});
    this->Parte(2015, 6, "B", "B33333333", "DOBLE", {0, 3600, 0, 0});
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroInmuebles347, {2015, 1, kEmpresa347, 1},
                                                  {"NIF", "NOM", "DUV", "SIT", "REFCAT", "PRO", "POS", "CODMUN"},
                                                  {"12345678Z", "INQUILINO", 9000.0, 1, "9872023VH5797S0001WX", 28,
                                                   28013, 79}));
    const TDeclaracionInformativa d{2015, 1, kEmpresa347, 20160131, {}};
    RegistroMaestro347 m =
        RegistroMaestroModelo347(d, CargarEmpresaModelo(kEmpresa347), false, true, this->carpeta.path() + "/");
    EXPECT_EQ(m.NombreFichero, "12_347_2015.347");
    EscribirModelo347(m, d);
    EXPECT_FALSE(m.Listado);
    const QList<TErrorInformativa> e = ErroresModelo347(m);
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].Linea, 1);
    EXPECT_EQ(e[0].Clave, "B");
    EXPECT_EQ(e[0].Nombre, "SIN NIF");
    EXPECT_EQ(e[0].Texto, "N.I.F. del perceptor obligatorio");
    const QList<QByteArray> lineas = this->Contenido("12_347_2015.347").split('\n');
    ASSERT_EQ(lineas.size(), 8); // the type-1 record, 5 parties, 1 property, the last CR LF
    const QByteArray t1 = lineas[0];
    EXPECT_EQ(t1.mid(0, 1), "1");
    EXPECT_EQ(t1.mid(135, 9), "000000005"); // parties
    EXPECT_EQ(t1.mid(160, 9), "000000001"); // properties
    // 10000.50 - 6000 + 4000 + 3500 + 3600 = 15100.50, without sign.
    EXPECT_EQ(t1.mid(144, 16), " 000000001510050");
    EXPECT_EQ(t1.mid(169, 16), " 000000000900000");
    int d2 = 0;
    for (const QByteArray& l : lineas.mid(1, 6)) {
        ASSERT_EQ(l.at(0), '2');
        if (l.at(75) == 'D')
            ++d2;
    }
    EXPECT_EQ(d2, 5);
    // The credit notes: negative annual amount and fourth quarter.
    const QByteArray abonos = lineas[2];
    ASSERT_TRUE(abonos.contains("ABONOS"));
    EXPECT_EQ(abonos.mid(82, 16), "N000000000600000");
    EXPECT_EQ(abonos.mid(231, 16), "N000000000100000");
    EXPECT_EQ(lineas[4].mid(17, 9), "B33333333");
    EXPECT_EQ(lineas[5].mid(17, 9), "B33333333");
}

TYPED_TEST(NucleoModelo347, ANIFThatDoesNotFitMakesNoFile) {
    this->Declaracion(2015);
    this->Parte(2015, 2, "A", "B1111111122", "LARGO", {4000, 0, 0, 0});
    const TDeclaracionInformativa d{2015, 1, kEmpresa347, 20160131, {}};
    RegistroMaestro347 m =
        RegistroMaestroModelo347(d, CargarEmpresaModelo(kEmpresa347), false, true, this->carpeta.path() + "/");
    EscribirModelo347(m, d);
    EXPECT_FALSE(m.Listado);
    bool nombrado = false;
    for (const TErrorInformativa& x : ErroresModelo347(m))
        nombrado = nombrado || (x.Nombre == "LARGO" && x.Texto.contains("N.I.F."));
    EXPECT_TRUE(nombrado);
    EXPECT_TRUE(this->Ficheros().isEmpty()) << this->Ficheros().join(' ').toStdString();
}

// The check list: by key, NIF and line; abroad the foreign identifier and
// the country stand in the NIF's and the province's place.
TYPED_TEST(NucleoModelo347, TheCheckListRows) {
    this->Parte(2015, 2, "B", "B22222222", "CLIENTE", {5000, 0, 0, 0});
    this->Parte(2015, 3, "A", "", "PARIS", {4000, 0, 0, 0}, {"PRO", "PAINUE", "NIFINT"}, {99, "FR", "FR123456789"});
    this->Parte(2015, 4, "A", "B11111111", "PROVEEDOR", {3100, 0, 0, 0});
    const QList<TComprobacion347> c = ComprobacionModelo347({2015, 1, kEmpresa347, 0, {}});
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[0].NIF, "FR123456789");
    EXPECT_EQ(c[0].ProvinciaPais, "FR");
    EXPECT_EQ(c[1].NIF, "B11111111");
    EXPECT_EQ(c[1].ProvinciaPais, "28");
    EXPECT_EQ(c[2].Linea, 2);
    EXPECT_DOUBLE_EQ(c[2].Importe, 5000);
}

} // namespace
