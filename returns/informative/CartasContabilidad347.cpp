#include "returns/informative/CartasContabilidad347.h"

#include "app/Aplicacion.h"
#include "common/Correo.h"
#include "common/Fechas.h"
#include "common/MostrarPDF.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Condiciones.h"
#include "data/Moneda.h"
#include "output/Borradores.h"
#include "output/Carta347.h"
#include "output/InformeFastReport.h"
#include "output/InformeRave.h"
#include "output/ProteccionPDF.h"
#include "platform/Dialogos.h"
#include "platform/RtfTexto.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

constexpr int kRegistroDiseno = 30;
constexpr int kBloqueERP = 8000;
const QString kDocumentoRTF = QStringLiteral("QBXCON_Personalizado");
const QString kMemoRTF = QStringLiteral("MemoRTF");

QString Cinco(int v) { return QStringLiteral("%1").arg(v, 5, 10, QChar('0')); }

QString Texto(int fichero, const char* campo) { return LeerCampo(fichero, QString::fromLatin1(campo)).toString().trimmed(); }

// The letters state euros (the threshold of 3.005,06 euros).
QString Importe(double v) { return FormatearImporte(true, v, MoEuros); }

// The RTF form of a plain text.
QString EscaparRTF(const QString& t) {
    QString r;
    for (const QChar c : t) {
        if (c == u'\\' || c == u'{' || c == u'}')
            r += u'\\' + QString(c);
        else if (c == u'\n')
            r += QStringLiteral("\\par ");
        else if (c == u'\r')
            continue;
        else if (c.unicode() < 0x80)
            r += c;
        else
            r += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    }
    return r;
}

// The end of the group that opens at `inicio` (its closing brace), or -1.
qsizetype FinGrupo(const QString& rtf, qsizetype inicio) {
    int nivel = 0;
    for (qsizetype k = inicio; k < rtf.size(); ++k) {
        const QChar c = rtf[k];
        if (c == u'\\') {
            ++k; // an escaped brace or backslash is text
            continue;
        }
        if (c == u'{')
            ++nivel;
        else if (c == u'}' && --nivel == 0)
            return k;
    }
    return -1;
}

// What one run keeps between its letters.
struct TEstado {
    const TPeticionCartasContabilidad347& p;
    int diseno = 1;
    QString ruta;   // RutaFicheroPDF: the work folder of the run (empty: none)
    QString nombre; // NomFicheroPDF
    bool inicializado = false; // the accumulated document has been started
    bool hecha = false;        // the last letter asked for was made
};

RegistroCarta347 CartaDiseno(const TDatosCartaContabilidad347& d) {
    const TEmpresaActual& e = DatosEmpresaActual();
    RegistroCarta347 r;
    InicializarRegistroCarta347(r);
    r.EmpresaNombre = e.Nombre;
    r.EmpresaDireccion = e.Direccion;
    r.EmpresaPoblacion = e.Poblacion;
    r.EmpresaProvincia = e.Provincia;
    r.Cuenta = d.Subcuenta;
    r.Empresa = d.NombreCliPro;
    r.Direccion = d.Direccion;
    r.Poblacion = d.PoblacionCli;
    r.Provincia = d.ProvinciaCli;
    r.LineaFecha = e.Poblacion + ", " + d.FechaDia;
    r.Ejercicio = d.Ejercicio;
    r.NIF = d.NIFCliPro;
    r.Importe = d.ImporteCliPro;
    r.Importe1 = d.ImporteT[0];
    r.Importe2 = d.ImporteT[1];
    r.Importe3 = d.ImporteT[2];
    r.Importe4 = d.ImporteT[3];
    r.Firma = e.PersonaModelos;
    return r;
}

