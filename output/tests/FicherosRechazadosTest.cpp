// What the agency would refuse is never made: a run that fails leaves no
// presentation file of that name (not even one of an earlier run), a return
// without the declarant's tax id is an error naming it, and the declaration
// type is always one the design has.

#include "output/Modelo111.h"
#include "output/Modelo115.h"
#include "output/Modelo123.h"
#include "output/Modelo130.h"
#include "output/Modelo131.h"
#include "output/Modelo202.h"
#include "output/Modelo216.h"
#include "output/Modelo303.h"
#include "output/Modelo308.h"
#include "output/Modelo309.h"
#include "output/Modelo310.h"
#include "output/Modelo311.h"
#include "output/Modelo370.h"
#include "output/ModeloNRC.h"

#include "Ayuda.h"

#include <QFileInfo>

#include <functional>

using namespace pruebas;

namespace {

class FicherosRechazados : public FicherosAEAT {
protected:
    // A record of `ejercicio`, first period, for the presentation file
    // `nombre` in Salida(), with a tax id unless `nif` says otherwise.
    template <class R>
    R Registro(void (*inicializar)(R&), int ejercicio, const QString& nombre,
               const QString& nif = QStringLiteral("B26123456")) const {
        R r;
        inicializar(r);
        if constexpr (requires { r.TipodeProceso; })
            r.TipodeProceso = tpInternet;
        r.RutaInternet = Salida();
        r.NombreFichero = nombre;
        r.Ejercicio = ejercicio;
        if constexpr (requires { r.Periodo; })
            r.Periodo = 1;
        r.NIF = nif;
        return r;
    }

    // The payment-reference request "f.txt" of a first quarter of 2016.
    RegistroModeloNRC SolicitudNRC(const QString& nif) const {
        RegistroModeloNRC r;
        InicializarRegistroModeloNRC(r);
        r.RutaFichero = Salida();
        r.NombreFichero = "f.txt";
        r.Modelo = 115;
        r.Ejercicio = 2016;
        r.Periodo = 1;
        r.NIF = nif;
        return r;
    }

    // A file of that name from an earlier run, with its amounts.
    QString FicheroAnterior(const QString& nombre) const {
        const QString ruta = Salida() + nombre;
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("fichero de la vez anterior");
        return ruta;
    }
};

// What a writer left: its outcome and the errors it listed.
struct Resultado {
    bool listado = false;
    QStringList errores;
};
template <class R> Resultado De(const R& r) {
    return {r.Listado, ListaErrores(r)};
}

struct Escritor {
    const char* que;
    std::function<Resultado(const QString& nif)> escribir;
};

class FicherosRechazadosTodos : public FicherosRechazados {
protected:
    // Every self-assessment writer, each given a return that it writes
    // whole when the tax id is there.
    std::vector<Escritor> Todos() {
        const QString n = QStringLiteral("f.txt");
        auto reg = [this, n](auto inicializar, int ejercicio, const QString& nif) {
            return Registro(inicializar, ejercicio, n, nif);
        };
        return {
            {"115 de 2014",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo115, 2014, nif);
                 GenerarFicheroModelo115(r);
                 return De(r);
             }},
            {"115 de 2016",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo115, 2016, nif);
                 GenerarFicheroModelo115_2015(r);
                 return De(r);
             }},
            {"111 de 2014",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo111, 2014, nif);
                 GenerarFicheroModelo111(r);
                 return De(r);
             }},
            {"111 de 2016",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo111, 2016, nif);
                 GenerarFicheroModelo111_2015(r);
                 return De(r);
             }},
            {"123 de 2014",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo123, 2014, nif);
                 GenerarFicheroModelo123(r);
                 return De(r);
             }},
            {"123 de 2016",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo123, 2016, nif);
                 GenerarFicheroModelo123_2015(r);
                 return De(r);
             }},
            {"130 de 2014",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo130, 2014, nif);
                 GenerarFicheroModelo130(r);
                 return De(r);
             }},
            {"130 de 2016",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo130, 2016, nif);
                 GenerarFicheroModelo130_2015(r);
                 return De(r);
             }},
            {"131 de 2014",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo131, 2014, nif);
                 GenerarFicheroModelo131(r);
                 return De(r);
             }},
            {"131 de 2016",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo131, 2016, nif);
                 GenerarFicheroModelo131_2015(r);
                 return De(r);
             }},
            {"202 de 2014",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo202, 2014, nif);
                 GenerarFicheroModelo202(r);
                 return De(r);
             }},
            {"202 de 2016",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo202_15, 2016, nif);
                 GenerarFicheroModelo202_15(r);
                 return De(r);
             }},
            {"216 de 2014",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo216, 2014, nif);
                 GenerarFicheroModelo216(r);
                 return De(r);
             }},
            {"216 de 2016",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo216, 2016, nif);
                 GenerarFicheroModelo216_2015(r);
                 return De(r);
             }},
            {"303 de 2013",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo303, 2013, nif);
                 GenerarFicheroModelo303(r);
                 return De(r);
             }},
            {"303 de 2016",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo303_2014, 2016, nif);
                 GenerarFicheroModelo303_2014(r);
                 return De(r);
             }},
            {"308 de 2014",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo308, 2014, nif);
                 GenerarFicheroModelo308(r);
                 return De(r);
             }},
            {"308 de 2016",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo308, 2016, nif);
                 GenerarFicheroModelo308_2015(r);
                 return De(r);
             }},
            {"309 de 2014",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo309, 2014, nif);
                 GenerarFicheroModelo309(r);
                 return De(r);
             }},
            {"310 de 2014",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo310, 2014, nif);
                 GenerarFicheroModelo310(r);
                 return De(r);
             }},
            {"311 de 2014",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo311, 2014, nif);
                 GenerarFicheroModelo311(r);
                 return De(r);
             }},
            {"370 de 2014",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo370, 2014, nif);
                 GenerarFicheroModelo370(r);
                 return De(r);
             }},
            {"371 de 2014",
             [=](const QString& nif) {
                 auto r = reg(InicializarRegistroModelo371, 2014, nif);
                 GenerarFicheroModelo371(r);
                 return De(r);
             }},
        };
    }
};

