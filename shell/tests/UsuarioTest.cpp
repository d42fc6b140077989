#include "opening/AccesoUsuarios.h"
#include "opening/ClavesUsuario.h"
#include "platform/Dialogos.h"
#include "shell/LogicaUsuario.h"
#include "shell/VentanaUsuario.h"

#include "app/Aplicacion.h"
#include "controls/VentanaConsulta.h"
#include "controls/tests/Capturas.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QDate kHoy(2026, 1, 14);

TDatosUsuarios datos(const QString& claveAdmin, QList<TUsuarioLocal> usuarios, int camcla = 0) {
    TDatosUsuarios d;
    d.ADMINI = claveAdmin.isEmpty() ? QString() : QString("JEFE");
    d.CLAADM = claveAdmin.isEmpty() ? QString() : CifrarClaveUsuario(claveAdmin, 1000);
    d.CAMCLA = camcla;
    d.usuarios = std::move(usuarios);
    return d;
}

TUsuarioLocal usuario(int cod, const QString& clave, int cad = 20991231) {
    return TUsuarioLocal{cod, "USUARIO " + QString::number(cod), "", clave.isEmpty() ? QString()
                                                                        : CifrarClaveUsuario(clave, 1000),
                         cad, 20250101};
}

TPeticionAcceso peticion(const TDatosUsuarios& d) {
    TPeticionAcceso p;
    p.HayUsuarios = !d.usuarios.isEmpty();
    p.HayAdministrador = !d.ADMINI.isEmpty() || !d.CLAADM.isEmpty();
    p.UsuarioEntrada = d.usuarios.size() == 1 ? d.usuarios[0].COD : -1;
    return p;
}

} // namespace

// The cases of the start-up: which ones need no window, and what the window
// does in the others.
TEST(AccesoUsuario, TablaDeDecisiones) {
    platform::DialogosGuion dialogos;
    // Administrator only, with a password: the check box is ticked and the
    // password asked, even when the administrator has no name.
    TDatosUsuarios d = datos("adm", {});
    d.ADMINI.clear();
    {
        TLogicaUsuario g(d, peticion(d), kHoy);
        g.Activar();
        EXPECT_FALSE(g.CheckHabilitado());
        EXPECT_TRUE(g.Administrador());
        EXPECT_EQ(g.FocoActual(), TLogicaUsuario::Foco::ClaveAdministrador);
        EXPECT_FALSE(g.Cerrada());
        g.SalirClaveAdministrador("adm");
        EXPECT_EQ(g.Resultado(), 0);
    }
    // One user with a password and no administrator: the user is chosen,
    // only the password is asked.
    d = datos("", {usuario(4, "ana")});
    {
        TLogicaUsuario g(d, peticion(d), kHoy);
        g.Activar();
        EXPECT_FALSE(g.AdministradorHabilitado());
        EXPECT_EQ(g.UsuarioElegido(), 4);
        EXPECT_EQ(g.FocoActual(), TLogicaUsuario::Foco::ClaveUsuario);
        g.SalirClaveUsuario("ana");
        EXPECT_EQ(g.Resultado(), 4);
    }
    // Several users and an administrator: the number is typed; a user
    // without password enters at once.
    d = datos("adm", {usuario(1, "uno"), usuario(2, "")});
    {
        dialogos.limpiar();
        TLogicaUsuario g(d, peticion(d), kHoy);
        g.Activar();
        EXPECT_EQ(g.FocoActual(), TLogicaUsuario::Foco::Usuario);
        g.SalirUsuario(2);
        EXPECT_EQ(g.Resultado(), 2);
        EXPECT_EQ(dialogos.avisos(), QStringList{"Se va a acceder como usuario 2. USUARIO 2"});
    }
    // The administrator box with a password asks for it; a wrong one is
    // reported.
    {
        dialogos.limpiar();
        TLogicaUsuario g(d, peticion(d), kHoy);
        g.Activar();
        g.MarcarAdministrador();
        g.SalirClaveAdministrador("mal");
        EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("Contraseña incorrecta")});
        EXPECT_FALSE(g.Cerrada());
        g.SalirClaveAdministrador("adm");
        EXPECT_EQ(g.Resultado(), 0);
    }
    // Without any password the start-up needs no window at all.
    EXPECT_FALSE(DecidirAcceso(-1, TDatosUsuarios{}, nullptr).ventanaMostrada);
    TDatosUsuarios soloAdmin;
    soloAdmin.ADMINI = "JEFE";
    EXPECT_EQ(DecidirAcceso(-1, soloAdmin, nullptr).NumeroUsuario, 0);
}

