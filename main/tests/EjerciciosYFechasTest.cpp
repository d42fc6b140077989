// The return windows as a user meets them in the main window of a fresh
// installation (version 17.0.0, which serves the exercises up to 2016): the
// exercise each one proposes, the exercises its key refuses with the real
// notice window, and a date box of the 303 typed as a date, refused when
// it is no date, stored as yyyymmdd and written day, month and year into
// the agency file. Also the road from a printed value to its record: the
// companies list on screen, a double click on a company's code, and the
// companies window showing that company.

#include "app/Aplicacion.h"
#include "app/Inicio.h"
#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "bar/LogicaBarra.h"
#include "bar/tests/CamposVentana.h"
#include "bar/tests/UsoReal.h"
#include "companies/EmpresaActual.h"
#include "companies/VentanaEmpresas.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "main/AjustesAEAT.h"
#include "main/F00.h"
#include "main/SecuenciaPrograma.h"
#include "main/Splash.h"
#include "main/tests/ProgramaInstalado.h"
#include "opening/AccesoUsuarios.h"
#include "opening/ConexionBaseDatos.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "platform/paginas/Paginas.h"
#include "reports/ListadoEmpresas.h"
#include "reports/VentanaPreview.h"
#include "returns/comun/NucleoModelo.h"
#include "returns/comun/VentanaModelo.h"
#include "returns/informative/NucleoModelo347.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

class VentanasDeModelos : public pruebas::TProgramaInstalado {};

using pruebas::Campo;

// What a window proposes on this machine's date: the current year or the
// one before (the frame's proposal: the year before in January), never
// beyond the last exercise the installed version serves for the return.
enum class TPropuesta { Actual, Anterior, Marco };

int Esperado(TPropuesta p, int limite) {
    const QDate hoy = QDate::currentDate();
    const int natural = p == TPropuesta::Actual     ? hoy.year()
                        : p == TPropuesta::Anterior ? hoy.year() - 1
                                                    : EjercicioPropuesto(hoy);
    return std::min(natural, limite);
}

TEST_F(VentanasDeModelos, CadaVentanaProponeUnEjercicioQueLaVersionSirve) {
    const TParametrosActual& p = ParametrosActual();
    ASSERT_EQ(p.AnoTrimestrales, 2016);
    ASSERT_EQ(p.AnoAnuales, 2016);
    const struct {
        int opcion;
        const char* nombre;
        TPropuesta propuesta;
        int limite;
    } casos[] = {
        {41, "F41", TPropuesta::Marco, p.AnoTrimestrales},
        {21, "F21", TPropuesta::Marco, p.AnoTrimestrales},
        {5, "F05", TPropuesta::Marco, p.AnoTrimestrales},
        {27, "F27", TPropuesta::Marco, p.AnoTrimestrales},
        {18, "F18", TPropuesta::Marco, p.AnoTrimestrales},
        {270, "F270", TPropuesta::Marco, p.AnoTrimestrales},
        {92, "F92", TPropuesta::Marco, p.AnoTrimestrales},
        {91, "F91", TPropuesta::Marco, p.AnoTrimestrales},
        {153, "F153", TPropuesta::Actual, p.AnoTrimestrales},
        {139, "F139", TPropuesta::Anterior, p.AnoAnuales},
        {52, "FMOD52", TPropuesta::Anterior, p.AnoMensuales - 1},
        {144, "F144", TPropuesta::Actual, p.AnoMensuales},
        {3, "F03", TPropuesta::Anterior, p.AnoAnuales},
        {125, "F125", TPropuesta::Anterior, p.AnoAnuales},
        {30, "F30", TPropuesta::Anterior, p.AnoAnuales},
        {6, "FMOD06", TPropuesta::Anterior, p.AnoAnuales},
        // The collective 347's writer serves 2002 to 2005.
        {9, "F09", TPropuesta::Anterior, 2005},
    };
    for (const auto& c : casos) {
        guion.limpiar();
        QWidget* w = Abrir(c.opcion);
        ASSERT_NE(w, nullptr) << c.opcion << guion.avisos().join('\n').toStdString();
        EXPECT_EQ(w->objectName(), c.nombre);
        TEntrada* e = Campo(w, "Ejercicio");
        ASSERT_NE(e, nullptr) << c.opcion;
        EXPECT_EQ(e->Logica().Ve(), Esperado(c.propuesta, c.limite)) << c.nombre;
        EXPECT_LE(e->Logica().Ve(), c.limite) << c.nombre;
    }
}

