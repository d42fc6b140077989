/*
 * Holds the three start-up dialogs: choice of a database, local user sign-in and password of a
 * database set. The choices and checks are plain functions that need no window, and the dialogs
 * pass them what was typed or selected. Each dialog runs modally and returns its result after
 * closing: an empty code, -1 or false stands for cancelled or refused.
 */
#include "main/VentanasApertura.h"

#include "opening/ClavesUsuario.h"
#include "platform/Dialogos.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Cancel is wired here, but accepting is left to each dialog, since some must check the input
// before they close.
QDialogButtonBox* botones(QDialog* d) {
    auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    b->button(QDialogButtonBox::Ok)->setText("Aceptar");
    b->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}

} // namespace

// ---- Database-selection window ---------------------------------------------

QStringList LineasSeleccionBD(const QList<TBaseDatosPrograma>& bases) {
    // One line per database in the list's own order, so that a row number of the window is also
    // the index into bases.
    QStringList out;
    for (const TBaseDatosPrograma& b : bases)
        out << b.DAT + "  " + b.EMP;
    return out;
}

QString CodigoSeleccionBD(const QList<TBaseDatosPrograma>& bases, int fila) {
    // QListWidget reports row -1 when nothing is selected, which gives an empty code here.
    return fila >= 0 && fila < bases.size() ? bases[fila].DAT : QString();
}

TVentanaBD::TVentanaBD(const QList<TBaseDatosPrograma>& bases, QWidget* parent)
    : QDialog(parent), bases_(bases) {
    setObjectName("VentanaBD");
    setWindowTitle("Bases de datos");
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel("Seleccione la base de datos", this));
    lista_ = new QListWidget(this);
    lista_->setObjectName("ListaBD");
    lista_->addItems(LineasSeleccionBD(bases_));
    if (!bases_.isEmpty())
        lista_->setCurrentRow(0);
    l->addWidget(lista_);
    QDialogButtonBox* b = botones(this);
    l->addWidget(b);
    // The button does nothing while no code is selected, so the window stays open.
    connect(b, &QDialogButtonBox::accepted, this, [this] {
        if (!Elegida().isEmpty())
            accept();
    });
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    resize(420, 300);
}

QString TVentanaBD::Elegida() const { return CodigoSeleccionBD(bases_, lista_->currentRow()); }

bool TFormularioBD::Execute(QWidget* parent) {
    TVentanaBD v(Bases, parent);
    // Emptied before the window runs, so that after a cancel the code of an earlier run is not
    // left behind.
    BDLeida.clear();
    if (v.exec() != QDialog::Accepted)
        return false;
    BDLeida = v.Elegida();
    return !BDLeida.isEmpty();
}

// ---- Local sign-in window --------------------------------------------------

int ComprobarAcceso(const TDatosAcceso& datos, int usuario, const QString& clave) {
    // User 0 is the administrator, accepted when a name or key is on record and the typed key
    // matches. As 0 is a successful result, callers must test for a negative number and not for
    // zero.
    if (usuario == 0) {
        const bool hay = !datos.ADMINI.isEmpty() || !datos.CLAADM.isEmpty();
        return hay && ComprobarClaveUsuario(clave, datos.CLAADM) ? 0 : -1;
    }
    // The first entry with the number decides; an unknown number falls through to -1.
    for (const TDatosAcceso::Usuario& u : datos.usuarios)
        if (u.COD == usuario)
            return ComprobarClaveUsuario(clave, u.CLA) ? u.COD : -1;
    return -1;
}

int NumeroUsuarioTecleado(const QString& texto) {
    const QString t = texto.trimmed();
    // Nine digits at most keeps toInt() within range, since 999999999 fits in 32 bits. " 12 "
    // gives 12, while "+5", "1a" and an empty text give -1.
    if (t.isEmpty() || t.size() > 9)
        return -1;
    for (const QChar c : t)
        if (c < '0' || c > '9')
            return -1;
    return t.toInt();
}

