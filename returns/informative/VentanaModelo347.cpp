#include "returns/informative/VentanaModelo347.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "app/TablasMemoria.h"
#include "bar/BarraQt.h"
#include "bar/DetalleBarra.h"
#include "common/Correo.h"
#include "companies/EmpresaActual.h"
#include "controls/EntradaQt.h"
#include "controls/Tabla.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Condiciones.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"
#include "output/CorreoPDF.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "reports/Informe.h"
#include "returns/comun/PanelesModelo.h"
#include "returns/informative/Cartas347.h"
#include "returns/comun/Informativa.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QUrl>

#include <algorithm>

namespace {

double R(double v) { return RedondearMoneda(v, MoEuros); }

// The declarant, the parties (Barra 2) and the properties (Barra 3).
TDefinicionInformativa Definicion347() {
    TDefinicionInformativa d;
    d.NumeroModelo = kNumeroModelo347;
    d.Fichero = kFicheroMaestro347;
    d.Nombre = "FMOD52";
    d.Titulo = "Modelo 347";
    // Fits under the ribbon of a 1280 x 800 screen: the grid gives the height.
    d.Tamano = {1000, 640};
    d.PrimerAno = kPrimerAnoModelo347;
    // The drafts reach the last annual exercise of the version, the agency
    // file one year less (told at the key).
    d.UltimoAno = [] { return ParametrosActual().AnoAnuales; };
    d.CampoTipo = "TIPDEC";
    d.PrimerCampo = "TIP";
    d.SitioNombre = {310, 66, 260, 22};
    d.SitioCuaderno = {0, 96, 1000, 600};
    d.LeerTrasBorrar = true;
    const auto E = TEntradaTipo::Entero, F = TEntradaTipo::Fecha, T = TEntradaTipo::Texto,
               I = TEntradaTipo::Importe;
    auto u = [](const char* s) { return QString::fromUtf8(s); };
    auto linea = [&](int barra, const char* panel, const char* field, const char* nombre, const char* titulo,
                     TEntradaTipo tipo, int longitud, int x, int y, int ancho) {
        TCampoInformativa c = CampoInformativa(field, nombre, u(titulo), tipo, longitud, x, y, ancho, barra, panel);
        c.EnMayusculas(tipo == T && QByteArray(field) != "MAIL" && QByteArray(field) != "COMPLE");
        if (tipo == T && longitud == 1)
            c.ComoMarca();
        return c;
    };
    d.Campos = {
        linea(1, "", "ANO", "Ejercicio", "Ejercicio", E, 4, 8, 48, 60).ComoClave(1),
        linea(1, "", "TIPDEC", "TipoDeclaracion", "Declaración", E, 1, 90, 48, 130).ComoClave(2),
        linea(1, "", "EMP", "Empresa", "Empresa", E, 5, 240, 48, 60).ComoClave(3),
        linea(1, "", "FECEMI", "Fecha", "Fecha carta", F, 10, 580, 48, 90),
        linea(1, "", "DECANT", "Anterior", "Nº declaración anterior", T, 13, 680, 48, 130).EnMayusculas(false).Escondido(),
        linea(1, "", "FECFIC", "FechaFichero", "Fecha fichero", F, 10, 820, 48, 90),
        linea(1, "", "GRA347", "FechaGrabacion", "", F, 10, 0, 0, 10).Escondido(),
        linea(2, "PanelDeclarado", "TIP", "Tipo", "Clave", T, 2, 0, 16, 40),
        // The name's 40 characters and the tax numbers' 17 in view.
        linea(2, "PanelDeclarado", "NOM", "Entrada1", "Nombre", T, 40, 46, 16, 310),
        linea(2, "PanelDeclarado", "NIF", "NIF", "N.I.F.", T, 17, 362, 16, 140),
        linea(2, "PanelDeclarado", "NIFREP", "Representante", "N.I.F. representante", T, 9, 508, 16, 110),
        linea(2, "PanelDeclarado", "PRO", "Provincia", "Provincia", E, 2, 624, 16, 60),
        linea(2, "PanelDeclarado", "PAINUE", "Pais", "País", T, 2, 690, 16, 50),
        linea(2, "PanelDeclarado", "NIFINT", "NIFIntra", "N.I.F. intracomunitario", T, 17, 746, 16, 145),
        linea(2, "PanelDeclarado", "MAIL", "Mail", "Email de envio de carta", T, 100, 746, 58, 200),
        linea(2, "PanelImportes", "DUV", "Importe", "Importe anual", I, 14, 0, 16, 110),
        linea(2, "PanelImportes", "IMP1", "Importe1", "1T", I, 14, 0, 58, 78),
        linea(2, "PanelImportes", "IMP2", "Importe2", "2T", I, 14, 82, 58, 78),
        linea(2, "PanelImportes", "IMP3", "Importe3", "3T", I, 14, 164, 58, 78),
        linea(2, "PanelImportes", "IMP4", "Importe4", "4T", I, 14, 246, 58, 78),
        linea(2, "PanelMetalico", "IMPMET", "Metalico", "Importe", I, 14, 0, 16, 110),
        linea(2, "PanelMetalico", "ANOMET", "EjercicioMetalico", "Ejercicio", E, 4, 116, 16, 60),
        linea(2, "PanelSujetas", "SUJ1", "Sujetas1", "1T", I, 14, 0, 58, 78),
        linea(2, "PanelSujetas", "SUJ2", "Sujetas2", "2T", I, 14, 82, 58, 78),
        linea(2, "PanelSujetas", "SUJ3", "Sujetas3", "3T", I, 14, 164, 58, 78),
        linea(2, "PanelSujetas", "SUJ4", "Sujetas4", "4T", I, 14, 246, 58, 78),
        linea(2, "PanelSujetas", "SUJIVA", "SujetasIVA", "Importe anual", I, 14, 0, 16, 110),
        // The marks in two rows, each caption whole at the left of its box.
        linea(2, "PanelCaracteristicas", "SEG", "Seguro", "Operación de seguro", T, 1, 0, 20, 0),
        linea(2, "PanelCaracteristicas", "LOC", "Local", "Arrendamiento de local", T, 1, 230, 20, 0),
        linea(2, "PanelCaracteristicas", "IVACAJ", "IVACaja", "Operaciones I.V.A. de caja", T, 1, 460, 20, 0),
        linea(2, "PanelCaracteristicas", "SUJPAS", "SujetoPasivo", "Operación inv. sujeto pasivo", T, 1, 0, 44, 0),
        linea(2, "PanelCaracteristicas", "REGADU", "Aduanero", "Régimen aduanero", T, 1, 230, 44, 0),
        linea(2, "PanelCaja", "IMPCAJ", "ImporteCaja", "Importe anual", I, 14, 0, 16, 110),
        linea(3, "PanelArrendatario", "NIF", "NIFArrendatario", "N.I.F. arrendatario", T, 9, 0, 16, 110),
        linea(3, "PanelArrendatario", "NIFREP", "RepresentanteArrendatario", "N.I.F. representante", T, 9, 116, 16, 110),
        linea(3, "PanelArrendatario", "NOM", "NombreArrendatario", "Nombre", T, 40, 232, 16, 260),
        linea(3, "PanelArrendatario", "DUV", "ImporteArrendamiento", "Importe", I, 14, 498, 16, 110),
        linea(3, "PanelDireccionInmueble", "TIPVIA", "TipodeVia", "Tipo de Vía", T, 5, 0, 16, 70),
        linea(3, "PanelDireccionInmueble", "DIRVIA", "Domicilio", "Domicilio", T, 40, 76, 16, 240),
        linea(3, "PanelDireccionInmueble", "NUMVIA", "Numero", "Nº", T, 4, 322, 16, 45),
        linea(3, "PanelDireccionInmueble", "ESCVIA", "Escalera", "Esc.", T, 3, 373, 16, 40),
        linea(3, "PanelDireccionInmueble", "PISVIA", "Piso", "Piso", T, 3, 419, 16, 40),
        linea(3, "PanelDireccionInmueble", "PUEVIA", "Puerta", "Pta.", T, 3, 465, 16, 40),
        linea(3, "PanelDireccionInmueble", "BLO", "Bloque", "Bloque", T, 3, 511, 16, 50),
        linea(3, "PanelDireccionInmueble", "PORTAL", "Portal", "Portal", T, 3, 567, 16, 50),
        linea(3, "PanelDireccionInmueble", "COMPLE", "Complemento", "Complemento a la dirección", T, 40, 0, 58, 240),
        linea(3, "PanelDireccionInmueble", "POS", "Postal", "C.Postal", E, 5, 246, 58, 70),
        linea(3, "PanelDireccionInmueble", "POB", "Poblacion", "Población", T, 30, 322, 58, 170),
        linea(3, "PanelDireccionInmueble", "MUNI", "Municipio", "Municipio", T, 30, 498, 58, 170),
        linea(3, "PanelDireccionInmueble", "CODMUN", "CodMunicipio", "Cod. Municipio", E, 5, 674, 58, 100),
        linea(3, "PanelInmueble", "SIT", "Situacion", "Situación", E, 1, 0, 16, 430),
        linea(3, "PanelInmueble", "REFCAT", "Catastral", "Referencia catastral", T, 25, 436, 16, 200),
        linea(3, "PanelInmueble", "PRO", "ProvinciaInmueble", "Provincia", E, 2, 642, 16, 60),
    };
    for (TCampoInformativa& c : d.Campos) {
        const QString clave = QString::number(c.Barra) + c.Field;
        if (clave == "2TIP" || clave == "2NOM" || (c.Barra == 3 && QStringList{"NIF", "NOM", "DUV", "SIT"}.contains(c.Field)))
            c.Obligatorio = true;
        // This product mails the letters to the company's own address.
        if (clave == "2MAIL")
            c.Oculto = true;
        if (clave == "3SIT")
            c.Opciones = {u("Inmueble de cualquier punto de España, excepto País Vasco y Navarra"),
                          u("Inmueble situado en el País Vasco o Navarra"),
                          u("Inmueble en las situaciones anteriores pero sin referencia catastral"),
                          u("Inmueble situado en el extranjero")};
    }
    const int alto = TTabla::AltoLineas(10);
    TLineasInformativa declarados;
    declarados.Fichero = kFicheroDeclarados347;
    declarados.Pagina = "Declarados";
    declarados.PrimerCampo = "TIP";
    declarados.Columnas = {"LIN", "TIP", "NIF", "NOM", "PRO", "PAINUE", "DUV", "IMPMET", "SEG", "LOC"};
    declarados.Titulos = {u("Línea"), "Clave", "N.I.F.", "Nombre", "Provincia", u("País"), "Importe",
                          u("Imp. Metálico"), "Seguro", "Local"};
    declarados.ColumnasTabla = "6,M1,7,M1";
    declarados.Grid = {44, 0, 950, 0};
    declarados.SitioBarra = {0, 0, 40, 200};
    TLineasInformativa inmuebles;
    inmuebles.Fichero = kFicheroInmuebles347;
    inmuebles.Pagina = "Inmuebles";
    inmuebles.PrimerCampo = "NIF";
    inmuebles.Columnas = {"NIF", "NIFREP", "NOM", "DUV", "REFCAT"};
    inmuebles.Titulos = {"N.I.F.", "Representante", "Nombre", "Importe", "Referencia catastral"};
    // The rent is the amount; the cadastral reference is shown as stored.
    inmuebles.ColumnasTabla = "3,M1";
    inmuebles.Grid = {44, 0, 950, 0};
    inmuebles.SitioBarra = {0, 0, 40, 240};
    inmuebles.Botones = BotonesBarraModelo({"0*", "1*", "0*", "2*"},
                                           {u("Borrado*Borrar línea"), u("Nuevo*Nueva línea"), "*", "*",
                                            "BAR38*Recoger datos del ejercicio anterior"});
    d.Lineas = {declarados, inmuebles};
    const int y = alto + 4;
    d.Paneles = {
        {"PanelDeclarado", "Datos declarado", {44, y, 950, 65}, 2},
        {"PanelImportes", "Importe de las operaciones", {44, y + 68, 330, 110}, 2},
        {"PanelMetalico", u("Cantidades en metálico"), {378, y + 68, 200, 110}, 2},
        {"PanelSujetas", u("Transmisiones inmuebles sujetas a I.V.A."), {582, y + 68, 410, 110}, 2},
        {"PanelCaracteristicas", u("Características"), {44, y + 182, 700, 70}, 2},
        {"PanelCaja", "Operaciones criterio de caja", {748, y + 182, 244, 70}, 2},
        {"PanelArrendatario", "Datos arrendatario", {44, y, 950, 60}, 3},
        {"PanelDireccionInmueble", u("Dirección del inmueble"), {44, y + 62, 950, 100}, 3},
        {"PanelInmueble", "Datos del inmueble", {44, y + 164, 950, 60}, 3},
    };
    d.Botones = BotonesBarraModelo({"1*", "2*", "0*", "3*"},
                                   {"Diskette*Grabar modelo", "Borrado*Borrar modelo", "Nuevo*Inicializar pantalla",
                                    "*", "BAR4*Listado por impresora", "BAR4*Generar de fichero PDF"});
    const QStringList salidas{"Pantalla", "Impresora", "PDF", u("Correo electrónico")};
    d.XSalidas = 7 * 35 + 12;
    d.Salidas = {{"PanelBarra3", "Fichero", {}, {}, {}},
                 {"PanelBarra2", "Listado", {}, salidas + QStringList{u("Hoja de cálculo")}, {}},
                 {"PanelBarra1", "Cartas", {}, salidas, {}}};
    return d;
}

} // namespace

