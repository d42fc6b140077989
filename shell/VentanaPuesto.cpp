#include "shell/VentanaPuesto.h"

#include "shell/VentanaCertificado.h"

#include "shell/VentanaBD.h"

#include "app/Aplicacion.h"
#include "app/Mensajes.h"
#include "platform/Dialogos.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QInputDialog>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPrinterInfo>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char* const kConfiguracionCambiada =
    "La configuración ha sido grabada desde otra ventana o puesto después de leerla";
const char* const kSobrescribirConfiguracion =
    "¿Desea sobrescribirla con los datos de esta ventana?";
const char* const kReleerConfiguracion = "¿Desea volver a leer la configuración grabada?";
} // namespace

namespace {

QLineEdit* campo(QWidget* padre, const char* nombre, int longitud) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(longitud);
    return e;
}

QCheckBox* casilla(QWidget* padre, const char* nombre, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

QGroupBox* panel(QWidget* padre, const char* nombre, const char* titulo) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo), padre);
    g->setObjectName(QString::fromLatin1(nombre));
    return g;
}

QString u(const char* s) { return QString::fromUtf8(s); }

QToolButton* boton(QWidget* padre, const char* nombre, const char* texto, QStyle::StandardPixmap icono,
                   const char* ayuda) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(u(texto));
    b->setIcon(padre->style()->standardIcon(icono));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setToolTip(u(ayuda));
    return b;
}

// The installed printers offered: at most 50, in the system's order.
constexpr int kMaxImpresoras = 50;

} // namespace

