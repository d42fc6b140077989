#include "returns/comun/VentanaModelo.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "app/TablasMemoria.h"
#include "common/Fechas.h"
#include "common/Identificadores.h"
#include "common/MostrarPDF.h"
#include "bar/BarraQt.h"
#include "bar/FormasDatos.h"
#include "bar/FormasDatosQt.h"
#include "controls/AjusteVentanas.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/PausaVista.h"
#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "data/FicherosMemoria.h"
#include "output/Borradores.h"
#include "platform/ClientDataSet.h"
#include "platform/Dialogos.h"
#include "reports/Informe.h"
#include "returns/comun/PanelesModelo.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

namespace {

// The entry field of the window that has the focus, if any.
const TEntrada* EntradaConFoco(const QWidget* ventana) {
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (const auto* e = qobject_cast<const TEntrada*>(w))
            return e->window() == ventana->window() ? e : nullptr;
        if (w == ventana)
            return nullptr;
    }
    return nullptr;
}

} // namespace

namespace {

constexpr int kMargen = 8;
constexpr int kAltoClaves = 60;
constexpr int kAltoBarra = 39;

QStringList BotonesModelo() {
    QStringList b{"1*", "2*", "0*", "3*"};
    while (b.size() < 20)
        b << QString();
    b << QStringList{"Diskette*Grabar modelo",   "Borrado*Borrar modelo",  "Nuevo*Inicializar pantalla",
                     "BAR49*Recalcular modelo", "BAR9*Periodo anterior", "BAR10*Periodo siguiente"};
    while (b.size() < 36)
        b << "*";
    return b;
}

// The stored return the bar has just found, from the row the data layer
// holds for it: the values LeerModelo reads, without looking the row up a
// second time. The box values go into the table the return had, when it
// holds the same fields, so that reading a return again allocates nothing.
void LeerFilaModelo(TAccesoDatos& a, int fichero, const TTablaCasillas& t, const TClaveModelo& clave,
                    TDatosModelo& d, const QString& campoFecha, bool conCuentaYSellos) {
    auto leido = [&](const QString& campo) {
        QVariant v;
        a.LeerCampo(fichero, campo, v);
        return v.isValid() && !v.isNull() ? v : QVariant();
    };
    QHash<QString, QVariant> valores = std::move(d.Valores);
    if (valores.size() != t.size())
        valores.clear();
    for (const TCasillaModelo& c : t) {
        const QVariant v = leido(c.Campo);
        switch (c.Valor) {
        case TValorCasilla::Importe:
            valores[c.Campo] = v.isValid() ? v.toDouble() : 0.0;
            break;
        case TValorCasilla::Entero:
        case TValorCasilla::Fecha:
            valores[c.Campo] = v.isValid() ? v.toInt() : 0;
            break;
        case TValorCasilla::Texto:
            valores[c.Campo] = v.isValid() ? v.toString().trimmed() : QString();
            break;
        }
    }
    d = TDatosModelo{};
    d.Clave = clave;
    d.Valores = std::move(valores);
    // The payment fields are read where the table has them.
    const bool conPago = ModeloConPago(fichero);
    if (conPago) {
        d.FormaPago = leido("MODPAG").toInt();
        d.NRC = leido("NRC").toString().trimmed();
    }
    d.FechaEmision = leido(campoFecha).toInt();
    if (!conCuentaYSellos)
        return;
    if (conPago)
        d.IBAN = leido("IBAN").toString().trimmed();
    d.FECLIS = leido("FECLIS").toInt();
    d.FECFIC = leido("FECFIC").toInt();
}

void Callado(TLogicaBarra& b, const std::function<void()>& f) {
    const bool leyendo = b.EstaLeyendoFlag;
    b.EstaLeyendoFlag = true;
    f();
    b.EstaLeyendoFlag = leyendo;
}

} // namespace

QString NombreControlCasilla(const TCasillaModelo& c, const QHash<QString, QString>& controles) {
    if (controles.contains(c.Campo))
        return controles.value(c.Campo);
    return c.Numero != 0 ? QStringLiteral("Casilla%1").arg(c.Numero) : c.Campo;
}

TEntradaTipo TipoEntradaCasilla(TValorCasilla v) {
    switch (v) {
    case TValorCasilla::Importe:
        return TEntradaTipo::Importe;
    case TValorCasilla::Entero:
        return TEntradaTipo::Entero;
    case TValorCasilla::Fecha:
        return TEntradaTipo::Fecha;
    case TValorCasilla::Texto:
        break;
    }
    return TEntradaTipo::Texto;
}

QVariant ValorRecogido(TValorCasilla v, const TLogicaEntrada& e) {
    switch (v) {
    case TValorCasilla::Importe:
        return e.V();
    case TValorCasilla::Entero:
        return e.Ve();
    case TValorCasilla::Fecha:
        return e.Vf();
    case TValorCasilla::Texto:
        break;
    }
    return e.Text().trimmed();
}

void PrepararCasilla(TEntrada& e, const TCasillaModelo& c, const QString& nombre) {
    e.setObjectName(nombre);
    e.SetTituloEsp(0);
    if (c.Valor == TValorCasilla::Importe) {
        e.Logica().Decimales = 2;
        e.SetLongitudEdit(c.Digitos + 4);
    } else if (c.Valor == TValorCasilla::Fecha) {
        // dd/mm/yyyy, or its eight digits
        e.SetLongitudEdit(std::max(c.Digitos, 10));
    } else {
        e.SetLongitudEdit(c.Digitos);
    }
    e.setProperty("caja", c.Caja);
    if (c.Calculada)
        e.setEnabled(false);
}

// --- The form page -----------------------------------------------------------------

namespace {

// The form page of a layout, read once per process and again only when
// its file changes: every window of a return opens on the same page.
struct TPaginaLeida {
    QDateTime Modificada;
    qint64 Tamano = -1;
    platform::PaginaMaqueta Pagina;
    bool Cargada = false;
    QString Error;
};

const TPaginaLeida& PaginaDeMaqueta(const QString& proyecto, const QString& informe, const QString& nombrePagina) {
    static QHash<QString, TPaginaLeida> leidas;
    const QString ruta = QDir(CarpetaBorrador(proyecto)).filePath(proyecto + ".MAQ");
    const QFileInfo f(ruta);
    const QString clave = ruta + QChar(0) + informe + QChar(0) + nombrePagina;
    auto it = leidas.find(clave);
    if (it != leidas.end() && it->Modificada == f.lastModified() && it->Tamano == f.size())
        return *it;
    TPaginaLeida l;
    l.Modificada = f.lastModified();
    l.Tamano = f.size();
    platform::ProyectoMaqueta p;
    if (platform::LeerMaqueta(ruta, p, &l.Error)) {
        if (platform::InformeMaqueta* i = p.BuscarInforme(informe))
            if (platform::PaginaMaqueta* pg = i->BuscarPagina(nombrePagina)) {
                l.Pagina = *pg;
                l.Cargada = true;
            }
        if (!l.Cargada)
            l.Error = "La maqueta " + ruta + " no tiene la página " + nombrePagina + " del modelo";
    }
    return *leidas.insert(clave, std::move(l));
}

} // namespace

TPaginaModelo::TPaginaModelo(const QString& proyecto, const QString& informe, QWidget* parent)
    : TPaginaModelo(proyecto, informe, QStringLiteral("Pagina1"), parent) {}

