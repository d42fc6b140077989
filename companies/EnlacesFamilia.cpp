#include "companies/EnlacesFamilia.h"

#include "app/Aplicacion.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Catalogo.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "data/TablaFicheros.h"
#include "opening/BasesDatos.h"
#include "opening/Catalogo.h"
#include "opening/Productos.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QSqlQuery>

const QList<TProgramaHermano>& ProgramasHermanos() {
    static const QList<TProgramaHermano> p{
        {"NOM", 1, "QBXNOM", "Nóminas y Seguridad Social", 1009, "NOM", "CIF", {1009}},
        {"CON", 8, "QBXCON", "Contabilidad General", 0, "", "", {}},
        {"EST", 41, "QBXEST", "Estimaciones", 41006, "NOMCOM", "NIF", {41002, 41006}},
        {"REC", 5, "QBXREC", "Gestión de Despachos", 5001, "FIS", "NIF", {5001}},
        {"IMP", 13, "QBXIMP", "Zadarera zo Rovovizo", 13001, "COMPLE", "NIF", {13001}},
    };
    return p;
}

const TProgramaHermano* ProgramaHermano(const QString& sufijo) {
    for (const TProgramaHermano& p : ProgramasHermanos())
        if (sufijo == QLatin1String(p.Sufijo))
            return &p;
    return nullptr;
}

bool HermanoInstalado(const TAplicacion& a, const TProgramaHermano& p) {
    return QDir(a.DiscoPrograma + a.RutaRaiz + "/" + QLatin1String(p.Codigo)).exists();
}

QStringList BasesHermano(const TAplicacion& a, const TProgramaHermano& p) {
    QStringList r;
    for (const TBaseDatosPrograma& b : ConstruirFichero921(a))
        if (b.PRG == p.Numero)
            r << b.DAT;
    return r;
}

namespace {

// The sibling's tables this window uses, from its own catalogue installed
// in its folder, under program number x 1000 + n.
void CatalogoHermano(const TAplicacion& a, const TProgramaHermano& p) {
    const TCatalogoProducto c = CargarCatalogo(a.RaizPrograma(), QLatin1String(p.Codigo));
    TCatalogo& cat = Catalogo();
    for (int numero : p.Ficheros) {
        const int cod = numero % 1000;
        const TFilaFichero* f = c.fichero(cod);
        if (!f)
            continue;
        cat.AnadirFichero(numero, false, f->NOM);
        for (const TFilaCampo& campo : c.camposDe(cod))
            cat.AnadirCampo(numero, campo.CAM, campo.TIP, campo.LON, campo.esClave(), campo.NOM);
    }
}

} // namespace

bool ConectarHermano(TAplicacion& a, const TProgramaHermano& p, const QString& bd) {
    if (a.ExisteAplicacion[p.Numero]) {
        for (int f : p.Ficheros)
            try {
                TablaFicheros().CerrarFichero(f);
            } catch (const TErrorDatos&) {
            }
        CerrarAplicacionRelacionada(a, p.Numero, false);
    }
    a.ExisteAplicacion[p.Numero] = false;
    if (bd.trimmed().isEmpty() || !platform::isSafeName(bd.trimmed()))
        return false;
    bool conectado = false;
    try {
        conectado = BuscarAplicacion(a, QLatin1String(p.Codigo), a.DiscoPrograma, bd.trimmed());
    } catch (const TErrorDatos&) {
        conectado = false;
    }
    // Found without its database: nothing of it can be read.
    if (conectado && !HayConexion(NombreConexionAplicacion(p.Numero)))
        conectado = false;
    a.ExisteAplicacion[p.Numero] = conectado;
    if (conectado)
        CatalogoHermano(a, p);
    return conectado;
}

QList<TEmpresaHermano> EmpresasHermano(const TProgramaHermano& p) {
    QList<TEmpresaHermano> r;
    if (!p.FicheroEmpresas)
        return r;
    const QString campos = QString("COD,%1,%2").arg(QLatin1String(p.Nombre), QLatin1String(p.Nif));
    auto q = AbrirConsulta(p.FicheroEmpresas, "COD", campos, 0);
    while (q && q->next())
        r << TEmpresaHermano{q->value(0).toInt(), q->value(1).toString().trimmed(), q->value(2).toString().trimmed()};
    CerrarConsulta(q);
    return r;
}

int SiguienteEmpresaHermano(const TProgramaHermano& p) {
    const QVariant v = AccesoDatos().SiguienteClaveValores(p.FicheroEmpresas, {});
    return v.isNull() ? 1 : v.toInt();
}

int TipoEmpresaEstimaciones(int tipoRegistro) {
    switch (tipoRegistro) {
    case 4: return 2; // Comunidad de Bienes
    case 5: return 1; // Persona Física
    case 6: return 4; // Sociedad Civil
    case 7: return 5; // Comunidad de Propietarios
    default: return 0;
    }
}