// The letter of design 1: 12 into the work folder, 21 and 23 shown, 22
// printed, 24 mailed to the party. True only for a mail sent.
bool CartaRave(TEstado& s, const TDatosCartaContabilidad347& d, int salida) {
    s.hecha = true;
    RegistroCarta347 r = CartaDiseno(d);
    switch (salida) {
    case 12:
        r.ModoImpresion = miGrabarPDF;
        r.RutaGrabacion = s.ruta;
        r.FicheroGrabacion = s.nombre;
        break;
    case 21:
        r.ModoImpresion = miPantalla;
        break;
    case 22:
        r.ModoImpresion = miImpresora;
        break;
    case 23:
        r.ModoImpresion = miPDF;
        break;
    case 24:
        r.ModoImpresion = miMail;
        r.eMail = d.MailCliPro;
        r.Asunto = "Modelo 347";
        break;
    default:
        return false;
    }
    return ImprimirCartaModelo347(r);
}

QString CarpetaTrabajo();

// The merged RTF saved in the work folder: the name, then "A" appended on
// each failure, ten names in all. The path written, or the last one tried
// without extension when none could be.
QString GuardarRTF(const QString& carpeta, QString nombre, const QString& rtf) {
    QDir().mkpath(carpeta);
    QString ruta;
    for (int intento = 0; intento < 10; ++intento, nombre += u'A') {
        ruta = QDir(carpeta).filePath(nombre + ".RTF");
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(rtf.toLatin1()) == rtf.toLatin1().size())
            return ruta;
    }
    return QDir(carpeta).filePath(nombre);
}

// The letter of designs 2 and 3: merged from the template and laid out on
// the custom document. 12 writes its PDF into the work folder, 21 and 23
// show it, 22 prints it, 24 mails it to the party, 33 adds it to the
// document the run accumulates. True only for a mail sent.
bool CartaRTF(TEstado& s, const TDatosCartaContabilidad347& d, int salida) {
    s.hecha = false;
    QFile plantilla(PlantillaCartaRTF347(s.diseno));
    if (plantilla.fileName().isEmpty() || !plantilla.open(QIODevice::ReadOnly))
        return false;
    const TEmpresaActual& e = DatosEmpresaActual();
    const QString rtf = CombinarCartaRTF347(QString::fromLatin1(plantilla.readAll()),
                                            [&](const QString& campo) { return CampoCartaRTF347(campo, d, e); });
    if (!CargarInformeFastReport(kDocumentoRTF, CarpetaBorrador("MODELOCERTIF"))) {
        platform::dialogos().aviso("No se puede generar la carta del modelo 347", ErrorFastReport());
        return false;
    }
    ComandoFastReport(0, kDocumentoRTF, "Pagina1");
    s.hecha = true;
    if (salida == 22) {
        ComandoFastReport(29, kMemoRTF, platform::RtfATexto(rtf));
        ComandoFastReport(3, "", "");
        return false;
    }
    // The merged text is never written outside the run's work folder.
    if (s.ruta.isEmpty())
        s.ruta = CarpetaTrabajo();
    const QString guardado = GuardarRTF(s.ruta, s.nombre, rtf);
    ComandoFastReport(28, kMemoRTF, guardado);
    switch (salida) {
    case 12:
        ComandoFastReport(12, "", ";" + s.ruta + ";" + s.nombre);
        QFile::remove(guardado);
        return false;
    case 21:
        ComandoFastReport(9, "", "");
        return false;
    case 23:
        ComandoFastReport(4, "", "");
        return false;
    case 24:
        return !EnviarInformeFastReport("", "", s.nombre, d.MailCliPro, "", "Modelo 347", "", false, true, false);
    case 33:
        ComandoFastReport(33, "", s.inicializado ? ";*" : ";");
        s.inicializado = true;
        return false;
    default:
        return false;
    }
}

bool Carta(TEstado& s, const TDatosCartaContabilidad347& d, int salida) {
    return s.diseno == 1 ? CartaRave(s, d, salida) : CartaRTF(s, d, salida);
}

bool Marca(const QSqlQuery& q, int i) { return q.value(i).toString().trimmed() == QLatin1String("*"); }

