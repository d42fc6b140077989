/*
 * Writes journal documents, their lines and accounts into the accounting files, and checks whether
 * a period, month or account is closed to changes. ContabilizarModelo drives a whole posting: it
 * simulates the header, takes a new number or clears the stored document, writes two lines and
 * then the real header. The RegistroMaestro handed from call to call is the shared state, carrying
 * the period found, the document number and the counters that number the analytic and project
 * lines. The writing routines each open a transaction and confirm it as their last step. The two
 * Comprobar functions that return a notice for the windows write nothing.
 */
#include "returns/withholding/FuncionCon.h"

#include "app/Aplicacion.h"
#include "common/Fechas.h"
#include "common/FormatoTexto.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"

namespace {

// Files of the accounting product, by their own numbers.
constexpr int kDocumentos = 6, kLineas = 7, kParametros = 12, kPeriodos = 20, kAnalitica = 25,
              kObras = 78;
// Kept apart from the other files of a document because these hold its number in the column DOC,
// where the lines, analytic and project files use COD.
constexpr int kOtrosDelDocumento[] = {27, 59, 76};
constexpr int kBloqueosCuentas = 451;
constexpr int kDesplazamiento = 8000;

// Flags are stored as text, a star for true and a blank for false, the same star that CER uses to
// mark a closed period.
QString Doble(bool d) { return d ? "*" : " "; }

// Reads a field of the record the file is positioned on, so callers first need a successful
// BuscarClave on that same file number.
QVariant Leido(int fichero, const QString& campo) {
    QVariant v;
    LeerCampo(fichero, campo, v);
    return v;
}

// A static inside the function is built on first use, so names can be installed whatever the order
// in which other static objects are initialised. Until then the function is empty, and
// GrabarCuentaContable tests for that before calling it.
TNombrePlanCuentas& NombresPlan() {
    static TNombrePlanCuentas n;
    return n;
}

QList<TCondicion> CondicionesDocumento(const QString& periodo, const QString& serie,
                                       const QString& campoDoc, int documento) {
    return {TCondicion::Igual("EJE", periodo), TCondicion::Igual("SER", serie),
            TCondicion::Igual(campoDoc, documento)};
}

// The transactions opened here need the application's main connection; without an application this
// throws before anything is written.
QString ConexionContable() {
    TAplicacion* a = ObtenerAplicacion();
    if (!a)
        throw TErrorDatos(TErrorDatos::Tipo::Motor, "No hay aplicación");
    return a->ConexionPrincipal;
}

} // namespace

void InicializarRegistroMaestro(RegistroMaestro& r) { r = RegistroMaestro{}; }
void InicializarRegistroDetalle(RegistroDetalle& r) { r = RegistroDetalle{}; }
void InicializarRegistroCuenta(RegistroCuenta& r) { r = RegistroCuenta{}; }

int FicheroContable(bool esContable, int fichero) {
    return esContable ? fichero : fichero + kDesplazamiento;
}

// Tries file 8012 and then 12, since no flag tells which numbering applies. An engine error or a
// missing record 1 moves on to the next number, and 0 means that neither gave an answer.
int LeerDigitosContables() {
    for (int f : {kParametros + kDesplazamiento, kParametros}) {
        try {
            if (BuscarClave1(f, 1))
                return Leido(f, "DIG").toInt();
        } catch (const TErrorDatos&) {
            // Not reachable under the other product's numbering: the running
            // program is the accounting product itself.
        }
    }
    return 0;
}

