/*
 * Loads, checks and stores the workstation's certificate choice, and builds the dialog that edits
 * it. The logic class turns the CONFIG keys into a data record and back; the dialog fills its
 * fields from that record when it is made and hands a new record to the logic when the user saves.
 * The preview and the save each read the PKCS#12 file with the password, so a save does not rely
 * on an earlier preview. The running application object is changed last, after the key file has
 * been written.
 */
#include "shell/VentanaCertificado.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "app/TablasMemoria.h"
#include "platform/Dialogos.h"
#include "platform/ProteccionDatos.h"

#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// Empty unless set, and then the browse button opens QFileDialog. An empty string returned by
// either counts as a cancelled choice.
std::function<QString()> TVentanaCertificado::ElegirFichero;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

// Key names without their prefix: the full set that a save removes. NUMSERIECERTIFICADO is removed
// but not written again, so no old serial number stays beside a newly chosen file.
const char* const kClaves[] = {"TIPOCERTIFICADO", "NOMCERTIFICADO", "NUMSERIECERTIFICADO", "FILECERTIFICADO",
                               "PASSWORDCERTIFICADO"};

// Gives the value of the first line whose key is exactly the one asked for, or an empty string
// when there is none. The value runs from the first '=' to the end of the line, so it may hold
// that sign itself: "K=a=b" gives "a=b".
QString valor(const QStringList& lineas, const QString& clave) {
    for (const QString& l : lineas)
        if (l.section('=', 0, 0) == clave)
            return l.section('=', 1);
    return {};
}

} // namespace

// User number 0 counts as a signed-in user; only a negative number means none. With "X" as
// FAplicacion, user 0 gives "X_0_" and user -1 gives "X_", so each user has a separate set of
// keys.
QString TLogicaCertificado::Prefijo() const {
    return a_.NumeroUsuario >= 0 ? a_.FAplicacion + "_" + QString::number(a_.NumeroUsuario) + "_"
                                 : a_.FAplicacion + "_";
}

TDatosCertificado TLogicaCertificado::Cargar() const {
    const QString p = Prefijo();
    const QStringList config = LeerConfiguracion("CONFIG", "@" + p);
    TDatosCertificado d;
    // A missing or non-numeric value converts to 0, which is the type for no certificate.
    d.tipo = valor(config, p + "TIPOCERTIFICADO").toInt();
    d.fichero = valor(config, p + "FILECERTIFICADO");
    const QString guardada = valor(config, p + "PASSWORDCERTIFICADO");
    // The protected form; a value scrambled by an earlier version is read
    // as it was written.
    const QString clara = platform::desprotegerTexto(guardada);
    // Text that comes back unchanged from desprotegerTexto is taken as not being in the protected
    // form and goes through DecodificarClave instead. An empty value skips that step and stays an
    // empty password.
    d.clave = clara != guardada || guardada.isEmpty() ? clara : DecodificarClave(guardada);
    return d;
}

// Works in a fixed order: read the certificate, protect the password, write the keys, update the
// application object. Each failure returns before the next step, so the object never holds a
// choice that was not written. nombre and error must not be null, while leido may be; it is filled
// before the write, so it can hold data even when the result is false.
bool TLogicaCertificado::Grabar(const TDatosCertificado& d, QString* nombre, QString* error,
                                platform::DatosCertificado* leido) {
    const QString p = Prefijo();
    QStringList quitar, claves, valores;
    for (const char* k : kClaves)
        quitar << p + k;
    nombre->clear();
    // Any other combination takes the clearing path. For example, type 2 with a path but no
    // password leaves the key lists empty, so the old keys are removed and TipoCertificado becomes
    // 0.
    const bool fichero = d.tipo == 2 && !d.fichero.isEmpty() && !d.clave.isEmpty();
    if (fichero) {
        platform::DatosCertificado datos;
        const platform::LecturaCertificado r = platform::LeerCertificadoPkcs12(d.fichero, d.clave, &datos);
        if (r != platform::LecturaCertificado::Correcta) {
            *error = platform::TextoLecturaCertificado(r);
            return false;
        }
        if (leido)
            *leido = datos;
        QString protegida;
        if (!platform::protegerTexto(d.clave, &protegida, error))
            return false; // never stored in clear
        // The two lists are matched by position, so a key added here needs its value at the same
        // place below. The path goes in twice, as display name and as file.
        claves << p + "TIPOCERTIFICADO" << p + "NOMCERTIFICADO" << p + "FILECERTIFICADO" << p + "PASSWORDCERTIFICADO";
        valores << "2" << d.fichero << d.fichero << protegida;
    }
    // The one call receives the keys to drop and the pairs to add; with empty lists it only clears
    // the choice.
    if (!SustituirClavesConfiguracion("CONFIG", quitar, claves, valores)) {
        *error = u("No se puede escribir el fichero de configuración del puesto");
        return false;
    }
    // The object takes the password as typed, while the key file received the protected text.
    a_.TipoCertificado = fichero ? 2 : 0;
    a_.NumSerieFicheroCertificado = fichero ? d.fichero : QString();
    a_.PassWordCertificado = fichero ? d.clave : QString();
    if (fichero)
        *nombre = d.fichero;
    return true;
}

