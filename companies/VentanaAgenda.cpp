#include "companies/VentanaAgenda.h"

#include "app/Aplicacion.h"
#include "app/Mensajes.h"
#include "bar/BarraQt.h"
#include "bar/FormasDatosQt.h"
#include "bar/LogicaBarra.h"
#include "common/Fechas.h"
#include "companies/CampoEmpresa.h"
#include "controls/DialogoModal.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPointer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QToolButton>
#include <QTreeWidget>

#include <utility>

namespace {

int Entero(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }
QDate Fecha(int f) { return QDate(f / 10000, f / 100 % 100, f % 100); }
QColor Color(int bgr) { return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff); }
QString Hora(int minuto) { return QString("%1:%2").arg(minuto / 60, 2, 10, QChar('0')).arg(minuto % 60, 2, 10, QChar('0')); }
QDate Lunes(const QDate& d) { return d.addDays(1 - d.dayOfWeek()); }

// Item data: the day of a slot and the IDs of its events.
constexpr int kRolFecha = Qt::UserRole + 1;
constexpr int kRolEventos = Qt::UserRole + 2;

QTableWidget* Rejilla(const char* nombre, QWidget* padre) {
    auto* t = new QTableWidget(padre);
    t->setObjectName(QLatin1String(nombre));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setWordWrap(true);
    return t;
}

QVariantList Ids(const QList<const TEventoAgenda*>& ev) {
    QVariantList l;
    for (const TEventoAgenda* e : ev)
        l << e->ID;
    return l;
}

} // namespace

// --- Note dialog -----------------------------------------------------------------------

TF276B::TF276B(RNota& nota, QWidget* parent) : QDialog(parent), nota_(nota) {
    setObjectName("F276B");
    setWindowTitle("Nota");
    resize(520, 330);
    EtiFecha = new QLabel("FECHA: " + FechaaTexto(nota.Fecha), this);
    EtiFecha->setObjectName("EtiFecha");
    EtiFecha->move(12, 10);
    Empresa = CampoEmpresa(this, "Empresa", 70);
    Empresa->move(12, 40);
    // A company refused, and not followed by one accepted, stops the save.
    connect(&Empresa->Logica(), &TLogicaEntradaConsulta::CodigoRechazado, this,
            [this] { empresaRechazada_ = true; });
    connect(&Empresa->Logica(), &TLogicaEntradaConsulta::SalidaCambiada, this,
            [this] { empresaRechazada_ = false; });
    Titulo = new TEntrada(this);
    Titulo->setObjectName("Titulo");
    Titulo->SetTitulo(QString::fromUtf8("Título"));
    Titulo->SetTipo(TEntradaTipo::Texto);
    Titulo->SetLongitudEdit(80);
    Titulo->SetEdicionWidth(400);
    Titulo->SetTituloEsp(70);
    Titulo->move(12, 70);
    auto* etiqueta = new QLabel(QString::fromUtf8("Descripción"), this);
    etiqueta->move(12, 104);
    Descripcion = new QPlainTextEdit(this);
    Descripcion->setObjectName("Descripcion");
    Descripcion->setGeometry(12, 124, 496, 150);
    BotonGrabar = new QPushButton("Grabar Nota", this);
    BotonGrabar->setObjectName("BotonGrabar");
    BotonGrabar->setGeometry(12, 286, 140, 30);
    BotonBorrar = new QPushButton("Borrar Nota", this);
    BotonBorrar->setObjectName("BotonBorrar");
    BotonBorrar->setGeometry(164, 286, 140, 30);
    BotonBorrar->setEnabled(nota.IdEvento != 0);
    Empresa->Entrada->SetValor(nota.Empresa);
    Titulo->SetValor(nota.Titulo);
    Descripcion->setPlainText(nota.Descripcion);
    connect(BotonGrabar, &QPushButton::clicked, this, [this] { GrabarNota(); });
    connect(BotonBorrar, &QPushButton::clicked, this, [this] { BorrarNota(); });
}

