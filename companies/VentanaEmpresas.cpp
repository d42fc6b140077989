/*
 * Builds and runs the companies window: key fields above a three-page notebook, tied to a bar that
 * reads, saves and deletes the rows. The constructor makes the fields, hands them to the bar and
 * hangs the handlers on it; the methods below are mostly those handlers. The obligation boxes, the
 * IBAN field and the memo are stored through hidden fields, filled just before a save and read
 * back after each record is shown. Two members carry state from one handler to a later one:
 * codigoGrabado_ holds the code being saved or deleted, and datosPreguntados_ the stored data the
 * user agreed to delete.
 */
#include "companies/VentanaEmpresas.h"

#include "companies/ConsultasEmpresa.h"
#include "companies/DatosEmpresa.h"
#include "companies/EmpresaActiva.h"
#include "companies/EmpresaActual.h"
#include "companies/ObligacionesEmpresa.h"
#include "companies/VentanasComunes.h"

#include "bar/BarraQt.h"
#include "bar/FormasDatos.h"
#include "bar/FormasDatosQt.h"
#include "bar/ListaBotonesBarra.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/IbanQt.h"
#include "controls/MemoriaQt.h"
#include "controls/PanelesQt.h"
#include "controls/VentanaConsulta.h"

#include "app/Aplicacion.h"
#include "app/Mensajes.h"
#include "common/BusquedasReferencia.h"
#include "common/Identificadores.h"
#include "common/RegistroFamilia.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/ErrorDatos.h"
#include "data/TablaFicheros.h"
#include "platform/Dialogos.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTabBar>
#include <QToolButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// Height in pixels of both the tab pictures and the strip that holds them. The notebook gives up
// the same amount, so the two must go on using this one constant to meet without a gap.
constexpr int kAltoPestana = 24;

// The picture of a page's tab: the active one light with its caption in
// bold, the others grey.
QPixmap PinturaPestana(const QString& texto, bool activa) {
    // The same font measures and draws the text. Bold is set before measuring because the bold
    // caption is wider, so the active and the grey picture of one page can differ in width.
    QFont f(QStringLiteral("Arial"), 9);
    f.setBold(activa);
    // The 28 extra pixels leave about 14 on each side, since the caption is drawn centred.
    const int ancho = QFontMetrics(f).horizontalAdvance(texto) + 28;
    QPixmap p(ancho, kAltoPestana);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(120, 120, 120));
    g.setBrush(activa ? QColor(255, 255, 255) : QColor(214, 214, 214));
    // The rectangle starts 6 pixels above the picture, so its upper rounded corners are cut off
    // and the tab seems to hang from the page. Its lower edge falls at -6 + 24 + 5 = 23, just
    // inside the 24 pixels. The half pixel in x keeps the one-pixel side lines sharp under
    // antialiasing.
    g.drawRoundedRect(QRectF(0.5, -6, ancho - 1, kAltoPestana + 5), 5, 5);
    g.setFont(f);
    g.setPen(activa ? QColor(0, 0, 0) : QColor(70, 70, 70));
    g.drawText(QRect(0, 0, ancho, kAltoPestana - 2), Qt::AlignCenter, texto);
    return p;
}

// What the constructor's helpers need to make one field, written in braces at each call, so the
// order of the members matters. The pointers are read during the call: names and fields as
// Latin-1, titles as UTF-8 because they carry accents. A length of 0 leaves the entry's own length
// alone.
struct TDefinicion {
    const char* nombre;
    const char* field;
    const char* titulo;
    TEntradaTipo tipo;
    int longitud;
    bool mayusculas;
};

} // namespace

// Finds a field by name at any depth, so pages and group boxes make no difference and names must
// be unique in the window. Lookups are tried first, because there the component holds the plain
// name: "TipodeVia" gives the entry inside the lookup, itself named "TipodeViaCodigo". An unknown
// name gives null, which many callers use without a check, so renaming a field means changing its
// callers too.
TEntrada* TFIMP01::Campo(const QString& nombre) const {
    if (auto* c = findChild<TEntradaConsulta*>(nombre))
        return c->Entrada;
    return findChild<TEntrada*>(nombre);
}

// Defined here, where the include gives TConsultasEmpresa in full, as the unique pointer in
// Consultas needs in order to destroy it.
TFIMP01::~TFIMP01() = default;

