// The family company register window on the set's SQLite database and on
// Firebird, driven by keys and the mouse: the address composed from its
// parts and saved with the row, a physical person's name refused without
// its comma, a NIF typed again reading its row.

#include "companies/VentanaRegistroEmpresas.h"
#include "companies/tests/ComunesPrueba.h"
#include "companies/tests/Empresas.h"

#include "bar/BarraQt.h"
#include "bar/tests/VentanaModelos.h"
#include "common/RegistroFamilia.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/IbanQt.h"
#include "controls/PanelesQt.h"
#include "controls/tests/RatonCombo.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSqlDriver>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace pruebas;

namespace {

TEST(RegistroEmpresas, DireccionCompuesta) {
    const struct { const char *tipo, *via, *num, *esc, *piso, *puerta, *dir; } casos[] = {
        {"CL", "MAYOR", "5", "", "3", "A", "CL MAYOR, 5 3 A"},
        {"CL", "MAYOR", "", "", "", "", "CL MAYOR,"}, // the comma stays
        {"", "", "", "B", "", "", ", B"},
        {"AV", " DE LA PAZ ", "12", "2", "1", "D", "AV DE LA PAZ, 12 2 1 D"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DireccionCompuesta(c.tipo, c.via, c.num, c.esc, c.piso, c.puerta), c.dir) << c.dir;
}

template <typename M> class VentanaRegistro : public TPruebaEmpresas<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaEmpresas<M>::SetUp());
        TAplicacion& a = this->entorno.app();
        a.HayQBXComun = true;
        a.ConexionQBX = this->entorno.conexion();
        // The register's columns as the common set's catalogue installs them.
        QFile f(QString(QBX_SOURCE_DIR) + "/install/QBXQBX/FICHEROS/QBXQBX_C.QBX");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList lineas = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
        Catalogo().AnadirFichero(kFicheroEmpresasFamilia, false, "Registro general de empresas");
        for (const TFilaCampo& c : CrearTemporalCampos(lineas, kFicheroEmpresasFamilia % 1000))
            ASSERT_TRUE(Catalogo().AnadirCampo(kFicheroEmpresasFamilia, c.CAM, c.TIP, LongitudDeTipo(c.TIP, c.LON),
                                               c.esClave(), c.NOM));
        AnadirFicheroAuditoria(Catalogo());
        QSqlDatabase db = this->entorno.db();
        for (int n : {kFicheroEmpresasFamilia, 45015}) {
            TFichero def = *Catalogo().Definicion(n);
            def.stNombre = TablaFicheros().NombreTabla(n);
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(TextoCrearTabla(db.driver(), DialectoDe(db), def))) << q.lastError().text().toStdString();
        }
        anterior = platform::instalarDialogos(&dialogos);
    }
    void TearDown() override {
        platform::instalarDialogos(anterior);
        TPruebaEmpresas<M>::TearDown();
    }
    QVariant Columna(const QString& nif, const QString& campo) {
        return ColumnaNIF(this->entorno.db(), kFicheroEmpresasFamilia, nif, campo);
    }
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
};
TYPED_TEST_SUITE(VentanaRegistro, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaRegistro, GrabaLaFilaConSuDireccion) {
    {
        TVentanaEmpresa w;
        w.show();
        QApplication::processEvents();
        Escribir(w.Campo("NIFEmpresa"), "B12345674");
        EXPECT_TRUE(w.Barra1->Logica().Insertar);
        Escribir(w.Campo("Nombre"), "alfa asesores sl");
        Escribir(w.Campo("FechaBaja"), "");
        EXPECT_EQ(w.Cuaderno->currentIndex(), 1); // on to the company's data
        Escribir(w.Campo("TipoVIA"), "CL");
        Escribir(w.Campo("DomicilioVia"), "MAYOR");
        Escribir(w.Campo("NumeroVia"), "5");
        Escribir(w.Campo("PisoVia"), "3");
        EXPECT_EQ(w.Campo("Direccion")->Valor().toString(), "CL MAYOR, 5 3");
        Escribir(w.Campo("Telefono"), "910000000");
        QTest::mouseClick(w.Barra1->Iconos[1], Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('|').toStdString();
    }
    EXPECT_EQ(this->Columna("B12345674", "NOM").toString().trimmed(), "ALFA ASESORES SL");
    EXPECT_EQ(this->Columna("B12345674", "DIR").toString().trimmed(), "CL MAYOR, 5 3");
    EXPECT_EQ(this->Columna("B12345674", "PISVIA").toString().trimmed(), "3");
    EXPECT_EQ(this->Columna("B12345674", "TEL").toString().trimmed(), "910000000");

    TVentanaEmpresa w;
    w.show();
    QApplication::processEvents();
    Escribir(w.Campo("NIFEmpresa"), "B12345674");
    EXPECT_FALSE(w.Barra1->Logica().Insertar);
    EXPECT_EQ(w.Campo("Nombre")->Valor().toString(), "ALFA ASESORES SL");
    EXPECT_EQ(w.Campo("DomicilioVia")->Valor().toString(), "MAYOR");
    // A physical person's name needs its comma.
    Escribir(w.Campo("NIFEmpresa"), "12345678Z");
    EXPECT_TRUE(w.Barra1->Logica().Insertar);
    Escribir(w.Campo("Nombre"), "JUAN PEREZ");
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList({QString::fromUtf8("Formato de nombre incorrecto|En las personas físicas el formato es "
                                             "<Apellidos, Nombre>")}));
    EXPECT_EQ(w.Campo("Nombre")->Valor().toString(), "");
    Escribir(w.Campo("Nombre"), "PEREZ, JUAN");
    EXPECT_EQ(this->dialogos.avisos().size(), 1);
}