TFModelo347::TFModelo347(QWidget* parent, TReloj reloj)
    : TVentanaInformativa(Definicion347(), parent, std::move(reloj)) {
    Barra2 = BarraLineas(2);
    Barra3 = BarraLineas(3);
    Tabla1 = TablaLineas(2);
    Tabla2 = TablaLineas(3);
    LineaDetalle = NumeroLinea(2);
    LineaInmueble = NumeroLinea(3);
    Fecha = FechaEmision;
    Anterior = CampoDeclarante("DECANT");
    FechaFichero = CampoDeclarante("FECFIC");
    FechaFichero->setEnabled(false);
    PanelBarra1 = PanelSalida("PanelBarra1");
    PanelBarra2 = PanelSalida("PanelBarra2");
    PanelBarra3 = PanelSalida("PanelBarra3");
    LineaDetalle->setObjectName("LineaDetalle");
    LineaInmueble->setObjectName("LineaInmueble");
    setMinimumSize(1000, 600);

    // The marks of a column one under the other, after its widest caption.
    QMap<int, QList<TEntrada*>> marcasEn;
    for (const char* c : {"SEG", "LOC", "IVACAJ", "SUJPAS", "REGADU"}) {
        TEntrada* e = Declarado(c);
        e->SetTituloPos(TTituloPos::Izquierda);
        marcasEn[e->x()] << e;
    }
    for (const QList<TEntrada*>& columna : marcasEn) {
        int ancho = 0;
        for (TEntrada* e : columna)
            ancho = std::max(ancho, e->Etiqueta()->sizeHint().width());
        for (TEntrada* e : columna)
            e->SetTituloEsp(ancho + 6);
    }
    for (const char* p : {"IMP", "SUJ"})
        for (int t = 1; t <= 4; ++t)
            trimestres_ << Declarado(p + QString::number(t));
    // Every column as wide as its title, the tax number's 17 characters and
    // the amounts whole (up to twelve digits with their points, the cents
    // and the sign, in the bold of the row on screen); the name has the
    // rest, its 30 characters and more.
    QFont negrita = Tabla2->font();
    negrita.setBold(true); // the row on screen is drawn bold
    const QFontMetrics medida(negrita);
    const int equis = std::max(1, medida.horizontalAdvance(QLatin1Char('X')));
    const auto caracteres = [&](const QString& muestra) {
        return (medida.horizontalAdvance(muestra) + equis - 1) / equis;
    };
    const int importe = caracteres(QStringLiteral("-999.999.999.999,99"));
    ColumnasEnterasGrid(Tabla1, {{2, 17}, {6, importe}, {7, importe}}, 3);
    // The province with its two digits; a party without one shows none,
    // not "0".
    Tabla1->TextoEscrito = [](const QModelIndex& i, const QString& texto) {
        if (i.column() != 4)
            return texto;
        bool numero = false;
        const int pro = texto.trimmed().toInt(&numero);
        return !numero ? texto : pro == 0 ? QString() : QStringLiteral("%1").arg(pro, 2, 10, QLatin1Char('0'));
    };
    TitulosEnterosGrid(Tabla2, 4, QFontMetrics(negrita).horizontalAdvance(QString(20, QChar('X'))) + 12);
    Tabla1->ConfigurarMultiseleccion.SetSiMultiseleccion(true);
    Tabla1->ConfigurarMultiseleccion.SetCamposClave({"ANO", "TIPDEC", "EMP", "LIN"});

    // A quarter left changed: the annual box is the rounded sum of the four.
    for (const auto& [prefijo, anual] : {std::pair{"IMP", "DUV"}, std::pair{"SUJ", "SUJIVA"}})
        for (int t = 1; t <= 4; ++t)
            Declarado(prefijo + QString::number(t))->Logica().OnSalidaconCambio = [this, p = QString(prefijo),
                                                                                    a = QString(anual)](QObject*) {
                double s = 0;
                for (int q = 1; q <= 4; ++q)
                    s = R(s + Declarado(p + QString::number(q))->Logica().V());
                Declarado(a)->SetValor(s);
                Barra2->Logica().SalidaCampoDetalle(&Declarado(a)->Logica(), false);
            };
    Declarado("PRO")->Logica().OnSalidaconCambio = [this](QObject*) {
        const int pro = Declarado("PRO")->Logica().Ve();
        MostrarPais(pro == 0 || pro == 99);
        if (pro != 0 && pro != 99)
            (Ejercicio->Logica().Ve() < 2011 ? Declarado("DUV") : Declarado("IMP1"))->Foco();
    };
    Declarado("ANOMET")->Logica().OnSalidaconCambio = [this](QObject*) {
        const int ano = Declarado("ANOMET")->Logica().Ve();
        if (Declarado("DUV")->Logica().V() != 0 && ano != 0 && ano != Ejercicio->Logica().Ve()) {
            platform::dialogos().aviso(
                QString::fromUtf8("Los importes en metálico de ejercicios anteriores debe estar en otra línea"),
                QString());
            Declarado("ANOMET")->SetValor(0);
            Barra2->Logica().SalidaCampoDetalle(&Declarado("ANOMET")->Logica(), false);
        }
    };
    Declarado("IVACAJ")->Logica().OnChange = [this](QObject*) { ReglaTrimestres(); };
    Barra3->Logica().OnFuncion = [this](int f) {
        if (f == 5)
            CopiarInmuebles();
    };
    AbrirOpcion = [](int opcion) {
        if (TAplicacion* a = ObtenerAplicacion())
            a->EntrarenOpcion(opcion);
    };
}

