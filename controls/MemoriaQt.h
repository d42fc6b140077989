#pragma once
// TMemoria, the rich memo field bound to a memo field of a record, and its
// text-properties dialog TForm_MemoriaPropiedades ("Propiedades del Texto
// Seleccionado"). The line operations live in LogicaMemoria.h.
//
// The stored value: the plain text while no style was applied, the rich
// text (Qt's HTML) once the user styled a selection. A stored RTF document
// (older data) is shown as its plain text.

#include "controls/BuscadorBarra.h"
#include "controls/LogicaEntrada.h"
#include "controls/LogicaMemoria.h"
#include "controls/TiposEntrada.h"

#include "app/ControlPintable.h"

#include <QDialog>
#include <QTextEdit>

#include <functional>

class TBarraControles;
class TEntrada;
class QPushButton;

class TForm_MemoriaPropiedades : public QDialog {
    Q_OBJECT
public:
    explicit TForm_MemoriaPropiedades(TEstiloMemoria& estilo, QWidget* parent = nullptr);
    TEntrada* TipoLetra;
    TEntrada* Color;
    TEntrada* Negrita;
    TEntrada* Cursiva;
    TEntrada* Subrayado;
    QPushButton* BitBtn1;
    bool PrimerPaso = false;
    // Copies the entries into the style (the OK button) and closes.
    void Aceptar();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TEstiloMemoria& estilo_;
};

class TMemoria : public QTextEdit, public TControlPintable {
    Q_OBJECT
public:
    explicit TMemoria(QWidget* parent = nullptr);

    TiposdeAcceso TipodeBarra = TiposdeAcceso::Maestro;
    int Barra = 0;
    QString Field;
    QString MemoRelacionado;
    int MaxLineas = 10;
    int MaxLongitud = 60;
    TColor ColorCampoNormal = ColorRGB(255, 241, 229);
    TColor ColorCampoActivo = ColorRGB(255, 255, 255);
    QString CampoFichero;
    // The style the properties dialog edits and ModificarStilos applies.
    TEstiloMemoria Estilo;
    std::function<void(QObject* sender, bool como)> OnSalidaDetalle;

    QVariant Valor() const;
    void SetValor(const QVariant& v);
    // Typed in since the memo took the focus.
    bool Cambiado() const;
    QStringList Lineas() const;

    // The properties dialog, modal: true when it was closed with its OK
    // button (F12 closes it without a choice); then ModificarStilos applies
    // the choice.
    bool CrearPanel();
    // The style of the selected text (of the character after the cursor
    // when nothing is selected) as the dialog shows it; the font is the one
    // last chosen (Estilo).
    TEstiloMemoria EstiloSeleccion() const;
    void ModificarStilos();
    double Calculo() const { return CalculoMemoria(Lineas(), MaxLongitud); }
    void DevolverEuros();
    // The paired memo (the TMemoria of the window named MemoRelacionado).
    TMemoria* Relacionado() const;
    void SituarCursor();
    void InsertarLinea();
    void BorrarLinea();
    int LineaCursor() const;
    void Pintar() override;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TBarraControles* BuscarBarra(int numero) const;
    TBuscadorBarra buscador_;
    void PonerFondo(TColor c);
    void ReemplazarLinea(int y, const QString& texto);
    bool estilado_ = false;
};
