/*
 * Lists, renames and deletes the report definitions one application keeps in a shared file, and
 * edits and runs a single definition in a modal generator. The list window finds a definition by
 * code and hands it to the generator, which spreads it over its controls with mostrar() and
 * gathers it again with Definicion(). Listings, spreadsheets and letters run from what the
 * controls hold at that moment, saved or not. The generator never writes the file: closing it sets
 * Grabar, and the list window then stores the result through actualizar(), after checking that the
 * stored definition is still the one it opened.
 */
#include "reportgen/VentanaInformesAnteriores.h"
#include "controls/DialogoModal.h"

#include "app/Aplicacion.h"
#include "app/Mensajes.h"
#include "platform/Dialogos.h"
#include "reportgen/AlmacenInformes.h"
#include "reportgen/ControlesVentana.h"
#include "reportgen/GeneradorAnterior.h"
#include "reportgen/ListaInformes.h"
#include "reportgen/VentanaCartas.h"

#include <QPointer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QTableWidget>
#include <QVBoxLayout>

using informes::boton;
using informes::control;

namespace {

// Packs ten boxes into a text where the position says which box is ticked, the form that
// RInformeAnterior::Marca reads back with numbers from 1. Boxes 1 and 3 ticked give "* *".
QString marcas(const std::array<QCheckBox*, 10>& c) {
    QString r;
    for (QCheckBox* b : c)
        r += b->isChecked() ? '*' : ' ';
    // Trailing blanks carry no mark, so they are dropped: ten clear boxes give an empty text.
    while (r.endsWith(' '))
        r.chop(1);
    return r;
}

// findData gives -1 for a value that is not in the list; max turns that into entry 0, which the
// lists of files and fields keep blank. An unknown value therefore shows as no choice.
void elegirDato(QComboBox* c, const QVariant& v) { c->setCurrentIndex(std::max(0, c->findData(v))); }

} // namespace

// --- The older list generator

