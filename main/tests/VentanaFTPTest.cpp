#include "main/VentanaFTP.h"
#include "platform/testsupport/ServidorHttpPrueba.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class VentanaFTPTest : public ::testing::Test {
protected:
    void SetUp() override {
        servidor.base = http.base();
        InstalarVistaFTP([this](TFormularioFTP& f) {
            auto v = std::make_unique<TVentanaFTP>(f);
            ventana = v.get();
            return v;
        });
    }
    void TearDown() override { InstalarVistaFTP({}); }
    QTemporaryDir dir;
    ServidorHttpPrueba http;
    TServidorDescargas servidor;
    TVentanaFTP* ventana = nullptr;
};

} // namespace

TEST_F(VentanaFTPTest, TheCancelButtonStopsTheRunAndLeavesNoFile) {
    http.poner("/DOWNLOAD/descargas/GRANDE.zip", QByteArray(16 << 20, 'z'));
    QString caption, contador;
    bool barrasVisibles = false;
    // Clicked as a user does, while the bars move.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (ventana && ventana->isVisible() && ventana->BarraProgreso1->value() > 0 && caption.isEmpty()) {
            caption = ventana->windowTitle();
            contador = ventana->EtiquetaProceso->text();
            barrasVisibles = ventana->BarraProgreso2->isVisible();
            // A picture of the window for a look by eye (under a display).
            if (const QByteArray ruta = qgetenv("QBX_CAPTURA_FTP"); !ruta.isEmpty())
                ventana->grab().save(QString::fromLocal8Bit(ruta));
            QTest::mouseClick(ventana->Boton, Qt::LeftButton);
        }
    });
    vigia.start(0);
    IniciarProcesoFTP(servidor, dir.path(), 1, "/descargas", false, false, true);
    AnadirFicheroFTP("GRANDE.zip", "");
    AnadirFicheroFTP("GRANDE.zip", "SEGUNDO.zip");
    EXPECT_EQ(EjecutarProcesoFTP(), kFTPCancelado);
    EXPECT_EQ(caption, "Proceso en curso ....");
    EXPECT_EQ(contador, "Fichero 1 de 2");
    EXPECT_TRUE(barrasVisibles);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(VentanaFTPTest, OneFileWithoutCancelHidesTheSecondBarAndTheButton) {
    http.poner("/DOWNLOAD/Manuales/M.PDF", QByteArray(1 << 20, 'm'));
    IniciarProcesoFTP(servidor, dir.path(), 1, "/Manuales", true, false, false);
    AnadirFicheroFTP("M.PDF", "");
    TVentanaFTP* v = ventana;
    bool segunda = true, boton = true;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (ventana && ventana->isVisible()) {
            segunda = ventana->BarraProgreso2->isVisible();
            boton = ventana->Boton->isVisible();
        }
    });
    vigia.start(0);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->findChild<QLabel*>("ImagenDescargando")->text(), "Descargando ...");
    EXPECT_EQ(EjecutarProcesoFTP(), kFTPCorrecto);
    EXPECT_FALSE(segunda);
    EXPECT_FALSE(boton);
    EXPECT_TRUE(QFile::exists(dir.filePath("M.PDF")));
}

// The window's height by what it shows: both bars without the cancel
// button 160; one bar 150, or 198 with the button.
TEST(VentanaFTPAltura, SegunBarrasYBoton) {
    const struct {
        bool noProcesoTotal, botonCancelar;
        int alto;
    } casos[] = {{false, false, 160}, {true, false, 150}, {true, true, 198}};
    for (const auto& c : casos) {
        TFormularioFTP f;
        f.NoProcesoTotal = c.noProcesoTotal;
        f.BotonCancelar = c.botonCancelar;
        TVentanaFTP v(f);
        v.Mostrar();
        v.Refrescar();
        EXPECT_EQ(v.height(), c.alto) << c.noProcesoTotal << c.botonCancelar;
        EXPECT_EQ(v.Boton->isVisible(), c.botonCancelar);
        EXPECT_EQ(v.BarraProgreso2->isVisible(), !c.noProcesoTotal);
    }
}
