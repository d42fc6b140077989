#pragma once
// TF04, the window of return 390 of the design years up to 2003 (option 4):
// the year and the company as the keys of its master bar over table 25,
// the boxes over the six pages of the form (one shown at a time), the
// totals recomputed as boxes are left, a new return calculated on request
// from the company's books in the accounting product or from its stored
// quarterly returns 300, the box rows (table 26) stored and deleted with
// the master in one transaction, and the print through the agency's module
// or the presentation file once the return is stored.

#include "returns/comun/NucleoModelo.h"
#include "returns/vat390/NucleoModelo390_2003.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class TBarra;
class TEntrada;
class TEntradaConsulta;
class TPaginaModelo;

class TF04 : public QWidget {
    Q_OBJECT
public:
    explicit TF04(QWidget* parent = nullptr, TReloj reloj = RelojSistema());
    ~TF04() override;

    TBarra* Barra1;
    TEntrada* Ano;
    TEntradaConsulta* Empresa;
    QScrollArea* Contenedor;
    // The page panels and the form page in each.
    QList<QWidget*> Tableros;
    QList<TPaginaModelo*> Imagenes;
    // The control of a box (null when the window has none).
    TEntrada* Casilla(TTipoCasilla390 tipo, int numero) const;
    TEntrada* Importe(int n) const { return Casilla(TTipoCasilla390::Importe, n); }
    TEntrada* Texto(int n) const { return Casilla(TTipoCasilla390::Texto, n); }
    TEntrada* Entero(int n) const { return Casilla(TTipoCasilla390::Entero, n); }
    TEntrada* Numero(int n) const { return Casilla(TTipoCasilla390::Numero, n); }
    TEntrada* Fecha(int n) const { return Casilla(TTipoCasilla390::Fecha, n); }
    // A company label of a page ("Delegacion", "NifPagina3" ...).
    QString Rotulo(const QString& etiqueta) const;
    int Pagina() const { return pagina_; }
    // The boxes as the screen shows them.
    TCasillas390 Casillas() const;

    enum : int {
        kFuncionGrabar = 1,
        kFuncionBorrar = 2,
        kFuncionNuevo = 3,
        kFuncionImpresion = 5,
        kFuncionFichero = 6,
        kFuncionPaginaAnterior = 8,
        kFuncionPaginaSiguiente = 9,
        kTeclaRePag = 31,
        kTeclaAvPag = 34,
    };
    void Barra1Funcion(int funcion);
    void MostrarPagina(int pagina);

    // The totals and the partial recomputations of page 5, over the boxes
    // on screen.
    void CalcularTotales();
    void ModificacionParte7();
    void ModificacionParte8();
    void ModificacionParte10();
    // The two calculations of a new return (they end with the totals).
    void ImportarContabilidad(const QString& bd);
    void ImportarDeclaracionesTrimestrales();
    // The record of the stored return handed to the writer: the print
    // through the agency's module or the presentation file.
    void ProcesarModelo390();
    const RegistroModelo390_2001& UltimoRegistro() const { return registro_; }

    // Whether the accounting product is installed; by default whether its
    // folder is there, as the main window finds it at start-up.
    std::function<bool()> ExisteQBXCON;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void CrearPaginas();
    void Barra1DespuesdeLeer();
    void RotularEmpresa(const TEmpresa390_2003& e);
    void LimpiarCasillas();
    void MostrarCasillas(const TCasillas390& c);
    void CasillaSalida(TTipoCasilla390 tipo, int numero, bool cambiada);
    void Calcular(const std::function<void(TCasillas390&)>& calculo);
    void Salida(bool listado);
    void FormDeactivate();
    TClaveCasillas390 ClaveCasillas() const;

    TReloj reloj_;
    QHash<QString, TEntrada*> casillas_; // by name
    QList<TCasillas390> pendiente_; // the boxes of the save running, for its output
    int salidaAno_ = 0, salidaEmpresa_ = 0;
    RegistroModelo390_2001 registro_;
    int pagina_ = 1;
    bool ProcesoListado = false;
    bool ProcesoInternet = false;
    bool mostrando_ = false;
    bool primerPaso_ = false;
    // The window's own code is running (a question, a save, a writer):
    // losing the activation then does not close it.
    int ocupado_ = 0;
};

QWidget* CrearF04(QWidget* propietario);
