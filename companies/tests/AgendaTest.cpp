// The agenda: which calendar rows fit a company's filing rhythm, the time
// slots of a day, the notes' reference date, and the events loaded from a
// small tax calendar and the notes table on the set's SQLite database and on
// Firebird, with notes added, changed and deleted as a later load reads them.

#include "companies/Agenda.h"
#include "companies/tests/Empresas.h"

#include "app/Plantilla.h"

#include <QDir>
#include <QFile>

using namespace pruebas;

namespace {

TEST(Agenda, FilasSegunElRitmoDeLaEmpresa) {
    // The columns are the calendar row's type, the company's MODMEN and DEVMEN marks, its TIPREG
    // and whether the row applies. In regime 3 the marks stop counting: type 13 applies and type
    // 12 does not although both marks are set, and type 1 is refused despite its "*". An unlisted
    // type such as -1 applies to nobody.
    const struct {
        int tipo;
        const char *modmen, *devmen;
        int tipreg;
        bool aplica;
    } casos[] = {
        {1, "*", "", 1, true},   {2, "*", "", 1, false}, // monthly
        {2, "", "", 1, true},    {1, "", "", 1, false},  // quarterly
        {8, "*", "", 1, true},   {8, "", "", 1, true},   // both
        {12, "", "*", 1, true},  {13, "", "*", 1, false}, // monthly refund
        {13, "", "", 1, true},   {12, "", "", 1, false},
        {13, "*", "*", 3, true}, {12, "*", "*", 3, false}, // regime 3: quarterly, no refund
        {1, "*", "", 3, false},  {27, "", "", 1, true},  {26, "", "", 1, false},
        {32, "*", "", 1, false}, {32, "", "", 1, false}, {-1, "", "", 1, false},
    };
    // The streamed values name the failing row, since one loop checks the whole table.
    for (const auto& c : casos)
        EXPECT_EQ(FilaParaEmpresa(c.tipo, c.modmen, c.devmen, c.tipreg), c.aplica)
            << c.tipo << " " << c.modmen << " " << c.devmen << " " << c.tipreg;
}

TEST(Agenda, HorasDeUnDiaYFechaDeLasNotas) {
    // Times are minutes from midnight: 540 is 09:00, and each further call for the same day moves
    // on 15 minutes. The object remembers how far a day has been filled, so the calls must run in
    // this order.
    THorasAgenda h;
    EXPECT_EQ(h.Siguiente(20250120), 540);
    EXPECT_EQ(h.Siguiente(20250120), 555);
    EXPECT_EQ(h.Siguiente(20250120), 570);
    EXPECT_EQ(h.Siguiente(20250121), 540); // another day starts again
    THorasAgenda llena;
    QList<int> minutos;
    // Slot i falls at 540 + 15 * i, so i = 59 gives 1425. The next would be 1440, already
    // midnight, so the time stops at 1430 and further events share it.
    for (int i = 0; i < 62; ++i)
        minutos << llena.Siguiente(20250130);
    EXPECT_EQ(minutos[59], 1425); // the sixtieth at 23:45
    EXPECT_EQ(minutos[60], 1430); // then 23:50
    EXPECT_EQ(minutos[61], 1430);

    // The reference date is the first day of the month three months back, whatever the day: 15
    // January 2016 gives 1 October 2015, and 31 March gives 1 December.
    EXPECT_EQ(FechaReferenciaNotas(QDate(2016, 1, 15)), 20151001);
    EXPECT_EQ(FechaReferenciaNotas(QDate(2016, 3, 31)), 20151201);

    // A new note goes 15 minutes after the last event of its own day: 600 gives 615, while the
    // 21st ignores the event of the 20th. At 1430 there is no room left in the day, so the result
    // stays at 1430.
    QList<TEventoAgenda> dia;
    EXPECT_EQ(MinutoNuevaNota(dia, 20250120), 555); // an empty day: 09:15
    TEventoAgenda e;
    e.Fecha = 20250120;
    e.Minuto = 600;
    dia << e;
    EXPECT_EQ(MinutoNuevaNota(dia, 20250120), 615);
    EXPECT_EQ(MinutoNuevaNota(dia, 20250121), 555);
    dia[0].Minuto = 1430;
    EXPECT_EQ(MinutoNuevaNota(dia, 20250120), 1430);
}

// A calendar of the test's own: rows of calendar type 1 (and one of type 2
// that the agenda never reads).
const char* const kCalendario[] = {
    "1|2025|1|0120|Mensual 111 diciembre|1|1",
    "1|2025|2|0120|Trimestral 111 4T|2|1",
    "1|2025|3|0130|Resumen 390|18|2",
    "1|2025|4|0130|303 4T|13|2",
    "1|2025|5|0228|Modelo 347|19|3",
    "2|2025|6|0120|Otro calendario|2|1",
};

// Prepares what a load needs: the notes table, the calendar file under a temporary root and two
// companies. The template parameter is the database engine, so the same tests run on both.
template <typename M> class AgendaDatos : public TPruebaEmpresas<M> {
protected:
    void SetUp() override {
        // A failed ASSERT leaves only the function it is in, so the wrapper is what stops this
        // SetUp when the base one fails.
        ASSERT_NO_FATAL_FAILURE(TPruebaEmpresas<M>::SetUp());
        const QStringList lineas = LineasCatalogoCampos();
        // The catalogue must know the file and its fields before CrearTabla, which is given the
        // catalogue to build the table from.
        Catalogo().AnadirFichero(kFicheroNotas, false, "Agenda");
        for (const TFilaCampo& c : CrearTemporalCampos(lineas, kFicheroNotas))
            ASSERT_TRUE(Catalogo().AnadirCampo(kFicheroNotas, c.CAM, c.TIP, LongitudDeTipo(c.TIP, c.LON),
                                               c.esClave(), c.NOM));
        ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), Catalogo(), kFicheroNotas));
        ASSERT_TRUE(raiz.isValid());
        ASSERT_TRUE(QDir().mkpath(raiz.filePath("raiz/QBXUTIL/FICHEROS")));
        // This path is the temporary directory plus the RutaRaiz set below, so the file is found
        // through DiscoPrograma and RutaRaiz together.
        QFile f(raiz.filePath("raiz/QBXUTIL/FICHEROS/FICN013.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The rows above use '|' to stay readable; in the file the fields are separated by the
        // byte 0xFF and the lines end in CR LF.
        for (const char* l : kCalendario)
            f.write(QByteArray(l).replace('|', '\xff') + "\r\n");
        f.close();
        this->entorno.app().DiscoPrograma = raiz.path();
        this->entorno.app().RutaRaiz = "/raiz";
        // Company 1 carries the monthly mark and company 2 does not, so the first takes the
        // monthly 111 row and the second the quarterly one. Both are in regime 1.
        ASSERT_NO_FATAL_FAILURE(this->Alta(1, {"COMPLE", "MODMEN", "TIPREG"}, {"MENSUAL SA", "*", 1}));
        ASSERT_NO_FATAL_FAILURE(this->Alta(2, {"COMPLE", "TIPREG"}, {"TRIMESTRAL SL", 1}));
    }
    QStringList Titulos(const QList<TEventoAgenda>& ev) {
        QStringList t;
        for (const TEventoAgenda& e : ev)
            t << e.Titulo;
        return t;
    }
    QTemporaryDir raiz;
};
// Every TYPED_TEST of this suite runs once per engine, and NombresMotores gives the names the runs
// are reported under.
TYPED_TEST_SUITE(AgendaDatos, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(AgendaDatos, VencimientosDeCadaEmpresa) {
    const QDate hoy(2025, 1, 10);
    // Default filters let everything through. Events come company by company, and within a company
    // in calendar order: rows 1, 3 and 5 for company 1, rows 2, 3, 4 and 5 for company 2, seven in
    // total.
    auto ev = CargarAgenda({}, hoy);
    EXPECT_EQ(this->Titulos(ev),
              QStringList({"Empresa 1  Mensual 111 diciembre", "Empresa 1  Resumen 390", "Empresa 1  Modelo 347",
                           "Empresa 2  Trimestral 111 4T", "Empresa 2  Resumen 390", "Empresa 2  303 4T",
                           "Empresa 2  Modelo 347"}));
    ASSERT_EQ(ev.size(), 7);
    // Each day's events one after another from 09:00.
    EXPECT_EQ(ev[0].Fecha, 20250120);
    // The slots are shared between companies although the list is ordered by company: on the 20th
    // company 1 takes 540 and company 2 takes 555. On the 30th events 1, 4 and 5 get 540, 555 and
    // 570.
    EXPECT_EQ(ev[0].Minuto, 540);
    EXPECT_EQ(ev[3].Minuto, 555); // company 2's on the same day
    EXPECT_EQ(ev[1].Minuto, 540);
    EXPECT_EQ(ev[4].Minuto, 555);
    EXPECT_EQ(ev[5].Minuto, 570);
    EXPECT_EQ(ev[0].Mensaje, "Empresa: 1  MENSUAL SA\r\nMensual 111 diciembre");
    EXPECT_EQ(ev[0].Color, 16033476);
    // The last field of a calendar row gives the category; the 390 row has a 2 there and comes out
    // as VAT.
    EXPECT_EQ(ev[1].Tipo, kAgendaIVA);
    EXPECT_TRUE(ev[0].NoEditable);
    // IDs count from 1 in load order, so they identify an event within one load and are not the
    // stored note number.
    for (int i = 0; i < ev.size(); ++i)
        EXPECT_EQ(ev[i].ID, i + 1);

    // The filters combine: without VAT the 390 and 303 rows go, and the company filter removes
    // what belongs to company 1, so two of the seven events remain.
    TFiltrosAgenda sinIVA;
    sinIVA.IVA = false;
    sinIVA.Empresa = 2;
    EXPECT_EQ(this->Titulos(CargarAgenda(sinIVA, hoy)),
              QStringList({"Empresa 2  Trimestral 111 4T", "Empresa 2  Modelo 347"}));
    TFiltrosAgenda nada;
    nada.IRPF = nada.IVA = nada.Otros = nada.Citas = false;
    EXPECT_TRUE(CargarAgenda(nada, hoy).isEmpty());
    // A cancel in the progress window keeps what was loaded.
    int vistos = 0;
    // The callback returns true to cancel. It does so for the first time on its fourth call, when
    // two events are already loaded, and those two come back.
    const auto parcial = CargarAgenda({}, hoy, [&](const QString&) { return ++vistos > 3; });
    EXPECT_EQ(parcial.size(), 2);
}

TYPED_TEST(AgendaDatos, NotasGuardadasEntreCargas) {
    const QDate hoy(2025, 3, 10);
    // Citas stays on, which is the category the notes belong to, so the calendar's due dates do
    // not mix with the results.
    TFiltrosAgenda soloNotas;
    soloNotas.IRPF = soloNotas.IVA = soloNotas.Otros = false;
    RNota n;
    n.Fecha = 20250120;
    n.Empresa = 2;
    n.Titulo = "Llamar al cliente";
    n.Descripcion = QString::fromUtf8("Pedir las facturas del trimestre.\r\nAntes del día 20.");
    // The returned event carries the key of the stored record in Nota, which the later change and
    // delete use to find it.
    const TEventoAgenda e = AnadirNota(n, 555);
    EXPECT_GT(e.Nota, 0);
    RNota vieja = n;
    // For 10 March 2025 the reference date is 1 December 2024, so this note misses it by one day.
    // It is stored all the same, but the load below leaves it out.
    vieja.Fecha = 20241130; // before the reference date of March 2025
    vieja.Titulo = "Antigua";
    AnadirNota(vieja, 555);
    RNota otra = n;
    otra.Empresa = 0;
    otra.Titulo = "Sin empresa";
    const TEventoAgenda e2 = AnadirNota(otra, 570);
    // The old note took the number in between, which also shows that it was stored.
    EXPECT_EQ(e2.Nota, e.Nota + 2);

    // The minute 555 given when adding does not survive: a load hands out the slots of the day
    // again, and the first note gets 540.
    auto ev = CargarAgenda(soloNotas, hoy);
    EXPECT_EQ(this->Titulos(ev), QStringList({"Llamar al cliente", "Sin empresa"}));
    ASSERT_EQ(ev.size(), 2);
    EXPECT_EQ(ev[0].Mensaje, n.Descripcion);
    EXPECT_EQ(ev[0].Empresa, 2);
    EXPECT_FALSE(ev[0].NoEditable);
    EXPECT_EQ(ev[0].Tipo, kAgendaNota);
    EXPECT_EQ(ev[0].Minuto, 540); // placed in the slots of its day
    // Filtering by a company also hides the notes that have none, so the one with Empresa 0 drops
    // out.
    soloNotas.Empresa = 2;
    EXPECT_EQ(this->Titulos(CargarAgenda(soloNotas, hoy)), QStringList({"Llamar al cliente"}));

    // The note is found by its key, and no Fecha is set here. It must still pass the reference
    // date in the next load, so the change has to keep the stored date.
    RNota cambio;
    cambio.CodigoFichero144 = e.Nota;
    cambio.Titulo = "Llamar a Beta";
    cambio.Empresa = 1;
    cambio.Descripcion = "Otra cosa";
    ModificarNota(cambio);
    soloNotas.Empresa = 1;
    ev = CargarAgenda(soloNotas, hoy);
    ASSERT_EQ(ev.size(), 1);
    EXPECT_EQ(ev[0].Titulo, "Llamar a Beta");
    EXPECT_EQ(ev[0].Mensaje, "Otra cosa");
    BorrarNota(cambio);
    EXPECT_TRUE(CargarAgenda(soloNotas, hoy).isEmpty());
    // Looks in the table itself, since an empty load could also come from the filter. The other
    // note must survive the deletion.
    EXPECT_FALSE(BuscarClave1(kFicheroNotas, e.Nota));
    EXPECT_TRUE(BuscarClave1(kFicheroNotas, e2.Nota));
}

} // namespace

