/*
 * The window of return 303 joins three layers: the shared frame, whose bar hooks it wraps, the
 * calculation functions, which work on plain data, and the controls that show that data. The boxes
 * live in the frame's datos_ and the activity lines in actividades_, and both are gathered from
 * the screen before a calculation and shown again after it. Reading fills the lines after the
 * frame has read the return; storing and deleting handle the lines before the frame's own step.
 * The controls of activities 3 to 6 are made on demand, so code that walks all activities must
 * accept that some have none.
 */
#include "returns/vat/VentanaModelo303.h"

#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "common/Identificadores.h"
#include "controls/AjusteVentanas.h"
#include "controls/EntradaQt.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"
#include "platform/NumeroEs.h"
#include "returns/comun/Acarreos.h"
#include "returns/comun/PanelesModelo.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <utility>

namespace {

const QString kProyecto303 = QStringLiteral("MODELO303_15");
const QString kInforme303 = QStringLiteral("Modelo303_14");

TDefinicionModelo Definicion303() {
    TDefinicionModelo d;
    d.NumeroModelo = kNumeroModelo303;
    d.AvisoGrabado = QString::fromUtf8(kModeloGrabado);
    d.Fichero = kFicheroTablaModelo303;
    d.Opcion = kOpcionModelo303;
    d.PrimerAno = kPrimerAnoModelo303;
    d.OpcionGemela = kOpcionModelo303Antiguo;
    // Looked up at each call rather than when the definition is built, and returned by reference,
    // so a write through it changes AnoPaso303 itself.
    d.AnoPaso = []() -> int& { return ParametrosActual().AnoPaso303; };
    d.ProyectoMaqueta = kProyecto303;
    d.InformeMaqueta = kInforme303;
    // Pages 1 to 3 of the form on the first board, the activity pages on
    // the second; a box not on page 1 is on page 3, else on page 2.
    d.Tableros = {{"Pagina2", "Pagina3"}, {"Pagina4", "Pagina5"}};
    d.PaginasCasillas = {"Pagina3", "Pagina2"};
    d.Casillas = &CasillasModelo303();
    // The summary: the result (box 71) and what was paid.
    d.ColumnasResumen = {{"CAS71", "Resultado"}};
    d.TituloResumen = "A ingresar";
    // Every declaration of a period is kept; a new complementary deducts
    // in box 70 what the earlier ones declared.
    d.Complementarias = ComplementariasDeFichero(kFicheroTablaModelo303);
    d.CampoDeducido = QStringLiteral("CAS70");
    return d;
}

// The control names of the activity fields, by stored field; the module
// units and amounts are "Unidades<n>_<k>" and "Importe<n>_<k>".
QString NombreControl(int n, const QString& campo) {
    static const QHash<QString, QString> nombres{
        {"CODAGR", "CodigoAgricola"},   {"INGAGR", "IngresosAgricola"}, {"INDAGR", "IndiceAgricola"},
        {"DEVAGR", "DevengadaAgricola"}, {"PORAGR", "PorcentajeAgricola"}, {"CTAAGR", "ACuentaAgricola"},
        {"SOPAGR", "SoportadaAgricola"}, {"DERAGR", "DerivadaAgricola"}, {"EPI", "Epigrafe"},
        {"CUODEV", "CuotaDevengada"},   {"RED", "Reducciones"},         {"INDTEM", "IndiceTemporada"},
        {"POR", "Porcentaje"},          {"INGCTA", "IngresoCuenta"},    {"CUOSOP", "CuotaSoportada"},
        {"INDCOR", "IndiceCorrector"},  {"RESMOD", "Resultado"},        {"PORMIN", "PorcentajeCuota"},
        {"DEVCUO", "SoportadasOtros"},  {"CUOMIN", "CuotaMinima"},      {"CUOANU", "CuotaAnual"}};
    // For activity 2, "UNI3" becomes "Unidades2_3" and "IMP3" becomes "Importe2_3". The length
    // test limits the second form to IMP plus one character.
    if (campo.startsWith("UNI") || (campo.startsWith("IMP") && campo.size() == 4))
        return QStringLiteral("%1%2_%3").arg(campo.startsWith("UNI") ? "Unidades" : "Importe").arg(n).arg(campo.mid(3));
    // A field absent from the table yields only the activity number as its name, so a field added
    // to CamposActividad303 needs an entry above.
    return nombres.value(campo) + QString::number(n);
}

// The activity fields enabled only outside the last quarter, and only in it.
const QStringList kCamposTrimestre{"PORAGR", "INDTEM", "POR", "INGCTA"};
// CUODEV and RESMOD are in neither list because they are computed: CrearActividades disables them
// and ActivarActividad must not enable them. Other fields in neither list, such as INGAGR or EPI,
// stay editable in every period.
const QStringList kCamposAnuales{"SOPAGR", "CUOSOP", "INDCOR", "PORMIN", "DEVCUO", "CUOMIN", "CUOANU"};

// The key of the control map: activity 3 and field EPI give "3:EPI".
QString Clave(int n, const QString& campo) { return QString::number(n) + ":" + campo; }

// Activities 1 and 2 are on page 2 of the form, on the first board.
constexpr int kActividadesPrimerTablero = 2;

} // namespace

