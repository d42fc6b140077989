#include "shell/VentanaUsuario.h"

#include "app/TablasMemoria.h"
#include "controls/VentanaConsulta.h"
#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "data/FicherosMemoria.h"
#include "opening/AccesoUsuarios.h"
#include "platform/ClientDataSet.h"
#include "platform/Dialogos.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLineEdit* campoClave(QWidget* padre, const char* nombre) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(6);
    return e;
}

} // namespace

TVentanaUsuario::TVentanaUsuario(QString conexionComun, QWidget* parent)
    : QDialog(parent), conexion_(std::move(conexionComun)) {
    setObjectName("VentanaUsuario");
    setWindowTitle(QString::fromUtf8("Identificación de entrada en el sistema"));
    auto* l = new QVBoxLayout(this);

    PanelAdministrador = new QGroupBox("Entrada como administrador", this);
    auto* fa = new QFormLayout(PanelAdministrador);
    CheckAdministrador = new QCheckBox("Administrador del sistema", PanelAdministrador);
    CheckAdministrador->setObjectName("CheckAdministrador");
    ContrasenaAdministrador = campoClave(PanelAdministrador, "ContrasenaAdministrador");
    fa->addRow(CheckAdministrador);
    fa->addRow(QString::fromUtf8("Contraseña"), ContrasenaAdministrador);
    l->addWidget(PanelAdministrador);

    PanelUsuarios = new QGroupBox("Entrada como usuario", this);
    auto* fu = new QFormLayout(PanelUsuarios);
    CampoUsuario = new QLineEdit(PanelUsuarios);
    CampoUsuario->setObjectName("CampoUsuario");
    // An integer of at most three digits: other keys are refused.
    CampoUsuario->setMaxLength(3);
    CampoUsuario->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), CampoUsuario));
    NombreUsuario = new QLabel(PanelUsuarios);
    BotonUsuario = new QToolButton(PanelUsuarios);
    BotonUsuario->setObjectName("BotonUsuario");
    BotonUsuario->setText(".. F12");
    BotonUsuario->setFocusPolicy(Qt::NoFocus); // out of the Tab order
    {
        QFont f("Arial");
        f.setPointSize(6);
        f.setBold(true);
        BotonUsuario->setFont(f);
        QPalette p = BotonUsuario->palette();
        p.setColor(QPalette::ButtonText, QColor(153, 51, 51));
        BotonUsuario->setPalette(p);
    }
    BotonUsuario->setFixedSize(30, 21);
    auto* filaUsuario = new QHBoxLayout;
    filaUsuario->addWidget(CampoUsuario, 0);
    filaUsuario->addWidget(BotonUsuario, 0);
    filaUsuario->addWidget(NombreUsuario, 1);
    CampoUsuario->setFixedWidth(50);
    ContrasenaUsuario = campoClave(PanelUsuarios, "ContrasenaUsuario");
    fu->addRow(QString::fromUtf8("Número de usuario"), filaUsuario);
    fu->addRow(QString::fromUtf8("Contraseña"), ContrasenaUsuario);
    l->addWidget(PanelUsuarios);
    // The two password fields stand in one column, one above the other.
    {
        QList<QWidget*> titulos{fa->labelForField(ContrasenaAdministrador), fu->labelForField(filaUsuario),
                                fu->labelForField(ContrasenaUsuario)};
        int ancho = 0;
        for (QWidget* t : titulos)
            ancho = qMax(ancho, t->sizeHint().width());
        for (QWidget* t : titulos)
            t->setMinimumWidth(ancho);
    }

    auto* fechaHora = new QGroupBox("Fecha y hora de entrada", this);
    auto* ff = new QHBoxLayout(fechaHora);
    Fecha = new QLineEdit(fechaHora);
    Hora = new QLineEdit(fechaHora);
    for (QLineEdit* e : {Fecha, Hora})
        e->setReadOnly(true);
    ff->addWidget(Fecha);
    ff->addWidget(Hora);
    l->addWidget(fechaHora);

    PanelCambioClave = new QGroupBox("Cambio de clave de usuario", this);
    auto* vc = new QVBoxLayout(PanelCambioClave);
    auto* fc = new QFormLayout;
    auto* texto = new QLabel(QString::fromUtf8(
        "El usuario es nuevo o la  contraseña del usuario  ha caducado. La ley de protección de datos obliga a "
        "que sea el propio usuario el que asigne una nueva  contraseña. A partir de la próxima  entrada, la "
        "nueva  contraseña será la contraseña de entrada."), PanelCambioClave);
    texto->setWordWrap(true);
    NuevaContrasena = campoClave(PanelCambioClave, "NuevaContrasena");
    RepetirContrasena = campoClave(PanelCambioClave, "RepetirContrasena");
    texto->setMinimumHeight(texto->fontMetrics().lineSpacing() * 5);
    vc->addWidget(texto);
    fc->addRow(QString::fromUtf8("Nueva contraseña"), NuevaContrasena);
    fc->addRow(QString::fromUtf8("Repetir nueva contraseña"), RepetirContrasena);
    vc->addLayout(fc);
    PanelCambioClave->hide();
    l->addWidget(PanelCambioClave);
    l->addStretch();

    connect(CheckAdministrador, &QCheckBox::toggled, this, [this](bool v) {
        if (!logica_)
            return;
        if (v)
            logica_->MarcarAdministrador();
        else
            logica_->DesmarcarAdministrador();
        reflejar();
    });
    // A password is checked when it is left with a change: by Enter, or by
    // moving on (Tab, a click elsewhere). The notice of a wrong one takes the
    // focus away meanwhile: that is not a second leaving.
    auto alSalir = [this](QLineEdit* campo, std::function<void()> comprobar) {
        connect(campo, &QLineEdit::editingFinished, this, [this, campo, comprobar] {
            if (!logica_ || comprobando_ || (campo->text().isEmpty() && !campo->hasFocus()))
                return;
            comprobando_ = true;
            comprobar();
            comprobando_ = false;
        });
    };
    alSalir(ContrasenaAdministrador, [this] {
        logica_->SalirClaveAdministrador(ContrasenaAdministrador->text());
        ContrasenaAdministrador->clear();
        reflejar();
    });
    // The user number is taken when it is left with a change, by Enter or by
    // moving on (Tab, a click in the password).
    connect(CampoUsuario, &QLineEdit::editingFinished, this, [this] { tomarUsuario(); });
    CampoUsuario->installEventFilter(this);
    connect(BotonUsuario, &QToolButton::clicked, this, [this] { BuscarUsuario(); });
    alSalir(ContrasenaUsuario, [this] {
        logica_->SalirClaveUsuario(ContrasenaUsuario->text());
        if (!logica_->CambioClave())
            ContrasenaUsuario->clear();
        reflejar();
    });
    connect(NuevaContrasena, &QLineEdit::returnPressed, this, [this] { RepetirContrasena->setFocus(); });
    alSalir(RepetirContrasena, [this] {
        logica_->SalirRepetirContrasena(NuevaContrasena->text(), RepetirContrasena->text());
        if (!logica_->Cerrada()) {
            NuevaContrasena->clear();
            RepetirContrasena->clear();
        }
        reflejar();
    });
    setFixedWidth(420);
}

