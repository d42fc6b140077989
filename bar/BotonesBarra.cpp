// The bar's buttons, the user's rights on its file and its keyboard.

#include "bar/LogicaBarra.h"

#include "app/Mensajes.h"
#include "common/Numeros.h"
#include "common/Textos.h"
#include "data/Acceso.h"
#include "data/Condiciones.h"
#include "data/Cursor.h"
#include "data/ErrorDatos.h"
#include "bar/ModeloGrid.h"

#include <QPointer>


// Digits, letters and function keys are mapped by their offset inside a range, the rest one by
// one. The keypad tests come first because Qt gives a keypad digit the same key value as the one
// in the main row: Key_5 becomes 101 with numerico and 53 without. A key with no mapping gives 0.
int TeclaVirtual(int k, bool numerico) {
    if (numerico && k >= Qt::Key_0 && k <= Qt::Key_9)
        return 96 + (k - Qt::Key_0);
    // Both decimal keys of the keypad give the same code. Outside the keypad a period reaches the
    // switch below and a comma gives 0.
    if (numerico && (k == Qt::Key_Period || k == Qt::Key_Comma))
        return kVkPuntoNumerico;
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return 48 + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 65 + (k - Qt::Key_A);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return kVkF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return kVkRetroceso;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kVkIntro;
    case Qt::Key_Shift:
        return kVkMayusculas;
    case Qt::Key_Control:
        return kVkControl;
    case Qt::Key_Escape:
        return kVkEscape;
    case Qt::Key_Space:
        return kVkEspacio;
    case Qt::Key_PageUp:
        return kVkRePag;
    case Qt::Key_PageDown:
        return kVkAvPag;
    case Qt::Key_End:
        return kVkFin;
    case Qt::Key_Home:
        return kVkInicio;
    case Qt::Key_Left:
        return kVkIzquierda;
    case Qt::Key_Up:
        return kVkArriba;
    case Qt::Key_Right:
        return kVkDerecha;
    case Qt::Key_Down:
        return kVkAbajo;
    case Qt::Key_Insert:
        return kVkInsertar;
    case Qt::Key_Delete:
        return kVkSuprimir;
    case Qt::Key_Period:
        return kVkPunto;
    case Qt::Key_Ntilde:
        return kVkEnie;
    default:
        return 0;
    }
}

// A name that already starts with BAR is returned as it is, without being looked up. Other names
// must match the table exactly, including case, and an unknown one gives a null string.
QString RecursoDeIcono(const QString& icono) {
    if (icono.startsWith(QLatin1String("BAR")))
        return icono;
    static const std::pair<const char*, const char*> tabla[] = {
        {"Diskette", "BAR15"}, {"Borrado", "BAR2"},     {"Nuevo", "BAR3"},       {"Listado", "BAR4"},
        {"Pantalla", "BAR5"},  {"Anterior", "BAR9"},    {"Siguiente", "BAR10"},  {"Proceso", "BAR8"},
        {"Abajo", "BAR11"},    {"Consulta", "BAR32"},   {"Arriba", "BAR13"},     {"Ayuda", "BAR36"},
        {"Lupa", "BAR12"},     {"Stop", "BAR16"},       {"Word", "BAR14"},       {"Excel", "BAR17"},
        {"Mail", "BAR29"},     {"Etiquetas", "BAR31"},  {"Winzip", "BAR26"},     {"Programas", "BAR25"},
        {"Accesos", "BAR27"},  {"Derechos", "BAR28"},   {"Aeat", "BAR21"},       {"Tools", "BAR37"},
        {"Explorer", "BAR23"}, {"Documento", "BAR30"},  {"INEM", "BAR22"},       {"Adobe", "BAR6"},
        {"XML", "BAR7"},       {"Pagina1", "BAR18"},    {"Pagina2", "BAR19"},    {"Pagina12", "BAR20"},
        {"SistemaRED", "BAR33"}, {"@2", "BAR34"},       {"SPEE", "BAR35"},
    };
    for (const auto& [nombre, recurso] : tabla)
        if (icono == QLatin1String(nombre))
            return QString::fromLatin1(recurso);
    return {};
}