TVentanaQueryAnterior::TVentanaQueryAnterior(const RInformeAnterior& a, TCatalogoInforme catalogo, QWidget* parent)
    : QDialog(parent), base_(a), cat_(std::move(catalogo)) {
    // The order matters here: the controls are built and connected first, mostrar() then fills
    // them, and Modificado is cleared last, so that opening a definition does not count as editing
    // it.
    setObjectName("VentanaQuery");
    setWindowTitle(a.NOM.isEmpty() ? QString("Generador de Informes") : a.NOM);
    // The workstation's printer, or none when no printer is installed.
    DestinoDocumentos = []() -> std::unique_ptr<QPagedPaintDevice> {
        if (QPrinterInfo::availablePrinters().isEmpty())
            return nullptr;
        return std::make_unique<QPrinter>(QPrinter::HighResolution);
    };
    // Runs only when documentos() has no path in RutaPdfDocumentos. The proposed name is put
    // together at that moment, "DOC" plus the code; cancelling returns an empty path, which
    // documentos() reports.
    ElegirPdfDocumentos = [this] {
        return QFileDialog::getSaveFileName(this, "Generación de documentos en PDF", "DOC" + base_.COD + ".pdf",
                                            "Documentos PDF (*.pdf)");
    };
    // The preview asks for its pages through paintRequested, possibly more than once, so the
    // letters are drawn again on each request. Capturing them by reference holds because exec()
    // does not return until the preview is closed.
    VerDocumentos = [this](QTextDocument& cartas) {
        QPrintPreviewDialog vista(this);
        vista.setWindowTitle("Documentos: " + windowTitle());
        connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                [&cartas](QPrinter* p) { ImprimirCartas(cartas, *p); });
        vista.exec();
    };
    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    // The numbers are the codes Funcion() switches on, and they also name the buttons ("Boton41").
    // A new button needs a case there, or it does nothing and returns false.
    const std::pair<int, const char*> botones[] = {{1, "Listado por Pantalla"}, {2, "Listado por Impresora"},
                                                   {4, "Imprimir documentos"},  {41, "Documentos por pantalla"},
                                                   {46, "Documentos en PDF"},   {6, "Generación de Fichero PDF"},
                                                   {7, "Generación de Fichero Excel"}};
    for (const auto& [n, texto] : botones) {
        auto* b = boton(this, "", QString::fromUtf8(texto));
        b->setObjectName("Boton" + QString::number(n));
        // The n = n makes a plain copy for the lambda: n is a structured binding, which C++17 does
        // not let a lambda capture by name alone.
        connect(b, &QPushButton::clicked, this, [this, n = n] { Funcion(n); });
        barra->addWidget(b);
    }
    auto* carta = boton(this, "BotonCarta", "Editar carta");
    connect(carta, &QPushButton::clicked, this, &TVentanaQueryAnterior::editarCarta);
    barra->addWidget(carta);
    v->addLayout(barra);

    auto* cab = new QGroupBox("Datos generales del listado", this);
    auto* gc = new QGridLayout(cab);
    fichero_ = control<QComboBox>(cab, "Fichero");
    // The blank entry stands for "no file" with the value 0, the value Definicion() stores in FIC
    // and the run functions test.
    fichero_->addItem(QString(), 0);
    for (const TFilaFichero& f : cat_.ficheros)
        if (f.VIS == "*")
            fichero_->addItem(cat_.nombre(f.COD), f.COD);
    titulo_ = control<QLineEdit>(cab, "Titulo");
    titulo_->setMaxLength(50);
    orientacion_ = control<QComboBox>(cab, "Orientacion");
    orientacion_->addItems({"Vertical", "Horizontal"});
    // The order of these entries is part of the stored format, because LET is the index plus 1:
    // "7" is 1, "8" is 2 and "10" is 3. Orientation and line spacing are stored in the same way.
    tamano_ = control<QComboBox>(cab, "Tamano");
    tamano_->addItems({"7", "8", "10"});
    interlineado_ = control<QComboBox>(cab, "Interlineado");
    interlineado_->addItems({"Normal", "Doble"});
    for (QComboBox* c : {orientacion_, tamano_, interlineado_})
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    tamano_->setMaximumWidth(80);
    gc->setColumnStretch(3, 1);
    informes::etiquetar(gc, cab, {{"Fichero", fichero_}, {"Título", titulo_}}, 0, true);
    informes::etiquetar(gc, cab, {{"Orientación", orientacion_}, {"Letra", tamano_}, {"Interlineado", interlineado_}},
                        1, true);
    v->addWidget(cab);

    auto* cols = new QGroupBox("Columnas del listado", this);
    auto* gl = new QGridLayout(cols);
    const char* cabeceras[] = {"Campos", "Descripción", "Posición", "Or.", "Gr.", "T1", "T.", "Campos relacionados"};
    for (int c = 0; c < 8; ++c)
        gl->addWidget(new QLabel(QString::fromUtf8(cabeceras[c]), cols), 0, c);
    for (int n = 0; n < 10; ++n) {
        const QString s = QString::number(n + 1);
        campo_[n] = control<QComboBox>(cols, "Campo" + s);
        descripcion_[n] = control<QLineEdit>(cols, "Descripcion" + s);
        descripcion_[n]->setMaxLength(20);
        posicion_[n] = control<QLineEdit>(cols, "Posicion" + s);
        posicion_[n]->setMaxLength(4);
        // The validator still lets the box be left empty, and Definicion() reads an empty box as
        // position 0.
        posicion_[n]->setValidator(new QIntValidator(0, 9999, posicion_[n]));
        posicion_[n]->setMaximumWidth(60);
        campo_[n]->setMinimumWidth(220);
        ordenado_[n] = control<QCheckBox>(cols, "Ordenado" + s);
        encabezado_[n] = control<QCheckBox>(cols, "Encabezado" + s);
        totalG_[n] = control<QCheckBox>(cols, "TotalG" + s);
        total_[n] = control<QCheckBox>(cols, "Total" + s);
        relacionado_[n] = control<QComboBox>(cols, "CampoRelacionado" + s);
        relacionado_[n]->setMinimumWidth(200);
        // Hidden until prepararRelacionado() finds that the chosen field links to another file.
        // The hidden state is also data: Definicion() stores no related field for a hidden box.
        relacionado_[n]->hide();
        const QList<QWidget*> fila{campo_[n],    descripcion_[n], posicion_[n], ordenado_[n],
                                   encabezado_[n], totalG_[n],    total_[n],    relacionado_[n]};
        for (int c = 0; c < fila.size(); ++c)
            gl->addWidget(fila[c], n + 1, c);
        // activated comes only from a choice made by the user, so filling the form in mostrar()
        // does not run campoCambiado() and overwrite the stored description.
        connect(campo_[n], &QComboBox::activated, this, [this, n] { campoCambiado(n); });
        // Unlike activated and textEdited, toggled is also sent when code sets the box. While
        // cargando_ is true the expression leaves Modificado as it was; afterwards any toggle sets
        // it.
        for (QCheckBox* b : {ordenado_[n], encabezado_[n], totalG_[n], total_[n]})
            connect(b, &QCheckBox::toggled, this, [this] { Modificado = !cargando_ || Modificado; });
        for (QLineEdit* e : {descripcion_[n], posicion_[n]})
            connect(e, &QLineEdit::textEdited, this, [this] { Modificado = true; });
        connect(relacionado_[n], &QComboBox::activated, this, [this] { Modificado = true; });
    }
    v->addWidget(cols);

    auto* fil = new QGroupBox("Filtrado de datos", this);
    auto* gf = new QGridLayout(fil);
    for (int n = 0; n < 4; ++n) {
        const QString s = QString::number(n + 1);
        incluido_[n] = control<QComboBox>(fil, "CampoIncluido" + s);
        comparacion_[n] = control<QComboBox>(fil, "Comparacion" + s);
        // COMP stores the index in this list, so ">=" is 4. Inserting or reordering entries would
        // change the meaning of stored definitions; the same goes for REL and its list below.
        comparacion_[n]->addItems({"", "=", "<>", ">", ">=", "<", "<="});
        valor_[n] = control<QLineEdit>(fil, "Valor" + s);
        incluido_[n]->setMinimumWidth(220);
        gf->addWidget(incluido_[n], n, 0);
        gf->addWidget(comparacion_[n], n, 1);
        gf->addWidget(valor_[n], n, 2);
        // Four conditions have three joins between them, so the last row has no relation box; the
        // loops that load and read the filters skip it too.
        if (n < 3) {
            relacion_[n] = control<QComboBox>(fil, "Relacion" + s);
            relacion_[n]->addItems({"", "Y", "O"});
            gf->addWidget(relacion_[n], n, 3);
            connect(relacion_[n], &QComboBox::activated, this, [this] { Modificado = true; });
        }
        for (QComboBox* c : {incluido_[n], comparacion_[n]})
            connect(c, &QComboBox::activated, this, [this] { Modificado = true; });
        connect(valor_[n], &QLineEdit::textEdited, this, [this] { Modificado = true; });
    }
    sentencia_ = control<QLineEdit>(fil, "SentenciaSQL");
    sentencia_->setMaxLength(60);
    gf->addWidget(new QLabel("Sentencia SQL", fil), 4, 0);
    gf->addWidget(sentencia_, 4, 1, 1, 3);
    connect(sentencia_, &QLineEdit::textEdited, this, [this] { Modificado = true; });
    v->addWidget(fil);

    connect(fichero_, &QComboBox::activated, this, &TVentanaQueryAnterior::ficheroCambiado);
    mostrar(a);
    Modificado = false;
}

