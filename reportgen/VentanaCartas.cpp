#include "reportgen/VentanaCartas.h"
#include "controls/DialogoModal.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"
#include "reportgen/CartaRtf.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QUrl>
#include <QVBoxLayout>

QString RutaCarta(const QString& codigoCarta) {
    const TAplicacion* a = ObtenerAplicacion();
    if (!a)
        return {};
    const QString disco = a->DiscoDatos.isEmpty() ? a->DiscoPrograma : a->DiscoDatos;
    return QDir(disco + a->RutaRaiz).filePath(a->FAplicacion + "/DATOS/" + codigoCarta + ".RTF");
}

namespace {

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, const QString& pista) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setToolTip(pista);
    b->setFocusPolicy(Qt::NoFocus); // the caret stays in the letter
    return b;
}

} // namespace

TVentanaCartas::TVentanaCartas(const QString& codigoCarta, const QString& nombreCarta, const QString& ruta,
                               const QList<QPair<QString, QString>>& campos, QWidget* parent)
    : QDialog(parent), ruta_(ruta) {
    setObjectName("VentanaCartas");
    setWindowTitle("Generación de documentos. [" + codigoCarta + "] " + nombreCarta);
    ElegirImagen = [](QWidget* p) {
        return QFileDialog::getOpenFileName(p, "Insertar Imagen", QString(), "Archivos de imagen (*.jpg *.bmp *.png *.JPG *.BMP *.PNG)");
    };
    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto* grabar = boton(this, "BotonGrabar", "Grabar Registro", "Grabar documento");
    auto* negrita = boton(this, "BotonNegrita", "N", "Negrita");
    auto* cursiva = boton(this, "BotonCursiva", "K", "Cursiva");
    auto* subrayado = boton(this, "BotonSubrayado", "S", "Subrayado");
    for (QPushButton* b : {negrita, cursiva, subrayado})
        b->setCheckable(true);
    auto* tabla = boton(this, "BotonTabla", "Insertar tabla", "Crear una tabla");
    auto* imagen = boton(this, "PanelBarraImagen", "Insertar Imagen", "Insertar gráfico");
    campos_ = new QComboBox(this);
    campos_->setObjectName("Campos");
    campos_->setFocusPolicy(Qt::NoFocus);
    for (const auto& [cam, nom] : campos)
        campos_->addItem(cam + "  " + nom, cam);
    auto* dato = boton(this, "PanelBarraDatos", "Insertar Dato", "Insertar campo");
    dato->setEnabled(!campos.isEmpty());
    for (QWidget* w : std::initializer_list<QWidget*>{grabar, negrita, cursiva, subrayado, tabla, imagen, campos_, dato})
        barra->addWidget(w);
    v->addLayout(barra);
    procesador_ = new QTextEdit(this);
    procesador_->setObjectName("Procesador");
    procesador_->setAcceptRichText(false);
    procesador_->setTabChangesFocus(false);
    QFont letra("Arial");
    letra.setPointSize(11);
    procesador_->document()->setDefaultFont(letra);
    v->addWidget(procesador_);

    connect(grabar, &QPushButton::clicked, this, &TVentanaCartas::Grabar);
    connect(negrita, &QPushButton::toggled, this, [this](bool on) { procesador_->setFontWeight(on ? QFont::Bold : QFont::Normal); });
    connect(cursiva, &QPushButton::toggled, procesador_, &QTextEdit::setFontItalic);
    connect(subrayado, &QPushButton::toggled, procesador_, &QTextEdit::setFontUnderline);
    connect(procesador_, &QTextEdit::currentCharFormatChanged, this, [=](const QTextCharFormat& f) {
        // Typing just after a merge field writes text, not more of the field.
        if (f.hasProperty(kPropiedadCampoCarta)) {
            QTextCharFormat texto = f;
            texto.clearProperty(kPropiedadCampoCarta);
            texto.clearForeground();
            procesador_->setCurrentCharFormat(texto);
            return;
        }
        const QSignalBlocker b1(negrita), b2(cursiva), b3(subrayado);
        negrita->setChecked(f.fontWeight() >= QFont::Bold);
        cursiva->setChecked(f.fontItalic());
        subrayado->setChecked(f.fontUnderline());
    });
    connect(tabla, &QPushButton::clicked, this, &TVentanaCartas::insertarTabla);
    connect(imagen, &QPushButton::clicked, this, &TVentanaCartas::insertarImagen);
    connect(dato, &QPushButton::clicked, this, &TVentanaCartas::insertarDato);
    resize(900, 700);
}

bool TVentanaCartas::Cargar() {
    QString error;
    if (!CargarCarta(ruta_, procesador_->document(), &error)) {
        platform::dialogos().aviso("No se puede abrir la plantilla " + QFileInfo(ruta_).fileName(), error);
        return false;
    }
    procesador_->document()->setModified(false);
    procesador_->moveCursor(QTextCursor::End);
    return true;
}

bool TVentanaCartas::Grabar() {
    QString error;
    if (!QDir().mkpath(QFileInfo(ruta_).path()) || !GrabarCarta(ruta_, *procesador_->document(), &error)) {
        platform::dialogos().aviso("No se ha podido grabar el documento", error);
        return false;
    }
    procesador_->document()->setModified(false);
    return true;
}

bool TVentanaCartas::HayModificacion() const { return procesador_->document()->isModified(); }

void TVentanaCartas::insertarDato() {
    const QString cam = campos_->currentData().toString();
    if (cam.isEmpty())
        return;
    QTextCursor c = procesador_->textCursor();
    InsertarCampoCarta(c, cam);
    procesador_->setTextCursor(c);
    procesador_->setFocus();
}

void TVentanaCartas::insertarImagen() {
    const QString fichero = ElegirImagen ? ElegirImagen(this) : QString();
    if (fichero.isEmpty())
        return;
    QImage img(fichero);
    if (img.isNull()) {
        platform::dialogos().aviso("No se puede leer la imagen", fichero);
        return;
    }
    static int n = 0;
    const QString nombre = QString("qbx-insertada-%1").arg(++n);
    procesador_->document()->addResource(QTextDocument::ImageResource, QUrl(nombre), img);
    QTextImageFormat f;
    f.setName(nombre);
    procesador_->textCursor().insertImage(f);
    procesador_->setFocus();
}

void TVentanaCartas::insertarTabla() {
    QTextTableFormat f;
    f.setBorder(1);
    f.setCellPadding(3);
    f.setCellSpacing(0);
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextCursor c = procesador_->textCursor();
    QTextTable* t = c.insertTable(2, 2, f);
    // Typing goes on in the first cell.
    procesador_->setTextCursor(t->cellAt(0, 0).firstCursorPosition());
    procesador_->setFocus();
}

void TVentanaCartas::closeEvent(QCloseEvent* e) {
    if (HayModificacion() &&
        !platform::dialogos().confirmar("Se han realizado modificaciones en el documento que no han sido grabadas",
                                        "Confirme que desea salir sin grabar", false)) {
        e->ignore();
        return;
    }
    e->accept();
}

bool EditarCarta(const QString& codigoCarta, const QString& nombreCarta,
                 const QList<QPair<QString, QString>>& campos, QWidget* parent) {
    TDialogoModal<TVentanaCartas> v(codigoCarta, nombreCarta, RutaCarta(codigoCarta), campos, parent);
    if (!v->Cargar())
        return false;
    v.exec();
    return true;
}
