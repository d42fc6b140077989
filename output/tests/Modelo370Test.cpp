/*
 * Tests the generators of Modelo 370 and 371, which turn one record into a single fixed-width
 * line. The line is left in LineaModelo for every kind of process tried here, while a file appears
 * only with tpInternet. Both record types are filled by the same template and then completed by
 * Base370 or Base371, and each test changes a few fields before generating. Errors are gathered in
 * the record, and some of them prevent the file while others only clear Listado.
 */
#include "output/Modelo370.h"

#include "AyudaIVA.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

class Modelo370 : public FicherosAEAT {
protected:
    // A template because the two records are different types whose common fields have the same
    // names.
    template <class Registro> void Rellenar(Registro& r, const QString& nombre) {
        r.TipodeProceso = tpInternet;
        r.RutaInternet = Salida();
        r.NombreFichero = nombre;
        r.Ejercicio = 2013;
        r.NIF = "12345678z";
        r.Letras = "garc";
        // Typed with spaces; the line must hold only its 20 digits.
        r.CCC = "2100 0418 45 0200051332";
        // Only the two middle places are used, so the empty ones at both ends are exercised too.
        // Short codes are padded with zeros, "721" becoming "00721", and the leading space of the
        // other one must not count as an error.
        r.Epigrafes = {"", "721", " 6531", ""};
        r.Actividades = {"", "Taxi", QString::fromUtf8("Peluquería"), ""};
        r.Ingresos = {0, 30000, 0, 0, 12000.5, 0, 0};
        // The boxes agree with each other: 21 % of 1000 is 210, 10 % of 500 is 50, and both add up
        // to the 260 of boxes 19 and 27. Box 35 brings in a negative value.
        const std::pair<int, double> casillas[] = {{1, 1000}, {2, 21},   {3, 210},
                                                   {4, 500},  {5, 10},   {6, 50},
                                                   {19, 260}, {27, 260}, {35, -5}};
        for (const auto& [n, v] : casillas)
            r.Casillas[n] = v;
        r.Complementaria = true;
        r.Justificante = "3700123456789";
        r.PersonaContacto = QString::fromUtf8("José Peña");
        r.TelefonoContacto = "600 123 456";
        r.SinActividad = true; // not written
    }
    template <class Registro> QString Fichero(const Registro& r) const {
        return r.RutaInternet + r.NombreFichero;
    }

    RegistroModelo370 Base370() {
        RegistroModelo370 r;
        InicializarRegistroModelo370(r);
        Rellenar(r, "4_370_2013_3T.370");
        r.Periodo = 3;
        r.Casillas[28] = 250;
        r.Casillas[40] = 510.3;
        r.AIngresar = 510.3;
        r.TipodeIngreso = tiCuenta;
        return r;
    }
    RegistroModelo371 Base371() {
        RegistroModelo371 r;
        InicializarRegistroModelo371(r);
        Rellenar(r, "4_371_2013.371");
        r.Casillas[28] = 28;
        r.Casillas[29] = 290;
        r.Casillas[45] = 4500;
        r.ACompensar = 100;
        r.AIngresar = 50; // the carry forward wins the type
        r.TipodeIngreso = tiDomiciliacion;
        return r;
    }
};

TEST_F(Modelo370, Linea370) {
    RegistroModelo370 r = Base370();
    GenerarFicheroModelo370(r);
    EXPECT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
    EsperarComoPatron(Fichero(r), "modelo370_2013.txt");
    EXPECT_EQ(r.LineaModelo.size(), 1211);
    EXPECT_EQ(r.LineaModelo.mid(326, 5), "00721");
}

// Base371 sets no period, so the "4T" at positions 22-23 has to come from the generator itself.
TEST_F(Modelo370, Linea371SiempreDelCuartoTrimestre) {
    RegistroModelo371 r = Base371();
    GenerarFicheroModelo371(r);
    EXPECT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
    EsperarComoPatron(Fichero(r), "modelo371_2013.txt");
    EXPECT_EQ(r.LineaModelo.size(), 1276);
    EXPECT_EQ(r.LineaModelo.mid(21, 2), "4T");
}

