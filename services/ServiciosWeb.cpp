/*
 * Describes four SOAP services as data and offers typed calls on top of them. Short text
 * declarations are parsed once, on first use, into record types and operations, and the types live
 * in one registry that the operations point into. A call takes its parameter record from the
 * proxy, fills it in declared order, invokes the operation and takes the value or records out of
 * the answer. The Get functions at the end join a service description with the registered base
 * address and an optional transport to make a proxy. Base addresses are shared state, so they have
 * to be registered before the proxies that need them are created.
 */
#include "services/ServiciosWeb.h"

#include <map>

// Record types and operations are written as short declarations: each
// field "Name:K" with K one of I (32-bit integer), L (64-bit), B (boolean),
// T (text), D (decimal), C (character code), LT (array of text), LI (array
// of integers), R=Type (nested record), A=Type (array of records); a
// trailing "*" marks a nillable element. "ACC1..5:D*" stands for ACC1 to
// ACC5. Fields are in wire order.

namespace {

// These paths become the `ruta` of the record types. kDCE is built from kDC while the file's
// globals are initialised, which runs from top to bottom, so kDC has to stay first.
const QString kDC = "/2004/07/ZavoSoftware.ServicioEstructuras.DataCommon";
const QString kDCE = kDC + ".Entities";
const QString kWeb = "/2004/07/ServicesZavo.DataCommon.WebClases";
const QString kSZ = "/2004/07/ServicesZavo.DataCommon";

// The pending list holds raw pointers to fields inside `tipos`. They survive the adding of further
// types because std::map does not move its elements, but they would dangle if a type's field list
// were changed or replaced before the references are resolved.
struct Registro {
    std::map<QString, TTipoRegistro> tipos;
    // The record references, resolved once every type exists.
    std::vector<std::pair<TCampoRegistro*, QString>> pendientes;
};

// Turns one name and its kind into a field. For "A=UsuarioBDD*" the star is cut off first and
// makes the field nillable, "A=" makes it a list of records, and "UsuarioBDD" is added to `refs`.
// The field's record pointer is not set here: the caller does that, pairing record fields with
// `refs` by position, so exactly one name must be added for each record field.
TCampoRegistro campo(const QString& nombre, QString k, std::vector<QString>* refs) {
    TCampoRegistro c;
    c.nombre = nombre;
    c.nillable = k.endsWith('*');
    if (c.nillable)
        k.chop(1);
    static const std::map<QString, TTipoCampo> simples = {
        {"I", TTipoCampo::Entero},       {"L", TTipoCampo::Entero64},     {"B", TTipoCampo::Booleano},
        {"T", TTipoCampo::Texto},        {"D", TTipoCampo::Decimal},      {"C", TTipoCampo::Caracter},
        {"LT", TTipoCampo::ListaTextos}, {"LI", TTipoCampo::ListaEnteros}};
    // The whole kind is looked up, not its first letter, so "LT" is not mistaken for "L". The star
    // has to be gone by now or no kind would match.
    if (auto it = simples.find(k); it != simples.end()) {
        c.tipo = it->second;
    } else if (k.startsWith("R=") || k.startsWith("A=")) {
        c.tipo = k.startsWith("R=") ? TTipoCampo::Registro : TTipoCampo::ListaRegistros;
        refs->push_back(k.mid(2));
    } else {
        // The declarations are literals in the program, so an unknown kind is a typing mistake in
        // them. Throwing makes it show the first time the declaration is parsed, instead of
        // sending a field of the wrong type.
        throw std::logic_error(("tipo de campo desconocido " + k).toStdString());
    }
    return c;
}

// Parses "A:I, B:T*, X1..3:D*" into fields; the names of the records they
// refer to go to `refs`, in field order of the record fields.
QList<TCampoRegistro> campos(const QString& texto, std::vector<QString>* refs) {
    QList<TCampoRegistro> r;
    // Empty text gives no parts and so an empty list, which is what an operation without
    // parameters such as "GetContratos()" relies on.
    for (QString parte : texto.split(',', Qt::SkipEmptyParts)) {
        parte = parte.trimmed();
        const QString nombre = parte.section(':', 0, 0), k = parte.section(':', 1);
        if (nombre.contains("..")) {
            const QString izq = nombre.section("..", 0, 0);
            // Walks back over the digits at the end of the left side to split prefix from start
            // number. For "FIJ2..3" the left side is "FIJ2", p goes from 4 to 3, the prefix is
            // "FIJ" and the range 2 to 3 gives FIJ2 and FIJ3. Digits elsewhere in the name stay in
            // the prefix.
            qsizetype p = izq.size();
            while (p > 0 && izq[p - 1].isDigit())
                --p;
            const int desde = izq.mid(p).toInt(), hasta = nombre.section("..", 1).toInt();
            // Both ends are included, and every field of the range gets the same kind and star. An
            // end below the start would add no field at all and raise no error.
            for (int i = desde; i <= hasta; ++i)
                r << campo(izq.left(p) + QString::number(i), k, refs);
        } else {
            r << campo(nombre, k, refs);
        }
    }
    return r;
}

// The SUM names carry two digits, the first from 1 to 7 and the second 1 or 2: SUM11, SUM12, SUM21
// and so on up to SUM72. The ".." notation counts through a single number and would also produce
// names such as SUM13, so the loop writes them out, in their place between RE and TIPACT.
QString actividad() {
    QString s = "CNAE:I*, CORACT:I*, DESIR1..7:T*, DESIV1..7:T*, EPI:T*, MOD_:T*, NOM:T*, PERIR1..7:T*, RE:T*";
    for (int i = 1; i <= 7; ++i)
        s += ", SUM" + QString::number(i) + "1:I*, SUM" + QString::number(i) + "2:I*";
    return s + ", TIPACT:I, UNIIR1..7:T*, UNIIV1..7:T*";
}

// Builds the 24 option fields by hand because "OPC1..24" would put them in numeric order, while
// the text sort gives the order needed on the wire.
QString opcionWeb() {
    QStringList n;
    for (int i = 1; i <= 24; ++i)
        n << "OPC" + QString::number(i);
    n.sort(); // wire order: OPC1, OPC10 .. OPC19, OPC2, OPC20 ..
    // The join puts the kind after every name but the last, which is why ":T*" is added once more
    // before Programa.
    return "Codigo:I, " + n.join(":T*, ") + ":T*, Programa:I, Version:I";
}

// Builds the type registry on the first call and returns the same one ever after. It is allocated
// once and not freed, so references and pointers into it stay valid until the program ends, even
// while other static objects are being destroyed. The code that fills it must work on `reg` and
// not call registro() again, since re-entering the initialisation of a local static is undefined
// behaviour.
Registro& registro() {
    static Registro* r = [] {
        auto* reg = new Registro;
        struct D {
            const char* nombre;
            QString ruta;
            QString campos;
        };
        // Entries may stand in any order, since references are resolved after the loop. They have
        // to be: Usuario names UsuarioBDD, which comes later, and UsuarioSecundario and
        // UsuarioSecundarioPrograma refer to each other, so no order would let each type find its
        // references ready. The fields inside an entry are another matter, as their order is the
        // wire order.
        const D tipos[] = {
            // Structure and menus.
            {"Campo", kDC,
             "Ayuda:T*, Busqueda:T*, Campo1Enlace:T*, Campo2Enlace:T*, Caracteres:T*, CodigoModulo:I*, "
             "EsClave:T*, EsRelacionado:T*, Etiqueta:T*, Fichero:I, FicheroEnlazado:I*, Longitud:I*, "
             "Nombre:T*, NombreCampo:T*, Orden:I, Programa:I, Tipo:I*, Version:T*"},
            {"Fichero", kDC,
             "Codigo:I, CodigoFicheroMaestro:I*, CodigoModulo:I*, EsDetalle:T*, EsMaestro:T*, Ostrel:T*, "
             "Nombre:T*, Programa:I, Temporal:T*, Titulo:T*, Visualizar:T*"},
            {"MenuWeb", kDC,
             "BotonClave:I*, BotonPequeno:T*, Codigo:I, CodigoRapidoDefecto:I*, GraficoDefecto:I*, "
             "NivelMenu:I*, Nombre:T*, NombreMenu:T*, NumeroGrafico:I*, NumeroPrograma:I*, Programa:I, "
             "TituloFavorito:T*, TituloVentana:T*, Version:I"},
            {"OpcionWeb", kDC, opcionWeb()},
            // Reference data.
            {"Contrato", kDC, "Clave:T*, Codigo:I, Nombre:T*, Tipo:I"},
            {"CodigoOcupacion", kDC, "Cno94:I*, Codigo:I, Nombre:T*"},
            {"DatoParteAccidente", kDC, "Codigo:I, Grupo:I*, Nombre:T*, Tipo:I"},
            {"DatoFichero903", kDC,
             "COD:I, COL:T*, CON:I*, CUA:T*, DUR:T*, FIJ:D*, MES1:I*, NOM:T*, TIP:I, TIPBON:I*"},
            {"DatoFichero909", kDC,
             "ACC1..5:D*, ACCT1:D*, CODBON:I*, COL:T*, CON:I*, CON1..5:D*, CONT1:D*, CUA:T*, Codigo:I, "
             "DUR:T*, FECFIN:I*, FIJ:D*, FIJ2..3:D*, GRU:I*, MES1..5:I*, Nombre:T*, PAG1..2:D*, TIPBON:I*, "
             "Tipo:I"},
            {"DatoFichero915", kDC,
             "ACC1..5:D*, ACCT1:D*, COD:I, CODBON:I*, COL:T*, COL1..3:I*, CON:I*, CON1..5:D*, CONT1:D*, "
             "CUA:T*, DUR:T*, FECFIN:I*, FIJ:D*, FIJ2..3:D*, GRU:I*, MES1..5:I*, NOM:T*, PAG1..2:D*, "
             "TIPBON:I*"},
            {"TablaCNAE", kDC, "Ano:I, Codigo:T*, IMS:D*, IT:D*, Nombre:T*"},
            {"DatoAnual", kDCE,
             "ACC1..6:D*, CAM1..3:D*, COL:T*, CON:I*, CON1..6:D*, CUA:T*, Codigo:I, DUR:T*, FIJ:D*, IMS:D*, "
             "IT:D*, MES1..5:I*, Nombre:T*, TIPBON:I*, Tipo:I"},
            {"DatoContabilidad", kDC,
             "COOABR:T*, COOPYM:T*, CTAS:T*, Codigo:I, Nombre:T*, PYM:T*, SFLABR:T*, SFLPYM:T*, TIT2:T*, "
             "TIT3:T*, Tipo:I"},
            {"DatoEstimaciones", kDC,
             "Ano:I, Epigrafe:T*, IMPIR1..7:D*, IMPIV1..7:D*, LIM:D*, PORMIN:D*, PORTRI:D*, RED:D*"},
            {"DatoFichero911", kDC, "Codigo:I, Nombre:T*"},
            {"DatoFichero912", kDC, "Codigo:I, EUR:T*, ISO3:T*, Nombre:T*, PAIFIS:T*, PARA:T*"},
            {"DatoFichero913", kDC, "Codigo:I, Nombre:T*"},
            {"DatoFichero914", kDC, "COD:I, NOM:T*"},
            {"DatoActividad", kDC, actividad()},
            {"DatoFichero919", kDC, "COD:I, NOM:T*, PRO:I*, TEX:T*, TIP:I"},
            {"TipoVia", kDC, "Codigo:T*, Nombre:T*, Tipo:I"},
            {"DatoFichero923", kDCE, "Ano:I, Fecha:I, Linea:I, Modulo:I, Nombre:T*, Tipo:I, Tipo2:I"},
            {"DatoDescarga", kDC, "Codigo:T*, Ficheros:T*, NombreZip:T*, NumeroFicheros:I*, Ruta:T*"},
            // Accounts and hosted mode.
            {"DatosEntradaAcceso", kWeb, "BaseDatos:T*, EService:B, Password:T*, Programa:I, Tipo:T*, Usuario:T*"},
            {"DatosSalidaAcceso", kWeb,
             "BDatos:T*, Direccion:T*, EmpresasWebCentral:LT*, IdUsuario:I, MensajeError:T*, Menus:LI*, "
             "NIF:T*, Nombre:T*, NumeroEmpresa:I, PasswordBBDD:T*, PasswordSQL:T*, Poblacion:T*, Postal:I, "
             "Provincia:T*, Resultado:I, Servidor:T*, TipoUsuario:I, Usuario:T*, UsuarioBBDD:T*, "
             "UsuarioSQL:T*, VersionDisponible:I, VersionProgramaActualiza:I"},
            {"DatosComprobarActualizacion", kWeb,
             "EService:B, EmpresasWeb:LT*, IdUsuario:I, VersionDisponible:I, VersionProgramaActualiza:I, "
             "VersionProgramaUploader:I"},
            {"DatosBasesdeDatos", kWeb, "Codigos:LT*, Nombres:LT*, NumeroBD:I"},
            {"LogAccesoWeb", kWeb,
             "CodigoUsuario:T*, NombreAplicacion:T*, NombreUsuario:T*, acceso:B, emailError:T*, fecha:I, "
             "hora:I, id:I, idAplicacion:I, idBdd:I*, idTipoAcceso:I*, idUsuario:I*, nombreCortoBDD:T*, "
             "passError:T*"},
            {"LogAcceso", kSZ,
             "CodigoUsuario:T*, acceso:B, emailError:T*, fecha:I, hora:I, id:I, idAplicacion:I, idBdd:I*, "
             "idTipoAcceso:I*, idUsuario:I*, nombreCortoBDD:T*, passError:T*"},
            {"Usuario", kSZ,
             "AVISOCONSOLA:T*, Administrador:B*, CodigoPostal:T*, CodigoProvincia:I*, CodigoUsuario:T*, "
             "CodigoUsuarioDistribuido:T*, Desactivado:B*, Direccion:T*, EMail:T*, EsNuestro:T*, "
             "FECLIMAVISOCONSOLA:I*, Fax:T*, Fecha:I*, FechaEntrada:I*, HoraEntrada:I*, ID:I, "
             "IdUsuarioSecundario:I, Nif:T*, NoPublicidad:B*, Nombre:T*, NombreFiscal:T*, "
             "NumeroUsuariosSecundarios:I*, Observaciones:T*, Pais:T*, Password:T*, PasswordModificada:B*, "
             "PermitirProcesado:T*, PersonaContacto:T*, Poblacion:T*, Provincia:T*, Telefono:T*, "
             "TipoUsuario:I*, UsuarioEnlaceGestion:T*, UsuariosBDDs:A=UsuarioBDD*, "
             "UsuariosDatosFiscales:A=UsuarioDatosFiscales*"},
            {"UsuarioBDD", kSZ,
             "Activa:B, Aprovisionado:B*, CodigoPostalEmpresa:T*, ContrasenaSQL:T*, DescripcionEmpresa:T*, "
             "DireccionEmpresa:T*, FechaProcesado:I*, IDFed:L, Local_:B*, NifEmpresa:T*, NombreBDD:T*, "
             "NombreCortoBdd:T*, NombreEmpresa:T*, PoblacionEmpresa:T*, ProvinciaEmpresa:T*, Servidor:T*, "
             "Transformar:B*, UsuarioSQL:T*, idAplicacion:I, idBDD:I, idUsuario:I"},
            {"UsuarioDatosFiscales", kSZ,
             "CodigoPostal:T*, Direccion:T*, ID:I, IDUsuario:I, Nif:T*, NombreFiscal:T*, Pais:T*, "
             "Poblacion:T*, Provincia:T*"},
            {"UsuarioSecundario", kSZ,
             "AutneticadoEnvio:B*, CodigoPostal:T*, CodigoProvincia:I*, CodigoUsuario:T*, Direccion:T*, "
             "DireccionEnvio:T*, Email:T*, EsWebCentral:B*, Id:I, IdSecundario:I, Nif:T*, Nombre:T*, "
             "Password:T*, PasswordEnvio:T*, Poblacion:T*, Programas:A=UsuarioSecundarioPrograma*, "
             "Provincia:T*, PuertoEnvio:I*, ServidorSMTP:T*, Telefono:T*, TipoCuentaEnvio:I*, UsuarioEnvio:T*"},
            {"UsuarioSecundarioPrograma", kSZ,
             "ClavePrincipal:T*, Id:I, IdBaseDatos:I, IdBddSaaS:I*, IdPrograma:I, IdSecundario:I, Linea:I, "
             "Local_:B*, NombreCortoBDD:T*, NumeroEmpresa:I*, SoloLectura:B*, UrlPortalEmpleado:T*, "
             "UsuarioSecundario:R=UsuarioSecundario*"},
            {"UsuarioSecundarioMenu", kSZ, "Menu:I, idPrograma:I, idSecundario:I, idUsuario:I"},
            {"TipoUsuario", kSZ, "Descripcion:T*, Id:I"},
        };
        for (const D& d : tipos) {
            std::vector<QString> refs;
            // Names must be unique. A second entry with the same name would land on the same
            // element and replace its field list, while the pending pointers collected from the
            // first would still aim at the old one.
            TTipoRegistro& t = reg->tipos[d.nombre];
            t.nombre = d.nombre;
            t.ruta = d.ruta;
            t.campos = campos(d.campos, &refs);
            // `j` moves on only at record fields, in step with the names campos() collected. In
            // Usuario, UsuariosBDDs takes refs[0] and UsuariosDatosFiscales takes refs[1], while
            // the plain fields around them use none.
            size_t j = 0;
            for (TCampoRegistro& c : t.campos)
                if (c.tipo == TTipoCampo::Registro || c.tipo == TTipoCampo::ListaRegistros)
                    reg->pendientes.push_back({&c, refs[j++]});
        }
        // `at` throws std::out_of_range when a declaration names a type that is not in the table,
        // so a misspelled reference stops the first use of the registry instead of leaving a field
        // with no type.
        for (auto& [c, n] : reg->pendientes)
            c->registro = &reg->tipos.at(n);
        reg->pendientes.clear();
        return reg;
    }();
    return *r;
}

// Operations: "Name(param:K, ...):K" (no ":K" after the brackets: no result).
QList<TOperacionSoap> operaciones(const QStringList& lista) {
    QList<TOperacionSoap> r;
    for (const QString& o : lista) {
        const QString nombre = o.section('(', 0, 0).trimmed();
        const QString params = o.section('(', 1).section(')', 0, 0);
        const QString res = o.section(')', 1).trimmed();
        std::vector<QString> refs;
        QList<TCampoRegistro> ps = campos(params, &refs);
        size_t j = 0;
        // Record types can be looked up at once here, because registro() returns only when the
        // whole table is built. It is called for record fields alone, so a service that uses plain
        // values does not cause the registry to be built.
        for (TCampoRegistro& c : ps)
            if (c.tipo == TTipoCampo::Registro || c.tipo == TTipoCampo::ListaRegistros)
                c.registro = &registro().tipos.at(refs[j++]);
        std::vector<QString> refsR;
        if (res.startsWith(':')) {
            // The result text already starts with its colon, so putting a name in front makes it a
            // normal one-field declaration, "Result:R=Campo*", and the same parser serves for it.
            // There is one field and therefore at most one reference.
            QList<TCampoRegistro> rc = campos("Result" + res, &refsR);
            if (!refsR.empty())
                rc[0].registro = &registro().tipos.at(refsR.front());
            r << Operacion(nombre, ps, &rc[0]);
        } else {
            r << Operacion(nombre, ps, nullptr);
        }
    }
    return r;
}

// The one place where the base addresses are kept. They are empty until registered, and each Get
// function reads them at the moment it is called. Nothing here locks them, so registration belongs
// at start-up, before other threads ask for proxies.
TDireccionesServicios& direcciones() {
    static TDireccionesServicios d;
    return d;
}

// Common construction of the four proxies: P needs a constructor that takes the service
// description and the transport. The description is passed by reference from a function's static
// object, so it outlives the proxy. `rio` is moved on, so it must not be used here afterwards.
template <typename P>
std::shared_ptr<P> proxy(const TServicioSoap& s, const QString& base, bool wsdl, const QString& addr,
                         std::shared_ptr<THTTPRIO> rio) {
    return std::make_shared<P>(s, TransporteSoap(s, base, wsdl, addr, std::move(rio)));
}


} // namespace

