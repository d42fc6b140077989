#include "companies/VentanaRegistroEmpresas.h"

#include "companies/ConsultasEmpresa.h"
#include "companies/VentanasComunes.h"

#include "app/Aplicacion.h"
#include "bar/BarraQt.h"
#include "bar/FormasDatosQt.h"
#include "bar/ListaBotonesBarra.h"
#include "common/BusquedasReferencia.h"
#include "common/Identificadores.h"
#include "common/RegistroFamilia.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/IbanQt.h"
#include "data/Acceso.h"
#include "app/TablasMemoria.h"
#include "data/ErrorDatos.h"
#include "data/FicherosMemoria.h"
#include "platform/ClientDataSet.h"
#include "platform/Dialogos.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QGroupBox>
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
    // Taller than the register alone: the sibling panels sit below the
    // company's data.
    resize(840, 720);
    Barra1 = new TBarra(1, this);
    Cuaderno = new QTabWidget(this);
    Cuaderno->setObjectName("Cuaderno");
    Cuaderno->setGeometry(4, 140, 832, 576);
    auto* relacion = new QWidget;
    auto* datos = new QWidget;
    Cuaderno->addTab(relacion, QString::fromUtf8("Relación"));
    Cuaderno->addTab(datos, "Datos Generales");
    Tabla1 = TablaDatos(relacion, QRect(4, 4, 818, 538));

    // The company's data in its group boxes.
    auto grupo = [datos](const char* titulo, int x, int y, int w, int h) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), datos);
        g->setGeometry(x, y, w, h);
        return g;
    };
    QGroupBox* direccion = grupo("Dirección", 6, 4, 808, 92);
    QGroupBox* otros = grupo("Otros datos", 6, 100, 808, 142);
    QGroupBox* contacto = grupo("Persona de contacto", 6, 246, 400, 92);
    QGroupBox* representante = grupo("Representante", 412, 246, 402, 68);
    QGroupBox* actividad = grupo("Actividad principal", 6, 342, 808, 70);

    struct TDef {
        const char *nombre, *field, *titulo;
        TEntradaTipo tipo;
        int longitud;
        bool mayusculas;
        QWidget* padre;
        int x, y, esp, ancho;
    };
    const TDef campos[] = {
        {"NIFEmpresa", "NIF", "N.I.F.", TEntradaTipo::NIF, 10, true, this, 8, 50, 150, 100},
        {"Nombre", "NOM", "Nombre o Razón Social", TEntradaTipo::Texto, 60, true, this, 8, 78, 150, 380},
        {"NombreComercial", "NOMCOM", "Nombre Comercial", TEntradaTipo::Texto, 40, true, this, 8, 106, 150, 300},
        {"FechaAlta", "FECALT", "Fecha de alta", TEntradaTipo::Fecha, 8, false, this, 600, 50, 100, 90},
        {"FechaBaja", "FECBAJ", "Fecha de baja", TEntradaTipo::Fecha, 8, false, this, 600, 78, 100, 90},
        {"DomicilioVia", "DOMVIA", "Domicilio", TEntradaTipo::Texto, 30, true, direccion, 320, 20, 70, 240},
        {"NumeroVia", "NUMVIA", "Número", TEntradaTipo::Texto, 4, true, direccion, 640, 20, 60, 50},
        {"EscaleraVia", "ESCVIA", "Escalera", TEntradaTipo::Texto, 2, true, direccion, 8, 44, 90, 40},
        {"PisoVia", "PISVIA", "Piso", TEntradaTipo::Texto, 2, true, direccion, 160, 44, 40, 40},
        {"PuertaVia", "PUEVIA", "Puerta", TEntradaTipo::Texto, 2, true, direccion, 260, 44, 50, 40},
        {"Direccion", "DIR", "Dirección", TEntradaTipo::Texto, 40, true, direccion, 0, 0, 50, 100},
        {"Postal", "POS", "C.Postal", TEntradaTipo::Entero, 5, false, direccion, 8, 68, 90, 60},
        {"Poblacion", "POB", "Población", TEntradaTipo::Texto, 30, true, direccion, 180, 68, 70, 220},
        {"Provincia", "PRO", "Provincia", TEntradaTipo::Texto, 30, true, direccion, 490, 68, 70, 220},
        {"Telefono", "TEL", "Teléfonos", TEntradaTipo::Texto, 40, false, otros, 8, 20, 160, 220},
        {"Fax", "FAX", "Fax", TEntradaTipo::Texto, 14, false, otros, 410, 20, 40, 120},
        {"Entrada4", "FECCON", "Fecha constitución", TEntradaTipo::Fecha, 8, false, otros, 590, 20, 120, 90},
        {"EMail", "MAIL", "Correo Electrónico", TEntradaTipo::Texto, 60, false, otros, 8, 44, 160, 300},
        {"Letras", "LET", " Letras etiq.", TEntradaTipo::Texto, 4, true, otros, 590, 44, 120, 50},
        {"PaginaWeb", "WEB", "Página Web", TEntradaTipo::Texto, 60, false, otros, 8, 68, 160, 300},
        {"NombrePersonaContacto", "CONNOM", "Nombre", TEntradaTipo::Texto, 40, false, contacto, 8, 20, 70, 300},
        {"TelefonoPersonaContacto", "CONTEL", "Teléfono", TEntradaTipo::Texto, 40, false, contacto, 8, 44, 70, 300},
        {"MailPersonaContacto", "CONMAI", "Correo", TEntradaTipo::Texto, 60, false, contacto, 8, 68, 70, 300},
        {"NIFRepresentante", "REPNIF", "N.I.F.", TEntradaTipo::NIF, 14, true, representante, 8, 20, 60, 110},
        {"NombreRepresentante", "REPNOM", "Nombre", TEntradaTipo::Texto, 40, false, representante, 8, 44, 60, 300},
        {"NombreActividad", "NOMACT", "Actividad", TEntradaTipo::Texto, 60, false, actividad, 8, 44, 100, 420},
        // The account as stored: the bank-account field shows and checks it.
        {"CuentaGrabada", "CCC", "IBAN", TEntradaTipo::Texto, 34, false, otros, 0, 0, 50, 100},
    };
    for (const TDef& d : campos) {
        auto* e = new TEntrada(d.padre);
        e->setObjectName(QLatin1String(d.nombre));
        e->Logica().Barra = 1;
        e->Logica().Field = QLatin1String(d.field);
        e->SetTitulo(QString::fromUtf8(d.titulo));
        e->SetTipo(d.tipo);
        e->SetLongitudEdit(d.longitud);
        e->SetMayusculas(d.mayusculas);
        e->SetTituloEsp(d.esp);
        e->SetEdicionWidth(d.ancho);
        e->move(d.x, d.y);
    }
    // Code fields over the reference tables: the component carries the
    // name, its code entry the name followed by "Codigo".
    auto consulta = [&](QWidget* padre, const char* nombre, const char* field, const char* titulo, TEntradaTipo tipo,
                        int longitud, int x, int y, int esp, int ancho, int salida) {
        auto* c = new TEntradaConsulta(AccesoDatos(), padre);
        c->setObjectName(QLatin1String(nombre));
        c->Entrada->setObjectName(QLatin1String(nombre) + QLatin1String("Codigo"));
        TEntrada* e = c->Entrada;
        e->Logica().Barra = 1;
        e->Logica().Field = QLatin1String(field);
        e->SetTitulo(QString::fromUtf8(titulo));
        e->SetTipo(tipo);
        e->SetLongitudEdit(longitud);
        e->SetMayusculas(true);
        e->SetTituloEsp(esp);
        c->SetAnchuras(ancho, salida);
        c->move(x, y);
        return c;
    };
    auto opciones = [&](QWidget* padre, const char* nombre, const char* field, const char* titulo,
                        const QStringList& items, int x, int y, int esp, int ancho) {
        auto* e = new TEntrada(padre);
        e->setObjectName(QLatin1String(nombre));
        e->Logica().Barra = 1;
        e->Logica().Field = QLatin1String(field);
        e->SetTitulo(QString::fromUtf8(titulo));
        e->SetTipo(TEntradaTipo::Entero);
        e->SetTipoEntrada(TTipoEntrada::TeOpciones);
        e->Logica().Items = items;
        e->SetItems(items);
        e->SetComboWidth(ancho);
        e->SetTituloEsp(esp);
        e->move(x, y);
        return e;
    };
    TipoVIA = consulta(direccion, "TipoVIA", "TIPVIA", "Tipo de Vía", TEntradaTipo::Texto, 2, 8, 20, 90, 40, 130);
    CodigoAdministracion = consulta(otros, "CodigoAdministracion", "CODADM", "Código de Administración",
                                    TEntradaTipo::Entero, 5, 8, 92, 160, 60, 240);
    CodigoAdministracion->Entrada->Logica().Ceros = true;
    opciones(otros, "TipoEmpresa", "TIPEMP", "Tipo de Empresa",
             {QStringLiteral("Sociedad Limitada"), QString::fromUtf8("Sociedad Anónima"),
              QStringLiteral("Sociedad Cooperativa"), QStringLiteral("Comunidad de Bienes"),
              QString::fromUtf8("Persona Física"), QStringLiteral("Sociedad Civil"),
              QStringLiteral("Comunidad de Propietarios"), QString::fromUtf8("Persona Jurídica"),
              QStringLiteral("U.T.E."), QString::fromUtf8("Sin personalidad Jurídica"),
              QString::fromUtf8("Administración Pública")},
             470, 68, 110, 200);
    CCC = new TIban(otros);
    CCC->setObjectName(QStringLiteral("CCC"));
    CCC->Logica().Barra = 1;
    CCC->Logica().SetTitulo(QStringLiteral("Datos bancarios (IBAN / CCC)"));
    CCC->Logica().TituloEsp = 160;
    CCC->SetLongitudEdit(34);
    CCC->SetEdicionWidth(260);
    CCC->SetSalidaWidth(200);
    CCC->move(8, 116);
    TEntrada* tipoActividad = opciones(actividad, "TipoActividad", "TIPACT", "Tipo de Actividad",
                                       {QStringLiteral("Empresarial"), QStringLiteral("Profesional"),
                                        QStringLiteral("Artista"), QString::fromUtf8("Agrícola")},
                                       8, 20, 100, 140);
    EpigrafeActividad = consulta(actividad, "EpigrafeActividad", "EPIACT", "Epígrafe", TEntradaTipo::Texto, 6, 270,
                                 20, 60, 60, 1);
    EpigrafeActividad->Entrada->Logica().SetCaracteres(QStringLiteral("0123456789."));
    CNAEActividad = consulta(actividad, "CNAEActividad", "CNAE", "C.N.A.E.", TEntradaTipo::Texto, 4, 440, 20, 60, 50, 1);
    CNAE93 = consulta(actividad, "CNAE93", "CNAE93", "C.N.A.E. 93", TEntradaTipo::Texto, 4, 610, 20, 80, 50, 1);
    for (TEntradaConsulta* c : {CNAEActividad, CNAE93})
        c->Entrada->Logica().SetCaracteres(QStringLiteral("0123456789"));
    consultas_ = std::make_unique<TConsultasEmpresa>(
        AccesoDatos(), TConsultasEmpresa::TCampos{TipoVIA->Logica(), CodigoAdministracion->Logica(),
                                                  EpigrafeActividad->Logica(), tipoActividad->Logica(),
                                                  Campo("NombreActividad")->Logica()});
    // The two activity codes of table 918: CNAE (type 4) and CNAE 93 (type 5).
    for (auto [c, tipo] : {std::pair{CNAEActividad, 4}, std::pair{CNAE93, 5}}) {
        TLogicaEntradaConsulta& l = c->Logica();
        l.FicheroSalida = kFicheroEpigrafes;
        l.CampoEntrada1 = QStringLiteral("TIPACT");
        l.CampoEntrada2 = QStringLiteral("EPI");
        l.EntradaSegundaValor = QString::number(tipo);
        l.CampoSalida1 = QStringLiteral("NOM");
        l.CamposGrid = QString::fromUtf8("EPI(65/Epígrafe),NOM(400/Descripción)");
        l.OnAntesdeLeer = [this, &l](QObject*) { l.NoExiste = !consultas_->HayFilas(l); };
    }
    CNAEActividad->Logica().Codigo().OnSalidaconCambio = [this](QObject*) { CNAEActividadSalidaconCambio(); };

    ConstruirPaneles(datos);

    Campo("Nombre")->Logica().Obligatorio = true;
    Campo("Postal")->Logica().Ceros = true;
    Campo("Direccion")->hide();
    Campo("CuentaGrabada")->hide();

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
    b.OnNuevo = [this] {
        Cuaderno->setCurrentIndex(0);
        RestablecerCodigosEnlace();
    };
    b.OnAntesdeGrabar = [this](bool&) {
        Campo("CuentaGrabada")->SetValor(CCC->Logica().Valor());
        // No set is stored without a company code.
        for (TPanelHermano& h : Hermanos)
            if (h.Codigo && h.Codigo->Entrada->Valor().toInt() == 0)
                h.BD->SetValor(QString());
    };
    // The row as it is stored: the siblings get it once the save is done.
    b.OnOtrosProcesos = [this] {
        grabado_ = TDatosRegistro{};
        for (TEntrada* e : findChildren<TEntrada*>())
            if (!e->objectName().isEmpty())
                grabado_.Valores.insert(e->objectName(), e->Valor());
        for (TEntradaConsulta* c : findChildren<TEntradaConsulta*>())
            grabado_.Valores.insert(c->objectName(), c->Entrada->Valor());
        grabado_.Valores.insert("CCC", CCC->Logica().Valor());
        grabado_.Modificados = modificados_;
    };
    b.OnDespuesdeLeer = [this] {
        TLogicaBarra& barra = Barra1->Logica();
        const bool leyendo = barra.EstaLeyendoFlag;
        barra.EstaLeyendoFlag = true; // a stored account is shown as it is
        CCC->Logica().SetValor(Campo("CuentaGrabada")->Valor());
        barra.EstaLeyendoFlag = leyendo;
        consultas_->RegistroMostrado();
        modificados_.clear();
        // A program with one set has it filled in; a set given is connected.
        for (TPanelHermano& h : Hermanos) {
            if (!h.Codigo || !h.Instalado)
                continue;
            if (h.BD->Valor().toString().trimmed().isEmpty() && h.Bases.size() == 1)
                h.BD->SetValor(h.Bases.first());
            if (!h.BD->Valor().toString().trimmed().isEmpty())
                BDSalidaconCambio(h);
        }
    };
    b.OnDespuesdeGrabar = [this] {
        Barra1OtrosProcesos();
        Cuaderno->setCurrentIndex(0);
        RestablecerCodigosEnlace();
    };
    b.OnDespuesdeBorrar = [this] {
        Cuaderno->setCurrentIndex(0);
        RestablecerCodigosEnlace();
    };
    Barra1->Construir();

    for (const char* parte : {"TipoVIA", "DomicilioVia", "NumeroVia", "EscaleraVia", "PisoVia", "PuertaVia"})
        Campo(parte)->Logica().OnSalidaconCambio = [this](QObject*) { SalidadeDireccion(); };
    Campo("Nombre")->Logica().OnSalidaconCambio = [this](QObject*) { NombreSalidaconCambio(); };
    Campo("Postal")->Logica().OnSalidaconCambio = [this](QObject*) { PostalSalidaconCambio(); };
    // Every exit with a changed value notes its control, once; an address
    // part notes the composed address too. The NIF, the links and what the
    // window fills itself are not noted.
    static const QSet<QString> sinAnotar{"NIFEmpresa", "Direccion", "CuentaGrabada", "BDNOM", "BDEST", "BDCON",
                                         "BDREC", "BDIMP", "CodigoNOM", "CodigoEST", "CodigoREC", "CodigoIMP"};
    auto anotar = [this](TLogicaCampo& l, const QString& nombre) {
        auto previo = l.OnSalidaconCambio;
        l.OnSalidaconCambio = [this, nombre, previo](QObject* o) {
            AnotarModificado(nombre);
            if (nombre.endsWith("Via") || nombre == "TipoVIA")
                AnotarModificado("Direccion");
            if (previo)
                previo(o);
        };
    };
    for (TEntrada* e : findChildren<TEntrada*>()) {
        if (e->Logica().Barra != 1 || e->objectName().isEmpty() || e->objectName().endsWith("Codigo") ||
            sinAnotar.contains(e->objectName()))
            continue;
        anotar(e->Logica(), e->objectName());
    }
    for (TEntradaConsulta* c : findChildren<TEntradaConsulta*>())
        if (!sinAnotar.contains(c->objectName()))
            anotar(c->Entrada->Logica(), c->objectName());
    anotar(CCC->Logica(), "CCC");
    // The last field of the header leads to the company's data.
    Campo("FechaBaja")->Logica().OnExit = [this](QObject*) {
        Cuaderno->setCurrentIndex(1);
        Campo("TipoVIA")->Foco();
    };
}

