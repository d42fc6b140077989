// The companies window: the obligation strings and the register copy
// without a screen; then the window offscreen on each engine, registering,
// reading again and deleting a company with the family register in step.

#include "companies/VentanaEmpresas.h"

#include "companies/EmpresaActual.h"
#include "companies/ObligacionesEmpresa.h"
#include "companies/tests/Empresas.h"

#include "bar/BarraQt.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/PanelesQt.h"
#include "controls/VentanaConsulta.h"
#include "bar/tests/VentanaModelos.h"
#include "controls/EntradaQt.h"
#include "controls/IbanQt.h"
#include "controls/MemoriaQt.h"
#include "controls/tests/Capturas.h"
#include "controls/tests/RatonCombo.h"

#include "app/Aplicacion.h"
#include "app/FuenteRemota.h"
#include "app/Plantilla.h"
#include "common/RegistroFamilia.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/Sentencias.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/DialogosAlPreguntar.h"
#include "platform/testsupport/Ficheros.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlDriver>
#include <QSqlError>
#include <QProcess>
#include <QSqlQuery>
#include <QTabWidget>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace pruebas;

TEST(ObligacionesEmpresa, CadenasDeLasCasillas) {
    QList<bool> tri(kCasillasTrimestrales, false), anu(kCasillasAnuales, false);
    tri[0] = tri[6] = true;           // 111, 303
    anu[2] = anu[3] = anu[5] = true;  // 190, 347, 390
    const QString t = CadenaObligaciones(tri);
    const QString a = CadenaObligaciones(anu);
    EXPECT_EQ(t, "*-----*---------------------------");
    EXPECT_EQ(a, "--**-*----------------------------");
    EXPECT_EQ(t.size(), 34);
    EXPECT_EQ(a.size(), 34);
    EXPECT_EQ(CadenaObligaciones({}), QString(34, '-'));
}

TEST(ObligacionesEmpresa, LecturaDeUnaCadena) {
    const QString corta = "*------------*"; // 14 characters of the data conversion
    EXPECT_TRUE(Obligado(corta, 1));
    EXPECT_TRUE(Obligado(corta, 14));
    EXPECT_FALSE(Obligado(corta, 15));
    EXPECT_FALSE(Obligado(corta, 0));
    EXPECT_FALSE(Obligado("xX+S", 1)); // only "*" obliges
    EXPECT_FALSE(Obligado(QString(), 1));
}

TEST(ObligacionesEmpresa, TiposEntreEmpresaYRegistro) {
    struct { int empresa, registro; } ida[] = {{1, 5}, {3, 4}, {4, 6}, {5, 7}};
    for (auto c : ida)
        EXPECT_EQ(TipoRegistroDeEmpresa(c.empresa, 9), c.registro) << c.empresa;
    EXPECT_EQ(TipoRegistroDeEmpresa(2, 9), 9); // a company keeps the register's type
    struct { int registro, empresa; } vuelta[] = {{1, 2}, {2, 2}, {3, 2}, {8, 2}, {4, 3}, {5, 1}, {6, 4}, {7, 5}};
    for (auto c : vuelta)
        EXPECT_EQ(TipoEmpresaDeRegistro(c.registro, 0), c.empresa) << c.registro;
    EXPECT_EQ(TipoEmpresaDeRegistro(0, 3), 3);
    EXPECT_EQ(TipoEmpresaDeRegistro(9, 3), 3);
}

TEST(ObligacionesEmpresa, CasillasEnlazadas) {
    auto destinos = [](const QString& c) {
        for (const TEnlaceCasilla& e : CasillasEnlazadas())
            if (e.casilla == c)
                return e.fuente + ":" + e.destinos.join(',');
        return QString();
    };
    EXPECT_EQ(destinos("Trimestre1"), "Trimestre1:Ano3");
    EXPECT_EQ(destinos("Trimestre11"), "Trimestre11:Ano6,Trimestre12");
    EXPECT_EQ(destinos("Trimestre8"), "Trimestre8:Ano6,Trimestre9");
    EXPECT_EQ(destinos("Trimestre13"), "");
    EXPECT_EQ(destinos("IVAMensual"), "IVAMensual:Ano9");
    EXPECT_EQ(destinos("Trimestre4"), "");
    EXPECT_EQ(ModeloDeCasilla("Trimestre13"), 308);
    EXPECT_FALSE(CasillaVisible("Trimestre8"));
    EXPECT_EQ(EspejoDeCasilla("Ano6"), "M390");
}

// The family register's file 45009, the audit file and the rights, on the
// set's own connection.
void DefinirComunes(TCatalogo& c) {
    c.AnadirFichero(kFicheroEmpresasFamilia, false, "Empresas de la familia");
    c.AnadirCampo(kFicheroEmpresasFamilia, "NIF", 16, 15, true);
    const QStringList enteros = {"POS", "CODADM", "TIPACT", "TIPEMP", "CODNOM", "CODEST", "CODIMP", "CODREC"};
    for (const QString& n : ColumnasEmpresaGeneral())
        c.AnadirCampo(kFicheroEmpresasFamilia, n, n == "FECCON" ? 4 : enteros.contains(n) ? 2 : 1, 60, false);
    AnadirFicheroAuditoria(c);
    c.AnadirFichero(45005, false, "Códigos postales");
    c.AnadirCampo(45005, "COD", 2, 0, true);
    c.AnadirCampo(45005, "NOM", 1, 30, false);
    c.AnadirCampo(45005, "MUN", 2, 0, false);
}

