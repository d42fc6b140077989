#include "reportgen/VentanaQueryAvanzado.h"
#include "reportgen/ListaInformes.h"
#include "reportgen/VentanaInformes.h"

#include "platform/Dialogos.h"
#include "reportgen/AlmacenInformes.h"
#include "reportgen/ControlesVentana.h"
#include "reportgen/EjecucionInforme.h"
#include "reportgen/FuncionesGeneradorInformes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

using informes::boton;
using informes::control;

namespace {

TVentanaQueryAvanzado* abierto = nullptr;

// "BUS (file title)": how a picked field is named in columns and references.
QString textoCampo(const TCatalogoInforme& cat, int fic, const QString& cam) {
    const TFilaCampo* f = cat.campo(fic, cam);
    const QString b = f ? (f->BUS.trimmed().isEmpty() ? f->CAM : f->BUS) : QString();
    return f ? b + " (" + cat.nombre(fic) + ")" : QString();
}

QComboBox* opciones(QWidget* padre, const QString& nombre, const QStringList& items) {
    auto* c = control<QComboBox>(padre, nombre);
    c->addItems(items);
    return c;
}

} // namespace

// --- Texts with references

void TLineaReferencias::InsertarReferencia(const QString& texto) {
    const QString t = text();
    const int p = PosicionCursor < 0 || PosicionCursor > t.size() ? int(t.size()) : PosicionCursor;
    setText(t.left(p) + "{" + texto + "}" + t.mid(p));
    setFocus();
    setCursorPosition(int(text().size()));
    PosicionCursor = int(text().size());
}

void TLineaReferencias::keyPressEvent(QKeyEvent* e) {
    int tecla = 0;
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        tecla = '\t';
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        tecla = '\r';
    else if (e->key() == Qt::Key_Backspace)
        tecla = '\b';
    else if (e->key() == Qt::Key_Delete)
        tecla = 127;
    else if (e->text() == "{" || e->text() == "}")
        tecla = e->text()[0].unicode();
    if (tecla == '\t' || tecla == '\r') {
        QLineEdit::keyPressEvent(e); // leaves the line as usual, never typed
        return;
    }
    const RAccionTecla a = AccionTeclaReferencias(text(), cursorPosition(), tecla);
    if (a.Descartar)
        return;
    if (a.Desde >= 0) {
        setSelection(a.Desde, a.Hasta - a.Desde);
        emit referenciaBorrada(a.Referencia);
    }
    QLineEdit::keyPressEvent(e);
}

void TLineaReferencias::focusOutEvent(QFocusEvent* e) {
    PosicionCursor = cursorPosition();
    QLineEdit::focusOutEvent(e);
}

// --- The pop-up tree

TArbolCampos::TArbolCampos(QWidget* parent) : QWidget(parent) {
    setObjectName("PanelListaCampos");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    arbol_ = control<QTreeWidget>(this, "ListaCampos");
    arbol_->setHeaderHidden(true);
    v->addWidget(arbol_);
    connect(arbol_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) {
        const RNodoCampo& n = nodos_[it->data(0, Qt::UserRole).toInt()];
        if (n.NoSel || it->childCount() > 0)
            return;
        QList<const RNodoCampo*> ancestros;
        for (QTreeWidgetItem* p = it->parent(); p; p = p->parent())
            ancestros << &nodos_[p->data(0, Qt::UserRole).toInt()];
        hide();
        emit elegido(n, CadenaNodo(ancestros));
    });
    hide();
}

void TArbolCampos::Cargar(const RNodoCampo& raiz) {
    arbol_->clear();
    nodos_.clear();
    std::function<void(const RNodoCampo&, QTreeWidgetItem*)> anadir = [&](const RNodoCampo& n, QTreeWidgetItem* p) {
        nodos_ << n;
        nodos_.last().Hijos.clear();
        auto* it = p ? new QTreeWidgetItem(p) : new QTreeWidgetItem(arbol_);
        it->setText(0, n.Texto);
        it->setData(0, Qt::UserRole, int(nodos_.size() - 1));
        for (const RNodoCampo& h : n.Hijos)
            anadir(h, it);
    };
    anadir(raiz, nullptr);
    arbol_->expandAll();
}

// --- The editor

TVentanaQueryAvanzado* TVentanaQueryAvanzado::Abierto() { return abierto; }

