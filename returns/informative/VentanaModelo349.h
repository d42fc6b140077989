#pragma once
// TFIMP144, the window of the recapitulative statement of intra-community
// operations (option 144, "F144"): a declaration per exercise, type,
// company and period on the master bar, one line per operator and key on
// the detail bar, the lines numbered again from 2 inside every save, and
// from its panels the agency file through the 349 writer and the list of
// the lines.

#include "returns/comun/VentanaInformativa.h"
#include "returns/comun/Informativa.h"
#include "returns/informative/NucleoModelo349.h"

class TFIMP144 : public TVentanaInformativa {
    Q_OBJECT
public:
    explicit TFIMP144(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

    TBarra* Barra2;
    TTabla* Tabla1;
    QWidget *PanelBarra1, *PanelAnterior;
    TEntrada *Periodo, *Fecha, *Anterior, *Periodicidad, *Linea;
    TEntrada* Campo(const QString& field) const { return CampoLinea(2, field); }
    TDetalleLineas& Lineas() { return DetalleLineas(2); }

    // The file: the save and the agency file; false when nothing was saved.
    bool GenerarFichero();
    // The list "Datos 349" (saved first); `tipo` as TInforme::Listar.
    bool ListarDatos(int tipo, const QString& rutaPdf = {});
    bool SiGenerarFichero = false;
    // The file the last run wrote (empty when none).
    QString UltimoFichero() const { return ultimo_; }
    bool ClavesCompletas() const override;

protected:
    void ClaveCambiada(TEntrada* clave) override;
    void DeclaracionLeida() override { Visibilidad(); }
    void DeclaracionLimpiada() override { PanelAnterior->hide(); }
    void LineaLeida(int) override { MostrarAnterior(); }
    void LineaNueva(int) override { PanelAnterior->hide(); }
    void AntesdeGrabar(bool&) override { Renumerar(); }
    void OtrosProcesos() override;
    void Salida(const QString& panel, int funcion) override;
    void Funcion(int funcion) override;

private:
    void Visibilidad();
    void MostrarAnterior();
    void Renumerar();
    void GenerarFichero349();

    QString ultimo_;
};

QWidget* CrearFIMP144(QWidget* propietario);

// The errors of the writer ("Errores producidos en el Modelo 349"): country
// (in the key of each error), tax number and text; `tipo` as TInforme::Listar.
bool ListarErroresModelo349(const QList<TErrorInformativa>& errores, int tipo, const QString& rutaPdf = {});