TVentanaUsuario::TVentanaUsuario(QString conexionComun, QWidget* parent)
    : QDialog(parent), conexion_(std::move(conexionComun)) {
    setObjectName("VentanaUsuario");
    setWindowTitle("Acceso de usuarios");
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    usuario_ = new QLineEdit(this);
    usuario_->setObjectName("Usuario");
    clave_ = new QLineEdit(this);
    clave_->setObjectName("Clave");
    clave_->setEchoMode(QLineEdit::Password);
    f->addRow(QString::fromUtf8("Usuario (0 = administrador)"), usuario_);
    f->addRow("Clave de acceso", clave_);
    l->addLayout(f);
    QDialogButtonBox* b = botones(this);
    l->addWidget(b);
    connect(b, &QDialogButtonBox::accepted, this, [this] {
        // Validar counts the try before the test, so a third failure closes the window as rejected
        // while the first two leave it open.
        resultado_ = Validar();
        if (resultado_ >= 0 || intentos_ >= 3)
            done(resultado_ >= 0 ? QDialog::Accepted : QDialog::Rejected);
    });
}

int TVentanaUsuario::Validar() {
    ++intentos_;
    const int u = ComprobarAcceso(datos_, NumeroUsuarioTecleado(usuario_->text()), clave_->text());
    // The typed key is wiped after every try, right or wrong.
    clave_->clear();
    if (u < 0 && intentos_ < 3)
        platform::dialogos().aviso("La clave de acceso no es correcta", QString());
    return u;
}

int TVentanaUsuario::Ejecutar(const TPeticionAcceso& p) {
    // The access data are read anew for each sign-in, and the counter and result are reset so that
    // the same window can be used again. Cancelling at any point leaves -1.
    datos_ = LeerDatosAcceso(conexion_);
    intentos_ = 0;
    resultado_ = -1;
    usuario_->setText(p.UsuarioEntrada >= 0 ? QString::number(p.UsuarioEntrada) : QString());
    (p.UsuarioEntrada >= 0 ? clave_ : usuario_)->setFocus();
    exec();
    // The user list and keys are held just while the window runs.
    datos_ = TDatosAcceso{};
    return resultado_;
}

// ---- Password of a database set --------------------------------------------

bool ContrasenaCorrecta(const QString& contrasena, const QString& tecleada) {
    const QByteArray a = contrasena.toUtf8();
    const QByteArray b = tecleada.toUtf8();
    const qsizetype n = qMax(a.size(), b.size());
    // A difference in length counts from the start. Without it, the zeros that pad the shorter
    // text below would equal real zero bytes at the end of the longer one. "ab" against "abc"
    // starts at 1 and is refused.
    unsigned diferencia = a.size() == b.size() ? 0u : 1u;
    // Differences are gathered over the full longer length instead of stopping at the first one,
    // so the work done does not depend on where the texts differ.
    for (qsizetype i = 0; i < n; ++i)
        diferencia |= unsigned(uchar(i < a.size() ? a[i] : 0) ^ uchar(i < b.size() ? b[i] : 0));
    return diferencia == 0;
}

bool TFormularioContrasena::Execute(QWidget* parent) {
    QDialog d(parent);
    d.setObjectName("VentanaContrasena");
    d.setWindowTitle(QString::fromUtf8("Contraseña"));
    auto* l = new QVBoxLayout(&d);
    l->addWidget(new QLabel(QString::fromUtf8("Contraseña de la base de datos"), &d));
    auto* e = new QLineEdit(&d);
    e->setEchoMode(QLineEdit::Password);
    l->addWidget(e);
    QDialogButtonBox* b = botones(&d);
    l->addWidget(b);
    QObject::connect(b, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    // There is a single try: a cancel or a wrong password both give false, and the comparison is
    // skipped on cancel.
    Valido = d.exec() == QDialog::Accepted && ContrasenaCorrecta(Contrasena, e->text());
    return Valido;
}