TVentanaQueryAvanzado::TVentanaQueryAvanzado(RDatosInforme d, QWidget* parent)
    : QDialog(parent), DatosInforme(std::move(d)) {
    abierto = this;
    setObjectName("VentanaQueryAvanzado");
    setWindowTitle(DatosInforme.NombreInforme);
    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    const std::pair<int, const char*> botones[] = {{1, "Grabar Definición informe"}, {2, "Borrar Definición informe"},
                                                   {4, "Visualizar Informe"},        {5, "Imprimir Informe"},
                                                   {6, "Generación de Fichero PDF"}, {7, "Generación documento Excel"}};
    for (const auto& [n, texto] : botones) {
        auto* b = boton(this, "", QString::fromUtf8(texto));
        b->setObjectName("Boton" + QString::number(n));
        connect(b, &QPushButton::clicked, this, [this, n = n] { Funcion(n); });
        barra->addWidget(b);
    }
    v->addLayout(barra);

    auto* cab = new QGroupBox("Definición del informe", this);
    cab->setObjectName("TableroCabecera");
    auto* gc = new QGridLayout(cab);
    fichero_ = informes::comboFicheros(cab, "FicDatosInforme", DatosInforme.FicDatosInforme);
    titulo_ = informes::entrada(cab, "TituloInforme", 50);
    orientacion_ = opciones(cab, "Orientacion", {"Vertical", "Horizontal"});
    tamano_ = opciones(cab, "TamanoLetra", {"6", "7", "8", "9", "10"});
    interlineado_ = opciones(cab, "Interlineado", {"Normal", "Doble"});
    informes::etiquetar(gc, cab,
                        {{"Datos Informe", fichero_}, {"Título", titulo_}, {"Orientación", orientacion_},
                         {"Letra", tamano_}, {"Interlineado", interlineado_}},
                        0, true);
    v->addWidget(cab);

    auto* zonaCampos = new QWidget(this);
    zonaCampos->setObjectName("TableroCampos");
    auto* hc = new QHBoxLayout(zonaCampos);
    auto* izq = new QVBoxLayout;
    auto* b1 = boton(zonaCampos, "BotonCampos1", "Campo");
    b1->setToolTip("Insertar un campo de datos al informe");
    auto* b2 = boton(zonaCampos, "BotonCampos2", "Calculado");
    b2->setToolTip("insertar un campo calculado al informe");
    auto* b3 = boton(zonaCampos, "BotonCampos3", "Operación");
    b3->setToolTip("Insertar el resultado de operacion es entre campos");
    auto* bo = boton(zonaCampos, "BotonOrdenacion", "Orden");
    bo->setToolTip("Asignar ordenación del informe");
    auto* ba = boton(zonaCampos, "BotonAjustar", "Ajustar posiciones");
    ba->setToolTip("Posiciones y títulos de las columnas en la página");
    for (QPushButton* b : {b1, b2, b3, bo, ba})
        izq->addWidget(b);
    connect(ba, &QPushButton::clicked, this, [this] {
        if (AjustarPosicionesInforme(DatosInforme, this))
            for (int k = 0; k < frameCampos_.size(); ++k)
                pintarColumna(k);
    });
    connect(bo, &QPushButton::clicked, this, &TVentanaQueryAvanzado::mostrarOrdenacion);
    izq->addStretch();
    hc->addLayout(izq);
    columnas_ = informes::contenedorLineas(zonaCampos, "ContenedorCampos", hc);
    v->addWidget(zonaCampos, 2);

    auto* zonaFiltros = new QGroupBox("Filtrado de datos", this);
    zonaFiltros->setObjectName("TableroFiltrados");
    auto* hf = new QHBoxLayout(zonaFiltros);
    auto* izqF = new QVBoxLayout;
    auto* nf = boton(zonaFiltros, "BotonNuevoFiltro", "Nuevo filtro");
    auto* cf = boton(zonaFiltros, "BotonCampoFiltro1", "Campo");
    cf->setToolTip("Insertar un campo al  fitrado de datos");
    izqF->addWidget(nf);
    izqF->addWidget(cf);
    izqF->addStretch();
    hf->addLayout(izqF);
    filtros_ = informes::contenedorLineas(zonaFiltros, "ContenedorFiltros", hf);
    v->addWidget(zonaFiltros, 1);

    arbol_ = new TArbolCampos(this);
    arbol_->setGeometry(60, 120, 320, 265);
    panelOrdenacion_ = control<QWidget>(this, "PanelOrdenacion");
    panelOrdenacion_->setAutoFillBackground(true);
    panelOrdenacion_->setGeometry(60, 116, 560, 240);
    auto* go = new QGridLayout(panelOrdenacion_);
    listaCampos_ = control<QListWidget>(panelOrdenacion_, "ListBoxCampos");
    listaOrden_ = control<QListWidget>(panelOrdenacion_, "ListBoxOrden");
    for (QListWidget* l : {listaCampos_, listaOrden_})
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* aOrden = boton(panelOrdenacion_, "BotonColumnaAOrdenacion", ">");
    aOrden->setToolTip("Asignarcampo a la Ordenación");
    auto* aColumna = boton(panelOrdenacion_, "BotonOrdenacionAColumna", "<");
    aColumna->setToolTip("Quitar campo de la ordenación");
    go->addWidget(new QLabel("Columnas del informes", panelOrdenacion_), 0, 0);
    go->addWidget(new QLabel("Columnas Ordenación", panelOrdenacion_), 0, 2);
    go->addWidget(listaCampos_, 1, 0, 2, 1);
    go->addWidget(aOrden, 1, 1);
    go->addWidget(aColumna, 2, 1);
    go->addWidget(listaOrden_, 1, 2, 2, 1);
    panelOrdenacion_->hide();
    connect(aOrden, &QPushButton::clicked, this, [this] { cambiarOrden(true); });
    connect(aColumna, &QPushButton::clicked, this, [this] { cambiarOrden(false); });
    connect(listaCampos_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        it->setSelected(true);
        cambiarOrden(true);
    });

    mostrarDefinicion();

    connect(fichero_, &QComboBox::activated, this, &TVentanaQueryAvanzado::ficheroCambiado);
    connect(titulo_, &QLineEdit::textEdited, this, &TVentanaQueryAvanzado::propiedadesCambiadas);
    for (QComboBox* c : {orientacion_, tamano_, interlineado_})
        connect(c, &QComboBox::activated, this, &TVentanaQueryAvanzado::propiedadesCambiadas);
    connect(b1, &QPushButton::clicked, this, [this] { abrirArbol(false); });
    connect(cf, &QPushButton::clicked, this, [this] { abrirArbol(true); });
    connect(b2, &QPushButton::clicked, this, [this] {
        TVentanaQueryAvanzadoCCalculado(*this, nullptr).exec();
    });
    connect(b3, &QPushButton::clicked, this, [this] {
        TVentanaQueryAvanzadoOpCampos(*this, nullptr).exec();
    });
    connect(nf, &QPushButton::clicked, this, &TVentanaQueryAvanzado::nuevoFiltro);
    connect(arbol_, &TArbolCampos::elegido, this, &TVentanaQueryAvanzado::campoElegido);
    resize(1000, 700);
    DatosInforme.Modificado = false;
}

TVentanaQueryAvanzado::~TVentanaQueryAvanzado() {
    if (abierto == this)
        abierto = nullptr;
}

void TVentanaQueryAvanzado::limpiarDefinicion() {
    for (QWidget* w : frameCampos_ + frameFiltros_)
        w->deleteLater();
    frameCampos_.clear();
    frameFiltros_.clear();
    DatosInforme.Campos.clear();
    DatosInforme.NCampos = 0;
    DatosInforme.Filtros.clear();
    DatosInforme.NFiltros = 0;
    filtroActivo_ = -1;
}

