#include "output/FicheroAEAT.h"
#include "output/FicheroInformativo.h"
#include "output/Modelo180.h"
#include "output/Modelo349.h"

#include "AyudaInformativas.h"
#include "platform/Rutas.h"
#include "platform/testsupport/Procesos.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace pruebas;

namespace {

class FicheroInformativo : public Informativas {
protected:
    // A printed 180 of an exercise that still runs the kit.
    RegistroMaestro180 Maestro(int ejercicio = 2010) {
        RegistroMaestro180 m;
        InicializarRegistroMaestro180(m);
        m.Ejercicio = ejercicio;
        m.NIFRetenedor = "B12345674";
        m.Nombre = "Uno";
        m.TelefonoContacto = "915551234";
        m.NombreContacto = "Ana";
        m.RutaFichero = Salida();
        m.NombreFichero = "B12345674.180";
        m.NumeroImpresion = 1;
        AbrirFicheroModelo180(m);
        OtraLinea(m, 100);
        return m;
    }
    // One more line of the perceptor 12345678Z with base `base`.
    static void OtraLinea(RegistroMaestro180& m, double base) {
        RegistroDetalle180 d;
        InicializarRegistroDetalle180(d);
        d.NIFPerceptor = "12345678Z";
        d.Provincia = 28;
        d.Base = base;
        GrabarRegistroDetalle180(m, d);
    }
};

TEST_F(FicheroInformativo, ElKitBienEsUnExito) {
    KitFalso("180", 2010, "bien");
    RegistroMaestro180 m = Maestro();
    GenerarFicheroModelo180(m);
    EXPECT_TRUE(m.Listado) << m.Errores[0].toStdString();
    EXPECT_EQ(m.NumeroErrores, 0);
    EXPECT_TRUE(QFileInfo::exists(m.Fichero->Ruta("P1.PDF")));
    EXPECT_TRUE(QFileInfo::exists(m.Fichero->Ruta("CAR180.TXT")));
    EXPECT_EQ(Lineas(m.Fichero->Ruta("CAR180.TXT"))[0].size(), 151);
    // The kit ran in its own folder, and the detail file is gone.
    EXPECT_EQ(QString::fromLocal8Bit(LeerBytes(RegistroKit() + ".carpeta")).trimmed(),
              CarpetaKitAEAT("180", 2010));
    EXPECT_FALSE(QFileInfo::exists(m.Fichero->RutaDetalle()));
}

TEST_F(FicheroInformativo, FallosDelKitNuncaSonExito) {
    struct Caso {
        const char* accion;
        int tiempoMs;
        const char* error;
    } casos[] = {
        {"falla", 20000, "ha terminado con el código de error 3"},
        {"muere", 20000, "ha terminado de forma anormal"},
        {"lento", 800, "no ha terminado en 1 segundos y se ha detenido"},
        {"bandera", 800, "no ha terminado en 1 segundos (sigue su fichero FLAG.TXT)"},
    };
    for (const auto& c : casos) {
        KitFalso("180", 2010, c.accion);
        QFile::remove(platform::joinPath(CarpetaKitAEAT("180", 2010), "FLAG.TXT"));
        AjustesKitsAEAT().TiempoMaximoMs = c.tiempoMs;
        RegistroMaestro180 m = Maestro();
        GenerarFicheroModelo180(m);
        EXPECT_FALSE(m.Listado) << c.accion;
        ASSERT_EQ(m.NumeroErrores, 1) << c.accion;
        EXPECT_TRUE(m.Errores[0].contains(U(c.error))) << m.Errores[0].toStdString();
        // Without an error file of the kit the file made stays.
        EXPECT_TRUE(QFileInfo::exists(m.Fichero->Ruta("M180.TXT"))) << c.accion;
    }
    // A kit that holds its flag for a moment is waited for.
    KitFalso("180", 2010, "ocupado");
    AjustesKitsAEAT().TiempoMaximoMs = 20000;
    RegistroMaestro180 m = Maestro();
    GenerarFicheroModelo180(m);
    EXPECT_TRUE(m.Listado) << m.Errores[0].toStdString();
}

// A kit stopped at its time-out takes its busy flag with it: the next run
// of the same kit is not held by a flag nobody will remove.
TEST_F(FicheroInformativo, UnKitDetenidoNoDejaSuBandera) {
    const QString bandera = platform::joinPath(CarpetaKitAEAT("180", 2010), "FLAG.TXT");
    for (const char* accion : {"bandera", "suelta"}) {
        KitFalso("180", 2010, accion);
        AjustesKitsAEAT().TiempoMaximoMs = 500;
        RegistroMaestro180 m = Maestro();
        GenerarFicheroModelo180(m);
        ASSERT_EQ(m.NumeroErrores, 1) << accion;
        EXPECT_FALSE(QFileInfo::exists(bandera)) << accion;
        KitFalso("180", 2010, "bien");
        RegistroMaestro180 otro = Maestro();
        GenerarFicheroModelo180(otro);
        EXPECT_TRUE(otro.Listado) << accion << ": " << otro.Errores[0].toStdString();
    }
}

TEST_F(FicheroInformativo, LoQueArrancaElKitNoLeSobrevive) {
    // The kit starts one that writes its error file a moment later: after
    // the time-out, or after the wait for its busy flag, it never does.
    const struct {
        const char* accion;
        const char* error;
    } casos[] = {{"huerfano", "no ha terminado en 1 segundos y se ha detenido"},
                 {"suelta", "no ha terminado en 1 segundos (sigue su fichero FLAG.TXT)"}};
    for (const auto& c : casos) {
        KitFalso("180", 2010, c.accion);
        QFile::remove(platform::joinPath(CarpetaKitAEAT("180", 2010), "FLAG.TXT"));
        AjustesKitsAEAT().TiempoMaximoMs = 500;
        RegistroMaestro180 m = Maestro();
        GenerarFicheroModelo180(m);
        ASSERT_EQ(m.NumeroErrores, 1) << c.accion;
        EXPECT_TRUE(m.Errores[0].contains(U(c.error))) << m.Errores[0].toStdString();
        QThread::msleep(1800);
        EXPECT_FALSE(QFileInfo::exists(m.Fichero->Ruta("E"))) << c.accion;
    }
}

TEST_F(FicheroInformativo, MasErroresDelKitDeLosQueCabenSeDice) {
    KitFalso("180", 2010, "muchos");
    AjustesKitsAEAT().TiempoMaximoMs = 20000;
    RegistroMaestro180 m = Maestro();
    GenerarFicheroModelo180(m);
    EXPECT_FALSE(m.Listado);
    ASSERT_EQ(m.NumeroErrores, kErrores180);
    EXPECT_EQ(m.Errores[0], "Error 1");
    EXPECT_EQ(m.Errores[kErrores180 - 2], QString("Error %1").arg(kErrores180 - 1));
    EXPECT_EQ(m.Errores[kErrores180 - 1],
              U("El programa de la AEAT del modelo 180 ha dado más errores de los que se pueden mostrar"));
}

TEST_F(FicheroInformativo, UnKitQueNoArrancaOQueFaltaEsUnFallo) {
    KitFalso("180", 2010, "bien");
    QFile::setPermissions(ProgramaKitAEAT("180", 2010), QFile::ReadOwner | QFile::WriteOwner);
    RegistroMaestro180 m = Maestro();
    GenerarFicheroModelo180(m);
    EXPECT_FALSE(m.Listado);
    ASSERT_EQ(m.NumeroErrores, 1);
    EXPECT_TRUE(m.Errores[0].startsWith(U("No se ha podido iniciar el programa de la AEAT")));

    TLlamadaKitAEAT ll;
    ll.Programa = dir_.filePath("no/existe.sh");
    const TResultadoKitAEAT r = EjecutarKitAEAT("180", ll, dir_.filePath("E"));
    EXPECT_FALSE(r.Correcto);
    EXPECT_EQ(r.Errores,
              QStringList{U("No existe el módulo necesario para generar el modelo 180")});
}

TEST_F(FicheroInformativo, SinKitSeOfreceLaDescargaYSinElNoHayFichero) {
    RegistroMaestro180 m = Maestro();
    dialogos_.responder({false});
    GenerarFicheroModelo180(m);
    EXPECT_FALSE(m.Listado);
    ASSERT_EQ(m.NumeroErrores, 1);
    EXPECT_EQ(m.Errores[0], U("No se ha generado el modelo por no existir ficheros auxiliares de "
                              "generación de modelos PDF"));
    EXPECT_EQ(dialogos_.preguntas(), QStringList{U("No existe la carpeta para generar el "
                                                   "documento PDF|¿Desea descargarla de "
                                                   "Internet?")});
    EXPECT_FALSE(QFileInfo::exists(m.Fichero->Ruta("M180.TXT")));
    EXPECT_FALSE(QFileInfo::exists(m.Fichero->Ruta("CAR180.TXT")));

    // Yes without a way to download is the same failure; a download that
    // brings the kit goes on.
    RegistroMaestro180 n = Maestro();
    dialogos_.responder({true});
    GenerarFicheroModelo180(n);
    EXPECT_EQ(n.NumeroErrores, 1);

    QString paquete, carpeta;
    AjustesKitsAEAT().Descargar = [&](const QString& p, const QString& c, QString&) {
        paquete = p;
        carpeta = c;
        KitFalso("180", 2010, "bien");
        return true;
    };
    RegistroMaestro180 o = Maestro();
    dialogos_.responder({true});
    GenerarFicheroModelo180(o);
    EXPECT_TRUE(o.Listado) << o.Errores[0].toStdString();
    EXPECT_EQ(paquete, "1802010");
    EXPECT_EQ(carpeta, CarpetaKitAEAT("180", 2010));
}

// A declaration that makes no presentation file leaves none of that name
// from an earlier run, which would hold other lines and totals: a line or
// the type-1 record with a value that does not fit, or the kit missing.
TEST_F(FicheroInformativo, UnaDeclaracionFallidaNoDejaElFicheroAnterior) {
    struct Caso {
        const char* que;
        int ejercicio;
        std::function<void(RegistroMaestro180&)> estropear;
    } casos[] = {
        {"línea", 2016, [](RegistroMaestro180& m) { OtraLinea(m, 1e16); }},
        {"registro de tipo 1", 2016,
         [](RegistroMaestro180& m) { m.TelefonoContacto = "0034915551234"; }},
        {"kit que no está", 2010, [](RegistroMaestro180& m) { m.Internet = true; }},
    };
    for (const Caso& c : casos) {
        RegistroMaestro180 m = Maestro(c.ejercicio);
        c.estropear(m);
        {
            QFile viejo(m.RutaFichero + m.NombreFichero);
            ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
            viejo.write("declaración de la vez anterior\r\n");
        }
        dialogos_.responder({false}); // no download of the kit
        GenerarFicheroModelo180(m);
        EXPECT_FALSE(m.Listado) << c.que;
        EXPECT_GT(m.NumeroErrores, 0) << c.que;
        EXPECT_FALSE(QFileInfo::exists(m.RutaFichero + m.NombreFichero)) << c.que;
    }
}

TEST_F(FicheroInformativo, ErroresDelKitBorranElIntermedio) {
    KitFalso("180", 2010, "errores");
    RegistroMaestro180 m = Maestro();
    GenerarFicheroModelo180(m);
    EXPECT_FALSE(m.Listado);
    EXPECT_EQ(m.NumeroErrores, 2);
    EXPECT_FALSE(QFileInfo::exists(m.Fichero->Ruta("M180.TXT")));
    // An electronic presentation of 180 keeps its file.
    RegistroMaestro180 n = Maestro();
    n.Internet = true;
    GenerarFicheroModelo180(n);
    EXPECT_EQ(n.NumeroErrores, 2);
    EXPECT_TRUE(QFileInfo::exists(n.RutaFichero + n.NombreFichero));
    EXPECT_EQ(ArgumentosKit()[1], "/V:S");
}

TEST_F(FicheroInformativo, DosDeclaracionesNoCompartenFicheros) {
    RegistroMaestro180 a = Maestro(2016);
    RegistroMaestro180 b = Maestro(2016);
    EXPECT_NE(a.Fichero->Carpeta(), b.Fichero->Carpeta());
    EXPECT_TRUE(a.Fichero->Carpeta().startsWith(Trabajo() + "/"));
    EXPECT_EQ(QFileInfo(a.Fichero->Carpeta()).permissions() &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFileDevice::Permissions{});
    b.NombreFichero = "otro.180";
    GenerarFicheroModelo180(a);
    GenerarFicheroModelo180(b);
    EXPECT_EQ(Lineas(a.RutaFichero + a.NombreFichero).size(), 2);
    EXPECT_EQ(Lineas(b.RutaFichero + b.NombreFichero).size(), 2);
    // The working folder goes with the declaration.
    const QString carpeta = a.Fichero->Carpeta();
    a.Fichero.reset();
    EXPECT_FALSE(QFileInfo::exists(carpeta));
}

TEST_F(FicheroInformativo, SinRutaNoSeEscribeNada) {
    RegistroMaestro180 m = Maestro(2016);
    m.RutaFichero = dir_.filePath("no/existe/");
    GenerarFicheroModelo180(m);
    EXPECT_FALSE(m.Listado);
    EXPECT_EQ(dialogos_.avisos(),
              QStringList{U("Se ha producido un error en el acceso a la ruta")});
    // Without AbrirFicheroModelo the lines have nowhere to go.
    RegistroMaestro180 n;
    InicializarRegistroMaestro180(n);
    n.Ejercicio = 2016;
    RegistroDetalle180 d;
    GrabarRegistroDetalle180(n, d);
    EXPECT_TRUE(n.Errores[0].startsWith(U("No se ha abierto")));
}

// The presentation file from the detail file: into the room kept for the
// type-1 record and moved into place, or copied when it cannot be (a record
// of another length, a link); the bytes are the same either way.
TEST_F(FicheroInformativo, PresentarMueveOCopiaLosMismosBytes) {
    const QString linea2 = QString(10, u'2');
    const QByteArray esperado = "1111111111\r\n" + linea2.toLatin1() + "\r\n" +
                                linea2.toLatin1() + "\r\n";
    const auto detalle = [&] {
        auto f = std::make_shared<TFicheroDetalle>("180");
        f->Escribir(linea2, true);
        f->Escribir(linea2, true);
        return f;
    };
    // Moved: an earlier file of the same name is replaced and keeps its permissions.
    const QString ruta = Salida() + "movido.180";
    {
        QFile previo(ruta);
        ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
        previo.write("antes");
    }
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    auto movido = detalle();
    ASSERT_TRUE(movido->Presentar("1111111111\r\n", ruta));
    EXPECT_EQ(LeerBytes(ruta), esperado);
    const auto todos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                       QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                       QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(ruta) & todos, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(QFileInfo::exists(movido->RutaDetalle()));

    // Copied: a record of another length goes in front of the lines alone.
    auto copiado = detalle();
    ASSERT_TRUE(copiado->Presentar("1111\r\n", Salida() + "copiado.180"));
    EXPECT_EQ(LeerBytes(Salida() + "copiado.180"), esperado.mid(6));

    // Copied through a link: the link stays and its target gets the bytes.
    const QString destino = Salida() + "destino.180";
    const QString enlace = Salida() + "enlace.180";
    ASSERT_TRUE(QFile::link(destino, enlace));
    auto enlazado = detalle();
    ASSERT_TRUE(enlazado->Presentar("1111111111\r\n", enlace));
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
    EXPECT_EQ(LeerBytes(destino), esperado);

    // The lines alone, as the collective 347 copies them, never hold the room.
    QBuffer lineas;
    lineas.open(QIODevice::WriteOnly);
    auto sinMover = detalle();
    ASSERT_TRUE(sinMover->Cerrar());
    ASSERT_TRUE(sinMover->CopiarDetalle(lineas));
    EXPECT_EQ(lineas.data(), esperado.mid(12));

    // A folder that does not exist: nothing is written, the detail file stays.
    EXPECT_FALSE(sinMover->Presentar("1111111111\r\n", dir_.filePath("no/existe/x.180")));
    EXPECT_TRUE(QFileInfo::exists(sinMover->RutaDetalle()));
}

// A declaration far larger than the detail file's buffer: the lines go to
// the disk on the writer's thread while the next are made, made in place or
// handed over, and the file holds every one in order; a copy taken while the
// file is still open waits for the lines on their way.
TEST_F(FicheroInformativo, MuchasLineasLleganEnteras) {
    constexpr int kLineas = 3000;
    const auto linea = [](int i) {
        return QString::number(i).rightJustified(8, u'0') + QString(492, QChar(u'A' + i % 26));
    };
    QByteArray esperado;
    auto f = std::make_shared<TFicheroDetalle>("347");
    ASSERT_TRUE(f->Abierto());
    for (int i = 0; i < kLineas; ++i) {
        if (i % 2) {
            TLineaAEAT l(f->Pendiente());
            l.Literal(linea(i));
            f->Escribir(l, true);
        } else {
            f->Escribir(linea(i), true);
        }
        esperado += linea(i).toLatin1() + "\r\n";
    }
    EXPECT_EQ(f->Lineas(), kLineas);

    QBuffer copia;
    copia.open(QIODevice::WriteOnly);
    ASSERT_TRUE(f->CopiarDetalle(copia));
    EXPECT_EQ(copia.data(), esperado);

    const QByteArray tipo1 = QByteArray(500, '1') + "\r\n";
    const QString ruta = Salida() + "muchas.347";
    ASSERT_TRUE(f->Presentar(tipo1, ruta));
    EXPECT_FALSE(f->ErrorEscritura());
    EXPECT_EQ(LeerBytes(ruta), tipo1 + esperado);
}

} // namespace

