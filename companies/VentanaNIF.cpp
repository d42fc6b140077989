/*
 * Builds a modal dialog over one table, with entry fields tied to its columns by name and a record
 * bar that does the reading and saving. The constructor sets up the fields first and then links
 * them to the bar, which from there on drives them. Two change handlers tie the postal code, place
 * and province together through shared lookup functions, and they drop data errors so that typing
 * can go on. Showing and closing go through common window helpers, and a small wrapper runs the
 * dialog from a local variable.
 */
#include "companies/VentanaNIF.h"

#include "companies/VentanasComunes.h"

#include "app/Aplicacion.h"
#include "bar/BarraQt.h"
#include "bar/FormasDatosQt.h"
#include "bar/ListaBotonesBarra.h"
#include "common/BusquedasReferencia.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "data/ErrorDatos.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTableView>

TVentanaNIF::TVentanaNIF(QWidget* parent) : QDialog(parent) {
    setObjectName("VentanaNIF");
    setWindowTitle("N.I.F.");
    resize(840, 560);
    Barra1 = new TBarra(1, this);
    struct TDef {
        TEntrada** campo;
        const char *nombre, *field, *titulo;
        TEntradaTipo tipo;
        int longitud, x, y, esp;
    };
    // Each row holds the address of a member pointer, so the loop below both creates the control
    // and fills the member. The last four numbers are length, x, y and title width: Postal takes 5
    // characters at (8, 162) with a 110 wide title.
    const TDef campos[] = {
        {&NIF, "NIF", "NIF", "N.I.F.", TEntradaTipo::NIF, 14, 8, 50, 110},
        {&Nombre, "Nombre", "NOMFIS", "Nombre", TEntradaTipo::Texto, 40, 8, 78, 110},
        {&Entrada1, "Entrada1", "NOMCOM", "Nombre Comercial", TEntradaTipo::Texto, 40, 8, 106, 110},
        {&Entrada7, "Entrada7", "DIR", "Domicilio", TEntradaTipo::Texto, 40, 8, 134, 110},
        {&Postal, "Postal", "POS", "C. Postal", TEntradaTipo::Entero, 5, 8, 162, 110},
        {&Poblacion, "Poblacion", "POB", "Población", TEntradaTipo::Texto, 30, 8, 190, 110},
        {&Provincia, "Provincia", "PRO", "Provincia", TEntradaTipo::Texto, 30, 420, 190, 80},
        {&Entrada2, "Entrada2", "TEL", "Teléfono", TEntradaTipo::Texto, 30, 420, 134, 80},
    };
    for (const TDef& d : campos) {
        auto* e = new TEntrada(this);
        e->setObjectName(QLatin1String(d.nombre));
        e->Logica().Barra = 1;
        e->Logica().Field = QLatin1String(d.field);
        e->SetTitulo(QString::fromUtf8(d.titulo));
        e->SetTipo(d.tipo);
        e->SetLongitudEdit(d.longitud);
        // Postal is the one Entero row, so it alone is left without upper case.
        e->SetMayusculas(d.tipo != TEntradaTipo::Entero);
        e->SetTituloEsp(d.esp);
        e->move(d.x, d.y);
        *d.campo = e;
    }
    // The country: its code PAIFIS of the countries table, with its name.
    PaisConsulta = new TEntradaConsulta(AccesoDatos(), this);
    PaisConsulta->setObjectName(QStringLiteral("Pais"));
    // Pais is the entry inside PaisConsulta, not a second control. The bar number and the column
    // PAI go on this inner entry, while position and widths are set on the outer one.
    Pais = PaisConsulta->Entrada;
    Pais->setObjectName(QStringLiteral("PaisCodigo"));
    Pais->Logica().Barra = 1;
    Pais->Logica().Field = QStringLiteral("PAI");
    Pais->SetTitulo(QString::fromUtf8("País"));
    Pais->SetTipo(TEntradaTipo::Texto);
    Pais->SetLongitudEdit(2);
    Pais->SetMayusculas(true);
    Pais->SetTituloEsp(80);
    PaisConsulta->SetAnchuras(40, 200);
    PaisConsulta->move(420, 162);
    TLogicaEntradaConsulta& pais = PaisConsulta->Logica();
    pais.FicheroSalida = kFicheroPaises;
    pais.CampoEntrada1 = QStringLiteral("PAIFIS");
    pais.CampoSalida1 = QStringLiteral("NOM");
    pais.CamposGrid = QString::fromUtf8("PAIFIS(50/Clave),NOM(300/País)");
    Nombre->Logica().Obligatorio = true;
    Postal->Logica().Ceros = true;
    // Hidden, yet still created with bar number 1 and column TEL like the other fields.
    Entrada2->hide();
    Tabla1 = TablaDatos(this, QRect(8, 224, 824, 328));

    TLogicaBarra& b = Barra1->Logica();
    b.Fichero = kFicheroDirectorioNIF;
    b.Botones = ListaBotonesBarra({"1*", "2*", "0*", "3*"}, {QStringLiteral("Diskette*Grabar Registro"),
                                                            QStringLiteral("Borrado*Borrar Registro"),
                                                            QStringLiteral("Nuevo*Nuevo Registro")});
    b.ColumnasGrid = {"NIF", "NOMFIS", "NOMCOM", "POB", "PRO"};
    b.TitulosGrid = {QStringLiteral("N.I.F."), QStringLiteral("Nombre"), QStringLiteral("Nombre comercial"),
                     QString::fromUtf8("Población"), QStringLiteral("Provincia")};
    b.TieneGrid = true;
    Barra1->SetGrid(Tabla1);
    Barra1->VincularCampos();
    // The NIF is the record's key, so the focus field is the name, the first one after it.
    b.SetCampoClave(1, &NIF->Logica());
    b.CampoFoco = &Nombre->Logica();
    Barra1->Construir();
    Postal->Logica().OnSalidaconCambio = [this](QObject*) { PostalSalidaconCambio(); };
    Poblacion->Logica().OnSalidaconCambio = [this](QObject*) { PoblacionSalidaconCambio(); };
}

