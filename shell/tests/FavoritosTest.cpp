// The favourites editor: the slots from the workstation keys or the option
// file's defaults, a choice, the restore of the defaults, nothing written
// without a change, and the keys read back by the ribbon's own reader and
// the quick-access bar; the window over a real option file and key file.

#include "app/Aplicacion.h"
#include "app/FuenteRemota.h"
#include "app/FicheroClaves.h"
#include "app/OpcionesMenu.h"
#include "controls/VentanaConsulta.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "shell/LogicaBotones.h"
#include "shell/LogicaFavoritos.h"
#include "shell/ModeloRibbon.h"
#include "shell/VentanaFavoritos.h"

#include "data/Acceso.h"
#include "data/FicheroTemporal.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <stdexcept>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

const QString S = QString(platform::kSeparador);

// A line of the option file: code, level, option, default slot, picture,
// favourite caption.
QString texto(int cod, int nivel, const QString& caption, int numero, int slot = 0, int grafico = 0,
              const QString& fav = {}) {
    return QStringList{QString::number(cod), QString::number(nivel), caption, QString::number(numero), caption,
                       QString::number(slot), QString::number(grafico), "", fav.isEmpty() ? caption : fav,
                       caption, "0", "0"}
        .join(S);
}

QStringList fichero() {
    return {texto(1, 1, "&Empresas", 301),
            texto(2, 2, "Empresas", 1, 1, 10),
            texto(3, 1, "Modelos", 302),
            texto(4, 2, "Retenciones", 310),
            texto(5, 3, "Modelo 111", 21, 3, 21, "Modelo 111"),
            texto(6, 3, "Modelo 115", 5, 0, 22, "Retenciones arrendamientos"),
            texto(7, 2, "Modelo 303", 270, 6, 40, "Modelo 303 IVA"),
            texto(8, 2, "Agenda", 276, 18, 80),
            texto(9, 10, "Favoritos", 902, 0, 90)};
}

QList<TLineaMenu> lineas() {
    QList<TLineaMenu> out;
    for (const QString& l : fichero())
        out << LeerLineaMenu(l);
    return out;
}

TLogicaFavoritos logica() {
    const QList<TLineaMenu> l = lineas();
    return TLogicaFavoritos("QBXIMP", FilasMenuFavoritos(l, true), l);
}

QList<int> opciones(const TLogicaFavoritos& f) {
    QList<int> out;
    for (int n = 1; n <= TLogicaFavoritos::kSlots; ++n)
        out << (f.Fila(n) ? f.Fila(n)->PRO : 0);
    return out;
}

} // namespace

TEST(Favoritos, FilasDelMenuSoloOpciones) {
    const QList<TFilaFavorito> filas = FilasMenuFavoritos(lineas(), true, [](int pro) { return pro != 5; });
    QList<int> pro;
    for (const TFilaFavorito& f : filas)
        pro << f.PRO;
    // Headings (301, 302, 310) and utility commands (902) are not options;
    // 5 is not enabled in the access menu.
    EXPECT_EQ(pro, (QList<int>{1, 21, 270, 276}));
    EXPECT_EQ(filas[1].GRADEF, 21);
    EXPECT_EQ(filas[1].RAPDEF, 3);
}

TEST(Favoritos, CargaDeLasClavesODeLosValoresPorDefecto) {
    TLogicaFavoritos f = logica();
    f.Cargar({"QBXIMP_USUARIO=3", "OTRO1=5,5,x"});
    QList<int> esperado(20, 0);
    esperado[0] = 1;
    esperado[2] = 21;
    esperado[5] = 270;
    esperado[17] = 276; // a default beyond the fifteen shown
    EXPECT_EQ(opciones(f), esperado);
    EXPECT_FALSE(f.SehaCambiado);
    EXPECT_FALSE(f.Personalizada);

    // Any key of the program makes the keys the only source; an option the
    // table lacks (999) leaves its slot empty; slot 17 is kept out of sight.
    f.Cargar({"QBXIMP2=5,22,Retenciones arrendamientos", "QBXIMP4=999,1,Ya no existe", "QBXIMP17=21,21,X",
              "QBXIMP20=270,40,Fuera"});
    esperado.fill(0);
    esperado[1] = 5;
    esperado[16] = 21;
    EXPECT_EQ(opciones(f), esperado);
    // Closing without a change writes nothing, stale keys included.
    EXPECT_FALSE(f.Grabacion().Grabar);
}