TVentanaPuesto::TVentanaPuesto(TAplicacion& a, const QStringList& impresoras, QWidget* parent)
    : QDialog(parent), logica_(a), impresoras_(impresoras.mid(0, kMaxImpresoras)) {
    setObjectName("VentanaPuesto");
    setWindowTitle(u("Configuración del puesto de trabajo"));
    setModal(true);

    auto* raiz = new QVBoxLayout(this);
    // The button bar: one button, "Grabar" (also F1).
    auto* barra = new QHBoxLayout;
    auto* grabar = boton(this, "BotonGrabar", "Grabar", QStyle::SP_DialogSaveButton,
                         "Grabar configuración del puesto de trabajo (F1)");
    connect(grabar, &QToolButton::clicked, this, [this] {
        if (Grabar())
            accept();
    });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, grabar, &QToolButton::click);
    barra->addWidget(grabar);
    barra->addStretch();
    raiz->addLayout(barra);

    auto* columnas = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    auto* derecha = new QVBoxLayout;
    auto* tercera = new QVBoxLayout;
    columnas->addLayout(izquierda, 3);
    columnas->addLayout(derecha, 2);
    columnas->addLayout(tercera, 2);
    raiz->addLayout(columnas);

    // Outgoing mail.
    auto* correo = panel(this, "PanelEMail", "Parámetros e-mail");
    auto* fc = new QGridLayout(correo);
    ServidorCorreo = new QComboBox(correo);
    ServidorCorreo->setObjectName("ServidorCorreo");
    ServidorCorreo->addItem(QString());
    ServidorCorreo->addItems(ServidoresCorreo());
    DireccionCorreo = campo(correo, "DireccionCorreo", 50);
    PasswordCorreo = campo(correo, "PasswordCorreo", 30);
    PasswordCorreo->setEchoMode(QLineEdit::Password);
    ServidorSMTP = campo(correo, "ServidorSMTP", 50);
    UsuarioSMTP = campo(correo, "UsuarioSMTP", 40);
    EncriptacionSSL = casilla(correo, "EncriptacionSSL", "Conexión Segura (SSL)");
    Autentificada = casilla(correo, "Autentificada", "Cuenta autentificada");
    PuertoSMTP = new QSpinBox(correo);
    PuertoSMTP->setObjectName("PuertoSMTP");
    PuertoSMTP->setRange(0, 65535);
    PuertoSMTP->setSpecialValueText(u(" "));
    CopiaCorreo = casilla(correo, "CopiaCorreo", "Correo con copia");
    CopiaEmail = campo(correo, "CopiaEmail", 60);
    CopiaAsunto = campo(correo, "CopiaAsunto", 40);
    int f = 0;
    fc->addWidget(new QLabel(u("Servidor de correo"), correo), f, 0);
    fc->addWidget(ServidorCorreo, f++, 1, 1, 3);
    fc->addWidget(new QLabel(u("Dirección de correo origen"), correo), f, 0);
    fc->addWidget(DireccionCorreo, f++, 1, 1, 3);
    fc->addWidget(new QLabel(u("Contraseña"), correo), f, 0);
    fc->addWidget(PasswordCorreo, f++, 1, 1, 3);
    auto* lServidor = new QLabel(u("Servidor"), correo);
    auto* lUsuario = new QLabel(u("Usuario"), correo);
    auto* lPuerto = new QLabel(u("Puerto"), correo);
    fc->addWidget(lServidor, f, 0);
    fc->addWidget(ServidorSMTP, f++, 1, 1, 3);
    fc->addWidget(lUsuario, f, 0);
    fc->addWidget(UsuarioSMTP, f++, 1, 1, 3);
    fc->addWidget(lPuerto, f, 0);
    fc->addWidget(PuertoSMTP, f, 1);
    fc->addWidget(EncriptacionSSL, f, 2);
    fc->addWidget(Autentificada, f++, 3);
    fc->addWidget(CopiaCorreo, f++, 0, 1, 4);
    fc->addWidget(new QLabel(u("Dirección de correo de la copia"), correo), f, 0);
    fc->addWidget(CopiaEmail, f++, 1, 1, 3);
    fc->addWidget(new QLabel(u("Prefijo asunto copia"), correo), f, 0);
    fc->addWidget(CopiaAsunto, f++, 1, 1, 3);
    auto* prueba = boton(correo, "BotonNominas", "   Prueba", QStyle::SP_ArrowRight,
                         "Enviar correo electrónico de prueba");
    connect(prueba, &QToolButton::clicked, this, &TVentanaPuesto::BotonPrueba);
    fc->addWidget(prueba, f++, 3, Qt::AlignRight);
    fc->setColumnStretch(1, 1);
    propios_ = {lServidor, ServidorSMTP, lUsuario, UsuarioSMTP, lPuerto, PuertoSMTP, EncriptacionSSL,
                Autentificada};
    izquierda->addWidget(correo);
    connect(ServidorCorreo, &QComboBox::currentIndexChanged, this, [this] { servidorCambiado(); });

    // Installation data of the open set.
    PanelDatosInstalacion = panel(this, "PanelDatosInstalacion", "Datos instalación");
    auto* fi = new QGridLayout(PanelDatosInstalacion);
    Empresa = campo(PanelDatosInstalacion, "Empresa", 40);
    Direccion = campo(PanelDatosInstalacion, "Direccion", 40);
    Postal = campo(PanelDatosInstalacion, "Postal", 5);
    Postal->setValidator(new QIntValidator(0, 99999, Postal));
    Postal->setMaximumWidth(70);
    Poblacion = campo(PanelDatosInstalacion, "Poblacion", 30);
    Provincia = campo(PanelDatosInstalacion, "Provincia", 25);
    NIF = campo(PanelDatosInstalacion, "NIF", 14);
    NIF->setMaximumWidth(140);
    Contrasena = campo(PanelDatosInstalacion, "Contrasena", 6);
    Contrasena->setEchoMode(QLineEdit::Password);
    Contrasena->setMaximumWidth(90);
    connect(Contrasena, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int c = Contrasena->cursorPosition();
            Contrasena->setText(t.toUpper());
            Contrasena->setCursorPosition(c);
        }
    });
    connect(Contrasena, &QLineEdit::editingFinished, this, [this] { contrasenaCambiada(); });
    f = 0;
    fi->addWidget(new QLabel(u("Empresa"), PanelDatosInstalacion), f, 0);
    fi->addWidget(Empresa, f++, 1, 1, 3);
    fi->addWidget(new QLabel(u("Dirección"), PanelDatosInstalacion), f, 0);
    fi->addWidget(Direccion, f++, 1, 1, 3);
    fi->addWidget(new QLabel(u("Población"), PanelDatosInstalacion), f, 0);
    fi->addWidget(Postal, f, 1);
    fi->addWidget(Poblacion, f++, 2, 1, 2);
    fi->addWidget(new QLabel(u("Provincia"), PanelDatosInstalacion), f, 0);
    fi->addWidget(Provincia, f++, 1, 1, 3);
    fi->addWidget(new QLabel(u("N.I.F."), PanelDatosInstalacion), f, 0);
    fi->addWidget(NIF, f, 1);
    fi->addWidget(new QLabel(u("Contraseña"), PanelDatosInstalacion), f, 2, Qt::AlignRight);
    fi->addWidget(Contrasena, f++, 3);
    fi->setColumnStretch(2, 1);
    izquierda->addWidget(PanelDatosInstalacion);
    izquierda->addStretch();

    // Printers.
    auto* imp = panel(this, "PanelQBX1", "Impresora");
    auto* fp = new QVBoxLayout(imp);
    auto lista = [&](const char* nombre) {
        auto* c = new QComboBox(imp);
        c->setObjectName(QString::fromLatin1(nombre));
        c->addItem(u("(ninguna)"));
        c->addItems(impresoras_);
        return c;
    };
    ImpGrafica = lista("ImpGrafica");
    ImpListados = lista("ImpListados");
    fp->addWidget(new QLabel(u("Impresora gráfica (para formularios, certificados, etc.)"), imp));
    fp->addWidget(ImpGrafica);
    fp->addWidget(new QLabel(u("Impresora de listados (para informes de la aplicación)"), imp));
    fp->addWidget(ImpListados);
    connect(ImpGrafica, &QComboBox::activated, this, [this] { graficaCambiada(); });
    derecha->addWidget(imp);

    // The digital certificate: its own window, the stored choice's name here.
    auto* cert = panel(this, "PanelCertificado", "Certificado digital");
    auto* fcert = new QHBoxLayout(cert);
    NomCertificado = new QLabel(cert);
    NomCertificado->setObjectName("NomCertificado");
    if (const TDatosCertificado guardado = TLogicaCertificado(a).Cargar(); guardado.tipo == 2)
        NomCertificado->setText(guardado.fichero);
    auto* buscar = boton(cert, "BotonCertificado", "", QStyle::SP_FileDialogContentsView,
                         "Seleccion de Certificado digital");
    connect(buscar, &QToolButton::clicked, this, [this, &a] {
        TVentanaCertificado v(a, this);
        if (v.exec() == QDialog::Accepted)
            NomCertificado->setText(v.NomCertificado());
    });
    fcert->addWidget(NomCertificado, 1);
    fcert->addWidget(buscar);
    derecha->addWidget(cert);

    // Report options.
    auto* inf = panel(this, "PanelQBX4", "Opciones de informes");
    auto* fo = new QGridLayout(inf);
    Fecha = casilla(inf, "Fecha", "Visualizar fecha");
    Hora = casilla(inf, "Hora", "Visualizar hora");
    Logotipo = casilla(inf, "Logotipo", "Visualizar logotipo");
    VerUsuario = casilla(inf, "VerUsuario", "Visualizar usuario");
    Sombreado = casilla(inf, "Sombreado", "Sombrear cabeceras");
    EfectoPijama = casilla(inf, "EfectoPijama", "Efecto papel pijama");
    PDFReader = casilla(inf, "PDFReader", "Abrir PDF externo");
    Margen = new QDoubleSpinBox(inf);
    Margen->setObjectName("Margen");
    Margen->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    Margen->setDecimals(2);
    Margen->setSingleStep(0.1);
    Margen->setRange(0, 9.99);
    Margen->setMaximumWidth(80);
    connect(Margen, &QDoubleSpinBox::editingFinished, this, [this] { margenCambiado(); });
    fo->addWidget(Fecha, 0, 0);
    fo->addWidget(Hora, 0, 1);
    fo->addWidget(Logotipo, 1, 0);
    fo->addWidget(VerUsuario, 1, 1);
    fo->addWidget(Sombreado, 2, 0);
    fo->addWidget(EfectoPijama, 2, 1);
    auto* margen = new QHBoxLayout;
    margen->addWidget(new QLabel(u("Cm. margen"), inf));
    margen->addWidget(Margen);
    margen->addStretch();
    fo->addLayout(margen, 3, 0);
    fo->addWidget(PDFReader, 3, 1);
    fo->addWidget(new QLabel(u("Logotipo (222 x 127)"), inf), 4, 0, 1, 2);
    ImagenLogo = new QToolButton(inf);
    ImagenLogo->setObjectName("ImagenLogo");
    ImagenLogo->setToolTip(u("Pulse para elegir el logotipo de los informes"));
    ImagenLogo->setIconSize(QSize(222, 127));
    ImagenLogo->setFixedSize(230, 135);
    ImagenLogo->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ImagenLogo->setContextMenuPolicy(Qt::CustomContextMenu);
    BorrarGrafico = new QAction(u("Borrar gráfico"), ImagenLogo);
    BorrarGrafico->setObjectName("Borrargrfico1");
    connect(ImagenLogo, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        menu.addAction(BorrarGrafico);
        menu.exec(ImagenLogo->mapToGlobal(p));
    });
    connect(ImagenLogo, &QToolButton::clicked, this, [this] { elegirLogo(); });
    connect(BorrarGrafico, &QAction::triggered, this, [this] { borrarLogo(); });
    fo->addWidget(ImagenLogo, 5, 0, 1, 2, Qt::AlignHCenter);
    derecha->addWidget(inf);

    // Screen colours.
    auto* pers = panel(this, "PanelQBX3", "Personalización");
    auto* fpers = new QVBoxLayout(pers);
    Color = casilla(pers, "Color", "Utilizar formato color");
    fpers->addWidget(Color);
    auto muestra = [&](const char* nombre, const char* texto, qint32* color) {
        auto* b = new QToolButton(pers);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(u(texto));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(40, 16));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(b, &QToolButton::clicked, this, [this, b, color] { elegirColor(b, color); });
        fpers->addWidget(b);
        return b;
    };
    BotonColorEntrada = muestra("BotonColorEntrada", "Campos entrada", &colorEntrada_);
    BotonColorGridActivo = muestra("BotonColorGridActivo", "Tabla columna activa", &colorGridActivo_);
    BotonColorGridNoActivo = muestra("BotonColorGridNoActivo", "Tabla columna no activa", &colorGridNoActivo_);
    tercera->addWidget(pers);

    // Cloud copies of this workstation.
    auto* cloud = panel(this, "PanelCopiasCloud", "Copias cloud");
    auto* fcl = new QVBoxLayout(cloud);
    DesactivarCopias = casilla(cloud, "DesactivarCopias", "Desactivar en este puesto");
    TipoCopias = new QComboBox(cloud);
    TipoCopias->setObjectName("TipoCopias");
    TipoCopias->addItem(QString());
    TipoCopias->addItems(TiposCopiasCloud());
    fcl->addWidget(DesactivarCopias);
    fcl->addWidget(new QLabel(u("Realización de la copia"), cloud));
    fcl->addWidget(TipoCopias);
    tercera->addWidget(cloud);

    // Other switches.
    auto* otros = panel(this, "PanelQBX2", "Otros parámetros");
    auto* fs = new QVBoxLayout(otros);
    Menu = casilla(otros, "Menu", "Utilizar menú clásico");
    NoActualizar = casilla(otros, "NoActualizar", "No chequear actualizaciones");
    FijarFavoritos = casilla(otros, "FijarFavoritos", "Fijar pestaña favoritos");
    OpenOffice = casilla(otros, "OpenOffice", "Hojas de cálculo con OpenOffice Calc");
    Uploader = casilla(otros, "Uploader", "Uploader");
    for (QCheckBox* c : {Menu, NoActualizar, FijarFavoritos, OpenOffice, Uploader})
        fs->addWidget(c);
    tercera->addWidget(otros);
    derecha->addStretch();
    tercera->addStretch();

    cargados_ = logica_.Cargar();
    claveAnterior_ = cargados_.contrasena;
    mostrar(cargados_);
    PanelDatosInstalacion->setVisible(cargados_.conInstalacion);
    Uploader->setVisible(a.SubiraWeb);
    resize(1180, 519);
    Empresa->setFocus();
}

