#pragma once
// The windows of the report generator: the report list "Informes generados",
// the simple report editor "Generador de Informes" and the column position
// editor. They hold no SQL: they work through TListaInformes and the
// operations of the definition.

#include "reportgen/DatosInforme.h"
#include "reportgen/FuncionesGeneradorInformes.h"
#include "reportgen/ListaInformes.h"

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QWidget;

// Chooses a file: guardar for the save dialog; empty when cancelled.
using TElegirFichero = std::function<QString(QWidget* padre, bool guardar, const QString& propuesta)>;

class TVentanaQuery_2015;
class TLienzoPosiciones;
class TVentanaQueryAvanzado;

class TVentanaInformes_2015 : public QWidget {
    Q_OBJECT
public:
    TVentanaInformes_2015(TListaInformes lista, QWidget* parent = nullptr);
    TElegirFichero ElegirFichero;

    void CargarListaInformes();
    TVentanaQuery_2015* Editor() const { return editor_; }
    // The advanced editor open from "Listado" when the generator is 3.
    TVentanaQueryAvanzado* EditorAvanzado() const;
    TListaInformes& Lista() { return lista_; }

private:
    bool grabarRegistro();
    void grabar();
    void borrar();
    void copiar();
    void exportar();
    void importar();
    void listado();
    void filaElegida();

    TListaInformes lista_;
    QTableWidget* tabla_ = nullptr;
    QLineEdit* codigo_ = nullptr;
    QLineEdit* nombre_ = nullptr;
    QLineEdit* copia_ = nullptr;
    QPushButton* listado_ = nullptr;
    QPointer<TVentanaQuery_2015> editor_;
    QPointer<TVentanaQueryAvanzado> avanzado_;
};

class TVentanaQuery_2015 : public QWidget {
    Q_OBJECT
public:
    TVentanaQuery_2015(RDatosInforme d, QWidget* parent = nullptr);
    RDatosInforme DatosInforme;
    // Where the PDF button writes (3 shows the PDF; 26 writes it to RutaPdf).
    int TipoPdf = 3;
    QString RutaPdf;

    // Output kinds of the run buttons: 1 screen, 2 printer, 3 PDF, 4
    // spreadsheet, 5 mail.
    bool Ejecutar(int Tipo);
    bool Guardar();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void tipoValorFiltro(int i);
    static void normalizar(RDatosInforme& d);
    void recargar();

private:
    void ficheroCambiado();
    void cabeceraCambiada();
    void grabarLinea();
    void borrarLinea();
    void moverLinea(int paso);
    void lineaElegida();
    void campoCambiado();
    void relacionadoCambiado();
    void grabarFiltros();
    void sentenciaCambiada();
    void ajustarPosiciones();
    void cargarCampos();
    void cargarLineasDefinicion();
    void mostrarDefinicion();
    void mostrarIncidencias(const QStringList& lineas, const QList<bool>& errores);

    QComboBox* fichero_ = nullptr;
    QLineEdit* titulo_ = nullptr;
    QComboBox* orientacion_ = nullptr;
    QComboBox* tamano_ = nullptr;
    QComboBox* interlineado_ = nullptr;
    QTableWidget* tabla_ = nullptr;
    QComboBox* campo_ = nullptr;
    QComboBox* calculo_ = nullptr;
    QComboBox* relacionado_ = nullptr; // a field of the file the chosen field links to
    QLabel* tituloRelacionado_ = nullptr;
    QLineEdit* descripcion_ = nullptr;
    QLineEdit* posicion_ = nullptr;
    QCheckBox* ordenado_ = nullptr;
    std::array<QCheckBox*, 5> grupo_{};
    std::array<QCheckBox*, 5> total_{};
    std::array<QComboBox*, 4> filtroCampo_{};
    std::array<QComboBox*, 4> filtroComparacion_{};
    std::array<QLineEdit*, 4> filtroValor_{};
    std::array<QComboBox*, 3> filtroRelacion_{};
    QLineEdit* sentencia_ = nullptr;
    QString descripcionAuto_; // the description the field gave
    QWidget* incidencias_ = nullptr;
    QTextEdit* mensajes_ = nullptr;
    int lineaActual_ = -1; // index in Campos of the line being edited
};

// Positions and titles of the printed columns, laid end to end per level.
class TFormularioAjustarPosiciones : public QDialog {
    Q_OBJECT
public:
    TFormularioAjustarPosiciones(const RColumnasTInforme& columnas, int AnchoMaximo,
                                 QWidget* parent = nullptr);
    RColumnasTInforme Columnas() const;
    // Where column i lies on the page drawn above the table.
    QRect CajaColumna(int i) const;

private:
    void comprobar();

    QTableWidget* tabla_ = nullptr;
    TLienzoPosiciones* lienzo_ = nullptr;
    QLabel* solapes_ = nullptr;
    RColumnasTInforme columnas_;
    int ancho_ = 0;
};

// The column position editor over a definition's printed columns; true
// when it changed positions or titles (d.Modificado is set then).
bool AjustarPosicionesInforme(RDatosInforme& d, QWidget* padre);

// The window of option 904 on the open set: the product's definitions.
QWidget* CrearVentanaInformes(QWidget* propietario);
