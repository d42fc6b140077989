#include "output/Modelo303.h"

#include "Ayuda.h"

#include <QFileInfo>

#include <limits>

using namespace pruebas;

namespace {

class Modelo303 : public FicherosAEAT {
protected:
    QString Fichero(const QString& nombre) const { return Salida() + nombre; }

    // The company of the golden file of the design before 2014: a refund in
    // the fourth quarter of 2013, as a complementary return.
    RegistroModelo303 Anterior2014() {
        RegistroModelo303 r =
            ParaInternet(InicializarRegistroModelo303, "1_303_2013_4T.303", 2013, 4);
        r.NIF = "b12345674";
        r.RazonSocial = QString::fromUtf8("Muñoz  Pérez, S.L.");
        r.CCC = "2100-0418-45-0200051332";
        const std::pair<int, double> casillas[] = {
            {1, 10000}, {2, 21},      {3, 2100},  {4, 5000},     {5, 10},
            {6, 500},   {8, 4},       {10, 1000}, {11, 5.2},     {12, 52},
            {19, 2000}, {20, 420},    {21, 3072}, {22, 4500.5},  {23, 945.11},
            {28, 100},  {33, -50.25}, {39, 75},   {40, 1234.56}, {48, -1234.56}};
        for (const auto& [n, v] : casillas)
            r.Casillas[n] = v;
        r.ADevolver = 1234.56;
        r.TipodeIngreso = tiCuenta;
        r.Complementaria = true;
        r.NComplementaria = "3030123456789";
        r.Poblacion = QString::fromUtf8("Logroño");
        r.FechaEmision = 20140130;
        return r;
    }

    static RegistroModelo303_2014 Vacio2014(int ejercicio) {
        RegistroModelo303_2014 r;
        InicializarRegistroModelo303_2014(r);
        r.Ejercicio = ejercicio;
        r.Periodo = 1;
        r.NIF = "12345678Z";
        return r;
    }

    // The golden file of 2014: November of a monthly filer paying by direct
    // debit (the initial payment kind), with three activities of page 02.
    RegistroModelo303_2014 De2014() {
        RegistroModelo303_2014 r = Vacio2014(2014);
        r.RutaInternet = Salida();
        r.NombreFichero = "1_303_2014_11.303";
        r.TipodePeriodo = tpMensual;
        r.Periodo = 11;
        r.NIF = "12345678z";
        r.RazonSocial = QString::fromUtf8("García Núñez");
        r.Nombre = QString::fromUtf8("José María");
        r.RegDevolucion = true;
        r.Simplificado = true;
        r.TipoSimplificado = 7; // not written before 2015
        r.Concurso = true;
        r.FechaConcurso = 20140315;
        r.TipoConcurso = 2;
        r.CriterioCaja = true;
        r.AIngresar = 350.75;
        r.IBAN = "ES91 2100 0418 4502 0005 1332";
        const std::pair<int, double> casillas[] = {
            {1, 1000},    {2, 21},      {3, 210},   {4, 500},  {5, 10},    {6, 50},  {8, 4},
            {17, 5.2},    {20, 1.4},    {23, 0.5},  {27, 260}, {28, 100},  {29, 21}, {40, -10.5},
            {45, 239.25}, {46, 350.75}, {47, 77.7}, {48, 10},  {58, 88.8}, {59, 1},  {60, 2},
            {61, 3},      {62, 62},     {63, 63},   {64, 64},  {65, 100},  {66, 66}, {71, 350.75},
            {72, 999},    {73, 999},    {74, 74},   {75, 75},  {76, 76},   {77, 77}, {78, 999},
            {79, 999},    {80, 80},     {88, -88}};
        for (const auto& [n, v] : casillas)
            r.Casillas[n] = v;
        r.NumActividades = 3;
        r.CodigoAgraria = {1, 0, 12, 0, 0, 0};
        r.Epigrafe = {"721", "6531", "9721", "", "", ""};
        const std::pair<int, double> valores[] = {
            {1, 1500.5}, {2, 0.85},  {3, 1275.43}, {4, 4},    {5, 51.02}, {7, 51.02},
            {8, 2.5},    {9, 600},   {10, 1},      {11, 300}, {24, 1.25}, {25, 5},
            {26, 70},    {27, 1000}, {28, 0.5},    {30, 2},   {31, 20}};
        for (const auto& [v, x] : valores)
            r.ImpModulos[0][v] = x;
        r.ImpModulos[1][1] = 100;
        r.ImpModulos[2][1] = 300.3;
        r.ImpModulos[2][4] = 12;
        r.ClaveActividad = {"1", "2", "", "", "", ""};
        r.EpiActividad = {"721", "6531", "", "", "", ""};
        r.MarcaActividad = true;
        r.Justificante = "1234"; // not complementary: not written
        return r;
    }