// With 8 digits, "4300005" splits into 430 and 5; the power is 100000, and 430 * 100000 + 5 gives
// "43000005". A text whose first three characters are not a number gives an empty code.
QString CompletarCuentaContable(const QString& texto, int digitos) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == "0")
        return {};
    bool ok = false;
    const qint64 cabeza = t.left(3).toLongLong(&ok);
    if (!ok)
        return {};
    // A missing or non-numeric rest counts as 0, so "430" with 8 digits becomes "43000000".
    qint64 resto = t.mid(3).toLongLong(&ok);
    if (!ok)
        resto = 0;
    // Room for the digits after the first three: 10 to the power digitos - 3. The modulo below
    // keeps a longer rest from spilling into the account part, leaving only its last digits. With
    // 3 digits or fewer the power stays 1 and just the leading part comes back.
    qint64 potencia = 1;
    for (int i = 0; i < digitos - 3; ++i)
        potencia *= 10;
    return QString::number(resto % potencia + cabeza * potencia);
}

// A series with no documents yet in the period starts at 1, as does any answer that is not a
// positive number.
int SiguienteDocumentoContable(bool esContable, const QString& periodo, const QString& serie) {
    const QVariant v = AccesoDatos().SiguienteClaveValores(FicheroContable(esContable, kDocumentos),
                                                           {periodo, serie});
    return v.isValid() && v.toInt() > 0 ? v.toInt() : 1;
}

// A star in CER closes the whole period; otherwise the month's character in MES decides. A star
// there closes the month for everyone, a P only when cuentanP is set, which the document routines
// do for types 1 and 2. An unknown period or a month outside 1 to 12 counts as open.
bool PeriodoContableCerrado(bool esContable, const QString& periodo, int fecha, bool cuentanP) {
    const int f = FicheroContable(esContable, kPeriodos);
    if (!BuscarClave1(f, periodo))
        return false;
    if (Leido(f, "CER").toString().trimmed() == "*")
        return true;
    int dia = 0, mes = 0, ano = 0;
    SepararFecha(fecha, dia, mes, ano);
    if (mes < 1 || mes > 12)
        return false;
    // MES is positional (one character per month): read untrimmed, so that
    // leading blanks keep every month in its place on every engine.
    QString mes12;
    auto q = AbrirConsulta(f, "COD", "MES", 0, {TCondicion::Igual("COD", periodo)});
    if (q->next())
        mes12 = q->value(0).toString();
    // Brought to 12 characters so that the index below stays in range even when MES is short or no
    // row came back. A date in March reads index 2.
    const QString meses = FormatearTexto(mes12, 12, 12);
    const QChar c = meses.at(mes - 1);
    return c == u'*' || (c == u'P' && cuentanP);
}

// The result tells only whether a closed period or month refused the deletion: false comes back
// both after deleting and when `prohibido` stops it. With `prohibido` set the call is therefore a
// pure check. When esContable is true the closing is not looked at, so that caller must check it
// beforehand, as ContabilizarModelo does with its simulation.
bool BorrarAsientoContable(bool esContable, const QString& periodo, const QString& serie,
                           int documento, bool prohibido) {
    const int cab = FicheroContable(esContable, kDocumentos);
    if (!esContable && BuscarClave3(cab, periodo, serie, documento)) {
        const int tipo = Leido(cab, "ASITIP").toInt();
        if (PeriodoContableCerrado(esContable, periodo, Leido(cab, "FEC").toInt(),
                                   tipo == 1 || tipo == 2))
            return true;
    }
    if (prohibido)
        return false;
    // One transaction covers lines, further records and header, and the commit comes after the
    // last delete, so an error on the way never reaches it.
    TTransaccion t(ConexionContable());
    TAccesoDatos& acc = AccesoDatos();
    acc.BorrarRegistrosCondicion(FicheroContable(esContable, kLineas),
                                 CondicionesDocumento(periodo, serie, "COD", documento));
    for (int f : kOtrosDelDocumento)
        acc.BorrarRegistrosCondicion(FicheroContable(esContable, f),
                                     CondicionesDocumento(periodo, serie, "DOC", documento));
    acc.BorrarRegistrosCondicion(FicheroContable(esContable, kAnalitica),
                                 CondicionesDocumento(periodo, serie, "COD", documento));
    // The project lines go with their document too.
    acc.BorrarRegistrosCondicion(FicheroContable(esContable, kObras),
                                 CondicionesDocumento(periodo, serie, "COD", documento));
    // The header may be missing while dependent records exist, so it is looked up before it is
    // deleted.
    if (BuscarClave3(cab, periodo, serie, documento))
        BorrarRegistro3(cab, periodo, serie, documento);
    t.Confirmar();
    return false;
}

