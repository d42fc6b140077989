/*
 * Holds the state of one entry field apart from its widgets: the text shown, the text in the box,
 * and the number or date behind them. Setters turn a stored value into text with the same readers
 * that convert typed text, so loaded and typed values look alike. Entrar replaces the formatted
 * text with an editable form, and Salir reads it back through ConvertirSalida and Aplicar before
 * the exit is announced. cambiodeClave_ silences OnCambio while these steps rewrite the text, and
 * errorValor_ marks a stored value that could not be converted. The view follows through signals
 * such as VistaCambiada and PideFoco.
 */
#include "controls/LogicaEntrada.h"

#include "app/Mensajes.h"
#include "common/Fechas.h"
#include "common/Identificadores.h"
#include "common/Numeros.h"
#include "common/Textos.h"

#include <QDate>

#include <cmath>

TLogicaEntrada::TLogicaEntrada(QObject* parent) : TLogicaCampo(parent) { RellenarPermitidos(); }

// --- Properties -----------------------------------------------------------

void TLogicaEntrada::SetTipo(TEntradaTipo t) {
    // Only the set of accepted characters follows the new type; the text and the stored values are
    // not converted.
    tipo_ = t;
    RellenarPermitidos();
    emit VistaCambiada();
}

void TLogicaEntrada::SetTipoEntrada(TTipoEntrada t) {
    if (t == tipoEntrada_)
        return;
    // Taken before the assignment, because the test below needs both the old and the new answer of
    // EsEdicion(). LongitudEdit becomes 5 only on passing from a kind without an edit box to one
    // with it.
    const bool deCombo = !EsEdicion();
    tipoEntrada_ = t;
    if (deCombo && EsEdicion())
        LongitudEdit = 5;
    // A calendar field holds a date whatever type it had, so the type is forced here and the
    // accepted characters are refilled with it.
    if (t == TTipoEntrada::TeFechaCalendar)
        SetTipo(TEntradaTipo::Fecha);
    // Without rows IndiceCombo answers -1. The next changed text or the next entry into the combo
    // builds them again.
    filasCombo_.clear();
    emit VistaCambiada();
}

void TLogicaEntrada::SetCaracteres(const QString& c) {
    caracteres_ = c;
    RellenarPermitidos();
}

void TLogicaEntrada::SetHorasNegativas(bool h) {
    horasNegativas_ = h;
    RellenarPermitidos();
}

void TLogicaEntrada::RellenarPermitidos() {
    // A character list set by the caller replaces the set of the type, it does not add to it;
    // horasNegativas_ then has no effect until the list is emptied.
    permitidos_ = caracteres_.isEmpty() ? PermitidosDeTipo(tipo_, horasNegativas_)
                                        : PermitidosDeCaracteres(caracteres_);
}

TAlineacion TLogicaEntrada::Alineacion() const {
    return tipo_ == TEntradaTipo::Importe ? TAlineacion::taRightJustify : TAlineacion::taLeftJustify;
}

void TLogicaEntrada::SetTitulo(const QString& t) {
    if (t == titulo_)
        return;
    titulo_ = t;
    emit VistaCambiada();
}

void TLogicaEntrada::SetEtiquetaColor(ColoresEtiqueta c) {
    etiquetaColor_ = c;
    emit VistaCambiada();
}

void TLogicaEntrada::SetEtiquetaNegrita(bool b) {
    etiquetaNegrita_ = b;
    emit VistaCambiada();
}

bool TLogicaEntrada::MayusculasEdicion() const {
    // Mayusculas counts only in a plain edit box, while passwords and NIFs are put in upper case
    // in whatever kind of control. Tecla, Salir and SalidaPendiente share this answer, so what is
    // typed and what is compared on exit agree.
    return (Mayusculas && tipoEntrada_ == TTipoEntrada::TeEdit) || tipo_ == TEntradaTipo::Contrasena ||
           tipo_ == TEntradaTipo::NIF;
}