// The definition's defaults, its header in the controls and a line per
// column and per filter.
void TVentanaQueryAvanzado::mostrarDefinicion() {
    RPropiedades& p = DatosInforme.Propiedades;
    if (p.Orientacion == 0)
        p.Orientacion = 1;
    if (p.TamanoLetra == 0)
        p.TamanoLetra = 3;
    if (p.Interlineado == 0)
        p.Interlineado = 1;
    AsignarTamanosInforme(DatosInforme);
    fichero_->setCurrentIndex(std::max(0, fichero_->findData(DatosInforme.FicheroInforme)));
    titulo_->setText(p.Titulo);
    orientacion_->setCurrentIndex(p.Orientacion - 1);
    tamano_->setCurrentIndex(std::clamp(p.TamanoLetra - 1, 0, 4));
    interlineado_->setCurrentIndex(p.Interlineado == 2 ? 1 : 0);
    if (DatosInforme.FicheroInforme)
        arbol_->Cargar(ArbolCampos(DatosInforme.DSFicheros, DatosInforme.FicheroInforme));
    NuevaColumnaFrame();
    for (int i = 0; i < DatosInforme.Filtros.size(); ++i) {
        frameFiltros_ << lineaFiltro(i);
        // Deleted lines keep their place, hidden.
        frameFiltros_.last()->setVisible(!DatosInforme.Filtros[i].Borrado);
    }
}

// The stored definition read again in place of the one edited here.
void TVentanaQueryAvanzado::recargar() {
    limpiarDefinicion();
    DatosInforme = LeerInforme(DatosInforme.NombreAplicacion, DatosInforme.NumeroInforme, DatosInforme.DSFicheros);
    mostrarDefinicion();
    DatosInforme.Modificado = false;
}

void TVentanaQueryAvanzado::ficheroCambiado() {
    const int fic = fichero_->currentData().toInt();
    if (fic == DatosInforme.FicheroInforme)
        return;
    const bool hay = std::any_of(DatosInforme.Campos.begin(), DatosInforme.Campos.end(),
                                 [](const RCampos& c) { return !c.Borrado; }) ||
                     std::any_of(DatosInforme.Filtros.begin(), DatosInforme.Filtros.end(),
                                 [](const RFiltro& f) { return !f.Borrado; });
    if (DatosInforme.FicheroInforme != 0 && hay) {
        if (!platform::dialogos().confirmar("Ya existen campos o filtros definidos para el informe",
                                            "Si continua se borrarán los campos y filtros definidos", false)) {
            fichero_->setCurrentIndex(std::max(0, fichero_->findData(DatosInforme.FicheroInforme)));
            return;
        }
        limpiarDefinicion();
    }
    DatosInforme.FicheroInforme = fic;
    for (const RFicheroInforme& f : DatosInforme.FicDatosInforme)
        if (f.FIC == fic)
            DatosInforme.LinFicheroInforme = f.LIN;
    titulo_->setText(fic ? "Informe de " + fichero_->currentText() : QString());
    DatosInforme.Propiedades.Titulo = titulo_->text();
    if (fic)
        arbol_->Cargar(ArbolCampos(DatosInforme.DSFicheros, fic));
    DatosInforme.Modificado = true;
}

void TVentanaQueryAvanzado::propiedadesCambiadas() {
    RPropiedades& p = DatosInforme.Propiedades;
    p.Titulo = titulo_->text();
    p.Orientacion = orientacion_->currentIndex() + 1;
    p.TamanoLetra = tamano_->currentIndex() + 1;
    p.Interlineado = interlineado_->currentIndex() + 1;
    AsignarTamanosInforme(DatosInforme);
    DatosInforme.Modificado = true;
}

void TVentanaQueryAvanzado::mostrarOrdenacion() {
    arbol_->hide();
    if (panelOrdenacion_->isVisible()) {
        panelOrdenacion_->hide();
        return;
    }
    CalcularOrdenInforme(DatosInforme);
    cargarListasOrdenacion();
    panelOrdenacion_->raise();
    panelOrdenacion_->show();
}

void TVentanaQueryAvanzado::cargarListasOrdenacion() {
    listaCampos_->clear();
    listaOrden_->clear();
    for (const RCampos& c : DatosInforme.Campos)
        if (!c.Borrado && c.Orden == 0)
            listaCampos_->addItem(c.TxtCampo);
    for (const RItemOrden& it : DatosInforme.ItemOrden)
        listaOrden_->addItem(it.Texto);
    for (int i = 0; i < frameCampos_.size(); ++i)
        pintarColumna(i);
}

// The selected columns join the sort order after the ones there, or leave it.
void TVentanaQueryAvanzado::cambiarOrden(bool anadir) {
    QListWidget* origen = anadir ? listaCampos_ : listaOrden_;
    int siguiente = DatosInforme.NOrden;
    for (int r = 0; r < origen->count(); ++r) {
        if (!origen->item(r)->isSelected())
            continue;
        const QString t = origen->item(r)->text();
        ++siguiente;
        for (RCampos& c : DatosInforme.Campos)
            if (!c.Borrado && c.TxtCampo == t)
                c.Orden = anadir ? siguiente : 0;
        DatosInforme.Modificado = true;
    }
    CalcularOrdenInforme(DatosInforme);
    cargarListasOrdenacion();
}

void TVentanaQueryAvanzado::abrirArbol(bool paraFiltro) {
    if (arbol_->isVisible()) {
        arbol_->hide();
        return;
    }
    if (paraFiltro && (filtroActivo_ < 0 || filtroActivo_ >= frameFiltros_.size())) {
        platform::dialogos().aviso("No se ha seleccionado ninguna línea de filtro de datos", {});
        return;
    }
    if (DatosInforme.FicheroInforme == 0) {
        platform::dialogos().aviso("Deberá indicar anteriormente el fichero de datos", {});
        return;
    }
    campoFiltro_ = paraFiltro;
    arbol_->raise();
    arbol_->show();
    arbol_->Arbol()->setFocus();
}