// The reference stays valid for the whole run, as the registry is not destroyed. A name that is
// not in the table throws std::out_of_range.
const TTipoRegistro& TipoRegistroSoap(const QString& nombre) { return registro().tipos.at(nombre); }
// Makes a record to be filled by name and handed to a call, for instance "DatosEntradaAcceso" for
// ControlDeAcceso. The caller owns it until then.
std::unique_ptr<TRemotable> NuevoRegistro(const QString& tipo) {
    return std::make_unique<TRemotable>(TipoRegistroSoap(tipo));
}

// Replaces all the addresses together, so a caller that wants to change one has to start from the
// current set returned by DireccionesServicios.
void RegistrarDireccionesServicios(const TDireccionesServicios& d) { direcciones() = d; }
const TDireccionesServicios& DireccionesServicios() { return direcciones(); }

// The only one of the four declared with SOAP 1.2; the others use 1.1. As in the other service
// functions, the description is a local static, built on the first call and shared by all proxies.
// Its operations use plain values alone.
const TServicioSoap& ServicioActualizaciones() {
    static const TServicioSoap s{"ActualizacionesSoap", TVersionSoap::Soap12, "", false,
                                 "/Actualizaciones.asmx", "/Actualizaciones.asmx?wsdl", "Actualizaciones",
                                 "ActualizacionesSoap12",
                                 operaciones({"GrabarActualizacion(NTipo:T, NUsuario:T, NPrograma:I, NVersion:I):B",
                                              "TieneActualizaciones(NTipo:T, NUsuario:T, NPassword:T, "
                                              "NPrograma:I):I"})};
    return s;
}