TColor ColorDeEtiqueta(ColoresEtiqueta color, TColor normal) {
    switch (color) {
    case ColoresEtiqueta::ceRojo:
        return ColorRGB(255, 0, 0);
    case ColoresEtiqueta::ceVerde:
        return ColorRGB(0, 128, 0);
    case ColoresEtiqueta::ceNegro:
        return ColorRGB(0, 0, 0);
    case ColoresEtiqueta::ceGris:
        return ColorRGB(128, 128, 128);
    case ColoresEtiqueta::aeNormal:
        break;
    }
    return normal;
}

TColor TLogicaEntrada::ColorEtiquetaActual() const {
    return activo_ ? ColorLabelActiva : ColorDeEtiqueta(etiquetaColor_, ColorLabelNormal);
}

bool TLogicaEntrada::Permitido(QChar c) const {
    // A free type without its own list takes every character, also those beyond the table.
    if (TipoLibre(tipo_) && caracteres_.isEmpty())
        return true;
    // The range test must come first, since it keeps the index inside the table. A character such
    // as the euro sign (code 8364) is therefore refused here, even if the caller's list names it.
    return c.unicode() < 256 && permitidos_[c.unicode()];
}

// The year handed to the date and year-month readers. AnoActual, when set, replaces the system's
// year.
int TLogicaEntrada::Ano() const { return AnoActual ? AnoActual() : QDate::currentDate().year(); }

// --- Value ----------------------------------------------------------------

void TLogicaEntrada::PonerTextoInterno(const QString& t) {
    // Writes the text only: v_ and vf_ are the caller's task. In an edit kind the box content
    // follows, and OnCambio fires when that content really changes and cambiodeClave_ is down.
    // text_ is set first, so a handler already reads the new text.
    text_ = t;
    if (EsEdicion() && edicion_ != t) {
        edicion_ = t;
        if (!cambiodeClave_)
            Notificar(OnCambio);
    }
}

void TLogicaEntrada::SetText(const QString& t) {
    if (t == text_)
        return;
    errorValor_.clear();
    PonerTextoInterno(t);
    // The rows must exist before the view is told, as IndiceCombo finds no row in an empty list.
    if (tipoEntrada_ == TTipoEntrada::TeOpciones && filasCombo_.isEmpty())
        RellenarCombo();
    if (tipoEntrada_ == TTipoEntrada::TeCheck && !NoChequearCambios)
        Notificar(OnChange);
    emit VistaCambiada();
}

int TLogicaEntrada::Ve() const {
    bool ok = false;
    // The text is the only store of an integer field. Empty text, text that is not a number and a
    // number beyond the range of int all count as 0.
    const int v = text_.trimmed().toInt(&ok);
    return ok ? v : 0;
}

void TLogicaEntrada::SetVe(int v) {
    if (tipoEntrada_ == TTipoEntrada::TeCheck)
        return;
    // One value stands for "nothing" and shows as empty text. Normally it is 0, and -1 shows as
    // "-1"; with ValorCero it is -1, and 0 shows as "0".
    if (ValorCero ? v == -1 : v == 0)
        SetText(QString());
    else if (Ceros && v >= 0)
        SetText(EnteroConCeros(v, LongitudEdit));
    else
        SetText(QString::number(v));
}

// Puts a conversion into the field: destino tells whether v_, vf_ or only the text receives it. A
// conversion with a warning is stored too, and then the user is told and the focus asked back.
void TLogicaEntrada::Aplicar(const TConversion& c, TDestino destino) {
    // A number put into the field being edited shows as it is edited, as
    // entering the field would show it.
    const bool editando = destino == TDestino::Real && activo_ && EsEdicion() && c.Aviso.isEmpty() &&
                          (tipo_ == TEntradaTipo::Numero || tipo_ == TEntradaTipo::NumeroCorto ||
                           tipo_ == TEntradaTipo::Importe);
    PonerTextoInterno(editando ? TextoEditableReal(c.Valor) : c.Texto);
    if (destino == TDestino::Real)
        v_ = c.Valor;
    else if (destino == TDestino::Fecha)
        vf_ = static_cast<int>(c.Valor);
    if (!c.Aviso.isEmpty()) {
        Aviso(c.Aviso);
        Foco();
    }
}