void TVentanaQueryAvanzado::campoElegido(const RNodoCampo& n, const QString& cadena) {
    const bool propio = n.Fichero == DatosInforme.FicheroInforme;
    const QString texto = textoCampo(DatosInforme.DSFicheros, n.Fichero, n.Campo);
    if (campoFiltro_) {
        RFiltro& f = DatosInforme.Filtros[filtroActivo_];
        f.DatosFiltro << RCamposFiltro{texto, n.Campo, n.Fichero, propio ? QString() : cadena};
        auto* linea = frameFiltros_[filtroActivo_]->findChild<TLineaReferencias*>("CampoFiltro");
        linea->InsertarReferencia(texto);
        f.Texto = linea->text();
        DatosInforme.Modificado = true;
        return;
    }
    RCampos c;
    LimpiarColumna(c);
    c.TipoDato = 1;
    c.Fichero = n.Fichero;
    c.Campo = n.Campo;
    c.CadenaFicheros = propio ? QString() : cadena;
    if (const TFilaCampo* f = DatosInforme.DSFicheros.campo(n.Fichero, n.Campo)) {
        c.TipoCampo = f->TIP;
        c.Longitud = f->LON;
        c.Titulo = f->BUS.trimmed().isEmpty() ? f->CAM : f->BUS;
        c.TxtCampo = texto;
    }
    AnadirColumna(DatosInforme, c);
    NuevaColumnaFrame();
    DatosInforme.Modificado = true;
}

QWidget* TVentanaQueryAvanzado::lineaColumna(int i) {
    auto* w = new QWidget;
    w->setObjectName("FrameCampo" + QString::number(i));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(2, 0, 2, 0);
    auto* num = control<QLabel>(w, "Numero");
    auto* orden = control<QLabel>(w, "Orden");
    orden->setMinimumWidth(20);
    auto* campo = control<QLabel>(w, "Campo");
    campo->setMinimumWidth(220);
    auto* titulo = informes::entrada(w, "TituloColumna", 30);
    auto* pos = informes::entrada(w, "Posicion", 4);
    pos->setValidator(new QIntValidator(0, 9999, pos));
    pos->setMaximumWidth(50);
    for (QWidget* x : std::initializer_list<QWidget*>{num, campo, titulo, pos})
        h->addWidget(x);
    h->addWidget(orden);
    for (int g = 1; g <= 4; ++g) {
        auto* c = control<QCheckBox>(w, "Grupo" + QString::number(g));
        c->setText("G" + QString::number(g));
        c->setToolTip(QString("Agrupación de nivel %1").arg(g));
        connect(c, &QCheckBox::toggled, this, [this, i, g](bool on) {
            // A column belongs to one group level at most.
            RCampos& x = DatosInforme.Campos[i];
            if (on)
                x.Grupo = {};
            x.Grupo[g] = on ? "*" : "";
            DatosInforme.Modificado = true;
            pintarColumna(i);
        });
        h->addWidget(c);
    }
    for (int t = 0; t <= 4; ++t) {
        auto* c = control<QCheckBox>(w, "Total" + QString::number(t));
        c->setText(t == 0 ? QString("T") : "T" + QString::number(t));
        c->setToolTip(t == 0 ? QString("Total general") : QString("Total del nivel %1").arg(t));
        connect(c, &QCheckBox::toggled, this, [this, i, t](bool on) {
            DatosInforme.Campos[i].Total[t] = on ? "*" : "";
            DatosInforme.Modificado = true;
        });
        h->addWidget(c);
    }
    auto* subir = boton(w, "BotonSubir", "▲");
    auto* bajar = boton(w, "BotonBajar", "▼");
    for (QPushButton* b : {subir, bajar}) {
        b->setMaximumWidth(28);
        h->addWidget(b);
    }
    connect(subir, &QPushButton::clicked, this, [this, i] { moverColumna(i, -1); });
    connect(bajar, &QPushButton::clicked, this, [this, i] { moverColumna(i, 1); });
    auto* editar = boton(w, "BotonEditar", "Editar");
    auto* borrar = boton(w, "BotonBorrar", "Borrar");
    h->addWidget(editar);
    h->addWidget(borrar);
    connect(titulo, &QLineEdit::textEdited, this, [this, i](const QString& t) {
        DatosInforme.Campos[i].Titulo = t;
        DatosInforme.Modificado = true;
    });
    connect(pos, &QLineEdit::textEdited, this, [this, i](const QString& t) {
        DatosInforme.Campos[i].Posicion = t.toInt();
        DatosInforme.Modificado = true;
    });
    connect(editar, &QPushButton::clicked, this, [this, i] {
        RCampos c = DatosInforme.Campos[i];
        c.Tag = i;
        if (c.TipoDato == 2)
            TVentanaQueryAvanzadoCCalculado(*this, &c).exec();
        else if (c.TipoDato == 3)
            TVentanaQueryAvanzadoOpCampos(*this, &c).exec();
    });
    connect(borrar, &QPushButton::clicked, this, [this, i, w] {
        // A column an operation reads cannot go while the operation stays.
        for (const RCampos& x : DatosInforme.Campos)
            if (!x.Borrado && x.TipoDato == 3)
                for (const RIDOperacion& o : x.DetalleIDOperacion)
                    if (o.ID == DatosInforme.Campos[i].ID) {
                        platform::dialogos().aviso("La columna se usa en la operación «" + x.TxtCampo + "»",
                                                   "Borre o cambie antes esa operación");
                        return;
                    }
        if (!platform::dialogos().confirmar("Confirma eliminar la columna", {}, false))
            return;
        DatosInforme.Campos[i].Borrado = true;
        w->hide();
        // The live columns are numbered 1 to n again.
        int n = 0;
        for (RCampos& x : DatosInforme.Campos)
            if (!x.Borrado)
                x.NColumna = ++n;
        for (int k = 0; k < frameCampos_.size(); ++k)
            pintarColumna(k);
        DatosInforme.Modificado = true;
    });
    columnas_->insertWidget(columnas_->count() - 1, w);
    return w;
}

