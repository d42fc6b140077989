/*
 * Shows a modal dialog where the user picks one output for a document, along with copy counts and
 * e-mail data, and hands the choice back to the caller. Execute turns the caller's options into a
 * window, and the window takes its geometry from a layout computed beforehand without any widgets.
 * Clicks and function keys end in the same handler, which checks the choice and closes the dialog
 * only if it is accepted. The result travels as a number in TipoSalida, where 0 means that nothing
 * was chosen.
 */
#include "reports/VentanaDocumentos.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"

#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>

namespace {

// Indexes into the layout arrays and grupos_, not output tags: Word is index 3 but tag 5, Excel is
// index 4 but tag 6, and mail is index 6 but tag 4.
enum { kPantalla, kImpresora, kPdf, kWord, kExcel, kCopias, kMail };

// Boxes in enum order, for the full layout: the five outputs stand 101 apart in the top row, with
// mail below them and copies to the right of mail. Rows with fewer boxes change the left positions
// only.
const QRect kDiseno[7] = {QRect(7, 8, 91, 92),    QRect(108, 8, 91, 92), QRect(209, 8, 91, 92),
                          QRect(310, 8, 91, 92),  QRect(411, 8, 91, 92), QRect(433, 106, 69, 143),
                          QRect(7, 106, 420, 302)};

} // namespace

// Works out which boxes show, where they go and the window size. It counts the boxes of the top
// row, picks a step and a width for that count, then places the visible boxes from left to right.
TDisposicionDocumentos DisposicionDocumentos(const TOpcionesDocumentos& o) {
    TDisposicionDocumentos d;
    for (int i = 0; i < 7; ++i)
        d.caja[i] = kDiseno[i];
    // Mail alone ignores the other options: its box moves up to the top row's height and the rest
    // of the layout is skipped.
    if (o.SoloMail) {
        d.visible[kMail] = true;
        d.caja[kMail].moveTop(8);
        d.ventana = QSize(439, 347);
        return d;
    }
    const bool mostrar[5] = {!o.NoPantalla, !o.NoImpresora, !o.NoPDF, o.SIWord, o.SiExcel};
    int n = 0;
    for (bool m : mostrar)
        n += m ? 1 : 0;
    // The copies box joins the row only while there is room for a fifth box. With all five outputs
    // shown it keeps its design place beside the mail box.
    if (!o.NoCopias && n < 5) {
        d.copiasEnFila = true;
        d.caja[kCopias] = QRect(0, kDiseno[kPantalla].top(), 126, 92);
        d.topEmpresa = 14;
        d.topFiniquito = 49;
        d.topTrabajador = 14;
        d.leftTrabajador = 60;
        // With no finiquito copies that field is hidden and the other two drop to its height, 49,
        // so they share one line.
        if (o.CopiasFin == 0) {
            d.finiquitoOculto = true;
            d.topEmpresa = d.topTrabajador = 49;
        }
        ++n;
    }
    // s is the distance between the left edges of neighbouring boxes and w the window width.
    // Example with mail: three outputs plus copies give n = 4 and s = 98, so the lefts are 7, 105,
    // 203 and 301; the copies box, 126 wide, then ends at 427, level with the mail box (7 + 420).
    int s = 0, w = 450;
    switch (n) {
    case 0:
    case 1:
        s = 0;
        w = o.NoMail ? 150 : 450;
        break;
    case 2:
        s = o.NoMail ? 101 : 110;
        w = o.NoMail ? 215 : 450;
        break;
    case 3:
        s = o.NoMail ? 101 : d.copiasEnFila ? 145 : 164;
        w = o.NoMail ? 315 : 450;
        break;
    case 4:
        s = d.copiasEnFila ? 98 : o.NoMail ? 100 : 109;
        w = 450;
        break;
    default:
        s = d.copiasEnFila ? 96 : 101;
        w = d.copiasEnFila ? 525 : 515;
        break;
    }
    // Only visible boxes enter the list, so a hidden output leaves no gap. Copies go last, after
    // the outputs.
    QList<int> fila;
    for (int i = 0; i < 5; ++i)
        if (mostrar[i])
            fila << i;
    if (d.copiasEnFila)
        fila << kCopias;
    for (int k = 0; k < fila.size(); ++k) {
        const int g = fila[k];
        d.visible[g] = true;
        int left = 7 + k * s;
        // A step of 109 arises only for four outputs with mail and no copies in the row; the last
        // box then lands at 7 + 327 + 1 = 335.
        if (s == 109 && k == fila.size() - 1 && fila.size() == 4)
            left += 1;
        d.caja[g].moveLeft(left);
    }
    d.visible[kCopias] = !o.NoCopias;
    d.visible[kMail] = !o.NoMail;
    d.ventana = QSize(w, o.NoMail ? 141 : 450);
    return d;
}