void TVentanaPuesto::mostrar(const TDatosPuesto& d) {
    ServidorCorreo->setCurrentIndex(d.servidorCorreo);
    DireccionCorreo->setText(d.origenSMTP);
    PasswordCorreo->setText(d.passwordSMTP);
    ServidorSMTP->setText(d.servidorSMTP);
    UsuarioSMTP->setText(d.usuarioSMTP);
    PuertoSMTP->setValue(d.puertoSMTP);
    EncriptacionSSL->setChecked(d.ssl);
    Autentificada->setChecked(d.autentificada);
    CopiaCorreo->setChecked(d.copiaCorreo);
    CopiaEmail->setText(d.copiaEmail);
    CopiaAsunto->setText(d.copiaAsunto);
    Empresa->setText(d.empresa);
    Direccion->setText(d.direccion);
    Postal->setText(d.postal != 0 ? QString::number(d.postal).rightJustified(5, '0') : QString());
    Poblacion->setText(d.poblacion);
    Provincia->setText(d.provincia);
    NIF->setText(d.nif);
    Contrasena->setText(d.contrasena);
    // A printer that is not installed any more shows as none.
    ImpGrafica->setCurrentIndex(int(impresoras_.indexOf(d.impGrafica)) + 1);
    ImpListados->setCurrentIndex(int(impresoras_.indexOf(d.impListados)) + 1);
    Fecha->setChecked(d.fecha);
    Hora->setChecked(d.hora);
    Logotipo->setChecked(d.logotipo);
    VerUsuario->setChecked(d.usuario);
    Sombreado->setChecked(d.sombreado);
    EfectoPijama->setChecked(d.pijama);
    PDFReader->setChecked(d.pdfReader);
    Margen->setValue(d.margen / 100.0);
    Menu->setChecked(d.menuClasico);
    NoActualizar->setChecked(d.noActualizar);
    FijarFavoritos->setChecked(d.fijarFavoritos);
    OpenOffice->setChecked(d.openOffice);
    Uploader->setChecked(d.uploader);
    Color->setChecked(d.formatoColor);
    colorEntrada_ = d.colorEntrada;
    colorGridActivo_ = d.colorGridActivo;
    colorGridNoActivo_ = d.colorGridNoActivo;
    pintarColor(BotonColorEntrada, colorEntrada_);
    pintarColor(BotonColorGridActivo, colorGridActivo_);
    pintarColor(BotonColorGridNoActivo, colorGridNoActivo_);
    DesactivarCopias->setChecked(d.desactivarCopias);
    TipoCopias->setCurrentIndex(d.tipoCopias);
    logoElegido_ = d.logoElegido;
    mostrarLogo(logoElegido_.isEmpty() ? logica_.RutaLogo() : logoElegido_);
    servidorCambiado();
}