template <typename M> class VentanaEmpresas : public TPruebaEmpresas<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaEmpresas<M>::SetUp());
        TAplicacion& a = this->entorno.app();
        // The installation's reference files (street types, administrations,
        // activity headings) under a root of the test.
        ASSERT_TRUE(raiz.isValid());
        ASSERT_TRUE(InstalarPlantilla(QString(QBX_SOURCE_DIR) + "/install", raiz.path() + "/raiz").instalada);
        a.DiscoPrograma = raiz.path();
        a.RutaRaiz = "/raiz";
        a.HayQBXComun = true;
        a.ConexionQBX = this->entorno.conexion();
        a.NumeroProgramas = 2;
        DefinirComunes(Catalogo());
        QSqlDatabase db = this->entorno.db();
        for (int n : {kFicheroEmpresasFamilia, 45015, 45005}) {
            TFichero def = *Catalogo().Definicion(n);
            def.stNombre = TablaFicheros().NombreTabla(n);
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(TextoCrearTabla(db.driver(), DialectoDe(db), def))) << q.lastError().text().toStdString();
        }
        tablaRegistro_ = db.driver()->escapeIdentifier(TablaFicheros().NombreTabla(kFicheroEmpresasFamilia),
                                                        QSqlDriver::TableName);
        EmpresaGeneral() = TEmpresaGeneral();
        CargarEmpresaActual(0);
    }

    // A column of company `cod` of file 1 and of the register row of `nif`,
    // straight from the tables.
    QVariant Empresa(int cod, const QString& campo) { return Columna("\"001001\"", "COD", cod, campo); }
    QVariant Registro(const QString& nif, const QString& campo) { return Columna(tablaRegistro_, "NIF", nif, campo); }
    QVariant Columna(const QString& tabla, const QString& clave, const QVariant& valor, const QString& campo) {
        QSqlQuery q(this->entorno.db());
        q.prepare("SELECT \"" + campo + "\" FROM " + tabla + " WHERE \"" + clave + "\" = ?");
        q.addBindValue(valor);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    static void Teclear(TEntrada* c, const QString& texto) {
        c->Logica().Entrar();
        c->Logica().EdicionCambiada(texto);
        c->Logica().Salir();
    }
    static void Marcar(TFIMP01& w, const QString& casilla, bool marcada) {
        w.Campo(casilla)->Logica().PulsarCheck(marcada);
    }
    static QString Marca(TFIMP01& w, const QString& casilla) { return w.Campo(casilla)->Text(); }

    // Types company 1 with its fiscal data, address, representative,
    // account and obligations.
    void Rellenar(TFIMP01& w, const QString& iban) {
        Teclear(w.Campo("Codigo"), "1");
        ASSERT_TRUE(w.Barra1->Logica().Insertar);
        const char* const tecleo[][2] = {
            {"NIF", "B12345674"},        {"Nombre", "ALFA ASESORES, S.L."}, {"Comercial", "ALFA"},
            {"TipodeVia", "CL"},         {"Domicilio", "MAYOR"},            {"NumeroVia", "5"},
            {"PisoVia", "3"},            {"Postal", "28013"},               {"Poblacion", "MADRID"},
            {"Provincia", "MADRID"},     {"PersonaContacto", "ANA RUIZ"},   {"TelefonoContacto", "600000000"},
            {"NIFRepresentante", "12345678Z"},
        };
        for (const auto& t : tecleo)
            Teclear(w.Campo(t[0]), QString::fromUtf8(t[1]));
        w.CCC->Logica().Entrar();
        w.CCC->Logica().EdicionCambiada(iban);
        w.CCC->Logica().Salir();
        w.Memoria->setPlainText("Cliente desde 2019");
        Marcar(w, "Trimestre1", true); // 111 -> 190
        Marcar(w, "Trimestre7", true); // 303 -> 390
        Marcar(w, "Ano4", true);       // 347
    }

    void TearDown() override {
        TFormularioConsulta::Guion = nullptr;
        TPruebaEmpresas<M>::TearDown();
    }

    platform::DialogosGuion dialogos;
    QTemporaryDir raiz;
    QString tablaRegistro_;
};
TYPED_TEST_SUITE(VentanaEmpresas, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaEmpresas, RegistrarLeerYBorrarUnaEmpresa) {
    {
        TFIMP01 w;
        w.show();
        ASSERT_NO_FATAL_FAILURE(this->Rellenar(w, "21000418450200051332"));
        EXPECT_EQ(this->Marca(w, "Ano3"), "*");
        EXPECT_EQ(this->Marca(w, "Ano6"), "*");
        w.Cuaderno->setCurrentIndex(1);
        GuardarCaptura(&w, "empresas_datos");
        ASSERT_TRUE(w.Barra1->Logica().GrabacionRegistro()) << this->dialogos.avisos().join('/').toStdString();
    }
    EXPECT_EQ(this->Empresa(1, "OBLTRI").toString(), "*-----*---------------------------");
    EXPECT_EQ(this->Empresa(1, "OBLANU").toString(), "--**-*----------------------------");
    EXPECT_EQ(this->Empresa(1, "NOM").toString(), "ALFA ASESORES, S.L."); // an entity: the whole name
    EXPECT_EQ(this->Empresa(1, "PERFIS").toString(), "");
    EXPECT_EQ(this->Empresa(1, "NIFREP").toString(), "12345678Z");
    EXPECT_EQ(this->Empresa(1, "CCC").toString(), "21000418450200051332");
    EXPECT_EQ(this->Empresa(1, "OBS").toString(), "Cliente desde 2019");
    EXPECT_EQ(this->Empresa(1, "M390").toString(), "*");
    // The family register follows the save.
    EXPECT_EQ(this->Registro("B12345674", "NOM").toString(), "ALFA ASESORES, S.L.");
    EXPECT_EQ(this->Registro("B12345674", "CODIMP").toInt(), 1);
    EXPECT_EQ(this->Registro("B12345674", "BDIMP").toString(), "001");
    EXPECT_EQ(this->Registro("B12345674", "DIR").toString(), "CL MAYOR, 5 3");
    // The current company reads the table again and sees the representative.
    ASSERT_TRUE(CargarEmpresaActual(1));
    EXPECT_EQ(DatosEmpresaActual().NIFRepresentante, "12345678Z");
    EXPECT_EQ(DatosEmpresaActual().Nombre, "ALFA ASESORES, S.L.");

    // Read again in a new window: the boxes, the account and the notes.
    TFIMP01 w;
    w.show();
    this->Teclear(w.Campo("Codigo"), "1");
    ASSERT_FALSE(w.Barra1->Logica().Insertar);
    for (const char* c : {"Trimestre1", "Trimestre7", "Ano3", "Ano4", "Ano6"})
        EXPECT_EQ(this->Marca(w, c), "*") << c;
    for (const char* c : {"Trimestre2", "Trimestre13", "Ano1", "Ano9"})
        EXPECT_EQ(this->Marca(w, c), "") << c;
    EXPECT_EQ(w.CCC->Logica().Valor().toString(), "21000418450200051332");
    EXPECT_EQ(w.Memoria->toPlainText(), "Cliente desde 2019");
    EXPECT_EQ(w.Campo("NIFRepresentante")->Text(), "12345678Z");

    // Saving it again changes the name in the register and in the cache.
    this->Teclear(w.Campo("Nombre"), "ALFA CONSULTORES, S.L.");
    ASSERT_TRUE(w.Barra1->Logica().GrabacionRegistro());
    EXPECT_EQ(this->Registro("B12345674", "NOM").toString(), "ALFA CONSULTORES, S.L.");
    ASSERT_TRUE(CargarEmpresaActual(1));
    EXPECT_EQ(DatosEmpresaActual().Nombre, "ALFA CONSULTORES, S.L.");

    // Delete: the company goes, the register row stays without this
    // program's code, the current company is emptied.
    this->Teclear(w.Campo("Codigo"), "1");
    ASSERT_TRUE(w.Barra1->Logica().BorradoRegistro(false));
    EXPECT_FALSE(this->Empresa(1, "COD").isValid());
    EXPECT_EQ(this->Registro("B12345674", "NOM").toString(), "ALFA CONSULTORES, S.L.");
    EXPECT_EQ(this->Registro("B12345674", "CODIMP").toInt(), 0);
    EXPECT_EQ(this->Registro("B12345674", "BDIMP").toString(), "");
    EXPECT_EQ(DatosEmpresaActual().Empresa, 0);
}

