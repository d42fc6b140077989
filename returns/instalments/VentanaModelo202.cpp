#include "returns/instalments/VentanaModelo202.h"

#include "app/ParametrosActual.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"

namespace {

// The bar of the 202 windows from 2015: save, delete and clear; the file
// and the draft are on the option panels.
QStringList BotonesModelo202() {
    QStringList b{"1*", "2*", "0*", "3*"};
    while (b.size() < 20)
        b << QString();
    b << QStringList{"BAR15*Grabar modelo", "BAR2*Borrar modelo", "BAR3*Inicializar pantalla"};
    while (b.size() < 36)
        b << "*";
    return b;
}

TDefinicionModelo Definicion202(int opcion, int fichero, const TTablaCasillas& casillas, const QString& proyecto) {
    TDefinicionModelo d;
    d.NumeroModelo = kNumeroModelo202;
    d.Fichero = fichero;
    d.Opcion = opcion;
    d.AnoPaso = []() -> int& { return ParametrosActual().AnoPaso202; };
    d.PeriodoPaso = []() -> int& { return ParametrosActual().PeriodoPaso202; };
    d.ProyectoMaqueta = proyecto;
    d.InformeMaqueta = "Modelo202";
    d.Casillas = &casillas;
    d.PasoParametros = 8;
    d.EmpresaAlFinal = true;
    // The form from 2012 runs over two pages, shown one under the other.
    if (proyecto == QLatin1String("MODELO202_15")) {
        d.Tableros = {{QStringLiteral("Pagina2")}};
        d.PaginasCasillas = {QStringLiteral("Pagina2")};
    }
    return d;
}

TDefinicionModelo Definicion202_2015() {
    TDefinicionModelo d = Definicion202(kOpcion202Desde2015, kFicheroModelo202, CasillasModelo202_15(), "MODELO202_15");
    d.PrimerAno = 2015;
    d.OpcionGemela = kOpcion202Desde2013;
    d.Botones = BotonesModelo202();
    d.SinPredeclaracion = true;
    // The amount to pay: box 3, or box 34 when box 3 is 0.
    d.CampoResumen = "DUV";
    // Every declaration of a period is kept; a new complementary deducts
    // what the earlier ones paid (box 2 or box 31, as its instalment is
    // computed).
    d.Complementarias = ComplementariasDeFichero(kFicheroModelo202);
    return d;
}

} // namespace

// --- Shared by the windows on table 31 --------------------------------------------

template <class Marco> TDatosModelo TVentana202<Marco>::NuevoModelo(const TClaveModelo& clave) {
    return NuevoModelo202(clave, this->empresa_, this->PrimeraCuentaBancaria(), this->reloj_(), diseno_);
}

template <class Marco>
void TVentana202<Marco>::SellarSalida(const TClaveModelo& clave, TSalidaModelo salida, bool hecho,
                                      bool hayModificacion) {
    Marco::SellarSalida(clave, salida, hecho, hayModificacion);
    AccesoDatos().ModificarRegistroValores(kFicheroModelo202, clave.Valores(), {"FECGRA"},
                                           {FechaEntera(this->reloj_())});
}

