#pragma once
// The advanced report editor: the report's data and print properties, one
// line per column (picked from the field tree, a calculated column from its
// editor or an operation between columns from its editor) and one line per
// filter condition, whose fields are picked from the same tree and stay
// whole references while the user types.

#include "reportgen/DatosInforme.h"
#include "reportgen/EditorAvanzado.h"

#include <QDialog>
#include <QLineEdit>

#include <array>

class QCheckBox;
class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

// A text that holds "{reference}" items: braces, Tab and Enter cannot be
// typed, Backspace and Delete at a reference remove it whole and report
// its text.
class TLineaReferencias : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    int PosicionCursor = -1; // where the caret was when the text was left
    // Inserts the reference at the recorded caret; the caret goes to the end.
    void InsertarReferencia(const QString& texto);

signals:
    void referenciaBorrada(const QString& texto);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// A pop-up tree of fields (or columns); a double click on a node that can
// be picked reports it with its ancestors, nearest first.
class TArbolCampos : public QWidget {
    Q_OBJECT
public:
    explicit TArbolCampos(QWidget* parent);
    void Cargar(const RNodoCampo& raiz);
    QTreeWidget* Arbol() const { return arbol_; }

signals:
    void elegido(const RNodoCampo& nodo, const QString& cadena);

private:
    QTreeWidget* arbol_;
    QList<RNodoCampo> nodos_; // by the index each item carries
};

class TVentanaQueryAvanzado : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaQueryAvanzado(RDatosInforme d, QWidget* parent = nullptr);
    ~TVentanaQueryAvanzado() override;
    RDatosInforme DatosInforme;
    // The one advanced editor open, for the sub-editors.
    static TVentanaQueryAvanzado* Abierto();

    // Creates the lines of the columns added since the last call.
    void NuevaColumnaFrame();
    // Takes an edited column back (DatosColumna.Tag is its index).
    void ActualizarDatosColumna(const RCampos& DatosColumna);
    // A column from a sub-editor: appended when new, else taken back.
    void EntregarColumna(const RCampos& c, bool nueva);

    // 1 save, 4 screen, 5 printer, 6 PDF, 7 spreadsheet.
    bool Funcion(int n);
    int TipoPdf = 3;
    QString RutaPdf;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override { close(); }

private:
    void ficheroCambiado();
    void propiedadesCambiadas();
    void abrirArbol(bool paraFiltro);
    void campoElegido(const RNodoCampo& n, const QString& cadena);
    QWidget* lineaColumna(int i);
    void pintarColumna(int i);
    void nuevoFiltro();
    QWidget* lineaFiltro(int i);
    void limpiarDefinicion();
    void recargar();
    void mostrarDefinicion();
    void mostrarOrdenacion();
    void cargarListasOrdenacion();
    void cambiarOrden(bool anadir);
    void moverColumna(int i, int paso);

    QComboBox* fichero_ = nullptr;
    QLineEdit* titulo_ = nullptr;
    QComboBox *orientacion_ = nullptr, *tamano_ = nullptr, *interlineado_ = nullptr;
    QVBoxLayout* columnas_ = nullptr;
    QVBoxLayout* filtros_ = nullptr;
    TArbolCampos* arbol_ = nullptr;
    QWidget* panelOrdenacion_ = nullptr;
    QListWidget *listaCampos_ = nullptr, *listaOrden_ = nullptr;
    QList<QWidget*> frameCampos_, frameFiltros_;
    int filtroActivo_ = -1;
    bool campoFiltro_ = false;
};

// A sub-editor of one column: closing it (Escape too) with changes not
// taken over asks before they are dropped.
class TDialogoColumna : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    bool Modificado = false;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override { close(); }
    // Every change of these controls sets Modificado.
    void vigilar(std::initializer_list<QWidget*> controles);
};

// The editor of an operation between columns ("Operaciones entre campos").
class TVentanaQueryAvanzadoOpCampos : public TDialogoColumna {
    Q_OBJECT
public:
    // `columna` null for a new column.
    TVentanaQueryAvanzadoOpCampos(TVentanaQueryAvanzado& editor, const RCampos* columna);
    bool Grabar();

private:
    TVentanaQueryAvanzado& editor_;
    RCampos datos_;
    bool nuevo_ = true;
    QLineEdit *descripcion_ = nullptr, *tituloColumna_ = nullptr;
    QComboBox* tipo_ = nullptr;
    TLineaReferencias* texto_ = nullptr;
    TArbolCampos* arbol_ = nullptr;
};

// The editor of a calculated column ("Campo Calculado").
class TVentanaQueryAvanzadoCCalculado : public TDialogoColumna {
    Q_OBJECT
public:
    TVentanaQueryAvanzadoCCalculado(TVentanaQueryAvanzado& editor, const RCampos* columna);
    bool Grabar();

private:
    void ficheroCambiado();
    void limpiarDatosCampo();

    TVentanaQueryAvanzado& editor_;
    RCampos datos_;
    bool nuevo_ = true;
    QList<RFicheroInforme> ficheros_;
    QComboBox* fichero_ = nullptr;
    QLineEdit* descripcion_ = nullptr;
    QComboBox* operacion_ = nullptr;
    QLineEdit* tituloColumna_ = nullptr;
    // The filter lines: each its entry, its references and whether the
    // user deleted it; the active one receives the picked fields.
    struct RLineaCalculado {
        TLineaReferencias* texto = nullptr;
        QWidget* marco = nullptr;
        QList<RCamposFiltro> referencias;
        bool borrada = false;
    };
    int nuevaLineaFiltro(const RFiltro& f);
    QList<RLineaCalculado> lineas_;
    int activa_ = -1;
    int anterior_ = 0; // the data file in force
    QVBoxLayout* contenedorFiltros_ = nullptr;
    TArbolCampos* arbolCampos_ = nullptr;
    TArbolCampos* arbolFiltro_ = nullptr;
};
