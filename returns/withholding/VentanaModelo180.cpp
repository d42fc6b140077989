/*
 * Runs the yearly return 180: a declarant record with its perceptor lines, drawn by the shared
 * informative frame from Definicion180. Reading a declaration leads to DeclaracionLeida, which
 * offers imported or copied lines for a new one. Any change to the lines leads to CalcularTotales,
 * which rewrites the declarant's totals. Output panels pass ChequearSalida and then Salida. The
 * file is made during a save: GenerarConFichero starts it, AntesdeGrabar checks the date,
 * OtrosProcesos writes the file and DespuesdeGrabar opens the settings if they were asked for.
 * QueGenerar, generado_ and entrarEnConfiguracion_ carry the state between these steps.
 */
#include "returns/withholding/VentanaModelo180.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "common/Correo.h"
#include "common/MostrarPDF.h"
#include "controls/EntradaQt.h"
#include "controls/Tabla.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Condiciones.h"
#include "data/ErrorDatos.h"
#include "output/CertificadosRetenciones.h"
#include "output/InformeRave.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "reports/Informe.h"
#include "returns/comun/Informativa.h"
#include "returns/comun/PanelesModelo.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

#include <limits>

namespace {

// Describes the whole window as data: keys, fields, line grid, panels and output bars. The
// constructor and the output methods look things up here by field and panel name, so a name
// changed here must change there too.
TDefinicionInformativa Definicion180() {
    TDefinicionInformativa d;
    d.NumeroModelo = kNumeroModelo180;
    d.Fichero = kFicheroMaestro180;
    d.Nombre = "FMOD06";
    d.Titulo = "Modelo 180";
    d.Tamano = {900, 640};
    d.PrimerAno = kPrimerAnoModelo180;
    // A function, not a value, so the last year is read from the current parameters whenever the
    // frame asks for it.
    d.UltimoAno = [] { return ParametrosActual().AnoAnuales; };
    d.CampoTipo = "TIPDEC";
    d.PrimerCampo = "NIF";
    d.SitioNombre = {310, 66, 260, 22};
    d.Botones = BotonesBarraModelo({"1*", "2*", "0*", "3*"},
                                   {"Diskette*Grabar modelo", "Borrado*Borrar modelo", "Nuevo*Inicializar pantalla"});
    d.XSalidas = 6 * 35 + 12;
    const auto E = TEntradaTipo::Entero, F = TEntradaTipo::Fecha, T = TEntradaTipo::Texto,
               I = TEntradaTipo::Importe, N = TEntradaTipo::Numero;
    auto u = [](const char* s) { return QString::fromUtf8(s); };
    // Left at its defaults, a field belongs to bar 1, the declarant, and has no panel. Passing 2
    // and a panel makes it part of a line. BAS and RET exist on both bars, which is why the
    // constructor fetches the totals with CampoDeclarante and the line amounts with Campo.
    const auto C = [](const char* field, const char* nombre, const char* titulo, TEntradaTipo tipo, int longitud,
                      int x, int y, int ancho, int barra = 1, const char* panel = "") {
        auto c = CampoInformativa(field, nombre, QString::fromUtf8(titulo), tipo, longitud, x, y, ancho, barra, panel);
        // The line's texts in capitals, but the address complement and the
        // place names as typed.
        const QString f = field;
        // NOM on bar 2 is put in capitals, for instance, while POB on the same bar and DECANT on
        // bar 1 are left as typed.
        return c.EnMayusculas(barra == 2 && tipo == TEntradaTipo::Texto && f != "COMPLE" && f != "POB" &&
                              f != "MUNI");
    };
    const char *perceptor = "PanelPerceptor", *inmueble = "PanelInmueble", *direccion = "PanelDireccion";
    // The key order, year, type and company, is the order in which the methods below pass the keys
    // on.
    d.Campos = {
        // The declarant: its keys, the date of issue, the totals.
        C("ANO", "Ejercicio", "Ejercicio", E, 4, 8, 48, 60).ComoClave(1),
        C("TIPDEC", "TipoDeclaracion", "Declaración", E, 1, 90, 48, 130).ComoClave(2),
        C("EMP", "Empresa", "Empresa", E, 5, 240, 48, 60).ComoClave(3),
        C("FECEMI", "Fecha", "Fecha emisión", F, 10, 580, 48, 90),
        C("DECANT", "Anterior", "Nº declaración anterior", T, 13, 690, 48, 130).Escondido(),
        C("FECGRA", "FechaGrabacion", "", F, 10, 0, 0, 10).Escondido(),
        C("PER", "TotalPerceptores", "Nº Perceptores", E, 5, 8, 590, 100),
        C("BAS", "TotalBase", "Base Retenciones", I, 14, 120, 590, 130),
        C("RET", "TotalRetenciones", "Importe Retenciones", I, 14, 290, 590, 140),
        // The lines: the perceptor, the property and its address.
        C("NIF", "NIF", "N.I.F.", T, 14, 0, 16, 100, 2, perceptor).Requerido(),
        C("NIFREP", "Representante", "N.I.F. representante", T, 14, 106, 16, 130, 2, perceptor),
        C("NOM", "Entrada1", "Nombre", T, 40, 242, 16, 220, 2, perceptor).Requerido(),
        C("PRO", "EntradaConsulta2", "Provincia", E, 2, 468, 16, 60, 2, perceptor),
        C("MOD", "Modalidad", "Modalidad", E, 1, 534, 16, 110, 2, perceptor).ConOpciones({"Dineraria", "En especie"}, 110),
        C("BAS", "Base", "Base", I, 14, 650, 16, 110, 2, perceptor),
        C("PORRET", "Porcentaje", "% Retención", N, 6, 766, 16, 80, 2, perceptor),
        C("RET", "Retencion", "Retención", I, 14, 0, 58, 110, 2, perceptor),
        C("DEV", "AnoDevengo", "Año devengo", E, 4, 116, 58, 80, 2, perceptor),
        C("SIT", "Entrada2", "Situación de inmueble", E, 1, 0, 16, 420, 2, inmueble)
            .ConOpciones({u("Inmueble de cualquier punto de España, excepto País Vasco y Navarra"),
                          u("Inmueble situado en el País Vasco o Navarra"),
                          u("Inmueble en las situaciones anteriores pero sin referencia catastral")}),
        C("REFCAT", "Entrada3", "Referencia catastral", T, 20, 426, 16, 170, 2, inmueble),
        C("TIPVIA", "TipodeVia", "Tipo de Vía", T, 5, 0, 16, 70, 2, direccion),
        C("DIRVIA", "DomicilioSocio", "Domicilio", T, 40, 76, 16, 200, 2, direccion),
        C("TIPNUM", "Entrada6", "Tipo", T, 3, 282, 16, 45, 2, direccion),
        C("NUMVIA", "DirNumeroSocio", "Nº", T, 4, 333, 16, 40, 2, direccion),
        C("CALNUM", "Entrada7", "Calificador", T, 3, 379, 16, 75, 2, direccion),
        C("BLO", "Entrada4", "Bloque", T, 3, 460, 16, 50, 2, direccion),
        C("PORTAL", "Entrada5", "Portal", T, 3, 516, 16, 50, 2, direccion),
        C("ESCVIA", "DirEscaleraSocio", "Esc.", T, 3, 572, 16, 40, 2, direccion),
        C("PISVIA", "DirPisoSocio", "Piso", T, 3, 618, 16, 40, 2, direccion),
        C("PUEVIA", "DirPuertaSocio", "Pta.", T, 3, 664, 16, 40, 2, direccion),
        C("POS", "Postal", "C.Postal", E, 5, 710, 16, 70, 2, direccion),
        C("COMPLE", "Entrada10", "Complemento a la dirección", T, 40, 0, 58, 220, 2, direccion),
        C("POB", "Poblacion", "Población", T, 30, 226, 58, 160, 2, direccion),
        C("MUNI", "Municipio", "Municipio", T, 30, 392, 58, 160, 2, direccion),
        C("CODMUN", "CodMunicipio", "Cod. Municipio", E, 5, 558, 58, 100, 2, direccion),
        C("PROINM", "Provincia", "Provincia", E, 2, 664, 58, 70, 2, direccion),
    };
    TLineasInformativa l;
    l.Fichero = kFicheroLineas180;
    l.PrimerCampo = "NIF";
    l.Columnas = {"NIF", "NOM", "PRO", "MOD", "BAS", "PORRET", "RET", "DEV"};
    l.Titulos = {"N.I.F.", "Nombre", "Provincia", "Modalidad", "Base", "%", u("Retención"), u("Año devengo")};
    // Empty province and accrual year show empty, the kind of payment by
    // its name (option list 7).
    l.ColumnasTabla = "2,E0,3,O7,4,M1,5,N1,6,M1,7,E0";
    l.Filas = 10;
    l.Grid = {44, 96, 850, 0};
    l.SitioBarra = {0, 96, 40, 200};
    d.Lineas = {l};
    // Below the grid: the perceptor, and from 2014 the property.
    const int y = 96 + TTabla::AltoLineas(l.Filas) + 4;
    // Each panel starts 2 below the end of the one above: a height of 100 puts the second at y +
    // 102, and its height of 58 puts the third at y + 162. As y comes from the number of grid
    // rows, changing Filas moves all three.
    d.Paneles = {{"PanelPerceptor", "Datos del perceptor", {44, y, 850, 100}},
                 {"PanelInmueble", "Datos del inmueble", {44, y + 102, 850, 58}},
                 {"PanelDireccion", u("Dirección del inmueble"), {44, y + 162, 850, 100}}};
    // ChequearSalida and Salida choose their branch by these panel names. The button lists matter
    // as well: buttons count from function 21, so e-mail is 24 on the listing's bar but 23 on the
    // bar for all certificates.
    d.Salidas = {{"PanelBarra3", "Fichero"},
                 {"PanelBarra2", "Listado", {},
                  {"Pantalla", "Impresora", "PDF", u("Correo electrónico"), u("Hoja de cálculo")}},
                 {"PanelBarra1", "Certificados"},
                 {"PanelBarra4", "Todos los certificados", {}, {"Impresora", "PDF", u("Correo electrónico")}}};
    return d;
}

} // namespace

