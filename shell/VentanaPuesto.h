#pragma once
// The window "Configuración del puesto de trabajo": printers, outgoing mail,
// the copy of sent mail, report options and logo, screen colours, cloud
// copies, program switches and the installation data of the open set. The values and their storage are
// TLogicaPuesto's; the window shows them and hands them back.

#include "shell/LogicaPuesto.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QWidget;

// The mail prompt of the test mail (address, subject, message; true when
// the user chose to send), filled by the program with the lists' prompt.
using TPreguntaCorreoPuesto = std::function<bool(QString& direccion, QString& asunto, QString& mensaje)>;
TPreguntaCorreoPuesto& PreguntaCorreoPuesto();

class TVentanaPuesto : public QDialog {
    Q_OBJECT
public:
    TVentanaPuesto(TAplicacion& a, const QStringList& impresoras, QWidget* parent = nullptr);

    // The values the controls hold now.
    TDatosPuesto Datos() const;
    // Saves (the bar's button, F1). False when nothing could be stored; the
    // reason has been shown.
    bool Grabar();
    // The test button: saves, then sends the test mail to `direccion`. True
    // when the mail was sent.
    bool PruebaCorreo(const QString& direccion);
    // The test button's steps: saves, asks through the mail prompt with the
    // subject "Mensaje de prueba" and sends what the user confirmed.
    void BotonPrueba();

    QComboBox* ServidorCorreo;
    QLineEdit *DireccionCorreo, *PasswordCorreo, *ServidorSMTP, *UsuarioSMTP;
    QCheckBox *EncriptacionSSL, *Autentificada;
    QSpinBox* PuertoSMTP;
    QCheckBox* CopiaCorreo;
    QLineEdit *CopiaEmail, *CopiaAsunto;
    QGroupBox* PanelDatosInstalacion;
    QLineEdit *Empresa, *Direccion, *Postal, *Poblacion, *Provincia, *NIF, *Contrasena;
    QCheckBox *OpenOffice, *Uploader;
    QComboBox *ImpGrafica, *ImpListados;
    QCheckBox *Menu, *NoActualizar, *FijarFavoritos;
    QCheckBox *Fecha, *Hora, *Logotipo, *VerUsuario, *Sombreado, *EfectoPijama, *PDFReader;
    QDoubleSpinBox* Margen;
    // The report logo: a click chooses a picture (copied on save); its
    // context menu "Borrar gráfico" deletes the logo at once.
    QToolButton* ImagenLogo;
    QAction* BorrarGrafico;
    // Screen colours: the swatches open the colour dialog.
    QCheckBox* Color;
    QToolButton *BotonColorEntrada, *BotonColorGridActivo, *BotonColorGridNoActivo;
    // Cloud copies.
    QCheckBox* DesactivarCopias;
    QComboBox* TipoCopias;
    // The display name of the digital certificate (its window is opened by
    // the button beside it).
    QLabel* NomCertificado;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostrar(const TDatosPuesto& d);
    void servidorCambiado();
    void margenCambiado();
    void graficaCambiada();
    void contrasenaCambiada();
    // True when the set's password is unchanged or its previous one has been
    // given; else the field is back at the previous one.
    bool claveConfirmada();
    void elegirColor(QToolButton* boton, qint32* color);
    void pintarColor(QToolButton* boton, qint32 color);
    void elegirLogo();
    void borrarLogo();
    void mostrarLogo(const QString& ruta);

    TLogicaPuesto logica_;
    QStringList impresoras_;
    TDatosPuesto cargados_;
    QString claveAnterior_;
    bool preguntandoClave_ = false;
    qint32 colorEntrada_ = 0, colorGridActivo_ = 0, colorGridNoActivo_ = 0;
    QString logoElegido_;
    QList<QWidget*> propios_; // the own-server fields and their labels
};

// Shows the window modally; true when it was closed after a save.
class TFormularioPuesto {
public:
    explicit TFormularioPuesto(TAplicacion& a) : a_(a) {}
    bool Execute(QWidget* parent = nullptr);

private:
    TAplicacion& a_;
};