TVentanaEmpresa::~TVentanaEmpresa() {
    // The company lists go with the window; the connections stay open.
    for (TPanelHermano& h : Hermanos)
        if (h.NumeroLista)
            CerrarFicheroClientDataSet(h.NumeroLista);
}

TEntrada* TVentanaEmpresa::Campo(const QString& nombre) const {
    if (auto* c = findChild<TEntradaConsulta*>(nombre))
        return c->Entrada;
    return findChild<TEntrada*>(nombre);
}

void TVentanaEmpresa::CNAEActividadSalidaconCambio() {
    const QString cnae = CNAEActividad->Entrada->Valor().toString().trimmed();
    if (cnae.isEmpty())
        return;
    try {
        if (!AccesoDatos().BuscarClave(kFicheroEpigrafes, {4, cnae}))
            return;
        QVariant nombre;
        if (AccesoDatos().LeerCampo(kFicheroEpigrafes, "NOM", nombre))
            Campo("NombreActividad")->SetValor(nombre.toString().trimmed());
    } catch (const TErrorDatos&) {
    }
}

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
    LocalizarProgramasEnlazados();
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

// --- The sibling programs ------------------------------------------------------------------

namespace {
// The five places of the panels on "Datos Generales" (top, left).
constexpr QPoint kHuecos[] = {{6, 418}, {278, 418}, {550, 418}, {6, 480}, {278, 480}};
constexpr int kIzquierdaCodigo = 8, kIzquierdaCodigoConBD = 97;
} // namespace

