#include "reportgen/VentanaInformes.h"
#include "controls/AjusteVentanas.h"
#include "controls/DialogoModal.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"
#include "reportgen/AlmacenInformes.h"
#include "reportgen/EjecucionInforme.h"
#include "reportgen/FuncionesGeneradorInformes.h"
#include "reportgen/ControlesVentana.h"
#include "reportgen/InformesAnteriores.h"
#include "reportgen/VentanaQueryAvanzado.h"
#include "reports/Informe.h"

#include <QPointer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QRegularExpressionValidator>
#include <QKeyEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <functional>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

using informes::boton;
using informes::control;

QString elegirPorDefecto(QWidget* padre, bool guardar, const QString& propuesta) {
    return guardar ? QFileDialog::getSaveFileName(padre, "Exportar informe", propuesta, "XML (*.XML *.xml)")
                   : QFileDialog::getOpenFileName(padre, "Importar informe", propuesta, "XML (*.XML *.xml)");
}

// The export's proposed file: the definition's name (its separators made
// "_") + ".XML" in the installation's root folder of the local disk.
QString PropuestaExportacion(const QString& nombre) {
    QString n = nombre.trimmed();
    for (QChar& c : n)
        if (c == '/' || c == '\\' || c.category() == QChar::Other_Control)
            c = '_';
    if (n.isEmpty())
        n = QStringLiteral("Informe");
    const TAplicacion* a = ObtenerAplicacion();
    return a ? QDir(a->DiscoLocal + a->RutaRaiz).filePath(n + ".XML") : n + ".XML";
}

QString descripcion(const TCatalogoInforme& c, const TFilaCampo& f) {
    return (f.BUS.trimmed().isEmpty() ? f.NOM : f.BUS) + " (" + c.nombre(f.FIC) + ")";
}

} // namespace

// --- Report list

TVentanaInformes_2015::TVentanaInformes_2015(TListaInformes lista, QWidget* parent)
    : QWidget(parent), lista_(std::move(lista)) {
    setObjectName("VentanaInformes_2015");
    setWindowTitle("Informes generados");
    setAttribute(Qt::WA_DeleteOnClose);
    ElegirFichero = elegirPorDefecto;
    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto* grabarB = boton(this, "BotonGrabar", "Grabar Informe");
    auto* borrarB = boton(this, "BotonBorrar", "Borrar Informe");
    auto* nuevoB = boton(this, "BotonNuevo", "Insertar Nuevo Registro");
    auto* exportarB = boton(this, "BotonExportar", "Exportar informe");
    auto* importarB = boton(this, "BotonImportar", "Importar informe");
    for (QPushButton* b : {grabarB, borrarB, nuevoB, exportarB, importarB})
        barra->addWidget(b);
    v->addLayout(barra);
    tabla_ = informes::tablaInformes(this);
    v->addWidget(tabla_);
    auto* g = new QGridLayout;
    codigo_ = informes::entrada(this, "Codigo", 10);
    nombre_ = informes::entrada(this, "Nombre", 40);
    copia_ = control<QLineEdit>(this, "CodigoCopia");
    copia_->setMaxLength(10);
    listado_ = boton(this, "BotonListado", "Listado");
    auto* copiarB = boton(this, "BotonCopiar", "Copiar informe");
    g->addWidget(new QLabel("Código", this), 0, 0);
    g->addWidget(codigo_, 0, 1);
    g->addWidget(new QLabel("Descripción", this), 1, 0);
    g->addWidget(nombre_, 1, 1);
    g->addWidget(new QLabel("Copiar como", this), 2, 0);
    g->addWidget(copia_, 2, 1);
    g->addWidget(copiarB, 2, 2);
    g->addWidget(listado_, 0, 2);
    v->addLayout(g);
    listado_->hide();
    informes::codigoEnMayusculas(codigo_, [this](const QString& t) { listado_->setVisible(lista_.Existe(t)); });
    connect(grabarB, &QPushButton::clicked, this, &TVentanaInformes_2015::grabar);
    connect(borrarB, &QPushButton::clicked, this, &TVentanaInformes_2015::borrar);
    connect(nuevoB, &QPushButton::clicked, this, [this] {
        codigo_->clear();
        nombre_->clear();
        listado_->hide();
        codigo_->setFocus();
    });
    connect(copiarB, &QPushButton::clicked, this, &TVentanaInformes_2015::copiar);
    connect(exportarB, &QPushButton::clicked, this, &TVentanaInformes_2015::exportar);
    connect(importarB, &QPushButton::clicked, this, &TVentanaInformes_2015::importar);
    connect(listado_, &QPushButton::clicked, this, &TVentanaInformes_2015::listado);
    connect(tabla_, &QTableWidget::itemSelectionChanged, this, &TVentanaInformes_2015::filaElegida);
    resize(640, 480);
    // The older generator's definitions move into the store once.
    QStringList avisos;
    QString error;
    bool movidos = false;
    try {
        movidos = ImportarInformesAnteriores(lista_.Catalogo(), &avisos, &error);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!movidos)
        platform::dialogos().aviso("No se han podido importar los informes anteriores", error);
    if (!avisos.isEmpty())
        platform::dialogos().ventanaInformacion("Informes anteriores no importados:\n" + avisos.join("\n"), 600, 12);
    CargarListaInformes();
}

void TVentanaInformes_2015::CargarListaInformes() {
    QList<RInformeGuardado> l;
    try {
        l = InformesGuardados(lista_.Aplicacion());
    } catch (const std::exception& e) {
        platform::dialogos().aviso("No se pueden leer los informes generados", QString::fromUtf8(e.what()));
    }
    QSignalBlocker b(tabla_);
    tabla_->setRowCount(int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        auto* c = new QTableWidgetItem(l[i].COD);
        c->setTextAlignment(Qt::AlignCenter);
        tabla_->setItem(i, 0, c);
        tabla_->setItem(i, 1, new QTableWidgetItem(l[i].NOM));
    }
}

void TVentanaInformes_2015::filaElegida() {
    const auto filas = tabla_->selectionModel()->selectedRows();
    if (filas.isEmpty())
        return;
    const int r = filas.first().row();
    codigo_->setText(tabla_->item(r, 0)->text());
    nombre_->setText(tabla_->item(r, 1)->text());
    listado_->show();
}

bool TVentanaInformes_2015::grabarRegistro() {
    QString error;
    if (!lista_.Grabar(codigo_->text(), nombre_->text(), &error)) {
        platform::dialogos().aviso(error, {});
        return false;
    }
    return true;
}

void TVentanaInformes_2015::grabar() {
    if (!grabarRegistro())
        return;
    codigo_->setText(TListaInformes::CodigoValido(codigo_->text()));
    CargarListaInformes();
    listado_->show();
}

void TVentanaInformes_2015::borrar() {
    const QString cod = TListaInformes::CodigoValido(codigo_->text());
    if (cod.isEmpty() || !lista_.Existe(cod))
        return;
    if (!platform::dialogos().confirmar("¿Desea borrar el informe " + cod + "?", nombre_->text(), false))
        return;
    lista_.Borrar(cod);
    codigo_->clear();
    nombre_->clear();
    listado_->hide();
    CargarListaInformes();
}