// A stored amount with more digits than a box takes: kept as it is, so that
// saving the record does not lose it, and shown as an error with the reason.
void TLogicaEntrada::MostrarImporteQueNoCabe(double v) {
    // The filled errorValor_ is also what ConvertirSalida looks at: as long as the user changes
    // nothing, leaving the field comes back here with the same v_.
    errorValor_ = QString::fromUtf8(kAvisoImporteGrande).trimmed();
    v_ = v;
    PonerTextoInterno(TextoGeneral(v));
}

void TLogicaEntrada::SetV(double v) {
    errorValor_.clear();
    switch (tipo_) {
    case TEntradaTipo::Numero:
    case TEntradaTipo::NumeroCorto:
        // Zero shows as an empty box, so an empty conversion is applied instead of a formatted 0.
        if (v == 0)
            Aplicar({}, TDestino::Real);
        else
            Aplicar(LeerNumero(TextoGeneral(v)), TDestino::Real);
        break;
    case TEntradaTipo::Importe:
        if (v == 0) {
            Aplicar({}, TDestino::Real);
        } else {
            const bool euros = Moneda == TMonedaEntrada::MEEuros;
            TUltimoImporte& u = ultimoImporte_;
            // The last conversion is kept together with the three inputs that decide it: amount,
            // currency and decimals. If a new input ever influences LeerImporte, it must be
            // compared here too, or an outdated text would be shown.
            if (u.Decimales != Decimales || u.Euros != euros || u.Valor != v) {
                u.Conversion = LeerImporte(TextoGeneral(v), euros, Decimales);
                u.Valor = v;
                u.Euros = euros;
                u.Decimales = Decimales;
            }
            const TConversion& c = u.Conversion;
            if (c.Aviso.isEmpty())
                Aplicar(c, TDestino::Real);
            else
                MostrarImporteQueNoCabe(v);
        }
        break;
    case TEntradaTipo::Cientifico:
        if (v == 0)
            Aplicar({}, TDestino::Real);
        else
            Aplicar(LeerCientifico(TextoCientifico(v)), TDestino::Real);
        break;
    case TEntradaTipo::EnteroLargo:
        if (tipoEntrada_ == TTipoEntrada::TeCheck)
            return;
        PonerTextoInterno(v == 0 ? QString()
                                 : (v < 0 ? QStringLiteral("-") : QString()) + DigitosSinExponente(v, 15, 0));
        v_ = v;
        emit VistaCambiada();
        // Leaves ahead of the block after the switch, so this type raises neither OnSalidaDetalle
        // nor OnTexto.
        return;
    default:
        return;
    }
    emit VistaCambiada();
    // A field without a bar, or whose bar has its events switched off, takes the value silently.
    if (TBarraControles* b = BarraPropia(); b && !b->DesactivarEventos()) {
        if (TipodeBarra == TiposdeAcceso::Detalle && OnSalidaDetalle)
            OnSalidaDetalle(Emisor(), false);
        Notificar(OnTexto);
    }
}