namespace {

// Reads the number that stands before the first asterisk of line i. QStringList::value gives an
// empty text for a line that does not exist, so a short list is not an indexing error.
int NumeroDeLinea(const QStringList& l, int i) { return TextoaEntero(ExtraerElemento(l.value(i), u'*', 0)); }

} // namespace

// Keeps the result in the bar's fields, where ConstruirBarradeBotones uses it. ErrorDerechos must
// be stored with the two permissions, because a refusal is shown differently when it comes from a
// failed read.
void TLogicaBarra::LeerDerechos() {
    const TDerechos d = DerechosFichero(Fichero);
    PuedeGrabar = d.Grabar;
    PuedeBorrar = d.Borrar;
    ErrorDerechos = d.Error;
}

TLogicaBarra::TDerechos TLogicaBarra::DerechosFichero(int fichero) {
    TDerechos d;
    const TAplicacion* a = ObtenerAplicacion();
    // With no file number, no application, no HayQBXComun or user number 0 there is nothing to
    // look up, and the defaults of TDerechos stand.
    if (fichero == 0 || !a || !a->HayQBXComun || a->NumeroUsuario == 0)
        return d;
    // Rights fail closed: a user nobody signed in as, or rights that cannot
    // be read, allow nothing.
    try {
        if (a->NumeroUsuario < 0) {
            TPeticionConsulta p;
            p.campos = QStringLiteral("*");
            auto q = Datos().AbrirCursor(45002, p);
            if (!q)
                d.Error = QStringLiteral("No se puede abrir el fichero 45002");
            // For a negative user number, one row in 45002 is enough to refuse both operations,
            // and so is a failure to open it. Only a file that opens and is empty leaves the
            // defaults.
            if (!q || q->next())
                d.Grabar = d.Borrar = false;
            return d;
        }
        TPeticionConsulta p;
        p.orden = QStringLiteral("FIC");
        p.campos = QStringLiteral("GRA,BOR");
        p.condiciones = {TCondicion::Igual("USU", a->NumeroUsuario), TCondicion::Igual("PRO", a->FAplicacion),
                         TCondicion::Igual("FIC", fichero)};
        auto q = Datos().AbrirCursor(45013, p);
        if (!q) {
            d.Grabar = d.Borrar = false;
            d.Error = QStringLiteral("No se puede abrir el fichero 45013");
            return d;
        }
        // The row holds prohibitions: an asterisk in GRA forbids saving and one in BOR forbids
        // deleting, while any other value, null included, permits it. With no row for this user,
        // program and file the defaults stay.
        if (q->next()) {
            d.Grabar = q->value(0).toString() != QLatin1String("*");
            d.Borrar = q->value(1).toString() != QLatin1String("*");
        }
    } catch (const TErrorDatos& e) {
        // An exception may arrive after a permission has been set, so both are withdrawn here.
        d.Grabar = d.Borrar = false;
        d.Error = e.mensaje();
    }
    return d;
}

QString TLogicaBarra::SugerenciaDe(int n, const QString& texto) const {
    // Only F1 to F12 exist as shortcuts here, so buttons 13 to 16 get no key in their hint, and
    // neither does any button of a bar that is not a master.
    if (n <= 12 && TipoBarra == TiposdeBarra::TbMaestro)
        return texto + QStringLiteral(" (F%1)").arg(n);
    return texto;
}

