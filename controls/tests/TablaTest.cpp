// The data grid: display codes and their texts, lookup columns read a page
// at a time (counted statements), the multiple selection, the arrow keys.

#include "controls/CodigosGrid.h"
#include "controls/ListaImagenes.h"
#include "controls/Tabla.h"
#include "controls/tests/Capturas.h"

#include "data/tests/Motores.h"

#include <QMainWindow>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using namespace pruebas;

TEST(CodigosGrid, LecturaDeLosCodigos) {
    const TCodigosGrid c = OrganizarColumnas("2,E0,3,O7,x,M1,5,R(1-C1-V13/CNOM),6,C(5-NOM),70,E2");
    EXPECT_FALSE(c[1].NumCol);
    EXPECT_EQ(c[2].TipCol, 'E');
    EXPECT_EQ(c[3].PosCol, 7);
    EXPECT_EQ(c[0].TipCol, 'M'); // a column that is not a number counts as 0
    EXPECT_EQ(c[5].FicCol, 1);
    EXPECT_EQ(c[5].CsaCol, "NOM");
    EXPECT_EQ(c[5].CamCol[0], 1);
    EXPECT_EQ(c[5].ValCol[0], "13");
    EXPECT_EQ(c[6].FicCol, 5);
    EXPECT_EQ(c[6].CsaCol, "NOM");
}

TEST(CodigosGrid, TextosPorCodigo) {
    TContextoCodigos ctx;
    ctx.Opcion = [](int t, int n) { return QString("T%1-%2").arg(t).arg(n); };
    const struct {
        const char* codigo;
        QVariant valor;
        const char* texto;
    } casos[] = {
        {"E2", 7, "07"},          {"E2", 0, "00"},           {"E0", 0, ""},
        {"E0", 12, "12"},         {"M1", 0.0, ""},           {"M", 0.0, "0,00"},
        {"M", QVariant(), "0"},   {"M1", 1234.5, "1.234,50"}, {"A", 201503, "03/2015"},
        {"P", 1231, "31/12"},     {"F", 20150331, "31/03/2015"}, {"F", 0, ""},
        {"O7", 2, "T7-2"},        {"O7", 0, ""},             {"O7", 25, ""},
        {"H", -75, "-01:15h"},    {"H", 600, "10:00h"},      {"N1", 0, ""},
        {"N", QVariant(), "0"},   {"N", 2.5, "2,5"},         {"N", QString(""), ""},
        {"I", "ES9121000418450200051332", "ES91 2100 0418 4502 0005 1332"},
        {"X", QVariant(), ""},    {"Z", 5, ""},
    };
    for (const auto& c : casos) {
        const TCodigosGrid g = OrganizarColumnas(QString("0,") + c.codigo);
        EXPECT_EQ(TextoCodigo(g[0], 0, c.valor, ctx), QString::fromUtf8(c.texto)) << c.codigo;
    }
}

TEST(Multiseleccion, ControlMayusculasYAlt) {
    TMultiseleccion m;
    m.SetSiMultiseleccion(true);
    m.SetCamposClave({"ANO", "LIN"});
    auto linea = [](int r) { return TMultiseleccion::TLinea{2025, r}; };
    using T = TMultiseleccion::Tecla;
    m.Click(T::Mayusculas, 7, linea(7), linea); // no earlier click: nothing
    EXPECT_EQ(m.NLineasSeleccionadas(), 0);
    m.Click(T::Ninguna, 3, linea(3), linea);
    m.Click(T::Mayusculas, 7, linea(7), linea);
    EXPECT_EQ(m.NLineasSeleccionadas(), 5);
    EXPECT_TRUE(m.Seleccionada(linea(5)));
    m.Click(T::Ctrl, 5, linea(5), linea); // Ctrl on a selected row removes it
    EXPECT_EQ(m.NLineasSeleccionadas(), 4);
    EXPECT_FALSE(m.Seleccionada(linea(5)));
    m.Click(T::Alt, 9, linea(9), linea);
    EXPECT_EQ(m.LineaInsercion[1].toInt(), 9);
    EXPECT_EQ(m.NLineasSeleccionadas(), 4);
    m.Click(T::Ninguna, 1, linea(1), linea);
    EXPECT_EQ(m.NLineasSeleccionadas(), 0);
    m.SetSiMultiseleccion(false);
    EXPECT_EQ(m.NClaves(), 0);
}

