#include "companies/VentanaRegistroEmpresas.h"

#include "companies/VentanasComunes.h"

#include "app/Aplicacion.h"
#include "bar/BarraQt.h"
#include "bar/FormasDatosQt.h"
#include "bar/ListaBotonesBarra.h"
#include "common/BusquedasReferencia.h"
#include "common/Identificadores.h"
#include "common/RegistroFamilia.h"
#include "controls/EntradaQt.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>

QString DireccionCompuesta(const QString& tipo, const QString& via, const QString& numero,
                           const QString& escalera, const QString& piso, const QString& puerta) {
    QString d = (tipo.trimmed() + " " + via.trimmed() + ", " + numero.trimmed()).trimmed();
    for (const QString& p : {escalera, piso, puerta})
        if (!p.trimmed().isEmpty())
            d += " " + p.trimmed();
    return d;
}

TVentanaEmpresa::TVentanaEmpresa(QWidget* parent) : QDialog(parent) {
    setObjectName("VentanaEmpresa");
    setWindowTitle("Empresas");
    resize(840, 592);
    Barra1 = new TBarra(1, this);
    Cuaderno = new QTabWidget(this);
    Cuaderno->setObjectName("Cuaderno");
    Cuaderno->setGeometry(4, 140, 832, 448);
    auto* relacion = new QWidget;
    auto* datos = new QWidget;
    Cuaderno->addTab(relacion, QString::fromUtf8("Relación"));
    Cuaderno->addTab(datos, "Datos Generales");
    Tabla1 = new QTableView(relacion);
    Tabla1->setObjectName("Tabla1");
    Tabla1->setGeometry(4, 4, 818, 410);
    Tabla1->verticalHeader()->hide();

    struct TDef {
        const char *nombre, *field, *titulo;
        TEntradaTipo tipo;
        int longitud;
        bool mayusculas;
        int pagina, x, y, esp;
    };
    const TDef campos[] = {
        {"NIFEmpresa", "NIF", "N.I.F.", TEntradaTipo::NIF, 10, true, -1, 8, 50, 60},
        {"Nombre", "NOM", "Nombre o Razón Social", TEntradaTipo::Texto, 60, true, -1, 8, 78, 150},
        {"NombreComercial", "NOMCOM", "Nombre Comercial", TEntradaTipo::Texto, 40, true, -1, 8, 106, 150},
        {"FechaAlta", "FECALT", "Fecha de alta", TEntradaTipo::Fecha, 8, false, -1, 560, 50, 100},
        {"FechaBaja", "FECBAJ", "Fecha de baja", TEntradaTipo::Fecha, 8, false, -1, 560, 78, 100},
        {"TipoVIA", "TIPVIA", "Tipo de Vía", TEntradaTipo::Texto, 2, true, 1, 8, 8, 90},
        {"DomicilioVia", "DOMVIA", "Domicilio", TEntradaTipo::Texto, 30, true, 1, 160, 8, 70},
        {"NumeroVia", "NUMVIA", "Número", TEntradaTipo::Texto, 4, true, 1, 520, 8, 60},
        {"EscaleraVia", "ESCVIA", "Escalera", TEntradaTipo::Texto, 2, true, 1, 8, 36, 90},
        {"PisoVia", "PISVIA", "Piso", TEntradaTipo::Texto, 2, true, 1, 160, 36, 70},
        {"PuertaVia", "PUEVIA", "Puerta", TEntradaTipo::Texto, 2, true, 1, 300, 36, 60},
        {"Direccion", "DIR", "Dirección", TEntradaTipo::Texto, 40, true, 1, 0, 0, 50},
        {"Postal", "POS", "C.Postal", TEntradaTipo::Entero, 5, false, 1, 8, 64, 90},
        {"Poblacion", "POB", "Población", TEntradaTipo::Texto, 30, true, 1, 160, 64, 70},
        {"Provincia", "PRO", "Provincia", TEntradaTipo::Texto, 30, true, 1, 480, 64, 70},
        {"Telefono", "TEL", "Teléfonos", TEntradaTipo::Texto, 40, false, 1, 8, 100, 90},
        {"Fax", "FAX", "Fax", TEntradaTipo::Texto, 14, false, 1, 480, 100, 70},
        {"EMail", "MAIL", "Correo Electrónico", TEntradaTipo::Texto, 60, false, 1, 8, 128, 90},
        {"PaginaWeb", "WEB", "Página Web", TEntradaTipo::Texto, 60, false, 1, 8, 156, 90},
        {"NombrePersonaContacto", "CONNOM", "Persona de contacto", TEntradaTipo::Texto, 40, false, 1, 8, 192, 130},
        {"TelefonoPersonaContacto", "CONTEL", "Teléfono", TEntradaTipo::Texto, 40, false, 1, 8, 220, 130},
        {"MailPersonaContacto", "CONMAI", "Correo", TEntradaTipo::Texto, 60, false, 1, 8, 248, 130},
        {"NIFRepresentante", "REPNIF", "N.I.F. representante", TEntradaTipo::NIF, 14, true, 1, 8, 284, 130},
        {"NombreRepresentante", "REPNOM", "Representante", TEntradaTipo::Texto, 40, false, 1, 8, 312, 130},
        {"NombreActividad", "NOMACT", "Actividad", TEntradaTipo::Texto, 60, false, 1, 8, 348, 130},
    };
    QWidget* paginas[] = {relacion, datos};
    for (const TDef& d : campos) {
        auto* e = new TEntrada(d.pagina < 0 ? static_cast<QWidget*>(this) : paginas[d.pagina]);
        e->setObjectName(QLatin1String(d.nombre));
        e->Logica().Barra = 1;
        e->Logica().Field = QLatin1String(d.field);
        e->SetTitulo(QString::fromUtf8(d.titulo));
        e->SetTipo(d.tipo);
        e->SetLongitudEdit(d.longitud);
        e->SetMayusculas(d.mayusculas);
        e->SetTituloEsp(d.esp);
        e->move(d.x, d.y);
    }
    Campo("Nombre")->Logica().Obligatorio = true;
    Campo("Postal")->Logica().Ceros = true;
    Campo("Direccion")->hide();

    TLogicaBarra& b = Barra1->Logica();
    b.Fichero = kFicheroEmpresasFamilia;
    b.Botones = ListaBotonesBarra({"1*", "2*", "0*", "3*"}, {QStringLiteral("Diskette*Grabar Registro"),
                                                            QStringLiteral("Borrado*Borrar Registro"),
                                                            QStringLiteral("Nuevo*Nuevo Registro")});
    b.ColumnasGrid = {"NIF", "NOM", "NOMCOM"};
    b.TitulosGrid = {QStringLiteral("N.I.F."), QString::fromUtf8("Nombre o Razón Social"),
                     QStringLiteral("Nombre Comercial")};
    b.TieneGrid = true;
    Barra1->SetGrid(Tabla1);
    Barra1->VincularCampos();
    b.SetCampoClave(1, &Campo("NIFEmpresa")->Logica());
    b.CampoFoco = &Campo("Nombre")->Logica();
    b.OnNuevo = [this] { Cuaderno->setCurrentIndex(0); };
    b.OnDespuesdeGrabar = [this] { Cuaderno->setCurrentIndex(0); };
    Barra1->Construir();

    for (const char* parte : {"TipoVIA", "DomicilioVia", "NumeroVia", "EscaleraVia", "PisoVia", "PuertaVia"})
        Campo(parte)->Logica().OnSalidaconCambio = [this](QObject*) { SalidadeDireccion(); };
    Campo("Nombre")->Logica().OnSalidaconCambio = [this](QObject*) { NombreSalidaconCambio(); };
    Campo("Postal")->Logica().OnSalidaconCambio = [this](QObject*) { PostalSalidaconCambio(); };
    // The last field of the header leads to the company's data.
    Campo("FechaBaja")->Logica().OnExit = [this](QObject*) {
        Cuaderno->setCurrentIndex(1);
        Campo("TipoVIA")->Foco();
    };
}

