#include "returns/informative/Cartas347.h"

#include "app/Aplicacion.h"
#include "common/Correo.h"
#include "common/MostrarPDF.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "data/Condiciones.h"
#include "output/Carta347.h"
#include "output/InformeRave.h"
#include "output/ProteccionPDF.h"
#include "platform/Rutas.h"
#include "returns/informative/NucleoModelo347.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {

constexpr int kNIFComun = 45001;

QString Cinco(int v) { return QStringLiteral("%1").arg(v, 5, 10, QChar('0')); }

// The party's letter data from a line (TIP, NIF, NOM, DUV, IMP1..IMP4,
// MAIL, SEG, LOC, IVACAJ, SUJPAS, REGADU, NIFINT after LIN).
RegistroCarta347 Carta(const TPeticionCartas347& p, const QSqlQuery& q) {
    const TEmpresaActual& e = DatosEmpresaActual();
    RegistroCarta347 r;
    InicializarRegistroCarta347(r);
    r.EmpresaNombre = e.Nombre;
    r.EmpresaDireccion = e.TipoVia + " " + e.NombreVia + ", " + e.NumeroVia + " " + e.EscaleraVia + " " +
                         e.PisoVia + " " + e.PuertaVia;
    r.EmpresaPoblacion = e.Poblacion;
    r.EmpresaProvincia = e.Provincia;
    const auto t = [&q](int i) { return q.value(i).toString().trimmed(); };
    r.Empresa = t(3);
    // A foreign party has no NIF: its own country's identification.
    r.NIF = t(2).isEmpty() ? t(15) : t(2);
    if (p.HayQBXComun && !r.NIF.isEmpty() && BuscarClave1(kNIFComun, r.NIF)) {
        r.Direccion = LeerCampo(kNIFComun, QStringLiteral("DIR")).toString().trimmed();
        const int pos = LeerCampo(kNIFComun, QStringLiteral("POS")).toInt();
        const QString pob = LeerCampo(kNIFComun, QStringLiteral("POB")).toString().trimmed();
        r.Poblacion = pos == 0 ? pob : Cinco(pos) + " " + pob;
        r.Provincia = LeerCampo(kNIFComun, QStringLiteral("PRO")).toString().trimmed();
    }
    r.Fecha = p.Fecha;
    r.Ejercicio = p.Ejercicio;
    r.Importe = q.value(4).toDouble();
    r.Importe1 = q.value(5).toDouble();
    r.Importe2 = q.value(6).toDouble();
    r.Importe3 = q.value(7).toDouble();
    r.Importe4 = q.value(8).toDouble();
    r.Firma = e.PersonaModelos.trimmed().isEmpty() ? e.Nombre : e.PersonaModelos;
    r.eMail = t(9);
    return r;
}

bool Marca(const QSqlQuery& q, int i) { return q.value(i).toString().trimmed() == QLatin1String("*"); }

} // namespace

QString NombreCarta347(int ano, int empresa, const QString& clave, const QString& nif, bool seguro, bool local,
                       bool caja, bool sujetoPasivo, bool aduanero) {
    // The key and the NIF come from the data: only letters and digits reach
    // the name.
    const auto limpio = [](QString t) {
        for (QChar& c : t)
            if (!c.isLetterOrNumber())
                c = u'_';
        return t;
    };
    QString n = "Carta_347_" + QString::number(ano) + "_" +
                (empresa != 0 ? QString::number(empresa) + "_" : QString()) + limpio(clave) + "_" + limpio(nif);
    if (seguro)
        n += "_1";
    else if (local)
        n += "_2";
    else if (caja)
        n += "_3";
    else if (sujetoPasivo)
        n += "_4";
    else if (aduanero)
        n += "_5";
    return n;
}

QString NombreCartasConjuntas347(int ano, int empresa) {
    return "Carta_347_" + QString::number(ano) + "_" + QString::number(empresa);
}

void EnviarCartaDirecta347(TResultadoCartas347& res, TEnvioCarta347 envio, const std::function<bool()>& enviar) {
    if (envio.Mail.isEmpty()) {
        envio.Estado = "Sin email";
        res.SinCorreo << envio;
    } else {
        const bool silencio = EnvioSilencioso;
        EnvioSilencioso = true;
        envio.Estado = enviar() ? "Envio OK" : "ERROR envio";
        EnvioSilencioso = silencio;
    }
    res.Envios << envio;
}

