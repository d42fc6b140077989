// The letter editor driven as a user does: typing, the format buttons, a
// merge field picked from the list, a table, a picture, save and close.
#include "reportgen/VentanaCartas.h"
#include "reportgen/CartaRtf.h"
#include "platform/Dialogos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

void pulsar(QWidget* w, const char* nombre) {
    auto* b = w->findChild<QPushButton*>(nombre);
    ASSERT_NE(b, nullptr) << nombre;
    QTest::mouseClick(b, Qt::LeftButton);
}

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class VentanaCartas : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::DialogosGuion dialogos;
    const QList<QPair<QString, QString>> campos{{"009_NOM", "Nombre"}, {"009_NIF", "N.I.F."}};
};

TEST_F(VentanaCartas, EscribeFormatosCamposTablaEImagenYGraba) {
    const QString ruta = dir.filePath("DATOS/DOC12.RTF");
    const QString png = dir.filePath("logo.png");
    QImage img(30, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(png));
    auto* v = new TVentanaCartas("DOC12", "Empresas", ruta, campos);
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->ElegirImagen = [&](QWidget*) { return png; };
    ASSERT_TRUE(v->Cargar());
    EXPECT_EQ(v->windowTitle(), "Generación de documentos. [DOC12] Empresas");
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    QTextEdit* ed = v->Procesador();
    ed->setFocus();
    QTest::keyClicks(ed, "Estimado ");
    // The second field of the list.
    auto* c = v->findChild<QComboBox*>("Campos");
    QTest::mouseClick(c, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([c] { return c->view()->isVisible(); }));
    QTest::keyClick(c->view(), Qt::Key_Down);
    QTest::keyClick(c->view(), Qt::Key_Return);
    pulsar(v, "PanelBarraDatos");
    QTest::keyClick(ed, Qt::Key_Return);
    pulsar(v, "BotonNegrita");
    QTest::keyClicks(ed, "importante");
    pulsar(v, "BotonNegrita");
    pulsar(v, "BotonCursiva");
    QTest::keyClicks(ed, " inclinado");
    pulsar(v, "BotonCursiva");
    QTest::keyClick(ed, Qt::Key_Return);
    pulsar(v, "BotonTabla");
    QTest::keyClicks(ed, "celda");
    QTest::keyClick(ed, Qt::Key_End, Qt::ControlModifier);
    pulsar(v, "PanelBarraImagen");
    EXPECT_TRUE(v->HayModificacion());
    pulsar(v, "BotonGrabar");
    EXPECT_FALSE(v->HayModificacion());
    ASSERT_TRUE(QFile::exists(ruta));

    QTextDocument leido;
    QString error;
    ASSERT_TRUE(LeerRtf(leer(ruta), &leido, &error)) << error.toStdString();
    EXPECT_EQ(CamposCarta(leido), QStringList{"009_NIF"});
    EXPECT_TRUE(leido.toPlainText().startsWith("Estimado [009_NIF]\nimportante inclinado\n"));
    QTextTable* tabla = nullptr;
    for (QTextFrame* f : leido.rootFrame()->childFrames())
        tabla = tabla ? tabla : qobject_cast<QTextTable*>(f);
    ASSERT_NE(tabla, nullptr);
    EXPECT_EQ(tabla->rows(), 2);
    QTextCursor celda = tabla->cellAt(0, 0).firstCursorPosition();
    celda.setPosition(tabla->cellAt(0, 0).lastPosition(), QTextCursor::KeepAnchor);
    EXPECT_EQ(celda.selectedText(), "celda");
    bool negrita = false, cursiva = false, imagen = false;
    for (QTextBlock b = leido.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            negrita = negrita || (it.fragment().text() == "importante" && f.fontWeight() == QFont::Bold);
            cursiva = cursiva || (it.fragment().text() == " inclinado" && f.fontItalic() && f.fontWeight() != QFont::Bold);
            imagen = imagen || f.isImageFormat();
        }
    EXPECT_TRUE(negrita);
    EXPECT_TRUE(cursiva);
    EXPECT_TRUE(imagen);
    // Closing right after saving asks nothing.
    v->close();
    EXPECT_TRUE(dialogos.preguntas().isEmpty());
}