TYPED_TEST(VentanaRegistro, TipoCuentaYActividadSeGuardan) {
    {
        TVentanaEmpresa w;
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        Escribir(w.Campo("NIFEmpresa"), "B12345674");
        Escribir(w.Campo("Nombre"), "ALFA ASESORES SL");
        w.Cuaderno->setCurrentIndex(1);
        // Row 0 of each list is "none".
        ASSERT_TRUE(ElegirConRaton(w.Campo("TipoEmpresa")->ComboBox, 2)); // Sociedad Anónima
        ASSERT_TRUE(ElegirConRaton(w.Campo("TipoActividad")->ComboBox, 2)); // Profesional
        Escribir(w.Campo("Letras"), "alfa");
        Escribir(w.Campo("Entrada4"), "15032001");
        QLineEdit* iban = w.CCC->Edicion;
        iban->setFocus();
        QTest::keyClicks(iban, "ES9121000418450200051332");
        QTest::keyClick(iban, Qt::Key_Tab);
        Escribir(w.Campo("CodigoAdministracion"), "28600");
        QTest::mouseClick(w.Barra1->Iconos[1], Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('|').toStdString();
    }
    EXPECT_EQ(this->Columna("B12345674", "NOM").toString().trimmed(), "ALFA ASESORES SL");
    EXPECT_EQ(this->Columna("B12345674", "TIPEMP").toInt(), 2);
    EXPECT_EQ(this->Columna("B12345674", "TIPACT").toInt(), 2);
    EXPECT_EQ(this->Columna("B12345674", "LET").toString().trimmed(), "ALFA");
    EXPECT_EQ(this->Columna("B12345674", "FECCON").toInt(), 20010315);
    EXPECT_EQ(this->Columna("B12345674", "CCC").toString().trimmed(), "ES9121000418450200051332");
    EXPECT_EQ(this->Columna("B12345674", "CODADM").toInt(), 28600);

    TVentanaEmpresa w;
    w.show();
    QApplication::processEvents();
    Escribir(w.Campo("NIFEmpresa"), "B12345674");
    EXPECT_EQ(w.Campo("TipoEmpresa")->ComboBox->currentText(), QString::fromUtf8("Sociedad Anónima"));
    EXPECT_EQ(w.Campo("TipoActividad")->ComboBox->currentText(), "Profesional");
    EXPECT_EQ(w.CCC->Logica().Valor().toString().remove(' '), "ES9121000418450200051332");
    w.Cuaderno->setCurrentIndex(1);
    QDir().mkpath(QDir::temp().filePath("qbx_ventanas"));
    w.grab().save(QDir::temp().filePath("qbx_ventanas/registro_empresas.png"));
}

} // namespace