// An exercise no design of the window serves, typed into its key: the
// window's notice through the real notice window, closed with its button,
// and the key empty again; a served exercise stands without a notice.
TEST_F(VentanasDeModelos, UnEjercicioFueraDeLosDisenosSeRechazaAlTeclearlo) {
    const QString kGeneral = kEjercicioNoPermitido + "|";
    const struct {
        int opcion;
        const char* tecleado;
        QString aviso; // empty: the exercise stands
        bool queda = false; // told, and the exercise stands
    } casos[] = {
        {41, "1", kGeneral},
        {41, "2017", kGeneral},
        {41, "2015", {}},
        {21, "1999", kGeneral},
        {92, "1", kGeneral}, // not handed to the older window either
        {270, "2017", kGeneral},
        {153, "2017", kGeneral},
        {139, "2017",
         QStringLiteral("El programa no permite emitir el modelo 390 del ejercicio indicado|")},
        // The 347 of 2016 has its drafts but no agency file in this version.
        {52, "2016", kSinFicheroModelo347 + "|", true},
        {52, "2017", kGeneral},
        {52, "2002", kGeneral},
        {52, "2015", {}},
        {144, "2017", kGeneral},
        {3, "2017", kGeneral},
        {125, "2007", kGeneral},
        {30, "2017", kGeneral},
        {6, "1", kGeneral},
        {9, "2016", kGeneral},
        {9, "2006", kGeneral},
        {9, "2005", {}},
    };
    for (const auto& c : casos) {
        QWidget* w = Abrir(c.opcion);
        ASSERT_NE(w, nullptr) << c.opcion;
        TEntrada* e = Campo(w, "Ejercicio");
        ASSERT_NE(e, nullptr);
        pruebas::TDialogosReales dialogos;
        ASSERT_NO_FATAL_FAILURE(Teclear(e, c.tecleado));
        QTest::qWait(100);
        const QString caso = QString::number(c.opcion) + " " + c.tecleado;
        ASSERT_EQ(f->ImagenFondo->subWindowList().size(), 1) << caso.toStdString();
        if (c.aviso.isEmpty()) {
            EXPECT_TRUE(dialogos.Textos.isEmpty())
                << caso.toStdString() << dialogos.Textos.join('\n').toStdString();
            EXPECT_EQ(e->Logica().Ve(), QString(c.tecleado).toInt()) << caso.toStdString();
        } else if (c.queda) {
            EXPECT_EQ(dialogos.Textos, QStringList{c.aviso}) << caso.toStdString();
            EXPECT_EQ(e->Logica().Ve(), QString(c.tecleado).toInt()) << caso.toStdString();
        } else {
            EXPECT_EQ(dialogos.Textos, QStringList{c.aviso}) << caso.toStdString();
            EXPECT_EQ(e->Logica().Ve(), 0) << caso.toStdString();
            EXPECT_TRUE(e->isAncestorOf(QApplication::focusWidget())) << caso.toStdString();
        }
    }
}

