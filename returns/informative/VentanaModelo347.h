#pragma once
// TFModelo347, the window of the statement of operations with third
// parties (option 52, "FMOD52"): a declaration per exercise, type and
// company on the master bar, the declared parties on the first detail bar
// (page "Declarados") and the rented premises on the second (page
// "Inmuebles"), the copy of the previous exercise, the re-sort of the
// parties inside every save, and from its panels the agency file, the
// check list and the letters to the declared parties.

#include "returns/informative/NucleoModelo347.h"

#include "bar/DetalleBarra.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QTabWidget;
class TBarra;
class TEntrada;
class TTabla;

class TFModelo347 : public QWidget {
    Q_OBJECT
public:
    explicit TFModelo347(QWidget* parent = nullptr, TReloj reloj = RelojSistema());
    ~TFModelo347() override;

    TBarra *Barra1, *Barra2, *Barra3;
    TTabla *Tabla1, *Tabla2;
    QTabWidget* Cuaderno;
    QWidget *PanelBarra1, *PanelBarra2, *PanelBarra3;
    TEntrada *Ejercicio, *TipoDeclaracion, *Empresa, *Fecha, *Anterior, *FechaFichero;
    TEntrada *LineaDetalle, *LineaInmueble;
    QLabel* NombreEmpresa;
    // A line field of the parties (Barra2) or of the properties (Barra3) by
    // its stored field.
    TEntrada* Declarado(const QString& campo) const { return declarados_.value(campo); }
    TEntrada* Inmueble(const QString& campo) const { return inmuebles_.value(campo); }
    TDetalleLineas& Lineas() { return *lineas_; }
    TDetalleLineas& Inmuebles() { return *inmueblesLineas_; }

    // What the save in progress produces (0 nothing, 1 and 2 the listing
    // buttons, 3 the agency file).
    int QueGenerar = 0;
    // The file road: the save with the agency file; false when nothing
    // was saved.
    bool GenerarConFichero();
    // The check list of the parties (saved first); `tipo` as
    // TInforme::Listar (21 screen, 22 printer, 23 PDF, 24 mail, 25
    // spreadsheet, 26 PDF written to rutaPdf).
    bool ListarComprobacion(int tipo, const QString& rutaPdf = {});
    // The letters: of line `linea`, or of the lines selected in the grid
    // (or every line) when 0; `funcion` 21 screen, 22 printer, 23 PDF, 24
    // e-mail.
    bool GenerarCartas(int linea, int funcion);
    // What the last file run left.
    bool UltimoGenerado() const { return generado_; }
    // Opens an option of the program (the parameters window).
    std::function<void(int opcion)> AbrirOpcion;
    static constexpr int kFichaParametros = 7;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TEntrada* NuevoCampo(QWidget* padre, int barra, const QString& field, const QString& nombre,
                         const QString& titulo, int tipo, int longitud, int x, int y, int ancho);
    void PrimeraActivacion();
    void EjercicioSalidaconCambio();
    void EmpresaSalidaconCambio();
    void TipoDeclaracionSalidaconCambio();
    void DespuesdeLeer();
    void OfrecerCopia();
    void MostrarTrimestres(bool ocultar);
    void ReglaTrimestres();
    void MostrarPais(bool mostrar);
    void AntesdeGrabar(bool& noGrabar);
    void OtrosProcesos();
    void DespuesdeGrabar();
    // The keys kept across a save or a delete, read again after it.
    void GuardarClaves();
    void LeerClaves();
    void ChequearFichero(bool& noSeguir);
    bool ChequearCartas();
    bool Comunidad() const;

    TReloj reloj_;
    std::unique_ptr<TDetalleLineas> lineas_, inmueblesLineas_;
    QHash<QString, TEntrada*> declarados_, inmuebles_;
    bool primerPaso_ = false;
    bool generado_ = false;
    bool entrarEnConfiguracion_ = false;
    int tipoEmpresa_ = 0;
    QList<QWidget*> trimestres_;
    QList<int> claves_;
};

QWidget* CrearFModelo347(QWidget* propietario);
