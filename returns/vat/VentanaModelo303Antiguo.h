#pragma once
// TF70, 'Liquidación de I.V.A.', the window of return 303 for the exercises
// before 2014 (option 70, kept out of the menus), on the frame of the
// earlier years: the period typed (months for a company that files
// monthly, quarters otherwise), the boxes of the page with their formulas,
// the compensation carried from the period before on a new return, the
// paper pre-declaration through the agency's page (function 5), the file
// (6) and the draft (7). An exercise from 2014 goes to option 270, which
// hands the earlier ones back.

#include "returns/comun/VentanaModeloAntiguo.h"
#include "returns/vat/NucleoModelo303Antiguo.h"

class TF70 : public TVentanaModeloAntiguo {
    Q_OBJECT
public:
    explicit TF70(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

    const TEmpresa303Antigua& Empresa303() const { return e303_; }
    // Function 5 is offered: a company that is not a corporation, from 2013.
    bool PapelActivo() const;

protected:
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int numero, TDatosModelo& d) override;
    QString CalcularCampo(const QString& campo, TDatosModelo& d) override;
    void RotularModelo() override;
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override;
    bool ImprimirModelo(const TClaveModelo& clave) override;
    void EmpresaCargada() override;
    int UltimoPeriodo() const override { return e303_.UltimoPeriodo(); }
    void AvisarModeloNuevo() override;
    int PeriodoPropuesto(const QDate& hoy) const override { return TrimestrePropuesto(hoy); }
    int OpcionDeEjercicio(int ejercicio) const override;
    int AnoLimiteModelo() const override;
    QStringList ComprobarPeriodo(int periodo) const override;
    void EjercicioCambiado(int ejercicio) override;

private:
    void EstadoPapel();

    TEmpresa303Antigua e303_;
    bool calcular_ = false;
    bool leido_ = false;
};

QWidget* CrearF70(QWidget* propietario);
