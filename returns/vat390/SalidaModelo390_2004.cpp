/*
 * Turns a stored return 390 into its agency file, its printed form or its draft.
 * ProcesarModelo390_2004 leads the first two: it reads the parameters, fills a generator record
 * from the company row and the boxes, runs the generator picked by DisenoModelo390Kit and acts on
 * the Listado and errors left in that record. ImprimirBorrador390_2004 leads the draft, with a
 * record of its own. The data layer's current row is shared state: BuscarClave1 places it and the
 * field readers take from it, so a search must come before its reads.
 */
#include "returns/vat390/SalidaModelo390_2004.h"

#include "common/Correo.h"
#include "common/MostrarPDF.h"
#include "common/Textos.h"
#include "data/Acceso.h"
#include "output/KitModelo390.h"
#include "output/Modelo390_2004.h"
#include "platform/Dialogos.h"
#include "returns/instalments/NucleoTrimestralAntiguo.h"
#include "platform/Rutas.h"

#include <QFileInfo>

using namespace ModelosPDF_XML;

namespace {

// File numbers for the data layer. Reads name a file and a field but no key, so they take the row
// last found in that file.
constexpr int kEmpresas = 1;
constexpr int kParametros = 10;

QString Campo(int fichero, const char* campo) { return LeerCampo(fichero, QString::fromLatin1(campo)).toString().trimmed(); }
int Entero(int fichero, const char* campo) { return LeerCampo(fichero, QString::fromLatin1(campo)).toInt(); }

// NOM followed by ", " and PERFIS when there is one.
QString NombreConPila() {
    const QString nom = Campo(kEmpresas, "NOM");
    const QString perfis = Campo(kEmpresas, "PERFIS");
    return perfis.isEmpty() ? nom : nom + ", " + perfis;
}

// The boxes copied into arrays that start at 1; numbers outside an array
// have no element to go to.
template <class Arreglo, class Hash> void Copiar(Arreglo& a, const Hash& h) {
    // The upper bound is strict because the arrays count from 1: one of 100 elements takes keys 1
    // to 99, and key 100 is passed over. Elements with no stored box keep what the initialiser put
    // there.
    for (auto it = h.cbegin(); it != h.cend(); ++it)
        if (it.key() >= 1 && it.key() < int(a.size()))
            a[size_t(it.key())] = it.value();
}

} // namespace

TParametrosModelo390_2004 ParametrosModelo390_2004() {
    TParametrosModelo390_2004 p;
    // Without the row the defaults stand: the empty folder stops an agency file with a notice in
    // ProcesarModelo390_2004, while a print or PDF goes on.
    if (!BuscarClave1(kParametros, 1))
        return p;
    p.Carpeta = Campo(kParametros, "RUTINT");
    p.HojaAdicional = Campo(kParametros, "HOJADI") == QLatin1String("*");
    p.TiempoEspera = Entero(kParametros, "TIEESP");
    return p;
}

