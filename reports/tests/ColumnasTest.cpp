// The room of each printed value and title on the page: what prints whole,
// what is bounded by its column, and nothing past the page's right edge.

#include "reports/Informe.h"
#include "reports/tests/EntornoInforme.h"

#include "platform/ClientDataSet.h"
#include "platform/paginas/Paginas.h"

#include <gtest/gtest.h>

namespace {

using platform::ElementoPagina;

// Where the text of an item starts and ends (mm).
std::pair<double, double> Extremos(const ElementoPagina& e) {
    const double w = platform::AnchoTexto(e.fuente, e.texto);
    if (e.caja.width() <= 0 || e.alineacion == platform::Alineacion::Izquierda)
        return {e.caja.left(), e.caja.left() + w};
    if (e.alineacion == platform::Alineacion::Derecha)
        return {e.caja.right() - w, e.caja.right()};
    return {e.caja.center().x() - w / 2, e.caja.center().x() + w / 2};
}

const ElementoPagina* Buscar(const platform::Pagina& p, const QString& texto) {
    for (const ElementoPagina& e : p.elementos)
        if (e.tipo == ElementoPagina::Tipo::Texto && e.texto == texto)
            return &e;
    return nullptr;
}

// One row of a few columns, listed to the page model.
struct Lista {
    TClientDataSet ds;
    TInforme i;
    platform::DocumentoPaginas doc;
    Lista(const QStringList& diseno, const QList<platform::TFieldDef>& campos, const QVariantList& fila,
          bool horizontal = false) {
        ds.FieldDefs = campos;
        EXPECT_TRUE(ds.CreateDataSet());
        ds.Append();
        for (int k = 0; k < campos.size(); ++k)
            ds.FieldByName(campos[k].Name).SetValue(fila[k]);
        EXPECT_TRUE(ds.Post());
        i.FicheroDataSet = &ds;
        i.Titulo = "Columnas";
        i.Horizontal = horizontal;
        i.Cabecera = diseno;
        i.Inicializar();
        EXPECT_TRUE(i.ListarEn(doc, "")) << i.ErrorListado().toStdString();
    }
};

} // namespace

// Codes and counts (integers of no related file), times and year-months are
// sized to their text and print whole however narrow their column; an
// integer of a related file, as text does, keeps to its column's room.
TEST(Columnas, EnterosHorasYMesesSeImprimenEnteros) {
    pruebas::TEntornoInforme e;
    ASSERT_NO_FATAL_FAILURE(e.Anadir({123456, "B00000001", "EMPRESA DE NOMBRE MUY LARGO S.L.", "MADRID", "MADRID"}));
    // The first three values in columns only 20 units (3.6 mm) wide; the
    // related code and the text have room for a part of theirs.
    Lista l({"{1}1{4}COD{5}C{7}1{9}2", "{1}1{4}MIN{5}H{7}21{9}8", "{1}1{4}MES{5}M{7}41{9}9",
             "{1}1{4}EMP{5}E{7}61{9}2{13}1{14}COMPLE", "{1}1{4}TXT{5}T{7}161{9}1",
             "{1}1{4}FIN{5}F{7}260{9}1"},
            {{"COD", platform::ftInteger, 0}, {"MIN", platform::ftInteger, 0}, {"MES", platform::ftInteger, 0},
             {"EMP", platform::ftInteger, 0}, {"TXT", platform::ftString, 40}, {"FIN", platform::ftString, 10}},
            {12345678, 6125, 202403, 123456, "TEXTO QUE NO CABE EN SU COLUMNA", "fin"});
    ASSERT_EQ(l.doc.paginas.size(), 1);
    const platform::Pagina& p = l.doc.paginas[0];
    for (const QString& entero : {QString("12345678"), QString("102:05h"), QString("03/2024")}) {
        const ElementoPagina* v = Buscar(p, entero);
        ASSERT_NE(v, nullptr) << entero.toStdString() << " was cut";
        EXPECT_EQ(v->caja.width(), 0) << entero.toStdString();
    }
    bool relacionado = false, texto = false;
    for (const ElementoPagina& v : p.elementos) {
        const double izquierda = 10 + e.app->MargenInformes;
        if (v.tipo == ElementoPagina::Tipo::Texto && !v.fuente.negrita &&
            qAbs(v.caja.left() - (izquierda + 61 * kMmPorUnidad)) < 0.01) {
            // "123456 EMPRESA DE NOMBRE MUY LARGO S.L.", cut to its room
            relacionado = true;
            EXPECT_TRUE(v.texto.endsWith(QChar(0x2026))) << v.texto.toStdString();
            // an integer's room: TamanoEntero, 50 units at 8 points
            EXPECT_LE(Extremos(v).second, izquierda + (61 + 50) * kMmPorUnidad);
        }
        if (v.texto.startsWith("TEXTO")) {
            texto = true;
            EXPECT_TRUE(v.texto.endsWith(QChar(0x2026))) << v.texto.toStdString();
        }
    }
    EXPECT_TRUE(relacionado);
    EXPECT_TRUE(texto);
}