void TF276B::GrabarNota() {
    const QString titulo = Titulo->Text().trimmed();
    if (titulo.isEmpty()) {
        platform::dialogos().aviso(QString::fromUtf8("Deberá indicar el título de la nota"), {});
        Titulo->Foco();
        return;
    }
    // The company still being typed is looked up first: one just refused
    // (unknown) keeps the note open, its field emptied.
    Empresa->Entrada->EjecutarSalida();
    if (std::exchange(empresaRechazada_, false))
        return;
    nota_.Empresa = Empresa->Entrada->Valor().toInt();
    nota_.Titulo = titulo;
    nota_.Descripcion = Descripcion->toPlainText();
    nota_.Accion = 1;
    accept();
}

void TF276B::BorrarNota() {
    if (!platform::dialogos().confirmar("Confirma Eliminar la nota Seleccionada", {}, false))
        return;
    nota_.Accion = 2;
    accept();
}

// --- Agenda ------------------------------------------------------------------------------

std::function<void(TF276&)>& TF276::Impresion() {
    static std::function<void(TF276&)> f;
    return f;
}

TEntrada* TF276::Filtro(const char* nombre, const QString& titulo, int x) {
    auto* e = new TEntrada(this);
    e->setObjectName(QLatin1String(nombre));
    e->SetTitulo(titulo);
    e->SetTipoEntrada(TTipoEntrada::TeCheck);
    e->SetTituloEsp(110);
    e->move(x, 50);
    // Queued: the field takes the new state before the load reads it.
    connect(
        e->CheckBox(), &QCheckBox::toggled, this,
        [this] {
            if (PrimerPaso)
                CargarAgenda();
        },
        Qt::QueuedConnection);
    return e;
}

