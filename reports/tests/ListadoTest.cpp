// Lists produced end to end: the companies table and an error list to PDF,
// to the page model, to the preview and by mail to a real SMTP server.

#include "reports/Informe.h"
#include "reports/ListadoErrores.h"
#include "reports/VentanaEMail.h"
#include "reports/VentanaPreview.h"
#include "reports/tests/EntornoInforme.h"
#include "reports/tests/ListasDePrueba.h"

#include "platform/ClientDataSet.h"
#include "platform/paginas/Paginas.h"
#include "platform/testsupport/Pdf.h"
#include "platform/testsupport/ServidorSmtp.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using pruebas::LineaCon;
using pruebas::ListaEmpresas;
using pruebas::ListaErrores;
using pruebas::LlenarEmpresas;
using pruebas::LlenarErrores;

int ContarColor(const platform::Pagina& p, const QColor& c) {
    int n = 0;
    for (const platform::ElementoPagina& e : p.elementos)
        if (e.tipo == platform::ElementoPagina::Tipo::Rectangulo && e.fondo == c)
            ++n;
    return n;
}

QStringList Textos(const platform::Pagina& p) {
    QStringList t;
    for (const platform::ElementoPagina& e : p.elementos)
        if (e.tipo == platform::ElementoPagina::Tipo::Texto)
            t << e.texto;
    return t;
}

// Pages of a PDF as PNG files under carpeta (for looking at them).
void PaginasPng(const QString& pdf, const QString& carpeta) {
    QDir().mkpath(carpeta);
    QProcess::execute("pdftoppm", {"-r", "60", "-png", pdf, QDir(carpeta).filePath("pagina")});
}

} // namespace

TEST(Listado, EmpresasEnPdfConGruposTotalesYPaginas) {
    pruebas::TEntornoInforme e;
    ASSERT_NO_FATAL_FAILURE(LlenarEmpresas(e, 130));
    TInforme i;
    ListaEmpresas(i);
    i.RutaPDF = e.dir.filePath("empresas.pdf");
    ASSERT_TRUE(i.Listar(kSalidaPdfRuta, "PRO,COD")) << e.dialogos.avisos().join("\n").toStdString();
    ASSERT_TRUE(QFile::exists(i.RutaPDF));
    EXPECT_EQ(pruebas::PaginasPdf(i.RutaPDF), i.TotalPaginas);
    EXPECT_GE(i.TotalPaginas, 3);
    const QString t = pruebas::TextoPdf(i.RutaPDF);
    EXPECT_TRUE(t.contains("Listado de empresas"));
    EXPECT_TRUE(t.contains("Empresas de la asesoría"));
    EXPECT_TRUE(t.contains("ASESORES GARCÍA S.L."));
    EXPECT_TRUE(t.contains("B12345678"));
    EXPECT_TRUE(t.contains("Página: 1"));
    EXPECT_TRUE(t.contains(QString("Página: %1").arg(i.TotalPaginas)));
    // Every value of a row on the row's own line, in the column order.
    const QString fila = LineaCon(t, "EMPRESA 7 S.L.");
    EXPECT_TRUE(fila.contains(QRegularExpression("00007\\s+B00000007\\s+EMPRESA 7 S.L.\\s+POBLACION 0")))
        << fila.toStdString();
    // Groups: the province in its header, the counts in the footers.
    EXPECT_TRUE(t.contains("ÁVILA"));
    EXPECT_EQ(t.count("(43 registros)"), 2); // MADRID and ÁVILA
    EXPECT_EQ(t.count("(44 registros)"), 1); // TOLEDO
    EXPECT_TRUE(t.contains("Total (130 registros)"));
    // Titles are not repeated in the column of the group level.
    EXPECT_FALSE(LineaCon(t, "Nombre fiscal").contains("Provincia"));
    EXPECT_LT(t.indexOf("EMPRESA 3 S.L."), t.indexOf("EMPRESA 6 S.L.")); // by code inside a province
    PaginasPng(i.RutaPDF, QDir::temp().filePath("qbx_listados/empresas"));
}