TFModelo180::TFModelo180(QWidget* parent, TReloj reloj)
    : TVentanaInformativa(Definicion180(), parent, std::move(reloj)) {
    // The frame has built the controls by now; these members are shortcuts to them, fetched by bar
    // number, field or panel name. Bar 2 is the bar of the lines.
    Barra2 = BarraLineas(2);
    Tabla1 = TablaLineas(2);
    LineaDetalle = NumeroLinea(2);
    Fecha = FechaEmision;
    Anterior = CampoDeclarante("DECANT");
    FechaGrabacion = CampoDeclarante("FECGRA");
    TotalPerceptores = CampoDeclarante("PER");
    TotalBase = CampoDeclarante("BAS");
    TotalRetenciones = CampoDeclarante("RET");
    // The totals are worked out from the lines, so the user cannot type in them.
    for (TEntrada* t : {TotalPerceptores, TotalBase, TotalRetenciones})
        t->setEnabled(false);
    PanelPerceptor = Panel("PanelPerceptor");
    PanelInmueble = Panel("PanelInmueble");
    PanelDireccion = Panel("PanelDireccion");
    PanelBarra1 = PanelSalida("PanelBarra1");
    PanelBarra2 = PanelSalida("PanelBarra2");
    PanelBarra3 = PanelSalida("PanelBarra3");
    PanelBarra4 = PanelSalida("PanelBarra4");
    NIF = Campo("NIF");
    Entrada1 = Campo("NOM");
    Base = Campo("BAS");
    Porcentaje = Campo("PORRET");
    Retencion = Campo("RET");
    AnoDevengo = Campo("DEV");
    Porcentaje->Logica().Decimales = 2;

    // A new base or percentage recalculates the withholding. A withholding typed by hand is kept
    // as typed and just updates the totals.
    Base->Logica().OnSalidaconCambio = [this](QObject*) { ImporteSalidaconCambio(true); };
    Porcentaje->Logica().OnSalidaconCambio = [this](QObject*) {
        // A percentage takes 0 to 100: anything else is refused before it
        // reaches the withholding.
        const double p = Porcentaje->Logica().V();
        if (p < 0 || p > 100) {
            platform::dialogos().aviso(QString::fromUtf8(kAvisoPorcentaje), QString());
            Porcentaje->SetValor(0.0);
            // A line field set by code is followed by the line bar's SalidaCampoDetalle, here and
            // in the other places of this window that do so. Both limits are accepted: 0 and 100
            // pass, 100.5 is reset to 0 and the focus goes back to the field.
            Barra2->Logica().SalidaCampoDetalle(&Porcentaje->Logica(), false);
            Porcentaje->Foco();
            return;
        }
        ImporteSalidaconCambio(true);
    };
    Retencion->Logica().OnSalidaconCambio = [this](QObject*) { ImporteSalidaconCambio(false); };
    AnoDevengo->Logica().OnSalidaconCambio = [this](QObject*) {
        // The accrual year is for withholdings of another year, and 0 stands for none. In a return
        // for 2023, typing 2023 is refused and cleared, while 2021 stays.
        if (AnoDevengo->Logica().Ve() != 0 && AnoDevengo->Logica().Ve() == Ejercicio->Logica().Ve()) {
            platform::dialogos().aviso(
                QString::fromUtf8("No se debe indicar el año cuando coincide con el ejercicio de la declaración"),
                QString());
            AnoDevengo->SetValor(0);
            Barra2->Logica().SalidaCampoDetalle(&AnoDevengo->Logica(), false);
        }
    };
    // Changes to the lines that do not come from leaving an amount field reach the totals through
    // this signal.
    connect(&Barra2->Logica(), &TLogicaBarra::LineasCambiadas, this, [this] { CalcularTotales(); });
    // Held as a function so that it can be replaced. Without a running application it does
    // nothing.
    AbrirOpcion = [](int opcion) {
        if (TAplicacion* a = ObtenerAplicacion())
            a->EntrarenOpcion(opcion);
    };
}