// Returns the output to use, or 0 when it is refused. Only mail (tag 4) has conditions; both are
// checked, so one press can add two notices. A '|' in a notice separates its first part from the
// rest.
int PulsarDocumento(int tag, const QString& asunto, const TAplicacion* a, QStringList* avisos) {
    int tipo = tag;
    if (tag == 4) {
        if (asunto.isEmpty()) {
            avisos->append("No se ha indicado el asunto del mesaje de correo electrónico");
            tipo = 0;
        }
        if (!a || a->ServidorSMTP.isEmpty() || a->OrigenSMTP.isEmpty()) {
            avisos->append("No se han configurado correctamente los parámetros de envio de correos|"
                           "Debe configurarlo en 'Procesos','Configurar puesto de trabajo'");
            tipo = 0;
        }
    }
    return tipo;
}

TVentanaDocumentos::TVentanaDocumentos(const TOpcionesDocumentos& o, QWidget* parent) : QDialog(parent) {
    setObjectName("VentanaDocumentos");
    setWindowTitle("Generación de documentos");
    const TDisposicionDocumentos d = DisposicionDocumentos(o);
    struct Eleccion {
        const char* grupo;
        const char* titulo;
        const char* imagen;
        const char* texto;
        const char* ayuda;
        int tag;
    };
    const Eleccion elecciones[5] = {
        {"GrupoPantalla", "Pantalla", "ImagenPantalla", "F1", "Emitir Informe por Pantalla", 1},
        {"GrupoImpresora", "Impresora", "ImagenImpresora", "F2", "Emitir Informe por Impresora", 2},
        {"GrupoPDF", "Fichero PDF", "ImagenPDF", "F3", "Generar fichero en formato PDF", 3},
        {"GrupoWord", "Fichero Word", "ImagenWord", "F5", "Generar fichero en formato Word", 5},
        {"GrupoExcel", "Fichero Excel", "Imagen5", "", "Generar fichero en formato Excel", 6},
    };
    QFont negrita = font();
    negrita.setBold(true);
    // The contents of the groups keep the plain font (the captions are bold).
    QFont normal = font();
    normal.setBold(false);
    for (int i = 0; i < 5; ++i) {
        const Eleccion& e = elecciones[i];
        auto* g = new QGroupBox(e.titulo, this);
        g->setObjectName(e.grupo);
        g->setFont(negrita);
        g->setGeometry(d.caja[i]);
        auto* b = new QPushButton(e.texto, g);
        b->setObjectName(e.imagen);
        b->setToolTip(e.ayuda);
        b->setFont(normal);
        b->setGeometry(15, 25, 61, 55);
        if (e.tag <= 3)
            b->setCursor(Qt::PointingHandCursor);
        // The click handler outlives the local table, so it captures a copy of the number and not
        // the table entry.
        const int tag = e.tag;
        connect(b, &QPushButton::clicked, this, [this, tag] { BotonPulsado(tag); });
        g->setVisible(d.visible[i]);
        grupos_[i] = g;
    }
    auto* copias = new QGroupBox("Copias", this);
    copias->setObjectName("GrupoCopias");
    copias->setFont(negrita);
    copias->setGeometry(d.caja[kCopias]);
    auto entrada = [copias, normal](const char* nombre, const char* titulo, int left, int top, bool visible) {
        auto* l = new QLabel(titulo, copias);
        l->setFont(normal);
        l->setGeometry(left + 5, top, 60, 14);
        auto* e = new QSpinBox(copias);
        e->setObjectName(nombre);
        e->setRange(0, 99);
        e->setFont(normal);
        e->setGeometry(left + 5, top + 14, 50, 22);
        l->setVisible(visible);
        e->setVisible(visible);
        return e;
    };
    CopiasEmpresa = entrada("CopiasEmpresa", "Empresa", 0, d.topEmpresa, true);
    CopiasTrabajador = entrada("CopiasTrabajador", "Trabajador", d.leftTrabajador, d.topTrabajador, true);
    // The finiquito field is created even when hidden, because Execute writes and reads its value
    // regardless.
    CopiasFiniquito = entrada("CopiasFiniquito", "Finiquito", 0, d.topFiniquito, !d.finiquitoOculto);
    copias->setVisible(d.visible[kCopias]);
    grupos_[kCopias] = copias;

    auto* mail = new QGroupBox("Envío correo electrónico", this);
    mail->setObjectName("GrupoMail");
    mail->setFont(negrita);
    mail->setGeometry(d.caja[kMail]);
    auto* imagen = new QPushButton("E-mail", mail);
    imagen->setObjectName("ImagenMail");
    imagen->setToolTip("Generar envio por email");
    imagen->setFont(normal);
    imagen->setCursor(Qt::PointingHandCursor);
    imagen->setGeometry(10, 25, 70, 45);
    connect(imagen, &QPushButton::clicked, this, [this] { BotonPulsado(4); });
    auto* pulse = new QLabel("Pulse para\nenviar", mail);
    pulse->setFont(normal);
    pulse->setGeometry(10, 72, 80, 30);
    auto campo = [mail, normal](const char* nombre, const char* titulo, int top) {
        auto* l = new QLabel(titulo, mail);
        l->setFont(normal);
        l->setGeometry(95, top, 317, 14);
        auto* e = new QLineEdit(mail);
        e->setObjectName(nombre);
        e->setMaxLength(80);
        e->setFont(normal);
        e->setGeometry(95, top + 15, 317, 22);
        return e;
    };
    Mail = campo("Mail", "Dirección e-mail", 22);
    Asunto = campo("Asunto", "Asunto", 62);
    auto* lm = new QLabel("Mensaje", mail);
    lm->setFont(normal);
    lm->setGeometry(10, 108, 100, 14);
    Mensaje = new QPlainTextEdit(mail);
    Mensaje->setObjectName("Mensaje");
    QFont courier("Courier New");
    courier.setStyleHint(QFont::Monospace);
    Mensaje->setFont(courier);
    Mensaje->setGeometry(10, 124, 400, 168);
    mail->setVisible(d.visible[kMail]);
    grupos_[kMail] = mail;
    setFixedSize(d.ventana);
}

