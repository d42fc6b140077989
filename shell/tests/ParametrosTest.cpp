// The quick-button editor over a real option file and key file, driven with
// keys and clicks: the slots from the keys and the option file's defaults,
// an option typed, a picture picked (or the picker left with Esc), the
// defaults restored, and the keys written on closing after the user says so.

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "shell/GraficosBotones.h"
#include "shell/Botones.h"
#include "shell/VentanaParametros.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A line of the option file: code, level, caption, option, and the classic
// menu's default slot and picture (items 10 and 11).
QString linea(int cod, int nivel, const QString& caption, int numero, int slot = 0, int grafico = 0) {
    return QStringList{QString::number(cod), QString::number(nivel), caption, QString::number(numero), caption, "0",
                       "0", "", caption, caption, QString::number(slot), QString::number(grafico)}
        .join(QChar(platform::kSeparador));
}

class Parametros : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        app.FAplicacion = "QBXIMP";
        app.DiscoPrograma = dir.path();
        app.RutaRaiz = "/RAIZ";
        app.DiscoLocal = dir.path();
        app.RutaRaizLocal = "/LOCAL";
        app.AnchuraPantalla = 1280;
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/LOCAL"));
        // The workstation's temporary folder, where the menu options' work
        // file (99000) is built.
        app.RutaTemporales = dir.path() + "/TEMP";
        ASSERT_TRUE(QDir().mkpath(app.RutaTemporales));
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/RAIZ/QBXIMP/CONFIG"));
        escribir(dir.path() + "/RAIZ/QBXIMP/CONFIG/QBXIMP_R.QBX",
                 {linea(1, 1, "&Empresas", 301), linea(2, 2, "Empresas", 1, 1, 10), linea(3, 1, "Modelos", 302),
                  linea(5, 3, "Modelo 111", 21, 3, 21), linea(6, 3, "Modelo 115", 5, 0, 22),
                  linea(7, 2, "Modelo 303", 270, 16, 40), linea(8, 2, "Agenda", 276, 18, 80)});
        // Slot 3 by key (option 5, picture 33); slot 4 names an option the
        // menu no longer offers.
        escribir(dir.path() + "/LOCAL/CONFIG.QBX", {"QBXIMP_USUARIO=3", "QBXIMP3=5,33", "QBXIMP4=999,12"});
        anterior = platform::instalarDialogos(&dialogos);
    }
    void TearDown() override {
        TFormularioParametros::Guion = nullptr;
        platform::instalarDialogos(anterior);
    }
    static void escribir(const QString& ruta, const QStringList& l) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(platform::toCp1252(l.join("\r\n") + "\r\n"));
    }
    static QStringList config() { return LeerConfiguracion("CONFIG", QString()); }

    // Opens the editor and runs `pasos` on the shown window; returns
    // whether the bar was asked to be filled again.
    bool Abrir(const std::function<void(TVentanaParametros&)>& pasos) {
        bool reconstruida = false;
        TFormularioParametros::Guion = [&](TVentanaParametros& v) {
            v.show();
            v.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
            pasos(v);
        };
        TFormularioParametros f(app);
        f.Reconstruir = [&] { reconstruida = true; };
        f.Execute();
        return reconstruida;
    }
    // Types a code into slot n and leaves it with Tab.
    static void Teclear(TVentanaParametros& v, int n, const QString& codigo) {
        QLineEdit* e = v.OpcionMenu[size_t(n)];
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, codigo);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    // Clicks slot n's picture and, in the picker, picture `grafico` (0: Esc).
    static void Elegir(TVentanaParametros& v, int n, int grafico) {
        QTimer::singleShot(0, [grafico] {
            auto* picker = qobject_cast<TVentanaIconos*>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->windowTitle(), QString::fromUtf8("Gráficos disponibles"));
            if (grafico)
                QTest::mouseClick(picker->Boton(grafico), Qt::LeftButton);
            else
                QTest::keyClick(picker, Qt::Key_Escape);
        });
        QTest::mouseClick(v.Boton[size_t(n)], Qt::LeftButton);
    }

    QTemporaryDir dir;
    TAplicacion app;
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
};

} // namespace