template <class Marco> void TVentana202<Marco>::PrepararDiseno(TDiseno202 diseno) {
    diseno_ = diseno;
    this->Periodo->SetItems(ItemsPeriodo202());
    this->Periodo->adjustSize();
    // The return is paid by a charge to the account or by direct debit: the
    // list offers no cash payment, and each form keeps its stored value.
    this->FormaPago->SetItems({"Adeudo en cuenta", QString::fromUtf8("Domiciliación")},
                              {kPagoAdeudo, kPagoDomiciliacion});
    this->FormaPago->Logica().EntradaenCombo();
    for (const QString& campo : CamposMarcas202() + QStringList{"NEG"})
        if (TEntrada* e = this->CampoModelo(campo))
            e->SetTipoEntrada(TTipoEntrada::TeCheck);
    static const QStringList exclusivas{"DATAD6", "DATAD7", "DATAD8"};
    for (const QString& campo : exclusivas)
        this->CampoModelo(campo)->Logica().OnChange = [this, campo](QObject*) {
            if (this->CampoModelo(campo)->Text().trimmed() != "*")
                return;
            for (const QString& otro : exclusivas)
                if (otro != campo)
                    this->CampoModelo(otro)->SetValor(QString());
        };
    if (TEntrada* g = TipoGravamen()) {
        g->SetTipoEntrada(TTipoEntrada::TeOpciones);
        g->SetItems(TextosGravamen202(diseno));
    }
    // The boxes and marks the older pages do not have.
    QStringList fuera;
    if (diseno < TDiseno202::Desde2015) {
        for (int n = 43; n <= 52; ++n)
            fuera << QStringLiteral("CAS%1").arg(n);
        fuera << "MAR1" << "MAR2" << "MAR3";
    }
    if (diseno == TDiseno202::Desde2012)
        fuera << "CAS36" << "CAS37" << "CAS38" << "CAS39" << "CAS40" << "CAS42" << "DATAD0" << "JUS";
    for (const QString& campo : fuera)
        if (TEntrada* e = this->CampoModelo(campo))
            e->hide();
    this->Pagina->Rotular("EtiDiseno", QString::fromUtf8(diseno >= TDiseno202::Desde2015 ? "Diseño desde 2015"
                                                         : diseno == TDiseno202::Desde2013 ? "Diseño 2013 y 2014"
                                                                                           : "Diseño 2012 y 2013"));
}

// --- From 2015 ----------------------------------------------------------------------

TFModelo202_2015::TFModelo202_2015(QWidget* parent, TReloj reloj)
    : TVentana202<TVentanaModelo>(Definicion202_2015(), parent, std::move(reloj)) {
    PrepararDiseno(TDiseno202::Desde2016);
    // The form has no return without its payment form.
    FormaPago->Logica().Obligatorio = true;
}

int TFModelo202_2015::PeriodoPropuesto(const QDate& hoy) const {
    // The bar empties the keys after the exercise left: the period of the
    // return shown is the one the user had.
    int mostrado = int(Periodo->Logica().Ve());
    if (mostrado == 0)
        mostrado = datos_.Clave.Periodo;
    return mostrado != 0 ? mostrado : TVentana202<TVentanaModelo>::PeriodoPropuesto(hoy);
}

bool TFModelo202_2015::ImprimirModelo(const TClaveModelo& clave) {
    return ImprimirBorradorGuardado202_15(clave, empresa_);
}

void TFModelo202_2015::EjercicioCambiado(int ejercicio) {
    const TDiseno202 anterior = diseno_;
    diseno_ = Diseno202(ejercicio, 1);
    // Boxes 9, 33 and 43 and the last mark belong to the 2015 page only;
    // their values are kept.
    const bool d2015 = diseno_ == TDiseno202::Desde2015;
    for (int n : {9, 33, 43})
        Casilla(n)->setVisible(d2015);
    CampoModelo("DATAD9")->setVisible(d2015);
    // Their frames, numbers and captions go with them.
    MostrarGrupoPaginas(QStringLiteral("Diseno2015"), d2015);
    // The rate list of the design: a rate chosen keeps its value where the
    // new list has it (at its own place there), else none is chosen; what
    // is filed is always the rate shown.
    if (TEntrada* g = TipoGravamen()) {
        const QString elegido = TipoGravamen202(anterior, g->Valor().toInt()).Mostrado;
        const QStringList textos = TextosGravamen202(diseno_);
        g->SetItems(textos);
        g->Logica().EntradaenCombo();
        g->SetValor(elegido.isEmpty() ? 0 : int(textos.indexOf(elegido)) + 1);
    }
}

// --- 2012 to 2014 -----------------------------------------------------------------------

namespace {

TDefinicionAntigua Antigua202(int opcion) {
    TDefinicionAntigua a;
    a.FuncionBorrador = true;
    // The last period of each design: the third of 2014, the second of 2013.
    const bool desde2013 = opcion == kOpcion202Desde2013;
    a.UltimoAno = desde2013 ? 2014 : 2013;
    a.UltimoPeriodo = desde2013 ? 3 : 2;
    return a;
}

} // namespace

