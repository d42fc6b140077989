// The shared core of the return windows, on the set's SQLite database and on
// Firebird: a return's row read and written through its box table, the
// output stamps, the checks before a save (amount limit, account, company)
// and the year routing to the twin window.

#include "returns/comun/NucleoModelo.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

using namespace pruebas;

// The installation's table of return 130 from 2015 (year, company, partner,
// period, declaration type): a few of its boxes, of each kind.
constexpr int kTabla = 192;
const TTablaCasillas& Casillas() {
    static const TTablaCasillas t{
        {1, "CAS1", TValorCasilla::Importe, "Eti1", 0},
        {19, "CAS19", TValorCasilla::Importe, "Eti19", 1, true},
        {0, "IMPING", TValorCasilla::Importe, "EtiI", 2, true},
        {0, "JUS", TValorCasilla::Texto, "EtiJus", 3},
    };
    return t;
}

TDatosModelo Modelo(int periodo, int tipo = kDeclaracionOrdinaria) {
    TDatosModelo d;
    d.Clave = {2016, 12, kSocioEmpresa, periodo, tipo};
    d.PonerCasilla(1, 1234.56);
    d.PonerCasilla(19, -0.01);
    d.PonerImporte("IMPING", 0);
    d.Valores["JUS"] = "1300000000012";
    d.FormaPago = kPagoAdeudo;
    d.NRC = "NRC0000000000000000001";
    d.IBAN = "ES9121000418450200051332";
    d.FechaEmision = 20160718;
    return d;
}

template <typename M> class NucleoModelo : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kFicheroEmpresas));
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), kTabla));
    }
    static QVariantList Sellos(const TClaveModelo& k) {
        EXPECT_TRUE(AccesoDatos().BuscarClave(kTabla, k.Valores()));
        return {LeerCampo(kTabla, "FECLIS").toInt(), LeerCampo(kTabla, "FECFIC").toInt()};
    }
    static void PonerSellos(const TClaveModelo& k, int lis, int fic) {
        ASSERT_EQ(AccesoDatos().ModificarRegistroValores(kTabla, k.Valores(), {"FECLIS", "FECFIC"}, {lis, fic}), 1);
    }
    int Filas() {
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM \"001192\""));
        return q.next() ? q.value(0).toInt() : -1;
    }
};

