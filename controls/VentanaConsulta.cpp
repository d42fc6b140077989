#include "controls/VentanaConsulta.h"
#include "controls/DialogoModal.h"

#include "controls/VentanasBusqueda.h"
#include "platform/Dialogos.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

std::function<void(TVentanaConsulta&)> TFormularioConsulta::Guion;

namespace {
QToolButton* BotonImagen(QWidget* padre, const QString& texto, const QString& ayuda) {
    auto* b = new QToolButton(padre);
    b->setText(texto);
    b->setToolTip(ayuda);
    b->setFixedSize(28, 28);
    return b;
}
} // namespace

TVentanaConsulta::TVentanaConsulta(TLogicaConsulta& logica, QWidget* parent)
    : QDialog(parent), logica_(logica) {
    setObjectName("VentanaConsulta");
    setWindowTitle(QStringLiteral("Localización de registros"));
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    TableroBusqueda = new QFrame(this);
    TableroBusqueda->setFixedHeight(32);
    auto* tira = new QHBoxLayout(TableroBusqueda);
    tira->setContentsMargins(2, 2, 2, 2);
    ImagenFiltrar = BotonImagen(TableroBusqueda, QStringLiteral("F"), QStringLiteral("Filtrado de datos (F12)"));
    ImagenRestaurar = BotonImagen(TableroBusqueda, QStringLiteral("X"),
                                  QStringLiteral("Eliminar Filtrado de Datos (Supr)"));
    ImagenInsertar = BotonImagen(TableroBusqueda, QStringLiteral("+"),
                                 QStringLiteral("Insertar Nuevo Registro (Ins)"));
    tira->addWidget(ImagenFiltrar);
    tira->addWidget(ImagenRestaurar);
    tira->addWidget(ImagenInsertar);
    Vacio = new QLabel(TableroBusqueda);
    Vacio->setObjectName("Vacio");
    Vacio->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    tira->addWidget(Vacio);
    tira->addStretch();
    caja->addWidget(TableroBusqueda);
    TablaDatos = new QTableView(this);
    TablaDatos->setObjectName("TablaDatos");
    modelo_ = new TModeloConsulta(logica_, this);
    TablaDatos->setModel(modelo_);
    TablaDatos->setSelectionBehavior(QAbstractItemView::SelectRows);
    TablaDatos->setSelectionMode(QAbstractItemView::SingleSelection);
    TablaDatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TablaDatos->verticalHeader()->hide();
    TablaDatos->verticalHeader()->setDefaultSectionSize(19);
    QFont negrita = TablaDatos->font();
    negrita.setBold(true);
    TablaDatos->setFont(negrita);
    TablaDatos->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { color: navy; font-weight: bold; }"));
    TablaDatos->installEventFilter(this);
    connect(TablaDatos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { logica_.PonerFilaActual(i.row()); });
    caja->addWidget(TablaDatos);
    Timer1 = new QTimer(this);
    Timer1->setInterval(int(TLogicaConsulta::kPausaBusquedaMs));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { logica_.BorrarBusqueda(); });
    connect(TablaDatos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        logica_.Ordenar(c);
        Refrescar();
    });
    connect(TablaDatos, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (logica_.Aceptar(i.row()))
            accept();
    });
    connect(ImagenFiltrar, &QToolButton::clicked, this, [this] { filtrar(); });
    connect(ImagenRestaurar, &QToolButton::clicked, this, [this] {
        logica_.QuitarFiltro();
        Refrescar();
    });
    connect(ImagenInsertar, &QToolButton::clicked, this, [this] {
        AccederaFicha = true;
        reject();
    });
    Refrescar();
    resize(std::max(logica_.AnchuraVentana(), anchoColumnas_ + 40), 473);
    // The keys typed at once (search letters, Enter) go to the list.
    TablaDatos->setFocus();
}

