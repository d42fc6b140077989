// The window "Documento Web" offscreen against a page of its own on disk:
// the page is shown in the browser that fills the window, the window takes
// its size from the caller or the screen, and Esc closes it.

#include "services/navegador/Navegador.h"

#include "app/Aplicacion.h"
#include "controls/tests/Capturas.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

TEST(Navegador, ElTamanoDeLaVentana) {
    const struct {
        int alto, ancho, pantalla;
        QSize tamano;
    } casos[] = {
        {0, 0, 768, {900, 570}},    {0, 0, 800, {900, 570}},     {0, 0, 801, {900, 734}},
        {0, 0, 1000, {900, 734}},   {0, 0, 1080, {900, 840}},    {600, 0, 1080, {900, 840}},
        {0, 700, 1080, {900, 840}}, {600, 700, 768, {700, 600}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TamanoVentanaWebBrowser(c.alto, c.ancho, c.pantalla), c.tamano)
            << c.alto << " " << c.ancho << " " << c.pantalla;
}

TEST(Navegador, MuestraLaPaginaYEscLaCierra) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pagina = dir.filePath("pagina.html");
    QFile f(pagina);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><head><meta charset=\"utf-8\"><title>Página de prueba</title></head>"
            "<body><h1>Modelo 130</h1></body></html>");
    f.close();

    TAplicacion a;
    a.AlturaPantalla = 900;
    TFormularioWebBrowser w;
    w.Pagina = pagina;
    bool visto = false;
    TFormularioWebBrowser::Guion = [&](TVentanaWebBrowser& v) {
        visto = true;
        EXPECT_EQ(v.windowTitle(), "Documento Web");
        EXPECT_EQ(v.size(), QSize(900, 734));
        EXPECT_EQ(v.WebBrowser->geometry(), v.rect()); // the browser fills the window
        QSignalSpy cargada(v.WebBrowser, &QWebEngineView::loadFinished);
        ASSERT_TRUE(cargada.wait(30000)) << "the page did not load";
        EXPECT_TRUE(cargada.first().first().toBool());
        EXPECT_EQ(v.WebBrowser->title(), QString::fromUtf8("Página de prueba"));
        EXPECT_EQ(v.WebBrowser->url(), QUrl::fromLocalFile(pagina));
        bool texto = false;
        v.WebBrowser->page()->toPlainText(
            [&](const QString& t) { texto = t.contains("Modelo 130"); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return texto; }, 10000));
        QTest::qWait(300); // painted
        GuardarCaptura(&v, "documento_web");
        // Esc in the page closes the window.
        v.activateWindow();
        v.WebBrowser->setFocus();
        QWidget* destino = v.WebBrowser->focusProxy() ? v.WebBrowser->focusProxy() : v.WebBrowser;
        QTest::keyClick(destino, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !v.isVisible(); }, 5000));
    };
    EXPECT_FALSE(w.Execute());
    TFormularioWebBrowser::Guion = nullptr;
    EXPECT_TRUE(visto);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepararNavegador();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