TDatosPuesto TVentanaPuesto::Datos() const {
    TDatosPuesto d = cargados_;
    d.servidorCorreo = ServidorCorreo->currentIndex();
    d.origenSMTP = DireccionCorreo->text();
    d.passwordSMTP = PasswordCorreo->text();
    d.servidorSMTP = ServidorSMTP->text();
    d.usuarioSMTP = UsuarioSMTP->text();
    d.puertoSMTP = PuertoSMTP->value();
    d.ssl = EncriptacionSSL->isChecked();
    d.autentificada = Autentificada->isChecked();
    d.copiaCorreo = CopiaCorreo->isChecked();
    d.copiaEmail = CopiaEmail->text();
    d.copiaAsunto = CopiaAsunto->text();
    if (d.conInstalacion) {
        d.empresa = Empresa->text();
        d.direccion = Direccion->text();
        d.postal = Postal->text().toInt();
        d.poblacion = Poblacion->text();
        d.provincia = Provincia->text();
        d.nif = NIF->text();
        d.contrasena = Contrasena->text();
    }
    d.impGrafica = ImpGrafica->currentIndex() > 0 ? impresoras_.value(ImpGrafica->currentIndex() - 1) : QString();
    d.impListados =
        ImpListados->currentIndex() > 0 ? impresoras_.value(ImpListados->currentIndex() - 1) : QString();
    d.fecha = Fecha->isChecked();
    d.hora = Hora->isChecked();
    d.logotipo = Logotipo->isChecked();
    d.usuario = VerUsuario->isChecked();
    d.sombreado = Sombreado->isChecked();
    d.pijama = EfectoPijama->isChecked();
    d.pdfReader = PDFReader->isChecked();
    d.margen = qRound(Margen->value() * 100);
    d.menuClasico = Menu->isChecked();
    d.noActualizar = NoActualizar->isChecked();
    d.fijarFavoritos = FijarFavoritos->isChecked();
    d.openOffice = OpenOffice->isChecked();
    d.uploader = Uploader->isChecked();
    d.formatoColor = Color->isChecked();
    d.colorEntrada = colorEntrada_;
    d.colorGridActivo = colorGridActivo_;
    d.colorGridNoActivo = colorGridNoActivo_;
    d.desactivarCopias = DesactivarCopias->isChecked();
    d.tipoCopias = TipoCopias->currentIndex();
    d.logoElegido = logoElegido_;
    return d;
}