void TVentanaInformes_2015::copiar() {
    QString error;
    if (!lista_.Copiar(codigo_->text(), copia_->text(), nombre_->text() + " (copia)", &error)) {
        platform::dialogos().aviso("No se ha podido copiar el informe", error);
        return;
    }
    copia_->clear();
    CargarListaInformes();
}

void TVentanaInformes_2015::exportar() {
    if (!grabarRegistro())
        return;
    QString error;
    QString ruta = ElegirFichero(this, true, PropuestaExportacion(nombre_->text()));
    if (ruta.isEmpty())
        return;
    if (QFileInfo(ruta).suffix().isEmpty())
        ruta += ".XML"; // the default extension
    if (!lista_.Exportar(codigo_->text(), ruta, &error)) {
        platform::dialogos().aviso("Error al exportar el informe", error);
        return;
    }
    platform::dialogos().aviso("Informe Exportado", {});
}

void TVentanaInformes_2015::importar() {
    const QString cod = TListaInformes::CodigoValido(codigo_->text());
    if (cod.isEmpty() || !lista_.Existe(cod)) {
        platform::dialogos().aviso("Deberá seleccionar el informe al que importar la definición", {});
        return;
    }
    if (lista_.TieneDefinicion(cod) &&
        !platform::dialogos().confirmar("Existe una definición para el informe seleccionado",
                                        "Si Continua se reemplazara la definición actual por la nueva", false))
        return;
    const QString ruta = ElegirFichero(this, false, {});
    if (ruta.isEmpty())
        return;
    QString error;
    if (!lista_.Importar(cod, ruta, &error)) {
        platform::dialogos().aviso(error, {});
        return;
    }
    platform::dialogos().aviso("Informe Importado", {});
    CargarListaInformes();
}

TVentanaQueryAvanzado* TVentanaInformes_2015::EditorAvanzado() const { return avanzado_.data(); }

void TVentanaInformes_2015::listado() {
    if (!grabarRegistro())
        return;
    if (editor_)
        editor_->close();
    if (avanzado_)
        avanzado_->close();
    if (lista_.TipoGenerador() == 3) {
        RDatosInforme d = lista_.Cargar(codigo_->text());
        if (QString motivo; !ComprobarFicherosInforme(d, &motivo)) {
            platform::dialogos().aviso("No se puede abrir el informe", motivo);
            return;
        }
        avanzado_ = new TVentanaQueryAvanzado(std::move(d), this);
        avanzado_->setAttribute(Qt::WA_DeleteOnClose);
        avanzado_->setWindowTitle(nombre_->text());
        avanzado_->setWindowModality(Qt::ApplicationModal);
        avanzado_->show();
        CentrarEnPantalla(avanzado_);
        return;
    }
    RDatosInforme d = lista_.Cargar(codigo_->text());
    if (QString motivo; !ComprobarFicherosInforme(d, &motivo)) {
        platform::dialogos().aviso("No se puede abrir el informe", motivo);
        return;
    }
    editor_ = new TVentanaQuery_2015(std::move(d), this);
    editor_->setWindowModality(Qt::WindowModal); // the list waits for it
    editor_->setWindowTitle(nombre_->text());
    editor_->show();
    CentrarEnPantalla(editor_);
}

// --- Simple editor

// The defaults of a definition the simple editor shows: properties set, four
// filter lines.
void TVentanaQuery_2015::normalizar(RDatosInforme& d) {
    if (d.Propiedades.Orientacion == 0)
        d.Propiedades.Orientacion = 1;
    if (d.Propiedades.TamanoLetra == 0)
        d.Propiedades.TamanoLetra = 3;
    if (d.Propiedades.Interlineado == 0)
        d.Propiedades.Interlineado = 1;
    AsignarTamanosInforme(d);
    while (d.Filtros.size() < 4)
        d.Filtros << RFiltro{{}, true, {}};
    d.NFiltros = int(d.Filtros.size());
}