void InstalarNombresPlanCuentas(TNombrePlanCuentas nombres) { NombresPlan() = std::move(nombres); }

// Creates whichever of the group, subgroup and account records are missing above the subaccount,
// then writes the subaccount itself with its links to all three.
void GrabarCuentaContable(bool esContable, bool ficheros41x, const RegistroCuenta& c) {
    const int fGrupo = FicheroContable(esContable, ficheros41x ? 411 : 1);
    const int fSubgrupo = FicheroContable(esContable, ficheros41x ? 412 : 2);
    const int fCuenta = FicheroContable(esContable, ficheros41x ? 413 : 3);
    const int fSubcuenta = FicheroContable(esContable, ficheros41x ? 415 : 5);
    const int base = ficheros41x ? 10 : 0; // kinds of the names: 11, 12, 13 or 1, 2, 3

    int grupo = 0, subgrupo = 0, cuenta = 0;
    QString codigo;
    // A full code is split by its leading digits: "43000005" gives group 4, subgroup 43 and
    // account 430. Without one, Cuenta 430 and Numero 5 give the same three by division, and the
    // joined text "4305" is completed to "43000005" when accounts have 8 digits.
    if (!c.NCuenta.trimmed().isEmpty()) {
        codigo = c.NCuenta.trimmed();
        grupo = codigo.left(1).toInt();
        subgrupo = codigo.left(2).toInt();
        cuenta = codigo.left(3).toInt();
    } else {
        grupo = c.Cuenta / 100;
        subgrupo = c.Cuenta / 10;
        cuenta = c.Cuenta;
        codigo = CompletarCuentaContable(QString::number(c.Cuenta) + QString::number(c.Numero),
                                         LeerDigitosContables());
    }
    // With NoRegrabar an existing subaccount keeps its name, address and other data. The test
    // comes before the transaction, so in that case the upper levels are not touched either.
    if (c.NoRegrabar && BuscarClave1(fSubcuenta, codigo))
        return;

    TTransaccion t(ConexionContable());
    TAccesoDatos& acc = AccesoDatos();
    const std::pair<int, int> niveles[] = {{fGrupo, grupo}, {fSubgrupo, subgrupo}, {fCuenta, cuenta}};
    int nivel = 1;
    for (const auto& [fichero, numero] : niveles) {
        if (!BuscarClave1(fichero, numero)) {
            // The name is asked for only when the record is new; if none is known, the record is
            // still created, with its number alone.
            const QString nombre = NombresPlan() ? NombresPlan()(base + nivel, numero) : QString();
            if (nombre.isEmpty())
                acc.AltaRegistroValores(fichero, QVariantList{numero});
            else
                acc.AltaRegistroValores(fichero, QVariantList{numero}, {"NOM"}, QVariantList{nombre});
        }
        // Advances for existing levels too, so that the kind of name stays paired with its file.
        ++nivel;
    }
    acc.AltaRegistroValores(fSubcuenta, QVariantList{codigo});
    acc.ModificarRegistroValores(
        fSubcuenta, {codigo},
        {"GRU", "SUB", "CTA", "NOM", "NIF", "NOMCOM", "DIR", "POS", "POB", "PRO", "TEL", "MAIL",
         "TIP", "PAI"},
        {grupo, subgrupo, cuenta, c.Nombre, c.Nif, c.Comercial, c.Direccion, c.Postal, c.Poblacion,
         c.Provincia, c.Telefono, c.Email, int(c.Tipo), c.Pais});
    t.Confirmar();
}