// The date of the insolvency order of the 303, typed as every date box is:
// an impossible date is refused with its notice, a true one is shown as a
// date, stored as yyyymmdd and written day, month, year at 68 to 75 of the
// first page of the agency file, after the insolvency mark and before the
// kind of period.
TEST_F(VentanasDeModelos, LaFechaDelAutoDeConcursoDel303EsUnaFecha) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
        1, {12},
        {"NIF", "COMPLE", "NOM", "PERFIS", "MODPAG", "CCC", "TIPREG", "CODADM", "LET", "ACT", "EPI",
         "TIPACT"},
        {"12345678Z", "GARCIA PEREZ, JUAN", "GARCIA PEREZ", "JUAN", kPagoEfectivo,
         "ES9121000418450200051332", 1, 22601, "GARC", "COMERCIO AL POR MENOR", "6521", 1}));
    EmpresaGrabada(12);
    f->Aplicacion1->EmpresaActual = 12;
    QTemporaryDir carpeta;
    ParametrosActual().RutaFicherosAEAT = carpeta.path() + "/";

    pruebas::TDialogosReales dialogos;
    dialogos.Respuestas = {QString::fromUtf8("Sí")}; // the new return is calculated
    QWidget* w = Abrir(270);
    ASSERT_NE(w, nullptr);
    QTest::qWait(200);
    ASSERT_NO_FATAL_FAILURE(Activar());
    EXPECT_EQ(Campo(w, "Ejercicio")->Logica().Ve(), Esperado(TPropuesta::Marco, 2016));
    ASSERT_NO_FATAL_FAILURE(Teclear(Campo(w, "Ejercicio"), "2016"));
    auto* periodo = Campo(w, "Periodo");
    ASSERT_NE(periodo, nullptr);
    QTest::qWait(200);
    TEntrada* fecha = Campo(w, "FECCON");
    ASSERT_NE(fecha, nullptr);
    ASSERT_TRUE(fecha->isEnabled());
    // Declared insolvent in the period, before the order (marks 7 and 15):
    // the date belongs to such a filer only.
    for (const char* marca : {"MAR7", "MAR15"}) {
        TEntrada* m = Campo(w, marca);
        ASSERT_NE(m, nullptr) << marca;
        QCheckBox* caja = m->CheckBox();
        ASSERT_NE(caja, nullptr) << marca;
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->height() / 2, caja->height() / 2));
        QTest::qWait(50);
        ASSERT_TRUE(caja->isChecked()) << marca;
    }

    dialogos.Limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(fecha, "31022016"));
    EXPECT_EQ(dialogos.Textos, QStringList{QString::fromUtf8("El mes de Febrero tiene 29 días|")});
    EXPECT_EQ(fecha->Logica().Vf(), 0);
    dialogos.Limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(fecha, "15032016"));
    EXPECT_TRUE(dialogos.Textos.isEmpty()) << dialogos.Textos.join('\n').toStdString();
    EXPECT_EQ(fecha->Text(), "15/03/2016");

    // Saved with the bar's button, then read from the stored row.
    auto* barra = w->findChild<TBarra*>("Barra1");
    ASSERT_NE(barra, nullptr);
    QTest::mouseClick(barra->Iconos[1], Qt::LeftButton, {}, barra->Iconos[1]->rect().center());
    QTest::qWait(200);
    {
        QSqlQuery q(QSqlDatabase::database(kConexionPrincipal));
        ASSERT_TRUE(q.exec(
            "SELECT \"FECCON\", \"PER\" FROM \"001412\" WHERE \"ANO\" = 2016 AND \"EMP\" = 12"));
        ASSERT_TRUE(q.next()) << dialogos.Textos.join('\n').toStdString();
        EXPECT_EQ(q.value(0).toInt(), 20160315);
    }
    EXPECT_EQ(Campo(w, "FECCON")->Text(), "15/03/2016");

    // The agency file, from its panel; the agency's page is not opened.
    dialogos.Respuestas = {"No"};
    QWidget* panel = w->findChild<QWidget*>("PanelFichero");
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->rect().center());
    QTest::qWait(300);
    const QStringList escritos = QDir(carpeta.path()).entryList({"*.303"}, QDir::Files);
    ASSERT_EQ(escritos.size(), 1) << dialogos.Textos.join('\n').toStdString()
                                  << dialogos.Preguntas.join('\n').toStdString();
    QFile fichero(QDir(carpeta.path()).filePath(escritos.first()));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QByteArray texto = fichero.readAll();
    const qsizetype pagina = texto.indexOf("<T30301>");
    ASSERT_GE(pagina, 0);
    EXPECT_EQ(texto.mid(pagina + 66, 10), "1150320161");
}

} // namespace

namespace {

// The date boxes of the headers of the return windows, typed as the user
// does: a day that no calendar has is refused with its notice and leaves
// the box empty; a true one is shown dd/mm/yyyy and held as yyyymmdd.
TEST_F(VentanasDeModelos, LasFechasDeLasCabecerasSonFechas) {
    const struct {
        int opcion;
        const char* campo;
    } casos[] = {{9, "Fecha"}, {52, "Fecha"}, {144, "Fecha"}, {3, "Fecha"},
                 {125, "Fecha"}, {30, "Fecha"}, {6, "Fecha"}, {139, "Emision"}};
    pruebas::TDialogosReales dialogos;
    for (const auto& c : casos) {
        dialogos.Respuestas = {QString::fromUtf8("Sí")}; // the window before closes without saving
        QWidget* w = Abrir(c.opcion);
        dialogos.Respuestas.clear();
        ASSERT_NE(w, nullptr) << c.opcion << dialogos.Preguntas.join('\n').toStdString()
                              << dialogos.Textos.join('\n').toStdString();
        TEntrada* fecha = Campo(w, c.campo);
        ASSERT_NE(fecha, nullptr) << c.opcion;
        ASSERT_TRUE(fecha->isEnabled()) << c.opcion;
        dialogos.Limpiar();
        ASSERT_NO_FATAL_FAILURE(Teclear(fecha, "20151399"));
        EXPECT_EQ(dialogos.Textos, QStringList{"Mes incorrecto|"}) << c.opcion;
        EXPECT_EQ(fecha->Logica().Vf(), 0) << c.opcion;
        dialogos.Limpiar();
        ASSERT_NO_FATAL_FAILURE(Teclear(fecha, "15/03/2016"));
        EXPECT_TRUE(dialogos.Textos.isEmpty()) << c.opcion << dialogos.Textos.join('\n').toStdString();
        EXPECT_EQ(fecha->Text(), "15/03/2016") << c.opcion;
        EXPECT_EQ(fecha->Logica().Vf(), 20160315) << c.opcion;
    }
}

} // namespace