TEST_F(VentanaCartas, CerrarConCambiosPreguntaYNoLaMantieneAbierta) {
    auto* v = new TVentanaCartas("DOC3", "Lista", dir.filePath("DOC3.RTF"), campos);
    v->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(v->Cargar());
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    QTest::keyClicks(v->Procesador(), "x");
    QPointer<TVentanaCartas> vivo(v);
    dialogos.responder({false});
    QTest::keyClick(v->Procesador(), Qt::Key_Escape);
    EXPECT_EQ(dialogos.preguntas().size(), 1);
    EXPECT_TRUE(dialogos.preguntas().last().startsWith("Se han realizado modificaciones en el documento"));
    ASSERT_TRUE(vivo);
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(QFile::exists(dir.filePath("DOC3.RTF")));
    dialogos.responder({true});
    v->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(vivo);
}

// A template that is not ours is not opened and stays as it was.
TEST_F(VentanaCartas, UnaPlantillaAjenaNoSeAbreNiSeToca) {
    const QString ruta = dir.filePath("DOC5.RTF");
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1" + QByteArray(100000, '{') + "}");
    }
    const QByteArray antes = leer(ruta);
    TVentanaCartas v("DOC5", "Lista", ruta, campos);
    EXPECT_FALSE(v.Cargar());
    ASSERT_EQ(dialogos.avisos().size(), 1);
    EXPECT_EQ(dialogos.avisos().first(),
              "No se puede abrir la plantilla DOC5.RTF|El documento tiene grupos anidados a más de 64 niveles");
    EXPECT_EQ(leer(ruta), antes);
}

// Text typed right after a merge field is text of the letter, two fields
// side by side are two fields; saved, read back and merged, every typed
// word is there; typing again and closing asks first.
TEST_F(VentanaCartas, LoEscritoTrasUnCampoSeGuardaYSeCombina) {
    const QString ruta = dir.filePath("DATOS/DOC14.RTF");
    auto* v = new TVentanaCartas("DOC14", "Empresas", ruta, campos);
    v->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(v->Cargar());
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    QTextEdit* ed = v->Procesador();
    ed->setFocus();
    auto* c = v->findChild<QComboBox*>("Campos");
    auto elegirCampo = [&](int fila) {
        QTest::mouseClick(c, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([c] { return c->view()->isVisible(); }));
        for (int k = c->currentIndex(); k < fila; ++k)
            QTest::keyClick(c->view(), Qt::Key_Down);
        for (int k = c->currentIndex(); k > fila; --k)
            QTest::keyClick(c->view(), Qt::Key_Up);
        QTest::keyClick(c->view(), Qt::Key_Return);
    };
    QTest::keyClicks(ed, "Estimado ");
    elegirCampo(0);
    pulsar(v, "PanelBarraDatos");
    QTest::keyClicks(ed, ", gracias por todo ");
    elegirCampo(1);
    pulsar(v, "PanelBarraDatos");
    pulsar(v, "PanelBarraDatos");
    QTest::keyClicks(ed, " fin");
    pulsar(v, "BotonGrabar");
    EXPECT_FALSE(v->HayModificacion());

    QTextDocument leido;
    QString error;
    ASSERT_TRUE(LeerRtf(leer(ruta), &leido, &error)) << error.toStdString();
    EXPECT_EQ(leido.toPlainText(), "Estimado [009_NOM], gracias por todo [009_NIF][009_NIF] fin");
    EXPECT_EQ(CamposCarta(leido), (QStringList{"009_NOM", "009_NIF", "009_NIF"}));
    QStringList sinValor;
    CombinarCarta(
        leido,
        [](const QString& n) -> std::optional<QString> {
            if (n == "009_NOM")
                return QString("Alfa");
            if (n == "009_NIF")
                return QString("B1");
            return std::nullopt;
        },
        &sinValor);
    EXPECT_EQ(leido.toPlainText(), "Estimado Alfa, gracias por todo B1B1 fin");
    EXPECT_TRUE(sinValor.isEmpty());

    // More typing after the last field, then the window's close: asked.
    QTest::keyClick(ed, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(ed, " y adios");
    QPointer<TVentanaCartas> vivo(v);
    dialogos.responder({false});
    v->close();
    ASSERT_EQ(dialogos.preguntas().size(), 1);
    ASSERT_TRUE(vivo);
    EXPECT_TRUE(v->isVisible());
    pulsar(v, "BotonGrabar");
    ASSERT_TRUE(LeerRtf(leer(ruta), &leido, &error));
    EXPECT_TRUE(leido.toPlainText().endsWith("[009_NIF][009_NIF] fin y adios")) << leido.toPlainText().toStdString();
    v->close();
}

} // namespace
