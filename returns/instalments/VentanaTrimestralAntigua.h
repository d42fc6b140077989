#pragma once
// The frame of the older windows of the quarterly returns (130 and 131
// before 2015, 310): the record bar on the return's table with the keys
// exercise, quarter and company, the header (issue date, payment mode,
// NRC), the boxes of the box table drawn over the form page of the draft
// layout, the function buttons 5 (print through the agency's module), 6
// (agency file) and 7 (draft, after the output-choice dialog), and the
// stamps of the return-control table. A return's window gives its formulas
// and its records.

#include "returns/comun/VentanaModelo.h"
#include "returns/instalments/NucleoTrimestralAntiguo.h"

class TFormularioDocumentos;
class TVentanaDocumentos;

struct TDefinicionTrimestralAntigua {
    int NumeroModelo = 0;
    int CodigoControl = 0; // the return's code in the return-control table
    int Fichero = 0;
    int Opcion = 0;
    QString CampoPeriodo = "PER";
    int PrimerAno = 0;    // the first exercise the twin window serves (0: none)
    int OpcionGemela = 0; // the window of the later exercises
    std::function<int&()> AnoPaso;
    QString ProyectoMaqueta, InformeMaqueta;
    const TTablaCasillas* Casillas = nullptr;
    QString PrimerFoco;
    QHash<QString, QString> Controles; // control names by stored field
    // Check boxes ("*" when set) by stored field, with their layout box.
    QList<QPair<QString, QString>> Marcas;
    QStringList MarcasTecleadas; // the check boxes the user sets
};


class TVentanaTrimestralAntigua : public QWidget {
    Q_OBJECT
public:
    TVentanaTrimestralAntigua(const TDefinicionTrimestralAntigua& def, QWidget* parent, TReloj reloj);

    TBarra* Barra1;
    TEntrada *Ejercicio, *Periodo, *Empresa, *Fecha, *FormaPago, *NRC;
    TPaginaModelo* Pagina;
    QScrollArea* Contenedor;
    TEntrada* Casilla(int numero) const;
    TEntrada* CampoModelo(const QString& campo) const { return campos_.value(campo); }
    const TDatosModelo& Datos() const { return datos_; }
    const TResultadoAntiguo& UltimoFichero() const { return ultimo_; }
    QSize sizeHint() const override { return tamano_; }

    enum : int { kFuncionListado = 5, kFuncionFichero = 6, kFuncionBorrador = 7 };
    void Funcion(int funcion);
    // Opens an option of the program (the twin window, the parameters
    // window); by default the application's EntrarenOpcion.
    std::function<void(int opcion)> AbrirOpcion;
    // Opens a document or a page through the system (tests record it).
    std::function<void(const QString& direccion)> AbrirDocumento;
    // Called with the output-choice window filled, before it is shown.
    std::function<void(TVentanaDocumentos&)> AlElegirSalida;

protected:
    // The return's own part: the full recomputation, the formulas of a
    // typed field (the notice of a refused value), the amounts carried from
    // the earlier quarters of a new return, the road's run and the draft.
    virtual void CalcularModelo(TDatosModelo& d) = 0;
    virtual QString CalcularCampo(const QString& campo, TDatosModelo& d) = 0;
    virtual void CalcularNuevo(TDatosModelo& d) = 0;
    virtual TFicheroAntiguo FicheroModelo(const TDatosModelo& d, bool papel) = 0;
    virtual bool ImprimirModelo(const TClaveAntigua& clave, const TSalidaAntigua& salida) = 0;
    // Why an exercise cannot be entered at all (read after the keys), empty
    // when it can.
    virtual QString RechazoEjercicio(int) const { return {}; }

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    TDefinicionTrimestralAntigua def_;
    TReloj reloj_;
    TDatosModelo datos_;
    TEmpresaModelo empresa_;
    bool TieneVivienda = false; // the company applies the housing deduction

private:
    TEntrada* Campo(const QString& field, const QString& titulo, int tipo, QWidget* padre);
    void Disponer();
    void PrimeraActivacion();
    void EjercicioSalidaconCambio();
    void PeriodoSalidaconCambio();
    void Leer();
    void Recoger();
    void Mostrar();
    void CampoSalidaconCambio(const QString& campo);
    void InicializarPantalla();
    bool Grabar(TSalidaModelo salida);
    void OtrosProcesos();
    void Borrador();
    TClaveAntigua ClaveMostrada() const;

    QHash<QString, TEntrada*> campos_;
    QSize tamano_;
    bool mostrando_ = false;
    bool primerPaso_ = false;
    TSalidaModelo salida_ = TSalidaModelo::Ninguna;
    TResultadoAntiguo ultimo_;
};