// The order matters: the pages must be set before CrearActividades puts controls on them, and the
// hooks of the bar are wrapped only once the frame's constructor has run, so that there are
// handlers to keep.
TFModelo303_2014::TFModelo303_2014(QWidget* parent, TReloj reloj)
    : TVentanaModelo(Definicion303(), parent, std::move(reloj)) {
    setObjectName("F270");
    Pagina2 = PaginaMaqueta("Pagina2");
    Pagina3 = PaginaMaqueta("Pagina3");
    Pagina4 = PaginaMaqueta("Pagina4");
    Pagina5 = PaginaMaqueta("Pagina5");
    TableroPagina1 = Tableros[0];
    TableroPagina2 = Tableros[1];
    Pagina->setObjectName("ImagenPagina1");
    Pagina4->setObjectName("ImagenPagina2");
    // The activities of the first board; those of the second, unseen until
    // the user turns to it, are made then.
    CrearActividades(1, kActividadesPrimerTablero);

    for (int n = 1; n <= 17; ++n)
        if (TEntrada* m = CampoModelo(QStringLiteral("MAR%1").arg(n)))
            m->SetTipoEntrada(TTipoEntrada::TeCheck);
    if (TEntrada* s = CampoModelo("SINACT"))
        s->SetTipoEntrada(TTipoEntrada::TeCheck);
    // Ticking one mark of a pair clears the other.
    for (const auto& [si, no] : ParesMarcasModelo303())
        MarcasExcluyentes(CampoModelo(QStringLiteral("MAR%1").arg(si)), CampoModelo(QStringLiteral("MAR%1").arg(no)));
    if (TEntrada* c = CampoModelo("IMPCOM"))
        c->Logica().OnSalidaconCambio = [this](QObject*) { CompensacionSalida(); };
    for (int k = 1; k <= 6; ++k)
        for (const QString& campo : {QStringLiteral("EPI%1").arg(k), QStringLiteral("CLA%1").arg(k)})
            if (TEntrada* e = CampoModelo(campo))
                e->Logica().OnSalidaconCambio = [this, campo](QObject*) { TextoSalida(campo); };

    // Each wrapped hook copies the handler it replaces into its own capture, which is evaluated
    // before the assignment. The inner call must stay, or the frame's part of reading, storing,
    // deleting or key handling is lost.
    TLogicaBarra& b = Barra1->Logica();
    // The activity lines travel with the return: read after it, stored and
    // deleted in the same transaction.
    b.OnDespuesdeLeer = [this, leer = b.OnDespuesdeLeer] {
        // Cleared before the frame's handler runs, so a true value after it can only come from
        // NuevoModelo during this same reading. The two sets of lines are emptied here as well, so
        // that nothing of the previous return carries over.
        nuevo_ = false;
        actividadesAnteriores_ = TActividades303{};
        actividades_ = TActividades303{};
        if (leer)
            leer();
        // A new return has no stored lines and an incomplete key cannot identify any. If the
        // reading throws, the assignment does not take place and the rest of the handler still
        // runs after the notice.
        if (!nuevo_ && datos_.Clave.Completa()) {
            try {
                actividades_ = LeerActividades303(datos_.Clave);
            } catch (const TErrorDatos& e) {
                platform::dialogos().aviso(kLecturaFallida, e.mensaje());
            }
        }
        // Must come before RevisarCompensacion, which gathers the lines from the controls: with
        // the controls still showing the previous return, its values would overwrite the lines
        // just read.
        MostrarActividades();
        if (!nuevo_ && !noSacarMensaje_ && datos_.Clave.Completa())
            RevisarCompensacion();
        MostrarPagina(1);
    };
    b.OnAntesdeGrabar = [this, antes = b.OnAntesdeGrabar](bool& noGrabar) {
        // Gathered before the frame's handler, so everything that follows, including the check and
        // the storing, works on the lines as typed.
        RecogerActividades();
        if (antes)
            antes(noGrabar);
        if (noGrabar)
            return;
        // Reached only when the frame has not refused. A notice here sets noGrabar, which stops
        // the storing and leaves the screen as it is.
        const QString aviso = ComprobarModelo303(datos_, actividades_);
        if (!aviso.isEmpty()) {
            platform::dialogos().aviso(aviso, QString());
            noGrabar = true;
            return;
        }
        if (QuitarFechaConcurso303(datos_))
            MostrarPantalla();
    };
    // The activity lines are stored with the return; the frame keeps the
    // complementary a new one replaces, with its lines.
    b.OnOtrosProcesos = [this, otros = b.OnOtrosProcesos] {
        // Nothing is caught here: if storing the lines throws, the frame's handler is not reached
        // and the error goes on to the caller.
        GrabarActividades303(datos_.Clave, actividades_);
        if (otros)
            otros();
    };
    // Deleted with the return; the frame brings an earlier complementary
    // back, with its lines.
    b.OnBorrar = [this, borrar = b.OnBorrar] {
        // The lines go first because the frame's handler may bring back those of an earlier
        // complementary through ComplementariaRecuperada; deleting afterwards could remove what
        // had just been restored.
        BorrarActividades303(datos_.Clave);
        if (borrar)
            borrar();
    };
    // The page keys stop here even when there is no page to turn to, as with page up on page 1;
    // other functions go on to the frame.
    b.OnFuncion = [this, funcion = b.OnFuncion](int f) {
        if (f == kFuncionPaginaArriba || f == kTeclaRePag) {
            if (pagina_ == 2)
                MostrarPagina(1);
        } else if (f == kFuncionPaginaAbajo || f == kTeclaAvPag) {
            if (pagina_ == 1)
                MostrarPagina(2);
        } else if (funcion) {
            funcion(f);
        }
    };
    PanelBarra2 = CrearPanelModelo(Barra1, "PanelBarra2", QString::fromUtf8("Más actividades"), {}, {},
                                   [this](int) { MostrarPagina(pagina_ == 1 ? 2 : 1); }, {});
    PanelBarra3 = CrearPanelModelo(Barra1, "PanelBarra3", QString(), {}, {},
                                   [this](int) { MostrarPagina(pagina_ == 1 ? 2 : 1); }, {});
    PanelBarra3->hide();
    // The page panel after the frame's panels.
    PanelesPropios({PanelBarra2, PanelBarra3});
    MostrarPagina(1);
}