void TLogicaEntrada::SetVf(int v) {
    errorValor_.clear();
    // Types that do not store a date ignore the call, apart from losing their error mark.
    if (AlmacenDe(tipo_) != TAlmacenValor::Fecha)
        return;
    TConversion c;
    QString editable;
    switch (tipo_) {
    case TEntradaTipo::Fecha:
        editable = TextoEditableFecha(v);
        c = LeerFecha(editable, SalidaFecha, Ano());
        break;
    case TEntradaTipo::Hora:
        editable = TextoEditableHora(v);
        c = LeerHora(editable);
        break;
    case TEntradaTipo::AnoMes:
        editable = TextoEditableAnoMes(v);
        c = LeerAnoMes(editable, Ano());
        break;
    default:
        editable = TextoEditableMesDia(v);
        c = LeerMesDia(editable);
        break;
    }
    // 0 means no date, so it never counts as an error, whatever the reader says about its text.
    if (v != 0 && !c.Aviso.isEmpty()) {
        // A stored value no calendar has: kept as it is and shown as an
        // error, never silently cleared.
        errorValor_ = c.Aviso.trimmed();
        // The day, month and year are taken from the number and written as they are, so the user
        // sees the impossible date itself.
        if (tipo_ == TEntradaTipo::Fecha) {
            int d, m, a;
            DescomponerFecha(v, d, m, a);
            editable = FormatoEntrada().FechaDMA(d, m, a);
        }
        PonerTextoInterno(editable);
        vf_ = v;
    } else {
        PonerTextoInterno(c.Texto);
        vf_ = v == 0 ? 0 : static_cast<int>(c.Valor);
    }
    emit VistaCambiada();
}

QVariant TLogicaEntrada::Valor() const {
    // The type decides which store is the true one: the text itself, the text read as an integer,
    // v_ or vf_. SetValor uses the same division, so a value read here can be put back there.
    switch (AlmacenDe(tipo_)) {
    case TAlmacenValor::Texto:
        return text_;
    case TAlmacenValor::Entero:
        return Ve();
    case TAlmacenValor::Real:
        return v_;
    case TAlmacenValor::Fecha:
        return vf_;
    }
    return {};
}

void TLogicaEntrada::SetValor(const QVariant& v) {
    // A null counts as empty text or as 0. Each branch returns early when the field already holds
    // the value, so loading the same record again raises no events.
    const bool nulo = !v.isValid() || v.isNull();
    switch (AlmacenDe(tipo_)) {
    case TAlmacenValor::Texto: {
        const QString t = nulo ? QString() : v.toString();
        if (t == text_)
            return;
        // SetText raises OnChange on a check box. The bar is marked as reading meanwhile, so a
        // handler can tell a load from a click; the earlier mark is put back, not simply cleared,
        // because a load may already be under way.
        TBarraControles* b = tipoEntrada_ == TTipoEntrada::TeCheck ? BarraPropia() : nullptr;
        const bool leyendo = b && b->EstaLeyendo();
        if (b)
            b->PonerEstaLeyendo(true);
        SetText(t);
        if (b)
            b->PonerEstaLeyendo(leyendo);
        return;
    }
    case TAlmacenValor::Entero: {
        const int n = nulo ? 0 : v.toInt();
        // Equal numbers are not enough, as empty text also reads as 0. With ValorCero, an empty
        // field that receives 0 has n == Ve(), yet must go on to SetVe to show "0".
        if (!nulo && n == Ve() && !text_.isEmpty())
            return;
        if (nulo && text_.isEmpty())
            return;
        SetVe(n);
        return;
    }
    case TAlmacenValor::Real: {
        const double d = nulo ? 0 : v.toDouble();
        if (d == v_)
            return;
        SetV(d);
        return;
    }
    case TAlmacenValor::Fecha: {
        const int n = nulo ? 0 : v.toInt();
        if (n == vf_)
            return;
        SetVf(n);
        return;
    }
    }
}

// --- Keys -----------------------------------------------------------------

QChar TLogicaEntrada::Tecla(QChar c, QObject* control) {
    // A null character tells the caller to drop the key. The accepted set is asked first, then
    // OnValidar, which may cancel the key; only a key that passes both is recorded by MarcarTecla.
    // Upper case comes last, so the handler sees the letter as typed.
    if (!Permitido(c))
        return {};
    if (OnValidar) {
        OnValidar(control ? control : Emisor(), c);
        if (c.isNull())
            return {};
    }
    MarcarTecla();
    return MayusculasEdicion() ? c.toUpper() : c;
}

