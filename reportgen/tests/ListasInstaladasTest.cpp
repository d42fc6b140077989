// Lists of the report generator over the catalogue as install/ ships it,
// read back from the PDF by word positions and summed again with sqlite:
// group footers with their subtotals and counts however the columns were
// added, sums of companies without returns, the company link of every
// return file and the masters of the detail files.
#include "data/AccesoDatos.h"
#include "platform/testsupport/Pdf.h"
#include "reportgen/EjecucionInforme.h"
#include "reportgen/FuncionesGeneradorInformes.h"
#include "reportgen/InformesAnteriores.h"
#include "reportgen/VentanaInformes.h"
#include "reportgen/tests/CatalogoInstalado.h"
#include "reportgen/tests/ManejoVentanas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

using namespace pruebas;

namespace {

// The words of one printed line (same page, centres within 2 points).
QStringList LineaDe(const QList<PalabraPdf>& ws, const PalabraPdf& w) {
    QList<PalabraPdf> l;
    for (const PalabraPdf& x : ws)
        if (x.pagina == w.pagina && std::abs(x.caja.center().y() - w.caja.center().y()) < 2)
            l << x;
    std::sort(l.begin(), l.end(), [](const PalabraPdf& a, const PalabraPdf& b) {
        return a.caja.left() < b.caja.left();
    });
    QStringList r;
    for (const PalabraPdf& x : l)
        r << x.texto;
    return r;
}

// The words of each printed line that overlap the next one on it.
QStringList Solapes(const QList<PalabraPdf>& ws) {
    QStringList r;
    for (const PalabraPdf& a : ws)
        for (const PalabraPdf& b : ws)
            if (&a != &b && a.pagina == b.pagina &&
                std::abs(a.caja.center().y() - b.caja.center().y()) < 2 &&
                a.caja.left() <= b.caja.left() && a.caja.right() > b.caja.left() + 0.1)
                r << a.texto + "/" + b.texto;
    return r;
}

class ListasInstaladas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AbrirEntornoInstalado(entorno, temporales.path(), {1, 47}), QString());
        // Returns 115 of three companies; Delta (4) has none.
        auto& a = AccesoDatos();
        struct R {
            int emp, per;
            double imp;
        };
        for (R r : {R{1, 1, 100.5}, R{1, 2, 20}, R{2, 1, 30}, R{3, 1, 7.25}})
            ASSERT_TRUE(a.AltaRegistroValores(47, {2026, r.emp, r.per, 1}, {"IMPING"}, {r.imp}));
    }
    void TearDown() override {
        BorrarTemporalesInforme();
        entorno.Cerrar();
    }
    // Sum of the 115 amounts of the companies of each province, as sqlite
    // gives it.
    std::map<QString, double> SumasPorProvincia() {
        std::map<QString, double> r;
        QSqlQuery q(entorno.db());
        EXPECT_TRUE(q.exec(
            "SELECT e.\"PRO\", TOTAL(m.\"IMPING\") FROM \"001001\" e LEFT JOIN \"001047\" m ON "
            "m.\"EMP\" = e.\"COD\" GROUP BY e.\"PRO\""))
            << q.lastError().text().toStdString();
        while (q.next())
            r[q.value(0).toString()] = q.value(1).toDouble();
        return r;
    }
    TEntorno entorno{11};
    QTemporaryDir temporales;
    platform::DialogosGuion dialogos;
};

