#pragma once
// The older list definitions window "Informes generados" (code and name of
// each definition of the product in "<app>IF.QBX") and the older list
// generator "Generador de Informes" that edits one definition and produces
// its list, spreadsheet and letters. The file is read when the window
// opens; each definition saved or deleted is written at once, under the
// file's lock, over the file as it then stands (what other workstations
// saved meanwhile stays, and the list shows it); a file that cannot be read
// is never written.

#include "reportgen/InformesAnteriores.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPushButton;
class QTableWidget;
class QTextDocument;

class TVentanaQueryAnterior : public QDialog {
    Q_OBJECT
public:
    TVentanaQueryAnterior(const RInformeAnterior& a, TCatalogoInforme catalogo, QWidget* parent = nullptr);
    // The definition as the controls hold it.
    RInformeAnterior Definicion() const;
    bool Modificado = false;
    // Set when the user chose to keep the changes on closing.
    bool Grabar = false;
    // Output of the PDF button: 6 shows it, 26 writes it to RutaPdf.
    int TipoPdf = 6;
    QString RutaPdf;
    // Where the spreadsheet is written (empty: shown in the spreadsheet program).
    QString RutaHoja;
    // Where the letters are printed (the workstation's printer by default).
    // None when no printer is installed.
    std::function<std::unique_ptr<QPagedPaintDevice>()> DestinoDocumentos;
    // The letters in a PDF file: RutaPdfDocumentos, or the file the user
    // chooses; on screen: a print preview.
    QString RutaPdfDocumentos;
    std::function<QString()> ElegirPdfDocumentos;
    std::function<void(QTextDocument&)> VerDocumentos;

    // 1 screen, 2 printer, 4 letters on the printer, 41 on screen, 46 in a
    // PDF file, 6 PDF, 7 spreadsheet.
    bool Funcion(int n);

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override { close(); }

private:
    void ficheroCambiado();
    void campoCambiado(int n);
    void mostrar(const RInformeAnterior& a);
    void llenarCampos();
    void prepararRelacionado(int n, const QString& valor);
    void editarCarta();
    bool documentos(const RInformeAnterior& a, int salida);

    RInformeAnterior base_;
    TCatalogoInforme cat_;
    QComboBox* fichero_ = nullptr;
    QLineEdit* titulo_ = nullptr;
    QComboBox *orientacion_ = nullptr, *tamano_ = nullptr, *interlineado_ = nullptr;
    std::array<QComboBox*, 10> campo_{}, relacionado_{};
    std::array<QLineEdit*, 10> descripcion_{}, posicion_{};
    std::array<QCheckBox*, 10> ordenado_{}, encabezado_{}, totalG_{}, total_{};
    std::array<QComboBox*, 4> incluido_{}, comparacion_{};
    std::array<QLineEdit*, 4> valor_{};
    std::array<QComboBox*, 3> relacion_{};
    QLineEdit* sentencia_ = nullptr;
    bool cargando_ = false;
    // The data file of the definition shown when the window does not offer
    // it (0: none).
    int ficheroRechazado_ = 0;
};

class TVentanaInformesAnteriores : public QWidget {
    Q_OBJECT
public:
    TVentanaInformesAnteriores(QString aplicacion, TCatalogoInforme catalogo, QString ruta = {},
                               QWidget* parent = nullptr);
    ~TVentanaInformesAnteriores() override;
    const RFicheroInformesAnteriores& Fichero() const { return fichero_; }
    // The generator open from "Listado" (tests drive it); null when none.
    TVentanaQueryAnterior* Generador() const { return generador_; }
    // Called with the generator before it runs modally (tests drive it here).
    std::function<void(TVentanaQueryAnterior*)> AlAbrirGenerador;

private:
    void cargarLista();
    void codigoLeido();
    void grabar();
    void borrar();
    void listado();
    void filaElegida();
    // One change over the file as it stands; false (said) when not made.
    bool actualizar(const std::function<void(RFicheroInformesAnteriores&)>& cambio);

    QString apl_;
    TCatalogoInforme cat_;
    QString ruta_;
    RFicheroInformesAnteriores fichero_;
    QLineEdit* codigo_ = nullptr;
    QLineEdit* nombre_ = nullptr;
    QTableWidget* tabla_ = nullptr;
    QPushButton* listado_ = nullptr;
    TVentanaQueryAnterior* generador_ = nullptr;
};

// The older definitions window of the running product over the open set's
// catalogue (utility option 904 with the older generator).
QWidget* CrearVentanaInformesAnteriores(QWidget* propietario);
