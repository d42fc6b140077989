/*
 * Asks the user how a document should go out (screen, printer, PDF, Word, Excel or e-mail) and
 * with how many copies. Execute hands its options to the window, whose Disponer shows and places
 * the groups that Calcular returns. Buttons and function keys meet in BotonPulsado, which closes
 * the window only if PulsarDocumentos accepts the choice. TipoSalida carries that choice, 0
 * meaning none, and Execute copies it back with the edited fields. Layout and controls are matched
 * by object name, so a name has to be the same on both sides.
 */
#include "output/ventanas/FormularioDocumentos.h"
#include "controls/DialogoModal.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

namespace {

// The name is both the object name of the group box and its key in the layout; the box is in
// window coordinates.
struct GrupoDiseno {
    const char* nombre;
    QRect caja;
};
const GrupoDiseno kPantalla{"GrupoPantalla", {7, 8, 91, 92}};
const GrupoDiseno kImpresora{"GrupoImpresora", {108, 8, 91, 92}};
const GrupoDiseno kPdf{"GrupoPDF", {209, 8, 91, 92}};
const GrupoDiseno kWord{"GrupoWord", {310, 8, 91, 92}};
const GrupoDiseno kExcel{"GrupoExcel", {411, 8, 91, 92}};
const GrupoDiseno kCopias{"GrupoCopias", {433, 106, 69, 143}};
const GrupoDiseno kMail{"GrupoMail", {7, 106, 420, 302}};

// Distance between the left edges of neighbours in the row, where n includes the copies group if
// it stands there. Format groups are 91 wide, so a step of 101 leaves gaps of 10: 7, 108, 209 and
// so on.
int Espacio(int n, bool copias, bool noMail) {
    switch (n) {
    case 0:
    case 1:
        return 0;
    case 2:
        return noMail ? 101 : 110;
    case 3:
        return noMail ? 101 : copias ? 145 : 164;
    case 4:
        return copias ? 98 : noMail ? 100 : 109;
    default:
        return copias ? 96 : 101;
    }
}

// Width of the window. The mail group reaches from 7 to 427, so with it the width never goes below
// 450; without it a short row gets a narrower window.
int Ancho(int n, bool copias, bool noMail) {
    switch (n) {
    case 0:
    case 1:
        return noMail ? 150 : 450;
    case 2:
        return noMail ? 215 : 450;
    case 3:
        return noMail ? 315 : 450;
    case 4:
        return 450;
    default:
        return copias ? 525 : 515;
    }
}

} // namespace

