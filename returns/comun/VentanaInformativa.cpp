#include "returns/comun/VentanaInformativa.h"

#include "app/Aplicacion.h"
#include "bar/BarraQt.h"
#include "bar/DetalleBarra.h"
#include "bar/FormasDatosQt.h"
#include "controls/AjusteVentanas.h"
#include "controls/EntradaQt.h"
#include "controls/Tabla.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/ErrorDatos.h"
#include "common/Numeros.h"
#include "platform/Dialogos.h"
#include "common/Correo.h"
#include "returns/comun/Informativa.h"
#include "returns/comun/NucleoModelo.h"
#include "returns/comun/PanelesModelo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QUrl>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include <algorithm>
#include <QScopeGuard>

struct TVentanaInformativa::TLineas {
    TLineasInformativa Def;
    TBarra* Barra = nullptr;
    TTabla* Tabla = nullptr;
    TEntrada* Numero = nullptr;
    QWidget* Pagina = nullptr;
    std::unique_ptr<TDetalleLineas> Detalle;
    QHash<QString, TEntrada*> Campos;
    QList<TEntrada*> Orden; // the field table's order
};

namespace {

QString NombreEmpresaInformativa(int codigo) {
    if (codigo == 0)
        return {};
    try {
        return CargarEmpresaModelo(codigo).Nombre;
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
        return {};
    }
}

} // namespace