// Rebuilds the field lists of columns and filters for the file now chosen in "Fichero". It clears
// every field choice, so it has to run after the file is set and before any field is selected.
void TVentanaQueryAnterior::llenarCampos() {
    const int fic = fichero_->currentData().toInt();
    for (QComboBox* c : campo_) {
        c->clear();
        c->addItem(QString(), QString());
    }
    for (QComboBox* c : incluido_) {
        c->clear();
        c->addItem(QString(), QString());
    }
    for (const TFilaCampo& f : cat_.camposDe(fic)) {
        // A field without a BUS text is not offered. A definition that names such a field shows a
        // blank choice, through elegirDato().
        if (f.BUS.trimmed().isEmpty())
            continue;
        // The capitals are for display only; the entry's data keeps CAM as the catalogue writes
        // it, and that is what gets stored and searched for.
        const QString t = f.CAM.toUpper() + "  " + f.BUS;
        for (QComboBox* c : campo_)
            c->addItem(t, f.CAM);
        for (QComboBox* c : incluido_)
            c->addItem(t, f.CAM);
    }
}

// A field linked to another file shows that file's fields to print instead.
void TVentanaQueryAnterior::prepararRelacionado(int n, const QString& valor) {
    // Works from the current choices of file and of field n, so both must be set before the call.
    // valor is the related field to select; when it is empty or not in the list the blank entry is
    // selected.
    QComboBox* r = relacionado_[n];
    r->clear();
    const TFilaCampo* f = cat_.campo(fichero_->currentData().toInt(), campo_[n]->currentData().toString());
    // A link counts only if the target file is in the catalogue as well; otherwise the box stays
    // hidden and empty, and no related field is stored.
    const bool enlaza = f && f->FICENL != 0 && cat_.fichero(f->FICENL);
    r->setVisible(enlaza);
    if (!enlaza)
        return;
    r->addItem(QString(), QString());
    for (const TFilaCampo& x : cat_.camposDe(f->FICENL))
        if (!x.BUS.trimmed().isEmpty())
            r->addItem(x.CAM.toUpper() + "  " + x.BUS, x.CAM);
    elegirDato(r, valor);
}