void TVentanaQueryAvanzado::pintarColumna(int i) {
    QWidget* w = frameCampos_[i];
    const RCampos& c = DatosInforme.Campos[i];
    w->findChild<QLabel*>("Numero")->setText(QString::number(c.NColumna));
    w->findChild<QLabel*>("Campo")->setText(c.TxtCampo);
    w->findChild<QLabel*>("Orden")->setText(c.Orden ? QString::number(c.Orden) : QString());
    w->findChild<QLineEdit*>("TituloColumna")->setText(c.Titulo);
    w->findChild<QLineEdit*>("Posicion")->setText(QString::number(c.Posicion));
    for (int g = 1; g <= 4; ++g) {
        auto* b = w->findChild<QCheckBox*>("Grupo" + QString::number(g));
        const QSignalBlocker s(b);
        b->setChecked(c.Grupo[g] == "*");
    }
    for (int t = 0; t <= 4; ++t) {
        auto* b = w->findChild<QCheckBox*>("Total" + QString::number(t));
        const QSignalBlocker s(b);
        b->setChecked(c.Total[t] == "*");
    }
    w->findChild<QPushButton*>("BotonEditar")->setVisible(c.TipoDato != 1);
    w->setVisible(!c.Borrado);
}

// The column exchanges its content with the nearest live one above or
// below; the numbers stay with the places.
void TVentanaQueryAvanzado::moverColumna(int i, int paso) {
    QList<RCampos>& l = DatosInforme.Campos;
    int j = i + paso;
    while (j >= 0 && j < l.size() && l[j].Borrado)
        j += paso;
    if (j < 0 || j >= l.size())
        return;
    std::swap(l[i], l[j]);
    std::swap(l[i].NColumna, l[j].NColumna);
    std::swap(l[i].Tag, l[j].Tag);
    std::swap(l[i].EtiOrden, l[j].EtiOrden);
    pintarColumna(i);
    pintarColumna(j);
    DatosInforme.Modificado = true;
}

void TVentanaQueryAvanzado::NuevaColumnaFrame() {
    while (frameCampos_.size() < DatosInforme.Campos.size()) {
        const int i = int(frameCampos_.size());
        frameCampos_ << lineaColumna(i);
        pintarColumna(i);
    }
}

void TVentanaQueryAvanzado::EntregarColumna(const RCampos& c, bool nueva) {
    if (!nueva) {
        ActualizarDatosColumna(c);
        return;
    }
    AnadirColumna(DatosInforme, c);
    NuevaColumnaFrame();
    DatosInforme.Modificado = true;
}

void TVentanaQueryAvanzado::ActualizarDatosColumna(const RCampos& x) {
    if (x.Tag < 0 || x.Tag >= DatosInforme.Campos.size())
        return;
    RCampos& c = DatosInforme.Campos[x.Tag];
    c.TipoDato = x.TipoDato;
    c.Campo = x.Campo;
    c.Fichero = x.Fichero;
    c.TipoCampo = x.TipoCampo;
    c.TxtCampo = x.TxtCampo;
    c.Tamano = x.Tamano;
    c.Longitud = x.Longitud;
    c.FicheroSeleccion = x.FicheroSeleccion;
    c.CadenaFicheros = x.CadenaFicheros;
    c.Operacion = x.Operacion;
    c.Titulo = x.Titulo;
    c.TextoOpCampos = x.TextoOpCampos;
    if (x.TipoDato == 2)
        c.Filtros = x.Filtros;
    if (x.TipoDato == 3)
        c.DetalleIDOperacion = x.DetalleIDOperacion;
    pintarColumna(x.Tag);
    DatosInforme.Modificado = true;
}

void TVentanaQueryAvanzado::nuevoFiltro() {
    AnadirFiltro(DatosInforme, RFiltro{});
    frameFiltros_ << lineaFiltro(int(DatosInforme.Filtros.size() - 1));
    filtroActivo_ = int(frameFiltros_.size() - 1);
    frameFiltros_.last()->findChild<QLineEdit*>("CampoFiltro")->setFocus();
    DatosInforme.Modificado = true;
}

QWidget* TVentanaQueryAvanzado::lineaFiltro(int i) {
    auto* w = new QWidget;
    w->setObjectName("FrameFiltro" + QString::number(i));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(2, 0, 2, 0);
    auto* texto = new TLineaReferencias(w);
    texto->setObjectName("CampoFiltro");
    texto->setText(DatosInforme.Filtros[i].Texto);
    auto* borrar = boton(w, "BotonBorrar", "Borrar");
    h->addWidget(texto, 1);
    h->addWidget(borrar);
    connect(texto, &QLineEdit::textChanged, this, [this, i](const QString& t) { DatosInforme.Filtros[i].Texto = t; });
    connect(texto, &QLineEdit::textEdited, this, [this, i] {
        filtroActivo_ = i;
        DatosInforme.Modificado = true;
    });
    connect(texto, &QLineEdit::selectionChanged, this, [this, i] { filtroActivo_ = i; });
    connect(texto, &QLineEdit::cursorPositionChanged, this, [this, i] { filtroActivo_ = i; });
    connect(texto, &TLineaReferencias::referenciaBorrada, this, [this, i](const QString& r) {
        BorrarReferencia(DatosInforme.Filtros[i].DatosFiltro, r);
        DatosInforme.Modificado = true;
    });
    connect(borrar, &QPushButton::clicked, this, [this, i, w] {
        if (!platform::dialogos().confirmar("Confirma eliminar el filtro", {}, false))
            return;
        DatosInforme.Filtros[i].Borrado = true;
        w->hide();
        filtroActivo_ = -1;
        DatosInforme.Modificado = true;
    });
    filtros_->insertWidget(filtros_->count() - 1, w);
    w->show();
    return w;
}