// Takes the keys, the date of issue and the earlier declaration's number from the screen as they
// stand. The file and the certificates work from this copy.
TDeclaracion180 TFModelo180::Declaracion() const {
    return {Ejercicio->Logica().Ve(), TipoDeclaracion->Logica().Ve(), Empresa->Logica().Ve(), Fecha->Logica().Vf(),
            Anterior->Text().trimmed()};
}

void TFModelo180::ProponerClaves() {
    TVentanaInformativa::ProponerClaves();
    // The keys proposed by the frame decide which panels show, so this has to follow the base
    // call.
    Visibilidad();
}

void TFModelo180::ClaveCambiada(TEntrada* clave) {
    Visibilidad();
    // A type chosen reads the declaration of the company shown; the
    // active company is put in the key only when none is shown.
    if (clave != TipoDeclaracion || Empresa->Logica().Ve() != 0)
        return;
    const TAplicacion* a = ObtenerAplicacion();
    // No active company, 0, leaves the key empty. The key is set inside Callado, and the name
    // label is filled here by hand to match it.
    if (const int activa = a ? a->EmpresaActual : 0; activa != 0) {
        Callado([&] { Empresa->SetValor(activa); });
        NombreEmpresa->setText(CargarEmpresaModelo(activa).Nombre);
    }
}