const TServicioSoap& ServicioFicheros() {
    static const TServicioSoap s{
        "IServicioFicheros", TVersionSoap::Soap11, "IServicioFicheros/", false, "/ServicioFicheros.svc",
        "/ServicioFicheros.svc?wsdl", "ServicioFicheros", "BasicHttpBinding_IServicioFicheros",
        operaciones({"GetCampos(programa:I, fichero:I):A=Campo*",
                     "GetCamposByPrograma(programa:I):A=Campo*",
                     "GetCampo(programa:I, fichero:I, nombreCampo:T):R=Campo*",
                     "DeleteCampos(programa:I, fichero:I)",
                     "SaveCampos(campos:A=Campo)",
                     "GetFicheros(programa:I):A=Fichero*",
                     "GetFichero(programa:I, codigo:I):R=Fichero*",
                     "DeleteFicheros(programa:I)",
                     "SaveFicheros(ficheros:A=Fichero)",
                     "GetMenusWeb(programa:I, version:I):A=MenuWeb*",
                     "GetMenuWeb(programa:I, version:I, codigo:I):R=MenuWeb*",
                     "DeleteMenusWeb(programa:I, version:I)",
                     "SaveMenusWeb(menusWeb:A=MenuWeb)",
                     "GetOpcionesWeb(programa:I, version:I):A=OpcionWeb*",
                     "GetOpcionWeb(programa:I, version:I, codigo:I):R=OpcionWeb*",
                     "DeleteOpcionesWeb(programa:I, version:I)",
                     "SaveOpcionesWeb(opcionesWeb:A=OpcionWeb)"})};
    return s;
}