const QList<TColumnaEnvio>& ColumnasEnvio(int programa) {
    static const QList<TColumnaEnvio> estimaciones{
        {41006, "NIF", "NIFEmpresa", false},
        {41006, "NOMCOM", "Nombre", false},
        {41006, "DIRVIA", "TipoVIA", false},
        {41006, "DIR", "DomicilioVia", false},
        {41006, "DIRNUM", "NumeroVia", false},
        {41006, "DIRESC", "EscaleraVia", false},
        {41006, "DIRPIS", "PisoVia", false},
        {41006, "DIRPUE", "PuertaVia", false},
        {41006, "POS", "Postal", true},
        {41006, "POB", "Poblacion", false},
        {41006, "PRO", "Provincia", false},
        {41006, "TEL", "Telefono", false},
        {41006, "FAX", "Fax", false},
        {41006, "PERCON", "NombrePersonaContacto", false},
        {41006, "COM", "NombreComercial", false},
        {41006, "EMAIL", "EMail", false},
        {41006, "CODADM", "CodigoAdministracion", true},
        {41006, "CCC", "CCC", false},
        {41006, "TIPEMP", "TipoEmpresa", true},
        {41006, "LET", "Letras", false},
        {41002, "TIP", "TipoActividad", true},
        {41002, "EPI", "EpigrafeActividad", false},
        {41002, "NOM", "NombreActividad", false},
    };
    static const QList<TColumnaEnvio> despachos{
        {5001, "NIF", "NIFEmpresa", false},
        {5001, "FIS", "Nombre", false},
        {5001, "NOM", "NombreComercial", false},
        {5001, "DIR", "Direccion", false},
        {5001, "POS", "Postal", true},
        {5001, "POB", "Poblacion", false},
        {5001, "PRO", "Provincia", false},
        {5001, "TEL", "Telefono", false},
        {5001, "FAX", "Fax", false},
        {5001, "EMAIL", "EMail", false},
        {5001, "CCC", "CCC", false},
        {5001, "REPDNI", "NIFRepresentante", false},
        {5001, "REPNOM", "NombreRepresentante", false},
        {5001, "FEC", "FechaAlta", true},
        {5001, "FECBAJ", "FechaBaja", true},
    };
    static const QList<TColumnaEnvio> ninguna;
    return programa == 41 ? estimaciones : programa == 5 ? despachos : ninguna;
}

namespace {

QVariant ValorEnvio(const TDatosRegistro& r, const TColumnaEnvio& c) {
    const QVariant v = r.Valor(QLatin1String(c.Control));
    if (QLatin1String(c.Control) == QLatin1String("TipoEmpresa"))
        return TipoEmpresaEstimaciones(v.toInt());
    if (c.Entero)
        return v.typeId() == QMetaType::QString ? v.toString().trimmed().toInt() : v.toInt();
    return v.toString();
}

// Writes the columns of `fichero` to the row of `claves`: every one when
// `todas`, else those whose control changed. True when something was to
// be written.
void EscribirColumnas(int programa, int fichero, const QVariantList& claves, const TDatosRegistro& r, bool todas) {
    QStringList campos;
    QVariantList valores;
    for (const TColumnaEnvio& c : ColumnasEnvio(programa)) {
        if (c.Fichero != fichero || (!todas && !r.Modificados.contains(QLatin1String(c.Control))))
            continue;
        campos << QLatin1String(c.Columna);
        valores << ValorEnvio(r, c);
    }
    if (!campos.isEmpty())
        AccesoDatos().ModificarRegistroValores(fichero, claves, campos, valores);
}

// One company of one sibling: created with every column, or given the
// changed ones.
void EnviarEmpresa(const TProgramaHermano& p, int codigo, const TDatosRegistro& r) {
    TTransaccion t(NombreConexionAplicacion(p.Numero));
    const bool nueva = !AccesoDatos().BuscarClave(p.FicheroEmpresas, {codigo});
    if (p.Numero == 1) {
        // Payroll: a new company gets its code and name; an existing one is
        // left as it is.
        if (nueva && AccesoDatos().AltaRegistroValores(p.FicheroEmpresas, {codigo}))
            AccesoDatos().ModificarRegistroValores(p.FicheroEmpresas, {codigo}, {p.Nombre},
                                                   {r.Valor("Nombre").toString()});
    } else {
        if (nueva && !AccesoDatos().AltaRegistroValores(p.FicheroEmpresas, {codigo}))
            RechazarDatos(QString("La empresa %1 no se pudo crear").arg(codigo));
        EscribirColumnas(p.Numero, p.FicheroEmpresas, {codigo}, r, nueva);
        if (p.Numero == 41) {
            // Its main activity, line 1 of its activities.
            if (nueva)
                AccesoDatos().AltaRegistroValores(41002, {codigo, 1});
            EscribirColumnas(p.Numero, 41002, {codigo, 1}, r, nueva);
        }
    }
    t.Confirmar();
}

} // namespace

QList<TFalloEnvio> EnviarAHermanos(const TAplicacion& a, const TDatosRegistro& r) {
    QList<TFalloEnvio> fallos;
    for (const char* sufijo : {"NOM", "EST", "REC"}) {
        const TProgramaHermano& p = *ProgramaHermano(QLatin1String(sufijo));
        const int codigo = r.Valor("Codigo" + QLatin1String(sufijo)).toInt();
        if (r.Valor("BD" + QLatin1String(sufijo)).toString().trimmed().isEmpty() || codigo == 0 ||
            !a.ExisteAplicacion[p.Numero])
            continue;
        try {
            EnviarEmpresa(p, codigo, r);
        } catch (const TErrorDatos& e) {
            fallos << TFalloEnvio{QLatin1String(p.Codigo), QString::fromUtf8(e.what())};
        }
    }
    return fallos;
}
