// The mail prompt driven as a user drives it: keys and clicks through the
// real widgets.

#include "reports/VentanaEMail.h"
#include "reports/tests/EntornoInforme.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Enter moves from field to field and never sends; only the button does.
TEST(VentanaEMail, IntroPasaAlCampoSiguienteYNoEnvia) {
    pruebas::TEntornoInforme e;
    e.app->ServidorSMTP = "smtp.example.com";
    e.app->OrigenSMTP = "asesoria@example.com";
    TVentanaEMail_2015 v;
    v.show();
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    v.Mail->setFocus();
    QTest::keyClicks(v.Mail, "cliente@example.com");
    QTest::keyClick(v.Mail, Qt::Key_Return);
    EXPECT_TRUE(v.isVisible()) << "Enter in the address sent the mail";
    EXPECT_FALSE(v.Salida);
    EXPECT_EQ(QApplication::focusWidget(), v.Asunto);
    QTest::keyClicks(QApplication::focusWidget(), "Modelo 303");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    // The sender's address is shown, not edited: the message comes next.
    EXPECT_EQ(QApplication::focusWidget(), v.Mensaje);
    QTest::keyClicks(v.Mensaje, "Un saludo");
    QTest::keyClick(v.Mensaje, Qt::Key_Return);
    QTest::keyClicks(v.Mensaje, "Ana");
    EXPECT_EQ(v.Mensaje->toPlainText(), "Un saludo\nAna");
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(e.dialogos.avisos().isEmpty());
    QTest::mouseClick(v.findChild<QPushButton*>("BotonEnviarSi"), Qt::LeftButton);
    EXPECT_TRUE(v.Salida);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.Asunto->text(), "Modelo 303");
}