// Made in the simple editor as a user adds the columns: code, tax id, name,
// the 115 amount with T and T1, then the province with G1 (and nothing
// else): each province's footer prints its subtotal and its count, and the
// company without returns prints 0,00.
TEST_F(ListasInstaladas, ElEditorSimpleAgrupaConSubtotalesYCuentas) {
    RDatosInforme d = DefinicionInstalada("GRU");
    d.NombreInforme = "Empresas por provincia";
    CargarFicherosInforme(d);
    auto* ed = new TVentanaQuery_2015(d);
    ed->setAttribute(Qt::WA_DeleteOnClose);
    ed->move(0, 0);
    ed->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ed));
    elegir(ed, "Fichero", "Empresas");
    for (const char* campo : {"Código de la empresa (Empresas)", "N.I.F. de la empresa (Empresas)",
                              "Nombre fiscal (Empresas)"}) {
        elegir(ed, "Campo", campo);
        pulsar(ed, "BotonGrabarCampo");
    }
    elegir(ed, "Campo", "Importe a Ingresar (Modelo 115)");
    elegir(ed, "Calculo", "Suma");
    escribir(ed, "Descripcion", "Ingresos 115");
    marcar(ed, "Total0");
    marcar(ed, "Total1");
    pulsar(ed, "BotonGrabarCampo");
    elegir(ed, "Campo", "Provincia (Empresas)");
    marcar(ed, "Grupo1");
    pulsar(ed, "BotonGrabarCampo");
    ASSERT_EQ(hijo<QTableWidget>(ed, "Tabla1")->rowCount(), 5);

    ed->TipoPdf = 26;
    ed->RutaPdf = temporales.filePath("grupos.pdf");
    pulsar(ed, "BotonPdf");
    const QList<PalabraPdf> ws = PalabrasPdf(ed->RutaPdf);
    ASSERT_FALSE(ws.isEmpty()) << dialogos.avisos().join("|").toStdString();
    if (const QString dir = qEnvironmentVariable("QBX_CAPTURAS"); !dir.isEmpty())
        QFile::copy(ed->RutaPdf, QDir(dir).filePath("grupos-editor-simple.pdf"));

    // Nothing prints over anything else: titles, values, footers, totals.
    EXPECT_TRUE(Solapes(ws).isEmpty()) << Solapes(ws).join(" ").toStdString();
    // Headings in sort order, each followed by its footer.
    QList<const PalabraPdf*> cabeceras, pies;
    for (const PalabraPdf& w : ws) {
        if (w.texto == "Madrid" || w.texto == "Sevilla")
            cabeceras << &w;
        if (w.texto == "registros)" && !LineaDe(ws, w).contains("Total"))
            pies << &w;
    }
    ASSERT_EQ(cabeceras.size(), 2);
    EXPECT_EQ(cabeceras[0]->texto, "Madrid");
    ASSERT_EQ(pies.size(), 2) << "footers without a count";
    const auto sumas = SumasPorProvincia();
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    for (int i = 0; i < 2; ++i) {
        EXPECT_LT(cabeceras[i]->caja.top(), pies[i]->caja.top());
        const QStringList pie = LineaDe(ws, *pies[i]);
        EXPECT_TRUE(pie.contains("(2")) << pie.join(" ").toStdString();
        const QString esperado = es.toString(sumas.at(cabeceras[i]->texto), 'f', 2);
        EXPECT_TRUE(pie.contains(esperado))
            << pie.join(" ").toStdString() << " / " << esperado.toStdString();
    }
    // Delta has no 115: its line shows the 0 of its sum.
    for (const PalabraPdf& w : ws)
        if (w.texto == "Delta")
            EXPECT_TRUE(LineaDe(ws, w).contains("0,00")) << LineaDe(ws, w).join(" ").toStdString();
    // The grand total.
    double total = 0;
    for (const auto& [pro, s] : sumas)
        total += s;
    bool visto = false;
    for (const PalabraPdf& w : ws)
        if (w.texto == "Total")
            visto = visto || LineaDe(ws, w).contains(es.toString(total, 'f', 2));
    EXPECT_TRUE(visto);
    dialogos.responder({false});
    ed->close();
    QApplication::processEvents();
}