// The property's panels from 2014; the number of the declaration before
// for a complementary or substitutive one.
void TFModelo180::Visibilidad() {
    // Exercise 2013 hides both property panels and 2014 shows them. An empty exercise reads as 0
    // and hides them too.
    const bool inmueble = Ejercicio->Logica().Ve() >= 2014;
    PanelInmueble->setVisible(inmueble);
    PanelDireccion->setVisible(inmueble);
    const int tipo = TipoDeclaracion->Logica().Ve();
    Anterior->setVisible(tipo == kDeclaracionComplementaria || tipo == kDeclaracionSustitutiva);
    // Runs last, once it is settled which panels are visible.
    MarcarFinDeLinea();
}

void TFModelo180::DeclaracionLeida() {
    Visibilidad();
    // Lines are offered just for a declaration not stored yet. A read error during the offer is
    // shown and goes no further, so the window stays usable and the totals are still worked out
    // from whatever lines there are.
    if (Barra1->Logica().Insertar) {
        try {
            const TAplicacion* a = ObtenerAplicacion();
            if (a && a->FAplicacion != "QBXIMP")
                OfrecerImportacion(a->FAplicacion); // the sibling products build the lines from their books
            else
                OfrecerCopia();
        } catch (const TErrorDatos& e) {
            platform::dialogos().aviso(kLecturaFallida, e.mensaje());
        }
    }
    CalcularTotales();
}