template <typename M> class TablaDatos : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        for (int e = 1; e <= 5; ++e)
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {e}, {"NOM"},
                                                          {QString("EMPRESA %1 SL").arg(e)}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 3, "1T"}, {"NOM"}, {"PRIMERO"}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 3, "2T"}, {"NOM"}, {"SEGUNDO"}));
    }
};
TYPED_TEST_SUITE(TablaDatos, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(TablaDatos, ColumnasDeBusquedaSinUnaConsultaPorCelda) {
    // 300 lines: company code, amount, date, period of the company's returns.
    QStandardItemModel modelo(300, 7);
    modelo.setHorizontalHeaderLabels({"Lín.", "Empresa", "Nombre", "Importe", "Fecha", "Periodo", "Año"});
    for (int f = 0; f < 300; ++f) {
        modelo.setData(modelo.index(f, 0), f + 1);
        modelo.setData(modelo.index(f, 1), f % 6 + 1); // company 6 does not exist
        modelo.setData(modelo.index(f, 2), f % 6 + 1);
        modelo.setData(modelo.index(f, 3), 1000.5 * f);
        modelo.setData(modelo.index(f, 4), 20250101 + f % 28);
        modelo.setData(modelo.index(f, 5), f % 2 ? "2T" : "1T");
        modelo.setData(modelo.index(f, 6), 2025);
    }
    TCacheBusquedas cache(AccesoDatos());
    TTabla t;
    t.Cache = &cache;
    t.Columnas = "0,E3,2,C(1-NOM),3,M1,4,F,5,R(5-C6-1/CNOM)";
    t.setModel(&modelo);
    t.resize(640, 400);
    t.setColumnWidth(2, 160);
    t.ConfigurarMultiseleccion.SetSiMultiseleccion(true);
    t.ConfigurarMultiseleccion.SetCamposClave({"LIN"});
    t.ValorCampo = [&](int f, const QString&) { return modelo.index(f, 0).data(); };
    t.ColumnaOrdenacion = 0;
    t.ClickFila(1, 0, Qt::NoModifier);
    t.ClickFila(3, 0, Qt::ShiftModifier);
    GuardarCaptura(&t, "tabla");
    EXPECT_EQ(t.TextoCelda(modelo.index(0, 0)), "001");
    EXPECT_EQ(t.TextoCelda(modelo.index(0, 2)), "EMPRESA 1 SL");
    EXPECT_EQ(t.TextoCelda(modelo.index(5, 2)), ""); // not found
    EXPECT_EQ(t.TextoCelda(modelo.index(0, 3)), "");  // M1: zero shows nothing
    EXPECT_EQ(t.TextoCelda(modelo.index(2, 3)), "2.001,00");
    EXPECT_EQ(t.TextoCelda(modelo.index(1, 4)), "02/01/2025");
    EXPECT_EQ(t.TextoCelda(modelo.index(2, 5)), "PRIMERO"); // company 3
    EXPECT_EQ(t.TextoCelda(modelo.index(0, 5)), "");        // company 1 has none
    // The page on screen took one statement per lookup column.
    EXPECT_EQ(cache.Consultas(), 2);
    for (int f = 0; f < 100; ++f)
        t.TextoCelda(modelo.index(f, 2));
    EXPECT_EQ(cache.Consultas(), 2); // the other rows repeat known keys
    EXPECT_EQ(t.ConfigurarMultiseleccion.NLineasSeleccionadas(), 3);
    EXPECT_EQ(t.Fondo(modelo.index(0, 0)), QColor(0xFD, 0xE1, 0xB1));
    EXPECT_NE(t.Fondo(modelo.index(2, 1)), QColor(Qt::white));
    // Left and Right do not move the cell.
    t.setCurrentIndex(modelo.index(2, 2));
    QTest::keyClick(&t, Qt::Key_Right);
    EXPECT_EQ(t.currentIndex().column(), 2);
    QTest::keyClick(&t, Qt::Key_Down);
    EXPECT_EQ(t.currentIndex().row(), 3);
}

// The design rules: what each kind does to a cell, and the rules that do
// not read left out.
TEST(DisenioGrid, ReglasPorColumnaCeldaYFila) {
    const TDisenioGrid d =
        ActualizarVariablesDisenioGrid("2,CF(-5-$00FFFF),3,CV(S-clRed,N-clGreen),1,CC(clBlue),4,BC("
                                       "),5,IV(X-a),6,GC(2),x,CC(clRed),7,CC(rojo)");
    ASSERT_EQ(d.size(), 6) << "a column or a colour that does not read is left out";
    const QVariantList fila{7, 10, -5, "S ", 1.5, "X", 0};
    auto valor = [&fila](int c) { return fila.value(c); };
    struct Caso {
        int columna;
        std::optional<TColor> fondo, texto;
        bool cursiva;
        int imagen;
    } casos[] = {
        {3, 0x0000FF, 0x0000FF, false,
         -1}, // its value S (trailing blanks aside): red, a later rule than the row's
        {1, 0xFF0000, 0xFF0000, false, -1},     // the whole column blue
        {0, 0x00FFFF, std::nullopt, false, -1}, // the row's value -5 in column 2: only the brush
        {5, 0x00FFFF, std::nullopt, true, -1},  // italic by its value
        {6, 0x00FFFF, std::nullopt, false, 2},  // a picture for the column
    };
    for (const Caso& c : casos) {
        const TAspectoCelda a = AspectoCelda(d, c.columna, valor);
        EXPECT_EQ(a.Fondo, c.fondo) << c.columna;
        EXPECT_EQ(a.Texto, c.texto) << c.columna;
        EXPECT_EQ(a.Cursiva, c.cursiva) << c.columna;
        EXPECT_EQ(a.Imagen, c.imagen) << c.columna;
    }
    EXPECT_TRUE(AspectoCelda(d, 4, valor).Negrita);
    // Another row: N is green, and no row colour without -5.
    const QVariantList otra{7, 10, 4, "N", 0.0, "", 0};
    const TAspectoCelda n = AspectoCelda(d, 3, [&otra](int c) { return otra.value(c); });
    EXPECT_EQ(n.Fondo, TColor(0x008000));
    EXPECT_FALSE(AspectoCelda(d, 0, [&otra](int c) { return otra.value(c); }).Fondo);
    // A real matches in the Spanish format; an empty text matches an empty value.
    const TDisenioGrid r = ActualizarVariablesDisenioGrid("0,CV(1.500-clRed),1,CV(-clBlue)");
    ASSERT_EQ(r.size(), 2);
    const QVariantList numeros{1500.0, QString()};
    EXPECT_EQ(AspectoCelda(r, 0, [&](int c) { return numeros.value(c); }).Fondo, TColor(0x0000FF));
    EXPECT_EQ(AspectoCelda(r, 1, [&](int c) { return numeros.value(c); }).Fondo, TColor(0xFF0000));
}

TEST(DisenioGrid, LaRejillaPintaSusReglas) {
    QStandardItemModel modelo(3, 3);
    const QList<QStringList> filas{{"1", "S", "ALFA"}, {"2", "N", "BETA"}, {"3", "S", "GAMMA"}};
    for (int f = 0; f < 3; ++f) {
        modelo.setData(modelo.index(f, 0), filas[f][0].toInt(), Qt::EditRole);
        modelo.setData(modelo.index(f, 1), filas[f][1], Qt::EditRole);
        modelo.setData(modelo.index(f, 2), filas[f][2], Qt::EditRole);
    }
    TTabla t;
    t.DisenioGrid = "0,CF(2-clYellow),1,CV(S-clRed,N-clLime)";
    t.setModel(&modelo);
    t.ColumnaOrdenacion = -1;
    t.resize(320, 120);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    GuardarCaptura(&t, "tabla_disenio");
    const QImage imagen = t.viewport()->grab().toImage();
    auto color = [&](int f, int c) {
        const QRect r = t.visualRect(modelo.index(f, c));
        return imagen.pixelColor(r.right() - 2, r.top() + 2);
    };
    EXPECT_EQ(color(0, 1), QColor(Qt::red));
    EXPECT_EQ(color(1, 1), QColor(0, 255, 0));
    EXPECT_EQ(color(1, 2), QColor(Qt::yellow)) << "row 2 painted by its first column";
    EXPECT_EQ(color(1, 0), QColor(Qt::yellow));
    EXPECT_EQ(color(0, 2), QColor(Qt::white));
}

// The "G" rules draw the pictures of the main window's image list "Imagenes",
// which a grid takes when it is made; without that list nothing is drawn
// and the cell keeps only its colour.
TEST(DisenioGrid, LasReglasDeImagenDibujanLaListaDeLaVentanaPrincipal) {
    QStandardItemModel modelo(2, 3);
    for (int f = 0; f < 2; ++f) {
        modelo.setData(modelo.index(f, 0), f + 1, Qt::EditRole);
        modelo.setData(modelo.index(f, 1), f == 0 ? "S" : "N", Qt::EditRole);
        modelo.setData(modelo.index(f, 2), "TEXTO", Qt::EditRole);
    }
    const QList<QColor> colores{Qt::red, Qt::blue, Qt::green};
    auto pintar = [&](TTabla& t) {
        t.DisenioGrid = "2,GC(2),1,GV(S-0,N-1)";
        t.setModel(&modelo);
        t.ColumnaOrdenacion = -1;
        t.resize(320, 100);
        t.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&t));
        return t.viewport()->grab().toImage();
    };
    // The centre of the 16-pixel picture, drawn centred at the cell's top.
    auto centro = [](const TTabla& t, const QImage& img, const QModelIndex& i) {
        const QRect r = t.visualRect(i);
        return img.pixelColor(r.left() + (r.width() - 16) / 2 + 8, r.top() + 8);
    };
    {
        QMainWindow principal;
        new TListaImagenes("Imagenes", 3,
                           [&](int i) {
                               QPixmap p(16, 16);
                               p.fill(colores[i]);
                               return p;
                           },
                           &principal);
        principal.show();
        TTabla t;
        const QImage img = pintar(t);
        GuardarCaptura(&t, "tabla_imagenes");
        EXPECT_EQ(centro(t, img, modelo.index(0, 1)), QColor(Qt::red)) << "S: picture 0";
        EXPECT_EQ(centro(t, img, modelo.index(1, 1)), QColor(Qt::blue)) << "N: picture 1";
        EXPECT_EQ(centro(t, img, modelo.index(0, 2)), QColor(Qt::green)) << "the whole column: picture 2";
        EXPECT_EQ(centro(t, img, modelo.index(1, 2)), QColor(Qt::green));
        EXPECT_EQ(centro(t, img, modelo.index(0, 0)), QColor(Qt::white)) << "a column without rule";
        EXPECT_EQ(ListaImagenesPrincipal("Imagenes")->Imagen(3).isNull(), true) << "an index past the list";
    }
    EXPECT_EQ(ListaImagenesPrincipal("Imagenes"), nullptr);
    TTabla sinLista;
    const QImage img = pintar(sinLista);
    EXPECT_EQ(centro(sinLista, img, modelo.index(0, 2)), QColor(Qt::white)) << "no list: no picture";
}

} // namespace