// A sum at the page's left edge, totalled by group and in all: the counts
// of the footers and of the total line never print over it.
TEST_F(ListasInstaladas, UnTotalJuntoAlMargenNoPisaLaCuenta) {
    RDatosInforme d = DefinicionInstalada("IZQ");
    d.FicheroInforme = 1;
    d.Propiedades.Titulo = "Ingresos por provincia";
    d.Propiedades.Orientacion = 1;
    d.Propiedades.TamanoLetra = 3;
    AsignarTamanosInforme(d);
    RCampos suma = Columna(47, "IMPING", 14, 0, "Ingresos 115");
    suma.TipoDato = 2;
    suma.Operacion = 1;
    suma.FicheroSeleccion = 47;
    suma.Total = {"*", "*", "", "", ""};
    AnadirColumna(d, suma);
    AnadirColumna(d, Columna(1, "COMPLE", 1, 40, "Nombre fiscal"));
    RCampos pro = Columna(1, "PRO", 1, 30, "Provincia");
    pro.Grupo[1] = "*";
    pro.Orden = 1;
    AnadirColumna(d, pro);
    const QString pdf = temporales.filePath("izquierda.pdf");
    ASSERT_TRUE(EjecutarInforme(d, 26, pdf)) << dialogos.avisos().join("|").toStdString();
    const QList<PalabraPdf> ws = PalabrasPdf(pdf);
    ASSERT_FALSE(ws.isEmpty());
    EXPECT_TRUE(Solapes(ws).isEmpty()) << Solapes(ws).join(" ").toStdString();
    QStringList textos;
    for (const PalabraPdf& w : ws)
        textos << w.texto;
    EXPECT_TRUE(textos.contains("157,75")) << textos.join(" ").toStdString();
    EXPECT_EQ(textos.count("registros)"), 3);
}

// The band output with the workstation's list margin of 1,5 cm: the page
// is drawn narrower from the margin on, and nothing leaves the page.
TEST_F(ListasInstaladas, ElMargenDelPuestoEstrechaLaLista) {
    entorno.app().FechaListado = true;
    entorno.app().MargenInformes = 15;
    RDatosInforme d = DefinicionEmpresasInstalada("MAR");
    d.Propiedades.Titulo = "Empresas con margen";
    RCampos suma = Columna(47, "IMPING", 14, 0, "Ingresos 115");
    suma.TipoDato = 2;
    suma.Operacion = 1;
    suma.FicheroSeleccion = 47;
    suma.Total[0] = "*";
    suma.Posicion = 640;
    AnadirColumna(d, suma);
    const QString pdf = temporales.filePath("margen.pdf");
    ASSERT_TRUE(EjecutarInforme(d, 26, pdf)) << dialogos.avisos().join("|").toStdString();
    QList<QSizeF> paginas;
    const QList<PalabraPdf> ws = PalabrasPdf(pdf, &paginas);
    ASSERT_FALSE(paginas.isEmpty());
    QStringList textos;
    double izquierda = 1e9;
    for (const PalabraPdf& w : ws) {
        textos << w.texto;
        izquierda = std::min(izquierda, w.caja.left());
        EXPECT_LE(w.caja.right(), paginas[w.pagina - 1].width() - 10) << w.texto.toStdString();
    }
    EXPECT_GT(izquierda, (10 + 15) * 72 / 25.4 - 3);
    for (const char* t : {"157,75", "Ingresos", "Sevilla", "44444444A"})
        EXPECT_TRUE(textos.contains(t)) << t;
    EXPECT_TRUE(Solapes(ws).isEmpty()) << Solapes(ws).join(" ").toStdString();
    if (const QString dir = qEnvironmentVariable("QBX_CAPTURAS"); !dir.isEmpty())
        QFile::copy(pdf, QDir(dir).filePath("lista-con-margen.pdf"));
}