namespace {

// The companies list of the window "Listado de Empresas" shown on screen
// through its first output button; the preview it opened.
TVentanaPreview_2015* ListarEmpresasEnPantalla(QWidget* listado) {
    auto* barra = listado ? listado->findChild<TBarra*>("Barra1") : nullptr;
    if (!barra)
        return nullptr;
    QToolButton* pantalla = nullptr;
    for (QToolButton* b : barra->Iconos)
        if (b && b->isVisible() && b->toolTip().startsWith("Listado por Pantalla"))
            pantalla = b;
    EXPECT_NE(pantalla, nullptr) << "no button \"Listado por Pantalla\"";
    if (!pantalla)
        return nullptr;
    QTest::mouseClick(pantalla, Qt::LeftButton, {}, pantalla->rect().center());
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<TVentanaPreview_2015*>(w); v && v->isVisible())
            return v;
    return nullptr;
}

// A double click on the printed code of a company in the preview, where
// the user sees it.
void DobleClicEnCodigo(TVentanaPreview_2015* v, const QString& codigo) {
    ASSERT_NE(v, nullptr);
    auto* hoja = v->findChild<QLabel*>("Hoja");
    ASSERT_NE(hoja, nullptr);
    const double k = 96.0 / 25.4 * v->Navegacion().Zoom / 100.0;
    QPoint punto;
    for (const platform::ElementoPagina& el : v->PaginaMostrada().elementos)
        if (el.texto == codigo && el.enlaceOpcion != 0) {
            QRectF caja = el.caja; // a text sized to itself spans its text
            if (caja.width() <= 0)
                caja.setWidth(platform::AnchoTexto(el.fuente, el.texto));
            punto = (caja.center() * k).toPoint();
        }
    ASSERT_FALSE(punto.isNull()) << "the code " << codigo.toStdString() << " leads nowhere";
    // The pointer over the preview's own window, which lies above the main
    // window.
    QTest::mouseMove(v->windowHandle(), hoja->mapTo(v, punto));
    EXPECT_EQ(hoja->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseDClick(v->windowHandle(), Qt::LeftButton, {}, hoja->mapTo(v, punto));
    QApplication::processEvents();
    QTest::qWait(50);
}

using pruebas::Capturar;

QWidget* VentanaAbierta(QMdiArea* area, const QString& nombre) {
    for (QMdiSubWindow* s : area->subWindowList())
        if (s->widget() && s->widget()->objectName() == nombre)
            return s->widget();
    return nullptr;
}

} // namespace

