/*
 * Checks the document output window at three levels: the calculated layout, the decision taken
 * when an output is pressed, and the whole window driven by a script. The layout tests work on
 * plain option values and need no application object. The others use a fixture that supplies valid
 * mail settings and records the notices shown. In the window tests AlMostrar receives the window
 * during Execute and acts on it as a user would; the form's fields are read once Execute returns.
 */
#include "app/Aplicacion.h"
#include "output/ventanas/FormularioDocumentos.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A group that was not laid out gives a null rectangle, whose left is 0. The expected positions
// start at 7, so a missing group cannot pass for a placed one.
int Left(const TDisposicionDocumentos& d, const char* g) { return d.Grupos.value(g).left(); }

class Documentos : public ::testing::Test {
protected:
    // Both mail settings are filled so that the configuration check passes; a test that wants it
    // to fail clears the server itself.
    void SetUp() override {
        app_ = std::make_unique<TAplicacion>();
        app_->ServidorSMTP = "smtp.ejemplo.es";
        app_->OrigenSMTP = "asesoria@ejemplo.es";
    }
    std::unique_ptr<TAplicacion> app_;
    platform::DialogosGuion dialogos_;
};

} // namespace

// Without copies and with mail, the three output groups are 164 apart: 7, 171 and 335. The mail
// group lies below them and sets the size of the window.
TEST(DisposicionDocumentos, LaLlamadaHabitualSinCopias) {
    TOpcionesDocumentos o;
    o.NoCopias = true;
    const auto d = TDisposicionDocumentos::Calcular(o);
    EXPECT_EQ(Left(d, "GrupoPantalla"), 7);
    EXPECT_EQ(Left(d, "GrupoImpresora"), 171);
    EXPECT_EQ(Left(d, "GrupoPDF"), 335);
    EXPECT_EQ(d.Grupos.value("GrupoMail"), QRect(7, 106, 420, 302));
    EXPECT_FALSE(d.Grupos.contains("GrupoCopias"));
    EXPECT_FALSE(d.Grupos.contains("GrupoWord"));
    EXPECT_EQ(d.Ventana, QSize(450, 450));
}

// Each case gives the options, the groups expected in the row, their left edges and the window
// size. The spacing depends on how many groups share the row and on the mail group: three without
// mail step by 101 (7, 108, 209). The height is 141 without mail and 450 with it.
TEST(DisposicionDocumentos, TablaDeFilas) {
    struct Caso {
        TOpcionesDocumentos o;
        QStringList grupos; // in the row, left to right
        QList<int> lefts;
        QSize ventana;
    };
    // Starts from the default options and lets the case change only what it needs; the generic
    // parameter accepts the different lambda type of each row.
    auto op = [](auto f) {
        TOpcionesDocumentos o;
        f(o);
        return o;
    };
    const QList<Caso> casos = {
        // Copies join the row of three: four at 98.
        {op([](auto&) {}), {"GrupoPantalla", "GrupoImpresora", "GrupoPDF", "GrupoCopias"}, {7, 105, 203, 301}, {450, 450}},
        {op([](auto& o) { o.NoCopias = true; o.NoMail = true; }), {"GrupoPantalla", "GrupoImpresora", "GrupoPDF"}, {7, 108, 209}, {315, 141}},
        {op([](auto& o) { o.NoCopias = true; o.SIWord = true; }), {"GrupoPantalla", "GrupoImpresora", "GrupoPDF", "GrupoWord"}, {7, 116, 225, 335}, {450, 450}},
        {op([](auto& o) { o.NoCopias = true; o.SIWord = true; o.NoMail = true; }), {"GrupoPantalla", "GrupoImpresora", "GrupoPDF", "GrupoWord"}, {7, 107, 207, 307}, {450, 141}},
        {op([](auto& o) { o.NoCopias = true; o.SIWord = true; o.SiExcel = true; }), {"GrupoPantalla", "GrupoImpresora", "GrupoPDF", "GrupoWord", "GrupoExcel"}, {7, 108, 209, 310, 411}, {515, 450}},
        {op([](auto& o) { o.SIWord = true; }), {"GrupoPantalla", "GrupoImpresora", "GrupoPDF", "GrupoWord", "GrupoCopias"}, {7, 103, 199, 295, 391}, {525, 450}},
        {op([](auto& o) { o.NoCopias = true; o.NoImpresora = true; o.NoPDF = true; o.NoMail = true; }), {"GrupoPantalla"}, {7}, {150, 141}},
        {op([](auto& o) { o.NoCopias = true; o.NoPDF = true; o.NoMail = true; }), {"GrupoPantalla", "GrupoImpresora"}, {7, 108}, {215, 141}},
        {op([](auto& o) { o.NoCopias = true; o.NoPDF = true; }), {"GrupoPantalla", "GrupoImpresora"}, {7, 117}, {450, 450}},
    };
    for (int i = 0; i < casos.size(); ++i) {
        const auto d = TDisposicionDocumentos::Calcular(casos[i].o);
        for (int k = 0; k < casos[i].grupos.size(); ++k)
            EXPECT_EQ(d.Grupos.value(casos[i].grupos[k]).left(), casos[i].lefts[k])
                << "caso " << i << " " << casos[i].grupos[k].toStdString();
        EXPECT_EQ(d.Ventana, casos[i].ventana) << "caso " << i;
    }
}