// The checks run in a fixed order and the first failure decides the code. Periodo, when empty, and
// Documento, when 0, are filled in on `m` itself, so the caller reads from there where the
// document went.
int GrabarAsientoContable(bool esContable, RegistroMaestro& m) {
    if (m.Fecha == 0) {
        m.TextoIncidencias = "No se ha indicado la fecha";
        return 1;
    }
    if (m.Periodo.isEmpty()) {
        // Takes the first period, in code order, whose range holds the date, both ends included.
        auto q = AbrirConsulta(FicheroContable(esContable, kPeriodos), "COD", "COD,INI,FIN,CER", 0);
        while (q->next()) {
            if (q->value("INI").toInt() <= m.Fecha && m.Fecha <= q->value("FIN").toInt()) {
                m.Periodo = q->value("COD").toString().trimmed();
                break;
            }
        }
    }
    if (m.Periodo.isEmpty()) {
        m.TextoIncidencias = "El documento no se puede incluir en ningún periodo contable";
        return 2;
    }
    if (PeriodoContableCerrado(esContable, m.Periodo, m.Fecha, m.Tipo == 1 || m.Tipo == 2)) {
        m.TextoIncidencias = "El periodo contable o el mes está cerrado";
        return 3;
    }
    if (m.Serie.isEmpty()) {
        m.TextoIncidencias = "No se ha indicado la serie";
        return 4;
    }
    // A simulation stops after every check but before numbering: it may have filled in the period,
    // yet Documento stays as it was.
    if (m.Simulacion)
        return 0;
    if (m.Documento == 0)
        m.Documento = SiguienteDocumentoContable(esContable, m.Periodo, m.Serie);

    TTransaccion t(ConexionContable());
    TAccesoDatos& acc = AccesoDatos();
    const int cab = FicheroContable(esContable, kDocumentos);
    const QVariantList clave{m.Periodo, m.Serie, m.Documento};
    acc.AltaRegistroValores(cab, clave);
    // The header carries the same amount as debit and credit total, so the lines written for it
    // must add up to Importe on each side.
    acc.ModificarRegistroValores(
        cab, clave, {"FEC", "ASI", "DEB", "HAB", "DES", "DOB", "ASITIP", "TIPINT", "CLAOP"},
        {m.Fecha, m.Asiento, m.Importe, m.Importe, m.Concepto, Doble(m.Doble), m.Tipo,
         m.TipoIntroduccion, m.CodigoTesoreria});
    // An operating subaccount adds one analytic record, with the fixed line number 1 and its
    // amount on the debit side.
    if (!m.SubcuentaExplotacion.isEmpty()) {
        const int an = FicheroContable(esContable, kAnalitica);
        const QVariantList k{m.Periodo, m.Serie, m.Documento, 1};
        acc.AltaRegistroValores(an, k);
        acc.ModificarRegistroValores(
            an, k, {"DES", "CTA", "GRU", "SUB", "NIV3", "IMPDEB", "TABREP", "FEC", "DOB"},
            {m.Concepto, m.SubcuentaExplotacion, m.GrupoExplotacion, m.SubGrupoExplotacion,
             m.Nivel3Explotacion, m.ImporteExplotacion, m.TablaExplotacion, m.Fecha,
             Doble(m.Doble)});
    }
    t.Confirmar();
    return 0;
}