// Without the declarant's tax id the agency refuses the return: it is an
// error naming the field, the run does not go through, and no file of that
// name is left (not even the one of an earlier run); blanks are no tax id.
TEST_F(FicherosRechazadosTodos, SinNIFDelDeclaranteNoHayFichero) {
    for (const Escritor& e : Todos()) {
        const QString ruta = Salida() + "f.txt";
        const Resultado bien = e.escribir(QStringLiteral("B26123456"));
        EXPECT_TRUE(bien.listado) << e.que << ": " << bien.errores.join(" / ").toStdString();
        EXPECT_TRUE(QFileInfo::exists(ruta)) << e.que;
        for (const QString& nif : {QString(), QStringLiteral("   "), QStringLiteral("-.")}) {
            FicheroAnterior("f.txt");
            const Resultado s = e.escribir(nif);
            EXPECT_FALSE(s.listado) << e.que;
            EXPECT_TRUE(s.errores.contains("No se ha indicado el N.I.F."))
                << e.que << ": " << s.errores.join(" / ").toStdString();
            EXPECT_FALSE(QFileInfo::exists(ruta)) << e.que << " [" << nif.toStdString() << "]";
        }
    }
}

// A run that fails on a value that does not fit writes nothing and leaves
// no earlier file of that name to be presented with the old amounts.
TEST_F(FicherosRechazados, UnaEjecucionFallidaNoDejaElFicheroAnterior) {
    struct Caso {
        const char* que;
        std::function<Resultado()> escribir;
    } casos[] = {
        {"línea antigua",
         [this] {
             auto r = Registro(InicializarRegistroModelo115, 2014, "f.txt");
             r.Perceptores = 1234567;
             GenerarFicheroModelo115(r);
             return De(r);
         }},
        {"sobre",
         [this] {
             auto r = Registro(InicializarRegistroModelo131, 2016, "f.txt");
             r.Casillas[3] = 1e16;
             GenerarFicheroModelo131_2015(r);
             return De(r);
         }},
        {"página de 2011",
         [this] {
             auto r = Registro(InicializarRegistroModelo111, 2010, "f.txt");
             GenerarFicheroModelo111(r);
             return De(r);
         }},
        {"solicitud de N.R.C.",
         [this] {
             RegistroModeloNRC r = SolicitudNRC("B26123456");
             r.Importe = 1e12;
             Resultado s;
             s.listado = GenerarFicheroModeloNRC(r);
             s.errores << r.Error;
             return s;
         }},
    };
    for (const Caso& c : casos) {
        const QString ruta = FicheroAnterior("f.txt");
        const Resultado s = c.escribir();
        EXPECT_FALSE(s.listado) << c.que;
        EXPECT_FALSE(s.errores.isEmpty()) << c.que;
        EXPECT_FALSE(QFileInfo::exists(ruta)) << c.que;
    }
    // A request without the declarant's tax id is refused alike.
    RegistroModeloNRC r = SolicitudNRC(QString());
    r.Importe = 10;
    const QString ruta = FicheroAnterior("f.txt");
    EXPECT_FALSE(GenerarFicheroModeloNRC(r));
    EXPECT_EQ(r.Error, "No se ha indicado el N.I.F.");
    EXPECT_FALSE(QFileInfo::exists(ruta));
    // A bank-data error is the window's to weigh: that file is written whole.
    auto b = Registro(InicializarRegistroModelo115, 2016, "f.txt");
    b.AIngresar = 10;
    b.TipodeIngreso = tiDomiciliacion;
    FicheroAnterior("f.txt");
    GenerarFicheroModelo115_2015(b);
    EXPECT_EQ(ListaErrores(b), QStringList{kFaltaIBAN});
    EXPECT_TRUE(LeerBytes(Salida() + "f.txt").startsWith("<T1150"));
}