void TLogicaBarra::ConstruirBarradeBotones() {
    LeerDerechos();
    BotonGrabar = NumeroDeLinea(Botones, 0);
    BotonBorrar = NumeroDeLinea(Botones, 1);
    BotonImprimir = NumeroDeLinea(Botones, 2);
    BotonNuevo = NumeroDeLinea(Botones, 3);
    const bool openOffice = ObtenerAplicacion() && ObtenerAplicacion()->OpenOffice;
    for (int n = 1; n <= 16; ++n) {
        const QString linea = Botones.value(n + 19);
        QString icono = ExtraerElemento(linea, u'*', 0);
        // Takes everything after the first asterisk, so a hint may itself contain asterisks.
        QString sugerencia = linea.section(u'*', 1);
        if (openOffice && (icono == QLatin1String("BAR17") || icono == QLatin1String("Excel"))) {
            icono = QStringLiteral("BAR44");
            sugerencia = QStringLiteral("Generación de fichero OpenOffice");
        }
        TBotonBarra& b = Iconos[n];
        // Rights that could not be read hide nothing: the save and the
        // deletion say why they are refused.
        const bool sinDerechos = ErrorDerechos.isEmpty();
        const bool apagado = icono.isEmpty() || (sinDerechos && n == BotonGrabar && !PuedeGrabar) ||
                             (sinDerechos && n == BotonBorrar && !PuedeBorrar);
        b = apagado ? TBotonBarra{} : TBotonBarra{true, icono, SugerenciaDe(n, sugerencia)};
    }
    // The numbers are cleared only after the loop, which needs them to recognise the buttons to
    // hide. Once 0, they also stop PulsarBoton and SetOnTeclado from starting the operation.
    if (ErrorDerechos.isEmpty() && !PuedeGrabar)
        BotonGrabar = 0;
    if (ErrorDerechos.isEmpty() && !PuedeBorrar)
        BotonBorrar = 0;
    emit EstadoCambiado();
}

// The button built from Botones is kept in botonesActivos_ and rebuilt only if its line or the bar
// type has changed. The signal is emitted only when the visible button really differs, so repeated
// calls cost no repaint.
void TLogicaBarra::ActivarIcono(int n) {
    if (n < 1 || n > 16)
        return;
    const QString linea = Botones.value(n + 19);
    TBotonActivo& a = botonesActivos_[size_t(n)];
    if (!a.Hecho || a.Linea != linea || a.Tipo != TipoBarra)
        a = {linea, TipoBarra, {true, ExtraerElemento(linea, u'*', 0), SugerenciaDe(n, linea.section(u'*', 1))}, true};
    if (Iconos[n] == a.Boton)
        return;
    Iconos[n] = a.Boton;
    emit EstadoCambiado();
}

void TLogicaBarra::DesactivarIcono(int n) {
    if (n >= 1 && n <= 16) {
        if (Iconos[n] == TBotonBarra{})
            return;
        Iconos[n] = {};
    }
    emit EstadoCambiado();
}

// The new hint lasts until the button is built or activated again, since both take the text from
// Botones.
void TLogicaBarra::CambiarTextoFuncion(int n, const QString& texto) {
    if (n >= 1 && n <= 16)
        Iconos[n].Sugerencia = SugerenciaDe(n, texto);
}

// The options must be complete before Construir is called, and both BarraListar and the open flag
// must be set before the callback runs. SetOnTeclado needs the two of them to send keys to the
// strip.
void TLogicaBarra::CrearBarraListados() {
    TOpcionesListado o;
    o.Pantalla = !NoPantalla;
    o.Impresora = !NoImpresora;
    o.PDF = !NoPDF;
    o.Excel = !NoExcel;
    o.EMail = !NoEMail;
    o.BarraVertical = TipoBarra != TiposdeBarra::TbMaestro;
    o.ActivarListados = BotonImprimir;
    o.Construir();
    BarraListar = o;
    BarraListadosAbiertaFlag = true;
    if (OnAbrirBarraListados)
        OnAbrirBarraListados();
}

// The strip is closed and its options dropped before anything is listed, so the listing runs with
// the keyboard back to normal. When Listado1 exists it takes the choice, even 0, and OnFuncion is
// not called.
void TLogicaBarra::SeleccionarListado(int funcion) {
    CerrarBarraListados();
    BarraListar.reset();
    if (Listado1) {
        Listado1->Inicializar();
        QString orden;
        // The grid's sort order is passed on only if the listing reads the bar's own file.
        // ColumnaOrdenacion counts from 1, so 2 picks ColumnasGrid[1]; when it is out of range the
        // order stays empty.
        if (Listado1->Fichero() == Fichero && TieneGrid && ColumnaOrdenacion >= 1 &&
            ColumnaOrdenacion <= ColumnasGrid.size())
            orden = ColumnasGrid[ColumnaOrdenacion - 1];
        Listado1->Listar(funcion, orden);
        return;
    }
    if (funcion != 0 && OnFuncion)
        OnFuncion(funcion);
}