bool RegistroModelo390_2004(int empresa, int ejercicio, int fecha, bool internet, const TParametrosModelo390_2004& p,
                            const TCasillas390& c, RegistroModelo390& r) {
    // The switch is on the design that serves the exercise, not on the exercise itself.
    // GenerarModelo390_2004Ventana chooses in the same way, so a record is cleared by the
    // initialiser that matches the generator to be run. An exercise with no design gets a blank
    // record here and is turned down there.
    switch (DisenoModelo390Kit(ejercicio)) {
    case 2004:
        InicializarRegistroModelo390_2004(r);
        break;
    case 2005:
        InicializarRegistroModelo390_2005(r);
        break;
    case 2006:
        InicializarRegistroModelo390_2006(r);
        break;
    case 2008:
        InicializarRegistroModelo390_2008(r);
        break;
    case 2009:
        InicializarRegistroModelo390_2009(r);
        break;
    default:
        r = RegistroModelo390{};
        break;
    }
    // The company reads below, NombreConPila included, depend on this search. On false the
    // caller's record has already been cleared.
    if (!BuscarClave1(kEmpresas, empresa))
        return false;
    r.TipodeProceso = internet ? ModelosPDF_XML::tpInternet : ModelosPDF_XML::tpListado;
    QString carpeta = p.Carpeta;
    // Either separator is accepted at the end, and a missing one is added as "/": "C:\X" becomes
    // "C:\X/". An empty folder stays empty, since a lone "/" would mean the root.
    if (!carpeta.isEmpty() && !carpeta.endsWith('/') && !carpeta.endsWith('\\'))
        carpeta += '/';
    r.RutaFichero = carpeta;
    // One file per company and exercise: a run of another exercise leaves it.
    r.NombreFichero = QStringLiteral("390_%1_%2").arg(empresa).arg(ejercicio);
    if (p.TiempoEspera != 0)
        r.TiempoEspera = p.TiempoEspera;
    const int tipo = Entero(kEmpresas, "TIPEMP");
    if (tipo == 2)
        r.TipodeEmpresa = tpJuridica;
    else if (tipo >= 3 && tipo <= 5)
        r.TipodeEmpresa = tpComunidad;
    r.HojaAdicional = p.HojaAdicional;
    r.FechaEmision = fecha;
    r.ControlErrores = true;
    r.Ejercicio = ejercicio;
    r.Administracion = Entero(kEmpresas, "CODADM");
    r.NIF = Campo(kEmpresas, "NIF");
    r.RazonSocial = Campo(kEmpresas, "NOM");
    r.Nombre = Campo(kEmpresas, "PERFIS");
    // The representative's address is the company's own for every type; types 3 to 5 differ
    // further down, in the NIF and the name.
    r.TipoVia = r.TipoViaRep = Campo(kEmpresas, "VIA");
    r.Direccion = r.DireccionRep = Campo(kEmpresas, "DIR");
    r.Numero = r.NumeroRep = Campo(kEmpresas, "NUM");
    r.Escalera = r.EscaleraRep = Campo(kEmpresas, "ESC");
    r.Piso = r.PisoRep = Campo(kEmpresas, "PIS");
    r.Puerta = r.PuertaRep = Campo(kEmpresas, "PUE");
    r.CodigoPostal = r.CodigoPostalRep = Entero(kEmpresas, "POS");
    r.Poblacion = r.PoblacionRep = Campo(kEmpresas, "POB");
    r.Telefono = Campo(kEmpresas, "TEL");
    if (tipo >= 3 && tipo <= 5) {
        r.NIFRep = Campo(kEmpresas, "NIFREP");
        r.NombreRep = Campo(kEmpresas, "NOMREP");
    } else {
        r.NIFRep = r.NIF;
        r.NombreRep = NombreConPila();
    }
    Copiar(r.Textos, c.Textos);
    Copiar(r.Importes, c.Importes);
    Copiar(r.Fechas, c.Fechas);
    Copiar(r.Enteros, c.Enteros);
    Copiar(r.Numeros, c.Numeros);
    return true;
}

// True means that a generator ran, not that it succeeded: the outcome is in r.Listado and the
// record's errors. The year is taken from r.Ejercicio, which must be set before the call.
bool GenerarModelo390_2004Ventana(RegistroModelo390& r) {
    switch (DisenoModelo390Kit(r.Ejercicio)) {
    case 2004:
        GenerarModelo390_2004(r);
        return true;
    case 2005:
        GenerarModelo390_2005(r);
        return true;
    case 2006:
        GenerarModelo390_2006(r);
        return true;
    case 2008:
        GenerarModelo390_2008(r);
        return true;
    case 2009:
        GenerarModelo390_2009(r);
        return true;
    default:
        return false;
    }
}

QString ProgramaKitModelo390_2004(int ejercicio) { return ProgramaKitModelo390(ejercicio); }

QString TextoErroresModelo390_2004(const RegistroModelo390& r) {
    QString t;
    for (const QString& e : ErroresModelo390(r))
        t += "* " + e + QChar(u'\r');
    return t;
}

QString DireccionWebModelo390_2004(int ejercicio, const QString& fichero) {
    return DireccionWebModelo(ejercicio, 390, fichero);
}

RegistroBorrador390 RegistroBorradorModelo390_2004(int empresa, int ejercicio, int fecha, const TCasillas390& c) {
    RegistroBorrador390 r;
    InicializarRegistroBorrador390(r);
    r.Ano = ejercicio;
    r.Fecha = fecha;
    // A missing company is no failure here, unlike in RegistroModelo390_2004: the draft goes on
    // with the year, the date and the boxes, and the company's items stay as initialised.
    if (BuscarClave1(kEmpresas, empresa)) {
        r.NIF = Campo(kEmpresas, "NIF");
        r.Telefono = Campo(kEmpresas, "TEL");
        r.Poblacion = Campo(kEmpresas, "POB");
        r.Nombre = NombreConPila();
        if (Entero(kEmpresas, "TIPEMP") == 1) {
            r.NIFFisicas = r.NIF;
            r.NombreFisicas = Campo(kEmpresas, "COMPLE");
            r.TipoViaFisicas = Campo(kEmpresas, "VIA");
            r.DireccionFisicas = Campo(kEmpresas, "DIR");
            r.NumeroFisicas = Campo(kEmpresas, "NUM");
            r.EscaleraFisicas = Campo(kEmpresas, "ESC");
            r.PisoFisicas = Campo(kEmpresas, "PIS");
            r.PuertaFisicas = Campo(kEmpresas, "PUE");
            r.TelefonoFisicas = r.Telefono;
            r.PoblacionFisicas = r.Poblacion;
            r.ProvinciaFisicas = Campo(kEmpresas, "PRO");
            // The numeric field holds no leading zeros, so they are put back: 8001 becomes
            // "08001".
            r.PostalFisicas = EnteroConCeros(Entero(kEmpresas, "POS"), 5);
        }
    }
    Copiar(r.Textos, c.Textos);
    Copiar(r.Importes, c.Importes);
    Copiar(r.Fechas, c.Fechas);
    Copiar(r.Numeros, c.Numeros);
    return r;
}

