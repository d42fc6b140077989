/*
 * Runs the hosted sign-in: TServicioSaaSPrograma copies the request into a TFormularioSaaS, whose
 * Execute builds the window and an in-memory table of databases, and then copies the results back.
 * The rules of the sign-in live in the shared TAccesoSaaS object; the window hands it what was
 * typed and redraws itself from its fields. After each call that may change that object, the list
 * is filled again and Disponer is run, in that order.
 */
#include "main/VentanaSaaS.h"

#include "app/TablasMemoria.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "data/FicherosMemoria.h"
#include "platform/ClientDataSet.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TVentanaSaaS::TVentanaSaaS(TAccesoSaaS& acceso, int ficheroBD, QWidget* parent)
    : QDialog(parent), acceso_(acceso) {
    setObjectName("VentanaSaaS");
    setWindowTitle(QString::fromUtf8("Identificación de usuario"));
    Grupo1 = new QGroupBox(QStringLiteral("Datos de entrada"), this);
    Grupo1->setObjectName("Grupo1");
    auto etiqueta = [this](const QString& texto, int y) {
        auto* l = new QLabel(texto, Grupo1);
        l->setGeometry(10, y, 80, 20);
    };
    etiqueta(QStringLiteral("Usuario"), 20);
    CampoUsuario = new QLineEdit(Grupo1);
    CampoUsuario->setObjectName("CampoUsuario");
    CampoUsuario->setMaxLength(6);
    CampoUsuario->setGeometry(90, 20, 70, 20);
    auto* etiquetaClave = new QLabel(QString::fromUtf8("Contraseña"), Grupo1);
    etiquetaClave->setGeometry(170, 20, 75, 20);
    CampoPassword = new QLineEdit(Grupo1);
    CampoPassword->setObjectName("CampoPassword");
    CampoPassword->setEchoMode(QLineEdit::Password);
    CampoPassword->setMaxLength(acceso_.LongitudPassword());
    CampoPassword->setGeometry(245, 20, 70, 20);
    Guardar = new QCheckBox(QString::fromUtf8("Guardar contraseña"), Grupo1);
    Guardar->setObjectName("Guardar");
    Guardar->setGeometry(325, 20, 150, 20);
    CampoBD = new TEntradaConsulta(AccesoDatos(), Grupo1);
    CampoBD->setObjectName("CampoBD");
    CampoBD->Entrada->setObjectName("CampoBDCodigo");
    CampoBD->Entrada->SetTitulo(QStringLiteral("Base de Datos"));
    CampoBD->Entrada->SetTipo(TEntradaTipo::Texto);
    CampoBD->Entrada->SetMayusculas(true);
    CampoBD->Entrada->SetLongitudEdit(5);
    CampoBD->Entrada->SetTituloEsp(80);
    CampoBD->SetAnchuras(60, 250);
    CampoBD->move(10, 44);
    TLogicaEntradaConsulta& l = CampoBD->Logica();
    // The lookup reads the in-memory table through this number, and the field names below must
    // match the columns that Execute creates. Execute passes 0 when the table could not be opened.
    l.FicheroSalida = ficheroBD;
    l.CampoEntrada1 = QStringLiteral("COD");
    l.CampoSalida1 = QStringLiteral("NOM");
    l.CamposGrid = QString::fromUtf8("COD(75/Código),NOM(300/Empresa)");
    Grupo2 = new QWidget(this);
    Grupo2->setObjectName("Grupo2");
    BotonAcceso = new QPushButton(QStringLiteral("Acceder"), Grupo2);
    BotonAcceso->setObjectName("BotonAcceso");
    BotonAcceso->setGeometry(400, 6, 90, 26);
    BotonAcceso->setDefault(true);

    CampoUsuario->setText(acceso_.Usuario);
    CampoPassword->setText(acceso_.Password);
    Guardar->setChecked(acceso_.GuardarPs);
    // The starting pair counts as already checked, because Execute calls ComprobarUsuario itself
    // before the window is shown.
    usuario_ = acceso_.Usuario;
    password_ = acceso_.Password;
    // editingFinished also fires when a field is left unchanged, so the account is checked again
    // just when the user or the password differs from the last pair checked. The pair is stored
    // before the call, which keeps a repeated signal from asking twice.
    auto salida = [this] {
        if (CampoUsuario->text() == usuario_ && CampoPassword->text() == password_)
            return;
        usuario_ = CampoUsuario->text();
        password_ = CampoPassword->text();
        ComprobarUsuario();
    };
    connect(CampoUsuario, &QLineEdit::editingFinished, this, salida);
    connect(CampoPassword, &QLineEdit::editingFinished, this, salida);
    connect(BotonAcceso, &QPushButton::clicked, this, &TVentanaSaaS::ValidarAcceso);
    Disponer();
}

void TVentanaSaaS::Disponer() {
    // Visibility, value and heights all come from acceso_, so this has to follow any step that may
    // alter them.
    CampoBD->setVisible(acceso_.CampoBDVisible);
    CampoBD->Entrada->SetValor(acceso_.CampoBD);
    Grupo1->setGeometry(6, 6, 500, acceso_.AlturaGrupo);
    Grupo2->setGeometry(6, acceso_.ArribaBotones, 500, 40);
    setFixedSize(512, acceso_.AlturaVentana);
}