TVentanaCertificado::TVentanaCertificado(TAplicacion& a, QWidget* parent) : QDialog(parent), logica_(a) {
    setObjectName("VentanaPuestoCertificado");
    setWindowTitle(u("Seleccion de certificado"));
    setModal(true);
    auto* raiz = new QVBoxLayout(this);

    auto* barra = new QHBoxLayout;
    BotonGrabar = new QToolButton(this);
    BotonGrabar->setObjectName("BotonGrabar");
    BotonGrabar->setText(u("Grabar datos"));
    BotonGrabar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BotonGrabar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BotonGrabar->setToolTip(u("Grabar datos (F1)"));
    connect(BotonGrabar, &QToolButton::clicked, this, [this] { Grabar(); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 goes through the button's click, so both routes run the same save.
    connect(f1, &QShortcut::activated, BotonGrabar, &QToolButton::click);
    barra->addWidget(BotonGrabar);
    barra->addStretch();
    raiz->addLayout(barra);

    auto* panelTipo = new QGroupBox(u("Certificado digital"), this);
    auto* ft = new QGridLayout(panelTipo);
    ft->addWidget(new QLabel(u("Tipo de Certificado"), panelTipo), 0, 0);
    TipoCertificado = new QComboBox(panelTipo);
    TipoCertificado->setObjectName("TipoCertificado");
    TipoCertificado->addItems({u("Instalado en el equipo"), u("Exportado en un fichero")});
    ft->addWidget(TipoCertificado, 0, 1);
    raiz->addWidget(panelTipo);

    auto* instalados = new QGroupBox(u("Certificados instalados"), this);
    PanelInstalados = instalados;
    PanelInstalados->setObjectName("PanelInstalados");
    auto* fi = new QGridLayout(instalados);
    AvisoAlmacen = new QLabel(u("En este sistema no hay un almacén de certificados del equipo que el programa "
                                "pueda leer. Exporte el certificado a un fichero PKCS#12 (.pfx, .p12) y elija "
                                "\"Exportado en un fichero\"."),
                              instalados);
    AvisoAlmacen->setObjectName("AvisoAlmacen");
    AvisoAlmacen->setWordWrap(true);
    fi->addWidget(AvisoAlmacen, 0, 0, 1, 2);
    fi->addWidget(new QLabel(u("Selección"), instalados), 1, 0);
    Seleccion = new QComboBox(instalados);
    Seleccion->setObjectName("Seleccion");
    Seleccion->setEnabled(false);
    fi->addWidget(Seleccion, 1, 1);
    raiz->addWidget(instalados);

    auto* exportados = new QGroupBox(u("Datos fichero certificado"), this);
    PanelExportados = exportados;
    PanelExportados->setObjectName("PanelExportados");
    auto* fe = new QGridLayout(exportados);
    fe->addWidget(new QLabel(u("Fichero"), exportados), 0, 0);
    FicheroCertificado = new QLineEdit(exportados);
    FicheroCertificado->setObjectName("FicheroCertificado");
    FicheroCertificado->setMaxLength(200);
    FicheroCertificado->setMinimumWidth(340);
    fe->addWidget(FicheroCertificado, 0, 1);
    BotonBuscarCertificado = new QToolButton(exportados);
    BotonBuscarCertificado->setObjectName("BotonBuscarCertificado");
    BotonBuscarCertificado->setText("...");
    fe->addWidget(BotonBuscarCertificado, 0, 2);
    fe->addWidget(new QLabel(u("Contraseña"), exportados), 1, 0);
    PasswordCertificado = new QLineEdit(exportados);
    PasswordCertificado->setObjectName("PasswordCertificado");
    PasswordCertificado->setMaxLength(100);
    PasswordCertificado->setEchoMode(QLineEdit::Password);
    fe->addWidget(PasswordCertificado, 1, 1);
    // Adds a caption in the first column and an empty value label across the other two. The panel
    // owns both labels; the returned pointer is only for filling the text later.
    auto etiqueta = [&](const char* titulo, int fila, const char* nombre) {
        fe->addWidget(new QLabel(u(titulo), exportados), fila, 0);
        auto* l = new QLabel(exportados);
        l->setObjectName(nombre);
        fe->addWidget(l, fila, 1, 1, 2);
        return l;
    };
    EtiTitular = etiqueta("TITULAR:", 2, "EtiTitular");
    EtiEmitido = etiqueta("EMITIDO POR: ", 3, "EtiEmitido");
    EtiHasta = etiqueta("FECHA EXPIRACIÓN:", 4, "EtiHasta");
    raiz->addWidget(exportados);

    connect(TipoCertificado, &QComboBox::currentIndexChanged, this, [this] { tipoCambiado(); });
    connect(BotonBuscarCertificado, &QToolButton::clicked, this, [this] {
        const QString f = ElegirFichero ? ElegirFichero()
                                        : QFileDialog::getOpenFileName(this, u("Fichero del certificado"), QString(),
                                                                       u("Ficheros certificados (*.PFX *.P12 *.pfx *.p12)"));
        if (f.isEmpty()) {
            FicheroCertificado->setFocus();
            return;
        }
        FicheroCertificado->setText(f);
        // Moving to the password field means that leaving it runs the check on the new file.
        PasswordCertificado->setFocus();
    });
    connect(PasswordCertificado, &QLineEdit::editingFinished, this, [this] { Comprobar(); });

    const TDatosCertificado d = logica_.Cargar();
    FicheroCertificado->setText(d.fichero);
    PasswordCertificado->setText(d.clave);
    // No store here: a stored type 1 (or none) shows the store's panel with
    // its notice.
    TipoCertificado->setCurrentIndex(d.tipo == 2 ? 1 : 0);
    // Called directly because setting index 0 on a combo that already stands at 0 emits no signal,
    // and both panels would stay visible.
    tipoCambiado();
    if (d.tipo == 2)
        Comprobar();
}

void TVentanaCertificado::tipoCambiado() {
    const bool fichero = TipoCertificado->currentIndex() == 1;
    PanelInstalados->setVisible(!fichero);
    PanelExportados->setVisible(fichero);
}

// Clears the three labels and the colour first, so a file that cannot be read never shows the
// holder or expiry of the one before it. With the path or the password empty it stops there
// without a message.
void TVentanaCertificado::Comprobar() {
    EtiTitular->clear();
    EtiEmitido->clear();
    EtiHasta->clear();
    EtiHasta->setStyleSheet("color: navy;");
    if (FicheroCertificado->text().isEmpty() || PasswordCertificado->text().isEmpty())
        return;
    platform::DatosCertificado datos;
    const platform::LecturaCertificado r =
        platform::LeerCertificadoPkcs12(FicheroCertificado->text(), PasswordCertificado->text(), &datos);
    if (r != platform::LecturaCertificado::Correcta) {
        // The reason takes the holder's place instead of opening a dialog.
        EtiTitular->setText(platform::TextoLecturaCertificado(r));
        return;
    }
    EtiTitular->setText(datos.titular);
    EtiEmitido->setText(datos.emisor);
    EtiHasta->setText(datos.hasta.toString("dd/MM/yyyy"));
    // The last day still counts as valid: a certificate that ends on the 10th is navy on the 10th
    // and red on the 11th. This only warns and leaves the fields as they are.
    if (datos.hasta < QDate::currentDate()) {
        EtiHasta->setStyleSheet("color: red;");
        platform::dialogos().aviso(u("El certificado seleccionado esta caducado"), QString());
    }
}

bool TVentanaCertificado::Grabar() {
    TDatosCertificado d;
    // Combo index 0 becomes type 1, which the logic treats as clearing the stored choice, and
    // index 1 becomes type 2.
    d.tipo = TipoCertificado->currentIndex() + 1;
    d.fichero = FicheroCertificado->text();
    d.clave = PasswordCertificado->text();
    QString error;
    if (!logica_.Grabar(d, &nombre_, &error)) {
        platform::dialogos().aviso(u("No se ha grabado el certificado"), error);
        return false;
    }
    // Reached only once the choice is stored; a refusal leaves the window open with the typed
    // values.
    accept();
    return true;
}