// The key comes from `d`, while `m` supplies the simulation flag and the running counters. Every
// line of a document must be passed with the same `m`, or the analytic and project numbering would
// start again and repeat keys.
void GrabarLineaAsiento(bool esContable, RegistroMaestro& m, const RegistroDetalle& d) {
    if (m.Simulacion)
        return;
    TTransaccion t(ConexionContable());
    TAccesoDatos& acc = AccesoDatos();
    const int lin = FicheroContable(esContable, kLineas);
    const QVariantList clave{d.Periodo, d.Serie, d.Documento, d.Linea};
    acc.AltaRegistroValores(lin, clave);
    acc.ModificarRegistroValores(
        lin, clave, {"FEC", "ASI", "CTA", "DEB", "HAB", "DES", "CONTRA", "DOB", "ASITIP", "TER"},
        {d.Fecha, d.Asiento, d.Cuenta, d.Debe, d.Haber, d.Concepto, d.Contra, Doble(d.Doble),
         d.Tipo, d.Tercero});
    // The account is created from its code and name only; NoRegrabar makes this harmless to an
    // existing account, whose data stay as they are.
    if (d.CrearCuenta) {
        RegistroCuenta c;
        InicializarRegistroCuenta(c);
        c.NCuenta = d.Cuenta;
        c.Nombre = d.NombreCuenta;
        c.NoRegrabar = true;
        GrabarCuentaContable(esContable, true, c);
    }
    const int an = FicheroContable(esContable, kAnalitica);
    // Empty slots take no number: with slots 1 and 3 filled on the first line, records 1 and 2 are
    // written. The counter goes on from there with the document's next line.
    for (int i = 1; i <= kHuecos; ++i) {
        if (d.ImporteAnalitica[i] == 0)
            continue;
        ++m.LineasAnalitica;
        const QVariantList k{d.Periodo, d.Serie, d.Documento, m.LineasAnalitica};
        // The slot amounts follow the side of the journal line: a nonzero Debe sends them to
        // IMPDEB, anything else to IMPHAB.
        const bool debe = d.Debe != 0;
        acc.AltaRegistroValores(an, k);
        acc.ModificarRegistroValores(
            an, k,
            {"FEC", "CTA", "GRU", "SUB", "NIV3", "TABREP", "IMPDEB", "IMPHAB", "DOB", "CLIPRO", "DES"},
            {d.Fecha, d.Cuenta, d.GrupoAnalitica[i], d.SubgrupoAnalitica[i], d.Nivel3Analitica[i],
             d.TablaAnalitica[i], debe ? d.ImporteAnalitica[i] : 0.0,
             debe ? 0.0 : d.ImporteAnalitica[i], Doble(d.Doble), 0, d.Concepto});
    }
    // Project lines have a counter of their own and a single amount field, so the side of the
    // journal line is not recorded in them.
    const int ob = FicheroContable(esContable, kObras);
    for (int i = 1; i <= kHuecos; ++i) {
        if (d.ImporteObras[i] == 0)
            continue;
        ++m.LineasObras;
        const QVariantList k{d.Periodo, d.Serie, d.Documento, m.LineasObras};
        acc.AltaRegistroValores(ob, k);
        acc.ModificarRegistroValores(
            ob, k, {"FEC", "SOC", "OBR", "CAP", "SUBCAP", "TABLA", "DUV", "DOB", "DES"},
            {d.Fecha, d.SociedadObras[i], d.ObraObras[i], d.CapituloObras[i],
             d.SubcapituloObras[i], d.TablaObras[i], d.ImporteObras[i], Doble(d.Doble),
             d.Concepto});
    }
    t.Confirmar();
}

// --- The posting of a withholding return ------------------------------------------

bool PostingActivo(const QString& producto) { return producto == kProductoContable; }

// Month 2 of 2024 gives 20240229 and quarter 2 gives 20240630. A quarter outside 1 to 4 is brought
// to the nearest one; a month is used as it comes.
int FechaFinPeriodo(int ejercicio, int periodo, bool mensual) {
    if (mensual)
        return ejercicio * 10000 + periodo * 100 + DiasMes(periodo, ejercicio);
    static const int fines[] = {331, 630, 930, 1231};
    return ejercicio * 10000 + fines[qBound(1, periodo, 4) - 1];
}

