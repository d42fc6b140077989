#include "companies/ObligacionesEmpresa.h"

#include "companies/EmpresaActual.h"

#include <QHash>

QString CadenaObligaciones(const QList<bool>& marcadas) {
    QString s(kLongitudObligaciones, QChar('-'));
    for (int i = 0; i < marcadas.size() && i < kLongitudObligaciones; ++i)
        if (marcadas[i])
            s[i] = QChar('*');
    return s;
}

bool Obligado(const QString& cadena, int posicion) {
    return posicion >= 1 && posicion <= cadena.size() && cadena[posicion - 1] == QChar('*');
}

const QList<TEnlaceCasilla>& CasillasEnlazadas() {
    static const QList<TEnlaceCasilla> tabla{
        {"Trimestre1", "Trimestre1", {"Ano3"}},
        {"Trimestre2", "Trimestre2", {"Ano1"}},
        {"Trimestre3", "Trimestre3", {"Ano7"}},
        {"Trimestre7", "Trimestre7", {"Ano6"}},
        {"Trimestre8", "Trimestre8", {"Ano6", "Trimestre9"}},
        {"Trimestre10", "Trimestre10", {"Ano8"}},
        {"Trimestre11", "Trimestre11", {"Ano6", "Trimestre12"}},
        {"IVAMensual", "IVAMensual", {"Ano9"}},
    };
    return tabla;
}

namespace {

struct TCasilla {
    int modelo;
    bool visible;
    const char* espejo;
};

const QHash<QString, TCasilla>& Casillas() {
    static const QHash<QString, TCasilla> tabla{
        {"Trimestre1", {111, true, ""}},   {"Trimestre2", {115, true, "M115"}},
        {"Trimestre3", {123, true, "M123"}}, {"Trimestre4", {130, true, "M130"}},
        {"Trimestre5", {131, true, "M131"}}, {"Trimestre6", {202, true, "M202"}},
        {"Trimestre7", {303, true, ""}},   {"Trimestre8", {310, false, "M310"}},
        {"Trimestre9", {311, false, ""}},  {"Trimestre10", {216, true, ""}},
        {"Trimestre11", {370, false, ""}}, {"Trimestre12", {371, false, ""}},
        {"Trimestre13", {308, true, ""}},  {"Trimestre14", {309, true, ""}},
        {"Ano1", {180, true, "M180"}},     {"Ano2", {184, true, ""}},
        {"Ano3", {190, true, "M190"}},     {"Ano4", {347, true, "M347"}},
        {"Ano5", {349, true, ""}},         {"Ano6", {390, true, "M390"}},
        {"Ano7", {193, true, ""}},         {"Ano8", {296, true, ""}},
        {"Ano9", {340, true, ""}},
    };
    return tabla;
}

} // namespace

int ModeloDeCasilla(const QString& casilla) {
    auto it = Casillas().constFind(casilla);
    return it == Casillas().constEnd() ? 0 : it->modelo;
}

bool CasillaVisible(const QString& casilla) {
    auto it = Casillas().constFind(casilla);
    return it != Casillas().constEnd() && it->visible;
}

QString EspejoDeCasilla(const QString& casilla) {
    auto it = Casillas().constFind(casilla);
    return it == Casillas().constEnd() ? QString() : QString::fromLatin1(it->espejo);
}

int TipoRegistroDeEmpresa(int tipoEmpresa, int actual) {
    switch (tipoEmpresa) {
    case 1: return 5;
    case 3: return 4;
    case 4: return 6;
    case 5: return 7;
    default: return actual;
    }
}

int TipoEmpresaDeRegistro(int tipoRegistro, int actual) {
    switch (tipoRegistro) {
    case 1: case 2: case 3: case 8: return 2;
    case 4: return 3;
    case 5: return 1;
    case 6: return 4;
    case 7: return 5;
    default: return actual;
    }
}

void CopiarEmpresaARegistro(const std::function<QVariant(const QString&)>& valor, const QString& baseDatos,
                            TEmpresaGeneral& g) {
    auto t = [&](const char* c) { return valor(QLatin1String(c)).toString(); };
    auto n = [&](const char* c) { return valor(QLatin1String(c)).toInt(); };
    g.BDIMP = baseDatos;
    g.EmpresaIMP = n("COD");
    g.NIF = t("NIF");
    g.Nombre = t("COMPLE");
    g.NombreComercial = t("NOMCOM");
    g.TipoVia = t("VIA");
    g.DomicilioVia = t("DIR");
    g.NumeroVia = t("NUM");
    g.EscaleraVia = t("ESC");
    g.PisoVia = t("PIS");
    g.PuertaVia = t("PUE");
    g.CodigoPostal = n("POS");
    g.Poblacion = t("POB");
    g.Provincia = t("PRO");
    g.Telefono = t("TEL");
    g.Fax = t("FAX");
    g.EMail = t("EMAIL");
    g.TipoActividad = n("TIPACT");
    g.EpigrafeActividad = t("EPI");
    g.NombreActividad = t("ACT");
    g.CodAdministracion = n("CODADM");
    g.CCC = t("CCC");
    g.NombreContacto = t("NOMREP");
    g.TipoEmpresa = TipoRegistroDeEmpresa(n("TIPEMP"), g.TipoEmpresa);
    g.Direccion = DireccionCompleta(g.TipoVia, g.DomicilioVia, g.NumeroVia, g.EscaleraVia, g.PisoVia, g.PuertaVia);
}

QList<QPair<QString, QVariant>> CamposDesdeRegistro(const TEmpresaGeneral& g, int tipoEmpresaActual) {
    return {
        {"COMPLE", g.Nombre},        {"NOMCOM", g.NombreComercial},   {"VIA", g.TipoVia},
        {"DIR", g.DomicilioVia},     {"NUM", g.NumeroVia},            {"ESC", g.EscaleraVia},
        {"PIS", g.PisoVia},          {"PUE", g.PuertaVia},            {"POS", g.CodigoPostal},
        {"POB", g.Poblacion},        {"PRO", g.Provincia},            {"TEL", g.Telefono},
        {"FAX", g.Fax},              {"EMAIL", g.EMail},              {"TIPACT", g.TipoActividad},
        {"EPI", g.EpigrafeActividad}, {"ACT", g.NombreActividad},
        {"TIPEMP", TipoEmpresaDeRegistro(g.TipoEmpresa, tipoEmpresaActual)},
        {"CODADM", g.CodAdministracion}, {"CCC", g.CCC},               {"NOMREP", g.NombreContacto},
    };
}
