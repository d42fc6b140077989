// The labelled entry field without a screen: its enter and exit sequences,
// values by kind, the combo, the check box and the calendar pick.

#include "controls/LogicaEntrada.h"
#include "controls/tests/BarraPrueba.h"
#include "controls/tests/Impresion.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class Logica : public ::testing::Test {
protected:
    void SetUp() override {
        f.AnoActual = [] { return 2025; };
        f.LocalizadorBarra = [this](int n) -> TBarraControles* {
            auto it = barras.find(n);
            return it == barras.end() ? nullptr : it->second;
        };
        barras[1] = &barra1;
        f.OnEnter = [this](QObject*) { registro << "OnEnter"; };
        f.OnExit = [this](QObject*) { registro << "OnExit texto=" + f.Text(); };
        f.OnSalida = [this](QObject*) { registro << "OnSalida"; };
        f.OnSalidaconCambio = [this](QObject*) { registro << "OnSalidaconCambio"; };
        f.OnSalidaDetalle = [this](QObject*, bool como) { registro << QStringLiteral("OnSalidaDetalle(%1)").arg(como); };
        f.OnSalidaModificada = [this](int n, QObject*) { registro << QStringLiteral("OnSalidaModificada(%1)").arg(n); };
        f.OnTexto = [this](QObject*) { registro << "OnTexto"; };
        QObject::connect(&f, &TLogicaEntrada::PideFoco, [this] { registro << "Foco"; });
    }
    void Teclear(const QString& s) {
        QString t = f.TextoEdicion();
        for (QChar c : s) {
            const QChar r = f.Tecla(c);
            if (!r.isNull())
                t += r;
        }
        f.EdicionCambiada(t);
    }

    TAplicacion app;
    platform::DialogosGuion dialogos;
    QStringList registro;
    TBarraPrueba barra1{"Barra1", &registro};
    TBarraPrueba barra2{"Barra2", &registro};
    std::map<int, TBarraControles*> barras;
    TLogicaEntrada f;
};

TEST_F(Logica, SecuenciaDeEntradaYSalidaEnSuOrden) {
    barras[2] = &barra2;
    f.Barra = 2;
    f.TipodeBarra = TiposdeAcceso::Detalle;
    f.NumerodeClave = 3;
    f.SetTipo(TEntradaTipo::Importe);
    f.Moneda = TMonedaEntrada::MEEuros;
    barra2.ListadosAbierta = true;
    barra1.Atras = true;
    app.BarraConfigurableAbierta = true;
    app.NombreBarraPanelPropietario = "Panel1";
    bool cerrada = false;
    InstalarCierreBarraConfigurable([&] { cerrada = true; registro << "BarraConfigurable liberada"; });

    f.Entrar();
    Teclear("1234,5");
    f.Salir();
    InstalarCierreBarraConfigurable({});

    const QStringList esperado = {
        // enter
        "Barra2.CerrarBarraListados", "BarraConfigurable liberada", "OnEnter", "Barra1.FComponenteFoco",
        // exit: the conversion has run before OnExit
        "OnExit texto=1.234,50", "OnSalidaDetalle(1)", "OnSalida", "OnSalidaModificada(3)",
        "OnSalidaconCambio", "Barra1.CampoAtras=0"};
    EXPECT_EQ(registro, esperado);
    EXPECT_TRUE(cerrada);
    EXPECT_FALSE(app.BarraConfigurableAbierta);
    EXPECT_TRUE(app.NombreBarraPanelPropietario.isEmpty());
    EXPECT_EQ(barra1.Foco, &f);
    EXPECT_DOUBLE_EQ(f.V(), 1234.5);
}

TEST_F(Logica, SalirSinCambiarNoAvisaDeCambio) {
    f.Barra = 1;
    f.SetTipo(TEntradaTipo::Importe);
    f.Moneda = TMonedaEntrada::MEEuros;
    f.SetV(1234.5);
    registro.clear();
    f.Entrar();
    EXPECT_EQ(f.TextoEdicion(), "1234.5"); // plain editable text
    f.Salir();
    EXPECT_EQ(registro, (QStringList{"OnEnter", "Barra1.FComponenteFoco", "OnExit texto=1.234,50", "OnSalida"}));
}

TEST_F(Logica, ConversionRechazadaAvisaDevuelveElFocoYSigueLaSecuencia) {
    f.SetTipo(TEntradaTipo::Fecha);
    f.Entrar();
    Teclear("290223");
    f.Salir();
    EXPECT_EQ(dialogos.avisos(), QStringList{"El mes de Febrero tiene 28 días "});
    EXPECT_EQ(registro, (QStringList{"OnEnter", "Foco", "OnExit texto=", "OnSalida", "OnSalidaModificada(0)",
                                     "OnSalidaconCambio"}));
    EXPECT_EQ(f.Vf(), 0);
}

