#include "returns/informative/VentanaModelo349.h"

#include "app/ParametrosActual.h"
#include "app/TablasMemoria.h"
#include "bar/BarraQt.h"
#include "bar/DetalleBarra.h"
#include "common/Correo.h"
#include "controls/EntradaQt.h"
#include "controls/Tabla.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Condiciones.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "reports/Informe.h"
#include "returns/comun/PanelesModelo.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

TDefinicionInformativa Definicion349() {
    TDefinicionInformativa d;
    d.NumeroModelo = kNumeroModelo349;
    d.Fichero = kFicheroMaestro349;
    d.Nombre = "F144";
    d.Titulo = "Modelo 349";
    d.PrimerAno = kPrimerAnoModelo349;
    d.UltimoAno = [] { return ParametrosActual().AnoMensuales; };
    d.PrimerCampo = "CODPAS";
    d.SitioNombre = {290, 66, 180, 22};
    const auto E = TEntradaTipo::Entero, F = TEntradaTipo::Fecha, T = TEntradaTipo::Texto,
               I = TEntradaTipo::Importe;
    auto u = [](const char* s) { return QString::fromUtf8(s); };
    const auto C = [](const char* field, const char* nombre, const char* titulo, TEntradaTipo tipo, int longitud,
                      int x, int y, int ancho, int barra = 1, const char* panel = "") {
        return CampoInformativa(field, nombre, QString::fromUtf8(titulo), tipo, longitud, x, y, ancho, barra, panel);
    };
    const char *operador = "PanelOperador", *anterior = "PanelAnterior";
    d.Campos = {
        // The declarant: its keys and boxes.
        C("ANO", "Ejercicio", "Ejercicio", E, 4, 8, 48, 60).ComoClave(1),
        C("TIP", "TipoDeclaracion", "Declaración", E, 1, 76, 48, 140).ComoClave(2).ConOpciones({}, 140),
        C("EMP", "Empresa", "Empresa", E, 5, 224, 48, 60).ComoClave(3).Requerido(),
        C("PER", "Periodo", "Periodo", E, 2, 476, 48, 130).ComoClave(4).ConOpciones(PeriodosModelo349(), 130).Requerido(),
        C("FECEMI", "Fecha", "Fecha emisión", F, 10, 614, 48, 80),
        C("DECANT", "Anterior", "Dec. anterior", T, 13, 700, 48, 110).Escondido(),
        C("CAMPER", "Periodicidad", "Cambio periodicidad", T, 1, 8, 92, 130).ComoMarca(130).Escondido(),
        // The lines: one per operator and key.
        C("CODPAS", "Pais", "País", T, 2, 0, 16, 40, 2, operador).Requerido().EnMayusculas(),
        // The file's field: a VAT number with its country prefix.
        C("NIF", "NIF", "N.I.F.", T, 17, 46, 16, 140, 2, operador).Requerido().EnMayusculas(),
        C("NOM", "Nombre", "Nombre", T, 40, 192, 16, 310, 2, operador).Requerido().EnMayusculas(),
        C("BASIMP", "BaseImponible", "B. Imponible", I, 14, 508, 16, 110, 2, operador),
        C("CLA", "Clave", "Clave", E, 1, 0, 58, 360, 2, operador).ConOpciones(ClavesModelo349()).Requerido(),
        C("RECANT", "Rectificacion", "Línea de rectificación", T, 1, 368, 58, 150, 2, operador).ComoMarca(150, true),
        C("EJEDE", "Entrada3", "Ejercicio", E, 4, 0, 16, 60, 2, anterior),
        C("PERDE", "Entrada2", "Periodo", E, 2, 66, 16, 140, 2, anterior).ConOpciones(PeriodosModelo349()),
        C("BIDEC", "Entrada1", "B. Imponible", I, 14, 212, 16, 110, 2, anterior),
    };
    TLineasInformativa l;
    l.Fichero = kFicheroLineas349;
    l.PrimerCampo = "CODPAS";
    l.Columnas = {"CODPAS", "NIF", "NOM", "BASIMP", "CLA", "RECANT"};
    l.Titulos = {u("País"), "N.I.F.", "Nombre", "B. Imponible", "Clave", "Rect."};
    l.ColumnasTabla = "3,M1,4,X0";
    l.Filas = 10;
    l.Grid = {44, 136, 850, 0};
    l.SitioBarra = {0, 136, 40, 120};
    d.Lineas = {l};
    // Below the grid: the operator and the declaration a line corrects.
    const int y = 136 + TTabla::AltoLineas(l.Filas) + 4;
    d.Paneles = {{"PanelOperador", "Datos del operador", {44, y, 850, 110}},
                 {"PanelAnterior", u("Datos de la declaración anterior "), {44, y + 114, 500, 60}, 1, true}};
    d.Salidas = {{"PanelBarra1", "Fichero", u("Generar fichero para presentación telemática"), {}, {}}};
    // Button 9 is the print button: it opens the output strip under it.
    d.Botones = BotonesBarraModelo({"1*", "2*", "9*", "3*"},
                                   {"Diskette*Grabar datos del modelo", "Borrado*Borrar datos del modelo",
                                    "Nuevo*Limpiar campos de la pantalla", "*", "*", "*", "*", "*",
                                    "BAR4*Listado de Borrador"});
    return d;
}

} // namespace