// The order counts: the fields are created first, then the lookups that keep references to their
// logic, then the bar is given its settings and handlers, and Construir comes after those. A new
// field belongs before VincularCampos.
TFIMP01::TFIMP01(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FIMP01"));
    setWindowTitle(QStringLiteral("Empresas"));
    resize(sizeHint()); // before the bar, which takes the window's width
    CargarEpigrafesRemotos();
    Barra1 = new TBarra(1, this);

    // Common to plain fields and to the code entry inside a lookup. The number 1 is the one Barra1
    // was created with, and Field is the column name by which the general register code later
    // finds the control.
    auto configurar = [](TEntrada* e, const TDefinicion& d, int esp) {
        e->Logica().Barra = 1;
        e->Logica().Field = QLatin1String(d.field);
        e->SetTitulo(QString::fromUtf8(d.titulo));
        e->SetTipo(d.tipo);
        if (d.longitud > 0)
            e->SetLongitudEdit(d.longitud);
        e->SetMayusculas(d.mayusculas);
        e->SetTituloEsp(esp);
    };
    // With a width of 0 the entry keeps its own edit width. The position is relative to the
    // parent, so fields in a group box count from the corner of the box.
    auto nuevo = [&](QWidget* padre, const TDefinicion& d, int x, int y, int esp, int ancho = 0) {
        auto* e = new TEntrada(padre);
        e->setObjectName(QLatin1String(d.nombre));
        configurar(e, d, esp);
        if (ancho > 0)
            e->SetEdicionWidth(ancho);
        e->move(x, y);
        return e;
    };
    // A code field with lookup: the component carries the name, its code
    // entry the name followed by "Codigo"; a description width of 1 hides it.
    auto consulta = [&](QWidget* padre, const TDefinicion& d, int x, int y, int esp, int ancho, int salida) {
        auto* c = new TEntradaConsulta(AccesoDatos(), padre);
        c->setObjectName(QLatin1String(d.nombre));
        c->Entrada->setObjectName(QLatin1String(d.nombre) + QLatin1String("Codigo"));
        configurar(c->Entrada, d, esp);
        c->SetAnchuras(ancho, salida);
        c->move(x, y);
        return c;
    };
    // A choice field whose list comes from a numbered options table. The two lists inside the
    // filing group box are set up by hand instead, since one of them has its items fixed in the
    // code.
    auto opciones = [&](QWidget* padre, const TDefinicion& d, int tabla, int x, int y, int esp, int ancho) {
        TEntrada* e = nuevo(padre, d, x, y, esp);
        e->SetTipoEntrada(TTipoEntrada::TeOpciones);
        e->Logica().TabladeOpciones = tabla;
        e->SetComboWidth(ancho);
        return e;
    };
    // The title comes as a QString, apart from the definition, because the obligation boxes
    // compose theirs at run time. A ticked box holds "*" as its text, which is what the save looks
    // for.
    auto casilla = [&](QWidget* padre, const char* nombre, const char* field, const QString& titulo, int x, int y,
                       int esp) {
        TEntrada* e = nuevo(padre, {nombre, field, "", TEntradaTipo::Texto, 0, false}, x, y, esp);
        e->SetTipoEntrada(TTipoEntrada::TeCheck);
        e->SetTitulo(titulo);
        return e;
    };
    // Hidden fields are children of the window itself, not of a page, and Campo finds them like
    // the others.
    auto oculto = [&](const TDefinicion& d) {
        TEntrada* e = nuevo(this, d, 0, 0, 50);
        e->hide();
        return e;
    };

    // The keys and the name, above the notebook.
    PanelPrincipal = new QWidget(this);
    PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
    PanelPrincipal->setGeometry(0, 46, 1010, 62);
    // The code looks the company up in its own file (F12 lists them); a
    // code not there is a new company, so it is not refused. The name is
    // the field below.
    TEntradaConsulta* consultaCodigo =
        consulta(PanelPrincipal, {"Codigo", "COD", "Código", TEntradaTipo::Entero, 5, false}, 8, 4,
                 70, 50, 1);
    {
        // File 1 is also the bar's own file, so the lookup lists the same companies that the bar
        // edits.
        TLogicaEntradaConsulta& l = consultaCodigo->Logica();
        l.FicheroSalida = 1;
        l.CampoEntrada1 = QStringLiteral("COD");
        l.CampoSalida1 = QStringLiteral("COMPLE");
        l.CamposGrid = QString::fromUtf8("COD(60/Código),COMPLE(400/Empresa),NIF(100/N.I.F.)");
        l.NoExiste = true;
    }
    TEntrada* codigo = consultaCodigo->Entrada;
    TEntrada* nif = nuevo(PanelPrincipal, {"NIF", "NIF", "N.I.F.", TEntradaTipo::NIF, 10, true}, 200, 4, 50);
    BotonNIF = new QToolButton(PanelPrincipal);
    BotonNIF->setObjectName(QStringLiteral("BotonNIF"));
    BotonNIF->setText(QStringLiteral(".. F12"));
    BotonNIF->setFocusPolicy(Qt::NoFocus); // out of the Tab order
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(6);
        f.setBold(true);
        BotonNIF->setFont(f);
        QPalette p = BotonNIF->palette();
        p.setColor(QPalette::ButtonText, QColor(153, 51, 51));
        BotonNIF->setPalette(p);
    }
    BotonNIF->setGeometry(nif->geometry().right() + 4, nif->geometry().top() + 2, 30, 21);
    // Stays hidden until ColocarNombre decides, after a record is read or a new one begun. F12 in
    // the NIF follows the button: the event filter ignores the key while the button cannot be
    // seen.
    BotonNIF->hide();
    connect(BotonNIF, &QToolButton::clicked, this, [this] { BuscarNIFRegistro(); });
    // The filter sees the keys before the edit does, which lets F12 open the register search.
    nif->Edicion->installEventFilter(this);
    TEntrada* nombre = nuevo(PanelPrincipal, {"Nombre", "COMPLE", " Nombre fiscal", TEntradaTipo::Texto, 40, true},
                             8, 32, 95, 318);
    nombre->Logica().Obligatorio = true;
    nombre->setToolTip(QString::fromUtf8("Razón Social o Apellidos"));
    TEntrada* comercial = nuevo(PanelPrincipal, {"Comercial", "NOMCOM", "Nombre comercial", TEntradaTipo::Texto,
                                                 40, true}, 470, 32, 110, 318);

    Cuaderno = new QTabWidget(this);
    Cuaderno->setObjectName(QStringLiteral("Cuaderno"));
    Cuaderno->setTabPosition(QTabWidget::South);
    Cuaderno->setGeometry(0, 110, 1010, 448);
    auto* relacion = new QWidget;
    Tabla1 = TablaDatos(relacion, QRect(6, 6, 992, 400));
    PaginaDatos = new QWidget;
    PaginaDatos->setObjectName(QStringLiteral("PaginaDatos"));
    auto* observaciones = new QWidget;
    // The order of these calls fixes the page numbers 0, 1 and 2. The tab pictures carry them in
    // their names and in the Tag property.
    Cuaderno->addTab(relacion, QString::fromUtf8("Relación"));
    Cuaderno->addTab(PaginaDatos, QStringLiteral("Datos Generales"));
    Cuaderno->addTab(observaciones, QStringLiteral("Observaciones"));
    // The tabs are a strip of pictures under the pages, two per page.
    Cuaderno->tabBar()->hide();
    // Shortened by the strip's height: the pages end at 110 + 424 = 534, which is where the strip
    // starts.
    Cuaderno->setGeometry(0, 110, 1010, 448 - kAltoPestana);
    auto* tira = new QWidget(this);
    tira->setObjectName(QStringLiteral("TiraPestanas"));
    tira->setGeometry(0, 110 + 448 - kAltoPestana, 1010, kAltoPestana);
    auto* fila = new QHBoxLayout(tira);
    fila->setContentsMargins(2, 0, 0, 0);
    fila->setSpacing(0);
    for (int n = 0; n < Cuaderno->count(); ++n)
        for (bool activa : {true, false}) {
            // Both pictures of a page are made once and then only shown or hidden. For page 1 they
            // are Pestana1ON and Pestana1OFF; ActualizarPestanas and the event filter depend on
            // these names.
            auto* l = new QLabel(tira);
            l->setObjectName(QStringLiteral("Pestana%1%2").arg(n).arg(activa ? "ON" : "OFF"));
            l->setProperty("Tag", n);
            l->setPixmap(PinturaPestana(Cuaderno->tabText(n), activa));
            l->installEventFilter(this);
            fila->addWidget(l);
        }
    fila->addStretch(1);
    connect(Cuaderno, &QTabWidget::currentChanged, this, [this] { ActualizarPestanas(); });
    // Called once by hand, because the pages were added before the signal was connected and the
    // first state would otherwise leave all six pictures showing.
    ActualizarPestanas();

    // Activity and address.
    QWidget* p = PaginaDatos;
    const int e1 = 110;
    TEntrada* tipoActividad = opciones(p, {"TipoActividad", "TIPACT", "Tipo de Actividad", TEntradaTipo::Entero, 0,
                                           false}, 8, 8, 8, e1, 200);
    Epigrafe = consulta(p, {"Epigrafe", "EPI", "Epígrafe", TEntradaTipo::Texto, 6, true}, 340, 8, 60, 60, 1);
    nuevo(p, {"CNAE", "CNAE", "C.N.A.E.", TEntradaTipo::Entero, 4, false}, 520, 8, 60, 50)->Logica().Ceros = true;
    TEntrada* actividad = nuevo(p, {"Actividad", "ACT", "Actividad", TEntradaTipo::Texto, 50, false}, 8, 34, e1, 360);
    TipodeVia = consulta(p, {"TipodeVia", "VIA", "Tipo de Vía", TEntradaTipo::Texto, 2, true}, 8, 66, e1, 30, 150);
    nuevo(p, {"Domicilio", "DIR", "Domicilio", TEntradaTipo::Texto, 30, true}, 8, 92, e1, 240);
    nuevo(p, {"NumeroVia", "NUM", "Número", TEntradaTipo::Texto, 4, true}, 370, 92, 55, 40);
    nuevo(p, {"EscaleraVia", "ESC", "Escalera", TEntradaTipo::Texto, 2, true}, 8, 118, e1, 30);
    nuevo(p, {"PisoVia", "PIS", "Piso", TEntradaTipo::Texto, 2, true}, 170, 118, 35, 30);
    nuevo(p, {"PuertaVia", "PUE", "Puerta", TEntradaTipo::Texto, 2, true}, 250, 118, 50, 30);
    TEntrada* postal = nuevo(p, {"Postal", "POS", "C. Postal", TEntradaTipo::Entero, 5, false}, 8, 144, e1, 50);
    postal->Logica().Ceros = true;
    TEntrada* poblacion = nuevo(p, {"Poblacion", "POB", "Población", TEntradaTipo::Texto, 30, true}, 190, 144, 70, 240);
    nuevo(p, {"Provincia", "PRO", "Provincia", TEntradaTipo::Texto, 30, true}, 8, 170, e1, 240);
    nuevo(p, {"Telefono", "TEL", "Teléfonos", TEntradaTipo::Texto, 40, false}, 8, 196, e1, 200);
    nuevo(p, {"Fax", "FAX", "Fax", TEntradaTipo::Texto, 14, false}, 340, 196, 35, 110);
    nuevo(p, {"Mail", "EMAIL", "Correo electrónico", TEntradaTipo::email, 60, false}, 8, 222, e1, 360);
    CodigoAdministracion = consulta(p, {"CodigoAdministracion", "CODADM", "Código de Administración",
                                        TEntradaTipo::Entero, 5, false}, 8, 254, 160, 50, 240);
    CodigoAdministracion->Entrada->Logica().Ceros = true;
    // The IBAN control is given no column of its own. The hidden CuentaGrabada holds the stored
    // account, and the save and read handlers copy between the two.
    CCC = new TIban(p);
    CCC->setObjectName(QStringLiteral("CCC"));
    CCC->Logica().Barra = 1;
    CCC->Logica().SetTitulo(QStringLiteral("IBAN"));
    CCC->SetLongitudEdit(34);
    CCC->SetEdicionWidth(260);
    CCC->move(8, 280);

    // Contact and representative.
    auto* contacto = new QGroupBox(QStringLiteral("Persona de contacto"), p);
    contacto->setGeometry(8, 312, 250, 80);
    nuevo(contacto, {"PersonaContacto", "NOMREP", "Nombre", TEntradaTipo::Texto, 40, false}, 6, 20, 55, 180);
    nuevo(contacto, {"TelefonoContacto", "CARREP", "Teléfono", TEntradaTipo::Texto, 40, false}, 6, 48, 55, 180);
    auto* representante = new QGroupBox(QStringLiteral("Representante"), p);
    representante->setGeometry(264, 312, 220, 80);
    nuevo(representante, {"NIFRepresentante", "NIFREP", "N.I.F.", TEntradaTipo::NIF, 10, true}, 6, 20, 45, 100);

    // Company type, regime, filing and payment, characteristics.
    const int x2 = 500;
    opciones(p, {"TipoEmpresa", "TIPEMP", "Tipo de empresa", TEntradaTipo::Entero, 0, false}, 20, x2, 34, 110, 200);
    opciones(p, {"Entrada5", "TIPREG", "Tipo de régimen", TEntradaTipo::Entero, 0, false}, 35, x2, 60, 110, 200);
    auto* modalidad = new QGroupBox(QString::fromUtf8("Modalidad de presentación de liquidaciones"), p);
    modalidad->setGeometry(x2, 88, 330, 80);
    TEntrada* presentacion = nuevo(modalidad, {"TipoPresentacion", "TIPPRE", "Tipo de presentación",
                                               TEntradaTipo::Entero, 0, false}, 6, 20, 130);
    presentacion->SetTipoEntrada(TTipoEntrada::TeOpciones);
    presentacion->Logica().Items = {QStringLiteral("Impreso"), QStringLiteral("Fichero")};
    presentacion->SetItems(presentacion->Logica().Items);
    presentacion->SetComboWidth(120);
    TEntrada* pago = nuevo(modalidad, {"ModalidadPago", "MODPAG", "Modalidad de pago", TEntradaTipo::Entero, 0,
                                       false}, 6, 48, 130);
    pago->SetTipoEntrada(TTipoEntrada::TeOpciones);
    pago->Logica().TabladeOpciones = 21;
    pago->SetComboWidth(180);
    TEntrada* mensual = casilla(p, "TipoLiquidacion", "MODMEN", QStringLiteral("Declaraciones mensuales"), x2, 176, 160);
    mensual->setToolTip(QString::fromUtf8("Emisión mensual de modelos 110, 115 y 300"));
    TEntrada* ivaMensual = casilla(p, "IVAMensual", "DEVMEN", QString::fromUtf8("Devolución mensual I.V.A."), x2,
                                   200, 160);
    auto* deduccion = new QLabel(QStringLiteral("Aplicar deducción en "), p);
    deduccion->move(x2 + 190, 180);
    casilla(p, "Entrada6", "DEDVIV", QStringLiteral("vivienda. Modelos 130 y 131"), x2 + 190, 200, 160);
    casilla(p, "Entrada1", "CRICAJ", QStringLiteral("Acogido criterio caja"), x2, 224, 160);
    casilla(p, "Compensar4T", "COMP4T", QString::fromUtf8("Compensar negativo 4º trim."), x2 + 190,
            224, 160)
        ->setToolTip(QString::fromUtf8(
            "Compensar en el ejercicio siguiente el resultado negativo del I.V.A. del "
            "cuarto trimestre en lugar de solicitar su devolución"));

    // The obligations.
    auto* obligaciones = new QGroupBox(QStringLiteral("Obligaciones"), p);
    obligaciones->setGeometry(x2, 250, 500, 166);
    auto* trimestrales = new QGroupBox(QStringLiteral("Pagos fraccionados"), obligaciones);
    trimestrales->setGeometry(6, 18, 240, 142);
    auto* anuales = new QGroupBox(QStringLiteral("Declaraciones informativas"), obligaciones);
    anuales->setGeometry(252, 18, 240, 142);
    // Places box number `orden` in two columns: 0 goes to (8, 18), 1 to (123, 18), 2 to (8, 42).
    // The counter is taken by reference and moves on only for visible boxes, so hidden ones leave
    // no hole in the grid.
    auto colocar = [&](QWidget* grupo, const QString& nombreCasilla, int& orden) {
        const QString titulo = QStringLiteral("Modelo %1").arg(ModeloDeCasilla(nombreCasilla));
        // Kept in named variables so that the bytes outlive the calls that take plain pointers to
        // them.
        const QByteArray n = nombreCasilla.toLatin1();
        const QByteArray espejo = EspejoDeCasilla(nombreCasilla).toLatin1();
        TEntrada* c = casilla(grupo, n.constData(), espejo.constData(), titulo, 8 + (orden % 2) * 115,
                              18 + (orden / 2) * 24, 70);
        c->setToolTip(titulo);
        // A hidden box is still created: the save and read loops go through all the numbers and
        // use what Campo returns without a check.
        if (!CasillaVisible(nombreCasilla))
            c->hide();
        else
            ++orden;
        // The name is captured by value, since the handler runs long after the loop's string is
        // gone.
        c->Logica().OnChange = [this, nombreCasilla](QObject*) { CasillaCambiada(nombreCasilla); };
    };
    int orden = 0;
    for (int i = 1; i <= kCasillasTrimestrales; ++i)
        colocar(trimestrales, QStringLiteral("Trimestre%1").arg(i), orden);
    orden = 0;
    for (int i = 1; i <= kCasillasAnuales; ++i)
        colocar(anuales, QStringLiteral("Ano%1").arg(i), orden);
    // This box stands outside the numbered ones, but it can also be the origin of a link between
    // boxes.
    ivaMensual->Logica().OnChange = [this](QObject*) { CasillaCambiada(QStringLiteral("IVAMensual")); };

    // The notes.
    Memoria = new TMemoria(observaciones);
    Memoria->setObjectName(QStringLiteral("Memoria"));
    Memoria->setGeometry(6, 6, 992, 400);

    // Hidden fields: the name parts, the obligation strings, and the stored
    // account and notes, which the IBAN field and the memo show and edit.
    oculto({"NombreSolo", "PERFIS", "Nombre solo", TEntradaTipo::Texto, 40, false});
    oculto({"Apellidos", "NOM", "Apellidos", TEntradaTipo::Texto, 40, false});
    // One string holds all the quarterly boxes and the next field all the yearly ones. They are
    // composed in Barra1AntesdeGrabar and taken apart in Barra1DespuesdeLeer.
    oculto({"Trimestrales", "OBLTRI", "Trimestrales", TEntradaTipo::Texto, kLongitudObligaciones, false});
    oculto({"Anuales", "OBLANU", "Anuales", TEntradaTipo::Texto, kLongitudObligaciones, false});
    oculto({"CuentaGrabada", "CCC", "IBAN", TEntradaTipo::Texto, 34, false});
    oculto({"NotasGrabadas", "OBS", "Observaciones", TEntradaTipo::Texto, 1 << 20, false});

    // The lookups of the street type, the administration and the heading.
    Consultas = std::make_unique<TConsultasEmpresa>(
        AccesoDatos(), TConsultasEmpresa::TCampos{TipodeVia->Logica(), CodigoAdministracion->Logica(),
                                                  Epigrafe->Logica(), tipoActividad->Logica(), actividad->Logica()});

    // A company followed from a list (its code printed in the companies
    // list) is shown when the window opens or comes to the front for it.
    if (TAplicacion* a = ObtenerAplicacion())
        connect(a, &TAplicacion::EntradaDesdeInforme, this, [this](int opcion) {
            // The signal is raised for any option, so those of other windows are let pass.
            if (opcion == kOpcionEmpresas)
                MostrarEmpresaDeInforme(ClavesDeInforme());
        });

    // The bar.
    TLogicaBarra& b = Barra1->Logica();
    b.Fichero = 1;
    b.Ultimo = true;
    b.GrabacionSimultanea = TGrabacionSimultanea::gsConfirmacion;
    b.Botones = ListaBotonesBarra({"1*", "2*", "0*", "3*"}, {QStringLiteral("Diskette*Grabar Empresa"),
                                                            QStringLiteral("Borrado*Borrar Empresa"),
                                                            QStringLiteral("Nuevo*Nueva Empresa")});
    b.ColumnasGrid = {"COD", "COMPLE", "NIF", "POB", "TEL"};
    b.TitulosGrid = {QString::fromUtf8("Código"), QStringLiteral("Nombre fiscal"), QStringLiteral("N.I.F."),
                     QString::fromUtf8("Población"), QString::fromUtf8("Teléfonos")};
    b.TieneGrid = true;
    Barra1->SetGrid(Tabla1);
    Barra1->SetCuaderno(Cuaderno, 1, PanelPrincipal);
    // Run when all the fields exist, hidden ones included. The key and the focus field are named
    // after it.
    Barra1->VincularCampos();
    b.SetCampoClave(1, &codigo->Logica());
    b.CampoFoco = &nif->Logica();
    b.OnAntesdeGrabar = [this](bool& no) { Barra1AntesdeGrabar(no); };
    b.OnDespuesdeLeer = [this] { Barra1DespuesdeLeer(); };
    b.OnNuevo = [this] { Barra1Nuevo(); };
    b.OnOtrosProcesos = [this] { Barra1OtrosProcesos(); };
    // Uses codigoGrabado_ and not the field, so it depends on Barra1OtrosProcesos having stored
    // the code earlier in the same save.
    b.OnDespuesdeGrabar = [this] { DespuesdeGrabarEmpresa(codigoGrabado_); };
    b.OnAntesdeBorrar = [this](bool& no) { Barra1AntesdeBorrar(no); };
    b.OnBorrar = [this] { Barra1Borrar(); };
    // Here the code was stored by Barra1Borrar, during the delete.
    b.OnDespuesdeBorrar = [this] { DespuesdeBorrarEmpresa(codigoGrabado_); };
    // A new company's code is one no row of another company holds.
    b.OnSiguienteCodigo = [](int propuesto) {
        // A failed read must not stop the user from starting a new company, so the bar's own
        // proposal is used.
        try {
            return CodigoEmpresaLibre(AccesoDatos(), propuesto);
        } catch (const TErrorDatos&) {
            return propuesto; // the save checks the code again
        }
    };
    // Comes after the settings and handlers above, so the bar is built with all of them in place.
    Barra1->Construir();

    nif->Logica().OnSalidaconCambio = [this](QObject*) { NIFSalidaconCambio(); };
    nombre->Logica().OnSalidaconCambio = [this](QObject*) { NombreSalidaconCambio(); };
    // The same check hangs on both fields, so the forbidden pair is caught whichever of the two is
    // changed last.
    presentacion->Logica().OnSalidaconCambio = [this](QObject*) { ComprobarModalidadPago(); };
    pago->Logica().OnSalidaconCambio = [this](QObject*) { ComprobarModalidadPago(); };
    comercial->Logica().OnExit = [this](QObject*) { PasarADatosGenerales(); };
    // Nothing visible follows the trade name in the Tab chain while the
    // grid's page is shown, so Tab itself goes on to the data page.
    comercial->Edicion->installEventFilter(this);
    // The postal-code file is a help while typing: a failure to read or
    // update it leaves the fields as typed and says nothing.
    postal->Logica().OnSalidaconCambio = [this, postal](QObject*) {
        try {
            int municipio = 0;
            QString nombrePoblacion;
            // Fills the town from the code; the municipality number is of no use here and is
            // dropped.
            PoblacionCodigoPostal(postal->Valor().toInt(), municipio, nombrePoblacion);
            // Upper case, as the fields keep what is typed in them.
            Campo(QStringLiteral("Poblacion"))->SetValor(nombrePoblacion.toUpper());
            Campo(QStringLiteral("Provincia"))->SetValor(NombreProvincia(postal->Valor().toInt()).toUpper());
        } catch (const TErrorDatos&) {
        }
    };
    poblacion->Logica().OnSalidaconCambio = [postal, poblacion](QObject*) {
        try {
            int municipio = 0;
            QString anterior;
            // Read first to learn the municipality, which the write needs together with the code.
            // The old town name is not used. If this read fails the write is skipped as well,
            // because both are in one try block.
            PoblacionCodigoPostal(postal->Valor().toInt(), municipio, anterior);
            GrabarPoblacionCodigoPostal(postal->Valor().toInt(), municipio, poblacion->Text());
        } catch (const TErrorDatos&) {
        }
    };
}