TPaginaModelo::TPaginaModelo(const QString& proyecto, const QString& informe,
                             const QString& nombrePagina, QWidget* parent)
    : QWidget(parent), proyecto_(proyecto), informe_(informe) {
    Cargar(nombrePagina);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void TPaginaModelo::CambiarPagina(const QString& nombrePagina) {
    if (pagina_.nombre == nombrePagina)
        return;
    QHash<QString, QString> textos;
    for (auto i = indice_.cbegin(); i != indice_.cend(); ++i)
        textos.insert(i.key(), pagina_.componentes[*i].texto);
    Cargar(nombrePagina);
    for (auto i = textos.cbegin(); i != textos.cend(); ++i)
        Rotular(i.key(), i.value());
}

void TPaginaModelo::Cargar(const QString& nombrePagina) {
    const TPaginaLeida& l = PaginaDeMaqueta(proyecto_, informe_, nombrePagina);
    pagina_ = l.Pagina;
    cargada_ = l.Cargada;
    Error = l.Error;
    pagina_.PonerTextos(QString(), QString());
    indice_.clear();
    dibujo_ = QPixmap();
    for (qsizetype i = 0; i < pagina_.componentes.size(); ++i) {
        platform::ComponenteMaqueta& c = pagina_.componentes[i];
        if (c.EsImagen())
            c.visible = false;
        // The first of a name wins, as in the page's own search.
        if (c.clase != platform::ComponenteMaqueta::Clase::Rotulo && c.nombre != QLatin1String("-"))
            if (const QString clave = c.nombre.toCaseFolded(); !indice_.contains(clave))
                indice_.insert(clave, i);
    }
    setFixedSize(std::max(200, int(pagina_.tamano.width() * kPuntosPorMm)),
                 std::max(200, int(pagina_.tamano.height() * kPuntosPorMm)));
    update();
}

platform::ComponenteMaqueta* TPaginaModelo::Componente(const QString& nombre) {
    const auto i = indice_.constFind(nombre.toCaseFolded());
    return i == indice_.cend() ? nullptr : &pagina_.componentes[*i];
}

const platform::ComponenteMaqueta* TPaginaModelo::Componente(const QString& nombre) const {
    return const_cast<TPaginaModelo*>(this)->Componente(nombre);
}

QRect TPaginaModelo::Caja(const QString& componente) const {
    const platform::ComponenteMaqueta* c = Componente(componente);
    if (!c)
        return {};
    const QRectF& r = c->caja;
    return QRect(int(r.x() * kPuntosPorMm), int(r.y() * kPuntosPorMm), int(r.width() * kPuntosPorMm),
                 int(r.height() * kPuntosPorMm));
}

void TPaginaModelo::Rotular(const QString& componente, const QString& texto) {
    if (platform::ComponenteMaqueta* c = Componente(componente); c && c->texto != texto) {
        c->texto = texto;
        dibujo_ = QPixmap();
        update();
    }
}

void TPaginaModelo::MostrarGrupo(const QString& grupo, bool visible) {
    bool cambio = false;
    for (platform::ComponenteMaqueta& c : pagina_.componentes)
        if (c.grupo == grupo && !c.EsImagen() && c.visible != visible) {
            c.visible = visible;
            cambio = true;
        }
    if (cambio) {
        dibujo_ = QPixmap();
        update();
    }
}

QString TPaginaModelo::Rotulo(const QString& componente) const {
    const platform::ComponenteMaqueta* c = Componente(componente);
    return c ? c->texto : QString();
}

void TPaginaModelo::paintEvent(QPaintEvent* e) {
    const qreal escala = devicePixelRatioF();
    const QSize tamano = (QSizeF(size()) * escala).toSize();
    if (dibujo_.size() != tamano || dibujo_.devicePixelRatio() != escala) {
        dibujo_ = QPixmap(tamano);
        dibujo_.setDevicePixelRatio(escala);
        dibujo_.fill(Qt::white);
        QPainter d(&dibujo_);
        if (cargada_)
            platform::DibujarPagina(d, platform::DibujoPagina(pagina_), kPuntosPorMm);
        else
            d.drawText(rect().adjusted(20, 20, -20, -20), Qt::TextWordWrap, Error);
    }
    QPainter p(this);
    const QRect r = e->rect();
    p.drawPixmap(r, dibujo_, QRectF(QPointF(r.topLeft()) * escala, QSizeF(r.size()) * escala).toRect());
}

void TPaginaModelo::hideEvent(QHideEvent* e) {
    dibujo_ = QPixmap();
    QWidget::hideEvent(e);
}

// --- The frame ---------------------------------------------------------------------

TVentanaModelo::TVentanaModelo(const TDefinicionModelo& def, QWidget* parent, TReloj reloj)
    : QWidget(parent), def_(def), reloj_(reloj ? std::move(reloj) : RelojSistema()) {
    const TPausaVista pausa;
    setObjectName(QStringLiteral("F%1").arg(def.Opcion, 2, 10, QChar('0')));
    setWindowTitle("Modelo " + QString::number(def.NumeroModelo));
    Barra1 = new TBarra(1, this);
    Contenedor = new QScrollArea(this);
    Contenedor->setObjectName("Contenedor");
    Contenedor->setWidgetResizable(false);
    Contenedor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (def.Tableros.isEmpty()) {
        Pagina = new TPaginaModelo(def.ProyectoMaqueta, def.InformeMaqueta);
        paginas_.insert(QStringLiteral("Pagina1"), Pagina);
        Contenedor->setWidget(Pagina);
    } else {
        // Each page made on its board, each board on the scrolled panel:
        // nothing is moved to another parent afterwards. The first page
        // heads the first board.
        auto* tableros = new QWidget;
        tableros->setObjectName("Tableros");
        for (qsizetype k = 0; k < def.Tableros.size(); ++k) {
            auto* t = new QWidget(tableros);
            t->setObjectName(QStringLiteral("TableroPagina%1").arg(k + 1));
            QStringList maquetas = def.Tableros[k];
            if (k == 0)
                maquetas.prepend(QStringLiteral("Pagina1"));
            int y = 0, ancho = 0;
            for (const QString& nombre : maquetas) {
                auto* p = new TPaginaModelo(def.ProyectoMaqueta, def.InformeMaqueta, nombre, t);
                p->move(0, y);
                y += p->height() + 6;
                ancho = std::max(ancho, p->width());
                paginas_.insert(nombre, p);
            }
            t->setFixedSize(ancho, y);
            Tableros << t;
        }
        Pagina = paginas_.value(QStringLiteral("Pagina1"));
        // The first board is shown; a window of several turns them.
        for (qsizetype k = 1; k < Tableros.size(); ++k)
            Tableros[k]->hide();
        tableros->setFixedSize(Tableros.value(0)->size());
        Contenedor->setWidget(tableros);
    }

    const int entero = int(TEntradaTipo::Entero);
    Ejercicio = Campo("ANO", "Ejercicio", entero, this);
    Ejercicio->setObjectName("Ejercicio");
    // The company is a code with lookup over the companies (F12 or its
    // button lists them, filtered as the return asks); a code that file 1
    // lacks is refused with "Empresa inexistente". Its name shows beside
    // the keys, not in the lookup's own description.
    ConsultaEmpresa = new TEntradaConsulta(AccesoDatos(), this);
    ConsultaEmpresa->setObjectName("ConsultaEmpresa");
    Empresa = ConsultaEmpresa->Entrada;
    Empresa->setObjectName("Empresa");
    Empresa->SetTitulo("Empresa");
    Empresa->SetTipo(TEntradaTipo::Entero);
    Empresa->Logica().Barra = 1;
    Empresa->Logica().Field = "EMP";
    {
        TLogicaEntradaConsulta& l = ConsultaEmpresa->Logica();
        l.FicheroSalida = kFicheroEmpresas;
        l.CampoEntrada1 = "COD";
        l.CampoSalida1 = "COMPLE";
        l.CamposGrid = QString::fromUtf8("COD(60/Código),COMPLE(400/Empresa),NIF(100/N.I.F.)");
        l.SQLGrid = def.FiltroEmpresas;
    }
    // An exercise has four digits and a company code five.
    Ejercicio->SetLongitudEdit(4);
    Empresa->SetLongitudEdit(5);
    // Only a return with a partner key has the field: the bar stores
    // every field bound to it.
    Socio = nullptr;
    if (def.TieneSocio) {
        Socio = Campo("SOC", "Socio", entero, this);
        Socio->setObjectName("Socio");
        Socio->hide();
    }
    Periodo = Campo(def.CampoPeriodo, "Periodo", entero, this);
    Periodo->setObjectName("Periodo");
    Periodo->SetTipoEntrada(TTipoEntrada::TeOpciones);
    Periodo->SetItems({"1T - Trimestre 1", "2T - Trimestre 2", "3T - Trimestre 3", "4T - Trimestre 4"});
    TipoDeclaracion = Campo("TIPDEC", "Declaración", entero, this);
    TipoDeclaracion->setObjectName("TipoDeclaracion");
    TipoDeclaracion->SetTipoEntrada(TTipoEntrada::TeOpciones);
    TipoDeclaracion->SetItems(
        {NombreTipoDeclaracion(kDeclaracionOrdinaria), NombreTipoDeclaracion(kDeclaracionComplementaria)});
    NombreEmpresa = new QLabel(this);
    NombreEmpresa->setObjectName("Nombre");

    for (const TCasillaModelo& c : *def.Casillas) {
        TEntrada* e = Campo(c.Campo, QString(), int(TipoEntradaCasilla(c.Valor)), PaginaDeCaja(c.Caja));
        PrepararCasilla(*e, c,
                        c.Campo == "IMPING" && !def.Controles.contains(c.Campo) ? QStringLiteral("CasillaI")
                                                                                 : NombreControlCasilla(c, def.Controles));
        if (!c.Calculada)
            e->Logica().OnSalidaconCambio = [this, campo = c.Campo](QObject*) { CasillaSalidaconCambio(campo); };
        campos_.insert(c.Campo, e);
    }
    FormaPago = Campo("MODPAG", "Forma de pago", entero, this);
    FormaPago->setObjectName("FormaPago");
    FormaPago->SetTipoEntrada(TTipoEntrada::TeOpciones);
    FormaPago->SetItems({"Efectivo", "Adeudo en cuenta", QString::fromUtf8("Domiciliación")});
    NRC = Campo("NRC", "N.R.C.", int(TEntradaTipo::Texto), this);
    NRC->setObjectName("NRC");
    NRC->SetLongitudEdit(22);
    NRC->SetMayusculas(true);
    IBAN = Campo("IBAN", "I.B.A.N.", int(TEntradaTipo::Texto), this);
    IBAN->setObjectName("IBAN");
    IBAN->SetLongitudEdit(34);
    IBAN->setEnabled(false);
    IBAN->hide();
    if (def.SinCuentaBancaria)
        IBAN->Logica().Barra = 0; // not a field of the return's table
    FechaEmision = Campo(def.CampoFecha, QString::fromUtf8("Fecha de emisión"),
                         int(TEntradaTipo::Fecha), this);
    FechaEmision->setObjectName("FechaEmision");
    FechaEmision->SetLongitudEdit(10);
    // The date of issue is the user's: it goes onto the draft's
    // place-and-date line, the agency's records and the NRC request.
    FechaEmision->Logica().OnSalidaconCambio = [this](QObject*) {
        CasillaSalidaconCambio(def_.CampoFecha);
    };

    for (TEntrada* c : {FormaPago, NRC})
        c->Logica().OnSalidaconCambio = [this, c](QObject*) {
            if (mostrando_)
                return;
            c == FormaPago ? FormaPagoSalidaconCambio() : CasillaSalidaconCambio("NRC");
        };
    Ejercicio->Logica().OnSalidaconCambio = [this](QObject*) { EjercicioSalidaconCambio(); };
    // A company typed as the last key has had its return read by the bar on
    // its exit: the window shows the company and reads nothing again.
    Empresa->Logica().OnSalidaconCambio = [this](QObject*) { EmpresaSalidaconCambio(!def_.EmpresaAlFinal); };
    Periodo->Logica().OnSalidaconCambio = [this](QObject*) { PeriodoSalidaconCambio(); };
    TipoDeclaracion->Logica().OnSalidaconCambio = [this](QObject*) { TipoDeclaracionSalidaconCambio(); };

    // Fields the return does not have are neither shown nor stored (an
    // annual return has no period).
    QList<TEntrada*> ausentes;
    if (def.Anual)
        ausentes << Periodo;
    if (def.SinPago)
        ausentes << FormaPago << NRC << IBAN;
    for (TEntrada* e : ausentes) {
        e->Logica().Barra = 0;
        e->hide();
    }
    TLogicaBarra& b = Barra1->Logica();
    b.Fichero = def.Fichero;
    b.GuardaClaves = true;
    Barra1->VincularCampos();
    Banco = new TEntradaConsulta(AccesoDatos(), this);
    Banco->setObjectName("Banco");
    Banco->Entrada->setObjectName("BancoCodigo");
    Banco->Entrada->SetTitulo("Cuenta de cargo");
    Banco->Entrada->SetTipo(TEntradaTipo::Entero);
    Banco->Entrada->SetLongitudEdit(2);
    {
        TLogicaEntradaConsulta& l = Banco->Logica();
        l.CampoEntrada1 = "COD";
        l.CampoSalida1 = "SAL";
        l.CamposGrid = QString::fromUtf8("COD(1/Código),NOM(400/Entidad)");
        l.NoExiste = true;
        FicheroBancos = CrearListaBancos(def.NumeroModelo);
        appBancos_ = ObtenerAplicacion();
        if (FicheroBancos && appBancos_) {
            try {
                NumFicheroBancos = AbrirFicheroClientDataSet(FicheroBancos, 1);
            } catch (const TErrorDatos& e) {
                platform::dialogos().aviso(kLecturaFallida, e.mensaje());
            }
        }
        l.FicheroSalida = NumFicheroBancos;
        l.OnTexto = [this](QObject*) { BancoSalidaconCambio(); };
    }
    Banco->Entrada->Logica().OnSalidaconCambio = [this](QObject*) {
        if (!mostrando_)
            BancoSalidaconCambio();
    };
    // The bar's keys in the order of the table's keys.
    QList<TEntrada*> claves{Ejercicio};
    if (!def.EmpresaAlFinal)
        claves << Empresa;
    if (def.TieneSocio)
        claves << Socio;
    if (!def.Anual)
        claves << Periodo;
    if (def.ConTipoDeclaracion)
        claves << TipoDeclaracion;
    else
        TipoDeclaracion->hide();
    if (def.EmpresaAlFinal)
        claves << Empresa;
    for (int k = 0; k < claves.size(); ++k)
        b.SetCampoClave(k + 1, &claves[k]->Logica());
    if (TEntrada* primera = def.PrimerFoco.isEmpty() ? Casilla(1) : campos_.value(def.PrimerFoco))
        b.CampoFoco = &primera->Logica();
    b.Botones = def.Botones.isEmpty() ? BotonesModelo() : def.Botones;
    b.OnDespuesdeLeer = [this] { Leer(); };
    b.OnFuncion = [this](int f) { Funcion(f); };
    b.OnSiguienteControl = [this] {
        // The field being edited finishes its exit before the save; one
        // entered and left as it was has nothing to finish, and the save
        // puts the focus back on the first box.
        const TEntrada* e = EntradaConFoco(this);
        if (!e || e->Logica().SalidaPendiente())
            focusNextPrevChild(true);
    };
    // The one save and delete road: the bar's, with the return's steps.
    b.OnAntesdeGrabar = [this](bool& noGrabar) { AntesdeGrabar(noGrabar); };
    b.OnOtrosProcesos = [this] { OtrosProcesos(); };
    b.OnDespuesdeConfirmar = [this] { SalidaTrasGrabar(); };
    b.OnDespuesdeGrabar = [this] { DespuesdeGrabar(); };
    // The return stays shown after a save, read again as stored.
    b.ConservarTrasGrabar = true;
    // Deleting the period's last complementary makes the earlier one kept
    // the last again, in the delete's transaction.
    if (def.Complementarias)
        b.OnBorrar = [this] { RecuperarTrasBorrar(); };
    b.OnDespuesdeBorrar = [this] {
        const int recuperada = std::exchange(recuperada_, 0);
        datos_ = TDatosModelo{};
        EstadoBotones();
        if (recuperada != 0)
            platform::dialogos().aviso(
                QString::fromUtf8("La declaración complementaria anterior vuelve a ser la última del periodo"),
                QString());
    };
    Barra1->Construir();
    b.Inicializar();

    auto chequear = [this](QWidget* panel, bool& noSeguir) { ChequearPanel(panel, noSeguir); };
    PanelModelo = CrearPanelModelo(Barra1, "PanelModelo", def.TituloPanelPapel, {}, {},
                                   [this](int) { GrabarConSalida(TSalidaModelo::Papel); }, chequear);
    PanelFichero = CrearPanelModelo(Barra1, "PanelFichero", "Fichero", {}, {},
                                    [this](int) { Funcion(kFuncionFichero); }, chequear);
    PanelBarra1 = CrearPanelModelo(
        Barra1, "PanelBarra1", "Listados",
        {"Borrador del modelo", QString::fromUtf8("Listado de comprobación"), "Resumen de declaraciones"}, {2},
        [this](int f) { Funcion(f == kOpcionBorrador ? kFuncionBorrador : f); }, chequear);
    AbrirOpcion = [](int opcion) {
        if (TAplicacion* a = ObtenerAplicacion())
            a->EntrarenOpcion(opcion);
    };
    if (def.SinPaneles)
        for (QWidget* p : {PanelModelo, PanelFichero, PanelBarra1})
            p->hide();
    if (def.SinPredeclaracion)
        PanelModelo->hide();
    if (def.SinPago)
        Banco->hide();
    if (def.Complementarias) {
        PanelComplementaria = CrearPanelModelo(Barra1, "PanelComplementaria", QString::fromUtf8("Nueva complementaria"),
                                               {}, {}, [this](int) { NuevaComplementaria(); }, {});
        PanelComplementaria->hide();
    }
    Disponer();
    Barra1->Refrescar();
}

TVentanaModelo::~TVentanaModelo() {
    if (NumFicheroBancos != 0 && appBancos_ && ObtenerAplicacion() == appBancos_) {
        try {
            CerrarFicheroClientDataSet(NumFicheroBancos);
        } catch (const TErrorDatos&) {
        }
    }
}

void TVentanaModelo::RotularPaginas(const QString& componente, const QString& texto) {
    for (TPaginaModelo* p : std::as_const(paginas_))
        p->Rotular(componente, texto);
}

void TVentanaModelo::MostrarGrupoPaginas(const QString& grupo, bool visible) {
    for (TPaginaModelo* p : std::as_const(paginas_))
        p->MostrarGrupo(grupo, visible);
}

TPaginaModelo* TVentanaModelo::PaginaDeCaja(const QString& caja) const {
    if (caja.isEmpty() || !Pagina->Caja(caja).isEmpty())
        return Pagina;
    for (const QString& nombre : def_.PaginasCasillas)
        if (TPaginaModelo* p = paginas_.value(nombre); p && !p->Caja(caja).isEmpty())
            return p;
    return Pagina;
}

TEntrada* TVentanaModelo::Campo(const QString& field, const QString& titulo, int tipo, QWidget* padre) {
    auto* e = new TEntrada(padre);
    e->setObjectName(field);
    e->SetTitulo(titulo);
    e->SetTipo(TEntradaTipo(tipo));
    e->Logica().Barra = 1;
    e->Logica().Field = field;
    return e;
}

QString TVentanaModelo::PrimeraCuentaBancaria() const {
    const TCuentaBancaria c = FicheroBancos ? CuentaDeLista(*FicheroBancos, 1) : TCuentaBancaria{};
    return c.Valida ? c.IBAN : QString();
}

void MarcasExcluyentes(TEntrada* una, TEntrada* otra) {
    if (!una || !otra)
        return;
    for (const auto& [m, o] : {std::pair{una, otra}, std::pair{otra, una}})
        m->Logica().OnChange = [m, o](QObject*) {
            if (m->Logica().Marcado() && o->Logica().Marcado())
                o->SetValor(QString());
        };
}

TEntrada* TVentanaModelo::Casilla(int numero) const {
    const TCasillaModelo* c = BuscarCasilla(*def_.Casillas, numero);
    return c ? campos_.value(c->Campo) : nullptr;
}

void TVentanaModelo::Disponer() {
    const int yClaves = kAltoBarra + kMargen;
    int x = kMargen;
    for (TEntrada* c : {Ejercicio, Empresa, Periodo, TipoDeclaracion}) {
        if (c == Periodo && def_.Anual)
            continue;
        c->SetTituloPos(TTituloPos::Arriba);
        if (c != TipoDeclaracion && c != Periodo)
            c->SetEdicionWidth(60);
        // The company with its lookup button.
        QWidget* w = c == Empresa ? static_cast<QWidget*>(ConsultaEmpresa) : c;
        if (c == Empresa)
            ConsultaEmpresa->SetAnchuras(60, 1);
        else
            c->adjustSize();
        w->move(x, yClaves);
        x += w->width() + kMargen;
    }
    NombreEmpresa->move(x, yClaves + 18);
    NombreEmpresa->resize(300, 22);
    QFont f = NombreEmpresa->font();
    f.setBold(true);
    NombreEmpresa->setFont(f);
    for (TEntrada* c : campos_) {
        const auto* pagina = qobject_cast<const TPaginaModelo*>(c->parentWidget());
        const QRect r = pagina ? pagina->Caja(c->property("caja").toString()) : QRect();
        if (r.isEmpty()) {
            c->hide();
            continue;
        }
        c->SetEdicionWidth(r.width());
        c->setGeometry(r);
    }
    const int yPagina = yClaves + kAltoClaves;
    const int anchoPagina = Pagina->width() + Contenedor->verticalScrollBar()->sizeHint().width() +
                            2 * Contenedor->frameWidth() + 2;
    const int altoPagina = std::min(Pagina->height() + 4, 500);
    Contenedor->setGeometry(kMargen, yPagina, anchoPagina, altoPagina);
    const int xPago = kMargen + anchoPagina + kMargen;
    int y = yPagina;
    FormaPago->SetTituloPos(TTituloPos::Arriba);
    FormaPago->SetEdicionWidth(180);
    FormaPago->move(xPago, y);
    FormaPago->adjustSize();
    y += FormaPago->height() + kMargen;
    Banco->Entrada->SetTituloPos(TTituloPos::Arriba);
    Banco->SetAnchuras(100, 140);
    Banco->move(xPago, y);
    y += Banco->height() + kMargen;
    NRC->SetTituloPos(TTituloPos::Arriba);
    NRC->SetEdicionWidth(180);
    NRC->move(xPago, y);
    NRC->adjustSize();
    // Under the payment, or in its place for a return without one.
    if (!def_.SinPago)
        y += NRC->height() + kMargen;
    FechaEmision->SetTituloPos(TTituloPos::Arriba);
    FechaEmision->SetEdicionWidth(120);
    FechaEmision->move(xPago, def_.SinPago ? yPagina : y);
    FechaEmision->adjustSize();
    tamano_ = QSize(xPago + 280 + kMargen, yPagina + altoPagina + kMargen);
    resize(tamano_);
    // A return window takes the whole height of the work area.
    setProperty(kAjustarAlArea, true);
}

void TVentanaModelo::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Barra1->setGeometry(0, 0, width(), kAltoBarra);
    ColocarPaneles();
    const QRect r = Contenedor->geometry();
    Contenedor->setGeometry(r.x(), r.y(), r.width(), std::clamp(height() - r.y() - kMargen, 100, Pagina->height() + 4));
}