// Two windows read company 1; the first changes the fiscal name and saves,
// the second changes only the telephone and saves: it is told, nothing of
// the first is lost, and once it reads the company again its telephone
// goes in beside the new name.
TYPED_TEST(VentanaEmpresas, DosVentanasSobreLaMismaEmpresaNoSePisan) {
    {
        TFIMP01 w;
        ASSERT_NO_FATAL_FAILURE(this->Rellenar(w, "21000418450200051332"));
        ASSERT_TRUE(w.Barra1->Logica().GrabacionRegistro());
    }
    TFIMP01 primera, segunda;
    primera.show();
    segunda.show();
    this->Teclear(primera.Campo("Codigo"), "1");
    this->Teclear(segunda.Campo("Codigo"), "1");
    ASSERT_FALSE(segunda.Barra1->Logica().Insertar);
    this->Teclear(primera.Campo("Nombre"), "ALFA CONSULTORES, S.L.");
    ASSERT_TRUE(primera.Barra1->Logica().GrabacionRegistro());
    this->Teclear(segunda.Campo("Telefono"), "915551234");
    this->dialogos.limpiar();
    this->dialogos.responder({false, true}); // not over it; read it again
    EXPECT_FALSE(segunda.Barra1->Logica().GrabacionRegistro());
    EXPECT_EQ(this->dialogos.preguntas().size(), 2);
    EXPECT_EQ(this->Empresa(1, "NOM").toString(), "ALFA CONSULTORES, S.L.");
    EXPECT_EQ(this->Empresa(1, "TEL").toString(), "");
    EXPECT_EQ(segunda.Campo("Nombre")->Text(), "ALFA CONSULTORES, S.L.");
    this->Teclear(segunda.Campo("Telefono"), "915551234");
    this->dialogos.limpiar();
    ASSERT_TRUE(segunda.Barra1->Logica().GrabacionRegistro());
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty());
    EXPECT_EQ(this->Empresa(1, "NOM").toString(), "ALFA CONSULTORES, S.L.");
    EXPECT_EQ(this->Empresa(1, "TEL").toString(), "915551234");
}

// The type a user picks in "Tipo de empresa" is stored as the returns read
// it and reaches the family register as the type of the same name; a
// company ("Sociedad") leaves the register's own type as it was.
TYPED_TEST(VentanaEmpresas, TipoDeEmpresaElegidoConElRaton) {
    TAplicacion& a = this->entorno.app();
    a.FAplicacion = "QBXIMP";
    a.OpcionesdeCombos();
    struct Caso {
        const char* texto;
        int tipo, registro;
        bool sociedad;
    } casos[] = {
        {"Persona Física", 1, 5, false},       {"Comunidad de Bienes", 3, 4, false},
        {"Sociedad Civil", 4, 6, false},       {"Comunidad de Propietarios", 5, 7, false},
        {"Sociedad", 2, 7, true},
    };
    TFIMP01 w;
    w.show();
    ASSERT_NO_FATAL_FAILURE(this->Rellenar(w, "21000418450200051332"));
    QComboBox* combo = w.Campo("TipoEmpresa")->ComboBox();
    for (int i = 0; i < w.Cuaderno->count(); ++i)
        if (w.Cuaderno->widget(i)->isAncestorOf(combo))
            w.Cuaderno->setCurrentIndex(i);
    ASSERT_TRUE(combo->isVisible());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // The click enters the field (its list is filled) and opens the list.
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView* vista = combo->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return vista->isVisible(); }, 2000));
        const int fila = combo->findText(QString::fromUtf8(c.texto));
        ASSERT_GE(fila, 0);
        // A release right after the list opened is taken for the opening
        // click's own: the user's pick comes a moment later.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QRect r = vista->visualRect(vista->model()->index(fila, 0));
        QTest::mouseMove(vista->viewport(), r.center());
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vista->isVisible(); }, 2000));
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.texto));
        ASSERT_TRUE(w.Barra1->Logica().GrabacionRegistro()) << this->dialogos.avisos().join('/').toStdString();
        EXPECT_EQ(this->Empresa(1, "TIPEMP").toInt(), c.tipo);
        EXPECT_EQ(this->Registro("B12345674", "TIPEMP").toInt(), c.registro);
        ASSERT_TRUE(CargarEmpresaActual(1));
        EXPECT_EQ(DatosEmpresaActual().EsSociedad, c.sociedad);
        this->Teclear(w.Campo("Codigo"), "1"); // read again, as the user does to go on
    }
}

TYPED_TEST(VentanaEmpresas, UnIbanExtranjeroSeGuardaComoSeTeclea) {
    {
        TFIMP01 w;
        w.show();
        ASSERT_NO_FATAL_FAILURE(this->Rellenar(w, "DK5000400440116243"));
        EXPECT_EQ(w.CCC->Logica().TextoSalida(), "IBAN de Dinamarca");
        ASSERT_TRUE(w.Barra1->Logica().GrabacionRegistro());
    }
    EXPECT_EQ(this->Empresa(1, "CCC").toString(), "DK5000400440116243");
    TFIMP01 w;
    w.show();
    this->Teclear(w.Campo("Codigo"), "1");
    EXPECT_EQ(w.CCC->Logica().Valor().toString(), "DK5000400440116243");
    EXPECT_EQ(this->Registro("B12345674", "CCC").toString(), "DK5000400440116243");
}

TYPED_TEST(VentanaEmpresas, UnIbanEspanolErroneoSeAvisa) {
    TFIMP01 w;
    w.show();
    this->Teclear(w.Campo("Codigo"), "1");
    w.CCC->Logica().Entrar();
    w.CCC->Logica().EdicionCambiada("ES912100041845020005133");
    w.CCC->Logica().Salir();
    EXPECT_EQ(this->dialogos.avisos(), QStringList{"Formato de IBAN incorrecto (24 caracteres)"});
    EXPECT_EQ(w.CCC->Logica().Valor().toString(), "");
}

TYPED_TEST(VentanaEmpresas, CasillasEnlazadasYCadenaCorta) {
    // A company of the data conversion: 14 characters of OBLTRI.
    this->Alta(2, {"NIF", "COMPLE", "OBLTRI", "OBLANU"}, {"A12345674", "BETA SA", "----------*---", "*"});
    TFIMP01 w;
    w.show();
    this->Teclear(w.Campo("Codigo"), "2");
    ASSERT_FALSE(w.Barra1->Logica().Insertar);
    EXPECT_EQ(this->Marca(w, "Trimestre11"), "*");
    EXPECT_EQ(this->Marca(w, "Ano1"), "*");
    EXPECT_EQ(this->Marca(w, "Trimestre12"), "");
    this->Marcar(w, "Trimestre11", true);
    this->Marcar(w, "Trimestre11", false); // 370 off: 371 and 390 off
    EXPECT_EQ(this->Marca(w, "Trimestre12"), "");
    EXPECT_EQ(this->Marca(w, "Ano6"), "");
    this->Marcar(w, "Trimestre11", true);
    EXPECT_EQ(this->Marca(w, "Trimestre12"), "*");
    EXPECT_EQ(this->Marca(w, "Ano6"), "*");
    // 308 ticks 308 alone: 390 stays as it is, and so does the hidden 311.
    this->Marcar(w, "Trimestre13", true);
    EXPECT_EQ(this->Marca(w, "Ano6"), "*");
    EXPECT_EQ(this->Marca(w, "Trimestre9"), "");
}

