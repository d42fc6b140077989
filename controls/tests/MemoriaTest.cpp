// The rich memo field: the amount column's sum and conversion, justify and
// cut, the style dialog's entries, the paired memo and the stored value.

#include "controls/EntradaQt.h"
#include "controls/MemoriaQt.h"
#include "controls/tests/Capturas.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QString Linea(const QString& texto, const QString& importe) { return texto.leftJustified(49) + importe.rightJustified(11); }

TEST(Memoria, SumaDeLaColumnaDeImportes) {
    const QStringList l{Linea("Alquiler", "1.234,50"), Linea("Descuento", "-200,00"), Linea("Nota", ""),
                        "corta", Linea("Error", "abc")};
    EXPECT_DOUBLE_EQ(CalculoMemoria(l, 60), 1034.5);
    EXPECT_DOUBLE_EQ(CalculoMemoria({}, 60), 0);
}

TEST(Memoria, PesetasAEuros) {
    const QStringList l = EurosMemoria({Linea("Alquiler", "166.386"), Linea("Nada", ""), "corto    16638,6"}, 60);
    EXPECT_EQ(l[0], Linea("Alquiler", "1.000,00"));
    EXPECT_EQ(l[1], Linea("Nada", ""));
    EXPECT_EQ(l[2], "corto    16638,6"); // no amount column: unchanged
}

TEST(Memoria, JustificarYCortar) {
    EXPECT_EQ(JustificarLinea("SINBLANCOS", 60), "SINBLANCOS");
    // 49 - 7 = 42 free over 2 blanks: 21 more each.
    const QString j = JustificarLinea("A BB CC", 60);
    EXPECT_EQ(j.size(), 49);
    EXPECT_EQ(j, "A" + QString(22, u' ') + "BB" + QString(22, u' ') + "CC");
    // 49 - 6 = 43 over 2: q 21, r 1: one more before the first word after a blank.
    const QString k = JustificarLinea("A B CC", 60);
    EXPECT_EQ(k.size(), 49);
    EXPECT_EQ(k, "A" + QString(23, u' ') + "B" + QString(22, u' ') + "CC");
    EXPECT_EQ(CortarLinea(Linea("Texto", "12,00"), 60), QString("Texto").leftJustified(49));
    EXPECT_EQ(CortarLinea("ab", 60).size(), 49);
}

TEST(Memoria, EntradasDelDialogo) {
    EXPECT_EQ(IndiceFuente("Verdana"), 3);
    EXPECT_EQ(IndiceFuente("Courier New"), 0);
    EXPECT_EQ(FuenteDeIndice(4), "Times New Roman");
    EXPECT_EQ(IndiceColor(0), 1);
    EXPECT_EQ(IndiceColor(0x0000FF), 2);
    EXPECT_EQ(IndiceColor(0x123456), 3);
    EXPECT_EQ(ColorDeIndice(3), 0xFF0000);
}

class MemoriaQt : public ::testing::Test {
protected:
    void SetUp() override {
        auto* capa = new QVBoxLayout(&ventana);
        uno = new TMemoria(&ventana);
        otro = new TMemoria(&ventana);
        uno->setObjectName("Memoria1");
        otro->setObjectName("Memoria2");
        uno->MemoRelacionado = "Memoria2";
        capa->addWidget(uno);
        capa->addWidget(otro);
        ventana.resize(600, 400);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }
    TAplicacion app;
    platform::DialogosGuion dialogos;
    QWidget ventana;
    TMemoria* uno = nullptr;
    TMemoria* otro = nullptr;
};

TEST_F(MemoriaQt, IntroEnUnaMemoriaEmparejada) {
    uno->setPlainText("uno\ndos");
    otro->setPlainText("1\n2");
    uno->setFocus();
    QTextCursor c(uno->document()->findBlockByNumber(1));
    uno->setTextCursor(c);
    QTest::keyClick(uno, Qt::Key_Return);
    EXPECT_EQ(otro->Lineas(), (QStringList{"1", "", "2"}));
    EXPECT_EQ(uno->Lineas(), (QStringList{"uno", "", "dos"}));
    EXPECT_EQ(otro->textCursor().blockNumber(), 2);
    // Delete on an empty line removes that line of the other memo.
    uno->setTextCursor(QTextCursor(uno->document()->findBlockByNumber(1)));
    QTest::keyClick(uno, Qt::Key_Delete);
    EXPECT_EQ(otro->Lineas(), (QStringList{"1", "2"}));
}