TResultadoCartas347 GenerarCartas347(const TPeticionCartas347& p) {
    TResultadoCartas347 res;
    QList<TCondicion> w{TCondicion::Igual("ANO", p.Ejercicio), TCondicion::Igual("TIPDEC", p.Tipo),
                        TCondicion::Igual("EMP", p.Empresa)};
    const bool una = p.Linea != 0;
    if (una)
        w << TCondicion::Igual("LIN", p.Linea);
    else if (!p.Seleccion.isEmpty()) {
        QVariantList l;
        for (int n : p.Seleccion)
            l << n;
        w << TCondicion::EnLista("LIN", l);
    }
    auto q = AbrirConsulta(kFicheroDeclarados347, "ANO,TIPDEC,EMP,LIN",
                           "LIN,TIP,NIF,NOM,DUV,IMP1,IMP2,IMP3,IMP4,MAIL,SEG,LOC,IVACAJ,SUJPAS,REGADU,NIFINT", 0, w);
    q->setForwardOnly(true);
    const bool directo = p.Funcion == 24 && p.ModoEnvio == 2;
    // The run's pages, joined at the end, live in a work folder of their own.
    const QString temporales = CarpetaTemporalRave();
    const QString trabajo = QDir(temporales).filePath("Temp347");
    const bool acumulado = !una && (p.Funcion == 21 || p.Funcion == 23 || (p.Funcion == 24 && !directo));
    if (acumulado) {
        QDir(trabajo).removeRecursively();
        QDir().mkpath(trabajo);
    }
    while (q->next()) {
        RegistroCarta347 r = Carta(p, *q);
        if (p.Progreso && p.Progreso(r.Empresa)) {
            res.Cancelado = true;
            break;
        }
        const int lin = q->value(0).toInt();
        const QString clave = q->value(1).toString().trimmed();
        const QString nombre = NombreCarta347(p.Ejercicio, p.Empresa, clave, r.NIF, Marca(*q, 10), Marca(*q, 11),
                                              Marca(*q, 12), Marca(*q, 13), Marca(*q, 14));
        if (una) {
            const TModosImpresion modos[] = {miPantalla, miImpresora, miPDF, miMail};
            r.ModoImpresion = modos[std::clamp(p.Funcion - 21, 0, 3)];
            r.FicheroGrabacion = nombre;
            res.Enviado = ImprimirCartaModelo347(r);
            ++res.Cartas;
            continue;
        }
        if (directo) {
            EnviarCartaDirecta347(res, {lin, clave, r.NIF, r.Empresa, r.eMail, {}}, [&] {
                r.ModoImpresion = miMail;
                r.FicheroGrabacion = nombre;
                ++res.Cartas;
                return ImprimirCartaModelo347(r);
            });
            continue;
        }
        if (p.Funcion == 22) {
            r.ModoImpresion = miImpresora;
        } else {
            r.ModoImpresion = miGrabarPDF;
            r.RutaGrabacion = trabajo;
            r.FicheroGrabacion = QStringLiteral("Temp%1").arg(lin, 6, 10, QChar('0'));
        }
        ImprimirCartaModelo347(r);
        ++res.Cartas;
    }
    q.reset();
    if (res.Cancelado || una || directo || p.Funcion == 22 || res.Cartas == 0)
        return res;
    const QString documento =
        QDir(temporales).filePath(NombreCartasConjuntas347(p.Ejercicio, p.Empresa) + ".PDF");
    QFile::remove(documento);
    if (!UnirFicherosPDF(QDir(trabajo).filePath("*.PDF"), documento))
        return res;
    res.Documento = documento;
    if (p.Funcion == 21 || p.Funcion == 23) {
        TDatosVisorPDF v;
        InicializarDatosVisorPDF(v);
        v.FicheroPDF = documento;
        v.TipoPreview = p.Funcion == 21 ? 9 : 3;
        v.Asunto = v.TitVentana = v.NombreDocumentoGrabar = "Carta modelo 347";
        VisualizarPDF(v);
        return res;
    }
    QString direccion = DatosEmpresaActual().EMail, asunto = "Cartas modelo 347", mensaje;
    if (p.PreguntaCorreo && p.PreguntaCorreo(direccion, asunto, mensaje)) {
        const bool silencio = EnvioSilencioso;
        EnvioSilencioso = false;
        res.Enviado = !EnviarEMail(direccion, asunto, mensaje, documento);
        EnvioSilencioso = silencio;
    }
    return res;
}