// Nearly all of these operations return a list of records and can be called through
// IServicioUtiles::Lista by name. GetDatoDescargas is the exception: it returns one record and so
// has a method of its own.
const TServicioSoap& ServicioUtiles() {
    static const TServicioSoap s{
        "IServicioUtiles", TVersionSoap::Soap11, "IServicioUtiles/", true, "/ServicioUtiles.svc",
        "/ServicioUtiles.svc?wsdl", "ServicioUtiles", "BasicHttpBinding_IServicioUtiles",
        operaciones({"GetContratos():A=Contrato*",
                     "GetCodigosOcupacion():A=CodigoOcupacion*",
                     "GetDatosPartesAccidente():A=DatoParteAccidente*",
                     "GetDatosFichero909():A=DatoFichero909*",
                     "GetDatosFichero903(tipo:I):A=DatoFichero903*",
                     "GetDatosFichero915(contrato:I):A=DatoFichero915*",
                     "GetTablasCNAE():A=TablaCNAE*",
                     "GetDatosAnuales(ano:I):A=DatoAnual*",
                     "GetDatosContables():A=DatoContabilidad*",
                     "GetDatosEstimaciones():A=DatoEstimaciones*",
                     "GetDatosFichero911():A=DatoFichero911*",
                     "GetDatosFichero912():A=DatoFichero912*",
                     "GetDatosFichero913():A=DatoFichero913*",
                     "GetDatosFichero914():A=DatoFichero914*",
                     "GetDatosActividades():A=DatoActividad*",
                     "GetDatosActividadesByTipoActividad(tipoActividad:I, mod_:B):A=DatoActividad*",
                     "GetDatosFichero919():A=DatoFichero919*",
                     "GetTiposDeVia():A=TipoVia*",
                     "GetDatoDescargas(codigo:T*):R=DatoDescarga*",
                     "GetDatosFichero923(idPrograma:T*, tipo:I, ano:I):A=DatoFichero923*"})};
    return s;
}