// Asking for activity 3 or above makes the controls of all the hidden activities at once. Use
// Hecho instead where a mere look must not create them.
TEntrada* TFModelo303_2014::Control(int actividad, const QString& campo) {
    if (actividad > kActividadesPrimerTablero)
        CrearActividadesOcultas();
    return Hecho(actividad, campo);
}

// An unknown field or a control not yet made gives null, since that is the map's default for a
// pointer.
TEntrada* TFModelo303_2014::Hecho(int actividad, const QString& campo) const {
    return actividad_.value(Clave(actividad, campo));
}

void TFModelo303_2014::CrearActividadesOcultas() {
    if (ocultasHechas_)
        return;
    // Raised before the controls are made, so a call arriving meanwhile returns at once instead of
    // making a second set.
    ocultasHechas_ = true;
    CrearActividades(kActividadesPrimerTablero + 1, kActividades303);
    // They show the activities as read and the period's rules, and take
    // their place in the Tab chain.
    MostrarActividades();
    for (int n = kActividadesPrimerTablero + 1; n <= kActividades303; ++n)
        ActivarActividad(n);
    OrdenarTabulacion(this);
}

void TFModelo303_2014::CrearActividades(int desde, int hasta) {
    for (int n = desde; n <= hasta; ++n) {
        // Two activities share a page: activity 4 is block 2 of Pagina4, and activity 5 is block 1
        // of Pagina5.
        TPaginaModelo* pagina = n <= 2 ? Pagina2 : n <= 4 ? Pagina4 : Pagina5;
        const int i = (n - 1) % 2 + 1; // the activity's block on its page
        for (const QString& campo : CamposActividad303()) {
            auto* e = new TEntrada(pagina);
            e->setObjectName(NombreControl(n, campo));
            e->setProperty("Tag", n);
            // The page's layout captions the box: the field shows none of its own.
            e->SetTitulo(QString());
            e->SetTituloEsp(0);
            // The position in the amounts list, counted from 1, picks the box on the page. It
            // plays no part for CODAGR and EPI, which have boxes of their own.
            const int k = int(ImportesBorrador303().indexOf(campo)) + 1;
            // The names count blocks within the page, not activities: EPI of activity 5 goes to
            // "EtiEpigrafe1" of Pagina5.
            const QString caja = campo == "CODAGR" ? QStringLiteral("EtiCodigo%1").arg(i)
                                 : campo == "EPI"  ? QStringLiteral("EtiEpigrafe%1").arg(i)
                                                   : QStringLiteral("EtiModulo%1_%2").arg(i).arg(k);
            if (campo == "CODAGR") {
                e->SetTipo(TEntradaTipo::Entero);
                e->SetLongitudEdit(2);
            } else if (campo == "EPI") {
                e->SetTipo(TEntradaTipo::Texto);
                e->SetLongitudEdit(5);
                e->SetMayusculas(true);
            } else {
                e->SetTipo(TEntradaTipo::Importe);
                e->Logica().Moneda = TMonedaEntrada::MEEuros;
                e->Logica().Decimales = 2;
                e->SetLongitudEdit(14);
            }
            const QRect r = pagina->Caja(caja);
            // Without a box in the layout the field is still made and registered, but keeps its
            // default size and place.
            if (!r.isEmpty()) {
                e->SetEdicionWidth(r.width());
                e->setGeometry(r);
            }
            // Computed fields take no typing, so they get no exit handler either.
            if (campo == "CUODEV" || campo == "RESMOD")
                e->setEnabled(false);
            else
                e->Logica().OnSalidaconCambio = [this, n, campo](QObject*) { ActividadSalida(n, campo); };
            actividad_.insert(Clave(n, campo), e);
            // Qt leaves a child added to an already visible parent hidden until it is shown
            // explicitly.
            if (pagina->isVisible())
                e->show();
        }
    }
}

