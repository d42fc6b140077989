/*
 * Drives a bar's record cycle from its key fields, with no drawing of its own. An accepted change
 * of a key reaches SalidaCampoClave, which notes the key values, clears the form through
 * Inicializar, puts the keys back and then either reads the record with LeerMaestro or proposes a
 * new code. LeerMaestro fills the fields and remembers the keys and the fingerprint of what was
 * read, and CargarDetalles then brings the detail bars into line with the master. EstaLeyendoFlag
 * is up during this work so that values set by code are not taken for the user's. Inicializar
 * resets the state flags, so callers set theirs after it.
 */
#include "bar/LogicaBarra.h"

#include "bar/ModeloGrid.h"
#include "bar/OrdenGrid.h"

#include "app/Mensajes.h"
#include "common/Numeros.h"
#include "common/Textos.h"
#include "controls/LogicaImagen.h"
#include "controls/PausaVista.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Cursor.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"
#include "data/TablaFicheros.h"

#include <algorithm>

TLogicaBarra::TLogicaBarra(int numero, QObject* parent)
    : QObject(parent), tag_(numero), modelo_(new TModeloGrid(this)) {
    setObjectName(QStringLiteral("Barra%1").arg(numero));
    Grabacion = [this] { return GrabacionRegistro(); };
    BorradoMaestro = [this](bool confirmar) { return BorradoRegistro(confirmar); };
}

TLogicaBarra::~TLogicaBarra() = default;

// Creates the sorter on first use; a bar whose grid is never sorted or searched holds none.
TOrdenGrid& TLogicaBarra::Orden() {
    if (!orden_)
        orden_ = std::make_unique<TOrdenGrid>(*this);
    return *orden_;
}

TAccesoDatos& TLogicaBarra::Datos() const { return Acceso ? *Acceso : AccesoDatos(); }

// Ignores null, a control of another bar and one already held, so adding a field twice does not
// make it be cleared or filled twice.
void TLogicaBarra::AnadirControl(TLogicaEntrada* c) {
    if (c && c->Barra == tag_ && !controles_.contains(c))
        controles_ << c;
}

// Keys count from 1 while the array counts from 0. Giving the same control again returns early and
// leaves its handlers as they are.
void TLogicaBarra::SetCampoClave(int k, TLogicaEntrada* c) {
    if (k < 1 || k > 6 || claves_[k - 1] == c)
        return;
    claves_[k - 1] = c;
    // A key of another bar (a detail bar's copy of its master's keys is
    // often the master's own field) is only read: its exit stays its bar's.
    if (!c || c->Barra != tag_)
        return;
    c->NumerodeClave = k;
    // The question about unsaved edits comes before SalidaCampoClave, because that call clears the
    // form and there would be nothing left to keep.
    c->OnSalidaModificada = [this, c](int numero, QObject* sender) {
        if (AceptarCambioClave(numero, c))
            SalidaCampoClave(numero, sender);
    };
    c->OnSalidaSinCambio = [this](int numero, QObject* sender) { ClaveSinCambio(numero, sender); };
    // The last own key assigned wins, so with keys set in order 1, 2, 3 the fallback focus is key
    // 3.
    CampoFoco = c;
}

// A key is recognised either by its logic object or by the object it reports as its sender, since
// callers may hold one or the other.
bool TLogicaBarra::EsControlClave(const QObject* control) const {
    for (const TLogicaEntrada* c : claves_)
        if (c && control && (c == control || c->Emisor() == control))
            return true;
    return false;
}

// Detail bars and reads in progress are let through without a question: a line has no record of
// its own to lose, and a read sets values that are not the user's edits.
bool TLogicaBarra::ConfirmarPasoRegistro() const {
    if (TipoBarra != TiposdeBarra::TbMaestro || NumeroDetalle() > 0 || EstaLeyendoFlag)
        return true;
    return !HayModificacion.EnRegistro() ||
           Confirmar(kRegistroModificado, kConfirmeCambiarRegistro, false);
}