TEST(Listado, ModeloDeLaListaDeErrores) {
    pruebas::TEntornoInforme e;
    TClientDataSet ds;
    ASSERT_NO_FATAL_FAILURE(LlenarErrores(ds));
    TInforme i;
    ListaErrores(i, ds);
    i.Pagina1 = 10;
    i.OnListaLinea = [](int c, QString& v) {
        if (c == 3 && v == "IBAN")
            v = "IBAN (cuenta)";
    };
    platform::DocumentoPaginas doc;
    ASSERT_TRUE(i.ListarEn(doc, "MOD")) << i.ErrorListado().toStdString();
    ASSERT_EQ(doc.paginas.size(), 1);
    const platform::Pagina& p = doc.paginas[0];
    EXPECT_EQ(p.tamano, QSizeF(297, 210));
    const QStringList t = Textos(p);
    EXPECT_TRUE(t.contains("Página: 10"));
    EXPECT_TRUE(t.contains("1.234,56"));
    EXPECT_TRUE(t.contains("-200,10"));
    EXPECT_TRUE(t.contains("960,50"));   // total of 111
    EXPECT_TRUE(t.contains("1.034,46")); // total of 303
    EXPECT_TRUE(t.contains("1.994,96")); // grand total
    EXPECT_TRUE(t.contains("IBAN (cuenta)"));
    EXPECT_TRUE(t.contains("(2 registros)"));
    EXPECT_TRUE(t.contains("(3 registros)"));
    EXPECT_TRUE(t.contains("Total (5 registros)"));
    // Zebra rows: every second detail line shaded.
    EXPECT_EQ(ContarColor(p, QColor(0xE2, 0xE8, 0xFC)), 2);
    // Negative amounts in red.
    for (const platform::ElementoPagina& el : p.elementos) {
        if (el.texto == "-200,10") {
            EXPECT_EQ(el.color, QColor(0xFF, 0, 0));
        }
    }
    // A leading "-" sorts the in-memory rows descending: 303 first.
    platform::DocumentoPaginas desc;
    ASSERT_TRUE(i.ListarEn(desc, "-MOD"));
    const QStringList td = Textos(desc.paginas[0]);
    EXPECT_LT(td.indexOf("303"), td.indexOf("111"));
    const QStringList ta = Textos(doc.paginas[0]);
    EXPECT_LT(ta.indexOf("111"), ta.indexOf("303"));
    // The same list as a PDF: every value where it belongs.
    i.RutaPDF = e.dir.filePath("errores.pdf");
    ASSERT_TRUE(i.Listar(kSalidaPdfRuta, "MOD"));
    const QString pdf = pruebas::TextoPdf(i.RutaPDF);
    EXPECT_TRUE(LineaCon(pdf, "Cuota negativa").contains(QRegularExpression("Registro 1\\s+Casilla 27\\s+Cuota negativa\\s+-200,10")));
    EXPECT_TRUE(LineaCon(pdf, "(3 registros)").contains("1.034,46"));
    EXPECT_TRUE(LineaCon(pdf, "Total (5 registros)").contains("1.994,96"));
    PaginasPng(i.RutaPDF, QDir::temp().filePath("qbx_listados/errores"));
}

TEST(Listado, LineasVetadasYTotalesDeTexto) {
    pruebas::TEntornoInforme e;
    TClientDataSet ds;
    ASSERT_NO_FATAL_FAILURE(LlenarErrores(ds));
    TInforme i;
    ListaErrores(i, ds);
    i.PonerMarca(3, 25, "*"); // a grand total on the text column MENSAJE
    i.OnChequeoLinea = [&i](bool& si) { si = i.CampoSQL("IMPORTE").toDouble() != 0; };
    QStringList totales;
    i.OnListaTotales = [&totales](int etiqueta, QString& v) { totales << QString::number(etiqueta) + "=" + v; };
    platform::DocumentoPaginas doc;
    ASSERT_TRUE(i.ListarEn(doc, "MOD"));
    const QStringList t = Textos(doc.paginas[0]);
    EXPECT_FALSE(t.contains("Cuenta no válida"));
    EXPECT_TRUE(t.contains("Total (4 registros)"));
    EXPECT_TRUE(totales.contains("104=0")) << totales.join(",").toStdString(); // text column: "0"
    EXPECT_TRUE(totales.contains("105=1994,96"));
    EXPECT_TRUE(totales.contains("1105=960,5"));
}

