// The bar's save and delete, and the audit trail they write.
//
// A save or a delete is one transaction on the set's connection: the
// record, the lines of its detail bars, the window's hooks and the audit
// row. When the common set is a SQLite database of its own, its file is
// attached to the set's connection for the save, so that the record and its
// audit row are committed together. On a server that keeps them apart the
// audit row is written into the set's own database in the same transaction
// and moved into the common set after the commit (AuditoriaPendiente.h): a
// record once committed is reported as saved, and its audit row is never
// lost.

#include "bar/LogicaBarra.h"
#include "bar/ModeloGrid.h"

#include "app/Mensajes.h"
#include "common/Numeros.h"
#include "controls/PausaVista.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/AuditoriaPendiente.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "data/Huella.h"
#include "data/TablaFicheros.h"
#include "platform/ClientDataSet.h"

#include <QCryptographicHash>
#include <QSet>

#include <memory>
#include <optional>

namespace {

// EstaLeyendo for the length of a save or a delete, whatever way it ends.
class TLeyendo {
public:
    explicit TLeyendo(TLogicaBarra& b) : b_(b) { b_.PonerEstaLeyendo(true); }
    ~TLeyendo() { b_.PonerEstaLeyendo(false); }

private:
    TLogicaBarra& b_;
};

QString TextoClave(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

// The transactions of one save or delete: the set's, and the common set's
// when that is another connection.
// The detail bars hear whether the transaction of the save or the delete
// was committed.
static void DetallesTerminados(const std::array<TDetalleBarra*, 6>& detalles, bool confirmado) {
    for (TDetalleBarra* d : detalles)
        if (d && !d->NoGrabarDetalle) {
            if (confirmado)
                d->DespuesDeConfirmar();
            else
                d->DespuesDeDeshacer();
        }
}

// A table in memory has no transaction: the row of the record as it was
// before the save or the delete is kept, and put back when the save or the
// delete does not end (the audit row or a hook failed).
class TFilaMemoriaPrevia {
public:
    TFilaMemoriaPrevia(TAccesoDatos& datos, const TFicheroAbierto& f, int fichero,
                       const QVariantList& claves)
        : datos_(datos), tabla_(f.memoria), fichero_(fichero), claves_(claves) {
        existia_ = datos.BuscarClave(fichero, claves);
        if (!existia_)
            return;
        for (qsizetype i = claves.size(); i < f.definicion.Campos.size(); ++i) {
            const QString& campo = f.definicion.Campos[i].Nombre;
            QVariant v;
            datos.LeerCampo(fichero, campo, v);
            campos_ << campo;
            valores_ << v;
        }
    }
    ~TFilaMemoriaPrevia() {
        if (confirmada_)
            return;
        try {
            const bool esta = datos_.BuscarClave(fichero_, claves_);
            if (!existia_) {
                // The data layer deletes nothing in memory: the row the
                // save added goes from the table itself (the find stands
                // on it).
                if (esta)
                    tabla_->Delete();
            } else if (esta) {
                datos_.ModificarRegistroValores(fichero_, claves_, campos_, valores_);
            } else {
                datos_.AltaRegistroValores(fichero_, claves_, campos_, valores_);
            }
        } catch (const TErrorDatos&) {
            // What could not be put back stays as the failed save left it.
        }
    }
    void Confirmada() { confirmada_ = true; }

private:
    TAccesoDatos& datos_;
    std::shared_ptr<platform::TClientDataSet> tabla_;
    int fichero_;
    QVariantList claves_;
    bool existia_ = false;
    bool confirmada_ = false;
    QStringList campos_;
    QVariantList valores_;
};

class TTransaccionesBarra {
public:
    // `claves` is the record the save or the delete writes (kept aside on a
    // table in memory).
    TTransaccionesBarra(TAccesoDatos& datos, int fichero, const QVariantList& claves = {})
        : datos_(datos), tabla_(datos.Tabla()) {
        TFicheroAbierto* f = datos.Tabla().Fichero(fichero);
        if (!f)
            RechazarDatos(QString("El fichero %1 no está disponible").arg(fichero));
        const TAplicacion* a = ObtenerAplicacion();
        if (f->memoria) {
            // A table in memory has no transaction of its own: the audit row
            // alone is written in one, on the common set.
            if (!claves.isEmpty() && claves.size() <= 7)
                previa_.emplace(datos, *f, fichero, claves);
            if (a && a->HayQBXComun && !a->ConexionQBX.isEmpty() && HayConexion(a->ConexionQBX))
                principal_.emplace(a->ConexionQBX);
            return;
        }
        bool aparte = a && a->HayQBXComun && a->NumeroUsuario >= 0 && !a->ConexionQBX.isEmpty() &&
                      a->ConexionQBX != f->conexion && HayConexion(a->ConexionQBX);
        if (aparte && f->conexion == a->ConexionPrincipal && tabla_.UnirComun()) {
            unido_ = true;
            aparte = false;
        }
        // On a server apart the audit row waits in the set's database,
        // committed with the record, and moves to the common set after.
        if (aparte && f->conexion == a->ConexionPrincipal && ComunEnBaseAparte(datos)) {
            enConjunto_.emplace(datos);
            aparte = false;
        }
        principal_.emplace(f->conexion);
        if (aparte)
            comun_.emplace(a->ConexionQBX);
    }
    ~TTransaccionesBarra() {
        // Both transactions end (rolled back unless committed) before the
        // common file is detached, and the row in memory is put back after.
        comun_.reset();
        principal_.reset();
        previa_.reset();
        if (unido_)
            tabla_.SepararComun();
    }
    // Throws when the record's commit fails (nothing stored). A failure of
    // the common set's own commit after it leaves the record stored: its
    // text comes back (empty when everything was committed).
    QString Confirmar() {
        if (principal_)
            principal_->Confirmar();
        if (previa_)
            previa_->Confirmada();
        if (enConjunto_) {
            enConjunto_.reset();
            principal_.reset();
            return MoverAuditoriaPendiente(datos_);
        }
        if (!comun_)
            return {};
        try {
            comun_->Confirmar();
        } catch (const TErrorDatos& e) {
            return e.mensaje();
        }
        return {};
    }

private:
    TAccesoDatos& datos_;
    TTablaFicheros& tabla_;
    bool unido_ = false;
    std::optional<TAuditoriaEnConjunto> enConjunto_;
    std::optional<TTransaccion> principal_;
    std::optional<TTransaccion> comun_;
    std::optional<TFilaMemoriaPrevia> previa_;
};

// What became of one write of the record (a save or a delete) made only
// while the stored record is still the one the window read.
enum class TEscritura { Hecha, Detenida, Releer };

// Runs `escribir` in the bar's transactions when `guardada` (the stored
// record's fingerprint, read inside them; nullopt: not to be checked) is
// `esperada`; otherwise, with the transactions ended, asks whether to write
// all the same (`pregunta`) or read it again. `escribir` returns false to
// stop with nothing written. An engine error is told with `fallo`.
TEscritura EscribirSiNoCambio(TAccesoDatos& datos, int fichero, const QVariantList& claves, QByteArray esperada,
                              const std::function<std::optional<QByteArray>()>& guardada,
                              const std::function<bool(TTransaccionesBarra&)>& escribir, const char* pregunta,
                              const char* fallo, const std::array<TDetalleBarra*, 6>& detalles) {
    for (;;) {
        std::optional<QByteArray> huella;
        try {
            TTransaccionesBarra t(datos, fichero, claves);
            huella = guardada();
            if (!huella || *huella == esperada)
                return escribir(t) ? TEscritura::Hecha : TEscritura::Detenida;
        } catch (const TErrorDatos& e) {
            DetallesTerminados(detalles, false);
            Aviso(fallo, e.mensaje());
            return TEscritura::Detenida;
        }
        switch (PreguntarCambioAjeno(kRegistroCambiado, pregunta, kReleerRegistro)) {
        case TCambioAjeno::Sobrescribir:
            // The record as it stands now; a further change asks again.
            esperada = *huella;
            continue;
        case TCambioAjeno::Releer:
            return TEscritura::Releer;
        case TCambioAjeno::Ninguno:
            return TEscritura::Detenida;
        }
    }
}

} // namespace

std::function<void()> TLogicaBarra::ObligatorioVacio() const {
    bool grupo = false, satisfecho = false;
    std::function<void()> ultimoVacio;
    // True when a required field is empty.
    const auto mirar = [&](bool obligatorio, bool condicional, bool vacio,
                           const std::function<void()>& foco) {
        if (obligatorio && vacio)
            return true;
        if (condicional) {
            grupo = true;
            if (!vacio)
                satisfecho = true;
            else
                ultimoVacio = foco;
        }
        return false;
    };
    for (TLogicaEntrada* c : controles_) {
        const std::function<void()> foco = [c] { c->Foco(); };
        if (mirar(c->Obligatorio, c->ObligatorioCondicional, c->Text().isEmpty(), foco))
            return foco;
    }
    for (const TCampoMemo& m : memos_) {
        if (!m.Obligatorio || !m.Texto)
            continue;
        const std::function<void()> foco = m.Foco ? m.Foco : [] {};
        if (mirar(m.Obligatorio(), m.ObligatorioCondicional && m.ObligatorioCondicional(),
                  m.Texto().isEmpty(), foco))
            return foco;
    }
    if (grupo && !satisfecho)
        return ultimoVacio;
    return {};
}

bool TLogicaBarra::CamposObligatorios() {
    const std::function<void()> falta = ObligatorioVacio();
    if (!falta)
        return true;
    Aviso(kFaltanDatos);
    falta();
    return false;
}

void TLogicaBarra::ValoresGrabar(QStringList& campos, QVariantList& valores) const {
    QSet<QString> puestos(campos.cbegin(), campos.cend());
    for (TLogicaEntrada* c : controles_) {
        if (c->CampoFichero.isEmpty() || c->Field.isEmpty() || c->NoGrabar)
            continue;
        if (EsClave(c) || puestos.contains(c->Field))
            continue;
        puestos.insert(c->Field);
        campos << c->Field;
        valores << c->Valor();
    }
    for (const TCampoMemo& m : memos_) {
        if (!m.Enlazado || puestos.contains(m.Field))
            continue;
        puestos.insert(m.Field);
        campos << m.Field;
        const QVariant v = m.Valor();
        valores << (v.isValid() ? v : QVariant(QString()));
    }
}

void TLogicaBarra::RestaurarClaves(const QVariantList& v, bool despuesDeBorrar) {
    const int n = NumeroClaves();
    if (despuesDeBorrar && n >= 2) {
        PonerClave(1, v[0]);
        SalidaCampoClave(1, this);
        for (int k = 2; k < n; ++k)
            PonerClave(k, v[k - 1]);
        return;
    }
    for (int k = 1; k < n; ++k)
        PonerClave(k, v[k - 1]);
    if (Ultimo && n >= 2 && n <= 5) {
        ProponerCodigo(n);
        LecturaMaestro();
    }
}

QStringList TLogicaBarra::CamposHuella() const {
    // The record's columns that the save writes back (the keys tell whether
    // it is there at all): a column the window does not write, such as a
    // stamp another step puts on the record, is not lost by the save.
    QStringList campos;
    for (int k = 1; k <= NumeroClaves(); ++k)
        campos << CampoClave(k)->Field;
    QVariantList valores;
    ValoresGrabar(campos, valores);
    return campos;
}

QByteArray TLogicaBarra::HuellaGuardada(const QVariantList& claves, const QStringList& campos) {
    const QByteArray maestro = HuellaMaestro(claves, campos);
    return maestro.isEmpty() ? maestro : maestro + HuellaDetalles(claves, false);
}

QByteArray TLogicaBarra::HuellaMaestro(const QVariantList& claves, const QStringList& campos) {
    const int n = NumeroClaves();
    if (Fichero == 0 || n == 0 || claves.size() < n || campos.size() < n)
        return {};
    QCryptographicHash h(kAlgoritmoHuella);
    QList<TCondicion> condiciones;
    for (int k = 1; k <= n; ++k)
        condiciones << TCondicion::Igual(CampoClave(k)->Field, claves[k - 1]);
    AnadirHuellaFilas(h, Datos(), Fichero, condiciones, campos.mid(0, n).join(','), campos);
    return h.result();
}

QByteArray TLogicaBarra::HuellaDetalles(const QVariantList& claves, bool cargadas) {
    if (TipoBarra != TiposdeBarra::TbMaestro)
        return {};
    QCryptographicHash h(kAlgoritmoHuella);
    for (TDetalleBarra* d : Detalles)
        if (d && !d->NoGrabarDetalle) {
            // The lines a read just loaded were fingerprinted as they came.
            if (const QByteArray leida = cargadas ? d->HuellaCargada(claves) : QByteArray(); !leida.isEmpty())
                h.addData(leida);
            else
                d->AnadirHuella(h, Datos(), claves);
        }
    return h.result();
}

bool TLogicaBarra::GrabacionRegistro() {
    const TPausaVista pausa;
    std::optional<TLeyendo> leyendo(std::in_place, *this);
    if (PrimeraPagina)
        PrimeraPagina();
    // The field being edited finishes its exit first.
    if (OnSiguienteControl) {
        try {
            OnSiguienteControl();
        } catch (...) {
        }
    }
    if (LecturaErronea) {
        AvisarLecturaErronea(QString());
        return false;
    }
    // The rights hold in the save itself, not only on its button.
    LeerDerechos();
    if (!PuedeGrabar) {
        if (ErrorDerechos.isEmpty())
            Aviso(kSinDerechoGrabar);
        else
            Aviso(kDerechosIlegibles, ErrorDerechos);
        return false;
    }
    if (!CamposObligatorios())
        return false;
    const int n = NumeroClaves();
    for (int k = 1; k <= n; ++k) {
        TLogicaEntrada* c = CampoClave(k);
        if (c->Text().trimmed().isEmpty() || !VarianteConValor(c->Valor())) {
            Aviso(kFaltaClave, kEscribaClave);
            c->Foco();
            return false;
        }
    }
    if (Fichero == 0 || n == 0)
        return false;
    if (Insertar && !ComprobarCodigoNuevo())
        return false;
    bool noGrabar = false;
    if (OnAntesdeGrabar)
        OnAntesdeGrabar(noGrabar);
    if (noGrabar)
        return false;

    const QVariantList claves = ValoresClave();
    QStringList campos;
    QVariantList valores;
    ValoresGrabar(campos, valores);
    // An update writes over the record only while it is still the one read
    // (with its lines): another program's save in between is asked about,
    // with the transaction ended, and nothing is lost without a word.
    const bool comprobar = !Insertar && !huellaLeida_.isEmpty() && claves == clavesLeidas_;
    QString sinAuditoria;
    const TEscritura escrita = EscribirSiNoCambio(
        Datos(), Fichero, claves, huellaLeida_,
        [&]() -> std::optional<QByteArray> {
            if (!comprobar)
                return std::nullopt;
            return HuellaGuardada(claves, camposHuella_);
        },
        [&](TTransaccionesBarra& t) {
            bool escrito = false;
            if (!Insertar)
                escrito = campos.isEmpty()
                              ? Datos().BuscarClave(Fichero, claves)
                              : Datos().ModificarRegistroValores(Fichero, claves, campos, valores) > 0;
            // A record deleted meanwhile from another workstation (and
            // written over as the user chose) is stored again as the
            // screen shows it.
            if (!escrito && !Datos().AltaRegistroValores(Fichero, claves, campos, valores)) {
                Aviso(kCodigoGrabadoOtroTerminal, kAsignarNuevoCodigo);
                return false;
            }
            if (TipoBarra == TiposdeBarra::TbMaestro)
                for (TDetalleBarra* d : Detalles)
                    if (d && !d->NoGrabarDetalle)
                        d->GrabarDetalle(Datos(), claves);
            if (OnOtrosProcesos)
                OnOtrosProcesos();
            if (OnGrabar)
                OnGrabar();
            QStringList textos;
            for (int k = 0; k < 5; ++k)
                textos << (k < claves.size() ? TextoClave(claves[k]) : QString());
            textos << QString();
            GrabarOperacion(1, Fichero, textos);
            sinAuditoria = t.Confirmar();
            return true;
        },
        kSobrescribirRegistro, kGrabacionFallida, Detalles);
    if (escrita == TEscritura::Releer) {
        leyendo.reset();
        ReleerTrasCambioAjeno();
    }
    if (escrita != TEscritura::Hecha)
        return false;
    DetallesTerminados(Detalles, true);
    if (TipoBarra == TiposdeBarra::TbMaestro)
        GrabarAdjuntos(claves);
    if (!sinAuditoria.isEmpty())
        Aviso(kAuditoriaNoAnotada, sinAuditoria);
    // The set's data changed in this opening (the close-time copy asks).
    if (TAplicacion* a = ObtenerAplicacion())
        a->HayModificacion = true;
    if (OnDespuesdeConfirmar) {
        // The record is stored: a failure here leaves it so.
        try {
            OnDespuesdeConfirmar();
        } catch (const TErrorDatos& e) {
            Aviso(kProcesoTrasGrabarFallido, e.mensaje());
        }
    }

    if (ConservarTrasGrabar && TipoBarra == TiposdeBarra::TbMaestro) {
        // What is shown now is the stored record: nothing left to save.
        HayModificacion = false;
        leyendo.reset();
        recienGrabadas_ = claves;
        LecturaMaestro();
        recienGrabadas_.clear();
    } else {
        Inicializar(false, false);
        RestaurarClaves(claves, false);
        leyendo.reset();
        SituarFoco();
    }
    if (TieneGrid) {
        ActualizarGrid();
        if (n <= 4) {
            QStringList nombres;
            for (int k = 1; k <= n; ++k)
                nombres << CampoClave(k)->Field;
            FilaGrid = modelo_->Localizar(nombres, claves);
        }
    }
    if (OnDespuesdeGrabar)
        OnDespuesdeGrabar();
    emit EstadoCambiado();
    return true;
}

bool TLogicaBarra::BorradoRegistro(bool confirmar) {
    const TPausaVista pausa;
    if (OnSiguienteControl) {
        try {
            OnSiguienteControl();
        } catch (...) {
        }
    }
    if (confirmar && !Confirmar(QString::fromUtf8(kConfirmarBorrado), QString(), false))
        return false;
    LeerDerechos();
    if (!PuedeBorrar) {
        if (!ErrorDerechos.isEmpty()) {
            Aviso(kDerechosIlegibles, ErrorDerechos);
            return false;
        }
        Aviso(kSinDerechoBorrar);
        return false;
    }
    bool noBorrar = false;
    if (OnAntesdeBorrar)
        OnAntesdeBorrar(noBorrar);
    if (noBorrar)
        return false;
    if (PrimeraPagina)
        PrimeraPagina();
    std::optional<TLeyendo> leyendo(std::in_place, *this);
    const QVariantList claves = ValoresClave();
    if (Fichero == 0 || claves.isEmpty())
        return false;
    // As a save does: the record goes only while it is still the one read
    // (with its lines); one another program saved in between is asked
    // about with the transaction ended, and a record already gone from the
    // table is simply gone.
    const bool comprobar = !Insertar && !NoBorrarMaestro && !huellaLeida_.isEmpty() && claves == clavesLeidas_;
    QString sinAuditoria;
    const TEscritura borrado = EscribirSiNoCambio(
        Datos(), Fichero, claves, huellaLeida_,
        [&]() -> std::optional<QByteArray> {
            if (!comprobar || !Datos().BuscarClave(Fichero, claves))
                return std::nullopt;
            return HuellaGuardada(claves, camposHuella_);
        },
        [&](TTransaccionesBarra& t) {
            if (!NoBorrarMaestro)
                Datos().BorrarRegistro(Fichero, claves);
            if (TipoBarra == TiposdeBarra::TbMaestro)
                for (TDetalleBarra* d : Detalles)
                    if (d && !d->NoGrabarDetalle)
                        d->BorrarDetalle(Datos(), claves);
            if (OnBorrar)
                OnBorrar();
            QStringList textos;
            for (int k = 0; k < 6; ++k)
                textos << (k < claves.size() ? TextoClave(claves[k]) : QString());
            GrabarOperacion(2, Fichero, textos);
            sinAuditoria = t.Confirmar();
            return true;
        },
        kBorrarRegistroCambiado, kBorradoFallido, Detalles);
    if (borrado == TEscritura::Releer) {
        leyendo.reset();
        ReleerTrasCambioAjeno();
    }
    if (borrado != TEscritura::Hecha)
        return false;
    DetallesTerminados(Detalles, true);
    if (TipoBarra == TiposdeBarra::TbMaestro && !NoBorrarMaestro)
        BorrarAdjuntos(claves);
    if (!sinAuditoria.isEmpty())
        Aviso(kAuditoriaNoAnotada, sinAuditoria);
    // The set's data changed in this opening (the close-time copy asks).
    if (TAplicacion* a = ObtenerAplicacion())
        a->HayModificacion = true;
    Inicializar(false, false);
    RestaurarClaves(claves, true);
    SituarFoco();
    ActualizarGrid();
    if (OnDespuesdeBorrar)
        OnDespuesdeBorrar();
    leyendo.reset();
    emit EstadoCambiado();
    return true;
}

void TLogicaBarra::ReleerTrasCambioAjeno() {
    // The stored record replaces the screen's, and the grid lists the file
    // as it stands now (the other program's name, records added meanwhile).
    HayModificacion = false;
    LecturaMaestro();
    if (TieneGrid) {
        ActualizarGrid();
        const int n = NumeroClaves();
        if (n >= 1 && n <= 4) {
            QStringList nombres;
            for (int k = 1; k <= n; ++k)
                nombres << CampoClave(k)->Field;
            FilaGrid = modelo_->Localizar(nombres, ValoresClave());
        }
    }
    emit EstadoCambiado();
}

void TLogicaBarra::BorradoDetalle() {
    if (TipoBarra == TiposdeBarra::TbMaestro)
        return;
    if (TipoBarra != TiposdeBarra::TbDetalle && BorrarLinea)
        BorrarLinea();
    if (OnBorrar)
        OnBorrar();
    const QVariantList claves = ValoresClave();
    const int n = NumeroClaves();
    Inicializar(false, false);
    for (int k = 1; k < n; ++k)
        PonerClave(k, claves[k - 1]);
    if (Ultimo && n >= 2)
        ProponerCodigo(n);
    if (OnDespuesdeBorrar)
        OnDespuesdeBorrar();
    if (BarraRelacionada1)
        BarraRelacionada1->HayModificacion = true;
    if (TAplicacion* a = ObtenerAplicacion())
        a->HayModificacion = true;
    SituarFoco();
}

void TLogicaBarra::GrabarOperacion(int tipo, int fichero, const QStringList& claves) {
    const TAplicacion* a = ObtenerAplicacion();
    if (!a || !a->HayQBXComun || a->NumeroUsuario < 0)
        return;
    const QDateTime ahora = Reloj ? Reloj() : QDateTime::currentDateTime();
    const QTime hora = ahora.time();
    const QString bdat = a->FAplicacion == QLatin1String("DIDIZO") ? QString::number(a->EmpresaActual) : a->FBDatos;
    QVariantList valores{ahora.date().toString(QStringLiteral("yyyyMMdd")), hora.hour() * 60 + hora.minute(),
                         a->NumeroUsuario, bdat, tipo, a->FAplicacion, fichero};
    for (int k = 0; k < 6; ++k)
        valores << claves.value(k);
    static const QStringList campos = {"FEC", "HOR", "USU", "BDAT", "OPE", "APL", "FIC",
                                       "CLA1", "CLA2", "CLA3", "CLA4", "CLA5", "CLA6"};
    AnotarOperacion(Datos(), campos, valores);
}

QString TLogicaBarra::GrabarConAuditoria(int tipo, int fichero, const QStringList& claves,
                                        const std::function<void()>& escrituras) {
    TTransaccionesBarra t(Datos(), fichero);
    escrituras();
    GrabarOperacion(tipo, fichero, claves);
    return t.Confirmar();
}

void TLogicaBarra::Cerrar() {
    HayModificacion = false;
    CerrarBarrasFlotantes();
}