bool ImprimirBorradorModelo390_2004Ventana(const RegistroBorrador390& r) {
    return r.Ano == 2009 ? ImprimirBorradorModelo390_9(r) : ImprimirBorradorModelo390(r);
}

void ProcesarModelo390_2004(const TSalidaModelo390_2004& s, const TCasillas390& c) {
    auto& dialogos = platform::dialogos();
    const TParametrosModelo390_2004 p = ParametrosModelo390_2004();
    // The two folder tests are for the agency file; a print or PDF skips them.
    if (s.Internet && p.Carpeta.isEmpty()) {
        dialogos.aviso(QString::fromUtf8("Debe configurar la ruta en donde se grabará el fichero"),
                       QString::fromUtf8("Apartado <Gestión datos>, <Parámatros>"));
        return;
    }
    if (s.Internet && !QFileInfo(platform::mapWindowsPath(p.Carpeta)).isDir()) {
        dialogos.aviso("La ruta para grabar el fichero no existe", QString());
        return;
    }
    RegistroModelo390 r;
    if (!RegistroModelo390_2004(s.Empresa, s.Ejercicio, s.Fecha, s.Internet, p, c, r)) {
        dialogos.aviso("La empresa del modelo no existe", QString::number(s.Empresa));
        return;
    }
    // Tested once and kept, so that the notice is closed exactly when it was opened. The generator
    // runs in both cases.
    const bool progreso = QFileInfo(ProgramaKitModelo390(s.Ejercicio)).isFile();
    if (progreso)
        dialogos.abrirMensajeProceso("Generando modelo 390", false);
    const bool servido = GenerarModelo390_2004Ventana(r);
    if (progreso)
        dialogos.cerrarMensajeProceso();
    if (!servido) {
        dialogos.aviso(QString::fromUtf8("El programa no permite generar modelos 390 de ese ejercicio"), QString());
        return;
    }
    // The stamp comes before the outcome is looked at, so a failed run is stamped as not made. An
    // exercise without a generator has already returned unstamped.
    if (s.Sellar)
        s.Sellar(s.Internet, r.Listado);
    if (!r.Listado) {
        dialogos.ventanaInformacion(TextoErroresModelo390_2004(r), 500, 20);
        return;
    }
    if (s.Internet) {
        // Joined with no separator, counting on the one that RegistroModelo390_2004 left at the
        // end of the folder. Company 12 and exercise 2007 give "390_12_2007.XML".
        const QString fichero = r.RutaFichero + r.NombreFichero + ".XML";
        if (dialogos.confirmar("Ficheros generados: " + fichero,
                               QString::fromUtf8("¿ Desea acceder a la página Web de la Agencia Tributaria ?"), true) &&
            s.AbrirDireccion)
            s.AbrirDireccion(DireccionWebModelo390_2004(s.Ejercicio, fichero));
        return;
    }
    const QString pdf = PDFKit390() + ".PDF";
    if (!QFileInfo(pdf).isFile()) {
        dialogos.aviso(QString::fromUtf8("No se ha instalado el sistema JAVA de gestión del modelo 390"),
                       "Consulta con su proveedor");
        return;
    }
    // The kit's PDF, to look at or to print from the display.
    TDatosVisorPDF v;
    InicializarDatosVisorPDF(v);
    v.FicheroPDF = pdf;
    v.Impresora = true;
    v.TipoPreview = s.PDF ? 0 : 1;
    v.TitVentana = "Modelo 390";
    VisualizarPDF(v);
}

bool ImprimirBorrador390_2004(int ejercicio, int empresa, int fecha, int formato, const QString& mail,
                              const QString& asunto, const QString& mensaje, const TCasillas390& c) {
    RegistroBorrador390 r = RegistroBorradorModelo390_2004(empresa, ejercicio, fecha, c);
    // The destination must be in the record before printing, because the printers receive nothing
    // but the record.
    ModoBorradorAntiguo(r, TSalidaAntigua{formato, mail, asunto, mensaje});
    return ImprimirBorradorModelo390_2004Ventana(r);
}
