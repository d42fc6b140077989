/*
 * Reads the member rows of one declaration in tax id order, sums their amounts in the member at
 * hand and turns the sums into a certificate when the id changes. Sumar files an amount by its key
 * and subkey; the `pagina` lambda copies the result and the company's data into a print record.
 * The last member is put out after the loop, because only there is it known that none follows and
 * the closing mode can be set. Mail silence and the progress message are undone on the normal and
 * the exception path alike.
 */
#include "returns/withholding/CertificadosModelo184.h"

#include "common/BusquedasReferencia.h"
#include "common/Correo.h"
#include "data/Acceso.h"
#include "data/Condiciones.h"
#include "data/Moneda.h"
#include "output/CertificadosRetenciones.h"
#include "platform/Dialogos.h"
#include "returns/comun/NucleoModelo.h"

#include <QSqlQuery>

namespace {

// Every sum goes through this, so that adding many amounts does not gather binary fractions below
// the cent.
double R(double v) { return RedondearMoneda(v, MoEuros); }

// The member being gathered: its personal data and the twenty amounts in
// the order of the certificate's boxes.
struct TSocio184 {
    // An empty NIF means that no member is being gathered yet.
    QString NIF, Nombre, Direccion, Provincia;
    double Porcentaje = 0;
    bool Miembro3112 = false;
    int Dias = 0;
    double Casillas[20] = {};
};

// Box indexes (0-based) of the amounts and their totals.
enum {
    // A total stands just before its parts: 0 over 1 and 2, 5 over 6 and 7, 8 over 9 to 13, and 14
    // over 15 to 19. Sumar relies on the parts being consecutive, and the order is that of the
    // printed boxes.
    kMob = 0, kMob01, kMob02, kInmob, kActividad, kVariaciones, kVar01, kVar02, kDeducciones, kDed01,
    kRetenciones = kDed01 + 5, kRet01
};

void Sumar(TSocio184& s, const QString& clave, int subclave, double importe) {
    double* c = s.Casillas;
    // The total is built again from the rounded parts and not increased by the amount, so it
    // equals the sum of the boxes printed.
    const auto total = [c](int destino, int desde, int cuantos) {
        double t = 0;
        for (int i = 0; i < cuantos; ++i)
            t = R(t + c[desde + i]);
        c[destino] = t;
    };
    if (clave == "A") {
        if (subclave == 1 || subclave == 2)
            c[kMob01 + subclave - 1] = R(c[kMob01 + subclave - 1] + importe);
        total(kMob, kMob01, 2);
    } else if (clave == "C") {
        c[kInmob] = R(c[kInmob] + importe);
    } else if (clave == "D") {
        c[kActividad] = R(c[kActividad] + importe);
    } else if (clave == "G" && (subclave == 1 || subclave == 2)) {
        c[kVar01 + subclave - 1] = R(c[kVar01 + subclave - 1] + importe);
        total(kVariaciones, kVar01, 2);
    } else if (clave == "I" && subclave >= 1 && subclave <= 5) {
        c[kDed01 + subclave - 1] = R(c[kDed01 + subclave - 1] + importe);
        total(kDeducciones, kDed01, 5);
    } else if (clave == "K" && subclave >= 1 && subclave <= 5) {
        c[kRet01 + subclave - 1] = R(c[kRet01 + subclave - 1] + importe);
        total(kRetenciones, kRet01, 5);
    }
}

} // namespace