TVentanaQuery_2015::TVentanaQuery_2015(RDatosInforme d, QWidget* parent)
    : QWidget(parent, Qt::Window), DatosInforme(std::move(d)) {
    setObjectName("VentanaQuery_2015");
    setAttribute(Qt::WA_DeleteOnClose);
    normalizar(DatosInforme);

    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto* pantalla = boton(this, "BotonPantalla", "Listado por Pantalla");
    auto* impresora = boton(this, "BotonImpresora", "Listado por Impresora");
    auto* pdf = boton(this, "BotonPdf", "Generación de Fichero PDF");
    auto* excel = boton(this, "BotonExcel", "Generación de Fichero Excel");
    auto* correo = boton(this, "BotonCorreo", "Envío por correo");
    auto* guardar = boton(this, "BotonGuardar", "Guardar");
    auto* ajustar = boton(this, "BotonAjustar", "Ajustar posiciones");
    for (QPushButton* b : {pantalla, impresora, pdf, excel, correo, guardar, ajustar})
        barra->addWidget(b);
    v->addLayout(barra);

    auto* cab = new QGroupBox("Datos generales del listado", this);
    cab->setObjectName("TableroCabecera");
    auto* gc = new QGridLayout(cab);
    fichero_ = informes::comboFicheros(cab, "Fichero", DatosInforme.FicDatosInforme);
    titulo_ = control<QLineEdit>(cab, "Titulo");
    titulo_->setMaxLength(50);
    orientacion_ = control<QComboBox>(cab, "Orientacion");
    orientacion_->addItems({"Vertical", "Horizontal"});
    tamano_ = control<QComboBox>(cab, "Tamano");
    tamano_->addItems({"6", "7", "8", "9", "10"});
    interlineado_ = control<QComboBox>(cab, "Interlineado");
    interlineado_->addItems({"Normal", "Doble"});
    gc->addWidget(new QLabel("Fichero", cab), 0, 0);
    gc->addWidget(fichero_, 0, 1);
    gc->addWidget(new QLabel("Título", cab), 0, 2);
    gc->addWidget(titulo_, 0, 3);
    gc->addWidget(new QLabel("Orientación", cab), 1, 0);
    gc->addWidget(orientacion_, 1, 1);
    gc->addWidget(new QLabel("Letra", cab), 1, 2);
    gc->addWidget(tamano_, 1, 3);
    gc->addWidget(new QLabel("Interlineado", cab), 1, 4);
    gc->addWidget(interlineado_, 1, 5);
    v->addWidget(cab);

    auto* cols = new QGroupBox("Columnas del listado", this);
    cols->setObjectName("TableroCampos");
    auto* gl = new QGridLayout(cols);
    tabla_ = control<QTableWidget>(cols, "Tabla1");
    tabla_->setColumnCount(14);
    tabla_->setHorizontalHeaderLabels({"Campo", "Descripción", "Posición", "Ord", "G1", "G2", "G3", "G4", "T", "T1",
                                       "T2", "T3", "T4", "Cálculo"});
    tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Room for several lines of the definition at once.
    tabla_->setMinimumHeight(tabla_->horizontalHeader()->sizeHint().height() +
                             6 * tabla_->verticalHeader()->defaultSectionSize() + 4);
    gl->addWidget(tabla_, 0, 0, 1, 8);
    campo_ = control<QComboBox>(cols, "Campo");
    calculo_ = control<QComboBox>(cols, "Calculo");
    calculo_->addItems({"Valor", "Suma", "Cuenta"});
    descripcion_ = control<QLineEdit>(cols, "Descripcion");
    descripcion_->setMaxLength(20);
    posicion_ = control<QLineEdit>(cols, "Posicion");
    posicion_->setMaxLength(4);
    posicion_->setValidator(new QIntValidator(0, 9999, posicion_));
    ordenado_ = control<QCheckBox>(cols, "Ordenado");
    ordenado_->setText("Or.");
    gl->addWidget(new QLabel("Campos", cols), 1, 0);
    gl->addWidget(campo_, 1, 1, 1, 3);
    gl->addWidget(calculo_, 1, 4);
    gl->addWidget(new QLabel("Descripción", cols), 2, 0);
    gl->addWidget(descripcion_, 2, 1);
    gl->addWidget(new QLabel("Posición", cols), 2, 2);
    gl->addWidget(posicion_, 2, 3);
    gl->addWidget(ordenado_, 2, 4);
    relacionado_ = control<QComboBox>(cols, "CampoRelacionado");
    relacionado_->setToolTip("Campo relacionado de otro fichero");
    tituloRelacionado_ = new QLabel("Campos relacionados", cols);
    gl->addWidget(tituloRelacionado_, 1, 5);
    gl->addWidget(relacionado_, 1, 6, 1, 2);
    relacionado_->hide();
    tituloRelacionado_->hide();
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(new QLabel("Agrupar", cols));
    for (int g = 1; g <= 4; ++g) {
        grupo_[g] = control<QCheckBox>(cols, "Grupo" + QString::number(g));
        grupo_[g]->setText("G" + QString::number(g));
        marcas->addWidget(grupo_[g]);
        // A group breaks where its key changes: the list is sorted by it,
        // so grouping a column marks it sorted too.
        connect(grupo_[g], &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                ordenado_->setChecked(true);
        });
    }
    marcas->addWidget(new QLabel("Totalizar", cols));
    for (int t = 0; t <= 4; ++t) {
        total_[t] = control<QCheckBox>(cols, "Total" + QString::number(t));
        total_[t]->setText(t == 0 ? "T" : "T" + QString::number(t));
        marcas->addWidget(total_[t]);
    }
    gl->addLayout(marcas, 3, 0, 1, 8);
    auto* grabarL = boton(cols, "BotonGrabarCampo", "Grabar campo");
    auto* borrarL = boton(cols, "BotonBorrarCampo", "Borrar campo");
    auto* subir = boton(cols, "BotonSubir", "Subir campo");
    auto* bajar = boton(cols, "BotonBajar", "Bajar campo");
    gl->addWidget(grabarL, 4, 0);
    gl->addWidget(borrarL, 4, 1);
    gl->addWidget(subir, 4, 2);
    gl->addWidget(bajar, 4, 3);
    v->addWidget(cols);

    auto* fil = new QGroupBox("Filtrado de datos", this);
    fil->setObjectName("TableroFiltrados");
    auto* gf = new QGridLayout(fil);
    for (int i = 0; i < 4; ++i) {
        filtroCampo_[i] = control<QComboBox>(fil, "CampoIncluido" + QString::number(i + 1));
        filtroComparacion_[i] = control<QComboBox>(fil, "Comparacion" + QString::number(i + 1));
        filtroComparacion_[i]->addItems({"", "=", "<>", "<", "<=", ">", ">="});
        filtroValor_[i] = control<QLineEdit>(fil, "Valor" + QString::number(i + 1));
        gf->addWidget(filtroCampo_[i], i, 0);
        gf->addWidget(filtroComparacion_[i], i, 1);
        gf->addWidget(filtroValor_[i], i, 2);
        if (i < 3) {
            filtroRelacion_[i] = control<QComboBox>(fil, "Relacion" + QString::number(i + 1));
            filtroRelacion_[i]->addItems({"", "Y", "O"});
            filtroRelacion_[i]->setToolTip("Relación con la línea siguiente");
            gf->addWidget(filtroRelacion_[i], i, 3);
        }
    }
    gf->addWidget(new QLabel("Relación", fil), 0, 4);
    sentencia_ = control<QLineEdit>(fil, "SentenciaSQL");
    gf->addWidget(new QLabel("Condición", fil), 4, 0);
    gf->addWidget(sentencia_, 4, 1, 1, 2);
    v->addWidget(fil);

    incidencias_ = new QGroupBox("INCIDENCIAS DETECTADAS EN LA CONFIGURACIÓN DEL INFORME", this);
    incidencias_->setObjectName("PanelIncidencias");
    auto* gi = new QVBoxLayout(incidencias_);
    mensajes_ = control<QTextEdit>(incidencias_, "MensajeIncidencias");
    mensajes_->setReadOnly(true);
    auto* ok = boton(incidencias_, "BotonOK", "Aceptar");
    gi->addWidget(mensajes_);
    gi->addWidget(ok);
    // A panel over the window's fields, not below them: the window keeps
    // its size, and "Aceptar" stays on the screen.
    incidencias_->setAutoFillBackground(true);
    incidencias_->hide();

    mostrarDefinicion();

    connect(fichero_, &QComboBox::activated, this, &TVentanaQuery_2015::ficheroCambiado);
    connect(titulo_, &QLineEdit::textEdited, this, &TVentanaQuery_2015::cabeceraCambiada);
    for (QComboBox* c : {orientacion_, tamano_, interlineado_})
        connect(c, &QComboBox::activated, this, &TVentanaQuery_2015::cabeceraCambiada);
    connect(grabarL, &QPushButton::clicked, this, &TVentanaQuery_2015::grabarLinea);
    connect(borrarL, &QPushButton::clicked, this, &TVentanaQuery_2015::borrarLinea);
    connect(subir, &QPushButton::clicked, this, [this] { moverLinea(-1); });
    connect(bajar, &QPushButton::clicked, this, [this] { moverLinea(1); });
    connect(tabla_, &QTableWidget::itemSelectionChanged, this, &TVentanaQuery_2015::lineaElegida);
    for (int i = 0; i < 4; ++i) {
        connect(filtroCampo_[i], &QComboBox::activated, this, &TVentanaQuery_2015::grabarFiltros);
        connect(filtroComparacion_[i], &QComboBox::activated, this, &TVentanaQuery_2015::grabarFiltros);
        connect(filtroValor_[i], &QLineEdit::editingFinished, this, &TVentanaQuery_2015::grabarFiltros);
        connect(filtroCampo_[i], &QComboBox::activated, this, [this, i] { tipoValorFiltro(i); });
        if (i < 3)
            connect(filtroRelacion_[i], &QComboBox::activated, this, &TVentanaQuery_2015::grabarFiltros);
    }
    connect(sentencia_, &QLineEdit::editingFinished, this, &TVentanaQuery_2015::sentenciaCambiada);
    connect(pantalla, &QPushButton::clicked, this, [this] { Ejecutar(1); });
    connect(impresora, &QPushButton::clicked, this, [this] { Ejecutar(2); });
    connect(pdf, &QPushButton::clicked, this, [this] { Ejecutar(3); });
    connect(excel, &QPushButton::clicked, this, [this] { Ejecutar(4); });
    connect(campo_, &QComboBox::activated, this, &TVentanaQuery_2015::campoCambiado);
    connect(relacionado_, &QComboBox::activated, this, &TVentanaQuery_2015::relacionadoCambiado);
    connect(correo, &QPushButton::clicked, this, [this] { Ejecutar(5); });
    connect(guardar, &QPushButton::clicked, this, &TVentanaQuery_2015::Guardar);
    connect(ajustar, &QPushButton::clicked, this, &TVentanaQuery_2015::ajustarPosiciones);
    connect(ok, &QPushButton::clicked, this, [this] { incidencias_->hide(); });
    resize(894, 572);
}

