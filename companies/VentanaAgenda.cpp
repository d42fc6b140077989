#include "companies/VentanaAgenda.h"

#include "app/Aplicacion.h"
#include "bar/BarraQt.h"
#include "bar/FormasDatosQt.h"
#include "common/Fechas.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QTreeWidget>

namespace {

int Entero(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }
QDate Fecha(int f) { return QDate(f / 10000, f / 100 % 100, f % 100); }
QColor Color(int bgr) { return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff); }
QString Hora(int minuto) { return QString("%1:%2").arg(minuto / 60, 2, 10, QChar('0')).arg(minuto % 60, 2, 10, QChar('0')); }

} // namespace

// --- Note dialog -----------------------------------------------------------------------

TF276B::TF276B(RNota& nota, QWidget* parent) : QDialog(parent), nota_(nota) {
    setObjectName("F276B");
    setWindowTitle("Nota");
    resize(520, 330);
    EtiFecha = new QLabel("FECHA: " + FechaaTexto(nota.Fecha), this);
    EtiFecha->setObjectName("EtiFecha");
    EtiFecha->move(12, 10);
    Empresa = new TEntrada(this);
    Empresa->setObjectName("Empresa");
    Empresa->SetTitulo("Empresa");
    Empresa->SetTipo(TEntradaTipo::Entero);
    Empresa->SetLongitudEdit(5);
    Empresa->SetTituloEsp(70);
    Empresa->move(12, 40);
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
    Empresa->SetValor(nota.Empresa);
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
    nota_.Empresa = Empresa->Valor().toInt();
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
        e->CheckBox, &QCheckBox::toggled, this,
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
    EmpresaSeleccion = new TEntrada(this);
    EmpresaSeleccion->setObjectName("EmpresaSeleccion");
    EmpresaSeleccion->SetTitulo("Empresa");
    EmpresaSeleccion->SetTipo(TEntradaTipo::Entero);
    EmpresaSeleccion->SetLongitudEdit(5);
    EmpresaSeleccion->SetTituloEsp(60);
    EmpresaSeleccion->move(620, 50);
    EmpresaSeleccion->Logica().OnSalidaconCambio = [this](QObject*) { EmpresaSeleccionSalidaconCambio(); };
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
    Eventos = new QTreeWidget(this);
    Eventos->setObjectName("Eventos");
    Eventos->setColumnCount(3);
    Eventos->setHeaderLabels({"Fecha", "Hora", "Evento"});
    Eventos->setRootIsDecorated(false);
    Eventos->setGeometry(324, 90, 640, 500);
    Eventos->header()->resizeSection(0, 150);
    Eventos->header()->resizeSection(1, 50);
    connect(Calendario, &QCalendarWidget::selectionChanged, this, [this] { Mostrar(); });
    connect(Calendario, &QCalendarWidget::activated, this, [this](const QDate& d) { AbrirDia(Entero(d)); });
    connect(Eventos, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* it, int) { AbrirEvento(it->data(0, Qt::UserRole).toInt()); });
    MostrarNota = [](TF276B& d) { return d.exec(); };
}

TF276::~TF276() = default;

int TF276::PrimerDia() const {
    const QDate d = Calendario->selectedDate();
    return Entero(d.addDays(1 - d.dayOfWeek()));
}

int TF276::UltimoDia() const { return Entero(Fecha(PrimerDia()).addDays(27)); }

void TF276::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (PrimerPaso)
        return;
    MostrarVentana(this);
    Calendario->setSelectedDate(Hoy);
    for (TEntrada* f : {VisualizarIRPF, VisualizarIVA, VisualizarOtros, VisualizarCitas})
        f->SetValor("*");
    if (TAplicacion* a = ObtenerAplicacion(); a && a->EmpresaActual)
        EmpresaSeleccion->SetValor(a->EmpresaActual);
    PrimerPaso = true;
    CargarAgenda();
}

void TF276::closeEvent(QCloseEvent* e) {
    if (!CerrarVentana(this))
        e->ignore();
}

void TF276::EmpresaSeleccionSalidaconCambio() {
    const int cod = EmpresaSeleccion->Valor().toInt();
    if (cod != 0 && !BuscarClave1(1, cod)) {
        platform::dialogos().aviso("Empresa inexistente", {});
        EmpresaSeleccion->SetValor(0);
        EmpresaSeleccion->Foco();
        return;
    }
    CargarAgenda();
}

void TF276::CargarAgenda() {
    TFiltrosAgenda f;
    f.IRPF = VisualizarIRPF->Valor().toString() == "*";
    f.IVA = VisualizarIVA->Valor().toString() == "*";
    f.Otros = VisualizarOtros->Valor().toString() == "*";
    f.Citas = VisualizarCitas->Valor().toString() == "*";
    f.Empresa = EmpresaSeleccion->Valor().toInt();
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

void TF276::Mostrar() {
    Eventos->clear();
    Calendario->setDateTextFormat(QDate(), QTextCharFormat());
    const int desde = PrimerDia(), hasta = UltimoDia();
    QList<const TEventoAgenda*> vista;
    for (const TEventoAgenda& e : eventos_) {
        QTextCharFormat marca;
        marca.setFontWeight(QFont::Bold);
        marca.setBackground(Color(e.Color));
        Calendario->setDateTextFormat(Fecha(e.Fecha), marca);
        if (e.Fecha >= desde && e.Fecha <= hasta)
            vista << &e;
    }
    std::stable_sort(vista.begin(), vista.end(), [](const TEventoAgenda* a, const TEventoAgenda* b) {
        return a->Fecha != b->Fecha ? a->Fecha < b->Fecha : a->Minuto < b->Minuto;
    });
    for (const TEventoAgenda* e : vista) {
        auto* it = new QTreeWidgetItem(Eventos);
        it->setText(0, NombreDiaSemana(DiaSemana(e->Fecha)) + " " + FechaaTexto(e->Fecha));
        it->setText(1, Hora(e->Minuto));
        it->setText(2, e->Titulo);
        it->setToolTip(2, e->Mensaje.trimmed().isEmpty() ? e->Titulo : e->Mensaje);
        it->setData(0, Qt::UserRole, e->ID);
        for (int c = 0; c < 3; ++c)
            it->setBackground(c, Color(e->Color));
    }
}

void TF276::AbrirDia(int fecha) {
    Nota = RNota{};
    Nota.Fecha = fecha;
    Nota.Empresa = EmpresaSeleccion->Valor().toInt();
    TF276B d(Nota, this);
    MostrarNota(d);
    if (Nota.Accion != 1)
        return;
    try {
        TEventoAgenda e = ::AnadirNota(Nota, MinutoNuevaNota(eventos_, fecha));
        e.ID = eventos_.isEmpty() ? 1 : eventos_.last().ID + 1;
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
    TF276B d(Nota, this);
    MostrarNota(d);
    try {
        if (Nota.Accion == 1) {
            ::ModificarNota(Nota);
            it->Titulo = Nota.Titulo;
            it->Mensaje = Nota.Descripcion;
            it->Empresa = Nota.Empresa;
        } else if (Nota.Accion == 2) {
            ::BorrarNota(Nota);
            eventos_.erase(it);
        }
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso("No se puede grabar la nota", QString::fromUtf8(e.what()));
    }
    Mostrar();
}

void TF276::BotonImprimirClick() {
    EmpresaImpresion = EmpresaSeleccion->Valor().toInt();
    FecIniImpresion = PrimerDia();
    FecFinImpresion = UltimoDia();
    TipoImpresion = 0;
    if (Impresion())
        Impresion()(*this);
}
