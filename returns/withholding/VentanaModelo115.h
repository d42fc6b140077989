#pragma once
// TFModelo115, the return 115 window (option 5), on the shared return
// frame (returns/comun): keys, company, bank list, periods by quarter or by
// month, the bar's save and delete road, stamps and output roads are the
// frame's; this window gives its box table, its formula, its records, the
// draft through the output-choice dialog and its listings.

#include "returns/comun/VentanaModelo.h"
#include "returns/withholding/NucleoModelo115.h"

#include <functional>

class TVentanaDocumentos;

class TFModelo115 : public TVentanaModelo {
    Q_OBJECT
public:
    explicit TFModelo115(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

    // The boxes of the form, as the frame drew them from the box table.
    TEntrada *Casilla1, *Casilla2, *Casilla3, *Casilla4, *Casilla5, *Justificante;
    // The bank-account list ("Bancos115") and its file number.
    using TVentanaModelo::FicheroBancos;
    using TVentanaModelo::NumFicheroBancos;

    enum : int {
        kBotonGrabar = 1,
        kBotonBorrar = 2,
        kBotonNuevo = 3,
    };
    void Funcion(int funcion) override;
    // A save through the bar; with an output, the road of that output.
    // False when nothing was saved.
    bool Grabar(TSalidaModelo salida = TSalidaModelo::Ninguna);
    // The bar's delete, after the user confirms it (when `confirmar`).
    bool Borrar(bool confirmar);
    // The draft of the stored return of the kept keys to `salida`.
    bool ImprimirBorrador(const TSalidaBorrador115& salida);
    // The summary of the company's returns of the exercise shown
    // (function 23); `tipo` as TInforme::Listar (10 preview, 26 PDF written
    // to rutaPdf).
    bool Resumen(int tipo = 10, const QString& rutaPdf = {}) override;
    // The check listing of the period's bookkeeping entries (function 22).
    bool Comprobacion(int tipo = 10, const QString& rutaPdf = {});

    // Called with the output-choice dialog laid out, in place of its modal
    // loop (tests choose there).
    std::function<void(TVentanaDocumentos&)> AlMostrarDocumentos;

protected:
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int numero, TDatosModelo& d) override;
    void RotularModelo() override;
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override;
    // The draft goes where the output-choice dialog says.
    bool ImprimirModelo(const TClaveModelo& clave) override;
    QStringList CamposComplementaria() const override { return {"CAS4", "JUS"}; }

private:
    void Recalcular();
    TClaveModelo claveBorrador_;
};

// Registers the window with a form factory's registration function.
QWidget* CrearFModelo115(QWidget* propietario);