TVentanaInformativa::TVentanaInformativa(TDefinicionInformativa def, QWidget* parent, TReloj reloj)
    : QWidget(parent), def_(std::move(def)), reloj_(reloj ? std::move(reloj) : RelojSistema()) {
    setObjectName(def_.Nombre);
    setWindowTitle(def_.Titulo);
    resize(def_.Tamano);
    setMinimumSize(def_.Tamano);
    // A return window takes the whole height of the work area.
    setProperty(kAjustarAlArea, true);
    Barra1 = new TBarra(1, this);

    // The lines first: their pages, bars and grids hold their fields.
    int b = 2;
    for (const TLineasInformativa& l : def_.Lineas) {
        auto x = std::make_unique<TLineas>();
        x->Def = l;
        x->Detalle = std::make_unique<TDetalleLineas>(AccesoDatos(), l.Fichero, l.ColumnasBusqueda);
        QWidget* padre = this;
        if (!l.Pagina.isEmpty()) {
            if (!Cuaderno) {
                Cuaderno = new QTabWidget(this);
                Cuaderno->setObjectName("Cuaderno");
                Cuaderno->setGeometry(def_.SitioCuaderno);
            }
            x->Pagina = new QWidget;
            x->Pagina->setObjectName(l.Pagina);
            Cuaderno->addTab(x->Pagina, l.Pagina);
            padre = x->Pagina;
        }
        x->Barra = new TBarra(b, padre);
        x->Tabla = new TTabla(padre);
        x->Tabla->setObjectName("Tabla" + QString::number(b - 1));
        x->Tabla->SetLineas(l.Filas);
        x->Tabla->setGeometry(l.Grid.x(), l.Grid.y(), l.Grid.width(), x->Tabla->height());
        x->Numero = CampoBarraModelo(padre, b, l.CampoLinea, "Linea" + QString::number(b - 1),
                                     QString::fromUtf8("Línea"), int(TEntradaTipo::Entero), 5, 0, 0, 10);
        x->Numero->hide();
        lineas_.push_back(std::move(x));
        ++b;
    }
    for (const TPanelInformativa& p : def_.Paneles) {
        QWidget* padre = p.Barra >= 2 && lineas_[size_t(p.Barra - 2)]->Pagina ? lineas_[size_t(p.Barra - 2)]->Pagina
                                                                               : this;
        QWidget* w = PanelTituladoModelo(padre, p.Nombre, p.Titulo, p.Sitio);
        w->setVisible(!p.Oculto);
        paneles_.insert(p.Nombre, w);
    }
    for (const TCampoInformativa& c : def_.Campos)
        NuevoCampo(c);
    Ejercicio = campos_.value(def_.CampoEjercicio);
    TipoDeclaracion = campos_.value(def_.CampoTipo);
    Empresa = campos_.value(def_.CampoEmpresa);
    FechaEmision = campos_.value(def_.CampoFecha);
    Q_ASSERT(Ejercicio && TipoDeclaracion && Empresa);
    // The declaration types, unless the return lists its own.
    const auto tipo = std::find_if(def_.Campos.cbegin(), def_.Campos.cend(),
                                   [this](const TCampoInformativa& c) { return c.Field == def_.CampoTipo; });
    if (tipo != def_.Campos.cend() && tipo->Opciones.isEmpty()) {
        TipoDeclaracion->SetTipoEntrada(TTipoEntrada::TeOpciones);
        if (tipo->AnchoLista > 0)
            TipoDeclaracion->SetComboWidth(tipo->AnchoLista);
        TipoDeclaracion->SetItems({"Ordinaria", "Complementaria", "Sustitutiva"});
    }
    NombreEmpresa = new QLabel(this);
    NombreEmpresa->setObjectName("Nombre");
    NombreEmpresa->setGeometry(def_.SitioNombre);

    // The declarant's keys in their order.
    QList<const TCampoInformativa*> claves;
    for (const TCampoInformativa& c : def_.Campos)
        if (c.Barra == 1 && c.Clave > 0)
            claves << &c;
    std::stable_sort(claves.begin(), claves.end(),
                     [](const TCampoInformativa* a, const TCampoInformativa* z) { return a->Clave < z->Clave; });
    for (const TCampoInformativa* c : claves)
        claves_ << campos_.value(c->Field);

    TLogicaBarra& m = Barra1->Logica();
    m.Fichero = def_.Fichero;
    m.Botones = !def_.Botones.isEmpty()
                    ? def_.Botones
                    : BotonesBarraModelo({"1*", "2*", "0*", "3*"},
                                         {"Diskette*Grabar datos del modelo", "Borrado*Borrar datos del modelo",
                                          "Nuevo*Limpiar campos de la pantalla"});
    m.GrabacionSimultanea = TGrabacionSimultanea::gsConfirmacion;
    m.NoFiltrar = true;
    // The save shows the declaration as it was stored, its lines kept.
    m.ConservarTrasGrabar = true;
    // A key changed over unsaved lines asks first, as the close does.
    m.GuardaClaves = true;
    Barra1->VincularCampos();
    for (int k = 0; k < claves_.size(); ++k) {
        TEntrada* clave = claves_[k];
        m.SetCampoClave(k + 1, &clave->Logica());
        // The bar empties the keys after the one changed: they stay as the
        // user chose them, and the declaration of the keys is read when
        // they are all there.
        auto salida = clave->Logica().OnSalidaModificada;
        clave->Logica().OnSalidaModificada = [this, k, clave, salida](int numero, QObject* sender) {
            if (enSalida_)
                return;
            // A code that names no company reads nothing.
            if (clave == Empresa && !EmpresaExistente()) {
                clave->Logica().AnularCambio();
                return;
            }
            QVariantList despues;
            for (int j = k + 1; j < claves_.size(); ++j)
                despues << claves_[j]->Logica().Valor();
            if (salida) {
                enSalida_ = true;
                const auto fin = qScopeGuard([this] { enSalida_ = false; });
                salida(numero, sender);
            }
            Callado([&] {
                for (int j = k + 1; j < claves_.size(); ++j)
                    if (claves_[j]->Logica().Valor() != despues[j - k - 1])
                        claves_[j]->SetValor(despues[j - k - 1]);
            });
        };
        clave->Logica().OnSalidaconCambio = [this, clave](QObject*) { SalidaClave(clave); };
        // Left again unchanged, an unknown company is refused again.
        if (clave == Empresa) {
            auto sinCambio = clave->Logica().OnSalidaSinCambio;
            clave->Logica().OnSalidaSinCambio = [this, sinCambio](int numero, QObject* sender) {
                if (!enSalida_ && !EmpresaExistente())
                    return;
                if (sinCambio)
                    sinCambio(numero, sender);
            };
        }
    }
    // After a read the focus goes into the declarant's first box, or into
    // the lines.
    m.CampoFoco = nullptr;
    if (TEntrada* foco = campos_.value(def_.PrimerCampo))
        m.CampoFoco = &foco->Logica();
    else
        for (const auto& l : lineas_)
            if (TEntrada* f = l->Campos.value(l->Def.PrimerCampo); f && !m.CampoFoco)
                m.CampoFoco = &f->Logica();

    for (size_t i = 0; i < lineas_.size(); ++i) {
        TLineas& l = *lineas_[i];
        const int barra = int(i) + 2;
        TLogicaBarra& d = l.Barra->Logica();
        d.Fichero = l.Def.Fichero;
        d.Ultimo = true;
        d.ColumnasGrid = l.Def.Columnas;
        d.TitulosGrid = l.Def.Titulos;
        d.Botones = !l.Def.Botones.isEmpty()
                        ? l.Def.Botones
                        : BotonesBarraModelo({"0*", "1*", "0*", "2*"}, {QString::fromUtf8("Borrado*Borrar línea"),
                                                                        QString::fromUtf8("Nuevo*Nueva línea")});
        l.Barra->SetTipoBarra(TiposdeBarra(int(TiposdeBarra::Detalle1) + int(i)));
        m.RelacionarDetalle(int(i) + 1, &d, l.Detalle.get());
        l.Barra->SetGrid(l.Tabla);
        l.Barra->VincularCampos();
        for (int k = 0; k < claves_.size(); ++k)
            d.SetCampoClave(k + 1, &claves_[k]->Logica());
        d.SetCampoClave(claves_.size() + 1, &l.Numero->Logica());
        if (TEntrada* f = l.Campos.value(l.Def.PrimerCampo))
            d.CampoFoco = &f->Logica();
        d.OnSiguienteControl = [this] { focusNextPrevChild(true); };
        l.Tabla->Columnas = l.Def.ColumnasTabla;
        d.OnDespuesdeLeer = [this, barra] {
            LineaLeida(barra);
            MarcarFinDeLinea();
        };
        d.OnNuevo = [this, barra] {
            LineaNueva(barra);
            MarcarFinDeLinea();
        };
        d.OnDespuesdeBorrar = d.OnNuevo;
    }

    m.OnDespuesdeLeer = [this] { Leida(); };
    m.OnAntesdeGrabar = [this](bool& noGrabar) {
        // Nothing is stored for a company that does not exist.
        if (!EmpresaExistente(false)) {
            noGrabar = true;
            return;
        }
        AntesdeGrabar(noGrabar);
    };
    m.OnOtrosProcesos = [this] { guardadas_ = Barra1->Logica().ValoresClave(); };
    // The file run, its error list and questions once the declaration is
    // stored and its transaction ended.
    m.OnDespuesdeConfirmar = [this] { OtrosProcesos(); };
    m.OnDespuesdeGrabar = [this] { Grabada(); };
    m.OnBorrar = [this] { guardadas_ = Barra1->Logica().ValoresClave(); };
    m.OnDespuesdeBorrar = [this] {
        DeclaracionLimpiada();
        if (def_.LeerTrasBorrar)
            ReleerClaves();
        guardadas_.clear();
    };
    m.OnFuncion = [this](int f) { Funcion(f); };
    m.OnNuevo = [this] { DeclaracionLimpiada(); };
    m.OnComprobarListado = [this](bool& siListar) { siListar = ClavesCompletas(); };
    // Nothing was read for an unknown company: F1 says so.
    m.OnNadaQueGrabar = [this] { return !EmpresaExistente(); };
    m.OnSiguienteControl = [this] { focusNextPrevChild(true); };
    Barra1->Construir();
    for (const auto& l : lineas_)
        l->Barra->Construir();
    m.Inicializar();

    int x = def_.XSalidas;
    for (const TSalidaInformativa& s : def_.Salidas) {
        const QString nombre = s.Nombre;
        QWidget* p = CrearPanelModelo(
            Barra1, s.Nombre, s.Titulo, s.Opciones, s.Ocultas, [this, nombre](int f) { Salida(nombre, f); },
            [this, nombre](QWidget*, bool& noSeguir) { ChequearSalida(nombre, noSeguir); });
        p->setToolTip(s.Ayuda);
        p->move(x, 1);
        x += p->width() + 4;
        salidas_.insert(s.Nombre, p);
    }
    Barra1->setGeometry(0, 0, width(), 39);
    for (const auto& l : lineas_)
        l->Barra->setGeometry(l->Def.SitioBarra);
    // The last field of a line is the last one shown when it is entered.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        if (ahora && isAncestorOf(ahora))
            MarcarFinDeLinea();
    });
}

