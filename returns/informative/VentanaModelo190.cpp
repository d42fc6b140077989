#include "returns/informative/VentanaModelo190.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "bar/FormasDatosQt.h"
#include "common/Correo.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/Tabla.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "reports/Informe.h"
#include "returns/comun/PanelesModelo.h"
#include "returns/comun/Informativa.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

#include <tuple>

namespace {

constexpr int kAltoTableroCompleto = 357;
constexpr int kAltoTableroCorto = 130;
// The perceptor's name: the grid's widest column.
constexpr int kColumnaNombre = 1, kAnchoColumnaNombre = 260;
constexpr int kFilasGrid = 8;
// Where the panels of the line start: under the grid.
const int kYTablero = 100 + TTabla::AltoLineas(kFilasGrid) + 4;

// The family counts: descendants and ascendants, each in total and counted
// whole, with the place of each group in its panel.
struct TGrupoFamilia {
    const char *prefijo, *titulo;
    QStringList columnas;
};
const TGrupoFamilia kGruposFamilia[] = {
    {"DES", "Descendientes", {QString::fromUtf8("< 3 años"), "Resto"}},
    {"DESD", "Descendientes discap.", {">=33%<65%", "Mov. reducida", ">=65%"}},
    {"ASC", "Ascendientes", {QString::fromUtf8("< 75 años"), QString::fromUtf8(">= 75 años")}},
    {"ASCD", "Ascendientes discap.", {">=33%<65%", "Mov. reducida", ">=65%"}},
};

// The key and the subkey are code fields over the reference tables, with
// their caption over the code and its lookup.
TEntrada* CodigoConConsulta(QWidget* padre, const TCampoInformativa& c) {
    if (c.Field != QLatin1String("CLA") && c.Field != QLatin1String("SUBCLA"))
        return nullptr;
    auto* consulta = new TEntradaConsulta(AccesoDatos(), padre);
    consulta->setObjectName(QLatin1String("Consulta") + c.Nombre);
    TEntrada* e = consulta->Entrada;
    e->setObjectName(c.Nombre);
    // The caption spans the code and its lookup: the code alone is
    // narrower than it.
    e->SetTitulo(QString());
    e->SetTipo(c.Tipo);
    e->Logica().Barra = c.Barra;
    e->Logica().Field = c.Field;
    e->SetLongitudEdit(c.Longitud);
    e->SetTituloPos(TTituloPos::Arriba);
    e->SetMayusculas(c.Mayusculas);
    e->Logica().Obligatorio = c.Obligatorio;
    consulta->SetAnchuras(40, c.Ancho);
    consulta->move(c.X, c.Y);
    consulta->adjustSize();
    auto* rotulo = new QLabel(c.Titulo, consulta);
    rotulo->setObjectName(QLatin1String("Titulo") + c.Nombre);
    rotulo->move(0, 0);
    rotulo->adjustSize();
    // The name shows from its start.
    QObject::connect(&consulta->Logica(), &TLogicaEntradaConsulta::SalidaCambiada, consulta, [consulta] {
        consulta->Salida->setCursorPosition(0);
        consulta->Salida->setToolTip(consulta->Salida->text());
    });
    TLogicaEntradaConsulta& l = consulta->Logica();
    l.CampoEntrada1 = QStringLiteral("TIP");
    l.CampoEntrada2 = QStringLiteral("COD");
    l.CampoSalida1 = QStringLiteral("NOM");
    // A code the table lacks is taken as typed, without a notice.
    l.NoExiste = true;
    return e;
}

TDefinicionInformativa Definicion190() {
    TDefinicionInformativa d;
    d.NumeroModelo = kNumeroModelo190;
    d.Fichero = kFicheroMaestro190;
    d.Nombre = "F03";
    d.Titulo = "Modelo 190";
    d.Tamano = {1000, kYTablero + kAltoTableroCompleto + 4};
    d.PrimerAno = kPrimerAnoModelo190;
    d.UltimoAno = [] { return ParametrosActual().AnoAnuales; };
    d.CampoFecha = "FEC";
    d.PrimerCampo = "FEC";
    d.SitioNombre = {410, 66, 250, 22};
    d.Botones = BotonesBarraModelo({"1*", "2*", "0*", "3*"},
                                   {"Diskette*Grabar Modelo 190", "Borrado*Borrar Modelo 190",
                                    QString::fromUtf8("Nuevo*Nueva Introducción"), "*", "BAR4*Listado por impresora",
                                    QString::fromUtf8("BAR4*Generación de fichero PDF")});
    d.CrearCampo = CodigoConConsulta;
    const auto E = TEntradaTipo::Entero, F = TEntradaTipo::Fecha, T = TEntradaTipo::Texto,
               I = TEntradaTipo::Importe;
    const auto C = [](const char* field, const char* nombre, const char* titulo, TEntradaTipo tipo, int longitud,
                      int x, int y, int ancho, int barra = 1, const char* panel = "") {
        return CampoInformativa(field, nombre, QString::fromUtf8(titulo), tipo, longitud, x, y, ancho, barra, panel);
    };
    const char *gen = "PanelGenerales", *per = "PanelPercepciones", *adi = "PanelAdicionales",
               *imp = "PanelImportes", *otr = "PanelOtros";
    d.Campos = {
        C("MODE", "Modelo", "", E, 3, 0, 0, 10).ComoClave(1).Escondido(),
        C("ANO", "Ejercicio", "Ejercicio", E, 4, 48, 48, 60).ComoClave(2),
        C("TIP", "TipoDeclaracion", "Declaración", E, 1, 120, 48, 200)
            .ComoClave(3)
            .ConOpciones({QString::fromUtf8("Declaración ordinaria"), QString::fromUtf8("Declaración complementaria"),
                          QString::fromUtf8("Declaración sustitutiva")},
                         200),
        C("EMP", "Empresa", "Empresa", E, 5, 340, 48, 60).ComoClave(4),
        C("FEC", "Fecha", "Fecha Emisión", F, 10, 660, 48, 90),
        C("DECANT", "Anterior", "Nº declaración anterior", T, 13, 760, 48, 130).Escondido(),
        C("GRA190", "FechaGrabacion", "", F, 10, 0, 0, 10).Escondido(),
        // The perceptor's line, panel by panel.
        C("NIF", "NIF", "N.I.F. perceptor", T, 14, 0, 16, 110, 2, gen).Requerido().EnMayusculas(),
        C("NIFREP", "Representante", "Representante", T, 14, 116, 16, 110, 2, gen).EnMayusculas(),
        C("NOM", "Nombre", "Apellidos y nombre o denominación", T, 40, 232, 16, 200, 2, gen).Requerido().EnMayusculas(),
        C("PRO", "Provincia", "Provincia", E, 2, 438, 16, 56, 2, gen),
        C("DEV", "AnoDevengo", "Devengo", E, 4, 500, 16, 56, 2, gen),
        C("CLA", "Clave", "Clave de percepción", T, 1, 562, 16, 110, 2, gen).Requerido().EnMayusculas(),
        C("SUBCLA", "Subclave", "Subclave", E, 2, 752, 16, 126, 2, gen),
        C("PERDIN", "Percepciones", "Percepciones", I, 14, 0, 16, 110, 2, per),
        C("RETDIN", "Retenciones", "Retenciones", I, 14, 116, 16, 110, 2, per),
        C("VALESP", "Valoracion", "Valoración", I, 14, 260, 16, 110, 2, per),
        C("EFEESP", "Efectuados", "Ing. efectuados ", I, 14, 376, 16, 110, 2, per),
        C("REPESP", "Repercutidos", "Repercutidos", I, 14, 492, 16, 110, 2, per),
        C("CEUMEL", "CeutaMelilla", "Ceuta o Melilla", T, 1, 640, 34, 0, 2, per).ComoMarca(),
        C("ANONAC", "AnoNacimiento", "Año nac.", E, 4, 0, 16, 50, 2, adi),
        C("SITFAM", "SituacionFamiliar", "Situación familiar", E, 1, 60, 16, 260, 2, adi),
        C("TIPCON", "TipoRelacion", "Tipo de relación", E, 1, 330, 16, 280, 2, adi),
        C("GRAMIN", "Discapacidad", "Discapacidad", E, 1, 620, 16, 320, 2, adi),
        C("NIFCON", "NIFConyuge", "N.I.F. Conyuge", T, 14, 0, 58, 110, 2, adi).EnMayusculas(),
        C("MOVGEO", "Movilidad", "Movilidad geográfica", T, 1, 130, 78, 0, 2, adi).ComoMarca(),
        C("PROACT", "Prolongacion", "Prolongación actividad laboral", T, 1, 330, 78, 0, 2, adi).ComoMarca(),
        C("VIVHAB", "Vivienda", "Reducción vivienda RD1975/2008", T, 1, 620, 78, 0, 2, adi).ComoMarca(),
        C("RED", "Reducciones", "Reducciones", I, 14, 0, 16, 110, 2, imp),
        C("GAS", "Gastos", "Gastos", I, 14, 116, 16, 110, 2, imp),
        C("PEN", "Pension", "P.Compensatoria", I, 14, 0, 66, 110, 2, imp),
        C("ANU", "Anualidades", "Anu. Alimentos", I, 14, 116, 66, 110, 2, imp),
    };
    int gx = 0;
    for (const TGrupoFamilia& g : kGruposFamilia) {
        int n = 0;
        for (int c = 0; c < g.columnas.size(); ++c)
            for (const bool total : {true, false}) {
                const QString campo = g.prefijo + QString::number(++n);
                d.Campos << CampoInformativa(campo, campo, total ? g.columnas[c] : QStringLiteral("Ent."), E, 2,
                                             gx + (total ? 0 : 112), 30 + c * 22, 24, 2, otr);
            }
        gx += 177;
    }
    for (int h = 1; h <= 3; ++h) {
        const QString campo = "ENTH" + QString::number(h);
        d.Campos << CampoInformativa(campo, campo, QString::number(h) + QString::fromUtf8("º"), T, 1,
                                     180 + (h - 1) * 50, 98, 0, 2, otr)
                        .ComoMarca();
    }
    TLineasInformativa l;
    l.Fichero = kFicheroLineas190;
    l.PrimerCampo = "NIF";
    l.Columnas = {"NIF", "NOM", "PRO", "DEV", "CLA", "SUBCLA", "NIFCON"};
    l.Titulos = {"N.I.F.", QString::fromUtf8("Apellidos y Nombre o Denominación"), "Provincia", QString::fromUtf8("Año"),
                 "Clave", "Subclave", QString::fromUtf8("Cónyuge")};
    l.ColumnasTabla = "2,E2,3,E0,5,E0";
    l.Filas = kFilasGrid;
    l.Grid = {44, 100, 950, 0};
    l.SitioBarra = {0, 100, 40, 200};
    d.Lineas = {l};
    // The panels of the line, in the board under the grid (placed there
    // by the window).
    d.Paneles = {{gen, "Datos generales", {0, 0, 950, 62}},
                 {per, "Percepciones", {0, 64, 950, 62}},
                 {adi, "Datos adicionales", {0, 130, 950, 100}},
                 {imp, "Otros importes", {0, 232, 236, 124}},
                 {otr, "Descendientes y ascendientes", {240, 232, 710, 124}}};
    d.XSalidas = 7 * 35 + 12;
    d.Salidas = {{"PanelBarra3", "Fichero"},
                 {"PanelBarra2", "Listado", {},
                  {"Pantalla", "Impresora", "PDF", QString::fromUtf8("Correo electrónico"),
                   QString::fromUtf8("Hoja de cálculo")}},
                 {"PanelBarra1", "Certificados", {},
                  {"Pantalla", "Impresora", "PDF", QString::fromUtf8("Correo electrónico")}}};
    return d;
}

} // namespace