// A company's code in the companies list leads to the company: the
// companies window opens on it; already open, it moves to the company
// asked; a company being edited there is left only when the user agrees.
TEST_F(VentanasDeModelos, UnCodigoDelListadoDeEmpresasLlevaASuEmpresa) {
    for (int cod : {1, 2, 3})
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {cod}, {"NIF", "COMPLE", "POB"},
                                                      {QString("B1234567%1").arg(cod),
                                                       QString("EMPRESA %1 S.L.").arg(cod), "MADRID"}));
    // The two windows, registered as the program registers them.
    f->Fabrica().Registrar("TFIMP01", [](QWidget* p) { return new TFIMP01(p); });
    f->Fabrica().Registrar("TFIMP20", [](QWidget* p) { return new TFIMP20(p); });
    QWidget* listado = Abrir(20);
    ASSERT_NE(listado, nullptr) << guion.avisos().join('\n').toStdString();
    ASSERT_EQ(listado->objectName(), "FIMP20");
    TVentanaPreview_2015* vista = ListarEmpresasEnPantalla(listado);
    ASSERT_NE(vista, nullptr) << guion.avisos().join('\n').toStdString();
    Capturar(vista, "listado-empresas-vista-previa.png");
    ASSERT_NO_FATAL_FAILURE(DobleClicEnCodigo(vista, "2"));
    QWidget* empresas = VentanaAbierta(f->ImagenFondo, "FIMP01");
    ASSERT_NE(empresas, nullptr) << guion.avisos().join('\n').toStdString();
    EXPECT_EQ(f->ImagenFondo->activeSubWindow()->widget(), empresas);
    EXPECT_EQ(Campo(empresas, "Codigo")->Logica().Ve(), 2);
    EXPECT_EQ(Campo(empresas, "Nombre")->Logica().Valor().toString(), "EMPRESA 2 S.L.");
    EXPECT_FALSE(f->Aplicacion1->VieneDeInformeAccesible);
    Capturar(f.get(), "empresas-desde-el-listado.png");

    // From the list again: the open window moves to the company.
    auto aLaLista = [&] {
        for (QMdiSubWindow* s : f->ImagenFondo->subWindowList())
            if (s->widget() == listado)
                f->ImagenFondo->setActiveSubWindow(s);
        QApplication::processEvents();
    };
    aLaLista();
    ASSERT_NO_FATAL_FAILURE(DobleClicEnCodigo(ListarEmpresasEnPantalla(listado), "3"));
    EXPECT_EQ(f->ImagenFondo->subWindowList().size(), 2);
    EXPECT_EQ(VentanaAbierta(f->ImagenFondo, "FIMP01"), empresas);
    EXPECT_EQ(f->ImagenFondo->activeSubWindow()->widget(), empresas);
    EXPECT_EQ(Campo(empresas, "Codigo")->Logica().Ve(), 3);
    EXPECT_EQ(Campo(empresas, "Nombre")->Logica().Valor().toString(), "EMPRESA 3 S.L.");

    // A change typed there and not saved: the user is asked; "No" keeps
    // the company and the change.
    {
        TEntrada* telefono = Campo(empresas, "Telefono");
        ASSERT_NO_FATAL_FAILURE(Activar());
        auto* cuaderno = empresas->findChild<QTabWidget*>();
        // The page's picture in the window's tab strip.
        if (cuaderno && !cuaderno->currentWidget()->isAncestorOf(telefono))
            QTest::mouseClick(empresas->findChild<QLabel*>(QStringLiteral("Pestana%1OFF").arg(
                                  cuaderno->indexOf(telefono->parentWidget()))),
                              Qt::LeftButton);
        QTest::mouseClick(telefono->Edicion, Qt::LeftButton);
        ASSERT_TRUE(telefono->isAncestorOf(QApplication::focusWidget()));
        pruebas::TeclearYSalir(QApplication::focusWidget(), "915551234");
    }
    aLaLista();
    {
        pruebas::TDialogosReales dialogos;
        dialogos.Respuestas = {"No"};
        ASSERT_NO_FATAL_FAILURE(DobleClicEnCodigo(ListarEmpresasEnPantalla(listado), "1"));
        QTest::qWait(100);
        EXPECT_EQ(dialogos.Preguntas,
                  QStringList{QString(kRegistroModificado) + "|" + kConfirmeCambiarRegistro});
    }
    EXPECT_EQ(Campo(empresas, "Codigo")->Logica().Ve(), 3);
    EXPECT_EQ(Campo(empresas, "Telefono")->Logica().Valor().toString(), "915551234");
}