TF276::TF276(QWidget* parent) : QWidget(parent) {
    setObjectName("F276");
    setWindowTitle("Agenda");
    resize(sizeHint());
    Barra1 = new TBarra(1, this);
    Barra1->Logica().Fichero = 1;
    Barra1->Logica().NoInicializar = true;
    Barra1->hide();
    VisualizarIRPF = Filtro("VisualizarIRPF", "Modelos I.R.P.F.", 12);
    VisualizarIVA = Filtro("VisualizarIVA", "Modelos I.V.A.", 162);
    VisualizarOtros = Filtro("VisualizarOtros", "Otros modelos", 312);
    VisualizarCitas = Filtro("VisualizarCitas", "Notas Personales", 462);
    EmpresaSeleccion = CampoEmpresa(this, "EmpresaSeleccion", 60);
    EmpresaSeleccion->SetAnchuras(50, 180); // the name within the window
    EmpresaSeleccion->move(620, 50);
    EmpresaSeleccion->Entrada->Logica().OnSalidaconCambio = [this](QObject*) {
        EmpresaSeleccionSalidaconCambio();
    };
    BotonImprimir = new QToolButton(this);
    BotonImprimir->setObjectName("BotonImprimir");
    BotonImprimir->setText(QString::fromUtf8("Impresión de agenda"));
    BotonImprimir->setToolTip(QString::fromUtf8("Impresión de agenda"));
    BotonImprimir->move(820, 10);
    connect(BotonImprimir, &QToolButton::clicked, this, [this] { BotonImprimirClick(); });

    Calendario = new QCalendarWidget(this);
    Calendario->setObjectName("Calendario");
    Calendario->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    Calendario->setFirstDayOfWeek(Qt::Monday);
    Calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendario->setGeometry(12, 90, 300, 230);
    Vistas = new QTabBar(this);
    Vistas->setObjectName("Vistas");
    for (const char* t : {"Varias semanas", "Día", "Año", "Rejilla horaria"})
        Vistas->addTab(QString::fromUtf8(t));
    Vistas->setGeometry(324, 82, 420, 26);
    BotonVolver = new QToolButton(this);
    BotonVolver->setObjectName("BotonVolver");
    BotonVolver->setText("Volver a vista mensual");
    BotonVolver->setToolTip("Volver a vista mensual");
    BotonVolver->move(760, 82);
    BotonVolver->hide();
    connect(BotonVolver, &QToolButton::clicked, this, [this] { BotonVolverClick(); });
    Paginas = new QStackedWidget(this);
    Paginas->setObjectName("Paginas");
    Paginas->setGeometry(324, 108, 640, 482);
    Eventos = new QTreeWidget;
    Eventos->setObjectName("Eventos");
    Eventos->setColumnCount(3);
    Eventos->setHeaderLabels({"Fecha", "Hora", "Evento"});
    Eventos->setRootIsDecorated(false);
    Eventos->header()->resizeSection(0, 150);
    Eventos->header()->resizeSection(1, 50);
    VistaDia = new QTreeWidget;
    VistaDia->setObjectName("VistaDia");
    VistaDia->setColumnCount(2);
    VistaDia->setHeaderLabels({"Hora", "Evento"});
    VistaDia->header()->resizeSection(0, 90);
    VistaDia->setExpandsOnDoubleClick(false);
    VistaAno = Rejilla("VistaAno", nullptr);
    QFont pequena = VistaAno->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.75);
    VistaAno->setFont(pequena);
    VistaAno->setTextElideMode(Qt::ElideNone);
    VistaAno->setWordWrap(false);
    VistaHoras = Rejilla("VistaHoras", nullptr);
    for (QWidget* p : {static_cast<QWidget*>(Eventos), static_cast<QWidget*>(VistaDia),
                       static_cast<QWidget*>(VistaAno), static_cast<QWidget*>(VistaHoras)}) {
        Paginas->addWidget(p);
    }
    qApp->installEventFilter(this);
    connect(Vistas, &QTabBar::currentChanged, this, [this] { CalendarioViewTypeChanged(); });
    connect(VistaDia, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* it, int) {
        if (it->parent())
            AbrirEvento(it->data(0, Qt::UserRole).toInt());
        else
            AbrirDia(it->data(0, kRolFecha).toInt());
    });
    for (QTableWidget* t : {VistaAno, VistaHoras})
        connect(t, &QTableWidget::itemActivated, this, [this](QTableWidgetItem* it) {
            QList<int> ids;
            for (const QVariant& v : it->data(kRolEventos).toList())
                ids << v.toInt();
            AbrirHueco(it->data(kRolFecha).toInt(), ids);
        });
    connect(Calendario, &QCalendarWidget::selectionChanged, this, [this] {
        if (Vista() == kVistaDia)
            DiaSeleccionado = Entero(Calendario->selectedDate());
        Mostrar();
    });
    connect(Calendario, &QCalendarWidget::activated, this, [this](const QDate& d) { AbrirDia(Entero(d)); });
    connect(Eventos, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* it, int) { AbrirEvento(it->data(0, Qt::UserRole).toInt()); });
    MostrarNota = [](TF276B& d) { return d.exec(); };
}

TF276::~TF276() = default;

TF276::TVista TF276::Vista() const { return TVista(Vistas->currentIndex()); }

int TF276::PrimerDia() const {
    const QDate d = Calendario->selectedDate();
    switch (Vista()) {
    case kVistaDia: return Entero(d);
    case kVistaAno: return d.year() * 10000 + 101;
    default: return Entero(Lunes(d));
    }
}

int TF276::UltimoDia() const {
    const QDate d = Calendario->selectedDate();
    switch (Vista()) {
    case kVistaDia: return Entero(d);
    case kVistaAno: return d.year() * 10000 + 1231;
    case kVistaHoras: return Entero(Lunes(d).addDays(6));
    default: return Entero(Lunes(d).addDays(27));
    }
}

std::pair<int, int> TF276::HorasVisibles() const {
    const int desde = PrimerDia(), hasta = UltimoDia();
    for (const TEventoAgenda& e : eventos_)
        if (e.Fecha >= desde && e.Fecha <= hasta && e.Minuto > 1200)
            return {0, 24};
    return {9, 20};
}