// Sets noSeguir to true to stop an output and never clears it, so a stop decided earlier holds.
// Both certificate bars fall into the last branch.
void TFModelo180::ChequearSalida(const QString& panel, bool& noSeguir) {
    if (panel == "PanelBarra3") {
        ChequearFichero(noSeguir);
    } else if (panel == "PanelBarra2") {
        if (Ejercicio->Logica().Ve() == 0 || Empresa->Logica().Ve() == 0) {
            platform::dialogos().aviso("Debe indicar el ejercicio y la empresa para generar el listado borrador",
                                       QString());
            noSeguir = true;
        }
    } else {
        ChequearCertificados(noSeguir);
    }
}

void TFModelo180::Salida(const QString& panel, int funcion) {
    if (panel == "PanelBarra3") {
        GenerarConFichero();
    } else if (panel == "PanelBarra2") {
        if (funcion >= 21 && funcion <= 25)
            ListarLineas(funcion);
    } else if (panel == "PanelBarra1") {
        if (!NIF->Text().trimmed().isEmpty())
            ImprimirCertificados(3, LineaDetalle->Logica().Ve());
        else if (platform::dialogos().confirmar("Confirme que se desean imprimir todos los certificados de retenciones",
                                                QString(), true))
            ImprimirCertificados(3, 0);
    } else if (funcion >= 21 && funcion <= 23) {
        CertificadosDeTodos(funcion);
    }
}

void TFModelo180::OfrecerImportacion(const QString& producto) {
    const int ano = Ejercicio->Logica().Ve();
    platform::ServicioDialogos& dlg = platform::dialogos();
    // A complementary declaration is not worked out from the books: the user is told to type it
    // in, and no calculation is offered.
    if (TipoDeclaracion->Logica().Ve() == kDeclaracionComplementaria) {
        dlg.aviso(QString::fromUtf8("No existe declaración complementaria del periodo"),
                  QString::fromUtf8("Deberá introducir los datos manualmente"));
        return;
    }
    if (!dlg.confirmar(QString::fromUtf8("El modelo 180 del ejercicio %1 no está calculado").arg(ano),
                       QString::fromUtf8("¿Desea realizar el cálculo?"), true))
        return;
    const bool desdeERP = producto == "DIDIZO";
    // QBXCON reads the accounting books, and DIDIZO does so when the parameters say it has
    // accounting. Any other case, such as DIDIZO without it, imports from the estimation books,
    // and that import is the one that takes the company number.
    const bool contabilidad = producto == "QBXCON" || (desdeERP && ParametrosActual().TieneCON);
    const QList<TPerceptor180> p = contabilidad
                                       ? ImportarContabilidad180(ano, desdeERP, nullptr)
                                       : ImportarEstimacion180(ano, Empresa->Logica().Ve(), desdeERP, nullptr);
    EscribirPerceptores180(Lineas(), p);
    // The lines were written straight to the data, behind the bars' backs, so both bars are told
    // afterwards. OfrecerCopia ends in the same way.
    LineasEscritasModelo(Barra1->Logica(), Barra2->Logica(), Lineas());
}

void TFModelo180::OfrecerCopia() {
    const int ano = Ejercicio->Logica().Ve(), tipo = TipoDeclaracion->Logica().Ve(),
              empresa = Empresa->Logica().Ve();
    // With no declaration of the same type and company in the previous exercise there is nothing
    // to copy, and the user is not asked.
    if (!HayEjercicioAnterior180(ano, tipo, empresa))
        return;
    platform::ServicioDialogos& dlg = platform::dialogos();
    if (!dlg.confirmar("Existen datos en el modelo del ejercicio anterior", "Confirme que desea copiar los datos",
                       false))
        return;
    // Lines already under these keys are never mixed with the copy: the
    // user replaces them or keeps them as they are.
    if (Lineas().Lineas.RecordCount() > 0) {
        if (!dlg.confirmar(QString::fromUtf8("La declaración ya tiene líneas de perceptores"),
                           QString::fromUtf8("Confirme que desea sustituirlas por las del ejercicio anterior"),
                           false))
            return;
        // The existing lines are emptied after the second confirmation and before the copy.
        // Refusing either question leaves them as they were.
        Lineas().Lineas.EmptyDataSet();
    }
    ConMensajeProcesoModelo("Copiando datos del ejercicio anterior",
                            [&] { CopiarEjercicioAnterior180(Lineas(), ano, tipo, empresa); });
    LineasEscritasModelo(Barra1->Logica(), Barra2->Logica(), Lineas());
}