    // The golden file of the 2015 design: the second quarter of 2016, an
    // amount to carry forward, two activities, complementary.
    RegistroModelo303_2014 De2015() {
        RegistroModelo303_2014 r = Vacio2014(2016);
        r.RutaInternet = Salida();
        r.NombreFichero = "1_C303_2016_2T.303";
        r.Periodo = 2;
        r.NIF = "B26123456";
        r.RazonSocial = QString::fromUtf8("Peña & Cía");
        r.Simplificado = true; // not written from 2015
        r.TipoSimplificado = 3;
        r.DestinatarioCaja = true;
        r.Prorrata = true;
        r.ACompensar = 420.5;
        r.IBAN = "ES7620770024003102575766";
        const std::pair<int, double> casillas[] = {
            {1, 2000},    {2, 21},    {3, 420},     {28, 1000}, {29, 210},
            {46, -420.5}, {47, 12.5}, {71, -420.5}, {65, 100},  {87, 420.5}};
        for (const auto& [n, v] : casillas)
            r.Casillas[n] = v;
        r.NumActividades = 2;
        r.CodigoAgraria = {3, 4, 0, 0, 0, 0};
        r.Epigrafe = {"721A", "6532b", "", "", "", ""};
        r.ImpModulos[0][1] = 10.1;
        r.ImpModulos[0][25] = 2.5;
        r.ImpModulos[1][33] = -5;
        r.ClaveActividad = {"1", " 1 ", "", "", "", ""};
        r.EpiActividad = {"721", "6532", "", "", "", ""};
        r.Complementaria = true;
        r.Justificante = "3031234567890";
        return r;
    }
};

TEST_F(Modelo303, DisenoAnteriorA2014) {
    RegistroModelo303 r = Anterior2014();
    GenerarFicheroModelo303(r);
    EXPECT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
    EsperarComoPatron(Fichero(r.NombreFichero), "modelo303_2013.txt");
    EXPECT_EQ(r.LineaModelo.size(), 1351);

    // The listing kind writes the same presentation file; no agency module.
    RegistroModelo303 l = Anterior2014();
    l.TipodeProceso = tpListado;
    l.NombreFichero = "listado.303";
    GenerarFicheroModelo303(l);
    EXPECT_TRUE(l.Listado);
    EsperarComoPatron(Fichero("listado.303"), "modelo303_2013.txt");
    EXPECT_FALSE(QFileInfo::exists(Trabajo() + "/MOD.TXT"));

    // The other kinds only build the page, and still check.
    RegistroModelo303 d = Anterior2014();
    d.TipodeProceso = tpDiskette;
    d.NombreFichero = "diskette.303";
    d.Periodo = 2;
    GenerarFicheroModelo303(d);
    EXPECT_FALSE(QFileInfo::exists(Fichero("diskette.303")));
    EXPECT_EQ(d.LineaModelo.size(), 1351);
    EXPECT_EQ(ListaErrores(d), QStringList{"No se puede solicitar la devolución en el periodo"});
    EXPECT_FALSE(d.Listado);
}

TEST_F(Modelo303, Diseno2014ConVectorYDosPaginas02) {
    RegistroModelo303_2014 r = De2014();
    GenerarFicheroModelo303_2014(r);
    EXPECT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
    EsperarComoPatron(Fichero(r.NombreFichero), "modelo303_2014.txt");
    const QByteArray escrito = LeerBytes(Fichero(r.NombreFichero));
    EXPECT_TRUE(escrito.startsWith("<T3030201411"));
    EXPECT_TRUE(escrito.endsWith("</T30302014110000>\r\n"));
    EXPECT_FALSE(escrito.chopped(2).contains('\r'));
    // Pages: 01 at 329 + 317 (the vector block), each of its length.
    const qsizetype p01 = escrito.indexOf("<T30301>");
    const qsizetype p02 = escrito.indexOf("<T30302>");
    const qsizetype p02b = escrito.indexOf("<T30302>C");
    const qsizetype p03 = escrito.indexOf("<T30303>");
    EXPECT_EQ(p01, 328 + 317);
    EXPECT_EQ(p02 - p01, 898);
    EXPECT_EQ(p02b - p02, 1198);
    EXPECT_EQ(p03 - p02b, 1198);
    EXPECT_EQ(escrito.indexOf("</T30303>") + 9 - p03, 598);
}

TEST_F(Modelo303, Diseno2015SinVectorNiFinDeLinea) {
    RegistroModelo303_2014 r = De2015();
    GenerarFicheroModelo303_2014(r);
    EXPECT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
    EsperarComoPatron(Fichero(r.NombreFichero), "modelo303_2015.txt");
    const QByteArray escrito = LeerBytes(Fichero(r.NombreFichero));
    EXPECT_FALSE(escrito.contains("<VECTOR>"));
    EXPECT_TRUE(escrito.endsWith("</T303020162T0000>"));
    const qsizetype p01 = escrito.indexOf("<T30301>");
    const qsizetype p02 = escrito.indexOf("<T30302>");
    const qsizetype p03 = escrito.indexOf("<T30303>");
    EXPECT_EQ(p01, 328);
    EXPECT_EQ(p02 - p01, 1400);
    EXPECT_EQ(p03 - p02, 1700);
    EXPECT_EQ(escrito.size() - 18 - p03, 1100);
}

TEST_F(Modelo303, PaginasYVectorPorNumeroDeActividades) {
    struct Caso {
        int actividades;
        const char* vector;
        int paginas02;
    } casos[] = {{0, "00100010030001FIN", 0},        {1, "001000100200010030001FIN", 1},
                 {2, "001000100200010030001FIN", 1}, {3, "001000100200020030001FIN", 2},
                 {4, "001000100200020030001FIN", 2}, {5, "001000100200030030001FIN", 3},
                 {6, "001000100200030030001FIN", 3}};
    for (const auto& c : casos) {
        RegistroModelo303_2014 r = Vacio2014(2014);
        r.NumActividades = c.actividades;
        r.Casillas[47] = 1; // box 47 only on the first page 02
        QStringList errores;
        const QString t = TextoModelo303_2014(r, &errores);
        EXPECT_TRUE(errores.isEmpty()) << errores.join(" / ").toStdString();
        EXPECT_EQ(t.mid(328, 317), "<VECTOR>" + QString(c.vector).leftJustified(300) + "</VECTOR>")
            << c.actividades;
        EXPECT_EQ(t.count("<T30302>"), c.paginas02) << c.actividades;
        EXPECT_EQ(t.size(), 328 + 317 + 898 + 1198 * c.paginas02 + 598 + 18 + 2);
        EXPECT_EQ(t.count("<T30302>C"), qMax(0, c.paginas02 - 1));
        const QString p = QString(15, u'0') + "01";
        EXPECT_EQ(t.count(p), c.paginas02 ? 1 : 0) << c.actividades;

        RegistroModelo303_2014 s = Vacio2014(2015);
        s.NumActividades = c.actividades;
        const QString u = TextoModelo303_2014(s, nullptr);
        EXPECT_EQ(u.size(), 328 + 1400 + 1700 * c.paginas02 + 1100 + 18);
    }
    RegistroModelo303_2014 r = Vacio2014(2016);
    r.NumActividades = 7;
    QStringList errores;
    TextoModelo303_2014(r, &errores);
    ASSERT_EQ(errores.size(), 1);
    EXPECT_TRUE(errores[0].contains("actividades")) << errores[0].toStdString();
    GenerarFicheroModelo303_2014(r);
    EXPECT_FALSE(r.Listado);
}

// The result rules for each filer kind and period: the declaration type, the
// payment kind of the older design and the refund check.
TEST_F(Modelo303, ReglasDelResultado) {
    enum Resultado { Cero, Ingreso, Compensa, Devuelve, DevuelveYCompensa };
    struct Caso {
        const char* que;
        TiposdePeriodo tipo;
        int periodo;
        Resultado resultado;
        TiposdeIngreso ingreso;
        bool sinActividad;
        char tipoAnterior, tipo2014, formaPago;
        bool errorDevolucion;
    } casos[] = {
        {"ordinaria en efectivo", tpTrimestral, 2, Ingreso, tiEfectivo, false, 'I', 'I', '1',
         false},
        {"ordinaria con cargo", tpTrimestral, 1, Ingreso, tiCuenta, false, 'I', 'I', '2', false},
        {"ordinaria domiciliada", tpMensual, 5, Ingreso, tiDomiciliacion, false, 'U', 'U', '3',
         false},
        {"último periodo a ingresar", tpTrimestral, 4, Ingreso, tiCuenta, false, 'I', 'I', '2',
         false},
        {"a compensar", tpTrimestral, 3, Compensa, tiDomiciliacion, false, 'C', 'C', '0', false},
        {"a compensar en el último mes", tpMensual, 12, Compensa, tiEfectivo, false, 'C', 'C', '0',
         false},
        {"devolución en el cuarto trimestre", tpTrimestral, 4, Devuelve, tiEfectivo, false, 'D',
         'D', '0', false},
        {"devolución mensual", tpMensual, 3, Devuelve, tiEfectivo, false, 'D', 'D', '0', false},
        {"devolución en el segundo trimestre", tpTrimestral, 2, Devuelve, tiEfectivo, false, 'D',
         'D', '0', true},
        {"devolución en el primer trimestre", tpTrimestral, 1, Devuelve, tiCuenta, false, 'D', 'D',
         '0', true},
        {"compensar y devolver", tpTrimestral, 4, DevuelveYCompensa, tiEfectivo, false, 'C', 'D',
         '0', false},
        {"resultado cero", tpTrimestral, 2, Cero, tiDomiciliacion, false, 'N', 'N', '0', false},
        {"resultado cero en el último mes", tpMensual, 12, Cero, tiEfectivo, false, 'N', 'N', '0',
         false},
        {"sin actividad", tpTrimestral, 1, Cero, tiCuenta, true, 'N', 'N', '0', false},
        {"sin actividad con importe", tpTrimestral, 3, Ingreso, tiCuenta, true, 'N', 'N', '2',
         false},
    };
    for (const auto& c : casos) {
        const double ingresar = c.resultado == Ingreso ? 150.25 : 0;
        const double compensar =
            (c.resultado == Compensa || c.resultado == DevuelveYCompensa) ? 80 : 0;
        const double devolver =
            (c.resultado == Devuelve || c.resultado == DevuelveYCompensa) ? 90 : 0;
        const QStringList errorEsperado =
            c.errorDevolucion ? QStringList{"No se puede solicitar la devolución en el periodo"}
                              : QStringList{};

        RegistroModelo303 a;
        InicializarRegistroModelo303(a);
        a.TipodeProceso = tpLinea;
        a.NIF = "B26123456";
        a.Ejercicio = 2012;
        a.TipodePeriodo = c.tipo;
        a.Periodo = c.periodo;
        a.AIngresar = ingresar;
        a.ACompensar = compensar;
        a.ADevolver = devolver;
        a.TipodeIngreso = c.ingreso;
        a.SinActividad = c.sinActividad;
        a.CCC = "21000418450200051332";
        GenerarFicheroModelo303(a);
        const QString l = a.LineaModelo;
        EXPECT_EQ(l.at(9), QChar(c.tipoAnterior)) << c.que;
        EXPECT_EQ(l.at(858), QChar(c.formaPago)) << c.que;
        EXPECT_EQ(l.mid(876, 20), c.formaPago == '2' || c.formaPago == '3'
                                      ? QString("21000418450200051332")
                                      : QString(20, ' '))
            << c.que;
        EXPECT_EQ(l.mid(838, 20), devolver ? QString("21000418450200051332") : QString(20, ' '))
            << c.que;
        EXPECT_EQ(l.at(820), QChar(c.sinActividad ? '1' : '0')) << c.que;
        EXPECT_EQ(ListaErrores(a), errorEsperado) << c.que;
        EXPECT_EQ(a.Listado, !c.errorDevolucion) << c.que;

        for (int ejercicio : {2014, 2017}) {
            RegistroModelo303_2014 n = Vacio2014(ejercicio);
            n.RutaInternet = Salida();
            n.NombreFichero = "reglas.303";
            n.TipodePeriodo = c.tipo;
            n.Periodo = c.periodo;
            n.AIngresar = ingresar;
            n.ACompensar = compensar;
            n.ADevolver = devolver;
            n.TipodeIngreso = c.ingreso;
            n.SinActividad = c.sinActividad;
            n.IBAN = "ES9121000418450200051332";
            GenerarFicheroModelo303_2014(n);
            const QString t = platform::fromCp1252(LeerBytes(Fichero("reglas.303")));
            const int p01 = ejercicio == 2014 ? 328 + 317 : 328;
            EXPECT_EQ(t.mid(p01, 9), "<T30301>" + QString(QChar(c.tipo2014))) << c.que;
            EXPECT_EQ(t.mid(t.indexOf("<T30303>") + 265, 1), c.sinActividad ? "X" : " ");
            EXPECT_EQ(ListaErrores(n), errorEsperado) << c.que << " " << ejercicio;
            EXPECT_EQ(n.Listado, !c.errorDevolucion) << c.que;
            QFile::remove(Fichero("reglas.303"));
        }
    }
}

TEST_F(Modelo303, ElTipoDeIngresoInicialEsLaDomiciliacion) {
    RegistroModelo303_2014 r;
    InicializarRegistroModelo303_2014(r);
    EXPECT_EQ(r.TipodeIngreso, tiDomiciliacion);
    r.Ejercicio = 2015;
    r.Periodo = 1;
    r.AIngresar = 10;
    EXPECT_EQ(TipoDeclaracion303_2014(r), QChar(u'U'));
    RegistroModelo303 a;
    InicializarRegistroModelo303(a);
    EXPECT_EQ(a.TipodeIngreso, tiEfectivo);
    EXPECT_EQ(a.TipodeProceso, tpListado);
}

TEST_F(Modelo303, ComprobacionBancaria) {
    RegistroModelo303 a = Anterior2014();
    a.ADevolver = 0;
    a.AIngresar = 10;
    a.TipodeIngreso = tiDomiciliacion;
    a.CCC.clear();
    GenerarFicheroModelo303(a);
    EXPECT_EQ(ListaErrores(a),
              QStringList{"No se han indicado los datos bancarios de la empresa (C.C.C.)"});
    EXPECT_TRUE(QFileInfo::exists(Fichero(a.NombreFichero))); // written all the same

    RegistroModelo303_2014 n = De2015();
    n.ACompensar = 0;
    n.AIngresar = 10;
    n.TipodeIngreso = tiCuenta;
    n.IBAN = "  ";
    GenerarFicheroModelo303_2014(n);
    EXPECT_EQ(ListaErrores(n),
              QStringList{"No se han indicado los datos bancarios de la empresa (IBAN)"});
    n = De2015();
    n.ACompensar = 0;
    n.AIngresar = 10;
    n.TipodeIngreso = tiEfectivo;
    n.IBAN.clear();
    GenerarFicheroModelo303_2014(n);
    EXPECT_TRUE(n.Listado);
}

TEST_F(Modelo303, CamposDeConcursoYDeSimplificado) {
    RegistroModelo303_2014 r = Vacio2014(2014);
    const QString t = TextoModelo303_2014(r, nullptr);
    const int p = 328 + 317;
    EXPECT_EQ(t.mid(p + 63, 17), "2222         2222"); // 64-80
    r.Simplificado = true;
    EXPECT_EQ(TextoModelo303_2014(r, nullptr).mid(p + 63, 17), "2122         2222");
    RegistroModelo303_2014 s = Vacio2014(2015);
    s.Simplificado = true;
    s.TipoSimplificado = 0;
    EXPECT_EQ(TextoModelo303_2014(s, nullptr).mid(328 + 64, 1), "0");
    s.TipoSimplificado = 10;
    QStringList errores;
    TextoModelo303_2014(s, &errores);
    EXPECT_EQ(errores.size(), 1);
}

// Positions 67 to 76: the insolvency mark, the date of the order (day,
// month, year) and the kind of period. The date and the kind belong to a
// filer declared insolvent, who must give both; anyone else has blanks,
// whatever else the record holds.
TEST_F(Modelo303, LaFechaDeConcursoSigueALaMarca) {
    struct Caso {
        bool concurso;
        int fecha, tipo;
        const char* campos; // 67-76
        const char* error;  // empty: none
    } casos[] = {
        {false, 0, 0, "2         ", ""},
        {false, 20140102, 3, "2         ", ""},
        {true, 20140102, 1, "1020120141", ""},
        {true, 20141231, 2, "1311220142", ""},
        {true, 0, 2, "1        2", "No se ha indicado la fecha del auto de concurso"},
        {true, 20140231, 2, "1        2",
         "El valor de la fecha del auto de concurso (20140231) no es válido"},
        {true, 20140102, 0, "102012014 ", "No se ha indicado el tipo de periodo de concurso"},
        {true, 20140102, 3, "102012014 ",
         "El valor del tipo de periodo de concurso (3) no es válido"},
    };
    for (const int ano : {2014, 2016}) {
        const int p = ano == 2014 ? 328 + 317 : 328;
        for (const Caso& c : casos) {
            RegistroModelo303_2014 r = Vacio2014(ano);
            r.Concurso = c.concurso;
            r.FechaConcurso = c.fecha;
            r.TipoConcurso = c.tipo;
            QStringList errores;
            const QString t = TextoModelo303_2014(r, &errores);
            EXPECT_EQ(t.mid(p + 66, 10), QString::fromLatin1(c.campos)) << ano << " " << c.fecha;
            EXPECT_EQ(errores, *c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList{})
                << ano << " " << c.fecha;
        }
    }
}

// A complementary return names the declaration it completes: without its
// thirteen-digit receipt number the file is listed with the error, in
// either design.
TEST_F(Modelo303, UnaComplementariaSinJustificanteEsUnError) {
    const QString falta =
        QString::fromUtf8("No se ha indicado el justificante de la declaración anterior");
    const QString corto = QString::fromUtf8(
        "El valor del justificante de la declaración anterior (30312) debe tener 13 dígitos");
    const std::tuple<bool, const char*, QString> casos[] = {
        {true, "", falta},      {true, "   ", falta},
        {true, "30312", corto}, {true, "3031234567890", QString()},
        {false, "", QString()},
    };
    auto comprobar = [](const auto& r, const QString& error, const char* justificante) {
        EXPECT_EQ(r.Listado, error.isEmpty()) << justificante;
        EXPECT_EQ(ListaErrores(r), error.isEmpty() ? QStringList{} : QStringList{error})
            << justificante;
    };
    for (const auto& [complementaria, justificante, error] : casos) {
        RegistroModelo303_2014 r = Vacio2014(2016);
        r.RutaInternet = Salida();
        r.NombreFichero = "1_C303_2016_1T.303";
        r.TipodeIngreso = tiEfectivo;
        r.Complementaria = complementaria;
        r.Justificante = QString::fromLatin1(justificante);
        GenerarFicheroModelo303_2014(r);
        comprobar(r, error, justificante);

        RegistroModelo303 a =
            ParaInternet(InicializarRegistroModelo303, "1_C303_2013_1T.303", 2013, 1);
        a.NIF = "B12345674";
        a.TipodeIngreso = tiEfectivo;
        a.Complementaria = complementaria;
        a.NComplementaria = QString::fromLatin1(justificante);
        GenerarFicheroModelo303(a);
        comprobar(a, error, justificante);
    }
}

// Zero, negative, the largest amount a box holds and one cent more.
TEST_F(Modelo303, ImportesExtremos) {
    struct Caso {
        double valor;
        const char* texto; // nullptr: an error naming box 27, no file
    } casos[] = {
        {0, "00000000000000000"},
        {-0.004, "00000000000000000"},
        {-1234.5, "N0000000000123450"},
        {99999999999.99, "00009999999999999"},
        {-99999999999.99, "N0009999999999999"},
        {90071992547409.0, "09007199254740900"},
        // A double holds no cents beyond 2^53 of them: the 15-digit boxes are
        // refused from there on instead of being written with made-up digits.
        {999999999999999.0, nullptr},
        {1e15, nullptr},
        {-1e14, nullptr},
        {std::numeric_limits<double>::quiet_NaN(), nullptr},
        {-std::numeric_limits<double>::infinity(), nullptr},
    };
    for (const auto& c : casos) {
        RegistroModelo303_2014 r = De2015();
        r.Casillas[27] = c.valor;
        QFile::remove(Fichero(r.NombreFichero));
        GenerarFicheroModelo303_2014(r);
        const int pos = 328 + 86 + 6 * 5 + 20 * 17; // box 27 of page 01, 0-based
        if (c.texto) {
            EXPECT_TRUE(r.Listado) << c.valor;
            const QString t = platform::fromCp1252(LeerBytes(Fichero(r.NombreFichero)));
            EXPECT_EQ(t.mid(pos, 17), QString(c.texto)) << c.valor;
        } else {
            EXPECT_FALSE(r.Listado);
            ASSERT_EQ(r.NumeroErrores, 1) << c.valor;
            EXPECT_TRUE(r.Errores[0].contains("la casilla 27")) << r.Errores[0].toStdString();
            EXPECT_FALSE(QFileInfo::exists(Fichero(r.NombreFichero))) << c.valor;
        }
    }
    // Boxes of the older design, the percentages and the 13-character amounts.
    RegistroModelo303 a = Anterior2014();
    a.Casillas[39] = 999.99;
    a.Casillas[2] = -4;
    a.Casillas[40] = 1e15;
    QFile::remove(Fichero(a.NombreFichero));
    GenerarFicheroModelo303(a);
    EXPECT_EQ(a.LineaModelo.size(), 1351);
    EXPECT_EQ(a.LineaModelo.mid(645, 5), "99999");
    ASSERT_EQ(a.NumeroErrores, 2);
    EXPECT_TRUE(a.Errores[0].contains("la casilla 02") && a.Errores[0].contains("negativo"));
    EXPECT_TRUE(a.Errores[1].contains("la casilla 40"));
    EXPECT_EQ(a.LineaModelo.mid(88, 5), "*****");
    EXPECT_FALSE(QFileInfo::exists(Fichero(a.NombreFichero)));

    RegistroModelo303 b = Anterior2014();
    b.Casillas[39] = 1000;
    GenerarFicheroModelo303(b);
    ASSERT_EQ(b.NumeroErrores, 1);
    EXPECT_TRUE(b.Errores[0].contains("la casilla 39"));
}

// The design from 2015 keeps bases and quotas unsigned: a negative one is
// an error naming its box and no file is written; the modifications and
// regularisations keep their "N".
TEST_F(Modelo303, ImportesSinSignoDesde2015) {
    for (int n : {1, 3, 10, 13, 16, 24, 28, 33, 39, 67}) {
        RegistroModelo303_2014 r = De2015();
        r.Casillas[n] = -12.5;
        QFile::remove(Fichero(r.NombreFichero));
        GenerarFicheroModelo303_2014(r);
        EXPECT_FALSE(r.Listado) << n;
        ASSERT_EQ(r.NumeroErrores, 1) << n;
        EXPECT_TRUE(r.Errores[0].contains(QStringLiteral("la casilla %1").arg(n, 2, 10, QChar('0'))) &&
                    r.Errores[0].contains("negativo"))
            << r.Errores[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(Fichero(r.NombreFichero))) << n;
    }
    for (int n : {14, 15, 25, 26, 27, 40, 41, 42, 46, 66, 71}) {
        RegistroModelo303_2014 r = De2015();
        r.Casillas[n] = -12.5;
        GenerarFicheroModelo303_2014(r);
        EXPECT_TRUE(r.Listado) << n << " " << ListaErrores(r).join(" / ").toStdString();
        EXPECT_TRUE(TextoModelo303_2014(r, nullptr).contains("N0000000000001250")) << n;
    }
    // The design of 2014 is as it was.
    RegistroModelo303_2014 r = Vacio2014(2014);
    r.Casillas[1] = -12.5;
    QStringList errores;
    EXPECT_TRUE(TextoModelo303_2014(r, &errores).contains("N0000000000001250"));
    EXPECT_TRUE(errores.isEmpty());
}

TEST_F(Modelo303, NombresConEneYAcentos) {
    RegistroModelo303_2014 r = Vacio2014(2015);
    r.RazonSocial = QString::fromUtf8("Ñandú Álvarez & Peña");
    r.Nombre = QString::fromUtf8("Íñigo");
    const QString t = TextoModelo303_2014(r, nullptr);
    EXPECT_EQ(t.mid(328 + 18, 30), QString::fromUtf8("ÑANDU ALVAREZ & PEÑA").leftJustified(30));
    EXPECT_EQ(t.mid(328 + 48, 15), QString::fromUtf8("IÑIGO").leftJustified(15));
    EXPECT_EQ(platform::toCp1252(t).size(), t.size()); // one byte a character
}

TEST_F(Modelo303, FicheroQueNoSePuedeCrear) {
    RegistroModelo303_2014 r = De2015();
    r.RutaInternet = dir_.filePath("no/existe/");
    GenerarFicheroModelo303_2014(r);
    EXPECT_FALSE(r.Listado);
    EXPECT_EQ(r.NumeroErrores, 0);
    EXPECT_EQ(dialogos_.avisos(), QStringList{"Se ha producido un error en el acceso a la ruta"});
}

} // namespace