void TVentanaSaaS::ComprobarUsuario() {
    acceso_.ComprobarUsuario(CampoUsuario->text(), CampoPassword->text());
    // The constructor leaves this function empty and Execute sets it afterwards, hence the test
    // before each call.
    if (RellenarBasesDatos)
        RellenarBasesDatos();
    Disponer();
}

void TVentanaSaaS::ValidarAcceso() {
    // A pending exit of the field being typed in runs first.
    focusNextChild();
    // With the field hidden, the code that the sign-in already holds is kept instead of the
    // field's text.
    acceso_.CampoBD = acceso_.CampoBDVisible ? CampoBD->Entrada->Valor().toString().trimmed() : acceso_.CampoBD;
    if (!acceso_.ValidarAcceso(CampoUsuario->text(), CampoPassword->text(), Guardar->isChecked())) {
        // The list may have been asked for again.
        if (RellenarBasesDatos)
            RellenarBasesDatos();
        Disponer();
        // A refused sign-in leaves the window open, with the focus on the database field for
        // another try.
        CampoBD->Entrada->Foco();
        return;
    }
    accept();
}

void TVentanaSaaS::keyPressEvent(QKeyEvent* e) {
    // QDialog would turn Escape into reject(); accepting the event here ends its handling.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFormularioSaaS::Execute(QWidget* parent) {
    // Clears what an earlier run of the same object left, so a cancelled window cannot report an
    // old success.
    Datos.Valido = 0;
    Datos.CampoBDVisible = false;
    Datos.CampoBD.clear();
    // Shared ownership, because the filling function captures the table as well as this method
    // using it.
    std::shared_ptr<platform::TClientDataSet> tabla(CrearFicheroMemoria("BDSaaS", "S6_COD*,S50_NOM").release());
    const int numero = tabla && tabla->Open() ? AbrirFicheroClientDataSet(tabla, 1) : 0;
    bool mostrada = false;
    {
        // The inner block destroys the window, and with it the lookup that reads the table, before
        // the table's number is closed below.
        TVentanaSaaS v(Datos, numero, parent);
        v.RellenarBasesDatos = [this, tabla] {
            if (!tabla)
                return;
            // The table is emptied first, so asking again for the list does not duplicate its
            // rows. A failed Append ends the filling with the rows written so far.
            tabla->EmptyDataSet();
            for (const auto& [codigo, nombre] : Datos.BasesDatos) {
                if (!tabla->Append())
                    break;
                tabla->FieldByName("COD").SetValue(codigo);
                tabla->FieldByName("NOM").SetValue(nombre);
                tabla->Post();
            }
        };
        v.ComprobarUsuario();
        if (Datos.NoVentana) {
            // Without a window the stored credentials are validated directly. The method then
            // returns false even on success, so the result has to be read from Datos.Valido.
            v.ValidarAcceso();
        } else {
            mostrada = true;
            v.exec();
        }
    }
    CerrarFicheroClientDataSet(numero);
    return mostrada && Datos.Valido != 0;
}

TRespuestaSaaS TServicioSaaSPrograma::Ejecutar(const TPeticionSaaS& p) {
    // The service addresses and the SOAP settings are the installation's.
    RegistrarServiciosWeb(a_);
    TFormularioSaaS f(a_);
    f.Datos.Aplicacion = p.Aplicacion;
    f.Datos.Usuario = p.Usuario;
    f.Datos.Password = p.Password;
    f.Datos.BDatos = p.BDatos;
    f.Datos.GuardarPs = p.GuardarPs;
    f.Datos.NoVentana = p.NoVentana;
    // The return value is dropped because false also covers a successful sign-in without a window;
    // Valido carries the outcome. An unset Padre gives a window without parent.
    f.Execute(Padre ? Padre() : nullptr);
    TRespuestaSaaS r;
    const TAccesoSaaS& d = f.Datos;
    r.Valido = d.Valido;
    r.Usuario = d.Usuario;
    r.Password = d.Password;
    r.CodigoUsuario = d.CodigoUsuario;
    r.Nombre = d.Nombre;
    r.NIF = d.NIF;
    r.Direccion = d.Direccion;
    r.Postal = d.Postal;
    r.Poblacion = d.Poblacion;
    r.Provincia = d.Provincia;
    r.BDatos = d.BDatos;
    r.Servidor = d.Servidor;
    r.UserBD = d.UserBD;
    r.PasswordBD = d.PasswordBD;
    r.UsuarioPr = d.UsuarioPr;
    r.GuardarPs = d.GuardarPs;
    // The announced number of menus is held within the list's real size: 5 announced with 3
    // present copies 3, and a negative number copies none.
    const int n = qBound(0, d.NumeroMenus, int(d.Menus.size()));
    r.Menus.reserve(n);
    for (int i = 0; i < n; ++i)
        r.Menus.append(d.Menus[i]);
    return r;
}
