#include "app/Aplicacion.h"
#include "app/Mensajes.h"
#include "bar/ServicioDialogosQt.h"
#include "bar/VentanasMensaje.h"
#include "bar/tests/UsoReal.h"
#include "data/ErrorDatos.h"
#include "data/tests/Motores.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QScreen>
#include <QEnterEvent>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Texts measure as many pixels as the number they start with ("300 ..."),
// so the layout edges can be driven exactly.
class MedidaFija : public ::testing::Test {
protected:
    void SetUp() override {
        InstalarMedidorTexto([](const QString& t, const QFont&) { return t.section(' ', 0, 0).toInt(); });
    }
    void TearDown() override { InstalarMedidorTexto({}); }
};

QList<TVentanaMensaje*> ventanasProceso() {
    QList<TVentanaMensaje*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<TVentanaMensaje*>(w); v && v->isVisible())
            out << v;
    return out;
}

// Runs `accion` on the modal window once it is open.
void enLaVentanaModal(std::function<void(QWidget*)> accion) {
    QTimer::singleShot(0, [accion] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        accion(w);
    });
}

TEST(DisposicionMensaje, AnchoDisenadoHasta300) {
    EXPECT_EQ(DisponerAviso(300).anchoVentana, 448);
    EXPECT_EQ(DisponerAviso(300).izquierdaBoton, 230);
    EXPECT_EQ(DisponerAviso(301).anchoVentana, 461);
    EXPECT_EQ(DisponerAviso(301).anchoEtiquetas, 301);
    EXPECT_EQ(DisponerAviso(301).izquierdaBoton, 140 + (301 - 117) / 2);
    EXPECT_EQ(DisponerConfirmar(300).anchoVentana, 445);
    EXPECT_EQ(DisponerConfirmar(300).izquierdaBoton, 172);
    EXPECT_EQ(DisponerConfirmar(301).anchoVentana, 461);
    EXPECT_EQ(DisponerConfirmar(301).izquierdaBoton, 140 + (301 - 234) / 2);
}

TEST_F(MedidaFija, AvisoSeEnsanchaDesde301) {
    TVentanaAviso2 a;
    EXPECT_EQ(a.windowTitle(), "Mensaje informativo");
    a.Preparar("300 uno", "");
    EXPECT_EQ(a.size(), QSize(448, 105));
    EXPECT_EQ(a.EtiquetaMensaje1->geometry(), QRect(140, 27, 300, 17));
    EXPECT_EQ(a.EtiquetaMensaje2->y(), 45);
    EXPECT_EQ(a.BotonOK->geometry(), QRect(230, 61, 117, 44));

    TVentanaAviso2 b;
    b.Preparar("12 uno", "301 dos");
    EXPECT_EQ(b.size(), QSize(461, 105));
    EXPECT_EQ(b.EtiquetaMensaje1->geometry(), QRect(140, 17, 301, 17));
    EXPECT_EQ(b.EtiquetaMensaje2->geometry(), QRect(140, 35, 301, 16));
    EXPECT_EQ(b.BotonOK->x(), 232);
    EXPECT_EQ(b.EtiquetaMensaje2->text(), "301 dos");
}

TEST_F(MedidaFija, ConfirmarSeEnsanchaDesde301) {
    TVentanaConfirmar a;
    a.Preparar("300 uno", "300 dos", true);
    EXPECT_EQ(a.size(), QSize(445, 105));
    EXPECT_EQ(a.EtiquetaMensaje1->y(), 17);
    EXPECT_EQ(a.BotonSI->x(), 172);
    EXPECT_EQ(a.BotonNo->x(), 289);

    TVentanaConfirmar b;
    b.Preparar("301 uno", "", false);
    EXPECT_EQ(b.size(), QSize(461, 105));
    EXPECT_EQ(b.EtiquetaMensaje1->geometry(), QRect(140, 27, 301, 17));
    EXPECT_EQ(b.EtiquetaMensaje2->y(), 45);
    EXPECT_EQ(b.BotonSI->x(), 173);
    EXPECT_EQ(b.BotonSIActivo->x(), 173);
    EXPECT_EQ(b.BotonNo->x(), 290);
    EXPECT_EQ(b.BotonNOActivo->x(), 290);
}