// Ticking 308 with the mouse ticks 308 alone: the company stays due to the
// 390 and in its annual control. The choice to carry a negative fourth
// quarter forward is ticked the same way and reaches the returns.
TYPED_TEST(VentanaEmpresas, El308SoloMarcaEl308YLaCompensacionDelCuartoTrimestreSeGuarda) {
    this->Alta(2, {"NIF", "COMPLE", "OBLTRI", "OBLANU"},
               {"A12345674", "BETA SA", "------*---------------------------",
                "-----*----------------------------"});
    TFIMP01 w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    this->Teclear(w.Campo("Codigo"), "2");
    ASSERT_FALSE(w.Barra1->Logica().Insertar);
    auto pulsar = [&w](const char* nombre) {
        TEntrada* c = w.Campo(nombre);
        for (QTabWidget* t : w.findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                if (t->widget(i)->isAncestorOf(c))
                    t->setCurrentIndex(i);
        QApplication::processEvents();
        QCheckBox* caja = c->CheckBox();
        ASSERT_TRUE(caja && caja->isVisible()) << nombre;
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->height() / 2, caja->height() / 2));
        QApplication::processEvents();
    };
    ASSERT_NO_FATAL_FAILURE(pulsar("Trimestre13"));
    EXPECT_EQ(this->Marca(w, "Trimestre13"), "*");
    EXPECT_EQ(this->Marca(w, "Ano6"), "*");
    ASSERT_NO_FATAL_FAILURE(pulsar("Compensar4T"));
    EXPECT_EQ(this->Marca(w, "Compensar4T"), "*");
    GuardarCaptura(&w, "empresas_308_compensar");
    ASSERT_TRUE(w.Barra1->Logica().GrabacionRegistro())
        << this->dialogos.avisos().join('/').toStdString();
    EXPECT_EQ(this->Empresa(2, "OBLTRI").toString(), "------*-----*---------------------");
    EXPECT_EQ(this->Empresa(2, "OBLANU").toString(), "-----*----------------------------");
    EXPECT_EQ(this->Empresa(2, "COMP4T").toString(), "*");
    ASSERT_TRUE(CargarEmpresaActual(2));
    EXPECT_TRUE(DatosEmpresaActual().Compensar4T);
}

TYPED_TEST(VentanaEmpresas, NombreDePersonaFisica) {
    TFIMP01 w;
    w.show();
    this->Teclear(w.Campo("Codigo"), "3");
    this->Teclear(w.Campo("NIF"), "12345678Z");
    this->Teclear(w.Campo("Nombre"), "GARCIA LOPEZ, ANA");
    // The postal code brings its place from the common postal-code file;
    // a place typed for a new code is kept there.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(45005, {41001}, {"NOM", "MUN"}, {"SEVILLA", 91}));
    this->Teclear(w.Campo("Postal"), "41001");
    EXPECT_EQ(w.Campo("Poblacion")->Text(), "SEVILLA");
    this->Teclear(w.Campo("Postal"), "41960");
    this->Teclear(w.Campo("Poblacion"), "GINES");
    ASSERT_TRUE(BuscarClave1(45005, 41960));
    EXPECT_EQ(LeerCampo(45005, "NOM").toString(), "GINES");
    EXPECT_EQ(w.Campo("Apellidos")->Text(), "GARCIA LOPEZ");
    EXPECT_EQ(w.Campo("NombreSolo")->Text(), "ANA");
    this->Teclear(w.Campo("Nombre"), "GARCIA LOPEZ ANA");
    EXPECT_EQ(this->dialogos.avisos(), QStringList{"Formato de nombre incorrecto|El formato debe ser <Apellidos, Nombre>"});
    EXPECT_EQ(w.Campo("Nombre")->Text(), "");
    EXPECT_EQ(w.Campo("Apellidos")->Text(), "");
}

TYPED_TEST(VentanaEmpresas, ImpresoConDomiciliacion) {
    TFIMP01 w;
    w.show();
    this->Teclear(w.Campo("Codigo"), "4");
    w.Campo("ModalidadPago")->SetValor(3);
    w.Campo("TipoPresentacion")->SetValor(1);
    w.ComprobarModalidadPago();
    EXPECT_EQ(w.Campo("ModalidadPago")->Valor().toInt(), 0);
    EXPECT_EQ(this->dialogos.avisos().size(), 1);
}