void TLogicaBarra::AvisarNadaQueGrabar() {
    // The key pressed to save is not lost without a word: the screen shows
    // no record because its key is not whole, or its read failed.
    if (OnNadaQueGrabar && OnNadaQueGrabar())
        return;
    if (LecturaErronea)
        AvisarLecturaErronea(kVuelvaALeer);
    else
        Aviso(kFaltaClave, kEscribaClave);
}

// A stored refusal replaces both lines of the message, so segunda is used only when there is none.
void TLogicaBarra::AvisarLecturaErronea(const QString& segunda) {
    if (RechazoLectura.isEmpty())
        Aviso(kLecturaFallida, segunda);
    else
        Aviso(RechazoLectura.value(0), RechazoLectura.value(1));
}

// A bar with a detail number starts a new line and never asks. A master asks only if the record is
// modified, and a refusal leaves it as it was.
void TLogicaBarra::NuevoConConfirmacion() {
    if (NumeroDetalle() > 0) {
        NuevoDetalle(true); // a new line: nothing stored is lost
        return;
    }
    if (TipoBarra != TiposdeBarra::TbMaestro)
        return;
    if (!HayModificacion || Confirmar(kRegistroModificado, kConfirmeInicializar, false))
        NuevoMaestro(true);
}

// The built-in action runs first and the button number is then still reported through OnFuncion,
// so a handler there sees saves and deletions too. The tests for n != 0 matter because an
// unassigned button number is 0.
void TLogicaBarra::PulsarBoton(int n) {
    CerrarBarrasFlotantes();
    if (n == 100 && GenerarAyuda) {
        // The help is shown in a window of its own, with its own event
        // loop: this bar's window may be closed meanwhile.
        const QPointer<TLogicaBarra> viva(this);
        GenerarAyuda();
        if (!viva)
            return;
    }
    const bool activo = n >= 1 && n <= 16 && Iconos[n].Activo;
    if (n == BotonGrabar && n != 0 && activo && GrabarActivo && Grabacion)
        Grabacion();
    if (n == BotonBorrar && n != 0 && activo && BorrarActivo && BorradoMaestro && TipoBarra == TiposdeBarra::TbMaestro)
        BorradoMaestro(true);
    else if (n == BotonBorrar && n != 0 && activo && TipoBarra != TiposdeBarra::TbMaestro)
        BorradoDetalle();
    if (n == BotonImprimir && n != 0) {
        bool siListar = true;
        // The callback can veto the listing by clearing siListar. Setting n to 0 then also keeps
        // the press from reaching OnFuncion.
        if (OnComprobarListado)
            OnComprobarListado(siListar);
        if (siListar)
            CrearBarraListados();
        else
            n = 0;
    }
    if (n == 0)
        return;
    if (n == BotonNuevo)
        NuevoConConfirmacion();
    if (OnFuncion)
        OnFuncion(n);
}