namespace {
QColor qcolor(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
qint32 numeroColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
} // namespace

void TVentanaPuesto::pintarColor(QToolButton* boton, qint32 color) {
    QPixmap p(boton->iconSize());
    p.fill(qcolor(color));
    QPainter(&p).drawRect(0, 0, p.width() - 1, p.height() - 1);
    boton->setIcon(QIcon(p));
}

void TVentanaPuesto::elegirColor(QToolButton* boton, qint32* color) {
    const QColor c = QColorDialog::getColor(qcolor(*color), this, boton->text(),
                                            QColorDialog::DontUseNativeDialog);
    if (!c.isValid())
        return;
    *color = numeroColor(c);
    pintarColor(boton, *color);
}

void TVentanaPuesto::mostrarLogo(const QString& ruta) {
    const QImage imagen = ruta.isEmpty() ? QImage() : QImage(ruta);
    ImagenLogo->setIcon(imagen.isNull() ? QIcon()
                                        : QIcon(QPixmap::fromImage(imagen.scaled(
                                              ImagenLogo->iconSize(), Qt::KeepAspectRatio,
                                              Qt::SmoothTransformation))));
    BorrarGrafico->setEnabled(!imagen.isNull());
}

void TVentanaPuesto::elegirLogo() {
    const QString f = QFileDialog::getOpenFileName(
        this, u("Logotipo de los informes"), QString(),
        u("Archivos de imágenes (*.BMP *.JPG *.bmp *.jpg *.jpeg)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (f.isEmpty())
        return;
    if (QImage(f).isNull()) {
        platform::dialogos().aviso(u("El fichero elegido no contiene una imagen que se pueda utilizar como "
                                     "logotipo."),
                                   f);
        return;
    }
    logoElegido_ = f;
    mostrarLogo(f);
}

void TVentanaPuesto::borrarLogo() {
    logoElegido_.clear();
    QString error;
    if (!logica_.BorrarLogo(&error))
        platform::dialogos().aviso(u("No se ha borrado el logotipo"), error);
    mostrarLogo(logica_.RutaLogo());
}

TPreguntaCorreoPuesto& PreguntaCorreoPuesto() {
    static TPreguntaCorreoPuesto p;
    return p;
}

void TVentanaPuesto::BotonPrueba() {
    // The settings are stored even when the test is cancelled.
    if (!Grabar())
        return;
    QString direccion, asunto = u("Mensaje de prueba"), mensaje = TLogicaPuesto::TextoPrueba();
    bool enviar = false;
    if (PreguntaCorreoPuesto()) {
        enviar = PreguntaCorreoPuesto()(direccion, asunto, mensaje);
    } else {
        direccion = QInputDialog::getText(this, asunto, u("Dirección de correo"), QLineEdit::Normal, QString(),
                                          &enviar);
    }
    if (enviar)
        TLogicaPuesto::EnviarPrueba(direccion, asunto, mensaje);
}

bool TVentanaPuesto::PruebaCorreo(const QString& direccion) {
    return Grabar() && TLogicaPuesto::EnviarPrueba(direccion);
}

bool TVentanaPuesto::Grabar() {
    // Whichever way the save comes (the button, F1, the test mail), a new
    // password of the set is taken only after the previous one.
    if (!claveConfirmada()) {
        platform::dialogos().aviso(u("No se ha grabado la configuración"),
                                   u("No se ha indicado la contraseña anterior"));
        return false;
    }
    QString error;
    const TDatosPuesto d = Datos();
    // Settings another window or program stored after this one read them
    // are not written over without asking (nothing is written meanwhile).
    TDatosPuesto anterior = cargados_;
    const TDatosPuesto guardados = logica_.Cargar();
    if (guardados != cargados_ && d != cargados_) {
        switch (PreguntarCambioAjeno(u(kConfiguracionCambiada), u(kSobrescribirConfiguracion),
                                     u(kReleerConfiguracion))) {
        case TCambioAjeno::Sobrescribir:
            anterior = guardados;
            break;
        case TCambioAjeno::Releer:
            cargados_ = guardados;
            claveAnterior_ = cargados_.contrasena;
            mostrar(cargados_);
            return false;
        case TCambioAjeno::Ninguno:
            return false;
        }
    }
    if (!logica_.Grabar(anterior, d, impresoras_, &error)) {
        platform::dialogos().aviso(u("No se ha grabado la configuración"), error);
        return false;
    }
    // What is stored now, as the next save compares it.
    cargados_ = logica_.Cargar();
    logoElegido_.clear();
    claveAnterior_ = d.contrasena;
    return true;
}

void TVentanaPuesto::servidorCambiado() {
    const bool propio = ServidorCorreo->currentIndex() == 6;
    for (QWidget* w : propios_)
        w->setVisible(propio);
}

void TVentanaPuesto::margenCambiado() {
    if (qRound(Margen->value() * 100) > 150) {
        platform::dialogos().aviso(u(TLogicaPuesto::kMensajeMargen), QString());
        Margen->setValue(0);
        Margen->setFocus();
    }
}

void TVentanaPuesto::graficaCambiada() {
    if (ImpListados->currentIndex() == 0)
        ImpListados->setCurrentIndex(ImpGrafica->currentIndex());
}

void TVentanaPuesto::contrasenaCambiada() { claveConfirmada(); }

bool TVentanaPuesto::claveConfirmada() {
    if (!cargados_.conInstalacion || claveAnterior_.isEmpty() ||
        ClaveConjunto(Contrasena->text()) == ClaveConjunto(claveAnterior_))
        return true;
    // The prompt takes the focus from the field, whose exit comes back here
    // while it is open: one prompt at a time.
    if (preguntandoClave_)
        return false;
    // Changing the set's password asks for the one it had.
    TFormularioContrasena f;
    f.Tipo = 2;
    f.Contrasena = claveAnterior_;
    preguntandoClave_ = true;
    const bool dada = f.Execute(this);
    preguntandoClave_ = false;
    if (!dada) {
        Contrasena->setText(claveAnterior_);
        return false;
    }
    claveAnterior_.clear(); // proved once: no more prompts while the window is open
    return true;
}

void TVentanaPuesto::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFormularioPuesto::Execute(QWidget* parent) {
    TVentanaPuesto v(a_, QPrinterInfo::availablePrinterNames(), parent);
    return v.exec() == QDialog::Accepted;
}
