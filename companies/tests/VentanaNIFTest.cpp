// The NIF directory window on the set's SQLite database and on Firebird,
// driven by keys and the mouse: a NIF typed starts its record, the fields
// typed are saved by the bar's save button into table 45001, the place typed
// is learnt for its postal code and proposed for the next record of that
// code, and a NIF typed again reads its record back.

#include "companies/VentanaNIF.h"
#include "controls/EntradaConsultaQt.h"
#include "app/Plantilla.h"
#include "companies/tests/ComunesPrueba.h"
#include "companies/tests/Empresas.h"

#include "bar/BarraQt.h"
#include "bar/tests/VentanaModelos.h"
#include "controls/EntradaQt.h"
#include "controls/Tabla.h"
#include "controls/VentanasBusqueda.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace pruebas;

namespace {

template <typename M> class VentanaNIF : public TPruebaEmpresas<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaEmpresas<M>::SetUp());
        TAplicacion& a = this->entorno.app();
        a.HayQBXComun = true;
        a.ConexionQBX = this->entorno.conexion();
        Catalogo().AnadirFichero(kFicheroDirectorioNIF, false, "Directorio de N.I.F.");
        Catalogo().AnadirCampo(kFicheroDirectorioNIF, "NIF", 16, 15, true);
        for (const char* c : {"NOMFIS", "NOMCOM", "DIR", "POB", "PRO", "PAI", "TEL"})
            Catalogo().AnadirCampo(kFicheroDirectorioNIF, c, 1, 40, false);
        Catalogo().AnadirCampo(kFicheroDirectorioNIF, "POS", 2, 0, false);
        AnadirFicheroAuditoria(Catalogo());
        Catalogo().AnadirFichero(45005, false, "Códigos postales");
        Catalogo().AnadirCampo(45005, "COD", 2, 0, true);
        Catalogo().AnadirCampo(45005, "NOM", 1, 30, false);
        Catalogo().AnadirCampo(45005, "MUN", 2, 0, false);
        QSqlDatabase db = this->entorno.db();
        for (int n : {kFicheroDirectorioNIF, 45015, 45005}) {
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
    QVariant Columna(const QString& campo) {
        return ColumnaNIF(this->entorno.db(), kFicheroDirectorioNIF, "B12345674", campo);
    }
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
};
TYPED_TEST_SUITE(VentanaNIF, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(VentanaNIF, GrabaYLeeConTecladoYRaton) {
    {
        TVentanaNIF w;
        w.show();
        QApplication::processEvents();
        Escribir(w.NIF, "B12345674");
        EXPECT_TRUE(w.Barra1->Logica().Insertar);
        Escribir(w.Nombre, "alfa asesores sl");
        Escribir(w.Entrada7, "CL MAYOR 5");
        Escribir(w.Postal, "28013");
        Escribir(w.Poblacion, "MADRID");
        Escribir(w.Provincia, "MADRID");
        ASSERT_NE(w.Barra1->Iconos[1], nullptr);
        QTest::mouseClick(w.Barra1->Iconos[1], Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(this->dialogos.avisos().isEmpty()) << this->dialogos.avisos().join('|').toStdString();
    }
    EXPECT_EQ(this->Columna("NOMFIS").toString().trimmed(), "ALFA ASESORES SL");
    EXPECT_EQ(this->Columna("POS").toInt(), 28013);
    EXPECT_EQ(this->Columna("POB").toString().trimmed(), "MADRID");
    EXPECT_EQ(this->Columna("DIR").toString().trimmed(), "CL MAYOR 5");

    TVentanaNIF w;
    w.show();
    QApplication::processEvents();
    Escribir(w.NIF, "B12345674");
    EXPECT_FALSE(w.Barra1->Logica().Insertar);
    EXPECT_EQ(w.Nombre->Valor().toString(), "ALFA ASESORES SL");
    EXPECT_EQ(w.Postal->Valor().toInt(), 28013);
    // A new record of the same postal code gets the place learnt.
    Escribir(w.NIF, "A12345674");
    EXPECT_TRUE(w.Barra1->Logica().Insertar);
    Escribir(w.Nombre, "BETA SA");
    Escribir(w.Postal, "28013");
    EXPECT_EQ(w.Poblacion->Valor().toString(), "MADRID");
}

// The directory's grid is the data grid: a click on a title sorts by it
// (the sort column in its colour) and a second one asks for a text and goes
// to the first row beginning with it.
TYPED_TEST(VentanaNIF, LaRejillaOrdenaYBuscaPorSusTitulos) {
    const char* const filas[][3] = {{"12345678Z", "CARMEN RUIZ", "SEVILLA"},
                                    {"B12345674", "ALFA SL", "MADRID"},
                                    {"A12345674", "BETA SA", "BILBAO"}};
    for (const auto& r : filas)
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroDirectorioNIF, {r[0]},
                                                      {"NOMFIS", "POB"}, {r[1], r[2]}));
    TVentanaNIF w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* tabla = qobject_cast<TTabla*>(w.Tabla1);
    ASSERT_NE(tabla, nullptr);
    auto columna = [tabla](int c) {
        QStringList l;
        for (int r = 0; r < tabla->model()->rowCount(); ++r)
            l << tabla->model()->index(r, c).data(Qt::EditRole).toString().trimmed();
        return l;
    };
    auto titulo = [tabla](int c) {
        QHeaderView* h = tabla->horizontalHeader();
        QTest::mouseClick(
            h->viewport(), Qt::LeftButton, {},
            QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
        QApplication::processEvents();
    };
    ASSERT_EQ(columna(0), (QStringList{"12345678Z", "A12345674", "B12345674"}));
    titulo(1); // "Nombre"
    EXPECT_EQ(columna(1), (QStringList{"ALFA SL", "BETA SA", "CARMEN RUIZ"}));
    EXPECT_EQ(tabla->Fondo(tabla->model()->index(0, 1)), tabla->ColorGridOrden);
    QTimer::singleShot(50, [] {
        auto* v = qobject_cast<TVentanaBusqueda*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        QTest::keyClicks(QApplication::focusWidget(), "car");
        QTest::mouseClick(v->BotonBuscar, Qt::LeftButton);
    });
    titulo(1);
    EXPECT_EQ(tabla->model()->index(tabla->currentIndex().row(), 0).data(Qt::EditRole).toString(),
              "12345678Z");
}

// The country is a code of the countries table shipped with the program:
// shown with its name, an unknown code refused, and stored as typed.
TYPED_TEST(VentanaNIF, PaisDeLaTablaDePaises) {
    QTemporaryDir raiz;
    ASSERT_TRUE(InstalarPlantilla(QString(QBX_SOURCE_DIR) + "/install", raiz.path() + "/raiz").instalada);
    TAplicacion& a = this->entorno.app();
    a.DiscoPrograma = raiz.path();
    a.RutaRaiz = "/raiz";
    {
        TVentanaNIF w;
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        Escribir(w.NIF, "B12345674");
        Escribir(w.Nombre, "ALFA ASESORES SL");
        Escribir(w.Pais, "QQ");
        ASSERT_EQ(this->dialogos.avisos().size(), 1);
        EXPECT_TRUE(this->dialogos.avisos()[0].contains("inexistente")) << this->dialogos.avisos()[0].toStdString();
        Escribir(w.Pais, "es");
        EXPECT_EQ(w.PaisConsulta->Salida->text().trimmed(), QString::fromUtf8("España"));
        QTest::mouseClick(w.Barra1->Iconos[1], Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(this->dialogos.avisos().size(), 1) << this->dialogos.avisos().join('|').toStdString();
    }
    EXPECT_EQ(this->Columna("PAI").toString().trimmed(), "ES");
}

} // namespace