bool TLogicaBarra::AceptarCambioClave(int numero, TLogicaEntrada* c) {
    // The tests run left to right, so the question is not asked when no record is shown or the key
    // lies beyond those read. With two keys read, numero 3 is accepted at once.
    if (numero < 1 || numero > clavesLeidas_.size() || ConfirmarPasoRegistro())
        return true;
    // The record shown stays, edits and all, under its own key.
    if (const QVariant mostrada = clavesLeidas_[numero - 1]; c->Valor() != mostrada) {
        // The flag is up while the old value goes back, so whatever asks EstaLeyendo meanwhile
        // sees a read and not typing.
        EstaLeyendoFlag = true;
        c->SetValor(mostrada);
        EstaLeyendoFlag = false;
    }
    c->AnularCambio();
    return false;
}

// Acts for the last key only, and only when each key has a value; an earlier key left unchanged
// says nothing about which record is wanted.
void TLogicaBarra::ClaveSinCambio(int numero, QObject* sender) {
    if (!GuardaClaves || TipoBarra != TiposdeBarra::TbMaestro || NumeroDetalle() > 0 || EstaLeyendoFlag)
        return;
    const int n = NumeroClaves();
    if (n == 0 || numero != n)
        return;
    const QVariantList v = ValoresClave();
    if (!std::all_of(v.cbegin(), v.cend(), [](const QVariant& x) { return VarianteConValor(x); }))
        return;
    // Keys equal to those of the record shown need no new read, unless the last read failed: then
    // leaving the last key again is a way to retry it.
    if (v == clavesLeidas_ && !LecturaErronea)
        return;
    SalidaCampoClave(numero, sender);
}

// Counts from key 1 up to the first gap, so keys must be assigned without holes: with keys 1, 2
// and 4 set the result is 2 and key 4 is not used.
int TLogicaBarra::NumeroClaves() const {
    int n = 0;
    while (n < 6 && claves_[n])
        ++n;
    return n;
}

QVariantList TLogicaBarra::ValoresClave() const {
    QVariantList v;
    for (int k = 1; k <= NumeroClaves(); ++k)
        v << CampoClave(k)->Valor();
    return v;
}

// BarraListar is dropped after CerrarBarraListados, so the strip's description still exists while
// OnCerrarBarraListados runs. CerrarBarraListados on its own leaves it in place.
void TLogicaBarra::CerrarBarrasFlotantes() {
    if (BarraListadosAbiertaFlag) {
        CerrarBarraListados();
        BarraListar.reset();
    }
    CerrarBarraConfigurable();
}

void TLogicaBarra::CerrarBarraListados() {
    if (OnCerrarBarraListados)
        OnCerrarBarraListados();
    BarraListadosAbiertaFlag = false;
}

// Euros are the answer also when there is no application object.
TMonedaEntrada TLogicaBarra::MonedaAplicacion() const {
    const TAplicacion* a = ObtenerAplicacion();
    return a && a->Moneda == MoPesetas ? TMonedaEntrada::MEPesetas : TMonedaEntrada::MEEuros;
}

// --- Clearing the form ------------------------------------------------------

void TLogicaBarra::LimpiarControl(TLogicaEntrada* c) {
    // The kind of storage, not the entry type itself, decides what empty means. Text is set with
    // NoChequearCambios up, so that clearing does not pass for a change.
    switch (AlmacenDe(c->Tipo())) {
    case TAlmacenValor::Texto:
        c->NoChequearCambios = true;
        c->SetValor(QString());
        c->NoChequearCambios = false;
        break;
    case TAlmacenValor::Entero:
        // With ValorCero set, empty is -1, which keeps a cleared field apart from one that holds
        // 0.
        c->SetVe(c->ValorCero ? -1 : 0);
        break;
    case TAlmacenValor::Real:
        c->SetValor(0.0);
        break;
    case TAlmacenValor::Fecha:
        c->SetValor(0);
        break;
    }
}