TEST(AccesoUsuario, SoloAdministrador) {
    platform::DialogosGuion dialogos;
    const TDatosUsuarios d = datos("adm", {usuario(1, "uno")});
    TLogicaUsuario g(d, peticion(d), kHoy);
    g.ActivarSoloAdministrador();
    EXPECT_FALSE(g.PanelUsuariosVisible);
    EXPECT_EQ(g.FocoActual(), TLogicaUsuario::Foco::ClaveAdministrador);
    g.SalirClaveAdministrador("adm");
    EXPECT_EQ(g.Resultado(), 0);
    EXPECT_TRUE(dialogos.avisos().isEmpty()); // no notice without the users group
    // An administrator without password and the users group hidden enters
    // at once, silently.
    const TDatosUsuarios sinClave = datos("", {usuario(1, "uno")});
    TLogicaUsuario h(sinClave, peticion(sinClave), kHoy);
    h.ActivarSoloAdministrador();
    EXPECT_EQ(h.Resultado(), 0);
}

TEST(AccesoUsuario, TresIntentosFallidosTerminan) {
    platform::DialogosGuion dialogos;
    const TDatosUsuarios d = datos("adm", {usuario(1, "uno"), usuario(2, "dos")});
    TLogicaUsuario g(d, peticion(d), kHoy);
    g.Activar();
    g.SalirUsuario(1);
    g.SalirClaveUsuario("x");
    g.SalirClaveUsuario("y");
    EXPECT_FALSE(g.Cerrada());
    g.SalirClaveUsuario("z");
    EXPECT_TRUE(g.Cerrada());
    EXPECT_EQ(g.Resultado(), -1);
    // After the end the right password does not open it any more.
    g.SalirClaveUsuario("uno");
    EXPECT_EQ(g.Resultado(), -1);
    EXPECT_EQ(dialogos.avisos().size(), 3);
}

TEST(AccesoUsuario, ContrasenaCaducadaObligaACambiarla) {
    platform::DialogosGuion dialogos;
    // CAMCLA 30: changed on the 15th of December, valid up to the 14th of
    // January; on the 15th the user must choose a new one.
    EXPECT_EQ(FechaCaducidad(QDate(2025, 12, 15), 30), 20260114);
    EXPECT_EQ(FechaCaducidad(QDate(2028, 2, 15), 30), 20280316); // leap year
    EXPECT_EQ(FechaCaducidad(QDate(2027, 2, 15), 30), 20270317);

    const TDatosUsuarios d = datos("", {usuario(3, "vieja", 20260114), usuario(5, "x", 0)}, 30);
    {
        TLogicaUsuario g(d, peticion(d), QDate(2026, 1, 14));
        g.Activar();
        g.SalirUsuario(3);
        g.SalirClaveUsuario("vieja");
        EXPECT_EQ(g.Resultado(), 3);
    }
    TLogicaUsuario g(d, peticion(d), QDate(2026, 1, 15));
    QList<QStringList> grabadas;
    g.Grabar = [&](int u, const QString& c, int cad, int cam) {
        grabadas << QStringList{QString::number(u), c, QString::number(cad), QString::number(cam)};
    };
    g.Activar();
    g.SalirUsuario(3);
    g.SalirClaveUsuario("vieja");
    EXPECT_TRUE(g.CambioClave());
    EXPECT_EQ(g.FocoActual(), TLogicaUsuario::Foco::NuevaContrasena);
    g.SalirRepetirContrasena("nueva1", "nueva2");
    EXPECT_EQ(dialogos.avisos().last(), "No se ha repetido la misma contraseña|Vuelva a intentarlo");
    g.SalirRepetirContrasena("vieja", "vieja"); // the expired one is not taken again
    EXPECT_TRUE(grabadas.isEmpty());
    g.SalirRepetirContrasena("nueva1", "nueva1");
    ASSERT_EQ(grabadas.size(), 1);
    EXPECT_EQ(grabadas[0], (QStringList{"3", "nueva1", "20260214", "20260115"}));
    EXPECT_EQ(g.Resultado(), 3);

    // CAMCLA 0: passwords never expire, not even a CAD of 0.
    const TDatosUsuarios nunca = datos("", {usuario(5, "x", 0), usuario(6, "")}, 0);
    TLogicaUsuario h(nunca, peticion(nunca), kHoy);
    h.Activar();
    h.SalirUsuario(5);
    h.SalirClaveUsuario("x");
    EXPECT_FALSE(h.CambioClave());
    EXPECT_EQ(h.Resultado(), 5);
}