int TFModelo347::EjercicioInicial(const QDate& hoy) const { return EjercicioAlAlcance(hoy.year() - 1, UltimoAnoModelo347()); }

bool TFModelo347::Comunidad() const { return tipoEmpresa_ == kTipoComunidadPropietarios; }

void TFModelo347::LeerTipoEmpresa() {
    const int emp = Empresa->Logica().Ve();
    tipoEmpresa_ = emp != 0 && CargarEmpresaActual(emp) ? DatosEmpresaActual().TipoEmpresa : 0;
}

void TFModelo347::ClaveCambiada(TEntrada* clave) {
    const int ano = Ejercicio->Logica().Ve();
    if (clave == Ejercicio) {
        // An exercise the drafts reach and the file does not: told at once.
        if (ano > UltimoAnoModelo347())
            platform::dialogos().aviso(kSinFicheroModelo347, QString());
        TLogicaBarra& b = Barra1->Logica();
        if (ano < 2012)
            b.ActivarIcono(5);
        else
            b.DesactivarIcono(5);
    } else if (clave == Empresa) {
        LeerTipoEmpresa();
    } else if (clave == TipoDeclaracion) {
        Anterior->setVisible(TipoDeclaracion->Logica().Ve() >= kDeclaracionComplementaria);
    }
    if (ano != 0)
        MostrarTrimestres(ano < 2011 || Comunidad());
}