void TLogicaBarra::LimpiarControles() {
    // Clearing a line's fields stores nothing.
    const bool desactivados = DesactivarEventosFlag;
    if (TipoBarra != TiposdeBarra::TbMaestro)
        DesactivarEventosFlag = true;
    for (TLogicaEntrada* c : controles_)
        LimpiarControl(c);
    // A memo without a column in the table is left alone here, so its text survives the clearing.
    for (const TCampoMemo& m : memos_)
        if (m.Enlazado)
            m.PonerValor(QVariant());
    for (const TCampoAdjunto& a : adjuntos_)
        if (TLogicaImagen* i = a.Logica()) {
            i->Inicializar();
            i->ImgDetalle = TipoBarra != TiposdeBarra::TbMaestro;
            if (a.Mostrar)
                a.Mostrar();
        }
    // The earlier value is put back instead of false, so a caller that had already switched events
    // off finds them still off.
    DesactivarEventosFlag = desactivados;
}

namespace {

// Attachments are named by exactly six keys: two keys fill positions 0 and 1 and leave the other
// four as invalid variants; keys past the sixth are dropped.
std::array<QVariant, 6> SeisClaves(const QVariantList& claves) {
    std::array<QVariant, 6> k{};
    for (int i = 0; i < 6 && i < claves.size(); ++i)
        k[size_t(i)] = claves[i];
    return k;
}

} // namespace

void TLogicaBarra::LeerAdjuntos(const QVariantList& claves) {
    for (const TCampoAdjunto& a : adjuntos_)
        if (TLogicaImagen* i = a.Logica()) {
            i->LeerImagen(true, SeisClaves(claves));
            if (a.Mostrar)
                a.Mostrar();
        }
}

void TLogicaBarra::GrabarAdjuntos(const QVariantList& claves) {
    for (const TCampoAdjunto& a : adjuntos_) {
        TLogicaImagen* i = a.Logica();
        // Attachments nobody changed are not written again. One that fails gives its notice and
        // the loop goes on with the next, since the record is already stored.
        if (!i || !i->Modificado)
            continue;
        // A new record's attachment takes the name of the keys it was
        // stored under.
        if (!i->Nombrar(true, SeisClaves(claves)) || !i->GrabarImagen())
            Aviso(QString::fromUtf8(kAdjuntoNoGrabado), i->Fichero());
    }
}

// Each attachment is first named after the given keys; one that cannot be named is passed over.
void TLogicaBarra::BorrarAdjuntos(const QVariantList& claves) {
    for (const TCampoAdjunto& a : adjuntos_)
        if (TLogicaImagen* i = a.Logica(); i && i->Nombrar(true, SeisClaves(claves)))
            i->BorrarImagen();
}

// Names are compared without regard to case, and the first memo added for a column is the one
// kept.
void TLogicaBarra::AnadirMemo(TCampoMemo memo) {
    for (const TCampoMemo& m : memos_)
        if (m.Field.compare(memo.Field, Qt::CaseInsensitive) == 0)
            return;
    memos_ << std::move(memo);
}

// Does nothing when the fields were already cleared before the read. Otherwise the clearing also
// empties the key fields, so the keys are written back after it.
void TLogicaBarra::LimpiarAplazado(bool aplazada, const QVariantList& claves) {
    if (!aplazada)
        return;
    LimpiarControles();
    for (int k = 1; k <= claves.size(); ++k)
        PonerClave(k, claves[k - 1]);
}

void TLogicaBarra::PonerColoresGrid() {
    const TAplicacion* a = ObtenerAplicacion();
    ColorGrid = ColorRGB(255, 255, 255);
    ColorGridOrden = ColorRGB(253, 225, 177);
    if (a && a->FormatoAntiguo) {
        // Each colour is replaced on its own; one marked kColorNoFijado keeps the default set
        // above.
        if (a->ColorGridNoActivo != kColorNoFijado)
            ColorGrid = a->ColorGridNoActivo;
        if (a->ColorGridActivo != kColorNoFijado)
            ColorGridOrden = a->ColorGridActivo;
    }
}