TF03::TF03(QWidget* parent, TReloj reloj) : TVentanaInformativa(Definicion190(), parent, std::move(reloj)) {
    Barra2 = BarraLineas(2);
    Tabla1 = TablaLineas(2);
    Linea = NumeroLinea(2);
    Modelo = CampoDeclarante("MODE");
    Fecha = FechaEmision;
    Anterior = CampoDeclarante("DECANT");
    PanelBarra1 = PanelSalida("PanelBarra1");
    PanelBarra2 = PanelSalida("PanelBarra2");
    PanelBarra3 = PanelSalida("PanelBarra3");
    PanelGenerales = Panel("PanelGenerales");
    PanelPercepciones = Panel("PanelPercepciones");
    PanelAdicionales = Panel("PanelAdicionales");
    PanelImportes = Panel("PanelImportes");
    PanelOtros = Panel("PanelOtros");
    // The board of the line's panels: its height follows the key.
    TableroAbajo = new QWidget(this);
    TableroAbajo->setObjectName("TableroAbajo");
    TableroAbajo->setGeometry(44, kYTablero, 950, kAltoTableroCompleto);
    for (QWidget* p : {PanelGenerales, PanelPercepciones, PanelAdicionales, PanelImportes, PanelOtros}) {
        const QRect r = p->geometry();
        p->setParent(TableroAbajo);
        p->setGeometry(r);
        p->show();
    }
    ConsultaClave = findChild<TEntradaConsulta*>("ConsultaClave");
    ConsultaSubclave = findChild<TEntradaConsulta*>("ConsultaSubclave");
    for (TEntradaConsulta* c : {ConsultaClave, ConsultaSubclave})
        if (auto* rotulo = c->findChild<QLabel*>(QLatin1String("Titulo") + c->Entrada->objectName())) {
            // Drawn as the captions of the other fields.
            rotulo->setFont(Perceptor("NIF")->Etiqueta()->font());
            rotulo->setPalette(Perceptor("NIF")->Etiqueta()->palette());
            rotulo->adjustSize();
        }
    ConsultaClave->Logica().FicheroSalida = kReferenciaClaves190;
    ConsultaClave->Logica().EntradaSegundaValor = QString::number(kTipoClaves190);
    ConsultaClave->Logica().CamposGrid = QString::fromUtf8("COD(50/Clave),NOM(400/Descripción)");
    ConsultaSubclave->Logica().FicheroSalida = kReferenciaSubclaves190;
    // The subkey is always looked up among those of the line's own key, as
    // the key field shows it now.
    ConsultaSubclave->Logica().EntradaSegundaCampo = [this] {
        return QVariant(TipoSubclave190(Perceptor("CLA")->Text().trimmed().toUpper()));
    };
    ConsultaSubclave->Logica().CamposGrid = QString::fromUtf8("COD(50/Subclave),NOM(400/Descripción)");
    for (const char* c : {"CEUMEL", "MOVGEO", "PROACT", "VIVHAB", "ENTH1", "ENTH2", "ENTH3"})
        Marca(Perceptor(c));
    // The family counts: their captions at their left, the group titles
    // over them.
    int gx = 0;
    for (const TGrupoFamilia& g : kGruposFamilia) {
        auto* titulo = new QLabel(QString::fromUtf8(g.titulo), PanelOtros);
        titulo->setGeometry(gx, 14, 170, 16);
        int n = 0;
        for (int c = 0; c < g.columnas.size(); ++c)
            for (const bool total : {true, false}) {
                TEntrada* e = Perceptor(g.prefijo + QString::number(++n));
                e->SetTituloPos(TTituloPos::Izquierda);
                e->SetTituloEsp(total ? 82 : 28);
                e->setToolTip(g.columnas[c] + (total ? " Total" : " Entero"));
            }
        gx += 177;
    }
    auto* enteros = new QLabel(QString::fromUtf8("Cómputo hijos por entero"), PanelOtros);
    enteros->setGeometry(0, 100, 170, 16);
    // The combos of the option tables of the family situation, the
    // relation and the disability.
    for (const auto& [campo, tabla, ancho] : {std::tuple{"SITFAM", 11, 260}, std::tuple{"TIPCON", 9, 280},
                                              std::tuple{"GRAMIN", 10, 320}}) {
        TEntrada* e = Perceptor(campo);
        e->SetTipoEntrada(TTipoEntrada::TeOpciones);
        e->Logica().TabladeOpciones = tabla;
        e->SetComboWidth(ancho);
    }
    TitulosEnterosGrid(Tabla1, kColumnaNombre, kAnchoColumnaNombre);
    // A line without a province shows none, not "00".
    Tabla1->TextoEscrito = [](const QModelIndex& i, const QString& texto) {
        return i.column() == 2 && texto == QLatin1String("00") ? QString() : texto;
    };
    Perceptor("CLA")->Logica().OnSalidaconCambio = [this](QObject*) { ClaveSalidaconCambio(); };
    Perceptor("SUBCLA")->Logica().OnSalidaconCambio = [this](QObject*) { AjustarCamposClave(); };
    // Before the line takes it, so the value checked is the one typed.
    Perceptor("DEV")->Logica().OnExit = [this](QObject*) {
        const int dev = Perceptor("DEV")->Logica().Ve();
        if (dev != 0 && dev == Ejercicio->Logica().Ve()) {
            platform::dialogos().aviso(
                QString::fromUtf8("No se debe indicar el año cuando coincide con el ejercicio de la declaración"),
                QString());
            Perceptor("DEV")->SetValor(0);
        }
    };
}