TVentanaNIF::~TVentanaNIF() = default;

// The postal-code file is a help while typing: a failure to read or update
// it leaves the fields as typed.
void TVentanaNIF::PostalSalidaconCambio() {
    try {
        int municipio = 0;
        QString nombre;
        // Fills municipio and nombre; only the name is used here. If this call throws a data
        // error, place and province both stay as they were, while a failure in the province lookup
        // comes after the place has been replaced.
        PoblacionCodigoPostal(Postal->Valor().toInt(), municipio, nombre);
        // Upper case, as the fields keep what is typed in them.
        Poblacion->SetValor(nombre.toUpper());
        Provincia->SetValor(NombreProvincia(Postal->Valor().toInt()).toUpper());
    } catch (const TErrorDatos&) {
    }
}

// Reads the postal code's entry first to get its municipality number, then writes the typed place
// back under that same number. The name read is not used, and a data error in the read also skips
// the write.
void TVentanaNIF::PoblacionSalidaconCambio() {
    try {
        int municipio = 0;
        QString anterior;
        PoblacionCodigoPostal(Postal->Valor().toInt(), municipio, anterior);
        GrabarPoblacionCodigoPostal(Postal->Valor().toInt(), municipio, Poblacion->Valor().toString());
    } catch (const TErrorDatos&) {
    }
}

void TVentanaNIF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (primerPaso_)
        return;
    // Set before the window is placed, so a further show event returns early and widths the user
    // has changed are kept.
    primerPaso_ = true;
    MostrarVentana(this);
    // One width per grid column, in the order of ColumnasGrid. They add up to 800, which fits the
    // 824 wide table.
    AnchosColumnas(Tabla1, {102, 253, 221, 115, 109});
}

// Qt hands over the event accepted, so the dialog closes unless the helper refuses and the event
// is ignored here.
void TVentanaNIF::closeEvent(QCloseEvent* e) {
    if (!CerrarVentana(this))
        e->ignore();
}

bool TFormularioNIF::Execute(QWidget* parent) {
    // A local variable, so the dialog and its child controls are destroyed on return, and each
    // call starts with a new window.
    TVentanaNIF v(parent);
    return EjecutarDialogo(v);
}