// Has a part done once (binding fields, grid, detail wiring) and a part done on each call
// (clearing and flags). esLectura tells that a read follows: no PantallaNueva is sent and no code
// is proposed, which would overwrite the key just typed.
void TLogicaBarra::Inicializar(bool esLectura, bool noActivarGrid, bool limpiarControles) {
    const TPausaVista pausa;
    PonerColoresGrid();
    HayModificacion = false;
    clavesLeidas_.clear();
    huellaLeida_.clear();
    if (!Inicializado) {
        // Bind every field to its column: a field the table lacks is left
        // out of reading and saving.
        const TFichero* definicion = nullptr;
        // With Fichero 0 there is no definition, so every field and memo ends up unbound and takes
        // no part in reads.
        if (Fichero != 0) {
            if (TFicheroAbierto* f = Datos().Tabla().Fichero(Fichero))
                definicion = &f->definicion;
        }
        for (TLogicaEntrada* c : controles_)
            c->CampoFichero = definicion && !c->Field.isEmpty() && definicion->IndiceCampo(c->Field) >= 0
                                  ? c->Field
                                  : QString();
        for (TCampoMemo& m : memos_)
            m.Enlazado = definicion && !m.Field.isEmpty() && definicion->IndiceCampo(m.Field) >= 0;
        if (TieneGrid && OnEstiloGrid)
            OnEstiloGrid();
        // Must come before the grid is opened below, because it changes the columns that the grid
        // asks for.
        if (const QString codigos = ConvertirColumnasMemoria(); !codigos.isEmpty() && OnCodigosGrid)
            OnCodigosGrid(codigos);
        if (TipoBarra != TiposdeBarra::TbMaestro)
            EnlazarCamposDetalle();
        else if (TieneGrid && Fichero != 0 && !noActivarGrid)
            AbrirGrid(PeticionGrid(-1).condiciones);
        // Only a set-up that went through counts: an error of the engine
        // opening the grid reaches the caller, and the next call tries the
        // set-up again.
        Inicializado = true;
    }
    // Done on each call and before the clearing, so amount fields follow the application's
    // currency even if it changed since the first set-up.
    for (TLogicaEntrada* c : controles_)
        if (c->Tipo() == TEntradaTipo::Importe)
            c->Moneda = MonedaAplicacion();
    if (limpiarControles)
        LimpiarControles();
    // A master also empties its detail lines and resets its detail bars. The recursion ends there,
    // because a detail bar's kind is not TbMaestro and it skips this step.
    if (TipoBarra == TiposdeBarra::TbMaestro)
        for (int i = 1; i <= 6; ++i) {
            BorrarTemporal(i);
            if (TLogicaBarra* d = BarrasRelacionadas[size_t(i - 1)])
                d->Inicializar(false, false);
        }
    Insertar = true;
    LecturaErronea = false;
    RechazoLectura.clear();
    BorrarActivo = false;
    GrabarActivo = false;
    if (!esLectura)
        emit PantallaNueva();
    // A single running-number key depends on no other key, so its code can be offered at once.
    // With two or more keys the proposal waits until the leading ones are filled, in
    // SalidaCampoClave.
    if (Ultimo && NumeroClaves() == 1 && !esLectura) {
        ProponerCodigo(1);
        GrabarActivo = true;
        // Comes after the proposal, because the detail bars take the new code as their master key.
        if (TipoBarra == TiposdeBarra::TbMaestro)
            CargarDetalles(ValoresClave());
        if (OnNuevo)
            OnNuevo();
        SituarFoco();
    }
    emit EstadoCambiado();
}

// --- Keys ---------------------------------------------------------------------

void TLogicaBarra::PonerClave(int k, const QVariant& v) {
    if (TLogicaEntrada* c = CampoClave(k))
        c->SetValor(v);
}

void TLogicaBarra::ProponerCodigo(int k) {
    TLogicaEntrada* c = CampoClave(k);
    if (!c)
        return;
    const int codigo = SiguienteCodigo();
    c->SetText(c->Ceros ? EnteroConCeros(codigo, c->LongitudEdit) : QString::number(codigo));
    if (AlmacenDe(c->Tipo()) == TAlmacenValor::Real)
        c->SetV(codigo);
}

