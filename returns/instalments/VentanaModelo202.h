#pragma once
// The windows of return 202, the corporate-tax instalment, on the shared
// return frames: TFModelo202_2015 (option 153, from 2015, with the option
// panels), and on the frame of the earlier years TFModelo202_2014 (option
// 152, the third period of 2013 and 2014), TFModelo202 (option 151, the
// second period of 2012 to the second of 2013) and TF71 (option 71, 2010 to
// the first period of 2012, kept in the older table). Each serves three
// periods a year and hands an exercise or period of another design to the
// window of that design.

#include "returns/comun/VentanaModeloAntiguo.h"
#include "returns/instalments/NucleoModelo202.h"

// The periods of the return: "1P" to "3P", proposed by the month, and the
// hand-over by exercise and period.
template <class Marco> class TPeriodos202 : public Marco {
public:
    using Marco::Marco;

protected:
    int EjercicioInicial(const QDate& hoy) const override { return hoy.year(); }
    int PeriodoPropuesto(const QDate& hoy) const override { return PeriodoPropuesto202(hoy); }
    int UltimoPeriodo() const override { return 3; }
    QString TextoPeriodo(int periodo) const override {
        return periodo ? QString::number(periodo) + "P" : QString();
    }
    QStringList ItemsDePeriodo() const override { return ItemsPeriodo202(); }
    int OpcionDeClave(int ejercicio, int periodo) const override {
        // An exercise before the return existed is refused, not handed over.
        if (!ComprobarEjercicio202(ejercicio).isEmpty())
            return 0;
        return OpcionModelo202(this->def_.Opcion, ejercicio, periodo);
    }
    QString NombrePeriodoResumen(int periodo) const override { return NombrePeriodo202(periodo); }
};

// What the windows on table 31 share: the boxes of their design with its
// formulas and rate list, the data marks, the return carried into its
// complementary one and the save stamp.
template <class Marco> class TVentana202 : public TPeriodos202<Marco> {
public:
    using TPeriodos202<Marco>::TPeriodos202;
    TEntrada* Marca(int i) const { return this->CampoModelo(CamposMarcas202().value(i - 1)); }
    TEntrada* TipoGravamen() const { return this->CampoModelo("DATAD5"); }
    TDiseno202 Diseno() const { return diseno_; }

protected:
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int numero, TDatosModelo& d) override { return CasillaModelo202Cambiada(d, numero, diseno_); }
    void RotularModelo() override { this->Pagina->Rotular("EtiCNAE", this->empresa_.CNAEActividad); }
    void SellarSalida(const TClaveModelo& clave, TSalidaModelo salida, bool hecho, bool hayModificacion) override;
    // The controls of the design: marks as check boxes (9 to 11 excluding
    // each other), the rate list, and the boxes of other designs hidden.
    void PrepararDiseno(TDiseno202 diseno);

    TDiseno202 diseno_ = TDiseno202::Desde2016;
};