// Works out the layout without touching a control. A group or copies field that is absent from the
// result is to be hidden. Rectangles in Copias are relative to the copies group, those in Grupos
// to the window.
TDisposicionDocumentos TDisposicionDocumentos::Calcular(const TOpcionesDocumentos& o) {
    TDisposicionDocumentos d;
    if (o.SoloMail) {
        // Alone, the mail group moves up from 106 to 8. Returning here means that the remaining
        // options have no effect.
        d.Grupos[kMail.nombre] = QRect(kMail.caja.left(), 8, kMail.caja.width(), kMail.caja.height());
        d.Ventana = QSize(439, 347);
        return d;
    }
    QList<GrupoDiseno> fila;
    if (!o.NoPantalla)
        fila.append(kPantalla);
    if (!o.NoImpresora)
        fila.append(kImpresora);
    if (!o.NoPDF)
        fila.append(kPdf);
    if (o.SIWord)
        fila.append(kWord);
    if (o.SiExcel)
        fila.append(kExcel);
    int n = int(fila.size());
    if (!o.NoCopias) {
        // Up to four formats leave room for the copies group as the last of the row. With all five
        // it goes to its own place, to the right of the mail group.
        if (n < 5) {
            d.CopiasEnFila = true;
            fila.append({kCopias.nombre, QRect(0, kPantalla.caja.top(), 126, 92)});
            ++n;
            // Without settlement copies two fields are enough, on the lower line. Otherwise they
            // move up to make room for the third.
            if (o.CopiasFin == 0) {
                d.Copias["CopiasEmpresa"] = QRect(8, 49, 50, 36);
                d.Copias["CopiasTrabajador"] = QRect(60, 49, 50, 36);
            } else {
                d.Copias["CopiasEmpresa"] = QRect(8, 14, 50, 36);
                d.Copias["CopiasTrabajador"] = QRect(60, 14, 50, 36);
                d.Copias["CopiasFiniquito"] = QRect(8, 49, 50, 36);
            }
        } else {
            d.Grupos[kCopias.nombre] = kCopias.caja;
            d.Copias["CopiasEmpresa"] = QRect(8, 19, 50, 36);
            d.Copias["CopiasTrabajador"] = QRect(8, 60, 50, 36);
            d.Copias["CopiasFiniquito"] = QRect(8, 98, 50, 36);
        }
    }
    // Must come after the copies group has been counted. Three formats with copies and no mail
    // give n = 4 and a step of 98, so the left edges are 7, 105, 203 and 301.
    const int s = Espacio(n, d.CopiasEnFila, o.NoMail);
    for (int k = 0; k < fila.size(); ++k) {
        int left = 7 + k * s;
        // Applies only with mail and no copies in the row: the edges are 7, 116, 225 and 335.
        if (n == 4 && s == 109 && k == 3)
            ++left; // the last of a row of four sits one point further right
        // Only the left edge is replaced; top and size stay as designed.
        QRect r = fila[k].caja;
        r.moveLeft(left);
        d.Grupos[fila[k].nombre] = r;
    }
    int alto = 141;
    if (!o.NoMail) {
        d.Grupos[kMail.nombre] = kMail.caja;
        alto = 450;
    }
    d.Ventana = QSize(Ancho(n, d.CopiasEnFila, o.NoMail), alto);
    return d;
}

// Decides what a choice leads to without showing anything, so it needs no window. Tags other than
// mail pass unchanged. For mail both checks run, so two notices can come back together, and either
// one sets the choice to 0.
TPulsacionDocumentos PulsarDocumentos(int tag, const QString& asunto, const TAplicacion* a) {
    TPulsacionDocumentos p;
    p.TipoSalida = tag;
    if (tag == kDocMail) {
        if (asunto.isEmpty()) {
            p.Avisos << "No se ha indicado el asunto del mesaje de correo electrónico";
            p.TipoSalida = 0;
        }
        // A null application counts as mail not being configured. In the notice, the bar separates
        // the main text from its detail.
        if (!a || a->ServidorSMTP.isEmpty() || a->OrigenSMTP.isEmpty()) {
            p.Avisos << "No se han configurado correctamente los parámetros de envio de correos|"
                        "Debe configurarlo en 'Procesos','Configurar puesto de trabajo'";
            p.TipoSalida = 0;
        }
    }
    return p;
}

// --- The window -------------------------------------------------------------