TEST(VentanasMensaje, AvisoConLaMedidaRealDelTexto) {
    const QString largo = QString("Texto de aviso bastante largo ").repeated(3);
    TVentanaAviso2 v;
    v.Preparar(largo, "corto");
    const int w = QFontMetrics(v.EtiquetaMensaje1->font()).horizontalAdvance(largo);
    ASSERT_GT(w, 300);
    EXPECT_EQ(v.width(), w + 160);
    EXPECT_EQ(v.EtiquetaMensaje1->font().family(), "Arial");
    EXPECT_EQ(v.EtiquetaMensaje1->font().pixelSize(), 13);
}

TEST(VentanasMensaje, AvisoSoloSeCierraConIntro) {
    TVentanaAviso2 v;
    v.Preparar("Hola", "");
    v.show();
    for (int k : {Qt::Key_Escape, Qt::Key_Space, Qt::Key_Left, Qt::Key_A})
        QTest::keyClick(&v, Qt::Key(k));
    EXPECT_TRUE(v.isVisible());
    QTest::keyClick(&v, Qt::Key_Return);
    EXPECT_FALSE(v.isVisible());

    TVentanaAviso2 w;
    w.show();
    QTest::mouseClick(w.BotonOK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST(VentanasMensaje, ConfirmarConTeclas) {
    struct Caso {
        bool defectoSi;
        QList<Qt::Key> teclas;
        bool salida;
    } casos[] = {
        {false, {Qt::Key_Return}, false},
        {true, {Qt::Key_Return}, true},
        {false, {Qt::Key_Left, Qt::Key_Return}, true},
        {true, {Qt::Key_Right, Qt::Key_Enter}, false},
        {true, {Qt::Key_Left, Qt::Key_Return}, true},    // Left on "Sí" keeps "Sí"
        {false, {Qt::Key_Right, Qt::Key_Return}, false}, // Right on "No" keeps "No"
        {true, {Qt::Key_Escape}, false},
        {false, {Qt::Key_Left, Qt::Key_Escape}, false},
    };
    for (const Caso& c : casos) {
        TVentanaConfirmar v;
        v.Preparar("Pregunta", "", c.defectoSi);
        v.show();
        for (Qt::Key k : c.teclas)
            QTest::keyClick(&v, k);
        EXPECT_FALSE(v.isVisible());
        EXPECT_EQ(v.Salida(), c.salida) << c.defectoSi << " " << c.teclas.size();
    }
}

TEST(VentanasMensaje, ConfirmarResaltaUnBotonDeCadaPar) {
    TVentanaConfirmar v;
    v.Preparar("Pregunta", "", true);
    v.show();
    EXPECT_TRUE(v.BotonSIActivo->isVisible());
    EXPECT_FALSE(v.BotonSI->isVisible());
    EXPECT_TRUE(v.BotonNo->isVisible());
    EXPECT_FALSE(v.BotonNOActivo->isVisible());
    QTest::keyClick(&v, Qt::Key_Right);
    EXPECT_FALSE(v.EsBotonSI());
    EXPECT_TRUE(v.BotonSI->isVisible());
    EXPECT_TRUE(v.BotonNOActivo->isVisible());
    // The mouse resting on the grey "Sí" leaves "No" highlighted.
    QEnterEvent entrar(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(v.BotonSI, &entrar);
    EXPECT_FALSE(v.EsBotonSI());
    EXPECT_TRUE(v.BotonNOActivo->isVisible());
    // A click on the grey "Sí" answers yes.
    QTest::mouseClick(v.BotonSI, Qt::LeftButton);
    EXPECT_TRUE(v.Salida());
    EXPECT_FALSE(v.isVisible());
}

// A notice shown while a progress window is open: the progress window is
// not left behind it, and comes back once the notice is closed (the
// process goes on).
TEST(VentanasMensaje, ElProcesoEnCursoNoQuedaDetrasDeUnAviso) {
    TServicioDialogosQt servicio;
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&servicio);
    servicio.abrirMensajeProceso("Cargando datos", false);
    ASSERT_NE(servicio.MensajeAbierto(), nullptr);
    QWidget* proceso = servicio.MensajeAbierto()->Ventana();
    ASSERT_TRUE(proceso->isVisible());
    bool visibleDuranteElAviso = true;
    enLaVentanaModal([&](QWidget* w) {
        visibleDuranteElAviso = proceso->isVisible();
        w->close();
    });
    Aviso("No se puede leer la agenda", "");
    EXPECT_FALSE(visibleDuranteElAviso);
    EXPECT_TRUE(proceso->isVisible());
    servicio.cerrarMensajeProceso();
    platform::instalarDialogos(anterior);
}

TEST(VentanasMensaje, ConfirmarCerradoPorLaCajaEsNo) {
    TServicioDialogosQt servicio;
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&servicio);
    enLaVentanaModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Mensaje informativo");
        w->close();
    });
    EXPECT_FALSE(Confirmar("¿Seguro?", "", true));
    enLaVentanaModal([](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Left);
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_TRUE(Confirmar("¿Seguro?", "segunda", false));
    platform::instalarDialogos(anterior);
}