TEST(Favoritos, ElegirYRestablecer) {
    TLogicaFavoritos f = logica();
    f.Cargar({});
    f.Elegir(2, 6);  // Modelo 115
    f.Elegir(15, 6); // the same option twice is stored twice
    f.Elegir(4, 12345); // no such entry: nothing changes
    EXPECT_TRUE(f.SehaCambiado);
    EXPECT_TRUE(f.Personalizada);
    TLogicaFavoritos::TGrabacion g = f.Grabacion();
    ASSERT_TRUE(g.Grabar);
    EXPECT_EQ(g.Quitar.size(), 20);
    EXPECT_EQ(g.Quitar.first(), "QBXIMP1");
    EXPECT_EQ(g.Quitar.last(), "QBXIMP20");
    // Slot 18 (a default out of sight) is not written.
    EXPECT_EQ(g.Claves, (QStringList{"QBXIMP1", "QBXIMP2", "QBXIMP3", "QBXIMP6", "QBXIMP15"}));
    EXPECT_EQ(g.Valores, (QStringList{"1,10,Empresas", "5,22,Retenciones arrendamientos", "21,21,Modelo 111",
                                      "270,40,Modelo 303 IVA", "5,22,Retenciones arrendamientos"}));

    f.Restablecer();
    EXPECT_EQ(f.Fila(2), nullptr);
    EXPECT_EQ(f.Fila(3)->PRO, 21);
    EXPECT_FALSE(f.Personalizada);
    g = f.Grabacion();
    ASSERT_TRUE(g.Grabar);
    EXPECT_EQ(g.Quitar.size(), 20);
    EXPECT_TRUE(g.Claves.isEmpty()); // the ribbon falls back to the option file
}

// The keys as the ribbon and the quick bar read them back from the file.
class FavoritosFichero : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        app.FAplicacion = "QBXIMP";
        app.DiscoPrograma = dir.path();
        app.RutaRaiz = "/RAIZ";
        app.DiscoLocal = dir.path();
        app.RutaRaizLocal = "/LOCAL";
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/LOCAL"));
        // The workstation's temporary folder, where the menu options' work
        // file (99000) is built.
        app.RutaTemporales = dir.path() + "/TEMP";
        ASSERT_TRUE(QDir().mkpath(app.RutaTemporales));
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/RAIZ/QBXIMP/CONFIG"));
        QFile f(dir.path() + "/RAIZ/QBXIMP/CONFIG/QBXIMP_R.QBX");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(platform::toCp1252(fichero().join("\r\n") + "\r\n"));
        anterior = platform::instalarDialogos(&dialogos);
    }
    void TearDown() override {
        TFormularioFavoritos::Guion = nullptr;
        TFormularioConsulta::Guion = nullptr;
        platform::instalarDialogos(anterior);
    }
    void escribirConfig(const QStringList& l) {
        QFile f(config());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(platform::toCp1252(l.join("\r\n") + "\r\n"));
    }
    QString config() const { return dir.path() + "/LOCAL/CONFIG.QBX"; }
    std::array<TFavorito, 15> ribbon() const {
        return FavoritosRibbon("QBXIMP", LeerConfiguracion("CONFIG", QString()), lineas());
    }
    QTemporaryDir dir;
    TAplicacion app;
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
};