bool TVentanaQueryAvanzado::Funcion(int n) {
    auto& dlg = platform::dialogos();
    if (n == 1) {
        const bool ok = GuardarInformeEditado(DatosInforme, [this] { recargar(); });
        if (ok)
            DatosInforme.NuevoInforme = false;
        return ok;
    }
    if (n == 2) {
        if (DatosInforme.NuevoInforme ||
            !dlg.confirmar("Confirma eliminar la definición del Informe", {}, false))
            return false;
        BorrarDetalleInforme(DatosInforme);
        limpiarDefinicion();
        DatosInforme.NuevoInforme = true;
        return true;
    }
    if (n < 4 || n > 7)
        return false;
    QStringList lineas;
    QList<bool> errores;
    const unsigned char r = ValidarInforme(DatosInforme, &lineas, &errores);
    if (r)
        dlg.ventanaInformacion("INCIDENCIAS DETECTADAS EN LA CONFIGURACIÓN DEL INFORME\n" + lineas.join("\n"), 0, 0);
    if (r & kValidarError)
        return false;
    // Every filter line of this editor applies, however many there are.
    RDatosInforme d = DatosInforme;
    d.GeneradorInformesExterno = true;
    const int tipo = n == 4 ? 1 : n == 5 ? 2 : n == 6 ? TipoPdf : 4;
    return EjecutarInforme(d, tipo, RutaPdf);
}

void TVentanaQueryAvanzado::closeEvent(QCloseEvent* e) {
    for (QWidget* flotante : {static_cast<QWidget*>(arbol_), panelOrdenacion_})
        if (flotante->isVisible()) {
            flotante->hide();
            e->ignore();
            return;
        }
    if (DatosInforme.Modificado &&
        !platform::dialogos().confirmar("Se ha modificado el informe y no se ha realizado la grabación",
                                        "Confirma descartar los cambios", false)) {
        e->ignore();
        return;
    }
    e->accept();
}

// --- Sub-editors of a column

void TDialogoColumna::closeEvent(QCloseEvent* e) {
    if (Modificado && !platform::dialogos().confirmar("Se ha modificado el campo calculado y no se ha confirmado",
                                                      "¿Desea descartar los cambios?", false)) {
        e->ignore();
        return;
    }
    e->accept();
}

void TDialogoColumna::vigilar(std::initializer_list<QWidget*> controles) {
    for (QWidget* w : controles) {
        if (auto* l = qobject_cast<QLineEdit*>(w))
            connect(l, &QLineEdit::textEdited, this, [this] { Modificado = true; });
        else if (auto* c = qobject_cast<QComboBox*>(w))
            connect(c, &QComboBox::activated, this, [this] { Modificado = true; });
    }
}

// --- Operations between columns

TVentanaQueryAvanzadoOpCampos::TVentanaQueryAvanzadoOpCampos(TVentanaQueryAvanzado& editor, const RCampos* columna)
    : TDialogoColumna(&editor), editor_(editor) {
    setObjectName("VentanaQueryAvanzadoOpCampos");
    setWindowTitle("Operaciones entre campos");
    auto* g = new QGridLayout(this);
    auto* grabar = boton(this, "BotonGrabar", "Grabar Definición Campo");
    descripcion_ = informes::entrada(this, "DescripcionCampo", 50);
    tituloColumna_ = informes::entrada(this, "TituloColumna", 30);
    tipo_ = opciones(this, "TipoCampo", {"", "Texto", "Entero", "Número", "Importe"});
    auto* b1 = boton(this, "BotonCampos1", "Columnas");
    b1->setToolTip("Insertar un campo de datos al informe");
    texto_ = new TLineaReferencias(this);
    texto_->setObjectName("TextoOperacion");
    texto_->setMaxLength(240);
    texto_->setMinimumWidth(600);
    g->addWidget(grabar, 0, 0);
    const int fila = informes::etiquetar(g, this,
                                         {{"Nombre de la Columna", descripcion_}, {"Título de la columna", tituloColumna_},
                                          {"Tipo de campo", tipo_}, {"Texto Operación", texto_}},
                                         1, false);
    g->addWidget(b1, fila - 1, 2);
    arbol_ = new TArbolCampos(this);
    g->addWidget(arbol_, fila, 0, 1, 3);
    if (columna) {
        nuevo_ = false;
        datos_ = *columna;
        descripcion_->setText(datos_.TxtCampo);
        tituloColumna_->setText(datos_.Titulo);
        texto_->setText(datos_.TextoOpCampos);
        const int t = datos_.TipoCampo;
        tipo_->setCurrentIndex(t == 1 ? 1 : t == 2 ? 2 : t == 3 ? 3 : t == 14 ? 4 : 0);
    }
    connect(descripcion_, &QLineEdit::editingFinished, this, [this] {
        if (tituloColumna_->text().isEmpty())
            tituloColumna_->setText(descripcion_->text());
    });
    connect(tipo_, &QComboBox::activated, this, [this] { texto_->clear(); });
    connect(b1, &QPushButton::clicked, this, [this] {
        if (tipo_->currentIndex() == 0) {
            platform::dialogos().aviso("Deberá indicar el tipo de campo a calcular", {});
            return;
        }
        RNodoCampo raiz{"Columnas", 0, {}, true, {}};
        for (const RCampos* c : ColumnasOperacion(editor_.DatosInforme, tipo_->currentIndex()))
            raiz.Hijos << RNodoCampo{"Col: " + QString::number(c->NColumna) + "  " + c->TxtCampo, c->ID, c->TxtCampo,
                                     false, {}};
        arbol_->Cargar(raiz);
        arbol_->show();
        arbol_->Arbol()->setFocus();
    });
    // A picked column: its ID travels in the node's file, its text in the field.
    connect(arbol_, &TArbolCampos::elegido, this, [this](const RNodoCampo& n, const QString&) {
        datos_.DetalleIDOperacion << RIDOperacion{n.Campo, n.Fichero};
        texto_->InsertarReferencia(n.Campo);
    });
    connect(texto_, &TLineaReferencias::referenciaBorrada, this, [this](const QString& r) {
        for (RIDOperacion& o : datos_.DetalleIDOperacion)
            if (o.Texto == r) {
                o = RIDOperacion{};
                break;
            }
    });
    vigilar({descripcion_, tituloColumna_, tipo_, texto_});
    connect(arbol_, &TArbolCampos::elegido, this, [this] { Modificado = true; });
    connect(grabar, &QPushButton::clicked, this, &TVentanaQueryAvanzadoOpCampos::Grabar);
}