TEST_F(MemoriaQt, EstiloDeLaSeleccion) {
    uno->setPlainText("texto normal");
    QTextCursor c = uno->textCursor();
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    uno->setTextCursor(c);
    TForm_MemoriaPropiedades d(uno->Estilo, uno);
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.Color->Logica().Ve(), 1);
    d.Color->SetValor(2);
    d.Negrita->SetText("*");
    GuardarCaptura(&d, "propiedades_memoria");
    d.Aceptar();
    uno->ModificarStilos();
    QTextCursor dentro(uno->document());
    dentro.setPosition(2);
    EXPECT_EQ(dentro.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(dentro.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(dentro.charFormat().fontPointSize(), 10);
    dentro.setPosition(8);
    EXPECT_NE(dentro.charFormat().fontWeight(), QFont::Bold);
    GuardarCaptura(&ventana, "memoria");

    // A styled memo is stored as rich text and read back with its styles.
    const QString guardado = uno->Valor().toString();
    EXPECT_TRUE(guardado.startsWith("<!DOCTYPE HTML"));
    otro->SetValor(guardado);
    EXPECT_EQ(otro->toPlainText(), "texto normal");
    EXPECT_EQ(otro->Valor().toString(), guardado);
}

TEST_F(MemoriaQt, ValorGuardado) {
    uno->SetValor(QString("línea 1\nlínea 2"));
    EXPECT_EQ(uno->Valor().toString(), QString("línea 1\nlínea 2"));
    uno->SetValor(QString("{\\rtf1\\ansi Hola\\par Adi\\'f3s}"));
    EXPECT_EQ(uno->toPlainText(), QString::fromUtf8("Hola\nAdiós"));
    uno->SetValor(QVariant());
    EXPECT_EQ(uno->Valor().toString(), "");
}

} // namespace

namespace {

// Selects characters [desde, hasta) of the memo.
void Seleccionar(TMemoria* m, int desde, int hasta) {
    QTextCursor c = m->textCursor();
    c.setPosition(desde);
    c.setPosition(hasta, QTextCursor::KeepAnchor);
    m->setTextCursor(c);
}

QFont::Weight PesoEn(TMemoria* m, int posicion) {
    QTextCursor c(m->document());
    c.setPosition(posicion);
    return QFont::Weight(c.charFormat().fontWeight());
}

TEST_F(MemoriaQt, ElDialogoMuestraElEstiloDeLaSeleccionYSinAceptarNoCambiaNada) {
    uno->setPlainText("negrita normal");
    Seleccionar(uno, 0, 7);
    uno->Estilo.Negrita = true;
    uno->Estilo.Color = 0x0000FF; // red
    uno->ModificarStilos();
    // The last style chosen is not the state of another selection: the
    // plain text shows no mark and the black colour.
    Seleccionar(uno, 8, 14);
    {
        TForm_MemoriaPropiedades d(uno->Estilo, uno);
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(d.Negrita->Text(), "");
        EXPECT_EQ(d.Color->Logica().Ve(), 1);
    }
    // The styled text shows its own marks, whatever the last choice was.
    uno->Estilo.Negrita = false;
    uno->Estilo.Color = 0;
    Seleccionar(uno, 1, 5);
    {
        TForm_MemoriaPropiedades d(uno->Estilo, uno);
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(d.Negrita->Text(), "*");
        EXPECT_EQ(d.Color->Logica().Ve(), 2);
    }
    // F12 in the memo opens the dialog; closed with F12 (no "Aceptar"), the
    // selection keeps its style.
    uno->Estilo.Negrita = true;
    uno->setFocus();
    Seleccionar(uno, 8, 14);
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TForm_MemoriaPropiedades*>(QApplication::activeModalWidget());
        visto = d != nullptr;
        if (d)
            QTest::keyClick(d, Qt::Key_F12);
    });
    QTest::keyClick(uno, Qt::Key_F12);
    EXPECT_TRUE(visto);
    EXPECT_NE(PesoEn(uno, 10), QFont::Bold);
    EXPECT_EQ(PesoEn(uno, 3), QFont::Bold);
    // Accepted, the choice is applied to the selection.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<TForm_MemoriaPropiedades*>(QApplication::activeModalWidget())) {
            d->Negrita->SetText("*");
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        }
    });
    QTest::keyClick(uno, Qt::Key_F12);
    EXPECT_EQ(PesoEn(uno, 10), QFont::Bold);
}

} // namespace