void TVentanaModelo::PanelesPropios(const QList<QWidget*>& paneles) {
    panelesPropios_ = paneles;
    ColocarPaneles();
}

void TVentanaModelo::ColocarPaneles() {
    int x = 6 * 35 + 12;
    for (QWidget* p : QList<QWidget*>{PanelModelo, PanelFichero, PanelBarra1} + panelesPropios_ +
                          QList<QWidget*>{PanelComplementaria}) {
        if (!p || p->isHidden())
            continue;
        p->move(x, 1);
        x += p->width() + 4;
    }
}

void TVentanaModelo::closeEvent(QCloseEvent* e) {
    if (!CerrarVentana(this))
        e->ignore();
}

void TVentanaModelo::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (primerPaso_)
        return;
    primerPaso_ = true;
    // The companies the signed-in user may use.
    LimitarEmpresas(ConsultaEmpresa->Logica());
    // Every field of the return is placed by now (its own window's too).
    OrdenarTabulacion(this);
    QTimer::singleShot(0, this, [this] { PrimeraActivacion(); });
}

void TVentanaModelo::PrimeraActivacion() {
    const TPausaVista pausa;
    int ano = EjercicioAlAlcance(EjercicioInicial(reloj_()), AnoLimiteClave());
    if (def_.AnoPaso && def_.AnoPaso() != 0) {
        ano = def_.AnoPaso();
        def_.AnoPaso() = 0;
        if (def_.PeriodoPaso) {
            periodoRecibido_ = def_.PeriodoPaso();
            def_.PeriodoPaso() = 0;
        }
    } else if (const int ultimo = UltimoAnoServido(); ultimo != 0 && ano > ultimo) {
        ano = ultimo;
        periodoRecibido_ = def_.Anual ? 0 : UltimoPeriodoServido();
    }
    Callado(Barra1->Logica(), [&] {
        Ejercicio->SetValor(ano);
        if (periodoRecibido_ != 0)
            Periodo->SetValor(periodoRecibido_);
        // With the company as the last key the other keys stand before it
        // is typed.
        if (def_.EmpresaAlFinal) {
            if (periodoRecibido_ == 0)
                Periodo->SetValor(PeriodoPropuesto(reloj_()));
            TipoDeclaracion->SetValor(kDeclaracionOrdinaria);
        }
    });
    if (def_.EmpresaAlFinal)
        RotularPaginas("EtiPeriodo", TextoPeriodo(Periodo->Logica().Ve()));
    // Until a return is read, no button of a return and no paper panel.
    EstadoBotones();
    abriendo_ = true;
    EjercicioSalidaconCambio();
    abriendo_ = false;
}