void TVentanaQuery_2015::mostrarDefinicion() {
    const RDatosInforme& d = DatosInforme;
    fichero_->setCurrentIndex(std::max(0, fichero_->findData(d.FicheroInforme)));
    titulo_->setText(d.Propiedades.Titulo);
    orientacion_->setCurrentIndex(std::clamp(d.Propiedades.Orientacion - 1, 0, 1));
    tamano_->setCurrentIndex(std::clamp(d.Propiedades.TamanoLetra - 1, 0, 4));
    interlineado_->setCurrentIndex(d.Propiedades.Interlineado == 2 ? 1 : 0);
    cargarCampos();
    cargarLineasDefinicion();
    const QList<RLineaFiltro> lineas = FiltrosALineas(d);
    for (int i = 0; i < lineas.size(); ++i) {
        filtroCampo_[i]->setCurrentIndex(std::max(0, filtroCampo_[i]->findData(lineas[i].Campo)));
        tipoValorFiltro(i);
        filtroComparacion_[i]->setCurrentText(lineas[i].Comparacion);
        filtroValor_[i]->setText(lineas[i].Valor);
        if (i < 3)
            filtroRelacion_[i]->setCurrentIndex(lineas[i].Relacion);
    }
    if (d.Filtros.size() > 4 && !d.Filtros[4].Borrado) {
        QString t = d.Filtros[4].Texto;
        for (const RCamposFiltro& r : d.Filtros[4].DatosFiltro)
            t.replace("{" + r.Texto + "}", r.Campo);
        sentencia_->setText(t);
    }
}

void TVentanaQuery_2015::cargarCampos() {
    const RDatosInforme& d = DatosInforme;
    campo_->clear();
    for (int i = 0; i < 4; ++i) {
        filtroCampo_[i]->clear();
        filtroCampo_[i]->addItem(QString(), QString());
    }
    if (d.FicheroInforme == 0)
        return;
    for (const TFilaCampo& f : d.DSFicheros.camposDe(d.FicheroInforme)) {
        const QString t = descripcion(d.DSFicheros, f);
        campo_->addItem(t, QString("%1|%2").arg(f.FIC).arg(f.CAM));
        for (int i = 0; i < 4; ++i)
            filtroCampo_[i]->addItem(t, f.CAM);
    }
    // Fields of the files related to the master, for sums and counts.
    for (const TFilaCampo& rel : d.DSFicheros.campos)
        if (rel.REL == "*" && rel.FICENL == d.FicheroInforme && rel.FIC != d.FicheroInforme)
            for (const TFilaCampo& f : d.DSFicheros.camposDe(rel.FIC))
                campo_->addItem(descripcion(d.DSFicheros, f), QString("%1|%2").arg(f.FIC).arg(f.CAM));
}

void TVentanaQuery_2015::cargarLineasDefinicion() {
    QSignalBlocker b(tabla_);
    tabla_->setRowCount(0);
    for (const RCampos& c : DatosInforme.Campos) {
        if (c.Borrado)
            continue;
        const int r = tabla_->rowCount();
        tabla_->insertRow(r);
        const QStringList v{c.Campo, c.Titulo, QString::number(c.Posicion), c.Orden ? "*" : "", c.Grupo[1], c.Grupo[2],
                            c.Grupo[3], c.Grupo[4], c.Total[0], c.Total[1], c.Total[2], c.Total[3], c.Total[4],
                            c.TipoDato == 2 ? (c.Operacion == 2 ? "Cuenta" : "Suma") : QString()};
        for (int k = 0; k < v.size(); ++k)
            tabla_->setItem(r, k, new QTableWidgetItem(v[k]));
        tabla_->item(r, 0)->setData(Qt::UserRole, c.Tag);
    }
}

void TVentanaQuery_2015::ficheroCambiado() {
    const int v = fichero_->currentData().toInt();
    if (v == DatosInforme.FicheroInforme)
        return;
    if (v == 0) {
        platform::dialogos().aviso("Debe indicar un fichero obligatoriamente", {});
        fichero_->setCurrentIndex(std::max(0, fichero_->findData(DatosInforme.FicheroInforme)));
        return;
    }
    DatosInforme.FicheroInforme = v;
    for (RCampos& c : DatosInforme.Campos)
        c.Borrado = true;
    for (int i = 0; i < 4; ++i)
        DatosInforme.Filtros[i] = RFiltro{{}, true, {}};
    titulo_->setText("Listado de " + DatosInforme.DSFicheros.nombre(v));
    DatosInforme.Propiedades.Titulo = titulo_->text();
    DatosInforme.Modificado = true;
    cargarCampos();
    cargarLineasDefinicion();
    lineaActual_ = -1;
}

void TVentanaQuery_2015::cabeceraCambiada() {
    RPropiedades& p = DatosInforme.Propiedades;
    p.Titulo = titulo_->text();
    p.Orientacion = orientacion_->currentIndex() + 1;
    p.TamanoLetra = tamano_->currentIndex() + 1;
    p.Interlineado = interlineado_->currentIndex() + 1;
    AsignarTamanosInforme(DatosInforme);
    // A column the new page width leaves outside lays every column out
    // again from the left, one after another.
    const bool fuera = std::any_of(DatosInforme.Campos.begin(), DatosInforme.Campos.end(), [&](const RCampos& c) {
        return !c.Borrado && c.Posicion < 2000 && c.Posicion > p.AnchoMaximo;
    });
    if (fuera) {
        for (int i = 0; i < DatosInforme.Campos.size(); ++i)
            if (!DatosInforme.Campos[i].Borrado && DatosInforme.Campos[i].Posicion < 2000)
                DatosInforme.Campos[i].Posicion = PosicionSiguienteColumna(DatosInforme, i);
        cargarLineasDefinicion();
    }
    DatosInforme.Modificado = true;
}

void TVentanaQuery_2015::lineaElegida() {
    const auto filas = tabla_->selectionModel()->selectedRows();
    if (filas.isEmpty())
        return;
    lineaActual_ = tabla_->item(filas.first().row(), 0)->data(Qt::UserRole).toInt();
    const RCampos& c = DatosInforme.Campos[lineaActual_];
    const bool relacionada = c.TipoDato == 1 && c.Fichero != 0 && c.Fichero != DatosInforme.FicheroInforme &&
                             !CampoDeCadena(c.CadenaFicheros).isEmpty();
    const QString propio = relacionada ? CampoDeCadena(c.CadenaFicheros) : c.Campo;
    const int fic = relacionada ? DatosInforme.FicheroInforme : c.Fichero;
    campo_->setCurrentIndex(std::max(0, campo_->findData(QString("%1|%2").arg(fic).arg(propio))));
    campoCambiado();
    if (relacionada)
        relacionado_->setCurrentIndex(std::max(0, relacionado_->findData(c.Campo)));
    calculo_->setCurrentIndex(c.TipoDato == 2 ? c.Operacion : 0);
    descripcion_->setText(c.Titulo);
    posicion_->setText(QString::number(c.Posicion));
    ordenado_->setChecked(c.Orden != 0);
    for (int g = 1; g <= 4; ++g)
        grupo_[g]->setChecked(c.Grupo[g] == "*");
    for (int t = 0; t <= 4; ++t)
        total_[t]->setChecked(c.Total[t] == "*");
}

