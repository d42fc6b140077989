/*
 * Asks for the folder of the Excel output and stores it in the CONFIG key and in the running
 * application object. Execute runs the window modally, Aceptar passes the typed path to
 * GuardarRutaOffice, and only a successful save sets Salida, which Execute's result depends on. A
 * refused path leaves the window open for another try.
 */
#include "reports/VentanaRutaOffice.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "controls/DialogoModal.h"
#include "controls/PanelesQt.h"
#include "controls/RutaQt.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool GuardarRutaOffice(const QString& ruta) {
    TAplicacion* a = ObtenerAplicacion();
    const QString limpia = ruta.trimmed();
    // Tested left to right, so the key is written only once the application object exists and the
    // trimmed path is an existing folder.
    if (!a || limpia.isEmpty() || !QFileInfo(limpia).isDir() ||
        !SustituirClavesConfiguracion("CONFIG", {"RUTAOFFICE"}, {"RUTAOFFICE"}, {limpia})) {
        platform::dialogos().aviso("No se puede acceder a la ruta indicada", QString());
        return false;
    }
    // Set after the key is stored, so a failed save leaves the path in memory as it was.
    a->RutaOffice = limpia;
    return true;
}

TVentanaRutaOffice::TVentanaRutaOffice(QWidget* parent) : QDialog(parent) {
    setObjectName("VentanaRutaOffice");
    setWindowTitle(QString::fromUtf8("Ruta grabación fichero Excel"));
    resize(563, 133);
    auto* v = new QVBoxLayout(this);
    auto* panel = new QGroupBox("Ruta", this);
    auto* h = new QHBoxLayout(panel);
    Ruta = new TRuta(panel);
    Ruta->setObjectName("Ruta");
    TLogicaRuta& l = Ruta->Logica();
    l.Tipo = TTipoRuta::ruCarpeta;
    l.SetTitulo(QString());
    l.TituloEsp = 0;
    Ruta->SetLongitudEdit(250);
    Ruta->SetWidthEntrada(440);
    // Without an application object the field starts empty. Aceptar turns the native separators
    // back, so on Windows C:\Excel is stored as C:/Excel.
    if (const TAplicacion* a = ObtenerAplicacion())
        l.SetValor(QDir::toNativeSeparators(a->RutaOffice));
    h->addWidget(Ruta);
    auto* ok = new QPushButton("Aceptar", panel);
    ok->setObjectName("BotonOK");
    ok->setDefault(true);
    h->addWidget(ok);
    v->addWidget(panel);
    connect(ok, &QPushButton::clicked, this, &TVentanaRutaOffice::Aceptar);
    connect(Ruta->Edicion, &QLineEdit::returnPressed, this, &TVentanaRutaOffice::Aceptar);
    Ruta->Edicion->setFocus();
}

void TVentanaRutaOffice::Aceptar() {
    if (!GuardarRutaOffice(QDir::fromNativeSeparators(Ruta->Edicion->text())))
        return;
    Salida = true;
    accept();
}

bool TFormularioRutaOffice::Execute(QWidget* parent) {
    TDialogoModal<TVentanaRutaOffice> v(parent ? parent : QApplication::activeWindow());
    v.exec();
    return v && v->Salida;
}
