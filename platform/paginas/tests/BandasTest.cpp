// The band engine: bands over rows, pages, groups, sums and handlers.

#include "platform/paginas/Bandas.h"

#include <gtest/gtest.h>

namespace {

using platform::DocumentoBandas;
using platform::ObjetoBandas;

class Filas : public platform::DatosBandas {
public:
    explicit Filas(QList<QVariantHash> f) : filas_(std::move(f)) {}
    bool Siguiente() override { return ++i_ < filas_.size(); }
    QVariant Valor(const QString& campo) const override {
        return i_ >= 0 && i_ < filas_.size() ? filas_[i_].value(campo) : QVariant();
    }

private:
    QList<QVariantHash> filas_;
    int i_ = -1;
};

// n rows: GRUPO cycles A, B, C in blocks, IMPORTE = the row number.
QList<QVariantHash> Numeradas(int n, int porGrupo) {
    QList<QVariantHash> r;
    for (int k = 1; k <= n; ++k)
        r.append({{"GRUPO", QString(QChar('A' + (k - 1) / porGrupo))}, {"IMPORTE", double(k)},
                  {"TEXTO", QString("fila %1").arg(k)}});
    return r;
}

const char* const kPlantilla = R"(
Pagina Pagina1 - PaperSize=9 LeftMargin=10 RightMargin=10 TopMargin=10 BottomMargin=10
CabeceraPagina Cab Pagina1 Top=0 Height=20
Memo NumPag Cab Left=600 Top=2 Width=100 Height=15 | Página [Page#]
CabeceraGrupo G Pagina1 Top=30 Height=20 Condition=<Datos."GRUPO">
Memo GT G Left=0 Top=2 Width=200 Height=15 | Grupo [Datos."GRUPO"]
Datos Det Pagina1 Top=60 Height=20
Memo Linea Det Left=0 Top=2 Width=300 Height=15 | [Datos."TEXTO"]
PieGrupo P Pagina1 Top=100 Height=20
MemoSistema SumaG P Left=0 Top=2 Width=200 Height=15 | [SUM(<Datos."IMPORTE">,Det)]
MemoSistema SumaGTodas P Left=300 Top=2 Width=200 Height=15 | [SUM(<Datos."IMPORTE">,Det,1)]
Resumen R Pagina1 Top=200 Height=20
MemoSistema Total R Left=0 Top=2 Width=200 Height=15 | [SUM(<Datos."IMPORTE">,DET)]
)";

QStringList TextosPagina(const platform::Pagina& p) {
    QStringList t;
    for (const platform::ElementoPagina& e : p.elementos)
        if (e.tipo == platform::ElementoPagina::Tipo::Texto || e.tipo == platform::ElementoPagina::Tipo::Memo)
            t << e.texto;
    return t;
}

QStringList Todos(const platform::DocumentoPaginas& d) {
    QStringList t;
    for (const platform::Pagina& p : d.paginas)
        t << TextosPagina(p);
    return t;
}

} // namespace

TEST(Bandas, GruposSumasYPaginas) {
    DocumentoBandas d;
    ASSERT_TRUE(d.CargarTexto(kPlantilla)) << d.Error().toStdString();
    Filas filas(Numeradas(90, 30));
    platform::DocumentoPaginas pags;
    // Rows whose amount is a multiple of 5 are hidden.
    int n = 0;
    d.AntesDeImprimir = [&n](ObjetoBandas& o) {
        if (o.Nombre() == "Det")
            o.PonerPropiedad("Visible", ++n % 5 != 0);
    };
    ASSERT_TRUE(d.Preparar(filas, pags, "prueba")) << d.Error().toStdString();
    // 90 rows of 20 units do not fit one page (a page holds about 50).
    ASSERT_GE(pags.paginas.size(), 2);
    EXPECT_EQ(d.PaginasPreparadas(), pags.paginas.size());
    for (int k = 0; k < pags.paginas.size(); ++k)
        EXPECT_TRUE(TextosPagina(pags.paginas[k]).contains(QString("Página %1").arg(k + 1)));
    const QStringList t = Todos(pags);
    EXPECT_EQ(t.count("Grupo A"), 1);
    EXPECT_EQ(t.count("Grupo B"), 1);
    EXPECT_FALSE(t.contains("fila 5"));
    EXPECT_TRUE(t.contains("fila 6"));
    // Group A: 1..30 is 465; without the multiples of 5 (5..30: 105) 360.
    EXPECT_TRUE(t.contains("360"));
    EXPECT_TRUE(t.contains("465"));
    // The whole list without hidden rows: 4095 - 855 = 3240.
    EXPECT_TRUE(t.contains("3240"));
}