// A field of the data file that links to another file offers that file's
// described fields; any other field hides the lookup.
void TVentanaQuery_2015::campoCambiado() {
    relacionado_->clear();
    const QStringList fc = campo_->currentData().toString().split('|');
    const TFilaCampo* f = fc.size() == 2 ? DatosInforme.DSFicheros.campo(fc[0].toInt(), fc[1]) : nullptr;
    const bool enlaza = f && f->FIC == DatosInforme.FicheroInforme && f->FICENL != 0 &&
                        DatosInforme.DSFicheros.fichero(f->FICENL);
    relacionado_->setVisible(enlaza);
    tituloRelacionado_->setVisible(enlaza);
    // The description follows the field unless the user wrote one of his own.
    if (f && (descripcion_->text().trimmed().isEmpty() || descripcion_->text() == descripcionAuto_)) {
        descripcionAuto_ = (f->BUS.trimmed().isEmpty() ? f->NOM : f->BUS).left(descripcion_->maxLength());
        descripcion_->setText(descripcionAuto_);
    }
    if (!enlaza)
        return;
    relacionado_->addItem(QString(), QString());
    for (const TFilaCampo& r : DatosInforme.DSFicheros.camposDe(f->FICENL))
        if (!r.BUS.trimmed().isEmpty())
            relacionado_->addItem(r.BUS + " (" + DatosInforme.DSFicheros.nombre(r.FIC) + ")", r.CAM);
}

// Choosing the related field makes its description the column title.
void TVentanaQuery_2015::relacionadoCambiado() {
    const QStringList fc = campo_->currentData().toString().split('|');
    const TFilaCampo* f = fc.size() == 2 ? DatosInforme.DSFicheros.campo(fc[0].toInt(), fc[1]) : nullptr;
    const QString rel = relacionado_->currentData().toString();
    if (!f || rel.isEmpty())
        return;
    if (const TFilaCampo* r = DatosInforme.DSFicheros.campo(f->FICENL, rel))
        descripcion_->setText(r->BUS);
}

void TVentanaQuery_2015::grabarLinea() {
    const QStringList fc = campo_->currentData().toString().split('|');
    if (fc.size() != 2)
        return;
    const TFilaCampo* f = DatosInforme.DSFicheros.campo(fc[0].toInt(), fc[1]);
    if (!f)
        return;
    RCampos c;
    c.Fichero = f->FIC;
    c.Campo = f->CAM;
    c.TipoCampo = f->TIP;
    c.Longitud = f->LON;
    c.TxtCampo = descripcion(DatosInforme.DSFicheros, *f);
    c.Titulo = descripcion_->text().trimmed().isEmpty() ? (f->BUS.isEmpty() ? f->NOM : f->BUS) : descripcion_->text();
    c.Posicion = posicion_->text().toInt();
    if (c.Posicion > DatosInforme.Propiedades.AnchoMaximo && c.Posicion < 2000) {
        platform::dialogos().aviso("La posición de la columna pasa del ancho de la página",
                                   QString("El ancho máximo es %1").arg(DatosInforme.Propiedades.AnchoMaximo));
        posicion_->setFocus();
        return;
    }
    const QString rel = !relacionado_->isHidden() ? relacionado_->currentData().toString() : QString();
    const TFilaCampo* fr = rel.isEmpty() ? nullptr : DatosInforme.DSFicheros.campo(f->FICENL, rel);
    if (fr && calculo_->currentIndex() == 0) {
        // The column shows the linked file's field, reached through the
        // data file's linking field.
        c.CadenaFicheros = CadenaRelacion(f->FIC, f->CAM, f->CAMEN1, f->CAMEN2);
        c.Fichero = fr->FIC;
        c.Campo = fr->CAM;
        c.TipoCampo = fr->TIP;
        c.Longitud = fr->LON;
        c.TxtCampo = descripcion(DatosInforme.DSFicheros, *fr);
        if (descripcion_->text().trimmed().isEmpty())
            c.Titulo = fr->BUS.isEmpty() ? fr->NOM : fr->BUS;
    }
    const bool calculada = calculo_->currentIndex() > 0 || f->FIC != DatosInforme.FicheroInforme;
    if (calculada) {
        c.TipoDato = 2;
        c.Operacion = calculo_->currentIndex() == 2 ? 2 : 1;
        c.FicheroSeleccion = f->FIC;
        if (c.Operacion == 2)
            c.TipoCampo = 2;
    }
    int maxOrden = 0;
    for (const RCampos& x : DatosInforme.Campos)
        if (!x.Borrado)
            maxOrden = std::max(maxOrden, x.Orden);
    for (int g = 1; g <= 4; ++g)
        c.Grupo[g] = grupo_[g]->isChecked() ? "*" : "";
    for (int t = 0; t <= 4; ++t)
        c.Total[t] = total_[t]->isChecked() ? "*" : "";
    if (lineaActual_ >= 0 && lineaActual_ < DatosInforme.Campos.size() && !DatosInforme.Campos[lineaActual_].Borrado) {
        RCampos& x = DatosInforme.Campos[lineaActual_];
        c.Orden = ordenado_->isChecked() ? (x.Orden ? x.Orden : maxOrden + 1) : 0;
        c.ID = x.ID;
        c.NColumna = x.NColumna;
        c.Tag = x.Tag;
        if (c.Posicion == 0)
            c.Posicion = x.Posicion;
        x = c;
    } else {
        c.Orden = ordenado_->isChecked() ? maxOrden + 1 : 0;
        lineaActual_ = AnadirColumna(DatosInforme, c);
    }
    DatosInforme.Modificado = true;
    cargarLineasDefinicion();
    lineaActual_ = -1;
    descripcion_->clear();
    descripcionAuto_.clear();
    posicion_->clear();
    ordenado_->setChecked(false);
    calculo_->setCurrentIndex(0);
    relacionado_->clear();
    relacionado_->hide();
    tituloRelacionado_->hide();
    for (QCheckBox* b : grupo_)
        if (b)
            b->setChecked(false);
    for (QCheckBox* b : total_)
        b->setChecked(false);
}

void TVentanaQuery_2015::borrarLinea() {
    if (lineaActual_ < 0)
        return;
    if (!platform::dialogos().confirmar("¿Desea borrar la columna " + DatosInforme.Campos[lineaActual_].Titulo + "?",
                                        {}, false))
        return;
    DatosInforme.Campos[lineaActual_].Borrado = true;
    DatosInforme.Modificado = true;
    lineaActual_ = -1;
    cargarLineasDefinicion();
}