// Takes 1 or 2. The focus goes to box 1 or to the agricultural code of activity 3, but only in a
// visible window, so the call from the constructor moves no focus.
void TFModelo303_2014::MostrarPagina(int pagina) {
    if (pagina == 2)
        CrearActividadesOcultas();
    pagina_ = pagina;
    QWidget* visible = pagina == 1 ? TableroPagina1 : TableroPagina2;
    TableroPagina1->setVisible(pagina == 1);
    TableroPagina2->setVisible(pagina == 2);
    // The scrolled widget takes the size of the board on view, so the scroll range fits that board
    // and not the other.
    if (QWidget* t = Contenedor->widget())
        t->setFixedSize(visible->size());
    Contenedor->verticalScrollBar()->setValue(0);
    // Focused once the bar has finished with the key or the click.
    if (TEntrada* foco = pagina == 1 ? Casilla(1) : Control(3, "CODAGR"); foco && isVisible())
        QTimer::singleShot(0, foco, [foco] { foco->Foco(); });
}

// Runs after a stored return is read. With no new amount, a failed reading or a refusal by the
// user, the return stays as stored.
void TFModelo303_2014::RevisarCompensacion() {
    std::optional<double> nuevo;
    try {
        nuevo = CompensacionCambiada303(datos_, e303_);
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
        return;
    }
    if (!nuevo)
        return;
    const QString texto =
        QString::fromUtf8("La casilla 67 tiene %1 a compensar, pero el periodo anterior deja ahora %2")
            .arg(platform::formatEs(datos_.Casilla(67), 2), platform::formatEs(*nuevo, 2));
    if (!platform::dialogos().confirmar(texto, QString::fromUtf8("¿Desea tomar el nuevo importe?"), false))
        return;
    // The lines are brought up to date first because the recalculation takes them along with the
    // boxes.
    RecogerActividades();
    TomarCompensacion303(datos_, actividades_, e303_, *nuevo);
    MostrarPantalla();
    // Set by hand, since the change comes from code and not from a typed field.
    Barra1->Logica().HayModificacion = true;
}