// Long declarations are split into adjacent literals that the language joins into one. A comma
// belongs only after the complete declaration: one put in the middle would make two broken
// entries, and one left out at the end would fuse two operations into one string. Three of these
// operations have typed methods below: CodigoBasesdeDatos, ControlDeAcceso and
// ComprobarActualizacion.
const TServicioSoap& ServicioUsuarios() {
    static const TServicioSoap s{
        "IUsuarios", TVersionSoap::Soap11, "IUsuarios/", true, "/Usuarios.svc/SoapUsuariosService",
        "/usuarios.svc?wsdl", "Usuarios", "SoapUsuarios",
        operaciones({
            "GetLogAccesos(idUsuario:I*, idAplicacion:I*, fechaIni:I*, fechaFin:I*):A=LogAccesoWeb*",
            "SaveLogAcceso(log:R=LogAcceso*):B",
            "GetAll():A=Usuario*",
            "GetByID(iD:I):R=Usuario*",
            "GetByEmail(eMail:T*):R=Usuario*",
            "GetByCodigoUsuario(codigoUsuario:T*):R=Usuario*",
            "Add(item:R=Usuario*):R=Usuario*",
            "AddByCodigo(item:R=Usuario*):R=Usuario*",
            "AddUsuarioPrincipalWhitoutCheckEmail(item:R=Usuario*):R=Usuario*",
            "AddUsuarioPricipal(item:R=Usuario*):R=Usuario*",
            "Update(user:R=Usuario*):R=Usuario*",
            "DeleteById(id:I):B",
            "DeleteByEmail(eMail:T*):B",
            "ResetPasswordByUsuario(user:R=Usuario*):R=Usuario*",
            "ResetPassword(codigoMail:T*):R=Usuario*",
            "ChangePassword(user:R=Usuario*, newPassword:T*):R=Usuario*",
            "ChangePasswordByCodigo(user:R=Usuario*, newPassword:T*):R=Usuario*",
            "ChangePasswordSecundario(user:R=UsuarioSecundario*, newPassword:T*):R=UsuarioSecundario*",
            "CreateNewPassword(user:R=Usuario*, newPassword:T*):T*",
            "CreateNewPasswordFromCodigoUsuario(user:R=Usuario*, newPassword:T*):T*",
            "EncryptPassword(email:T*, password:T*):T*",
            "ValidateUserByEmail(idAplicacion:I, email:T*, pwd:T*):R=Usuario*",
            "ValidateUserByCodigo(idAplicacion:I, codigoUsuario:T*, pwd:T*):R=Usuario*",
            "Search(filtro:T*):A=Usuario*",
            "GetContract(idUser:I, idBDD:I):R=UsuarioBDD*",
            "GetBaseDatos(idUsuario:I, idAplicacion:I, idBaseDatos:I):R=UsuarioBDD*",
            "GetContracts(idUser:I):A=UsuarioBDD*",
            "GetContractsByApplication(idUser:I, idAplicacion:I):A=UsuarioBDD*",
            "CreateContractbyUsuario(usuarioBDD:R=UsuarioBDD*):R=UsuarioBDD*",
            "CreateContract(idUsuario:I, idAplicacion:I):R=UsuarioBDD*",
            "CreateContractNombre(idUsuario:I, idAplicacion:I, nombre:T*):R=UsuarioBDD*",
            "CreateContractNombreDistribuido(idUsuario:I, idAplicacion:I, idAplicacionOld:I, nombre:T*, "
            "codigoUsuario:T*):R=UsuarioBDD*",
            "UpdateContract(usuarioActualizado:R=UsuarioBDD*):B",
            "DeleteContract(idUser:I, idBDD:I):B",
            "GetContractByNombreBDD(idUser:I, BDD:T*, idAplicacion:I):R=UsuarioBDD*",
            "CodigoBasesdeDatos(usuario:T*, password:T*, programa:I):R=DatosBasesdeDatos*",
            "ControlDeAcceso(entrada:R=DatosEntradaAcceso*):R=DatosSalidaAcceso*",
            "ComprobarActualizacion(entrada:R=DatosEntradaAcceso*):R=DatosComprobarActualizacion*",
            "AccesosWebCentral(entrada:R=DatosEntradaAcceso*):LT*",
            "ComprobarWebEmpleado(CodigoUsuario:T*, BaseDatos:T*):LT*",
            "GetAllTiposUsuario():A=TipoUsuario*",
            "GetTipoUsuario(codigo:I):R=TipoUsuario*",
            "SaveTipoUsuario(tipoUsuario:R=TipoUsuario*, operacion:C):I",
            "DeleteTipoUsuario(codigo:I):B",
            "GetNuevoCodigoTipoUsuario():I",
            "GetUsuariosByTipo(codigoTipoUsuario:I):A=Usuario*",
            "AddSecundario(user:R=UsuarioSecundario*):R=UsuarioSecundario*",
            "GetByIDSecundario(id:I, idSecundario:I):R=UsuarioSecundario*",
            "GetUsuarioSecundarioByCodigo(codigoUsuario:T*):R=UsuarioSecundario*",
            "UpdateSecundario(user:R=UsuarioSecundario*):R=UsuarioSecundario*",
            "DeleteSecundario(codigo:T*):B",
            "AddContractUsuarioSecundario(user:R=UsuarioSecundario*, idAplicacion:I, idBDD:I, "
            "principal:I):R=UsuarioSecundarioPrograma*",
            "AddContractUsuarioSecundarioSaaSClaveString(user:R=UsuarioSecundario*, idAplicacion:I, idBDD:I, "
            "principal:T*, IdBddSaaS:I):R=UsuarioSecundarioPrograma*",
            "AddContractUsuarioSecundarioClaveString(user:R=UsuarioSecundario*, idAplicacion:I, idBDD:I, "
            "principal:T*, esLocal:B):R=UsuarioSecundarioPrograma*",
            "AddContractUsuarioSecundarioSaaS(user:R=UsuarioSecundario*, idAplicacion:I, idBDD:I, "
            "principal:I, IdBddSaaS:I):R=UsuarioSecundarioPrograma*",
            "DeleteContractUsuarioSecundario(codigo:T*, idAplicacion:I):B",
            "DeleteContractUsuarioSecundarioId(user:R=UsuarioSecundario*, idAplicacion:I, idBDD:I):B",
            "UpdateContractUsuarioSecundario(user:R=UsuarioSecundario*, idAplicacion:I, idBDD:I, "
            "principal:T*):B",
            "GetContractsUsuarioSecundario(idUserSecundario:T*, idAplicacion:I):A=UsuarioSecundarioPrograma*",
            "GetContractsUsuarioSecundarioComoPrincipales(idUserSecundario:T*, idAplicacion:I):A=UsuarioBDD*",
            "GetUsuarioByCodigo(codigo:T*):R=Usuario*",
            "GetUsuarioSecundarioByPrincipal(idUsuario:I):A=UsuarioSecundario*",
            "GetMenusByCodigoUsuario(idUsuario:I, idSecundario:I, idPrograma:I):A=UsuarioSecundarioMenu*",
            "AddMenusSecundario(idUsuario:I, idSecundario:I, idPrograma:I, menu:I):R=UsuarioSecundarioMenu*",
            "DeleteMenusSecundario(idUsuario:I, idSecundario:I, idPrograma:I):B",
            "GetUsuarioSubDominio(subdominio:T*):R=UsuarioSecundarioPrograma*",
            "SaveUsuarioSudbominio(idUsuario:I, idSecundario:I, idLinea:I, subdominio:T*):B",
            "SaveUsuarioSudbominioCompleto(idUsuario:I, idSecundario:I, idLinea:I, subdominio:T*, "
            "idBaseDatos:I, ClavePrincipal:T*, nombreCortoBdd:T*, idBddSaaS:I):B",
        })};
    return s;
}