void TFModelo180::CalcularTotales() {
    const TTotales180 t = TotalesLineas180(Lineas());
    // The totals are written inside Callado, since they are results set by the program and not
    // entries by the user.
    Callado([&] {
        TotalPerceptores->SetValor(t.Perceptores);
        TotalBase->SetValor(t.Bases);
        TotalRetenciones->SetValor(t.Retenciones);
    });
}

void TFModelo180::ImporteSalidaconCambio(bool calcular) {
    if (calcular) {
        // When the calculation gives no value the withholding keeps what it had. The totals are
        // worked out afterwards in either case, so they take in the new amount.
        if (const auto r = RetencionDeLinea180(Base->Logica().V(), Porcentaje->Logica().V())) {
            Retencion->SetValor(*r);
            Barra2->Logica().SalidaCampoDetalle(&Retencion->Logica(), false);
        }
    }
    CalcularTotales();
}

// Refreshes the totals and stamps the saving date before each save. The date of issue is required
// just when a file is being generated: with QueGenerar at 0 a declaration can be saved without it.
void TFModelo180::AntesdeGrabar(bool& noGrabar) {
    CalcularTotales();
    Callado([&] { FechaGrabacion->SetValor(FechaEntera(reloj_())); });
    if (QueGenerar != 0 && Fecha->Logica().Vf() == 0) {
        platform::dialogos().aviso(QString::fromUtf8("Falta indicar la fecha de emisión del modelo 180"), QString());
        noGrabar = true;
        Fecha->Foco();
    }
}

void TFModelo180::ChequearFichero(bool& noSeguir) {
    if (!ChequearAnoFicheroModelo(Ejercicio->Logica().Ve(), Empresa->Logica().Ve(), kPrimerAnoModelo180,
                                  AnoLimite() != 0 ? AnoLimite() : std::numeric_limits<int>::max()))
        noSeguir = true;
}

bool TFModelo180::GenerarConFichero() {
    bool no = false;
    // The check is repeated here, since this method can also be called without passing through
    // ChequearSalida.
    ChequearFichero(no);
    if (no)
        return false;
    // Cleared before the save, so a result left by an earlier file cannot pass for this one.
    // OtrosProcesos sets it again during the save.
    generado_ = false;
    return GrabarGenerandoModelo(Barra1->Logica(), QueGenerar, 3, 0);
}

void TFModelo180::OtrosProcesos() {
    // Cleared ahead of the early return, so a plain save does not reopen the settings because of a
    // request left from an earlier one.
    entrarEnConfiguracion_ = false;
    if (QueGenerar == 0)
        return;
    const bool internet = QueGenerar == 3;
    const TDeclaracion180 d = Declaracion();
    const TEmpresaModelo e = CargarEmpresaModelo(d.Empresa);
    const QString carpeta = ParametrosActual().RutaFicherosAEAT;
    if (!PreguntarCarpetaInformativa(carpeta, entrarEnConfiguracion_))
        return;
    // The mapped folder is for opening and removing the file on this system. The folder as
    // configured is what goes into the master record and to the agency page.
    const QString carpetaReal = platform::mapWindowsPath(carpeta);
    RegistroMaestro180 m = RegistroMaestroModelo180(d, e, internet, carpeta);
    ConMensajeProcesoModelo("Generando modelo 180", [&] { EscribirModelo180(m, d); });
    const QString fichero = platform::joinPath(carpetaReal, m.NombreFichero);
    // If writing left Listado set, the error question is skipped. Otherwise the user decides
    // whether to go on, and the list of errors is built just if that question calls for it.
    const bool seguir = m.Listado || SeguirConErroresInformativa([&] {
        ListarErroresModelo180(ErroresModelo180(m), d.Ejercicio);
    });
    const QString sello = internet ? "FECFIC" : "FECLIS";
    // A file rejected because of its errors is deleted, so it cannot be sent by mistake. The stamp
    // is then updated with false before leaving, so the declaration does not keep the mark of a
    // good file.
    if (!seguir && internet)
        QFile::remove(fichero);
    SellarDeclarante(sello, seguir);
    if (!seguir)
        return;
    // Going on in spite of errors still stamps the declaration and offers the page, but generado_
    // stays false.
    generado_ = m.Listado;
    if (internet)
        OfrecerPaginaAgencia(platform::joinPath(carpeta, m.NombreFichero), d.Ejercicio, fichero);
}