TYPED_TEST_SUITE(NucleoModelo, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(NucleoModelo, ARowWrittenThroughTheBoxTableReadsBackUnchanged) {
    const TDatosModelo d = Modelo(2);
    GrabarModelo(kTabla, Casillas(), d);
    // A second save of the same keys changes the row and adds none.
    TDatosModelo otra = d;
    otra.PonerCasilla(1, 99999999999.99);
    otra.Valores["JUS"] = QString();
    GrabarModelo(kTabla, Casillas(), otra);
    GrabarModelo(kTabla, Casillas(), Modelo(3));
    EXPECT_EQ(this->Filas(), 2);

    TDatosModelo l;
    ASSERT_TRUE(LeerModelo(kTabla, Casillas(), d.Clave, l));
    EXPECT_EQ(l.Clave, d.Clave);
    EXPECT_DOUBLE_EQ(l.Casilla(1), 99999999999.99);
    EXPECT_DOUBLE_EQ(l.Casilla(19), -0.01);
    EXPECT_EQ(l.Texto("JUS"), QString());
    EXPECT_EQ(l.FormaPago, kPagoAdeudo);
    EXPECT_EQ(l.NRC, d.NRC);
    EXPECT_EQ(l.IBAN, d.IBAN);
    EXPECT_EQ(l.FechaEmision, 20160718);
    ASSERT_TRUE(LeerModelo(kTabla, Casillas(), Modelo(3).Clave, l));
    EXPECT_EQ(l.Texto("JUS"), "1300000000012");
    // Another partner, type or period is not stored.
    for (TClaveModelo k : {TClaveModelo{2016, 12, 2, 2, 1}, TClaveModelo{2016, 12, kSocioEmpresa, 2, 2},
                           TClaveModelo{2016, 12, kSocioEmpresa, 4, 1}})
        EXPECT_FALSE(LeerModelo(kTabla, Casillas(), k, l));
}

// What the save adds in its transaction goes with the row: when it fails,
// neither the row nor a change of it is kept.
TYPED_TEST(NucleoModelo, AFailureInsideTheSaveLeavesTheStoredRowAsItWas) {
    const TDatosModelo d = Modelo(2);
    GrabarModelo(kTabla, Casillas(), d);
    TDatosModelo cambiado = d;
    cambiado.PonerCasilla(1, 5);
    auto falla = [] { throw TErrorDatos(TErrorDatos::Tipo::Motor, "Fallo forzado"); };
    EXPECT_THROW(GrabarModelo(kTabla, Casillas(), cambiado, falla), TErrorDatos);
    EXPECT_THROW(GrabarModelo(kTabla, Casillas(), Modelo(4), falla), TErrorDatos);
    TDatosModelo l;
    ASSERT_TRUE(LeerModelo(kTabla, Casillas(), d.Clave, l));
    EXPECT_DOUBLE_EQ(l.Casilla(1), 1234.56);
    EXPECT_FALSE(LeerModelo(kTabla, Casillas(), Modelo(4).Clave, l));
}

// The stamps of a save: the output made dates its own stamp, one refused
// clears it, a plain save clears both only when something changed.
TYPED_TEST(NucleoModelo, TheStampsFollowTheOutputAndTheChanges) {
    struct Caso {
        const char* nombre;
        TSalidaModelo salida;
        bool hecho, modificado;
        int lis, fic;
    };
    const QDate hoy(2016, 7, 18);
    for (const Caso& c : {
             Caso{"paper made", TSalidaModelo::Papel, true, true, 20160718, 20160101},
             Caso{"paper refused", TSalidaModelo::Papel, false, false, 0, 20160101},
             Caso{"file made", TSalidaModelo::Fichero, true, false, 20160101, 20160718},
             Caso{"file refused", TSalidaModelo::Fichero, false, true, 20160101, 0},
             Caso{"plain save, changed", TSalidaModelo::Ninguna, false, true, 0, 0},
             Caso{"plain save, unchanged", TSalidaModelo::Ninguna, false, false, 20160101, 20160101},
         }) {
        const TDatosModelo d = Modelo(2);
        GrabarModelo(kTabla, Casillas(), d);
        this->PonerSellos(d.Clave, 20160101, 20160101);
        // The neighbour row of the other declaration type is never touched.
        GrabarModelo(kTabla, Casillas(), Modelo(2, kDeclaracionComplementaria));
        this->PonerSellos(Modelo(2, 2).Clave, 20150505, 20150505);
        SellarModelo(kTabla, d.Clave, c.salida, c.hecho, c.modificado, hoy);
        EXPECT_EQ(this->Sellos(d.Clave), (QVariantList{c.lis, c.fic})) << c.nombre;
        EXPECT_EQ(this->Sellos(Modelo(2, 2).Clave), (QVariantList{20150505, 20150505})) << c.nombre;
    }
}

// The largest amount a box holds is 99.999.999.999,99, of either sign; the
// notice names the first box that does not fit.
TEST(ImportesModelo, TheLimitOfABoxIsThirteenDigitsWithTwoDecimals) {
    struct Caso {
        double cas1, cas19;
        QString aviso;
    };
    const QString casilla1 = QString::fromUtf8("El importe de la casilla 1 supera el máximo de 99.999.999.999,99");
    for (const Caso& c : {Caso{99999999999.99, -99999999999.99, {}}, Caso{100000000000.0, 0, casilla1},
                          Caso{-99999999999.999, 0, casilla1}, Caso{100000000000.0, 100000000000.0, casilla1},
                          Caso{0, -100000000000.0, QString::fromUtf8(
                                                       "El importe de la casilla 19 supera el máximo de "
                                                       "99.999.999.999,99")}}) {
        TDatosModelo d;
        d.PonerCasilla(1, c.cas1);
        d.PonerCasilla(19, c.cas19);
        // Text boxes are not amounts.
        d.Valores["JUS"] = "999999999999999";
        EXPECT_EQ(ComprobarImportes(Casillas(), d.Valores), c.aviso) << c.cas1 << " " << c.cas19;
    }
    TDatosModelo d;
    d.PonerImporte("IMPING", 1e12);
    EXPECT_EQ(ComprobarImportes(Casillas(), d.Valores),
              QString::fromUtf8("El importe supera el máximo de 99.999.999.999,99"));
}

TEST(CuentaModelo, AnAccountWhoseCheckDigitsFailIsRefusedAndNeverOffered) {
    struct Caso {
        const char* iban;
        bool valida;
    };
    for (const Caso& c : {Caso{"ES9121000418450200051332", true}, Caso{"ES91 2100 0418 4502 0005 1332", true},
                          Caso{"", true}, Caso{"ES9221000418450200051332", false},
                          Caso{"ES912100041845020005133", false}, Caso{"XX", false}}) {
        EXPECT_EQ(ComprobarIBANModelo(c.iban).isEmpty(), c.valida) << c.iban;
        if (*c.iban)
            EXPECT_EQ(CuentaBancariaModelo(c.iban, [](int) { return QString("BANCO"); }).Valida, c.valida) << c.iban;
    }
    EXPECT_EQ(ComprobarIBANModelo("ES9221000418450200051332"),
              QString::fromUtf8("La cuenta de cargo ES9221000418450200051332 no es un I.B.A.N. correcto"));
    const TCuentaBancaria c = CuentaBancariaModelo("ES9121000418450200051332", [](int e) {
        return e == 2100 ? QString("CAIXABANK") : QString();
    });
    EXPECT_EQ(c.NOM, "ES91 2100 0418 4502 0005 1332 CAIXABANK");
    EXPECT_EQ(c.SAL, "...1332");
    EXPECT_EQ(c.IBAN, "ES9121000418450200051332");
}

// The company of a return as the companies layer loads it: a dropped one
// (either mark) and one without NIF cannot make the return.
TYPED_TEST(NucleoModelo, ADroppedCompanyOrOneWithoutNifCannotMakeTheReturn) {
    struct Caso {
        int codigo;
        QStringList campos;
        QVariantList valores;
        QStringList aviso;
    };
    const QStringList baja{QString::fromUtf8("No corresponde realizar el modelo 130 solicitado"),
                           QString::fromUtf8("La empresa está dada de baja")};
    const QStringList sinNif{QString::fromUtf8("La empresa no tiene N.I.F."),
                             QString::fromUtf8("Indíquelo en la ficha de la empresa antes de realizar el modelo")};
    for (const Caso& c : {Caso{21, {"NIF", "COMPLE"}, {"12345678Z", "GARCIA PEREZ, JUAN"}, {}},
                          Caso{22, {"NIF", "COMPLE", "EMPBAJ"}, {"12345678Z", "BAJA UNO", "*"}, baja},
                          Caso{23, {"NIF", "COMPLE", "BAJ"}, {"12345678Z", "BAJA DOS", "*"}, baja},
                          Caso{24, {"NIF", "COMPLE"}, {"", "SIN NIF"}, sinNif}}) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroEmpresas, {c.codigo}, c.campos, c.valores));
        EmpresaGrabada(c.codigo);
        const TEmpresaModelo e = CargarEmpresaModelo(c.codigo);
        EXPECT_EQ(e.Codigo, c.codigo);
        EXPECT_EQ(ComprobarEmpresaModelo(e, 130), c.aviso) << c.codigo;
    }
    // A code that is not stored loads no company at all, never the last one.
    EXPECT_EQ(CargarEmpresaModelo(99).Codigo, 0);
    EXPECT_TRUE(ComprobarEmpresaModelo(CargarEmpresaModelo(99), 130).isEmpty());
}

