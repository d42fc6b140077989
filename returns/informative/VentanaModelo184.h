#pragma once
// TFIMP30, the window "Modelo 184" (option 30, "F30"): the annual return
// of an entity whose income is attributed to its members. A declaration
// per exercise, type and company on the master bar; its income lines on
// the page "Rentas" and its members on the page "Socios", each with its
// detail bar and grid; the copy of the previous exercise; and from the
// master bar the listing (5), the PDF (6), the agency file (7) and the
// members' certificates (10).

#include "returns/informative/NucleoModelo184.h"

#include "bar/DetalleBarra.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QLabel;
class QTabWidget;
class TBarra;
class TEntrada;
class TTabla;

class TFIMP30 : public QWidget {
    Q_OBJECT
public:
    explicit TFIMP30(QWidget* parent = nullptr, TReloj reloj = RelojSistema());
    ~TFIMP30() override;

    TBarra *Barra1, *Barra2, *Barra3;
    TTabla *Tabla1, *Tabla2;
    QTabWidget* Cuaderno;
    QWidget *PanelInmueble, *PanelGastos, *PanelRentas, *PanelBarra1;
    TEntrada *Empresa, *TipoDeclaracion, *Ejercicio, *Fecha, *DeclaracionAnterior, *Importe;
    QLabel *NombreEmpresa, *NombreSubclave, *NombreSubclaveSocio;
    // A line field by its stored field: of the income lines, of the members.
    TEntrada* Renta(const QString& campo) const { return rentas_.value(campo); }
    TEntrada* Socio(const QString& campo) const { return socios_.value(campo); }
    TDetalleLineas& Rentas() { return *rentas184_; }
    TDetalleLineas& Socios() { return *socios184_; }

    // What the save in progress produces (TSalida184).
    int QueGenerar = kSalidaNinguna184;
    // The type of table 919 the sub-key lookups use now.
    int TipoSubclave() const { return tipoSubclave_; }
    int TipoSubclaveSocio() const { return tipoSubclaveSocio_; }
    // Whether the last output went through.
    bool UltimoGenerado() const { return generado_; }
    // The members' certificates: all of them, or the member whose NIF the
    // entry shows, one page each in one PDF (`modo` 3), or each mailed to
    // the member (`modo` 4; those without an address listed). False when
    // nothing was produced.
    bool GenerarCertificados(int modo);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TEntrada* NuevoCampo(QWidget* padre, int barra, const QString& field, const QString& nombre,
                         const QString& titulo, int tipo, int longitud, int x, int y, int ancho);
    void PrimeraActivacion();
    void EjercicioSalidaconCambio();
    void Botones(int ano, bool sinListados);
    void DespuesdeLeer();
    void VolverAClaves();
    void CopiarEjercicioAnterior();
    void DisenoBase();
    void ConfigurarRenta();
    void ConfigurarSocio();
    void ClaveSalidaconCambio();
    void ClaveSocioSalidaconCambio();
    void CalcularRenta();
    void CalcularGastos();
    void AntesdeGrabar(bool& noGrabar);
    void Funcion(int f);
    void OtrosProcesos();
    // True when the output is not to be produced.
    bool ValidarFichero184(const TDeclaracionModelo184& d);
    void GenerarModelo184(const TDeclaracionModelo184& d);
    TDeclaracionModelo184 Declaracion() const;
    void SalidaDetalle(TBarra* barra, TEntrada* e);

    TReloj reloj_;
    std::unique_ptr<TDetalleLineas> rentas184_, socios184_;
    QHash<QString, TEntrada*> rentas_, socios_;
    bool primerPaso_ = false;
    bool generado_ = false;
    int tipoSubclave_ = 0;
    int tipoSubclaveSocio_ = 0;
    int regimenEmpresa_ = 0;
    QList<int> claves_;
};

QWidget* CrearFIMP30(QWidget* propietario);