TFModelo202Antiguo::TFModelo202Antiguo(int opcion, QWidget* parent, TReloj reloj)
    : TVentana202<TVentanaModeloAntiguo>(
          Definicion202(opcion, kFicheroModelo202, CasillasModelo202_15(), "MODELO202_15"),
          Antigua202(opcion), parent, std::move(reloj)) {
    PrepararDiseno(opcion == kOpcion202Desde2013 ? TDiseno202::Desde2013 : TDiseno202::Desde2012);
}

QStringList TFModelo202Antiguo::CamposComplementaria() const {
    // The design of 2012 keeps boxes 2 and 31 open for every type.
    if (diseno_ == TDiseno202::Desde2012)
        return {};
    return {"CAS2", "CAS31", "JUS"};
}

int TFModelo202Antiguo::OpcionDeEjercicio(int ejercicio) const {
    return diseno_ == TDiseno202::Desde2013 && ejercicio >= 2015 ? kOpcion202Desde2015 : 0;
}

int TFModelo202Antiguo::AnoLimiteModelo() const {
    return diseno_ == TDiseno202::Desde2012 ? ParametrosActual().AnoAnuales : ParametrosActual().AnoTrimestrales;
}

bool TFModelo202Antiguo::ImprimirModelo(const TClaveModelo& clave) {
    TSalidaBorrador s;
    if (!ElegirSalida(AsuntoBorrador202(clave), s))
        return false;
    return ImprimirBorradorGuardado202(clave, empresa_, diseno_, s);
}

// --- 2010 to the first period of 2012 -------------------------------------------------

namespace {

// The windows on table 30: no declaration type, the period typed, the
// stamps in the control of returns under `numModelo`.
TDefinicionModelo DefinicionTabla30(const TDisenoTabla30& diseno) {
    TDefinicionModelo d = Definicion202(diseno.Opcion, kFicheroModelo202Antiguo, *diseno.Casillas, "MODELO202_10");
    // The design without a draft (up to 2009) has a page of its own: its
    // boxes hold other amounts under the same numbers.
    if (!diseno.Imprimir)
        d.InformeMaqueta = "Modelo202_09";
    d.ConTipoDeclaracion = false;
    return d;
}

TDefinicionAntigua AntiguaTabla30(const TDisenoTabla30& diseno) {
    const bool borrador = diseno.Imprimir != nullptr;
    TDefinicionAntigua a;
    a.FuncionPapel = diseno.FicheroPapel != nullptr;
    // Up to 2009, or up to the first period of 2012.
    a.UltimoAno = diseno.AnoLimite != 0 ? diseno.AnoLimite : 2012;
    a.UltimoPeriodo = diseno.AnoLimite != 0 ? 3 : 1;
    a.TextoPapel = QString::fromUtf8("Listado*Impresión");
    // The window without a draft (up to 2009) also removes the control row
    // of a deleted return; the one of 2010 keeps it.
    a.BorraControl = !borrador;
    a.FuncionBorrador = borrador;
    a.SelloEnControl = true;
    a.NumModelo = diseno.NumModelo;
    a.PeriodoTecleado = true;
    return a;
}

} // namespace

TFModelo202Tabla30::TFModelo202Tabla30(const TDisenoTabla30& diseno, QWidget* parent, TReloj reloj)
    : TPeriodos202<TVentanaModeloAntiguo>(DefinicionTabla30(diseno), AntiguaTabla30(diseno), parent,
                                          std::move(reloj)),
      diseno30_(diseno) {
    for (const QString& campo : {"NEG", "COMPLE", "GEMP"})
        if (TEntrada* e = CampoModelo(campo))
            e->SetTipoEntrada(TTipoEntrada::TeCheck);
    Pagina->Rotular("EtiDiseno", diseno.Rotulo);
}

TDatosModelo TFModelo202Tabla30::NuevoModelo(const TClaveModelo& clave) {
    return NuevoModelo202_10(clave, empresa_, PrimeraCuentaBancaria(), reloj_(), *diseno30_.Casillas);
}