namespace {

// The presentation file of a 349 of 2012, which the exercise's kit checks.
RegistroMaestro349 Maestro349(const QString& carpeta) {
    RegistroMaestro349 m;
    InicializarRegistroMaestro349(m);
    m.Ejercicio = 2012;
    m.Periodo = "1T";
    m.NIFDeclarante = "B12345674";
    m.Nombre = "UNO";
    m.TelefonoContacto = "915551234";
    m.NombreContacto = "ANA";
    m.RutaFichero = carpeta;
    m.NombreFichero = "349_2012_12_1T.349";
    AbrirFicheroModelo349(m);
    RegistroDetalle349 d;
    InicializarRegistroDetalle349(d);
    d.Linea = 1;
    d.OpPais = "FR";
    d.OpNif = "12345678901";
    d.OpNombre = "PARIS SARL";
    d.OpClave = "E";
    d.OpBI = 1000;
    GrabarRegistroDetalle349(m, d);
    return m;
}

class FicheroInformativoDeathTest : public FicheroInformativo {};

// The program is killed while the kit checks the presentation file: the kit
// and what it started end with it, and no unchecked file lies under the
// name the user presents (nor an earlier run's). The death test's copy of
// this program (started anew, as the threadsafe style does) is the one
// killed, by the fake kit; it is handed the folders through its
// environment.
TEST_F(FicheroInformativoDeathTest, UnProgramaMuertoDuranteElKitNoDejaElFicheroSinRevisar) {
    const QString base = CarpetaConLaCopia();
    AjustesKitsAEAT().Carpeta = base + "/VIRADI";
    const QString salida = base + "/salida/";
    const QString presentado = salida + "349_2012_12_1T.349";
    {
        QFile viejo(presentado);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("de otra vez\r\n");
    }
    KitFalso("349", 2012, "mata");
    KitConLaCopia(base);
    const QStringList argumentos = MuertaDuranteElKit(base, [&] {
        RegistroMaestro349 m = Maestro349(salida);
        GenerarFicheroModelo349(m);
    });
    const QString revisado = argumentos.value(0).mid(3);
    EXPECT_TRUE(revisado.endsWith("/349_2012_12_1T.349")) << revisado.toStdString();
    EXPECT_NE(revisado, QDir::toNativeSeparators(presentado));
    EXPECT_FALSE(QFileInfo::exists(presentado));
    EXPECT_TRUE(QDir(salida).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Checked by the kit, the file takes the name the user presents; a kit
// that did not look at it (it crashed) leaves none there, nor the earlier
// run's.
TEST_F(FicheroInformativo, SoloElFicheroRevisadoSePresenta) {
    for (const char* accion : {"bien", "errores", "muere"}) {
        SCOPED_TRACE(accion);
        {
            QFile viejo(Salida() + "349_2012_12_1T.349");
            ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
            viejo.write("de otra vez\r\n");
        }
        KitFalso("349", 2012, accion);
        RegistroMaestro349 m = Maestro349(Salida());
        GenerarFicheroModelo349(m);
        const QString presentado = Salida() + "349_2012_12_1T.349";
        const QString revisado = ArgumentosKit().value(0).mid(3);
        EXPECT_NE(revisado, QDir::toNativeSeparators(presentado));
        const bool muere = QByteArray(accion) == "muere";
        EXPECT_EQ(QFileInfo::exists(presentado), !muere);
        EXPECT_EQ(m.RutaGenerada.isEmpty(), muere);
        if (!muere)
            EXPECT_TRUE(LeerBytes(presentado).startsWith("1349")) << LeerBytes(presentado).left(20).constData();
        EXPECT_EQ(m.Listado, QByteArray(accion) == "bien");
        EXPECT_EQ(QDir(Salida()).entryList(QDir::Files | QDir::Hidden).size(), muere ? 0 : 1);
    }
}

} // namespace
