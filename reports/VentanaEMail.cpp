#include "reports/VentanaEMail.h"
#include "controls/DialogoModal.h"

#include "app/Aplicacion.h"
#include "platform/Dialogos.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QStringList ComprobarEnvio(const QString& mail, const QString& asunto, const TAplicacion* a) {
    QStringList avisos;
    if (mail.trimmed().isEmpty())
        avisos << "Debe indicar la dirección de Correo Electrónico";
    if (asunto.trimmed().isEmpty())
        avisos << "No se ha indicado el asunto del mensaje de correo electrónico";
    if (!a || a->ServidorSMTP.trimmed().isEmpty() || a->OrigenSMTP.trimmed().isEmpty())
        avisos << "No se han configurado correctamente los parámetros de envío de correos";
    return avisos;
}

TVentanaEMail_2015::TVentanaEMail_2015(QWidget* parent) : QDialog(parent) {
    setObjectName("VentanaEMail");
    setWindowTitle("Envío por correo electrónico");
    resize(661, 363);
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    Mail = new QLineEdit(this);
    Mail->setObjectName("Mail");
    Mail->setMaxLength(80);
    Asunto = new QLineEdit(this);
    Asunto->setObjectName("Asunto");
    Asunto->setMaxLength(100);
    Origen = new QLineEdit(this);
    Origen->setObjectName("Origen");
    Origen->setEnabled(false);
    f->addRow("E-mail destino", Mail);
    f->addRow("Asunto", Asunto);
    f->addRow("E-mail origen", Origen);
    v->addLayout(f);
    auto* panel = new QGroupBox("Mensaje", this);
    panel->setObjectName("PanelMensaje");
    auto* vp = new QVBoxLayout(panel);
    Mensaje = new QPlainTextEdit(panel);
    Mensaje->setObjectName("Mensaje");
    vp->addWidget(Mensaje);
    v->addWidget(panel, 1);
    auto* boton = new QPushButton("Enviar", this);
    boton->setObjectName("BotonEnviarSi");
    boton->setToolTip("Enviar email");
    v->addWidget(boton, 0, Qt::AlignRight);
    // Only a click sends: Enter is no default button's here.
    boton->setAutoDefault(false);
    boton->setDefault(false);
    connect(boton, &QPushButton::clicked, this, &TVentanaEMail_2015::Enviar);
}

void TVentanaEMail_2015::keyPressEvent(QKeyEvent* e) {
    // Enter anywhere but in the message (which takes it as a new line)
    // moves to the next field; it never sends.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TVentanaEMail_2015::Enviar() {
    Salida = true;
    const QStringList avisos = ComprobarEnvio(Mail->text(), Asunto->text(), ObtenerAplicacion());
    for (const QString& a : avisos)
        platform::dialogos().aviso(a, a.startsWith("No se han configurado")
                                          ? QString("Debe configurarlo en 'Procesos','Configurar puesto de trabajo'")
                                          : QString());
    if (!avisos.isEmpty()) {
        Salida = false;
        return;
    }
    accept();
}

bool TFormularioEMail_2015::Execute(QWidget* parent) {
    TDialogoModal<TVentanaEMail_2015> w(parent);
    const TAplicacion* a = ObtenerAplicacion();
    w->Origen->setText(a ? a->OrigenSMTP : QString());
    w->Asunto->setText(Asunto);
    w->Mail->setText(Mail.isEmpty() && a ? a->EMailEnvioDefecto : Mail);
    w->Mensaje->setPlainText(Mensaje);
    w.exec();
    if (!w) { // its parent window went meanwhile: nothing is sent
        Enviar = false;
        return false;
    }
    Mail = w->Mail->text();
    Asunto = w->Asunto->text();
    Mensaje = w->Mensaje->toPlainText();
    Enviar = w->Salida;
    return false;
}