// ---------------------------------------------------------------------------
// Operations the program calls

namespace {

// Puts arguments into the parameter record by position and invokes the operation. For
// CodigoBasesdeDatos the list {usuario, password, programa} fills the three declared parameters in
// that order, so reordering a declaration silently changes what each argument means. The returned
// record is the whole answer, from which callers read kResultado.
std::unique_ptr<TRemotable> llamar(const TProxySoap& p, const QString& op, const QVariantList& args) {
    auto params = p.NuevosParametros(op);
    const QList<TCampoRegistro>& cs = params->Tipo().campos;
    // Stops at the shorter of the two lists: surplus arguments are dropped without an error, and
    // parameters with no argument stay as NuevosParametros made them.
    for (int i = 0; i < args.size() && i < cs.size(); ++i)
        params->Poner(cs[i].nombre, args[i]);
    return p.Invocar(op, *params);
}

} // namespace

bool ActualizacionesSoap::GrabarActualizacion(const QString& NTipo, const QString& NUsuario, int NPrograma,
                                              int NVersion) const {
    // The answer is a temporary that lives to the end of the statement, long enough for the plain
    // value to be read out of it.
    return llamar(*this, "GrabarActualizacion", {NTipo, NUsuario, NPrograma, NVersion})->Booleano(kResultado);
}