// The declaration type is one the design has: the envelope designs have no
// blank, and a result of zero or below is "N" unless it is to be deducted
// ("B"); a negative amount is never typed as a payment.
TEST_F(FicherosRechazados, TipoDeDeclaracionQueElDisenoTiene) {
    struct Caso {
        const char* que;
        int ejercicio;
        double aIngresar;
        bool negativa, deducir;
        char tipo;
    } casos131[] = {
        {"cero", 2016, 0, false, false, 'N'},
        {"negativo", 2016, -50, false, false, 'N'},
        {"negativo a deducir", 2016, -50, false, true, 'B'},
        {"a ingresar", 2016, 50, false, false, 'I'},
        {"marca de negativa", 2016, 50, true, false, 'N'},
        {"cero, línea", 2014, 0, false, false, ' '},
        {"negativo, línea", 2014, -50, false, false, ' '},
        {"a ingresar, línea", 2014, 50, false, false, 'I'},
    };
    // The type each writer gives a case: on the envelope page (from
    // `sobreDesde`) or in the line, whose type stands at `enLinea`.
    const auto comprobar = [this](const auto& casos, auto inicializar, auto marcar, auto sobre,
                                  auto linea, int sobreDesde, int enLinea) {
        for (const Caso& c : casos) {
            auto r = Registro(inicializar, c.ejercicio, "f.txt");
            r.AIngresar = c.aIngresar;
            marcar(r, c);
            QStringList errores;
            const QString t = c.ejercicio >= sobreDesde ? sobre(r, &errores).mid(kFinAUX + 12, 1)
                                                        : linea(r, &errores).mid(enLinea, 1);
            EXPECT_EQ(t, QString(QChar(c.tipo))) << c.que;
            EXPECT_TRUE(errores.isEmpty()) << c.que << errores.join(" / ").toStdString();
        }
    };
    comprobar(
        casos131, InicializarRegistroModelo131,
        [](RegistroModelo131& r, const Caso& c) {
            r.Casillas[15] = c.aIngresar;
            r.Negativa = c.negativa;
            r.ADeducir = c.deducir;
        },
        TextoModelo131_2015, LineaModelo131, 2015, 6);
    comprobar(
        casos131, InicializarRegistroModelo130,
        [](RegistroModelo130& r, const Caso& c) {
            r.Negativa = c.negativa;
            r.MarcaDeducir = c.deducir;
        },
        TextoModelo130_2015, LineaModelo130, 2015, 6);
    const Caso casos111[] = {
        {"negativo", 2016, -50, false, false, 'N'},
        {"cero", 2016, 0, false, false, 'N'},
        {"a ingresar", 2016, 50, false, false, 'I'},
        {"negativo, página de 2011", 2014, -50, false, false, 'N'},
        {"cero, página de 2011", 2014, 0, false, false, ' '},
        {"a ingresar, página de 2011", 2014, 50, false, false, 'I'},
    };
    comprobar(
        casos111, InicializarRegistroModelo111, [](RegistroModelo111&, const Caso&) {},
        TextoModelo111_2015, LineaModelo111, 2016, 9);
}

// How each presentation file ends, design by design: the one-line designs
// and the envelopes that carry a line end finish with CR LF; the envelopes
// written as one text finish at their closing tag.
struct CasoFin {
    const char* diseno;
    std::function<QByteArray()> escribir;
    const char* cierre; // the last tag written (none in the tagless line designs)
    bool conFinDeLinea;
};

