#include "services/ventanas/VentanaCopias.h"

#include "services/CopiasSeguridad.h"
#include "services/tests/CopiasPrueba.h"

#include "app/Aplicacion.h"
#include "app/TablasMemoria.h"
#include "controls/EntradaQt.h"
#include "controls/LogicaEntrada.h"
#include "controls/PanelesQt.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "shell/VentanaBD.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pruebas_copias;

namespace {

// The edit inside an entry field.
QWidget* edicion(TEntrada* e) { return e->Edicion; }

void teclear(TEntrada* e, const QString& texto) {
    auto* w = e->Edicion;
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    w->selectAll();
    QTest::keyClick(w, Qt::Key_Backspace);
    QTest::keyClicks(w, texto);
}

void clic(QToolButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

void mostrar(QWidget* v) {
    v->show();
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    QApplication::processEvents();
}

// Shots of the windows for a person to look at: QBX_CAPTURAS names a folder.
void capturar(QWidget* w, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("QBX_CAPTURAS");
    if (!carpeta.isEmpty())
        w->grab().save(carpeta + "/" + nombre + ".png");
}

class VentanaCopiasTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::instalarDialogos(&dialogos);
        a.DiscoPrograma = a.DiscoDatos = dir.path();
        a.RutaRaiz = "/QBX";
        a.FAplicacion = "QBXIMP";
        a.FBDatos = "001";
        a.TipoBD = kTipoBDEscritorio;
        a.CalcularNumerosAplicacion();
        a.RutaDatos = CarpetaDatosConjunto(a);
        a.RutaTemporales = dir.path() + "/TEMP";
        QDir().mkpath(a.RutaTemporales);
        destino = dir.path() + "/Copias de Seguridad";
        QDir().mkpath(destino);
        acciones.CerrarFicheros = [this] { pasos << "cerrar"; };
        acciones.ReabrirFicheros = [this] { pasos << "abrir"; };
        acciones.SubirNube = [this](const QString& archivo) {
            subidos << archivo;
            return subirBien;
        };
    }
    void TearDown() override { platform::instalarDialogos(nullptr); }
    void registrar(const QString& clave) {
        Escribir(dir.path() + "/QBX/QBXIMP/QBXIMP.QBX",
                 platform::toCp1252(QString("BD001=Empresa") + QChar(0xFF) + "Calle" + QChar(0xFF) + "1" +
                                    QChar(0xFF) + "P" + QChar(0xFF) + "P" + QChar(0xFF) + "B1" + QChar(0xFF) +
                                    CodificarClave(clave) + QChar(0xFF) + "1" + QChar(0xFF) + "" + "\r\n"));
    }

    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    TAplicacion a;
    QString destino;
    TAccionesCopias acciones;
    QStringList pasos, subidos;
    bool subirBien = true;
};

TEST_F(VentanaCopiasTest, LaCopiaLocalSeHaceEnLaCarpetaTecleada) {
    CrearBaseConjunto(a.RutaDatos + "/001.sqlite");
    TVentanaCopias v(a, acciones);
    mostrar(&v);
    EXPECT_EQ(v.RutaFichero->Text(), dir.path() + "/QBX/QBXIMP");
    EXPECT_TRUE(v.Image4->isVisible());
    capturar(&v, "copia-local");

    // A folder that does not exist is refused at the field.
    teclear(v.RutaFichero, dir.path() + "/NoExiste");
    QTest::keyClick(edicion(v.RutaFichero), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.avisos(), QStringList{"La ruta para grabar el fichero de copia no existe"});
    EXPECT_EQ(v.RutaFichero->Text(), QString());

    dialogos.limpiar();
    teclear(v.RutaFichero, destino);
    clic(v.Image3);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("Se ha generado correctamente el fichero de copia de "
                                                               "seguridad|") +
                                             destino + "/IMP001.zip"});
    EXPECT_EQ(v.RutaCopias, destino + "/");
    EXPECT_EQ(pasos, (QStringList{"cerrar", "abrir"}));
    QTemporaryDir salida;
    Ejecutar("7z", {"x", "-y", "-o" + salida.path(), destino + "/IMP001.zip"});
    EXPECT_EQ(FilasDeTodas(salida.path() + "/001.sqlite"), FilasDeTodas(a.RutaDatos + "/001.sqlite"));

    dialogos.limpiar();
    teclear(v.RutaFichero, "");
    clic(v.Image3);
    EXPECT_EQ(dialogos.avisos(), QStringList{"La ruta destino para grabar la copia no es correcta"});
}