// The same choice made with the mouse in the two lists, in either order:
// each list's exit checks it, shows the notice and empties the payment.
TYPED_TEST(VentanaEmpresas, ImpresoConDomiciliacionElegidosConElRaton) {
    TAplicacion& a = this->entorno.app();
    const char* const pagos[] = {"Efectivo", "Adeudo en cuenta", "Domiciliación"};
    for (int i = 0; i < 3; ++i)
        a.Opciones[20 * 24 + 1 + i] = QString::fromUtf8(pagos[i]);
    for (const bool pagoPrimero : {true, false}) {
        SCOPED_TRACE(pagoPrimero ? "pago primero" : "presentación primero");
        this->dialogos.limpiar();
        TFIMP01 w;
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        this->Teclear(w.Campo("Codigo"), "4");
        TEntrada* pago = w.Campo("ModalidadPago");
        TEntrada* presentacion = w.Campo("TipoPresentacion");
        for (QTabWidget* t : w.findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                if (t->widget(i)->isAncestorOf(pago))
                    t->setCurrentIndex(i);
        QApplication::processEvents();
        ASSERT_TRUE(pago->ComboBox()->isVisible());
        if (pagoPrimero) {
            ASSERT_TRUE(ElegirConRaton(pago->ComboBox(), 3));
            EXPECT_EQ(pago->Valor().toInt(), 3);
            ASSERT_TRUE(ElegirConRaton(presentacion->ComboBox(), 1));
        } else {
            ASSERT_TRUE(ElegirConRaton(presentacion->ComboBox(), 1));
            ASSERT_TRUE(ElegirConRaton(pago->ComboBox(), 3));
        }
        QApplication::processEvents();
        EXPECT_EQ(presentacion->Valor().toInt(), 1);
        EXPECT_EQ(pago->Valor().toInt(), 0);
        EXPECT_EQ(this->dialogos.avisos(),
                  QStringList{QString::fromUtf8("No está permitida la domiciliación en la presentación en impreso")});
    }
}

TYPED_TEST(VentanaEmpresas, UnNIFDelRegistroOfreceSusDatos) {
    TEmpresaGeneral g;
    g.NIF = "A12345674";
    g.Nombre = "GAMMA SL";
    g.Poblacion = "SEVILLA";
    g.TipoEmpresa = 8;
    g.TipoActividad = 2;
    g.CCC = "DK5000400440116243";
    ASSERT_TRUE(GrabarEmpresaGeneral(g));
    TFIMP01 w;
    w.show();
    this->Teclear(w.Campo("Codigo"), "5");
    this->dialogos.responder({true});
    this->Teclear(w.Campo("NIF"), "A12345674");
    ASSERT_EQ(this->dialogos.preguntas().size(), 1) << this->dialogos.preguntas().join('/').toStdString();
    EXPECT_EQ(w.Campo("Nombre")->Text(), "GAMMA SL");
    EXPECT_EQ(w.Campo("Poblacion")->Text(), "SEVILLA");
    EXPECT_EQ(w.Campo("TipoEmpresa")->Valor().toInt(), 2);
    EXPECT_EQ(w.CCC->Logica().Valor().toString(), "DK5000400440116243");
    // The heading list follows the activity type taken.
    EXPECT_EQ(w.Campo("TipoActividad")->Valor().toInt(), 2);
    ASSERT_EQ(w.Epigrafe->Logica().SQLGrid.size(), 1);
    EXPECT_EQ(w.Epigrafe->Logica().SQLGrid[0].valor.toInt(), 2);
}

// The NIF lookup button lists the family register while a new company is
// typed (more than one program, a register): the NIF chosen is taken as if
// typed, so the register's data are offered. F12 in the NIF opens it too;
// a stored company, or a family of one program, has no button.
TYPED_TEST(VentanaEmpresas, ElBotonDelNIFBuscaEnElRegistro) {
    for (const auto& [nif, nombre] : {std::pair{"A12345674", "GAMMA SL"}, std::pair{"B12345674", "BETA SA"}}) {
        TEmpresaGeneral g;
        g.NIF = nif;
        g.Nombre = nombre;
        g.Poblacion = "SEVILLA";
        ASSERT_TRUE(GrabarEmpresaGeneral(g));
    }
    TFIMP01 w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    this->Teclear(w.Campo("Codigo"), "5");
    ASSERT_TRUE(w.Barra1->Logica().Insertar);
    ASSERT_TRUE(w.BotonNIF->isVisible());
    EXPECT_EQ(w.BotonNIF->focusPolicy(), Qt::NoFocus);
    GuardarCaptura(&w, "empresas_boton_nif");

    // F12 in the NIF, closed with Esc: nothing taken.
    TFormularioConsulta::Guion = [](TVentanaConsulta& v) { v.Tecla(Qt::Key_Escape, {}); };
    QTest::keyClick(w.Campo("NIF")->Edicion, Qt::Key_F12);
    EXPECT_EQ(w.Campo("NIF")->Text(), "");
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty());

    QStringList listados, titulos;
    TFormularioConsulta::Guion = [&](TVentanaConsulta& v) {
        QAbstractItemModel* m = v.TablaDatos->model();
        for (int f = 0; f < m->rowCount(); ++f)
            listados << m->index(f, 0).data().toString() + "|" + m->index(f, 1).data().toString();
        for (int col = 0; col < m->columnCount(); ++col)
            if (!v.TablaDatos->isColumnHidden(col))
                titulos << m->headerData(col, Qt::Horizontal).toString();
        v.Tecla(0, "A"); // the incremental search on the NIF
        v.Tecla(Qt::Key_Return, {});
    };
    this->dialogos.responder({true});
    QTest::mouseClick(w.BotonNIF, Qt::LeftButton);
    EXPECT_EQ(listados, (QStringList{"A12345674|GAMMA SL", "B12345674|BETA SA"}));
    EXPECT_EQ(titulos, (QStringList{"N.I.F.", "Nombre", "Nombre comercial"}));
    EXPECT_EQ(w.Campo("NIF")->Text(), "A12345674");
    ASSERT_EQ(this->dialogos.preguntas().size(), 1) << this->dialogos.preguntas().join('/').toStdString();
    EXPECT_EQ(w.Campo("Nombre")->Text(), "GAMMA SL");
    EXPECT_EQ(w.Campo("Poblacion")->Text(), "SEVILLA");

    // Saved, the company is read back: no button.
    ASSERT_TRUE(w.Barra1->Logica().GrabacionRegistro()) << this->dialogos.avisos().join('/').toStdString();
    this->Teclear(w.Campo("Codigo"), "5");
    ASSERT_FALSE(w.Barra1->Logica().Insertar);
    EXPECT_FALSE(w.BotonNIF->isVisible());
    // One program of the family: no button for a new company either.
    this->entorno.app().NumeroProgramas = 1;
    this->Teclear(w.Campo("Codigo"), "6");
    ASSERT_TRUE(w.Barra1->Logica().Insertar);
    EXPECT_FALSE(w.BotonNIF->isVisible());
}

// The pages' tabs are a strip of pictures: the active page's light one and
// the grey ones of the others, in page order; a click on a grey one shows
// its page, and a hidden page has neither.
TYPED_TEST(VentanaEmpresas, LaTiraDePestanas) {
    TFIMP01 w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.Cuaderno->tabBar()->isVisible());
    auto pestana = [&](int n, const char* estado) {
        return w.findChild<QLabel*>(QStringLiteral("Pestana%1%2").arg(n).arg(estado));
    };
    // The pictures shown, left to right.
    auto vistas = [&] {
        QList<QLabel*> l;
        for (int n = 0; n < 3; ++n)
            for (const char* e : {"ON", "OFF"})
                if (QLabel* p = pestana(n, e); p && p->isVisible())
                    l << p;
        std::sort(l.begin(), l.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        QStringList nombres;
        for (QLabel* p : l)
            nombres << p->objectName();
        return nombres;
    };
    const int actual = w.Cuaderno->currentIndex();
    QStringList esperadas;
    for (int n = 0; n < 3; ++n)
        esperadas << QStringLiteral("Pestana%1%2").arg(n).arg(n == actual ? "ON" : "OFF");
    EXPECT_EQ(vistas(), esperadas);
    GuardarCaptura(&w, "empresas_pestanas");

    const int otra = actual == 2 ? 0 : 2;
    QTest::mouseClick(pestana(otra, "OFF"), Qt::LeftButton);
    EXPECT_EQ(w.Cuaderno->currentIndex(), otra);
    esperadas.clear();
    for (int n = 0; n < 3; ++n)
        esperadas << QStringLiteral("Pestana%1%2").arg(n).arg(n == otra ? "ON" : "OFF");
    EXPECT_EQ(vistas(), esperadas);
    // A click on the active page's picture changes nothing.
    QTest::mouseClick(pestana(otra, "ON"), Qt::LeftButton);
    EXPECT_EQ(w.Cuaderno->currentIndex(), otra);

    w.Cuaderno->setTabVisible(1, false);
    w.ActualizarPestanas();
    EXPECT_FALSE(pestana(1, "ON")->isVisible());
    EXPECT_FALSE(pestana(1, "OFF")->isVisible());
    EXPECT_EQ(vistas().size(), 2);
}