void TF03::Marca(TEntrada* e) {
    e->SetTipoEntrada(TTipoEntrada::TeCheck);
    e->SetTituloPos(TTituloPos::Izquierda);
    e->SetTituloEsp(e->Etiqueta()->sizeHint().width() + 6);
}

// The model, the exercise before this year and the ordinary declaration;
// the company is the user's to give.
void TF03::ProponerClaves() {
    Callado([&] {
        Modelo->SetValor(kNumeroModelo190);
        Ejercicio->SetValor(EjercicioAlAlcance(EjercicioInicial(reloj_()), AnoLimite()));
        TipoDeclaracion->SetValor(kDeclaracionOrdinaria);
    });
    EjercicioSalidaconCambio();
}

void TF03::ClaveCambiada(TEntrada* clave) {
    if (clave == Ejercicio)
        EjercicioSalidaconCambio();
    else if (clave == TipoDeclaracion)
        Anterior->setVisible(TipoDeclaracion->Logica().Ve() >= kDeclaracionComplementaria);
}

// The model is the key of every declaration of the window.
void TF03::DeclaracionLimpiada() {
    Callado([&] { Modelo->SetValor(kNumeroModelo190); });
}

void TF03::GlifoBoton6(const QString& glifo) {
    TLogicaBarra& b = Barra1->Logica();
    GlifoBotonInformativa(b, 6, glifo);
    b.ActivarIcono(6);
}