// Handles leaving key numero. Keys 1 to numero are kept and later ones are emptied, since they
// belonged to the record shown before. With 2 keys and Ultimo, leaving key 1 narrows the grid and
// proposes key 2; leaving key 2 reads the record.
void TLogicaBarra::SalidaCampoClave(int numero, QObject* sender) {
    const TPausaVista pausa;
    EstaLeyendoFlag = true;
    // Taken before Inicializar, which may clear the key fields along with the rest.
    const QVariantList v = ValoresClave();
    const int n = NumeroClaves();
    // The upper bound is at least 1 because std::clamp is undefined when its upper limit is below
    // the lower one, as it would be with no keys.
    numero = std::clamp(numero, 1, std::max(1, n));
    // The clearing is put off only when a master's whole key is filled and a read will surely be
    // tried; LeerMaestro then takes over the duty to clear.
    const bool aplazar = TipoBarra == TiposdeBarra::TbMaestro && numero >= n && n > 0 && NumeroDetalle() == 0 &&
                         std::all_of(v.cbegin(), v.cend(), [](const QVariant& c) { return VarianteConValor(c); });
    Inicializar(true, false, !aplazar);
    for (int k = 1; k <= numero && k <= n; ++k) {
        // A gap in the leading keys stops everything: the focus goes to the empty key and nothing
        // is read or proposed.
        if (!VarianteConValor(v[k - 1])) {
            CampoClave(k)->Foco();
            EstaLeyendoFlag = false;
            return;
        }
        PonerClave(k, v[k - 1]);
    }
    Q_UNUSED(sender);
    // On a detail bar the last key is the line number, so leaving it reads the line, and leaving
    // the one before it may propose the next number.
    if (NumeroDetalle() > 0) {
        if (numero >= n)
            LecturaDetalle();
        else if (numero + 1 == n && Ultimo)
            ProponerCodigo(n);
    }
    if (TipoBarra == TiposdeBarra::TbMaestro) {
        // A detail bar that uses the master's own field as its key is skipped, as the value is
        // already there.
        for (TLogicaBarra* d : BarrasRelacionadas)
            if (d && d->CampoClave(numero) && d->CampoClave(numero) != CampoClave(numero))
                d->PonerClave(numero, v[numero - 1]);
        if (!NoFiltrar && TieneGrid && Fichero != 0) {
            // With 2 keys the grid narrows after key 1; with 3 after key 2; with 4 after keys 2
            // and 3. Key 1 alone does not narrow it when there are more than 2 keys.
            if (numero == 1 && n == 2)
                AcotarFichero(1);
            else if ((numero == 2 && n >= 3) || (numero == 3 && n >= 4))
                AcotarFichero(numero);
        }
        if (numero >= n) {
            LeerMaestro(aplazar);
        } else if (numero + 1 == n && Ultimo) {
            ProponerCodigo(n);
            GrabarActivo = true;
            // The new record's detail bars start their first line.
            CargarDetalles(ValoresClave());
            if (OnNuevo)
                OnNuevo();
            SituarFoco();
        }
    }
    EstaLeyendoFlag = false;
}