// Why the data file of a definition is not offered: it is kept out of the
// list's files (hidden, or not one reports may read).
static QString MotivoFicheroRechazado(const TCatalogoInforme& cat, int fic) {
    // For file 12 with no name in the catalogue the text begins "El fichero 12 (no está en el
    // catálogo) de este listado". The name goes in with the last arg(), so a percent sign inside
    // it is not taken for a place marker.
    const QString nombre = cat.nombre(fic);
    return QString::fromUtf8("El fichero %1%2 de este listado no se ofrece para los informes: elija otro fichero")
        .arg(fic)
        .arg(nombre.isEmpty() ? QString::fromUtf8(" (no está en el catálogo)") : " (" + nombre + ")");
}

void TVentanaQueryAnterior::mostrar(const RInformeAnterior& a) {
    // Stays true until the end of the load, so that setting the check boxes does not mark the
    // definition as modified. The file comes first, then the lists of its fields, and only then
    // the fields themselves.
    cargando_ = true;
    elegirDato(fichero_, a.FIC);
    // A definition over a file the window does not offer says so instead
    // of leaving "Fichero" empty without a word.
    ficheroRechazado_ = a.FIC != 0 && fichero_->findData(a.FIC) < 0 ? a.FIC : 0;
    // The number is kept after the notice because "Fichero" now reads 0: Funcion() uses it to
    // explain why the list cannot run. Choosing a file comes back through here and clears it.
    if (ficheroRechazado_)
        platform::dialogos().aviso("No se puede usar el fichero del listado",
                                   MotivoFicheroRechazado(cat_, ficheroRechazado_));
    llenarCampos();
    titulo_->setText(a.TIT);
    // Values outside the known ones fall back to a default: vertical, size 8 and normal spacing. A
    // LET of 0, for instance, shows "8" and is read back by Definicion() as 2.
    orientacion_->setCurrentIndex(a.ORI == 2 ? 1 : 0);
    tamano_->setCurrentIndex(a.LET == 1 ? 0 : a.LET == 3 ? 2 : 1);
    interlineado_->setCurrentIndex(a.LIN == 2 ? 1 : 0);
    for (int n = 0; n < 10; ++n) {
        elegirDato(campo_[n], a.CAM[n]);
        descripcion_[n]->setText(a.DES[n]);
        // Position 0 is shown as an empty box, which toInt() turns into 0 again on the way back.
        posicion_[n]->setText(a.POS[n] ? QString::number(a.POS[n]) : QString());
        ordenado_[n]->setChecked(RInformeAnterior::Marca(a.ORD, n + 1));
        encabezado_[n]->setChecked(RInformeAnterior::Marca(a.GRUA, n + 1));
        totalG_[n]->setChecked(RInformeAnterior::Marca(a.TOTA, n + 1));
        total_[n]->setChecked(RInformeAnterior::Marca(a.TOT, n + 1));
        // Has to follow the choice of campo_[n], since the linked file is looked up from that
        // field.
        prepararRelacionado(n, a.CAMREL[n]);
    }
    for (int n = 0; n < 4; ++n) {
        elegirDato(incluido_[n], a.CAMINC[n]);
        // The clamp keeps a damaged or unknown number inside the list: a COMP of 9 shows "<=", the
        // last entry, and a negative one shows the blank.
        comparacion_[n]->setCurrentIndex(std::clamp(a.COMP[n], 0, 6));
        valor_[n]->setText(a.VAL[n]);
        if (n < 3)
            relacion_[n]->setCurrentIndex(std::clamp(a.REL[n], 0, 2));
    }
    sentencia_->setText(a.LINSQL);
    cargando_ = false;
}