void TF03::EjercicioSalidaconCambio() {
    const int ano = Ejercicio->Logica().Ve();
    TLogicaBarra& b = Barra1->Logica();
    if (ano < 2012) {
        b.ActivarIcono(5);
        GlifoBoton6("BAR6");
    } else if (ano == 2012) {
        b.DesactivarIcono(5);
        GlifoBoton6("BAR4");
    } else {
        b.DesactivarIcono(5);
        b.DesactivarIcono(6);
    }
    Perceptor("PROACT")->SetTitulo(TituloProlongacion190(ano));
    Marca(Perceptor("PROACT"));
    AjustarCamposClave();
}

void TF03::BotonesSalida(int tipoEmpresa, bool hayEmpresa) {
    if (!hayEmpresa)
        return;
    const int ano = Ejercicio->Logica().Ve();
    TLogicaBarra& b = Barra1->Logica();
    if (tipoEmpresa == 2 || ano >= 2013) {
        b.DesactivarIcono(5);
        b.DesactivarIcono(6);
        return;
    }
    GlifoBoton6(ano < 2012 ? "BAR6" : "BAR4");
    if (ano < 2012)
        b.ActivarIcono(5);
}

void TF03::DeclaracionLeida() {
    const TEmpresaModelo e = CargarEmpresaModelo(Empresa->Logica().Ve());
    BotonesSalida(e.TipoEmpresa, e.Codigo != 0);
    Anterior->setVisible(TipoDeclaracion->Logica().Ve() >= kDeclaracionComplementaria);
    AjustarCamposClave();
    if (!Barra1->Logica().Insertar)
        return;
    platform::ServicioDialogos& dlg = platform::dialogos();
    const TDeclaracionInformativa d = Declaracion();
    try {
        if (HayEjercicioAnterior190(d.Ejercicio, d.Tipo, d.Empresa) &&
            dlg.confirmar("Existen datos en el modelo del ejercicio anterior",
                          "Confirme que desea copiar los datos. <No se traspasan datos de ascendientes y descendientes>",
                          false))
            CopiarEjercicioAnterior();
    } catch (const TErrorDatos& x) {
        dlg.cerrarMensajeProceso();
        dlg.aviso(kLecturaFallida, x.mensaje());
    }
}