void TVentanaDocumentos::BotonPulsado(int tag) {
    QStringList avisos;
    TipoSalida = PulsarDocumento(tag, Asunto->text(), ObtenerAplicacion(), &avisos);
    for (const QString& a : avisos)
        platform::dialogos().aviso(a.section('|', 0, 0), a.section('|', 1));
    // A refused choice leaves the dialog open with its texts intact, so the user can correct them
    // and try again.
    if (TipoSalida != 0)
        close();
}

void TVentanaDocumentos::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        TipoSalida = 0;
        close();
        return;
    case Qt::Key_F1:
        BotonPulsado(1);
        return;
    case Qt::Key_F2:
        BotonPulsado(2);
        return;
    case Qt::Key_F3:
        BotonPulsado(3);
        return;
    case Qt::Key_F4:
        BotonPulsado(4);
        return;
    case Qt::Key_F5:
        BotonPulsado(5);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // QDialog would press its default button on Enter, which could start an output while the
        // user is filling in fields. Outside the message box Enter moves to the next field
        // instead.
        if (!Mensaje->hasFocus())
            focusNextChild();
        else
            QDialog::keyPressEvent(e);
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

// Runs the dialog and copies its fields back into the members. The return value is always false,
// so the outcome must be read from TipoSalida. Fields are copied back after a cancel too, so
// edited texts survive it.
bool TFormularioDocumentos::Execute(const std::function<void(TVentanaDocumentos&)>& usuario) {
    TOpcionesDocumentos o;
    o.CopiasFin = CopiasFin;
    o.NoPantalla = NoPantalla;
    o.NoImpresora = NoImpresora;
    o.NoPDF = NoPDF;
    o.NoMail = NoMail;
    o.NoCopias = NoCopias;
    o.SIWord = SIWord;
    o.SiExcel = SiExcel;
    o.SoloMail = SoloMail;
    TVentanaDocumentos v(o);
    if (ObtenerAplicacion())
        ObtenerAplicacion()->PintarCampos(&v);
    // The spin boxes accept 0 to 99, so a count outside that range is clamped here and comes back
    // changed.
    if (!NoCopias) {
        v.CopiasFiniquito->setValue(CopiasFin);
        v.CopiasEmpresa->setValue(CopiasEmp);
        v.CopiasTrabajador->setValue(CopiasTra);
    }
    v.Asunto->setText(Asunto);
    v.Mail->setText(Mail);
    // The zero timer fires once exec() is running its event loop, so the callback acts on the open
    // dialog. Capturing by reference works because exec() blocks here while both objects are
    // alive.
    if (usuario)
        QTimer::singleShot(0, &v, [&v, &usuario] { usuario(v); });
    v.exec();
    TipoSalida = v.TipoSalida;
    CopiasFin = v.CopiasFiniquito->value();
    CopiasEmp = v.CopiasEmpresa->value();
    CopiasTra = v.CopiasTrabajador->value();
    Mail = v.Mail->text();
    Asunto = v.Asunto->text();
    Mensaje = v.Mensaje->toPlainText();
    return false;
}