RInformeAnterior TVentanaQueryAnterior::Definicion() const {
    // Starting from the definition the window was opened with keeps whatever has no control here,
    // such as the application, the code and the name. base_ itself is left untouched.
    RInformeAnterior a = base_;
    a.FIC = fichero_->currentData().toInt();
    a.TIT = titulo_->text();
    a.ORI = orientacion_->currentIndex() + 1;
    a.LET = tamano_->currentIndex() + 1;
    a.LIN = interlineado_->currentIndex() + 1;
    a.LINSQL = sentencia_->text().trimmed();
    for (int n = 0; n < 10; ++n) {
        a.CAM[n] = campo_[n]->currentData().toString();
        a.DES[n] = descripcion_[n]->text();
        a.POS[n] = posicion_[n]->text().toInt();
        // isHidden() tells whether the box itself was hidden. isVisible() would also be false
        // whenever the window is not on screen, and listado() calls this after the generator has
        // closed, so the related fields would be lost.
        a.CAMREL[n] = relacionado_[n]->isHidden() ? QString() : relacionado_[n]->currentData().toString();
    }
    a.ORD = marcas(ordenado_);
    a.GRUA = marcas(encabezado_);
    a.TOTA = marcas(totalG_);
    a.TOT = marcas(total_);
    for (int n = 0; n < 4; ++n) {
        a.CAMINC[n] = incluido_[n]->currentData().toString();
        a.COMP[n] = comparacion_[n]->currentIndex();
        a.VAL[n] = valor_[n]->text();
        if (n < 3)
            a.REL[n] = relacion_[n]->currentIndex();
    }
    return a;
}

void TVentanaQueryAnterior::ficheroCambiado() {
    // Fields belong to their file, so a change of file starts a blank definition: columns, filters
    // and the SQL sentence go, and only application, code and name are carried over.
    RInformeAnterior a;
    a.APL = base_.APL;
    a.COD = base_.COD;
    a.NOM = base_.NOM;
    a.FIC = fichero_->currentData().toInt();
    a.TIT = a.FIC ? "Listado de " + cat_.nombre(a.FIC) : QString();
    a.ORI = 1;
    a.LET = 2;
    a.LIN = 1;
    mostrar(a);
    // Set after mostrar(), which loads the blank definition without marking it as a change.
    Modificado = true;
}

void TVentanaQueryAnterior::campoCambiado(int n) {
    const TFilaCampo* f = cat_.campo(fichero_->currentData().toInt(), campo_[n]->currentData().toString());
    // The field's own text replaces the description, cut to the 20 characters the box allows; the
    // blank entry finds no field and empties it. The related field is reset too, as it belonged to
    // the previous link.
    descripcion_[n]->setText(f ? f->BUS.left(20) : QString());
    prepararRelacionado(n, QString());
    Modificado = true;
}

bool TVentanaQueryAnterior::Funcion(int n) {
    const RInformeAnterior a = Definicion();
    // Without this the user would see an empty "Fichero" and not know that the definition does
    // name a file, only one that is not offered.
    if (a.FIC == 0 && ficheroRechazado_) {
        platform::dialogos().aviso("Faltan datos para generar listado", MotivoFicheroRechazado(cat_, ficheroRechazado_));
        return false;
    }
    switch (n) {
    case 1:
    case 2:
        return ListarAnterior(a, cat_, n);
    case 6:
        return ListarAnterior(a, cat_, TipoPdf, RutaPdf);
    case 7:
        return HojaAnterior(a, cat_, RutaHoja);
    case 4:
    case 41:
    case 46:
        return documentos(a, n);
    default:
        return false;
    }
}