TEST(PeriodosModelo, TheYearGoesToTheTwinWindowBeforeTheFirstYearServed) {
    struct Caso {
        int ejercicio, opcion;
    };
    for (const Caso& c : {Caso{0, 0}, Caso{1990, 14}, Caso{2014, 14}, Caso{2015, 0}, Caso{2016, 0}})
        EXPECT_EQ(OpcionGemela(c.ejercicio, 2015, 14), c.opcion) << c.ejercicio;
    // January proposes the fourth quarter of the year before.
    struct Fecha {
        QDate hoy;
        int ano, trimestre;
    };
    for (const Fecha& f : {Fecha{{2016, 1, 31}, 2015, 4}, Fecha{{2016, 2, 1}, 2016, 1}, Fecha{{2016, 4, 30}, 2016, 1},
                           Fecha{{2016, 5, 1}, 2016, 2}, Fecha{{2016, 7, 31}, 2016, 2},
                           Fecha{{2016, 10, 31}, 2016, 3}, Fecha{{2016, 11, 1}, 2016, 4},
                           Fecha{{2016, 12, 31}, 2016, 4}}) {
        EXPECT_EQ(EjercicioPropuesto(f.hoy), f.ano) << f.hoy.toString().toStdString();
        EXPECT_EQ(TrimestrePropuesto(f.hoy), f.trimestre) << f.hoy.toString().toStdString();
    }
}