// Two questions in a row through the real service, as a user answers them:
// a click on "Sí" in the first leaves the pointer where the next one's "Sí"
// lies; Enter there still answers the next one's own default.
TEST(VentanasMensaje, IntroRespondeElDefectoAunqueElPunteroReposeEnElOtroBoton) {
    TServicioDialogosQt servicio;
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&servicio);
    enLaVentanaModal([](QWidget* w) {
        auto* v = qobject_cast<TVentanaConfirmar*>(w);
        ASSERT_NE(v, nullptr);
        QTest::mouseMove(v->BotonSI);
        QTest::mouseClick(v->BotonSI, Qt::LeftButton);
    });
    EXPECT_TRUE(Confirmar(QString::fromUtf8("¿Desea continuar?"), "", false));
    struct Caso {
        bool defectoSi;
        const char* boton; // where the pointer rests
        QList<Qt::Key> teclas;
        bool salida;
    } casos[] = {
        {false, "BotonSI", {Qt::Key_Return}, false},
        {false, "BotonSI", {Qt::Key_Enter}, false},
        {true, "BotonNo", {Qt::Key_Return}, true},
        {false, "BotonSI", {Qt::Key_Left, Qt::Key_Return}, true},
        {true, "BotonNo", {Qt::Key_Right, Qt::Key_Return}, false},
    };
    for (const Caso& c : casos) {
        enLaVentanaModal([&c](QWidget* w) {
            auto* boton = w->findChild<QWidget*>(c.boton);
            ASSERT_NE(boton, nullptr);
            ASSERT_TRUE(boton->isVisible()); // the grey one, under the pointer
            QTest::mouseMove(boton);
            QTest::mouseMove(boton, QPoint(10, 10));
            ASSERT_TRUE(boton->underMouse());
            for (Qt::Key k : c.teclas)
                QTest::keyClick(w, k);
        });
        EXPECT_EQ(Confirmar(QString::fromUtf8("¿Desea generar el fichero a pesar de los errores?"), "",
                            c.defectoSi),
                  c.salida)
            << c.defectoSi << " " << c.boton << " " << c.teclas.size();
    }
    platform::instalarDialogos(anterior);
}

