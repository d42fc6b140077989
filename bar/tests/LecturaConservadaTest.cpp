// The sample window's record kept on screen after a save and read again as
// stored, the fields of a whole-key read cleared once the read knows what it
// shows, and the buttons switched on and off only when they change; on the
// set's SQLite database and on Firebird.

#include "bar/LogicaBarra.h"
#include "bar/tests/ConjuntoComun.h"
#include "bar/tests/ListaBotones.h"
#include "bar/tests/VentanaModelos.h"

#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace pruebas;

template <typename M> class LecturaConservada : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(PrepararConjuntoComun(this->entorno.app(), this->entorno.conexion(), 4));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 3, "1T"}, {"NOM", "IMP", "FEC", "ACT"},
                                                      {"ALFA SL", 1234.5, 20250115, "*"}));
        // A note of the window that no column of file 5 holds.
        nota = ventana.Campo("NOTA", TEntradaTipo::Texto);
        ventana.barra.Reloj = [] { return QDateTime(QDate(2025, 3, 3), QTime(9, 5, 40)); };
        ventana.barra.Inicializar();
    }

    int Filas() {
        QSqlQuery q(this->entorno.db());
        EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM \"001005\""));
        return q.next() ? q.value(0).toInt() : -1;
    }

    platform::DialogosGuion dialogos;
    VentanaModelos ventana;
    TLogicaEntrada* nota = nullptr;
};
TYPED_TEST_SUITE(LecturaConservada, MotoresTodos, NombresMotores);

TYPED_TEST(LecturaConservada, ConservarTrasGrabarLeeElRegistroComoQuedoGrabado) {
    auto& v = this->ventana;
    v.barra.ConservarTrasGrabar = true;
    // The save's own step changes a stored field that the screen also shows.
    v.barra.OnOtrosProcesos = [&v] {
        v.registro << "OnOtrosProcesos";
        AccesoDatos().ModificarRegistroValores(5, {2025, 3, "1T"}, {"FEC"}, {20250331});
    };
    this->ventana.Abrir("1T");
    ASSERT_FALSE(v.barra.Insertar);
    VentanaModelos::Teclear(v.imp, "99");
    v.barra.HayModificacion = true; // as the bar's keyboard marks typing

    ASSERT_TRUE(v.barra.Grabacion());
    EXPECT_EQ(v.registro.count("OnDespuesdeLeer"), 1) << v.registro.join(" | ").toStdString();
    EXPECT_EQ(v.registro.filter("Foco ").value(0), "Foco NOM") << v.registro.join(" | ").toStdString();
    EXPECT_EQ(v.registro.filter("Foco ").size(), 1) << v.registro.join(" | ").toStdString();
    EXPECT_EQ(v.ano->Valor().toInt(), 2025);
    EXPECT_EQ(v.emp->Valor().toInt(), 3);
    EXPECT_EQ(v.per->Text(), "1T");
    EXPECT_EQ(v.nom->Text(), "ALFA SL");
    EXPECT_EQ(v.imp->Text(), "99,00");
    EXPECT_EQ(v.fec->Text(), "31/03/2025"); // as stored, not as typed
    EXPECT_TRUE(v.act->Marcado());
    EXPECT_FALSE(v.barra.Insertar);
    EXPECT_FALSE(v.barra.HayModificacion);
    EXPECT_TRUE(v.barra.GrabarActivo);
    EXPECT_TRUE(v.barra.BorrarActivo);
    EXPECT_FALSE(v.barra.EstaLeyendo());

    // Saved again: the same row is updated.
    v.barra.OnOtrosProcesos = nullptr;
    VentanaModelos::Teclear(v.nom, "BETA SA");
    ASSERT_TRUE(v.barra.Grabacion());
    EXPECT_EQ(this->Filas(), 1);
    ASSERT_TRUE(AccesoDatos().BuscarClave(5, {2025, 3, "1T"}));
    EXPECT_EQ(this->Leer(5, "NOM").toString().trimmed(), "BETA SA");
    EXPECT_EQ(this->Leer(5, "IMP").toDouble(), 99.0);
    EXPECT_EQ(v.nom->Text(), "BETA SA");

    // A new record saved is kept on screen as well, now as an update.
    VentanaModelos::Teclear(v.per, "2T");
    ASSERT_TRUE(v.barra.Insertar);
    VentanaModelos::Teclear(v.nom, "GAMMA");
    ASSERT_TRUE(v.barra.Grabacion());
    EXPECT_FALSE(v.barra.Insertar);
    EXPECT_EQ(v.per->Text(), "2T");
    EXPECT_EQ(v.nom->Text(), "GAMMA");
    EXPECT_EQ(this->Filas(), 2);
}