// --- The window, driven by keys and the mouse --------------------------------------

#include "bar/LogicaBarra.h"
#include "companies/VentanaAgenda.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace {

// Adds the window helpers and a scripted dialog service, which records notices and questions and
// gives prepared answers, so no message box waits for a user. These tests run on the set's engine
// alone.
class VentanaAgenda : public AgendaDatos<MotorSet> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AgendaDatos<MotorSet>::SetUp());
        // The service is global to the process, so the previous one is kept here and TearDown puts
        // it back for the tests that follow.
        anterior = platform::instalarDialogos(&dialogos);
    }
    void TearDown() override {
        platform::instalarDialogos(anterior);
        AgendaDatos<MotorSet>::TearDown();
    }
    static QStringList Filas(const TF276& w) {
        QStringList t;
        // Column 1 holds the time and column 2 the title; joined by a space they make one string
        // per row, in the order shown.
        for (int i = 0; i < w.Eventos->topLevelItemCount(); ++i)
            t << w.Eventos->topLevelItem(i)->text(1) + " " + w.Eventos->topLevelItem(i)->text(2);
        return t;
    }
    // The row of the event list showing `titulo` (-1: none).
    static int FilaDe(const TF276& w, const QString& titulo) {
        for (int k = 0; k < w.Eventos->topLevelItemCount(); ++k)
            if (w.Eventos->topLevelItem(k)->text(2) == titulo)
                return k;
        return -1;
    }
    // A double click on day `dia` of the month the calendar shows.
    static void DobleClicEnDia(TF276& w, int dia) {
        // QCalendarWidget draws its days in an inner QTableView, which is reached as a child
        // because the widget gives no direct access to its cells.
        QTableView* dias = w.Calendario->findChild<QTableView*>();
        ASSERT_NE(dias, nullptr);
        QModelIndex celda;
        // Row 0 holds the names of the weekdays. The grid also shows days of the neighbouring
        // months and the last cell with the number wins, so pass a day that appears once, such as
        // the 20th.
        for (int r = 1; r < dias->model()->rowCount(); ++r)
            for (int c = 0; c < dias->model()->columnCount(); ++c)
                if (dias->model()->index(r, c).data().toString() == QString::number(dia))
                    celda = dias->model()->index(r, c);
        ASSERT_TRUE(celda.isValid());
        // Item views take mouse events in their viewport, and visualRect is measured in its
        // coordinates, so the click must go there and not to the view.
        QTest::mouseDClick(dias->viewport(), Qt::LeftButton, {}, dias->visualRect(celda).center());
        QApplication::processEvents();
    }
    static void DobleClic(TF276& w, int fila) {
        QTreeWidgetItem* it = w.Eventos->topLevelItem(fila);
        ASSERT_NE(it, nullptr);
        // The rectangle of a row is only useful for a click while the row is in view, so scrolling
        // and its pending events come before measuring it.
        w.Eventos->scrollToItem(it);
        QApplication::processEvents();
        const QPoint p = w.Eventos->visualItemRect(it).center();
        // A double click as the pointer gives it: the first click, then the second.
        QTest::mouseClick(w.Eventos->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(w.Eventos->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
    static void Escribir(QWidget* campo, const QString& texto) {
        QLineEdit* ed = campo->findChild<QLineEdit*>();
        ASSERT_NE(ed, nullptr);
        ed->setFocus(Qt::TabFocusReason);
        // Selecting and deleting first clears the old value even when `texto` is empty, which is
        // how a test leaves a title blank. Real key events are used so that the field reacts as it
        // does to typing.
        ed->selectAll();
        QTest::keyClick(ed, Qt::Key_Backspace);
        QTest::keyClicks(ed, texto);
    }
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
};

TEST_F(VentanaAgenda, FiltrosNotasYVencimientosConTecladoYRaton) {
    auto w = std::make_unique<TF276>();
    int abiertos = 0;
    QString titulo = "Revisar el 303";
    // Takes the place of the modal run of the note dialog: it shows the dialog, types, saves and
    // returns its result, so the test never blocks. `titulo` is captured by reference, so changing
    // it later changes what the next dialog receives.
    w->MostrarNota = [&](TF276B& d) {
        ++abiertos;
        d.show();
        QApplication::processEvents();
        Escribir(d.Titulo, titulo);
        d.Descripcion->setFocus();
        QTest::keyClicks(d.Descripcion, "Con las facturas de enero");
        QTest::mouseClick(d.BotonGrabar, Qt::LeftButton);
        return d.result();
    };
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->EventosCargados().size(), 7);
    // 22 January 2025 is a Wednesday; the list starts on Monday the 20th and covers 28 days, to 16
    // February. Both 347 events fall on the 28th, outside it, so five of the seven loaded events
    // are listed.
    w->Calendario->setSelectedDate(QDate(2025, 1, 22));
    EXPECT_EQ(w->PrimerDia(), 20250120); // four weeks from the Monday
    EXPECT_EQ(w->UltimoDia(), 20250216);
    EXPECT_EQ(Filas(*w), QStringList({"09:00 Empresa 1  Mensual 111 diciembre", "09:15 Empresa 2  Trimestral 111 4T",
                                      "09:00 Empresa 1  Resumen 390", "09:15 Empresa 2  Resumen 390",
                                      "09:30 Empresa 2  303 4T"}));

    // The VAT returns unticked with the mouse.
    QCheckBox* iva = w->VisualizarIVA->CheckBox();
    // Aims at the tick square at the left edge, because a click in the middle of a wide check box
    // can fall outside its text and do nothing.
    QTest::mouseClick(iva, Qt::LeftButton, {}, QPoint(4, iva->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(w->VisualizarIVA->Valor().toString(), "");
    EXPECT_EQ(Filas(*w), QStringList({"09:00 Empresa 1  Mensual 111 diciembre", "09:15 Empresa 2  Trimestral 111 4T"}));

    // An unknown company is refused.
    Escribir(w->EmpresaSeleccion->Entrada, "99");
    // Leaving the field is what checks the company; after the refusal the value is back to 0, so
    // no company filter applies.
    QTest::keyClick(w->EmpresaSeleccion->Entrada->findChild<QLineEdit*>(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.avisos(), QStringList({"Empresa inexistente"}));
    EXPECT_EQ(w->EmpresaSeleccion->Entrada->Valor().toInt(), 0);
    dialogos.limpiar();

    // A due date opens nothing; a double click on a day of the calendar adds
    // a note there.
    DobleClic(*w, 0);
    EXPECT_EQ(abiertos, 0);
    // DobleClicEnDia looks in the month on display, so a date of that month is selected first. The
    // new note lands at 09:30, 15 minutes after the last event of the 20th at 09:15.
    w->Calendario->setSelectedDate(QDate(2025, 1, 20));
    ASSERT_NO_FATAL_FAILURE(DobleClicEnDia(*w, 20));
    EXPECT_EQ(abiertos, 1);
    EXPECT_EQ(Filas(*w), QStringList({"09:00 Empresa 1  Mensual 111 diciembre", "09:15 Empresa 2  Trimestral 111 4T",
                                      "09:30 Revisar el 303"}));
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join('|').toStdString();

    // The note is in table 144: a later load reads it.
    TFiltrosAgenda notas;
    notas.IRPF = notas.IVA = notas.Otros = false;
    // Loaded as of 1 February 2025, the reference date is 1 November 2024, so the note of 20
    // January is inside.
    auto guardadas = CargarAgenda(notas, QDate(2025, 2, 1));
    ASSERT_EQ(guardadas.size(), 1);
    EXPECT_EQ(guardadas[0].Titulo, "Revisar el 303");
    EXPECT_EQ(guardadas[0].Mensaje, "Con las facturas de enero");

    // A note of today, stored before the window opens, is shown and opened
    // by a double click; saved with no title it is refused and kept.
    w.reset();
    const QDate hoy = QDate::currentDate();
    // Dates are stored as yyyymmdd numbers: 20 January 2025 is 2025 * 10000 + 1 * 100 + 20 =
    // 20250120.
    const int fecha = hoy.year() * 10000 + hoy.month() * 100 + hoy.day();
    RNota deHoy;
    deHoy.Fecha = fecha;
    deHoy.Titulo = "Nota de hoy";
    deHoy.Descripcion = "Texto de hoy";
    AnadirNota(deHoy, 555);
    w = std::make_unique<TF276>();
    // Before typing, this handler checks how a stored note opens: it can be deleted, and its date
    // and text are filled in. The refused attempt runs through it too, so the second opening
    // proves that the text was kept.
    w->MostrarNota = [&](TF276B& d) {
        ++abiertos;
        EXPECT_TRUE(d.BotonBorrar->isEnabled());
        EXPECT_EQ(d.EtiFecha->text(), "FECHA: " + hoy.toString("dd/MM/yyyy"));
        EXPECT_EQ(d.Descripcion->toPlainText(), "Texto de hoy");
        d.show();
        QApplication::processEvents();
        Escribir(d.Titulo, titulo);
        QTest::mouseClick(d.BotonGrabar, Qt::LeftButton);
        return d.result();
    };
    w->show();
    QApplication::processEvents();
    // Looked up by title, because the position depends on what else the list shows for the current
    // date.
    const int fila = FilaDe(*w, "Nota de hoy");
    ASSERT_GE(fila, 0);
    // An empty title makes the save fail with a notice. The row keeps its place, so the same index
    // serves for the second attempt, which has a title.
    titulo = "";
    DobleClic(*w, fila);
    EXPECT_EQ(abiertos, 2);
    EXPECT_EQ(dialogos.avisos(), QStringList({QString::fromUtf8("Deberá indicar el título de la nota")}));
    titulo = "Nota de hoy cambiada";
    DobleClic(*w, fila);
    EXPECT_EQ(abiertos, 3);
    EXPECT_EQ(w->Eventos->topLevelItem(fila)->text(2), "Nota de hoy cambiada");
    guardadas = CargarAgenda(notas, hoy);
    ASSERT_EQ(guardadas.size(), 1);
    EXPECT_EQ(guardadas[0].Titulo, "Nota de hoy cambiada");
}

// The agenda filtered to company 1: a note saved for company 2 is stored,
// and not listed, as the next load would not list it.
TEST_F(VentanaAgenda, UnaNotaDeOtraEmpresaNoSeListaConElFiltroDeEmpresa) {
    auto w = std::make_unique<TF276>();
    w->MostrarNota = [&](TF276B& d) {
        d.show();
        QApplication::processEvents();
        Escribir(d.Titulo, "Llamar a la empresa 2");
        // No Tab follows the company code: clicking the save button has to be enough for the typed
        // value to reach the note.
        Escribir(d.Empresa->Entrada, "2");
        QTest::mouseClick(d.BotonGrabar, Qt::LeftButton);
        return d.result();
    };
    w->show();
    QApplication::processEvents();
    Escribir(w->EmpresaSeleccion->Entrada, "1");
    // Sets the filter to company 1, and the check below makes sure it was accepted; otherwise the
    // missing row further down would prove nothing.
    QTest::keyClick(w->EmpresaSeleccion->Entrada->findChild<QLineEdit*>(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(w->EmpresaSeleccion->Entrada->Valor().toInt(), 1);
    w->Calendario->setSelectedDate(QDate(2025, 1, 20));
    ASSERT_NO_FATAL_FAILURE(DobleClicEnDia(*w, 20));
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join('|').toStdString();
    EXPECT_EQ(FilaDe(*w, "Llamar a la empresa 2"), -1) << Filas(*w).join('|').toStdString();
    TFiltrosAgenda notas;
    notas.IRPF = notas.IVA = notas.Otros = false;
    // Reads without a company filter, which tells a note that was stored but hidden from one that
    // was never saved.
    const auto guardadas = CargarAgenda(notas, QDate(2025, 2, 1));
    ASSERT_EQ(guardadas.size(), 1);
    EXPECT_EQ(guardadas[0].Titulo, "Llamar a la empresa 2");
    EXPECT_EQ(guardadas[0].Empresa, 2);
}

// The agenda shows a note; another workstation then changes its title and
// this user changes its text and saves. The save asks, and does what the
// user chose: writes this note over the other's, shows the stored one, or
// writes nothing. A note deleted meanwhile is said so and not stored again.
TEST_F(VentanaAgenda, UnaNotaCambiadaDesdeOtroPuestoNoSePierdeSinPreguntar) {
    struct Caso {
        const char* nombre;
        // Answers in the order the questions come: first whether to overwrite, then, after a no,
        // whether to read the stored note again. A deleted note raises no question, hence its
        // empty list.
        QList<bool> respuestas;
        bool borrada; // the other workstation deletes it instead
        // What must be stored afterwards, and the title to look for in the window. The title of
        // the deleted case is the one that must no longer be listed.
        QString tituloGuardado, textoGuardado, tituloVentana;
    };
    // This user changes the text and the other workstation the title, so the stored pair shows who
    // won. Overwriting leaves both of this window's values; the two refusals leave both of the
    // other's, and differ in whether the list takes the new title.
    const Caso casos[] = {
        {"sobrescribir", {true}, false, "Nota de hoy", "Texto de este puesto", "Nota de hoy"},
        {"volver a leer",
         {false, true},
         false,
         "Del otro puesto",
         "Texto de hoy",
         "Del otro puesto"},
        {"ninguna", {false, false}, false, "Del otro puesto", "Texto de hoy", "Nota de hoy"},
        {"borrada", {}, true, "", "", "Nota de hoy"}, // gone from the agenda too
    };
    const QDate hoy = QDate::currentDate();
    const int fecha = hoy.year() * 10000 + hoy.month() * 100 + hoy.day();
    TFiltrosAgenda notas;
    notas.IRPF = notas.IVA = notas.Otros = false;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one database, so the note left by the previous one is deleted first.
        // Otherwise the search by title could find the wrong row.
        for (const TEventoAgenda& e : CargarAgenda(notas, hoy))
            BorrarRegistro1(kFicheroNotas, e.Nota);
        RNota n;
        n.Fecha = fecha;
        n.Titulo = "Nota de hoy";
        n.Descripcion = "Texto de hoy";
        // The key lets the test change or delete the record directly, without the window knowing.
        const int codigo = AnadirNota(n, 555).Nota;
        auto w = std::make_unique<TF276>();
        w->MostrarNota = [&](TF276B& d) {
            d.show();
            QApplication::processEvents();
            d.Descripcion->setFocus();
            d.Descripcion->selectAll();
            QTest::keyClicks(d.Descripcion, "Texto de este puesto");
            QTest::mouseClick(d.BotonGrabar, Qt::LeftButton);
            return d.result();
        };
        w->show();
        QApplication::processEvents();
        const int fila = FilaDe(*w, "Nota de hoy");
        ASSERT_GE(fila, 0);
        // This must come after the window has loaded the note and before the double click opens
        // it, since the conflict lies in the window holding an outdated copy.
        if (c.borrada) {
            BorrarRegistro1(kFicheroNotas, codigo);
        } else {
            RNota otro;
            otro.CodigoFichero144 = codigo;
            otro.Titulo = "Del otro puesto";
            otro.Descripcion = "Texto de hoy";
            ASSERT_EQ(ModificarNota(otro), TGrabacionNota::Grabada);
        }
        // The record is emptied before the answers are queued, so that the questions read below
        // belong to this case alone.
        dialogos.limpiar();
        for (bool r : c.respuestas)
            dialogos.responder({r});
        DobleClic(*w, fila);
        const QStringList preguntas = dialogos.preguntas();
        // As many questions as prepared answers: none missing, and none asked after the user has
        // already decided. It also guards the index 0 below.
        ASSERT_EQ(preguntas.size(), c.respuestas.size());
        if (!preguntas.isEmpty()) {
            EXPECT_EQ(preguntas[0], QString::fromUtf8(kRegistroCambiado) + "|" +
                                        QString::fromUtf8(kSobrescribirRegistro));
        }
        // Read by key from the table, not from the window; an empty result means that the save did
        // not bring the deleted note back.
        const std::optional<TNotaGuardada> g = LeerNota(codigo);
        if (c.borrada) {
            EXPECT_FALSE(g);
            EXPECT_EQ(dialogos.avisos(),
                      QStringList{QString::fromUtf8("La nota ha sido borrada desde otra ventana o "
                                                    "puesto|No se ha grabado")});
        } else {
            ASSERT_TRUE(g);
            EXPECT_EQ(g->Titulo, c.tituloGuardado);
            EXPECT_EQ(g->Descripcion, c.textoGuardado);
        }
        // One check for both outcomes: the title must be listed in the first three cases and
        // absent in the deleted one.
        EXPECT_EQ(FilaDe(*w, c.tituloVentana) >= 0, !c.borrada);
    }
}

} // namespace

// --- The day, year and time-grid views ---------------------------------------------

#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Opens the window on 30 January 2025, a Thursday with three due dates, and leaves it in `w` for
// the tests. `abiertos` collects the date label of each note dialog opened, so its size tells how
// many there were.
class VistasAgenda : public VentanaAgenda {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(VentanaAgenda::SetUp());
        w = std::make_unique<TF276>();
        // Fixes the window's idea of today, so that the dates of the test calendar do not drift
        // away from the real one.
        w->Hoy = QDate(2025, 1, 10);
        w->MostrarNota = [this](TF276B& d) {
            abiertos << d.EtiFecha->text();
            d.show();
            QApplication::processEvents();
            // An empty `titulo` stands for a user who closes the dialog without saving; a test
            // clears it to open a note and leave it unchanged.
            if (titulo.isEmpty()) {
                d.reject();
                return d.result();
            }
            Escribir(d.Titulo, titulo);
            QTest::mouseClick(d.BotonGrabar, Qt::LeftButton);
            return d.result();
        };
        w->show();
        QApplication::processEvents();
        w->Calendario->setSelectedDate(QDate(2025, 1, 30));
    }
    void Vista(int v) {
        // The constants of the views double as tab indexes, so the click goes to the tab with the
        // same number as the view.
        const QRect r = w->Vistas->tabRect(v);
        QTest::mouseClick(w->Vistas, Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
        ASSERT_EQ(w->Vista(), v);
    }
    // The rows of the day view: "hh:mm" of an hour, "  hh:mm title" of an event.
    QStringList Dia() const {
        QStringList t;
        for (int i = 0; i < w->VistaDia->topLevelItemCount(); ++i) {
            QTreeWidgetItem* h = w->VistaDia->topLevelItem(i);
            t << h->text(0);
            for (int k = 0; k < h->childCount(); ++k)
                t << "  " + h->child(k)->text(0) + " " + h->child(k)->text(1);
        }
        return t;
    }
    QTableWidgetItem* Celda(QTableWidget* t, int fecha) const {
        // Cells carry their date as yyyymmdd under Qt::UserRole + 1. Positions without an item are
        // skipped, and a date that is not on display gives nullptr.
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (QTableWidgetItem* it = t->item(r, c); it && it->data(Qt::UserRole + 1).toInt() == fecha)
                    return it;
        return nullptr;
    }
    void DobleClicCelda(QTableWidget* t, QTableWidgetItem* it) {
        ASSERT_NE(it, nullptr);
        // As in the event list, the cell is scrolled into view before its rectangle is taken for
        // the click.
        t->scrollToItem(it);
        QApplication::processEvents();
        const QPoint p = t->visualItemRect(it).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
    // What the user sees, kept for a look.
    void Captura(const char* nombre) {
        QDir().mkpath(QDir::temp().filePath("qbx_ventanas"));
        // Writes a picture to the temporary directory. Its result is not checked, so a failed save
        // does not fail the test.
        w->grab().save(QDir::temp().filePath(QString("qbx_ventanas/agenda_%1.png").arg(nombre)));
    }
    std::unique_ptr<TF276> w;
    QStringList abiertos;
    QString titulo = "Nota nueva";
};

TEST_F(VistasAgenda, VistaDiaPorHorasConNotasYVuelta) {
    EXPECT_FALSE(w->BotonVolver->isVisible());
    ASSERT_NO_FATAL_FAILURE(Vista(TF276::kVistaDia));
    EXPECT_TRUE(w->BotonVolver->isVisible());
    EXPECT_EQ(w->DiaSeleccionado, 20250130);
    EXPECT_EQ(w->PrimerDia(), 20250130);
    EXPECT_EQ(w->UltimoDia(), 20250130);
    // Working time only: 09:00 to 20:00, the day's events in their hour.
    const QStringList dia = Dia();
    // Eleven hour rows, from 09:00 to 19:00, plus the three due dates as children of the first.
    // The last row covers the time up to 20:00.
    ASSERT_EQ(dia.size(), 11 + 3);
    EXPECT_EQ(dia.mid(0, 5), QStringList({"09:00", "  09:00 Empresa 1  Resumen 390", "  09:15 Empresa 2  Resumen 390",
                                          "  09:30 Empresa 2  303 4T", "10:00"}));
    EXPECT_EQ(dia.last(), "19:00");

    // Enter on an empty hour adds a note on that day, after the day's last event.
    w->VistaDia->setFocus();
    // Item 3 is the 12:00 row, yet the note appears at 09:45: the chosen hour gives the day only,
    // and the time is 15 minutes after the last event, 570 + 15 = 585.
    w->VistaDia->setCurrentItem(w->VistaDia->topLevelItem(3));
    QTest::keyClick(w->VistaDia, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(abiertos, QStringList({"FECHA: 30/01/2025"}));
    EXPECT_EQ(Dia().mid(0, 6), QStringList({"09:00", "  09:00 Empresa 1  Resumen 390", "  09:15 Empresa 2  Resumen 390",
                                            "  09:30 Empresa 2  303 4T", "  09:45 Nota nueva", "10:00"}));
    // A due date opens nothing; the note opens with a double click and is
    // changed there.
    QTreeWidgetItem* nueve = w->VistaDia->topLevelItem(0);
    auto dobleClic = [this](QTreeWidgetItem* it) {
        const QPoint p = w->VistaDia->visualItemRect(it).center();
        QTest::mouseClick(w->VistaDia->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(w->VistaDia->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    };
    // The first child is a due date, so the number of opened dialogs stays at 1.
    dobleClic(nueve->child(0));
    EXPECT_EQ(abiertos.size(), 1);
    titulo = "Nota cambiada";
    // The item is looked up again from the tree instead of kept in a pointer, since a saved note
    // may refill the view. Child 3 is the new note, after the three due dates.
    dobleClic(w->VistaDia->topLevelItem(0)->child(3));
    EXPECT_EQ(abiertos.size(), 2);
    EXPECT_EQ(w->VistaDia->topLevelItem(0)->child(3)->text(1), "Nota cambiada");
    Captura("dia");

    // PageDown moves to the next day; the back button returns to four weeks
    // from that day's Monday.
    QTest::keyClick(w->VistaDia, Qt::Key_PageDown);
    QApplication::processEvents();
    EXPECT_EQ(w->DiaSeleccionado, 20250131);
    EXPECT_EQ(w->VistaDia->topLevelItem(0)->childCount(), 0);
    QTest::mouseClick(w->BotonVolver, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->Vista(), TF276::kVistaSemanas);
    EXPECT_FALSE(w->BotonVolver->isVisible());
    EXPECT_EQ(w->DiaSeleccionado, 0);
    EXPECT_EQ(w->PrimerDia(), 20250127);
    EXPECT_EQ(w->UltimoDia(), 20250223);
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join('|').toStdString();
}

TEST_F(VistasAgenda, UnEventoTrasLasVeinteMuestraElDiaEntero) {
    RNota tarde;
    tarde.Fecha = 20250130;
    tarde.Titulo = "Tarde";
    // With the three due dates there are 48 events. The one at index 44 gets 540 + 15 * 44 = 1200,
    // exactly 20:00, and the last one 1245, or 20:45, so the working hours no longer hold them.
    for (int i = 0; i < 45; ++i) // 09:00 + 3 due dates + 45 notes: the last ones after 20:00
        AnadirNota(tarde, 555);
    // The notes went straight to the table after the window had loaded, so it has to read again.
    w->CargarAgenda();
    ASSERT_NO_FATAL_FAILURE(Vista(TF276::kVistaDia));
    EXPECT_EQ(w->HorasVisibles(), std::make_pair(0, 24));
    EXPECT_EQ(w->VistaDia->topLevelItemCount(), 24);
    // With the whole day shown, the row index equals the hour.
    EXPECT_EQ(w->VistaDia->topLevelItem(20)->child(0)->text(0), "20:00");
    // The 29th has no events, so the range shrinks back to working hours: it is worked out for
    // each day and does not stay wide.
    QTest::keyClick(w->VistaDia, Qt::Key_PageUp);
    QApplication::processEvents();
    EXPECT_EQ(w->HorasVisibles(), std::make_pair(9, 20));
    EXPECT_EQ(w->VistaDia->topLevelItemCount(), 11);
}

TEST_F(VistasAgenda, VistaAnoPorMeses) {
    ASSERT_NO_FATAL_FAILURE(Vista(TF276::kVistaAno));
    // The range is the calendar year of the selected day, with one row per month.
    EXPECT_EQ(w->PrimerDia(), 20250101);
    EXPECT_EQ(w->UltimoDia(), 20251231);
    EXPECT_EQ(w->VistaAno->rowCount(), 12);
    // 1 January 2025 is a Wednesday: third column of the first row.
    ASSERT_NE(w->VistaAno->item(0, 2), nullptr);
    // Columns run from Monday, so the Wednesday is column 2. The two positions before the first of
    // the month have no item at all, which is why Celda tests for null.
    EXPECT_EQ(w->VistaAno->item(0, 2)->text(), "1");
    EXPECT_EQ(w->VistaAno->item(0, 1), nullptr);
    QTableWidgetItem* veinte = Celda(w->VistaAno, 20250120);
    ASSERT_NE(veinte, nullptr);
    // The same value as the Color 16033476 of the loaded event, with red in the lowest byte: 196 +
    // 166 * 256 + 244 * 65536.
    EXPECT_EQ(veinte->background().color(), QColor(196, 166, 244)); // the first event's category
    // Qt::UserRole + 2 holds the list of the day's events; the 20th has one per company.
    EXPECT_EQ(veinte->data(Qt::UserRole + 2).toList().size(), 2);
    Captura("ano");

    // A day without events: a new note; a day with events: the day view.
    DobleClicCelda(w->VistaAno, Celda(w->VistaAno, 20250305));
    EXPECT_EQ(abiertos, QStringList({"FECHA: 05/03/2025"}));
    // The cell is looked up again after the save, and its list now has the new note.
    EXPECT_EQ(Celda(w->VistaAno, 20250305)->data(Qt::UserRole + 2).toList().size(), 1);
    w->VistaAno->setFocus();
    w->VistaAno->setCurrentItem(Celda(w->VistaAno, 20250120));
    // Enter does the same as a double click. The 20th has two events, so the day view opens and
    // the dialog count stays at 1.
    QTest::keyClick(w->VistaAno, Qt::Key_Enter);
    QApplication::processEvents();
    EXPECT_EQ(w->Vista(), TF276::kVistaDia);
    EXPECT_EQ(w->DiaSeleccionado, 20250120);
    EXPECT_EQ(abiertos.size(), 1);
    // PageDown in the year view moves a year on.
    ASSERT_NO_FATAL_FAILURE(Vista(TF276::kVistaAno));
    QTest::keyClick(w->VistaAno, Qt::Key_PageDown);
    QApplication::processEvents();
    EXPECT_EQ(w->PrimerDia(), 20260101);
    ASSERT_NE(Celda(w->VistaAno, 20260120), nullptr);
    // The test calendar has rows for 2025 alone, so the same day a year later exists but is empty.
    EXPECT_EQ(Celda(w->VistaAno, 20260120)->data(Qt::UserRole + 2).toList().size(), 0);
}

TEST_F(VistasAgenda, RejillaHorariaDeLaSemana) {
    ASSERT_NO_FATAL_FAILURE(Vista(TF276::kVistaHoras));
    // The week of Thursday the 30th, from Monday 27 January to Sunday 2 February: a row per day
    // and a column per hour from 09:00 to 19:00.
    EXPECT_EQ(w->PrimerDia(), 20250127);
    EXPECT_EQ(w->UltimoDia(), 20250202);
    EXPECT_EQ(w->VistaHoras->rowCount(), 7);
    EXPECT_EQ(w->VistaHoras->columnCount(), 11);
    EXPECT_EQ(w->VistaHoras->horizontalHeaderItem(0)->text(), "09:00");
    // Thursday 30th at 09:00 holds three due dates.
    QTableWidgetItem* jueves = w->VistaHoras->item(3, 0);
    ASSERT_NE(jueves, nullptr);
    EXPECT_EQ(jueves->text(), "09:00 Empresa 1  Resumen 390\n09:15 Empresa 2  Resumen 390\n09:30 Empresa 2  303 4T");
    // An empty cell takes a new note; the cell of a single note opens it;
    // a cell of several events leads to the day view.
    DobleClicCelda(w->VistaHoras, w->VistaHoras->item(1, 3));
    EXPECT_EQ(abiertos, QStringList({"FECHA: 28/01/2025"}));
    QTableWidgetItem* martes = w->VistaHoras->item(1, 0);
    ASSERT_NE(martes, nullptr);
    EXPECT_EQ(martes->text(), "09:15 Nota nueva");
    Captura("horas");
    titulo.clear(); // the dialog is closed without saving
    // One note in the cell, so the dialog opens for it, and the count rises to 2 although nothing
    // is saved.
    DobleClicCelda(w->VistaHoras, martes);
    EXPECT_EQ(abiertos.size(), 2);
    // With several events in the cell there is no single one to open, so the window changes to the
    // day view of that date.
    DobleClicCelda(w->VistaHoras, w->VistaHoras->item(3, 0));
    EXPECT_EQ(w->Vista(), TF276::kVistaDia);
    EXPECT_EQ(w->DiaSeleccionado, 20250130);
    // PageUp in the grid moves a week back.
    ASSERT_NO_FATAL_FAILURE(Vista(TF276::kVistaHoras));
    QTest::keyClick(w->VistaHoras, Qt::Key_PageUp);
    QApplication::processEvents();
    EXPECT_EQ(w->PrimerDia(), 20250120);
    // One week back is Monday the 20th, now row 0, with the due dates of both companies in its
    // first hour.
    EXPECT_EQ(w->VistaHoras->item(0, 0)->text(), "09:00 Empresa 1  Mensual 111 diciembre\n09:15 Empresa 2  Trimestral 111 4T");
}

TEST_F(VistasAgenda, LaImpresionTomaLosDiasDeLaVista) {
    QList<std::pair<int, int>> rangos;
    // The print handler is shared by the class and not held by one window, so the original is kept
    // and put back after the loop.
    auto anterior = TF276::Impresion();
    // Nothing is printed: the replacement records the first and last day the window has set for
    // printing.
    TF276::Impresion() = [&](TF276& a) { rangos << std::make_pair(a.FecIniImpresion, a.FecFinImpresion); };
    for (int v : {TF276::kVistaSemanas, TF276::kVistaDia, TF276::kVistaAno, TF276::kVistaHoras}) {
        ASSERT_NO_FATAL_FAILURE(Vista(v));
        QTest::mouseClick(w->BotonImprimir, Qt::LeftButton);
    }
    TF276::Impresion() = anterior;
    // The views start from 30 January: four weeks from its Monday, the day itself, its whole year,
    // and its week from Monday to Sunday. Changing views must not lose that day, or the later
    // ranges would differ.
    EXPECT_EQ(rangos, (QList<std::pair<int, int>>{{20250127, 20250223},
                                                   {20250130, 20250130},
                                                   {20250101, 20251231},
                                                   {20250127, 20250202}}));
}

} // namespace