// The same options are changed step by step, so each block builds on the one before.
TEST(DisposicionDocumentos, CopiasEnLaFilaYFiniquito) {
    TOpcionesDocumentos o;
    auto d = TDisposicionDocumentos::Calcular(o);
    EXPECT_TRUE(d.CopiasEnFila);
    EXPECT_EQ(d.Grupos.value("GrupoCopias").size(), QSize(126, 92));
    EXPECT_FALSE(d.Copias.contains("CopiasFiniquito"));
    EXPECT_EQ(d.Copias.value("CopiasEmpresa").top(), 49);
    EXPECT_EQ(d.Copias.value("CopiasTrabajador").top(), 49);
    // A settlement count brings in a third box, which takes the top of 49; the company's box moves
    // up from 49 to 14 to make room.
    o.CopiasFin = 1;
    d = TDisposicionDocumentos::Calcular(o);
    EXPECT_EQ(d.Copias.value("CopiasFiniquito").top(), 49);
    EXPECT_EQ(d.Copias.value("CopiasEmpresa").top(), 14);
    EXPECT_EQ(d.Copias.value("CopiasTrabajador").left(), 60);
    // The copies set above are still in the options, yet mail alone must win: comparing the whole
    // key list proves that no other group is left.
    o.SoloMail = true;
    d = TDisposicionDocumentos::Calcular(o);
    EXPECT_EQ(d.Grupos.keys(), QStringList{"GrupoMail"});
    EXPECT_EQ(d.Grupos.value("GrupoMail").top(), 8);
    EXPECT_EQ(d.Ventana, QSize(439, 347));
}

// An accepted output comes back as its own type, a refused one as 0 with the notices that explain
// it. Only mail is checked here: PDF passes with an empty subject.
TEST_F(Documentos, PulsarCorreoComprueba) {
    EXPECT_EQ(PulsarDocumentos(kDocPDF, QString(), app_.get()).TipoSalida, kDocPDF);
    EXPECT_EQ(PulsarDocumentos(kDocMail, "Modelo 115", app_.get()).TipoSalida, kDocMail);
    auto p = PulsarDocumentos(kDocMail, QString(), app_.get());
    EXPECT_EQ(p.TipoSalida, 0);
    EXPECT_EQ(p.Avisos, QStringList{"No se ha indicado el asunto del mesaje de correo electrónico"});
    // With the server gone and no subject, both checks fail and both notices are returned, not
    // just the first.
    app_->ServidorSMTP.clear();
    p = PulsarDocumentos(kDocMail, QString(), app_.get());
    EXPECT_EQ(p.Avisos.size(), 2);
    // A subject removes one of the two notices, but the missing server is enough to refuse the
    // mail.
    p = PulsarDocumentos(kDocMail, "Asunto", app_.get());
    EXPECT_EQ(p.TipoSalida, 0);
    EXPECT_EQ(p.Avisos, QStringList{"No se han configurado correctamente los parámetros de envio de "
                                    "correos|Debe configurarlo en 'Procesos','Configurar puesto de trabajo'"});
}