TEST_F(Parametros, LosBotonesSeEligenYSeGrabanAlCerrar) {
    dialogos.responder({true});
    const bool reconstruida = Abrir([](TVentanaParametros& v) {
        EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Parámetros de la Aplicación"));
        EXPECT_TRUE(v.Panel1280->isVisible());
        // Key, key of an option no longer offered, defaults.
        EXPECT_EQ(v.OpcionMenu[3]->text(), "6");
        EXPECT_EQ(v.Titulo[3]->text(), "Modelo 115");
        EXPECT_EQ(v.OpcionMenu[4]->text(), "");
        EXPECT_EQ(v.OpcionMenu[1]->text(), "2");
        EXPECT_EQ(v.OpcionMenu[16]->text(), "7");
        // A typed option takes its default picture; an unknown code empties
        // the slot.
        Teclear(v, 5, "5");
        EXPECT_EQ(v.Titulo[5]->text(), "Modelo 111");
        Teclear(v, 1, "99");
        EXPECT_EQ(v.OpcionMenu[1]->text(), "");
        Elegir(v, 3, 7);
        QTest::keyClick(&v, Qt::Key_Escape);
    });
    EXPECT_TRUE(reconstruida);
    EXPECT_EQ(dialogos.preguntas().size(), 1);
    QStringList c = config();
    c.sort();
    // Each key with its option's favourite caption.
    EXPECT_EQ(
        c, (QStringList{"QBXIMP16=270,40,Modelo 303", "QBXIMP18=276,80,Agenda",
                        "QBXIMP3=5,7,Modelo 115", "QBXIMP5=21,21,Modelo 111", "QBXIMP_USUARIO=3"}));
}

TEST_F(Parametros, ElSelectorDejadoConEscNoCambiaElGraficoPeroCuentaComoCambio) {
    dialogos.responder({false});
    const bool reconstruida = Abrir([](TVentanaParametros& v) {
        Elegir(v, 3, 0);
        EXPECT_FALSE(v.Boton[3]->icon().isNull()); // picture 33 still shown
        QTest::keyClick(&v, Qt::Key_Escape);
    });
    // Asked, answered no: nothing written.
    EXPECT_EQ(dialogos.preguntas().size(), 1);
    EXPECT_FALSE(reconstruida);
    EXPECT_EQ(config(), (QStringList{"QBXIMP_USUARIO=3", "QBXIMP3=5,33", "QBXIMP4=999,12"}));
}

TEST_F(Parametros, ValoresPorDefectoBorranLasClaves) {
    dialogos.responder({true, true});
    Abrir([](TVentanaParametros& v) {
        QTest::mouseClick(v.BotonDefecto, Qt::LeftButton);
        EXPECT_EQ(v.OpcionMenu[3]->text(), "5"); // the option file's slot 3
        QTest::keyClick(&v, Qt::Key_Escape);
    });
    EXPECT_EQ(config(), QStringList{"QBXIMP_USUARIO=3"});
}

TEST_F(Parametros, EnUnaPantallaDe1024LosBotonesOcultosSeGrabanIgual) {
    app.AnchuraPantalla = 1024;
    dialogos.responder({true});
    Abrir([](TVentanaParametros& v) {
        EXPECT_FALSE(v.Panel1280->isVisible());
        EXPECT_TRUE(v.Panel1024->isVisible());
        EXPECT_EQ(v.height(), 526);
        Teclear(v, 5, "5");
        QTest::keyClick(&v, Qt::Key_Escape);
    });
    QStringList c = config();
    c.sort();
    EXPECT_EQ(c, (QStringList{"QBXIMP16=270,40,Modelo 303", "QBXIMP18=276,80,Agenda",
                              "QBXIMP1=1,10,Empresas", "QBXIMP3=5,33,Modelo 115",
                              "QBXIMP5=21,21,Modelo 111", "QBXIMP_USUARIO=3"}));
}

// The favourites tab reads its captions from the same keys: a save keeps
// the caption each key had (its picture changed or not), and a slot given
// an option writes that option's caption.
TEST_F(Parametros, GrabarConservaLosTitulosDeLosFavoritos) {
    escribir(dir.path() + "/LOCAL/CONFIG.QBX", {"QBXIMP_USUARIO=3", "QBXIMP1=1,10,Mis empresas",
                                                "QBXIMP3=5,33,Retenciones, alquileres"});
    dialogos.responder({true});
    Abrir([](TVentanaParametros& v) {
        Teclear(v, 5, "5");
        Elegir(v, 3, 7);
        QTest::keyClick(&v, Qt::Key_Escape);
    });
    QStringList c = config();
    c.sort();
    EXPECT_EQ(c, (QStringList{"QBXIMP16=270,40,Modelo 303", "QBXIMP18=276,80,Agenda",
                              "QBXIMP1=1,10,Mis empresas", "QBXIMP3=5,7,Retenciones, alquileres",
                              "QBXIMP5=21,21,Modelo 111", "QBXIMP_USUARIO=3"}))
        << c.join(" ; ").toStdString();
}