TVentanaInformativa::~TVentanaInformativa() { Barra1->Logica().Cerrar(); }

TEntrada* CrearCampoInformativa(QWidget* padre, const TCampoInformativa& c) {
    TEntrada* e = CampoBarraModelo(padre, c.Barra, c.Field, c.Nombre, c.Titulo, int(c.Tipo), c.Longitud, c.X,
                                   c.Y, c.Ancho);
    if (!c.Opciones.isEmpty()) {
        e->SetTipoEntrada(TTipoEntrada::TeOpciones);
        if (c.AnchoLista > 0)
            e->SetComboWidth(c.AnchoLista);
        e->SetItems(c.Opciones);
    }
    if (c.Marca || c.TituloIzquierda > 0) {
        e->Logica().StopenCheck = c.Parada;
        e->SetTipoEntrada(TTipoEntrada::TeCheck);
        if (c.TituloIzquierda > 0) {
            e->SetTituloPos(TTituloPos::Izquierda);
            e->SetTituloEsp(c.TituloIzquierda);
            e->move(e->x(), e->y() + 18);
        }
    }
    if (c.Mayusculas)
        e->SetMayusculas(true);
    e->Logica().Obligatorio = c.Obligatorio;
    if (c.Oculto)
        e->hide();
    return e;
}