// The workstation mails through the local server.
void UsarServidor(pruebas::TEntornoInforme& e, const pruebas::ServidorSmtp& servidor) {
    e.app->ServidorSMTP = "127.0.0.1";
    e.app->PuertoSMTP = servidor.Puerto();
    e.app->OrigenSMTP = "asesoria@example.com";
}

TVentanaPreview_2015* VistaPreviaAbierta() {
    TVentanaPreview_2015* v = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TVentanaPreview_2015*>(w); p && p->isVisible())
            v = p; // a closed one waits for its deferred deletion
    return v;
}

QStringList CarpetasDeDocumentos(const QString& base) {
    return QDir(base).entryList({"listado-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

TEST(Listado, VistaPrevia) {
    pruebas::TEntornoInforme e;
    ASSERT_NO_FATAL_FAILURE(LlenarEmpresas(e, 130));
    TInforme i;
    ListaEmpresas(i);
    ASSERT_TRUE(i.Listar(kSalidaPantalla, "PRO,COD"));
    TVentanaPreview_2015* v = VistaPreviaAbierta();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), "Previsualización del Informe");
    EXPECT_EQ(v->Navegacion().Paginas, i.TotalPaginas);
    EXPECT_FALSE(v->Boton("BotonPrimeraPagina")->isEnabled());
    EXPECT_TRUE(v->Boton("BotonPaginaSiguiente")->isEnabled());
    EXPECT_FALSE(v->Boton("BotonMail")->isVisibleTo(v)); // screen kind: zoom, pages, print
    v->resize(900, 1000);
    v->IrAPagina(1);
    const QString carpeta = QDir::temp().filePath("qbx_listados");
    QDir().mkpath(carpeta);
    v->grab().save(QDir(carpeta).filePath("vista_previa.png"));
    v->IrAPagina(i.TotalPaginas);
    EXPECT_FALSE(v->Boton("BotonUltimaPagina")->isEnabled());
    EXPECT_TRUE(v->Boton("BotonPaginaAnterior")->isEnabled());
    const QString pdf = e.dir.filePath("desde_vista.pdf");
    EXPECT_TRUE(v->GenerarDocumentoPDF(pdf));
    EXPECT_EQ(pruebas::PaginasPdf(pdf), i.TotalPaginas);
    v->close();
}

// A mailed list's PDF holds clients' data: it goes, with its folder, once
// the next list is made or the list component goes.
TEST(Listado, ElPdfEnviadoNoQuedaEnLaCarpetaTemporal) {
    pruebas::TEntornoInforme e;
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NE(servidor.Puerto(), 0) << "python3-aiosmtpd is required (scripts/deps)";
    UsarServidor(e, servidor);
    ASSERT_NO_FATAL_FAILURE(LlenarEmpresas(e, 3));
    const QString temporal = e.app->RutaTemporales;
    {
        TInforme i;
        QString primero;
        for (int vez = 1; vez <= 2; ++vez) {
            ListaEmpresas(i);
            i.VentanaCorreo = false;
            i.EMail = "cliente@example.com";
            ASSERT_TRUE(i.Listar(kSalidaCorreo, "PRO,COD")) << e.dialogos.avisos().join("\n").toStdString();
            EXPECT_TRUE(QFileInfo::exists(i.UltimoPdf()));
            EXPECT_EQ(CarpetasDeDocumentos(temporal).size(), 1);
            if (vez == 1)
                primero = i.UltimoPdf();
        }
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(primero).absolutePath()));
        EXPECT_EQ(servidor.Recibidos(), 2);
    }
    EXPECT_TRUE(CarpetasDeDocumentos(temporal).isEmpty()) << CarpetasDeDocumentos(temporal).join(",").toStdString();
}