// The rightmost value prints whole and never runs past the page's edge: one
// too long for the room left of the edge moves left into the free room of
// its line; titles never touch, whatever room their design gives them.
TEST(Columnas, LaUltimaColumnaNoPasaDelBordeYLosTitulosNoSeTocan) {
    pruebas::TEntornoInforme e;
    const QString iban = "ES79 2100 0813 6101 2345 6789";
    const struct {
        bool horizontal;
        int left;
    } casos[] = {{false, 900}, {false, 1000}, {true, 1400}};
    for (const auto& c : casos) {
        const QString ultima = QString("{1}1{4}CCC{5}Cuenta bancaria del titular{7}%1{9}1").arg(c.left);
        Lista l({"{1}1{4}COD{5}Código de la empresa declarante{7}1{9}2",
                 "{1}1{4}NOM{5}Nombre{7}40{9}1",
                 "{1}1{4}IMP{5}Importe total de la base{7}300{9}14",
                 "{1}1{4}CUO{5}Cuota{7}350{9}14", ultima},
                {{"COD", platform::ftInteger, 0}, {"NOM", platform::ftString, 20},
                 {"IMP", platform::ftFloat, 0}, {"CUO", platform::ftFloat, 0}, {"CCC", platform::ftString, 40}},
                {7, "ANA", 1234.5, 259.25, iban}, c.horizontal);
        ASSERT_EQ(l.doc.paginas.size(), 1);
        const platform::Pagina& p = l.doc.paginas[0];
        const double borde = p.tamano.width() - 10; // the page's right margin
        const ElementoPagina* v = Buscar(p, iban);
        ASSERT_NE(v, nullptr) << "the account was cut at " << c.left;
        EXPECT_LE(Extremos(*v).second, borde + 0.01) << c.left;
        EXPECT_GE(v->caja.width() <= 0 ? 1e9 : v->caja.width(), platform::AnchoTexto(v->fuente, iban));
        // The titles: bold texts on the line of one that fits.
        const ElementoPagina* primero = Buscar(p, "Nombre");
        ASSERT_NE(primero, nullptr);
        QList<std::pair<double, double>> titulos;
        for (const ElementoPagina& t : p.elementos)
            if (t.tipo == ElementoPagina::Tipo::Texto && t.fuente.negrita && qAbs(t.caja.top() - primero->caja.top()) < 0.01)
                titulos.append(Extremos(t));
        ASSERT_EQ(titulos.size(), 5);
        std::sort(titulos.begin(), titulos.end());
        for (int k = 1; k < titulos.size(); ++k)
            EXPECT_GT(titulos[k].first - titulos[k - 1].second, 0.5) << "titles " << k << " and " << k + 1
                                                                      << " touch at " << c.left;
        EXPECT_LE(titulos.last().second, borde + 0.01);
    }
}