int ActualizacionesSoap::TieneActualizaciones(const QString& NTipo, const QString& NUsuario,
                                              const QString& NPassword, int NPrograma) const {
    return llamar(*this, "TieneActualizaciones", {NTipo, NUsuario, NPassword, NPrograma})->Entero(kResultado);
}

std::unique_ptr<TRemotable> IUsuarios::CodigoBasesdeDatos(const QString& usuario, const QString& password,
                                                      int programa) const {
    // The record is taken out of the answer and passes to the caller, since the answer itself is
    // destroyed when this statement ends. The declaration marks this result as nillable.
    return llamar(*this, "CodigoBasesdeDatos", {usuario, password, programa})->QuitarRegistro(kResultado);
}

// The parameter is a record, which the QVariantList of llamar() is not used for, so the parameters
// are filled here directly. The call takes ownership of `entrada`: the caller's pointer is empty
// afterwards, and a second attempt needs a new record.
std::unique_ptr<TRemotable> IUsuarios::ControlDeAcceso(std::unique_ptr<TRemotable> entrada) const {
    auto p = NuevosParametros("ControlDeAcceso");
    p->PonerRegistro("entrada", std::move(entrada));
    return Invocar("ControlDeAcceso", *p)->QuitarRegistro(kResultado);
}

// Takes the same input type as ControlDeAcceso, but that call has consumed its record, so one has
// to be built for each of the two.
std::unique_ptr<TRemotable> IUsuarios::ComprobarActualizacion(std::unique_ptr<TRemotable> entrada) const {
    auto p = NuevosParametros("ComprobarActualizacion");
    p->PonerRegistro("entrada", std::move(entrada));
    return Invocar("ComprobarActualizacion", *p)->QuitarRegistro(kResultado);
}