// Ends in one of three states: record found (save and delete enabled), new record under the keys
// (save only), or failed or refused (neither, with LecturaErronea set). Each way out must honour a
// deferred clearing, or fields of the previous record would stay under the new keys.
void TLogicaBarra::LeerMaestro(bool aplazada) {
    const TPausaVista pausa;
    bool noLeer = false;
    if (OnAntesdeLeer)
        OnAntesdeLeer(noLeer);
    if (noLeer) {
        LimpiarAplazado(aplazada, ValoresClave());
        return;
    }
    EstaLeyendoFlag = true;
    Insertar = false;
    RechazoLectura.clear();
    const QVariantList v = ValoresClave();
    if (const int empresa = EmpresaSinAcceso(v)) {
        LimpiarAplazado(aplazada, v);
        // The user's company list holds on every read, not only in the
        // lookup lists: the record is not shown and cannot be saved.
        Insertar = true;
        LecturaErronea = true;
        GrabarActivo = BorrarActivo = false;
        EstaLeyendoFlag = false;
        emit EstadoCambiado();
        Aviso(QString::fromUtf8(kSinAccesoEmpresa) + QString::number(empresa));
        return;
    }
    bool encontrado = false;
    QByteArray huella;
    QStringList camposHuella;
    try {
        // Taken before the read: a change stored in between is seen as one
        // at the save, never missed.
        camposHuella = CamposHuella();
        huella = HuellaMaestro(v, camposHuella);
        encontrado = Fichero != 0 && Datos().BuscarClave(Fichero, v);
    } catch (const TErrorDatos& e) {
        LimpiarAplazado(aplazada, v);
        // The screen keeps the keys and shows nothing else; it is neither
        // the stored record nor a new one, so saving stays disabled.
        Insertar = true;
        LecturaErronea = true;
        GrabarActivo = BorrarActivo = false;
        EstaLeyendoFlag = false;
        emit EstadoCambiado();
        Aviso(kLecturaFallida, e.mensaje());
        return;
    }
    Insertar = !encontrado;
    if (!encontrado) {
        // Clears the form and the detail bars and sets Insertar. Since it may also propose a code
        // of its own, the keys that were looked up are written back after it.
        Inicializar(false, false);
        for (int k = 1; k <= v.size(); ++k)
            PonerClave(k, v[k - 1]);
        GrabarActivo = true;
    } else {
        try {
            LlenarControles([this](const QString& campo) {
                QVariant valor;
                Datos().LeerCampo(Fichero, campo, valor);
                return valor;
            });
            // LlenarControles skips exactly these unbound fields, so with a deferred clearing they
            // would still show the previous record.
            if (aplazada)
                for (TLogicaEntrada* c : controles_)
                    if (c->CampoFichero.isEmpty() || c->Field.isEmpty())
                        LimpiarControl(c);
        } catch (const TErrorDatos& e) {
            // The failure may come with half the fields filled, so all are cleared. LecturaErronea
            // is set after this call because Inicializar resets it; clavesLeidas_ stays empty.
            Inicializar(true, false);
            for (int k = 1; k <= v.size(); ++k)
                PonerClave(k, v[k - 1]);
            Insertar = true;
            LecturaErronea = true;
            EstaLeyendoFlag = false;
            emit EstadoCambiado();
            Aviso(kLecturaFallida, e.mensaje());
            return;
        }
        GrabarActivo = BorrarActivo = true;
        if (TieneGrid) {
            QStringList campos;
            for (int k = 1; k <= NumeroClaves(); ++k)
                campos << CampoClave(k)->Field;
            FilaGrid = modelo_->Localizar(campos, v);
        }
    }
    // Set only now, because the Inicializar of a new record empties clavesLeidas_.
    clavesLeidas_ = v;
    huellaLeida_.clear();
    camposHuella_ = camposHuella;
    if (TipoBarra == TiposdeBarra::TbMaestro) {
        LeerAdjuntos(v);
        CargarDetalles(v);
    }
    // The lines' part of the fingerprint once they are loaded: from the rows
    // that load read (one read of the lines for both), or read for it.
    if (!huella.isEmpty()) {
        try {
            huellaLeida_ = huella + HuellaDetalles(v, true);
        } catch (const TErrorDatos& e) {
            // Without it the save could not tell another's change: the
            // record is not saved, as after a read that failed.
            LecturaErronea = true;
            GrabarActivo = BorrarActivo = false;
            Aviso(kLecturaFallida, e.mensaje());
        }
    }
    if (CampoFoco)
        CampoFoco->Foco();
    // The window's handler runs before the flag is lowered below and before EstadoCambiado, so
    // button states it changes are shown by that signal.
    if (OnDespuesdeLeer)
        OnDespuesdeLeer();
    EstaLeyendoFlag = false;
    emit EstadoCambiado();
}

