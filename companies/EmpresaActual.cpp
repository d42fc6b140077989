#include "companies/EmpresaActual.h"

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "common/Identificadores.h"
#include "data/Acceso.h"
#include "opening/CargaParametros.h"

namespace {

constexpr int kFicheroEmpresas = 1;

QString Texto(const char* campo) { return LeerCampo(kFicheroEmpresas, QString::fromLatin1(campo)).toString(); }
int Entero(const char* campo) { return LeerCampo(kFicheroEmpresas, QString::fromLatin1(campo)).toInt(); }
bool Marca(const char* campo) { return Texto(campo) == QLatin1String("*"); }

// Empties the record but for the fields this program never fills, which keep
// their start value for the whole run.
TEmpresaActual Vaciada(const TEmpresaActual& e) {
    TEmpresaActual v;
    v.Modelo370 = e.Modelo370;
    v.RegimenFiscal = e.RegimenFiscal;
    v.NoEmitir111 = e.NoEmitir111;
    return v;
}

} // namespace

TEmpresaActual& DatosEmpresaActual() {
    static TEmpresaActual e;
    return e;
}

void PartirNombre(const QString& nif, const QString& nombre, QString& apellidos, QString& nombrePila) {
    if (!EsPersonaFisica(nif)) {
        apellidos = nombre;
        nombrePila.clear();
        return;
    }
    const qsizetype coma = nombre.indexOf(u',');
    if (coma < 0) {
        apellidos.clear();
        nombrePila = nombre.trimmed();
    } else {
        apellidos = nombre.left(coma).trimmed();
        nombrePila = nombre.mid(coma + 1).trimmed();
    }
}

QString DireccionCompleta(const QString& via, const QString& nombre, const QString& numero,
                          const QString& escalera, const QString& piso, const QString& puerta) {
    QString d = (via + u' ' + nombre + QStringLiteral(", ") + numero).trimmed();
    for (const QString* parte : {&escalera, &piso, &puerta})
        if (!parte->isEmpty())
            d += u' ' + *parte;
    return d;
}

bool CargarEmpresaActual(int codigo) {
    TEmpresaActual& actual = DatosEmpresaActual();
    if (codigo != 0 && codigo == actual.Empresa)
        return true;
    // The new company is read into a record of its own and only then made
    // current; until then the record is empty, so that neither a missing
    // code nor a failed read leaves the previous company current.
    actual = Vaciada(actual);
    if (codigo == 0)
        return true;
    if (!BuscarClave1(kFicheroEmpresas, codigo))
        return false;
    TEmpresaActual e = actual;
    e.Ruriravu = true;
    e.Empresa = Entero("COD");
    e.NIF = Texto("NIF");
    e.Nombre = Texto("COMPLE");
    PartirNombre(e.NIF, e.Nombre, e.ApellidosFisicas, e.NombreFisicas);
    e.TipoVia = Texto("VIA");
    e.NombreVia = Texto("DIR");
    e.NumeroVia = Texto("NUM");
    e.EscaleraVia = Texto("ESC");
    e.PisoVia = Texto("PIS");
    e.PuertaVia = Texto("PUE");
    e.Direccion = DireccionCompleta(e.TipoVia, e.NombreVia, e.NumeroVia, e.EscaleraVia, e.PisoVia, e.PuertaVia);
    e.CodigoPostal = Entero("POS");
    e.Poblacion = Texto("POB");
    e.Provincia = Texto("PRO");
    e.EMail = Texto("EMAIL");
    e.Telefono = Texto("TEL");
    e.TelefonoModelos = e.Telefono;
    e.AdminHacienda = Entero("CODADM");
    e.IBANHacienda = Texto("CCC");
    e.LetrasFiscales = Texto("LET");
    e.NIFRepresentante = Texto("NIFREP");
    e.NombreRepresentante = Texto("NOMREP");
    e.PersonaModelos = e.NombreRepresentante;
    e.CargoRepresentante = Texto("CARREP");
    e.ModalidadPagoAEAT = Entero("MODPAG");
    e.DeclaracionMensual = Marca("MODMEN");
    e.DevolucionMensual = Marca("DEVMEN");
    e.CriterioCaja = Marca("CRICAJ");
    // The company's choice to carry a negative fourth-quarter VAT result
    // forward instead of asking for its refund.
    e.Compensar4T = Marca("COMP4T");
    // A company marked as dropped makes no more returns.
    e.EmpresadeBaja = Marca("EMPBAJ") || Marca("BAJ");
    e.TipoRegimen = Entero("TIPREG");
    e.TipoEmpresa = Entero("TIPEMP");
    e.TipoActividad = Entero("TIPACT");
    e.EpigrafeActividad = Texto("EPI");
    e.NombreActividad = Texto("ACT");
    const int cnae = Entero("CNAE");
    e.CNAEActividad = cnae == 0 ? QString() : QStringLiteral("%1").arg(cnae, 4, 10, QChar(u'0'));
    e.CNAE93Actividad = e.CNAEActividad;
    e.EsSociedad = e.TipoEmpresa == 2;
    e.ModoEnvioCartas = 1;
    e.EnvioConjuntoCartas = 1;
    e.ModeloCarta347 = 1;
    actual = e;
    return true;
}

void EmpresaGrabada(int /*codigo*/) {
    // Any save may have changed what a return reads (a company renumbered,
    // another one given the loaded company's data): read again next time.
    DatosEmpresaActual().Empresa = 0;
}

void EmpresaBorrada(int codigo) {
    TEmpresaActual& actual = DatosEmpresaActual();
    if (codigo == actual.Empresa)
        actual = Vaciada(actual);
    actual.Empresa = 0;
}

TParametrosActualIMP& ParametrosActualIMP() {
    static TParametrosActualIMP p;
    return p;
}

bool InicializarParametrosIMP(bool desdeERP) {
    TParametrosActual& p = ParametrosActual();
    p.AnoPaso202 = 0;
    p.PeriodoPaso202 = 0;
    ParametrosActualIMP() = TParametrosActualIMP{};
    const TAplicacion* a = ObtenerAplicacion();
    if (!a || a->FAplicacion != QLatin1String("DIDIZO"))
        CargarParametrosActual(desdeERP);
    return true;
}
