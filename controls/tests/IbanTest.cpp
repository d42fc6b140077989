// The bank-account field: its logic without a screen (Spanish accounts,
// foreign IBANs, what a read keeps) and its widget offscreen.

#include "controls/IbanQt.h"
#include "controls/PanelesQt.h"
#include "controls/tests/BarraPrueba.h"
#include "controls/tests/Capturas.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Fixture that drives the field's logic without a widget. `app` is declared first, so it exists
// before the scripted dialogs, the field and the bar, and outlives them all.
class Iban : public ::testing::Test {
protected:
    void SetUp() override {
        // Only entity 2100 has a name, so a description of CAIXABANK shows that the field took the
        // bank code out of the account: the first four digits of a CCC, or the four after "ES91"
        // in an IBAN.
        campo.NombreBanco = [](int entidad) { return entidad == 2100 ? QStringLiteral("CAIXABANK") : QString(); };
        campo.LongitudEdit = 34;
        // Counts change notifications, so a test can tell a real change from a repeated value.
        campo.OnTexto = [this](QObject*) { ++textos; };
    }
    // Types `texto` as the user would and leaves the field.
    void Teclear(const QString& texto) {
        // The order mimics a real visit: focus arrives, the text changes, a key is pressed, focus
        // leaves. The expected results are those left after `Salir`, and the "x" reaches the field
        // only as a key event, never as part of the text.
        campo.Entrar();
        campo.EdicionCambiada(texto);
        campo.Tecla(u'x');
        campo.Salir();
    }
    // Binds the field to a bar that is reading a record.
    void Leyendo() {
        campo.Barra = 1;
        // The locator ignores the number it gets, so any nonzero `Barra` would lead to the same
        // bar.
        campo.LocalizadorBarra = [this](int) { return &barra; };
        barra.Leyendo = true;
    }

    TAplicacion app;
    platform::DialogosGuion dialogos;
    TLogicaIban campo;
    TBarraPrueba barra{"Barra1", nullptr};
    int textos = 0;
};

TEST_F(Iban, CuentasTecleadas) {
    // `guardado` is what `Text()` returns and `mostrado` what the edit shows, in groups of four.
    // They can differ: a 20-digit CCC is stored as typed but shown with its computed "ES91"
    // prefix, while an IBAN typed in lower case with spaces is stored in upper case without them.
    struct Caso {
        const char* tecleado;
        const char* guardado;
        const char* mostrado;
        const char* descripcion;
        const char* aviso;
    } casos[] = {
        {"21000418450200051332", "21000418450200051332", "ES91 2100 0418 4502 0005 1332", "CAIXABANK", ""},
        {"es91 2100 0418 4502 0005 1332", "ES9121000418450200051332", "ES91 2100 0418 4502 0005 1332", "CAIXABANK",
         ""},
        {"ES912100041845020005133", "", "", "", "Formato de IBAN incorrecto (24 caracteres)"},
        {"DK5000400440116243", "DK5000400440116243", "DK50 0040 0440 1162 43", "IBAN de Dinamarca", ""},
        {"DK50004004401162", "", "", "", "Formato de IBAN incorrecto (18 caracteres)"},
        {"LB62099900000001001901229114", "LB62099900000001001901229114", "LB62 0999 0000 0001 0019 0122 9114",
         "IBAN de Líbano", ""},
        {"QQ1234567890", "", "", "", ""}, // a country the table lacks: cleared silently
        {"2100041845020005133", "", "", "", "Formato de CCC incorrecto (20 dígitos)"},
        {"", "", "", "", ""},
    };
    for (const Caso& c : casos) {
        // Emptying the field first keeps the previous account from passing as this case's result;
        // clearing the dialogs afterwards leaves only the messages of this case.
        campo.SetText(QString());
        dialogos.limpiar();
        Teclear(QString::fromUtf8(c.tecleado));
        EXPECT_EQ(campo.Text(), c.guardado) << c.tecleado;
        EXPECT_EQ(campo.TextoEdicion(), c.mostrado) << c.tecleado;
        EXPECT_EQ(campo.TextoSalida(), QString::fromUtf8(c.descripcion)) << c.tecleado;
        // Joining the warnings makes an unexpected second one fail the comparison too.
        EXPECT_EQ(dialogos.avisos().join("/"), QString::fromUtf8(c.aviso)) << c.tecleado;
        EXPECT_TRUE(dialogos.preguntas().isEmpty()) << c.tecleado;
    }
}

TEST_F(Iban, DigitosDeControlErroneosPreguntan) {
    // Spanish IBAN, CCC and foreign IBAN with wrong check digits: "No"
    // clears the field, "Sí" keeps it as typed.
    for (const char* t : {"ES0021000418450200051332", "21000418460200051332", "DK5100400440116243"}) {
        for (bool mantener : {false, true}) {
            campo.SetText(QString());
            dialogos.limpiar();
            // The answer must be queued before typing, because the question comes up while
            // `Teclear` is running.
            dialogos.responder({mantener});
            Teclear(t);
            ASSERT_EQ(dialogos.preguntas().size(), 1) << t;
            EXPECT_EQ(campo.Text(), mantener ? QString(t) : QString()) << t;
        }
    }
    // The dialogs are cleared on every round, so this looks at the last question only, the one for
    // DK51 answered with "Sí".
    EXPECT_TRUE(dialogos.preguntas().first().startsWith("El ")) << dialogos.preguntas().first().toStdString();
}