void TFModelo347::MostrarTrimestres(bool ocultar) {
    for (QWidget* w : trimestres_)
        w->setVisible(!ocultar);
}

void TFModelo347::ReglaTrimestres() {
    const int ano = Ejercicio->Logica().Ve();
    MostrarTrimestres(ano < 2011 || Comunidad() || Declarado("IVACAJ")->Text().trimmed() == "*");
}

void TFModelo347::MostrarPais(bool mostrar) {
    Declarado("PAINUE")->setVisible(mostrar);
    Declarado("NIFINT")->setVisible(mostrar);
}

void TFModelo347::LineaLeida(int barra) {
    if (barra != 2)
        return;
    const int pro = Declarado("PRO")->Logica().Ve();
    MostrarPais(pro == 99);
    ReglaTrimestres();
}

void TFModelo347::LineaNueva(int barra) {
    if (barra != 2)
        return;
    MostrarPais(false);
    ReglaTrimestres();
}

void TFModelo347::DeclaracionLeida() {
    TLogicaBarra& b = Barra1->Logica();
    const int ano = Ejercicio->Logica().Ve();
    const TEmpresaModelo e = CargarEmpresaModelo(Empresa->Logica().Ve());
    LeerTipoEmpresa();
    if (e.Codigo != 0) {
        if (e.EsSociedad || ano >= 2013) {
            b.DesactivarIcono(5);
            b.DesactivarIcono(6);
        } else if (ano == 2012) {
            b.ActivarIcono(6);
        } else {
            b.ActivarIcono(5);
            b.ActivarIcono(6);
        }
    }
    Anterior->setVisible(TipoDeclaracion->Logica().Ve() >= kDeclaracionComplementaria);
    ReglaTrimestres();
}