TEST_F(FavoritosFichero, LaEleccionLlegaAlRibbonYALaBarraRapida) {
    escribirConfig({"QBXIMP_USUARIO=3", "QBXIMP17=21,21,Oculto", "QBXIMP3=21,21,Modelo 111", "OTRA=a=b"});
    TLogicaFavoritos f = logica();
    f.Cargar(LeerConfiguracion("CONFIG", QString()));
    f.Elegir(1, 7);
    f.Elegir(9, 6);
    ASSERT_TRUE(f.Guardar());

    const auto r = ribbon();
    EXPECT_EQ(r[0], (TFavorito{270, 40, "Modelo 303 IVA"}));
    EXPECT_EQ(r[2], (TFavorito{21, 21, "Modelo 111"}));
    EXPECT_EQ(r[8], (TFavorito{5, 22, "Retenciones arrendamientos"}));
    for (int n : {2, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15})
        EXPECT_EQ(r[size_t(n - 1)], TFavorito{}) << n;
    // The other keys stay, the hidden slot's key is gone.
    const QStringList todas = LeerConfiguracion("CONFIG", QString());
    EXPECT_TRUE(todas.contains("QBXIMP_USUARIO=3"));
    EXPECT_TRUE(todas.contains("OTRA=a=b"));
    EXPECT_TRUE(LeerConfiguracion("CONFIG", "QBXIMP17").isEmpty());

    // The quick-access bar reads the same keys.
    TDatosBotones d;
    d.LineasConfig = todas;
    d.Lineas = lineas();
    const auto b = AsignarBotones(d);
    EXPECT_EQ(b[1].Numero, 270);
    EXPECT_EQ(b[9].Numero, 5);
    EXPECT_TRUE(b[9].Personalizado);

    // Read back, the editor shows the same slots.
    TLogicaFavoritos otra = logica();
    otra.Cargar(todas);
    EXPECT_EQ(opciones(otra), opciones(f).mid(0, 15) + QList<int>(5, 0));
}

TEST_F(FavoritosFichero, RestablecerBorraLasClavesYSinCambioNoSeEscribe) {
    escribirConfig({"QBXIMP2=5,22,Retenciones", "QBXIMP4=999,1,Ya no existe", "QBXIMP_USUARIO=3"});
    QFile antes(config());
    ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
    const QByteArray original = antes.readAll();
    antes.close();

    TLogicaFavoritos f = logica();
    f.Cargar(LeerConfiguracion("CONFIG", QString()));
    ASSERT_TRUE(f.Guardar());
    QFile igual(config());
    ASSERT_TRUE(igual.open(QIODevice::ReadOnly));
    EXPECT_EQ(igual.readAll(), original);

    f.Restablecer();
    ASSERT_TRUE(f.Guardar());
    EXPECT_EQ(LeerConfiguracion("CONFIG", QString()), QStringList{"QBXIMP_USUARIO=3"});
    const auto r = ribbon();
    EXPECT_EQ(r[0].Numero, 1);
    EXPECT_EQ(r[2].Numero, 21);
    EXPECT_EQ(r[5].Numero, 270);
}