// The run's work folder "Temp347" of the temporary folder, emptied.
QString CarpetaTrabajo() {
    const QString trabajo = QDir(CarpetaTemporalRave()).filePath("Temp347");
    QDir(trabajo).removeRecursively();
    QDir().mkpath(trabajo);
    return trabajo;
}

} // namespace

TFicherosCartasContabilidad347 FicherosCartasContabilidad347(bool erp) {
    TFicherosCartasContabilidad347 f;
    if (erp) {
        f.Terceros += kBloqueERP;
        f.Parametros += kBloqueERP;
    }
    return f;
}

int DisenoCartaContabilidad347(const TFicherosCartasContabilidad347& f) {
    if (!BuscarClave1(f.Parametros, kRegistroDiseno))
        return 1;
    const int dig = LeerCampo(f.Parametros, QStringLiteral("DIG")).toInt();
    return dig != 0 ? dig : 1;
}

QString PlantillaCartaRTF347(int diseno) {
    const TAplicacion* a = ObtenerAplicacion();
    if (!a)
        return {};
    if (diseno == 2)
        return QDir(a->RutaDatos).filePath(a->FBDatos + "AA.RTF");
    if (diseno == 3)
        return QDir(QDir(a->DiscoDatos + a->RutaRaiz).filePath(a->FAplicacion)).filePath("DATOS/___AA.RTF");
    return {};
}

QString FechaDiaCarta347(int fecha) {
    int dia = 0, mes = 0, ano = 0;
    SepararFecha(fecha, dia, mes, ano);
    return QString::number(dia) + " de " + NombreMes(mes, false) + " de " + QString::number(ano);
}

void DatosTerceroCarta347(TDatosCartaContabilidad347& d, const QString& clave, bool hayComun,
                          const TFicherosCartasContabilidad347& f) {
    d.Subcuenta.clear();
    d.Direccion.clear();
    d.PoblacionCli.clear();
    d.ProvinciaCli.clear();
    struct TDireccion {
        bool hallado = false;
        QString dir, pob, pro;
        int pos = 0;
    } tercero, comun;
    auto q = AbrirConsulta(f.Terceros, "COD", "COD,DIR,POB,PRO,POS", 0,
                           {TCondicion::Igual("TIP", clave == QLatin1String("A") ? "2" : "1"),
                            TCondicion::Igual("NIF", d.NIFCliPro)});
    if (q->next()) {
        tercero = {true, q->value(1).toString().trimmed(), q->value(2).toString().trimmed(),
                   q->value(3).toString().trimmed(), q->value(4).toInt()};
        d.Subcuenta = q->value(0).toString().trimmed();
    }
    CerrarConsulta(q);
    if (hayComun && !d.NIFCliPro.isEmpty() && BuscarClave1(f.Comun, d.NIFCliPro))
        comun = {true, Texto(f.Comun, "DIR"), Texto(f.Comun, "POB"), Texto(f.Comun, "PRO"),
                 LeerCampo(f.Comun, QStringLiteral("POS")).toInt()};
    const bool propia =
        tercero.hallado && (!tercero.dir.isEmpty() || !tercero.pob.isEmpty() || !tercero.pro.isEmpty());
    const TDireccion* fuente = propia ? &tercero : comun.hallado ? &comun : nullptr;
    if (!fuente)
        return;
    d.Direccion = fuente->dir;
    d.PoblacionCli = fuente->pos == 0 ? fuente->pob : Cinco(fuente->pos) + " " + fuente->pob;
    d.ProvinciaCli = fuente->pro;
}