TEST_F(FicherosRechazados, CadaDisenoTerminaComoSeEscribe) {
    auto escrito = [this](auto inicializar, auto escribir, int ejercicio, const QString& nombre) {
        auto r = Registro(inicializar, ejercicio, nombre);
        r.RazonSocial = "EMPRESA";
        escribir(r);
        return LeerBytes(Salida() + nombre);
    };
    const QList<CasoFin> casos = {
        {"111 de 2014",
         [&] {
             return escrito(InicializarRegistroModelo111, GenerarFicheroModelo111, 2014, "a.111");
         },
         "</T11101>", true},
        {"111 de 2015",
         [&] {
             return escrito(InicializarRegistroModelo111, GenerarFicheroModelo111, 2015, "b.111");
         },
         "</T11101>", false},
        {"111 de 2016",
         [&] {
             return escrito(InicializarRegistroModelo111, GenerarFicheroModelo111_2015, 2016,
                            "c.111");
         },
         "</T111020161T0000>", false},
        {"115 de 2014",
         [&] {
             return escrito(InicializarRegistroModelo115, GenerarFicheroModelo115, 2014, "a.115");
         },
         "", true},
        {"115 de 2015",
         [&] {
             return escrito(InicializarRegistroModelo115, GenerarFicheroModelo115_2015, 2015,
                            "b.115");
         },
         "</T115020151T0000>", false},
        {"123 de 2014",
         [&] {
             return escrito(InicializarRegistroModelo123, GenerarFicheroModelo123, 2014, "a.123");
         },
         "", true},
        {"123 de 2015",
         [&] {
             return escrito(InicializarRegistroModelo123, GenerarFicheroModelo123_2015, 2015,
                            "b.123");
         },
         "</T123020151T0000>", false},
        {"216 de 2014",
         [&] {
             return escrito(InicializarRegistroModelo216, GenerarFicheroModelo216, 2014, "a.216");
         },
         "", true},
        {"216 de 2015",
         [&] {
             return escrito(InicializarRegistroModelo216, GenerarFicheroModelo216_2015, 2015,
                            "b.216");
         },
         "</T216020151T0000>", true},
        {"130 de 2015",
         [&] {
             return escrito(InicializarRegistroModelo130, GenerarFicheroModelo130_2015, 2015,
                            "b.130");
         },
         "</T130020151T0000>", false},
        {"131 de 2015",
         [&] {
             return escrito(InicializarRegistroModelo131, GenerarFicheroModelo131_2015, 2015,
                            "b.131");
         },
         "</T131020151T0000>", false},
        {"202 de 2014",
         [&] {
             return escrito(InicializarRegistroModelo202_15, GenerarFicheroModelo202_15, 2014,
                            "a.202");
         },
         "</T20202>", true},
        {"202 de 2015",
         [&] {
             return escrito(InicializarRegistroModelo202_15, GenerarFicheroModelo202_15, 2015,
                            "b.202");
         },
         "</T20202>", false},
        {"303 de 2013",
         [&] {
             return escrito(InicializarRegistroModelo303, GenerarFicheroModelo303, 2013, "a.303");
         },
         "</T30301>", true},
        {"303 de 2014",
         [&] {
             return escrito(InicializarRegistroModelo303_2014, GenerarFicheroModelo303_2014, 2014,
                            "b.303");
         },
         "</T303020141T0000>", true},
        {"303 de 2015",
         [&] {
             return escrito(InicializarRegistroModelo303_2014, GenerarFicheroModelo303_2014, 2015,
                            "c.303");
         },
         "</T303020151T0000>", false},
    };
    for (const CasoFin& c : casos) {
        const QByteArray texto = c.escribir();
        ASSERT_FALSE(texto.isEmpty()) << c.diseno;
        const QByteArray fin = QByteArray(c.cierre) + (c.conFinDeLinea ? "\r\n" : "");
        EXPECT_TRUE(texto.endsWith(fin)) << c.diseno << ": ..." << texto.right(24).toStdString();
        // One line end at most, and only at the end.
        EXPECT_EQ(texto.count("\r\n"), c.conFinDeLinea ? 1 : 0) << c.diseno;
        EXPECT_FALSE(texto.chopped(c.conFinDeLinea ? 2 : 0).contains('\n')) << c.diseno;
    }
}

} // namespace