bool TFModelo180::ListarLineas(int tipo, const QString& rutaPdf) {
    const int ano = Ejercicio->Logica().Ve(), tipoDec = TipoDeclaracion->Logica().Ve(),
              empresa = Empresa->Logica().Ve();
    if (ano == 0 || empresa == 0)
        return false;
    TLogicaBarra& b = Barra1->Logica();
    // The listing reads the lines from the stored file by their keys, so the screen is saved
    // first. If the save fails or has no hook, nothing is listed.
    if (!(b.Grabacion ? b.Grabacion() : false))
        return false;
    const TEmpresaModelo e = CargarEmpresaModelo(empresa);
    TInforme i;
    i.Nombre = "Borrador modelo 180";
    i.TipoLetra = "Arial";
    i.TamanoLetra = 7;
    i.Fichero = kFicheroLineas180;
    i.Cabecera = {QString::fromUtf8("{1}1{4}LIN{5}Línea{7}1{9}2"), "{1}1{4}NIF{5}N.I.F.{7}100{9}1",
                  "{1}1{4}NOM{5}Nombre{7}200{9}1", "{1}1{4}MOD{5}Modalidad{7}520{8}7{9}6",
                  "{1}1{4}BAS{5}Base{7}590{9}14{25}*", "{1}1{4}PORRET{5}%{7}650{9}3",
                  QString::fromUtf8("{1}1{4}RET{5}Retención{7}750{9}14{25}*"), "{1}1{4}DEV{5}Devengo{7}970{8}99{9}2"};
    i.Inicializar();
    i.Titulo = "Modelo 180. " + QString::number(ano) + ". " + QString::number(empresa) + " " + e.Nombre;
    i.Linea1 = tipoDec == kDeclaracionComplementaria ? QString::fromUtf8("Declaración complementaria")
               : tipoDec == kDeclaracionSustitutiva  ? QString::fromUtf8("Declaración sustitutiva")
                                                     : QString::fromUtf8("Declaración normal");
    // Value 2 reads "En especie" and any other, an empty 0 included, reads "Dineraria", following
    // the order of the Modalidad options.
    i.TextoOpcion = [](int, int v) { return v == 2 ? QStringLiteral("En especie") : QStringLiteral("Dineraria"); };
    // The company's address is filled in for function 24, the fourth button of the listing bar,
    // which is e-mail.
    if (tipo == 24)
        i.EMail = e.EMail;
    i.Filtrado = {TCondicion::Igual("ANO", ano), TCondicion::Igual("TIPDEC", tipoDec),
                  TCondicion::Igual("EMP", empresa)};
    i.RutaPDF = rutaPdf;
    return i.Listar(tipo, "LIN");
}

bool TFModelo180::ImprimirCertificados(int modo, int linea) {
    const TDeclaracion180 d = Declaracion();
    bool bien = true;
    int n = 0;
    try {
        for (RegistroCertificadoRetenciones180 r :
             CertificadosModelo180(d, CargarEmpresaModelo(d.Empresa), FechaEntera(reloj_()), linea)) {
            ++n;
            const TModosImpresion modos[] = {miPantalla, miImpresora, miPDF, miMail};
            // All certificates together go to the printer whatever the mode. For a single line the
            // mode is held within 1 to 4: 3 gives PDF, 0 counts as 1, the screen, and 9 counts as
            // 4, mail.
            r.ModoImpresion = linea == 0 ? miImpresora : modos[std::clamp(modo, 1, 4) - 1];
            // The call stands before "bien", so one failed certificate does not stop the printing
            // of those after it.
            bien = ImprimirCertificadoRetenciones180(r) && bien;
        }
    } catch (const TErrorDatos& x) {
        platform::dialogos().aviso(kLecturaFallida, x.mensaje());
        return false;
    }
    // A declaration that yields no certificate at all also counts as a failure.
    return bien && n > 0;
}