void TF03::CopiarEjercicioAnterior() {
    const TDeclaracionInformativa d = Declaracion();
    ConMensajeProcesoModelo("Copiando datos del ejercicio anterior", [&] {
        CopiarPerceptoresAnterior190(Lineas(), d.Ejercicio, d.Tipo, d.Empresa);
    });
    LineasEscritasModelo(Barra1->Logica(), Barra2->Logica(), Lineas());
}

void TF03::AntesdeGrabar(bool& noGrabar) {
    Callado([&] { CampoDeclarante("GRA190")->SetValor(FechaEntera(reloj_())); });
    if (QueGenerar != kGenerar190Nada && Fecha->Logica().Vf() == 0) {
        platform::dialogos().aviso(QString::fromUtf8("Falta indicar la fecha de emisión del modelo 190"), QString());
        noGrabar = true;
        Fecha->Foco();
    }
}

void TF03::PonerDetalle(const QString& campo, const QVariant& valor) {
    TEntrada* e = Perceptor(campo);
    if (e->Logica().Valor() == valor)
        return;
    e->SetValor(valor);
    Barra2->Logica().SalidaCampoDetalle(&e->Logica(), false);
}

void TF03::ClaveSalidaconCambio() {
    const QString clave = Perceptor("CLA")->Text().trimmed().toUpper();
    const int ano = Ejercicio->Logica().Ve();
    PonerDetalle("SUBCLA", 0);
    if (clave != QLatin1String("A") && clave != QLatin1String("C"))
        for (const QString& c : CamposPersonales190())
            PonerDetalle(c, VacioPersonal190(c));
    AjustarCamposClave();
    switch (FocoTrasClave190(clave, ano)) {
    case TFocoClave190::AnoNacimiento:
        Perceptor("ANONAC")->Foco();
        break;
    case TFocoClave190::Subclave:
        Perceptor("SUBCLA")->Foco();
        break;
    case TFocoClave190::Percepciones:
        Perceptor("PERDIN")->Foco();
        break;
    }
}

