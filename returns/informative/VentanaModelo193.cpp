#include "returns/informative/VentanaModelo193.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "bar/FormasDatosQt.h"
#include "common/Correo.h"
#include "controls/EntradaQt.h"
#include "controls/Tabla.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"
#include "output/Borradores.h"
#include "platform/Rutas.h"
#include "returns/comun/PanelesModelo.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

namespace {

constexpr int kAnchoNaturaleza = 840;

TDefinicionInformativa Definicion193() {
    TDefinicionInformativa d;
    d.NumeroModelo = kNumeroModelo193;
    d.Fichero = kFicheroMaestro193;
    d.Nombre = "F125";
    d.Titulo = "Modelo 193";
    d.Tamano = {900, 602};
    d.PrimerAno = kPrimerAnoModelo193;
    d.UltimoAno = [] { return ParametrosActual().AnoAnuales; };
    d.CampoTipo = "TIPDEC";
    d.PrimerCampo = "FECEMI";
    d.SitioNombre = {400, 66, 250, 22};
    d.Botones = BotonesBarraModelo({"1*", "2*", "0*", "3*"},
                                   {"Diskette*Grabar modelo", "Borrado*Borrar modelo", "Nuevo*Inicializar pantalla"});
    const auto E = TEntradaTipo::Entero, F = TEntradaTipo::Fecha, T = TEntradaTipo::Texto,
               I = TEntradaTipo::Importe;
    const auto C = [](const char* field, const char* nombre, const char* titulo, TEntradaTipo tipo, int longitud,
                      int x, int y, int ancho, int barra = 1, const char* panel = "") {
        return CampoInformativa(field, nombre, QString::fromUtf8(titulo), tipo, longitud, x, y, ancho, barra, panel);
    };
    const char* p = "PanelPerceptor";
    d.Campos = {
        C("ANO", "Ejercicio", "Ejercicio", E, 4, 48, 48, 60).ComoClave(1),
        C("TIPDEC", "TipoDeclaracion", "Declaración", E, 1, 120, 48, 200)
            .ComoClave(2)
            .ConOpciones({QString::fromUtf8("Declaración ordinaria"), QString::fromUtf8("Declaración complementaria"),
                          QString::fromUtf8("Declaración sustitutiva")},
                         200),
        C("EMP", "Empresa", "Empresa", E, 5, 330, 48, 60).ComoClave(3),
        C("FECEMI", "Fecha", "Fecha emisión", F, 10, 660, 48, 90).Requerido(),
        C("DECANT", "DeclaracionAnterior", "Nº declaración anterior", T, 13, 760, 48, 130).Escondido(),
        C("GRA193", "FechaGrabacion", "", F, 10, 0, 0, 10).Escondido(),
        // The perceptor's line.
        C("NIF", "NIF", "N.I.F.", T, 14, 0, 16, 110, 2, p).Requerido().EnMayusculas(),
        C("NIFREP", "Representante", "N.I.F. representante", T, 14, 116, 16, 110, 2, p).EnMayusculas(),
        C("NOM", "Entrada1", "Nombre", T, 40, 232, 16, 260, 2, p).Requerido().EnMayusculas(),
        C("PRO", "CodigoProvincia", "Provincia", E, 2, 498, 16, 60, 2, p),
        C("CLAPER", "ClavePercepcion", "Clave de percepción", E, 1, 564, 16, 270, 2, p)
            // The agency's keys, shortened to the field.
            .ConOpciones({QString::fromUtf8("A - Participación en fondos propios"),
                          QString::fromUtf8("B - Cesión de capitales propios"), "C - Otros rendimientos o rentas",
                          "D - Cesión a entidades vinculadas"},
                         270),
        // The nature has a row of its own: its list holds the agency's
        // wording of each nature (AsignarNaturaleza).
        C("NAT", "Naturaleza", "Naturaleza", E, 2, 0, 58, kAnchoNaturaleza, 2, p),
        C("MOD", "Modalidad", "Modalidad", E, 1, 0, 100, 100, 2, p).ConOpciones({"Dineraria", "En especie"}, 100),
        C("BAS", "Base", "Base", I, 14, 144, 100, 110, 2, p),
        C("PORRET", "Porcentaje", "%", I, 5, 260, 100, 60, 2, p),
        C("RET", "Retencion", "Retención", I, 14, 326, 100, 110, 2, p),
        C("DEV", "AnoDevengo", "Año devengo", E, 4, 442, 100, 84, 2, p),
    };
    TLineasInformativa l;
    l.Fichero = kFicheroPerceptores193;
    l.PrimerCampo = "NIF";
    l.Columnas = {"NIF", "NOM", "BAS", "PORRET", "RET", "DEV"};
    l.Titulos = {"N.I.F.", "Nombre", "Base", "%", QString::fromUtf8("Retención"), QString::fromUtf8("Año Devengo")};
    // Nothing shown for a field left empty (no "0" for the year of accrual).
    l.ColumnasTabla = "2,M1,3,N1,4,M1,5,E0";
    l.Filas = 10;
    l.Grid = {44, 100, 850, 0};
    l.SitioBarra = {0, 100, 40, 200};
    d.Lineas = {l};
    d.Paneles = {{p, "Datos perceptor", {44, 100 + TTabla::AltoLineas(l.Filas) + 4, 850, 152}}};
    d.Salidas = {{"PanelBarra3", "Fichero"}, {"PanelBarra1", "Certificados"}};
    return d;
}

} // namespace