// The cloud copy: the set zipped into the temporary folder with the set's
// password, uploaded, and the date of the copy recorded; a failed upload
// leaves the record as it was.
TEST_F(VentanaCopiasTest, LaCopiaEnLaNubeAnotaSuFechaSoloSiSeSubio) {
    registrar("NUBE1");
    CrearConjunto(a.RutaDatos, "001", 1);
    Escribir(a.RutaDatos + "/001ENT.TXT", "20261201\r\nCOPIA20261101\r\n");
    TVentanaCopias v(a, acciones);
    mostrar(&v);
    capturar(&v, "copia-nube");

    subirBien = false;
    clic(v.Image4);
    EXPECT_EQ(dialogos.avisos().value(0).section('|', 0, 0), "Se ha producido un error al generar la copia de seguridad");
    EXPECT_EQ(Leer(a.RutaDatos + "/001ENT.TXT"), "20261201\r\nCOPIA20261101\r\n");

    dialogos.limpiar();
    subirBien = true;
    QTest::mouseClick(v.Image1, Qt::LeftButton, {}, QPoint(20, 240));
    EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("La copia de seguridad en la nube se generó con éxito")});
    ASSERT_EQ(subidos.size(), 2);
    EXPECT_EQ(subidos[1], a.RutaTemporales + "/IMP001.zip");
    const QString hoy = QDate::currentDate().toString("yyyyMMdd");
    EXPECT_EQ(Leer(a.RutaDatos + "/001ENT.TXT"), (hoy + "\r\nCOPIA" + hoy + "\r\n").toLatin1());
    const QString lista = Ejecutar("7z", {"l", "-slt", "-pNUBE1", subidos[1]});
    EXPECT_TRUE(lista.contains("AES-256"));
    EXPECT_FALSE(lista.contains("001DAT.TXT"));
}

TEST_F(VentanaCopiasTest, SinCopiaEnLaNubeLaVentanaSeRecorta) {
    struct Caso {
        const char* nombre;
        std::function<void(TAplicacion&)> poner;
    } casos[] = {
        {"copia-sqlserver", [](TAplicacion& x) { x.TipoBD = kTipoBDSQLServer; }},
        {"copia-remota", [](TAplicacion& x) { x.VersionRemota = true; }},
        {"copia-korvelia", [](TAplicacion& x) { x.Korvelia = true; }},
    };
    for (const Caso& c : casos) {
        TAplicacion otra;
        otra.DiscoPrograma = dir.path();
        otra.RutaRaiz = "/QBX";
        otra.FBDatos = "001";
        c.poner(otra);
        TVentanaCopias v(otra, acciones);
        v.show();
        EXPECT_FALSE(v.Image4->isVisible()) << c.nombre;
        EXPECT_LT(v.height(), 208) << c.nombre;
        capturar(&v, c.nombre);
    }
}