namespace {

QGroupBox* NuevoGrupo(QWidget* padre, const GrupoDiseno& g, const QString& titulo) {
    auto* b = new QGroupBox(titulo, padre);
    b->setObjectName(g.nombre);
    b->setGeometry(g.caja);
    QFont f = b->font();
    // Children inherit this bold type, which is why labels and fields set their own font.
    f.setBold(true);
    b->setFont(f);
    return b;
}

// The pictures of the choices, drawn here so that they do not depend on an
// icon theme.
QPixmap Dibujo(int tag) {
    QPixmap px(48, 48);
    // A new pixmap has undefined contents, so it is cleared before painting.
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor azul(31, 78, 121), gris(90, 90, 90);
    p.setPen(QPen(gris, 2));
    switch (tag) {
    case kDocPantalla:
        p.setBrush(QColor(220, 235, 250));
        p.drawRoundedRect(QRectF(5, 6, 38, 27), 3, 3);
        p.drawLine(QPointF(24, 33), QPointF(24, 40));
        p.drawLine(QPointF(15, 41), QPointF(33, 41));
        break;
    case kDocImpresora:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(14, 5, 20, 14));
        p.setBrush(QColor(200, 200, 200));
        p.drawRoundedRect(QRectF(5, 17, 38, 17), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(14, 29, 20, 14));
        break;
    case kDocPDF:
    case kDocWord:
    // The three file formats share one sheet with a cut corner; the colour of the band and its
    // letters tell them apart.
    case kDocExcel: {
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(10, 4), QPointF(31, 4), QPointF(39, 12), QPointF(39, 44),
                                 QPointF(10, 44)}));
        const QColor c = tag == kDocPDF ? QColor(192, 0, 0) : tag == kDocWord ? azul : QColor(30, 120, 60);
        // The band is drawn without an outline; the white pen set afterwards is for the letters.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRect(QRectF(6, 24, 30, 13));
        p.setPen(Qt::white);
        QFont f("DejaVu Sans");
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(6, 24, 30, 13), Qt::AlignCenter,
                   tag == kDocPDF ? "PDF" : tag == kDocWord ? "DOC" : "XLS");
        break;
    }
    default: // e-mail
        p.setBrush(QColor(255, 248, 220));
        p.drawRect(QRectF(5, 11, 38, 26));
        p.drawLine(QPointF(5, 11), QPointF(24, 27));
        p.drawLine(QPointF(43, 11), QPointF(24, 27));
        break;
    }
    return px;
}

QToolButton* NuevaImagen(QGroupBox* g, const QString& nombre, int tag, const QString& ayuda,
                         QStyle::StandardPixmap, bool mano) {
    auto* b = new QToolButton(g);
    b->setObjectName(nombre);
    b->setProperty("Tag", tag);
    b->setToolTip(ayuda);
    b->setIcon(QIcon(Dibujo(tag)));
    b->setIconSize(QSize(48, 48));
    b->setAutoRaise(true);
    b->setGeometry(18, 24, 56, 56);
    if (mano)
        b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The label is named after its field plus "Etiqueta", which is how Disponer finds it again.
QLineEdit* NuevaCopia(QGroupBox* g, const QString& nombre, const QString& etiqueta) {
    auto* l = new QLabel(etiqueta, g);
    l->setObjectName(nombre + "Etiqueta");
    QFont f = g->font();
    f.setBold(false);
    QFont pequena = f;
    pequena.setPixelSize(10);
    l->setFont(pequena);
    auto* e = new QLineEdit(g);
    e->setObjectName(nombre);
    e->setMaxLength(2);
    // The field owns its validator, so both go together.
    e->setValidator(new QIntValidator(0, 99, e));
    e->setFont(f);
    return e;
}

// Text that is empty or not a number gives 0.
int Entero(const QLineEdit* e) { return e->text().trimmed().toInt(); }

} // namespace