TEST_F(Logica, ValorIgualNoLanzaEventosYDistintoLanzaOnTexto) {
    barras[2] = &barra2;
    f.Barra = 2;
    f.TipodeBarra = TiposdeAcceso::Detalle;
    f.SetTipo(TEntradaTipo::Importe);
    f.Moneda = TMonedaEntrada::MEEuros;
    f.SetValor(12.5);
    EXPECT_EQ(registro, (QStringList{"OnSalidaDetalle(0)", "OnTexto"}));
    EXPECT_EQ(f.Text(), "12,50");
    registro.clear();
    f.SetValor(12.5);
    EXPECT_TRUE(registro.isEmpty());
    barra2.SinEventos = true;
    f.SetValor(3.0);
    EXPECT_TRUE(registro.isEmpty());
    EXPECT_EQ(f.Text(), "3,00");
}

TEST_F(Logica, ImporteAsignadoConDecimalesGuardaLoMostrado) {
    f.SetTipo(TEntradaTipo::Importe);
    f.Moneda = TMonedaEntrada::MEEuros;
    f.Decimales = 2;
    f.SetV(9.999);
    EXPECT_EQ(f.Text(), "10,00");
    EXPECT_DOUBLE_EQ(f.V(), 10.0);
}

TEST_F(Logica, FechaGuardadaImposibleSeMuestraComoErrorYNoSePierde) {
    f.SetTipo(TEntradaTipo::Fecha);
    f.SetValor(20230231);
    EXPECT_EQ(f.Vf(), 20230231);
    EXPECT_EQ(f.Valor().toInt(), 20230231);
    EXPECT_EQ(f.Text(), "31/02/2023");
    EXPECT_EQ(f.ErrorValor(), "El mes de Febrero tiene 28 días");
    EXPECT_TRUE(dialogos.avisos().isEmpty());
    // Passing through the field without typing keeps it.
    f.Entrar();
    f.Salir();
    EXPECT_EQ(f.Vf(), 20230231);
    EXPECT_FALSE(f.ErrorValor().isEmpty());
    // Typing a good date mends it.
    f.Entrar();
    f.EdicionCambiada("28022023");
    f.Salir();
    EXPECT_EQ(f.Vf(), 20230228);
    EXPECT_TRUE(f.ErrorValor().isEmpty());
}

TEST_F(Logica, TeclasFiltradasValidadasYCambio) {
    f.SetTipo(TEntradaTipo::Entero);
    int cambios = 0;
    f.OnChange = [&](QObject*) { ++cambios; };
    EXPECT_TRUE(f.Tecla(u'a').isNull());
    EXPECT_EQ(f.Tecla(u'7'), u'7');
    EXPECT_TRUE(f.Tecla(u'-').isNull());
    f.SetHorasNegativas(true);
    EXPECT_EQ(f.Tecla(u'-'), u'-');
    f.OnValidar = [](QObject*, QChar& k) {
        if (k == u'5')
            k = QChar();
    };
    EXPECT_TRUE(f.Tecla(u'5').isNull());
    EXPECT_EQ(cambios, 2);
    QChar vista;
    f.OnValidar = [&](QObject*, QChar& k) { vista = k; };
    f.TeclaSuprimir();
    EXPECT_EQ(vista.unicode(), 127);
    EXPECT_EQ(cambios, 3);

    TLogicaEntrada t;
    t.SetTipo(TEntradaTipo::Texto);
    EXPECT_EQ(t.Tecla(QChar(0x20AC)), QChar(0x20AC)); // any character
    t.SetCaracteres("SN");
    EXPECT_TRUE(t.Tecla(u'x').isNull());
    EXPECT_EQ(t.Tecla(u'S'), u'S');
    t.SetTipo(TEntradaTipo::NIF);
    t.SetCaracteres({});
    EXPECT_EQ(t.Tecla(u'x'), u'X');
}

TEST_F(Logica, ComboDeLaTablaDeOpciones) {
    app.Opciones[2 * 24 + 1] = "Uno";
    app.Opciones[2 * 24 + 2] = "Dos";
    app.Opciones[2 * 24 + 4] = "Cuatro";
    f.SetTipoEntrada(TTipoEntrada::TeOpciones);
    f.SetTipo(TEntradaTipo::Entero);
    f.TabladeOpciones = 3;
    f.Entrar();
    EXPECT_EQ(f.FilasCombo(), (QStringList{"", "Uno", "Dos", "Cuatro"}));
    EXPECT_EQ(f.IndiceCombo(), 0);
    registro.clear();
    f.ElegirEnCombo(3);
    EXPECT_EQ(f.Valor().toInt(), 3);
    f.Salir();
    EXPECT_TRUE(registro.contains("OnSalidaconCambio"));
    f.ElegirEnCombo(0);
    EXPECT_EQ(f.Valor().toInt(), 0);
    EXPECT_EQ(f.Text(), "");
}