void TLogicaEntrada::TeclaSuprimir(QObject* control) {
    cambiado_ = true;
    if (OnValidar) {
        // The handler is told of the deletion as character 127. Its answer is not looked at, so
        // unlike in Tecla it cannot stop the key.
        QChar k(127);
        OnValidar(control ? control : Emisor(), k);
    }
    Notificar(OnChange);
}

// --- Enter and exit -------------------------------------------------------

void TLogicaEntrada::Entrar() {
    CerrarBarrasAlEntrar();
    // OnEnter runs before the editable text is built, so a value its handler puts into the field
    // is the one shown for editing.
    Notificar(OnEnter);
    EmpezarEdicion();
    if (EsEdicion()) {
        // Changing to the editable form is not a change by the user, so OnCambio stays silent.
        cambiodeClave_ = true;
        QString editable = text_;
        switch (tipo_) {
        case TEntradaTipo::Numero:
        case TEntradaTipo::NumeroCorto:
        case TEntradaTipo::Importe:
            // Built from the stored number, not from the formatted text. PonerTextoInterno puts
            // this form into text_ as well, which is why Salir can detect typing by comparing the
            // box with text_.
            editable = TextoEditableReal(v_);
            break;
        case TEntradaTipo::Fecha:
            editable = TextoEditableFecha(vf_);
            break;
        case TEntradaTipo::Hora:
            editable = TextoEditableHora(vf_);
            break;
        case TEntradaTipo::AnoMes:
            editable = TextoEditableAnoMes(vf_);
            break;
        case TEntradaTipo::MesDia:
            editable = TextoEditableMesDia(vf_);
            break;
        default:
            break;
        }
        PonerTextoInterno(editable);
        cambiodeClave_ = false;
        emit VistaCambiada();
        emit PideSeleccionarTodo();
    } else if (tipoEntrada_ == TTipoEntrada::TeOpciones) {
        EntradaenCombo();
    }
    emit VistaCambiada();
    RegistrarFoco();
}

void TLogicaEntrada::Salir() {
    // Must come before the conversion: Aplicar shows the bare editable number while activo_ holds,
    // and the formatted text once it is cleared.
    activo_ = false;
    if (EsEdicion()) {
        const QString tecleado = MayusculasEdicion() ? edicion_.toUpper() : edicion_;
        // cambiado_ has to be up to date before ConvertirSalida, which uses it to decide whether a
        // wrong stored value was left untouched.
        if (tecleado != text_)
            cambiado_ = true;
        text_ = tecleado;
        edicion_ = tecleado;
        cambiodeClave_ = true;
        ConvertirSalida();
        cambiodeClave_ = false;
    }
    // Announced after the conversion, so that v_, vf_ and the text already agree.
    AvisarSalida();
    if (TBarraControles* b1 = BarraPrincipal(); b1 && b1->CampoAtras())
        b1->PonerCampoAtras(false);
}

bool TLogicaEntrada::SalidaPendiente() const {
    if (!activo_)
        return false;
    // Tells, without changing anything, whether leaving the field would have work to do. Attached
    // exit handlers count as work even when nothing was typed; the comparison below is the one
    // Salir makes.
    if (cambiado_ || !errorValor_.isEmpty() || OnExit || OnSalida || OnSalidaDetalle)
        return true;
    if (EsEdicion() && (MayusculasEdicion() ? edicion_.toUpper() : edicion_) != text_)
        return true;
    const TBarraControles* b1 = BarraPrincipal();
    return b1 && b1->CampoAtras();
}

