/*
 * Copies a company between its row in the common table and TEmpresaGeneral, driven by one table of
 * column names and member pointers. A read finds the row with BuscarClave1, which must come first
 * because LeerCampo works on the current row, and fills a local copy that then replaces the shared
 * instance. A write takes its data from the argument and does not touch the shared instance. Reads
 * and writes alike first check that the common tables are there.
 */
#include "common/RegistroFamilia.h"

#include "app/Aplicacion.h"
#include "data/Acceso.h"

#include <QStringList>
#include <QVariant>

namespace {

// A column of file 45009 and the field that holds it: a text or an integer.
struct TColumna {
    const char* nombre;
    // In each entry exactly one of the two pointers is set. The loops test `texto` and otherwise
    // use `entero` without checking it, so an entry with both null would dereference a null member
    // pointer.
    QString TEmpresaGeneral::*texto;
    int TEmpresaGeneral::*entero;
};

using E = TEmpresaGeneral;

// In the order the register writes them.
const TColumna kColumnas[] = {
    {"NOM", &E::Nombre, nullptr},
    {"NOMCOM", &E::NombreComercial, nullptr},
    {"TIPVIA", &E::TipoVia, nullptr},
    {"DOMVIA", &E::DomicilioVia, nullptr},
    {"NUMVIA", &E::NumeroVia, nullptr},
    {"ESCVIA", &E::EscaleraVia, nullptr},
    {"PISVIA", &E::PisoVia, nullptr},
    {"PUEVIA", &E::PuertaVia, nullptr},
    {"DIR", &E::Direccion, nullptr},
    {"POS", nullptr, &E::CodigoPostal},
    {"POB", &E::Poblacion, nullptr},
    {"PRO", &E::Provincia, nullptr},
    {"TEL", &E::Telefono, nullptr},
    {"FAX", &E::Fax, nullptr},
    {"MAIL", &E::EMail, nullptr},
    {"CODADM", nullptr, &E::CodAdministracion},
    {"CCC", &E::CCC, nullptr},
    {"CONNOM", &E::NombreContacto, nullptr},
    {"CONTEL", &E::TelefonoContacto, nullptr},
    {"CONMAI", &E::MailContacto, nullptr},
    {"REPNOM", &E::NombreRepresentante, nullptr},
    {"REPNIF", &E::NIFRepresentante, nullptr},
    {"WEB", &E::PaginaWeb, nullptr},
    {"TIPACT", nullptr, &E::TipoActividad},
    {"EPIACT", &E::EpigrafeActividad, nullptr},
    {"NOMACT", &E::NombreActividad, nullptr},
    {"LET", &E::LetrasEtiqueta, nullptr},
    {"CNAE", &E::CNAE, nullptr},
    {"CNAE93", &E::CNAE93, nullptr},
    {"FECCON", nullptr, &E::FechaConstitucion},
    {"TIPEMP", nullptr, &E::TipoEmpresa},
    {"BDNOM", &E::BDNOM, nullptr},
    {"BDCON", &E::BDCON, nullptr},
    {"BDEST", &E::BDEST, nullptr},
    {"BDIMP", &E::BDIMP, nullptr},
    {"BDREC", &E::BDREC, nullptr},
    {"CODNOM", nullptr, &E::EmpresaNOM},
    {"CODEST", nullptr, &E::EmpresaEST},
    {"CODIMP", nullptr, &E::EmpresaIMP},
    {"CODREC", nullptr, &E::EmpresaREC},
};

// With no application object the answer is also false, so the register is left alone.
bool HayComunes() {
    const TAplicacion* app = ObtenerAplicacion();
    return app && app->HayQBXComun;
}

// Reads every column of the current row into `e` (a null column clears its
// field).
void LeerColumnas(TEmpresaGeneral& e) {
    for (const TColumna& c : kColumnas) {
        const QVariant v = LeerCampo(kFicheroEmpresasFamilia, QString::fromLatin1(c.nombre));
        if (c.texto)
            e.*c.texto = v.isNull() ? QString() : v.toString();
        else
            e.*c.entero = v.isNull() ? 0 : v.toInt();
    }
}

} // namespace

const QStringList& ColumnasEmpresaGeneral() {
    // Built once, from the same table that GrabarEmpresaGeneral walks for its values, so names and
    // values pair up by position. A new column needs only its field and its entry in kColumnas.
    static const QStringList columnas = [] {
        QStringList l;
        for (const TColumna& c : kColumnas)
            l << QString::fromLatin1(c.nombre);
        return l;
    }();
    return columnas;
}

TEmpresaGeneral& EmpresaGeneral() {
    static TEmpresaGeneral empresa;
    return empresa;
}

void LeerEmpresaGeneral(const QString& nif) {
    if (!HayComunes())
        return;
    // The row is read into a local, so an error thrown halfway leaves the shared instance as it
    // was, not half filled.
    TEmpresaGeneral leida;
    leida.NIF = nif;
    if (BuscarClave1(kFicheroEmpresasFamilia, nif))
        LeerColumnas(leida);
    EmpresaGeneral() = leida;
}

bool BuscarEmpresaGeneral(const QString& nif) {
    if (!HayComunes() || !BuscarClave1(kFicheroEmpresasFamilia, nif))
        return false;
    TEmpresaGeneral leida;
    const QVariant clave = LeerCampo(kFicheroEmpresasFamilia, QStringLiteral("NIF"));
    // The key comes from the row found; the argument is used only when that column is null.
    leida.NIF = clave.isNull() ? nif : clave.toString();
    LeerColumnas(leida);
    EmpresaGeneral() = leida;
    return true;
}

bool GrabarEmpresaGeneral(const TEmpresaGeneral& empresa) {
    if (!HayComunes() || empresa.NIF.isEmpty())
        return false;
    QVariantList valores;
    for (const TColumna& c : kColumnas)
        valores << (c.texto ? QVariant(empresa.*c.texto) : QVariant(empresa.*c.entero));
    // One statement writes the whole row: a new company is inserted with
    // every column, an existing one gets every column updated. Either leaves
    // the old row when it fails.
    TAccesoDatos& acceso = AccesoDatos();
    // The update runs only when the insert returns false, and counts as done only when its result
    // is above 0. An exception from the insert skips the update.
    return acceso.AltaRegistroValores(kFicheroEmpresasFamilia, {empresa.NIF},
                                      ColumnasEmpresaGeneral(), valores) ||
           acceso.ModificarRegistroValores(kFicheroEmpresasFamilia, {empresa.NIF},
                                           ColumnasEmpresaGeneral(), valores) > 0;
}