TEST_F(Parametros, SinCambiosNoSePreguntaNiSeEscribe) {
    const bool reconstruida = Abrir([](TVentanaParametros& v) { QTest::keyClick(&v, Qt::Key_Escape); });
    EXPECT_FALSE(reconstruida);
    EXPECT_TRUE(dialogos.preguntas().isEmpty());
    EXPECT_EQ(config(), (QStringList{"QBXIMP_USUARIO=3", "QBXIMP3=5,33", "QBXIMP4=999,12"}));
}

// The picker shows the 174 pictures "NUE1" to "NUE174", each its own: no
// two alike, none empty; the picture picked is the one the slot then shows.
TEST_F(Parametros, ElSelectorMuestraCadaGraficoDistinto) {
    dialogos.responder({false});
    Abrir([](TVentanaParametros& v) {
        QImage elegida;
        QTimer::singleShot(0, [&] {
            auto* picker = qobject_cast<TVentanaIconos*>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr);
            QSet<QByteArray> vistas;
            QImage vacia(36, 36, QImage::Format_ARGB32_Premultiplied);
            vacia.fill(Qt::transparent);
            for (int n = 1; n <= 174; ++n) {
                QToolButton* b = picker->Boton(n);
                ASSERT_NE(b, nullptr) << n;
                const QImage img = b->icon().pixmap(36, 36).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
                EXPECT_NE(img, vacia) << n;
                vistas.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
            }
            EXPECT_EQ(vistas.size(), 174);
            // A picture of the picker for a look by eye.
            if (const QByteArray ruta = qgetenv("QBX_CAPTURA_ICONOS"); !ruta.isEmpty())
                picker->grab().save(QString::fromLocal8Bit(ruta));
            elegida = picker->Boton(100)->icon().pixmap(36, 36).toImage();
            QTest::mouseClick(picker->Boton(100), Qt::LeftButton);
        });
        QTest::mouseClick(v.Boton[2], Qt::LeftButton);
        EXPECT_EQ(v.Boton[2]->icon().pixmap(36, 36).toImage(), elegida);
        QTest::keyClick(&v, Qt::Key_Escape);
    });
}

// A picture is drawn, not lettered: two pictures of one colour differ in
// their drawing, and the bitmap names of no picture give nothing.
TEST(GraficosBotones, NombresYDibujos) {
    EXPECT_EQ(ImagenBitmapBoton("NUE12", 40).toImage(), ImagenGraficoBoton(12, 40).toImage());
    EXPECT_EQ(ImagenBitmapBoton("nue12", 40).toImage(), ImagenGraficoBoton(12, 40).toImage());
    QImage vacia(40, 40, QImage::Format_ARGB32_Premultiplied);
    vacia.fill(Qt::transparent);
    for (const QString& nombre : {QString("NUE0"), QString("NUE175"), QString("NUE"), QString("OTRO1"), QString()})
        EXPECT_EQ(ImagenBitmapBoton(nombre, 40).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), vacia)
            << nombre.toStdString();
    EXPECT_NE(ImagenGraficoBoton(1, 40).toImage(), ImagenGraficoBoton(2, 40).toImage());
    EXPECT_NE(ImagenGraficoBoton(1, 40, true).toImage(), ImagenGraficoBoton(1, 40).toImage());
    EXPECT_EQ(DescripcionGraficoBoton(1), "Documento");
    EXPECT_EQ(DescripcionGraficoBoton(30), "Documento");
    EXPECT_EQ(DescripcionGraficoBoton(175), "");
}

// The classic bar's fixed button 22 ("Configurar parámetros de la
// aplicación") opens these parameters, and a saved change fills the bar
// again.
TEST_F(Parametros, ElBoton22DeLaBarraLosAbreYLaBarraSeRellena) {
    TBotones b(app);
    b.AsignarBotones();
    EXPECT_EQ(b.NumeroBoton(5), 0);
    EXPECT_EQ(b.Icono(22)->toolTip(), QString::fromUtf8("Configurar parámetros de la aplicación"));
    ASSERT_TRUE(b.Icono(22)->isEnabled());
    dialogos.responder({true});
    bool abierta = false;
    TFormularioParametros::Guion = [&](TVentanaParametros& v) {
        abierta = true;
        v.show();
        v.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
        EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Parámetros de la Aplicación"));
        Teclear(v, 5, "5");
        QTest::keyClick(&v, Qt::Key_Escape);
    };
    QTest::mouseClick(b.Icono(22), Qt::LeftButton);
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(" / ").toStdString();
    EXPECT_TRUE(config().contains("QBXIMP5=21,21,Modelo 111"));
    // The bar is filled again once the click has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return b.NumeroBoton(5) == 21; }, 2000));
}
