/*
 * Builds four control lists of tax returns and runs the windows that ask for them. A bar button
 * reaches Barra1Funcion, which calls the window's Preparar; that hands the field values to one of
 * the PrepararControl functions. Each of these loads rows, copies them into an in-memory table,
 * sets up the design through Disenar and points the report at the table. The report holds only a
 * plain pointer, so the returned table must outlive the listing. An incomplete choice comes back
 * as null and ends in a notice.
 */
#include "reports/ControlModelos.h"

#include "reports/Informe.h"

#include "app/TablasMemoria.h"
#include "bar/BarraQt.h"
#include "bar/FormasDatosQt.h"
#include "reports/BarraSalidas.h"
#include "companies/ControlDeclaraciones.h"
#include "controls/EntradaQt.h"
#include "data/ErrorDatos.h"
#include "platform/ClientDataSet.h"
#include "platform/Dialogos.h"

#include <QCloseEvent>
#include <QDate>

namespace {

// Gives back a table that is already open. The code after each check counts on RechazarDatos not
// returning, since a null table would be used next.
std::unique_ptr<platform::TClientDataSet> Tabla(const QString& nombre, const QString& campos) {
    QString error;
    auto t = CrearFicheroMemoria(nombre, campos, &error);
    if (!t)
        RechazarDatos("No se puede crear la tabla " + nombre + ": " + error);
    if (!t->Open())
        RechazarDatos("No se puede abrir la tabla " + nombre);
    return t;
}

// Field names go without the type prefix of the definition: I_COD is written as COD, S40_NOM as
// NOM.
void Poner(platform::TClientDataSet& t, const QString& campo, const QVariant& v) {
    t.FieldByName(campo).SetValue(v);
}

// The design every control list shares: file 1, "Empresas", portrait A4.
void Disenar(TInforme& i, int letra, const QString& titulo, QStringList cabecera) {
    // Titulo is "Empresas" while Inicializar runs and takes the list's own title only afterwards,
    // so the two assignments are not interchangeable. The double heading is cleared here, so a
    // list that wants one must set it after calling Disenar.
    i.Fichero = 1;
    i.Titulo = QStringLiteral("Empresas");
    i.Horizontal = false;
    i.TipoLetra = QStringLiteral("Arial");
    i.TamanoLetra = letra;
    i.SetTipoInforme(tiQReport);
    i.SetTamanoPapel(tpA4);
    i.DobleCabecera = false;
    i.TextoDobleCabecera.clear();
    i.Cabecera = std::move(cabecera);
    i.Inicializar();
    i.Titulo = titulo;
}

// The walk over the companies in the progress window "Leyendo empresas".
class TLecturaEmpresas {
public:
    // Opening in the constructor and closing in the destructor ties the window to a scope, so it
    // also closes when loading throws.
    TLecturaEmpresas() { platform::dialogos().abrirMensajeProceso(QStringLiteral("Leyendo empresas"), false); }
    ~TLecturaEmpresas() { platform::dialogos().cerrarMensajeProceso(); }
    // The callback captures nothing and its answer is always false; it only shows the text it
    // receives.
    std::function<bool(const QString&)> avance() const {
        return [](const QString& t) {
            platform::dialogos().actualizarMensajeProceso(t);
            return false;
        };
    }
};

// The order matters: an option value is the position in these arrays counted from 1, so quarterly
// choice 6 is element 5, return 202. The cells of a row are matched to the headings by the same
// order.
const int kTrimestrales[kModelosTrimestrales] = {111, 115, 123, 130, 131, 202, 216, 303, 308, 309};
const int kAnuales[kModelosAnuales] = {180, 184, 190, 193, 347, 390};

QString TituloModelos(int modelo, int ejercicio) {
    return "Modelos " + QString::number(modelo) + " ejercicio " + QString::number(ejercicio);
}

// The two columns "Código" and "Empresa" and one text column per return.
QStringList CabeceraCeldas(const int* modelos, int n) {
    QStringList c{QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"), QStringLiteral("{1}1{4}NOM{5}Empresa{7}50{9}1")};
    // Field number, return number and column position all come from k: for k = 2 in the quarterly
    // list the column is MOD3, headed 123, with 370 + 140 = 510 after {7}.
    for (int k = 0; k < n; ++k)
        c << QStringLiteral("{1}1{4}MOD%1{5}   %2{7}%3{9}1").arg(k + 1).arg(modelos[k]).arg(370 + 70 * k);
    return c;
}

// Makes one text field per return, MOD1 to MODn, the names that CabeceraCeldas uses in its
// columns; both must be given the same n.
std::unique_ptr<platform::TClientDataSet> TablaCeldas(const QList<TFilaControlCeldas>& filas, int n) {
    QString campos = QStringLiteral("I_COD*,S40_NOM");
    for (int k = 1; k <= n; ++k)
        campos += QStringLiteral(",S10_MOD%1").arg(k);
    auto t = Tabla(QStringLiteral("Informe02"), campos);
    for (const TFilaControlCeldas& f : filas) {
        t->Append();
        Poner(*t, "COD", f.COD);
        Poner(*t, "NOM", f.NOM);
        // A row with fewer cells than n leaves its last fields unset, and cells beyond n are
        // dropped.
        for (int k = 0; k < n && k < f.MOD.size(); ++k)
            Poner(*t, QStringLiteral("MOD%1").arg(k + 1), f.MOD[k]);
        t->Post();
    }
    return t;
}

} // namespace

std::unique_ptr<platform::TClientDataSet> PrepararControlTrimestral(TInforme& informe, int ejercicio,
                                                                    int modelo) {
    // The range is checked before modelo - 1 is used as an index below. An empty field reads as 0
    // and so also ends here.
    if (ejercicio == 0 || modelo < 1 || modelo > kModelosTrimestrales)
        return nullptr;
    QList<TFilaControlTrimestral> filas;
    {
        // The inner block closes the progress window as soon as the rows are loaded, before the
        // table is built.
        TLecturaEmpresas lectura;
        filas = CargarControlTrimestral(modelo, ejercicio, lectura.avance());
    }
    auto t = Tabla(QStringLiteral("Listado11"),
                   "I_COD*,S40_NOM,R_IMP1,I_FEC1,R_IMP2,I_FEC2,R_IMP3,I_FEC3,R_IMP4,I_FEC4");
    for (const TFilaControlTrimestral& f : filas) {
        t->Append();
        Poner(*t, "COD", f.COD);
        Poner(*t, "NOM", f.NOM);
        for (int q = 0; q < 4; ++q) {
            Poner(*t, QStringLiteral("IMP%1").arg(q + 1), f.IMP[q]);
            Poner(*t, QStringLiteral("FEC%1").arg(q + 1), f.FEC[q]);
        }
        t->Post();
    }
    QStringList cabecera{QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"),
                         QStringLiteral("{1}1{4}NOM{5}Empresa{7}60{9}1")};
    // Columns are added in pairs, 170 apart: amounts at 360, 530, 700 and 870, file dates at 480,
    // 650, 820 and 990. The pairs take indices 2 to 9 of the heading list, which the PonerMarca
    // calls below depend on.
    for (int q = 0; q < 4; ++q)
        cabecera << QStringLiteral("{1}1{4}IMP%1{5}Importe{7}%2{8}99{9}14").arg(q + 1).arg(360 + 170 * q)
                 << QStringLiteral("{1}1{4}FEC%1{5}  Fichero{7}%2{9}4").arg(q + 1).arg(480 + 170 * q);
    Disenar(informe, 7, TituloModelos(kTrimestrales[modelo - 1], ejercicio), cabecera);
    informe.DobleCabecera = true;
    const bool es202 = kTrimestrales[modelo - 1] == 202;
    const int periodos = es202 ? 3 : 4;
    // The upper heading is placed by counting characters. "___Trimestre 1___" has 17 and is
    // followed by 12 blanks, "___Periodo 1___" has 15 and is followed by 14, so both repeat every
    // 29 characters and stay in step with the column pairs. A change in the wording needs the
    // blanks adjusted.
    QString doble(es202 ? 95 : 93, ' ');
    for (int p = 1; p <= periodos; ++p) {
        if (p > 1)
            doble += QString(es202 ? 14 : 12, ' ');
        doble += es202 ? QStringLiteral("___Periodo %1___").arg(p) : QStringLiteral("___Trimestre %1___").arg(p);
    }
    informe.TextoDobleCabecera = doble;
    if (es202) {
        // Return 202 has three periods: the fourth pair of columns has no title.
        informe.PonerMarca(8, 5, QString());
        // Counting from 0, columns 8 and 9 are IMP4 and FEC4, and mark 5 is the part of the
        // heading that holds the title.
        informe.PonerMarca(9, 5, QString());
    }
    // The report does not own the table: the caller keeps the returned pointer while listing and
    // clears FicheroDataSet afterwards.
    informe.FicheroDataSet = t.get();
    return t;
}

std::unique_ptr<platform::TClientDataSet> PrepararControlAnual(TInforme& informe, int ejercicio, int modelo) {
    if (ejercicio == 0 || modelo == 0)
        return nullptr;
    QList<TFilaControlAnual> filas;
    {
        TLecturaEmpresas lectura;
        filas = CargarControlAnual(modelo, ejercicio, lectura.avance());
    }
    auto t = Tabla(QStringLiteral("Listado11"), "I_COD*,S40_NOM,I_FEC1,I_FEC2");
    for (const TFilaControlAnual& f : filas) {
        t->Append();
        Poner(*t, "COD", f.COD);
        Poner(*t, "NOM", f.NOM);
        Poner(*t, "FEC1", f.FEC1);
        Poner(*t, "FEC2", f.FEC2);
        t->Post();
    }
    // Choice 5 gives 347 and the title "Modelos 347 ejercicio ..."; a value outside the array
    // gives 0, and the title then leaves the number out.
    const int numero = modelo >= 1 && modelo <= kModelosAnuales ? kAnuales[modelo - 1] : 0;
    Disenar(informe, 7, numero ? TituloModelos(numero, ejercicio) : "Modelos ejercicio " + QString::number(ejercicio),
            {QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"), QStringLiteral("{1}1{4}NOM{5}Empresa{7}100{9}1"),
             QString::fromUtf8("{1}1{4}FEC1{5}Grabación{7}400{9}4"), QStringLiteral("{1}1{4}FEC2{5}Fichero{7}500{9}4")});
    informe.FicheroDataSet = t.get();
    return t;
}

std::unique_ptr<platform::TClientDataSet> PrepararControlTrimestre(TInforme& informe, int ejercicio,
                                                                   int trimestre, int dato) {
    if (ejercicio == 0 || trimestre == 0)
        return nullptr;
    // The cells arrive as text chosen by dato, so the same table and headings serve both kinds of
    // data.
    auto t = TablaCeldas(CargarControlTrimestre(ejercicio, trimestre, dato), kModelosTrimestrales);
    Disenar(informe, 6,
            "Obligaciones trimestrales. Ejercicio " + QString::number(ejercicio) + ". Trimestre " +
                QString::number(trimestre),
            CabeceraCeldas(kTrimestrales, kModelosTrimestrales));
    informe.FicheroDataSet = t.get();
    return t;
}

std::unique_ptr<platform::TClientDataSet> PrepararControlInformativas(TInforme& informe, int ejercicio,
                                                                      int dato) {
    if (ejercicio == 0)
        return nullptr;
    auto t = TablaCeldas(CargarControlInformativas(ejercicio, dato), kModelosAnuales);
    Disenar(informe, 6, "Obligaciones declaraciones informativas. Ejercicio " + QString::number(ejercicio),
            CabeceraCeldas(kAnuales, kModelosAnuales));
    // Set on every call, also to empty, because the window reuses one report object and the line
    // of an earlier choice must not remain.
    informe.Linea1 = dato == 1   ? QString::fromUtf8("Fecha de grabación")
                     : dato == 2 ? QString::fromUtf8("Fecha de generación de fichero")
                                 : QString();
    informe.FicheroDataSet = t.get();
    return t;
}

// --- Windows ---------------------------------------------------------------------------

TVentanaControl::TVentanaControl(const QString& nombre, const QString& titulo, QWidget* parent)
    : QWidget(parent), Informe1(std::make_unique<TInforme>()) {
    setObjectName(nombre);
    setWindowTitle(titulo);
    resize(sizeHint()); // before the bar, which takes the window's width
    Barra1 = new TBarra(1, this);
    // The lambda keeps a pointer to this window, so the bar must not outlive it; the window is
    // passed as the bar's parent.
    ConstruirBarraSalidas(*Barra1, [this](int f) { Barra1Funcion(f); });
    Ejercicio = Entero("Ejercicio", QStringLiteral("Ejercicio"), 4, 60);
}

// Defined here because the header only forward-declares TInforme, and destroying the unique_ptr
// needs the complete type.
TVentanaControl::~TVentanaControl() = default;

TEntrada* TVentanaControl::Entero(const char* nombre, const QString& titulo, int digitos, int y) {
    auto* e = new TEntrada(this);
    e->setObjectName(QLatin1String(nombre));
    e->SetTitulo(titulo);
    e->SetTipo(TEntradaTipo::Entero);
    e->SetLongitudEdit(digitos);
    e->SetTituloEsp(100);
    e->move(12, y);
    return e;
}

// Starts from an integer field and turns it into an option list, so Valor().toInt() yields the
// option's number. Two digits are needed because the quarterly list reaches option 10.
TEntrada* TVentanaControl::Opciones(const char* nombre, const QString& titulo, const QStringList& items, int y) {
    auto* e = Entero(nombre, titulo, 2, y);
    e->SetTipoEntrada(TTipoEntrada::TeOpciones);
    e->SetItems(items);
    e->SetComboWidth(200);
    return e;
}

void TVentanaControl::Barra1Funcion(int funcion) {
    if (funcion < 1 || funcion > 5)
        return;
    try {
        // The local variable keeps the table alive during Listar; the report's pointer is cleared
        // before the table goes out of scope.
        auto tabla = Preparar();
        if (!tabla) {
            platform::dialogos().aviso(QString::fromUtf8(kFaltanDatosListado), {});
            return;
        }
        Informe1->Listar(funcion, QStringLiteral("COD"));
        Informe1->FicheroDataSet = nullptr;
    } catch (const TErrorDatos& e) {
        // By now the table has been destroyed by leaving the try block, so the pointer left in the
        // report must be dropped before the next listing.
        Informe1->FicheroDataSet = nullptr;
        platform::dialogos().aviso(QStringLiteral("No se puede realizar el listado"), QString::fromUtf8(e.what()));
    }
}

void TVentanaControl::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only the first show proposes values; showing the window again keeps what the user has
    // entered.
    if (PrimerPaso)
        return;
    MostrarVentana(this);
    PrimerPaso = true;
    Proponer();
}