void TFModelo303_2014::ComplementariaLeida(const TClaveModelo& clave) {
    // The lines on screen go to actividades_, while the stored ones of the key are kept apart in
    // actividadesAnteriores_ until ComplementariaConservada stores them under their number. A
    // reading error is left to the caller.
    RecogerActividades();
    actividadesAnteriores_ = LeerActividades303(clave);
}

void TFModelo303_2014::ComplementariaConservada(const TClaveModelo& clave, int numero) {
    // Number 0 keeps nothing.
    if (numero != 0)
        GuardarActividadesAnteriores303(clave, numero, actividadesAnteriores_);
}

void TFModelo303_2014::ComplementariaRecuperada(const TClaveModelo& clave, int numero) {
    RecuperarActividadesAnteriores303(clave, numero);
}

void TFModelo303_2014::EmpresaCargada() {
    // Without a company the data go back to their defaults, so the periods of the previous company
    // do not linger.
    e303_ = empresa_.Codigo != 0 ? Empresa303Actual() : TEmpresa303{};
}

TDatosModelo TFModelo303_2014::NuevoModelo(const TClaveModelo& clave) {
    // Tells the reading handler not to look for stored lines or review the carried amount.
    nuevo_ = true;
    actividades_ = TActividades303{};
    // With messages suppressed the question is skipped and the return is calculated.
    const bool calcular =
        noSacarMensaje_ ||
        platform::dialogos().confirmar(QString::fromUtf8("El modelo 303 no está grabado"),
                                       QString::fromUtf8("¿Desea realizar el cálculo?"), true);
    // The first account of the list is proposed, and only if it is valid; otherwise the IBAN
    // passed on is empty.
    const TCuentaBancaria c = FicheroBancos ? CuentaDeLista(*FicheroBancos, 1) : TCuentaBancaria{};
    return NuevoModelo303(clave, empresa_, e303_, c.Valida ? c.IBAN : QString(), reloj_(), calcular);
}

QString TFModelo303_2014::CalcularCasilla(int numero, TDatosModelo& d) {
    // Works on the data handed in but on the window's own lines, which ActividadSalida keeps
    // current at each exit from an activity field.
    return CasillaModelo303Cambiada(d, actividades_, e303_, numero);
}

void TFModelo303_2014::CompensacionSalida() {
    // Gathered first, or MostrarPantalla would replace the amount just typed with the old one.
    RecogerPantalla();
    CompensacionModelo303Cambiada(datos_, actividades_, e303_);
    MostrarPantalla();
    Barra1->Logica().HayModificacion = true;
}

void TFModelo303_2014::TextoSalida(const QString& campo) {
    RecogerPantalla();
    Barra1->Logica().HayModificacion = true;
    // The activity number is the last character of the field: "CLA4" gives 4. This holds while the
    // numbers have one digit. The return already counts as modified, whether or not the text draws
    // a notice.
    const QString aviso = ComprobarTextoActividad303(campo.right(1).toInt(), campo, datos_.Texto(campo));
    if (!aviso.isEmpty()) {
        platform::dialogos().aviso(aviso, QString());
        if (TEntrada* e = CampoModelo(campo))
            e->Foco();
    }
}

void TFModelo303_2014::ActividadSalida(int actividad, const QString& campo) {
    // Filling the controls from code must not start a calculation, which would gather a
    // half-filled screen.
    if (mostrandoActividades_)
        return;
    RecogerPantalla();
    RecogerActividades();
    // The results are shown before any notice, and the focus then returns to the field that caused
    // it.
    const QString aviso = ActividadModelo303Cambiada(datos_, actividades_, e303_, actividad, campo);
    MostrarActividades();
    MostrarPantalla();
    Barra1->Logica().HayModificacion = true;
    if (!aviso.isEmpty()) {
        platform::dialogos().aviso(aviso, QString());
        if (TEntrada* e = Control(actividad, campo))
            e->Foco();
    }
}

// Disabled and computed fields are gathered too, so the controls must already show the current
// lines when this runs, or older values come back.
void TFModelo303_2014::RecogerActividades() {
    for (int n = 1; n <= kActividades303; ++n) {
        TActividad303& x = actividades_[size_t(n - 1)];
        for (const QString& campo : CamposActividad303()) {
            // An activity without controls keeps what was read or computed.
            TEntrada* e = Hecho(n, campo);
            if (!e)
                continue;
            if (campo == "CODAGR")
                x.CODAGR = e->Logica().Ve();
            else if (campo == "EPI")
                x.EPI = e->Text().trimmed();
            else
                x.P(campo, e->Logica().V());
        }
    }
}