// Returns true when the key is used up and false when the focused control should still receive it.
// The order of the steps counts: the open strip first, then the modified mark, then the lookup bar
// or the ordinary keys.
bool TLogicaBarra::SetOnTeclado(int vk, bool mayusculas) {
    // 1. The output strip takes the keys while it is open.
    if (BarraListadosAbiertaFlag && BarraListar) {
        switch (vk) {
        case kVkIntro:
            SeleccionarListado(TOpcionesListado::Funcion(BarraListar->OpcionActiva));
            return true;
        case kVkEscape:
            CerrarBarraListados();
            BarraListar.reset();
            return true;
        case kVkArriba:
            BarraListar->Subir();
            return true;
        case kVkAbajo:
            BarraListar->Bajar();
            return true;
        default:
            // Any other key closes the strip and is then handled as if the strip had not been
            // open.
            CerrarBarraListados();
            BarraListar.reset();
            break;
        }
    }
    // 2. Typing marks the record modified.
    if (vk == kVkRetroceso || vk == kVkEspacio || vk == kVkSuprimir || (vk >= 48 && vk <= 111) ||
        (vk >= 124 && vk <= 255)) {
        // Typing in a key field is noted apart from a change to the record's data, while the
        // application's flag is set in both cases.
        if (EsControlClave(ComponenteFoco))
            HayModificacion.TecleoEnClave();
        else
            HayModificacion = true;
        if (TAplicacion* a = ObtenerAplicacion())
            a->HayModificacion = true;
    }
    if (BarraConsulta) {
        bool consumida = false;
        const int codigo = TeclaConsulta(vk, consumida);
        if (codigo != 0 && OnFuncion)
            OnFuncion(codigo);
        return consumida || codigo != 0;
    }
    // 3. The keys of a bar (not a lookup bar).
    const bool manejada = vk == kVkIntro || vk == kVkMayusculas || vk == kVkControl || vk == kVkEscape ||
                          (vk >= kVkRePag && vk <= kVkAbajo) || vk == kVkInsertar || vk == kVkSuprimir ||
                          (vk >= kVkF1 && vk <= kVkF12);
    if (!manejada)
        return false;
    int codigo = 0;
    bool consumida = false;
    switch (vk) {
    // Enter only moves to the next control: code 13 returns below before reaching the functions or
    // OnFuncion.
    case kVkIntro:
        codigo = 13;
        if (OnSiguienteControl)
            OnSiguienteControl();
        consumida = true;
        break;
    case kVkControl:
        codigo = 17;
        break;
    case kVkEscape:
        // With DesactivarEscape the key is reported as 27 instead of closing the window. After
        // OnCerrarVentana the code stays 0, so the method returns without reading the bar again,
        // which the closing may have destroyed.
        if (DesactivarEscape) {
            codigo = 27;
        } else if (OnCerrarVentana) {
            OnCerrarVentana();
        }
        consumida = true;
        break;
    case kVkRePag:
        codigo = 31;
        break;
    case kVkAvPag:
        codigo = 34;
        break;
    case kVkFin:
        codigo = 35;
        break;
    case kVkInicio:
        codigo = 33;
        break;
    case kVkIzquierda:
        codigo = 41;
        break;
    case kVkArriba:
        codigo = 43;
        break;
    case kVkDerecha:
        codigo = 42;
        break;
    case kVkAbajo:
        codigo = 44;
        break;
    case kVkInsertar:
        codigo = 45;
        consumida = true;
        break;
    case kVkSuprimir:
        codigo = 46;
        break;
    case kVkF12:
        codigo = 12;
        break;
    default:
        // F1 to F11 count only while their button is active. F3 gives 3 and Shift+F3 gives 103, so
        // the shifted key does not match button 3; an inactive button gives 0 and the key goes on
        // to the field. Shift alone also ends here with 0.
        if (vk >= kVkF1 && vk < kVkF12) {
            const int n = vk - kVkF1 + 1;
            codigo = Iconos[n].Activo ? (mayusculas ? n + 100 : n) : 0;
            consumida = codigo != 0;
        }
        break;
    }
    // The page is turned first, and the code still travels on to OnFuncion.
    if ((codigo == 31 || codigo == 34) && CambiarPagina)
        CambiarPagina(codigo == 31 ? -1 : 1);
    if (codigo == 0 || codigo == 13)
        return consumida;
    if (TipoBarra != TiposdeBarra::TbMaestro && BarraRelacionada1) {
        // A detail bar saves and deletes through its master.
        // The delete key on a line removes that line, never the master.
        if (codigo == FuncionGrabar && BarraRelacionada1->BotonGrabar != 0)
            BarraRelacionada1->SetOnTeclado(vk, false);
        if (codigo == FuncionBorrar)
            BorradoDetalle();
    }
    if (TipoBarra == TiposdeBarra::TbMaestro) {
        if (codigo == FuncionGrabar && BotonGrabar != 0 && Iconos[BotonGrabar].Activo && GrabarActivo && Grabacion)
            Grabacion();
        else if (codigo == FuncionGrabar && GuardaClaves && BotonGrabar != 0 && Iconos[BotonGrabar].Activo)
            AvisarNadaQueGrabar();
        if (codigo == FuncionBorrar && BotonBorrar != 0 && Iconos[BotonBorrar].Activo && BorrarActivo && BorradoMaestro)
            BorradoMaestro(true);
        if (codigo == FuncionNuevo && BotonNuevo != 0 && Iconos[BotonNuevo].Activo)
            NuevoConConfirmacion();
        // The code is compared with the button number itself: with BotonImprimir at 4, F4 opens
        // the strip. A veto clears the code so that OnFuncion is not told.
        if (codigo == BotonImprimir && BotonImprimir != 0 && Iconos[BotonImprimir].Activo) {
            bool siListar = true;
            if (OnComprobarListado)
                OnComprobarListado(siListar);
            if (siListar)
                CrearBarraListados();
            else
                codigo = 0;
        }
    }
    if (codigo != 0 && OnFuncion)
        OnFuncion(codigo);
    // Ctrl, the keys that move the cursor along a line and Delete go on
    // to the focused field once the bar has seen them: the field moves its
    // cursor and deletes. The page keys and Up and Down stay the bar's.
    const bool alCampo = codigo == 17 || codigo == 33 || codigo == 35 || codigo == 41 ||
                         codigo == 42 || codigo == 46;
    return consumida || (codigo != 0 && !alCampo);
}