void TVentanaModelo::PasarAGemela(int gemela) {
    TAplicacion* a = ObtenerAplicacion();
    TVentanasHijas* hijas = a ? a->Ventanas() : nullptr;
    if (!hijas) {
        if (AbrirOpcion)
            AbrirOpcion(gemela);
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // The twin takes the exercise over on its first activation; when this
    // installation has no window for it (the user was told so), the year
    // must not stay behind, or every later opening of this window would be
    // sent to the twin again.
    a->PasarAOpcion(gemela, this);
    bool abierta = false;
    for (int i = 0; i < hijas->NumeroVentanas(); ++i) {
        const int tag = hijas->TagVentana(i);
        if ((tag != 0 ? tag : TAplicacion::NumeroDeVentana(hijas->NombreVentana(i))) == gemela)
            abierta = true;
    }
    if (!abierta && def_.AnoPaso)
        def_.AnoPaso() = 0;
    if (!abierta && def_.PeriodoPaso)
        def_.PeriodoPaso() = 0;
}

void TVentanaModelo::PasarClave(int gemela, int ejercicio, int periodo) {
    if (def_.AnoPaso)
        def_.AnoPaso() = ejercicio;
    if (def_.PeriodoPaso)
        def_.PeriodoPaso() = periodo;
    PasarAGemela(gemela);
}

int TVentanaModelo::AnoLimiteModelo() const {
    return Mensual() ? ParametrosActual().AnoMensuales : ParametrosActual().AnoTrimestrales;
}

int TVentanaModelo::AnoLimite() const { return AnoLimiteModelo(); }

QString TVentanaModelo::AvisoEjercicioNoServido() const {
    return kEjercicioNoPermitido;
}

int TVentanaModelo::EmpresaPropuesta() const {
    // The company on screen stays (the key the bar emptied with the
    // exercise keeps it loaded); only a window that shows none takes the
    // active one.
    if (const int mostrada = Empresa->Logica().Ve(); mostrada != 0)
        return mostrada;
    if (empresa_.Codigo != 0)
        return empresa_.Codigo;
    const TAplicacion* a = ObtenerAplicacion();
    return a ? a->EmpresaActual : 0;
}

QStringList TVentanaModelo::ComprobacionEmpresa() const {
    if (QStringList no = RechazoModelo(); !no.isEmpty())
        return no;
    // A company without NIF, where the return lets the writer refuse it,
    // is only refused for being dropped.
    if (def_.EmpresaSinNIF && !empresa_.DeBaja)
        return {};
    return ComprobarEmpresaModelo(empresa_, def_.NumeroModelo);
}

void TVentanaModelo::CargarBancos() {
    // The list holds the company's agency account alone: the company read
    // again with the same account leaves it as it is.
    if (!FicheroBancos || ibanBancos_ == empresa_.IBANHacienda)
        return;
    CargarCuentasBancarias(*FicheroBancos, empresa_.IBANHacienda);
    ibanBancos_ = empresa_.IBANHacienda;
}

void TVentanaModelo::ItemsPeriodo() {
    const QStringList items = ItemsDePeriodo();
    if (Periodo->Logica().Items == items)
        return;
    Callado(Barra1->Logica(), [&] {
        const QVariant valor = Periodo->Logica().Ve();
        Periodo->SetItems(items);
        Periodo->SetValor(valor);
    });
}

TClaveModelo TVentanaModelo::ClaveMostrada() const {
    TClaveModelo k;
    k.Ejercicio = Ejercicio->Logica().Ve();
    k.Empresa = Empresa->Logica().Ve();
    k.Socio = def_.TieneSocio ? int(Socio->Logica().Ve()) : 0;
    k.Periodo = def_.Anual ? 0 : int(Periodo->Logica().Ve());
    k.ConPeriodo = !def_.Anual;
    k.TipoDeclaracion = def_.ConTipoDeclaracion ? int(TipoDeclaracion->Logica().Ve()) : kDeclaracionOrdinaria;
    k.ConTipo = def_.ConTipoDeclaracion;
    k.EmpresaAlFinal = def_.EmpresaAlFinal;
    return k;
}

void TVentanaModelo::EjercicioSalidaconCambio() {
    const TPausaVista pausa;
    if (mostrando_)
        return;
    const int ano = Ejercicio->Logica().Ve();
    const int limite = AnoLimiteClave();
    if (ano != 0 && ((limite != 0 && ano > limite) || ano < PrimerAnoClave())) {
        platform::dialogos().aviso(AvisoEjercicioNoServido(), QString());
        Callado(Barra1->Logica(), [&] { Ejercicio->SetValor(0); });
        RotularPaginas("EtiEjercicio", QString());
        VaciarPantalla();
        Ejercicio->Foco();
        return;
    }
    // Where the design changes within an exercise, the exercise goes with
    // the period it will be shown with (the one proposed when a company is
    // put in the key, else the one shown, the return's or the one proposed)
    // to the window of their design, unless the window of the exercise is
    // that one. An exercise typed here that this window serves waits for
    // its period.
    if (def_.PeriodoPaso && !def_.Anual && ano != 0 && (abriendo_ || OpcionDeEjercicio(ano) != 0)) {
        int p = Periodo->Logica().Ve();
        if (EmpresaPropuesta() != 0 && PeriodoTrasEmpresa())
            p = periodoRecibido_ != 0 ? periodoRecibido_ : PeriodoPropuesto(reloj_());
        else if (p == 0)
            p = datos_.Clave.Periodo != 0 ? datos_.Clave.Periodo : PeriodoPropuesto(reloj_());
        if (const int otra = OpcionDeClave(ano, p); otra != 0 && otra != OpcionDeEjercicio(ano)) {
            PasarClave(otra, ano, p);
            return;
        }
    }
    if (const int gemela = OpcionDeEjercicio(ano); gemela != 0) {
        if (def_.AnoPaso)
            def_.AnoPaso() = ano;
        PasarAGemela(gemela);
        return;
    }
    RotularPaginas("EtiEjercicio", ano ? QString::number(ano) : QString());
    EjercicioCambiado(ano);
    // A new exercise keeps the company on screen (the active one when the
    // window shows none).
    const int activa = EmpresaPropuesta();
    if (activa == 0) {
        // With the company as the last key, the keys before it stand while
        // it is typed (the bar emptied them with the exercise).
        if (def_.EmpresaAlFinal)
            Callado(Barra1->Logica(), [&] {
                const int periodo = datos_.Clave.Periodo != 0 ? datos_.Clave.Periodo : PeriodoPropuesto(reloj_());
                if (!def_.Anual && Periodo->Logica().Ve() == 0)
                    Periodo->SetValor(periodo);
                if (def_.ConTipoDeclaracion && TipoDeclaracion->Logica().Ve() == 0)
                    TipoDeclaracion->SetValor(kDeclaracionOrdinaria);
            });
        NombreEmpresa->clear();
        VaciarPantalla();
        Empresa->Foco();
        return;
    }
    Callado(Barra1->Logica(), [&] { Empresa->SetValor(activa); });
    EmpresaSalidaconCambio();
    // Where only the exit of the last key reads, the keys now shown are
    // read here: no company is shown without its return, and no save goes
    // over a stored return that was never read.
    if (!PeriodoTrasEmpresa() && ClaveMostrada().Completa())
        Barra1->Logica().SalidaCampoClave(Barra1->Logica().NumeroClaves(), this);
}

void TVentanaModelo::VaciarPantalla() {
    datos_ = TDatosModelo{};
    datos_.Clave = ClaveMostrada();
    // The company's identification goes with the return; a company key
    // that stays keeps its name and is read again with the next exercise,
    // one the bar emptied takes its company with it.
    if (Empresa->Logica().Ve() == 0) {
        empresa_ = TEmpresaModelo{};
        NombreEmpresa->clear();
    }
    RotularPaginas("EtiNif", QString());
    RotularPaginas("EtiNombre", QString());
    Barra1->Logica().HayModificacion = false;
    Mostrar();
    PantallaVaciada();
    EstadoBotones();
}

void TVentanaModelo::EmpresaSalidaconCambio(bool leer) {
    const TPausaVista pausa;
    if (mostrando_)
        return;
    try {
        empresa_ = CargarEmpresaModelo(Empresa->Logica().Ve());
    } catch (const TErrorDatos& e) {
        empresa_ = TEmpresaModelo{};
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
    }
    EmpresaCargada();
    CargarBancos();
    ItemsPeriodo();
    NombreEmpresa->setText(empresa_.Nombre);
    RotularPaginas("EtiNif", empresa_.NIF);
    RotularPaginas("EtiNombre", empresa_.Nombre);
    if (empresa_.Codigo == 0 || !PeriodoTrasEmpresa() || !leer)
        return;
    TLogicaBarra& b = Barra1->Logica();
    Callado(b, [&] {
        if (def_.TieneSocio)
            Socio->SetValor(kSocioEmpresa);
        Periodo->SetValor(periodoRecibido_ != 0 ? periodoRecibido_ : PeriodoPropuesto(reloj_()));
        TipoDeclaracion->SetValor(kDeclaracionOrdinaria);
    });
    periodoRecibido_ = 0;
    PeriodoSalidaconCambio();
}

void TVentanaModelo::AvisarModeloNuevo() {
    platform::dialogos().aviso(QString::fromUtf8("El modelo no está grabado"), "Pulse <OK> para introducir los datos");
}

void TVentanaModelo::PeriodoSalidaconCambio() {
    const TPausaVista pausa;
    if (mostrando_)
        return;
    PeriodoTecleado();
    const int p = Periodo->Logica().Ve();
    if (const int otra = OpcionDeClave(Ejercicio->Logica().Ve(), p); otra != 0) {
        PasarClave(otra, Ejercicio->Logica().Ve(), p);
        return;
    }
    PeriodoCambiado();
}

void TVentanaModelo::PeriodoCambiado() {
    RotularPaginas("EtiPeriodo", TextoPeriodo(Periodo->Logica().Ve()));
    Callado(Barra1->Logica(), [&] { TipoDeclaracion->SetValor(kDeclaracionOrdinaria); });
    TipoDeclaracionSalidaconCambio();
}

void TVentanaModelo::TipoDeclaracionSalidaconCambio() {
    const TPausaVista pausa;
    if (mostrando_)
        return;
    // A key changed empties the keys after it: with the company last, the
    // company loaded stays.
    if (def_.EmpresaAlFinal && Empresa->Logica().Ve() == 0 && empresa_.Codigo != 0)
        Callado(Barra1->Logica(), [&] { Empresa->SetValor(empresa_.Codigo); });
    // The bar has read the key just left when it was the last one: the
    // return is not read (nor announced) twice.
    TLogicaBarra& b = Barra1->Logica();
    const TClaveModelo k = ClaveMostrada();
    if (k.Completa() && (b.ClavesLeidas() != b.ValoresClave() || b.LecturaErronea))
        b.SalidaCampoClave(b.NumeroClaves(), this);
}

void TVentanaModelo::Leer() {
    // Whatever was being made over the return shown before goes with it,
    // before any question about the one read.
    anterior_ = TComplementariaAnterior{};
    if (PanelComplementaria && !PanelComplementaria->isHidden()) {
        PanelComplementaria->hide();
        ColocarPaneles();
    }
    const TClaveModelo k = ClaveMostrada();
    if (k.Empresa != empresa_.Codigo) {
        try {
            empresa_ = CargarEmpresaModelo(k.Empresa);
        } catch (const TErrorDatos&) {
            empresa_ = TEmpresaModelo{};
        }
        EmpresaCargada();
        CargarBancos();
        ItemsPeriodo();
        // A company typed as the last key is read here, not on its exit.
        if (def_.EmpresaAlFinal) {
            NombreEmpresa->setText(empresa_.Nombre);
            RotularPaginas("EtiNif", empresa_.NIF);
            RotularPaginas("EtiNombre", empresa_.Nombre);
        }
    }
    TLogicaBarra& b = Barra1->Logica();
    try {
        // The bar has just read the stored row of these keys: the return
        // comes from it (a bar reading elsewhere is read again here).
        const bool leida = !b.Insertar && b.Fichero == def_.Fichero && &b.Datos() == &AccesoDatos() &&
                           b.ValoresClave() == k.Valores();
        if (leida)
            LeerFilaModelo(AccesoDatos(), def_.Fichero, *def_.Casillas, k, datos_, def_.CampoFecha,
                           !def_.SinCuentaBancaria);
        if (b.Insertar ||
            (!leida && !LeerModelo(def_.Fichero, *def_.Casillas, k, datos_, def_.CampoFecha, !def_.SinCuentaBancaria))) {
            if (!noSacarMensaje_) {
                const QStringList no = ComprobacionEmpresa();
                if (!no.isEmpty()) {
                    platform::dialogos().aviso(no.value(0), no.value(1));
                    datos_ = TDatosModelo{};
                    datos_.Clave = k;
                    b.LecturaErronea = true;
                    b.RechazoLectura = no;
                    if (!RechazoModelo().isEmpty())
                        Callado(b, [&] { Empresa->SetValor(QVariant()); });
                    Mostrar();
                    Empresa->Foco();
                    return;
                }
                AvisarModeloNuevo();
            }
            datos_ = NuevoModelo(k);
        } else if (datos_.FechaEmision == 0) {
            datos_.FechaEmision = FechaEntera(reloj_());
        }
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
        datos_ = TDatosModelo{};
        datos_.Clave = k;
        b.LecturaErronea = true;
    }
    Mostrar();
    b.HayModificacion = false;
    EstadoBotones();
}

void TVentanaModelo::Mostrar() {
    const TPausaVista pausa;
    mostrando_ = true;
    Callado(Barra1->Logica(), [&] {
        for (const TCasillaModelo& c : *def_.Casillas)
            if (TEntrada* e = campos_.value(c.Campo))
                e->SetValor(datos_.Valores.value(c.Campo));
        FormaPago->SetValor(datos_.FormaPago);
        NRC->SetValor(datos_.NRC);
        IBAN->SetValor(datos_.IBAN);
        FechaEmision->SetValor(datos_.FechaEmision);
        const int codigo = FicheroBancos ? CodigoDeIBAN(*FicheroBancos, datos_.IBAN) : 0;
        Banco->Entrada->SetValor(codigo == 0 ? QVariant() : QVariant(codigo));
    });
    const bool efectivo = datos_.FormaPago == kPagoEfectivo;
    Banco->setVisible(!def_.SinPago && !efectivo && !def_.SinCuentaBancaria);
    NRC->setVisible(!def_.SinPago && datos_.FormaPago == kPagoAdeudo);
    static const char* const formas[] = {"Efectivo", "Adeudo en cuenta", "Domiciliación"};
    RotularPaginas("EtiFormaPago", datos_.FormaPago >= 1 && datos_.FormaPago <= 3
                                       ? QString::fromUtf8(formas[datos_.FormaPago - 1])
                                       : QString());
    // Without a bank list the charge goes to the company's agency account.
    const QString cuenta = !def_.SinCuentaBancaria ? datos_.IBAN
                           : datos_.FormaPago == kPagoAdeudo || datos_.FormaPago == kPagoDomiciliacion
                               ? empresa_.IBANHacienda
                               : QString();
    RotularPaginas("EtiCCC", efectivo || cuenta.isEmpty() ? QString() : CCCaIBAN(cuenta, true));
    const bool complementaria = datos_.Clave.TipoDeclaracion == kDeclaracionComplementaria;
    RotularPaginas("EtiComplementaria", complementaria ? "X" : QString());
    for (const QString& campo : CamposComplementaria())
        if (TEntrada* e = campos_.value(campo))
            e->setEnabled(complementaria);
    RotularModelo();
    mostrando_ = false;
}

void TVentanaModelo::Recoger() {
    datos_.Clave = ClaveMostrada();
    for (const TCasillaModelo& c : *def_.Casillas)
        if (TEntrada* e = campos_.value(c.Campo))
            datos_.Valores[c.Campo] = ValorRecogido(c.Valor, e->Logica());
    datos_.FormaPago = FormaPago->Logica().Ve();
    datos_.NRC = NRC->Text().trimmed();
    datos_.IBAN = IBAN->Text().trimmed();
    datos_.FechaEmision = FechaEmision->Logica().Vf();
}

void TVentanaModelo::CasillaSalidaconCambio(const QString& campo) {
    const TPausaVista pausa;
    if (mostrando_)
        return;
    Recoger();
    const TCasillaModelo* c = BuscarCampo(*def_.Casillas, campo);
    const QString aviso = c ? CalcularCampo(campo, datos_) : QString();
    if (campo == "NRC" && QuitarNRCSobrante(datos_.FormaPago, datos_.NRC))
        platform::dialogos().aviso(kAvisoNRCSobrante1, kAvisoNRCSobrante2);
    // A typed reference that is no NRC is refused: it is never stored.
    const bool nrcNoValido = campo == "NRC" && !datos_.NRC.isEmpty() && !NRCValido(datos_.NRC);
    if (nrcNoValido)
        datos_.NRC.clear();
    Mostrar();
    if (nrcNoValido) {
        platform::dialogos().aviso(kNRCNoValido, QString());
        NRC->Foco();
    }
    if (!aviso.isEmpty()) {
        platform::dialogos().aviso(aviso, QString());
        if (c)
            campos_.value(campo)->Foco();
    }
    Barra1->Logica().HayModificacion = true;
}

QString TVentanaModelo::CalcularCampo(const QString& campo, TDatosModelo& d) {
    const TCasillaModelo* c = BuscarCampo(*def_.Casillas, campo);
    return c && c->Numero != 0 ? CalcularCasilla(c->Numero, d) : QString();
}

void TVentanaModelo::FormaPagoSalidaconCambio() {
    const TPausaVista pausa;
    Recoger();
    if (datos_.FormaPago == kPagoEfectivo) {
        datos_.IBAN.clear();
    } else if (FicheroBancos && FicheroBancos->RecordCount() > 0 && CodigoDeIBAN(*FicheroBancos, datos_.IBAN) == 0) {
        const TCuentaBancaria c = CuentaDeLista(*FicheroBancos, 1);
        if (c.Valida)
            datos_.IBAN = c.IBAN;
    }
    if (QuitarNRCSobrante(datos_.FormaPago, datos_.NRC))
        platform::dialogos().aviso(kAvisoNRCSobrante1, kAvisoNRCSobrante2);
    Mostrar();
    Barra1->Logica().HayModificacion = true;
}

void TVentanaModelo::BancoSalidaconCambio() {
    const TPausaVista pausa;
    Recoger();
    const TCuentaBancaria c =
        FicheroBancos ? CuentaDeLista(*FicheroBancos, Banco->Entrada->Logica().Ve()) : TCuentaBancaria{};
    datos_.IBAN = c.Valida ? c.IBAN : QString();
    Mostrar();
    Barra1->Logica().HayModificacion = true;
}

void TVentanaModelo::EstadoBotones() {
    TLogicaBarra& b = Barra1->Logica();
    const TClaveModelo k = ClaveMostrada();
    // A window with a bar of its own keeps its buttons as they are.
    if (def_.Botones.isEmpty()) {
        b.DesactivarIcono(kFuncionRecalcular);
        k.Completa() && HayPeriodoAnterior(k.Periodo) ? b.ActivarIcono(kFuncionPeriodoAnterior)
                                                      : b.DesactivarIcono(kFuncionPeriodoAnterior);
        k.Completa() && HayPeriodoSiguiente(k.Periodo, UltimoPeriodo())
            ? b.ActivarIcono(kFuncionPeriodoSiguiente)
            : b.DesactivarIcono(kFuncionPeriodoSiguiente);
    }
    if (PanelComplementaria)
        PanelComplementaria->setVisible(!b.Insertar && !b.LecturaErronea && !anterior_.Leida && datos_.Clave.Completa() &&
                                        datos_.Clave.TipoDeclaracion == kDeclaracionComplementaria);
    EstadoBotonesModelo();
    PanelModelo->setVisible(!def_.SinPaneles && !def_.SinPredeclaracion && empresa_.Codigo != 0 &&
                            ConPanelModelo());
    ColocarPaneles();
    // Shown once at the end of a read or save.
    emit b.EstadoCambiado();
}

void TVentanaModelo::ChequearPanel(QWidget* panel, bool& noSeguir) {
    Recoger();
    const TPanelSalida p = panel == PanelModelo    ? TPanelSalida::Papel
                           : panel == PanelFichero ? TPanelSalida::Fichero
                                                   : TPanelSalida::Listado;
    const QString aviso = ComprobarSalidaModelo(datos_.Clave, datos_.FormaPago, p, AnoLimite());
    if (!aviso.isEmpty()) {
        platform::dialogos().aviso(aviso, QString());
        noSeguir = true;
    }
}

void TVentanaModelo::MoverPeriodo(int paso) {
    const TPausaVista pausa;
    const int p = Periodo->Logica().Ve();
    if (paso < 0 ? !HayPeriodoAnterior(p) : !HayPeriodoSiguiente(p, UltimoPeriodo()))
        return;
    // The boxes typed and not saved are not lost without asking.
    if (Barra1->Logica().HayModificacion &&
        !platform::dialogos().confirmar(
            QString::fromUtf8("El registro se ha modificado pero no se ha realizado la grabación"),
            "Confirme si desea cambiar de periodo", false))
        return;
    Callado(Barra1->Logica(), [&] { Periodo->SetValor(p + paso); });
    PeriodoSalidaconCambio();
}

bool TVentanaModelo::GrabarConSalida(TSalidaModelo salida) {
    const TPausaVista pausa;
    Recoger();
    const TPanelSalida panel = salida == TSalidaModelo::Papel ? TPanelSalida::Papel : TPanelSalida::Fichero;
    if (salida != TSalidaModelo::Ninguna) {
        const QString aviso = ComprobarSalidaModelo(datos_.Clave, datos_.FormaPago, panel, AnoLimite());
        if (!aviso.isEmpty()) {
            platform::dialogos().aviso(aviso, QString());
            return false;
        }
        if (salida == TSalidaModelo::Fichero) {
            const QString nrc = AvisoNRCModelo(datos_.FormaPago, datos_.NRC);
            if (!nrc.isEmpty())
                platform::dialogos().aviso(nrc, QString());
        }
    }
    salida_ = salida;
    noSacarMensaje_ = true;
    ultimoFichero_ = TResultadoFichero{};
    TLogicaBarra& b = Barra1->Logica();
    const bool grabado = b.Grabacion ? b.Grabacion() : false;
    salida_ = TSalidaModelo::Ninguna;
    noSacarMensaje_ = false;
    return grabado;
}

void TVentanaModelo::AntesdeGrabar(bool& noGrabar) {
    Recoger();
    const QStringList no = ComprobacionEmpresa();
    QString l1 = no.value(0), l2 = no.value(1);
    if (l1.isEmpty() && empresa_.Codigo == 0)
        l1 = QString::fromUtf8("La empresa no existe");
    if (l1.isEmpty() && datos_.Clave.Ejercicio > AnoLimite() && AnoLimite() != 0)
        l1 = QStringLiteral("El programa no permite generar modelos de ese ejercicio");
    if (l1.isEmpty())
        l1 = ComprobarImportes(*def_.Casillas, datos_.Valores);
    if (l1.isEmpty())
        l1 = ComprobarIBANModelo(datos_.IBAN);
    if (!l1.isEmpty()) {
        platform::dialogos().aviso(l1, l2);
        noGrabar = true;
        return;
    }
    TLogicaBarra& b = Barra1->Logica();
    // A declaration whose file or paper declaration was made is replaced
    // only when the user says so; a new complementary keeps it.
    if (def_.Complementarias && !b.Insertar && b.HayModificacion && !anterior_.Leida &&
        (datos_.FECLIS != 0 || datos_.FECFIC != 0)) {
        const QStringList p = PreguntaSustituirPresentada(datos_.Clave.TipoDeclaracion);
        if (!platform::dialogos().confirmar(p.value(0), p.value(1), false)) {
            noGrabar = true;
            return;
        }
    }
    modificado_ = b.HayModificacion || b.Insertar;
    tipoDecTemporal_ = datos_.Clave.TipoDeclaracion;
    claveTemporal_ = datos_.Clave;
}

void TVentanaModelo::OtrosProcesos() {
    // Inside the save's transaction: a changed return loses its stamps
    // unless an output was asked for, which stamps once it has run.
    ultimoFichero_ = TResultadoFichero{};
    // A new complementary keeps the one it replaces.
    if (anterior_.Leida)
        ComplementariaConservada(datos_.Clave,
                                 GuardarComplementariaAnterior(*def_.Complementarias, datos_.Clave, anterior_));
    if (salida_ == TSalidaModelo::Ninguna)
        SellarSalida(datos_.Clave, salida_, false, modificado_);
}

void TVentanaModelo::RecuperarTrasBorrar() {
    recuperada_ = RecuperarComplementariaAnterior(*def_.Complementarias, datos_.Clave);
    if (recuperada_ != 0)
        ComplementariaRecuperada(datos_.Clave, recuperada_);
}

void TVentanaModelo::NuevaComplementaria() {
    if (!PanelComplementaria || !PanelComplementaria->isVisible())
        return;
    Recoger();
    const TClaveModelo k = datos_.Clave;
    TComplementariaAnterior anterior;
    double pagado = 0;
    try {
        anterior = LeerComplementaria(*def_.Complementarias, k);
        if (anterior.Leida)
            ComplementariaLeida(k);
        pagado = PagadoPeriodo(*def_.Complementarias, k);
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
        return;
    }
    if (!anterior.Leida)
        return;
    anterior_ = std::move(anterior);
    // It starts from the figures of the one it replaces, deducts what the
    // period paid and completes a declaration whose receipt is to be typed.
    const QString campo = CampoDeducido(datos_);
    datos_.Valores[campo] = pagado;
    datos_.Valores["JUS"] = QString();
    CalcularCampo(campo, datos_);
    Mostrar();
    Barra1->Logica().HayModificacion = true;
    PanelComplementaria->hide();
    ColocarPaneles();
    if (TEntrada* j = campos_.value("JUS"); j && j->isVisible())
        j->Foco();
}

void TVentanaModelo::SalidaTrasGrabar() {
    // The return is stored and its transaction ended: the output asked for,
    // whose error list and questions wait for the user, then its stamp.
    if (salida_ == TSalidaModelo::Ninguna)
        return;
    const TResultadoFichero r =
        GenerarFicheroVentana(FicheroModelo(datos_), salida_ == TSalidaModelo::Papel);
    ultimoFichero_ = r;
    SellarSalida(datos_.Clave, salida_, r.Generado, modificado_);
}

void TVentanaModelo::SellarSalida(const TClaveModelo& clave, TSalidaModelo salida, bool hecho, bool hayModificacion) {
    SellarModelo(def_.Fichero, clave, salida, hecho, hayModificacion, reloj_());
}

void TVentanaModelo::DespuesdeGrabar() {
    if (!noSacarMensaje_ && !def_.AvisoGrabado.isEmpty())
        platform::dialogos().aviso(def_.AvisoGrabado, QString());
    const bool callado = noSacarMensaje_;
    noSacarMensaje_ = true;
    DespuesdeGrabarModelo();
    noSacarMensaje_ = callado;
    if (!ultimoFichero_.DireccionWeb.isEmpty()) {
        if (AbrirDocumento)
            AbrirDocumento(ultimoFichero_.DireccionWeb);
        else
            QDesktopServices::openUrl(QUrl(ultimoFichero_.DireccionWeb));
    }
    if (!ultimoFichero_.FicheroPDF.isEmpty() && AbrirDocumento) {
        AbrirDocumento(ultimoFichero_.FicheroPDF);
    } else if (!ultimoFichero_.FicheroPDF.isEmpty()) {
        // A paper run that the agency's module printed: its PDF, to print
        // or mail from the display.
        TDatosVisorPDF v;
        InicializarDatosVisorPDF(v);
        v.FicheroPDF = ultimoFichero_.FicheroPDF;
        v.Mail = v.Acrobat = v.VisorExterno = true;
        v.DirMail = empresa_.EMail;
        v.TitVentana = "Modelo " + QString::number(def_.NumeroModelo);
        // The mail prompt of the display proposes the return as its subject.
        v.Asunto = v.TitVentana;
        VisualizarPDF(v);
    }
    if (ultimoFichero_.EntrarEnConfiguracion) {
        ParametrosActual().PasoParametros = def_.PasoParametros;
        AbrirOpcionTrasGrabar(this, AbrirOpcion, kFichaParametros);
    }
}

void TVentanaModelo::DespuesdeGrabarModelo() {
    // The bar has read the stored return again.
    if (Barra1->Logica().ConservarTrasGrabar)
        return;
    // The bar empties its last key after a save; the return stays shown.
    Callado(Barra1->Logica(), [&] {
        if (def_.EmpresaAlFinal || (def_.Anual && !def_.ConTipoDeclaracion))
            Empresa->SetValor(claveTemporal_.Empresa);
        else if (def_.ConTipoDeclaracion)
            TipoDeclaracion->SetValor(tipoDecTemporal_);
        else
            Periodo->SetValor(claveTemporal_.Periodo);
        if (def_.ConTipoDeclaracion)
            TipoDeclaracion->SetValor(tipoDecTemporal_);
    });
    Barra1->Logica().SalidaCampoClave(Barra1->Logica().NumeroClaves(), this);
}

bool TVentanaModelo::Borrador() {
    Recoger();
    if (!datos_.Clave.Completa()) {
        platform::dialogos().aviso("Faltan datos para generar listado", QString());
        return false;
    }
    if (!GrabarConSalida(TSalidaModelo::Ninguna))
        return false;
    try {
        return ImprimirModelo(claveTemporal_);
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
    }
    return false;
}

QList<TFilaResumen> TVentanaModelo::FilasResumen(const QStringList& otros) const {
    const auto periodo = [this](int p) { return NombrePeriodoResumen(p); };
    if (def_.Complementarias)
        return FilasResumenConAnteriores(*def_.Complementarias, datos_.Clave, empresa_.Nombre, def_.CampoResumen,
                                         periodo, otros);
    return FilasResumenModelo(def_.Fichero, datos_.Clave, empresa_.Nombre, def_.CampoResumen, periodo, otros);
}

bool TVentanaModelo::Resumen(int tipo, const QString& rutaPdf) {
    Recoger();
    if (empresa_.Codigo == 0 || datos_.Clave.Ejercicio == 0) {
        platform::dialogos().aviso("Faltan datos para generar listado", QString());
        return false;
    }
    QString error;
    // The description names the declaration ("Complementaria 2" where a
    // period has more than one).
    QString campos = "I_LIN*,S6_EMP,I_TIPDEC,S50_NOMEMP,S20_PER,S20_NOMTIP";
    QStringList otros;
    for (const TDefinicionModelo::TColumnaResumen& c : def_.ColumnasResumen) {
        campos += (c.Entero ? ",I_" : ",R_") + c.Campo;
        otros << c.Campo;
    }
    campos += ",R_IMPING,I_FECLIS,I_FECFIC";
    std::unique_ptr<platform::TClientDataSet> t(
        CrearFicheroMemoria("Listado1_" + QString::number(def_.NumeroModelo), campos, &error));
    if (!t || !t->Open()) {
        platform::dialogos().aviso(kLecturaFallida, error);
        return false;
    }
    try {
        for (const TFilaResumen& f : FilasResumen(otros)) {
            t->Append();
            t->FieldByName("LIN").SetValue(f.LIN);
            t->FieldByName("EMP").SetValue(f.EMP);
            t->FieldByName("TIPDEC").SetValue(f.TIPDEC);
            t->FieldByName("NOMEMP").SetValue(f.NOMEMP);
            t->FieldByName("PER").SetValue(f.PER);
            t->FieldByName("NOMTIP").SetValue(f.NOMTIP);
            for (const QString& c : otros)
                t->FieldByName(c).SetValue(f.Otros.value(c));
            t->FieldByName("IMPING").SetValue(f.IMPING);
            t->FieldByName("FECLIS").SetValue(f.FECLIS);
            t->FieldByName("FECFIC").SetValue(f.FECFIC);
            t->Post();
        }
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
        return false;
    }
    TInforme informe;
    informe.Titulo = TituloResumenModelo(def_.NumeroModelo, datos_.Clave.Ejercicio);
    informe.Cabecera = {"{1}1{3}1{4}EMP{5}Empresa{7}1{9}1",
                        "{1}1{3}0{4}NOMEMP{5}Nombre Empresa{7}100{9}1",
                        QString::fromUtf8("{1}1{4}TIPDEC{5}Tipo declaración{7}2000{9}2{21}1"),
                        "{1}1{4}PER{5}Periodo{7}1{9}1",
                        // On every line, under its title, so that the
                        // declarations of one period are told apart.
                        QString::fromUtf8("{1}1{4}NOMTIP{5}Descripción{7}190{9}1")};
    // The return's own columns from 330 on, 120 apart, then the amount.
    int columna = def_.ColumnasResumen.isEmpty() ? 540 : 330;
    for (const TDefinicionModelo::TColumnaResumen& c : def_.ColumnasResumen) {
        informe.Cabecera << QStringLiteral("{1}1{4}%1{5}%2{7}%3{9}%4")
                                .arg(c.Campo, c.Titulo)
                                .arg(columna)
                                .arg(c.Entero ? 2 : 14);
        columna += 120;
    }
    informe.Cabecera << QStringLiteral("{1}1{4}IMPING{5}%1{7}%2{9}14{23}*{25}*")
                            .arg(def_.TituloResumen)
                            .arg(std::max(columna, 540))
                     << QStringLiteral("{1}1{4}FECLIS{5}Listado{7}%1{9}4").arg(std::max(columna, 540) + 160)
                     << QStringLiteral("{1}1{4}FECFIC{5}Fichero{7}%1{9}4").arg(std::max(columna, 540) + 260);
    informe.TextoOpcion = [](int, int tipoDec) { return NombreTipoDeclaracion(tipoDec); };
    informe.Inicializar();
    // The company heads each group: its title stands over the columns'.
    informe.DobleCabecera = true;
    informe.TextoDobleCabecera = QStringLiteral("Empresa");
    informe.FicheroDataSet = t.get();
    informe.RutaPDF = rutaPdf;
    informe.EMail = empresa_.EMail;
    return informe.Listar(tipo, "EMP,TIPDEC,LIN");
}

void TVentanaModelo::Funcion(int funcion) {
    switch (funcion) {
    case kFuncionPeriodoAnterior:
        MoverPeriodo(-1);
        break;
    case kFuncionPeriodoSiguiente:
        MoverPeriodo(+1);
        break;
    case kFuncionBorrador:
        Borrador();
        break;
    case kFuncionFichero:
        GrabarConSalida(TSalidaModelo::Fichero);
        break;
    case kFuncionResumen:
        Resumen();
        break;
    default:
        break;
    }
}
