// The work file 99000 of the menu options: built afresh at every open in the
// workstation's temporary folder from the option file (or the hosted menu
// list), holding the options the access menu offers with the ribbon's or
// the classic menu's items, and served like any other file until closed.

#include "data/tests/Motores.h"

#include "app/FuenteRemota.h"
#include "data/Cursor.h"
#include "data/FicheroTemporal.h"

#include <QDir>
#include <QFile>

namespace {

using namespace pruebas;

const QString S = QString(platform::kSeparador);

// A line of the option file: code, level, ribbon caption, option, title,
// the ribbon's slot and picture, favourite caption, menu caption, the
// classic menu's slot and picture.
QString linea(int cod, int nivel, const QString& ribbon, int numero, int rapR = 0, int graR = 0,
              const QString& menu = {}, int rap = 0, int gra = 0) {
    return QStringList{QString::number(cod),
                       QString::number(nivel),
                       ribbon,
                       QString::number(numero),
                       "Ventana " + ribbon,
                       QString::number(rapR),
                       QString::number(graR),
                       "",
                       "  Fav " + ribbon + " ",
                       menu.isEmpty() ? ribbon : menu,
                       QString::number(rap),
                       QString::number(gra)}
        .join(S);
}

QStringList opciones() {
    return {linea(1, 1, "&Empresas", 301),
            linea(2, 2, "Empresas", 1, 1, 10, "Empresas del despacho", 2, 110), // a level-2 option
            linea(3, 1, "Modelos", 302),
            linea(4, 2, "Retenciones", 310), // a heading
            linea(5, 3, "Modelo 111", 21, 3, 21, "Modelo 111. Retenciones del trabajo", 4, 121),
            linea(6, 3, "Modelo 115", 5, 0, 22, "Modelo 115", 0, 122),
            linea(7, 3, "Anteriores", 320), // a heading of level 3
            linea(8, 4, "Modelo 111 de 2014", 23, 0, 0, "Modelo 111. Ejercicio 2014", 0, 123),
            linea(9, 2, "Modelo 303", 270, 6, 40, "Modelo 303. I.V.A.", 7, 140),
            linea(10, 10, "Favoritos", 902, 0, 90),
            linea(11, 2, "Utilidad", 1300)};
}

class FicheroMenus : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(entorno.Abrir().isEmpty());
        TAplicacion& a = entorno.app();
        a.DiscoPrograma = entorno.ruta("");
        a.RutaRaiz = "RAIZ";
        a.RutaTemporales = entorno.ruta("TEMP");
        ASSERT_TRUE(QDir().mkpath(a.RutaTemporales));
        ASSERT_TRUE(QDir().mkpath(a.RaizPrograma() + "/QBXIMP/CONFIG"));
        EscribirOpciones(opciones());
        ConstruirMenu();
    }
    void TearDown() override { entorno.Cerrar(); }
    void EscribirOpciones(const QStringList& l) {
        QFile f(entorno.app().RaizPrograma() + "/QBXIMP/CONFIG/QBXIMP_R.QBX");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(platform::toCp1252(l.join("\r\n") + "\r\n"));
    }
    void ConstruirMenu() {
        TAplicacion& a = entorno.app();
        a.EntrarenPrincipal = true;
        a.ConstruirMenuAcceso(QString(), QString());
        ASSERT_GT(a.MenuAcceso.Count(), 0);
        // Option 5 is disabled in the access menu.
        a.DesabilitarOpcionMenu(5, QString::fromUtf8("No disponible"));
    }
    // Every row of file 99000 by entry code: COD, NIV, NOM, PRO, TIT,
    // RAPDEF, GRADEF, TITFAV, NOMMEN.
    QList<QVariantList> Filas(const QList<TCondicion>& condiciones = {}) {
        QList<QVariantList> out;
        auto c = AbrirCursor(kFicheroMenus, "COD",
                             "COD,NIV,NOM,PRO,TIT,RAPDEF,GRADEF,TITFAV,NOMMEN", 0, condiciones);
        while (c && c->next()) {
            QVariantList r;
            for (int i = 0; i < 9; ++i)
                r << c->value(i);
            out << r;
        }
        return out;
    }
    QList<int> Codigos(const QList<TCondicion>& condiciones = {}) {
        QList<int> out;
        for (const QVariantList& r : Filas(condiciones))
            out << r[0].toInt();
        return out;
    }
    QString Ruta() { return entorno.app().RutaTemporales + "/001_T99000.sdb"; }
    TTablaFicheros& t() { return TablaFicheros(); }
    TEntorno entorno{11};
};