// While the bar reads, a bad account stays stored and is reported through `ErrorValor` instead of
// a dialog. Length and country are still judged, but wrong check digits give no error.
TEST_F(Iban, UnaLecturaNuncaVaciaLaCuentaGuardada) {
    Leyendo();
    struct Caso {
        const char* guardado;
        const char* mostrado;
        const char* error;
    } casos[] = {
        {"ES0021000418450200051332", "ES00 2100 0418 4502 0005 1332", ""},  // wrong check digits: no checks
        {"21000418460200051332", "ES29 2100 0418 4602 0005 1332", ""},       // wrong CCC
        {"DK50004004401162", "DK50 0040 0440 1162", "Formato de IBAN incorrecto (18 caracteres)"},
        {"QQ1234567890", "QQ12 3456 7890", "País de IBAN desconocido"},
    };
    for (const Caso& c : casos) {
        dialogos.limpiar();
        campo.SetValor(QString(c.guardado));
        EXPECT_EQ(campo.Text(), c.guardado);
        EXPECT_EQ(campo.Valor().toString(), c.guardado);
        EXPECT_EQ(campo.TextoEdicion(), c.mostrado);
        EXPECT_EQ(campo.ErrorValor(), QString::fromUtf8(c.error));
        EXPECT_TRUE(dialogos.llamadas().isEmpty()) << c.guardado;
    }
    // Once the record is on screen the field checks what the user types.
    barra.Leyendo = false;
    // The loop leaves its last account in the field, so start from blank. The 16-character Danish
    // IBAN that a read kept is now cleared, since 18 are required.
    campo.SetText(QString());
    Teclear("DK50004004401162");
    EXPECT_EQ(campo.Text(), "");
}

TEST_F(Iban, Valor) {
    campo.SetValor(QString("DK5000400440116243"));
    EXPECT_EQ(textos, 1);
    campo.SetValor(QString("DK5000400440116243"));
    EXPECT_EQ(textos, 1); // the same value raises nothing
    // A null value empties the field and counts as a change, hence the second notification.
    campo.SetValor(QVariant());
    EXPECT_EQ(campo.Text(), "");
    EXPECT_EQ(textos, 2);
    // The next value has 28 characters (ES91, 20 digits and 1234), so it exceeds this limit; it is
    // refused with a warning and the field stays empty.
    campo.LongitudEdit = 24;
    campo.SetValor(QString("ES91210004184502000513321234"));
    EXPECT_EQ(dialogos.avisos(), QStringList{"Iban incorrecto (maximo 24 caracteres)"});
    EXPECT_EQ(campo.Text(), "");
}

TEST_F(Iban, TablaDePaises) {
    EXPECT_EQ(BancosExtranjeros().size(), 53);
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(BuscarPaisIban("NO"), nullptr);
    EXPECT_EQ(BuscarPaisIban("NO")->Longitud, 15);
    EXPECT_EQ(BuscarPaisIban("SK")->NomPais, QString::fromUtf8("República Eslovaca"));
    EXPECT_EQ(BuscarPaisIban("XX"), nullptr);
}

TEST_F(Iban, Disposicion) {
    // With the title at the left, the edit starts 10 pixels after a title width of 30, and the
    // output 2 pixels after the edit's 185.
    TDisposicionIban d = campo.Disponer(30);
    EXPECT_EQ(d.Edicion, QRect(40, 0, 185, 21));
    EXPECT_EQ(d.Salida.left(), 40 + 185 + 2);
    EXPECT_EQ(d.Panel, QSize(185 + 135 + 40 + 2, 21));
    // An output width of 1 is laid out as 0, yet the 2-pixel gap remains: 185 + 2 = 187.
    campo.SalidaWidth = 1;
    campo.TituloPos = TTituloPos::Arriba;
    campo.CentrarTitulo = true;
    d = campo.Disponer(31);
    EXPECT_EQ(d.Salida.width(), 0);
    // Centred over the edit: (185 - 31) / 2 = 77. The title above adds 14 to the height of 21,
    // giving 35.
    EXPECT_EQ(d.Etiqueta, QPoint(77, 0));
    EXPECT_EQ(d.Panel, QSize(187, 35));
}

TEST(IbanQt, TecleadoEnLaVentana) {
    TAplicacion app;
    platform::DialogosGuion dialogos;
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* iban = new TIban(&ventana);
    // The second field gives focus somewhere to go, since leaving a field is what triggers its
    // check and formatting.
    auto* otro = new TIban(&ventana);
    iban->Logica().NombreBanco = [](int) { return QStringLiteral("CAIXABANK"); };
    iban->SetLongitudEdit(34);
    iban->SetEdicionWidth(260);
    iban->SetSalidaWidth(160);
    capa->addWidget(iban);
    capa->addWidget(otro);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    // Focus changes are delivered only in an active window, so nothing below would mean anything
    // without it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    iban->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(iban->Edicion, "es9121000418450200051332");
    // Letters turn to upper case while typing, but the grouping in fours waits until focus leaves.
    EXPECT_EQ(iban->Edicion->text(), "ES9121000418450200051332");
    otro->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(iban->Text(), "ES9121000418450200051332");
    EXPECT_EQ(iban->Edicion->text(), "ES91 2100 0418 4502 0005 1332");
    EXPECT_EQ(iban->Salida->text(), "CAIXABANK");
    otro->Edicion->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(otro->Edicion, "DK5000400440116243");
    // Moving focus back makes the second field the one being left, which fills in its description.
    // No bank lookup was set on it: a foreign IBAN is described by its country.
    iban->Edicion->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(otro->Salida->text(), "IBAN de Dinamarca");
    GuardarCaptura(&ventana, "iban");
}

} // namespace