// An older definition over companies with a condition on the tax id (a
// text field) moved into the current generator: the values travel quoted
// and the moved report lists the same companies as sqlite; a condition
// that cannot be read is named as the user sees its field.
TEST_F(ListasInstaladas, UnaDefinicionAnteriorConservaSusCondiciones) {
    RInformeAnterior a;
    a.APL = "QBXIMP";
    a.COD = "NIF";
    a.NOM = "Dos empresas";
    a.FIC = 1;
    a.CAM[0] = "COD";
    a.CAM[1] = "NIF";
    a.CAMINC[0] = "NIF";
    a.COMP[0] = 1;
    a.VAL[0] = "B22222222";
    a.REL[0] = 2;
    a.CAMINC[1] = "NIF";
    a.COMP[1] = 1;
    a.VAL[1] = "44444444A";
    RDatosInforme d = DefinicionInstalada("NIF");
    ASSERT_TRUE(ConvertirInformeAnterior(a, d));
    ASSERT_FALSE(d.Filtros.isEmpty());
    EXPECT_EQ(d.Filtros[0].Texto, "{N.I.F. de la empresa (Empresas)}='B22222222' OR {N.I.F. de la "
                                  "empresa (Empresas)}='44444444A'");
    QList<QVariantList> filas;
    QString error;
    ASSERT_TRUE(LeerFilasInforme(d, &filas, &error)) << error.toStdString();
    QSqlQuery q(entorno.db());
    ASSERT_TRUE(q.exec(
        "SELECT \"COD\" FROM \"001001\" WHERE \"NIF\" IN ('B22222222', '44444444A') ORDER BY 1"));
    QList<int> esperados, vistos;
    while (q.next())
        esperados << q.value(0).toInt();
    for (const QVariantList& f : filas)
        vistos << f.value(0).toInt();
    std::sort(vistos.begin(), vistos.end());
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(vistos.size(), 2);

    // A condition left without its value: the message names the field.
    d.Filtros[0].Texto = "{N.I.F. de la empresa (Empresas)}=";
    EXPECT_FALSE(LeerFilasInforme(d, &filas, &error));
    EXPECT_TRUE(error.contains("{N.I.F. de la empresa (Empresas)}")) << error.toStdString();
    EXPECT_FALSE(error.contains("QBXREF")) << error.toStdString();
}

// Every file holding a company code links it to the companies file, so
// that a report over companies reaches its returns and a return's list
// prints the company's name.
TEST(CatalogoEnlazado, CadaCodigoDeEmpresaEnlazaConEmpresas) {
    const TCatalogoInforme cat = CatalogoInstalado();
    ASSERT_FALSE(cat.campos.isEmpty());
    QStringList sinEnlace;
    for (const TFilaCampo& c : cat.campos)
        if (c.CAM == "EMP" && c.FIC != 1 && (c.REL != "*" || c.FICENL != 1))
            sinEnlace << QString::number(c.FIC);
    EXPECT_TRUE(sinEnlace.isEmpty()) << sinEnlace.join(",").toStdString();
}

// The detail files name their master; their key opens with the master's
// (by name, or by place where the older files call the year otherwise),
// and they are never offered as a report's master file.
TEST(CatalogoEnlazado, LosDetallesDeclaranSuMaestro) {
    const TCatalogoInforme cat = CatalogoInstalado();
    const std::map<int, int> esperados{{9, 8},     {14, 13},   {43, 13},   {26, 25},   {71, 70},
                                       {79, 78},   {81, 20},   {82, 80},   {93, 92},   {161, 160},
                                       {162, 160}, {403, 402}, {411, 412}, {414, 413}, {417, 416},
                                       {419, 418}, {421, 420}, {443, 413}};
    for (const TFilaFichero& f : cat.ficheros) {
        const auto it = esperados.find(f.COD);
        if (it == esperados.end()) {
            EXPECT_TRUE(f.DET.trimmed().isEmpty()) << f.COD;
            continue;
        }
        EXPECT_EQ(f.DET, "*") << f.COD;
        EXPECT_EQ(f.FICMAE, it->second) << f.COD;
        QStringList km, kd;
        for (const TFilaCampo& c : cat.clavesDe(f.FICMAE))
            km << c.CAM;
        for (const TFilaCampo& c : cat.clavesDe(f.COD))
            kd << c.CAM;
        ASSERT_LT(km.size(), kd.size()) << f.COD;
        for (qsizetype i = 0; i < km.size(); ++i)
            EXPECT_TRUE(kd.contains(km[i]) || (km[i] == "ANO" && kd[i] == "EJE") ||
                        (km[i] == "EJE" && kd[i] == "ANO"))
                << f.COD << " " << km[i].toStdString();
    }
    RDatosInforme d = DefinicionInstalada("MAE");
    CargarFicherosInforme(d);
    for (const RFicheroInforme& f : d.FicDatosInforme)
        EXPECT_EQ(esperados.count(f.FIC), 0u) << f.FIC;
}