void TVentanaControl::closeEvent(QCloseEvent* e) {
    // When CerrarVentana returns false the event is ignored and the window stays open.
    if (!CerrarVentana(this))
        e->ignore();
}

namespace {
// Built from the same arrays that translate the choice back, so option n and element n - 1 cannot
// drift apart.
QStringList Items(const int* modelos, int n) {
    QStringList l;
    for (int k = 0; k < n; ++k)
        l << "Modelo " + QString::number(modelos[k]);
    return l;
}
// The year comes from the system clock: 0 gives the current one, -1 the one before.
int Ano(int desplazamiento) { return QDate::currentDate().year() + desplazamiento; }
} // namespace

TFIMP11::TFIMP11(QWidget* parent)
    : TVentanaControl(QStringLiteral("FIMP11"), QStringLiteral("Control de Modelos Trimestrales"), parent) {
    Modelo = Opciones("Modelo", QStringLiteral("Modelo"), Items(kTrimestrales, kModelosTrimestrales), 90);
}
std::unique_ptr<platform::TClientDataSet> TFIMP11::Preparar() {
    return PrepararControlTrimestral(*Informe1, Ejercicio->Valor().toInt(), Modelo->Valor().toInt());
}
// Proposes only the exercise; the return is left for the user to choose.
void TFIMP11::Proponer() { Ejercicio->SetValor(Ano(0)); }