// A refused condition of twenty thousand characters: the notice stays on
// the screen, wraps and cuts its text, and still copies all of it.
TEST(VentanasMensaje, AvisoLargoCabeEnLaPantallaYSeCopiaEntero) {
    QString largo = QString::fromUtf8("La condición ");
    for (int i = 0; largo.size() < 20007; ++i)
        largo += QString("CAMPO%1 = %2 AND ").arg(i).arg(i * 7);
    largo = largo.left(20007);
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString& segunda : {QString(), QString::fromUtf8("No se admite la condición")}) {
        TVentanaAviso2 v;
        v.Preparar(largo, segunda);
        EXPECT_LE(v.width(), pantalla.width());
        EXPECT_LE(v.height(), pantalla.height() / 2);
        const QStringList lineas = v.EtiquetaMensaje1->text().split('\n');
        EXPECT_GT(lineas.size(), 1);
        EXPECT_LE(lineas.size(), 4);
        EXPECT_TRUE(lineas.last().endsWith(QString::fromUtf8("…"))) << lineas.last().toStdString();
        for (const QString& l : lineas)
            EXPECT_LE(QFontMetrics(v.EtiquetaMensaje1->font()).horizontalAdvance(l),
                      v.EtiquetaMensaje1->width());
        // Labels and button inside the window, one under the other.
        EXPECT_LE(v.EtiquetaMensaje1->geometry().bottom(), v.EtiquetaMensaje2->y());
        EXPECT_LE(v.EtiquetaMensaje2->geometry().bottom(), v.BotonOK->y());
        EXPECT_LE(v.BotonOK->geometry().bottom(), v.height());
        EXPECT_LE(v.BotonOK->geometry().right(), v.width());
        EXPECT_EQ(v.EtiquetaMensaje2->text(), segunda);
        v.show();
        QApplication::clipboard()->clear();
        QTest::keyClick(&v, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), segunda.isEmpty() ? largo : largo + "\n" + segunda);
        EXPECT_TRUE(v.isVisible());
        QTest::keyClick(&v, Qt::Key_Return);
        EXPECT_FALSE(v.isVisible());
    }
    // The question too.
    TVentanaConfirmar c;
    c.Preparar(largo, "", false);
    EXPECT_LE(c.width(), pantalla.width());
    EXPECT_LE(c.BotonNo->geometry().bottom(), c.height());
}

TEST(PartirTexto, CortaEnBlancosYPalabrasLargas) {
    // One pixel per character.
    InstalarMedidorTexto([](const QString& t, const QFont&) { return int(t.size()); });
    const QFont f;
    EXPECT_EQ(PartirTexto("uno  dos", f, 10, 3), QStringList{"uno  dos"}); // fits: as it is
    EXPECT_EQ(PartirTexto("uno dos tres", f, 7, 3), (QStringList{"uno dos", "tres"}));
    EXPECT_EQ(PartirTexto("abcdefghij", f, 4, 3), (QStringList{"abcd", "efgh", "ij"}));
    EXPECT_EQ(PartirTexto("a b c d e f g h", f, 3, 2), (QStringList{"a b", QString::fromUtf8("c…")}));
    EXPECT_EQ(PartirTexto("abcdefghijklmn", f, 4, 2), (QStringList{"abcd", QString::fromUtf8("efg…")}));
    EXPECT_EQ(PartirTexto("", f, 4, 2), QStringList{""});
    InstalarMedidorTexto({});
}

TEST(VentanasMensaje, AvisoEInformacionPorElServicio) {
    TServicioDialogosQt servicio;
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&servicio);
    QString titulo;
    enLaVentanaModal([&titulo](QWidget* w) {
        titulo = w->windowTitle();
        QTest::keyClick(w, Qt::Key_Escape); // ignored
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(w, Qt::Key_Return);
    });
    Aviso("Una línea");
    EXPECT_EQ(titulo, "Mensaje informativo");

    QSize tamano;
    enLaVentanaModal([&](QWidget* w) {
        titulo = w->windowTitle();
        tamano = w->size();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    VentanaInformacion("Texto\nlargo");
    EXPECT_EQ(titulo, QString::fromUtf8("Ventana de información"));
    EXPECT_EQ(tamano, QSize(492, 281));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    platform::instalarDialogos(anterior);
}

TEST(VentanasMensaje, InformacionConAnchoYLineas) {
    TVentanaAyuda v;
    v.Preparar("a", 0, 0, false);
    EXPECT_EQ(v.size(), QSize(492, 281));
    EXPECT_EQ(v.PanelGeneral->geometry(), QRect(14, 8, 470, 265));
    EXPECT_EQ(v.EtiquetaMensaje->geometry(), QRect(54, 8, 400, 250));
    EXPECT_EQ(v.EtiquetaMensaje->font().pixelSize(), 11);
    EXPECT_TRUE(v.EtiquetaMensaje->font().bold());

    TVentanaAyuda w;
    w.Preparar("a", 700, 20, true);
    EXPECT_EQ(w.size(), QSize(700, 365));
    EXPECT_EQ(w.PanelGeneral->size(), QSize(670, 315));
    EXPECT_EQ(w.EtiquetaMensaje->size(), QSize(600, 300));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(120, 120, 120));
}