void TFIMP01::CargarEpigrafesRemotos() {
    // Hosted mode: the activity headings come from the reference-data
    // service, a long list, so they are read once here while the user is
    // told. A list that cannot be had checks nothing (see TConsultasEmpresa).
    const TAplicacion* a = ObtenerAplicacion();
    // Without an application object, or when the data are not remote, there is nothing to read
    // ahead.
    if (!a || !a->VersionRemota)
        return;
    platform::dialogos().abrirMensajeProceso(QStringLiteral("Cargando fichero de actividades"), false);
    try {
        // The result is dropped on purpose: the call is made for its reading. Every standard
        // exception is caught, not just data errors, so the progress message below is closed in
        // those cases too.
        AccesoDatos().Tabla().Fichero(kFicheroEpigrafes);
    } catch (const std::exception&) {
    }
    platform::dialogos().cerrarMensajeProceso();
}

// The register search is offered only when the application counts a number of programs other than
// 1 and has the common register. With no application object it is false.
bool TFIMP01::BotonNIFVisible() const {
    const TAplicacion* a = ObtenerAplicacion();
    return a && a->NumeroProgramas != 1 && a->HayQBXComun && !a->Korvelia;
}

// Leaves one picture showing for each visible page: the ON one for the current page, the OFF one
// for the rest. A page whose tab is hidden shows neither.
void TFIMP01::ActualizarPestanas() {
    const int activa = Cuaderno->currentIndex();
    for (int n = 0; n < Cuaderno->count(); ++n) {
        const bool visible = Cuaderno->isTabVisible(n);
        if (QLabel* on = findChild<QLabel*>(QStringLiteral("Pestana%1ON").arg(n)))
            on->setVisible(visible && n == activa);
        if (QLabel* off = findChild<QLabel*>(QStringLiteral("Pestana%1OFF").arg(n)))
            off->setVisible(visible && n != activa);
    }
    // Laid out again at once, not at the next turn of the event loop.
    if (QWidget* tira = findChild<QWidget*>(QStringLiteral("TiraPestanas")); tira && tira->layout())
        tira->layout()->activate();
}