// Options that store values other than their place: the row chosen stores
// its value, a stored value shows its row, and one no option stores shows
// the empty row without being changed.
TEST_F(Logica, OpcionesConValoresPropios) {
    f.SetTipoEntrada(TTipoEntrada::TeOpciones);
    f.SetTipo(TEntradaTipo::Entero);
    f.Items = {"Adeudo", "Domiciliacion"};
    f.ValoresItems = {2, 3};
    f.Entrar();
    EXPECT_EQ(f.FilasCombo(), (QStringList{"", "Adeudo", "Domiciliacion"}));
    registro.clear();
    f.ElegirEnCombo(2);
    EXPECT_EQ(f.Valor().toInt(), 3);
    EXPECT_EQ(f.IndiceCombo(), 2);
    EXPECT_TRUE(registro.contains("OnSalidaconCambio"));
    f.ElegirEnCombo(1);
    EXPECT_EQ(f.Valor().toInt(), 2);
    EXPECT_EQ(f.IndiceCombo(), 1);
    f.SetValor(1);
    EXPECT_EQ(f.IndiceCombo(), 0);
    EXPECT_EQ(f.Valor().toInt(), 1);
    f.ElegirEnCombo(0);
    EXPECT_EQ(f.Text(), "");
}

TEST_F(Logica, CasillaCargadaNoModificaYPulsadaSi) {
    f.Barra = 1;
    f.SetTipoEntrada(TTipoEntrada::TeCheck);
    f.SetValor("*");
    EXPECT_TRUE(f.Marcado());
    EXPECT_FALSE(barra1.Modificada);
    EXPECT_EQ(registro, (QStringList{"Barra1.EstaLeyendo=1", "Barra1.EstaLeyendo=0"}));
    f.SetText("x");
    EXPECT_FALSE(f.Marcado());
    f.PulsarCheck(true);
    EXPECT_EQ(f.Valor().toString(), "*");
    EXPECT_TRUE(barra1.Modificada);
    f.PulsarCheck(false);
    EXPECT_EQ(f.Valor().toString(), "");
}

TEST_F(Logica, CalendarioLanzaLosEventosAunqueLaFechaNoCambie) {
    f.SetTipoEntrada(TTipoEntrada::TeFechaCalendar);
    EXPECT_EQ(f.Tipo(), TEntradaTipo::Fecha);
    f.SetVf(20151231);
    f.Entrar();
    registro.clear();
    f.FechaCalendario("31122015");
    EXPECT_EQ(registro, (QStringList{"OnSalida", "OnSalidaModificada(0)", "OnSalidaconCambio"}));
    EXPECT_EQ(f.Text(), "31/12/2015");
    EXPECT_EQ(f.Vf(), 20151231);
}

TEST_F(Logica, NIFErroneoSePreguntaYEmailSeAvisa) {
    f.SetTipo(TEntradaTipo::NIF);
    f.Entrar();
    f.EdicionCambiada("12345678A");
    dialogos.responder({false});
    f.Salir();
    EXPECT_EQ(dialogos.preguntas().size(), 1);
    EXPECT_TRUE(dialogos.preguntas()[0].contains("Confirme si desea mantener el N.I.F. que ha indicado"));
    EXPECT_EQ(f.Text(), "");
    f.Entrar();
    f.EdicionCambiada("12345678z");
    f.Salir();
    EXPECT_EQ(f.Text(), "12345678Z");

    TLogicaEntrada e;
    e.SetTipo(TEntradaTipo::email);
    e.Entrar();
    e.EdicionCambiada("mal@");
    e.Salir();
    EXPECT_EQ(dialogos.avisos(), QStringList{"Formato de e-mail incorrecto"});
    EXPECT_EQ(e.Text(), "");
}

TEST_F(Logica, Disposicion) {
    f.SetTipoEntrada(TTipoEntrada::TeFechaCalendar);
    f.EdicionWidth = 80;
    EXPECT_EQ(f.Disponer(0).Panel, QSize(80 + 74, 21));
    f.TituloPos = TTituloPos::Arriba;
    for (TTamano t : {TTamano::TaNormal, TTamano::TaGrande, TTamano::TaPequeno, TTamano::TaSuperpequeno}) {
        f.Tamano = t;
        EXPECT_EQ(f.Disponer(0).Panel.height(), 35);
    }
    f.CentrarTitulo = true;
    EXPECT_EQ(f.Disponer(41).Etiqueta, QPoint(20, 0)); // (80 - 41) / 2 rounded
}

TEST_F(Logica, PintarSegunElPuesto) {
    f.Pintar();
    EXPECT_EQ(f.ColorCampoNormal, ColorRGB(255, 255, 255));
    EXPECT_EQ(f.ColorCampoActivo, ColorRGB(192, 192, 192));
    EXPECT_FALSE(f.FuenteNegrita());
    app.FormatoAntiguo = true;
    app.ColorEntrada = ColorRGB(1, 2, 3);
    f.Pintar();
    EXPECT_EQ(f.ColorCampoNormal, ColorRGB(1, 2, 3));
    EXPECT_EQ(f.ColorCampoActivo, ColorRGB(255, 255, 255));
}

} // namespace