TFIMP144::TFIMP144(QWidget* parent, TReloj reloj) : TVentanaInformativa(Definicion349(), parent, std::move(reloj)) {
    Barra2 = BarraLineas(2);
    Tabla1 = TablaLineas(2);
    Linea = NumeroLinea(2);
    Periodo = CampoDeclarante("PER");
    Fecha = FechaEmision;
    Anterior = CampoDeclarante("DECANT");
    Periodicidad = CampoDeclarante("CAMPER");
    PanelAnterior = Panel("PanelAnterior");
    PanelBarra1 = PanelSalida("PanelBarra1");
    Campo("BIDEC")->Logica().UltimoDetalle = true;
    // The key column shows the operation letter, left-aligned; no key shows
    // nothing and a code outside the list as it is stored.
    Tabla1->Contexto.OnEscritura = [](int columna, QString& texto) {
        if (columna != 4)
            return;
        const int clave = texto.trimmed().toInt();
        if (clave == 0)
            texto.clear();
        else if (const QString letra = LetraClave349(clave); !letra.isEmpty())
            texto = letra;
    };
    Campo("RECANT")->Logica().OnChange = [this](QObject*) { MostrarAnterior(); };
    // Every column as wide as its title, the VAT number's 17 characters and
    // the amount whole; the name has the rest, its 40 characters and more.
    ColumnasEnterasGrid(Tabla1, {{1, 17}, {3, 11}}, 2);
}

bool TFIMP144::ClavesCompletas() const {
    const int per = Periodo->Logica().Ve();
    return TVentanaInformativa::ClavesCompletas() && per != kSeparadorMeses349 && per != kSeparadorTrimestres349;
}

void TFIMP144::ClaveCambiada(TEntrada* clave) {
    if (clave == TipoDeclaracion || clave == Periodo)
        Visibilidad();
}

void TFIMP144::Visibilidad() {
    const int tipo = TipoDeclaracion->Logica().Ve();
    Anterior->setVisible(tipo >= kDeclaracionComplementaria);
    Periodicidad->setVisible(CambioPeriodicidadVisible349(Periodo->Logica().Ve(), tipo));
}

void TFIMP144::MostrarAnterior() {
    PanelAnterior->setVisible(Campo("RECANT")->Text().trimmed() == "*");
    MarcarFinDeLinea();
}

void TFIMP144::OtrosProcesos() {
    if (SiGenerarFichero)
        GenerarFichero349();
}

