/*
 * Implements the memo widget and the dialog that styles its selection. Each text block is one
 * line, and Enter, Delete and the cursor are carried over to a paired memo of the same window, so
 * that both keep their lines side by side. F8 and F11 reshape the caret's line, and F12 opens the
 * dialog, whose result ModificarStilos applies. The flag estilado_ decides whether the value is
 * given as plain text or as HTML.
 */
#include "controls/MemoriaQt.h"
#include "controls/DialogoModal.h"

#include "controls/BarraControles.h"
#include "controls/EntradaQt.h"
#include "controls/LogicaEntrada.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// Red is in the lowest byte: 0x0000FF gives QColor(255, 0, 0).
QColor ColorDe(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

TEntrada* Opciones(QWidget* padre, const QString& titulo, const QStringList& items) {
    auto* e = new TEntrada(padre);
    e->SetTitulo(titulo);
    e->SetTipoEntrada(TTipoEntrada::TeOpciones);
    e->SetTipo(TEntradaTipo::Entero);
    e->SetItems(items);
    e->SetTituloEsp(90);
    return e;
}

TEntrada* Casilla(QWidget* padre, const QString& titulo) {
    auto* e = new TEntrada(padre);
    e->SetTitulo(titulo);
    e->SetTipoEntrada(TTipoEntrada::TeCheck);
    e->SetTituloEsp(64);
    return e;
}

} // namespace