void TVentanaEmpresa::ConstruirPaneles(QWidget* pagina) {
    for (const TProgramaHermano& p : ProgramasHermanos()) {
        TPanelHermano h;
        h.Programa = &p;
        const QString x = QLatin1String(p.Sufijo);
        h.Panel = new QGroupBox(QString::fromUtf8(p.Titulo), pagina);
        h.Panel->setObjectName("Panel" + x);
        h.Panel->resize(266, 58);
        h.Panel->hide();
        h.BD = new TEntrada(h.Panel);
        h.BD->setObjectName("BD" + x);
        h.BD->Logica().Barra = 1;
        h.BD->Logica().Field = "BD" + x;
        h.BD->SetTitulo("Base de datos");
        h.BD->SetTipo(TEntradaTipo::Texto);
        h.BD->SetLongitudEdit(6);
        h.BD->SetMayusculas(true);
        h.BD->SetTituloEsp(0);
        h.BD->SetEdicionWidth(70);
        h.BD->setToolTip("Base de datos");
        h.BD->move(8, 24);
        h.BD->setVisible(p.Numero == 8);
        if (p.FicheroEmpresas && p.Numero != 8) {
            h.Codigo = new TEntradaConsulta(AccesoDatos(), h.Panel);
            h.Codigo->setObjectName("Codigo" + x);
            h.Codigo->Entrada->setObjectName("Codigo" + x + "Codigo");
            TEntrada* e = h.Codigo->Entrada;
            e->Logica().Barra = 1;
            e->Logica().Field = "COD" + x;
            e->SetTitulo(QString::fromUtf8("Código Empresa"));
            e->SetTipo(TEntradaTipo::Entero);
            e->SetLongitudEdit(5);
            e->SetTituloEsp(0);
            e->setToolTip(QString::fromUtf8("Código Empresa"));
            h.Codigo->SetAnchuras(50, 172);
            h.Codigo->move(kIzquierdaCodigo, 24);
            // The company list of the program, kept in memory.
            QString error;
            h.Lista = std::shared_ptr<platform::TClientDataSet>(
                CrearFicheroMemoria("InformesFP" + x, "I_COD*,S50_NOM,S14_NIF", &error).release());
            if (h.Lista && h.Lista->Open())
                h.NumeroLista = AbrirFicheroClientDataSet(h.Lista, 1);
            TLogicaEntradaConsulta& l = h.Codigo->Logica();
            l.FicheroSalida = h.NumeroLista;
            l.CampoEntrada1 = "COD";
            l.CampoSalida1 = "NOM";
            l.CamposGrid = QString::fromUtf8("COD(50/Código),NOM(300/Empresa),NIF(100/N.I.F.)");
            // A code the program does not hold yet is created there on saving.
            l.NoExiste = true;
            h.Mas = new QToolButton(h.Panel);
            h.Mas->setObjectName(p.Numero == 13 ? QStringLiteral("MasDUV") : "Mas" + x);
            h.Mas->setText("+");
            h.Mas->setToolTip("Crear Nueva Empresa");
            h.Mas->hide();
        }
        Hermanos.push_back(std::move(h));
    }
    for (TPanelHermano& h : Hermanos) {
        const QString x = QLatin1String(h.Programa->Sufijo);
        h.BD->Logica().OnSalidaconCambio = [this, x](QObject*) {
            if (TPanelHermano* p = Hermano(x))
                BDSalidaconCambio(*p);
        };
        if (!h.Codigo)
            continue;
        h.Codigo->Entrada->Logica().OnSalidaconCambio = [this, x](QObject*) {
            if (TPanelHermano* p = Hermano(x))
                CodigoSalidaconCambio(*p);
        };
        connect(h.Mas, &QToolButton::clicked, this, [this, x] {
            if (TPanelHermano* p = Hermano(x))
                MasClick(*p);
        });
    }
}