// A text whose lines end in CR alone (the old files' habit) or in CR LF
// shows one line per line, as the same text with LF does.
TEST(VentanasMensaje, InformacionUnaLineaPorLinea) {
    TVentanaAyuda conLF;
    conLF.Preparar("CAMBIOS\n\n* uno\n* dos\n", 700, 7, false);
    const int alto = conLF.EtiquetaMensaje->heightForWidth(conLF.EtiquetaMensaje->width());
    for (const QString& texto : {QString("CAMBIOS\r\r* uno\r* dos\r"), QString("CAMBIOS\r\n\r\n* uno\r\n* dos\r\n")}) {
        TVentanaAyuda v;
        v.Preparar(texto, 700, 7, false);
        EXPECT_EQ(v.EtiquetaMensaje->text().split('\n').mid(2, 2), (QStringList{"* uno", "* dos"}));
        EXPECT_EQ(v.EtiquetaMensaje->heightForWidth(v.EtiquetaMensaje->width()), alto);
    }
}

TEST(VentanasMensaje, UnaSolaVentanaDeProceso) {
    TServicioDialogosQt servicio;
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&servicio);
    AbrirMensajeProceso("Primero", false);
    AbrirMensajeProceso("Segundo", false);
    ASSERT_EQ(ventanasProceso().size(), 1);
    TVentanaMensaje* v = ventanasProceso().first();
    EXPECT_EQ(v->windowTitle(), "Proceso en curso ....");
    EXPECT_EQ(v->size(), QSize(544, 105));
    EXPECT_EQ(v->EtiquetaMensaje->text(), "Segundo");
    EXPECT_EQ(v->EtiquetaProceso->text(), "");
    EXPECT_EQ(v->EtiquetaMensaje->geometry(), QRect(140, 27, 393, 17));
    EXPECT_EQ(v->EtiquetaProceso->y(), 45);
    EXPECT_FALSE(v->Boton->isVisible());
    EXPECT_FALSE(ActualizarMensajeProceso("paso 1"));
    EXPECT_EQ(v->EtiquetaProceso->text(), "paso 1");
    CerrarMensajeProceso();
    EXPECT_TRUE(ventanasProceso().isEmpty());
    CerrarMensajeProceso(); // nothing the second time
    EXPECT_FALSE(ActualizarMensajeProceso("sin ventana"));
    platform::instalarDialogos(anterior);
}

TEST(VentanasMensaje, CancelarEnLaVentanaDeProceso) {
    TServicioDialogosQt servicio;
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&servicio);
    AbrirMensajeProceso("Copiando", true);
    TVentanaMensaje* v = ventanasProceso().value(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->EtiquetaMensaje->y(), 17);
    EXPECT_EQ(v->EtiquetaProceso->y(), 35);
    EXPECT_TRUE(v->Boton->isVisible());
    EXPECT_EQ(v->Boton->geometry(), QRect(273, 61, 117, 44));
    EXPECT_FALSE(ActualizarMensajeProceso("fichero 1"));
    QTest::mouseClick(v->Boton, Qt::LeftButton);
    EXPECT_TRUE(ActualizarMensajeProceso("fichero 2"));
    // Keys and the close box do not close it.
    QTest::keyClick(v, Qt::Key_Escape);
    v->close();
    EXPECT_TRUE(v->isVisible());
    // A new window starts without the cancel.
    AbrirMensajeProceso("Otra", true);
    EXPECT_FALSE(ActualizarMensajeProceso("x"));
    CerrarMensajeProceso();
    platform::instalarDialogos(anterior);
}

} // namespace

namespace {

// A notice and a question answered by their buttons give the keyboard back
// to the window that was active when they opened, with its focus where it
// was: a click in that window then reaches its fields as a user's does.
TEST(VentanasMensaje, LaVentanaDeOrigenRecuperaElTeclado) {
    QWidget ventana;
    auto* campo = new QLineEdit(&ventana);
    auto* otro = new QLineEdit(&ventana);
    otro->move(0, 40);
    ventana.resize(300, 100);
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    otro->setFocus();
    QApplication::processEvents();
    pruebas::TDialogosReales reales;
    reales.Respuestas = {"No"};
    platform::dialogos().aviso("Aviso", QString());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &ventana);
    EXPECT_TRUE(otro->hasFocus());
    EXPECT_FALSE(platform::dialogos().confirmar("Pregunta", QString(), true));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &ventana);
    EXPECT_TRUE(otro->hasFocus());
    EXPECT_EQ(reales.Vistos, (QStringList{"Aviso", "?Pregunta"}));
    Q_UNUSED(campo);
}