TEST_F(FavoritosFichero, VentanaMuestraEligeYGraba) {
    escribirConfig({"QBXIMP_USUARIO=3"});
    QString primera, segunda, titulo;
    TFormularioConsulta::Guion = [](TVentanaConsulta& v) {
        for (QChar c : QString("Agenda"))
            v.Tecla(c.unicode(), QString(c));
        v.Tecla(Qt::Key_Return, {});
    };
    TFormularioFavoritos::Guion = [&](TVentanaFavoritos& v) {
        titulo = v.windowTitle();
        EXPECT_EQ(v.size(), QSize(1114, 123));
        EXPECT_EQ(v.Imagen[15]->geometry(), QRect(30 + 73 * 14, 10, 30, 30));
        primera = v.Label1[6]->text();
        segunda = v.Label2[6]->text();
        v.ImagenClick(2);
        EXPECT_EQ(v.Label1[2]->text(), "Agenda");
        // Restoring asks first; No leaves the choice.
        dialogos.responder({false});
        v.BotonClick();
        EXPECT_EQ(v.Label1[2]->text(), "Agenda");
    };
    TFormularioFavoritos editor(app);
    EXPECT_FALSE(editor.Execute());
    EXPECT_TRUE(editor.Grabado());
    EXPECT_EQ(titulo, QString::fromUtf8("Configuración de favoritos"));
    // "Modelo 303 IVA" is wider than the 60 pixels of a caption line.
    EXPECT_FALSE(segunda.isEmpty());
    EXPECT_EQ(primera + " " + segunda, "Modelo 303 IVA");
    EXPECT_EQ(ribbon()[1], (TFavorito{276, 80, "Agenda"}));
    EXPECT_EQ(ribbon()[0].Numero, 1);
    EXPECT_EQ(dialogos.llamadas().size(), 1);
}

TEST_F(FavoritosFichero, SinFicheroDeOpcionesNoSeAbreNiSeEscribe) {
    escribirConfig({"QBXIMP2=5,22,Retenciones"});
    ASSERT_TRUE(QFile::remove(dir.path() + "/RAIZ/QBXIMP/CONFIG/QBXIMP_R.QBX"));
    bool abierta = false;
    TFormularioFavoritos::Guion = [&](TVentanaFavoritos&) { abierta = true; };
    TFormularioFavoritos editor(app);
    EXPECT_THROW(editor.Execute(), std::runtime_error);
    EXPECT_FALSE(abierta);
    EXPECT_EQ(LeerConfiguracion("CONFIG", QString()), QStringList{"QBXIMP2=5,22,Retenciones"});
}

// The options offered are the rows of the work file 99000, built when the
// editor opens from the access menu (an option disabled there is not
// offered, and a key naming it loads an empty slot) and closed when it
// ends. A click on a picture opens the lookup over file 99000, restricted
// to the menu options proper; typing and Enter there choose.
TEST_F(FavoritosFichero, LaListaDeOpcionesEsElFichero99000DelMenuDeAcceso) {
    escribirConfig({"QBXIMP1=1,10,Empresas", "QBXIMP4=5,22,Retenciones arrendamientos"});
    app.EntrarenPrincipal = true;
    app.ConstruirMenuAcceso(QString(), QString());
    app.DesabilitarOpcionMenu(5, QString::fromUtf8("No disponible"));
    const QString fichero = app.RutaTemporales + "/T99000.sdb";
    QStringList listadas;
    bool abiertoDurante = false;
    TFormularioFavoritos::Guion = [&](TVentanaFavoritos& v) {
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        abiertoDurante = QFile::exists(fichero) && ContarRegistros(kFicheroMenus) == 4;
        EXPECT_EQ(v.Label1[1]->text(), "Empresas");
        EXPECT_TRUE(v.Label1[4]->text().isEmpty());
        QTimer::singleShot(0, [&] {
            auto* consulta = qobject_cast<TVentanaConsulta*>(QApplication::activeModalWidget());
            ASSERT_NE(consulta, nullptr);
            const QAbstractItemModel* m = consulta->TablaDatos->model();
            for (int r = 0; r < m->rowCount(); ++r)
                listadas << m->index(r, 1).data().toString();
            // The work file has no catalogue: its columns are only what the
            // list says, and the code, "COD(1/)", gives no width.
            EXPECT_TRUE(consulta->TablaDatos->isColumnHidden(0));
            EXPECT_FALSE(consulta->TablaDatos->isColumnHidden(1));
            EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Opción de menú"));
            QTest::keyClicks(consulta->TablaDatos, "Modelo 1");
            QTest::keyClick(consulta->TablaDatos, Qt::Key_Return);
        });
        QTest::mouseClick(v.Imagen[2], Qt::LeftButton);
        EXPECT_EQ(v.Label1[2]->text() + " " + v.Label2[2]->text(), "Modelo 111");
        QTest::keyClick(&v, Qt::Key_Escape);
    };
    TFormularioFavoritos editor(app);
    editor.Execute();
    EXPECT_TRUE(abiertoDurante);
    // By the menu caption; option 5 is disabled, the headings and the
    // utility command are no options.
    EXPECT_EQ(listadas, (QStringList{"Agenda", "Empresas", "Modelo 111", "Modelo 303"}));
    EXPECT_FALSE(QFile::exists(fichero));
    for (int s = 1; s <= TTablaFicheros::kMaxFicheros; ++s)
        EXPECT_NE(app.IndiceFic[size_t(s)], kFicheroMenus) << s;
    QStringList c = LeerConfiguracion("CONFIG", QString());
    c.sort();
    EXPECT_EQ(c, (QStringList{"QBXIMP1=1,10,Empresas", "QBXIMP2=21,21,Modelo 111"}));
}