namespace {

// The windows of the returns that end before this year open on the last
// exercise and period they serve, and stay open: neither refused nor
// handed to another window on their own proposal.
TEST_F(VentanasDeModelos, LasVentanasDeEjerciciosPasadosAbrenEnSuUltimoEjercicio) {
    ASSERT_GT(QDate::currentDate().year(), 2016);
    const struct {
        int opcion;
        const char* nombre;
        int ano, periodo; // periodo -1: an annual return
    } casos[] = {
        {17, "F17", 2013, 4}, {54, "F54", 2013, 3}, {55, "F55", 2013, -1},  {8, "F08", 2013, -1},
        {14, "F14", 2014, 4}, {15, "F15", 2014, 4}, {152, "F152", 2014, 3}, {151, "F151", 2013, 2},
        {71, "F71", 2012, 1}, {13, "F13", 2009, 3},
    };
    pruebas::TDialogosReales dialogos;
    for (const auto& c : casos) {
        dialogos.Limpiar();
        QWidget* w = Abrir(c.opcion);
        QTest::qWait(100);
        ASSERT_NE(w, nullptr) << c.opcion << " " << dialogos.Textos.join('\n').toStdString();
        EXPECT_EQ(w->objectName(), c.nombre) << c.opcion;
        EXPECT_TRUE(dialogos.Vistos.isEmpty())
            << c.nombre << dialogos.Vistos.join('\n').toStdString();
        EXPECT_EQ(Campo(w, "Ejercicio")->Logica().Ve(), c.ano) << c.nombre;
        if (c.periodo >= 0)
            EXPECT_EQ(Campo(w, "Periodo")->Logica().Ve(), c.periodo) << c.nombre;
        if (c.opcion == 17 || c.opcion == 14)
            Capturar(f.get(), QStringLiteral("abre-en-su-ultimo-ejercicio-%1.png").arg(c.opcion));
    }
}

// A company typed into the windows of 310, 370, 371 and 311 as they open:
// the return of the exercise proposed is made, never the notice that the
// return became part of 303.
TEST_F(VentanasDeModelos, LasVentanasDelRegimenSimplificadoNoAcabanEnElAvisoDeUnificacion) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
        1, {12}, {"NIF", "COMPLE", "NOM", "MODPAG", "TIPREG", "CODADM"},
        {"12345678Z", "GARCIA PEREZ, JUAN", "GARCIA PEREZ", kPagoEfectivo, 1, 22601}));
    EmpresaGrabada(12);
    pruebas::TDialogosReales dialogos;
    for (int opcion : {17, 54, 55, 8}) {
        dialogos.Respuestas = {QString::fromUtf8("Sí")}; // the window before closes without saving
        QWidget* w = Abrir(opcion);
        ASSERT_NE(w, nullptr) << opcion;
        QTest::qWait(100);
        dialogos.Limpiar();
        dialogos.Respuestas = {"No"}; // 310: not computed
        ASSERT_NO_FATAL_FAILURE(Teclear(Campo(w, "Empresa"), "12"));
        QTest::qWait(100);
        for (const QString& v : dialogos.Vistos)
            EXPECT_FALSE(v.contains("unificado")) << opcion << " " << v.toStdString();
        EXPECT_EQ(Campo(w, "Empresa")->Logica().Ve(), 12) << opcion;
        EXPECT_EQ(Campo(w, "Ejercicio")->Logica().Ve(), 2013) << opcion;
    }
}

// An exercise typed into the 202 of the current design goes, with the
// period proposed for it, to the window of its design: 2012 from its
// second period and 2013 up to its second to the window of 2012 and 2013,
// the rest of 2013 and 2014 to the window of 2013 and 2014, earlier ones
// to the window of 2010 to 2012.
TEST_F(VentanasDeModelos, UnEjercicioTecleadoEnEl202VaALaVentanaDeSuDiseno) {
    const int mes = QDate::currentDate().month();
    const int periodo = mes <= 4 ? 1 : mes <= 10 ? 2 : 3;
    const struct {
        const char* tecleado;
        const char* nombre;
    } casos[] = {{"2012", periodo == 1 ? "F71" : "F151"},
                 {"2013", periodo == 3 ? "F152" : "F151"},
                 {"2014", "F152"},
                 {"2011", "F71"}};
    pruebas::TDialogosReales dialogos;
    for (const auto& c : casos) {
        dialogos.Respuestas = {QString::fromUtf8("Sí")};
        QWidget* w = Abrir(153);
        ASSERT_NE(w, nullptr);
        QTest::qWait(100);
        ASSERT_NO_FATAL_FAILURE(Teclear(Campo(w, "Ejercicio"), c.tecleado));
        QTest::qWait(150);
        const QList<QMdiSubWindow*> l = f->ImagenFondo->subWindowList();
        ASSERT_EQ(l.size(), 1) << c.tecleado;
        QWidget* otra = l.first()->widget();
        EXPECT_EQ(otra->objectName(), c.nombre) << c.tecleado;
        EXPECT_EQ(Campo(otra, "Ejercicio")->Logica().Ve(), QString(c.tecleado).toInt()) << c.nombre;
        EXPECT_EQ(Campo(otra, "Periodo")->Logica().Ve(), periodo) << c.nombre;
    }
}

} // namespace