TYPED_TEST(VentanaEmpresas, CodigosConSusConsultasDeReferencia) {
    const QString carpeta = this->raiz.path() + "/raiz/QBXUTIL/FICHEROS/";
    pruebas::EscribirCp1252(carpeta + "FICN011.TXT", "28600,MADRID - ARGANZUELA\r\n");
    QStringList epigrafe(56);
    epigrafe[0] = "2";
    epigrafe[1] = "731";
    epigrafe[2] = "ABOGADOS";
    pruebas::EscribirCp1252(carpeta + "FICN012.TXT", epigrafe.join(platform::kSeparador) + "\r\n");
    {
        TFIMP01 w;
        w.show();
        ASSERT_NO_FATAL_FAILURE(this->Rellenar(w, "21000418450200051332"));
        EXPECT_EQ(w.TipodeVia->Salida->text(), "Calle");
        // Hostile codes are unknown codes: refused, the field emptied.
        this->Teclear(w.Campo("TipodeVia"), "'\"");
        EXPECT_EQ(w.Campo("TipodeVia")->Text(), "");
        this->Teclear(w.Campo("TipodeVia"), "cl");
        TEntrada* tipo = w.Campo("TipoActividad");
        tipo->Logica().Entrar();
        tipo->Logica().ElegirEnCombo(2); // Profesional
        tipo->Logica().Salir();
        this->Teclear(w.Campo("Epigrafe"), "' OR 1");
        EXPECT_EQ(w.Campo("Epigrafe")->Text(), "");
        EXPECT_EQ(this->dialogos.avisos(), (QStringList{QString::fromUtf8("Tipo de Vía inexistente"),
                                                        QString::fromUtf8("Epígrafe inexistente")}));
        // F12 in the heading opens its lookup (the bar leaves the key to the
        // field); the heading chosen names the activity.
        QStringList listados;
        TFormularioConsulta::Guion = [&listados](TVentanaConsulta& v) {
            for (int f = 0; f < v.TablaDatos->model()->rowCount(); ++f)
                listados << v.TablaDatos->model()->index(f, 0).data().toString();
            GuardarCaptura(&v, "empresas_epigrafes");
            v.Tecla(Qt::Key_Return, {});
        };
        QTest::keyClick(w.Epigrafe->Entrada->Edicion, Qt::Key_F12);
        EXPECT_EQ(listados, QStringList{"731"});
        EXPECT_EQ(w.Campo("Epigrafe")->Text(), "731");
        EXPECT_EQ(w.Campo("Actividad")->Text(), "ABOGADOS");
        this->Teclear(w.Campo("CodigoAdministracion"), "28600");
        EXPECT_EQ(w.CodigoAdministracion->Salida->text(), "MADRID - ARGANZUELA");
        w.Cuaderno->setCurrentIndex(1);
        GuardarCaptura(&w, "empresas_consultas");
        ASSERT_TRUE(w.Barra1->Logica().GrabacionRegistro()) << this->dialogos.avisos().join('/').toStdString();
    }
    EXPECT_EQ(this->entorno.Contar("001001"), 1);
    EXPECT_EQ(this->Empresa(1, "VIA").toString(), "CL");
    EXPECT_EQ(this->Empresa(1, "TIPACT").toInt(), 2);
    EXPECT_EQ(this->Empresa(1, "EPI").toString(), "731");
    EXPECT_EQ(this->Empresa(1, "ACT").toString(), "ABOGADOS");
    EXPECT_EQ(this->Empresa(1, "CODADM").toInt(), 28600);
    EXPECT_EQ(this->Registro("B12345674", "TIPVIA").toString(), "CL");

    // Read again: the descriptions, and the heading list of the company's type.
    TFIMP01 w;
    w.show();
    this->Teclear(w.Campo("Codigo"), "1");
    ASSERT_FALSE(w.Barra1->Logica().Insertar);
    EXPECT_EQ(w.TipodeVia->Salida->text(), "Calle");
    EXPECT_EQ(w.CodigoAdministracion->Salida->text(), "MADRID - ARGANZUELA");
    EXPECT_EQ(w.Campo("CodigoAdministracion")->Text(), "28600");
    ASSERT_EQ(w.Epigrafe->Logica().SQLGrid.size(), 1);
    EXPECT_EQ(w.Epigrafe->Logica().SQLGrid[0].valor.toInt(), 2);
}

// In hosted mode the activity headings come from the reference-data
// service: the window reads them as it opens, while the user is told, and a
// heading typed then is found among them.
TYPED_TEST(VentanaEmpresas, EnModoRemotoLosEpigrafesSeCarganAlAbrir) {
    struct Fuente : TFuenteRemota {
        QList<int> pedidas;
        QByteArray Catalogo(const TAplicacion&, TCatalogoRemoto) override {
            throw std::runtime_error("sin catálogos");
        }
        QList<TFilaRemota> Referencia(const TAplicacion&, int numero) override {
            pedidas << numero;
            if (numero != 918)
                throw std::runtime_error("no servido");
            return {TFilaRemota{{"TIPACT", "2"}, {"EPI", "731"}, {"NOM", "ABOGADOS"}}};
        }
    } fuente;
    struct Remoto {
        Remoto(TAplicacion& a, TFuenteRemota* f) : app(a) {
            InstalarFuenteRemota(f);
            app.VersionRemota = true;
        }
        ~Remoto() {
            app.VersionRemota = false;
            InstalarFuenteRemota(nullptr);
        }
        TAplicacion& app;
    } remoto(this->entorno.app(), &fuente);

    TFIMP01 w;
    QStringList proceso;
    for (const platform::DialogosGuion::Llamada& l : this->dialogos.llamadas())
        if (l.tipo == "proceso" || l.tipo == "cerrar")
            proceso << l.tipo + "|" + l.linea1;
    EXPECT_EQ(proceso, (QStringList{"proceso|Cargando fichero de actividades", "cerrar|"}));
    EXPECT_EQ(fuente.pedidas, QList<int>{918});
    w.show();
    this->Teclear(w.Campo("Codigo"), "1");
    TEntrada* tipo = w.Campo("TipoActividad");
    tipo->Logica().Entrar();
    tipo->Logica().ElegirEnCombo(2); // Profesional
    tipo->Logica().Salir();
    this->Teclear(w.Campo("Epigrafe"), "731");
    EXPECT_EQ(w.Campo("Actividad")->Text(), "ABOGADOS");
    EXPECT_EQ(fuente.pedidas, QList<int>{918}); // read once
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('/').toStdString();
}

// The province a postal code gives is put in the field's upper case.
TYPED_TEST(VentanaEmpresas, LaProvinciaDelCodigoPostalVaEnMayusculas) {
    TFIMP01 w;
    w.show();
    this->Teclear(w.Campo("Codigo"), "1");
    this->Teclear(w.Campo("Postal"), "28013");
    const QString provincia = w.Campo("Provincia")->Text();
    ASSERT_FALSE(provincia.isEmpty());
    EXPECT_EQ(provincia, provincia.toUpper());
    EXPECT_EQ(w.Campo("Poblacion")->Text(), w.Campo("Poblacion")->Text().toUpper());
}

