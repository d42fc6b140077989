/*
 * Carries the text of an entry field from the edit to the stored value and back. Entrar opens the
 * edit, Tecla filters what is typed, and Salir hands the edit's text to TomarEdicion, which by
 * default stores it through the derived field's SetText.
 */
#include "controls/LogicaPanelEntrada.h"

#include "app/Mensajes.h"

TLogicaPanelEntrada::TLogicaPanelEntrada(QObject* parent) : TLogicaCampo(parent) {}

void TLogicaPanelEntrada::SetTitulo(const QString& t) {
    if (t == titulo_)
        return;
    titulo_ = t;
    emit VistaCambiada();
}

TColor TLogicaPanelEntrada::ColorEtiquetaActual() const {
    return activo_ ? ColorLabelActiva : ColorDeEtiqueta(EtiquetaColor, ColorLabelNormal);
}

bool TLogicaPanelEntrada::Leyendo() const {
    if (Barra == 0)
        return false;
    const TBarraControles* b = BarraPropia();
    return !b || b->EstaLeyendo();
}

void TLogicaPanelEntrada::PonerEdicion(const QString& t) {
    if (t == edicion_)
        return;
    // The former mark is restored, not simply lowered, so a call made while it is already up does
    // not end it early.
    const bool antes = cambiodeClave_;
    cambiodeClave_ = true;
    edicion_ = t;
    cambiodeClave_ = antes;
    emit VistaCambiada();
}

void TLogicaPanelEntrada::SetValor(const QVariant& v) {
    const QString t = !v.isValid() || v.isNull() ? QString() : v.toString();
    if (t == text_)
        return;
    if (t.size() > LongitudEdit) {
        Aviso(AvisoLargo(), AvisoLargo2());
        SetText(QString());
    } else {
        SetText(t);
    }
    // Raised after a refused value as well, when the text has just been emptied.
    Notificar(OnTexto);
}

bool TLogicaPanelEntrada::Tecla(QChar c) {
    // Backspace passes whatever the list holds, and characters above code 255 are dropped even if
    // listed.
    if (!Caracteres.isEmpty() && c.unicode() != 8 && (c.unicode() > 255 || !Caracteres.contains(c)))
        return false;
    MarcarTecla();
    return true;
}

void TLogicaPanelEntrada::TeclaSuprimir() { MarcarTecla(); }

void TLogicaPanelEntrada::Entrar() {
    CerrarBarrasAlEntrar();
    EmpezarEdicion();
    PrepararEdicion();
    emit VistaCambiada();
    emit PideSeleccionarTodo();
    RegistrarFoco();
}

void TLogicaPanelEntrada::Salir() {
    // Lowered before the text is stored, so a repaint caused by SetText already uses the normal
    // caption colour.
    activo_ = false;
    TomarEdicion(edicion_);
    AvisarSalida();
}
