// The definition model and its printed geometry.
#include "reportgen/AlmacenInformes.h"
#include "reportgen/FuncionesGeneradorInformes.h"
#include "reports/Informe.h"
#include "reportgen/tests/EntornoInformes.h"

#include <gtest/gtest.h>

namespace {

// Builds report definitions in memory and checks the column places, sizes, sort numbers,
// definition lines and validation messages worked out from them. Most tests start from a portrait
// definition with letter size 3 and add columns, each placed according to those already there.
// Orientation and letter size must be set before AsignarTamanosInforme, which derives the
// printable width and the number and date sizes from them; a later change to either needs another
// call.
RDatosInforme vacia() {
    RDatosInforme d;
    d.Propiedades.Orientacion = 1;
    d.Propiedades.TamanoLetra = 3;
    AsignarTamanosInforme(d);
    return d;
}

RCampos texto(int lon) { return pruebas::Columna(1, "NOM", 1, lon, "T"); }

TEST(ModeloInforme, PrimerasColumnasSeColocanUnaTrasOtra) {
    RDatosInforme d = vacia();
    AnadirColumna(d, texto(10));
    AnadirColumna(d, texto(10));
    AnadirColumna(d, texto(10));
    ASSERT_EQ(d.Campos.size(), 3);
    EXPECT_EQ(d.Campos[0].ID, 1);
    EXPECT_EQ(d.Campos[0].NColumna, 1);
    EXPECT_EQ(d.Campos[0].Posicion, 1);
    // Position 1 stands for the left edge and counts as 0, so 10 characters taking 110 units give
    // 110 and then 220, not 111 and 221.
    EXPECT_EQ(d.Campos[1].Posicion, 110);
    EXPECT_EQ(d.Campos[2].Posicion, 220);
    EXPECT_EQ(d.Campos[2].NColumna, 3);
}

TEST(ModeloInforme, NumerosTrasBorrarYPosicionesLimitadas) {
    RDatosInforme d = vacia();
    AnadirColumna(d, texto(10));
    AnadirColumna(d, texto(10));
    // A deleted column stays in the list: it gives up its column number, so the next one is 2, but
    // still counts for the ID, which goes on to 3.
    d.Campos[1].Borrado = true;
    const int i = AnadirColumna(d, texto(10));
    EXPECT_EQ(d.Campos[i].NColumna, 2); // after the last live column
    EXPECT_EQ(d.Campos[i].ID, 3);
    // A column at 2000 or more does not count; the width limits the place.
    RCampos fuera = texto(10);
    fuera.Posicion = 2000;
    AnadirColumna(d, fuera);
    RCampos lejos = texto(50);
    lejos.Posicion = 700;
    AnadirColumna(d, lejos);
    // With no room left a new column starts at the printable width (717 in
    // portrait), not beyond it.
    const int k = AnadirColumna(d, texto(10));
    EXPECT_EQ(d.Campos[k].Posicion, 717); // not 700 + the 400 of a 50-character text
    QStringList avisos;
    // A start equal to the width, 717, is still accepted, and the column at 2000 raises no notice
    // either.
    ValidarInforme(d, &avisos);
    EXPECT_FALSE(avisos.join("\n").contains("fuera del ancho")) << avisos.join("\n").toStdString();
    // In landscape the limit is 1045.
    d.Propiedades.Orientacion = 2;
    // Without this second call the limit would stay at the portrait 717.
    AsignarTamanosInforme(d);
    d.Campos[k].Posicion = 900;
    // Counted from the column at 900: 900 + 110 = 1010. The one at 700 reaches further, to 1100,
    // but its start is lower, and the one at 2000 is ignored. The next would start at 1010 + 110 =
    // 1120, so it is held at 1045.
    EXPECT_EQ(d.Campos[AnadirColumna(d, texto(10))].Posicion, 1010);
    EXPECT_EQ(d.Campos[AnadirColumna(d, texto(10))].Posicion, 1045);
}

// The advanced editor's default places over the shipped catalogue: amount
// after amount until the page is full, none lying over another; those with
// no room left start at the printable width, where the position editor
// names the columns that lie over each other.
TEST(ModeloInforme, LasPosicionesPorDefectoNoSeSolapan) {
    RDatosInforme d = vacia();
    d.Propiedades.TamanoLetra = 5;
    AsignarTamanosInforme(d);
    // Each amount takes 105 units at this letter size, so the first seven start at 1, 105, 210 and
    // so on up to 630.
    for (int i = 0; i < 12; ++i) {
        RCampos c;
        c.TipoDato = 1;
        c.TipoCampo = 14;
        c.Titulo = "Importe " + QString::number(i);
        AnadirColumna(d, c);
    }
    for (qsizetype i = 1; i < d.Campos.size(); ++i) {
        const RCampos& a = d.Campos[i - 1];
        // Position 1 is the left edge of the line.
        const int inicio = a.Posicion > 1 ? a.Posicion : 0;
        const int siguiente = inicio + AnchoColumnaTipo(d.Propiedades, a.TipoCampo, a.Longitud);
        // An exact fit still counts as room. Once a column sits at 717, the next sum is 822, so
        // all the later ones stay at 717 too.
        if (siguiente <= d.Propiedades.AnchoMaximo)
            EXPECT_EQ(d.Campos[i].Posicion, siguiente) << i;
        else
            EXPECT_EQ(d.Campos[i].Posicion, d.Propiedades.AnchoMaximo) << i;
    }
    EXPECT_EQ(d.Campos[7].Posicion, 717); // 630 + 105 would pass 717
    QStringList avisos;
    ValidarInforme(d, &avisos);
    EXPECT_FALSE(avisos.join("\n").contains("fuera del ancho máximo permitido")) << avisos.join("\n").toStdString();
    // The position editor names the columns laid over each other at the edge.
    RColumnasTInforme columnas;
    // Hands the same places and widths to the overlap check; "Importe 7" and "Importe 8" both
    // start at 717.
    for (const RCampos& c : d.Campos) {
        RColumnaTInforme x;
        x.Titulo = c.Titulo;
        x.Posicion = c.Posicion;
        x.AnchoPropio = AnchoColumnaTipo(d.Propiedades, c.TipoCampo, c.Longitud);
        columnas << x;
    }
    EXPECT_TRUE(SolapesColumnas(columnas, 717).join("\n").contains(QString::fromUtf8("«Importe 7» y «Importe 8» se solapan")));
}

TEST(ModeloInforme, OrdenRenumeradoEnElOrdenDado) {
    RDatosInforme d = vacia();
    // Order 0 means not sorted. A and D share 5 on purpose, to see how a tie is settled.
    for (auto [t, o] : {std::pair{"A", 5}, {"B", 0}, {"C", 2}, {"D", 5}}) {
        RCampos c = texto(10);
        c.TxtCampo = t;
        c.Orden = o;
        AnadirColumna(d, c);
    }
    CalcularOrdenInforme(d);
    ASSERT_EQ(d.NOrden, 3);
    EXPECT_EQ(d.ItemOrden[0].Texto, "C");
    EXPECT_EQ(d.Campos[2].Orden, 1);
    EXPECT_EQ(d.Campos[1].Orden, 0);
    // C, with the lowest order, becomes 1; A and D must get different numbers, but which of them
    // goes first is left open.
    EXPECT_NE(d.Campos[0].Orden, d.Campos[3].Orden);
}

TEST(ModeloInforme, TamanosPorLetraYOrientacion) {
    struct Caso {
        int letra, orientacion, numero, fecha, ancho;
    };
    // The width follows the orientation, 717 or 1045, whatever the letter size. The last case
    // shows that letter size 0 still gets usable sizes, 75 and 55.
    for (Caso c : {Caso{1, 1, 60, 43, 717}, Caso{5, 2, 95, 68, 1045}, Caso{0, 1, 75, 55, 717}}) {
        RDatosInforme d;
        d.Propiedades.TamanoLetra = c.letra;
        d.Propiedades.Orientacion = c.orientacion;
        AsignarTamanosInforme(d);
        EXPECT_EQ(d.Propiedades.TamanoNumero, c.numero);
        EXPECT_EQ(d.Propiedades.TamanoFecha, c.fecha);
        EXPECT_EQ(d.Propiedades.AnchoMaximo, c.ancho);
    }
}

TEST(ModeloInforme, LineasDeDefinicionConGruposYTotales) {
    RDatosInforme d;
    d.Propiedades.Orientacion = 2;
    d.Propiedades.TamanoLetra = 5;
    AsignarTamanosInforme(d);
    RCampos g = texto(30);
    g.Grupo[1] = "*";
    g.Orden = 1;
    AnadirColumna(d, g);
    RCampos imp = pruebas::Columna(5, "IMP", 14, 0, "Importe");
    imp.Total = {"*", "*", "", "", ""};
    AnadirColumna(d, imp);
    RCampos borrada = texto(5);
    borrada.Borrado = true;
    // Appended directly, without AnadirColumna, and marked as deleted: it must leave no line in
    // the definition.
    d.Campos << borrada;
    const QStringList l = LineasDefinicionInforme(d);
    ASSERT_EQ(l.size(), 3);
    // An extra line that matches no column added above; it sits at 2000, the position from which
    // columns no longer count for placing.
    EXPECT_EQ(l[0], "{1}1{4}CLAINF{5}Clave{7}2000{9}2");
    EXPECT_EQ(l[1], "{1}1{3}1{4}COL1{5}T{7}1{9}1");
    // The amount starts at 1 although it was added second, so the grouped column takes no room in
    // the line. The two marks in Total come out as {16}* and {25}*.
    EXPECT_EQ(l[2], "{1}1{4}COL2{5}Importe{7}1{8}99{9}14{16}*{25}*{34}2");
    auto inf = CrearDefinicionTInforme(d);
    EXPECT_TRUE(inf->Horizontal);
    // The built report carries its own letter value: 5 in the definition becomes 10.
    EXPECT_EQ(inf->TamanoLetra, 10);
}

TEST(ModeloInforme, ValidacionDeGruposYPosiciones) {
    RDatosInforme d = vacia();
    d.FicheroInforme = 1;
    RCampos a = texto(10);
    a.Grupo[1] = "*";
    AnadirColumna(d, a);
    RCampos b = texto(10);
    // Groups 1 and 3 are used and 2 is skipped, which is an error, reported once and not per
    // column.
    b.Grupo[3] = "*";
    AnadirColumna(d, b);
    QStringList l;
    EXPECT_EQ(ValidarInforme(d, &l), kValidarError);
    EXPECT_EQ(l.count("  Error.- Definición de Grupos del informe incorrecta"), 1);
    RCampos dos = texto(10);
    // One column in groups 2 and 4 is an error of its own, while position 900, beyond 717, is just
    // a notice; the result combines both flags.
    dos.Grupo[2] = dos.Grupo[4] = "*";
    dos.Posicion = 900;
    AnadirColumna(d, dos);
    // Emptied so that the messages checked next come from the second validation.
    l.clear();
    EXPECT_EQ(ValidarInforme(d, &l), kValidarError | kValidarAviso);
    EXPECT_TRUE(l.contains("  Error.- Columna Nº 3. Una columna no puede pertenecer a dos agrupaciones"));
    EXPECT_TRUE(l.contains("  Aviso.- Columna Nº 3 posición fuera del ancho máximo permitido 717"));
}

} // namespace
