#pragma once
// The window "Seleccion de certificado": the digital certificate that the
// workstation and its user work with. The system's certificate store of
// the original platform has no counterpart here (the window says so): the
// certificate is a PKCS#12 file with its password, read with OpenSSL, whose
// holder and expiry are shown; a wrong password is refused and nothing is
// stored. The choice goes to the CONFIG keys "<prefix>TIPOCERTIFICADO",
// "NOMCERTIFICADO", "FILECERTIFICADO" and "PASSWORDCERTIFICADO" (the
// password protected for this user as the mail password is) and into the
// running application object.

#include "platform/CertificadoPkcs12.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;
class TAplicacion;

// The stored choice and its save, without a screen.
struct TDatosCertificado {
    int tipo = 0; // 0 none, 1 installed in the system's store, 2 file
    QString fichero;
    QString clave; // secret: never logged or shown
};

class TLogicaCertificado {
public:
    explicit TLogicaCertificado(TAplicacion& a) : a_(a) {}
    // "<product>_" and, with a local user signed in, the user's number and "_".
    QString Prefijo() const;
    TDatosCertificado Cargar() const;
    // Reads the file with the password and, when it is a certificate,
    // stores the choice; *nombre gets the display name (the file path).
    // Type 1 (or a type 2 without a file or a password) clears the stored
    // choice. False with *error (Spanish) when the certificate cannot be
    // read or the key file cannot be written: nothing is stored then.
    bool Grabar(const TDatosCertificado& d, QString* nombre, QString* error,
                platform::DatosCertificado* leido = nullptr);

private:
    TAplicacion& a_;
};

class TVentanaCertificado : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaCertificado(TAplicacion& a, QWidget* parent = nullptr);

    QComboBox* TipoCertificado;
    QWidget* PanelInstalados;
    QLabel* AvisoAlmacen;
    QComboBox* Seleccion;
    QWidget* PanelExportados;
    QLineEdit* FicheroCertificado;
    QToolButton* BotonBuscarCertificado;
    QLineEdit* PasswordCertificado;
    QLabel* EtiTitular;
    QLabel* EtiEmitido;
    QLabel* EtiHasta;
    QToolButton* BotonGrabar;

    // Saves (the bar's button, F1) and closes; false (window open) when the
    // choice was refused, its reason shown.
    bool Grabar();
    // Reads the file with the password typed and shows its holder, issuer
    // and expiry (red when expired); the reason when it cannot be read.
    void Comprobar();
    // The display name of the stored choice (empty: none).
    const QString& NomCertificado() const { return nombre_; }

    // Replaces the open dialog of the browse button (tests).
    static std::function<QString()> ElegirFichero;

private:
    void tipoCambiado();
    TLogicaCertificado logica_;
    QString nombre_;
};
