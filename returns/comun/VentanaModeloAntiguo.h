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
    void SellarSalida(const TClaveModelo& clave, TSalidaModelo salida, bool hecho, bool hayModificacion) override;
    void PeriodoTecleado() override;
    // The notice of a typed period the return refuses (lines 1 and 2),
    // empty when it takes it.
    virtual QStringList ComprobarPeriodo(int /*periodo*/) const { return {}; }
    // The draft's output: the output-choice dialog with the company's mail
    // and `asunto`; false when the user chose nothing.
    bool ElegirSalida(const QString& asunto, TSalidaBorrador& salida);

    TDefinicionAntigua antigua_;
};
