// A rich memo bound to a bar through the window: a read shows the stored
// note of the record, the save stores what the user typed with the record
// (a new record and a changed one, on the set's SQLite database and on
// Firebird), and a new record starts with the memo empty.

#include "bar/BarraQt.h"
#include "bar/LogicaBarra.h"
#include "bar/tests/CamposVentana.h"
#include "bar/tests/ConjuntoComun.h"
#include "bar/tests/ListaBotones.h"
#include "bar/tests/VentanaModelos.h"

#include "controls/EntradaQt.h"
#include "controls/MemoriaQt.h"
#include "data/AccesoDatos.h"
#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace pruebas;

class VentanaNotas : public QWidget {
public:
    TBarra* Barra1 = new TBarra(1, this);
    TClavesLineas Claves = CamposClavesLineas(this, 1);
    TEntrada* Imp = CampoDeBarra(this, 1, "IMP", "Importe", TEntradaTipo::Importe, {10, 162});
    TMemoria* Nota;

    VentanaNotas() {
        resize(640, 300);
        Nota = new TMemoria(this);
        Nota->Barra = 1;
        Nota->Field = "NOTA";
        Nota->setGeometry(260, 50, 370, 200);
        TLogicaBarra& b = Barra1->Logica();
        b.Fichero = 10;
        Barra1->VincularCampos();
        b.SetCampoClave(1, &Claves.Ano->Logica());
        b.SetCampoClave(2, &Claves.Emp->Logica());
        b.SetCampoClave(3, &Claves.Per->Logica());
        b.SetCampoClave(4, &Claves.Lin->Logica());
        b.CampoFoco = &Imp->Logica();
        b.Botones = ListaBotones({"1*", "2*", "0*", "3*"},
                                 {"Diskette*Grabar", "Borrado*Borrar", "Nuevo*Inicializar pantalla"});
        Barra1->Construir();
        b.Inicializar();
        Barra1->Refrescar();
    }
};

template <typename M> class MemoDeBarra : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(PrepararConjuntoComun(this->entorno.app(), this->entorno.conexion(), 4));
        AnadirLineasPeriodo(Catalogo(), false);
        ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), Catalogo(), 10));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {2025, 3, "1T", 1}, {"IMP", "NOTA"},
                                                      {10.0, QString("nota guardada")}));
        anterior = platform::instalarDialogos(&dialogos);
    }
    void TearDown() override {
        platform::instalarDialogos(anterior);
        TPruebaMotor<M>::TearDown();
    }
    static void Activar(QWidget* w) {
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void Teclear(TEntrada* e, const QString& texto) {
        Enfocar(e);
        TeclearYSalir(e->Edicion, texto);
    }
    void Claves(VentanaNotas& v, const QString& lin) {
        Teclear(v.Claves.Ano, "2025");
        Teclear(v.Claves.Emp, "3");
        Teclear(v.Claves.Per, "1T");
        Teclear(v.Claves.Lin, lin);
    }
    // The stored note of line `lin` ("<none>" without the record).
    QString Guardada(int lin) {
        if (!AccesoDatos().BuscarClave(10, QVariantList{2025, 3, "1T", lin}))
            return "<none>";
        QVariant v;
        AccesoDatos().LeerCampo(10, "NOTA", v);
        return v.toString().replace("\r\n", "\n");
    }
    void Escribir(TMemoria* m, const QStringList& lineas) {
        QTest::mouseClick(m->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        m->selectAll();
        QTest::keyClick(m, Qt::Key_Delete);
        for (int i = 0; i < lineas.size(); ++i) {
            if (i > 0)
                QTest::keyClick(m, Qt::Key_Return);
            QTest::keyClicks(m, lineas[i]);
        }
    }
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
};
TYPED_TEST_SUITE(MemoDeBarra, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(MemoDeBarra, LaNotaSeLeeYSeGrabaConElRegistro) {
    VentanaNotas v;
    ASSERT_NO_FATAL_FAILURE(this->Activar(&v));
    this->Claves(v, "1");
    ASSERT_FALSE(v.Barra1->Logica().Insertar);
    EXPECT_EQ(v.Nota->toPlainText(), "nota guardada");

    // The note changed and saved with the save button.
    this->Escribir(v.Nota, {"primera linea", "segunda, con 'comillas'"});
    QTest::mouseClick(v.Barra1->Iconos[1], Qt::LeftButton);
    EXPECT_TRUE(this->dialogos.llamadas().isEmpty());
    EXPECT_EQ(this->Guardada(1), "primera linea\nsegunda, con 'comillas'");
    // The bar is ready for the next line: the memo is empty.
    EXPECT_TRUE(v.Nota->toPlainText().isEmpty());

    // A new record keeps its note too.
    this->Claves(v, "2");
    ASSERT_TRUE(v.Barra1->Logica().Insertar);
    EXPECT_TRUE(v.Nota->toPlainText().isEmpty());
    this->Escribir(v.Nota, {"nota nueva"});
    QTest::mouseClick(v.Barra1->Iconos[1], Qt::LeftButton);
    EXPECT_EQ(this->Guardada(2), "nota nueva");

    // Read again, each record shows its own note.
    this->Claves(v, "1");
    EXPECT_EQ(v.Nota->toPlainText(), "primera linea\nsegunda, con 'comillas'");
    this->Claves(v, "2");
    EXPECT_EQ(v.Nota->toPlainText(), "nota nueva");
}

} // namespace