// The parties of the previous exercise, offered to a new declaration that
// is not complementary.
bool TFModelo347::HayEjercicioAnterior() const {
    const int tipo = TipoDeclaracion->Logica().Ve();
    return tipo != kDeclaracionComplementaria &&
           HayEjercicioAnterior347(Ejercicio->Logica().Ve(), tipo, Empresa->Logica().Ve());
}

void TFModelo347::CopiarEjercicioAnterior() {
    CopiarDeclaradosAnterior347(Lineas(), Ejercicio->Logica().Ve(), TipoDeclaracion->Logica().Ve(),
                                Empresa->Logica().Ve());
}

void TFModelo347::CopiarInmuebles() {
    platform::ServicioDialogos& dlg = platform::dialogos();
    dlg.abrirMensajeProceso("Leyendo datos de inmuebles del ejercicio anterior", false);
    try {
        CopiarInmueblesAnterior347(Inmuebles(), Ejercicio->Logica().Ve(), TipoDeclaracion->Logica().Ve(),
                                   Empresa->Logica().Ve());
    } catch (const TErrorDatos& e) {
        dlg.cerrarMensajeProceso();
        dlg.aviso(kLecturaFallida, e.mensaje());
        return;
    }
    dlg.cerrarMensajeProceso();
    LineasEscritasModelo(Barra1->Logica(), Barra3->Logica(), Inmuebles());
}