// The options the access menu offers, with the ribbon's items or the classic
// menu's: headings, utility commands and the disabled option 5 are left out.
TEST_F(FicheroMenus, GuardaLasOpcionesHabilitadasConLosDatosDelModoDeMenu) {
    struct Caso {
        bool ribbon;
        QList<int> codigos;
        QVariantList fila111;
    };
    const QList<Caso> casos = {
        {true,
         {2, 5, 9, 11},
         {5, 3, "Modelo 111", 21, "Ventana Modelo 111", 3, 21, "Fav Modelo 111",
          "Modelo 111. Retenciones del trabajo"}},
        // The classic menu offers level 4 too, and no level-2 heading.
        {false,
         {2, 5, 8, 9, 11},
         {5, 3, "Modelo 111. Retenciones del trabajo", 21, "Ventana Modelo 111", 4, 121,
          "Fav Modelo 111", "Modelo 111. Retenciones del trabajo"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ribbon ? "ribbon" : "clasico");
        entorno.app().MenuoRibbon = c.ribbon;
        int slot = 0;
        ASSERT_FALSE(t().AbrirFicheroAplicacion(kFicheroMenus, slot));
        ASSERT_GT(slot, 0);
        EXPECT_EQ(t().EsParadox(kFicheroMenus, slot), 1);
        EXPECT_EQ(entorno.app().IndiceFic[size_t(slot)], kFicheroMenus);
        EXPECT_EQ(entorno.app().TipoFic[size_t(slot)], 2);
        EXPECT_EQ(entorno.app().Claves[size_t(slot)], "COD");
        QList<int> codigos;
        QVariantList fila;
        for (const QVariantList& r : Filas()) {
            codigos << r[0].toInt();
            if (r[0].toInt() == 5)
                for (const QVariant& v : r)
                    fila << (v.typeId() == QMetaType::QString ? v : QVariant(v.toInt()));
        }
        EXPECT_EQ(codigos, c.codigos);
        EXPECT_EQ(fila, c.fila111);
        // The usual finds and reads: by key, and by field.
        ASSERT_TRUE(BuscarClave1(kFicheroMenus, 9));
        EXPECT_EQ(LeerCampo(kFicheroMenus, QString("PRO")).toInt(), 270);
        EXPECT_EQ(LeerCampo(kFicheroMenus, QString("GRADEF")).toInt(), c.ribbon ? 40 : 140);
        ASSERT_TRUE(BuscarCampos(kFicheroMenus, "PRO", "1"));
        EXPECT_EQ(LeerCampo(kFicheroMenus, QString("COD")).toInt(), 2);
        EXPECT_EQ(LeerCampo(kFicheroMenus, QString("TITFAV")).toString(), "Fav Empresas");
        EXPECT_FALSE(BuscarCampos(kFicheroMenus, "PRO", "5")); // disabled
        EXPECT_FALSE(BuscarClave1(kFicheroMenus, 4));          // a heading
        t().CerrarFichero(kFicheroMenus);
        EXPECT_FALSE(QFile::exists(Ruta()));
    }
}

// Each open builds the file afresh: a row written meanwhile, a change of
// the access menu and a file an earlier run left behind.
TEST_F(FicheroMenus, SeHaceDeNuevoEnCadaApertura) {
    // A leftover of an earlier run that is not even a database.
    {
        QFile f(Ruta());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es una base de datos");
    }
    ASSERT_FALSE(t().AbrirFicheroAplicacion(kFicheroMenus));
    EXPECT_EQ(Codigos(), (QList<int>{2, 5, 9, 11}));
    ASSERT_TRUE(
        AccesoDatos().AltaRegistroValores(kFicheroMenus, {77}, {"PRO", "TIT"}, {150, "Sobrante"}));
    EXPECT_TRUE(BuscarClave1(kFicheroMenus, 77));
    // Opened again while open: the same slot and the same rows.
    int slot = 0, otra = 0;
    ASSERT_FALSE(t().AbrirFicheroAplicacion(kFicheroMenus, slot));
    ASSERT_FALSE(t().AbrirFicheroAplicacion(kFicheroMenus, otra));
    EXPECT_EQ(slot, otra);
    EXPECT_TRUE(BuscarClave1(kFicheroMenus, 77));
    t().CerrarFichero(kFicheroMenus);

    entorno.app().DesabilitarOpcionMenu(270, QString());
    ASSERT_FALSE(t().AbrirFicheroAplicacion(kFicheroMenus));
    EXPECT_FALSE(BuscarClave1(kFicheroMenus, 77));
    EXPECT_EQ(Codigos(), (QList<int>{2, 5, 11}));
    // The file closes with every file, and is removed.
    t().CerrarTodos();
    EXPECT_FALSE(QFile::exists(Ruta()));
}

// The lookups' restriction to the menu options proper leaves out the
// option numbers from 300 up.
TEST_F(FicheroMenus, LaRestriccionDeLasConsultasDejaSoloLasOpciones) {
    const QList<TCondicion> filtro = {TCondicion::Comparar("PRO", TOperador::Mayor, 0),
                                      TCondicion::Comparar("PRO", TOperador::Menor, 300)};
    EXPECT_EQ(Codigos(filtro), (QList<int>{2, 5, 9}));
    EXPECT_EQ(ContarRegistros(kFicheroMenus), 4);
}

// Without an option file the file cannot be built: a refusal of the layer,
// and nothing left open.
TEST_F(FicheroMenus, SinFicheroDeOpcionesNoSeAbre) {
    ASSERT_TRUE(QFile::remove(entorno.app().RaizPrograma() + "/QBXIMP/CONFIG/QBXIMP_R.QBX"));
    int slot = -3;
    EXPECT_THROW(t().AbrirFicheroAplicacion(kFicheroMenus, slot), TErrorDatos);
    EXPECT_EQ(slot, -3);
    for (int s = 1; s <= TTablaFicheros::kMaxFicheros; ++s)
        EXPECT_NE(t().IndiceFic(s), kFicheroMenus);
    EXPECT_FALSE(QFile::exists(Ruta()));
    // Without the workstation's temporary folder neither.
    EscribirOpciones(opciones());
    entorno.app().RutaTemporales.clear();
    EXPECT_THROW(t().AbrirFicheroAplicacion(kFicheroMenus, slot), TErrorDatos);
}

// An option file that repeats an entry code still opens: the first line
// of the code is kept (the key allows one), and a text longer than its
// field is cut to it.
TEST_F(FicheroMenus, UnCodigoRepetidoGuardaSuPrimeraLinea) {
    QStringList l = opciones();
    l.insert(9, linea(9, 2, "Modelo 303 repetido", 1, 0, 0, "Repetido"));
    l[1] = linea(2, 2, QString(70, QChar('x')), 1);
    EscribirOpciones(l);
    ASSERT_FALSE(t().AbrirFicheroAplicacion(kFicheroMenus));
    EXPECT_EQ(Codigos(), (QList<int>{2, 5, 9, 11}));
    ASSERT_TRUE(BuscarClave1(kFicheroMenus, 9));
    EXPECT_EQ(LeerCampo(kFicheroMenus, QString("PRO")).toInt(), 270);
    ASSERT_TRUE(BuscarClave1(kFicheroMenus, 2));
    EXPECT_EQ(LeerCampo(kFicheroMenus, QString("NOM")).toString(), QString(60, QChar('x')));
}

// The hosted menu list as the structure service gives it.
class FuenteMenus : public TFuenteRemota {
public:
    QByteArray Catalogo(const TAplicacion&, TCatalogoRemoto c) override {
        if (c != TCatalogoRemoto::Menus)
            throw std::runtime_error("no servido");
        return platform::toCp1252(
            QStringList{linea(1, 1, "Empresas", 301),
                        linea(40, 2, " Empresas ", 1, 2, 12, " Empresas web ", 3, 13),
                        linea(2, 1, "Modelos", 302), linea(43, 2, "Retenciones", 310),
                        linea(41, 3, "Modelo 115", 5),
                        linea(42, 2, "Agenda", 276, 5, 80, "Agenda web", 6, 81),
                        linea(44, 10, "Favoritos", 902, 0, 90)}
                .join("\r\n") +
            "\r\n");
    }
    QList<TFilaRemota> Referencia(const TAplicacion&, int) override {
        throw std::runtime_error("no servido");
    }
};

// In hosted mode the rows are the hosted menu list's entries (texts
// trimmed), whatever their level (the utility command 902 too); headings
// and an option the access menu does not offer are left out all the same.
TEST_F(FicheroMenus, EnModoRemotoLaListaDeMenusDelServicio) {
    FuenteMenus fuente;
    InstalarFuenteRemota(&fuente);
    TAplicacion& a = entorno.app();
    a.VersionRemota = true;
    a.MenuoRibbon = false;
    // The access menu of the hosted list (option 5 disabled as before).
    ConstruirMenu();
    QList<QVariantList> filas;
    try {
        filas = Filas();
    } catch (...) {
        InstalarFuenteRemota(nullptr);
        throw;
    }
    InstalarFuenteRemota(nullptr);
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0][0].toInt(), 40);
    EXPECT_EQ(filas[0][2].toString(), "Empresas web");
    EXPECT_EQ(filas[0][4].toString(), "Ventana  Empresas");
    EXPECT_EQ(filas[0][5].toInt(), 3);
    EXPECT_EQ(filas[0][6].toInt(), 13);
    EXPECT_EQ(filas[0][7].toString(), "Fav  Empresas");
    EXPECT_EQ(filas[1][0].toInt(), 42);
    EXPECT_EQ(filas[1][3].toInt(), 276);
    EXPECT_EQ(filas[2][3].toInt(), 902);
}

} // namespace