class TFModelo202_2015 : public TVentana202<TVentanaModelo> {
public:
    explicit TFModelo202_2015(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

protected:
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override { return FicheroModelo202_15(d, empresa_); }
    bool ImprimirModelo(const TClaveModelo& clave) override;
    QStringList CamposComplementaria() const override { return {"CAS2", "CAS31", "JUS"}; }
    // On the quota of the last period (box 1) the earlier payments go to
    // box 2, on the base of the period to box 31.
    QString CampoDeducido(const TDatosModelo& d) const override {
        return d.Casilla(1) != 0 || d.Casilla(2) != 0 ? QStringLiteral("CAS2") : QStringLiteral("CAS31");
    }
    void EjercicioCambiado(int ejercicio) override;
    // A new exercise or company keeps the period on screen; the month
    // proposes one only when none is shown.
    int PeriodoPropuesto(const QDate& hoy) const override;
};

// The two windows of 2012 to 2014 on table 31, with the older bar.
class TFModelo202Antiguo : public TVentana202<TVentanaModeloAntiguo> {
public:
    TFModelo202Antiguo(int opcion, QWidget* parent, TReloj reloj);

protected:
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override { return FicheroModelo202(d, empresa_, diseno_); }
    bool ImprimirModelo(const TClaveModelo& clave) override;
    QStringList CamposComplementaria() const override;
    int OpcionDeEjercicio(int ejercicio) const override;
    int AnoLimiteModelo() const override;
};

class TFModelo202_2014 : public TFModelo202Antiguo {
public:
    explicit TFModelo202_2014(QWidget* parent = nullptr, TReloj reloj = RelojSistema())
        : TFModelo202Antiguo(kOpcion202Desde2013, parent, std::move(reloj)) {}
};

class TFModelo202 : public TFModelo202Antiguo {
public:
    explicit TFModelo202(QWidget* parent = nullptr, TReloj reloj = RelojSistema())
        : TFModelo202Antiguo(kOpcion202Desde2012, parent, std::move(reloj)) {}
};

// The windows on table 30 (the designs up to the first period of 2012):
// the period typed, the stamps in the control of returns. What tells one
// design from the other.
struct TDisenoTabla30 {
    int Opcion = 0;
    const TTablaCasillas* Casillas = nullptr;
    int NumModelo = 0; // in the control of returns
    QString (*Calcular)(TDatosModelo&, int) = nullptr;
    TFicheroModelo (*Fichero)(const TDatosModelo&, const TEmpresaModelo&) = nullptr;
    // The paper run through the agency's print module (null: none).
    TFicheroModelo (*FicheroPapel)(const TDatosModelo&, const TEmpresaModelo&) = nullptr;
    // The draft of a stored return (null: the design has none).
    bool (*Imprimir)(const TClaveModelo&, const TEmpresaModelo&, const TSalidaBorrador&) = nullptr;
    bool PeriodoConFechas = false; // the period's notice names the due dates
    int AnoLimite = 0;             // 0: the parameters' last quarterly exercise
    QString Rotulo;                // the design as the page names it
    // The page's date line: its component, and whether the company's town
    // heads it.
    QString ComponenteFecha;
    bool FechaConPoblacion = false;
};

class TFModelo202Tabla30 : public TPeriodos202<TVentanaModeloAntiguo> {
public:
    TFModelo202Tabla30(const TDisenoTabla30& diseno, QWidget* parent, TReloj reloj);

protected:
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int numero, TDatosModelo& d) override { return diseno30_.Calcular(d, numero); }
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override;
    bool ImprimirModelo(const TClaveModelo& clave) override;
    QStringList ComprobarPeriodo(int periodo) const override {
        return ComprobarPeriodo202(periodo, diseno30_.PeriodoConFechas);
    }
    int OpcionDeEjercicio(int) const override { return 0; }
    int AnoLimiteModelo() const override;
    // The key takes the exercises of the later designs too: the period
    // routes them to their windows.
    int AnoLimiteClave() const override;
    // The earlier exercises get the window's own notice (EjercicioCambiado).
    int PrimerAnoClave() const override { return 0; }
    // An exercise before the first design is refused and emptied.
    void EjercicioCambiado(int ejercicio) override;
    void RotularModelo() override;

    TDisenoTabla30 diseno30_;
};

// Option 71: 2010 to the first period of 2012.
class TF71 : public TFModelo202Tabla30 {
public:
    explicit TF71(QWidget* parent = nullptr, TReloj reloj = RelojSistema());
};

// Option 13: up to 2009, filed or printed through the agency's module for
// those exercises only; no draft.
class TF13 : public TFModelo202Tabla30 {
public:
    explicit TF13(QWidget* parent = nullptr, TReloj reloj = RelojSistema());
};

QWidget* CrearFModelo202_2015(QWidget* propietario);
QWidget* CrearF13(QWidget* propietario);
QWidget* CrearFModelo202_2014(QWidget* propietario);
QWidget* CrearFModelo202(QWidget* propietario);
QWidget* CrearF71(QWidget* propietario);