// A result other than 0 is a code for SetOnTeclado to report. With 0, consumida tells whether the
// key was dealt with here or should go on to the focused control.
int TLogicaBarra::TeclaConsulta(int vk, bool& consumida) {
    const bool gridConFoco = GridConFoco && GridConFoco();
    // Clamps the target to the loaded rows: Page Up from row 4 asks for -6 and lands on 0. The row
    // is left alone while the grid has the focus or has no rows, but the key is consumed all the
    // same.
    auto mover = [&](int fila) {
        const int filas = modelo_ ? modelo_->rowCount() : 0;
        if (!gridConFoco && filas > 0)
            FilaGrid = std::clamp(fila, 0, filas - 1);
        consumida = true;
        return 0;
    };
    if (vk >= 48 && vk <= 57)
        return vk;
    if (vk >= 65 && vk <= 90)
        return vk;
    // Keypad digits are reported as main-row digits, so 101 becomes 53 and handlers see one code
    // per digit.
    if (vk >= 96 && vk <= 105)
        return vk - 48;
    switch (vk) {
    case kVkIntro:
        EntradaenGrid(std::max(0, FilaGrid)); // the current row, as a click on its first column
        consumida = true;
        return 0;
    case kVkEscape:
        if (DesactivarEscape)
            return 27;
        if (OnCerrarVentana)
            OnCerrarVentana();
        consumida = true;
        return 0;
    case kVkEspacio:
        return 32;
    case kVkRePag:
        return mover(FilaGrid - 10);
    case kVkAvPag:
        // Loads more rows until the target is among them; otherwise the clamp would stop at the
        // last loaded row. From row 45 with 50 loaded, the target 55 needs another fetch.
        while (modelo_->canFetchMore() && FilaGrid + 10 >= modelo_->rowCount())
            modelo_->fetchMore();
        return mover(FilaGrid + 10);
    case kVkInicio:
        return mover(0);
    case kVkFin:
        // The last row is known only once everything is loaded, so End on a long list reads all of
        // it.
        while (modelo_->canFetchMore())
            modelo_->fetchMore();
        return mover(modelo_->rowCount() - 1);
    case kVkIzquierda:
        // The arrows do not move FilaGrid here; their codes are left to OnFuncion.
        return 41;
    case kVkArriba:
        return 43;
    case kVkDerecha:
        return 42;
    case kVkAbajo:
        return 44;
    case kVkInsertar:
        consumida = true;
        return 45;
    // Delete and both decimal points share code 46, so a handler cannot tell them apart.
    case kVkSuprimir:
    case kVkPunto:
    case kVkPuntoNumerico:
        return 46;
    case kVkF12:
        // A lookup bar reports F12 as 123, whereas the other bars report 12.
        return 123;
    case kVkEnie:
        return 209;
    default:
        return 0; // F3's incremental search belongs to the grid's search
    }
}