TEntrada* TVentanaInformativa::NuevoCampo(const TCampoInformativa& c) {
    TLineas* l = c.Barra >= 2 ? lineas_[size_t(c.Barra - 2)].get() : nullptr;
    QWidget* padre = paneles_.value(c.Panel);
    if (!padre)
        padre = l && l->Pagina ? l->Pagina : this;
    TEntrada* e = def_.CrearCampo ? def_.CrearCampo(padre, c) : nullptr;
    if (!e)
        e = CrearCampoInformativa(padre, c);
    if (l) {
        l->Campos.insert(c.Field, e);
        l->Orden << e;
    } else {
        campos_.insert(c.Field, e);
    }
    return e;
}

TEntrada* TVentanaInformativa::CampoLinea(int barra, const QString& field) const {
    return barra >= 2 && size_t(barra - 2) < lineas_.size() ? lineas_[size_t(barra - 2)]->Campos.value(field)
                                                            : nullptr;
}
TBarra* TVentanaInformativa::BarraLineas(int barra) const { return lineas_.at(size_t(barra - 2))->Barra; }
TTabla* TVentanaInformativa::TablaLineas(int barra) const { return lineas_.at(size_t(barra - 2))->Tabla; }
TDetalleLineas& TVentanaInformativa::DetalleLineas(int barra) const {
    return *lineas_.at(size_t(barra - 2))->Detalle;
}
TEntrada* TVentanaInformativa::NumeroLinea(int barra) const { return lineas_.at(size_t(barra - 2))->Numero; }

void TVentanaInformativa::Callado(const std::function<void()>& f) { SinEventosBarra(Barra1->Logica(), f); }

bool TVentanaInformativa::ClavesCompletas() const {
    return std::all_of(claves_.cbegin(), claves_.cend(),
                       [](const TEntrada* c) { return VarianteConValor(c->Logica().Valor()) && c->Logica().Ve() != 0; });
}

bool TVentanaInformativa::Grabar() { return GrabarBarraModelo(Barra1->Logica()); }

void TVentanaInformativa::ChequearSalida(const QString&, bool& noSeguir) { noSeguir = !ClavesCompletas(); }

void TVentanaInformativa::MarcarFinDeLinea() {
    for (const auto& l : lineas_) {
        TEntrada* ultimo = nullptr;
        for (TEntrada* e : l->Orden) {
            // A field the Tab passes by cannot be left last.
            const QWidget* foco = e->focusProxy() ? e->focusProxy() : static_cast<QWidget*>(e->CheckBox());
            if (e->isVisibleTo(this) && e->isEnabled() && (foco->focusPolicy() & Qt::TabFocus))
                ultimo = e;
        }
        for (TEntrada* e : l->Orden)
            e->Logica().UltimoDetalle = e == ultimo;
    }
}

void TVentanaInformativa::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    PrimeraVezModelo(this, primerPaso_, [this] { PrimeraActivacion(); });
}

void TVentanaInformativa::closeEvent(QCloseEvent* e) {
    if (!CerrarVentana(this))
        e->ignore();
}

void TVentanaInformativa::ProponerClaves() {
    Callado([&] {
        Ejercicio->SetValor(EjercicioAlAlcance(EjercicioInicial(reloj_()), AnoLimite()));
        TipoDeclaracion->SetValor(kDeclaracionOrdinaria);
    });
    const TAplicacion* a = ObtenerAplicacion();
    if (const int activa = a ? a->EmpresaActual : 0; activa != 0) {
        Callado([&] { Empresa->SetValor(activa); });
        NombreEmpresa->setText(NombreEmpresaInformativa(activa));
    }
}

void TVentanaInformativa::PrimeraActivacion() {
    OrdenarTabulacion(this);
    ProponerClaves();
    // The first key the user has to give; with every key given, the
    // declaration of the keys is read.
    for (TEntrada* c : claves_)
        if (!VarianteConValor(c->Logica().Valor()) || c->Logica().Ve() == 0) {
            c->Foco();
            return;
        }
    if (!claves_.isEmpty())
        Barra1->Logica().SalidaCampoClave(int(claves_.size()), this);
}