TForm_MemoriaPropiedades::TForm_MemoriaPropiedades(TEstiloMemoria& estilo, QWidget* parent)
    : QDialog(parent), estilo_(estilo) {
    setWindowTitle(QStringLiteral("Propiedades del Texto Seleccionado"));
    auto* capa = new QVBoxLayout(this);
    // The order of the items, here and in the colours, must follow IndiceFuente and IndiceColor,
    // because the entries exchange positions with them and not names.
    TipoLetra = Opciones(this, QStringLiteral("Tipo de Letra"),
                         {"Courier", "Arial", "Verdana", "Times new Roman"});
    Color = Opciones(this, QStringLiteral("Color"), {"Negro", "Rojo", "Azul"});
    capa->addWidget(TipoLetra);
    capa->addWidget(Color);
    auto* grupo = new QGroupBox(QStringLiteral("Estado"), this);
    auto* g = new QHBoxLayout(grupo);
    Negrita = Casilla(grupo, QStringLiteral("Negrita"));
    Cursiva = Casilla(grupo, QStringLiteral("Cursiva"));
    Subrayado = Casilla(grupo, QStringLiteral("Subrayado"));
    g->setSpacing(18);
    for (TEntrada* e : {Negrita, Cursiva, Subrayado})
        g->addWidget(e);
    g->addStretch();
    capa->addWidget(grupo);
    BitBtn1 = new QPushButton(QStringLiteral("Aceptar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm_MemoriaPropiedades::Aceptar);
    capa->addWidget(BitBtn1, 0, Qt::AlignRight);
}

void TForm_MemoriaPropiedades::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A dialog can be shown more than once; filling it a second time would overwrite what the user
    // has already set.
    if (PrimerPaso)
        return;
    PrimerPaso = true;
    // The marks and the colour are those of the selected text; the font the
    // one last chosen.
    const auto* memo = qobject_cast<const TMemoria*>(parentWidget());
    const TEstiloMemoria mostrado = memo ? memo->EstiloSeleccion() : estilo_;
    Negrita->SetText(mostrado.Negrita ? QStringLiteral("*") : QString());
    Cursiva->SetText(mostrado.Cursiva ? QStringLiteral("*") : QString());
    Subrayado->SetText(mostrado.Subrayado ? QStringLiteral("*") : QString());
    // A font outside the four, such as the initial "Courier New", has index 0 and leaves the entry
    // without a choice.
    if (const int f = IndiceFuente(estilo_.Fuente))
        TipoLetra->SetValor(f);
    Color->SetValor(IndiceColor(mostrado.Color));
}

void TForm_MemoriaPropiedades::Aceptar() {
    estilo_.Negrita = Negrita->Text() == QLatin1String("*");
    estilo_.Cursiva = Cursiva->Text() == QLatin1String("*");
    estilo_.Subrayado = Subrayado->Text() == QLatin1String("*");
    // An index outside 1 to 4 gives an empty name, and the font in use is then kept.
    if (const QString f = FuenteDeIndice(TipoLetra->Logica().Ve()); !f.isEmpty())
        estilo_.Fuente = f;
    estilo_.Color = ColorDeIndice(Color->Logica().Ve());
    accept();
}

void TForm_MemoriaPropiedades::keyPressEvent(QKeyEvent* e) {
    // The key that opens the dialog from the memo also closes it, as a cancel: CrearPanel answers
    // false and no style is applied.
    if (e->key() == Qt::Key_F12) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

TMemoria::TMemoria(QWidget* parent) : QTextEdit(parent) {
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(10);
    setFont(f);
    setTextColor(Qt::black);
    // Pasted text loses its format, so styles come from ModificarStilos or from a stored HTML
    // value.
    setAcceptRichText(false);
    // Tab leaves the memo, as it leaves every other field.
    setTabChangesFocus(true);
    PonerFondo(ColorCampoNormal);
}

// focusInEvent lowers the document's mark, so while the memo has the focus this tells whether it
// was changed since entering.
bool TMemoria::Cambiado() const {
    return document()->isModified();
}

void TMemoria::PonerFondo(TColor c) {
    QPalette p = palette();
    p.setColor(QPalette::Base, ColorDe(c));
    setPalette(p);
}

// An empty memo gives one empty line, not an empty list, which agrees with the document's single
// block.
QStringList TMemoria::Lineas() const { return toPlainText().split(u'\n'); }

QVariant TMemoria::Valor() const { return estilado_ ? toHtml() : toPlainText(); }

void TMemoria::SetValor(const QVariant& v) {
    const QString t = !v.isValid() || v.isNull() ? QString() : v.toString();
    // Compared in the form that Valor gives at present. Setting an equal value again would lose
    // the cursor and the undo history for nothing.
    if (t == Valor().toString())
        return;
    // Decided anew for each value: plain or RTF text loaded after a styled one makes Valor return
    // plain text again.
    estilado_ = EsMemoriaEstilada(t);
    if (estilado_)
        setHtml(t);
    else
        setPlainText(TextoMemoria(t));
}

TBarraControles* TMemoria::BuscarBarra(int numero) const {
    return Barra == 0 ? nullptr : buscador_.Buscar(this, numero);
}

TMemoria* TMemoria::Relacionado() const {
    if (MemoRelacionado.isEmpty())
        return nullptr;
    // The memo itself is left out, so one that names itself as its pair has none.
    for (TMemoria* m : window()->findChildren<TMemoria*>(MemoRelacionado))
        if (m != this)
            return m;
    return nullptr;
}

// Counts blocks, not the rows of a wrapped line, so the number is also an index into Lineas().
int TMemoria::LineaCursor() const { return textCursor().blockNumber(); }

void TMemoria::SituarCursor() {
    TMemoria* r = Relacionado();
    if (!r)
        return;
    QTextCursor c = r->textCursor();
    // The same line of the paired memo (at its start).
    const QTextBlock b = r->document()->findBlockByNumber(std::min(LineaCursor(), r->document()->blockCount() - 1));
    c.setPosition(b.position());
    r->setTextCursor(c);
}

void TMemoria::InsertarLinea() {
    TMemoria* r = Relacionado();
    if (!r)
        return;
    QStringList l = r->Lineas();
    l.insert(std::min<qsizetype>(LineaCursor(), l.size()), QString());
    r->setPlainText(l.join(u'\n'));
}

void TMemoria::BorrarLinea() {
    TMemoria* r = Relacionado();
    if (!r)
        return;
    QStringList l = r->Lineas();
    if (LineaCursor() < l.size())
        l.removeAt(LineaCursor());
    r->setPlainText(l.join(u'\n'));
}

void TMemoria::ReemplazarLinea(int y, const QString& texto) {
    QTextCursor c(document()->findBlockByNumber(y));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(texto);
}

void TMemoria::DevolverEuros() {
    const QStringList antes = Lineas();
    const QStringList despues = EurosMemoria(antes, MaxLongitud);
    for (int i = 0; i < antes.size(); ++i)
        if (antes[i] != despues[i])
            ReemplazarLinea(i, despues[i]);
}

bool TMemoria::CrearPanel() {
    // On the heap: should the memo's window go while the panel is open, the
    // panel goes with it, once.
    TDialogoModal<TForm_MemoriaPropiedades> d(Estilo, this);
    return d.exec() == QDialog::Accepted;
}

TEstiloMemoria TMemoria::EstiloSeleccion() const {
    const QTextCursor seleccion = textCursor();
    QTextCursor c(document());
    // The format of a position is that of the character before it.
    c.setPosition(seleccion.hasSelection() ? seleccion.selectionStart() + 1 : seleccion.position());
    const QTextCharFormat f = c.charFormat();
    TEstiloMemoria e = Estilo;
    e.Negrita = f.fontWeight() >= QFont::Bold;
    e.Cursiva = f.fontItalic();
    e.Subrayado = f.fontUnderline();
    const QColor color = f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color();
    e.Color = ColorRGB(color.red(), color.green(), color.blue());
    return e;
}

void TMemoria::ModificarStilos() {
    QTextCharFormat f;
    f.setFontWeight(Estilo.Negrita ? QFont::Bold : QFont::Normal);
    f.setFontUnderline(Estilo.Subrayado);
    f.setFontItalic(Estilo.Cursiva);
    f.setForeground(ColorDe(Estilo.Color));
    f.setFontPointSize(10);
    f.setFontFamilies({Estilo.Fuente});
    textCursor().mergeCharFormat(f);
    estilado_ = true;
}

void TMemoria::Pintar() { PonerFondo(ColorRGB(255, 255, 255)); }

void TMemoria::focusInEvent(QFocusEvent* e) {
    if (TBarraControles* b = BuscarBarra(Barra); b && b->BarraListadosAbierta())
        b->CerrarBarraListados();
    CerrarBarraConfigurable();
    QTextEdit::focusInEvent(e);
    document()->setModified(false);
    PonerFondo(ColorCampoActivo);
    if (TBarraControles* b1 = BuscarBarra(1))
        b1->RegistrarFoco(this);
}

void TMemoria::focusOutEvent(QFocusEvent* e) {
    PonerFondo(ColorCampoNormal);
    QTextEdit::focusOutEvent(e);
    SituarCursor();
    // Another window taking the focus (a dialog, the window closing) is no
    // exit from the memo.
    const Qt::FocusReason r = e->reason();
    const bool salida = r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason &&
                        !QApplication::activePopupWidget();
    if (salida && TipodeBarra == TiposdeAcceso::Detalle && OnSalidaDetalle)
        OnSalidaDetalle(this, true);
}

void TMemoria::keyPressEvent(QKeyEvent* e) {
    const int y = LineaCursor();
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        InsertarLinea();
        break;
    case Qt::Key_Delete:
        if (textCursor().block().text().isEmpty())
            BorrarLinea();
        break;
    case Qt::Key_F8:
        ReemplazarLinea(y, JustificarLinea(textCursor().block().text(), MaxLongitud));
        SituarCursor();
        return;
    case Qt::Key_F11:
        ReemplazarLinea(y, CortarLinea(textCursor().block().text(), MaxLongitud));
        SituarCursor();
        return;
    case Qt::Key_F12:
        // The bar of the window leaves F12 to the memo. Closed without a
        // choice, the dialog leaves the text as it was.
        if (CrearPanel())
            ModificarStilos();
        return;
    default:
        break;
    }
    QTextEdit::keyPressEvent(e);
    SituarCursor();
}