TVentanaEmpresa::TPanelHermano* TVentanaEmpresa::Hermano(const QString& sufijo) {
    for (TPanelHermano& h : Hermanos)
        if (sufijo == QLatin1String(h.Programa->Sufijo))
            return &h;
    return nullptr;
}

void TVentanaEmpresa::LocalizarProgramasEnlazados() {
    TAplicacion* a = ObtenerAplicacion();
    int hueco = 0;
    for (TPanelHermano& h : Hermanos) {
        h.Instalado = a && HermanoInstalado(*a, *h.Programa);
        h.Bases = h.Instalado ? BasesHermano(*a, *h.Programa) : QStringList();
        h.Panel->setVisible(h.Instalado);
        if (!h.Instalado)
            continue;
        h.Panel->move(kHuecos[hueco].x(), kHuecos[hueco].y());
        ++hueco;
        if (!h.Codigo) {
            h.BD->setVisible(h.Bases.size() != 1);
            continue;
        }
        if (h.Bases.size() == 1) {
            h.BD->hide();
            h.BD->SetValor(h.Bases.first());
            BDSalidaconCambio(h);
        } else {
            h.BD->show();
            h.Codigo->move(kIzquierdaCodigoConBD, 24);
            h.Codigo->SetAnchuras(50, 81);
        }
    }
    RestablecerCodigosEnlace();
}

