#pragma once
// The frame of the return windows of the earlier design years: the same
// window, keys, box table over the form page and the one save road through
// the record bar as TVentanaModelo, with the older bar instead of the
// output panels (function 5 the paper run where the return has one, 6 the
// agency file, 7 the draft through the output-choice dialog), a typed
// period checked by the return, and, for the returns kept in the tables of
// those years, the output stamps in the control of returns (table 11)
// under the return's number there.

#include "returns/comun/VentanaModelo.h"

#include "output/Borradores.h"

class TVentanaDocumentos;

struct TDefinicionAntigua {
    bool FuncionPapel = false;    // function 5
    bool FuncionBorrador = true;  // function 7
    bool SelloEnControl = false;  // stamps in table 11, else on the stored row
    int NumModelo = 0;            // the return's number in table 11
    bool PeriodoTecleado = false; // the period is typed, not chosen
    bool BorraControl = false;    // a delete removes the row of table 11 too
    QString TextoPapel;           // the caption of function 5
    // The later exercises go to the window of the later design (0: none).
    int PrimerAnoPosterior = 0;
    int OpcionPosterior = 0;
    // The last exercise the window serves (0: the one before the later
    // design's, else no end) and its last period in it (0: the return's
    // last).
    int UltimoAno = 0;
    int UltimoPeriodo = 0;
    // The company is typed: leaving the exercise proposes none.
    bool EmpresaTecleada = false;
    // After a new return, a save and a delete the page's captions are
    // emptied and the screen is left as the bar leaves it (the last key
    // empty); function 5 stays off until a return is read again.
    bool LimpiarTrasGrabar = false;
    // Function 5 only for a company read whose type is not 2.
    bool PapelSegunEmpresa = false;
    // Quarters 1 to 4, typed and shown as their digit.
    bool PeriodoTrimestral = false;
    // Before a return that is not stored is made, the user is asked whether
    // to compute it (CalculoPedido tells the answer).
    bool PreguntarCalculo = false;
    // The fields of the box table shown as check boxes ("*" when set).
    QStringList Marcas;
    // Without its form page the window tells so and closes when shown.
    bool CerrarSinPagina = false;
};

// The bar of the older windows: save, delete, new, the paper run (when
// `papel` is not empty, its caption), the agency file and the draft.
QStringList BotonesModeloAntiguo(const QString& papel, bool borrador);

class TVentanaModeloAntiguo : public TVentanaModelo {
    Q_OBJECT
public:
    TVentanaModeloAntiguo(TDefinicionModelo def, const TDefinicionAntigua& antigua, QWidget* parent, TReloj reloj);

    enum : int { kFuncionPapel = 5, kFuncionFicheroAntiguo = 6, kFuncionBorradorAntiguo = 7 };
    void FuncionAntigua(int funcion);
    // Called with the output-choice window laid out, before it is shown.
    std::function<void(TVentanaDocumentos&)> AlMostrarDocumentos;

protected:
    int OpcionDeEjercicio(int ejercicio) const override;
    int UltimoAnoServido() const override;
    int UltimoPeriodoServido() const override;
    int EmpresaPropuesta() const override;
    bool PeriodoTrasEmpresa() const override { return !antigua_.EmpresaTecleada; }
    void DespuesdeGrabarModelo() override;
    void EstadoBotonesModelo() override;
    void AvisarModeloNuevo() override;
    QString TextoPeriodo(int periodo) const override;
    // Empties the page's captions but the keys', and turns function 5 off.
    void LimpiarEtiquetas();
    // The user asked for the computation of the new return (PreguntarCalculo).
    bool CalculoPedido() const { return calculoPedido_; }
    void SellarSalida(const TClaveModelo& clave, TSalidaModelo salida, bool hecho, bool hayModificacion) override;
    void PeriodoTecleado() override;
    // The notice of a typed period the return refuses (lines 1 and 2),
    // empty when it takes it.
    // By default the quarters' notice where the periods are quarters.
    virtual QStringList ComprobarPeriodo(int periodo) const;
    // The draft's output: the output-choice dialog with the company's mail
    // and `asunto`; false when the user chose nothing.
    bool ElegirSalida(const QString& asunto, TSalidaBorrador& salida);

    void showEvent(QShowEvent* e) override;

    TDefinicionAntigua antigua_;

private:
    bool calculoPedido_ = false;
    bool mostrada_ = false;
};
