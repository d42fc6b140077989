// The core of return 349: the period and key texts, the file name, the
// declarant from the company, and the agency file through the 349 writer on
// SQLite and Firebird, with the faults of the lines listed as errors.

#include "returns/informative/NucleoModelo349.h"

#include "returns/informative/tests/PruebaModelo349.h"

namespace {

using namespace pruebas;

// Periods are numbered 1 to 19: the months, then the quarters and the annual one, with a dashed
// separator at 13 and at 18. A separator can be picked by number but has no code for the file, so
// its title is empty and the file name ends in "_.349". The list and the title spell the annual
// period with the letter O, the file with a zero: "OA" against "0A".
TEST(Periodos349, TextsOfListFileAndTitle) {
    struct Caso {
        int per;
        const char *lista, *fichero, *titulo, *nombre;
    };
    const Caso casos[] = {
        {3, "03 - Marzo", "03", "Periodo 03 (Marzo)", "349_2015_12_03.349"},
        {12, "12 - Diciembre", "12", "Periodo 12 (Diciembre)", "349_2015_12_12.349"},
        {13, "------------------", "", "", "349_2015_12_.349"},
        {15, "2T - Trimestre 2", "2T", "Periodo 2T (Segundo trimestre)", "349_2015_12_2T.349"},
        {18, "-----------------", "", "", "349_2015_12_.349"},
        {19, "OA - Anual", "0A", "Periodo OA (Anual)", "349_2015_12_0A.349"},
    };
    // A fatal check, because the loop indexes the list without testing its size.
    ASSERT_EQ(PeriodosModelo349().size(), 19);
    for (const Caso& c : casos) {
        // The list counts from zero and periods from one: period 15 is read at index 14, "2T -
        // Trimestre 2".
        EXPECT_EQ(PeriodosModelo349()[c.per - 1], c.lista) << c.per;
        EXPECT_EQ(PeriodoFichero349(c.per), c.fichero) << c.per;
        EXPECT_EQ(TituloPeriodo349(c.per), c.titulo) << c.per;
        EXPECT_EQ(NombreFicheroModelo349(2015, 12, c.per), c.nombre) << c.per;
    }
    // 0 and 20 lie just outside the range and give an empty text.
    EXPECT_EQ(PeriodoFichero349(0), "");
    EXPECT_EQ(PeriodoFichero349(20), "");
}

// The keys 1 to 7 map by position onto "ESAITMH", so key 3 is "A"; the numbers on either side, 0
// and 8, give an empty letter.
TEST(Claves349, LettersAndPeriodicity) {
    EXPECT_EQ(QStringList({LetraClave349(1), LetraClave349(2), LetraClave349(3), LetraClave349(4), LetraClave349(5),
                           LetraClave349(6), LetraClave349(7)})
                  .join(""),
              "ESAITMH");
    EXPECT_EQ(LetraClave349(0), "");
    EXPECT_EQ(LetraClave349(8), "");
    // All 57 pairs of period and type are tried. Only type 1 in the middle month of a quarter
    // gives true: period 5 with type 1 does, period 5 with type 2 or period 6 with type 1 does
    // not.
    for (int per = 1; per <= 19; ++per)
        for (int tipo = 1; tipo <= 3; ++tipo)
            EXPECT_EQ(CambioPeriodicidadVisible349(per, tipo),
                      tipo == 1 && (per == 2 || per == 5 || per == 8 || per == 11))
                << per << " " << tipo;
}

TEST(Detalle349, RectificationDataOnlyForAMarkedLine) {
    // The values go by position, not by field name: the mark is at index 5, followed by the
    // rectified base, its exercise and its period, where 15 becomes "2T".
    const QVariantList marcada{"FR", "FR12345678901", 100.0, 1, "PARIS", "*", 80.0, 2014, 15};
    const RegistroDetalle349 r = DetalleLinea349(3, marcada);
    EXPECT_TRUE(r.Rectificativa);
    EXPECT_EQ(r.RecPer, "2T");
    EXPECT_EQ(r.RecEje, 2014);
    EXPECT_DOUBLE_EQ(r.RecBI, 80);
    EXPECT_EQ(r.OpClave, "E");
    QVariantList sin = marcada;
    // Only the mark is blanked; 80, 2014 and 15 stay in the list and must still be ignored. The
    // period then comes back as two blanks, not as an empty text.
    sin[5] = "";
    const RegistroDetalle349 s = DetalleLinea349(3, sin);
    EXPECT_FALSE(s.Rectificativa);
    EXPECT_EQ(s.RecEje, 0);
    EXPECT_EQ(s.RecPer, "  ");
    EXPECT_DOUBLE_EQ(s.RecBI, 0);
}

template <typename M> class Nucleo349 : public TPrueba349<M> {};
TYPED_TEST_SUITE(Nucleo349, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Nucleo349, DeclarantNameTakesTheFirstNameWhenThereIsOne) {
    // Type 2 makes the declaration complementary and type 3, set further down, a substitutive one.
    TDeclaracion349 d{2015, 2, kEmpresa349, 3, "3490000000123", false};
    RegistroMaestro349 m = RegistroMaestroModelo349(d, "/x/");
    EXPECT_EQ(m.Nombre, "TALLERES UNO SL");
    EXPECT_EQ(m.NIFDeclarante, "B12345674");
    EXPECT_EQ(m.TelefonoContacto, "915551234");
    EXPECT_EQ(m.NombreContacto, "GARCIA PEREZ JUAN");
    EXPECT_TRUE(m.Complementaria);
    EXPECT_FALSE(m.Sustitutiva);
    EXPECT_EQ(m.Anterior, "3490000000123");
    EXPECT_EQ(m.Periodo, "03");
    EXPECT_EQ(m.NombreFichero, "349_2015_12_03.349");
    EXPECT_EQ(m.TiempoEspera, 5);
    // The name is read from the company's row when the master is built, so the row is changed
    // first and the master built again. With PERFIS filled the two parts are joined as "GARCIA
    // LOPEZ, ANA".
    ASSERT_EQ(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {kEmpresa349}, {"NOM", "PERFIS"},
                                                     {"GARCIA LOPEZ", "ANA"}),
              1);
    d.Tipo = 3;
    m = RegistroMaestroModelo349(d, "/x/");
    EXPECT_EQ(m.Nombre, "GARCIA LOPEZ, ANA");
    EXPECT_TRUE(m.Sustitutiva);
}