// A password found in clear (an older common set) is replaced by its hash
// at the first sign-in that proves it; a hashed one is left alone.
TEST(AccesoUsuario, ClaveEnClaroSeCifraAlEntrar) {
    platform::DialogosGuion dialogos;
    for (const bool enClaro : {true, false}) {
        TUsuarioLocal u = usuario(7, "ana");
        if (enClaro)
            u.CLA = "ana";
        TDatosUsuarios d = datos("", {u});
        TLogicaUsuario g(d, peticion(d), kHoy);
        QStringList cifradas;
        g.CifrarGuardada = [&](int n, const QString& clave) { cifradas << QString("%1|%2").arg(n).arg(clave); };
        g.Activar();
        g.SalirUsuario(7);
        g.SalirClaveUsuario("ana");
        EXPECT_EQ(g.Resultado(), 7) << enClaro;
        EXPECT_EQ(cifradas, enClaro ? QStringList{"7|ana"} : QStringList{}) << enClaro;
    }
}

// The administrator's and the user's password fields line up.
TEST(AccesoUsuario, ContrasenasEnUnaColumna) {
    TVentanaUsuario v(QStringLiteral("sin_conexion"));
    v.show();
    QApplication::processEvents();
    EXPECT_EQ(v.ContrasenaAdministrador->mapTo(&v, QPoint()).x(), v.ContrasenaUsuario->mapTo(&v, QPoint()).x());
    EXPECT_EQ(v.ContrasenaAdministrador->width(), v.ContrasenaUsuario->width());
}

// The window over a real common set: the change of password is stored as a
// hash with its expiry, and the next sign-in takes the new password.
TEST(AccesoUsuario, VentanaGrabaLaNuevaContrasena) {
    platform::DialogosGuion dialogos;
    QTemporaryDir dir;
    const QString conexion = "prueba_usuarios_shell";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", conexion);
        db.setDatabaseName(dir.filePath("QBX.sqlite"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE \"QBX004\" (\"COD\" INTEGER, \"ADMINI\" TEXT, \"CLAADM\" TEXT, "
                           "\"CAMCLA\" INTEGER)"));
        ASSERT_TRUE(q.exec("INSERT INTO \"QBX004\" VALUES (1, 'JEFE', '', 30)"));
        ASSERT_TRUE(q.exec("CREATE TABLE \"QBX002\" (\"COD\" INTEGER, \"NOM\" TEXT, \"NIF\" TEXT, \"CLA\" TEXT, "
                           "\"CAD\" INTEGER, \"CAM\" INTEGER)"));
        q.prepare("INSERT INTO \"QBX002\" VALUES (7, 'ANA', '', ?, 0, 0)");
        q.addBindValue(CifrarClaveUsuario("ana", 1000));
        ASSERT_TRUE(q.exec());
    }
    {
        TVentanaUsuario v(conexion);
        TPeticionAcceso p;
        p.HayUsuarios = true;
        p.HayAdministrador = true;
        p.UsuarioEntrada = 7;
        QTimer::singleShot(0, &v, [&] {
            EXPECT_EQ(v.CampoUsuario->text(), "7");
            v.ContrasenaUsuario->setText("ana");
            QTest::keyClick(v.ContrasenaUsuario, Qt::Key_Return);
            EXPECT_TRUE(v.PanelCambioClave->isVisible());
            v.NuevaContrasena->setText("clave2");
            v.RepetirContrasena->setText("clave2");
            QTest::keyClick(v.RepetirContrasena, Qt::Key_Return);
        });
        EXPECT_EQ(v.Ejecutar(p), 7);
    }
    const TDatosUsuarios d = LeerDatosUsuarios(conexion);
    ASSERT_EQ(d.usuarios.size(), 1);
    EXPECT_TRUE(EsClaveCifrada(d.usuarios[0].CLA));
    EXPECT_TRUE(ComprobarClaveUsuario("clave2", d.usuarios[0].CLA));
    EXPECT_EQ(d.usuarios[0].CAD, FechaCaducidad(QDate::currentDate(), 30));
    EXPECT_EQ(d.usuarios[0].CAM, FechaEntera(QDate::currentDate()));
    {
        // Esc leaves without signing in.
        TVentanaUsuario v(conexion);
        TPeticionAcceso p;
        p.HayUsuarios = true;
        p.HayAdministrador = true;
        QTimer::singleShot(0, &v, [&] { v.reject(); });
        EXPECT_EQ(v.Ejecutar(p), -1);
    }
    QSqlDatabase::removeDatabase(conexion);
}