void TVentanaQuery_2015::moverLinea(int paso) {
    if (lineaActual_ < 0)
        return;
    QList<RCampos>& l = DatosInforme.Campos;
    int j = lineaActual_ + paso;
    while (j >= 0 && j < l.size() && l[j].Borrado)
        j += paso;
    if (j < 0 || j >= l.size())
        return;
    std::swap(l[lineaActual_], l[j]);
    std::swap(l[lineaActual_].Tag, l[j].Tag);
    std::swap(l[lineaActual_].NColumna, l[j].NColumna);
    lineaActual_ = j;
    DatosInforme.Modificado = true;
    cargarLineasDefinicion();
}

void TVentanaQuery_2015::grabarFiltros() {
    QList<RLineaFiltro> lineas;
    for (int i = 0; i < 4; ++i)
        lineas << RLineaFiltro{filtroCampo_[i]->currentData().toString(), filtroComparacion_[i]->currentText(),
                               filtroValor_[i]->text(), i < 3 ? filtroRelacion_[i]->currentIndex() : 0};
    QString error;
    if (!LineasAFiltros(DatosInforme, lineas, &error)) {
        platform::dialogos().aviso("La condición no es válida", error);
        return;
    }
    DatosInforme.Modificado = true;
}

// The value box of a filter line takes its field's kind: a date as
// dd/mm/yyyy, whole numbers only for an integer, a number otherwise.
void TVentanaQuery_2015::tipoValorFiltro(int i) {
    const TFilaCampo* fc =
        DatosInforme.DSFicheros.campo(DatosInforme.FicheroInforme, filtroCampo_[i]->currentData().toString());
    QLineEdit* v = filtroValor_[i];
    const int t = fc ? fc->TIP : 1;
    v->setValidator(nullptr);
    v->setInputMask(t == 4 ? "00/00/0000;_" : QString());
    v->setPlaceholderText(t == 4 ? "dd/mm/aaaa" : QString());
    if (t == 2 || t == 6 || t == 8 || t == 9 || t == 10)
        v->setValidator(new QRegularExpressionValidator(QRegularExpression("-?\\d{0,12}"), v));
    else if (t == 3 || t == 13 || t == 14 || t == 15)
        v->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[\\d.]{0,15}(,\\d{0,6})?"), v));
    v->setMaxLength(t == 1 && fc && fc->LON > 0 ? fc->LON : 32767);
}

void TVentanaQuery_2015::sentenciaCambiada() {
    QString error;
    RDatosInforme copia = DatosInforme;
    if (!ConvertirFiltroSQL(copia, sentencia_->text(), &error)) {
        platform::dialogos().aviso("La condición no es válida", error);
        return;
    }
    DatosInforme = copia;
    DatosInforme.Modificado = true;
}

void TVentanaQuery_2015::mostrarIncidencias(const QStringList& lineas, const QList<bool>& errores) {
    mensajes_->clear();
    for (qsizetype i = 0; i < lineas.size(); ++i)
        mensajes_->append(QString("<span style=\"color:%1\">%2</span>")
                              .arg(errores[i] ? "red" : "navy", lineas[i].toHtmlEscaped()));
    const int ancho = qMin(width() - 20, 700);
    incidencias_->setGeometry((width() - ancho) / 2, qMin(115, height() / 4), ancho,
                              qMin(260, height() / 2));
    incidencias_->show();
    incidencias_->raise();
}

bool TVentanaQuery_2015::Ejecutar(int Tipo) {
    QStringList lineas;
    QList<bool> errores;
    const unsigned char r = ValidarInforme(DatosInforme, &lineas, &errores);
    if (r)
        mostrarIncidencias(lineas, errores);
    if (r & kValidarError)
        return false;
    if (Tipo == 3)
        return EjecutarInforme(DatosInforme, TipoPdf, RutaPdf);
    return EjecutarInforme(DatosInforme, Tipo);
}

bool TVentanaQuery_2015::Guardar() {
    QStringList lineas;
    QList<bool> errores;
    if (ValidarInforme(DatosInforme, &lineas, &errores) & kValidarError) {
        mostrarIncidencias(lineas, errores);
        QStringList solo;
        for (qsizetype i = 0; i < lineas.size(); ++i)
            if (errores[i])
                solo << lineas[i].trimmed();
        platform::dialogos().aviso("No se ha grabado la definición del informe", solo.join("\n"));
        return false;
    }
    if (DatosInforme.NombreInforme.isEmpty())
        DatosInforme.NombreInforme = windowTitle();
    return GuardarInformeEditado(DatosInforme, [this] { recargar(); });
}

// The stored definition read again in place of the one edited here.
void TVentanaQuery_2015::recargar() {
    RDatosInforme n = LeerInforme(DatosInforme.NombreAplicacion, DatosInforme.NumeroInforme, DatosInforme.DSFicheros);
    normalizar(n);
    DatosInforme = std::move(n);
    for (int i = 0; i < 4; ++i) {
        filtroCampo_[i]->setCurrentIndex(0);
        filtroComparacion_[i]->setCurrentIndex(0);
        filtroValor_[i]->clear();
        if (i < 3)
            filtroRelacion_[i]->setCurrentIndex(0);
    }
    sentencia_->clear();
    mostrarDefinicion();
    DatosInforme.Modificado = false;
}

// Esc hides the incidents first; with nothing shown it closes the window
// (which asks about unsaved changes).
void TVentanaQuery_2015::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (incidencias_->isVisible())
        incidencias_->hide();
    else
        close();
}

void TVentanaQuery_2015::closeEvent(QCloseEvent* e) {
    // A save that did not happen keeps the window and its edits.
    if (DatosInforme.Modificado &&
        platform::dialogos().confirmar("Se ha modificado la definición del Informe", "¿Desea grabar la nueva definición?",
                                       true) &&
        !Guardar()) {
        e->ignore();
        return;
    }
    CerrarInforme(DatosInforme);
    e->accept();
}

void TVentanaQuery_2015::ajustarPosiciones() {
    if (AjustarPosicionesInforme(DatosInforme, this))
        cargarLineasDefinicion();
}

bool AjustarPosicionesInforme(RDatosInforme& d, QWidget* padre) {
    auto inf = CrearDefinicionTInforme(d);
    RColumnasTInforme columnas;
    CargarColumnasTInforme(*inf, d.Propiedades.AnchoMaximo, columnas);
    // The window may go while the dialog is open: then nothing is applied.
    QPointer<QWidget> vivo = padre;
    TDialogoModal<TFormularioAjustarPosiciones> dlg(columnas, d.Propiedades.AnchoMaximo, padre);
    if (dlg.exec() != QDialog::Accepted || (padre && !vivo))
        return false;
    bool cambio = false;
    for (const RColumnaTInforme& n : dlg->Columnas())
        for (RCampos& c : d.Campos)
            if (!c.Borrado && "COL" + QString::number(c.NColumna) == n.Campo &&
                (c.Posicion != n.Posicion || c.Titulo != n.Titulo)) {
                c.Posicion = n.Posicion;
                c.Titulo = n.Titulo;
                cambio = true;
            }
    if (cambio)
        d.Modificado = true;
    return cambio;
}

// --- Column positions