QString ConceptoAsiento(int modelo, int periodo, bool mensual) {
    return "Modelo " + QString::number(modelo) + " " + (mensual ? "Mes " : "Trimestre ") +
           QString::number(periodo);
}

// Three outcomes: an empty result when posting does not apply or there is no payment account, a
// text in Incidencia when the header is refused, or Contabilizado with the key of the document.
// The caller needs that key to pass it back as SerieGrabada and DocumentoGrabado the next time.
TResultadoAsiento ContabilizarModelo(const QString& producto, const TAsientoModelo& a) {
    TResultadoAsiento res;
    if (!PostingActivo(producto) || a.CuentaPago.isEmpty())
        return res;
    constexpr bool propio = true;
    const int fecha = FechaFinPeriodo(a.Ejercicio, a.Periodo, a.Mensual);

    RegistroMaestro m;
    InicializarRegistroMaestro(m);
    m.Periodo = a.PeriodoContable;
    m.Serie = a.SerieAutomatica;
    m.Fecha = fecha;
    m.Concepto = ConceptoAsiento(a.Modelo, a.Periodo, a.Mensual);
    m.Importe = a.Importe;
    m.TipoIntroduccion = a.Modelo == 111 ? 11 : 10;
    // Check the header first, so that no line is written for a refused one.
    m.Simulacion = true;
    // The simulation also finds the accounting period when the caller gave none, and the
    // numbering, the deletion and the lines below all depend on it.
    if (GrabarAsientoContable(propio, m) != 0) {
        res.Incidencia = m.TextoIncidencias;
        return res;
    }
    m.Simulacion = false;

    TTransaccion t(ConexionContable());
    if (a.SerieGrabada.isEmpty() || a.DocumentoGrabado == 0) {
        m.Documento = SiguienteDocumentoContable(propio, m.Periodo, m.Serie);
    } else {
        // Must come before the lines, which reuse the same key. The returned flag says nothing
        // here, because a call with esContable true never refuses; the closing was already checked
        // by the simulation.
        BorrarAsientoContable(propio, m.Periodo, a.SerieGrabada, a.DocumentoGrabado, false);
        m.Serie = a.SerieGrabada;
        m.Documento = a.DocumentoGrabado;
    }
    for (int linea : {1, 2}) {
        RegistroDetalle d;
        InicializarRegistroDetalle(d);
        d.Periodo = m.Periodo;
        d.Serie = m.Serie;
        d.Documento = m.Documento;
        d.Linea = linea;
        d.Fecha = fecha;
        d.Concepto = m.Concepto;
        d.Cuenta = linea == 1 ? a.CuentaRetencion : a.CuentaPago;
        d.Contra = linea == 1 ? a.CuentaPago : a.CuentaRetencion;
        (linea == 1 ? d.Debe : d.Haber) = a.Importe;
        GrabarLineaAsiento(propio, m, d);
    }
    // Documento is already set, so the header takes the number the lines were written under
    // instead of asking for another.
    GrabarAsientoContable(propio, m);
    t.Confirmar();
    res.Contabilizado = true;
    res.Periodo = m.Periodo;
    res.Serie = m.Serie;
    res.Documento = m.Documento;
    return res;
}

// --- Checks of the return windows in the accounting product -------------------------

TParametrosContables115 LeerParametrosContables115() {
    // Without the parameter record the three texts stay empty. An empty series or withholding
    // account is then vetoed by ComprobarGrabacionContable, and an empty payment account makes
    // ContabilizarModelo post nothing.
    TParametrosContables115 p;
    if (BuscarClave1(kParametros, 1)) {
        p.SerieAutomatica = Leido(kParametros, "SERAUT").toString().trimmed();
        p.CuentaRetenAlqui = Leido(kParametros, "RALREC").toString().trimmed();
        p.CuentaPago115 = Leido(kParametros, "RES115").toString().trimmed();
    }
    return p;
}