bool TVentanaQueryAvanzadoOpCampos::Grabar() {
    auto& dlg = platform::dialogos();
    if (texto_->text().trimmed().isEmpty()) {
        dlg.aviso("Deberá indicar la operación entre columnas", {});
        texto_->setFocus();
        return false;
    }
    if (QString motivo; !ComprobarParentesisOperacion(texto_->text(), &motivo)) {
        dlg.aviso(motivo, {});
        texto_->setFocus();
        return false;
    }
    if (descripcion_->text().trimmed().isEmpty()) {
        dlg.aviso("Deberá indicar un nombre a la Columnas", {});
        descripcion_->setFocus();
        return false;
    }
    if (tipo_->currentIndex() == 0) {
        dlg.aviso("Deberá indicar el tipo de campo a calcular", {});
        tipo_->setFocus();
        return false;
    }
    datos_.TipoDato = 3;
    datos_.TipoCampo = TipoCampoOperacion(tipo_->currentIndex());
    datos_.Longitud = tipo_->currentIndex() == 1 ? 255 : 0;
    datos_.TxtCampo = descripcion_->text().trimmed();
    datos_.TextoOpCampos = texto_->text();
    datos_.Titulo = tituloColumna_->text();
    QList<RIDOperacion> refs;
    for (const RIDOperacion& o : datos_.DetalleIDOperacion)
        if (!o.Texto.trimmed().isEmpty())
            refs << RIDOperacion{o.Texto.trimmed(), o.ID};
    datos_.DetalleIDOperacion = refs;
    editor_.EntregarColumna(datos_, nuevo_);
    Modificado = false;
    accept();
    return true;
}

// --- Calculated columns

TVentanaQueryAvanzadoCCalculado::TVentanaQueryAvanzadoCCalculado(TVentanaQueryAvanzado& editor,
                                                                 const RCampos* columna)
    : TDialogoColumna(&editor), editor_(editor) {
    setObjectName("VentanaQueryAvanzadoCCalculado");
    setWindowTitle("Campo Calculado");
    auto* g = new QGridLayout(this);
    auto* grabar = boton(this, "BotonGrabar", "Grabar Definición Campo");
    fichero_ = control<QComboBox>(this, "FicheroDatos");
    fichero_->addItem(QString(), 0);
    ficheros_ = FicherosCalculados(editor_.DatosInforme.DSFicheros, editor_.DatosInforme.FicheroInforme);
    for (const RFicheroInforme& f : ficheros_)
        fichero_->addItem(f.NOM, f.FIC);
    auto* b1 = boton(this, "BotonCampos1", "Campo");
    b1->setToolTip("Insertar un campo de datos al informe");
    descripcion_ = informes::entrada(this, "DescripcionCampo", 30);
    descripcion_->setEnabled(false);
    operacion_ = opciones(this, "Operacion", {"", "Sumar", "Contar"});
    tituloColumna_ = informes::entrada(this, "TituloColumna", 30);
    auto* zonaFiltros = control<QWidget>(this, "ContenedorFiltros");
    contenedorFiltros_ = new QVBoxLayout(zonaFiltros);
    contenedorFiltros_->setContentsMargins(0, 0, 0, 0);
    zonaFiltros->setMinimumWidth(500);
    auto* bf = boton(this, "BotonCampoFiltro1", "Campo");
    bf->setToolTip("Insertar un campo al  fitrado de datos");
    auto* bn = boton(this, "BotonNuevoFiltro", "Nuevo filtro");
    bn->setToolTip("Añadir una línea de filtro");
    g->addWidget(grabar, 0, 0);
    const int fila = informes::etiquetar(g, this,
                                         {{"Fichero", fichero_}, {"Campo", descripcion_}, {"Operación", operacion_},
                                          {"Título columna", tituloColumna_}, {"Filtrado de datos", zonaFiltros}},
                                         1, false);
    g->addWidget(b1, 2, 2);
    g->addWidget(bf, 5, 2);
    g->addWidget(bn, 5, 3);
    arbolCampos_ = new TArbolCampos(this);
    arbolFiltro_ = new TArbolCampos(this);
    g->addWidget(arbolCampos_, fila, 0, 1, 3);
    g->addWidget(arbolFiltro_, fila + 1, 0, 1, 3);
    datos_.TipoDato = 2;
    if (columna) {
        nuevo_ = false;
        datos_ = *columna;
        fichero_->setCurrentIndex(std::max(0, fichero_->findData(datos_.FicheroSeleccion)));
        descripcion_->setText(datos_.TxtCampo);
        operacion_->setCurrentIndex(std::clamp(datos_.Operacion, 0, 2));
        tituloColumna_->setText(datos_.Titulo);
        for (const RFiltro& f : datos_.Filtros)
            if (!f.Texto.trimmed().isEmpty())
                nuevaLineaFiltro(f);
        anterior_ = datos_.FicheroSeleccion;
        ficheroCambiado();
    }
    if (lineas_.isEmpty())
        nuevaLineaFiltro(RFiltro{});
    activa_ = 0;
    connect(fichero_, &QComboBox::activated, this, &TVentanaQueryAvanzadoCCalculado::ficheroCambiado);
    auto abrir = [this](TArbolCampos* a, TArbolCampos* otro) {
        otro->hide();
        if (fichero_->currentData().toInt() == 0) {
            platform::dialogos().aviso("Deberá indicar anteriormente el fichero de datos", {});
            return;
        }
        a->setVisible(!a->isVisible());
        if (a->isVisible())
            a->Arbol()->setFocus();
    };
    connect(b1, &QPushButton::clicked, this, [this, abrir] { abrir(arbolCampos_, arbolFiltro_); });
    connect(bf, &QPushButton::clicked, this, [this, abrir] { abrir(arbolFiltro_, arbolCampos_); });
    connect(arbolCampos_, &TArbolCampos::elegido, this, [this](const RNodoCampo& n, const QString& cadena) {
        const int d = fichero_->currentData().toInt();
        datos_.Campo = n.Campo;
        datos_.Fichero = n.Fichero;
        datos_.CadenaFicheros = n.Fichero == d ? QString() : cadena;
        const TCatalogoInforme& cat = editor_.DatosInforme.DSFicheros;
        if (const TFilaCampo* f = cat.campo(n.Fichero, n.Campo)) {
            datos_.Titulo = f->BUS.trimmed().isEmpty() ? f->NOM : f->BUS; // the field's description
            datos_.TipoCampo = f->TIP;
            datos_.Longitud = f->LON;
            datos_.TxtCampo = textoCampo(cat, n.Fichero, n.Campo);
        }
        tituloColumna_->setText(datos_.Titulo);
        descripcion_->setText(datos_.TxtCampo);
    });
    connect(arbolFiltro_, &TArbolCampos::elegido, this, [this](const RNodoCampo& n, const QString& cadena) {
        if (activa_ < 0 || activa_ >= lineas_.size() || lineas_[activa_].borrada)
            return;
        const int d = fichero_->currentData().toInt();
        const QString t = textoCampo(editor_.DatosInforme.DSFicheros, n.Fichero, n.Campo);
        lineas_[activa_].referencias << RCamposFiltro{t, n.Campo, n.Fichero, n.Fichero == d ? QString() : cadena};
        lineas_[activa_].texto->InsertarReferencia(t);
    });
    connect(bn, &QPushButton::clicked, this, [this] {
        activa_ = nuevaLineaFiltro(RFiltro{});
        lineas_[activa_].texto->setFocus();
        Modificado = true;
    });
    vigilar({fichero_, operacion_, tituloColumna_});
    for (TArbolCampos* a : {arbolCampos_, arbolFiltro_})
        connect(a, &TArbolCampos::elegido, this, [this] { Modificado = true; });
    connect(grabar, &QPushButton::clicked, this, &TVentanaQueryAvanzadoCCalculado::Grabar);
}

