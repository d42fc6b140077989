#pragma once
// The windows "Selección de Empresa" (which database set to open) and
// "Contraseña" (the password of a set or of a protected operation). Their
// decisions are TLogicaBD's and AccederContrasena's.

#include "shell/LogicaBD.h"

#include <QDialog>
#include <QElapsedTimer>

#include <memory>

class QLineEdit;
class QRadioButton;
class QTableWidget;

class TVentanaBD : public QDialog {
    Q_OBJECT
public:
    TVentanaBD(const QList<TBaseDatosPrograma>& bases, QWidget* parent = nullptr);
    TLogicaBD& Logica() { return *logica_; }
    QTableWidget* TablaBD() const { return tabla_; }
    QRadioButton* Activas;
    QRadioButton* NoActivas;
    QRadioButton* ActivasNoActivas;
    // The code of the row chosen (empty while none is).
    QString Elegida() const;
    // A typed character of the incremental search.
    void Teclear(QChar c);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void llenar();

    std::unique_ptr<TLogicaBD> logica_;
    QTableWidget* tabla_;
    QString abierta_; // the set open when the window was made
    QElapsedTimer reloj_;
};

// Execute shows the window modally; BDLeida is the code chosen, empty when
// the window was closed without choosing.
class TFormularioBD {
public:
    QList<TBaseDatosPrograma> Bases;
    QString BDLeida;
    bool Execute(QWidget* parent = nullptr);
};

class TVentanaContrasena : public QDialog {
    Q_OBJECT
public:
    TVentanaContrasena(int tipo, QString esperada, const QString& textoEtiqueta, QWidget* parent = nullptr);
    QLineEdit* CampoContrasena;
    // "Acceder".
    void Acceder();
    bool Valido = false;
    QString Tecleada;

private:
    int tipo_;
    QString esperada_;
};

class TFormularioContrasena {
public:
    QString Contrasena; // in: the expected password; out for kind 3: the typed one
    int Tipo = 0;
    bool Valido = false;
    QString TextoEtiqueta;
    bool Execute(QWidget* parent = nullptr);
};
