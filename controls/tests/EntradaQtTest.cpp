// The entry field as a widget (offscreen): every value kind typed with the
// keyboard, the enter and exit events in their order as real focus changes
// produce them, the refused exit, the combo, the check box and the calendar.

#include "controls/Calendario.h"
#include "controls/EntradaQt.h"
#include "controls/PanelesQt.h"
#include "controls/PausaVista.h"
#include "controls/tests/BarraPrueba.h"
#include "controls/tests/Capturas.h"
#include "controls/tests/Impresion.h"
#include "controls/tests/RatonCombo.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QWheelEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Types every character as a key press with its text (QTest's key clicks
// take ASCII only).
void Teclear(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        // Only the minus sign carries its own key code. The other characters go as Key_unknown, so
        // the field has to take them from the text of the event, which is what lets "€" or "ñ"
        // through.
        const int tecla = c == u'-' ? Qt::Key_Minus : Qt::Key_unknown;
        QKeyEvent pulsar(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsar);
        QKeyEvent soltar(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &soltar);
    }
}

// Two fields in a real window: campo is the one under test and otro takes the focus before and
// after each visit, so that entering and leaving campo are real focus changes. The window owns
// both fields and deletes them; the pointers here only refer to them.
class Ventana : public ::testing::Test {
protected:
    void SetUp() override {
        ventana.resize(520, 200);
        auto* capa = new QVBoxLayout(&ventana);
        campo = new TEntrada(&ventana);
        otro = new TEntrada(&ventana);
        campo->setObjectName("Campo");
        otro->setObjectName("Otro");
        campo->SetTitulo("Campo");
        otro->SetTitulo("Otro");
        // The year is fixed at 2025 so that dates typed without one give the same result whenever
        // the test runs: "0101" becomes 20250101.
        campo->Logica().AnoActual = [] { return 2025; };
        capa->addWidget(campo);
        capa->addWidget(otro);
        capa->addStretch();
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        // The window opened with the focus on the first field; start on the other.
        otro->Edicion->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Types `texto` into the field and leaves it for the other field.
    void TeclearYSalir(const QString& texto) {
        // After each focus change the pending events are processed, so the work of entering is
        // finished before the first key arrives and the work of leaving before the caller checks
        // the result.
        campo->Edicion->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        Teclear(campo->Edicion, texto);
        otro->Edicion->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the application object declared first outlives
    // the window and its fields.
    TAplicacion app;
    platform::DialogosGuion dialogos;
    QWidget ventana;
    TEntrada* campo = nullptr;
    TEntrada* otro = nullptr;
};

// One row of the table: the settings, the keys, the text shown after leaving, the value stored and
// the notice. An empty notice means that the entry is accepted and the focus moves on.
struct Fila {
    const char* descripcion;
    std::function<void(TLogicaEntrada&)> ajustes;
    const char* tecleado;
    const char* mostrado;
    QVariant guardado;
    const char* aviso = "";
};

void Euros(TLogicaEntrada& l) {
    l.SetTipo(TEntradaTipo::Importe);
    l.Moneda = TMonedaEntrada::MEEuros;
}
void EurosDosDecimales(TLogicaEntrada& l) {
    Euros(l);
    l.Decimales = 2;
}
// Only the type is set, because the loop puts Moneda back to pesetas before each row's settings
// are applied.
void Pesetas(TLogicaEntrada& l) { l.SetTipo(TEntradaTipo::Importe); }
// An amount box as the windows declare it: LongitudEdit as it comes.
void ConLongitudDiez(TLogicaEntrada& l) {
    Euros(l);
    l.LongitudEdit = 10;
}
auto De(TEntradaTipo t) {
    // The kind is captured by value, since the returned function is called long after De has
    // ended.
    return [t](TLogicaEntrada& l) { l.SetTipo(t); };
}
auto FechaCon(SalidasFecha s) {
    return [s](TLogicaEntrada& l) {
        l.SetTipo(TEntradaTipo::Fecha);
        l.SalidaFecha = s;
    };
}

// The table of the value kinds, typed with the keyboard into the real widget.
TEST_F(Ventana, TablaDeTiposDeValorTecleadaEnElCampo) {
    // Dots are read by context: in "1234.5" the dot is the decimal mark, in "1.234.567" the dots
    // separate thousands. With two decimals "1,005" must give 1,01 although the nearest double
    // lies just below 1.005. Dates are stored as year, month, day in one integer (20240229),
    // periods as 202403, hours as minutes: "0930" is 9 * 60 + 30 = 570. A refused entry leaves the
    // box empty with 0, or empty text for the e-mail.
    const Fila filas[] = {
        {"importe euros", Euros, "1234", "1.234,00", 1234.0},
        {"importe euros", Euros, "1.234,5", "1.234,50", 1234.5},
        {"importe euros, solo punto", Euros, "1234.5", "1.234,50", 1234.5},
        {"importe euros", Euros, "1.234.567,89", "1.234.567,89", 1234567.89},
        {"importe euros, puntos de miles", Euros, "1.234.567", "1.234.567,00", 1234567.0},
        {"importe euros", Euros, "-12,3", "-12,30", -12.3},
        {"importe euros, un signo", Euros, "1+2", "12,00", 12.0},
        {"importe euros, dos signos", Euros, "5+-3", "", 0.0},
        {"importe euros, igual delante", Euros, "=5", "", 0.0, " Número incorrecto "},
        {"importe euros, igual delante", Euros, "=1200*21/100", "", 0.0, " Número incorrecto "},
        {"importe euros, todas sus cifras", ConLongitudDiez, "123456789012,34", "123.456.789.012,34", 123456789012.34},
        {"importe euros, una cifra de más", Euros, "1234567890123456", "", 0.0, kAvisoImporteGrande},
        {"importe euros, cero", Euros, "0,00", "", 0.0},
        {"importe, Decimales 2", EurosDosDecimales, "1,005", "1,01", 1.01},
        {"importe, Decimales 2, acarreo", EurosDosDecimales, "9,999", "10,00", 10.0},
        {"importe pesetas", Pesetas, "1500", "1.500", 1500.0},
        {"fecha", De(TEntradaTipo::Fecha), "290224", "29/02/2024", 20240229},
        {"fecha, 29 de febrero de 2023", De(TEntradaTipo::Fecha), "290223", "", 0, "El mes de Febrero tiene 28 días "},
        {"fecha, mes 13", De(TEntradaTipo::Fecha), "01132023", "", 0, " Mes incorrecto "},
        {"fecha, año 00", De(TEntradaTipo::Fecha), "010100", "01/01/2025", 20250101},
        {"fecha, año 0", De(TEntradaTipo::Fecha), "01010", "01/01/2025", 20250101},
        {"periodo, año 00", De(TEntradaTipo::AnoMes), "0300", "03/2025", 202503},
        {"fecha, sin año", De(TEntradaTipo::Fecha), "0101", "01/01/2025", 20250101},
        {"fecha, año 99", De(TEntradaTipo::Fecha), "010199", "01/01/1999", 19990101},
        {"fecha larga", FechaCon(SalidasFecha::TeLarga), "05032021", "5 de Marzo de 2021", 20210305},
        {"fecha corta", FechaCon(SalidasFecha::TeCorta), "05032021", "5-mar-2021", 20210305},
        {"hora", De(TEntradaTipo::Hora), "0930", "09:30h", 570},
        {"hora negativa",
         [](TLogicaEntrada& l) {
             // The sign counts only with this setting: "-0130" is stored as -90 minutes here,
             // while the next row types the same keys without it and gets 90.
             l.SetTipo(TEntradaTipo::Hora);
             l.SetHorasNegativas(true);
         },
         "-0130", "-01:30h", -90},
        {"hora sin signo permitido", De(TEntradaTipo::Hora), "-0130", "01:30h", 90},
        {"hora 24", De(TEntradaTipo::Hora), "2430", "", 0, " Hora incorrecta "},
        {"minutos 60", De(TEntradaTipo::Hora), "1260", "", 0, " Minutos incorrectos "},
        {"periodo año y mes", De(TEntradaTipo::AnoMes), "032024", "03/2024", 202403},
        {"periodo mes y día", De(TEntradaTipo::MesDia), "2902", "29/02", 229},
        {"entero", De(TEntradaTipo::Entero), "007", "7", 7},
        {"entero, letras filtradas", De(TEntradaTipo::Entero), "1a2", "12", 12},
        {"código con ceros",
         [](TLogicaEntrada& l) {
             // The zeros are added only to what is shown, up to LongitudEdit: 7 is shown as "007"
             // and stored as 7.
             l.SetTipo(TEntradaTipo::Entero);
             l.Ceros = true;
             l.LongitudEdit = 3;
         },
         "7", "007", 7},
        {"entero cero", De(TEntradaTipo::Entero), "0", "", 0},
        {"entero cero con ValorCero",
         [](TLogicaEntrada& l) {
             // Without ValorCero a zero is shown as an empty box, as in the row above; the stored
             // value is 0 in both.
             l.SetTipo(TEntradaTipo::Entero);
             l.ValorCero = true;
         },
         "0", "0", 0},
        {"entero largo", De(TEntradaTipo::EnteroLargo), "123456789012", "123456789012", 123456789012.0},
        {"número", De(TEntradaTipo::Numero), "12.5", "12,5", 12.5},
        {"número corto", De(TEntradaTipo::NumeroCorto), "-3,25", "-3,25", -3.25},
        {"científico", De(TEntradaTipo::Cientifico), "2,000123", "2,000123", 3000123.0},
        {"texto", De(TEntradaTipo::Texto), "Hola €", "Hola €", "Hola €"},
        {"texto en mayúsculas",
         [](TLogicaEntrada& l) {
             l.SetTipo(TEntradaTipo::Texto);
             l.Mayusculas = true;
         },
         "calle mayor", "CALLE MAYOR", "CALLE MAYOR"},
        {"texto con Caracteres",
         [](TLogicaEntrada& l) {
             // Characters outside the given set are dropped as they are typed, with no notice, so
             // "xSyN" leaves "SN".
             l.SetTipo(TEntradaTipo::Texto);
             l.SetCaracteres("SN");
         },
         "xSyN", "SN", "SN"},
        {"contraseña", De(TEntradaTipo::Contrasena), "clave", "CLAVE", "CLAVE"},
        {"NIF", De(TEntradaTipo::NIF), "12345678z", "12345678Z", "12345678Z"},
        {"NIF completado", De(TEntradaTipo::NIF), "1234567l", "01234567L", "01234567L"},
        {"e-mail", De(TEntradaTipo::email), "ana@empresa.es", "ana@empresa.es", "ana@empresa.es"},
        {"e-mail incorrecto", De(TEntradaTipo::email), "ana@", "", "", "Formato de e-mail incorrecto"},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.descripcion);
        TLogicaEntrada& l = campo->Logica();
        // One field serves all rows, so every setting a row may touch goes back to its starting
        // state first. A new row that uses another setting needs it reset here too, or it leaks
        // into the rows after it.
        l.SetTipo(TEntradaTipo::Texto);
        l.SetCaracteres({});
        l.SetHorasNegativas(false);
        l.Mayusculas = l.Ceros = l.ValorCero = false;
        l.Decimales = 0;
        l.LongitudEdit = 40;
        l.SalidaFecha = SalidasFecha::TeNormal;
        l.Moneda = TMonedaEntrada::MEPesetas;
        f.ajustes(l);
        // The old value and text are emptied after the row's settings are in place, so the visit
        // starts from an empty field of the new kind and what is checked comes from the keys
        // alone.
        l.SetValor(QVariant());
        l.SetText({});
        campo->Refrescar();
        dialogos.limpiar();

        TeclearYSalir(QString::fromUtf8(f.tecleado));

        EXPECT_EQ(campo->Edicion->text(), QString::fromUtf8(f.mostrado)) << f.tecleado;
        EXPECT_EQ(campo->Text(), QString::fromUtf8(f.mostrado));
        // Decimal amounts are compared with the small tolerance of EXPECT_DOUBLE_EQ, as 1234567.89
        // has no exact binary form; integers and texts must match exactly.
        if (f.guardado.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(campo->Valor().toDouble(), f.guardado.toDouble()) << f.tecleado;
        else
            EXPECT_EQ(campo->Valor(), f.guardado) << f.tecleado;
        if (*f.aviso) {
            EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8(f.aviso)});
            // The refused exit puts the focus back on the field.
            EXPECT_TRUE(campo->Edicion->hasFocus());
        } else {
            EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(" / ").toStdString();
            EXPECT_TRUE(otro->Edicion->hasFocus());
        }
        // A refused row ends with the focus on campo. Moving it away here makes the next row's
        // visit a real entry; setting the focus where it already is would send no event.
        otro->Edicion->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
}

TEST_F(Ventana, EventosDeEntradaYSalidaPorCambiosDeFocoReales) {
    QStringList registro;
    auto* barra1 = new TBarraPrueba("Barra1", &registro, &ventana);
    // These two settings of the bar bring in the first and last lines of the record, the closing
    // of the listings bar and CampoAtras=0. Neither line comes back on the second visit.
    barra1->ListadosAbierta = true;
    barra1->Atras = true;
    TLogicaEntrada& l = campo->Logica();
    l.Barra = 1;
    // The key number is what OnSalidaModificada receives, hence the 2 in the record.
    l.NumerodeClave = 2;
    Euros(l);
    l.OnEnter = [&](QObject* s) { registro << "OnEnter" << (s == campo ? "Sender=campo" : "Sender=?"); };
    l.OnExit = [&](QObject*) { registro << "OnExit " + campo->Text(); };
    l.OnSalida = [&](QObject*) { registro << "OnSalida"; };
    l.OnSalidaModificada = [&](int n, QObject*) { registro << QStringLiteral("OnSalidaModificada(%1)").arg(n); };
    l.OnSalidaconCambio = [&](QObject*) { registro << "OnSalidaconCambio"; };

    TeclearYSalir("1,5");
    // The order is the point of this check. The bar closes its listings before OnEnter. On
    // leaving, the bar is told of the field, then come OnExit and OnSalida, and only after them
    // the two change events. OnExit already reads "1,50", so the typed "1,5" has been formatted by
    // then.
    EXPECT_EQ(registro, (QStringList{"Barra1.CerrarBarraListados", "OnEnter", "Sender=campo",
                                     "Barra1.FComponenteFoco", "OnExit 1,50", "OnSalida",
                                     "OnSalidaModificada(2)", "OnSalidaconCambio", "Barra1.CampoAtras=0"}));
    EXPECT_EQ(barra1->Foco, campo);

    // A visit without typing: no change events.
    registro.clear();
    campo->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // On entry the amount turns into its edit form, 1.5 with a dot and all selected, and goes back
    // to "1,50" on leaving. That change of text must not count as a change of value.
    EXPECT_EQ(campo->Edicion->text(), "1.5");
    EXPECT_EQ(campo->Edicion->selectedText(), "1.5");
    otro->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(registro, (QStringList{"OnEnter", "Sender=campo", "Barra1.FComponenteFoco", "OnExit 1,50", "OnSalida"}));
    GuardarCaptura(&ventana, "campos");
}

TEST_F(Ventana, ComboConLasOpcionesDelFicheroDeOpciones) {
    // List 7 of the option file: texts 1, 2 and 4.
    app.Opciones[6 * 24 + 1] = "Mensual";
    // The texts of list n start at (n - 1) * 24, so list 7 starts at 144 and these are 145, 146
    // and 148.
    app.Opciones[6 * 24 + 2] = "Trimestral";
    app.Opciones[6 * 24 + 4] = "Anual";
    campo->SetTipoEntrada(TTipoEntrada::TeOpciones);
    campo->SetTipo(TEntradaTipo::Entero);
    campo->Logica().TabladeOpciones = 7;
    campo->SetTitulo("Periodo");
    campo->ComboBox()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Four rows are the empty one plus three texts. The unused text 3 gets no row, so "Anual",
    // which is text 4, stands at row 3, and the value stored for it is that row number, 3.
    ASSERT_EQ(campo->ComboBox()->count(), 4);
    EXPECT_EQ(campo->ComboBox()->itemText(0), "");
    EXPECT_EQ(campo->ComboBox()->itemText(3), "Anual");
    campo->ComboBox()->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // test sends the signal itself to stand for that choice.
    emit campo->ComboBox()->activated(3);
    QApplication::processEvents();
    EXPECT_EQ(campo->Valor().toInt(), 3);
    EXPECT_TRUE(campo->ComboBox()->hasFocus()); // the choice leaves the focus on the list
    // Loading a value selects its row; Backspace empties it.
    campo->SetValor(2);
    EXPECT_EQ(campo->ComboBox()->currentText(), "Trimestral");
    campo->ComboBox()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Backspace selects the empty first row, which is stored as 0.
    QTest::keyClick(campo->ComboBox(), Qt::Key_Backspace);
    QApplication::processEvents();
    EXPECT_EQ(campo->Valor().toInt(), 0);
    EXPECT_EQ(campo->ComboBox()->currentIndex(), 0);
}

// A row clicked in the open list ends the visit of the field as Tab does:
// the exit runs once, after the choice, with the change reported.
TEST_F(Ventana, EleccionConElRatonEnLaListaEjecutaLaSalida) {
    QStringList registro;
    campo->SetTipoEntrada(TTipoEntrada::TeOpciones);
    campo->SetTipo(TEntradaTipo::Entero);
    campo->SetItems({"Ordinaria", "Complementaria"});
    campo->SetValor(1);
    TLogicaEntrada& l = campo->Logica();
    l.NumerodeClave = 1;
    l.OnSalida = [&](QObject*) { registro << "OnSalida " + campo->Text(); };
    l.OnSalidaModificada = [&](int n, QObject*) { registro << QStringLiteral("OnSalidaModificada(%1)").arg(n); };
    l.OnSalidaconCambio = [&](QObject*) { registro << "OnSalidaconCambio " + campo->Text(); };

    // The field held 1, so choosing 2 is a change. The record must be complete while the list
    // still has the focus, which shows that the choice itself runs the exit.
    ASSERT_TRUE(ElegirConRaton(campo->ComboBox(), 2));
    QApplication::processEvents();
    EXPECT_EQ(campo->Valor().toInt(), 2);
    EXPECT_TRUE(campo->ComboBox()->hasFocus());
    EXPECT_EQ(registro, (QStringList{"OnSalida 2", "OnSalidaModificada(1)", "OnSalidaconCambio 2"}));

    // Opening the list and closing it again with Esc keeps the visit open:
    // no exit until the field is left, and then without a change.
    registro.clear();
    ASSERT_TRUE(AbrirConRaton(campo->ComboBox()));
    EXPECT_TRUE(CerrarConEsc(campo->ComboBox()));
    EXPECT_TRUE(registro.isEmpty()) << registro.join(" / ").toStdString();
    EXPECT_TRUE(campo->ComboBox()->hasFocus());
    otro->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The choice was already reported, so leaving gives OnSalida alone; with the old value still
    // taken as the starting point, the two change events would come again.
    EXPECT_EQ(registro, QStringList{"OnSalida 2"});
}

// A row clicked while another window holds the keyboard (the field's
// window gets no focus events) is taken all the same, once; the field's
// own later exit finds nothing changed.
// A list of quarters on key 3 showing 2T, its exits written down.
TLogicaEntrada& ListaDeTrimestres(TEntrada* campo, QStringList& registro) {
    campo->SetTipoEntrada(TTipoEntrada::TeOpciones);
    campo->SetTipo(TEntradaTipo::Entero);
    campo->SetItems({"1T", "2T", "3T"});
    campo->SetValor(2);
    TLogicaEntrada& l = campo->Logica();
    // In the records below the 3 in OnSalidaModificada(3) is this key number, while the 3 after
    // OnSalidaconCambio is the chosen value. The field starts at 2, so taking the third quarter is
    // a real change.
    l.NumerodeClave = 3;
    l.OnSalidaModificada = [&registro](int n, QObject*) { registro << QStringLiteral("OnSalidaModificada(%1)").arg(n); };
    return l;
}

TEST_F(Ventana, EleccionConElRatonSinElTecladoSeTomaIgual) {
    QStringList registro;
    TLogicaEntrada& l = ListaDeTrimestres(campo, registro);
    l.OnSalidaconCambio = [&](QObject*) { registro << "OnSalidaconCambio " + campo->Text(); };
    QWidget otra;
    otra.resize(100, 50);
    otra.show();
    // With another window active no widget of this one has the focus, so the exit cannot be
    // started by a focus event and has to come from the choice.
    QApplication::setActiveWindow(&otra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    ASSERT_TRUE(ElegirConRaton(campo->ComboBox(), 3));
    QApplication::processEvents();
    EXPECT_EQ(campo->Valor().toInt(), 3);
    EXPECT_EQ(registro, (QStringList{"OnSalidaModificada(3)", "OnSalidaconCambio 3"}));
    registro.clear();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    otro->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The change was reported when the row was clicked, so once the window is active again, moving
    // to the other field must add nothing.
    EXPECT_TRUE(registro.isEmpty()) << registro.join(" / ").toStdString();
}

// A choice whose exit moves the focus (a read that focuses the first box)
// runs the exit once: the list loses the focus inside its own exit.
TEST_F(Ventana, LaSalidaQueMueveElFocoSeEjecutaUnaVez) {
    QStringList registro;
    TLogicaEntrada& l = ListaDeTrimestres(campo, registro);
    l.OnSalidaconCambio = [&](QObject*) {
        registro << "OnSalidaconCambio " + campo->Text();
        // The focus moves while the exit is still running, and processing the events at once
        // delivers the loss of focus inside it. If that started a second exit, both lines would be
        // in the record twice.
        otro->Foco();
        QApplication::processEvents();
    };
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    campo->Foco();
    QApplication::processEvents();
    // The focus sits on a control inside the field and not on the field itself, so the check asks
    // whether the field contains the focused widget.
    ASSERT_TRUE(campo->isAncestorOf(QApplication::focusWidget()));
    ASSERT_TRUE(ElegirConRaton(campo->ComboBox(), 3));
    QApplication::processEvents();
    EXPECT_TRUE(otro->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(registro, (QStringList{"OnSalidaModificada(3)", "OnSalidaconCambio 3"}));
}

// The wheel turned over a list the user is not in chooses nothing (a
// choice is read at once); in the list it chooses as the keys do.
TEST_F(Ventana, LaRuedaSobreUnaListaSinFocoNoElige) {
    QStringList registro;
    campo->SetTipoEntrada(TTipoEntrada::TeOpciones);
    campo->SetTipo(TEntradaTipo::Entero);
    campo->SetItems({"1T", "2T", "3T"});
    campo->SetValor(2);
    campo->Logica().OnSalidaconCambio = [&](QObject*) { registro << "OnSalidaconCambio " + campo->Text(); };
    ASSERT_TRUE(otro->Edicion->hasFocus());
    auto rueda = [this] {
        const QPointF p = QPointF(campo->ComboBox()->rect().center());
        // An angle of -120 is one notch of the wheel downwards, which in a list moves one row on,
        // from 2 to 3. The event is sent straight to the list, so the position of the real pointer
        // does not matter.
        QWheelEvent w(p, campo->ComboBox()->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(campo->ComboBox(), &w);
        QApplication::processEvents();
    };
    rueda();
    EXPECT_EQ(campo->Valor().toInt(), 2);
    EXPECT_TRUE(registro.isEmpty());
    campo->ComboBox()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The same notch as before, with the focus as the only difference: now the value changes and
    // the change is reported at once, without leaving the list.
    rueda();
    EXPECT_EQ(campo->Valor().toInt(), 3);
    EXPECT_EQ(registro, QStringList{"OnSalidaconCambio 3"});
}

TEST_F(Ventana, CasillaGuardaAsteriscoOVacio) {
    QStringList registro;
    auto* barra1 = new TBarraPrueba("Barra1", &registro, &ventana);
    campo->Logica().Barra = 1;
    campo->SetTipoEntrada(TTipoEntrada::TeCheck);
    // The box stores "*" when checked and an empty text when not. Setting the value from the
    // program leaves the bar unmodified; only the click marks it.
    campo->SetValor("*");
    EXPECT_TRUE(campo->CheckBox()->isChecked());
    EXPECT_FALSE(barra1->Modificada);
    // The click is aimed near the left edge, where the box is drawn; the widget may be wider than
    // the part that reacts to the mouse.
    QTest::mouseClick(campo->CheckBox(), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_FALSE(campo->CheckBox()->isChecked());
    EXPECT_EQ(campo->Valor().toString(), "");
    EXPECT_TRUE(barra1->Modificada);
    QTest::mouseClick(campo->CheckBox(), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(campo->Valor().toString(), "*");
}

TEST_F(Ventana, CalendarioEligeUnaFechaParaElCampo) {
    campo->SetTipoEntrada(TTipoEntrada::TeFechaCalendar);
    campo->SetValor(20151231);
    EXPECT_EQ(campo->Edicion->text(), "31/12/2015");
    int salidas = 0;
    campo->Logica().OnSalidaconCambio = [&](QObject*) { ++salidas; };
    QDate mostrada;
    // The calendar is modal and click() does not return until it closes, so the user's part is
    // queued first and runs inside the calendar's own event loop.
    QTimer::singleShot(0, [&] {
        auto* v = qobject_cast<TVentanaCalendario*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        mostrada = v->Calendario->selectedDate();
        GuardarCaptura(v, "calendario");
        emit v->Calendario->clicked(QDate(2016, 1, 15));
    });
    campo->BotonCal()->click();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(mostrada, QDate(2015, 12, 31));
    // The date picked is stored as 20160115, shown in the field's own form, and counted as one
    // change, although the user never typed in the field.
    EXPECT_EQ(campo->Valor().toInt(), 20160115);
    EXPECT_EQ(campo->Edicion->text(), "15/01/2016");
    EXPECT_EQ(salidas, 1);
}

TEST_F(Ventana, FechaGuardadaErroneaSeVeComoError) {
    campo->SetTipo(TEntradaTipo::Fecha);
    campo->SetValor(20231340);
    // The parts are shown as stored, day 40 and month 13, so the user sees what is wrong. The
    // month is the error reported, the text turns red, and the stored value is not corrected or
    // emptied.
    EXPECT_EQ(campo->Edicion->text(), "40/13/2023");
    EXPECT_EQ(campo->toolTip(), "Mes incorrecto");
    EXPECT_EQ(campo->Edicion->palette().color(QPalette::Text), QColor(200, 0, 0));
    EXPECT_EQ(campo->Valor().toInt(), 20231340);
}

// An amount typed with more digits than the box takes is refused, and the
// box keeps the amount it held: nothing typed before is lost.
TEST_F(Ventana, UnImporteRechazadoDejaLaCasillaComoEstaba) {
    Euros(campo->Logica());
    TeclearYSalir("100");
    ASSERT_DOUBLE_EQ(campo->Valor().toDouble(), 100.0);
    otro->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    dialogos.limpiar();
    // Sixteen digits are refused on leaving. In an empty field that leaves nothing, but here 100
    // was there before and has to come back, in value and in text.
    TeclearYSalir("1234567890123456");
    EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8(kAvisoImporteGrande)});
    EXPECT_FALSE(dialogos.avisos().value(0).startsWith(' '));
    EXPECT_DOUBLE_EQ(campo->Valor().toDouble(), 100.0);
    EXPECT_TRUE(campo->Edicion->hasFocus());
    EXPECT_EQ(campo->Edicion->text(), "100"); // as it is edited
    // Leaving a second time works, because the box holds the old amount again and not the refused
    // digits.
    otro->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(campo->Edicion->text(), "100,00");
    EXPECT_DOUBLE_EQ(campo->Valor().toDouble(), 100.0);
}

// A stored amount with more digits than a box takes is never cut nor
// emptied by reading it: it is kept and shown as an error, also after a
// visit that typed nothing.
TEST_F(Ventana, ImporteGuardadoQueNoCabeSeConserva) {
    Euros(campo->Logica());
    // The number has sixteen digits but is below 2 to the power of 53, so a double holds it
    // exactly and the comparison would notice a lost digit.
    campo->SetValor(1234567890123456.0);
    EXPECT_EQ(campo->Edicion->text(), "1234567890123456");
    EXPECT_EQ(campo->toolTip(), QString::fromUtf8(kAvisoImporteGrande).trimmed());
    EXPECT_DOUBLE_EQ(campo->Valor().toDouble(), 1234567890123456.0);
    dialogos.limpiar();
    // Entering and leaving without a key must not run the refusal a typed amount gets: no notice
    // appears and the amount is untouched.
    TeclearYSalir("");
    EXPECT_DOUBLE_EQ(campo->Valor().toDouble(), 1234567890123456.0);
    EXPECT_TRUE(dialogos.avisos().isEmpty());
}

TEST_F(Ventana, DisposicionDeLaEtiquetaYElControl) {
    campo->SetTipoEntrada(TTipoEntrada::TeFechaCalendar);
    campo->SetEdicionWidth(80);
    // The title takes 50 and the edit 80; the button starts at 131, one pixel after the edit ends,
    // and the whole is 154 wide. With the title above, 14 go to the title and 21 to the edit,
    // which makes 35.
    EXPECT_EQ(campo->size(), QSize(154, 21));
    EXPECT_EQ(campo->Edicion->geometry(), QRect(50, 0, 80, 21));
    EXPECT_EQ(campo->BotonCal()->geometry().left(), 131);
    campo->SetTituloPos(TTituloPos::Arriba);
    campo->SetTamano(TTamano::TaGrande);
    EXPECT_EQ(campo->height(), 35);
    EXPECT_EQ(campo->Edicion->y(), 14);
}

// A field shows its state again on every change of its value; what changed
// since the last time reaches the widgets: the caption and its size, the
// centred caption, the colours of the control the field has after a change
// of kind.
TEST_F(Ventana, LaVistaSigueCadaCambioDelCampo) {
    campo->SetTitulo("Un título bastante más largo");
    EXPECT_EQ(campo->Etiqueta()->text(), "Un título bastante más largo");
    EXPECT_EQ(campo->Etiqueta()->size(), campo->Etiqueta()->sizeHint());
    campo->SetTituloPos(TTituloPos::Arriba);
    campo->SetCentrarTitulo(true);
    // The expected position is worked out from the measured text, as it depends on the fonts
    // installed. For a title wider than 121 the result is negative, and the title then sticks out
    // equally on both sides.
    const int ancho = QFontMetrics(ventana.font()).horizontalAdvance(campo->Logica().Titulo());
    EXPECT_EQ(campo->Etiqueta()->x(), int(std::lround((121 - ancho) / 2.0)));
    campo->SetCentrarTitulo(false);
    EXPECT_EQ(campo->Etiqueta()->x(), 0);

    TLogicaEntrada& l = campo->Logica();
    // The colours are plain members of the logic; setting the value right after is the change with
    // which the widget takes them over.
    l.ColorCampoNormal = ColorRGB(10, 20, 30);
    l.ColorFontNormal = ColorRGB(40, 50, 60);
    campo->SetValor("x");
    EXPECT_EQ(campo->Edicion->palette().color(QPalette::Base), QColor(10, 20, 30));
    // The list must take the colours and the font the edit had, since these belong to the field
    // and not to the control it happens to show.
    campo->SetTipoEntrada(TTipoEntrada::TeOpciones);
    EXPECT_EQ(campo->ComboBox()->palette().color(QPalette::Base), QColor(10, 20, 30));
    EXPECT_EQ(campo->ComboBox()->palette().color(QPalette::Text), QColor(40, 50, 60));
    EXPECT_EQ(campo->ComboBox()->font(), campo->Edicion->font());
    EXPECT_EQ(campo->ComboBox()->font().family(), "Verdana");
    // Entered, the field takes the active colours; left, the normal ones.
    campo->SetTipoEntrada(TTipoEntrada::TeEdit);
    campo->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(campo->Edicion->palette().color(QPalette::Base), Qt::white);
    otro->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(campo->Edicion->palette().color(QPalette::Base), QColor(10, 20, 30));
}

// While the screen is paused a field is shown once, when the pause ends:
// cleared and filled again with the value it shows, its edit is not touched
// at all. An event loop during the pause (a notice) shows it first, and so
// does entering it (its text is selected); a field freed meanwhile is not
// shown.
TEST_F(Ventana, PausaMuestraCadaCampoUnaVezAlFinal) {
    campo->SetTipo(TEntradaTipo::Importe);
    campo->Logica().Decimales = 2;
    campo->Logica().Moneda = TMonedaEntrada::MEEuros;
    campo->SetValor(1234.5);
    ASSERT_EQ(campo->Edicion->text(), "1.234,50");
    int cambios = 0;
    // Counting textChanged tells "not touched" from "changed and put back", which the final text
    // alone cannot show.
    QObject::connect(campo->Edicion, &QLineEdit::textChanged, [&cambios] { ++cambios; });
    {
        const TPausaVista pausa;
        campo->SetValor(0.0);
        campo->SetValor(1234.5);
        EXPECT_EQ(campo->Edicion->text(), "1.234,50");
    }
    EXPECT_EQ(cambios, 0);
    {
        const TPausaVista pausa;
        campo->SetValor(0.0);
        campo->SetValor(7.0);
        campo->SetValor(880.0);
        {
            // Pauses nest, and the end of the inner one shows nothing. Only when the outer one
            // ends does the text go from "1.234,50" to "881,00", in one change for four values
            // set.
            const TPausaVista dentro;
            campo->SetValor(881.0);
        }
        EXPECT_EQ(campo->Edicion->text(), "1.234,50"); // still paused
    }
    EXPECT_EQ(campo->Edicion->text(), "881,00");
    EXPECT_EQ(cambios, 1);
    {
        const TPausaVista pausa;
        campo->SetValor(12.0);
        // A running event loop means the user may be looking at the window, so the waiting value
        // is shown here although the pause has not ended.
        QApplication::processEvents();
        EXPECT_EQ(campo->Edicion->text(), "12,00");
        campo->SetValor(13.0);
        // Entering shows the value in its edit form, "13" and not "13,00", with the text selected.
        // The end of the pause must not write it again, as that would lose the selection.
        campo->Edicion->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(campo->Edicion->text(), "13");
        EXPECT_EQ(campo->Edicion->selectedText(), "13");
        // This field has a change waiting when it is deleted; the end of the pause must have
        // forgotten it, or it would use freed memory.
        auto* libre = new TEntrada(&ventana);
        libre->SetValor("x");
        delete libre;
    }
    EXPECT_EQ(campo->Edicion->selectedText(), "13");
}

// A field finds the bar of its own window by name, also after the bar it
// found was freed or renamed, or the field was moved to another window.
TEST_F(Ventana, CampoEncuentraLaBarraDeSuVentana) {
    QStringList registro;
    TLogicaEntrada& l = campo->Logica();
    l.Barra = 2;
    auto* primera = new TBarraPrueba("Barra2", &registro, &ventana);
    // The bar is looked up by its object name, "Barra" followed by the number, among those of the
    // field's window; a number without a bar gives null.
    EXPECT_EQ(l.LocalizadorBarra(2), primera);
    EXPECT_EQ(l.LocalizadorBarra(1), nullptr);
    auto* principal = new TBarraPrueba("Barra1", &registro, &ventana);
    EXPECT_EQ(l.LocalizadorBarra(1), principal);
    auto* segunda = new TBarraPrueba("Barra2", &registro, &ventana);
    // A second bar of the same name exists by now, so the search has to find that one and not
    // return the freed one it found before. Renaming it then makes number 2 find nothing and
    // number 3 find it.
    delete primera;
    EXPECT_EQ(l.LocalizadorBarra(2), segunda);
    segunda->setObjectName("Barra3");
    EXPECT_EQ(l.LocalizadorBarra(2), nullptr);
    EXPECT_EQ(l.LocalizadorBarra(3), segunda);

    QWidget otraVentana;
    auto* ajena = new TBarraPrueba("Barra1", &registro, &otraVentana);
    campo->setParent(&otraVentana);
    EXPECT_EQ(l.LocalizadorBarra(1), ajena);
    EXPECT_EQ(l.LocalizadorBarra(3), nullptr);
    // The field goes back before otraVentana ends with the test, since a window deletes the
    // children it still has.
    campo->setParent(&ventana);
    EXPECT_EQ(l.LocalizadorBarra(1), principal);
}

TEST(Paneles, TituloDelPanelYAnchura) {
    TPanelQBX p;
    p.SetTitulo("Datos");
    // isHidden is asked because the panel itself is never shown: isVisible would be false in every
    // case and prove nothing.
    EXPECT_FALSE(p.EtiquetaTitulo->isHidden());
    p.SetTitulo("");
    EXPECT_TRUE(p.EtiquetaTitulo->isHidden());
    p.SetTitulo("Otra vez");
    EXPECT_FALSE(p.EtiquetaTitulo->isHidden());
    p.SetWidth(429);
    // The title keeps 12 less than the panel: 429 - 12 = 417.
    EXPECT_EQ(p.EtiquetaTitulo->width(), 417);
}

TEST(Paneles, BotonGraficoClicDerecho) {
    TBotonGrafico b;
    int derechos = 0;
    // The count rises only if the handler receives the button itself as sender.
    b.OnRightClick = [&](QObject* s) { derechos += s == &b; };
    QTest::mouseClick(&b, Qt::RightButton);
    EXPECT_EQ(derechos, 1);
}

TEST(Calendario, AbreEnSuFechaYEscCancela) {
    TFormularioCalendario c;
    c.Fecha = "31122015";
    // Queued before Execute, which blocks in the modal window until this closes it.
    QTimer::singleShot(0, [] {
        auto* v = qobject_cast<TVentanaCalendario*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Calendario->monthShown(), 12);
        QTest::keyClick(v, Qt::Key_Escape);
    });
    EXPECT_FALSE(c.Execute());
    EXPECT_EQ(c.MesActual, 12);
    // After Esc the date text, day, month and year in eight digits, is the one given, though the
    // window has filled in MesActual.
    EXPECT_EQ(c.Fecha, "31122015");

    // Today is replaced by a fixed day, so the button must give "04032025". The function is static
    // and shared by every calendar, hence the real one is put back at the end.
    TVentanaCalendario::Hoy = [] { return QDate(2025, 3, 4); };
    QTimer::singleShot(0, [] {
        auto* v = qobject_cast<TVentanaCalendario*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        v->BotonHoy->click();
    });
    EXPECT_TRUE(c.Execute());
    EXPECT_EQ(c.Fecha, "04032025");
    TVentanaCalendario::Hoy = [] { return QDate::currentDate(); };
}

TEST(Calendario, PosicionEnLaPantalla) {
    EXPECT_EQ(PosicionCalendario({100, 100}, {1280, 800}), QPoint(101, 101));
    // Normally the calendar opens one pixel right of and below the point. Near the corner it is
    // pushed back so that its 181 by 235 still fit: 1280 - 181 = 1099 and 800 - 235 = 565.
    EXPECT_EQ(PosicionCalendario({1270, 790}, {1280, 800}), QPoint(1280 - 181, 800 - 235));
    EXPECT_EQ(FechaDeDDMMAAAA("31122015"), QDate(2015, 12, 31));
    EXPECT_FALSE(FechaDeDDMMAAAA("3112201").isValid());
}

} // namespace

namespace {

// A small data window with one field of each inner control, for looking at.
TEST(Muestra, VentanaConCamposDeCadaClase) {
    TAplicacion app;
    // List 1 starts at index 0 of the options, so its texts are 1 and 2, and the value 2 set below
    // shows "Sociedad".
    app.Opciones[1] = "Persona física";
    app.Opciones[2] = "Sociedad";
    QWidget ventana;
    ventana.resize(460, 190);
    auto* tablero = new TTablero(&ventana);
    tablero->setGeometry(ventana.rect());
    auto nuevo = [&](const QString& titulo, int x, int y) {
        auto* e = new TEntrada(tablero);
        e->SetTitulo(titulo);
        e->SetTituloEsp(90);
        e->move(x, y);
        return e;
    };
    TEntrada* importe = nuevo("Importe", 10, 10);
    importe->SetTipo(TEntradaTipo::Importe);
    importe->Logica().Moneda = TMonedaEntrada::MEEuros;
    importe->SetValor(1234567.5);
    TEntrada* fecha = nuevo("Fecha alta", 10, 38);
    fecha->SetTipoEntrada(TTipoEntrada::TeFechaCalendar);
    fecha->SetEdicionWidth(80);
    fecha->SetValor(20241231);
    TEntrada* clase = nuevo("Clase", 10, 66);
    clase->SetTipoEntrada(TTipoEntrada::TeOpciones);
    clase->SetTipo(TEntradaTipo::Entero);
    clase->Logica().TabladeOpciones = 1;
    clase->SetValor(2);
    TEntrada* baja = nuevo("Baja", 10, 94);
    baja->SetTipoEntrada(TTipoEntrada::TeCheck);
    baja->SetValor("*");
    // This box is left without a value so that the picture shows an unchecked one beside the
    // checked one.
    TEntrada* activa = nuevo("Activa", 240, 66);
    activa->SetTipoEntrada(TTipoEntrada::TeCheck);
    TEntrada* hora = nuevo("Hora", 10, 122);
    hora->SetTipo(TEntradaTipo::Hora);
    hora->SetValor(570);
    TEntrada* nombre = new TEntrada(tablero);
    nombre->SetTitulo("Nombre");
    nombre->SetTituloPos(TTituloPos::Arriba);
    nombre->SetEdicionWidth(200);
    nombre->move(240, 10);
    nombre->SetValor("ASESORES DEL NORTE SL");
    ventana.show();
    for (TEntrada* e : ventana.findChildren<TEntrada*>())
        e->Pintar();
    EXPECT_EQ(clase->ComboBox()->currentText(), "Sociedad");
    EXPECT_EQ(importe->Edicion->text(), "1.234.567,50");
    EXPECT_EQ(fecha->Edicion->text(), "31/12/2024");
    EXPECT_EQ(hora->Edicion->text(), "09:30h");
    EXPECT_TRUE(baja->CheckBox()->isChecked());
    GuardarCaptura(&ventana, "muestra_campos");
}

} // namespace

namespace {

// LongitudEdit limits what is typed into a text or code box, never what is
// shown; an amount box takes every digit of its amount whatever LongitudEdit
// says (a value that does not fit is refused on exit, never cut).
TEST(Longitud, LimitaLoTecleadoNoLoMostrado) {
    TAplicacion app;
    struct Caso {
        TEntradaTipo tipo;
        const char* tecleado;
        const char* admitido;
    } casos[] = {
        {TEntradaTipo::Entero, "123456", "1234"},
        {TEntradaTipo::Texto, "abcdef", "abcd"},
        {TEntradaTipo::Importe, "123456789012,34", "123456789012,34"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // Every case gets its own window, which deletes its field at the end of the round, so no
        // limit or text passes to the next case.
        QWidget ventana;
        auto* e = new TEntrada(&ventana);
        e->SetTipo(c.tipo);
        // The limit of 4 cuts "123456" to "1234", but the amount keeps all 15 characters typed.
        e->SetLongitudEdit(4);
        e->Logica().Moneda = TMonedaEntrada::MEEuros;
        ventana.show();
        e->Edicion->setFocus();
        QTest::keyClicks(e->Edicion, c.tecleado);
        EXPECT_EQ(e->Edicion->text(), c.admitido);
    }
    QWidget ventana;
    auto* e = new TEntrada(&ventana);
    e->SetTipo(TEntradaTipo::Importe);
    e->SetLongitudEdit(4);
    e->Logica().Moneda = TMonedaEntrada::MEEuros;
    // Set by the program, the amount shows its 12 characters despite the limit of 4; a limit
    // applied to the shown text would turn it into another amount.
    e->SetValor(1234567.5);
    EXPECT_EQ(e->Edicion->text(), "1.234.567,50");
}

} // namespace
