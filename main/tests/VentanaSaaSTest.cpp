// The hosted sign-in window driven by keys and the mouse against a local
// accounts service: the database field appears for an account with
// several, the code typed is checked against the list, "Acceder" signs in;
// an account with one database signs in without the window.

#include "main/VentanaSaaS.h"
#include "services/ServiciosWeb.h"
#include "services/tests/CuentasPrueba.h"

#include "app/Aplicacion.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kWeb = kWebCuentas;


QByteArray Concedido() {
    return SobrePrueba("ControlDeAcceso", "<ControlDeAccesoResult xmlns:b=\"" + kWeb.toUtf8() +
                                              "\"><b:IdUsuario>77</b:IdUsuario><b:Nombre>ASESORIA PEREZ</b:Nombre>"
                                              "<b:Resultado>4</b:Resultado><b:Servidor>db.prueba</b:Servidor>"
                                              "</ControlDeAccesoResult>");
}

ServidorSoapPrueba::Manejador Responder(QStringList bases) {
    return [bases](const PeticionPrueba& p) {
        RespuestaPrueba r;
        r.cuerpo = p.cuerpo.contains("CodigoBasesdeDatos") ? BasesCuentaPrueba(bases) : Concedido();
        return r;
    };
}

class VentanaSaaSTest : public ::testing::Test {
protected:
    void SetUp() override {
        AjustesSoapPrueba();
        anterior = platform::instalarDialogos(&dialogos);
        a.FAplicacion = "QBXIMP";
    }
    void TearDown() override { platform::instalarDialogos(anterior); }
    TAplicacion a;
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
};

void Teclear(QLineEdit* e, const QString& texto) {
    QTest::mouseClick(e, Qt::LeftButton);
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Tab);
    QApplication::processEvents();
}

} // namespace

TEST_F(VentanaSaaSTest, VariasBasesSeEligeConElTeclado) {
    ServidorSoapPrueba srv(Responder({"B0001", "B0002"}));
    TFormularioSaaS f(a);
    f.Datos.Aplicacion = "QBXIMP";
    const QString url = srv.base() + "/Usuarios.svc/SoapUsuariosService";
    f.Datos.Servicio = [url] { return GetIUsuarios(false, url); };
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* v = qobject_cast<TVentanaSaaS*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        QApplication::setActiveWindow(v);
        ASSERT_TRUE(QTest::qWaitForWindowActive(v));
        EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Identificación de usuario"));
        EXPECT_FALSE(v->CampoBD->isVisible());
        EXPECT_EQ(v->height(), 141);
        Teclear(v->CampoUsuario, "U12345");
        Teclear(v->CampoPassword, "CLAVE1");
        // Two databases: the field shows and the window grows.
        EXPECT_TRUE(v->CampoBD->isVisible());
        EXPECT_EQ(v->height(), 163);
        // Esc does not close the sign-in.
        QTest::keyClick(v, Qt::Key_Escape);
        EXPECT_TRUE(v->isVisible());
        QLineEdit* bd = v->CampoBD->Entrada->findChild<QLineEdit*>();
        ASSERT_NE(bd, nullptr);
        Teclear(bd, "B0002");
        EXPECT_EQ(v->CampoBD->Salida->text().trimmed(), "Empresa B0002");
        QTest::mouseClick(v->Guardar, Qt::LeftButton);
        QDir().mkpath(QDir::temp().filePath("qbx_ventanas"));
        v->grab().save(QDir::temp().filePath("qbx_ventanas/acceso_saas.png"));
        visto = true;
        QTest::mouseClick(v->BotonAcceso, Qt::LeftButton);
    });
    EXPECT_TRUE(f.Execute());
    EXPECT_TRUE(visto);
    EXPECT_EQ(f.Datos.Valido, 1);
    EXPECT_TRUE(f.Datos.GuardarPs);
    EXPECT_EQ(f.Datos.Servidor, "db.prueba");
    EXPECT_EQ(f.Datos.Usuario, "U12345");
    const QList<PeticionPrueba> pet = srv.peticiones();
    ASSERT_EQ(pet.size(), 2);
    EXPECT_TRUE(ElementosPrueba(pet[1].cuerpo).contains("5{" + kWeb + "}BaseDatos=B0002"));
}

TEST_F(VentanaSaaSTest, UnaBaseEntraSinVentana) {
    ServidorSoapPrueba srv(Responder({"B0009"}));
    TFormularioSaaS f(a);
    f.Datos.Aplicacion = "QBXIMP";
    f.Datos.Usuario = "U12345";
    f.Datos.Password = "CLAVE1";
    const QString url = srv.base() + "/Usuarios.svc/SoapUsuariosService";
    f.Datos.Servicio = [url] { return GetIUsuarios(false, url); };
    EXPECT_FALSE(f.Execute()); // no window shown
    EXPECT_EQ(f.Datos.Valido, 1);
    EXPECT_EQ(srv.peticiones().size(), 2);
}

// With the accounts service down, the installation's emergency password
// (CLAVELECTURASAAS) opens the program read-only even when it is longer
// than an account's six characters: the field takes it whole.
TEST_F(VentanaSaaSTest, LaClaveDeLecturaLargaSeTecleaEntera) {
    a.PasswordLecturaSaaS = "LECTURA1";
    TFormularioSaaS f(a);
    f.Datos.Aplicacion = "QBXIMP";
    f.Datos.Servicio = [] { return GetIUsuarios(false, "http://127.0.0.1:9/Usuarios.svc"); };
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* v = qobject_cast<TVentanaSaaS*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        QApplication::setActiveWindow(v);
        ASSERT_TRUE(QTest::qWaitForWindowActive(v));
        Teclear(v->CampoUsuario, "U12345");
        Teclear(v->CampoPassword, "LECTURA1");
        EXPECT_EQ(v->CampoPassword->text(), "LECTURA1");
        visto = true;
        QTest::mouseClick(v->BotonAcceso, Qt::LeftButton);
        if (v->isVisible())
            v->reject();
    });
    f.Execute();
    EXPECT_TRUE(visto);
    EXPECT_EQ(f.Datos.Valido, 2) << dialogos.avisos().join(" / ").toStdString();
    for (const QString& aviso : dialogos.avisos())
        EXPECT_FALSE(aviso.contains("ninguna base de datos")) << aviso.toStdString();
}
