#pragma once
// The mail prompt shown before a list is mailed: address, subject and body.
// ComprobarEnvio holds the checks of the send button (no screen needed).

#include <QDialog>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class TAplicacion;

// The notices the send button shows, in order (empty: the mail may go).
QStringList ComprobarEnvio(const QString& mail, const QString& asunto, const TAplicacion* a);

class TVentanaEMail_2015 : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaEMail_2015(QWidget* parent = nullptr);
    QLineEdit* Mail = nullptr;
    QLineEdit* Asunto = nullptr;
    QLineEdit* Origen = nullptr;
    QPlainTextEdit* Mensaje = nullptr;
    bool Salida = false;
    // The send button.
    void Enviar();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class TFormularioEMail_2015 {
public:
    QString Mail, Asunto, Mensaje;
    bool Enviar = false;
    // Shows the prompt modally; afterwards the texts hold what the user left
    // and Enviar tells whether the send button was accepted.
    bool Execute(QWidget* parent = nullptr);
};