// Builds every control once, shown or not. Which ones are seen, and the size of the window, is
// settled by Disponer, so that has to run before the window is shown.
TVentanaDocumentos::TVentanaDocumentos(QWidget* parent) : QDialog(parent) {
    setObjectName("VentanaDocumentos");
    setWindowTitle("Generación de documentos");
    struct Imagen {
        const GrupoDiseno* grupo;
        const char* titulo;
        const char* imagen;
        int tag;
        const char* ayuda;
        QStyle::StandardPixmap icono;
    };
    // The tags are the values that end up in TipoSalida. Number 4 is skipped because it belongs to
    // e-mail, which is built further down with a group of its own.
    const Imagen imagenes[] = {
        {&kPantalla, "Pantalla", "ImagenPantalla", 1, "Emitir Informe por Pantalla", QStyle::SP_ComputerIcon},
        {&kImpresora, "Impresora", "ImagenImpresora", 2, "Emitir Informe por Impresora", QStyle::SP_DriveHDIcon},
        {&kPdf, "Fichero PDF", "ImagenPDF", 3, "Generar fichero en formato PDF", QStyle::SP_FileIcon},
        {&kWord, "Fichero Word", "ImagenWord", 5, "Generar fichero en formato Word", QStyle::SP_FileDialogDetailedView},
        {&kExcel, "Fichero Excel", "Imagen5", 6, "Generar fichero en formato Excel", QStyle::SP_FileDialogListView},
    };
    for (const Imagen& i : imagenes) {
        QGroupBox* g = NuevoGrupo(this, *i.grupo, i.titulo);
        QToolButton* b = NuevaImagen(g, i.imagen, i.tag, i.ayuda, i.icono, i.tag < 5);
        // The tag is copied into the lambda, because the array it comes from ends with the
        // constructor.
        connect(b, &QToolButton::clicked, this, [this, t = i.tag] { BotonPulsado(t); });
    }
    QGroupBox* copias = NuevoGrupo(this, kCopias, "Copias");
    CopiasEmpresa = NuevaCopia(copias, "CopiasEmpresa", "Empresa");
    CopiasTrabajador = NuevaCopia(copias, "CopiasTrabajador", "Trabajador");
    CopiasFiniquito = NuevaCopia(copias, "CopiasFiniquito", "Finiquito");

    QGroupBox* mail = NuevoGrupo(this, kMail, "Envío correo electrónico");
    QToolButton* b = NuevaImagen(mail, "ImagenMail", 4, "Generar envio por email",
                                 QStyle::SP_DialogYesButton, true);
    // Replaces the position NuevaImagen gave, which suits the narrow format groups.
    b->setGeometry(12, 20, 56, 56);
    connect(b, &QToolButton::clicked, this, [this] { BotonPulsado(kDocMail); });
    QFont normal = font();
    normal.setBold(false); // set, so that it is not the group's bold
    auto* pulse = new QLabel("Pulse para     enviar", mail);
    pulse->setWordWrap(true);
    pulse->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pulse->setGeometry(6, 78, 66, 34);
    pulse->setFont(normal);
    auto etiqueta = [&](const QString& t, int top) {
        auto* l = new QLabel(t, mail);
        l->setGeometry(90, top, 317, 16);
        l->setFont(normal);
    };
    etiqueta("Dirección e-mail", 20);
    Mail = new QLineEdit(mail);
    Mail->setObjectName("Mail");
    Mail->setMaxLength(80);
    Mail->setGeometry(90, 37, 317, 22);
    Mail->setFont(normal);
    etiqueta("Asunto", 64);
    Asunto = new QLineEdit(mail);
    Asunto->setObjectName("Asunto");
    Asunto->setMaxLength(80);
    Asunto->setGeometry(90, 81, 317, 22);
    Asunto->setFont(normal);
    auto* lm = new QLabel("Mensaje", mail);
    lm->setGeometry(90, 112, 100, 16);
    lm->setFont(normal);
    Mensaje = new QPlainTextEdit(mail);
    Mensaje->setObjectName("Mensaje");
    QFont courier("Courier New");
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSize(9);
    Mensaje->setFont(courier);
    Mensaje->setGeometry(12, 130, 395, 160);
}

// Gives null when no group has that name.
QGroupBox* TVentanaDocumentos::grupo(const QString& nombre) const {
    return findChild<QGroupBox*>(nombre);
}

// Applies a set of options and forgets any earlier choice, so closing the window without choosing
// leaves 0.
void TVentanaDocumentos::Disponer(const TOpcionesDocumentos& o) {
    TipoSalida = 0;
    const TDisposicionDocumentos d = TDisposicionDocumentos::Calcular(o);
    // The groups are direct children of the window, and their rectangles are in its coordinates.
    for (QGroupBox* g : findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        const auto it = d.Grupos.find(g->objectName());
        g->setVisible(it != d.Grupos.end());
        if (it != d.Grupos.end())
            g->setGeometry(*it);
    }
    for (QLineEdit* e : {CopiasEmpresa, CopiasTrabajador, CopiasFiniquito}) {
        const auto it = d.Copias.find(e->objectName());
        QLabel* l = e->parentWidget()->findChild<QLabel*>(e->objectName() + "Etiqueta");
        const bool ver = it != d.Copias.end();
        e->setVisible(ver);
        l->setVisible(ver);
        if (ver) {
            // Label and field share the designed height of 36: the label takes the top 14, and the
            // field starts at 15 and is 21 high.
            l->setGeometry(it->left(), it->top(), it->width() + 6, 14);
            e->setGeometry(it->left(), it->top() + 15, it->width(), 21);
        }
    }
    setFixedSize(d.Ventana);
}

