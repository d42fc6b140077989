// Record attachments: names from the keys that never leave the images
// folder, a BMP stored as JPEG, a document over a picture, the delete of a
// record, and a new detail line that inherits nothing.

#include "controls/LogicaImagen.h"

#include "app/Aplicacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TClaves = std::array<QVariant, 6>;

class Adjuntos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        imagenes = dir.filePath("DATOS/001");
        temporales = dir.filePath("TMP");
        ASSERT_TRUE(QDir().mkpath(imagenes));
        ASSERT_TRUE(QDir().mkpath(temporales));
        img.BDatos = "001";
        img.Field = "FOTO";
        img.RutaImagenes = imagenes;
        img.RutaTemporales = temporales;
        img.NombreVentana = "FIMP01";
    }
    QString Imagen(const QString& nombre, const char* formato) {
        QImage i(40, 30, QImage::Format_RGB32);
        i.fill(Qt::red);
        const QString r = dir.filePath(nombre);
        EXPECT_TRUE(i.save(r, formato));
        return r;
    }
    // Every file under the temporary folder, relative to it.
    QStringList Ficheros() {
        QStringList r;
        std::function<void(const QString&)> recorrer = [&](const QString& d) {
            for (const QFileInfo& f : QDir(d).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
                f.isDir() ? recorrer(f.filePath()) : void(r << QDir(dir.path()).relativeFilePath(f.filePath()));
        };
        recorrer(dir.path());
        r.sort();
        return r;
    }
    QTemporaryDir dir;
    QString imagenes, temporales;
    TLogicaImagen img;
};

TEST_F(Adjuntos, NombreDelFicheroYBmpComoJpeg) {
    ASSERT_TRUE(img.LeerImagen(true, TClaves{2015, 7, {}, {}, {}, {}}));
    EXPECT_TRUE(img.Vacia);
    ASSERT_TRUE(img.ElegirFichero(Imagen("foto.bmp", "BMP")));
    ASSERT_TRUE(img.GrabarImagen());
    const QString esperado = QDir(imagenes).filePath("QBXIMP/001_FOTO_2015_7.JPG");
    EXPECT_TRUE(QFileInfo::exists(esperado));
    QFile f(esperado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(3).startsWith("\xFF\xD8")); // a JPEG, not a bitmap
    TLogicaImagen otra = img;
    otra.Inicializar();
    ASSERT_TRUE(otra.LeerImagen(true, TClaves{2015, 7, {}, {}, {}, {}}));
    EXPECT_FALSE(otra.Vacia);
    EXPECT_EQ(otra.Imagen.size(), QSize(40, 30));
}

TEST_F(Adjuntos, LasClavesNuncaSalenDeLaCarpeta) {
    const QVariant hostiles[] = {"../../x", "..", "a/b", "a\\b", QString("c\x01" "d"), "/etc/passwd",
                                 "C:..\\..\\y", "ñ.pdf"};
    for (const QVariant& h : hostiles) {
        ASSERT_TRUE(img.LeerImagen(true, TClaves{h, 1, {}, {}, {}, {}}));
        ASSERT_TRUE(img.ElegirFichero(Imagen("p.jpg", "JPG")));
        ASSERT_TRUE(img.GrabarImagen()) << h.toString().toStdString();
        const QString nombre = img.Fichero();
        EXPECT_EQ(QFileInfo(nombre).absolutePath(), QDir(imagenes).filePath("QBXIMP"))
            << h.toString().toStdString();
    }
    for (const QString& f : Ficheros())
        EXPECT_TRUE(f == "p.jpg" || f.startsWith("DATOS/001/QBXIMP/001_FOTO_")) << f.toStdString();
    // A field or set code that is not a plain name is refused.
    img.Field = "../FOTO";
    EXPECT_FALSE(img.LeerImagen(true, TClaves{1, {}, {}, {}, {}, {}}));
}