void TLogicaEntrada::ConvertirSalida() {
    if (!errorValor_.isEmpty() && !cambiado_) {
        // A wrong stored value the user did not touch stays as it was.
        if (AlmacenDe(tipo_) == TAlmacenValor::Real)
            MostrarImporteQueNoCabe(v_);
        else
            SetVf(vf_);
        return;
    }
    errorValor_.clear();
    const bool euros = Moneda == TMonedaEntrada::MEEuros;
    switch (tipo_) {
    case TEntradaTipo::Entero:
        Aplicar(LeerEntero(text_, Ceros, LongitudEdit, ValorCero), TDestino::Texto);
        break;
    case TEntradaTipo::Numero:
    case TEntradaTipo::NumeroCorto:
        Aplicar(LeerNumero(text_), TDestino::Real);
        break;
    case TEntradaTipo::EnteroLargo:
        Aplicar(LeerEnteroLargo(text_), TDestino::Real);
        break;
    case TEntradaTipo::Importe: {
        const TConversion c = LeerImporte(text_, euros, Decimales);
        // Tested ahead of Aplicar, which would store the value in spite of its warning. cambiado_
        // is lowered as well, before Salir goes on to AvisarSalida.
        if (c.Aviso == QString::fromUtf8(kAvisoImporteGrande)) {
            // An amount the box cannot hold is refused: the box keeps the
            // amount it held, and the user is told and brought back to it.
            SetV(v_);
            cambiado_ = false;
            Aviso(c.Aviso);
            Foco();
            break;
        }
        Aplicar(c, TDestino::Real);
        break;
    }
    case TEntradaTipo::Cientifico:
        Aplicar(LeerCientifico(text_), TDestino::Real);
        break;
    case TEntradaTipo::Fecha:
        Aplicar(LeerFecha(text_, SalidaFecha, Ano()), TDestino::Fecha);
        break;
    case TEntradaTipo::Hora:
        Aplicar(LeerHora(text_), TDestino::Fecha);
        break;
    case TEntradaTipo::AnoMes:
        Aplicar(LeerAnoMes(text_, Ano()), TDestino::Fecha);
        break;
    case TEntradaTipo::MesDia:
        Aplicar(LeerMesDia(text_), TDestino::Fecha);
        break;
    case TEntradaTipo::NIF: {
        TBarraControles* b = BarraPropia();
        // Empty text is accepted, and nothing is asked while the bar is reading a record. The
        // e-mail branch keeps the same rule.
        if (text_.isEmpty() || (b && b->EstaLeyendo()))
            break;
        QString nif = text_;
        QString mensaje;
        // True means there is something to ask the user about, not that the number is right. If
        // the user declines, the box is emptied and gets the focus back; if they accept, the text
        // stays as typed. On false, the text as ValidarNIF left it is written back.
        if (ValidarNIF(nif, mensaje)) {
            if (!Confirmar(mensaje, kPreguntaNIF, false)) {
                PonerTextoInterno(QString());
                Foco();
            }
        } else {
            PonerTextoInterno(nif);
        }
        break;
    }
    case TEntradaTipo::email: {
        TBarraControles* b = BarraPropia();
        if (text_.isEmpty() || (b && b->EstaLeyendo()) || ValidarEMail(text_))
            break;
        Aviso(kAvisoEMail);
        PonerTextoInterno(QString());
        Foco();
        break;
    }
    case TEntradaTipo::Texto:
    case TEntradaTipo::Contrasena:
        break;
    }
}

// --- Combo, check box, calendar -------------------------------------------

void TLogicaEntrada::RellenarCombo() {
    // Table 0 keeps the Items set by the caller; another number replaces them, and one outside 1
    // to 100 leaves them empty.
    if (TabladeOpciones != 0) {
        Items.clear();
        if (TAplicacion* a = ObtenerAplicacion(); a && TabladeOpciones > 0 && TabladeOpciones <= 100) {
            // Each table takes 24 consecutive options: table 3 has base 48 and reads options 49 to
            // 72. Empty ones are skipped, so those after them move up a row.
            const int base = (TabladeOpciones - 1) * 24;
            for (int j = 1; j <= 24; ++j) {
                const QString& t = a->Opciones.value(base + j);
                if (!t.isEmpty())
                    Items << t;
            }
        }
    }
    // Row 0 is a blank row for "no choice", so item k of the list, counted from 1, stands at row
    // k.
    filasCombo_ = QStringList{QString()} + Items;
}