void TFIMP144::Salida(const QString& panel, int /*funcion*/) {
    if (panel == "PanelBarra1")
        GenerarFichero();
}

void TFIMP144::Funcion(int funcion) {
    // The output strip of the print button: screen, printer, PDF, e-mail,
    // spreadsheet.
    if (funcion >= 21 && funcion <= 25)
        ListarDatos(funcion);
}

void TFIMP144::Renumerar() {
    platform::ServicioDialogos& dlg = platform::dialogos();
    dlg.abrirMensajeProceso("Reordenando registros", false);
    Lineas().Renumerar();
    const QList<int> numeros = Lineas().NumerosLinea();
    const QStringList& campos = CamposLinea349();
    // From the last line down, each moved one number up: 2 .. n + 1.
    for (auto i = numeros.size() - 1; i >= 0; --i) {
        const int n = numeros[i];
        QVariantList v;
        for (const QString& c : campos)
            v << Lineas().Valor(n, c);
        Lineas().BorrarLinea(n);
        Lineas().InsertarLinea(n + 1, campos, v);
    }
    Barra2->Logica().RefrescarLineas();
    dlg.cerrarMensajeProceso();
}

bool TFIMP144::GenerarFichero() {
    const int ano = Ejercicio->Logica().Ve();
    if (ano == 0 || Empresa->Logica().Ve() == 0 || !ClavesCompletas())
        return false;
    if (ano < kPrimerAnoModelo349 || ano > ParametrosActual().AnoMensuales) {
        platform::dialogos().aviso("El programa no permite generar modelos de ese ejercicio", QString());
        return false;
    }
    ultimo_.clear();
    SiGenerarFichero = true;
    TLogicaBarra& b = Barra1->Logica();
    const bool grabado = b.Grabacion ? b.Grabacion() : false;
    SiGenerarFichero = false;
    return grabado;
}

void TFIMP144::GenerarFichero349() {
    platform::ServicioDialogos& dlg = platform::dialogos();
    TDeclaracion349 d;
    d.Ejercicio = Ejercicio->Logica().Ve();
    d.Tipo = TipoDeclaracion->Logica().Ve();
    d.Empresa = Empresa->Logica().Ve();
    d.Periodo = Periodo->Logica().Ve();
    d.Anterior = Anterior->Text().trimmed();
    d.CambioPeriodo = Periodicidad->Text().trimmed() == "*";
    const QString carpeta = ParametrosActual().RutaFicherosAEAT;
    if (!AvisarCarpetaInformativa(carpeta, QString::fromUtf8("Apartado <Gestión datos>, <Parámatros>")))
        return;
    RegistroMaestro349 m = RegistroMaestroModelo349(d, carpeta);
    dlg.abrirMensajeProceso("Generando modelo 349", false);
    try {
        EscribirModelo349(m, d);
    } catch (const TErrorDatos& x) {
        dlg.cerrarMensajeProceso();
        dlg.aviso(kLecturaFallida, x.mensaje());
        return;
    }
    dlg.cerrarMensajeProceso();
    const QString fichero = platform::joinPath(platform::mapWindowsPath(carpeta), m.NombreFichero);
    ultimo_ = fichero;
    // What was not written is never offered: without the agency's kit (or
    // with a field that does not fit) there is no file, only its errors.
    const bool escrito = !m.RutaGenerada.isEmpty() && QFileInfo(fichero).isFile();
    bool seguir = escrito;
    if (m.NumeroErrores > 0) {
        if (dlg.confirmar(QString::fromUtf8("Se han detectado errores en la generación del fichero"),
                          "Confirme si desea visualizar una relación de los mismos", true)) {
            QList<TErrorInformativa> filas;
            for (int i = 0; i < std::min(m.NumeroErrores, kErrores349); ++i)
                filas << TErrorInformativa{i + 1, m.PaisErrores[size_t(i)], m.NIFErrores[size_t(i)], QString(),
                                           m.Errores[size_t(i)]};
            ListarErroresModelo349(filas, 21);
        }
        // A file declined is not left over the earlier one of its name.
        seguir = escrito &&
                 dlg.confirmar("Confirme si desea generar el fichero a pesar de los errores", QString(), false);
        if (!seguir)
            QFile::remove(fichero);
    }
    if (seguir)
        OfrecerPaginaAgencia(platform::joinPath(carpeta, m.NombreFichero), d.Ejercicio, fichero);
}