TYPED_TEST(Nucleo349, FileTotalsEqualTheLines) {
    this->Declaracion(2015, 19);
    this->Operador(2015, 19, 2, "FR", "FR12345678901", "PARIS SARL", 1000.50, 1);
    this->Operador(2015, 19, 3, "DE", "DE123456789", "BERLIN GMBH", 250.25, 3);
    // The mark in RECANT takes this line out of the ordinary totals: 1000.50 + 250.25 = 1250.75
    // over two operations, while its 300 is counted as the one rectification.
    this->Operador(2015, 19, 4, "IT", "IT12345678901", "ROMA SPA", 300, 2, {"RECANT", "EJEDE", "PERDE", "BIDEC"},
                   {"*", 2014, 15, 200.0});
    TDeclaracion349 d{2015, 1, kEmpresa349, 19, {}, false};
    RegistroMaestro349 m = RegistroMaestroModelo349(d, this->carpeta.path() + "/");
    EscribirModelo349(m, d);
    EXPECT_EQ(m.NumeroErrores, 0) << m.Errores[0].toStdString();
    EXPECT_EQ(m.Operaciones, 2);
    EXPECT_DOUBLE_EQ(m.BaseImponible, 1250.75);
    EXPECT_EQ(m.Rectificaciones, 1);
    EXPECT_DOUBLE_EQ(m.BIRectificaciones, 300);
    ASSERT_EQ(this->Ficheros(), QStringList{"349_2015_12_0A.349"});
    const QByteArray f = this->Contenido("349_2015_12_0A.349");
    const QList<QByteArray> filas = f.split('\n');
    ASSERT_GE(filas.size(), 4);
    EXPECT_EQ(filas[0].mid(135, 2), "0A");
    // Counts and amounts are padded with zeros on the left, and amounts are in cents: 1250.75 is
    // written as 125075 in fifteen positions.
    EXPECT_EQ(filas[0].mid(137, 9), "000000002");
    EXPECT_EQ(filas[0].mid(146, 15), "000000000125075");
    // Row 0 is the declaration's record, so row 3 is the third operator, the rectification. Its
    // key 2 is written "S", and its exercise and period stand together as "2014" and "2T".
    EXPECT_EQ(filas[3].mid(132, 1), "S");
    EXPECT_EQ(filas[3].mid(146, 6), "20142T");
}