// The letters of the list on the printer (4), on screen (41) or in a PDF
// file (46). With no printer the user is offered the other two; every road
// ends with the letters made or a notice saying why not.
bool TVentanaQueryAnterior::documentos(const RInformeAnterior& a, int salida) {
    auto& dlg = platform::dialogos();
    if (a.FIC == 0) {
        dlg.aviso("Faltan datos para generar listado", {});
        return false;
    }
    std::unique_ptr<QPagedPaintDevice> impresora;
    // With no printer, salida is changed to the road the user accepts, and the code below goes on
    // as if that button had been pressed. Refusing both offers ends here.
    if (salida == 4) {
        impresora = DestinoDocumentos();
        if (!impresora) {
            if (dlg.confirmar("No hay ninguna impresora disponible para imprimir los documentos",
                              "¿Desea ver los documentos por pantalla?", true))
                salida = 41;
            else if (dlg.confirmar("No hay ninguna impresora disponible para imprimir los documentos",
                                   "¿Desea generar los documentos en un fichero PDF?", true))
                salida = 46;
            else {
                dlg.aviso("No se han impreso los documentos", "No hay ninguna impresora disponible");
                return false;
            }
        }
    }
    QString ruta;
    if (salida == 46) {
        // A path already set in RutaPdfDocumentos is used without asking. It is settled before the
        // letters are composed, so cancelling does not cost that work.
        ruta = RutaPdfDocumentos.isEmpty() ? ElegirPdfDocumentos() : RutaPdfDocumentos;
        if (ruta.isEmpty()) {
            dlg.aviso("No se han generado los documentos", "No se ha indicado el fichero PDF");
            return false;
        }
    }
    QTextDocument cartas;
    int n = 0;
    // The letter is found by "DOC" plus the report code, the same name editarCarta() edits it
    // under; the two must stay alike.
    if (!ComponerCartasAnterior(a, cat_, RutaCarta("DOC" + a.COD), &cartas, &n))
        return false;
    // No letters is not a failure: it returns before any preview is opened, PDF written or page
    // printed.
    if (n == 0)
        return true;
    if (salida == 41) {
        VerDocumentos(cartas);
        return true;
    }
    if (salida == 46) {
        QPdfWriter pdf(ruta);
        pdf.setTitle("Documentos " + a.NOM);
        ImprimirCartas(cartas, pdf);
        // The outcome is judged by the file on disk: one that is missing or has no bytes is
        // reported as not written.
        if (!QFileInfo(ruta).isFile() || QFileInfo(ruta).size() == 0) {
            dlg.aviso("No se ha podido escribir el fichero PDF", ruta);
            return false;
        }
        return true;
    }
    // Only output 4 gets this far, and the printer is not null then: the case without one has
    // changed salida or returned above.
    ImprimirCartas(cartas, *impresora);
    return true;
}

// The letter of the list, with the fields of its data file marked for
// letters offered as merge fields.
void TVentanaQueryAnterior::editarCarta() {
    // Taken from the controls, so the merge fields are those of the file chosen now, even if the
    // definition has not been saved.
    const RInformeAnterior a = Definicion();
    QList<QPair<QString, QString>> campos;
    for (const TFilaCampo& f : cat_.camposDe(a.FIC))
        if (f.CAR == "*")
            campos << qMakePair("009_" + f.CAM, f.BUS);
    EditarCarta("DOC" + a.COD, a.NOM, campos, this);
}

// Only records the answer; listado() reads Grabar once the generator has closed and does the
// saving. The event is accepted either way, so answering no discards the changes and does not keep
// the window open.
void TVentanaQueryAnterior::closeEvent(QCloseEvent* e) {
    if (Modificado)
        Grabar = platform::dialogos().confirmar("Se ha modificado la definición del Informe",
                                                "¿Desea grabar la nueva definición?", true);
    e->accept();
}

// --- The older definitions window