TEST_F(Adjuntos, DocumentoSobreImagenYBorradoDelRegistro) {
    ASSERT_TRUE(img.LeerImagen(true, TClaves{3, {}, {}, {}, {}, {}}));
    ASSERT_TRUE(img.ElegirFichero(Imagen("p.jpg", "JPG")));
    ASSERT_TRUE(img.GrabarImagen());
    // Both on disk: the document wins.
    const QString pdf = dir.filePath("doc.pdf");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    QFile::copy(pdf, QDir(imagenes).filePath("QBXIMP/001_FOTO_3.PDF"));
    ASSERT_TRUE(img.LeerImagen(true, TClaves{3, {}, {}, {}, {}, {}}));
    EXPECT_EQ(img.tExtension, ".PDF");
    img.BorrarImagen();
    EXPECT_EQ(Ficheros(), (QStringList{"doc.pdf", "p.jpg"}));
}

TEST_F(Adjuntos, UnaLineaNuevaNoHeredaElAdjunto) {
    img.ImgDetalle = true;
    ASSERT_TRUE(img.LeerImagen(false, TClaves{2025, 1, {}, {}, {}, {}}));
    ASSERT_TRUE(img.ElegirFichero(Imagen("p.jpg", "JPG")));
    ASSERT_TRUE(img.GrabarImagen());
    EXPECT_TRUE(QFileInfo::exists(QDir(temporales).filePath("001_FOTO_2025_1.JPG")));
    // The next line, new: empty, and saving it writes nothing.
    ASSERT_TRUE(img.LeerImagen(false, TClaves{2025, 2, {}, {}, {}, {}}));
    EXPECT_TRUE(img.Vacia);
    EXPECT_TRUE(img.Imagen.isNull());
    ASSERT_TRUE(img.GrabarImagen());
    EXPECT_FALSE(QFileInfo::exists(QDir(temporales).filePath("001_FOTO_2025_2.JPG")));
    // Removing line 1 removes its attachment.
    ASSERT_TRUE(img.LeerImagen(false, TClaves{2025, 1, {}, {}, {}, {}}));
    img.BorrarImagen();
    EXPECT_FALSE(QFileInfo::exists(QDir(temporales).filePath("001_FOTO_2025_1.JPG")));
}

} // namespace

#include "controls/ImagenQt.h"
#include "controls/tests/Capturas.h"
#include "platform/testsupport/Pdf.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPdfWriter>
#include <QTest>
#include <QTimer>

namespace {

// An empty field of a read record whose dialog chooses the picture `ruta`.
void Preparar(TImagen& w, const TLogicaImagen& img, const QString& ruta) {
    w.resize(120, 90);
    w.Logica() = img;
    ASSERT_TRUE(w.Logica().LeerImagen(true, TClaves{9, {}, {}, {}, {}, {}}));
    w.ElegirRuta = [ruta](const QString&) { return ruta; };
}

TEST_F(Adjuntos, ElCampoEligeYMuestra) {
    TImagen w;
    ASSERT_NO_FATAL_FAILURE(Preparar(w, img, Imagen("q.jpg", "JPG")));
    EXPECT_EQ(w.ElementosMenu().size(), 4);
    QTest::mouseClick(&w, Qt::LeftButton);
    EXPECT_FALSE(w.pixmap().isNull());
    EXPECT_TRUE(w.Logica().Modificado);
    GuardarCaptura(&w, "imagen");
    w.ElegirRuta = [](const QString&) { return QString(); }; // cancelled
    QTest::mouseClick(&w, Qt::LeftButton);
    EXPECT_FALSE(w.Logica().Vacia);
}

// The field's menu prints the picture it holds: one page with the picture.
TEST_F(Adjuntos, ImprimirImagenDesdeSuMenu) {
    TImagen w;
    ASSERT_NO_FATAL_FAILURE(Preparar(w, img, Imagen("q.jpg", "JPG")));
    QTest::mouseClick(&w, Qt::LeftButton);
    ASSERT_FALSE(w.Logica().Vacia);
    const QString pdf = dir.filePath("impresa.pdf");
    int impresiones = 0;
    w.Impresora = [&]() -> std::unique_ptr<QPagedPaintDevice> {
        ++impresiones;
        return std::make_unique<QPdfWriter>(pdf);
    };
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The item chosen with the keys on the menu the right button opens.
    bool elegido = false;
    QTimer::singleShot(0, [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m)
            return;
        for (QAction* a : m->actions())
            if (a->text() == "Imprimir imagen") {
                m->setActiveAction(a);
                elegido = true;
            }
        QTest::keyClick(m, elegido ? Qt::Key_Return : Qt::Key_Escape);
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(10, 10), w.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&w, &e);
    ASSERT_TRUE(elegido);
    EXPECT_EQ(impresiones, 1);
    EXPECT_EQ(pruebas::PaginasPdf(pdf), 1);
    EXPECT_EQ(pruebas::ImagenesPdf(pdf), QList<int>{1});
    EXPECT_TRUE(QFileInfo::exists(QDir(temporales).filePath("IMGTEMP.JPG")));

    // An empty field prints nothing.
    w.Logica().InicializarImagen();
    EXPECT_TRUE(w.ImprimirImagen());
    EXPECT_EQ(impresiones, 1);
}

} // namespace

