/*
 * Builds the ribbon, the sign-in window, the database list, the password window and the bar panel
 * from sample data and saves a PNG of each under /tmp. The only assertion is that the menu file
 * opens, so the pictures have to be judged by eye. Windows are shown without a modal loop, and
 * pending events are run before each grab so that layout and painting are up to date.
 */
#include "app/Aplicacion.h"
#include "app/OpcionesMenu.h"
#include "shell/RibbonQBX.h"
#include "shell/VentanaUsuario.h"
#include "shell/VentanaBD.h"
#include "shell/PanelBarra.h"
#include "opening/ClavesUsuario.h"
#include <QFile>
#include "platform/Cp1252.h"
#include <QLineEdit>
#include <QGroupBox>
#include <QTabWidget>
#include <QApplication>
#include <gtest/gtest.h>
TEST(ZZCaptura, Fotos) {
    TAplicacion a;
    QFile f(QString(QBX_SOURCE_DIR) + "/install/QBXIMP/CONFIG/QBXIMP_R.QBX");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TDatosRibbon d;
    d.Lineas = LeerLineasMenu(platform::toCp1252(QString::fromUtf8(f.readAll())));
    d.Cambios.OpcionesEliminadas = {14, 15, 70, 13, 71, 151, 152, 134, 135, 136, 138};
    d.Cambios.OpcionesCambiadas = {{92, "", 0, true, false}, {91, "", 0, true, false}, {153, "", 0, true, false}};
    d.Cambios.OpcionesDesabilitadas = {{17, "No contratado"}};
    TRibbonQBX r(a);
    r.NumeroBD = 2;
    r.Construir(d);
    r.resize(1280, 115);
    r.show();
    // One picture per tab, numbered from 0: the first tab goes to /tmp/ribbon0.png.
    for (int i = 0; i < r.Ribbon()->count(); ++i) {
        r.Ribbon()->setCurrentIndex(i);
        QApplication::processEvents();
        r.grab().save(QString("/tmp/ribbon%1.png").arg(i));
    }
    TVentanaUsuario v("x");
    TDatosUsuarios du; du.ADMINI = "JEFE"; du.CLAADM = CifrarClaveUsuario("a", 1000);
    du.usuarios = {{3, "ANA LÓPEZ", "", CifrarClaveUsuario("b", 1000), 0, 0}, {4, "LUIS", "", "", 0, 0}};
    TPeticionAcceso p; p.HayUsuarios = true; p.HayAdministrador = true;
    // The fixed date keeps the picture independent of the day the test runs.
    v.Preparar(p, du, QDate(2026, 1, 15));
    v.show(); QApplication::processEvents();
    v.grab().save("/tmp/usuario.png");
    v.Logica()->SalirUsuario(3);
    v.Logica()->SalirClaveUsuario("b");
    // The sign-in steps above went straight to the logic, not through the keyboard, so the number
    // is written into the field by hand.
    v.CampoUsuario->setText("3");
    v.PanelCambioClave->show(); v.adjustSize(); QApplication::processEvents();
    v.grab().save("/tmp/usuario2.png");
    TBaseDatosPrograma b1; b1.DAT = "001"; b1.EMP = "EMPRESA DE DEMOSTRACIÓN"; b1.CIF = "B12345678"; b1.POB = "MADRID"; b1.PRO = "MADRID";
    // Copied from b1, so both rows carry the same CIF, B12345678.
    TBaseDatosPrograma b2 = b1; b2.DAT = "002"; b2.EMP = "ASESORÍA PÉREZ"; b2.POB = "SEVILLA"; b2.PRO = "SEVILLA";
    TVentanaBD w({b1, b2});
    w.show(); QApplication::processEvents();
    w.grab().save("/tmp/bd.png");
    TVentanaContrasena c(0, "x", "");
    c.show(); QApplication::processEvents();
    c.grab().save("/tmp/contrasena.png");
    QWidget form; form.resize(500, 300);
    // The form owns the panel and deletes it on leaving the test.
    auto* pan = new TPanelBarra(&form); pan->setTitulo("Listados"); pan->setNumIcono(12);
    pan->setTipoBarra(TTipoBarra::tbListados); pan->Ocultas.fill(false); pan->move(20, 10);
    form.show(); QApplication::processEvents();
    pan->AbrirBarraConfigurable(); QApplication::processEvents();
    form.grab().save("/tmp/panel.png");
    // Closed only after the grab, since the picture is meant to be taken with the bar open.
    TBarraConfigurable::Cerrar();
}