void TF276::CalendarioViewTypeChanged() {
    const bool dia = Vista() == kVistaDia;
    BotonVolver->setVisible(dia);
    DiaSeleccionado = dia ? Entero(Calendario->selectedDate()) : 0;
    Paginas->setCurrentIndex(Vista());
    Mostrar();
}

void TF276::BotonVolverClick() {
    const QDate d = DiaSeleccionado ? Fecha(DiaSeleccionado) : QDate::currentDate();
    Calendario->setSelectedDate(Lunes(d));
    Vistas->setCurrentIndex(kVistaSemanas);
}

// The views' own keys, seen before the window's bar takes Enter and the
// page keys for its fields and records: PageUp and PageDown move the view
// by its span, Enter opens the slot or event chosen.
bool TF276::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !o->isWidgetType())
        return QWidget::eventFilter(o, e);
    auto* vista = qobject_cast<QAbstractItemView*>(Paginas->currentWidget());
    auto* w = static_cast<QWidget*>(o);
    if (!vista || (w != vista && !vista->isAncestorOf(w)))
        return QWidget::eventFilter(o, e);
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_PageUp || k == Qt::Key_PageDown) {
        const int paso = k == Qt::Key_PageUp ? -1 : 1;
        const QDate d = Calendario->selectedDate();
        switch (Vista()) {
        case kVistaDia: Calendario->setSelectedDate(d.addDays(paso)); break;
        case kVistaAno: Calendario->setSelectedDate(d.addYears(paso)); break;
        default: Calendario->setSelectedDate(d.addDays(7 * paso)); break;
        }
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (vista->currentIndex().isValid())
            emit vista->activated(vista->currentIndex());
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void TF276::AbrirHueco(int fecha, const QList<int>& ids) {
    if (!fecha)
        return;
    if (ids.size() == 1 && Vista() != kVistaAno) {
        AbrirEvento(ids.first());
        return;
    }
    if (ids.isEmpty()) {
        AbrirDia(fecha);
        return;
    }
    Calendario->setSelectedDate(Fecha(fecha));
    Vistas->setCurrentIndex(kVistaDia);
}

void TF276::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (PrimerPaso)
        return;
    MostrarVentana(this);
    Calendario->setSelectedDate(Hoy);
    for (TEntrada* f : {VisualizarIRPF, VisualizarIVA, VisualizarOtros, VisualizarCitas})
        f->SetValor("*");
    if (TAplicacion* a = ObtenerAplicacion(); a && a->EmpresaActual)
        EmpresaSeleccion->Entrada->SetValor(a->EmpresaActual);
    PrimerPaso = true;
    CargarAgenda();
}

void TF276::closeEvent(QCloseEvent* e) {
    if (!CerrarVentana(this))
        e->ignore();
}

void TF276::EmpresaSeleccionSalidaconCambio() {
    // An unknown company was refused and emptied by its lookup: the agenda
    // then shows every company.
    CargarAgenda();
}

void TF276::CargarAgenda() {
    TFiltrosAgenda f;
    f.IRPF = VisualizarIRPF->Valor().toString() == "*";
    f.IVA = VisualizarIVA->Valor().toString() == "*";
    f.Otros = VisualizarOtros->Valor().toString() == "*";
    f.Citas = VisualizarCitas->Valor().toString() == "*";
    f.Empresa = EmpresaSeleccion->Entrada->Valor().toInt();
    eventos_.clear();
    if (f.IRPF || f.IVA || f.Otros || f.Citas) {
        platform::dialogos().abrirMensajeProceso("Cargardo Datos...", true);
        try {
            eventos_ = ::CargarAgenda(f, Hoy,
                                    [](const QString& t) { return platform::dialogos().actualizarMensajeProceso(t); });
        } catch (const TErrorDatos& e) {
            platform::dialogos().cerrarMensajeProceso();
            platform::dialogos().aviso("No se puede leer la agenda", QString::fromUtf8(e.what()));
            Mostrar();
            return;
        }
        platform::dialogos().cerrarMensajeProceso();
    }
    Mostrar();
}