TEST_F(Documentos, VentanaGuionizadaElegirPdf) {
    TFormularioDocumentos f;
    f.NoCopias = true;
    f.Mail = "cliente@ejemplo.es";
    f.Asunto = "Modelo 115. Primer trimestre Ejercicio 2024";
    // The callback runs inside Execute, so it has to end by choosing an output or leaving;
    // otherwise the call would go on waiting.
    f.AlMostrar = [](TVentanaDocumentos& v) {
        EXPECT_EQ(v.windowTitle(), "Generación de documentos");
        EXPECT_EQ(v.size(), QSize(450, 450));
        EXPECT_EQ(v.Mail->text(), "cliente@ejemplo.es");
        EXPECT_TRUE(v.findChild<QGroupBox*>("GrupoCopias")->isHidden());
        if (qEnvironmentVariableIsSet("QBX_CAPTURAS"))
            v.grab().save(QDir(qEnvironmentVariable("QBX_CAPTURAS")).filePath("documentos.png"));
        QTest::keyClicks(v.Mensaje, "Adjunto el borrador.");
        v.findChild<QToolButton*>("ImagenPDF")->click();
    };
    // Execute gives false here although PDF was chosen: the choice is read from TipoSalida, not
    // from the result.
    EXPECT_FALSE(f.Execute());
    EXPECT_EQ(f.TipoSalida, kDocPDF);
    EXPECT_EQ(f.Mensaje, "Adjunto el borrador.");
    EXPECT_EQ(f.Asunto, "Modelo 115. Primer trimestre Ejercicio 2024");
}

TEST_F(Documentos, CorreoSinAsuntoSigueAbierta) {
    TFormularioDocumentos f;
    f.SoloMail = true;
    f.AlMostrar = [](TVentanaDocumentos& v) {
        EXPECT_EQ(v.size(), QSize(439, 347));
        v.findChild<QToolButton*>("ImagenMail")->click();
        EXPECT_TRUE(v.isVisible()); // the notice, and the window stays
        EXPECT_EQ(v.TipoSalida, 0);
        QTest::keyClicks(v.Asunto, "Borrador");
        // F4 does the same as the mail picture, and now succeeds because the subject has been
        // typed.
        QTest::keyClick(&v, Qt::Key_F4);
    };
    f.Execute();
    // A single notice in the list shows that the second attempt raised none.
    EXPECT_EQ(dialogos_.avisos(), QStringList{"No se ha indicado el asunto del mesaje de correo electrónico"});
    EXPECT_EQ(f.TipoSalida, kDocMail);
    EXPECT_EQ(f.Asunto, "Borrador");
}

TEST_F(Documentos, TeclasYEscape) {
    TFormularioDocumentos f;
    f.NoPantalla = true;
    f.CopiasFin = 2;
    f.CopiasEmp = 1;
    f.CopiasTra = 3;
    f.AlMostrar = [](TVentanaDocumentos& v) {
        EXPECT_EQ(v.CopiasFiniquito->text(), "2");
        if (qEnvironmentVariableIsSet("QBX_CAPTURAS"))
            v.grab().save(QDir(qEnvironmentVariable("QBX_CAPTURAS")).filePath("documentos_copias.png"));
        // Only this count is changed in the window: it must come back as 4, while the worker's
        // count returns as the 3 it was given.
        v.CopiasEmpresa->setText("4");
        QTest::keyClick(&v, Qt::Key_F1); // the screen key acts with its group hidden
    };
    f.Execute();
    EXPECT_EQ(f.TipoSalida, kDocPantalla);
    EXPECT_EQ(f.CopiasEmp, 4);
    EXPECT_EQ(f.CopiasTra, 3);
    TFormularioDocumentos g;
    g.AlMostrar = [](TVentanaDocumentos& v) {
        QTest::keyClicks(v.Mail, "escrito@ejemplo.es");
        QTest::keyClick(&v, Qt::Key_Escape);
    };
    // Escape chooses no output, but the address typed before it is still handed back to the form.
    g.Execute();
    EXPECT_EQ(g.TipoSalida, 0);
    EXPECT_EQ(g.Mail, "escrito@ejemplo.es");
}