namespace {

// A sample value of a column's kind, as the detail shows it.
QString muestraTipo(int tipo) {
    switch (tipo) {
    case 2: case 6: case 13: return "1234";
    case 3: case 14: case 15: return "1.234,56";
    case 4: return "31/12/2024";
    case 5: return "*";
    case 8: return "12:30h";
    case 9: return "12/2024";
    case 10: return "31/12";
    case 16: return "B12345678";
    default: return "Texto de ejemplo";
    }
}

} // namespace

// The page as the columns lie on it: a band per group level used and the
// detail with its titles and sample values, the columns at their positions
// and widths (one report unit, one pixel, from the left margin), the
// printable width as a red line. A column is moved by dragging it and
// widened by dragging its right edge: the columns after it in its band move
// with the edge.
class TLienzoPosiciones : public QWidget {
public:
    TLienzoPosiciones(RColumnasTInforme& columnas, int ancho, QWidget* padre)
        : QWidget(padre), c_(columnas), ancho_(ancho) {
        setObjectName("LienzoPosiciones");
        setMouseTracking(true);
        for (const RColumnaTInforme& x : c_)
            if (x.Grupo >= 1 && x.Grupo <= 4)
                niveles_.insert(x.Grupo);
        setMinimumSize(kMargen + ancho_ + 80, alto());
    }
    std::function<void(int)> AlCambiar; // the index of the column changed

    // The rectangle of column i on the canvas.
    QRect Caja(int i) const {
        const RColumnaTInforme& x = c_[i];
        const int y = arriba(x.Grupo);
        const int h = x.Grupo == 0 ? kDetalle - kCabecera : kBanda - kCabecera;
        return QRect(kMargen + x.Posicion, y + kCabecera, std::max(anchoDe(i), 8), h - 4);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QFont f("Arial");
        f.setPixelSize(11);
        p.setFont(f);
        QList<int> bandas(niveles_.begin(), niveles_.end());
        std::sort(bandas.begin(), bandas.end());
        bandas << 0;
        for (int b : bandas) {
            const int y = arriba(b);
            const int h = b == 0 ? kDetalle : kBanda;
            p.fillRect(QRect(0, y, width(), kCabecera), QColor(0xDC, 0xE6, 0xF0));
            p.setPen(Qt::black);
            p.drawText(QRect(4, y, 200, kCabecera), Qt::AlignVCenter, b == 0 ? "Detalle" : QString("Grupo %1").arg(b));
            p.fillRect(QRect(0, y + kCabecera, kMargen, h - kCabecera), QColor(0xA6, 0xCA, 0xF0)); // margin
            p.setPen(QColor(0xC0, 0xC0, 0xC0));
            p.drawLine(0, y + h - 1, width(), y + h - 1);
        }
        for (int i = 0; i < c_.size(); ++i) {
            const QRect r = Caja(i);
            const bool activa = i == arrastre_;
            p.fillRect(r, activa ? QColor(0xFF, 0xF4, 0xC0) : QColor(Qt::white));
            p.setPen(QColor(0x40, 0x40, 0x40));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            const int al = c_[i].AlineacionTitulo == TAlineacionColumna::Derecha ? Qt::AlignRight
                         : c_[i].AlineacionTitulo == TAlineacionColumna::Centro  ? Qt::AlignHCenter
                                                                                 : Qt::AlignLeft;
            p.setPen(Qt::black);
            p.drawText(QRect(r.left() + 2, r.top() + 2, r.width() - 4, 16), al | Qt::AlignVCenter, c_[i].Titulo);
            if (c_[i].Grupo == 0)
                for (int k = 0; k < 3; ++k)
                    p.drawText(QRect(r.left() + 2, r.top() + 22 + 16 * k, r.width() - 4, 16),
                               (tipoDerecha(c_[i].TipoCampo) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                               muestraTipo(c_[i].TipoCampo));
        }
        QPen rojo(QColor(0xC0, 0, 0));
        rojo.setWidth(3);
        p.setPen(rojo);
        p.drawLine(kMargen + ancho_, 0, kMargen + ancho_, height());
        p.setPen(Qt::black);
        p.drawText(QRect(kMargen + ancho_ + 4, 0, 76, kCabecera), Qt::AlignVCenter, "Margen máximo");
    }
    void mousePressEvent(QMouseEvent* e) override {
        arrastre_ = -1;
        for (int i = int(c_.size()) - 1; i >= 0; --i)
            if (Caja(i).contains(e->pos())) {
                arrastre_ = i;
                ensanchar_ = e->pos().x() >= Caja(i).right() - 4;
                desde_ = e->pos();
                posicion_ = c_[i].Posicion;
                ancho0_ = anchoDe(i);
                break;
            }
        update();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (arrastre_ < 0) {
            bool borde = false;
            for (int i = 0; i < c_.size() && !borde; ++i)
                borde = Caja(i).contains(e->pos()) && e->pos().x() >= Caja(i).right() - 4;
            setCursor(borde ? Qt::SizeHorCursor : Qt::ArrowCursor);
            return;
        }
        const int dx = e->pos().x() - desde_.x();
        RColumnaTInforme& x = c_[arrastre_];
        const int siguiente = e->modifiers() & Qt::ControlModifier ? Siguiente(arrastre_) : -1;
        if (ensanchar_ && siguiente >= 0) {
            // With CONTROL only the next column gives or takes the
            // difference: its right edge stays, and it keeps 11 units.
            int nuevo = std::max(10, ancho0_ + dx);
            int delta = nuevo - anchoDe(arrastre_);
            while (anchoDe(siguiente) - delta <= 10 && nuevo > 10)
                delta = --nuevo - anchoDe(arrastre_);
            if (anchoDe(siguiente) - delta > 10) {
                RColumnaTInforme& s = c_[siguiente];
                s.AnchoPropio = anchoDe(siguiente) - delta;
                s.Posicion = std::clamp(s.Posicion + delta, 1, 1999);
                x.AnchoPropio = nuevo;
                if (AlCambiar)
                    AlCambiar(siguiente);
            }
        } else if (ensanchar_) {
            const int nuevo = std::max(10, ancho0_ + dx);
            const int delta = nuevo - anchoDe(arrastre_);
            for (int k = 0; k < c_.size(); ++k)
                if (k != arrastre_ && c_[k].Grupo == x.Grupo && c_[k].Posicion > x.Posicion) {
                    c_[k].Posicion = std::clamp(c_[k].Posicion + delta, 1, 1999);
                    if (AlCambiar)
                        AlCambiar(k);
                }
            x.AnchoPropio = nuevo;
        } else {
            x.Posicion = std::clamp(posicion_ + dx, 1, 1999);
        }
        if (AlCambiar)
            AlCambiar(arrastre_);
        update();
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        arrastre_ = -1;
        update();
    }
    // A double click on a column asks for its new title; cancelling keeps
    // the old one.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        arrastre_ = -1;
        int i = int(c_.size()) - 1;
        while (i >= 0 && !Caja(i).contains(e->pos()))
            --i;
        if (i < 0)
            return;
        QInputDialog pregunta(this);
        pregunta.setObjectName("ModificandoTitulo");
        pregunta.setWindowTitle("Modificando el título");
        pregunta.setLabelText("Indique el nuevo título para la columna actual");
        pregunta.setTextValue(c_[i].Titulo);
        QPointer<TLienzoPosiciones> vivo = this;
        if (pregunta.exec() != QDialog::Accepted || !vivo)
            return;
        c_[i].Titulo = pregunta.textValue();
        if (AlCambiar)
            AlCambiar(i);
        update();
    }

private:
    // The column right after column i in its band (-1 when it is the last).
    int Siguiente(int i) const {
        int r = -1;
        for (int k = 0; k < c_.size(); ++k)
            if (k != i && c_[k].Grupo == c_[i].Grupo && c_[k].Posicion > c_[i].Posicion &&
                (r < 0 || c_[k].Posicion < c_[r].Posicion))
                r = k;
        return r;
    }
    static constexpr int kMargen = 24, kBanda = 44, kDetalle = 92, kCabecera = 18;
    static bool tipoDerecha(int t) { return t == 3 || (t >= 13 && t <= 15); }
    int anchoDe(int i) const { return c_[i].AnchoPropio > 0 ? c_[i].AnchoPropio : c_[i].Ancho; }
    int arriba(int banda) const {
        int y = 0;
        for (int n : niveles_)
            if (banda == 0 || n < banda)
                y += kBanda;
        return y;
    }
    int alto() const { return int(niveles_.size()) * kBanda + kDetalle; }