namespace {

// A common set on SQLite with the administrator's and the users' rows as
// given (passwords stored as they come).
struct ConjuntoComun {
    explicit ConjuntoComun(const QString& nombre) : conexion(nombre) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", conexion);
        db.setDatabaseName(dir.filePath("QBX.sqlite"));
        db.open();
        QSqlQuery q(db);
        q.exec("CREATE TABLE \"QBX004\" (\"COD\" INTEGER, \"ADMINI\" TEXT, \"CLAADM\" TEXT, \"CAMCLA\" INTEGER)");
        q.exec("CREATE TABLE \"QBX002\" (\"COD\" INTEGER, \"NOM\" TEXT, \"NIF\" TEXT, \"CLA\" TEXT, "
               "\"CAD\" INTEGER, \"CAM\" INTEGER)");
    }
    ~ConjuntoComun() { QSqlDatabase::removeDatabase(conexion); }
    void Administrador(const QString& clave) {
        QSqlQuery q(QSqlDatabase::database(conexion));
        q.prepare("INSERT INTO \"QBX004\" VALUES (1, 'JEFE', ?, 0)");
        q.addBindValue(clave);
        EXPECT_TRUE(q.exec());
    }
    void Usuario(int cod, const QString& clave) {
        QSqlQuery q(QSqlDatabase::database(conexion));
        q.prepare("INSERT INTO \"QBX002\" VALUES (?, ?, '', ?, 20991231, 20250101)");
        q.addBindValue(cod);
        q.addBindValue("USUARIO " + QString::number(cod));
        q.addBindValue(clave);
        EXPECT_TRUE(q.exec());
    }
    QTemporaryDir dir;
    QString conexion;
};

TPeticionAcceso variosConAdministrador() {
    TPeticionAcceso p;
    p.HayUsuarios = true;
    p.HayAdministrador = true;
    return p;
}

// Keys go where the focus is, as the user's keyboard sends them.
void teclear(const QString& texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }
void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

// A click on the box's own square (the row may be wider than box and text).
void clicEnCasilla(QCheckBox* c) {
    QStyleOptionButton o;
    o.initFrom(c);
    o.text = c->text();
    const QRect r = c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, c);
    QTest::mouseClick(c, Qt::LeftButton, {}, r.center());
}

// Runs the window modally; `pasos` acts in it once it is up. A window still
// open half a second later is closed (the sign-in did not happen).
int ejecutarVentana(TVentanaUsuario& v, const TPeticionAcceso& p, const std::function<void()>& pasos) {
    QTimer::singleShot(0, &v, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
        pasos();
        QTimer::singleShot(500, &v, [&] {
            if (v.isVisible())
                v.reject();
        });
    });
    return v.Ejecutar(p);
}

} // namespace