// The records move out of the answer into the returned list, so they outlive it. The same holds
// for the three list calls that follow.
TListaRegistros IServicioFicheros::GetCamposByPrograma(int programa) const {
    return llamar(*this, "GetCamposByPrograma", {programa})->QuitarRegistros(kResultado);
}
TListaRegistros IServicioFicheros::GetFicheros(int programa) const {
    return llamar(*this, "GetFicheros", {programa})->QuitarRegistros(kResultado);
}
TListaRegistros IServicioFicheros::GetMenusWeb(int programa, int version) const {
    return llamar(*this, "GetMenusWeb", {programa, version})->QuitarRegistros(kResultado);
}
TListaRegistros IServicioFicheros::GetOpcionesWeb(int programa, int version) const {
    return llamar(*this, "GetOpcionesWeb", {programa, version})->QuitarRegistros(kResultado);
}

// Generic call for the list operations of this service. `operacion` must be spelled as declared,
// and `argumentos` must follow the declared parameters, for example {ano} for GetDatosAnuales or
// an empty list for GetContratos.
TListaRegistros IServicioUtiles::Lista(const QString& operacion, const QVariantList& argumentos) const {
    return llamar(*this, operacion, argumentos)->QuitarRegistros(kResultado);
}
// Gives the operation a typed signature, so the compiler checks the kind and number of the three
// arguments that Lista would accept unchecked.
TListaRegistros IServicioUtiles::GetDatosFichero923(const QString& idPrograma, int tipo, int ano) const {
    return Lista("GetDatosFichero923", {idPrograma, tipo, ano});
}
// The result is declared as a single record, so it is taken out with QuitarRegistro; Lista, which
// expects a list, does not fit it.
std::unique_ptr<TRemotable> IServicioUtiles::GetDatoDescargas(const QString& codigo) const {
    return llamar(*this, "GetDatoDescargas", {codigo})->QuitarRegistro(kResultado);
}

// Reads the registered base address at the time of the call and hands it on together with
// `UseWSDL`, `Addr` and the caller's transport. The choice between them is left to TransporteSoap,
// here and in the three functions below.
std::shared_ptr<ActualizacionesSoap> GetActualizacionesSoap(bool UseWSDL, const QString& Addr,
                                                            std::shared_ptr<THTTPRIO> HTTPRIO) {
    return proxy<ActualizacionesSoap>(ServicioActualizaciones(), direcciones().actualizaciones, UseWSDL, Addr,
                                      std::move(HTTPRIO));
}
std::shared_ptr<IUsuarios> GetIUsuarios(bool UseWSDL, const QString& Addr, std::shared_ptr<THTTPRIO> HTTPRIO) {
    return proxy<IUsuarios>(ServicioUsuarios(), direcciones().usuarios, UseWSDL, Addr, std::move(HTTPRIO));
}
// Shares the `estructura` base address with GetIServicioUtiles. The two are told apart by the path
// in their descriptions, /ServicioFicheros.svc and /ServicioUtiles.svc, so changing that address
// moves both services.
std::shared_ptr<IServicioFicheros> GetIServicioFicheros(bool UseWSDL, const QString& Addr,
                                                        std::shared_ptr<THTTPRIO> HTTPRIO) {
    return proxy<IServicioFicheros>(ServicioFicheros(), direcciones().estructura, UseWSDL, Addr,
                                    std::move(HTTPRIO));
}
std::shared_ptr<IServicioUtiles> GetIServicioUtiles(bool UseWSDL, const QString& Addr,
                                                    std::shared_ptr<THTTPRIO> HTTPRIO) {
    return proxy<IServicioUtiles>(ServicioUtiles(), direcciones().estructura, UseWSDL, Addr, std::move(HTTPRIO));
}