TVentanaUsuario::~TVentanaUsuario() = default;

void TVentanaUsuario::tomarUsuario() {
    if (!logica_ || CampoUsuario->text() == usuarioTomado_)
        return;
    usuarioTomado_ = CampoUsuario->text();
    bool ok = false;
    const int n = CampoUsuario->text().trimmed().toInt(&ok);
    logica_->SalirUsuario(ok && n > 0 ? n : 0);
    if (logica_->UsuarioElegido() == 0) {
        // Not a user: the number refused is emptied, and taken again when
        // left again.
        CampoUsuario->clear();
        usuarioTomado_.clear();
    }
    reflejar();
}

bool TVentanaUsuario::eventFilter(QObject* o, QEvent* e) {
    if (o == CampoUsuario && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12) {
        BuscarUsuario();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TVentanaUsuario::BuscarUsuario() {
    if (!logica_ || !PanelUsuarios->isEnabled())
        return;
    // The users as read from file 45002, without their passwords, in a table
    // of the window's own that the lookup lists by a lent number.
    QString error;
    std::shared_ptr<TClientDataSet> tabla(
        CrearFicheroMemoria("Usuarios", "I_COD*,S60_NOM,S20_NIF", &error).release());
    if (!tabla || !tabla->Open())
        return;
    for (const TUsuarioLocal& u : usuarios_) {
        tabla->Append();
        tabla->FieldByName("COD").SetValue(u.COD);
        tabla->FieldByName("NOM").SetValue(u.NOM);
        tabla->FieldByName("NIF").SetValue(u.NIF);
        tabla->Post();
    }
    int numero = 0;
    try {
        numero = AbrirFicheroClientDataSet(tabla, 1);
    } catch (const TErrorDatos&) {
    }
    if (numero == 0)
        return;
    TFormularioConsulta f(AccesoDatos());
    TLogicaConsulta& l = f.Logica;
    l.Fichero = numero;
    l.Campos = QString::fromUtf8("COD(50/Código),NOM(300/Usuario),NIF(100/N.I.F.)");
    l.CampoClavePrimera = "COD";
    const QString actual = CampoUsuario->text().trimmed();
    l.CodigoLeido = actual.isEmpty() ? QVariant() : QVariant(actual.toInt());
    try {
        f.Execute(this);
    } catch (const TErrorDatos& e) {
        CerrarFicheroClientDataSet(numero);
        platform::dialogos().aviso(QString::fromUtf8("No se puede consultar la lista de usuarios"),
                                   e.mensaje());
        return;
    }
    CerrarFicheroClientDataSet(numero);
    CampoUsuario->setFocus();
    if (!l.Aceptado() || !l.CodigoLeido.isValid() || l.CodigoLeido.toString() == actual)
        return;
    CampoUsuario->setText(l.CodigoLeido.toString());
    tomarUsuario();
}

void TVentanaUsuario::Preparar(const TPeticionAcceso& p, const TDatosUsuarios& datos, const QDate& hoy) {
    logica_ = std::make_unique<TLogicaUsuario>(datos, p, hoy);
    usuarios_ = datos.usuarios;
    usuarioTomado_.clear();
    logica_->Grabar = [this, datos](int usuario, const QString& clave, int cad, int cam) {
        if (!GrabarClaveUsuario(conexion_, usuario, clave, datos.ClaveGuardada(usuario), cad, cam))
            throw TErrorDatos(TErrorDatos::Tipo::Rechazo,
                              QString::fromUtf8("La contraseña del usuario ha cambiado en otro puesto"));
    };
    logica_->CifrarGuardada = [this, datos](int usuario, const QString& clave) {
        try {
            GrabarClaveUsuario(conexion_, usuario, clave, datos.ClaveGuardada(usuario));
        } catch (const TErrorDatos&) {
            // The clear password stays; it is hashed at a later sign-in.
        }
    };
    Fecha->setText(hoy.toString("dd/MM/yyyy"));
    Hora->setText(QTime::currentTime().toString("HH:mm"));
    PanelCambioClave->hide();
    PanelUsuarios->setVisible(!SoloAdministrador);
    if (SoloAdministrador)
        logica_->ActivarSoloAdministrador();
    else
        logica_->Activar();
    reflejar();
}

void TVentanaUsuario::reflejar() {
    TLogicaUsuario& g = *logica_;
    PanelAdministrador->setEnabled(g.AdministradorHabilitado());
    CheckAdministrador->setEnabled(g.CheckHabilitado());
    if (g.Administrador() != CheckAdministrador->isChecked()) {
        const QSignalBlocker b(CheckAdministrador);
        CheckAdministrador->setChecked(g.Administrador());
    }
    PanelUsuarios->setEnabled(g.CheckHabilitado() && !g.Administrador());
    if (g.UsuarioElegido() > 0) {
        CampoUsuario->setText(QString::number(g.UsuarioElegido()));
        usuarioTomado_ = CampoUsuario->text();
        NombreUsuario->setText(g.NombreUsuario());
    }
    PanelCambioClave->setVisible(g.CambioClave());
    switch (g.FocoActual()) {
    case TLogicaUsuario::Foco::ClaveAdministrador: ContrasenaAdministrador->setFocus(); break;
    case TLogicaUsuario::Foco::Usuario: CampoUsuario->setFocus(); break;
    case TLogicaUsuario::Foco::ClaveUsuario: ContrasenaUsuario->setFocus(); break;
    case TLogicaUsuario::Foco::NuevaContrasena: NuevaContrasena->setFocus(); break;
    case TLogicaUsuario::Foco::Ninguno: break;
    }
    adjustSize();
    if (g.Cerrada() && isVisible())
        QTimer::singleShot(0, this, [this] { done(logica_->Resultado() >= 0 ? Accepted : Rejected); });
}

int TVentanaUsuario::Ejecutar(const TPeticionAcceso& p) {
    Preparar(p, LeerDatosUsuarios(conexion_), QDate::currentDate());
    if (!logica_->Cerrada())
        exec();
    const int r = logica_->Resultado();
    return r;
}
