#pragma once
// The code field with lookup without its widgets: the code edit is a
// labelled entry field (TLogicaEntrada); this class adds the lookup of the
// code in its table, the description, the refusal of an unknown or inactive
// code and the choice in the record lookup window.
//
// The lookup runs whenever the code's text changes (typed and left, or set
// by the program or the bar); a refused code is emptied before the field's
// exit events run, so that they see the empty code.

#include "controls/LogicaEntrada.h"

#include "data/Condiciones.h"

#include <QObject>
#include <QVariant>

#include <functional>

class TAccesoDatos;
class TFormularioConsulta;

enum class TEntradaEspecial { eaNinguna, ecEmpresa, ecSubcuenta, ecUsuario };

class TLogicaEntradaConsulta : public QObject {
    Q_OBJECT
public:
    // codigo: the code edit's logic (owned by the caller, e.g. a TEntrada).
    TLogicaEntradaConsulta(TLogicaEntrada& codigo, TAccesoDatos& acceso,
                           QObject* parent = nullptr);

    TLogicaEntrada& Codigo() { return codigo_; }

    // --- Published properties
    int FicheroSalida = 0;
    QString CampoEntrada1;
    QString CampoEntrada2;
    QString EntradaSegundaValor;
    // The first key of a two-key lookup when EntradaSegundaValor is empty.
    std::function<QVariant()> EntradaSegundaCampo;
    // The value of that first key: EntradaSegundaValor, else what
    // EntradaSegundaCampo gives (null without either).
    QVariant ValorPrimeraClave() const;
    QString CampoSalida1;
    QString CamposGrid;
    int ColumnaOrden = 0;
    QList<TCondicion> SQLGrid;
    bool NoExiste = false;
    QString MensajeError;
    TEntradaEspecial EntradaEspecial = TEntradaEspecial::eaNinguna;
    // Companies the signed-in user may use (empty: all); file 1 only: a
    // typed code outside them is refused and the lookup lists only them.
    QList<int> EmpresasAcceso;
    // The menu option of the window that maintains the looked-up table (0:
    // none): the lookup window offers it, and choosing it opens that window.
    int FichaAcceso = 0;
    // Whether the field's window is shown modally (then no other window may
    // be opened from its lookup); the widget sets it.
    std::function<bool()> EnVentanaModal;
    // Today as yyyymmdd (tests fix it).
    std::function<int()> Hoy;

    // --- Results
    QString ValorSalida() const { return valorSalida_; }
    QVariant Valor1;
    QVariant Valor2;

    // Looks the code up and shows the description; false when refused.
    bool LeerFichero();
    void AsignarCampoSalida(const QString& valor);
    // The lookup button and F12: runs the lookup window (Execute of the
    // component, which tests script through TFormularioConsulta::Guion).
    void ClickenBoton();
    // The column list handed to the window: CamposGrid with each key column
    // it lacks appended as "<column>(-1)".
    QString ColumnasVentana() const;

    std::function<void(QObject*)> OnAntesdeLeer;
    std::function<void(QObject*)> OnPulsaBoton;
    std::function<void(QObject*)> OnTexto;
    bool NoEntrarBoton = false;

signals:
    void SalidaCambiada();
    // A code was refused (unknown, or a company or user not allowed): the
    // field is emptied and the user told.
    void CodigoRechazado();

private:
    void rechazar(const QString& aviso);
    QString titulo() const;
    TBarraControles* barraPropia() const;

    TLogicaEntrada& codigo_;
    TAccesoDatos& acceso_;
    QString leido_; // the code last looked up
    QString valorSalida_;
    bool leyendo_ = false;
};