TFIMP12::TFIMP12(QWidget* parent)
    : TVentanaControl(QStringLiteral("FIMP12"), QStringLiteral("Control de Modelos Anuales"), parent) {
    Modelo = Opciones("Modelo", QStringLiteral("Modelo"), Items(kAnuales, kModelosAnuales), 90);
}
std::unique_ptr<platform::TClientDataSet> TFIMP12::Preparar() {
    return PrepararControlAnual(*Informe1, Ejercicio->Valor().toInt(), Modelo->Valor().toInt());
}
// Annual returns are proposed for the year already finished: during 2024 the field shows 2023.
void TFIMP12::Proponer() { Ejercicio->SetValor(Ano(-1)); }

TFIMP02::TFIMP02(QWidget* parent)
    : TVentanaControl(QStringLiteral("FIMP02"), QStringLiteral("Control de modelos trimestrales"), parent) {
    Trimestre = Entero("Trimestre", QStringLiteral("Trimestre"), 1, 90);
    Dato = Opciones("Dato", QStringLiteral("Tipo de dato"),
                    {QStringLiteral("Resultado modelo"), QString::fromUtf8("Generación fichero")}, 120);
}
std::unique_ptr<platform::TClientDataSet> TFIMP02::Preparar() {
    return PrepararControlTrimestre(*Informe1, Ejercicio->Valor().toInt(), Trimestre->Valor().toInt(),
                                    Dato->Valor().toInt());
}
void TFIMP02::Proponer() {
    Ejercicio->SetValor(Ano(0));
    // Option 1 is "Resultado modelo", the first item of the list built in the constructor.
    Dato->SetValor(1);
}

TFIMP40::TFIMP40(QWidget* parent)
    : TVentanaControl(QStringLiteral("FIMP40"), QStringLiteral("Declaraciones informativas"), parent) {
    Dato = Opciones("Dato", QStringLiteral("Tipo de dato"),
                    {QString::fromUtf8("Fecha de emisión"), QString::fromUtf8("Generación fichero")}, 90);
}
std::unique_ptr<platform::TClientDataSet> TFIMP40::Preparar() {
    return PrepararControlInformativas(*Informe1, Ejercicio->Valor().toInt(), Dato->Valor().toInt());
}
void TFIMP40::Proponer() {
    Ejercicio->SetValor(Ano(-1));
    Dato->SetValor(1);
}
