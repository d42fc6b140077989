#include "services/ventanas/VentanaCopias.h"

#include "app/Aplicacion.h"
#include "controls/EntradaQt.h"
#include "controls/RutaQt.h"
#include "services/CopiasSeguridad.h"
#include "shell/LogicaBD.h"
#include "shell/VentanaBD.h"

#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

QToolButton* boton(QWidget* padre, const char* nombre, const char* texto, QStyle::StandardPixmap icono,
                   const QRect& sitio) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(QString::fromUtf8(texto));
    b->setIcon(padre->style()->standardIcon(icono));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setGeometry(sitio);
    // A click takes the focus, so the path field's exit runs before the
    // button's work, as it does when the user leaves the field.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// The path field of both windows: long enough for the paths of this system
// and kept as typed (its folders are told apart by case).
TEntrada* campoRuta(QWidget* padre, const char* nombre, const char* titulo) {
    auto* e = new TEntrada(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->SetTitulo(QString::fromUtf8(titulo));
    e->SetTipo(TEntradaTipo::Texto);
    e->SetLongitudEdit(250);
    e->SetMayusculas(false);
    e->SetTituloEsp(120);
    e->SetEdicionWidth(330);
    e->move(12, 20);
    return e;
}

// The window's background: the program's picture when it has one.
QLabel* fondo(QWidget* padre, const TAplicacion& a, const QRect& sitio) {
    auto* l = new QLabel(padre);
    l->setObjectName("Image1");
    l->setGeometry(sitio);
    QPixmap p(sitio.size());
    const QImage imagen(a.FicheroImagen());
    if (!imagen.isNull())
        p = QPixmap::fromImage(imagen.scaled(sitio.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    else {
        QPainter g(&p);
        QLinearGradient gr(0, 0, sitio.width(), 0);
        gr.setColorAt(0, QColor(210, 225, 245));
        gr.setColorAt(1, QColor(245, 248, 252));
        g.fillRect(p.rect(), gr);
    }
    l->setPixmap(p);
    l->lower();
    return l;
}

// A field whose exit refused the text: emptied and entered again once the
// focus change under way is over.
void rechazar(TEntrada* e) {
    e->SetText(QString());
    QTimer::singleShot(0, e, [e] { e->Foco(); });
}

} // namespace

TVentanaCopias::TVentanaCopias(TAplicacion& a, TAccionesCopias acciones, QWidget* parent)
    : QDialog(parent), logica_(a, std::move(acciones)) {
    setObjectName("VentanaCopias");
    setWindowTitle(QString::fromUtf8("Realización de copia de seguridad"));
    setFixedSize(520, 280);
    Image1 = fondo(this, a, QRect(0, 0, 520, 280));
    RutaFichero = campoRuta(this, "RutaFichero", "Ruta de la copia");
    Image2 = boton(this, "Image2", "Carpeta", QStyle::SP_DirOpenIcon, QRect(472, 14, 36, 36));
    Image2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Image2->setIconSize(QSize(20, 20));
    Image2->setToolTip(QString::fromUtf8("Elegir la carpeta de destino"));
    Image3 = boton(this, "Image3", "Copia local", QStyle::SP_DriveHDIcon, QRect(205, 72, 110, 84));
    Image4 = boton(this, "Image4", "Copia en la nube", QStyle::SP_DriveNetIcon, QRect(195, 178, 130, 84));
    Image3->setToolTip(QString::fromUtf8("Copia de la base de datos en la carpeta indicada"));
    Image4->setToolTip(QString::fromUtf8("Copia de la base de datos en la nube"));
    RutaFichero->SetText(logica_.RutaInicial());
    RutaFichero->Logica().OnSalidaconCambio = [this](QObject*) { RutaFicheroSalidaconCambio(); };
    connect(Image2, &QToolButton::clicked, this, &TVentanaCopias::Image2Click);
    connect(Image3, &QToolButton::clicked, this, &TVentanaCopias::Image3Click);
    connect(Image4, &QToolButton::clicked, this, &TVentanaCopias::Image4Click);
    Image1->installEventFilter(this);
    // Hosted and sibling modes and SQL Server sets make no cloud copy: the
    // window is cut above its button.
    if (!logica_.NubeVisible()) {
        setFixedSize(520, 170);
        Image4->hide();
    }
    ElegirCarpeta = [this] {
        TFormularioRuta f;
        return f.Execute(this) ? f.RutaLeida : QString();
    };
}

bool TVentanaCopias::eventFilter(QObject* o, QEvent* e) {
    if (o == Image1 && e->type() == QEvent::MouseButtonRelease && Image4->isVisible()) {
        Image4Click();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TVentanaCopias::RutaFicheroSalidaconCambio() {
    if (!logica_.RutaValida(RutaFichero->Text()))
        rechazar(RutaFichero);
}

void TVentanaCopias::Image2Click() {
    const QString elegida = ElegirCarpeta ? ElegirCarpeta() : QString();
    if (!elegida.isEmpty() && elegida != RutaFichero->Text())
        RutaFichero->SetText(elegida);
    Image3->setFocus();
}

void TVentanaCopias::Image3Click() {
    const QString destino = RutaFichero->Text().trimmed();
    RutaCopias = destino.isEmpty() || destino.endsWith('/') ? destino : destino + "/";
    logica_.CopiaLocal(destino);
}

void TVentanaCopias::Image4Click() { logica_.CopiaNube(); }

bool TFormularioCopias::Execute(QWidget* parent) {
    TVentanaCopias v(a_, acciones_, parent);
    a_.PintarCampos(&v);
    return v.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------------------

TVentanaRestaurar::TVentanaRestaurar(TAplicacion& a, TAccionesCopias acciones, QWidget* parent)
    : QDialog(parent), logica_(a, std::move(acciones)) {
    setObjectName("VentanaRestaurar");
    setWindowTitle(QString::fromUtf8("Recuperación de copia de seguridad"));
    setFixedSize(520, 175);
    fondo(this, a, QRect(0, 0, 520, 175));
    NombreFichero = campoRuta(this, "NombreFichero", "Fichero de copia");
    Image2 = boton(this, "Image2", "Buscar", QStyle::SP_DialogOpenButton, QRect(472, 14, 36, 36));
    Image2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Image2->setIconSize(QSize(20, 20));
    Image2->setToolTip(QString::fromUtf8("Buscar el fichero de copia"));
    Image3 = boton(this, "Image3", "Recuperar copia", QStyle::SP_BrowserReload, QRect(195, 72, 130, 84));
    NombreFichero->SetText(logica_.ArchivoInicial());
    NombreFichero->Logica().OnSalidaconCambio = [this](QObject*) { NombreFicheroSalidaconCambio(); };
    connect(Image2, &QToolButton::clicked, this, &TVentanaRestaurar::Image2Click);
    connect(Image3, &QToolButton::clicked, this, &TVentanaRestaurar::Image3Click);
    const QString app3 = App3(a.FAplicacion);
    ElegirFichero = [this, &a, app3] {
        return QFileDialog::getOpenFileName(this, QString::fromUtf8("Recuperación de copia de seguridad"),
                                            a.RaizPrograma() + "/" + a.FAplicacion,
                                            "Ficheros de copia de seguridad (" + app3 + a.FBDatos + "*.zip)");
    };
}

void TVentanaRestaurar::NombreFicheroSalidaconCambio() {
    if (!logica_.ArchivoValido(NombreFichero->Text()))
        rechazar(NombreFichero);
}

void TVentanaRestaurar::Image2Click() {
    const QString elegido = ElegirFichero ? ElegirFichero() : QString();
    if (!elegido.isEmpty())
        NombreFichero->SetText(elegido);
}

void TVentanaRestaurar::Image3Click() {
    if (NombreFichero->Text().trimmed().isEmpty())
        return;
    logica_.Recuperar(NombreFichero->Text());
}

bool TFormularioRestaurar::Execute(QWidget* parent) {
    TAccionesCopias acciones = acciones_;
    if (!acciones.PedirClave)
        acciones.PedirClave = [parent](QString* clave) { return PedirClaveRecuperacion(parent, clave); };
    TVentanaRestaurar v(a_, acciones, parent);
    a_.PintarCampos(&v);
    return v.exec() == QDialog::Accepted;
}

bool PedirClaveRecuperacion(QWidget* parent, QString* clave) {
    TFormularioContrasena f;
    f.Tipo = 3;
    if (!f.Execute(parent))
        return false;
    // As typed: an archive of another tool may have lower-case letters in
    // its password (the restore tries the set's capitals too).
    *clave = f.Contrasena;
    return !clave->isEmpty();
}
