#pragma once
// TF03, the window of the annual summary of withholdings 190 (option 3,
// "F03"): a declaration per exercise, type and company on the master bar,
// one line per perceptor and perception key on the detail bar with the
// panels the key asks for, the copy of the previous exercise, and from the
// bar and its panels the agency file or the paper listing (checked first),
// the draft listing and the withholding certificates.

#include "returns/informative/NucleoModelo190.h"

#include "bar/DetalleBarra.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QLabel;
class TBarra;
class TEntrada;
class TTabla;

class TEntradaConsulta;

class TF03 : public QWidget {
    Q_OBJECT
public:
    explicit TF03(QWidget* parent = nullptr, TReloj reloj = RelojSistema());
    ~TF03() override;

    TBarra *Barra1, *Barra2;
    TTabla* Tabla1;
    QWidget *PanelBarra1, *PanelBarra2, *PanelBarra3;
    QWidget *TableroAbajo, *PanelGenerales, *PanelPercepciones, *PanelImportes, *PanelAdicionales, *PanelOtros;
    TEntrada *Modelo, *Ejercicio, *TipoDeclaracion, *Empresa, *Fecha, *Anterior, *Linea;
    QLabel* NombreEmpresa;
    // A line field by its stored field.
    TEntrada* Perceptor(const QString& campo) const { return perceptores_.value(campo); }
    // The key and subkey of the line, code fields with their lookups.
    TEntradaConsulta *ConsultaClave = nullptr, *ConsultaSubclave = nullptr;
    TDetalleLineas& Lineas() { return *lineas_; }

    // What the save in progress produces (kGenerar190Nada .. kGenerar190Fichero).
    int QueGenerar = kGenerar190Nada;
    // The type of the subkey's lookup the key has set ("7" to "15").
    QString TipoListaSubclave() const { return tipoSubclave_; }
    // The file road: the checks, the save, the check of the lines and the
    // file; false when nothing was saved.
    bool GenerarFichero();
    // The draft listing (saved first); `tipo` as TInforme::Listar.
    bool ListarBorrador(int tipo, const QString& rutaPdf = {});
    // The certificates of the perceptor on screen (its NIF typed) or of
    // every perceptor; `funcion` 21 screen, 22 printer, 23 PDF, 24 mail.
    TResultadoCertificados190 ImprimirCertificados(int funcion);
    bool UltimoGenerado() const { return generado_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TEntrada* NuevoCampo(QWidget* padre, int barra, const QString& field, const QString& nombre,
                         const QString& titulo, int tipo, int longitud, int x, int y, int ancho);
    // A flag with its whole caption at its left.
    static void Marca(TEntrada* e);
    void PrimeraActivacion();
    void EjercicioSalidaconCambio();
    void BotonesSalida(int tipoEmpresa, bool hayEmpresa);
    // Button 6 enabled with that glyph.
    void GlifoBoton6(const QString& glifo);
    void DespuesdeLeer();
    void AntesdeGrabar(bool& noGrabar);
    void OtrosProcesos();
    void Funcion(int f);
    void ClaveSalidaconCambio();
    void AjustarCamposClave();
    void CopiarEjercicioAnterior();
    // Sets a line field as the program does, the line taking it.
    void PonerDetalle(const QString& campo, const QVariant& valor);
    bool ChequearDeclaracion(const QString& aviso);
    void ChequearFichero(bool& noSeguir);
    void ChequearCertificados(bool& noSeguir);
    void PulsarCertificados(int funcion);
    // True when the output is not to be made.
    bool ValidarModelo(const TDeclaracionInformativa& d);
    void GenerarFichero190(const TDeclaracionInformativa& d);
    TDeclaracionInformativa Declaracion() const;

    TReloj reloj_;
    std::unique_ptr<TDetalleLineas> lineas_;
    QHash<QString, TEntrada*> perceptores_;
    bool primerPaso_ = false;
    bool generado_ = false;
    QString tipoSubclave_;
    QList<int> claves_;
};

QWidget* CrearF03(QWidget* propietario);