void TFModelo347::AntesdeGrabar(bool& noGrabar) {
    if (TEntrada* g = CampoDeclarante("GRA347"))
        Callado([&] { g->SetValor(FechaEntera(reloj_())); });
    if (QueGenerar != 0 && Fecha->Logica().Vf() == 0) {
        platform::dialogos().aviso(QString::fromUtf8("Falta indicar la fecha de emisión del modelo 347"), QString());
        noGrabar = true;
        Fecha->Foco();
        return;
    }
    ConMensajeProcesoModelo("Ordenando registros por N.I.F.", [&] {
        Lineas().Renumerar();
        OrdenarDeclarados347(Lineas(), {Ejercicio->Logica().Ve(), Comunidad(), false});
    });
}

void TFModelo347::ChequearSalida(const QString& panel, bool& noSeguir) {
    if (panel == "PanelBarra3") {
        noSeguir = !ChequearAnoFicheroModelo(Ejercicio->Logica().Ve(), Empresa->Logica().Ve(), kPrimerAnoModelo347,
                                             UltimoAnoModelo347());
    } else if (panel == "PanelBarra2") {
        noSeguir = !ClavesCompletas();
        if (noSeguir)
            platform::dialogos().aviso("Faltan datos para generar el listado borrador", QString());
    } else {
        noSeguir = !ChequearCartas();
    }
}

void TFModelo347::Salida(const QString& panel, int funcion) {
    if (panel == "PanelBarra3")
        GenerarConFichero();
    else if (panel == "PanelBarra2" && funcion >= 21 && funcion <= 25)
        ListarComprobacion(funcion);
    else if (panel == "PanelBarra1" && funcion >= 21 && funcion <= 24)
        Cartas(funcion);
}

void TFModelo347::Funcion(int f) {
    if (f != 5 && f != 6)
        return;
    const int ano = Ejercicio->Logica().Ve();
    if (!ClavesCompletas())
        return;
    if (ano < kPrimerAnoModelo347 || ano > ParametrosActual().AnoAnuales) {
        platform::dialogos().aviso("El programa no permite generar modelos de ese ejercicio", QString());
        return;
    }
    GrabarGenerandoModelo(Barra1->Logica(), QueGenerar, f == 5 ? 1 : 2, 0);
}

void TFModelo347::Cartas(int f) {
    platform::ServicioDialogos& dlg = platform::dialogos();
    const TAplicacion* a = ObtenerAplicacion();
    if (f == 24 && (!a || a->ServidorSMTP.trimmed().isEmpty())) {
        dlg.aviso("No se han configurado los parámetros para realizar envíos por e-mail", QString());
        return;
    }
    if (Tabla1->ConfigurarMultiseleccion.NLineasSeleccionadas() > 0) {
        if (f == 22 && !dlg.confirmar("Confirme que desea imprimir las cartas seleccionadas", QString(), false))
            return;
        GenerarCartas(0, f);
        return;
    }
    const int linea = LineaDetalle->Logica().Ve();
    if (linea != 0 && Lineas().ExisteLinea(linea)) {
        GenerarCartas(linea, f);
        return;
    }
    if (f == 22 && !dlg.confirmar("Confirme que desea imprimir todas las cartas", QString(), false))
        return;
    GenerarCartas(0, f);
}

bool TFModelo347::GenerarConFichero() {
    bool no = false;
    ChequearSalida("PanelBarra3", no);
    if (no)
        return false;
    generado_ = false;
    return GrabarGenerandoModelo(Barra1->Logica(), QueGenerar, 3, 0);
}

void TFModelo347::OtrosProcesos() {
    entrarEnConfiguracion_ = false;
    if (QueGenerar == 0)
        return;
    const bool internet = QueGenerar == 3;
    TDeclaracionInformativa d;
    d.Ejercicio = Ejercicio->Logica().Ve();
    d.Tipo = TipoDeclaracion->Logica().Ve();
    d.Empresa = Empresa->Logica().Ve();
    d.FechaEmision = Fecha->Logica().Vf();
    d.Anterior = Anterior->Text().trimmed();
    const TEmpresaModelo e = CargarEmpresaModelo(d.Empresa);
    const QString carpeta = ParametrosActual().RutaFicherosAEAT;
    if ((internet || d.Ejercicio >= 2012) && !PreguntarCarpetaInformativa(carpeta, entrarEnConfiguracion_))
        return;
    RegistroMaestro347 m = RegistroMaestroModelo347(d, e, Comunidad(), internet, carpeta);
    ConMensajeProcesoModelo("Generando modelo 347", [&] { EscribirModelo347(m, d); });
    const QString fichero = platform::joinPath(platform::mapWindowsPath(carpeta), m.NombreFichero);
    const bool seguir = m.Listado || SeguirConErroresInformativa([&] {
        ListarErroresInformativa(ErroresModelo347(m), "Informe347", "Informe de errores", 21);
    });
    const QString sello = internet ? "FECFIC" : "FECLIS";
    if (!seguir && internet)
        QFile::remove(fichero);
    SellarDeclarante(sello, seguir);
    if (!seguir)
        return;
    generado_ = QFile::exists(fichero) || !internet;
    if (internet) {
        OfrecerPaginaAgencia(platform::joinPath(carpeta, m.NombreFichero), d.Ejercicio, fichero);
    } else if (d.Ejercicio >= 2012) {
        AbrirPredeclaracion(d.Ejercicio, fichero);
    }
}