// The preview holds only the page it shows: the others wait in a file of
// the temporary folder, are read when the user goes to them, and go with
// the window.
TEST(Listado, LaVistaPreviaLeeCadaPaginaCuandoSeMuestra) {
    pruebas::TEntornoInforme e;
    ASSERT_NO_FATAL_FAILURE(LlenarEmpresas(e, 130));
    TInforme i;
    ListaEmpresas(i);
    platform::DocumentoPaginas enMemoria;
    ASSERT_TRUE(i.ListarEn(enMemoria, "PRO,COD"));
    ListaEmpresas(i);
    ASSERT_TRUE(i.Listar(kSalidaPantalla, "PRO,COD"));
    TVentanaPreview_2015* v = VistaPreviaAbierta();
    ASSERT_NE(v, nullptr);
    ASSERT_GT(i.TotalPaginas, 2);
    ASSERT_EQ(enMemoria.paginas.size(), i.TotalPaginas);
    const QStringList carpetas = CarpetasDeDocumentos(e.app->RutaTemporales);
    ASSERT_EQ(carpetas.size(), 1);
    EXPECT_GT(QFileInfo(QDir(e.app->RutaTemporales).filePath(carpetas[0] + "/paginas")).size(), 0);
    v->show();
    auto mostrada = [&] { return Textos(v->PaginaMostrada()); };
    EXPECT_EQ(mostrada(), Textos(enMemoria.paginas.first()));
    QTest::mouseClick(v->Boton("BotonUltimaPagina"), Qt::LeftButton);
    EXPECT_EQ(mostrada(), Textos(enMemoria.paginas.last()));
    EXPECT_TRUE(mostrada().contains("Total (130 registros)"));
    QTest::mouseClick(v->Boton("BotonPaginaAnterior"), Qt::LeftButton);
    EXPECT_EQ(mostrada(), Textos(enMemoria.paginas.at(i.TotalPaginas - 2)));
    QTest::keyClick(v, Qt::Key_Home);
    EXPECT_EQ(mostrada(), Textos(enMemoria.paginas.first()));
    const QString pdf = e.dir.filePath("vista.pdf");
    EXPECT_TRUE(v->GenerarDocumentoPDF(pdf));
    EXPECT_EQ(pruebas::PaginasPdf(pdf), i.TotalPaginas);
    EXPECT_TRUE(pruebas::TextoPdf(pdf).contains("Total (130 registros)"));
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(CarpetasDeDocumentos(e.app->RutaTemporales).isEmpty());
}