    RColumnasTInforme& c_;
    int ancho_;
    QSet<int> niveles_;
    int arrastre_ = -1;
    bool ensanchar_ = false;
    QPoint desde_;
    int posicion_ = 0, ancho0_ = 0;
};

TFormularioAjustarPosiciones::TFormularioAjustarPosiciones(const RColumnasTInforme& columnas, int AnchoMaximo,
                                                           QWidget* parent)
    : QDialog(parent), columnas_(columnas), ancho_(AnchoMaximo) {
    setObjectName("FormularioAjustarPosiciones");
    setWindowTitle("Ajustar posición columnas informe");
    auto* v = new QVBoxLayout(this);
    tabla_ = control<QTableWidget>(this, "TablaPosiciones");
    tabla_->setColumnCount(4);
    tabla_->setHorizontalHeaderLabels({"Nivel", "Título", "Posición", "Ancho"});
    tabla_->setRowCount(int(columnas.size()));
    for (int i = 0; i < columnas.size(); ++i) {
        auto* nivel = new QTableWidgetItem(columnas[i].Grupo == 0 ? "Detalle" : "Grupo " + QString::number(columnas[i].Grupo));
        nivel->setFlags(nivel->flags() & ~Qt::ItemIsEditable);
        tabla_->setItem(i, 0, nivel);
        tabla_->setItem(i, 1, new QTableWidgetItem(columnas[i].Titulo));
        auto* pos = new QSpinBox(tabla_);
        pos->setObjectName("Posicion" + QString::number(i + 1));
        pos->setRange(1, 1999);
        pos->setValue(std::clamp(columnas[i].Posicion, 1, 1999));
        connect(pos, &QSpinBox::valueChanged, this, &TFormularioAjustarPosiciones::comprobar);
        tabla_->setCellWidget(i, 2, pos);
        auto* ancho = new QTableWidgetItem(QString::number(columnas[i].Ancho));
        ancho->setFlags(ancho->flags() & ~Qt::ItemIsEditable);
        tabla_->setItem(i, 3, ancho);
    }
    lienzo_ = new TLienzoPosiciones(columnas_, AnchoMaximo, this);
    auto* desplazable = new QScrollArea(this);
    desplazable->setWidget(lienzo_);
    desplazable->setWidgetResizable(false);
    desplazable->setMinimumHeight(std::min(lienzo_->minimumHeight() + 24, 420));
    lienzo_->resize(lienzo_->minimumSize());
    v->addWidget(desplazable);
    v->addWidget(tabla_);
    // What the canvas moves shows in the table, and the other way round.
    lienzo_->AlCambiar = [this](int i) {
        auto* pos = static_cast<QSpinBox*>(tabla_->cellWidget(i, 2));
        const QSignalBlocker b(pos);
        pos->setValue(columnas_[i].Posicion);
        if (tabla_->item(i, 1)->text() != columnas_[i].Titulo)
            tabla_->item(i, 1)->setText(columnas_[i].Titulo);
        const int ancho = columnas_[i].AnchoPropio > 0 ? columnas_[i].AnchoPropio : columnas_[i].Ancho;
        tabla_->item(i, 3)->setText(QString::number(ancho));
        comprobar();
    };
    for (int i = 0; i < columnas_.size(); ++i)
        connect(static_cast<QSpinBox*>(tabla_->cellWidget(i, 2)), &QSpinBox::valueChanged, this, [this, i](int n) {
            columnas_[i].Posicion = n;
            lienzo_->update();
        });
    connect(tabla_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (it->column() == 1) {
            columnas_[it->row()].Titulo = it->text();
            lienzo_->update();
        }
    });
    solapes_ = control<QLabel>(this, "AvisoSolapes");
    solapes_->setStyleSheet("color: #c00000");
    solapes_->setWordWrap(true);
    v->addWidget(solapes_);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setObjectName("BotonAceptar");
    botones->button(QDialogButtonBox::Ok)->setText("Grabar configuración");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    auto* ayuda = botones->addButton("Ayuda", QDialogButtonBox::HelpRole);
    ayuda->setObjectName("BitBtn1");
    connect(ayuda, &QPushButton::clicked, this, [] {
        platform::dialogos().aviso("Si al redimensionar mantenemos pulsada la tecla CONTROL, el tamaño ampliado o "
                                   "reducido se asignará a la columna contigua",
                                   QString());
    });
    connect(botones, &QDialogButtonBox::accepted, this, [this] {
        const QStringList s = SolapesColumnas(Columnas(), ancho_);
        if (!s.isEmpty() && !platform::dialogos().confirmar(s.first(), "¿Desea aceptar estas posiciones?", false))
            return;
        accept();
    });
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(botones);
    comprobar();
    resize(std::min(AnchoMaximo + 160, 1200), 620);
}

// Columns that lie over others or start beyond the page are named under
// the table as the positions change.
void TFormularioAjustarPosiciones::comprobar() {
    const QStringList s = SolapesColumnas(Columnas(), ancho_);
    solapes_->setText(s.join("\n"));
    solapes_->setVisible(!s.isEmpty());
}

QRect TFormularioAjustarPosiciones::CajaColumna(int i) const { return lienzo_->Caja(i); }

RColumnasTInforme TFormularioAjustarPosiciones::Columnas() const {
    RColumnasTInforme r = columnas_;
    for (int i = 0; i < r.size(); ++i) {
        r[i].Titulo = tabla_->item(i, 1)->text();
        r[i].Posicion = static_cast<QSpinBox*>(tabla_->cellWidget(i, 2))->value();
    }
    return r;
}

QWidget* CrearVentanaInformes(QWidget* propietario) {
    const TAplicacion* a = ObtenerAplicacion();
    return new TVentanaInformes_2015(
        TListaInformes(a ? a->FAplicacion : QString("QBXIMP"), CatalogoAbierto(), a && a->TipoGenInforme ? a->TipoGenInforme : 2),
        propietario);
}
