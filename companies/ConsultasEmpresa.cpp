#include "companies/ConsultasEmpresa.h"

#include "controls/LogicaEntrada.h"
#include "controls/LogicaEntradaConsulta.h"
#include "data/AccesoDatos.h"
#include "data/ErrorDatos.h"
#include "data/FicherosMemoria.h"
#include "data/TablaFicheros.h"

QList<TCondicion> FiltroEpigrafes(int tipoActividad) {
    return {TCondicion::Igual(QStringLiteral("TIPACT"), tipoActividad)};
}

TConsultasEmpresa::TConsultasEmpresa(TAccesoDatos& acceso, const TCampos& campos)
    : acceso_(acceso), c_(campos) {
    TLogicaEntradaConsulta& via = c_.TipodeVia;
    via.FicheroSalida = kFicheroTiposVia;
    via.CampoEntrada1 = QStringLiteral("TIP");
    via.CampoEntrada2 = QStringLiteral("COD");
    via.EntradaSegundaValor = QStringLiteral("1");
    via.CampoSalida1 = QStringLiteral("NOM");
    via.CamposGrid = QString::fromUtf8("COD(50/Clave),NOM(200/Tipo de vía)");

    TLogicaEntradaConsulta& adm = c_.CodigoAdministracion;
    adm.FicheroSalida = kFicheroAdministraciones;
    adm.CampoEntrada1 = QStringLiteral("COD");
    adm.CampoSalida1 = QStringLiteral("NOM");
    adm.CamposGrid = QString::fromUtf8("COD(50/Código),NOM(200/Administración)");

    // The heading's name goes into the activity, which shows it: the field
    // needs no description of its own.
    TLogicaEntradaConsulta& epi = c_.Epigrafe;
    epi.FicheroSalida = kFicheroEpigrafes;
    epi.CampoEntrada1 = QStringLiteral("TIPACT");
    epi.CampoEntrada2 = QStringLiteral("EPI");
    epi.EntradaSegundaCampo = [this] { return c_.TipoActividad.Valor(); };
    epi.CamposGrid = QString::fromUtf8("EPI(65/Epígrafe),NOM(400/Descripción)");
    epi.SQLGrid = FiltroEpigrafes(c_.TipoActividad.Valor().toInt());
    // A heading chosen in the lookup window names the activity at once.
    epi.OnTexto = [this](QObject*) { EpigrafeSalidaconCambio(); };

    for (TLogicaEntradaConsulta* l : {&via, &adm, &epi})
        l->OnAntesdeLeer = [this, l](QObject*) { comprobarLista(*l); };
    c_.TipoActividad.OnSalidaconCambio = [this](QObject*) { TipoActividadSalidaconCambio(); };
    epi.Codigo().OnSalidaconCambio = [this](QObject*) { EpigrafeSalidaconCambio(); };
}

void TConsultasEmpresa::comprobarLista(TLogicaEntradaConsulta& l) {
    l.NoExiste = !HayFilas(l);
}

bool TConsultasEmpresa::HayFilas(const TLogicaEntradaConsulta& l) const {
    try {
        TFicheroAbierto* f = acceso_.Tabla().Fichero(l.FicheroSalida);
        if (!f)
            return false;
        QList<TCondicion> condiciones = l.SQLGrid;
        if (!l.CampoEntrada2.isEmpty())
            condiciones << TCondicion::Igual(l.CampoEntrada1, l.ValorPrimeraClave());
        if (!f->memoria)
            return true; // a table of a database is checked by the find itself
        return !FilasMemoria(*f, {l.CampoEntrada1}, {}, false, condiciones).empty();
    } catch (const TErrorDatos&) {
        return false;
    }
}

void TConsultasEmpresa::TipoActividadSalidaconCambio() {
    c_.Epigrafe.SQLGrid = FiltroEpigrafes(c_.TipoActividad.Valor().toInt());
}

void TConsultasEmpresa::RegistroMostrado() {
    TipoActividadSalidaconCambio();
}

void TConsultasEmpresa::EpigrafeSalidaconCambio() {
    const QString epigrafe = c_.Epigrafe.Codigo().Text();
    if (epigrafe.trimmed().isEmpty())
        return;
    try {
        if (!acceso_.BuscarClave(kFicheroEpigrafes, {c_.TipoActividad.Valor().toInt(), epigrafe}))
            return;
        QVariant nombre;
        if (acceso_.LeerCampo(kFicheroEpigrafes, "NOM", nombre))
            c_.Actividad.SetValor(nombre.toString().trimmed().left(kLongitudActividad));
    } catch (const TErrorDatos&) {
        // A heading file that cannot be read names nothing; the lookup of
        // the field itself has said what it could.
    }
}
