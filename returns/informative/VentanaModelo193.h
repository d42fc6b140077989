#pragma once
// TF125, the window of the annual summary of withholdings 193 (option 125,
// "F125"): a declaration per exercise, type and company on the master bar,
// one line per perceptor on the detail bar, the copy of the previous
// exercise, and from its panels the agency file, checked first, and the
// certificates to the perceptors.

#include "returns/informative/NucleoModelo193.h"

#include "bar/DetalleBarra.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QLabel;
class TBarra;
class TEntrada;
class TTabla;

class TF125 : public QWidget {
    Q_OBJECT
public:
    explicit TF125(QWidget* parent = nullptr, TReloj reloj = RelojSistema());
    ~TF125() override;

    TBarra *Barra1, *Barra2;
    TTabla* Tabla1;
    QWidget *PanelBarra3, *PanelBarra1;
    TEntrada *Ejercicio, *TipoDeclaracion, *Empresa, *Fecha, *DeclaracionAnterior, *LineaDetalle;
    QLabel* NombreEmpresa;
    // A line field by its stored field.
    TEntrada* Perceptor(const QString& campo) const { return perceptores_.value(campo); }
    TDetalleLineas& Lineas() { return *lineas_; }

    // The option list the nature takes from the perception key (31 to 34).
    int ListaNaturaleza() const { return listaNaturaleza_; }
    // The file road: the save, the check of the lines and the file; false
    // when nothing was saved.
    bool GenerarFichero();
    bool UltimoGenerado() const { return generado_; }
    // The certificate of stored line `linea` as a PDF shown, or with 0 those
    // of every line to the printer; false when none was made.
    bool ImprimirCertificados(int linea);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TEntrada* NuevoCampo(QWidget* padre, int barra, const QString& field, const QString& nombre,
                         const QString& titulo, int tipo, int longitud, int x, int y, int ancho);
    void PrimeraActivacion();
    void AsignarNaturaleza();
    void CalcularRetencion();
    void DespuesdeLeer();
    void CopiarEjercicioAnterior();
    void OtrosProcesos();
    void ChequearFichero(bool& noSeguir);
    void ChequearCertificados(bool& noSeguir);
    // True when the file is not to be written.
    bool ValidarFichero193(const TDeclaracionInformativa& d);
    void GenerarFichero193(const TDeclaracionInformativa& d);
    TDeclaracionInformativa Declaracion() const;

    TReloj reloj_;
    std::unique_ptr<TDetalleLineas> lineas_;
    QHash<QString, TEntrada*> perceptores_;
    bool primerPaso_ = false;
    bool generar_ = false;
    bool generado_ = false;
    int listaNaturaleza_ = 0;
    QList<int> claves_;
};

QWidget* CrearF125(QWidget* propietario);