void TVentanaConsulta::Refrescar() {
    modelo_->Refrescar();
    // A column is never narrower than its title (bold, with the sort mark);
    // one without title keeps the width its list gives.
    QFont negrita = TablaDatos->horizontalHeader()->font();
    negrita.setBold(true);
    const QFontMetrics medida(negrita);
    anchoColumnas_ = 0;
    for (int c = 0; c < logica_.Columnas().size(); ++c) {
        const TColumnaConsulta& col = logica_.Columnas()[c];
        TablaDatos->setColumnHidden(c, col.Oculta);
        if (col.Oculta)
            continue;
        const QString titulo = modelo_->headerData(c, Qt::Horizontal).toString();
        const int ancho =
            titulo.isEmpty() ? col.Anchura : std::max(col.Anchura, medida.horizontalAdvance(titulo) + 24);
        TablaDatos->setColumnWidth(c, ancho);
        anchoColumnas_ += ancho;
    }
    TablaDatos->horizontalHeader()->setSortIndicatorShown(true);
    TablaDatos->horizontalHeader()->setSortIndicator(logica_.ColumnaOrden(),
                                                     logica_.Descendente ? Qt::DescendingOrder
                                                                         : Qt::AscendingOrder);
    ImagenRestaurar->setVisible(logica_.NumeroFiltros() > 0);
    Vacio->setText(logica_.NumeroFiltros() > 0 ? QStringLiteral("Ningún registro cumple el filtro")
                                               : QStringLiteral("No hay registros"));
    Vacio->setVisible(logica_.NumeroFilas() == 0);
    mostrarActual();
}

void TVentanaConsulta::mostrarActual() {
    if (logica_.FilaActual() < 0)
        return;
    int columna = logica_.ColumnaOrden();
    TablaDatos->setCurrentIndex(modelo_->index(logica_.FilaActual(), columna));
    TablaDatos->selectRow(logica_.FilaActual());
}

void TVentanaConsulta::filtrar() {
    TFormularioBusqueda2 f;
    if (!f.Execute() || f.Busqueda.trimmed().isEmpty())
        return;
    logica_.AnadirFiltro(f.Busqueda, f.SoloColumna);
    Refrescar();
}

bool TVentanaConsulta::Tecla(int key, const QString& texto) {
    const int fila = logica_.FilaActual();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (logica_.Aceptar(fila))
            accept();
        return true;
    case Qt::Key_Escape:
        reject(); // nothing chosen: the caller's code stays
        return true;
    case Qt::Key_Left:
        logica_.OrdenarAnterior();
        Refrescar();
        return true;
    case Qt::Key_Right:
        logica_.OrdenarSiguiente();
        Refrescar();
        return true;
    case Qt::Key_F12:
        filtrar();
        return true;
    case Qt::Key_Delete:
        logica_.QuitarFiltro();
        Refrescar();
        return true;
    case Qt::Key_Insert:
        AccederaFicha = true;
        reject();
        return true;
    default:
        break;
    }
    if (texto.size() == 1 && texto[0].isPrint()) {
        Timer1->stop();
        if (logica_.Tecla(texto[0])) {
            mostrarActual();
            Timer1->start();
            return true;
        }
    }
    return false;
}

bool TVentanaConsulta::eventFilter(QObject* o, QEvent* e) {
    if (o == TablaDatos && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (Tecla(k->key(), k->text()))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

bool TFormularioConsulta::Execute(QWidget* parent) {
    const QVariant entrada = Logica.CodigoLeido;
    QString error;
    if (!Logica.Abrir(&error)) {
        platform::dialogos().aviso(QStringLiteral("No se puede abrir la consulta"), error);
        return false;
    }
    Logica.CodigoLeido = entrada;
    // On the heap: should the field's window go while the lookup is open,
    // the lookup goes with it, once, and counts as cancelled.
    TDialogoModal<TVentanaConsulta> v(Logica, parent);
    if (!Cabecera.isEmpty())
        v->setWindowTitle(Cabecera);
    v->TableroBusqueda->setVisible(!SinBusqueda);
    v->ImagenInsertar->setVisible(FichaAcceso != 0);
    const TAlturaConsulta a = CalcularAlturaConsulta(TipoBD, Logica.NumeroFilas(), AlturaGrid,
                                                     v->screen() ? v->screen()->size().height() : 800);
    v->resize(v->width() - a.Estrechar, a.Altura);
    v->TablaDatos->setVerticalScrollBarPolicy(a.BarraVertical ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
    int r;
    if (Guion) {
        Guion(*v);
        r = v ? v->result() : int(QDialog::Rejected);
    } else {
        r = v.exec();
    }
    AccesoaFicha = v && v->AccederaFicha;
    if (!Logica.Aceptado())
        Logica.CodigoLeido = entrada;
    Logica.Columna = Logica.ColumnaOrden() + 1;
    return r == QDialog::Accepted;
}