namespace {

// Splits yyyymmdd by division: 20240630 becomes "30/06/2024".
QString FechaTexto(int f) {
    return QString("%1/%2/%3")
        .arg(f % 100, 2, 10, QChar(u'0'))
        .arg(f / 100 % 100, 2, 10, QChar(u'0'))
        .arg(f / 10000, 4, 10, QChar(u'0'));
}

// Closed period, locked month and locked accounts, for the period code.
TAvisoContable ComprobarPeriodoYCuentas(const QString& periodo, int fin, const TAsientoModelo& a) {
    // PeriodoContableCerrado tests this star as well; testing it first gives a closed period its
    // own message, so a true answer further down can only mean the month.
    if (BuscarClave1(kPeriodos, periodo) && Leido(kPeriodos, "CER").toString().trimmed() == "*")
        return {"El periodo contable está cerrado", "No es posible realizar ninguna modificación"};
    const int mes = fin / 100 % 100;
    // The last argument is false, so a month marked P does not veto here, only one marked with a
    // star.
    if (PeriodoContableCerrado(true, periodo, fin, false))
        return {"La modificación de datos del mes de " + NombreMes(mes, false) + " está bloqueada",
                {}};
    // The payment account is looked at first and the first locked one is reported. Empty accounts
    // and those without a lock record are passed over.
    for (const QString& cuenta : {a.CuentaPago, a.CuentaRetencion}) {
        if (cuenta.isEmpty() || !BuscarClave1(kBloqueosCuentas, cuenta))
            continue;
        const int hasta = Leido(kBloqueosCuentas, "FEC").toInt();
        // The lock date itself is included: with a lock to 20240630, a second-quarter return is
        // vetoed and a third-quarter one passes.
        if (fin <= hasta)
            return {"La Subcuenta " + cuenta + " está bloqueada hasta el " + FechaTexto(hasta), {}};
    }
    return {};
}

} // namespace

// Periods are read by start date and the first one holding the end of the return's period is
// taken. The most general obstacles are reported first, the missing parameters last.
TAvisoContable ComprobarGrabacionContable(const TAsientoModelo& a, QString* periodoContable) {
    const int fin = FechaFinPeriodo(a.Ejercicio, a.Periodo, a.Mensual);
    QString periodo;
    auto q = AbrirConsulta(kPeriodos, "INI,COD", "COD,INI,FIN", 0);
    while (q->next()) {
        if (q->value("INI").toInt() <= fin && fin <= q->value("FIN").toInt()) {
            periodo = q->value("COD").toString().trimmed();
            break;
        }
    }
    // Handed over before any veto, so the caller gets the code even when the save is refused, and
    // an empty text when no period fits. The pointer may be null.
    if (periodoContable)
        *periodoContable = periodo;
    if (periodo.isEmpty())
        return {"No se ha creado ningún ejercicio contable en donde esté incluido el periodo", {}};
    const TAvisoContable aviso = ComprobarPeriodoYCuentas(periodo, fin, a);
    if (aviso.Veto())
        return aviso;
    if (a.SerieAutomatica.isEmpty())
        return {"No asignada serie para procesos automáticos en parámetros", {}};
    if (a.CuentaRetencion.isEmpty())
        return {"No está asignada la subcuenta de retenciones de alquileres en parámetros", {}};
    return {};
}

// Without a complete stored key there is no posted document to protect, so nothing is vetoed. The
// stored period is used as it is, not looked up again by date, and the series and withholding
// account parameters are not required.
TAvisoContable ComprobarBorradoContable(const TAsientoModelo& a) {
    if (a.PeriodoContable.isEmpty() || a.SerieGrabada.isEmpty() || a.DocumentoGrabado == 0)
        return {};
    return ComprobarPeriodoYCuentas(a.PeriodoContable,
                                    FechaFinPeriodo(a.Ejercicio, a.Periodo, a.Mensual), a);
}
