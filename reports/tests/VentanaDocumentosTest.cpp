// The output-choice dialog: its layout by options, the checks of the mail
// choice, and the window played by a scripted user.

#include "reports/VentanaDocumentos.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QApplication>
#include <gtest/gtest.h>

TEST(Documentos, DisposicionPorOpciones) {
    TOpcionesDocumentos o;
    o.NoCopias = true; // the product's usual call
    TDisposicionDocumentos d = DisposicionDocumentos(o);
    EXPECT_EQ(d.caja[0].left(), 7);
    EXPECT_EQ(d.caja[1].left(), 171);
    EXPECT_EQ(d.caja[2].left(), 335);
    EXPECT_EQ(d.ventana, QSize(450, 450));
    EXPECT_TRUE(d.visible[6]);
    EXPECT_FALSE(d.visible[3] || d.visible[4] || d.visible[5]);

    TOpcionesDocumentos solo;
    solo.SoloMail = true;
    d = DisposicionDocumentos(solo);
    EXPECT_EQ(d.ventana, QSize(439, 347));
    EXPECT_EQ(d.caja[6].top(), 8);
    EXPECT_EQ(std::count(d.visible.begin(), d.visible.end(), true), 1);

    TOpcionesDocumentos copias; // copies join the row; no settlement copies
    d = DisposicionDocumentos(copias);
    EXPECT_TRUE(d.copiasEnFila);
    EXPECT_TRUE(d.finiquitoOculto);
    EXPECT_EQ(d.topEmpresa, 49);
    EXPECT_EQ(d.topTrabajador, 49);
    EXPECT_EQ(d.caja[5], QRect(7 + 3 * 98, 8, 126, 92));

    TOpcionesDocumentos cinco;
    cinco.SIWord = cinco.SiExcel = true;
    d = DisposicionDocumentos(cinco);
    EXPECT_FALSE(d.copiasEnFila);
    EXPECT_EQ(d.caja[4].left(), 7 + 4 * 101);
    EXPECT_EQ(d.ventana.width(), 515);
    EXPECT_EQ(d.caja[5], QRect(433, 106, 69, 143));

    TOpcionesDocumentos cuatro;
    cuatro.NoCopias = true;
    cuatro.SIWord = true;
    d = DisposicionDocumentos(cuatro);
    EXPECT_EQ(d.caja[3].left(), 7 + 3 * 109 + 1);
}

TEST(Documentos, EleccionDeCorreo) {
    TAplicacion app;
    QStringList avisos;
    EXPECT_EQ(PulsarDocumento(4, "", &app, &avisos), 0);
    EXPECT_EQ(avisos.size(), 2);
    avisos.clear();
    EXPECT_EQ(PulsarDocumento(4, "Modelo 115", &app, &avisos), 0);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith("No se han configurado"));
    app.ServidorSMTP = "smtp.example.com";
    app.OrigenSMTP = "yo@example.com";
    avisos.clear();
    EXPECT_EQ(PulsarDocumento(4, "Modelo 115", &app, &avisos), 4);
    EXPECT_EQ(PulsarDocumento(3, "", &app, &avisos), 3);
    EXPECT_TRUE(avisos.isEmpty());
}

TEST(Documentos, VentanaConUsuarioGuionado) {
    TAplicacion app;
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&dialogos);
    TFormularioDocumentos f;
    f.NoCopias = true;
    f.Mail = "cliente@example.com";
    f.Asunto = "Modelo 130. Primer trimestre. Ejercicio 2024";
    f.Execute([](TVentanaDocumentos& v) {
        EXPECT_EQ(v.windowTitle(), "Generación de documentos");
        EXPECT_EQ(v.Grupo(1)->geometry().left(), 171);
        v.grab().save(QDir(QDir::temp().filePath("qbx_listados")).filePath("documentos.png"));
        v.Mensaje->setPlainText("Adjuntamos el borrador.");
        v.BotonPulsado(4); // no SMTP settings: stays open
        EXPECT_TRUE(v.isVisible());
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(&v, &f1);
    });
    EXPECT_EQ(f.TipoSalida, 1);
    EXPECT_EQ(f.Mensaje, "Adjuntamos el borrador.");
    EXPECT_EQ(dialogos.avisos().size(), 1);
    TFormularioDocumentos g;
    g.Execute([](TVentanaDocumentos& v) {
        v.Asunto->setText("Escrito");
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&v, &esc);
    });
    EXPECT_EQ(g.TipoSalida, 0);
    EXPECT_EQ(g.Asunto, "Escrito");
    platform::instalarDialogos(anterior);
}