// The list's titles are read whole: no column is narrower than its title
// ("Código" is not cut to "Có…").
TYPED_TEST(VentanaEmpresas, LosTitulosDeLaListaSeLeenEnteros) {
    TFIMP01 w;
    w.show();
    QApplication::processEvents();
    const QHeaderView* cabecera = w.Tabla1->horizontalHeader();
    ASSERT_GE(cabecera->count(), 5);
    for (int c = 0; c < cabecera->count(); ++c)
        EXPECT_GE(cabecera->sectionSize(c), cabecera->sectionSizeHint(c))
            << w.Tabla1->model()->headerData(c, Qt::Horizontal).toString().toStdString();
}

// A company's life with its stored rows: its returns and agenda notes go
// with it or it stays, and a new company never gets them; another
// workstation's change of the company is asked about before a delete.
template <typename M> class VidaEmpresa : public VentanaEmpresas<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(VentanaEmpresas<M>::SetUp());
        for (const auto& [n, descripcion] : {std::pair{200, "Modelo 111"}, std::pair{144, "Agenda"}}) {
            Catalogo().AnadirFichero(n, false, descripcion);
            for (const TFilaCampo& c : CrearTemporalCampos(LineasCatalogoCampos(), n))
                ASSERT_TRUE(Catalogo().AnadirCampo(n, c.CAM, c.TIP, LongitudDeTipo(c.TIP, c.LON), c.esClave(), c.NOM));
            ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), Catalogo(), n));
        }
        for (int cod : {1, 2, 3})
            ASSERT_NO_FATAL_FAILURE(this->Alta(cod, {"COMPLE", "NOM"}, {"EMPRESA " + QString::number(cod),
                                                                      "EMPRESA " + QString::number(cod)}));
    }

    // A second program on the same database (companies/tests/puesto).
    void OtroPuesto(const QStringList& orden) {
        const QString base = M::tipo == 12 ? this->entorno.firebird().ruta : this->entorno.ruta("001.sqlite");
        QProcess p;
        p.start(QBX_PUESTO, QStringList{QString::number(M::tipo), base} + orden);
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    int Filas(const QString& tabla, int emp) {
        QSqlQuery q(this->entorno.db());
        q.prepare("SELECT COUNT(*) FROM \"" + tabla + "\" WHERE \"EMP\" = ?");
        q.addBindValue(emp);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toInt() : -1;
    }

    // The delete button of the window's bar, clicked.
    static void PulsarBorrar(TFIMP01& w) {
        QToolButton* b = w.Barra1->Iconos[2];
        ASSERT_TRUE(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The grid's fiscal names, in its order.
    static QStringList NombresGrid(TFIMP01& w) {
        QStringList r;
        QAbstractItemModel* m = w.Tabla1->model();
        while (m->canFetchMore({}))
            m->fetchMore({});
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->data(m->index(i, 1)).toString();
        return r;
    }
};
TYPED_TEST_SUITE(VidaEmpresa, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VidaEmpresa, BorrarUnaEmpresaConDatosPreguntaYSeLosLleva) {
    // Company 3 has filed its 111 (from another workstation) and has a note.
    ASSERT_NO_FATAL_FAILURE(this->OtroPuesto({"modelo111", "3", "2025"}));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(144, {1}, {"TIT", "EMP"}, {"LLAMAR", 3}));
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(144, {2}, {"TIT", "EMP"}, {"OTRA", 2}));
    TFIMP01 w;
    w.show();
    this->Teclear(w.Campo("Codigo"), "3");
    ASSERT_FALSE(w.Barra1->Logica().Insertar);

    // "Sí" to the delete, "No" to taking its data along: nothing goes.
    this->dialogos.limpiar();
    this->dialogos.responder({true, false});
    ASSERT_NO_FATAL_FAILURE(this->PulsarBorrar(w));
    const QStringList preguntas = this->dialogos.preguntas();
    ASSERT_EQ(preguntas.size(), 2) << preguntas.join('/').toStdString();
    EXPECT_EQ(preguntas[1], QString::fromUtf8("La empresa tiene datos grabados: Agenda (1), Modelo 111 (1)|"
                                              "Confirme si desea borrar la empresa junto con todos ellos"));
    EXPECT_TRUE(this->Empresa(3, "COD").isValid());
    EXPECT_EQ(this->Filas("001200", 3), 1);
    EXPECT_EQ(this->Filas("001144", 3), 1);

    // "Sí" to both: the company goes with its return and its note; the
    // other company's note stays.
    this->Teclear(w.Campo("Codigo"), "3");
    this->dialogos.limpiar();
    this->dialogos.responder({true, true});
    ASSERT_NO_FATAL_FAILURE(this->PulsarBorrar(w));
    EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('/').toStdString();
    EXPECT_FALSE(this->Empresa(3, "COD").isValid());
    EXPECT_EQ(this->Filas("001200", 3), 0);
    EXPECT_EQ(this->Filas("001144", 3), 0);
    EXPECT_EQ(this->Filas("001144", 2), 1);

    // A new company gets code 3 again: it starts with nothing.
    this->dialogos.limpiar();
    w.Barra1->Logica().NuevoMaestro(true);
    EXPECT_EQ(w.Campo("Codigo")->Text(), "3");
}

// A user who may not delete returns of the 111 cannot delete a company that
// has one: the delete is refused with the reason, nothing goes.
TYPED_TEST(VidaEmpresa, SinDerechoABorrarSusDatosLaEmpresaNoSeBorra) {
    AnadirFicherosDerechos(Catalogo());
    for (int n : {45002, 45013})
        ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), Catalogo(), n, "QBX"));
    TAplicacion& a = this->entorno.app();
    a.FAplicacion = "QBXIMP";
    a.NumeroUsuario = 5;
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(45013, {5, "QBXIMP", 200}, {"GRA", "BOR"}, {"", "*"}));
    ASSERT_NO_FATAL_FAILURE(this->OtroPuesto({"modelo111", "3", "2025"}));
    TFIMP01 w;
    w.show();
    this->Teclear(w.Campo("Codigo"), "3");
    this->dialogos.limpiar();
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(this->PulsarBorrar(w));
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8("No se puede borrar la empresa: no tiene autorización para borrar sus "
                                            "datos grabados|Modelo 111 (1)")});
    EXPECT_EQ(this->dialogos.preguntas().size(), 1); // only "¿Está seguro ...?"
    EXPECT_TRUE(this->Empresa(3, "COD").isValid());
    EXPECT_EQ(this->Filas("001200", 3), 1);
    a.NumeroUsuario = 0;
}