// One filter line at the end of the container; its index.
int TVentanaQueryAvanzadoCCalculado::nuevaLineaFiltro(const RFiltro& f) {
    const int i = int(lineas_.size());
    auto* marco = new QWidget(contenedorFiltros_->parentWidget());
    marco->setObjectName("FrameFiltro" + QString::number(i));
    auto* h = new QHBoxLayout(marco);
    h->setContentsMargins(0, 0, 0, 0);
    auto* texto = new TLineaReferencias(marco);
    texto->setObjectName("CampoFiltro");
    texto->setText(f.Texto);
    auto* borrar = boton(marco, "BotonBorrar", "Borrar");
    h->addWidget(texto);
    h->addWidget(borrar);
    contenedorFiltros_->addWidget(marco);
    lineas_ << RLineaCalculado{texto, marco, f.DatosFiltro, false};
    connect(texto, &QLineEdit::textEdited, this, [this] { Modificado = true; });
    connect(texto, &QLineEdit::cursorPositionChanged, this, [this, i] { activa_ = i; });
    connect(texto, &TLineaReferencias::referenciaBorrada, this, [this, i](const QString& r) {
        BorrarReferencia(lineas_[i].referencias, r);
        Modificado = true;
    });
    connect(borrar, &QPushButton::clicked, this, [this, i] {
        if (!platform::dialogos().confirmar("Confirma eliminar el filtro", {}, false))
            return;
        lineas_[i].borrada = true;
        lineas_[i].marco->hide();
        if (activa_ == i)
            activa_ = -1;
        Modificado = true;
    });
    return i;
}

// The picked field, the operation and the title emptied; the filter lines
// stay.
void TVentanaQueryAvanzadoCCalculado::limpiarDatosCampo() {
    descripcion_->clear();
    tituloColumna_->clear();
    operacion_->setCurrentIndex(0);
    const int id = datos_.ID; // the column keeps its identity
    LimpiarColumna(datos_);
    datos_.ID = id;
    datos_.TipoDato = 2;
}

void TVentanaQueryAvanzadoCCalculado::ficheroCambiado() {
    const int fic = fichero_->currentData().toInt();
    const bool hayFiltros = std::any_of(lineas_.begin(), lineas_.end(), [](const RLineaCalculado& l) {
        return !l.borrada && !l.texto->text().trimmed().isEmpty();
    });
    if (anterior_ != 0 && fic != anterior_ && (!datos_.Campo.isEmpty() || hayFiltros)) {
        if (!platform::dialogos().confirmar("Ya existen datos definidos para el campo calculado",
                                            "Si continúa se borrarán los datos", false)) {
            fichero_->setCurrentIndex(std::max(0, fichero_->findData(anterior_)));
            return;
        }
        limpiarDatosCampo();
    }
    anterior_ = fic;
    if (fic == 0)
        return;
    arbolCampos_->Cargar(ArbolCampos(editor_.DatosInforme.DSFicheros, fic, true));
    arbolFiltro_->Cargar(ArbolCampos(editor_.DatosInforme.DSFicheros, fic));
}

bool TVentanaQueryAvanzadoCCalculado::Grabar() {
    if (operacion_->currentIndex() == 0) {
        platform::dialogos().aviso("No ha indicado la operación", {});
        operacion_->setFocus();
        return false;
    }
    datos_.TipoDato = 2;
    if (const int fic = fichero_->currentData().toInt())
        datos_.FicheroSeleccion = fic;
    datos_.Operacion = operacion_->currentIndex();
    datos_.Titulo = tituloColumna_->text();
    if (datos_.Operacion == 2)
        datos_.TipoCampo = 2;
    datos_.Filtros.clear();
    for (const RLineaCalculado& l : lineas_) {
        if (l.borrada || l.texto->text().trimmed().isEmpty())
            continue;
        RFiltro f{l.texto->text().trimmed(), false, {}};
        for (const RCamposFiltro& r : l.referencias)
            if (!r.Texto.trimmed().isEmpty())
                f.DatosFiltro << RCamposFiltro{r.Texto.trimmed(), r.Campo, r.Fichero, r.CadenaFicheros};
        datos_.Filtros << f;
    }
    editor_.EntregarColumna(datos_, nuevo_);
    Modificado = false;
    accept();
    return true;
}