void TFModelo347::DespuesdeGrabar() {
    if (entrarEnConfiguracion_) {
        ParametrosActual().PasoParametros = 8;
        AbrirOpcionTrasGrabar(this, AbrirOpcion, kFichaParametros);
    }
}

bool TFModelo347::ListarComprobacion(int tipo, const QString& rutaPdf) {
    const int ano = Ejercicio->Logica().Ve(), tipoDec = TipoDeclaracion->Logica().Ve(), empresa = Empresa->Logica().Ve();
    if (ano == 0 || tipoDec == 0 || empresa == 0)
        return false;
    TLogicaBarra& b = Barra1->Logica();
    if (!(b.Grabacion ? b.Grabacion() : false))
        return false;
    const TEmpresaModelo e = CargarEmpresaModelo(empresa);
    auto filas = CrearFicheroMemoria("Comprobacion347",
                                     "I_LIN*,S1_TIP,S20_NIF,S50_NOM,S40_TEL,S3_PROPAI,R_IMP1,R_IMP2,R_IMP3,R_IMP4,R_IMP,"
                                     "R_IMPMET,R_SUJIVA,R_IMPCAJ,S1_LOC,S1_SEG,S1_IVACAJ,S1_SUJPAS,S1_REGADU");
    if (!filas)
        return false;
    filas->Open();
    platform::ServicioDialogos& dlg = platform::dialogos();
    dlg.abrirMensajeProceso("Generando listado borrador", true);
    QList<TComprobacion347> l;
    try {
        l = ComprobacionModelo347({ano, tipoDec, empresa, 0, {}});
    } catch (const TErrorDatos& x) {
        dlg.cerrarMensajeProceso();
        dlg.aviso(kLecturaFallida, x.mensaje());
        return false;
    }
    bool cancelado = false;
    for (const TComprobacion347& c : l) {
        if (dlg.actualizarMensajeProceso(c.Nombre)) {
            cancelado = true;
            break;
        }
        filas->Append();
        const QVariantList v{c.Linea,         c.Clave,         c.NIF,           c.Nombre,       c.Telefono,
                             c.ProvinciaPais, c.Trimestre[0],  c.Trimestre[1],  c.Trimestre[2], c.Trimestre[3],
                             c.Importe,       c.Metalico,      c.Inmuebles,     c.Caja,         c.Local,
                             c.Seguro,        c.CriterioCaja,  c.SujetoPasivo,  c.Aduanero};
        static const QStringList campos{"LIN",  "TIP",  "NIF",  "NOM", "TEL",    "PROPAI", "IMP1",
                                        "IMP2", "IMP3", "IMP4", "IMP", "IMPMET", "SUJIVA", "IMPCAJ",
                                        "LOC",  "SEG",  "IVACAJ", "SUJPAS", "REGADU"};
        for (int i = 0; i < campos.size(); ++i)
            filas->FieldByName(campos[i]).SetValue(v[i]);
        filas->Post();
    }
    dlg.cerrarMensajeProceso();
    if (cancelado)
        return false;
    TInforme i;
    i.Nombre = "Listado Borrador";
    i.TipoLetra = "Arial";
    i.TamanoLetra = 6;
    i.Horizontal = true;
    // This product keeps no telephones: the column stands off the page.
    i.Cabecera = {QString::fromUtf8("{1}1{4}LIN{5}Línea{7}1{9}2"),
                  "{1}1{4}TIP{5}Clave{7}60{9}1",
                  "{1}1{4}NIF{5}N.I.F.{7}120{9}1",
                  "{1}1{4}NOM{5}Nombre{7}230{9}1",
                  "{1}1{4}TEL{5}Telefono{7}2000{9}1",
                  "{1}1{4}PROPAI{5}Provincia{7}480{9}1",
                  "{1}1{4}IMP1{5}1T{7}560{9}14",
                  "{1}1{4}IMP2{5}2T{7}640{9}14",
                  "{1}1{4}IMP3{5}3T{7}720{9}14",
                  "{1}1{4}IMP4{5}4T{7}800{9}14",
                  "{1}1{4}IMP{5}Total{7}880{9}14{25}*",
                  QString::fromUtf8("{1}1{4}IMPMET{5}Metálico{7}960{9}14{25}*"),
                  "{1}1{4}IMPCAJ{5}caja{7}1040{9}14",
                  "{1}1{4}SUJIVA{5}inmueble{7}1120{9}14",
                  "{1}1{4}SEG{5}SG{7}1200{9}1",
                  "{1}1{4}LOC{5}LC{7}1240{9}1",
                  "{1}1{4}IVACAJ{5}CJ{7}1280{9}1",
                  "{1}1{4}SUJPAS{5}IS{7}1320{9}1",
                  "{1}1{4}REGADU{5}RA{7}1360{9}1"};
    i.Inicializar();
    i.Titulo = "Modelo 347. " + QString::number(ano) + ". " + QString::number(empresa) + " " + e.Nombre;
    i.Linea1 = TituloDeclaracionInformativa(tipoDec);
    if (tipo == 24)
        i.EMail = e.EMail;
    i.FicheroDataSet = filas.get();
    i.RutaPDF = rutaPdf;
    const bool listado = i.Listar(tipo, "TIP,NIF,LIN");
    if (listado)
        SellarDeclarante("FECLIS");
    return listado;
}