void TF03::AjustarCamposClave() {
    const QString clave = Perceptor("CLA")->Text().trimmed().toUpper();
    const int ano = Ejercicio->Logica().Ve();
    const bool subclave = SubclaveVisible190(clave, ano);
    ConsultaSubclave->setVisible(subclave);
    if (subclave)
        tipoSubclave_ = TipoSubclave190(clave);
    // The name beside the code is that of the line's key: a line read after
    // one of another key, with the same subkey code, would otherwise keep
    // the other key's name. A code the key lacks shows none, without a
    // notice.
    TLogicaEntradaConsulta& nombre = ConsultaSubclave->Logica();
    const bool noExiste = nombre.NoExiste;
    nombre.NoExiste = true;
    nombre.LeerFichero();
    nombre.NoExiste = noExiste;
    const bool completo = DatosPersonales190(clave, Perceptor("SUBCLA")->Logica().Ve());
    for (QWidget* p : {PanelAdicionales, PanelImportes, PanelOtros})
        p->setVisible(completo);
    TableroAbajo->resize(TableroAbajo->width(), completo ? kAltoTableroCompleto : kAltoTableroCorto);
    // The line is taken after the last field shown.
    MarcarFinDeLinea();
}

TDeclaracionInformativa TF03::Declaracion() const {
    TDeclaracionInformativa d;
    d.Ejercicio = Ejercicio->Logica().Ve();
    d.Tipo = TipoDeclaracion->Logica().Ve();
    d.Empresa = Empresa->Logica().Ve();
    d.FechaEmision = Fecha->Logica().Vf();
    d.Anterior = Anterior->Text().trimmed();
    return d;
}