QString CampoCartaRTF347(const QString& campo, const TDatosCartaContabilidad347& d, const TEmpresaActual& e) {
    const QString c = campo.trimmed().toUpper();
    if (c == u"NOM347")
        return d.NombreCliPro;
    if (c == u"DIR347")
        return d.Direccion;
    if (c == u"POB347")
        return d.PoblacionCli;
    if (c == u"PRO347")
        return d.ProvinciaCli;
    if (c == u"SUB347")
        return d.Subcuenta;
    if (c == u"NIF347")
        return d.NIFCliPro;
    if (c == u"EJER347")
        return QString::number(d.Ejercicio);
    if (c == u"IMP347")
        return Importe(d.ImporteCliPro);
    for (int t = 1; t <= 4; ++t)
        if (c == QStringLiteral("IMP347_%1T").arg(t))
            return Importe(d.ImporteT[t - 1]);
    if (c == u"FEC347")
        return d.FechaDia;
    if (c == u"EMPRESA")
        return e.Nombre;
    if (c == u"DIRECCION")
        return e.Direccion;
    if (c == u"CP_POBLACION")
        return e.CodigoPostal == 0 ? e.Poblacion : Cinco(e.CodigoPostal) + ". " + e.Poblacion;
    if (c == u"POBLACION")
        return e.Poblacion;
    if (c == u"PROVINCIA")
        return e.Provincia;
    if (c == u"CIF")
        return e.NIF;
    if (c == u"REPRESENTANTE")
        return e.PersonaModelos;
    return {};
}

QString CombinarCartaRTF347(const QString& rtf, const std::function<QString(const QString&)>& campo) {
    static const QRegularExpression kCampo(QStringLiteral("MERGEFIELD\\s+\"?([A-Za-z0-9_]+)"));
    QString r;
    qsizetype desde = 0;
    for (;;) {
        const qsizetype inicio = rtf.indexOf(QStringLiteral("{\\field"), desde);
        if (inicio < 0)
            break;
        const qsizetype fin = FinGrupo(rtf, inicio);
        if (fin < 0)
            break; // an unclosed group stays as it is
        const QString grupo = rtf.mid(inicio, fin - inicio + 1);
        const QRegularExpressionMatch m = kCampo.match(grupo);
        r += rtf.mid(desde, inicio - desde);
        r += m.hasMatch() ? EscaparRTF(campo(m.captured(1))) : grupo;
        desde = fin + 1;
    }
    return r + rtf.mid(desde);
}