namespace {

// The events of the days from `desde` to `hasta` by day and minute.
QList<const TEventoAgenda*> EventosEntre(const QList<TEventoAgenda>& eventos, int desde, int hasta) {
    QList<const TEventoAgenda*> vista;
    for (const TEventoAgenda& e : eventos)
        if (e.Fecha >= desde && e.Fecha <= hasta)
            vista << &e;
    std::stable_sort(vista.begin(), vista.end(), [](const TEventoAgenda* a, const TEventoAgenda* b) {
        return a->Fecha != b->Fecha ? a->Fecha < b->Fecha : a->Minuto < b->Minuto;
    });
    return vista;
}

QString Pista(const TEventoAgenda& e) { return e.Mensaje.trimmed().isEmpty() ? e.Titulo : e.Mensaje; }

// A list row of an event: its time in column `hora`, its caption in the
// next, its ID and the colour of its category.
void FilaEvento(QTreeWidgetItem* it, const TEventoAgenda& e, int hora) {
    it->setText(hora, Hora(e.Minuto));
    it->setText(hora + 1, e.Titulo);
    it->setToolTip(hora + 1, Pista(e));
    it->setData(0, Qt::UserRole, e.ID);
    for (int c = 0; c <= hora + 1; ++c)
        it->setBackground(c, Color(e.Color));
}

// A grid cell of the day `fecha` holding `ev` (the first one's colour).
QTableWidgetItem* Celda(int fecha, const QString& texto, const QList<const TEventoAgenda*>& ev) {
    auto* it = new QTableWidgetItem(texto);
    it->setData(kRolFecha, fecha);
    it->setData(kRolEventos, Ids(ev));
    QStringList pistas;
    for (const TEventoAgenda* e : ev)
        pistas << Pista(*e);
    if (!ev.isEmpty()) {
        it->setBackground(Color(ev.first()->Color));
        it->setToolTip(pistas.join("\n"));
    }
    return it;
}

} // namespace

void TF276::Mostrar() {
    Eventos->clear();
    Calendario->setDateTextFormat(QDate(), QTextCharFormat());
    for (const TEventoAgenda& e : eventos_) {
        QTextCharFormat marca;
        marca.setFontWeight(QFont::Bold);
        marca.setBackground(Color(e.Color));
        Calendario->setDateTextFormat(Fecha(e.Fecha), marca);
    }
    const QDate lunes = Lunes(Calendario->selectedDate());
    for (const TEventoAgenda* e : EventosEntre(eventos_, Entero(lunes), Entero(lunes.addDays(27)))) {
        auto* it = new QTreeWidgetItem(Eventos);
        it->setText(0, NombreDiaSemana(DiaSemana(e->Fecha)) + " " + FechaaTexto(e->Fecha));
        FilaEvento(it, *e, 1);
    }
    switch (Vista()) {
    case kVistaDia: MostrarDia(); break;
    case kVistaAno: MostrarAno(); break;
    case kVistaHoras: MostrarHoras(); break;
    default: break;
    }
}

void TF276::MostrarDia() {
    VistaDia->clear();
    const int fecha = Entero(Calendario->selectedDate());
    VistaDia->headerItem()->setText(1, NombreDiaSemana(DiaSemana(fecha)) + " " + FechaaTexto(fecha));
    const auto ev = EventosEntre(eventos_, fecha, fecha);
    const auto [desde, hasta] = HorasVisibles();
    QTreeWidgetItem* primera = nullptr;
    for (int h = desde; h < hasta; ++h) {
        auto* hora = new QTreeWidgetItem(VistaDia);
        hora->setText(0, Hora(h * 60));
        hora->setData(0, kRolFecha, fecha);
        for (const TEventoAgenda* e : ev) {
            if (e->Minuto / 60 != h)
                continue;
            FilaEvento(new QTreeWidgetItem(hora), *e, 0);
        }
        if (!primera)
            primera = hora;
    }
    VistaDia->expandAll();
    VistaDia->setCurrentItem(primera);
}