void TFModelo303_2014::MostrarActividades() {
    mostrandoActividades_ = true;
    for (int n = 1; n <= kActividades303; ++n) {
        const TActividad303& x = actividades_[size_t(n - 1)];
        for (const QString& campo : CamposActividad303()) {
            TEntrada* e = Hecho(n, campo);
            if (!e)
                continue;
            // A zero code is shown as an empty field, not as 0.
            if (campo == "CODAGR")
                e->SetValor(x.CODAGR == 0 ? QVariant() : QVariant(x.CODAGR));
            else if (campo == "EPI")
                e->SetValor(x.EPI);
            else
                e->SetValor(x.V(campo));
        }
    }
    mostrandoActividades_ = false;
}

void TFModelo303_2014::ActivarActividad(int n) {
    // True in the last quarter, despite the short name: the fields of kCamposTrimestre are then
    // disabled and those of kCamposAnuales enabled. Disabling a field does not clear its value.
    const bool trimestre = UltimoTrimestre303(datos_.Clave.Periodo, e303_);
    for (const QString& c : kCamposTrimestre)
        if (TEntrada* e = Hecho(n, c))
            e->setEnabled(!trimestre);
    for (const QString& c : kCamposAnuales)
        if (TEntrada* e = Hecho(n, c))
            e->setEnabled(trimestre);
}

void TFModelo303_2014::Activar() {
    // A separate test from the quarter one in ActivarActividad, so the activity fields and the
    // boxes below need not switch in the same period.
    const bool ultimo = UltimoPeriodo303(datos_.Clave.Periodo, e303_);
    for (int n = 1; n <= kActividades303; ++n) {
        ActivarActividad(n);
        for (const char* c : {"TEX", "CLA", "EPI"})
            if (TEntrada* e = CampoModelo(QString::fromLatin1(c) + QString::number(n)))
                e->setEnabled(ultimo);
    }
    if (TEntrada* e = CampoModelo("MAR17"))
        e->setEnabled(ultimo);
    // Box 86 is not in the list, so its state is left alone here.
    for (int n : {80, 81, 82, 83, 84, 85, 87})
        if (TEntrada* e = Casilla(n))
            e->setEnabled(ultimo);
}

void TFModelo303_2014::RotularModelo() {
    Activar();
    const TClaveModelo& k = datos_.Clave;
    // Period 3 reads "03" for a monthly company and "3T" for a quarterly one; period 0 leaves the
    // label empty.
    const QString periodo = k.Periodo == 0 ? QString()
                            : e303_.Mensual() ? QStringLiteral("%1").arg(k.Periodo, 2, 10, QChar('0'))
                                              : QString::number(k.Periodo) + "T";
    for (TPaginaModelo* p : QList<TPaginaModelo*>{Pagina, Pagina2, Pagina3, Pagina4, Pagina5}) {
        p->Rotular("EtiNif", empresa_.NIF);
        p->Rotular("EtiNombre", empresa_.Nombre);
    }
    Pagina->Rotular("EtiPeriodo", periodo);
    // Cash payment shows no account, even when the return holds one.
    const QString iban = datos_.FormaPago == kPagoEfectivo || datos_.IBAN.isEmpty() ? QString()
                                                                                    : CCCaIBAN(datos_.IBAN, true);
    // Each label is written in both cases, so an account shown for the previous return is wiped
    // when the amount is not above 0.
    Pagina3->Rotular("EtiIBANAIngresar", datos_.Importe("IMPING") > 0 ? iban : QString());
    Pagina3->Rotular("EtiIBANADevolver", datos_.Importe("IMPDEV") > 0 ? iban : QString());
    Pagina3->Rotular("EtiComplementaria", k.TipoDeclaracion == kDeclaracionComplementaria ? "X" : QString());
}

TFicheroModelo TFModelo303_2014::FicheroModelo(const TDatosModelo& d) {
    return FicheroModelo303(d, actividades_, empresa_, e303_);
}

bool TFModelo303_2014::ImprimirModelo(const TClaveModelo& clave) {
    // Only the key is handed over, not datos_ or actividades_, so changes on screen that are not
    // yet stored do not travel with the call.
    return ImprimirBorradorGuardado303(clave, empresa_, e303_.Mensual());
}

QWidget* CrearFModelo303_2014(QWidget* propietario) { return new TFModelo303_2014(propietario); }