bool TF03::ChequearDeclaracion(const QString& aviso) {
    if (Ejercicio->Logica().Ve() != 0 && Empresa->Logica().Ve() != 0)
        return true;
    platform::dialogos().aviso(aviso, QString());
    return false;
}

void TF03::Funcion(int f) {
    if (f != 5 && f != 6)
        return;
    const int ano = Ejercicio->Logica().Ve();
    if (ano == 0 || Empresa->Logica().Ve() == 0)
        return;
    if (ano < kPrimerAnoModelo190 || ano > ParametrosActual().AnoAnuales) {
        platform::dialogos().aviso("El programa no permite generar modelos de ese ejercicio", QString());
        return;
    }
    generado_ = false;
    GrabarGenerandoModelo(Barra1->Logica(), QueGenerar, f == 5 ? kGenerar190Impresora : kGenerar190Pdf, kGenerar190Nada);
}

void TF03::ChequearSalida(const QString& panel, bool& noSeguir) {
    if (panel == "PanelBarra3")
        ChequearFichero(noSeguir);
    else if (panel == "PanelBarra2")
        noSeguir = !ChequearDeclaracion("Debe indicar el ejercicio y la empresa para generar el listado borrador");
    else
        ChequearCertificados(noSeguir);
}

void TF03::Salida(const QString& panel, int funcion) {
    if (panel == "PanelBarra3")
        GenerarFichero();
    else if (panel == "PanelBarra2" && funcion >= kSalidaPantalla && funcion <= kSalidaHoja)
        ListarBorrador(funcion);
    else if (panel == "PanelBarra1")
        PulsarCertificados(funcion);
}

void TF03::ChequearFichero(bool& noSeguir) {
    if (!ChequearDeclaracion("Debe indicar el ejercicio y la empresa para generar el fichero")) {
        noSeguir = true;
        return;
    }
    const int ano = Ejercicio->Logica().Ve();
    if (ano < kPrimerAnoModelo190 || ano > ParametrosActual().AnoAnuales) {
        platform::dialogos().aviso("El programa no permite generar modelos del ejercicio indicado", QString());
        noSeguir = true;
    }
}

bool TF03::GenerarFichero() {
    bool no = false;
    ChequearFichero(no);
    if (no)
        return false;
    generado_ = false;
    return GrabarGenerandoModelo(Barra1->Logica(), QueGenerar, kGenerar190Fichero, kGenerar190Nada);
}

void TF03::OtrosProcesos() {
    if (QueGenerar == kGenerar190Nada)
        return;
    const TDeclaracionInformativa d = Declaracion();
    try {
        if (!ValidarModelo(d))
            GenerarFichero190(d);
    } catch (const TErrorDatos& x) {
        platform::dialogos().cerrarMensajeProceso();
        platform::dialogos().aviso(kLecturaFallida, x.mensaje());
    }
}

bool TF03::ValidarModelo(const TDeclaracionInformativa& d) {
    if (d.Ejercicio < kPrimerAnoValidado190)
        return false;
    return DetenerPorErroresInformativa([&] { return ValidarModelo190(d); },
                                        [](const QList<TErrorInformativa>& e) { ListarErroresModelo190(e, kSalidaPantalla); });
}

