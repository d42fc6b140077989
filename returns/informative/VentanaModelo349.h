#pragma once
// TFIMP144, the window of the recapitulative statement of intra-community
// operations (option 144, "F144"): a declaration per exercise, type,
// company and period on the master bar, one line per operator and key on
// the detail bar, the lines numbered again from 2 inside every save, and
// from its panels the agency file through the 349 writer and the list of
// the lines.

#include "returns/informative/Informativa.h"
#include "returns/informative/NucleoModelo349.h"

#include "bar/DetalleBarra.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QLabel;
class TBarra;
class TEntrada;
class TTabla;

class TFIMP144 : public QWidget {
    Q_OBJECT
public:
    explicit TFIMP144(QWidget* parent = nullptr, TReloj reloj = RelojSistema());
    ~TFIMP144() override;

    TBarra *Barra1, *Barra2;
    TTabla* Tabla1;
    QWidget *PanelBarra1, *PanelBarra2, *PanelAnterior;
    TEntrada *Ejercicio, *TipoDeclaracion, *Empresa, *Periodo, *Fecha, *Anterior, *Periodicidad, *Linea;
    QLabel* NombreEmpresa;
    TEntrada* Campo(const QString& field) const { return lineas_map_.value(field); }
    TDetalleLineas& Lineas() { return *lineas_; }

    // The file: the save and the agency file; false when nothing was saved.
    bool GenerarFichero();
    // The list "Datos 349" (saved first); `tipo` as TInforme::Listar.
    bool ListarDatos(int tipo, const QString& rutaPdf = {});
    bool SiGenerarFichero = false;
    // The file the last run wrote (empty when none).
    QString UltimoFichero() const { return ultimo_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TEntrada* NuevoCampo(QWidget* padre, int barra, const QString& field, const QString& nombre,
                         const QString& titulo, int tipo, int longitud, int x, int y, int ancho);
    void PrimeraActivacion();
    void Visibilidad();
    void MostrarAnterior();
    void Renumerar();
    void GenerarFichero349();
    bool ClavesCompletas() const;

    TReloj reloj_;
    std::unique_ptr<TDetalleLineas> lineas_;
    QHash<QString, TEntrada*> lineas_map_;
    bool primerPaso_ = false;
    QString ultimo_;
    QList<int> claves_;
};

QWidget* CrearFIMP144(QWidget* propietario);

// The errors of the writer ("Errores producidos en el Modelo 349"): country
// (in the key of each error), tax number and text; `tipo` as TInforme::Listar.
bool ListarErroresModelo349(const QList<TErrorInformativa>& errores, int tipo, const QString& rutaPdf = {});