// Rows of a company that is no longer in the companies file (deleted by an
// earlier version, or by a program that left them): the code proposed for a
// new company is above them, and a code typed over them is refused.
TYPED_TEST(VidaEmpresa, UnaEmpresaNuevaNoHeredaDatosDeOtra) {
    ASSERT_NO_FATAL_FAILURE(this->OtroPuesto({"modelo111", "5", "2025"}));
    TFIMP01 w;
    w.show();
    w.Barra1->Logica().NuevoMaestro(true);
    EXPECT_EQ(w.Campo("Codigo")->Text(), "6");

    this->Teclear(w.Campo("Codigo"), "5");
    ASSERT_TRUE(w.Barra1->Logica().Insertar);
    this->Teclear(w.Campo("Nombre"), "NUEVA SL");
    this->dialogos.limpiar();
    EXPECT_FALSE(w.Barra1->Logica().GrabacionRegistro());
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8("El código 5 tiene datos grabados de otra empresa: Modelo 111 (1)|"
                                            "Deberá asignar un nuevo código")});
    EXPECT_FALSE(this->Empresa(5, "COD").isValid());
    // Under the code proposed it is stored.
    this->Teclear(w.Campo("Codigo"), "6");
    this->Teclear(w.Campo("Nombre"), "NUEVA SL");
    EXPECT_TRUE(w.Barra1->Logica().GrabacionRegistro()) << this->dialogos.avisos().join('/').toStdString();
    EXPECT_EQ(this->Empresa(6, "COMPLE").toString(), "NUEVA SL");
}

// The delete's question waits while another workstation files a return of
// the company: what was not asked about is not deleted, and nothing is.
TYPED_TEST(VidaEmpresa, DatosGrabadosMientrasSePreguntaNoSeBorranSinPreguntar) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(144, {1}, {"TIT", "EMP"}, {"LLAMAR", 3}));
    TFIMP01 w;
    w.show();
    this->Teclear(w.Campo("Codigo"), "3");
    pruebas::DialogosAlPreguntar dialogos;
    dialogos.responder({true, true});
    int preguntas = 0;
    std::function<void()> segunda = [&] { this->OtroPuesto({"modelo111", "3", "2025"}); };
    dialogos.alPreguntar = [&] {
        ++preguntas;
        dialogos.alPreguntar = segunda; // while the second question waits
    };
    ASSERT_NO_FATAL_FAILURE(this->PulsarBorrar(w));
    ASSERT_EQ(dialogos.preguntas().size(), 2);
    ASSERT_EQ(dialogos.avisos().size(), 1);
    EXPECT_TRUE(dialogos.avisos()[0].startsWith(QString::fromUtf8("No se ha podido borrar el registro|")))
        << dialogos.avisos()[0].toStdString();
    EXPECT_TRUE(dialogos.avisos()[0].contains("Modelo 111 (1)")) << dialogos.avisos()[0].toStdString();
    EXPECT_TRUE(this->Empresa(3, "COD").isValid());
    EXPECT_EQ(this->Filas("001144", 3), 1);
    EXPECT_EQ(this->Filas("001200", 3), 1);
}

// Two workstations read company 2; the other renames it (and stores a new
// company) while this one shows it; this one clicks delete: it is asked,
// and keeps the other's change unless the user deletes it all the same.
// Reading it again shows the stored name, in the fields and in the grid,
// with the new company listed.
TYPED_TEST(VidaEmpresa, UnBorradoSobreUnaEmpresaCambiadaEnOtroPuestoPregunta) {
    struct Caso {
        const char* nombre;
        QList<bool> respuestas; // after the "Sí" to the delete
        bool borrada;
        const char* nombreVentana;
    } casos[] = {
        {"ninguna", {false, false}, false, "EMPRESA 2"},
        {"volver a leer", {false, true}, false, "RENOMBRADA SL"},
        {"borrar igualmente", {true}, true, ""},
    };
    int nueva = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_EQ(AccesoDatos().ModificarRegistroValores(1, {2}, {"COMPLE", "NOM"}, {"EMPRESA 2", "EMPRESA 2"}), 1);
        TFIMP01 w;
        w.show();
        this->Teclear(w.Campo("Codigo"), "2");
        ASSERT_FALSE(w.Barra1->Logica().Insertar);
        ASSERT_NO_FATAL_FAILURE(this->OtroPuesto({"renombrar", "2", "RENOMBRADA SL"}));
        ASSERT_NO_FATAL_FAILURE(this->OtroPuesto({"alta", QString::number(++nueva), "NUEVA " + QString::number(nueva)}));
        this->dialogos.limpiar();
        this->dialogos.responder({true});
        for (bool r : c.respuestas)
            this->dialogos.responder({r});
        ASSERT_NO_FATAL_FAILURE(this->PulsarBorrar(w));
        const QStringList preguntas = this->dialogos.preguntas();
        ASSERT_EQ(preguntas.size(), 1 + c.respuestas.size()) << preguntas.join('/').toStdString();
        EXPECT_EQ(preguntas[1], QString::fromUtf8("El registro ha sido grabado desde otra ventana o puesto después "
                                                  "de leerlo|¿Desea borrarlo de todos modos?"));
        EXPECT_EQ(this->Empresa(2, "COD").isValid(), !c.borrada);
        if (!c.borrada)
            EXPECT_EQ(this->Empresa(2, "COMPLE").toString(), "RENOMBRADA SL");
        EXPECT_EQ(w.Campo("Nombre")->Text(), QString::fromUtf8(c.nombreVentana));
        const QStringList grid = this->NombresGrid(w);
        if (QString(c.nombre) == "volver a leer") {
            EXPECT_TRUE(grid.contains("RENOMBRADA SL")) << grid.join('/').toStdString();
            EXPECT_FALSE(grid.contains("EMPRESA 2")) << grid.join('/').toStdString();
            EXPECT_TRUE(grid.contains("NUEVA " + QString::number(nueva))) << grid.join('/').toStdString();
        }
        if (c.borrada)
            EXPECT_FALSE(grid.contains("RENOMBRADA SL")) << grid.join('/').toStdString();
    }
}

// The save's "read it again" shows the stored record in the grid too.
TYPED_TEST(VidaEmpresa, VolverALeerTrasLaPreguntaDeLaGrabacionRefrescaElGrid) {
    TFIMP01 w;
    w.show();
    this->Teclear(w.Campo("Codigo"), "2");
    ASSERT_NO_FATAL_FAILURE(this->OtroPuesto({"renombrar", "2", "RENOMBRADA SL"}));
    ASSERT_NO_FATAL_FAILURE(this->OtroPuesto({"alta", "9", "NUEVA NUEVE"}));
    this->Teclear(w.Campo("Telefono"), "915551234");
    this->dialogos.limpiar();
    this->dialogos.responder({false, true});
    EXPECT_FALSE(w.Barra1->Logica().GrabacionRegistro());
    EXPECT_EQ(w.Campo("Nombre")->Text(), "RENOMBRADA SL");
    const QStringList grid = this->NombresGrid(w);
    EXPECT_EQ(grid, (QStringList{"EMPRESA 1", "RENOMBRADA SL", "EMPRESA 3", "NUEVA NUEVE"}));
}

} // namespace