bool TFModelo347::ChequearCartas() {
    platform::ServicioDialogos& dlg = platform::dialogos();
    if (Ejercicio->Logica().Ve() == 0 || Empresa->Logica().Ve() == 0) {
        dlg.aviso("Debe indicar el ejercicio y la empresa para generar las cartas del modelo", QString());
        return false;
    }
    if (Barra1->Logica().Insertar) {
        dlg.aviso("El modelo debe estar previamente grabado para generar las cartas", QString());
        return false;
    }
    if (Fecha->Logica().Vf() == 0) {
        dlg.aviso(QString::fromUtf8("Deberá indicar la fecha de la carta"), QString());
        Fecha->Foco();
        return false;
    }
    return true;
}

bool TFModelo347::GenerarCartas(int linea, int funcion) {
    TPeticionCartas347 p;
    p.Ejercicio = Ejercicio->Logica().Ve();
    p.Tipo = TipoDeclaracion->Logica().Ve();
    p.Empresa = Empresa->Logica().Ve();
    p.Fecha = Fecha->Logica().Vf();
    p.Linea = linea;
    p.Funcion = funcion;
    if (linea == 0)
        for (const auto& s : Tabla1->ConfigurarMultiseleccion.LineasSeleccionadas)
            p.Seleccion << s[3].toInt();
    std::sort(p.Seleccion.begin(), p.Seleccion.end());
    if (!CargarEmpresaActual(p.Empresa))
        return false;
    p.ModoEnvio = DatosEmpresaActual().ModoEnvioCartas == 2 ? 2 : 1;
    const TAplicacion* a = ObtenerAplicacion();
    p.HayQBXComun = a && a->HayQBXComun;
    platform::ServicioDialogos& dlg = platform::dialogos();
    const bool varias = linea == 0;
    if (varias)
        dlg.abrirMensajeProceso(funcion == 21   ? QString::fromUtf8("Generando visualización de cartas")
                                : funcion == 22 ? QStringLiteral("Imprimiendo cartas")
                                : funcion == 23 ? QStringLiteral("Generando PDF de cartas")
                                : p.ModoEnvio == 2 ? QStringLiteral("Enviando cartas por email")
                                                   : QStringLiteral("Generando PDF para envio de cartas"),
                                true);
    p.Progreso = [&dlg, varias](const QString& nombre) {
        if (!varias)
            return false;
        return dlg.actualizarMensajeProceso(nombre);
    };
    p.PreguntaCorreo = [](QString& direccion, QString& asunto, QString& mensaje) {
        const TPreguntaCorreoPDF& pregunta = PreguntaCorreoPDF();
        return pregunta && pregunta(direccion, asunto, mensaje);
    };
    TResultadoCartas347 r;
    try {
        r = GenerarCartas347(p);
    } catch (const TErrorDatos& x) {
        if (varias)
            dlg.cerrarMensajeProceso();
        dlg.aviso(kLecturaFallida, x.mensaje());
        return false;
    }
    if (varias)
        dlg.cerrarMensajeProceso();
    if (!r.Envios.isEmpty()) {
        QList<TErrorInformativa> filas;
        for (const TEnvioCarta347& e : r.Envios)
            filas << TErrorInformativa{e.Linea, e.Clave, e.NIF, e.Nombre, e.Mail + " - " + e.Estado};
        ListarErroresInformativa(filas, "FicEmail347", QString::fromUtf8("Relación de envio de cartas"), 21);
    }
    return r.Cartas > 0;
}

QWidget* CrearFModelo347(QWidget* propietario) { return new TFModelo347(propietario); }