TF125::TF125(QWidget* parent, TReloj reloj) : TVentanaInformativa(Definicion193(), parent, std::move(reloj)) {
    Barra2 = BarraLineas(2);
    Tabla1 = TablaLineas(2);
    LineaDetalle = NumeroLinea(2);
    Fecha = FechaEmision;
    DeclaracionAnterior = CampoDeclarante("DECANT");
    PanelBarra3 = PanelSalida("PanelBarra3");
    PanelBarra1 = PanelSalida("PanelBarra1");
    // The tax number and the amounts whole, the name in the rest of the
    // grid's width.
    ColumnasEnterasGrid(Tabla1, {{0, 12}, {2, 15}, {4, 15}}, 1);
    Perceptor("BAS")->Logica().OnSalidaconCambio = [this](QObject*) { CalcularRetencion(); };
    Perceptor("PORRET")->Logica().OnSalidaconCambio = [this](QObject*) { CalcularRetencion(); };
    Perceptor("CLAPER")->Logica().OnSalidaconCambio = [this](QObject*) { AsignarNaturaleza(); };
    TEntrada* naturaleza = Perceptor("NAT");
    naturaleza->SetTipoEntrada(TTipoEntrada::TeOpciones);
    naturaleza->SetComboWidth(kAnchoNaturaleza);
    // Before the line is taken, so the value checked is the one typed.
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

// The exercise before this year and the ordinary declaration; the company
// is the user's to give.
void TF125::ProponerClaves() {
    Callado([&] {
        Ejercicio->SetValor(EjercicioAlAlcance(EjercicioInicial(reloj_()), AnoLimite()));
        TipoDeclaracion->SetValor(kDeclaracionOrdinaria);
    });
}

void TF125::ClaveCambiada(TEntrada* clave) {
    if (clave == TipoDeclaracion)
        DeclaracionAnterior->setVisible(TipoDeclaracion->Logica().Ve() != kDeclaracionOrdinaria);
}

// The nature's list is the option table of the key; the value stored is
// the place in it, which is the agency's number of the nature.
void TF125::AsignarNaturaleza() {
    const int lista = ListaNaturaleza193(Perceptor("CLAPER")->Logica().Ve());
    if (lista == 0 || lista == listaNaturaleza_)
        return;
    listaNaturaleza_ = lista;
    TLogicaEntrada& naturaleza = Perceptor("NAT")->Logica();
    naturaleza.TabladeOpciones = lista;
    naturaleza.EntradaenCombo();
}

void TF125::CalcularRetencion() {
    TEntrada* ret = Perceptor("RET");
    const double antes = ret->Logica().V();
    const double r = Retencion193(Perceptor("BAS")->Logica().V(), Perceptor("PORRET")->Logica().V(), antes);
    if (r == antes)
        return;
    ret->SetValor(r);
    Barra2->Logica().SalidaCampoDetalle(&ret->Logica(), false);
}

TDeclaracionInformativa TF125::Declaracion() const {
    TDeclaracionInformativa d;
    d.Ejercicio = Ejercicio->Logica().Ve();
    d.Tipo = TipoDeclaracion->Logica().Ve();
    d.Empresa = Empresa->Logica().Ve();
    d.FechaEmision = Fecha->Logica().Vf();
    d.Anterior = DeclaracionAnterior->Text().trimmed();
    return d;
}

void TF125::DeclaracionLeida() {
    DeclaracionAnterior->setVisible(TipoDeclaracion->Logica().Ve() != kDeclaracionOrdinaria);
    if (!Barra1->Logica().Insertar)
        return;
    platform::ServicioDialogos& dlg = platform::dialogos();
    const TDeclaracionInformativa d = Declaracion();
    try {
        if (HayEjercicioAnterior193(d.Ejercicio, d.Tipo, d.Empresa) &&
            dlg.confirmar("Existen datos en el modelo del ejercicio anterior", "Confirme que desea copiar los datos",
                          false))
            CopiarEjercicioAnterior();
    } catch (const TErrorDatos& x) {
        dlg.cerrarMensajeProceso();
        dlg.aviso(kLecturaFallida, x.mensaje());
    }
}

void TF125::AntesdeGrabar(bool&) {
    Callado([&] { CampoDeclarante("GRA193")->SetValor(FechaEntera(reloj_())); });
}

void TF125::ChequearSalida(const QString& panel, bool& noSeguir) {
    if (panel == "PanelBarra3")
        ChequearFichero(noSeguir);
    else
        ChequearCertificados(noSeguir);
}

void TF125::Salida(const QString& panel, int) {
    if (panel == "PanelBarra3") {
        GenerarFichero();
    } else if (!Perceptor("NIF")->Text().trimmed().isEmpty()) {
        ImprimirCertificados(LineaDetalle->Logica().Ve());
    } else if (platform::dialogos().confirmar("Confirme que se desean imprimir todos los certificados de retenciones",
                                              QString(), true)) {
        ImprimirCertificados(0);
    }
}

void TF125::CopiarEjercicioAnterior() {
    platform::ServicioDialogos& dlg = platform::dialogos();
    dlg.abrirMensajeProceso("Copiando datos del ejercicio anterior", false);
    const TDeclaracionInformativa d = Declaracion();
    CopiarPerceptoresAnterior193(Lineas(), d.Ejercicio, d.Tipo, d.Empresa);
    dlg.cerrarMensajeProceso();
    LineasEscritasModelo(Barra1->Logica(), Barra2->Logica(), Lineas());
}

void TF125::ChequearFichero(bool& noSeguir) {
    if (!ChequearAnoFicheroModelo(Ejercicio->Logica().Ve(), Empresa->Logica().Ve(), kPrimerAnoModelo193,
                                  ParametrosActual().AnoAnuales))
        noSeguir = true;
}

void TF125::ChequearCertificados(bool& noSeguir) {
    QString aviso, detalle;
    if (Ejercicio->Logica().Ve() == 0 || Empresa->Logica().Ve() == 0)
        aviso = "Debe indicar el ejercicio y la empresa para generar certificados";
    else if (Barra1->Logica().Insertar)
        aviso = "El modelo debe estar previamente grabado para generar certificados";
    else if (!QFileInfo::exists(QDir(CarpetaBorrador("MODELOCERTIF")).filePath("C193.MAQ"))) {
        aviso = "Faltan ficheros auxiliares para listar el certificado";
        detalle = "Debe estar conectado a Internet para descargarlos";
    }
    if (!aviso.isEmpty()) {
        platform::dialogos().aviso(aviso, detalle);
        noSeguir = true;
    }
}

bool TF125::ImprimirCertificados(int linea) {
    try {
        const TResultadoCertificados193 r = ImprimirCertificados193(Declaracion(), linea, FechaEntera(reloj_()));
        if (r.Certificados == 0) {
            // A line only typed has no stored data to certify yet.
            platform::dialogos().aviso(QString::fromUtf8("No hay perceptores grabados para generar certificados"),
                                       "Grabe el modelo antes de generarlos");
            return false;
        }
        return r.Bien;
    } catch (const TErrorDatos& x) {
        platform::dialogos().aviso(kLecturaFallida, x.mensaje());
        return false;
    }
}

bool TF125::GenerarFichero() {
    bool no = false;
    ChequearFichero(no);
    if (no)
        return false;
    generado_ = false;
    return GrabarGenerandoModelo(Barra1->Logica(), generar_, true, false);
}

void TF125::OtrosProcesos() {
    if (!generar_)
        return;
    const TDeclaracionInformativa d = Declaracion();
    try {
        if (!ValidarFichero193(d))
            GenerarFichero193(d);
    } catch (const TErrorDatos& x) {
        platform::dialogos().cerrarMensajeProceso();
        platform::dialogos().aviso(kLecturaFallida, x.mensaje());
    }
}

bool TF125::ValidarFichero193(const TDeclaracionInformativa& d) {
    if (d.Ejercicio < kPrimerAnoValidado193)
        return false;
    return DetenerPorErroresInformativa([&] { return ValidarModelo193(d); },
                                        [](const QList<TErrorInformativa>& e) {
                                            ListarErroresInformativa(e, "Errores125", "Informe de errores", 21);
                                        });
}

void TF125::GenerarFichero193(const TDeclaracionInformativa& d) {
    platform::ServicioDialogos& dlg = platform::dialogos();
    const QString carpeta = ParametrosActual().RutaFicherosAEAT;
    if (!AvisarCarpetaInformativa(carpeta))
        return;
    RegistroMaestro193 m = RegistroMaestroModelo193(d, CargarEmpresaModelo(d.Empresa), 0, carpeta);
    ConMensajeProcesoModelo("Generando modelo 193", [&] { EscribirModelo193(m, d); });
    if (m.NumeroErrores > 0) {
        dlg.ventanaInformacion(TextoErroresModelo193(m), 700, 20);
        SellarDeclarante("FIC193", false);
        return;
    }
    SellarDeclarante("FIC193");
    generado_ = m.Listado;
    const QString fichero = platform::joinPath(platform::mapWindowsPath(carpeta), m.NombreFichero);
    OfrecerPaginaAgencia(m.RutaFichero + m.NombreFichero, d.Ejercicio, fichero);
}

QWidget* CrearF125(QWidget* propietario) { return new TF125(propietario); }
