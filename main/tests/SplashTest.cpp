// The splash window's look: the first marker file of the program's folder
// chooses the picture, the window's size and the colours of the gauge and
// the progress lines; the marker is also the windows' icon.

#include "main/Splash.h"

#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Caso {
    QStringList ficheros;  // in the program's folder
    QString marca;         // the marker that decides
    QString imagen;        // the picture shown
    QSize tamano;
    QRect barra;
    QString colorTexto;
    QString colorBarra;    // empty: as designed
    bool negrita;
};

void crearIcono(const QString& ruta) {
    QImage i(32, 32, QImage::Format_ARGB32);
    i.fill(Qt::darkBlue);
    ASSERT_TRUE(i.save(ruta, "ICO")) << ruta.toStdString();
}

TEST(SplashTest, LaMarcaDeLaCarpetaEligeElAspecto) {
    const Caso casos[] = {
        {{}, "", "ImagenQBX", {493, 288}, {63, 216, 367, 16}, "#ffffff", "#00589d", false},
        {{"ZAVO.ICO", "QBX.ICO"}, "QBX.ICO", "ImagenQBX", {493, 288}, {63, 216, 367, 16}, "#838383", "#00589d", false},
        {{"SAAS.ICO", "OSTREL.ICO"}, "SAAS.ICO", "ImagenSaaS", {493, 288}, {63, 216, 367, 16}, "#000000", "#838383", false},
        {{"OSTREL.ICO", "ZAVO.ICO"}, "OSTREL.ICO", "ImagenOstrel", {493, 288}, {63, 216, 367, 16}, "#838383", "#87b700", false},
        {{"ZAVO.ICO"}, "ZAVO.ICO", "ImagenZavo", {493, 288}, {63, 216, 367, 16}, "#838383", "#c50066", false},
        {{"TERCERO.ICO", "TERSPLASH.jpg"}, "TERCERO.ICO", "ImagenTercero", {493, 288}, {63, 216, 367, 16}, "#838383", "#00589d", false},
        {{"QBX.ICO", "KORVELIA.ICO", "MOLTEA.jpg"}, "KORVELIA.ICO", "ImagenKorvelia", {689, 443}, {163, 48, 496, 16}, "#93948f", "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ficheros.join(",").toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const QString& f : c.ficheros) {
            if (f.endsWith(".ICO"))
                crearIcono(dir.filePath(f));
            else {
                QImage i(80, 50, QImage::Format_RGB32);
                i.fill(Qt::darkGreen);
                ASSERT_TRUE(i.save(dir.filePath(f), "JPG"));
            }
        }
        TFSplash s(nullptr, dir.path());
        s.MostrarYPintar();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
        EXPECT_EQ(s.Marca, c.marca);
        EXPECT_EQ(s.size(), c.tamano);
        for (QLabel* l : {s.ImagenQBX, s.ImagenZavo, s.ImagenOstrel, s.ImagenSaaS, s.ImagenTercero, s.ImagenKorvelia}) {
            EXPECT_EQ(l->isVisible(), l->objectName() == c.imagen) << l->objectName().toStdString();
            if (l->objectName() == c.imagen) {
                EXPECT_EQ(l->geometry(), s.rect());
                EXPECT_FALSE(l->pixmap().isNull());
            }
        }
        EXPECT_EQ(s.Barra->geometry(), c.barra);
        EXPECT_EQ(s.LabelProceso1->geometry().topLeft(), c.barra.topLeft() + QPoint(0, c.negrita ? 20 : 23));
        EXPECT_EQ(s.LabelProceso2->geometry().topLeft(), c.barra.topLeft() + QPoint(0, c.negrita ? 35 : 38));
        EXPECT_EQ(s.LabelProceso1->font().bold(), c.negrita);
        EXPECT_TRUE(s.LabelProceso2->styleSheet().contains("color: " + c.colorTexto));
        if (c.colorBarra.isEmpty())
            EXPECT_TRUE(s.Barra->styleSheet().isEmpty());
        else
            EXPECT_TRUE(s.Barra->styleSheet().contains(c.colorBarra)) << s.Barra->styleSheet().toStdString();
        // The marker is the icon of the program's windows.
        const QIcon icono = IconoPrograma(dir.path());
        EXPECT_EQ(icono.availableSizes(), c.marca.isEmpty() ? IconoPrograma(dir.path() + "/falta").availableSizes()
                                                            : QList<QSize>{QSize(32, 32)});
        if (!c.marca.isEmpty())
            EXPECT_EQ(s.windowIcon().availableSizes(), icono.availableSizes());
        EXPECT_FALSE(icono.isNull());
        s.PonerTexto(2, "Abriendo tablas");
        EXPECT_EQ(s.LabelProceso2->text(), "Abriendo tablas");
    }
}

} // namespace