namespace {

// The subfolder of a master record's attachment: "QBX" and characters 2 to
// 4 of the window's name when they name one of the family's products;
// directly in the images folder otherwise, and always in the DIDIZO
// product.
TEST(SubcarpetaAdjuntos, PorVentanaYProducto) {
    const struct {
        const char *ventana, *producto, *subcarpeta;
    } casos[] = {{"FIMP01", "QBXIMP", "QBXIMP"}, {"fcon125", "QBXIMP", "QBXCON"}, {"FNOM05", "QBXIMP", "QBXNOM"},
                 {"F05", "QBXIMP", ""},          {"FMOD52", "QBXIMP", ""},         {"FIMP01", "DIDIZO", ""}};
    for (const auto& c : casos) {
        TLogicaImagen l;
        l.NombreVentana = c.ventana;
        l.Producto = c.producto;
        EXPECT_EQ(l.Subcarpeta(), c.subcarpeta) << c.ventana << " " << c.producto;
    }
}

} // namespace

namespace {

// "Ampliar imagen" shows the picture written as IMGTEMP.JPG in a window
// 532 high (680 on a screen of 1024 points), closed with Esc; a document
// shows the icon of its kind.
TEST_F(Adjuntos, AmpliarLaImagenYElIconoDelDocumento) {
    TAplicacion app;
    for (const bool pantalla1024 : {false, true}) {
        app.Tamano1024 = pantalla1024;
        QFile::remove(QDir(temporales).filePath("IMGTEMP.JPG"));
        TImagen w;
        ASSERT_NO_FATAL_FAILURE(Preparar(w, img, Imagen("q.jpg", "JPG")));
        QTest::mouseClick(&w, Qt::LeftButton);
        int alto = 0;
        bool conImagen = false;
        // The menu item chosen with the keys, then the window it opens
        // closed with Esc.
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : m->actions())
                    if (a->text() == "Ampliar imagen")
                        m->setActiveAction(a);
                QTest::keyClick(m, Qt::Key_Return);
            } else if (QWidget* v = QApplication::activeModalWidget()) {
                alto = v->height();
                auto* l = v->findChild<QLabel*>("Imagen");
                conImagen = l && l->pixmap().size() == QSize(40, 30);
                QTest::keyClick(v, Qt::Key_Escape);
            }
        });
        vigia.start(10);
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(10, 10), w.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(&w, &e);
        EXPECT_EQ(alto, pantalla1024 ? 680 : 532);
        EXPECT_TRUE(conImagen);
        EXPECT_TRUE(QFileInfo::exists(QDir(temporales).filePath("IMGTEMP.JPG")));
    }
    // A document: its icon, centred, and the one menu item.
    const QString pdf = dir.filePath("doc.pdf");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    TImagen w;
    ASSERT_NO_FATAL_FAILURE(Preparar(w, img, pdf));
    QTest::mouseClick(&w, Qt::LeftButton);
    EXPECT_EQ(w.Logica().tExtension, ".PDF");
    EXPECT_FALSE(w.pixmap().isNull());
    EXPECT_EQ(w.ElementosMenu(), QStringList{"Inicializar documento"});
}

} // namespace
