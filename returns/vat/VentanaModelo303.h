#pragma once
// TFModelo303_2014, the window of return 303 from 2014 (option 270), on the
// shared return frame: the boxes of the return over the three pages of its
// form (TableroPagina1), the simplified-regime and agricultural activities
// 3 to 6 on the activity pages (TableroPagina2), monthly or quarterly
// periods by company, and its formulas, checks and records.

#include "returns/comun/VentanaModelo.h"
#include "returns/vat/NucleoModelo303.h"

class TFModelo303_2014 : public TVentanaModelo {
    Q_OBJECT
public:
    explicit TFModelo303_2014(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

    QWidget *TableroPagina1, *TableroPagina2;
    TPaginaModelo *Pagina2, *Pagina3, *Pagina4, *Pagina5;
    QWidget *PanelBarra2, *PanelBarra3;
    int PaginaMostrada() const { return pagina_; }
    // The control of an activity field ("Importe1_3" is Control(1, "IMP3")).
    // Activities 3 to 6 get their controls when their page is first shown
    // or one of them is asked for.
    TEntrada* Control(int actividad, const QString& campo);
    const TActividades303& Actividades() const { return actividades_; }
    const TEmpresa303& Empresa303() const { return e303_; }

    enum : int { kFuncionPaginaArriba = 10, kFuncionPaginaAbajo = 11, kTeclaRePag = 31, kTeclaAvPag = 34 };

protected:
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int numero, TDatosModelo& d) override;
    void RotularModelo() override;
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override;
    bool ImprimirModelo(const TClaveModelo& clave) override;
    QStringList CamposComplementaria() const override { return {"CAS70", "JUS"}; }
    void EmpresaCargada() override;
    int UltimoPeriodo() const override { return e303_.UltimoPeriodo(); }
    void AvisarModeloNuevo() override {}
    // The activity lines travel with the complementary a new one replaces.
    void ComplementariaLeida(const TClaveModelo& clave) override;
    void ComplementariaConservada(const TClaveModelo& clave, int numero) override;
    void ComplementariaRecuperada(const TClaveModelo& clave, int numero) override;

private:
    void CrearActividades(int desde, int hasta);
    void CrearActividadesOcultas();
    // The control of an activity field if it has been made (else null).
    TEntrada* Hecho(int actividad, const QString& campo) const;
    void ActivarActividad(int actividad);
    void MostrarPagina(int pagina);
    void MostrarActividades();
    void RecogerActividades();
    void ActividadSalida(int actividad, const QString& campo);
    void CompensacionSalida();
    // A stored return whose carried amount (box 67) the period before no
    // longer leaves: said, and the new amount taken when the user agrees.
    void RevisarCompensacion();
    void TextoSalida(const QString& campo);
    void Activar();

    TEmpresa303 e303_;
    TActividades303 actividades_;
    // The activity lines of the complementary a new one replaces.
    TActividades303 actividadesAnteriores_;
    QHash<QString, TEntrada*> actividad_; // "n:FIELD"
    int pagina_ = 1;
    bool nuevo_ = false;
    bool mostrandoActividades_ = false;
    bool ocultasHechas_ = false;
};

QWidget* CrearFModelo303_2014(QWidget* propietario);
