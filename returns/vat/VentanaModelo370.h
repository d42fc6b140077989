#pragma once
// TF54 'Modelo 370' (option 54, quarters 1 to 3) and TF55 'Modelo 371'
// (option 55, its annual summary, filed as "4T"), the VAT returns of the
// simplified regime for the exercises 2011 to 2013, on the frame of the
// earlier years: the six rated rows, the seventh row, the three
// activities and the result over the page of each; the file (function 6)
// and the draft (7); the stamps and the deletes in the control of returns.

#include "returns/comun/VentanaModeloAntiguo.h"
#include "returns/vat/NucleoModelo370.h"

class TFModelo370Antiguo : public TVentanaModeloAntiguo {
    Q_OBJECT
public:
    TFModelo370Antiguo(TModelo370 modelo, QWidget* parent, TReloj reloj);
    TModelo370 Modelo() const { return modelo_; }

protected:
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int numero, TDatosModelo& d) override;
    QString CalcularCampo(const QString& campo, TDatosModelo& d) override;
    void RotularModelo() override;
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override;
    bool ImprimirModelo(const TClaveModelo& clave) override;
    void EmpresaCargada() override;
    int UltimoPeriodo() const override { return modelo_ == TModelo370::Trimestral ? 3 : 4; }
    int PeriodoPropuesto(const QDate& hoy) const override;
    QString TextoPeriodo(int periodo) const override;
    int OpcionDeEjercicio(int) const override { return 0; }
    int AnoLimiteModelo() const override;
    // The exercises before 2011 get the window's own notice (EjercicioCambiado).
    int PrimerAnoClave() const override { return 0; }
    QStringList ComprobarPeriodo(int periodo) const override;
    void EjercicioCambiado(int ejercicio) override;

private:
    TModelo370 modelo_;
};

class TF54 : public TFModelo370Antiguo {
public:
    explicit TF54(QWidget* parent = nullptr, TReloj reloj = RelojSistema())
        : TFModelo370Antiguo(TModelo370::Trimestral, parent, std::move(reloj)) {}
};

class TF55 : public TFModelo370Antiguo {
public:
    explicit TF55(QWidget* parent = nullptr, TReloj reloj = RelojSistema())
        : TFModelo370Antiguo(TModelo370::Anual, parent, std::move(reloj)) {}
};

QWidget* CrearF54(QWidget* propietario);
QWidget* CrearF55(QWidget* propietario);