TVentanaInformesAnteriores::TVentanaInformesAnteriores(QString aplicacion, TCatalogoInforme catalogo, QString ruta,
                                                       QWidget* parent)
    : QWidget(parent), apl_(std::move(aplicacion)), cat_(std::move(catalogo)),
      ruta_(ruta.isEmpty() ? RutaInformesAnteriores() : std::move(ruta)) {
    setObjectName("VentanaInformes");
    setWindowTitle("Informes generados");
    // The window destroys itself when closed, which can happen while the generator it opened is
    // still running; listado() watches for that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto* grabarB = boton(this, "BotonGrabar", "Grabar Informe");
    auto* borrarB = boton(this, "BotonBorrar", "Borrar Informe");
    barra->addWidget(grabarB);
    barra->addWidget(borrarB);
    barra->addStretch();
    v->addLayout(barra);
    tabla_ = informes::tablaInformes(this);
    v->addWidget(tabla_);
    auto* g = new QGridLayout;
    codigo_ = informes::entrada(this, "Codigo", 10);
    nombre_ = informes::entrada(this, "Nombre", 40);
    listado_ = boton(this, "BotonListado", "Listado");
    g->addWidget(new QLabel("Código", this), 0, 0);
    g->addWidget(codigo_, 0, 1);
    g->addWidget(listado_, 0, 2);
    g->addWidget(new QLabel("Descripción", this), 1, 0);
    g->addWidget(nombre_, 1, 1);
    v->addLayout(g);
    listado_->hide();
    // Editing the code hides "Listado", because the button acts on a stored report; codigoLeido()
    // shows it again once the finished code is found.
    informes::codigoEnMayusculas(codigo_, [this](const QString&) { listado_->hide(); });
    connect(codigo_, &QLineEdit::editingFinished, this, &TVentanaInformesAnteriores::codigoLeido);
    connect(grabarB, &QPushButton::clicked, this, &TVentanaInformesAnteriores::grabar);
    connect(borrarB, &QPushButton::clicked, this, &TVentanaInformesAnteriores::borrar);
    connect(listado_, &QPushButton::clicked, this, &TVentanaInformesAnteriores::listado);
    connect(tabla_, &QTableWidget::itemSelectionChanged, this, &TVentanaInformesAnteriores::filaElegida);
    // The two columns whole, titles included, with the row numbers and the
    // frame; the description takes what the window gives beyond that.
    tabla_->horizontalHeader()->setStretchLastSection(true);
    // (Room for row numbers of up to four digits.)
    tabla_->setMinimumWidth(tabla_->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 8 +
                            tabla_->columnWidth(0) + tabla_->columnWidth(1) + 2 * tabla_->frameWidth());
    resize(600, 420);

    QString error;
    // A file that cannot be read gives a notice and the window still opens. Damaged lines are a
    // lesser case: the rest is loaded and the lines are only reported.
    if (!CargarFicheroInformes(ruta_, &fichero_, &error))
        platform::dialogos().aviso("No se pueden leer los informes generados", error);
    else if (!fichero_.Avisos.isEmpty())
        platform::dialogos().ventanaInformacion(
            "Líneas dañadas del fichero de informes (se conservan tal como están):\n" + fichero_.Avisos.join("\n"),
            600, 12);
    cargarLista();
}

TVentanaInformesAnteriores::~TVentanaInformesAnteriores() = default;

void TVentanaInformesAnteriores::cargarLista() {
    const QList<RInformeAnterior> l = fichero_.DeAplicacion(apl_);
    // Rebuilding the rows may change the selection; with the signals blocked, filaElegida() does
    // not run halfway and overwrite the code and name boxes.
    QSignalBlocker b(tabla_);
    tabla_->setRowCount(int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        tabla_->setItem(i, 0, new QTableWidgetItem(l[i].COD));
        tabla_->setItem(i, 1, new QTableWidgetItem(l[i].NOM));
    }
}

// Looks the code up in the copy in memory. An unknown code hides "Listado" but leaves the
// description alone, so that a new report can be typed in.
void TVentanaInformesAnteriores::codigoLeido() {
    const int i = fichero_.Buscar(apl_, codigo_->text().trimmed());
    listado_->setVisible(i >= 0);
    if (i >= 0)
        nombre_->setText(fichero_.Informes[i].NOM);
}

void TVentanaInformesAnteriores::filaElegida() {
    const auto filas = tabla_->selectionModel()->selectedRows();
    if (filas.isEmpty())
        return;
    codigo_->setText(tabla_->item(filas.first().row(), 0)->text());
    // setText() does not send editingFinished, so the lookup is called directly. It comes after
    // the text is set, as it reads the code from the box.
    codigoLeido();
}

void TVentanaInformesAnteriores::grabar() {
    auto& dlg = platform::dialogos();
    // An empty result means the code was refused. The value returned, not the text of the box, is
    // what gets stored.
    const QString cod = TListaInformes::CodigoValido(codigo_->text());
    const QString nom = nombre_->text().trimmed();
    if (cod.isEmpty()) {
        dlg.aviso("El código del informe no es válido", "Use de 1 a 10 letras, números, \"-\" o \"_\"");
        return;
    }
    if (nom.isEmpty() || !TextoValidoAnterior(nom)) {
        dlg.aviso(nom.isEmpty() ? "Debe indicar la descripción del informe"
                                : "La descripción contiene caracteres que no se pueden grabar",
                  {});
        return;
    }
    // Over the definition as it stands in the file now: only its name is
    // this window's.
    if (!actualizar([&](RFicheroInformesAnteriores& f) {
            // An existing report keeps its columns and filters and takes the new name; an unknown
            // code adds a definition that is blank except for application, code and name.
            const int i = f.Buscar(apl_, cod);
            RInformeAnterior a = i >= 0 ? f.Informes[i] : RInformeAnterior{};
            a.APL = apl_;
            a.COD = cod;
            a.NOM = nom;
            f.Poner(a);
        }))
        return;
    cargarLista();
    codigo_->clear();
    nombre_->clear();
    listado_->hide();
    codigo_->setFocus();
}