// A window with a field, active and its field focused.
struct TVentanaConCampo {
    TVentanaConCampo() {
        Campo = new QLineEdit(&Ventana);
        Ventana.resize(300, 100);
        Ventana.show();
        Ventana.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Ventana));
        Campo->setFocus();
        QApplication::processEvents();
    }
    bool TieneElTeclado() const { return QApplication::activeWindow() == &Ventana && Campo->hasFocus(); }
    QWidget Ventana;
    QLineEdit* Campo;
};

// A question asked straight after a notice (before the window system has
// activated the window again) gives the keyboard back all the same.
TEST(VentanasMensaje, DosMensajesSeguidosDevuelvenElTeclado) {
    TVentanaConCampo v;
    pruebas::TDialogosReales reales;
    reales.Respuestas = {"No"};
    platform::dialogos().aviso("Aviso", QString());
    EXPECT_FALSE(platform::dialogos().confirmar("Pregunta", QString(), true));
    QApplication::processEvents();
    EXPECT_TRUE(v.TieneElTeclado());
    EXPECT_EQ(reales.Vistos, (QStringList{"Aviso", "?Pregunta"}));
}

// The progress window of a process (a save) gives the keyboard back to the
// window at work when the process ends, its focus where it was.
TEST(VentanasMensaje, LaVentanaDeProcesoDevuelveElTeclado) {
    TVentanaConCampo v;
    TServicioDialogosQt servicio;
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&servicio);
    AbrirMensajeProceso("Reordenando registros", false);
    QApplication::processEvents();
    CerrarMensajeProceso();
    QApplication::processEvents();
    EXPECT_TRUE(v.TieneElTeclado());
    platform::instalarDialogos(anterior);
}

} // namespace

// A set file held by another workstation: the save shows the progress
// window with its "Cancelar" button at once; a click there ends the wait,
// and the save fails with its reason.
TEST(VentanasMensaje, LaEsperaDeOtroPuestoSeMuestraYSeCancela) {
    pruebas::TEntorno e(11);
    ASSERT_TRUE(e.Abrir().isEmpty());
    TServicioDialogosQt servicio;
    platform::ServicioDialogos* anterior = platform::instalarDialogos(&servicio);
    {
        QSqlDatabase otro = QSqlDatabase::addDatabase("QSQLITE", "puesto2");
        otro.setDatabaseName(e.ruta("001.sqlite"));
        ASSERT_TRUE(otro.open());
        QSqlQuery q(otro);
        ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
        QString texto;
        bool pulsado = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (pulsado || ventanasProceso().size() != 1)
                return;
            TVentanaMensaje* v = ventanasProceso().first();
            texto = v->EtiquetaMensaje->text();
            // A picture of the window for a look by eye.
            if (const QByteArray ruta = qgetenv("QBX_CAPTURA_ESPERA"); !ruta.isEmpty())
                v->grab().save(QString::fromLocal8Bit(ruta));
            if (v->Boton->isVisible()) {
                QTest::mouseClick(v->Boton, Qt::LeftButton);
                pulsado = true;
            }
        });
        vigia.start(20);
        QElapsedTimer t;
        t.start();
        QString mensaje;
        try {
            AccesoDatos().AltaRegistroValores(7, {2}, {"TXT"}, {"B"});
        } catch (const TErrorDatos& error) {
            mensaje = error.mensaje();
        }
        EXPECT_LT(t.elapsed(), 3000);
        EXPECT_TRUE(pulsado);
        EXPECT_EQ(texto, QString::fromUtf8("Otro puesto de trabajo está usando el conjunto de datos"));
        EXPECT_TRUE(mensaje.startsWith(QString::fromUtf8("Otro puesto de trabajo está usando el conjunto de datos")))
            << mensaje.toStdString();
        EXPECT_TRUE(ventanasProceso().isEmpty());
        EXPECT_TRUE(q.exec("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase("puesto2");
    platform::instalarDialogos(anterior);
}