void TVentanaInformativa::SalidaClave(TEntrada* clave) {
    TLogicaBarra& b = Barra1->Logica();
    if (enSalida_)
        return;
    enSalida_ = true;
    const auto fin = qScopeGuard([this] { enSalida_ = false; });
    if (clave == Ejercicio && !ChequearEjercicioClave(*Ejercicio, &b, def_.PrimerAno, AnoLimite()))
        return;
    if (clave == Empresa)
        NombreEmpresa->setText(NombreEmpresaInformativa(Empresa->Logica().Ve()));
    ClaveCambiada(clave);
    // A key before the last one read nothing: with the later keys kept,
    // the declaration they name is read now (once), if its company exists.
    if (ClavesCompletas() && (b.ValoresClave() != b.ClavesLeidas() || b.LecturaErronea) &&
        (clave == Empresa || EmpresaExistente()))
        b.SalidaCampoClave(int(claves_.size()), this);
}

bool TVentanaInformativa::EmpresaExistente(bool sinCodigo) {
    const int codigo = Empresa->Logica().Ve();
    if (codigo == 0 && sinCodigo)
        return true;
    try {
        if (codigo != 0 && CargarEmpresaModelo(codigo).Codigo != 0)
            return true;
        platform::dialogos().aviso(QString::fromUtf8("La empresa no existe"), QString());
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
    }
    NombreEmpresa->clear();
    Empresa->Foco();
    return false;
}

void TVentanaInformativa::Leida() {
    TLogicaBarra& b = Barra1->Logica();
    NombreEmpresa->setText(NombreEmpresaInformativa(Empresa->Logica().Ve()));
    if (b.Insertar) {
        if (def_.AvisoNuevo)
            platform::dialogos().aviso(QString::fromUtf8("El modelo no está grabado"),
                                       "Pulse <OK> para introducir los datos");
        OfrecerCopiaAnterior();
        if (FechaEmision)
            Callado([&] { FechaEmision->SetValor(FechaEntera(reloj_())); });
    }
    DeclaracionLeida();
    MarcarFinDeLinea();
}

void TVentanaInformativa::OfrecerCopiaAnterior() {
    platform::ServicioDialogos& dlg = platform::dialogos();
    try {
        if (!HayEjercicioAnterior() ||
            !dlg.confirmar("Existen datos en el modelo del ejercicio anterior", PreguntaCopiaAnterior(), false))
            return;
        ConMensajeProcesoModelo("Copiando datos del ejercicio anterior", [this] { CopiarEjercicioAnterior(); });
    } catch (const TErrorDatos& x) {
        dlg.aviso(kLecturaFallida, x.mensaje());
        return;
    }
    for (const auto& l : lineas_)
        LineasEscritasModelo(Barra1->Logica(), l->Barra->Logica(), *l->Detalle);
}

void TVentanaInformativa::Grabada() {
    // The bar has read the declaration just saved again.
    guardadas_.clear();
    DespuesdeGrabar();
}

void TVentanaInformativa::ReleerClaves() {
    if (guardadas_.size() != claves_.size() || claves_.isEmpty())
        return;
    Callado([&] {
        for (int k = 0; k < claves_.size(); ++k)
            claves_[k]->SetValor(guardadas_[k]);
    });
    NombreEmpresa->setText(NombreEmpresaInformativa(Empresa->Logica().Ve()));
    if (ClavesCompletas())
        Barra1->Logica().SalidaCampoClave(int(claves_.size()), this);
}

bool TVentanaInformativa::SellarDeclarante(const QString& campo, bool hecho) {
    return SellarInformativa(def_.Fichero, Barra1->Logica().ValoresClave(), campo,
                             hecho ? FechaEntera(reloj_()) : 0);
}

void TVentanaInformativa::OfrecerPaginaAgencia(const QString& generados, int ejercicio, const QString& fichero) {
    if (platform::dialogos().confirmar("Ficheros generados: " + generados,
                                       QString::fromUtf8("¿ Desea acceder a la página Web de la Agencia Tributaria ?"),
                                       true))
        QDesktopServices::openUrl(QUrl(DireccionWebAgencia(ejercicio, def_.NumeroModelo, fichero, false)));
}

void TVentanaInformativa::AbrirPredeclaracion(int ejercicio, const QString& fichero) {
    platform::dialogos().aviso(QString::fromUtf8("Se va a acceder a la página Web de la Agencia Tributaria para generar"),
                               QString::fromUtf8("la predeclaración para su presentación en papel"));
    QDesktopServices::openUrl(QUrl(DireccionWebAgencia(ejercicio, def_.NumeroModelo, fichero, true)));
}