// Serves three kinds of object: the tab pictures, the trade name edit and the NIF edit. Returning
// true ends the event there, so the edit does not handle the same key a second time; the rest goes
// on to the base class.
bool TFIMP01::eventFilter(QObject* o, QEvent* e) {
    // A click on a page's grey picture shows that page.
    if (e->type() == QEvent::MouseButtonPress &&
        o->objectName().startsWith(QLatin1String("Pestana")) &&
        o->objectName().endsWith(QLatin1String("OFF"))) {
        Cuaderno->setCurrentIndex(o->property("Tag").toInt());
        return true;
    }
    // Only Tab without modifiers is taken. Shift+Tab must keep going back to the previous field.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab &&
        static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier &&
        o == static_cast<QObject*>(Campo(QStringLiteral("Comercial"))->Edicion)) {
        PasarADatosGenerales();
        return true;
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12 &&
        BotonNIF && BotonNIF->isVisible() &&
        o == static_cast<QObject*>(Campo(QStringLiteral("NIF"))->Edicion)) {
        BuscarNIFRegistro();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// Reached by leaving the trade name and by Tab in it. The page is shown first, so that the street
// type can be seen when it takes the focus.
void TFIMP01::PasarADatosGenerales() {
    Cuaderno->setCurrentWidget(PaginaDatos);
    if (TEntrada* v = Campo(QStringLiteral("TipodeVia")))
        v->Foco();
}

// Called by the button and by F12. The search opens on the NIF already typed, and the choice
// counts only if it was accepted, is not empty and differs from that NIF.
void TFIMP01::BuscarNIFRegistro() {
    if (!BotonNIF || !BotonNIF->isVisible())
        return;
    TEntrada* nif = Campo(QStringLiteral("NIF"));
    TFormularioConsulta f(AccesoDatos());
    TLogicaConsulta& l = f.Logica;
    l.Fichero = kFicheroEmpresasFamilia;
    l.Campos = QStringLiteral("NIF(90/N.I.F.),NOM(400/Nombre),NOMCOM(400/Nombre comercial)");
    l.CampoClavePrimera = QStringLiteral("NIF");
    const QString actual = nif->Text();
    l.CodigoLeido = actual;
    try {
        f.Execute(this);
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(QString::fromUtf8(kLecturaFallida), e.mensaje());
        return;
    }
    // Before the test below, so the focus returns to the NIF also when the search is cancelled.
    nif->Logica().Foco();
    if (!l.Aceptado() || l.CodigoLeido.toString().isEmpty() || l.CodigoLeido.toString() == actual)
        return;
    // Taken as if typed: the exit offers the register's data.
    nif->Logica().Entrar();
    nif->Logica().EdicionCambiada(l.CodigoLeido.toString());
    // Leaving the entry with a changed value is what leads to NIFSalidaconCambio. Setting the
    // value directly would not go through these steps.
    nif->Logica().Salir();
}

// Runs after every read and for each new company. The button appears only while a company is being
// added, the one case in which the register's data can be taken.
void TFIMP01::ColocarNombre() {
    // The lookup button stands beside the NIF, clear of the name's row, so
    // the name keeps one place.
    if (BotonNIF)
        BotonNIF->setVisible(BotonNIFVisible() && Barra1->Logica().Insertar);
    if (TEntrada* n = Campo(QStringLiteral("Nombre"))) {
        n->move(8, n->y());
        n->SetEdicionWidth(318);
    }
}

// First decides whether the save may go on, then fills the hidden fields that the bar stores.
// Setting noGrabar stops the save, and both refusals leave before anything is copied. Failing to
// check counts as a refusal: saving blindly could join the new company to another's rows.
void TFIMP01::Barra1AntesdeGrabar(bool& noGrabar) {
    // A new company never takes over the returns, notes or other rows that
    // are still stored under its code (a company deleted without them).
    if (Barra1->Logica().Insertar) {
        const int codigo = Campo(QStringLiteral("Codigo"))->Valor().toInt();
        try {
            const QList<TDatosEmpresa> datos = DatosGrabadosEmpresa(AccesoDatos(), codigo);
            if (!datos.isEmpty()) {
                platform::dialogos().aviso(
                    QString::fromUtf8("El código %1 tiene datos grabados de otra empresa: %2")
                        .arg(codigo)
                        .arg(RelacionDatosEmpresa(datos)),
                    QString::fromUtf8("Deberá asignar un nuevo código"));
                noGrabar = true;
                return;
            }
        } catch (const TErrorDatos& e) {
            platform::dialogos().aviso(QString::fromUtf8("No se han podido comprobar los datos grabados con el código %1")
                                           .arg(codigo),
                                       e.mensaje());
            noGrabar = true;
            return;
        }
    }
    // Position 0 of each list is box 1, position 1 is box 2. Boxes must be added in number order,
    // since Obligado reads the string back by the box's number.
    QList<bool> tri, anu;
    for (int i = 1; i <= kCasillasTrimestrales; ++i)
        tri << (Campo(QStringLiteral("Trimestre%1").arg(i))->Text() == QLatin1String("*"));
    for (int i = 1; i <= kCasillasAnuales; ++i)
        anu << (Campo(QStringLiteral("Ano%1").arg(i))->Text() == QLatin1String("*"));
    Campo(QStringLiteral("Trimestrales"))->SetValor(CadenaObligaciones(tri));
    Campo(QStringLiteral("Anuales"))->SetValor(CadenaObligaciones(anu));
    // The bar stores the hidden fields, so without these two lines an account or a note just typed
    // would be lost.
    Campo(QStringLiteral("CuentaGrabada"))->SetValor(CCC->Logica().Valor());
    Campo(QStringLiteral("NotasGrabadas"))->SetValor(Memoria->Valor());
}

// The reverse of the copy made before a save: the hidden fields have the record just read, and the
// controls the user sees are filled from them.
void TFIMP01::Barra1DespuesdeLeer() {
    TLogicaBarra& b = Barra1->Logica();
    // The earlier value is kept and put back instead of simply setting false, because the bar may
    // already have the flag on when it calls this.
    const bool leyendo = b.EstaLeyendoFlag;
    b.EstaLeyendoFlag = true; // a stored account is shown as it is
    const QString tri = Campo(QStringLiteral("Trimestrales"))->Text();
    const QString anu = Campo(QStringLiteral("Anuales"))->Text();
    for (int i = 1; i <= kCasillasTrimestrales; ++i)
        Campo(QStringLiteral("Trimestre%1").arg(i))->SetValor(Obligado(tri, i) ? QStringLiteral("*") : QString());
    for (int i = 1; i <= kCasillasAnuales; ++i)
        Campo(QStringLiteral("Ano%1").arg(i))->SetValor(Obligado(anu, i) ? QStringLiteral("*") : QString());
    CCC->Logica().SetValor(Campo(QStringLiteral("CuentaGrabada"))->Valor());
    Memoria->SetValor(Campo(QStringLiteral("NotasGrabadas"))->Valor());
    b.EstaLeyendoFlag = leyendo;
    // Told once the fields have their values, since the lookups work on those same fields.
    Consultas->RegistroMostrado();
    ColocarNombre();
}

// A new record needs the same copy, or the boxes, the account and the notes would go on showing
// the previous company.
void TFIMP01::Barra1Nuevo() {
    Barra1DespuesdeLeer();
}

// Keeps the code for the after-save handler and then brings the register shared with the other
// programs up to date.
void TFIMP01::Barra1OtrosProcesos() {
    codigoGrabado_ = Campo(QStringLiteral("Codigo"))->Valor().toInt();
    EmpresaGrabada(codigoGrabado_);
    GrabarEnRegistroGeneral();
}

// The register is looked up by NIF, so a company without one is not written there.
// LeerEmpresaGeneral has to come before EmpresaGeneral(), which gives the shared record that is
// changed here and written back.
void TFIMP01::GrabarEnRegistroGeneral() {
    const TAplicacion* a = ObtenerAplicacion();
    if (!a || !a->HayQBXComun)
        return;
    const QString nif = Campo(QStringLiteral("NIF"))->Text();
    if (nif.isEmpty())
        return;
    LeerEmpresaGeneral(nif);
    TEmpresaGeneral& g = EmpresaGeneral();
    const QList<TLogicaEntrada*>& campos = Barra1->Logica().Controles();
    CopiarEmpresaARegistro(
        [&](const QString& field) -> QVariant {
            // Taken from the IBAN control itself. The hidden field has the same column name, and
            // the search below would give that one. A column no control has gives an invalid
            // QVariant.
            if (field == QLatin1String("CCC"))
                return CCC->Logica().Valor();
            for (TLogicaEntrada* c : campos)
                if (c->Field == field)
                    return c->Valor();
            return {};
        },
        a->FBDatos, g);
    GrabarEmpresaGeneral(g);
}

// The question half of the delete; Barra1Borrar does the work. With no stored data there is
// nothing to ask here and the remembered list stays empty, so rows that turn up later still stop
// the delete. Any reading failure, missing right or negative answer sets noBorrar.
void TFIMP01::Barra1AntesdeBorrar(bool& noBorrar) {
    // The company goes with everything it has stored, or not at all: its
    // returns and notes would otherwise pass to the next company given its
    // code. The user is told what goes, and may delete only what the
    // rights let delete.
    datosPreguntados_.clear();
    const int codigo = Campo(QStringLiteral("Codigo"))->Valor().toInt();
    QList<TDatosEmpresa> datos;
    try {
        datos = DatosGrabadosEmpresa(AccesoDatos(), codigo);
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(QString::fromUtf8("No se han podido leer los datos grabados de la empresa"),
                                   e.mensaje());
        noBorrar = true;
        return;
    }
    if (datos.isEmpty())
        return;
    QStringList prohibidos;
    // Goes through all the files before refusing, so the message can name every one the user may
    // not delete from. Rights that cannot be read end the check at once, as they prove nothing
    // either way.
    for (const TDatosEmpresa& d : datos) {
        const TLogicaBarra::TDerechos derechos = Barra1->Logica().DerechosFichero(d.Fichero);
        if (!derechos.Error.isEmpty()) {
            platform::dialogos().aviso(QString::fromUtf8(kDerechosIlegibles), derechos.Error);
            noBorrar = true;
            return;
        }
        if (!derechos.Borrar)
            prohibidos << RelacionDatosEmpresa({d});
    }
    if (!prohibidos.isEmpty()) {
        platform::dialogos().aviso(QString::fromUtf8("No se puede borrar la empresa: no tiene autorización para "
                                                     "borrar sus datos grabados"),
                                   prohibidos.join(QStringLiteral(", ")));
        noBorrar = true;
        return;
    }
    if (!platform::dialogos().confirmar(
            QString::fromUtf8("La empresa tiene datos grabados: %1").arg(RelacionDatosEmpresa(datos)),
            QString::fromUtf8("Confirme si desea borrar la empresa junto con todos ellos"), false)) {
        noBorrar = true;
        return;
    }
    // Remembered only after a yes. It is the measure Barra1Borrar compares the deleted rows with.
    datosPreguntados_ = datos;
}

void TFIMP01::Barra1Borrar() {
    codigoGrabado_ = Campo(QStringLiteral("Codigo"))->Valor().toInt();
    // Inside the delete's transaction: what was asked about goes with the
    // company. Rows stored meanwhile from another workstation were not
    // asked about: nothing is deleted, and the user sees them next time.
    const QList<TDatosEmpresa> borrados = BorrarDatosEmpresa(AccesoDatos(), codigoGrabado_);
    for (const TDatosEmpresa& d : borrados) {
        // Matched file by file. If 3 rows were asked about and 4 went, or the file was not in the
        // question at all, the delete is refused; 2 rows out of 3 is accepted, since nothing
        // unseen was lost.
        const auto preguntado = std::find_if(datosPreguntados_.cbegin(), datosPreguntados_.cend(),
                                             [&](const TDatosEmpresa& p) { return p.Fichero == d.Fichero; });
        if (preguntado == datosPreguntados_.cend() || preguntado->Registros < d.Registros)
            throw TErrorDatos(TErrorDatos::Tipo::Rechazo,
                              QString::fromUtf8("Se han grabado datos de la empresa desde otro puesto mientras "
                                                "se preguntaba (%1); vuelva a borrarla para verlos")
                                  .arg(RelacionDatosEmpresa({d})));
    }
    datosPreguntados_.clear();
    // The register row stays for the other programs of the family; only
    // this program's code of the company leaves it.
    const TAplicacion* a = ObtenerAplicacion();
    const QString nif = Campo(QStringLiteral("NIF"))->Text();
    if (!a || !a->HayQBXComun || nif.isEmpty() || !BuscarEmpresaGeneral(nif))
        return;
    TEmpresaGeneral& g = EmpresaGeneral();
    // Both the code and the database must be this company's. Code 5 of another database is a
    // different company, and its link in the register has to stay.
    if (g.EmpresaIMP != codigoGrabado_ || g.BDIMP != a->FBDatos)
        return;
    g.EmpresaIMP = 0;
    g.BDIMP.clear();
    GrabarEmpresaGeneral(g);
}

// Offers the register's data when a new company's NIF is already there. Companies that already
// exist are left alone, so correcting a NIF never replaces their data.
void TFIMP01::NIFSalidaconCambio() {
    const TAplicacion* a = ObtenerAplicacion();
    if (!a || a->NumeroProgramas <= 1 || !a->HayQBXComun || !Barra1->Logica().Insertar)
        return;
    if (!BuscarEmpresaGeneral(Campo(QStringLiteral("NIF"))->Text()))
        return;
    if (!Confirmar(QStringLiteral("La empresa existe en el fichero general de Empresas"),
                   QStringLiteral("Confirme si desea recoger todos los datos"), true))
        return;
    // Read before the loop, which may itself change the company type while it fills the fields.
    const int tipo = Campo(QStringLiteral("TipoEmpresa"))->Valor().toInt();
    const QList<TLogicaEntrada*>& campos = Barra1->Logica().Controles();
    for (const auto& [field, valor] : CamposDesdeRegistro(EmpresaGeneral(), tipo)) {
        // Goes to the visible control, because the save copies that one over the hidden field and
        // would undo a value put there. In the loop that follows, key fields are skipped so the
        // new company keeps its code, and every other control with the column gets the value.
        if (field == QLatin1String("CCC")) {
            CCC->Logica().SetValor(valor);
            continue;
        }
        for (TLogicaEntrada* c : campos)
            if (c->Field == field && c->NumerodeClave == 0)
                c->SetValor(valor);
    }
    Consultas->RegistroMostrado(); // the heading list of the type taken
    // The values were set by the program and not typed, so the record is marked as changed
    // explicitly.
    Barra1->Logica().MarcarModificacion();
}

// Splits the fiscal name into the two hidden name fields. For a natural person "GARCIA LOPEZ, ANA"
// gives the surnames "GARCIA LOPEZ" and the name "ANA"; for others the whole text goes to the
// surnames field and the name is emptied.
void TFIMP01::NombreSalidaconCambio() {
    TEntrada* nombre = Campo(QStringLiteral("Nombre"));
    TEntrada* solo = Campo(QStringLiteral("NombreSolo"));
    TEntrada* apellidos = Campo(QStringLiteral("Apellidos"));
    const QString texto = nombre->Text();
    if (EsPersonaFisica(Campo(QStringLiteral("NIF"))->Text())) {
        // The first comma divides, so any later one stays in the name. A text without a comma, the
        // empty one included, is refused: all three fields are emptied and the focus returns.
        const int coma = texto.indexOf(u',');
        if (coma < 0) {
            Aviso(QStringLiteral("Formato de nombre incorrecto"), QStringLiteral("El formato debe ser <Apellidos, Nombre>"));
            nombre->SetValor(QString());
            solo->SetValor(QString());
            apellidos->SetValor(QString());
            nombre->Foco();
            return;
        }
        apellidos->SetValor(texto.left(coma).trimmed());
        solo->SetValor(texto.mid(coma + 1).trimmed());
    } else {
        solo->SetValor(QString());
        apellidos->SetValor(texto);
    }
}

// Direct debit, value 3, cannot go with a filing type of 1. The payment is the one that gives way:
// it returns to 0 and takes the focus, while the filing type stays as chosen.
void TFIMP01::ComprobarModalidadPago() {
    TEntrada* pago = Campo(QStringLiteral("ModalidadPago"));
    if (Campo(QStringLiteral("TipoPresentacion"))->Valor().toInt() == 1 && pago->Valor().toInt() == 3) {
        Aviso(QString::fromUtf8("No está permitida la domiciliación en la presentación en impreso"));
        pago->SetValor(0);
        pago->Foco();
    }
}

void TFIMP01::CasillaCambiada(const QString& casilla) {
    // No break after a match: a box may appear in several links, and each is applied. A box in
    // none of them changes nothing.
    for (const TEnlaceCasilla& e : CasillasEnlazadas())
        if (e.casilla == casilla) {
            // The state is read from the link's source field, which the link names separately from
            // the box that changed.
            const QVariant estado = Campo(e.fuente)->Valor();
            for (const QString& d : e.destinos)
                Campo(d)->SetValor(estado);
        }
}

// The preparation is done at the first show only. Later shows, as when the window is restored,
// must not start it again and lose the record on screen.
void TFIMP01::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (PrimerPaso)
        return;
    MostrarVentana(this);
    // Set before the waiting company is looked at: MostrarEmpresaDeInforme would otherwise just
    // put the keys aside again.
    PrimerPaso = true;
    // The grid's columns in pixels, once the bar has given it its rows.
    AnchosColumnas(Tabla1, {50, 290, 104, 160, 134});
    // The exchange empties the member as it hands the keys over, so they are used once.
    if (!clavesInforme_.isEmpty())
        MostrarEmpresaDeInforme(std::exchange(clavesInforme_, {}));
}

// Called by the application's signal and by the first show. Empty keys are ignored; if several
// requests come before the window is shown, the last one replaces the others.
void TFIMP01::MostrarEmpresaDeInforme(const QStringList& claves) {
    if (claves.isEmpty())
        return;
    // Not shown yet: the first show clears the bar, so the company waits.
    if (!PrimerPaso) {
        clavesInforme_ = claves;
        return;
    }
    LeerRegistroDeInforme(Barra1->Logica(), claves);
}

// CerrarVentana decides; when it answers false the event is ignored, which in Qt keeps the window
// open.
void TFIMP01::closeEvent(QCloseEvent* e) {
    if (!CerrarVentana(this))
        e->ignore();
}
