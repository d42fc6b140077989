#include "output/Modelo216.h"

#include "AyudaModelos.h"

using namespace pruebas;

namespace {

class Modelo216 : public FicherosModelo {
protected:
    RegistroModelo216 Base(int ejercicio, TiposdePeriodo tipo, int periodo) {
        RegistroModelo216 r =
            ParaInternet(InicializarRegistroModelo216,
                         "5_216_" + QString::number(ejercicio) + ".216", ejercicio, periodo);
        r.TipodePeriodo = tipo;
        r.NIF = "B87654321";
        r.Letras = "nore";
        r.RazonSocial = "Norte Rentas Internacionales, S.L.";
        r.PersonaContacto = QString::fromUtf8("d'Artagnan Ñúñez");
        r.CCC = "2077 0024 00 3102575766";
        return r;
    }
    static void Generar(RegistroModelo216& r) {
        if (r.Ejercicio >= 2015)
            GenerarFicheroModelo216_2015(r);
        else
            GenerarFicheroModelo216(r);
    }
};

TEST_F(Modelo216, LineaDesde2009) {
    RegistroModelo216 r = Base(2012, tpMensual, 7);
    r.TelefonoContacto = "91-555 1234";
    r.NumeroRentas1 = 3;
    r.Base1 = 15000;
    r.Importe1 = 2850;
    r.NumeroRentas2 = 2;
    r.Base2 = 400.4;
    r.ADeducir = 850;
    r.AIngresar = 2000;
    r.Complementaria = true;
    r.Justificante = "2160123456789";
    ComoPatron(r, GenerarFicheroModelo216, "modelo216_2009_2014.txt");
    EXPECT_EQ(r.LineaModelo.size(), 651);
}

TEST_F(Modelo216, LineaAnteriorA2009) {
    RegistroModelo216 r = Base(2008, tpTrimestral, 2);
    r.TelefonoContacto = "0034 915 551 234";
    r.NumeroRentas1 = 1;
    r.Base1 = 1000;
    r.Importe1 = 180;
    r.ADeducir = 5; // no such field before 2009
    r.AIngresar = 180;
    r.TipodeIngreso = tiDomiciliacion;
    r.Complementaria = true; // nor a receipt number
    r.Justificante = "2160123456789";
    ComoPatron(r, GenerarFicheroModelo216, "modelo216_2008.txt");
    EXPECT_EQ(r.LineaModelo.size(), 605);
}

TEST_F(Modelo216, SobreDesde2015ConFinDeLinea) {
    RegistroModelo216 r = Base(2017, tpTrimestral, 1);
    r.NumeroRentas1 = 4;
    r.Base1 = 8000;
    r.Importe1 = 1520;
    r.NumeroRentas2 = 1;
    r.Base2 = 300;
    r.ADeducir = 1520;
    r.Complementaria = true;
    r.Justificante = "2160123456789";
    r.IBAN = "ES76 2077 0024 0031 0257 5766";
    ComoPatron(r, GenerarFicheroModelo216_2015, "modelo216_2015.txt");
    EXPECT_TRUE(r.LineaModelo.isEmpty());
}

TEST_F(Modelo216, TipoDeDeclaracionYCuenta) {
    struct Caso {
        int ejercicio;
        double aIngresar;
        TiposdeIngreso ingreso;
        bool conCuenta;
        char tipo;
    } casos[] = {
        {2008, 0, tiDomiciliacion, true, 'N'},  {2008, 10, tiEfectivo, true, 'I'},
        {2010, 10, tiCuenta, false, 'I'},       {2014, 10, tiDomiciliacion, true, 'U'},
        {2014, -10, tiEfectivo, true, 'N'},     {2016, 0, tiCuenta, true, 'N'},
        {2016, 10, tiDomiciliacion, true, 'U'},
    };
    for (const auto& c : casos) {
        RegistroModelo216 r = Base(c.ejercicio, tpTrimestral, 3);
        r.AIngresar = c.aIngresar;
        r.TipodeIngreso = c.ingreso;
        if (!c.conCuenta)
            r.CCC.clear();
        if (c.ejercicio >= 2015) {
            EXPECT_EQ(TextoModelo216_2015(r, nullptr).at(328 + 12), QChar(c.tipo));
            continue;
        }
        const QString l = LineaModelo216(r, nullptr);
        EXPECT_EQ(l.at(3), QChar(c.tipo)) << c.ejercicio << " " << c.aIngresar;
        // A stored account is written whatever the payment kind and result.
        const int cuenta = c.ejercicio >= 2009 ? 142 : 125;
        EXPECT_EQ(l.mid(cuenta, 20), c.conCuenta ? "20770024003102575766" : QString(20, ' '));
    }
}

TEST_F(Modelo216, SoloElFicheroDeInternetYComprobacionesSiempre) {
    struct Caso {
        int ejercicio;
        TiposdeProceso proceso;
        TiposdeIngreso ingreso;
        bool fichero;
        const char* error;
    } casos[] = {
        {2012, tpListado, tiCuenta, false,
         "No se han indicado los datos bancarios de la empresa (C.C.C.)"},
        {2012, tpDiskette, tiDomiciliacion, false,
         "No se han indicado los datos bancarios de la empresa (C.C.C.)"},
        {2012, tpInternet, tiCuenta, true,
         "No se han indicado los datos bancarios de la empresa (C.C.C.)"},
        {2012, tpInternet, tiEfectivo, true, nullptr},
        {2016, tpListado, tiCuenta, true,
         "No se han indicado los datos bancarios de la empresa (IBAN)"},
    };
    for (const auto& c : casos) {
        RegistroModelo216 r = Base(c.ejercicio, tpTrimestral, 1);
        r.TipodeProceso = c.proceso;
        r.TipodeIngreso = c.ingreso;
        r.AIngresar = 30;
        r.CCC.clear();
        SinModulo(r, Generar); // never an agency module
        Generar(r);
        EXPECT_EQ(ListaErrores(r),
                  c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList{})
            << c.ejercicio << " " << c.proceso;
        EXPECT_EQ(QFileInfo::exists(Fichero(r)), c.fichero) << c.ejercicio << " " << c.proceso;
        EXPECT_EQ(r.LineaModelo.size(), c.ejercicio >= 2015 ? 0 : 651);
        QFile::remove(Fichero(r));
    }
}

TEST_F(Modelo216, ValoresExtremos) {
    const std::vector<CasoExtremo<RegistroModelo216>> casos = {
        {"cero", 2012, [](RegistroModelo216& r) { r.Base2 = 0; }, 92, QString(17, '0'), nullptr},
        {"negativo", 2016, [](RegistroModelo216& r) { r.ADeducir = -0.01; }, 194,
         "N0000000000000001", nullptr},
        {"mayor", 2012, [](RegistroModelo216& r) { r.Base1 = 90071992547409.0; }, 41,
         "09007199254740900", nullptr},
        {"mayor+1", 2012, [](RegistroModelo216& r) { r.Base1 = 1e15; }, 0, {}, "la casilla 02"},
        {"negativo mayor+1",
         2016,
         [](RegistroModelo216& r) { r.AIngresar = -1e14; },
         0,
         {},
         "la casilla 07"},
        {"rentas", 2012, [](RegistroModelo216& r) { r.NumeroRentas2 = 2147483647; }, 75,
         "00000002147483647", nullptr},
        {"rentas 2015", 2016, [](RegistroModelo216& r) { r.NumeroRentas2 = 99999999; }, 160,
         "00000000099999999", nullptr},
        {"rentas+1 2015",
         2016,
         [](RegistroModelo216& r) { r.NumeroRentas2 = 100000000; },
         0,
         {},
         "la casilla 04"},
        {"acentos", 2016,
         [](RegistroModelo216& r) {
             r.RazonSocial = QString::fromUtf8("L'Oréal Ibérica, S.A.");
             r.Nombre = QString::fromUtf8("Ñ");
         },
         23, QString::fromUtf8("L'OREAL IBERICA, S.A.") + QString(39, ' ') + QString::fromUtf8("Ñ"),
         nullptr},
        {"nombre largo", 2016, [](RegistroModelo216& r) { r.Nombre = QString(25, 'n'); }, 83,
         QString(20, 'N') + "2016", nullptr},
        {"contacto largo", 2012,
         [](RegistroModelo216& r) { r.PersonaContacto = QString(101, 'c'); }, 192,
         QString(100, 'C'), nullptr},
        {"NIF largo", 2016, [](RegistroModelo216& r) { r.NIF = "B876543210"; }, 0, {}, "el N.I.F."},
        {"cuenta larga",
         2012,
         [](RegistroModelo216& r) { r.CCC = "207700240031025757660"; },
         0,
         {},
         "la cuenta (C.C.C.)"},
    };
    ValoresExtremos(
        casos, [this](int e) { return Base(e, tpTrimestral, 1); }, Generar,
        [](int e) { return e >= 2015 ? 328 : 0; }, [](int e) { return e >= 2015 ? 748 : 653; });
}

} // namespace