TResultadoCertificados184 ImprimirCertificados184(const TDeclaracion184& d, int tipo, const QString& nif) {
    TResultadoCertificados184 res;
    const TEmpresaModelo e = CargarEmpresaModelo(d.Empresa);
    platform::ServicioDialogos& dlg = platform::dialogos();
    const bool cadaUno = tipo == 5;
    // Output of the next page: every page but the last is added (5 in the
    // member's numbering: miGrabarPDF), the last one by `tipo`.
    TModosImpresion modo = cadaUno ? miMail : miGrabarPDF;
    const TModosImpresion ultimo[] = {miPantalla, miImpresora, miPDF, miMail};
    // Holds `modo` and `res` by reference: the mode in force at the moment of the call decides the
    // output, and the page count advances with it.
    const auto pagina = [&](const TSocio184& s) {
        RegistroCertificadoRetenciones184 r;
        InicializarRegistroCertificadoRetenciones184(r);
        r.Ano = d.Ejercicio;
        r.Fecha = d.FechaFirma;
        r.Fecha184 = d.Fecha;
        r.Administracion = e.AdminHacienda;
        r.NIFEmp = e.NIF;
        r.NombreEmp = e.Nombre;
        r.NIFPer = s.NIF;
        r.NombrePer = s.Nombre;
        r.Domicilio = s.Direccion;
        r.Provincia = s.Provincia;
        r.PorcParticipacion = s.Porcentaje;
        r.SiMiembro3112 = s.Miembro3112;
        r.NDiasMiembro = s.Dias;
        r.Poblacion = e.Poblacion;
        r.Representante = e.PersonaModelos;
        for (int i = 0; i < 20; ++i)
            r.Casillas[i] = s.Casillas[i];
        r.ModoImpresion = modo;
        if (cadaUno) {
            r.PaginasGrabacion = "1"; // a document of its own
            r.eMail = DireccionCertificadoRetenciones(s.NIF);
            r.Asunto = QString("Certificado de rentas atribuidas del ejercicio %1").arg(d.Ejercicio);
            r.Mensaje = QString("Le adjuntamos su certificado de rentas atribuidas del ejercicio %1.\n\n%2")
                            .arg(d.Ejercicio)
                            .arg(e.Nombre);
            // Leaves before the page is counted, so `Paginas` does not include the members without
            // an address.
            if (r.eMail.isEmpty()) {
                res.SinDireccion << s.NIF + " - " + s.Nombre;
                return;
            }
        } else {
            // The count so far plus one, so the first page of the joint document is 1.
            r.PaginasGrabacion = QString::number(res.Paginas + 1);
        }
        const bool bien = ImprimirCertificadoRetenciones184(r);
        ++res.Paginas;
        if (!bien && cadaUno)
            res.Fallidos << s.NIF + " - " + s.Nombre;
    };
    QList<TCondicion> condiciones{TCondicion::Igual("ANO", d.Ejercicio), TCondicion::Igual("TIP", d.Tipo),
                                  TCondicion::Igual("EMP", d.Empresa)};
    if (!nif.trimmed().isEmpty())
        condiciones << TCondicion::Igual("NIFPER", nif.trimmed());
    // The flag is global. Its earlier value is kept to be restored, and silence already in force
    // stays on whatever the type.
    const bool silencio = EnvioSilencioso;
    EnvioSilencioso = cadaUno || silencio;
    dlg.abrirMensajeProceso("Generando certificados de rentenciones", true);
    TSocio184 s;
    try {
        // The order brings the rows of a member together, which the change of id below depends on.
        // The values are read by position, so the field list and the indexes must change together.
        auto q = AbrirConsulta(kFicheroSocios184, "NIFPER,NIFREP,LIN",
                               "NIFPER,NIFREP,NOM,DOM,PRO,PORPAR,MIE31,NUMDIA,CLA,SUBCLA,DUV", 0, condiciones);
        while (q->next()) {
            QString id = q->value(0).toString().trimmed();
            if (id.isEmpty())
                id = q->value(1).toString().trimmed();
            if (id.isEmpty())
                continue; // a member without any tax id has no certificate
            if (dlg.actualizarMensajeProceso(id + ". " + q->value(2).toString().trimmed())) {
                res.Cancelado = true;
                break;
            }
            // A new id closes the member before it. The first row finds an empty NIF and only
            // starts a member.
            if (id != s.NIF) {
                if (!s.NIF.isEmpty())
                    pagina(s);
                s = TSocio184();
            }
            // Personal data is taken from every row, so the last row of the member prevails; only
            // the amounts add up.
            s.NIF = id;
            s.Nombre = q->value(2).toString().trimmed();
            s.Direccion = q->value(3).toString().trimmed();
            const int pro = q->value(4).toInt();
            s.Provincia = pro == 0 ? QString() : NombreProvincia(pro * 1000);
            s.Porcentaje = q->value(5).toDouble();
            s.Miembro3112 = q->value(6).toString().trimmed() == "*";
            s.Dias = q->value(7).toInt();
            Sumar(s, q->value(8).toString().trimmed().toUpper(), q->value(9).toInt(), q->value(10).toDouble());
        }
        CerrarConsulta(q);
        if (!s.NIF.isEmpty()) {
            // The closing mode replaces the adding one just before the last page: type 3 takes
            // index 2, the PDF. Types outside 1 to 4 are brought to the nearest, so 0 goes to the
            // screen.
            if (!cadaUno)
                modo = ultimo[std::clamp(tipo, 1, 4) - 1];
            pagina(s);
        }
    } catch (...) {
        EnvioSilencioso = silencio;
        dlg.cerrarMensajeProceso();
        throw;
    }
    EnvioSilencioso = silencio;
    dlg.cerrarMensajeProceso();
    return res;
}
