#pragma once
// The small windows of the start-up: the database-selection window
// (TFormularioBD), the local sign-in window (TVentanaUsuario) and the prompt
// for a database set's password (TFormularioContrasena). Each keeps its
// decision in a plain function that the tests call without a screen; the
// widgets only show and forward.

#include "opening/AccesoUsuarios.h"
#include "opening/BasesDatos.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class QListWidget;

// ---- Database-selection window ---------------------------------------------

// The lines of the list: "<code>  <holder>", in the order of the sets.
QStringList LineasSeleccionBD(const QList<TBaseDatosPrograma>& bases);
// The code of line `fila`; empty when no line is chosen.
QString CodigoSeleccionBD(const QList<TBaseDatosPrograma>& bases, int fila);

class TVentanaBD : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaBD(const QList<TBaseDatosPrograma>& bases, QWidget* parent = nullptr);
    QListWidget* Lista() const { return lista_; }
    // The code of the line chosen (empty while none is).
    QString Elegida() const;

private:
    QList<TBaseDatosPrograma> bases_;
    QListWidget* lista_;
};

// Execute shows the window modally; BDLeida is the code chosen, empty when
// the window was cancelled.
class TFormularioBD {
public:
    QList<TBaseDatosPrograma> Bases;
    QString BDLeida;
    bool Execute(QWidget* parent = nullptr);
};

// ---- Local sign-in window --------------------------------------------------

// The user number a sign-in gives: `usuario` 0 is the administrator. -1 when
// the user does not exist or the password does not match (compared with
// ComprobarClaveUsuario, in constant time).
int ComprobarAcceso(const TDatosAcceso& datos, int usuario, const QString& clave);

// The user number typed in the window: whole digits; -1 otherwise.
int NumeroUsuarioTecleado(const QString& texto);

// Asks for the user number and password, with up to three attempts; the
// data of the common set are read once by the caller.
class TVentanaUsuario : public QDialog, public TVentanaAccesoUsuario {
    Q_OBJECT
public:
    explicit TVentanaUsuario(QString conexionComun, QWidget* parent = nullptr);
    int Ejecutar(const TPeticionAcceso& peticion) override;

    // The widgets' handler: checks the entry, returns the user or -1.
    int Validar();
    QLineEdit* Usuario() const { return usuario_; }
    QLineEdit* Clave() const { return clave_; }

private:
    QString conexion_;
    TDatosAcceso datos_;
    QLineEdit* usuario_;
    QLineEdit* clave_;
    int intentos_ = 0;
    int resultado_ = -1;
};

// ---- Password of a database set --------------------------------------------

// Whether `tecleada` is the set's password (`contrasena`, already decoded);
// the comparison takes the same time wherever the texts differ.
bool ContrasenaCorrecta(const QString& contrasena, const QString& tecleada);

class TFormularioContrasena {
public:
    QString Contrasena; // in: the set's password
    int Tipo = 0;       // 0 = the password of a database set
    bool Valido = false;
    bool Execute(QWidget* parent = nullptr);
};