TYPED_TEST(LecturaConservada, SinConservarLaUltimaClaveSeVaciaTrasGrabar) {
    auto& v = this->ventana;
    ASSERT_FALSE(v.barra.ConservarTrasGrabar);
    this->ventana.Abrir("1T");
    VentanaModelos::Teclear(v.imp, "99");
    ASSERT_TRUE(v.barra.Grabacion());
    EXPECT_EQ(v.ano->Valor().toInt(), 2025);
    EXPECT_EQ(v.emp->Valor().toInt(), 3);
    EXPECT_EQ(v.per->Text(), "");
    EXPECT_EQ(v.nom->Text(), "");
    EXPECT_EQ(v.imp->V(), 0.0);
    EXPECT_TRUE(v.barra.Insertar);
    EXPECT_EQ(v.registro.filter("Foco ").value(0), "Foco PER");
    EXPECT_EQ(v.registro.count("OnDespuesdeLeer"), 0);
}

// What the read of a typed key leaves on screen: the record read, the fields
// emptied, and the keys as typed.
TYPED_TEST(LecturaConservada, LaLecturaDeLaClaveEnteraLimpiaLosCamposUnaVez) {
    struct Caso {
        const char* descripcion;
        std::function<void(VentanaModelos&)> preparar;
        TLogicaEntrada* VentanaModelos::*campo; // the key typed
        const char* tecleado;
        const char* nombre;   // the name shown after the read
        const char* importe;  // the amount shown
        bool claves;          // the keys stay as typed
        const char* aviso;    // the start of the one notice shown, "" none
        bool sinCambios;      // no bound field changes on screen
    };
    auto nada = [](VentanaModelos&) {};
    const Caso casos[] = {
        {"registro con los mismos valores",
         [](VentanaModelos&) {
             ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 3, "2T"}, {"NOM", "IMP", "FEC", "ACT"},
                                                           {"ALFA SL", 1234.5, 20250115, "*"}));
         },
         &VentanaModelos::per, "2T", "ALFA SL", "1.234,50", true, "", true},
        {"registro con otros valores",
         [](VentanaModelos&) {
             ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 3, "3T"}, {"NOM", "IMP", "FEC", "ACT"},
                                                           {"BETA SA", 7.0, 0, ""}));
         },
         &VentanaModelos::per, "3T", "BETA SA", "7,00", true, "", false},
        {"registro que no existe", nada, &VentanaModelos::per, "4T", "", "", true, "", false},
        {"lectura rechazada por la ventana",
         [](VentanaModelos& w) { w.barra.OnAntesdeLeer = [](bool& noLeer) { noLeer = true; }; },
         &VentanaModelos::per, "2T", "", "", true, "", false},
        {"empresa sin acceso",
         [this](VentanaModelos&) {
             this->entorno.app().NumEmpresasAcceso = 1;
             this->entorno.app().EmpresasAcceso = {4};
         },
         &VentanaModelos::per, "2T", "", "", true, kSinAccesoEmpresa, false},
        {"clave parcial", nada, &VentanaModelos::emp, "5", "", "", false, "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descripcion);
        // Each case on a fresh window.
        VentanaModelos v;
        TLogicaEntrada* nota = v.Campo("NOTA", TEntradaTipo::Texto);
        v.barra.Inicializar();
        v.Abrir("1T");
        ASSERT_EQ(v.nom->Text(), "ALFA SL");
        nota->SetValor("NOTA LIBRE");
        ASSERT_NO_FATAL_FAILURE(c.preparar(v));
        this->dialogos.limpiar();

        int cambios = 0;
        QList<QMetaObject::Connection> conexiones;
        for (TLogicaEntrada* e : {v.nom, v.imp, v.fec, v.act}) {
            e->OnCambio = [&cambios](QObject*) { ++cambios; };
            conexiones << QObject::connect(e, &TLogicaEntrada::VistaCambiada, [&cambios] { ++cambios; });
        }
        VentanaModelos::Teclear(v.*c.campo, c.tecleado);
        for (const auto& k : conexiones)
            QObject::disconnect(k);
        for (TLogicaEntrada* e : {v.nom, v.imp, v.fec, v.act})
            e->OnCambio = nullptr;

        EXPECT_EQ(v.nom->Text(), QString::fromUtf8(c.nombre));
        EXPECT_EQ(v.imp->Text(), QString::fromUtf8(c.importe));
        if (QString::fromUtf8(c.nombre).isEmpty()) {
            EXPECT_EQ(v.fec->Vf(), 0);
            EXPECT_FALSE(v.act->Marcado());
        }
        EXPECT_EQ(nota->Text(), "");
        if (c.sinCambios)
            EXPECT_EQ(cambios, 0);
        if (c.claves) {
            EXPECT_EQ(v.ano->Valor().toInt(), 2025);
            EXPECT_EQ(v.emp->Valor().toInt(), 3);
            EXPECT_EQ(v.per->Text(), QString::fromUtf8(c.tecleado));
        }
        const QStringList avisos = this->dialogos.avisos();
        if (QString::fromUtf8(c.aviso).isEmpty()) {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
        } else {
            ASSERT_EQ(avisos.size(), 1) << avisos.join('\n').toStdString();
            EXPECT_TRUE(avisos[0].startsWith(QString::fromUtf8(c.aviso))) << avisos[0].toStdString();
        }
        EXPECT_FALSE(v.barra.EstaLeyendo());
        this->entorno.app().NumEmpresasAcceso = 0;
        this->entorno.app().EmpresasAcceso.clear();
    }
}

