#include "data/Catalogo.h"
#include "data/Fichero.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TFichero ejemplo() {
    TFichero f;
    f.AnadirCampo("ANO", "Año", 2, true, 0, 1);
    f.AnadirCampo("NOM", "Nombre", 1, false, 40, 2);
    f.AnadirCampo("EMP", "Empresa", 2, true, 0, 3);
    return f;
}

TEST(Fichero, CamposPorNombreEIndice) {
    TFichero f = ejemplo();
    EXPECT_EQ(f.stNumeroCampos, 3);
    EXPECT_EQ(f.GetCampo("NOM").Tamano, 40);
    EXPECT_EQ(f.GetCampo(2).Nombre, "NOM");
    for (const TCampo& c : {f.GetCampo("nom"), f.GetCampo(0), f.GetCampo(4)}) {
        EXPECT_TRUE(c.EsBlanco());
        EXPECT_EQ(c.TipoDato, 0);
        EXPECT_EQ(c.TipoCampo, TiposDeCampos::tcTexto);
        EXPECT_FALSE(c.Valor.isValid());
    }
}

TEST(Fichero, TiposFueraDeLaTablaSonTexto) {
    TFichero f;
    f.AnadirCampo("A", "", 0, false, 0, 1);
    f.AnadirCampo("B", "", 17, false, 0, 2);
    f.AnadirCampo("C", "", 14, false, 0, 3);
    EXPECT_EQ(f.GetCampo("A").TipoCampo, TiposDeCampos::tcTexto);
    EXPECT_EQ(f.GetCampo("B").TipoDato, kDatoTexto);
    EXPECT_EQ(f.GetCampo("C").TipoDato, kDatoReal);
}

TEST(Fichero, ClavesEnOrdenDeCampoYValores) {
    TFichero f = ejemplo();
    EXPECT_EQ(f.Claves(), QStringList({"ANO", "EMP"}));
    EXPECT_TRUE(f.EsClave("EMP"));
    EXPECT_FALSE(f.EsClave("NOM"));
    EXPECT_TRUE(TFichero().Claves().isEmpty());
    EXPECT_EQ(f.SetValor("NOM", "x").Valor, QVariant("x"));
    EXPECT_TRUE(f.SetValor("NADA", "x").EsBlanco());
    TCampo copia = f.GetCampo("NOM");
    copia.Valor = "cambiado";
    EXPECT_EQ(f.GetCampo("NOM").Valor, QVariant("x"));
}

// A field is found by name through the index its table keeps as the fields
// are added; a field renamed in Campos afterwards is found by what Campos
// says, and both lookups agree.
TEST(Fichero, IndiceDeCampoPorNombre) {
    struct Caso {
        const char* descripcion;
        std::function<void(TFichero&)> cambio;
        const char* nombre;
        int indice;
    } casos[] = {
        {"el primero", {}, "ANO", 0},
        {"uno del medio", {}, "NOM", 1},
        {"el último", {}, "EMP", 2},
        {"añadido dos veces: el último",
         [](TFichero& f) { f.AnadirCampo("NOM", "Otra vez", 1, false, 10, 4); }, "NOM", 3},
        {"no está", {}, "TXT", -1},
        {"otras mayúsculas", {}, "nom", -1},
        {"vacío", {}, "", -1},
        {"renombrado: por el nombre nuevo", [](TFichero& f) { f.Campos[1].Nombre = "NOMBRE"; }, "NOMBRE", 1},
        {"renombrado: ya no por el viejo", [](TFichero& f) { f.Campos[1].Nombre = "NOMBRE"; }, "NOM", -1},
        {"renombrado el repetido: el otro",
         [](TFichero& f) {
             f.AnadirCampo("NOM", "Otra vez", 1, false, 10, 4);
             f.Campos[3].Nombre = "OTRO";
         },
         "NOM", 1},
        {"quitado el último", [](TFichero& f) { f.Campos.removeLast(); }, "EMP", -1},
        {"movidos", [](TFichero& f) { f.Campos.swapItemsAt(0, 2); }, "ANO", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descripcion);
        TFichero f = ejemplo();
        if (c.cambio)
            c.cambio(f);
        const QString nombre = QString::fromUtf8(c.nombre);
        EXPECT_EQ(f.IndiceCampo(nombre), c.indice);
        EXPECT_EQ(f.IndiceCampo(QLatin1StringView(c.nombre)), c.indice);
        if (c.indice >= 0)
            EXPECT_EQ(f.GetCampo(nombre).Nombre, nombre);
        else
            EXPECT_TRUE(f.GetCampo(nombre).EsBlanco());
    }
}

// Any name the open sequence creates a column for ("NUM_1", "AÑO"), and no
// other: a blank, a quote, "." or ";" has no place in a name.
TEST(Catalogo, AdmiteLosNombresDeColumnaYRechazaLosDemas) {
    TCatalogo c;
    EXPECT_FALSE(c.AnadirCampo(5, "COD", 2, 0, true)); // file not added
    c.AnadirFichero(5, false);
    EXPECT_TRUE(c.AnadirCampo(5, "COD", 2, 0, true));
    for (const char* n : {"", "A B", "A\"B", "A;B", "A.B", "A-B", "A\nB", "ABCDEFGHIJABCDEFGHIJABCDEFGHIJAB"})
        EXPECT_FALSE(c.AnadirCampo(5, QString::fromUtf8(n), 1, 10, false)) << n;
    for (const char* n : {"NUM_1", "AÑO", "1AB", "_X", "Ωmega"})
        EXPECT_TRUE(c.AnadirCampo(5, QString::fromUtf8(n), 1, 10, false)) << n;
    EXPECT_FALSE(c.AnadirCampo(5, "COD", 1, 10, false)); // twice
    EXPECT_TRUE(c.AnadirCampo(5, "VACIO", 0, 0, false)); // no column: not added
    EXPECT_EQ(c.Definicion(5)->stNumeroCampos, 6);
    EXPECT_EQ(c.Definicion(6), nullptr);
}

} // namespace