void TLogicaEntrada::EntradaenCombo() {
    RellenarCombo();
    emit VistaCambiada();
}

int TLogicaEntrada::IndiceCombo() const {
    if (filasCombo_.isEmpty())
        return -1;
    // Turns the value into a row, the reverse of ElegirEnCombo. With ValoresItems {10, 20} the
    // value 20 is at index 1 and gives row 2. Without that list the value is the row itself, and
    // one outside the rows gives the blank row 0.
    const int v = Ve();
    if (!ValoresItems.isEmpty())
        return int(ValoresItems.indexOf(v)) + 1; // a value no option stores shows no row
    return v >= 0 && v < filasCombo_.size() ? v : 0;
}

void TLogicaEntrada::ElegirEnCombo(int indice) {
    // Row 2 with ValoresItems {10, 20} gives 20. The blank row, or a row without a value of its
    // own, gives its own number.
    const int valor = indice > 0 && indice <= ValoresItems.size() ? ValoresItems[indice - 1] : indice;
    const bool nuevo = valor != Ve();
    if (nuevo) {
        text_ = valor == 0 && !ValorCero ? QString() : QString::number(valor);
        emit VistaCambiada();
    }
    // Raised even when the same row is chosen again, while the exit events below need a new value.
    Notificar(OnChange);
    if (!nuevo)
        return;
    // The choice is taken as it is made, and the focus stays on the list: a
    // click in a window that does not hold the keyboard brings no focus
    // events, and a later exit of the field finds nothing changed.
    cambiado_ = true;
    AvisarSalida();
    cambiado_ = false;
}

void TLogicaEntrada::PulsarCheck(bool marcado) {
    // A check box stores "*" when marked and empty text when not.
    const QString t = marcado ? QStringLiteral("*") : QString();
    if (t != text_) {
        text_ = t;
        if (!NoChequearCambios)
            Notificar(OnChange);
    }
    // A click counts as a change of the field even if the text came out the same. The bar is
    // marked as modified only outside a load, otherwise reading a record would look like editing
    // it.
    cambiado_ = true;
    if (TBarraControles* b = BarraPropia(); b && !b->EstaLeyendo())
        b->MarcarModificacion();
    emit VistaCambiada();
}

void TLogicaEntrada::FechaCalendario(const QString& ddmmyyyy) {
    // The focus is asked for first, because Entrar rewrites the text from vf_ and would otherwise
    // replace the chosen date.
    if (!activo_)
        emit PideFoco();
    cambiodeClave_ = true;
    errorValor_.clear();
    PonerTextoInterno(ddmmyyyy);
    // An empty choice clears the date; any other text goes through the same reader as a typed
    // date, which also gives vf_ its value.
    Aplicar(ddmmyyyy.isEmpty() ? TConversion{} : LeerFecha(ddmmyyyy, SalidaFecha, Ano()), TDestino::Fecha);
    cambiodeClave_ = false;
    emit VistaCambiada();
    // The exit events are raised here at once, without waiting for the field to be left and
    // without comparing with the earlier date. The move to the next control comes last, when the
    // handlers have run.
    if (TipodeBarra == TiposdeAcceso::Detalle && OnSalidaDetalle)
        OnSalidaDetalle(Emisor(), true);
    Notificar(OnSalida);
    if (OnSalidaModificada)
        OnSalidaModificada(NumerodeClave, Emisor());
    Notificar(OnSalidaconCambio);
    emit PideSiguienteControl();
}