void TF276::MostrarAno() {
    VistaAno->clear();
    const int ano = Calendario->selectedDate().year();
    VistaAno->setRowCount(12);
    VistaAno->setColumnCount(37);
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    QStringList meses, dias;
    for (int m = 1; m <= 12; ++m)
        meses << es.standaloneMonthName(m);
    for (int c = 0; c < 37; ++c)
        dias << es.dayName(c % 7 + 1, QLocale::NarrowFormat).toUpper();
    VistaAno->setVerticalHeaderLabels(meses);
    VistaAno->setHorizontalHeaderLabels(dias);
    const auto ev = EventosEntre(eventos_, ano * 10000 + 101, ano * 10000 + 1231);
    for (int m = 1; m <= 12; ++m) {
        const QDate primero(ano, m, 1);
        for (int d = 1; d <= primero.daysInMonth(); ++d) {
            const int fecha = ano * 10000 + m * 100 + d;
            QList<const TEventoAgenda*> delDia;
            for (const TEventoAgenda* e : ev)
                if (e->Fecha == fecha)
                    delDia << e;
            QTableWidgetItem* it = Celda(fecha, QString::number(d), delDia);
            it->setTextAlignment(Qt::AlignCenter);
            VistaAno->setItem(m - 1, primero.dayOfWeek() - 1 + d - 1, it);
        }
    }
    // The whole year at a glance: the 37 day columns share the width.
    VistaAno->horizontalHeader()->setMinimumSectionSize(10);
    VistaAno->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    VistaAno->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    const QDate s = Calendario->selectedDate();
    VistaAno->setCurrentCell(s.month() - 1, QDate(ano, s.month(), 1).dayOfWeek() - 2 + s.day());
}

void TF276::MostrarHoras() {
    VistaHoras->clear();
    const QDate lunes = Lunes(Calendario->selectedDate());
    const auto [desde, hasta] = HorasVisibles();
    VistaHoras->setRowCount(7);
    VistaHoras->setColumnCount(hasta - desde);
    QStringList horas, dias;
    for (int h = desde; h < hasta; ++h)
        horas << Hora(h * 60);
    for (int d = 0; d < 7; ++d)
        dias << NombreDiaSemana(d + 1) + " " + lunes.addDays(d).toString("dd/MM");
    VistaHoras->setHorizontalHeaderLabels(horas);
    VistaHoras->setVerticalHeaderLabels(dias);
    const auto ev = EventosEntre(eventos_, Entero(lunes), Entero(lunes.addDays(6)));
    for (int d = 0; d < 7; ++d) {
        const int fecha = Entero(lunes.addDays(d));
        for (int h = desde; h < hasta; ++h) {
            QList<const TEventoAgenda*> enHora;
            QStringList titulos;
            for (const TEventoAgenda* e : ev)
                if (e->Fecha == fecha && e->Minuto / 60 == h) {
                    enHora << e;
                    titulos << Hora(e->Minuto) + " " + e->Titulo;
                }
            VistaHoras->setItem(d, h - desde, Celda(fecha, titulos.join("\n"), enHora));
        }
    }
    VistaHoras->horizontalHeader()->setDefaultSectionSize(120);
    VistaHoras->resizeRowsToContents();
    VistaHoras->setCurrentCell(Calendario->selectedDate().dayOfWeek() - 1, 0);
}

void TF276::AbrirDia(int fecha) {
    Nota = RNota{};
    Nota.Fecha = fecha;
    Nota.Empresa = EmpresaSeleccion->Entrada->Valor().toInt();
    if (!PreguntarNota())
        return;
    if (Nota.Accion != 1)
        return;
    try {
        TEventoAgenda e = ::AnadirNota(Nota, MinutoNuevaNota(eventos_, fecha));
        e.ID = eventos_.isEmpty() ? 1 : eventos_.last().ID + 1;
        // Shown only when the agenda's company filter lets it in, as the
        // next load would.
        if (DelFiltroDeEmpresa(e))
            eventos_ << e;
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso("No se puede grabar la nota", QString::fromUtf8(e.what()));
    }
    Mostrar();
}