// The lines are loaded first and the detail bars prepared second, as the next line number is
// worked out from the lines. A detail that cannot be read gives its notice and does not stop the
// others.
void TLogicaBarra::CargarDetalles(const QVariantList& v) {
    // Right after a save the lines it wrote are the stored ones.
    const bool recienGrabado = !recienGrabadas_.isEmpty() && v == recienGrabadas_;
    for (TDetalleBarra* d : Detalles)
        if (d)
            try {
                // Loading is skipped only if this master was just saved, this detail took part in
                // the save and it confirms that its lines are the stored ones.
                if (recienGrabado && !d->NoGrabarDetalle && d->SigueGrabado(v))
                    continue;
                d->CargarDetalle(Datos(), v);
            } catch (const TErrorDatos& e) {
                Aviso(kLecturaFallida, e.mensaje());
            }
    // Every detail bar ends ready for a new line of this master.
    for (TLogicaBarra* d : BarrasRelacionadas)
        if (d) {
            // Stops before the detail bar's last key, which numbers the line: for a master with 2
            // keys and a detail with 3, keys 1 and 2 are copied and key 3 is left.
            for (int k = 1; k <= v.size() && k < d->NumeroClaves(); ++k)
                if (d->CampoClave(k) != CampoClave(k))
                    d->PonerClave(k, v[k - 1]);
            d->NuevoDetalle(false);
            // A grid sorted on another column goes back to the first.
            if (d->TieneGrid && d->ColumnaOrdenacion > 1 && !d->ColumnasGrid.isEmpty())
                d->Orden().ClickenTitulo(0);
            d->RefrescarLineas();
        }
}

// Returns the refused company, or 0 to go on. With companies 1 and 3 allowed, keys {2, 15} whose
// first field is EMP give 2. A user with no company count is not restricted, and neither is a file
// without a company key.
int TLogicaBarra::EmpresaSinAcceso(const QVariantList& claves) const {
    const TAplicacion* a = ObtenerAplicacion();
    if (!a || a->NumEmpresasAcceso <= 0 || claves.isEmpty())
        return 0;
    // The company code: key 1 of the companies file, else the key field EMP.
    int indice = -1;
    if (Fichero == 1) {
        indice = 0;
    } else {
        for (int k = 1; k <= NumeroClaves(); ++k)
            if (CampoClave(k)->Field == QLatin1String("EMP"))
                indice = k - 1;
    }
    if (indice < 0 || indice >= claves.size())
        return 0;
    const int empresa = claves[indice].toInt();
    // Bounded by both the count and the list's real size, as the two are held separately.
    for (int i = 0; i < a->NumEmpresasAcceso && i < a->EmpresasAcceso.size(); ++i)
        if (a->EmpresasAcceso[i] == empresa)
            return 0;
    return empresa == 0 ? 0 : empresa;
}

bool TLogicaBarra::EsClave(const TLogicaEntrada* c) const {
    for (int k = 1; k <= NumeroClaves(); ++k)
        if (CampoClave(k) == c)
            return true;
    return false;
}

// Takes its values from a function, so the caller decides where they come from. Unbound fields are
// skipped and keep what they had.
void TLogicaBarra::LlenarControles(const std::function<QVariant(const QString& campo)>& leer) {
    for (const TCampoMemo& m : memos_)
        if (m.Enlazado)
            m.PonerValor(leer(m.Field));
    for (TLogicaEntrada* c : controles_) {
        if (c->CampoFichero.isEmpty() || c->Field.isEmpty())
            continue;
        const QVariant valor = leer(c->Field);
        const bool nulo = !valor.isValid() || valor.isNull();
        switch (AlmacenDe(c->Tipo())) {
        case TAlmacenValor::Texto:
            c->NoChequearCambios = true;
            c->SetValor(nulo ? QString() : valor.toString());
            c->NoChequearCambios = false;
            break;
        case TAlmacenValor::Entero:
            // Null and 0 are treated alike and set 0, also with ValorCero, unlike the -1 of
            // LimpiarControl.
            if (nulo || valor.toInt() == 0)
                c->SetVe(0);
            else if (c->Ceros)
                c->SetText(EnteroConCeros(valor.toInt(), c->LongitudEdit));
            else
                c->SetValor(valor.toInt());
            break;
        case TAlmacenValor::Real:
            c->SetValor(nulo ? 0.0 : valor.toDouble());
            break;
        case TAlmacenValor::Fecha:
            c->SetValor(nulo ? 0 : valor.toInt());
            break;
        }
    }
}

// Prefers the first empty key and falls back on CampoFoco when all are filled.
void TLogicaBarra::SituarFoco() {
    for (int k = 1; k <= NumeroClaves(); ++k) {
        TLogicaEntrada* c = CampoClave(k);
        if (c->Text().isEmpty()) {
            c->Foco();
            return;
        }
    }
    if (CampoFoco)
        CampoFoco->Foco();
}