TEST_F(Modelo370, TipoDeDeclaracionYCuenta) {
    struct Caso {
        double compensar, ingresar;
        TiposdeIngreso ingreso;
        char tipo;
        bool cuenta;
    } casos[] = {
        {100, 50, tiCuenta, 'C', true},      {100, 0, tiCuenta, 'C', false},
        {0, 0, tiDomiciliacion, 'N', false}, {0, 50, tiEfectivo, 'I', false},
        {0, 50, tiCuenta, 'I', true},        {0, 50, tiDomiciliacion, 'U', true},
    };
    for (const auto& c : casos) {
        RegistroModelo370 r = Base370();
        // Neither tpLinea here nor tpListado below may leave a file; only the line in memory is
        // checked.
        r.TipodeProceso = tpLinea;
        r.ACompensar = c.compensar;
        r.AIngresar = c.ingresar;
        r.TipodeIngreso = c.ingreso;
        GenerarFicheroModelo370(r);
        EXPECT_EQ(r.LineaModelo.at(3), QChar(c.tipo)) << c.compensar << " " << c.ingresar;
        EXPECT_EQ(r.LineaModelo.mid(721, 20),
                  c.cuenta ? QString("21000418450200051332") : QString(20, ' '));
        EXPECT_FALSE(QFileInfo::exists(Fichero(r)));

        RegistroModelo371 s = Base371();
        s.TipodeProceso = tpListado;
        s.ACompensar = c.compensar;
        s.AIngresar = c.ingresar;
        s.TipodeIngreso = c.ingreso;
        GenerarFicheroModelo371(s);
        EXPECT_EQ(s.LineaModelo.at(3), QChar(c.tipo));
        // The account lies 65 characters further on than in 370 (786 against 721), the same
        // difference as between the two line lengths, 1276 and 1211.
        EXPECT_EQ(s.LineaModelo.mid(786, 20),
                  c.cuenta ? QString("21000418450200051332") : QString(20, ' '));
        EXPECT_FALSE(QFileInfo::exists(Fichero(s)));
    }
}

TEST_F(Modelo370, ComprobacionBancariaParaTodoTipoDeProceso) {
    for (TiposdeProceso tipo : {tpListado, tpInternet, tpLinea}) {
        RegistroModelo370 r = Base370();
        r.TipodeProceso = tipo;
        // A single space counts as no account at all.
        r.CCC = " ";
        GenerarFicheroModelo370(r);
        EXPECT_EQ(ListaErrores(r),
                  QStringList{"No se han indicado los datos bancarios de la empresa (C.C.C.)"});
        EXPECT_FALSE(r.Listado);
        // The missing account is an error for every process, but it does not stop the Internet
        // file from being written.
        EXPECT_EQ(QFileInfo::exists(Fichero(r)), tipo == tpInternet);
        // Needed because the next round uses the same name: the file written for tpInternet would
        // otherwise still be there when tpLinea expects none.
        QFile::remove(Fichero(r));
    }
}

TEST_F(Modelo370, PeriodoYEpigrafesNoValidos) {
    RegistroModelo370 r = Base370();
    // Two independent faults, a fifth quarter and a letter in a numeric code. Both are reported
    // and the line keeps its full length, but no file is written.
    r.Periodo = 5;
    r.Epigrafes[3] = "72A";
    GenerarFicheroModelo370(r);
    EXPECT_FALSE(r.Listado);
    EXPECT_EQ(r.NumeroErrores, 2) << ListaErrores(r).join(" / ").toStdString();
    EXPECT_EQ(r.LineaModelo.size(), 1211);
    EXPECT_FALSE(QFileInfo::exists(Fichero(r)));
}

// Zero, negative, the largest amount a box holds and one cent more.
TEST_F(Modelo370, ImportesExtremos) {
    // The helper calls the function once per amount, so each call starts from a fresh record and
    // returns it with its line and errors. Box 45 of 371 is tried first and then an income of 370,
    // each with the length of its line and the name expected in the message.
    ComprobarImportesDe13(
        [&](double valor) {
            RegistroModelo371 r = Base371();
            r.Casillas[45] = valor;
            GenerarFicheroModelo371(r);
            return r;
        },
        760, 1276, "la casilla 45");
    ComprobarImportesDe13(
        [&](double valor) {
            RegistroModelo370 r = Base370();
            // Index 6, the last one filled by Rellenar, is the income that the message attributes
            // to activity 3.
            r.Ingresos[6] = valor;
            GenerarFicheroModelo370(r);
            return r;
        },
        526, 1211, "los ingresos de la actividad 3");
}

} // namespace
