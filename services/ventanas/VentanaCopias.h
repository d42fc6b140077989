#pragma once
// The backup window "Realización de copia de seguridad" (TVentanaCopias) and
// the restore window "Recuperación de copia de seguridad" (TVentanaRestaurar),
// each shown modally by its dialog component. Everything they decide lives
// in TLogicaCopias and TLogicaRestaurar (services/ProcesoCopias.h).

#include "services/ProcesoCopias.h"

#include <QDialog>

class QLabel;
class QToolButton;
class TEntrada;

class TVentanaCopias : public QDialog {
    Q_OBJECT
public:
    TVentanaCopias(TAplicacion& a, TAccionesCopias acciones, QWidget* parent = nullptr);

    TEntrada* RutaFichero;
    QToolButton* Image2; // folder chooser
    QToolButton* Image3; // local copy
    QToolButton* Image4; // cloud copy
    QLabel* Image1;      // background picture: its click starts the cloud copy
    QString RutaCopias;  // the destination of the last copy, with its trailing "/"

    TLogicaCopias& Logica() { return logica_; }
    // The folder chooser; tests replace it. Empty = cancelled.
    std::function<QString()> ElegirCarpeta;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void RutaFicheroSalidaconCambio();
    void Image2Click();
    void Image3Click();
    void Image4Click();

    TLogicaCopias logica_;
};

class TFormularioCopias {
public:
    TFormularioCopias(TAplicacion& a, TAccionesCopias acciones) : a_(a), acciones_(std::move(acciones)) {}
    bool Execute(QWidget* parent = nullptr);

private:
    TAplicacion& a_;
    TAccionesCopias acciones_;
};

class TVentanaRestaurar : public QDialog {
    Q_OBJECT
public:
    TVentanaRestaurar(TAplicacion& a, TAccionesCopias acciones, QWidget* parent = nullptr);

    TEntrada* NombreFichero;
    QToolButton* Image2; // browse
    QToolButton* Image3; // restore

    TLogicaRestaurar& Logica() { return logica_; }
    // The file dialog; tests replace it. Empty = cancelled.
    std::function<QString()> ElegirFichero;

private:
    void NombreFicheroSalidaconCambio();
    void Image2Click();
    void Image3Click();

    TLogicaRestaurar logica_;
};

class TFormularioRestaurar {
public:
    TFormularioRestaurar(TAplicacion& a, TAccionesCopias acciones) : a_(a), acciones_(std::move(acciones)) {}
    bool Execute(QWidget* parent = nullptr);

private:
    TAplicacion& a_;
    TAccionesCopias acciones_;
};

// The password prompt of a protected archive ("La Base de Datos a recuperar
// está protegida con contraseña"); false when cancelled.
bool PedirClaveRecuperacion(QWidget* parent, QString* clave);