// Starts a new record under the same leading keys. Each one is put back and left as if by the
// user, so grid, detail bars and proposed code follow by the usual path. With one key the loop
// does not run and Inicializar makes the proposal.
void TLogicaBarra::NuevoMaestro(bool colocarFoco) {
    const TPausaVista pausa;
    EstaLeyendoFlag = true;
    if (OnNuevo)
        OnNuevo();
    // Read after OnNuevo, so leading keys set by that handler are carried over too.
    const QVariantList v = ValoresClave();
    const int n = NumeroClaves();
    Inicializar(false, false);
    for (int k = 1; k < n; ++k) {
        PonerClave(k, v[k - 1]);
        SalidaCampoClave(k, this);
    }
    EstaLeyendoFlag = false;
    if (colocarFoco)
        SituarFoco();
}

// --- New codes ----------------------------------------------------------------

int TLogicaBarra::SiguienteCodigo() {
    // A line's number comes from the lines in memory, not from the table, and OnSiguienteCodigo is
    // not asked about it.
    if (NumeroDetalle() > 0)
        return SiguienteLineaDetalle();
    const int n = NumeroClaves();
    if (Fichero == 0 || n == 0)
        return 1;
    // The running number is counted within the leading keys: for keys {2, 15} the next code is
    // looked for under {2}.
    QVariantList previas = ValoresClave();
    previas.removeLast();
    const int codigo = Datos().SiguienteClaveValores(Fichero, previas).toInt();
    return OnSiguienteCodigo ? OnSiguienteCodigo(codigo) : codigo;
}

// True means the save may go on, with either the typed code or a new one now in the last key.
// False leaves the key as it was.
bool TLogicaBarra::ComprobarCodigoNuevo() {
    const int n = NumeroClaves();
    if (Fichero == 0 || n == 0)
        return true;
    if (!Datos().BuscarClave(Fichero, ValoresClave()))
        return true;
    if (!Ultimo) {
        Aviso(kCodigoGrabadoOtroTerminal, kAsignarNuevoCodigo);
        return false;
    }
    // Only gsConfirmacion asks; the other two modes change the code without a question.
    if (GrabacionSimultanea == TGrabacionSimultanea::gsConfirmacion &&
        !Confirmar(kCodigoGrabadoOtroTerminal, kLocalizarOtroCodigo, true))
        return false;
    TLogicaEntrada* ultima = CampoClave(n);
    const int codigo = SiguienteCodigo();
    ultima->SetValor(AlmacenDe(ultima->Tipo()) == TAlmacenValor::Texto ? QVariant(QString::number(codigo))
                                                                        : QVariant(codigo));
    // Read back from the field, so the notice gives the number the field really holds.
    const int nuevo = ultima->Valor().toInt();
    const QString aviso = QString::fromUtf8(kNuevoCodigoAsignado) + QString::number(nuevo);
    // After a confirmation only the new number is told, since the question already explained the
    // clash; gsAviso tells both at once.
    switch (GrabacionSimultanea) {
    case TGrabacionSimultanea::gsConfirmacion:
        Aviso(aviso);
        break;
    case TGrabacionSimultanea::gsAviso:
        Aviso(kCodigoGrabadoOtroTerminal, aviso);
        break;
    case TGrabacionSimultanea::gsNoAvisar:
        break;
    }
    return true;
}

double TLogicaBarra::Calculo(int numeroDetalle, const TLogicaEntrada& columna) {
    double total = 0;
    if (numeroDetalle != 0 || Fichero == 0 || columna.Field.isEmpty())
        return total; // detail lines arrive with the detail bars
    // Only the column is requested, with no condition, so the sum covers the table and not just
    // the record shown. A null value adds 0.
    TPeticionConsulta p;
    p.campos = columna.Field;
    auto q = Datos().AbrirCursor(Fichero, p);
    while (q && q->next())
        total = RedondearMoneda(total + q->value(0).toDouble());
    return total;
}