// The faults of a line the writer or the core find: each listed with the
// operator it names, none cut silently.
TYPED_TEST(Nucleo349, FaultsOfTheLinesAreListed) {
    struct Caso {
        const char* que;
        const char *pais, *nif;
        double base;
        int clave;
        const char* error; // a piece of the expected error text
    };
    const Caso casos[] = {
        {"operator without NIF", "FR", "", 100, 1, "N.I.F."},
        {"NIF too short for its country", "FR", "FR1234", 100, 1, "Debe contener 11 caracteres"},
        {"negative base", "DE", "DE123456789", -5, 1, "no puede ser negativa"},
        {"base beyond the field", "DE", "DE123456789", 1e12, 1, "base imponible"},
        {"key outside its list", "DE", "DE123456789", 10, 9, "Clave de operación incorrecta: 9"},
        {"no key", "DE", "DE123456789", 10, 0, "Clave de operación incorrecta: 0"},
        {"a Spanish operator", "ES", "B12345674", 10, 1, "País del operador incorrecto: ES"},
        {"a third country", "US", "123456789", 10, 1, "País del operador incorrecto: US"},
        {"base a cent beyond the field", "DE", "DE123456789", 10000000000.0, 1, "base imponible"},
    };
    // The counter is also the period, which gives each case its own stored declaration and file
    // name. The nine cases use periods 2 to 10; a twelfth would reach 13, a separator.
    int lin = 2;
    for (const Caso& c : casos) {
        const int per = lin; // one declaration each
        this->Declaracion(2015, per);
        this->Operador(2015, per, 2, c.pais, c.nif, "OPERADOR", c.base, c.clave);
        TDeclaracion349 d{2015, 1, kEmpresa349, per, {}, false};
        RegistroMaestro349 m = RegistroMaestroModelo349(d, this->carpeta.path() + "/");
        EscribirModelo349(m, d);
        QStringList errores;
        // The count is capped at kErrores349 so that a larger number of errors does not read past
        // the stored texts.
        for (int i = 0; i < std::min(m.NumeroErrores, kErrores349); ++i)
            errores << m.Errores[size_t(i)] + " [" + m.PaisErrores[size_t(i)] + "]";
        // A piece of the text is enough, since a line may raise other errors too.
        EXPECT_TRUE(errores.join('\n').contains(QString::fromUtf8(c.error)))
            << c.que << ": " << errores.join('\n').toStdString();
        // The brackets tie the check to the country stored with the error: "incorrecto: ES" inside
        // a message does not satisfy it, "[ES]" does.
        EXPECT_TRUE(errores.join('\n').contains("[" + QString(c.pais) + "]")) << c.que;
        ++lin;
    }
}

// A base at the limit of its field (thirteen positions, the first the
// sign's), the operators of the member states with the agency's codes:
// written whole, no error.
TYPED_TEST(Nucleo349, ABaseAtTheLimitOfItsFieldIsWrittenWhole) {
    this->Declaracion(2015, 19);
    // 9999999999.99 is twelve digits in cents, all that is left after the sign's position; one
    // cent more needs a thirteenth and is the error case of the previous test.
    this->Operador(2015, 19, 2, "EL", "EL123456789", "ATENAS AE", 9999999999.99, 1);
    this->Operador(2015, 19, 3, "FR", "FR12345678901", "PARIS SARL", 0.01, 3);
    TDeclaracion349 d{2015, 1, kEmpresa349, 19, {}, false};
    RegistroMaestro349 m = RegistroMaestroModelo349(d, this->carpeta.path() + "/");
    EscribirModelo349(m, d);
    EXPECT_EQ(m.NumeroErrores, 0) << m.Errores[0].toStdString();
    const QList<QByteArray> filas = this->Contenido("349_2015_12_0A.349").split('\n');
    ASSERT_GE(filas.size(), 3);
    // The second line's cent carries the total to 10000000000.00, thirteen digits in cents, which
    // the total's field of fifteen holds although a line's does not.
    EXPECT_EQ(filas[0].mid(146, 15), "001000000000000");
    EXPECT_EQ(filas[1].mid(75, 2), "EL");
    EXPECT_EQ(filas[1].mid(133, 13), "0999999999999");
}

} // namespace