TResultadoCartas347 GenerarCartasContabilidad(const TPeticionCartasContabilidad347& p) {
    TResultadoCartas347 res;
    TEstado s{p};
    CargarEmpresaActual(p.Empresa);
    s.diseno = DisenoCartaContabilidad347(p.Ficheros);
    if (s.diseno < 1 || s.diseno > 3)
        return res;
    const int empresaNombre = p.ERP ? p.Empresa : 0;
    QList<TCondicion> w{TCondicion::Igual("ANO", p.Ejercicio), TCondicion::Igual("TIPDEC", p.Tipo)};
    if (p.ERP)
        w << TCondicion::Igual("EMP", p.Empresa);
    const bool una = p.Linea != 0;
    if (una) {
        w << TCondicion::Igual("LIN", p.Linea);
    } else if (!p.Seleccion.isEmpty()) {
        QVariantList l;
        for (int n : p.Seleccion)
            l << n;
        w << TCondicion::EnLista("LIN", l);
    }
    auto q = AbrirConsulta(p.Ficheros.Lineas, "ANO,TIPDEC,LIN",
                           "LIN,TIP,NIF,NOM,DUV,IMP1,IMP2,IMP3,IMP4,MAIL,SEG,LOC,IVACAJ,SUJPAS,REGADU", 0, w);
    q->setForwardOnly(true);
    const bool directo = p.Funcion == 24 && p.ModoEnvio == 2;
    const bool conjunto = p.Funcion == 21 || p.Funcion == 23 || (p.Funcion == 24 && !directo && p.EnvioConjunto == 1);
    if (!una && p.Funcion != 22 && !directo)
        s.ruta = CarpetaTrabajo();
    const QString fechaDia = FechaDiaCarta347(p.Fecha);
    while (q->next()) {
        TDatosCartaContabilidad347 d;
        d.Ejercicio = p.Ejercicio;
        d.FechaDia = fechaDia;
        d.NombreCliPro = q->value(3).toString().trimmed();
        d.NIFCliPro = q->value(2).toString().trimmed();
        d.ImporteCliPro = q->value(4).toDouble();
        for (int t = 0; t < 4; ++t)
            d.ImporteT[t] = q->value(5 + t).toDouble();
        d.MailCliPro = q->value(9).toString().trimmed();
        const QString clave = q->value(1).toString().trimmed();
        if (!una && p.Progreso && p.Progreso(d.NombreCliPro)) {
            res.Cancelado = true;
            break;
        }
        DatosTerceroCarta347(d, clave, p.HayQBXComun, p.Ficheros);
        const int lin = q->value(0).toInt();
        const QString propio = NombreCarta347(p.Ejercicio, empresaNombre, clave, d.NIFCliPro, Marca(*q, 10),
                                              Marca(*q, 11), Marca(*q, 12), Marca(*q, 13), Marca(*q, 14));
        const QString temporal = QStringLiteral("Temp%1").arg(lin, 6, 10, QChar('0'));
        if (una) {
            s.nombre = propio;
            if (s.diseno != 1)
                s.ruta = CarpetaTrabajo();
            res.Enviado = Carta(s, d, p.Funcion);
            res.Cartas += s.hecha;
            continue;
        }
        if (directo) {
            EnviarCartaDirecta347(res, {lin, clave, d.NIFCliPro, d.NombreCliPro, d.MailCliPro, {}}, [&] {
                s.nombre = propio;
                const bool enviada = Carta(s, d, 24);
                res.Cartas += s.hecha;
                return enviada;
            });
            continue;
        }
        if (p.Funcion == 22) {
            Carta(s, d, 22);
        } else {
            s.nombre = conjunto ? temporal : propio;
            // Design 1 leaves a PDF per letter in the work folder; the
            // others add to one document, or, sent apart, a PDF each.
            Carta(s, d, s.diseno == 1 || !conjunto ? 12 : 33);
        }
        res.Cartas += s.hecha;
    }
    q.reset();
    if (una || directo || p.Funcion == 22 || res.Cancelado || res.Cartas == 0)
        return res;
    const QString temporales = CarpetaTemporalRave();
    const QString nombreConjunto = "Cartas_347_" + QString::number(p.Ejercicio);
    if (conjunto) {
        const QString documento = QDir(temporales).filePath(nombreConjunto + ".PDF");
        QFile::remove(documento);
        // Design 1 joins the PDFs of the work folder in line order; the
        // others write the document they accumulated.
        const bool hecho = s.diseno == 1
                               ? UnirFicherosPDF(QDir(s.ruta).filePath("*.PDF"), documento)
                               : ComandoFastReport(12, "", ";" + temporales + ";" + nombreConjunto + ";;;*");
        if (!hecho || !QFile::exists(documento))
            return res;
        res.Documento = documento;
        if (p.Funcion != 24) {
            TDatosVisorPDF v;
            InicializarDatosVisorPDF(v);
            v.FicheroPDF = documento;
            v.TipoPreview = 3;
            v.Asunto = v.TitVentana = v.NombreDocumentoGrabar = nombreConjunto;
            VisualizarPDF(v);
            return res;
        }
    }
    QString direccion = DatosEmpresaActual().EMail, asunto = "Cartas modelo 347", mensaje;
    if (p.PreguntaCorreo && p.PreguntaCorreo(direccion, asunto, mensaje)) {
        const bool silencio = EnvioSilencioso;
        EnvioSilencioso = false;
        res.Enviado = !EnviarEMail(direccion, asunto, mensaje, conjunto ? res.Documento : "*" + s.ruta);
        EnvioSilencioso = silencio;
    }
    return res;
}