bool TFIMP144::ListarDatos(int tipo, const QString& rutaPdf) {
    if (!ClavesCompletas())
        return false;
    const int ano = Ejercicio->Logica().Ve(), tip = TipoDeclaracion->Logica().Ve(), emp = Empresa->Logica().Ve(),
              per = Periodo->Logica().Ve();
    TLogicaBarra& b = Barra1->Logica();
    if (!(b.Grabacion ? b.Grabacion() : false))
        return false;
    auto filas = CrearFicheroMemoria("Datos349", "I_LIN*,S2_CODPAS,S17_NIF,S40_NOM,R_BASIMP,S1_CLA");
    if (!filas)
        return false;
    filas->Open();
    try {
        auto q = AbrirConsulta(kFicheroLineas349, "ANO,PER,LIN", "LIN,CODPAS,NIF,NOM,BASIMP,CLA", 0,
                               {TCondicion::Igual("ANO", ano), TCondicion::Igual("TIP", tip),
                                TCondicion::Igual("EMP", emp), TCondicion::Igual("PER", per)});
        while (q->next()) {
            filas->Append();
            filas->FieldByName("LIN").SetValue(q->value(0));
            filas->FieldByName("CODPAS").SetValue(q->value(1).toString().trimmed());
            filas->FieldByName("NIF").SetValue(q->value(2).toString().trimmed());
            filas->FieldByName("NOM").SetValue(q->value(3).toString().trimmed());
            filas->FieldByName("BASIMP").SetValue(q->value(4));
            // The list shows the operation letter of the key.
            filas->FieldByName("CLA").SetValue(LetraClave349(q->value(5).toInt()));
            filas->Post();
        }
    } catch (const TErrorDatos& x) {
        platform::dialogos().aviso(kLecturaFallida, x.mensaje());
        return false;
    }
    TInforme i;
    i.Nombre = "Datos 349";
    i.TipoLetra = "Arial";
    i.TamanoLetra = 8;
    i.Cabecera = {QString::fromUtf8("{1}1{4}LIN{5}Línea{7}1{9}2"), "{1}1{4}CODPAS{5}Pais{7}60{8}40{9}1",
                  "{1}1{4}NIF{5}N.I.F.{7}200{9}1", "{1}1{4}NOM{5}Nombre{7}360{9}1",
                  "{1}1{4}BASIMP{5}Importe{7}820{9}14{25}*", "{1}1{4}CLA{5}Clave{7}940{9}1"};
    i.Inicializar();
    i.Titulo = "Datos Modelo 349. Ejercicio " + QString::number(ano) + ". " + TituloPeriodo349(per);
    if (tipo == 24)
        i.EMail = CargarEmpresaModelo(emp).EMail;
    i.FicheroDataSet = filas.get();
    i.RutaPDF = rutaPdf;
    return i.Listar(tipo, "LIN");
}

QWidget* CrearFIMP144(QWidget* propietario) { return new TFIMP144(propietario); }

bool ListarErroresModelo349(const QList<TErrorInformativa>& errores, int tipo, const QString& rutaPdf) {
    return ListarErroresInformativa(errores, "Errores144", "Errores producidos en el Modelo 349", tipo, rutaPdf,
                                    {QString::fromUtf8("{1}1{4}CLA{5}País{7}1{9}1"), "{1}1{4}NIF{5}N.I.F.{7}100{9}1",
                                     "{1}1{4}TEX{5}Error{7}300{9}1"});
}