// Roads through the window as the user's keyboard and mouse take them: Tab
// after the user number takes the number, so the password typed next is that
// user's; unticking the administrator box gives the users group back.
TEST(AccesoUsuario, CaminosDeLaVentanaHastaEntrar) {
    struct Caso {
        const char* nombre;
        std::function<void(TVentanaUsuario&)> pasos;
        int usuario;
    } casos[] = {
        {"Tab after the number",
         [](TVentanaUsuario& v) {
             ASSERT_EQ(QApplication::focusWidget(), v.CampoUsuario);
             teclear("7");
             tecla(Qt::Key_Tab);
             EXPECT_EQ(QApplication::focusWidget(), v.ContrasenaUsuario);
             EXPECT_EQ(v.NombreUsuario->text(), "USUARIO 7");
             teclear("ana");
             tecla(Qt::Key_Return);
         },
         7},
        {"Tab after the password",
         [](TVentanaUsuario& v) {
             teclear("7");
             tecla(Qt::Key_Tab);
             teclear("ana");
             tecla(Qt::Key_Tab);
         },
         7},
        {"administrator box ticked and unticked",
         [](TVentanaUsuario& v) {
             clicEnCasilla(v.CheckAdministrador);
             EXPECT_TRUE(v.CheckAdministrador->isChecked());
             EXPECT_FALSE(v.PanelUsuarios->isEnabled());
             EXPECT_EQ(QApplication::focusWidget(), v.ContrasenaAdministrador);
             clicEnCasilla(v.CheckAdministrador);
             EXPECT_FALSE(v.CheckAdministrador->isChecked());
             EXPECT_TRUE(v.PanelUsuarios->isEnabled());
             EXPECT_EQ(QApplication::focusWidget(), v.CampoUsuario);
             teclear("5");
             tecla(Qt::Key_Return);
         },
         5},
        // The lookup lists the users by number, name and NIF; the one
        // found and chosen with Enter is taken as if typed.
        {"F12 in the number",
         [](TVentanaUsuario& v) {
             QStringList listados, titulos;
             TFormularioConsulta::Guion = [&](TVentanaConsulta& c) {
                 QAbstractItemModel* m = c.TablaDatos->model();
                 for (int f = 0; f < m->rowCount(); ++f)
                     listados << m->index(f, 0).data().toString() + "|" +
                                     m->index(f, 1).data().toString();
                 for (int col = 0; col < m->columnCount(); ++col)
                     if (!c.TablaDatos->isColumnHidden(col))
                         titulos << m->headerData(col, Qt::Horizontal).toString();
                 c.Tecla(0, "7"); // the incremental search on the number
                 c.Tecla(Qt::Key_Return, {});
             };
             ASSERT_EQ(QApplication::focusWidget(), v.CampoUsuario);
             GuardarCaptura(&v, "usuario_busqueda");
             tecla(Qt::Key_F12);
             TFormularioConsulta::Guion = nullptr;
             EXPECT_EQ(listados, (QStringList{"4|USUARIO 4", "5|USUARIO 5", "7|USUARIO 7"}));
             EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("Código"), "Usuario", "N.I.F."}));
             EXPECT_EQ(v.CampoUsuario->text(), "7");
             EXPECT_EQ(v.NombreUsuario->text(), "USUARIO 7");
             EXPECT_EQ(QApplication::focusWidget(), v.ContrasenaUsuario);
             teclear("ana");
             tecla(Qt::Key_Return);
         },
         7},
        // The button, out of the Tab order: Esc leaves the number as it
        // was, a row chosen takes it.
        {"lookup button",
         [](TVentanaUsuario& v) {
             EXPECT_EQ(v.BotonUsuario->focusPolicy(), Qt::NoFocus);
             EXPECT_EQ(v.BotonUsuario->text(), ".. F12");
             TFormularioConsulta::Guion = [](TVentanaConsulta& c) { c.Tecla(Qt::Key_Escape, {}); };
             QTest::mouseClick(v.BotonUsuario, Qt::LeftButton);
             EXPECT_EQ(v.CampoUsuario->text(), "");
             EXPECT_EQ(QApplication::focusWidget(), v.CampoUsuario);
             TFormularioConsulta::Guion = [](TVentanaConsulta& c) {
                 c.Tecla(0, "5");
                 c.Tecla(Qt::Key_Return, {});
             };
             QTest::mouseClick(v.BotonUsuario, Qt::LeftButton);
             TFormularioConsulta::Guion = nullptr;
             EXPECT_EQ(v.CampoUsuario->text(), "5"); // no password: in at once
         },
         5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::DialogosGuion dialogos;
        TAplicacion app; // the data layer of the lookup
        ConjuntoComun comun("prueba_usuarios_caminos");
        comun.Administrador(CifrarClaveUsuario("adm", 1000));
        comun.Usuario(4, CifrarClaveUsuario("cuatro", 1000));
        comun.Usuario(5, QString());
        comun.Usuario(7, CifrarClaveUsuario("ana", 1000));
        TVentanaUsuario v(comun.conexion);
        EXPECT_EQ(ejecutarVentana(v, variosConAdministrador(), [&] { c.pasos(v); }), c.usuario);
        EXPECT_EQ(dialogos.avisos(), QStringList{QString("Se va a acceder como usuario %1. USUARIO %1").arg(c.usuario)});
    }
}