void TF03::GenerarFichero190(const TDeclaracionInformativa& d) {
    platform::ServicioDialogos& dlg = platform::dialogos();
    const QString carpeta = ParametrosActual().RutaFicherosAEAT;
    const bool enRuta = QueGenerar == kGenerar190Fichero || d.Ejercicio >= 2012;
    if (enRuta && !AvisarCarpetaInformativa(carpeta))
        return;
    RegistroMaestro190 m = RegistroMaestroModelo190(d, CargarDeclarante190(d.Empresa), QueGenerar, carpeta);
    ConMensajeProcesoModelo("Generando modelo 190", [&] { EscribirModelo190(m, d); });
    const QString sello = QueGenerar == kGenerar190Fichero ? "FIC190" : "LIS190";
    if (!m.Listado) {
        dlg.ventanaInformacion(TextoErroresModelo190(m), 500, 20);
        SellarDeclarante(sello, false);
        return;
    }
    SellarDeclarante(sello);
    generado_ = true;
    const QString fichero = platform::joinPath(platform::mapWindowsPath(carpeta), m.NombreFichero);
    if (QueGenerar == kGenerar190Fichero) {
        OfrecerPaginaAgencia(m.RutaFichero + m.NombreFichero, d.Ejercicio, fichero);
        return;
    }
    if (d.Ejercicio >= 2012) {
        AbrirPredeclaracion(d.Ejercicio, fichero);
        return;
    }
    // Older exercises: the agency's module printed the return into P0.PDF.
    const TAplicacion* a = ObtenerAplicacion();
    const QString pdf = a ? platform::joinPath(platform::mapWindowsPath(a->RutaRaiz), "P0.PDF") : QString();
    if (pdf.isEmpty() || !QFile::exists(pdf)) {
        dlg.aviso(QString::fromUtf8("No se ha instalado el sistema JAVA de gestión del modelo 190"),
                  "Consulta con su proveedor");
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
}

bool TF03::ListarBorrador(int tipo, const QString& rutaPdf) {
    const TDeclaracionInformativa d = Declaracion();
    if (d.Ejercicio == 0 || d.Empresa == 0)
        return false;
    TLogicaBarra& b = Barra1->Logica();
    if (!(b.Grabacion ? b.Grabacion() : false))
        return false;
    try {
        return ListarBorrador190(d, tipo, rutaPdf, CargarEmpresaModelo(d.Empresa).EMail);
    } catch (const TErrorDatos& x) {
        platform::dialogos().aviso(kLecturaFallida, x.mensaje());
        return false;
    }
}

void TF03::ChequearCertificados(bool& noSeguir) {
    noSeguir = true;
    if (!ChequearDeclaracion("Debe indicar el ejercicio y la empresa para generar certificados"))
        return;
    if (Barra1->Logica().Insertar) {
        platform::dialogos().aviso("El modelo debe estar previamente grabado para generar certificados", QString());
        return;
    }
    noSeguir = false;
}

void TF03::PulsarCertificados(int funcion) {
    if (funcion < kSalidaPantalla || funcion > kSalidaCorreo)
        return;
    platform::ServicioDialogos& dlg = platform::dialogos();
    const bool todos = Perceptor("NIF")->Text().trimmed().isEmpty();
    if (funcion == kSalidaCorreo) {
        const TAplicacion* a = ObtenerAplicacion();
        if (!a || a->ServidorSMTP.trimmed().isEmpty()) {
            dlg.aviso("No se han configurado los parámetros para realizar envíos por e-mail", QString());
            return;
        }
    }
    if (todos && funcion == kSalidaImpresora &&
        !dlg.confirmar("Confirme que se desean imprimir todos los certificados de retenciones", QString(), true))
        return;
    ImprimirCertificados(funcion);
}

TResultadoCertificados190 TF03::ImprimirCertificados(int funcion) {
    const TDeclaracionInformativa d = Declaracion();
    TResultadoCertificados190 r;
    try {
        r = ImprimirCertificados190({d.Ejercicio, d.Tipo, d.Empresa, d.FechaEmision}, funcion,
                                    Perceptor("NIF")->Text().trimmed());
    } catch (const TErrorDatos& x) {
        platform::dialogos().cerrarMensajeProceso();
        platform::dialogos().aviso(kLecturaFallida, x.mensaje());
        return r;
    }
    if (funcion == kSalidaCorreo && (!r.SinDireccion.isEmpty() || !r.Fallidos.isEmpty())) {
        QString t;
        for (const QString& s : r.SinDireccion)
            t += "* " + s + QString::fromUtf8(": sin dirección de correo\r");
        for (const QString& s : r.Fallidos)
            t += "* " + s + QString::fromUtf8(": no se ha podido enviar\r");
        platform::dialogos().ventanaInformacion(t, 500, 20);
    }
    return r;
}

QWidget* CrearF03(QWidget* propietario) { return new TF03(propietario); }