void TF276::AbrirEvento(int id) {
    auto it = std::find_if(eventos_.begin(), eventos_.end(), [id](const TEventoAgenda& e) { return e.ID == id; });
    if (it == eventos_.end())
        return;
    Nota = RNota{};
    Nota.IdEvento = id;
    Nota.CodigoFichero144 = it->Nota;
    Nota.TipoEvento = it->Tipo;
    Nota.Empresa = it->Empresa;
    Nota.Fecha = it->Fecha;
    if (it->NoEditable)
        return; // a due date of the calendar opens nothing
    Nota.Titulo = it->Titulo;
    Nota.Descripcion = it->Mensaje;
    // The save writes over the note only while it is still the one shown.
    Nota.Leida = TNotaGuardada{it->Titulo, it->Empresa, it->Mensaje};
    const int indice = int(it - eventos_.begin());
    if (!PreguntarNota())
        return;
    it = eventos_.begin() + indice;
    try {
        if (Nota.Accion == 1) {
            if (!GrabarNotaLeida(*it) || !DelFiltroDeEmpresa(*it))
                eventos_.erase(it);
        } else if (Nota.Accion == 2) {
            ::BorrarNota(Nota);
            eventos_.erase(it);
        }
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso("No se puede grabar la nota", QString::fromUtf8(e.what()));
    }
    Mostrar();
}

bool TF276::DelFiltroDeEmpresa(const TEventoAgenda& e) const {
    const int filtro = EmpresaSeleccion->Entrada->Valor().toInt();
    return filtro == 0 || e.Empresa == filtro;
}

bool TF276::GrabarNotaLeida(TEventoAgenda& e) {
    for (;;) {
        switch (::ModificarNota(Nota)) {
        case TGrabacionNota::Grabada:
            e.Titulo = Nota.Titulo;
            e.Mensaje = Nota.Descripcion;
            e.Empresa = Nota.Empresa;
            return true;
        case TGrabacionNota::Borrada:
            platform::dialogos().aviso(
                QString::fromUtf8("La nota ha sido borrada desde otra ventana o puesto"),
                QString::fromUtf8("No se ha grabado"));
            return false;
        case TGrabacionNota::Cambiada:
            break;
        }
        // Asked with the save's transaction ended.
        switch (PreguntarCambioAjeno(kRegistroCambiado, kSobrescribirRegistro, kReleerRegistro)) {
        case TCambioAjeno::Sobrescribir:
            // Over the note as it stands now; a further change asks again.
            Nota.Leida = LeerNota(Nota.CodigoFichero144);
            if (!Nota.Leida)
                Nota.Leida = TNotaGuardada{};
            continue;
        case TCambioAjeno::Releer:
            if (const std::optional<TNotaGuardada> n = LeerNota(Nota.CodigoFichero144)) {
                e.Titulo = n->Titulo;
                e.Mensaje = n->Descripcion;
                e.Empresa = n->Empresa;
                return true;
            }
            return false;
        case TCambioAjeno::Ninguno:
            return true;
        }
    }
}

bool TF276::PreguntarNota() {
    // The note dialog lives on the heap: should the agenda close while it is
    // open, the agenda frees it once and nothing more is done here.
    QPointer<TF276> viva = this;
    TDialogoModal<TF276B> d(Nota, this);
    MostrarNota(*d);
    return viva && d;
}

void TF276::BotonImprimirClick() {
    EmpresaImpresion = EmpresaSeleccion->Entrada->Valor().toInt();
    FecIniImpresion = PrimerDia();
    FecFinImpresion = UltimoDia();
    TipoImpresion = 0;
    if (Impresion())
        Impresion()(*this);
}