// In hosted mode the defaults are the structure service's menu list (its
// favourite slot), not the option file's; a restore asks the service again.
class FuenteMenusPrueba : public TFuenteRemota {
public:
    QStringList Lineas;
    bool Falla = false;
    int Llamadas = 0;
    QByteArray Catalogo(const TAplicacion&, TCatalogoRemoto c) override {
        ++Llamadas;
        if (c != TCatalogoRemoto::Menus || Falla)
            throw std::runtime_error("El servicio de estructura no responde");
        return platform::toCp1252(Lineas.join("\r\n") + "\r\n");
    }
    QList<TFilaRemota> Referencia(const TAplicacion&, int) override {
        throw std::runtime_error("no servido");
    }
};

class FavoritosRemoto : public FavoritosFichero {
protected:
    void SetUp() override {
        FavoritosFichero::SetUp();
        app.VersionRemota = true;
        // The service's own slots: Empresas in 2, Modelo 115 in 4 (the
        // option file puts Empresas in 1, Modelo 111 in 3, Modelo 303 in 6).
        fuente.Lineas = {texto(40, 1, "Modelos", 302), texto(41, 2, "Empresas", 1, 2, 12, "Empresas web"),
                         texto(42, 3, "Modelo 115", 5, 4, 22, "Modelo 115 web"),
                         texto(43, 2, "Modelo 303", 270, 0, 40, "Modelo 303 IVA"),
                         texto(44, 2, "Agenda", 276, 0, 80)};
        InstalarFuenteRemota(&fuente);
    }
    void TearDown() override {
        InstalarFuenteRemota(nullptr);
        FavoritosFichero::TearDown();
    }
    // The options the editor shows in slots 1 to 6, by their captions.
    static QStringList captions(const TVentanaFavoritos& v) {
        QStringList out;
        for (int n = 1; n <= 6; ++n)
            out << (v.Label1[size_t(n)]->text() + " " + v.Label2[size_t(n)]->text()).trimmed();
        return out;
    }
    std::array<TFavorito, 15> ribbonRemoto() const {
        const TDatosRibbon d = DatosRibbon(app, QString());
        return FavoritosRibbon(d.Programa, d.LineasConfig, d.Lineas);
    }
    FuenteMenusPrueba fuente;
};