// A restore asks first; with a protected archive the password prompt comes
// up once; a wrong password leaves the set as it was.
TEST_F(VentanaCopiasTest, LaRecuperacionPreguntaYPideLaContrasena) {
    registrar("CLAVE9");
    const auto viejo = CrearConjunto(a.RutaDatos, "001", 1);
    const QString origen = dir.path() + "/ORIGEN";
    const auto nuevo = CrearConjunto(origen, "001", 2);
    ASSERT_FALSE(ComprimirCopia(destino + "/IMP001.zip", "CLAVE9", "001", origen));
    Escribir(destino + "/IMP002.zip", "otra");

    TAccionesCopias acc = acciones;
    acc.PedirClave = [](QString* clave) { return PedirClaveRecuperacion(nullptr, clave); };
    TVentanaRestaurar v(a, acc);
    mostrar(&v);
    capturar(&v, "recuperacion");

    teclear(v.NombreFichero, destino + "/IMP002.zip");
    QTest::keyClick(edicion(v.NombreFichero), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.avisos(), QStringList{"Fichero de copia de seguridad incorrecto"});

    // The user types the password in the prompt, wrongly first.
    int prompts = 0;
    QString tecleada = "mala";
    auto contestar = [&] {
        QTimer::singleShot(50, [&] {
            auto* p = qobject_cast<TVentanaContrasena*>(QApplication::activeModalWidget());
            if (!p)
                return;
            ++prompts;
            QTest::keyClicks(p->CampoContrasena, tecleada);
            QTest::keyClick(p->CampoContrasena, Qt::Key_Return);
        });
    };
    dialogos.limpiar();
    dialogos.responder({true});
    teclear(v.NombreFichero, destino + "/IMP001.zip");
    contestar();
    clic(v.Image3);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(dialogos.preguntas(), QStringList{"Confirme que desea recuperar la copia de seguridad"});
    EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("Contraseña incorrecta")});
    EXPECT_EQ(Instantanea(a.RutaDatos), viejo);

    dialogos.limpiar();
    dialogos.responder({false});
    clic(v.Image3);
    EXPECT_EQ(Instantanea(a.RutaDatos), viejo);

    dialogos.limpiar();
    dialogos.responder({true});
    tecleada = "clave9";
    contestar();
    clic(v.Image3);
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(dialogos.avisos(),
              QStringList{"El fichero de copia de seguridad se ha restaurado correctamente"});
    EXPECT_EQ(Instantanea(a.RutaDatos), nuevo);
    EXPECT_EQ(Instantanea(v.Logica().CarpetaSeguridad()), viejo);
}

// An archive made by another tool with a password in mixed case opens with
// that password as the user types it in the prompt; only the set's own
// backups, made with its password in capitals, open with any case.
TEST_F(VentanaCopiasTest, LaContrasenaDeUnArchivoSeUsaComoSeTeclea) {
    registrar("CLAVE9");
    const auto viejo = CrearConjunto(a.RutaDatos, "001", 1);
    const QString origen = dir.path() + "/ORIGEN";
    const auto nuevo = CrearConjunto(origen, "001", 2);
    const QString archivo = destino + "/IMP001.zip";
    QProcess p;
    p.setWorkingDirectory(origen);
    p.start("7z", QStringList{"a", "-tzip", "-pClave7z", "-mem=AES256", archivo} +
                      QDir(origen).entryList(QDir::Files, QDir::Name));
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();

    TAccionesCopias acc = acciones;
    acc.PedirClave = [](QString* clave) { return PedirClaveRecuperacion(nullptr, clave); };
    TVentanaRestaurar v(a, acc);
    mostrar(&v);
    QString tecleada;
    auto contestar = [&] {
        QTimer::singleShot(50, [&] {
            auto* prompt = qobject_cast<TVentanaContrasena*>(QApplication::activeModalWidget());
            if (!prompt)
                return;
            QTest::keyClicks(prompt->CampoContrasena, tecleada);
            QTest::keyClick(prompt->CampoContrasena, Qt::Key_Return);
        });
    };
    teclear(v.NombreFichero, archivo);
    // Its capitals are not its password.
    for (const char* mala : {"CLAVE7Z", "clave7z"}) {
        SCOPED_TRACE(mala);
        dialogos.limpiar();
        dialogos.responder({true});
        tecleada = mala;
        contestar();
        clic(v.Image3);
        EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("Contraseña incorrecta")});
        EXPECT_EQ(Instantanea(a.RutaDatos), viejo);
    }
    dialogos.limpiar();
    dialogos.responder({true});
    tecleada = "Clave7z";
    contestar();
    clic(v.Image3);
    EXPECT_EQ(dialogos.avisos(),
              QStringList{"El fichero de copia de seguridad se ha restaurado correctamente"});
    EXPECT_EQ(Instantanea(a.RutaDatos), nuevo);
}

} // namespace