TFicheroModelo TFModelo202Tabla30::FicheroModelo(const TDatosModelo& d) {
    TFicheroModelo f = SalidaEnCurso() == TSalidaModelo::Papel && diseno30_.FicheroPapel
                           ? diseno30_.FicheroPapel(d, empresa_)
                           : diseno30_.Fichero(d, empresa_);
    // These windows show the writer's errors at once in the long-text
    // window and end the run there.
    f.ErroresEnTexto = true;
    return f;
}

bool TFModelo202Tabla30::ImprimirModelo(const TClaveModelo& clave) {
    TSalidaBorrador s;
    if (!diseno30_.Imprimir || !ElegirSalida(AsuntoBorrador202(clave), s))
        return false;
    return diseno30_.Imprimir(clave, empresa_, s);
}

int TFModelo202Tabla30::AnoLimiteModelo() const {
    return diseno30_.AnoLimite != 0 ? diseno30_.AnoLimite : ParametrosActual().AnoTrimestrales;
}

int TFModelo202Tabla30::AnoLimiteClave() const {
    return ParametrosActual().AnoTrimestrales;
}

void TFModelo202Tabla30::EjercicioCambiado(int ejercicio) {
    const QString no = ComprobarEjercicio202(ejercicio);
    if (no.isEmpty())
        return;
    platform::dialogos().aviso(no, QString());
    Ejercicio->SetValor(0);
    Pagina->Rotular("EtiEjercicio", QString());
    Ejercicio->Foco();
}

void TFModelo202Tabla30::RotularModelo() {
    const int fecha = datos_.FechaEmision;
    Pagina->Rotular(diseno30_.ComponenteFecha, fecha == 0 ? QString()
                                               : diseno30_.FechaConPoblacion
                                                   ? LineaLugarFecha(empresa_.Poblacion, fecha)
                                                   : LineaFecha(fecha));
}

namespace {

TDisenoTabla30 Diseno71() {
    TDisenoTabla30 d;
    d.Opcion = kOpcion202Desde2010;
    d.Casillas = &CasillasModelo202_10();
    d.NumModelo = 11;
    d.Calcular = CasillaModelo202_10Cambiada;
    d.Fichero = FicheroModelo202_10;
    d.Imprimir = ImprimirBorradorGuardado202_10;
    d.PeriodoConFechas = true;
    d.Rotulo = QString::fromUtf8("Diseño 2010 a 2012");
    d.ComponenteFecha = "EtiFecha";
    return d;
}

TDisenoTabla30 Diseno13() {
    TDisenoTabla30 d;
    d.Opcion = kOpcion202Hasta2009;
    d.Casillas = &CasillasModelo202_09();
    d.NumModelo = 7;
    d.Calcular = CasillaModelo202_09Cambiada;
    d.Fichero = FicheroModelo202_09;
    d.FicheroPapel = FicheroPapelModelo202_09;
    d.AnoLimite = 2009;
    d.Rotulo = QString::fromUtf8("Diseño hasta 2009");
    d.ComponenteFecha = "EtiFechaPie";
    d.FechaConPoblacion = true;
    return d;
}

} // namespace

TF71::TF71(QWidget* parent, TReloj reloj) : TFModelo202Tabla30(Diseno71(), parent, std::move(reloj)) {}

TF13::TF13(QWidget* parent, TReloj reloj) : TFModelo202Tabla30(Diseno13(), parent, std::move(reloj)) {}

QWidget* CrearFModelo202_2015(QWidget* propietario) { return new TFModelo202_2015(propietario); }
QWidget* CrearFModelo202_2014(QWidget* propietario) { return new TFModelo202_2014(propietario); }
QWidget* CrearFModelo202(QWidget* propietario) { return new TFModelo202(propietario); }
QWidget* CrearF71(QWidget* propietario) { return new TF71(propietario); }
QWidget* CrearF13(QWidget* propietario) { return new TF13(propietario); }

template class TVentana202<TVentanaModelo>;
template class TVentana202<TVentanaModeloAntiguo>;