TEST_F(FavoritosRemoto, CargaYRestableceDesdeLaListaDelServicio) {
    escribirConfig({"QBXIMP_USUARIO=3"});
    // The ribbon's favourites tab takes the same defaults.
    EXPECT_EQ(ribbonRemoto()[1], (TFavorito{1, 12, "Empresas web"}));
    EXPECT_EQ(ribbonRemoto()[0], TFavorito{});

    QStringList cargados, restablecidos;
    int llamadasAntes = 0, llamadasDespues = 0;
    TFormularioFavoritos::Guion = [&](TVentanaFavoritos& v) {
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        cargados = captions(v);
        // The service now places Modelo 303 in slot 1 and Agenda in 5.
        fuente.Lineas = {texto(41, 2, "Empresas", 1, 0, 12, "Empresas web"),
                         texto(42, 3, "Modelo 115", 5, 0, 22, "Modelo 115 web"),
                         texto(43, 2, "Modelo 303", 270, 1, 40, "Modelo 303 IVA"),
                         texto(44, 2, "Agenda", 276, 5, 80)};
        llamadasAntes = fuente.Llamadas;
        dialogos.responder({true});
        QTest::mouseClick(v.Boton, Qt::LeftButton);
        llamadasDespues = fuente.Llamadas;
        restablecidos = captions(v);
        QTest::keyClick(&v, Qt::Key_Escape);
    };
    TFormularioFavoritos editor(app);
    editor.Execute();
    EXPECT_EQ(cargados, (QStringList{"", "Empresas web", "", "Modelo 115 web", "", ""}));
    EXPECT_EQ(llamadasDespues, llamadasAntes + 1);
    EXPECT_EQ(restablecidos, (QStringList{"Modelo 303 IVA", "", "", "", "Agenda", ""}));
    EXPECT_TRUE(dialogos.avisos().isEmpty());
    // A restore writes no key: the ribbon shows the service's defaults.
    EXPECT_EQ(LeerConfiguracion("CONFIG", QString()), QStringList{"QBXIMP_USUARIO=3"});
    EXPECT_EQ(ribbonRemoto()[0], (TFavorito{270, 40, "Modelo 303 IVA"}));
    EXPECT_EQ(ribbonRemoto()[4], (TFavorito{276, 80, "Agenda"}));
}

// When the defaults cannot be read again (the service fails in hosted mode,
// the option file has gone locally) the restore says so and the slots stay.
TEST_F(FavoritosRemoto, UnRestableceFallidoDejaLasCasillasYLoDice) {
    struct Caso {
        bool remoto;
        QStringList cargados;
        QString aviso;
    };
    const QList<Caso> casos{
        {true, {"", "Empresas web", "", "Modelo 115 web", "", ""},
         QString::fromUtf8("No se pueden restablecer los valores por defecto|El servicio de estructura no responde")},
        {false, {"Empresas", "", "Modelo 111", "", "", "Modelo 303 IVA"},
         QString::fromUtf8("No se pueden restablecer los valores por defecto|No se encuentra el fichero de "
                           "opciones del menú ") +
             dir.path() + "/RAIZ/QBXIMP/CONFIG/QBXIMP_R.QBX"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.remoto ? "remoto" : "local");
        app.VersionRemota = c.remoto;
        fuente.Falla = false;
        dialogos.limpiar();
        escribirConfig({"QBXIMP_USUARIO=3"});
        const QString opciones = dir.path() + "/RAIZ/QBXIMP/CONFIG/QBXIMP_R.QBX";
        QStringList antes, despues;
        TFormularioFavoritos::Guion = [&](TVentanaFavoritos& v) {
            antes = captions(v);
            if (c.remoto) {
                fuente.Falla = true;
            } else {
                ASSERT_TRUE(QFile::rename(opciones, opciones + ".fuera"));
            }
            dialogos.responder({true});
            QTest::mouseClick(v.Boton, Qt::LeftButton);
            despues = captions(v);
        };
        TFormularioFavoritos editor(app);
        editor.Execute();
        if (!c.remoto) {
            ASSERT_TRUE(QFile::rename(opciones + ".fuera", opciones));
        }
        EXPECT_EQ(antes, c.cargados);
        EXPECT_EQ(despues, antes);
        EXPECT_EQ(dialogos.avisos(), QStringList{c.aviso});
        // Nothing changed, so nothing is written.
        EXPECT_FALSE(editor.Grabado());
        EXPECT_EQ(LeerConfiguracion("CONFIG", QString()), QStringList{"QBXIMP_USUARIO=3"});
    }
}