void TVentanaInformesAnteriores::borrar() {
    const QString cod = codigo_->text().trimmed();
    if (fichero_.Buscar(apl_, cod) < 0)
        return;
    if (!platform::dialogos().confirmar("Confirma eliminar el informe " + cod, {}, false))
        return;
    // Removes by application and code rather than by an index found earlier, since positions in
    // the file may have moved since this window last read it.
    if (!actualizar([&](RFicheroInformesAnteriores& f) { f.Quitar(apl_, cod); }))
        return;
    cargarLista();
    codigo_->clear();
    nombre_->clear();
    listado_->hide();
}

// Every change to the file from this window goes through here. The change is passed as a function
// so that it works on the file's current contents, and fichero_ is handed over to be refreshed;
// callers then reload the list. On failure the user is told and false is returned. The function
// runs under the file's lock, so it must not ask the user anything.
bool TVentanaInformesAnteriores::actualizar(
    const std::function<void(RFicheroInformesAnteriores&)>& cambio) {
    QString error;
    if (!ActualizarFicheroInformes(ruta_, cambio, &fichero_, &error)) {
        platform::dialogos().aviso("No se ha podido grabar el fichero de informes", error);
        return false;
    }
    return true;
}

void TVentanaInformesAnteriores::listado() {
    const int i = fichero_.Buscar(apl_, codigo_->text().trimmed());
    if (i < 0)
        return;
    // What the generator opens with: its save writes over the stored
    // definition only while it is still that one.
    QString esperada = EscribirLineaInformeAnterior(fichero_.Informes[i]);
    // On the heap: should this window go while the generator is open, the
    // generator goes with it, once, and nothing more is done here.
    QPointer<TVentanaInformesAnteriores> vivo = this;
    TDialogoModal<TVentanaQueryAnterior> g(fichero_.Informes[i], cat_, this);
    generador_ = g.get();
    // When AlAbrirGenerador is set it takes the place of the modal loop; what follows is the same
    // in both cases and runs as soon as it returns.
    if (AlAbrirGenerador)
        AlAbrirGenerador(g.get());
    else
        g.exec();
    // Must come before any use of a member: if the window was destroyed meanwhile, even resetting
    // generador_ would write to freed memory.
    if (!vivo)
        return;
    generador_ = nullptr;
    if (!g || !g->Grabar)
        return;
    const RInformeAnterior a = g->Definicion();
    // Say the generator opened on A. If the file still holds A, the definition is written and the
    // loop ends. If it holds B, nothing is put in its place and the user is asked; overwriting
    // makes B the expected text, so the next pass writes unless the file has changed again.
    for (;;) {
        QString guardada;
        bool cambiada = false;
        if (!actualizar([&](RFicheroInformesAnteriores& f) {
                const int j = f.Buscar(a.APL, a.COD);
                // A report deleted meanwhile reads as an empty text, which differs from the
                // expected one and so counts as a change. If the user overwrites, the next pass
                // expects that empty text and puts the report back.
                guardada = j >= 0 ? EscribirLineaInformeAnterior(f.Informes[j]) : QString();
                cambiada = guardada != esperada;
                if (!cambiada)
                    f.Poner(a);
            }))
            return;
        // Done on both outcomes: even when nothing was written, the list should show the change
        // that was found.
        cargarLista();
        if (!cambiada)
            return;
        // Asked with the file's lock released.
        switch (PreguntarCambioAjeno(kAvisoInformeCambiado,
                                     "¿Desea sobrescribir el informe grabado con esta definición?",
                                     "¿Desea volver a leer el informe grabado?")) {
        case TCambioAjeno::Sobrescribir:
            // Over the definition as it stands now; a further change asks again.
            esperada = guardada;
            // Inside the switch this continues the surrounding loop, so the comparison and the
            // write are tried again.
            continue;
        case TCambioAjeno::Releer: // the list shows the file as it stands
        case TCambioAjeno::Ninguno:
            return;
        }
    }
}

QWidget* CrearVentanaInformesAnteriores(QWidget* propietario) {
    // With no application open, the definitions listed are those kept under "QBXIMP".
    const TAplicacion* a = ObtenerAplicacion();
    return new TVentanaInformesAnteriores(a ? a->FAplicacion : QString("QBXIMP"), CatalogoAbierto(), QString(),
                                          propietario);
}