namespace {

// The 390 read, saved, sent to its file and left as it was: another
// exercise is typed without the question about unsaved changes; a box
// typed asks it.
TEST_F(VentanasDeModelos, El390SoloPreguntaPorCambiosTrasUnCambio) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
        1, {12}, {"NIF", "COMPLE", "NOM", "PERFIS", "TIPEMP", "ACT", "EPI", "TIPACT"},
        {"12345678Z", "GARCIA PEREZ, JUAN", "GARCIA PEREZ", "JUAN", 1, "COMERCIO AL POR MENOR",
         "6521", 1}));
    EmpresaGrabada(12);
    f->Aplicacion1->EmpresaActual = 12;
    QTemporaryDir carpeta;
    ParametrosActual().RutaFicherosAEAT = carpeta.path() + "/";
    const QString modificado =
        QString::fromUtf8("?El registro se ha modificado pero no se ha realizado la grabación");

    pruebas::TDialogosReales dialogos;
    dialogos.Respuestas = {QString::fromUtf8("Sí")}; // calculated
    QWidget* w = Abrir(139);
    ASSERT_NE(w, nullptr);
    // The agency's page the paper run opens stays in the test.
    if (auto* marco = qobject_cast<TVentanaModelo*>(w))
        marco->AbrirDocumento = [](const QString&) {};
    QTest::qWait(200);
    ASSERT_NO_FATAL_FAILURE(Activar());
    TEntrada* ejercicio = Campo(w, "Ejercicio");
    const int ano = ejercicio->Logica().Ve();
    const QString otro = QString::number(ano - 1), este = QString::number(ano);
    ASSERT_EQ(Campo(w, "Texto4")->Text(), "COMERCIO AL POR MENOR");
    auto* barra = w->findChild<TBarra*>("Barra1");
    QTest::mouseClick(barra->Iconos[1], Qt::LeftButton, {}, barra->Iconos[1]->rect().center());
    QTest::qWait(200);

    auto otroEjercicio = [&](const char* tras) {
        dialogos.Limpiar();
        dialogos.Respuestas = {"No"}; // the other exercise's return not calculated
        ASSERT_NO_FATAL_FAILURE(Teclear(ejercicio, otro));
        EXPECT_FALSE(dialogos.Vistos.contains(modificado))
            << tras << ": " << dialogos.Vistos.join('\n').toStdString();
        EXPECT_EQ(ejercicio->Logica().Ve(), otro.toInt()) << tras;
        dialogos.Limpiar();
        ASSERT_NO_FATAL_FAILURE(Teclear(ejercicio, este));
        EXPECT_FALSE(dialogos.Vistos.contains(modificado))
            << tras << ": " << dialogos.Vistos.join('\n').toStdString();
        EXPECT_EQ(Campo(w, "Texto4")->Text(), "COMERCIO AL POR MENOR") << tras;
    };
    ASSERT_NO_FATAL_FAILURE(otroEjercicio("saved"));
    ASSERT_NO_FATAL_FAILURE(otroEjercicio("read"));
    for (const char* nombre : {"PanelFichero", "PanelModelo"}) {
        QWidget* panel = w->findChild<QWidget*>(nombre);
        ASSERT_NE(panel, nullptr);
        if (!panel->isVisible())
            continue;
        dialogos.Respuestas = {"No", "No", "No"};
        QTest::mouseClick(panel, Qt::LeftButton, {}, panel->rect().center());
        QTest::qWait(300);
        ASSERT_NO_FATAL_FAILURE(otroEjercicio(nombre));
    }

    // A box typed asks; "No" keeps it.
    ASSERT_NO_FATAL_FAILURE(Teclear(Campo(w, "Texto4"), "COMERCIO AL POR MAYOR"));
    dialogos.Limpiar();
    dialogos.Respuestas = {"No"};
    ASSERT_NO_FATAL_FAILURE(Teclear(ejercicio, otro));
    EXPECT_TRUE(dialogos.Vistos.contains(modificado)) << dialogos.Vistos.join('\n').toStdString();
    EXPECT_EQ(ejercicio->Logica().Ve(), ano);
    EXPECT_EQ(Campo(w, "Texto4")->Text(), "COMERCIO AL POR MAYOR");
}

} // namespace