TVentanaEmpresa::~TVentanaEmpresa() = default;

TEntrada* TVentanaEmpresa::Campo(const QString& nombre) const { return findChild<TEntrada*>(nombre); }

void TVentanaEmpresa::SalidadeDireccion() {
    auto t = [this](const char* n) { return Campo(n)->Valor().toString(); };
    Campo("Direccion")->SetValor(DireccionCompuesta(t("TipoVIA"), t("DomicilioVia"), t("NumeroVia"),
                                                    t("EscaleraVia"), t("PisoVia"), t("PuertaVia")));
}

void TVentanaEmpresa::NombreSalidaconCambio() {
    TEntrada* nombre = Campo("Nombre");
    if (EsPersonaFisica(Campo("NIFEmpresa")->Valor().toString()) && !nombre->Valor().toString().contains(',')) {
        platform::dialogos().aviso("Formato de nombre incorrecto",
                                   "En las personas físicas el formato es <Apellidos, Nombre>");
        nombre->SetValor(QString());
        nombre->Foco();
    }
}

void TVentanaEmpresa::PostalSalidaconCambio() {
    try {
        int municipio = 0;
        QString poblacion;
        const int postal = Campo("Postal")->Valor().toInt();
        PoblacionCodigoPostal(postal, municipio, poblacion);
        Campo("Poblacion")->SetValor(poblacion);
        Campo("Provincia")->SetValor(NombreProvincia(postal));
    } catch (const TErrorDatos&) {
    }
}

void TVentanaEmpresa::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (primerPaso_)
        return;
    primerPaso_ = true;
    MostrarVentana(this);
    AnchosColumnas(Tabla1, {126, 334, 337});
}

void TVentanaEmpresa::closeEvent(QCloseEvent* e) {
    if (!CerrarVentana(this))
        e->ignore();
}

bool TFormularioEmpresa::Execute(QWidget* parent) {
    TVentanaEmpresa v(parent);
    return EjecutarDialogo(v);
}