TEST(Listado, NavegacionDeLaVistaPrevia) {
    TNavegacionPreview n;
    n.Paginas = 1;
    EXPECT_EQ(n.Botones(), (std::array<bool, 4>{false, false, false, false}));
    n.Paginas = 3;
    EXPECT_EQ(n.Botones(), (std::array<bool, 4>{false, false, true, true}));
    n.Siguiente();
    EXPECT_EQ(n.Botones(), (std::array<bool, 4>{true, true, true, true}));
    n.Ultima();
    EXPECT_EQ(n.Botones(), (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(n.TextoPagina(), "Página: 3/3");
    n.Zoom = 11;
    n.ZoomMenos();
    EXPECT_EQ(n.Zoom, 1);
    n.ZoomMenos();
    EXPECT_EQ(n.Zoom, 1);
    n.Zoom = 395;
    n.ZoomMas();
    EXPECT_EQ(n.Zoom, 405);
    n.ZoomMas();
    EXPECT_EQ(n.TextoZoom(), "Zoom: 405 %");
}

TEST(Listado, PdfQueNoSePuedeEscribirSeAvisa) {
    pruebas::TEntornoInforme e;
    ASSERT_NO_FATAL_FAILURE(LlenarEmpresas(e, 3));
    TInforme i;
    ListaEmpresas(i);
    i.RutaPDF = e.dir.filePath("no/hay/carpeta.pdf");
    EXPECT_FALSE(i.Listar(kSalidaPdfRuta, "COD"));
    EXPECT_FALSE(QFile::exists(i.RutaPDF));
    ASSERT_EQ(e.dialogos.avisos().size(), 1);
    EXPECT_TRUE(e.dialogos.avisos()[0].startsWith("No se ha podido generar el documento PDF"));
}

TEST(Listado, FiltroConCampoDesconocidoNoLlegaAlMotor) {
    pruebas::TEntornoInforme e;
    ASSERT_NO_FATAL_FAILURE(LlenarEmpresas(e, 3));
    TInforme i;
    ListaEmpresas(i);
    i.Filtrado.append(TCondicion::Igual("COD) OR (1", 1));
    EXPECT_FALSE(i.Listar(kSalidaPantalla, "COD"));
    ASSERT_EQ(e.dialogos.avisos().size(), 1);
    EXPECT_TRUE(e.dialogos.avisos()[0].startsWith("Error al crear el Report"));
    e.dialogos.limpiar();
    TInforme j;
    ListaEmpresas(j);
    EXPECT_FALSE(j.Listar(kSalidaPantalla, "COD DESC; DROP TABLE x"));
    EXPECT_EQ(e.dialogos.avisos().size(), 1);
}

TEST(Listado, DosPdfALaVezNoCompartenFichero) {
    pruebas::TEntornoInforme e;
    TInforme a, b;
    a.Titulo = b.Titulo = "Listado/../de: empresas";
    const QString ra = a.NombrePdfTemporal(), rb = b.NombrePdfTemporal();
    EXPECT_NE(ra, rb);
    EXPECT_EQ(QFileInfo(ra).fileName(), QFileInfo(rb).fileName());
    EXPECT_TRUE(QFileInfo(ra).absolutePath().startsWith(e.app->RutaTemporales));
    EXPECT_FALSE(QFileInfo(ra).fileName().contains('/'));
}

TEST(Listado, ListaEnviadaPorCorreoComoPdf) {
    pruebas::TEntornoInforme e;
    pruebas::ServidorSmtp servidor(QBX_SOURCE_DIR);
    ASSERT_NE(servidor.Puerto(), 0) << "python3-aiosmtpd is required (scripts/deps)";
    UsarServidor(e, servidor);
    TClientDataSet ds;
    ASSERT_NO_FATAL_FAILURE(LlenarErrores(ds));
    TInforme i;
    ListaErrores(i, ds);
    i.VentanaCorreo = false;
    i.EMail = "cliente@example.com";
    i.Asunto = "Errores del modelo 303";
    i.Mensaje = "Le enviamos la lista de errores.\nUn saludo.";
    ASSERT_TRUE(i.Listar(kSalidaCorreo, "MOD")) << e.dialogos.avisos().join("\n").toStdString();
    const QJsonObject m = servidor.Mensaje(1);
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m["asunto"].toString(), "Errores del modelo 303");
    EXPECT_EQ(m["de"].toString(), "asesoria@example.com");
    EXPECT_EQ(m["para"].toArray().at(0).toString(), "cliente@example.com");
    EXPECT_TRUE(m["cuerpo"].toString().contains("Le enviamos la lista de errores."));
    const QJsonArray adjuntos = m["adjuntos"].toArray();
    ASSERT_EQ(adjuntos.size(), 1);
    const QJsonObject pdf = adjuntos.at(0).toObject();
    EXPECT_EQ(pdf["nombre"].toString(), "Errores del fichero.PDF");
    EXPECT_EQ(pdf["tipo"].toString(), "application/pdf");
    QFile f(i.UltimoPdf());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf["sha256"].toString(),
              QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()));
    EXPECT_TRUE(e.dialogos.avisos().contains(
        "Se ha enviado correctamente el correo electrónico a la cuenta|cliente@example.com"));
}

