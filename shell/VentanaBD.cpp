#include "shell/VentanaBD.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

TVentanaBD::TVentanaBD(const QList<TBaseDatosPrograma>& bases, QWidget* parent) : QDialog(parent) {
    setObjectName("VentanaBD");
    const TAplicacion* a = ObtenerAplicacion();
    abierta_ = a ? a->FBDatos : QString();
    logica_ = std::make_unique<TLogicaBD>(bases, a ? a->FAplicacion : QString("QBXIMP"), a && a->NoVerNIF,
                                          a && a->NoVerPoblacion, a && a->NoVerProvincia);
    setWindowTitle(a && a->NumeroUsuario > 0
                       ? QString::fromUtf8("Selección de Empresa. Usuario %1").arg(a->NumeroUsuario)
                       : QString::fromUtf8("Selección de Empresa"));
    auto* l = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    Activas = new QRadioButton("Activas", this);
    NoActivas = new QRadioButton("No activas", this);
    ActivasNoActivas = new QRadioButton("Todas", this);
    Activas->setObjectName("Activas");
    NoActivas->setObjectName("NoActivas");
    ActivasNoActivas->setObjectName("ActivasNoActivas");
    filtros->addWidget(Activas);
    filtros->addWidget(NoActivas);
    filtros->addWidget(ActivasNoActivas);
    filtros->addStretch();
    auto* panelFiltros = new QWidget(this);
    panelFiltros->setObjectName("TableroLateral");
    panelFiltros->setLayout(filtros);
    panelFiltros->setVisible(logica_->PanelFiltros());
    l->addWidget(panelFiltros);
    tabla_ = new QTableWidget(this);
    tabla_->setObjectName("TablaBD");
    tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->verticalHeader()->hide();
    tabla_->installEventFilter(this);
    l->addWidget(tabla_);
    auto* ayuda = new QLabel(QString::fromUtf8("Intro o doble clic: abrir la empresa. Escriba para buscar."), this);
    ayuda->setStyleSheet("color: #606060;");
    l->addWidget(ayuda);
    int ancho = 30;
    const QList<TColumnaBD>& c = logica_->Columnas();
    tabla_->setColumnCount(int(c.size()));
    for (int i = 0; i < c.size(); ++i) {
        tabla_->setHorizontalHeaderItem(i, new QTableWidgetItem(c[i].titulo));
        tabla_->setColumnWidth(i, c[i].ancho);
        tabla_->setColumnHidden(i, !c[i].visible);
        ancho += c[i].visible ? c[i].ancho : 0;
    }
    auto filtro = [this](QRadioButton* r, TFiltroBD f) {
        connect(r, &QRadioButton::toggled, this, [this, f](bool v) {
            if (v) {
                logica_->PonerFiltro(f);
                llenar();
            }
        });
    };
    filtro(Activas, TFiltroBD::Activas);
    filtro(NoActivas, TFiltroBD::NoActivas);
    filtro(ActivasNoActivas, TFiltroBD::ActivasNoActivas);
    connect(tabla_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int i) {
        logica_->Ordenar(i);
        llenar();
    });
    connect(tabla_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!Elegida().isEmpty())
            accept();
    });
    Activas->setChecked(true);
    llenar();
    resize(ancho, 613);
}

void TVentanaBD::llenar() {
    const QList<TBaseDatosPrograma>& f = logica_->Filas();
    const QList<TColumnaBD>& c = logica_->Columnas();
    tabla_->setRowCount(int(f.size()));
    for (int r = 0; r < f.size(); ++r)
        for (int i = 0; i < c.size(); ++i)
            tabla_->setItem(r, i, new QTableWidgetItem(logica_->Texto(f[r], c[i].campo)));
    if (f.isEmpty())
        return;
    // The set open now is where the choice starts: Enter alone keeps it.
    int fila = 0;
    for (int r = 0; r < f.size(); ++r)
        if (!abierta_.isEmpty() && f[r].DAT == abierta_)
            fila = r;
    tabla_->selectRow(fila);
}

QString TVentanaBD::Elegida() const { return logica_->Codigo(tabla_->currentRow()); }

void TVentanaBD::Teclear(QChar c) {
    if (!reloj_.isValid())
        reloj_.start();
    const int fila = logica_->Teclear(c, reloj_.elapsed());
    if (fila >= 0)
        tabla_->selectRow(fila);
}

bool TVentanaBD::eventFilter(QObject* o, QEvent* e) {
    if (o == tabla_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (!Elegida().isEmpty())
                accept();
            return true;
        }
        if (k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown) {
            const int fila = logica_->DiezFilas(tabla_->currentRow(), k->key() == Qt::Key_PageDown);
            if (fila >= 0)
                tabla_->selectRow(fila);
            return true;
        }
        if ((k->modifiers() & Qt::ControlModifier) && (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right)) {
            if (k->key() == Qt::Key_Left)
                logica_->OrdenarAnterior();
            else
                logica_->OrdenarSiguiente();
            llenar();
            return true;
        }
        const QString t = k->text();
        if (t.size() == 1 && (t[0] == ' ' || t[0] == '.' || t[0].unicode() >= '0') && t[0].isPrint()) {
            Teclear(t[0]);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

bool TFormularioBD::Execute(QWidget* parent) {
    TVentanaBD v(Bases, parent);
    BDLeida.clear();
    if (v.exec() != QDialog::Accepted)
        return false;
    BDLeida = v.Elegida();
    return !BDLeida.isEmpty();
}

TVentanaContrasena::TVentanaContrasena(int tipo, QString esperada, const QString& textoEtiqueta, QWidget* parent)
    : QDialog(parent), tipo_(tipo), esperada_(std::move(esperada)) {
    setObjectName("VentanaContrasena");
    setWindowTitle(QString::fromUtf8("Contraseña"));
    auto* l = new QVBoxLayout(this);
    auto* texto = new QLabel(TextoContrasena(tipo, textoEtiqueta), this);
    texto->setObjectName("Texto");
    texto->setWordWrap(true);
    l->addWidget(texto);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QString::fromUtf8("Contraseña"), this));
    CampoContrasena = new QLineEdit(this);
    CampoContrasena->setObjectName("CampoContrasena");
    CampoContrasena->setEchoMode(QLineEdit::Password);
    fila->addWidget(CampoContrasena);
    l->addLayout(fila);
    auto* boton = new QPushButton("Acceder", this);
    boton->setObjectName("BotonAcceso");
    boton->setDefault(true);
    l->addWidget(boton, 0, Qt::AlignRight);
    connect(boton, &QPushButton::clicked, this, &TVentanaContrasena::Acceder);
    setFixedSize(302, 137);
}

void TVentanaContrasena::Acceder() {
    Tecleada = CampoContrasena->text();
    const TResultadoContrasena r = AccederContrasena(tipo_, esperada_, Tecleada);
    Valido = r.Valido;
    if (!r.Valido) {
        platform::dialogos().aviso(QString::fromUtf8("La contraseña es incorrecta"), r.Linea2);
        CampoContrasena->clear();
        CampoContrasena->setFocus();
    }
    if (r.Cerrar)
        done(r.Valido ? Accepted : Rejected);
}

bool TFormularioContrasena::Execute(QWidget* parent) {
    TVentanaContrasena v(Tipo, Contrasena, TextoEtiqueta, parent);
    Valido = false;
    const bool aceptada = v.exec() == QDialog::Accepted;
    Valido = v.Valido;
    if (Tipo == 3 && Valido)
        Contrasena = v.Tecleada;
    return aceptada && Valido;
}