// Over the shipped files: a report of companies sums each one's 303
// results, and a 303 list prints the company's fiscal name; both as sqlite
// gives them.
TEST(CatalogoEnlazado, EmpresasCon303Y303ConNombre) {
    TEntorno entorno{11};
    QTemporaryDir temporales;
    platform::DialogosGuion dialogos;
    ASSERT_EQ(AbrirEntornoInstalado(entorno, temporales.path(), {1, 412}), QString());
    auto& a = AccesoDatos();
    struct R {
        int emp, per;
        double imp;
    };
    for (R r : {R{1, 1, 10.5}, R{1, 2, 4}, R{3, 1, 99}})
        ASSERT_TRUE(a.AltaRegistroValores(412, {2026, r.emp, r.per, 1}, {"IMPING"}, {r.imp}));
    const TCatalogoInforme cat = CatalogoInstalado();

    RDatosInforme d = DefinicionInstalada("E303");
    d.FicheroInforme = 1;
    AnadirColumna(d, Columna(1, "COD", 2, 0, "Código"));
    RCampos suma = Columna(412, "IMPING", 14, 0, "Resultado 303");
    suma.TipoDato = 2;
    suma.Operacion = 1;
    suma.FicheroSeleccion = 412;
    AnadirColumna(d, suma);
    QList<QVariantList> filas;
    QString error;
    ASSERT_TRUE(LeerFilasInforme(d, &filas, &error)) << error.toStdString();
    std::map<int, double> porEmpresa;
    for (const QVariantList& f : filas)
        porEmpresa[f.value(0).toInt()] = f.value(1).toDouble();
    QSqlQuery q(entorno.db());
    ASSERT_TRUE(q.exec("SELECT e.\"COD\", TOTAL(m.\"IMPING\") FROM \"001001\" e LEFT JOIN "
                       "\"001412\" m ON m.\"EMP\" = "
                       "e.\"COD\" GROUP BY e.\"COD\""));
    int vistas = 0;
    while (q.next()) {
        ++vistas;
        EXPECT_DOUBLE_EQ(porEmpresa[q.value(0).toInt()], q.value(1).toDouble())
            << q.value(0).toInt();
    }
    EXPECT_EQ(vistas, 4);

    RDatosInforme l = DefinicionInstalada("L303");
    l.FicheroInforme = 412;
    AnadirColumna(l, Columna(412, "EMP", 2, 0, "Empresa"));
    RCampos nombre = Columna(1, "COMPLE", 1, 40, "Nombre fiscal");
    const TFilaCampo* emp = cat.campo(412, "EMP");
    ASSERT_NE(emp, nullptr);
    nombre.CadenaFicheros = CadenaRelacion(412, "EMP", emp->CAMEN1, emp->CAMEN2);
    AnadirColumna(l, nombre);
    AnadirColumna(l, Columna(412, "IMPING", 14, 0, "Resultado"));
    ASSERT_TRUE(LeerFilasInforme(l, &filas, &error)) << error.toStdString();
    ASSERT_TRUE(q.exec("SELECT m.\"EMP\", e.\"COMPLE\" FROM \"001412\" m JOIN \"001001\" e ON "
                       "e.\"COD\" = m.\"EMP\""));
    std::map<int, QString> nombres;
    while (q.next())
        nombres[q.value(0).toInt()] = q.value(1).toString();
    ASSERT_EQ(filas.size(), 3);
    for (const QVariantList& f : filas)
        EXPECT_EQ(f.value(1).toString(), nombres[f.value(0).toInt()]);
    BorrarTemporalesInforme();
    entorno.Cerrar();
}

} // namespace