TEST(Listado, DescripcionDelFicheroRelacionado) {
    pruebas::TEntornoInforme e;
    ASSERT_NO_FATAL_FAILURE(LlenarEmpresas(e, 3));
    QSqlDatabase db = QSqlDatabase::database(e.conexion);
    TFichero f = *Catalogo().Definicion(11);
    f.stNombre = "001011";
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(TextoCrearTabla(db.driver(), DialectoDe(db), f)));
    for (int emp : {1, 2, 9})
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(11, {emp, 2024, 1, 303}, {"FECGRA"}, {20240420}));
    TInforme i;
    i.Fichero = 11;
    i.Titulo = "Modelos grabados";
    i.Cabecera = {"{1}1{4}EMP{5}Empresa{7}1{9}2{13}1{14}COMPLE", "{1}1{4}MOD{5}Modelo{7}500{9}2",
                  "{1}1{4}FECGRA{5}Grabado{7}600{9}4"};
    i.Inicializar();
    platform::DocumentoPaginas doc;
    ASSERT_TRUE(i.ListarEn(doc, "EMP")) << i.ErrorListado().toStdString();
    const QStringList t = Textos(doc.paginas[0]);
    EXPECT_TRUE(t.contains("EMPRESA 1 S.L."));
    EXPECT_TRUE(t.contains("EMPRESA 2 S.L."));
    EXPECT_TRUE(t.contains("20/04/2024"));
    EXPECT_EQ(t.count("303"), 3);
    // A code whose related record is looked up (no join: an in-memory list).
    TClientDataSet ds;
    ds.FieldDefs = {{"EMP", platform::ftInteger, 0}};
    ASSERT_TRUE(ds.CreateDataSet());
    for (int emp : {2, 9}) {
        ds.Append();
        ds.FieldByName("EMP").SetValue(emp);
        ASSERT_TRUE(ds.Post());
    }
    TInforme j;
    j.FicheroDataSet = &ds;
    j.Cabecera = {"{1}1{4}EMP{5}Empresa{7}1{9}2{13}1{14}COMPLE"};
    j.Inicializar();
    platform::DocumentoPaginas doc2;
    ASSERT_TRUE(j.ListarEn(doc2, ""));
    const QStringList t2 = Textos(doc2.paginas[0]);
    EXPECT_TRUE(t2.contains("2 EMPRESA 2 S.L.")) << t2.join("|").toStdString();
    EXPECT_TRUE(t2.contains("9 Inexistente"));
}

TEST(Listado, ComprobacionesDelEnvio) {
    pruebas::TEntornoInforme e;
    EXPECT_EQ(ComprobarEnvio("", "", e.app.get()).size(), 3);
    e.app->ServidorSMTP = "smtp.example.com";
    e.app->OrigenSMTP = "yo@example.com";
    EXPECT_EQ(ComprobarEnvio("a@example.com", "", e.app.get()),
              QStringList{"No se ha indicado el asunto del mensaje de correo electrónico"});
    EXPECT_TRUE(ComprobarEnvio("a@example.com", "Asunto", e.app.get()).isEmpty());
    TVentanaEMail_2015 v;
    v.Mail->setText("");
    v.Asunto->setText("");
    v.Enviar();
    EXPECT_FALSE(v.Salida);
    EXPECT_EQ(e.dialogos.avisos().size(), 2);
    v.Mail->setText("a@example.com");
    v.Asunto->setText("Asunto");
    v.show();
    v.grab().save(QDir(QDir::temp().filePath("qbx_listados")).filePath("correo.png"));
    v.Enviar();
    EXPECT_TRUE(v.Salida);
}

TEST(Listado, ErroresDeUnFicheroDeLaAgencia) {
    pruebas::TEntornoInforme e;
    const QStringList errores = {"El valor del ejercicio no es válido",
                                 "El valor de la casilla 05 no cabe en su campo: un texto largo que "
                                 "ocupa más de una línea en la lista de errores del modelo, porque el memo se estira con "
                                 "su texto y la línea siguiente baja lo que haga falta",
                                 "Falta el código IBAN de la cuenta"};
    const QString pdf = e.dir.filePath("errores115.pdf");
    ASSERT_TRUE(ListarErrores(errores, "Errores del modelo 115", "Errores05", kSalidaPdfRuta, pdf));
    const QString t = pruebas::TextoPdf(pdf);
    EXPECT_TRUE(t.contains("Errores del modelo 115"));
    // One column, the message: no numbering before it.
    EXPECT_TRUE(LineaCon(t, "ejercicio no es válido").contains(QRegularExpression("^\\s*El valor")));
    EXPECT_TRUE(t.contains("ocupa más de una línea"));
    EXPECT_TRUE(t.contains("Total (3 registros)"));
    PaginasPng(pdf, QDir::temp().filePath("qbx_listados/errores115"));
}