// An engine error in the read of the whole key: the fields shown go, the
// keys stay and the notice is shown. (The table is dropped before the
// window's first read of the whole key: Firebird keeps a prepared read of a
// dropped table working.)
TYPED_TEST(LecturaConservada, UnErrorDelMotorAlLeerLimpiaLosCamposYDejaLasClaves) {
    auto& v = this->ventana;
    VentanaModelos::Teclear(v.ano, "2025");
    VentanaModelos::Teclear(v.emp, "3");
    // What an earlier record left on screen.
    v.nom->SetValor("ALFA SL");
    v.imp->SetValor(1234.5);
    v.fec->SetValor(20250115);
    v.act->SetValor("*");
    this->nota->SetValor("NOTA LIBRE");
    QSqlQuery q(this->entorno.db());
    ASSERT_TRUE(q.exec("DROP TABLE \"001005\""));
    this->dialogos.limpiar();
    VentanaModelos::Teclear(v.per, "1T");
    ASSERT_EQ(this->dialogos.avisos().size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_TRUE(this->dialogos.avisos()[0].startsWith(kLecturaFallida));
    EXPECT_EQ(v.nom->Text(), "");
    EXPECT_EQ(v.imp->V(), 0.0);
    EXPECT_EQ(v.fec->Vf(), 0);
    EXPECT_FALSE(v.act->Marcado());
    EXPECT_EQ(this->nota->Text(), "");
    EXPECT_EQ(v.ano->Valor().toInt(), 2025);
    EXPECT_EQ(v.emp->Valor().toInt(), 3);
    EXPECT_EQ(v.per->Text(), "1T");
    EXPECT_FALSE(v.barra.GrabarActivo);
    EXPECT_FALSE(v.barra.EstaLeyendo());
}

class BotonesCambiados : public ::testing::Test {
protected:
    void SetUp() override {
        barra.Botones = ListaBotones({"2*", "3*", "5*", "4*"},
                                     {"Lupa*Consultar", "Diskette*Grabar modelo", "Borrado*Borrar modelo",
                                      "Nuevo*Inicializar pantalla", "Listado*Imprimir", "BAR49*Recalcular modelo"});
        barra.ConstruirBarradeBotones();
        QObject::connect(&barra, &TLogicaBarra::EstadoCambiado, [this] { ++avisos; });
    }
    TAplicacion app;
    platform::DialogosGuion dialogos;
    TLogicaBarra barra{1};
    int avisos = 0;
};

TEST_F(BotonesCambiados, SoloUnCambioDeEstadoAvisa) {
    struct Paso {
        const char* descripcion;
        std::function<void(TLogicaBarra&)> hacer;
        int avisos;
    };
    const Paso pasos[] = {
        {"encender uno encendido", [](TLogicaBarra& b) { b.ActivarIcono(6); }, 0},
        {"apagar uno apagado", [](TLogicaBarra& b) { b.DesactivarIcono(7); }, 0},
        {"apagar uno encendido", [](TLogicaBarra& b) { b.DesactivarIcono(6); }, 1},
        {"apagarlo otra vez", [](TLogicaBarra& b) { b.DesactivarIcono(6); }, 0},
        {"encenderlo", [](TLogicaBarra& b) { b.ActivarIcono(6); }, 1},
        {"encenderlo otra vez", [](TLogicaBarra& b) { b.ActivarIcono(6); }, 0},
        {"su línea cambiada", [](TLogicaBarra& b) { b.Botones[25] = "Excel*Hoja de cálculo"; b.ActivarIcono(6); }, 1},
        {"la línea cambiada, otra vez", [](TLogicaBarra& b) { b.ActivarIcono(6); }, 0},
        {"otro tipo de barra", [](TLogicaBarra& b) { b.TipoBarra = TiposdeBarra::Detalle1; b.ActivarIcono(4); }, 1},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.descripcion);
        avisos = 0;
        p.hacer(barra);
        EXPECT_EQ(avisos, p.avisos);
    }
    EXPECT_TRUE(barra.Iconos[6].Activo);
    EXPECT_EQ(barra.Iconos[6].Icono, "Excel");
    EXPECT_EQ(barra.Iconos[6].Sugerencia, QString::fromUtf8("Hoja de cálculo (F6)"));
    EXPECT_EQ(barra.Iconos[4].Sugerencia, "Inicializar pantalla");
    EXPECT_FALSE(barra.Iconos[7].Activo);
}

} // namespace