void TVentanaEmpresa::RestablecerCodigosEnlace() {
    for (TPanelHermano& h : Hermanos) {
        if (!h.Codigo)
            continue;
        h.Mas->hide();
        h.Codigo->SetAnchuras(50, h.Bases.size() == 1 ? 172 : 81);
        if (h.Codigo->Entrada->Valor().toInt() == 0)
            h.Codigo->Salida->clear();
        // A program's only set is there for the next row too.
        if (h.Bases.size() == 1 && h.BD->Valor().toString().trimmed().isEmpty())
            h.BD->SetValor(h.Bases.first());
    }
}

void TVentanaEmpresa::BDSalidaconCambio(TPanelHermano& h) {
    TAplicacion* a = ObtenerAplicacion();
    const QString bd = h.BD->Valor().toString().trimmed();
    if (!a || !h.Codigo)
        return;
    if (!bd.isEmpty() && !h.Bases.contains(bd)) {
        platform::dialogos().aviso("Base de datos inexistente", QString::fromUtf8(h.Programa->Titulo));
        h.BD->SetValor(QString());
        h.BD->Foco();
        return;
    }
    if (!ConectarHermano(*a, *h.Programa, bd))
        return; // the list stays as it was; nothing is pushed there
    try {
        const QList<TEmpresaHermano> empresas = EmpresasHermano(*h.Programa);
        h.Lista->EmptyDataSet();
        for (const TEmpresaHermano& e : empresas) {
            h.Lista->Append();
            h.Lista->FieldByName("COD").SetValue(e.Codigo);
            h.Lista->FieldByName("NOM").SetValue(e.Nombre);
            h.Lista->FieldByName("NIF").SetValue(e.Nif);
            h.Lista->Post();
        }
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(QString::fromUtf8("No se pueden leer las empresas de ") +
                                       QString::fromUtf8(h.Programa->Titulo),
                                   QString::fromUtf8(e.what()));
        a->ExisteAplicacion[h.Programa->Numero] = false;
        return;
    }
    const bool uno = h.Bases.size() == 1;
    const bool sinCodigo = h.Codigo->Entrada->Valor().toInt() == 0;
    h.Mas->setVisible(sinCodigo);
    const int salida = sinCodigo ? (uno ? 147 : 56) : (uno ? 172 : 81);
    h.Codigo->SetAnchuras(50, salida);
    const QRect r = h.Codigo->geometry();
    h.Mas->setGeometry(r.right() + 2, r.top(), 22, r.height());
    // The code read with the row shows its company's name.
    if (!sinCodigo)
        h.Codigo->Logica().Codigo().SetValor(h.Codigo->Entrada->Valor());
}