// Common end of buttons and function keys. A refused e-mail shows its notices and leaves the
// window open, so the user can complete the data and try again.
void TVentanaDocumentos::BotonPulsado(int tag) {
    const TPulsacionDocumentos p = PulsarDocumentos(tag, Asunto->text(), ObtenerAplicacion());
    for (const QString& a : p.Avisos)
        platform::dialogos().aviso(a.section('|', 0, 0), a.section('|', 1));
    TipoSalida = p.TipoSalida;
    // Since a valid choice also ends as Rejected, the dialog result cannot tell it from a cancel;
    // TipoSalida does.
    if (TipoSalida != 0)
        done(QDialog::Rejected); // no control gives the OK result
}

// Escape drops the choice before closing. The function keys map by their consecutive codes: F1 is
// 1, screen, and F4 is 4, e-mail. Excel, tag 6, has no key.
void TVentanaDocumentos::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        TipoSalida = 0;
        reject();
        return;
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_F5:
        // The keys act whether or not their group is shown.
        BotonPulsado(e->key() - Qt::Key_F1 + 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on to the next control instead of reaching QDialog, which would press a
        // default button. The message box is left out because Enter belongs to its text.
        if (!Mensaje->hasFocus()) {
            focusNextChild();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(e);
}

// Shows the window and takes its values back. A caller learns the choice from TipoSalida: the
// buttons and keys of this window all close it as Rejected, which returns false.
bool TFormularioDocumentos::Execute(QWidget* parent) {
    // On the heap: a parent window that goes while it is open takes it
    // along, once; that counts as no choice.
    TDialogoModal<TVentanaDocumentos> v(parent);
    TOpcionesDocumentos o;
    o.NoPantalla = NoPantalla;
    o.NoImpresora = NoImpresora;
    o.NoPDF = NoPDF;
    o.NoMail = NoMail;
    o.NoCopias = NoCopias;
    o.SIWord = SIWord;
    o.SiExcel = SiExcel;
    o.SoloMail = SoloMail;
    o.CopiasFin = CopiasFin;
    v->Disponer(o);
    // Counts are filled in only when they are asked for. Otherwise the fields stay empty and are
    // read back as 0 below.
    if (!NoCopias && !SoloMail) {
        v->CopiasFiniquito->setText(QString::number(CopiasFin));
        v->CopiasEmpresa->setText(QString::number(CopiasEmp));
        v->CopiasTrabajador->setText(QString::number(CopiasTra));
    }
    v->Asunto->setText(Asunto);
    v->Mail->setText(Mail);
    int resultado = QDialog::Rejected;
    // The hook receives the window already shown and not modal, works on it and returns. It may
    // have destroyed it, so v is tested before its result is read.
    if (AlMostrar) {
        v->show();
        AlMostrar(*v);
        resultado = v ? v->result() : int(QDialog::Rejected);
    } else {
        resultado = v.exec();
    }
    // With the window gone there is nothing to read, and the members keep the values they had
    // before.
    if (!v)
        return false;
    // From here everything is copied back even after a cancel, so an edited address or subject is
    // kept for the next time the form is opened.
    TipoSalida = v->TipoSalida;
    CopiasFin = Entero(v->CopiasFiniquito);
    CopiasEmp = Entero(v->CopiasEmpresa);
    CopiasTra = Entero(v->CopiasTrabajador);
    Mail = v->Mail->text();
    Asunto = v->Asunto->text();
    Mensaje = v->Mensaje->toPlainText();
    return resultado == QDialog::Accepted;
}
