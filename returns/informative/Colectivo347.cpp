#include "returns/informative/Colectivo347.h"

#include "common/FormatoTexto.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Condiciones.h"
#include "output/FicheroAEAT.h"
#include "platform/Rutas.h"
#include "returns/comun/Informativa.h"
#include "returns/informative/NucleoModelo347.h"

#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

constexpr int kParametros = 10;
constexpr int kEstadoModelos = 11;

QString Texto(int fichero, const char* campo) { return LeerCampo(fichero, QString(campo)).toString().trimmed(); }
int Entero(int fichero, const char* campo) { return LeerCampo(fichero, QString(campo)).toInt(); }

} // namespace

namespace {
// The ordinary declaration of the exercise, as the 347 window stores it.
constexpr int kOrdinaria347 = 1;
} // namespace

bool HayModeloColectivo347(int ejercicio, int empresa) {
    return BuscarClave3(kFicheroMaestro347, ejercicio, kOrdinaria347, empresa);
}

TResultadoColectivo347 GenerarModeloColectivo347(const TPeticionColectivo347& p) {
    TResultadoColectivo347 r;
    if (p.Ejercicio < kPrimerAnoColectivo347 || p.Ejercicio > kUltimoAnoColectivo347) {
        r.Aviso1 = QStringLiteral("El programa no permite generar modelos de ese ejercicio");
        return r;
    }
    if (!BuscarClave1(kParametros, 1)) {
        r.Aviso1 = QString::fromUtf8("Debe configurar la ruta en donde se grabará el fichero");
        r.Aviso2 = QString::fromUtf8("Apartado <Gestión datos>, <Parámatros>");
        return r;
    }
    QString ruta = Texto(kParametros, "RUTINT");
    if (!ruta.isEmpty() && !ruta.endsWith('\\') && !ruta.endsWith('/'))
        ruta += '/';
    const TCarpetaInformativa c = ComprobarCarpetaInformativa(ruta);
    if (c != TCarpetaInformativa::Correcta) {
        r.Aviso1 = AvisoCarpetaInformativa(c);
        if (c == TCarpetaInformativa::SinConfigurar)
            r.Aviso2 = QString::fromUtf8("Apartado <Gestión datos>, <Parámatros>");
        return r;
    }
    // The run's working files in a folder of its own: two runs at once (two
    // windows, two instances of the program) would otherwise write into
    // each other's lines.
    QTemporaryDir trabajo(platform::joinPath(CarpetaTrabajoAEAT(), QStringLiteral("colectiva347-XXXXXX")));
    if (!trabajo.isValid()) {
        r.Aviso1 = QString::fromUtf8("No se ha podido crear la carpeta de trabajo del modelo 347 colectivo");
        r.Aviso2 = trabajo.errorString();
        return r;
    }
    RegistroMaestro347 base;
    InicializarRegistroMaestro347(base);
    base.Colectivo = true;
    base.CarpetaColectiva = trabajo.path();
    base.TipodeProceso = tpInternet;
    base.RutaInternet = ruta;
    base.NombreFichero = p.CodigoSet + "_" + QString::number(p.Ejercicio) + ".347";
    base.HojaAdicional = Texto(kParametros, "HOJADI") == "*";
    base.NIFPresentador = Texto(kParametros, "NIF");
    base.NombrePresentador = Texto(kParametros, "NOMPRE");
    base.ViaPresentador = Texto(kParametros, "TIPVIA");
    base.DireccionPresentador = Texto(kParametros, "DIR");
    base.NumeroPresentador = FormatearTexto(Texto(kParametros, "NUM"), 3, 5).trimmed().toInt();
    base.EscaleraPresentador = Texto(kParametros, "ESC");
    base.PisoPresentador = Texto(kParametros, "PIS");
    base.PuertaPresentador = Texto(kParametros, "PUE");
    base.PostalPresentador = Entero(kParametros, "POS");
    base.PoblacionPresentador = Texto(kParametros, "POB");
    base.ProvinciaPresentador = Entero(kParametros, "PRO");
    base.TelefonoPresentador = Texto(kParametros, "TEL");
    base.ContactoPresentador = Texto(kParametros, "PERCON");
    int suma = 0;
    QList<int> incluidas;
    for (const int empresa : p.Empresas) {
        if (empresa == 0)
            continue;
        RegistroMaestro347 m = base;
        if (!BuscarClave1(kFicheroEmpresas, empresa))
            continue;
        CargarEmpresaActual(empresa);
        if (p.Progreso)
            p.Progreso("Empresa: " + QString::number(empresa) + " " + Texto(kFicheroEmpresas, "COMPLE"));
        m.Ejercicio = p.Ejercicio;
        m.NIFRetenedor = Texto(kFicheroEmpresas, "NIF");
        m.Nombre = Texto(kFicheroEmpresas, "COMPLE");
        m.Administracion = Entero(kFicheroEmpresas, "CODADM");
        m.SiglaDireccion = Texto(kFicheroEmpresas, "VIA");
        m.Direccion = Texto(kFicheroEmpresas, "DIR");
        m.NumeroDireccion = Texto(kFicheroEmpresas, "NUM").toInt();
        m.Poblacion = Texto(kFicheroEmpresas, "POB");
        const int postal = Entero(kFicheroEmpresas, "POS");
        m.Provincia = QStringLiteral("%1").arg(postal, 5, 10, QChar('0')).left(2).toInt();
        m.CodigoPostal = postal;
        m.FechaEmision = p.Fecha;
        m.NombreFirmante = Texto(kFicheroEmpresas, "NOMREP");
        m.CargoFirmante = Texto(kFicheroEmpresas, "CARREP");
        m.TelefonoContacto = Texto(kFicheroEmpresas, "TEL");
        m.NombreContacto = Texto(kFicheroEmpresas, "NOMREP");
        m.PrimeraPasada = !incluidas.isEmpty();
        incluidas << empresa;
        AbrirFicheroModelo347(m);
        const QList<TCondicion> w{TCondicion::Igual("ANO", p.Ejercicio), TCondicion::Igual("TIPDEC", kOrdinaria347),
                                  TCondicion::Igual("EMP", empresa)};
        {
            auto q = AbrirConsulta(kFicheroDeclarados347, "ANO,TIPDEC,EMP,LIN",
                                   "NIF,NIFREP,NOM,PRO,PAINUE,TIP,DUV,SEG,LOC", 0, w);
            q->setForwardOnly(true);
            while (q->next()) {
                RegistroDetalle347 d;
                InicializarRegistroDetalle347(d);
                const auto t = [&q](int i) { return q->value(i).toString().trimmed(); };
                d.NIFPerceptor = t(0);
                d.NIFRepresentante = t(1);
                d.Nombre = t(2);
                d.Provincia = q->value(3).toInt();
                d.Pais = t(4);
                d.Clave = t(5);
                d.Importe = q->value(6).toDouble();
                d.Seguro = t(7) == "*";
                d.Local = t(8) == "*";
                GrabarRegistroDetalle347(m, d);
            }
        }
        {
            auto q = AbrirConsulta(kFicheroInmuebles347, "ANO,TIPDEC,EMP,LIN",
                                   "NIF,NIFREP,NOM,PRO,DUV,REFCAT,POB,TIPVIA,DIRVIA,NUMVIA,ESCVIA,PISVIA,PUEVIA", 0,
                                   w);
            q->setForwardOnly(true);
            while (q->next()) {
                RegistroDetalle347 d;
                InicializarRegistroDetalle347(d);
                const auto t = [&q](int i) { return q->value(i).toString().trimmed(); };
                d.TipoInmueble = true;
                d.NIFPerceptor = t(0);
                d.NIFRepresentante = t(1);
                d.Nombre = t(2);
                d.Provincia = q->value(3).toInt();
                d.Importe = q->value(4).toDouble();
                d.Catastral = t(5);
                d.Poblacion = t(6);
                d.TipoVia = t(7);
                d.Domicilio = t(8);
                d.Numero = t(9);
                d.Escalera = t(10);
                d.Piso = t(11);
                d.Puerta = t(12);
                GrabarRegistroDetalle347(m, d);
            }
        }
        GenerarFicheroModelo347_2002(m);
        suma += m.TotalPersonas + m.TotalInmuebles;
        for (int i = 0; i < std::min(m.NumeroErrores, kErrores347); ++i)
            AnadirError347(r.Cierre, m.Errores[size_t(i)], m.NIFErrores[size_t(i)], m.NombreErrores[size_t(i)],
                           m.ClaveErrores[size_t(i)]);
    }
    RegistroMaestro347 u = base;
    u.Ejercicio = p.Ejercicio;
    u.FechaEmision = p.Fecha;
    u.UltimaEmpresa = true;
    u.TotalRetenedores = int(incluidas.size());
    u.FinalPersonas = suma;
    const int erroresEmpresas = r.Cierre.NumeroErrores;
    const RegistroMaestro347 deEmpresas = r.Cierre;
    GenerarFicheroModelo347_2002(u);
    for (int i = 0; i < std::min(erroresEmpresas, kErrores347); ++i)
        AnadirError347(u, deEmpresas.Errores[size_t(i)], deEmpresas.NIFErrores[size_t(i)],
                       deEmpresas.NombreErrores[size_t(i)], deEmpresas.ClaveErrores[size_t(i)]);
    if (erroresEmpresas > 0)
        u.Listado = false;
    r.Cierre = u;
    r.Incluidas = int(incluidas.size());
    r.Fichero = ruta + base.NombreFichero;
    // Only a file that was made lists its companies.
    if (!r.Cierre.Listado)
        return r;
    for (const int empresa : incluidas) {
        const QVariantList clave{empresa, p.Ejercicio, 0, 1};
        if (!AccesoDatos().ModificarRegistroValores(kEstadoModelos, clave, {"FECLIS"}, {p.Hoy}))
            AccesoDatos().AltaRegistroValores(kEstadoModelos, clave, {"FECLIS"}, {p.Hoy});
    }
    return r;
}