// A monthly filer: the month before today's (December in January), the
// twelve months with their names, the month in two digits in the page and
// the file's name, "Mes n" in the draft's subject.
TEST(NucleoModelo, TheMonthsOfAMonthlyFiler) {
    for (const auto& [hoy, mes] : {std::pair{QDate(2016, 1, 15), 12}, std::pair{QDate(2016, 2, 1), 1},
                                   std::pair{QDate(2016, 12, 31), 11}})
        EXPECT_EQ(MesPropuesto(hoy), mes) << hoy.toString().toStdString();
    const QStringList meses = ItemsPeriodoModelo(true);
    ASSERT_EQ(meses.size(), 12);
    EXPECT_EQ(meses.first(), "01 - Enero");
    EXPECT_EQ(meses.last(), "12 - Diciembre");
    EXPECT_EQ(ItemsPeriodoModelo(false),
              (QStringList{"1T - Trimestre 1", "2T - Trimestre 2", "3T - Trimestre 3", "4T - Trimestre 4"}));
    EXPECT_EQ(TextoPeriodoModelo(3, true), "03");
    EXPECT_EQ(TextoPeriodoModelo(3, false), "3T");
    EXPECT_EQ(TextoPeriodoModelo(0, true), QString());
    const TClaveModelo c{2016, 7, 0, 3, kDeclaracionComplementaria};
    EXPECT_EQ(NombreFicheroModelo(123, c, true), "7_C123_2016_03.123");
    EXPECT_EQ(NombreFicheroModelo(123, c, false), NombreFicheroTrimestral(123, c));
    EXPECT_EQ(AsuntoBorradorModelo(111, c, true), "Modelo 111. Mes 3. Ejercicio 2016 (Complementaria)");
    EXPECT_EQ(AsuntoBorradorModelo(111, c, false), AsuntoBorradorModelo(111, c));
}

// The file road and the payment request beside the file: a request this
// run makes is written and named; one an earlier run left that this run
// does not make again (not asked for, or its writer failed) is removed and
// named too, and nothing else in the folder is touched.
TEST(FicheroModelo, ARequestThisRunDoesNotMakeIsRemovedAndNamed) {
    struct Caso {
        const char* nombre;
        bool anterior;    // an earlier run's request is in the folder
        bool pedida;      // this run makes one
        QString errorNRC; // what its writer answers
        QStringList ficheros;
        QString mensaje;
    };
    const QList<Caso> casos = {
        {"made again", true, true, {}, {"OTRO.TXT", "R.111", "R.NRC"}, "R.111 y R.NRC"},
        {"no longer asked for", true, false, {}, {"OTRO.TXT", "R.111"}, "R.111; eliminado: R.NRC"},
        {"never made", false, false, {}, {"OTRO.TXT", "R.111"}, "R.111"},
        {"its writer failed",
         true,
         true,
         "sin linea",
         {"OTRO.TXT", "R.111"},
         "R.111; eliminado: R.NRC"},
    };
    for (const Caso& c : casos) {
        QTemporaryDir carpeta;
        ASSERT_TRUE(carpeta.isValid());
        const QDir dir(carpeta.path());
        ParametrosActual().RutaFicherosAEAT = carpeta.path();
        auto escribir = [&dir](const QString& nombre, const QByteArray& texto) {
            QFile f(dir.filePath(nombre));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texto);
        };
        escribir("OTRO.TXT", "otro");
        if (c.anterior)
            escribir("R.NRC", "cargo anterior");
        TFicheroModelo f;
        f.NumeroModelo = 111;
        f.Ejercicio = 2016;
        f.Nombre = "R.111";
        f.NombreNRC = "R.NRC";
        f.Escribir = [&](const QString&) {
            escribir("R.111", "modelo");
            return QStringList{};
        };
        if (c.pedida)
            f.EscribirNRC = [&](const QString&) {
                if (c.errorNRC.isEmpty())
                    escribir("R.NRC", "cargo nuevo");
                return c.errorNRC;
            };
        platform::DialogosGuion dialogos;
        dialogos.responder({false});
        const TResultadoFichero r = GenerarFicheroVentana(f, false);
        EXPECT_TRUE(r.Generado) << c.nombre;
        EXPECT_EQ(dir.entryList(QDir::Files), c.ficheros) << c.nombre;
        const bool quitada = c.anterior && (!c.pedida || !c.errorNRC.isEmpty());
        EXPECT_EQ(r.NRCEliminado, quitada ? dir.filePath("R.NRC") : QString()) << c.nombre;
        ASSERT_FALSE(dialogos.preguntas().isEmpty()) << c.nombre;
        const QString pregunta = dialogos.preguntas().last();
        EXPECT_TRUE(pregunta.startsWith("Ficheros generados: ")) << pregunta.toStdString();
        EXPECT_TRUE(pregunta.section('|', 0, 0).endsWith(c.mensaje))
            << c.nombre << ": " << pregunta.toStdString();
        ParametrosActual().RutaFicherosAEAT.clear();
    }
}

} // namespace