void TFModelo180::ChequearCertificados(bool& noSeguir) {
    QString aviso;
    // The first failing condition gives the notice. Insertar means the declaration is not stored
    // yet, so there would be no lines to certify.
    if (Ejercicio->Logica().Ve() == 0 || Empresa->Logica().Ve() == 0)
        aviso = "Debe indicar el ejercicio y la empresa para generar certificados";
    else if (Barra1->Logica().Insertar)
        aviso = "El modelo debe estar previamente grabado para generar certificados";
    if (!aviso.isEmpty()) {
        platform::dialogos().aviso(aviso, QString());
        noSeguir = true;
    }
}

bool TFModelo180::CertificadosDeTodos(int funcion) {
    const TDeclaracion180 d = Declaracion();
    // Printing returns before the list is loaded, because ImprimirCertificados loads its own.
    if (funcion == 21)
        return ImprimirCertificados(2, 0);
    QList<RegistroCertificadoRetenciones180> certificados;
    try {
        certificados = CertificadosModelo180(d, CargarEmpresaModelo(d.Empresa), FechaEntera(reloj_()), 0);
        if (funcion == 22) {
            const QString ruta = QDir(CarpetaTemporalRave()).filePath("TEMP_CERTI.PDF");
            // The file name is the same each time, so the old copy goes first. Otherwise a failed
            // run could leave the previous certificates where the new ones are expected.
            QFile::remove(ruta);
            if (!PdfCertificados180(certificados, ruta))
                return false;
            TDatosVisorPDF v;
            InicializarDatosVisorPDF(v);
            v.FicheroPDF = ruta;
            v.TipoPreview = 3;
            v.Asunto = v.TitVentana = "Certificados de retenciones";
            v.NombreDocumentoGrabar = "Certificado_Retenciones";
            VisualizarPDF(v);
            return true;
        }
        if (funcion != 23)
            return false;
        const TEnvioCertificados180 e = EnviarCertificados180(certificados);
        QString texto = QString::fromUtf8("Certificados enviados por correo electrónico: %1").arg(e.Enviados);
        if (!e.SinDireccion.isEmpty())
            texto += QString::fromUtf8("\n\nPerceptores sin dirección de correo electrónico (no enviados):\n") +
                     e.SinDireccion.join('\n');
        if (!e.Fallidos.isEmpty())
            texto += QString::fromUtf8("\n\nPerceptores cuyo envío ha fallado:\n") + e.Fallidos.join('\n');
        platform::dialogos().ventanaInformacion(texto, 80, 20);
        // True means everybody was reached: five sent and one perceptor without an address still
        // gives false, as does an empty declaration. The user has already seen both lists of
        // names.
        return e.SinDireccion.isEmpty() && e.Fallidos.isEmpty() && e.Enviados > 0;
    } catch (const TErrorDatos& x) {
        platform::dialogos().aviso(kLecturaFallida, x.mensaje());
        return false;
    }
}

void TFModelo180::DespuesdeGrabar() {
    // The flag was set while asking for the folder in OtrosProcesos. The parameters window opens
    // here, at step 8, so that the save is over before this window is left.
    if (entrarEnConfiguracion_) {
        ParametrosActual().PasoParametros = 8;
        AbrirOpcionTrasGrabar(this, AbrirOpcion, kFichaParametros);
    }
}

QWidget* CrearFModelo180(QWidget* propietario) { return new TFModelo180(propietario); }

bool ListarErroresModelo180(const QList<TErrorInformativa>& errores, int ejercicio, int tipo,
                            const QString& rutaPdf) {
    // Exercises up to 2011 list the error text alone. From 2012 the NIF and name columns come
    // before it, and the title changes too.
    if (ejercicio < 2012)
        return ListarErroresInformativa(errores, "Informe180", "Errores producidos en el Modelo 180", tipo, rutaPdf,
                                        {"{1}1{4}TEX{5}Error{7}50{9}1"});
    return ListarErroresInformativa(errores, "Informe180", "Informe de errores modelo 180", tipo, rutaPdf,
                                    {"{1}1{4}NIF{5}N.I.F.{7}50{9}1", "{1}1{4}NOM{5}Nombre{7}150{9}1",
                                     "{1}1{4}TEX{5}Error{7}450{9}1"});
}