void TVentanaEmpresa::CodigoSalidaconCambio(TPanelHermano& h) {
    TAplicacion* a = ObtenerAplicacion();
    TEntrada* codigo = h.Codigo->Entrada;
    if (h.BD->Valor().toString().trimmed().isEmpty() || !a || !a->ExisteAplicacion[h.Programa->Numero]) {
        codigo->SetValor(0);
        return;
    }
    const int cod = codigo->Valor().toInt();
    h.Mas->setVisible(cod == 0);
    if (cod == 0)
        return;
    try {
        const QString nif = Campo("NIFEmpresa")->Valor().toString().trimmed();
        for (const TEmpresaHermano& e : EmpresasHermano(*h.Programa))
            if (e.Codigo == cod) {
                if (e.Nif.compare(nif, Qt::CaseInsensitive) != 0) {
                    platform::dialogos().aviso(
                        QString::fromUtf8(
                            "No se puede asignar el código de empresa porque no pertenece al mismo N.I.F."),
                        {});
                    codigo->SetValor(0);
                    codigo->Foco();
                }
                return;
            }
        h.Codigo->Salida->setText("Crear Nueva Empresa");
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso("No se puede comprobar la empresa", QString::fromUtf8(e.what()));
        codigo->SetValor(0);
    }
}

void TVentanaEmpresa::MasClick(TPanelHermano& h) {
    try {
        h.Codigo->Entrada->SetValor(SiguienteEmpresaHermano(*h.Programa));
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso("No se puede dar un nuevo código", QString::fromUtf8(e.what()));
        return;
    }
    h.Codigo->Salida->setText("Crear Nueva Empresa");
    h.Mas->hide();
    Barra1->Logica().MarcarModificacion();
}

void TVentanaEmpresa::Barra1OtrosProcesos() {
    TAplicacion* a = ObtenerAplicacion();
    if (!a)
        return;
    const QList<TFalloEnvio> fallos = EnviarAHermanos(*a, grabado_);
    for (const TFalloEnvio& f : fallos)
        platform::dialogos().aviso("No se han podido pasar los datos de la empresa a " + f.Programa,
                                   f.Texto);
}

void TVentanaEmpresa::AnotarModificado(const QString& nombre) { modificados_.insert(nombre); }

bool TVentanaEmpresa::CampoModificado(const QString& nombre) const { return modificados_.contains(nombre); }