// A wrong password left with Tab is told and taken back, as with Enter: the
// field is emptied and keeps the focus, and the right one then signs in.
TEST(AccesoUsuario, ContrasenaIncorrectaDejadaConTab) {
    platform::DialogosGuion dialogos;
    ConjuntoComun comun("prueba_usuarios_tab");
    comun.Administrador(CifrarClaveUsuario("adm", 1000));
    comun.Usuario(7, CifrarClaveUsuario("ana", 1000));
    TVentanaUsuario v(comun.conexion);
    QStringList pasos;
    const int r = ejecutarVentana(v, variosConAdministrador(), [&] {
        teclear("7");
        tecla(Qt::Key_Tab);
        teclear("otra");
        tecla(Qt::Key_Tab);
        QApplication::processEvents();
        pasos << dialogos.avisos().join('/');
        EXPECT_EQ(QApplication::focusWidget(), v.ContrasenaUsuario);
        EXPECT_EQ(v.ContrasenaUsuario->text(), "");
        teclear("ana");
        tecla(Qt::Key_Tab);
    });
    EXPECT_EQ(pasos, QStringList{QString::fromUtf8("Contraseña incorrecta")});
    EXPECT_EQ(r, 7);
    EXPECT_EQ(dialogos.avisos(), (QStringList{QString::fromUtf8("Contraseña incorrecta"),
                                              "Se va a acceder como usuario 7. USUARIO 7"}));
}

// A password found in clear, the administrator's or a user's, is stored as
// its hash after the sign-in that proves it; a wrong one changes nothing.
TEST(AccesoUsuario, ClaveEnClaroQuedaCifradaTrasEntrarBien) {
    platform::DialogosGuion dialogos;
    struct Caso {
        const char* nombre;
        bool administrador;
        QString tecleada;
        int resultado;
    } casos[] = {
        {"administrator", true, "adm", 0},
        {"user", false, "ana", 7},
        {"administrator, wrong password", true, "otra", -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ConjuntoComun comun("prueba_usuarios_en_claro");
        comun.Administrador("adm");
        comun.Usuario(7, "ana");
        comun.Usuario(8, "ocho");
        TVentanaUsuario v(comun.conexion);
        const int r = ejecutarVentana(v, variosConAdministrador(), [&] {
            if (c.administrador) {
                clicEnCasilla(v.CheckAdministrador);
            } else {
                teclear("7");
                tecla(Qt::Key_Return);
            }
            teclear(c.tecleada);
            tecla(Qt::Key_Return);
        });
        EXPECT_EQ(r, c.resultado);
        const TDatosUsuarios d = LeerDatosUsuarios(comun.conexion);
        const QString admin = d.CLAADM, ana = d.Buscar(7)->CLA;
        EXPECT_EQ(EsClaveCifrada(admin), c.resultado == 0);
        EXPECT_EQ(EsClaveCifrada(ana), c.resultado == 7);
        EXPECT_TRUE(ComprobarClaveUsuario("adm", admin));
        EXPECT_TRUE(ComprobarClaveUsuario("ana", ana));
        EXPECT_EQ(d.Buscar(8)->CLA, "ocho"); // nobody else's row is touched
    }
}

// The user number takes digits only; a number that file 45002 lacks is
// refused as by every code field ("<title> inexistente") and emptied, the
// focus kept on it; the passwords take at most six characters.
TEST(AccesoUsuario, NumeroInexistenteSeRechazaYSeVacia) {
    platform::DialogosGuion dialogos;
    ConjuntoComun comun("prueba_usuarios_inexistente");
    comun.Administrador(CifrarClaveUsuario("adm", 1000));
    comun.Usuario(4, CifrarClaveUsuario("cuatro", 1000));
    comun.Usuario(7, CifrarClaveUsuario("ana", 1000));
    TVentanaUsuario v(comun.conexion);
    QStringList tras;
    const int r = ejecutarVentana(v, variosConAdministrador(), [&] {
        teclear("9");
        tecla(Qt::Key_Tab);
        QApplication::processEvents();
        tras << dialogos.avisos().join('/') << v.CampoUsuario->text();
        EXPECT_EQ(QApplication::focusWidget(), v.CampoUsuario);
        teclear("x4");
        EXPECT_EQ(v.CampoUsuario->text(), "4");
        tecla(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), v.ContrasenaUsuario);
        teclear("cuatro7"); // the seventh character does not go in
        tecla(Qt::Key_Return);
    });
    EXPECT_EQ(tras, (QStringList{QString::fromUtf8("Número de usuario inexistente"), ""}));
    EXPECT_EQ(r, 4);
}
