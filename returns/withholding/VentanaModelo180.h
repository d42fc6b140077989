#pragma once
// TFModelo180, the window of the annual summary 180 (option 6): a
// declaration per exercise, type and company on the informative frame, one
// line per perceptor on the detail bar and its grid, the totals kept as
// lines change, the copy of the previous exercise's lines, and the agency
// file made inside the save from the stored lines.

#include "returns/comun/VentanaInformativa.h"
#include "returns/withholding/NucleoModelo180.h"

#include <functional>

class TFModelo180 : public TVentanaInformativa {
    Q_OBJECT
public:
    explicit TFModelo180(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

    TBarra* Barra2;
    TTabla* Tabla1;
    QWidget *PanelBarra1, *PanelBarra2, *PanelBarra3, *PanelBarra4;
    QWidget *PanelPerceptor, *PanelInmueble, *PanelDireccion;
    TEntrada *Fecha, *Anterior;
    TEntrada *FechaGrabacion, *TotalPerceptores, *TotalBase, *TotalRetenciones;
    TEntrada *LineaDetalle, *NIF, *Entrada1, *Base, *Porcentaje, *Retencion, *AnoDevengo;
    TEntrada* Campo(const QString& field) const { return CampoLinea(2, field); }
    TDetalleLineas& Lineas() { return DetalleLineas(2); }

    // What the save in progress produces (0 nothing, 1 and 2 the paper
    // run, 3 the agency file).
    int QueGenerar = 0;
    // The file road: the save with the agency file; false when nothing
    // was saved.
    bool GenerarConFichero();
    // The list of the declaration's lines (saved first); `tipo` as
    // TInforme::Listar (21 screen, 22 printer, 23 PDF, 24 mail, 26 PDF
    // written to rutaPdf). False when nothing was listed.
    bool ListarLineas(int tipo, const QString& rutaPdf = {});
    // The certificates: of line `linea`, or of every line when 0 (modo 1
    // screen, 2 printer, 3 PDF, 4 mail; every line goes to the printer).
    bool ImprimirCertificados(int modo, int linea);
    // The certificates of every line from the "Todos los certificados"
    // panel: 21 each to the printer, 22 all in one PDF shown, 23 each mailed
    // to its recipient (those without an address listed at the end).
    bool CertificadosDeTodos(int funcion);
    // What the last file run left.
    bool UltimoGenerado() const { return generado_; }
    // Opens an option of the program (the parameters window).
    std::function<void(int opcion)> AbrirOpcion;
    static constexpr int kFichaParametros = 7;

protected:
    // Always the year before: the summary is made after the year ends.
    int EjercicioInicial(const QDate& hoy) const override { return hoy.year() - 1; }
    void ProponerClaves() override;
    void ClaveCambiada(TEntrada* clave) override;
    void DeclaracionLeida() override;
    void LineaNueva(int) override { CalcularTotales(); }
    void AntesdeGrabar(bool& noGrabar) override;
    void OtrosProcesos() override;
    void DespuesdeGrabar() override;
    void ChequearSalida(const QString& panel, bool& noSeguir) override;
    void Salida(const QString& panel, int funcion) override;

private:
    void Visibilidad();
    void OfrecerCopia();
    void OfrecerImportacion(const QString& producto);
    void CalcularTotales();
    void ImporteSalidaconCambio(bool calcular);
    void ChequearFichero(bool& noSeguir);
    void ChequearCertificados(bool& noSeguir);
    TDeclaracion180 Declaracion() const;

    bool generado_ = false;
    bool entrarEnConfiguracion_ = false;
};

QWidget* CrearFModelo180(QWidget* propietario);

// The writer's errors of a declaration of `ejercicio` listed through
// `tipo` as TInforme::Listar: from 2012 under their own "N.I.F." and
// "Nombre" columns beside the error, before 2012 the error alone.
bool ListarErroresModelo180(const QList<TErrorInformativa>& errores, int ejercicio, int tipo = 21,
                            const QString& rutaPdf = {});