void TLogicaEntrada::Foco() {
    // A check box never asks for the focus, so a warning about one leaves the focus where it is.
    if (tipoEntrada_ == TTipoEntrada::TeCheck)
        return;
    emit PideFoco();
}

void ColoresCampoEsquema(bool superpequeno, TColor& activo, TColor& normal) {
    const TAplicacion* a = ObtenerAplicacion();
    // The old format wins over the size of the field, and its normal colour is white unless
    // ColorEntrada has been set. Without an application object the last scheme applies, even to a
    // very small field.
    if (a && a->FormatoAntiguo) {
        activo = ColorRGB(255, 255, 255);
        normal = a->ColorEntrada == kColorNoFijado ? ColorRGB(255, 255, 255) : a->ColorEntrada;
    } else if (a && superpequeno) {
        activo = ColorRGB(255, 255, 255);
        normal = ColorRGB(200, 220, 244);
    } else {
        activo = ColorRGB(192, 192, 192);
        normal = ColorRGB(255, 255, 255);
    }
}

void TLogicaEntrada::Pintar() {
    const TAplicacion* a = ObtenerAplicacion();
    // Both field colours are overwritten from the scheme and the bold mark is dropped, so colours
    // set earlier do not survive a call.
    ColoresCampoEsquema(Tamano == TTamano::TaSuperpequeno, ColorCampoActivo, ColorCampoNormal);
    fuenteNegrita_ = false;
    panelBlanco_ = a && a->DisenoBlanco;
    emit VistaCambiada();
}

// Works out the positions only and changes nothing in the field. anchoTitulo matters only for a
// centred title above the control.
TDisposicionEntrada TLogicaEntrada::Disponer(int anchoTitulo) const {
    TDisposicionEntrada d;
    int alto = 21;
    int altoPanel = 21;
    switch (Tamano) {
    case TTamano::TaNormal:
        d.PuntosFuente = 8;
        break;
    case TTamano::TaGrande:
        d.PuntosFuente = 12;
        alto = 28;
        altoPanel = 29;
        break;
    case TTamano::TaPequeno:
        d.PuntosFuente = 7;
        alto = altoPanel = 19;
        break;
    case TTamano::TaSuperpequeno:
        d.PuntosFuente = 7;
        // Only edit boxes shrink to 13; a combo or check box of this size keeps the height of 21.
        if (EsEdicion())
            alto = altoPanel = 13;
        break;
    }
    const bool calendario = tipoEntrada_ == TTipoEntrada::TeFechaCalendar;
    const int ancho = EsEdicion() ? EdicionWidth
                      : tipoEntrada_ == TTipoEntrada::TeOpciones ? ComboWidth
                                                                 : 13;
    // With TituloEsp 80 and a calendar box 100 wide, the box starts at 80, its button at 181 after
    // a gap of 1, and the panel is 204 wide: 80 + 100 + 24, the gap plus the button's 23.
    if (TituloPos == TTituloPos::Izquierda) {
        d.Etiqueta = QPoint(0, 3);
        d.Control = QRect(TituloEsp, 0, ancho, alto);
        if (calendario)
            d.Boton = QRect(TituloEsp + ancho + 1, 0, 23, alto);
        d.Panel = QSize(ancho + TituloEsp + (calendario ? 24 : 0), altoPanel);
    } else {
        // Centred over EdicionWidth, also for a combo: a title of 41 over 100 gives 29.5, rounded
        // to 30. A title wider than that starts at a negative position.
        d.Etiqueta = QPoint(CentrarTitulo ? static_cast<int>(std::lround((EdicionWidth - anchoTitulo) / 2.0)) : 0, 0);
        d.Control = QRect(0, 14, ancho, alto);
        if (calendario)
            d.Boton = QRect(ancho + 1, 14, 23, alto);
        d.Panel = QSize(ancho + (calendario ? 24 : 0), 35);
    }
    return d;
}
