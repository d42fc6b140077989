#pragma once
// The older windows of the quarterly returns (130 and 131 before 2015,
// 310) on the frame of the earlier years: their table with the keys
// exercise, quarter and company, the date of issue typed, the payment to
// the company's agency account, the check boxes of the return, the
// question before a new return is computed, the stamps in the control of
// returns, function 5 through the agency's module, and the hand-over of
// the later exercises to the window of the later design. What tells one
// return from another is its core.

#include "returns/comun/VentanaModeloAntiguo.h"
#include "returns/instalments/NucleoTrimestralAntiguo.h"

struct TDisenoTrimestralAntiguo {
    int NumeroModelo = 0;
    int CodigoControl = 0; // the return's number in the control of returns
    int Fichero = 0;
    int Opcion = 0;
    QString CampoPeriodo = QStringLiteral("PER");
    int PrimerAnoPosterior = 0; // the first exercise of the later window (0: none)
    int OpcionPosterior = 0;
    int UltimoAno = 0; // the last exercise served (0: the one before the later window's)
    std::function<int&()> AnoPaso;
    QString ProyectoMaqueta, InformeMaqueta;
    const TTablaCasillas* Casillas = nullptr;
    QString PrimerFoco;
    QHash<QString, QString> Controles; // control names by stored field
    // Check boxes ("*" when set) by stored field with their layout box, and
    // those the user sets (the others are computed).
    QList<QPair<QString, QString>> Marcas;
    QStringList MarcasTecleadas;
    // The return's core.
    void (*Calcular)(TDatosModelo& d, bool vivienda) = nullptr;
    QString (*Campo)(TDatosModelo& d, const QString& campo, bool vivienda) = nullptr;
    void (*Nuevo)(TDatosModelo& d) = nullptr;
    TFicheroModelo (*Presentacion)(const TDatosModelo& d, const TEmpresaModelo& e, bool papel) = nullptr;
    bool (*Imprimir)(const TClaveAntigua& k, const TEmpresaModelo& e, const TSalidaAntigua& s) = nullptr;
    // Why an exercise cannot be entered at all, empty when it can.
    QString (*Rechazo)(int ejercicio) = nullptr;
    bool Vivienda = false; // the housing deduction applies
};

class TFTrimestralAntiguo : public TVentanaModeloAntiguo {
    Q_OBJECT
public:
    TFTrimestralAntiguo(const TDisenoTrimestralAntiguo& diseno, QWidget* parent, TReloj reloj);

protected:
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int numero, TDatosModelo& d) override;
    QString CalcularCampo(const QString& campo, TDatosModelo& d) override {
        return diseno_.Campo(d, campo, TieneVivienda);
    }
    void EmpresaCargada() override;
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override {
        return diseno_.Presentacion(d, empresa_, SalidaEnCurso() == TSalidaModelo::Papel);
    }
    bool ImprimirModelo(const TClaveModelo& clave) override;
    QStringList RechazoModelo() const override;

    TDisenoTrimestralAntiguo diseno_;
    bool TieneVivienda = false; // the company applies the housing deduction
};

// A return's box table with its check boxes after it.
TTablaCasillas TablaConMarcas(const TTablaCasillas& casillas, const QList<QPair<QString, QString>>& marcas,
                              const QStringList& tecleadas);