TEST(Bandas, NuevaPaginaPorGrupoYBandaQueCrece) {
    DocumentoBandas d;
    ASSERT_TRUE(d.CargarTexto(kPlantilla));
    d.Buscar("G")->PonerPropiedad("StartNewPage", true);
    ObjetoBandas* det = d.Buscar("Det");
    det->PonerPropiedad("Stretched", true);
    ObjetoBandas* linea = d.Buscar("Linea");
    linea->PonerPropiedad("WordWrap", true);
    QList<QVariantHash> filas = Numeradas(6, 2);
    filas[0]["TEXTO"] = QString("una línea larga ").repeated(40);
    Filas f(filas);
    platform::DocumentoPaginas pags;
    ASSERT_TRUE(d.Preparar(f, pags, "prueba"));
    // One page per group.
    ASSERT_EQ(pags.paginas.size(), 3);
    EXPECT_TRUE(TextosPagina(pags.paginas[1]).contains("Grupo B"));
    EXPECT_FALSE(TextosPagina(pags.paginas[1]).contains("Grupo A"));
    // The long text's memo is taller than the band's design height.
    for (const platform::ElementoPagina& e : pags.paginas[0].elementos)
        if (e.texto.startsWith("una línea"))
            EXPECT_GT(e.caja.height(), platform::MmDeUnidades(20));
}

TEST(Bandas, SinFilasSoloCabeceraYResumen) {
    DocumentoBandas d;
    ASSERT_TRUE(d.CargarTexto(kPlantilla));
    Filas f({});
    platform::DocumentoPaginas pags;
    ASSERT_TRUE(d.Preparar(f, pags, "vacío"));
    ASSERT_EQ(pags.paginas.size(), 1);
    const QStringList t = Todos(pags);
    EXPECT_TRUE(t.contains("Página 1"));
    EXPECT_TRUE(t.contains("0"));
    EXPECT_FALSE(t.join(" ").contains("Grupo"));
}

TEST(Bandas, UnTextoDeLosDatosNoSeEvalua) {
    // A value holding brackets prints as it is: data never becomes an
    // expression.
    DocumentoBandas d;
    ASSERT_TRUE(d.CargarTexto(kPlantilla));
    QList<QVariantHash> filas = Numeradas(1, 1);
    filas[0]["TEXTO"] = QString("[Page#] [SUM(<Datos.\"IMPORTE\">,Det)]");
    Filas f(filas);
    platform::DocumentoPaginas pags;
    ASSERT_TRUE(d.Preparar(f, pags, "x"));
    EXPECT_TRUE(Todos(pags).contains("[Page#] [SUM(<Datos.\"IMPORTE\">,Det)]"));
}

TEST(Bandas, UnValorLargoNoPasaDelMargen) {
    DocumentoBandas d;
    ASSERT_TRUE(d.CargarTexto("Pagina Pagina1 - PaperSize=9 LeftMargin=10 RightMargin=10\n"
                              "Datos Det Pagina1 Height=20\n"
                              "Memo Linea Det Left=700 Top=2 Width=18 Height=15 | [Datos.\"TEXTO\"]\n"));
    QList<QVariantHash> filas{{{"TEXTO", QString("UN NOMBRE BASTANTE LARGO")}}};
    Filas f(filas);
    platform::DocumentoPaginas pags;
    ASSERT_TRUE(d.Preparar(f, pags, "x"));
    for (const platform::ElementoPagina& e : pags.paginas[0].elementos)
        if (e.texto.startsWith("UN NOMBRE")) {
            EXPECT_LE(e.caja.right(), 200.0 + 1e-6);
            EXPECT_GE(e.caja.width(), platform::AnchoTexto(e.fuente, e.texto));
        }
}
