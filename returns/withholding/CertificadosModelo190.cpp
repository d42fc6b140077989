/*
 * Gathers the lines of a stored declaration by perceptor and prints the certificates each one
 * needs. ImprimirCertificados190 reads the lines in tax id order, Tomar files their amounts in a
 * TAcumulado190 by key, and TEjecucion190 turns that into print records when the id changes and
 * once more after the last line. The output mode travels in the TEjecucion190 and is changed
 * between perceptors. For a document of all perceptors the certificates are only prepared in the
 * loop; a report command then writes the PDF, which is shown.
 */
#include "returns/withholding/CertificadosModelo190.h"

#include "common/Correo.h"
#include "common/MostrarPDF.h"
#include "data/Acceso.h"
#include "data/Condiciones.h"
#include "data/Moneda.h"
#include "output/CertificadosRetenciones.h"
#include "output/InformeFastReport.h"
#include "platform/Dialogos.h"
#include "returns/comun/NucleoModelo.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {

double R(double v) { return RedondearMoneda(v, MoEuros); }

// The running values of one perceptor.
struct TAcumulado190 {
    // The NIF is empty until a perceptor has been taken, and the loop uses that to know whether
    // there is something to emit.
    QString NIF, Nombre, Clave;
    int Subclave = 0;
    double Retribuciones = 0, Retenciones = 0, RetribucionesEsp = 0, Efectuadas = 0, Repercutidas = 0;
    double Pensiones = 0, Gastos = 0, Reducciones = 0;
    // The five amounts of key K subkey 3, apart from `O` because the games certificate prints both
    // sets. Same order as `O`: amount, withholding, value in kind, payment on account and payment
    // passed on.
    double K03[5] = {};
    // The last line of keys G to K: its key and amounts, kept apart from the
    // employee's sums when a perceptor has both.
    QString ClaveOtro;
    int SubclaveOtro = 0;
    double O[5] = {};
    // Slots in use of the five arrays below, from 0 to 4. One index stands for the same year in
    // all of them.
    int NumeroAnos = 0;
    int Anos[4] = {};
    double RetencionesAnos[4] = {}, RetribucionesAnos[4] = {}, GastosAnos[4] = {}, ReduccionesAnos[4] = {};
    double Dietas = 0, Otros = 0;
    // Which certificates are due. Both can be set, and then the perceptor gets two.
    bool Trabajador = false, Otro = false;
};

// What stays the same during a run, together with the mode, the address and the outcome so far. It
// holds the declaration by reference, so it must not outlive the call that made it.
struct TEjecucion190 {
    const TDeclaracion190& d;
    QString NIFEmp, NombreEmp, Poblacion, Representante;
    TModosImpresion modo = miImpresora;
    QString eMail;
    int emitidos = 0;
    bool bien = true;

    // A template because the print records are separate types with the same field names. Inside it
    // R is the record type and hides the rounding function of that name.
    template <class R> void Cabecera(R& r, const TAcumulado190& a) const {
        r.Ano = d.Ejercicio;
        r.Fecha = d.Fecha;
        r.NIFEmp = NIFEmp;
        r.NombreEmp = NombreEmp;
        r.NIFTra = a.NIF;
        r.NombreTra = a.Nombre;
        r.Poblacion = Poblacion;
        r.Representante = Representante;
        r.PaginasGrabacion = "1";
        r.NuevaVersion = true;
        r.ModoImpresion = modo;
        r.eMail = eMail;
        r.Asunto = QString("Certificado de retenciones del ejercicio %1").arg(d.Ejercicio);
        r.Mensaje = QString("Le adjuntamos su certificado de retenciones e ingresos a cuenta del ejercicio %1.\n\n%2")
                        .arg(d.Ejercicio)
                        .arg(NombreEmp);
    }
    // For the records that hold one set of amounts in plain fields, not in columns.
    template <class R> void Cinco(R& r, const TAcumulado190& a) const {
        r.Importe = a.O[0];
        r.Retenciones = a.O[1];
        r.Valoracion = a.O[2];
        r.Efectuados = a.O[3];
        r.Repercutidos = a.O[4];
    }
    // Counts every certificate tried, printed or not. `bien` can only go from true to false here,
    // so one failure is not covered by a later success.
    void Contar(bool ok) {
        ++emitidos;
        bien = ok && bien;
    }

    // The pending certificates of a perceptor.
    void Emitir(const TAcumulado190& a) {
        if (a.Trabajador) {
            RegistroCertificadoRetencionesTrabajadores r;
            InicializarRegistroCertificadoRetencionesTrabajadores(r);
            Cabecera(r, a);
            // The order of the boxes on the certificate, with reductions before expenses, while
            // the table's columns and Tomar have them the other way round.
            const double casillas[8] = {a.Retribuciones, a.Retenciones, a.RetribucionesEsp, a.Efectuadas,
                                        a.Repercutidas,  a.Pensiones,   a.Reducciones,      a.Gastos};
            for (int i = 0; i < 8; ++i)
                r.Casillas[i] = casillas[i];
            for (int k = 0; k < a.NumeroAnos; ++k) {
                r.AnosAtrasos[k] = a.Anos[k];
                r.ImporteAtrasos[k] = a.RetribucionesAnos[k];
                r.RetencionAtrasos[k] = a.RetencionesAnos[k];
                r.ReduccionAtrasos[k] = a.ReduccionesAnos[k];
                r.GastosAtrasos[k] = a.GastosAnos[k];
            }
            r.Dietas = a.Dietas;
            r.OtrosExentos = a.Otros;
            Contar(ImprimirCertificadoRetencionesTrabajadores(r));
        }
        if (!a.Otro)
            return;
        if (a.ClaveOtro == "G" || a.ClaveOtro == "H" || a.ClaveOtro == "I") {
            RegistroCertificadoRetencionesProfesionales r;
            InicializarRegistroCertificadoRetencionesProfesionales(r);
            Cabecera(r, a);
            int columna = -1;
            if (a.ClaveOtro == "G")
                columna = 0;
            else if (a.ClaveOtro == "I")
                columna = 4;
            else if (a.SubclaveOtro == 1 || a.SubclaveOtro == 2)
                columna = 1;
            else if (a.SubclaveOtro == 3 || a.SubclaveOtro == 4)
                columna = a.SubclaveOtro - 1;
            if (columna >= 0) {
                r.Importes[columna] = a.O[0];
                r.Retenciones[columna] = a.O[1];
                r.Valoracion[columna] = a.O[2];
                r.Efectuados[columna] = a.O[3];
                r.Repercutidos[columna] = a.O[4];
            }
            Contar(ImprimirCertificadoRetencionesProfesionales(r));
        } else if (a.ClaveOtro == "J") {
            RegistroCertificadoRetencionesImagen r;
            InicializarRegistroCertificadoRetencionesImagen(r);
            Cabecera(r, a);
            r.Dinerario = a.O[0];
            r.EnEspecie = a.O[2];
            // Withholding on the money and payment on account for the part in kind go into one
            // figure: 190 and 38 give 228.
            r.ACuenta = R(a.O[1] + a.O[3]);
            Contar(ImprimirCertificadoRetencionesImagen(r));
        } else if (a.ClaveOtro == "K" && (a.SubclaveOtro == 1 || a.SubclaveOtro == 3)) {
            // Subkeys 1 and 3 share this certificate. A perceptor with both has the first in `O`
            // and the other in `K03`, whichever line came last.
            RegistroCertificadoRetencionesJuegos r;
            InicializarRegistroCertificadoRetencionesJuegos(r);
            Cabecera(r, a);
            Cinco(r, a);
            r.ImporteK03 = a.K03[0];
            r.RetencionesK03 = a.K03[1];
            r.ValoracionK03 = a.K03[2];
            r.EfectuadosK03 = a.K03[3];
            r.RepercutidosK03 = a.K03[4];
            Contar(ImprimirCertificadoRetencionesJuegos(r));
        } else if (a.ClaveOtro == "K") {
            RegistroCertificadoRetencionesAprovechamientos r;
            InicializarRegistroCertificadoRetencionesAprovechamientos(r);
            Cabecera(r, a);
            Cinco(r, a);
            Contar(ImprimirCertificadoRetencionesAprovechamientos(r));
        }
    }
};

// A line's amounts by its key.
void Tomar(TAcumulado190& a, const QString& clave, int subclave, int devengo, int ejercicio, const double v[8]) {
    // The positions in `v`, in the order in which the query lists the columns from PERDIN on. A
    // change in either must be made in both.
    enum { PERDIN, RETDIN, VALESP, EFEESP, REPESP, PEN, GAS, RED };
    static const QString trabajo = "ABCDEFM";
    // The length is checked too, because `contains` also accepts an empty text and any run of
    // letters such as "AB".
    if (clave.size() == 1 && trabajo.contains(clave)) {
        a.Trabajador = true;
        // Amounts without an accrual year, or with the declaration's own, belong to the year. The
        // rest are arrears: in a declaration of 2009, a line of 2007 goes to the slot of 2007
        // below.
        if (devengo == 0 || devengo == ejercicio) {
            a.Retribuciones = R(a.Retribuciones + v[PERDIN]);
            a.Retenciones = R(a.Retenciones + v[RETDIN]);
            a.RetribucionesEsp = R(a.RetribucionesEsp + v[VALESP]);
            a.Efectuadas = R(a.Efectuadas + v[EFEESP]);
            a.Repercutidas = R(a.Repercutidas + v[REPESP]);
            a.Pensiones = R(a.Pensiones + v[PEN]);
            a.Gastos = R(a.Gastos + v[GAS]);
            a.Reducciones = R(a.Reducciones + v[RED]);
            return;
        }
        int k = -1;
        for (int i = 0; i < a.NumeroAnos; ++i)
            if (a.Anos[i] == devengo)
                k = i;
        if (k < 0) {
            // Takes the next free slot and never goes past the four that the arrays have.
            a.NumeroAnos = std::min(a.NumeroAnos + 1, 4);
            k = a.NumeroAnos - 1; // a fifth year shares the last slot
        }
        a.Anos[k] = devengo;
        a.RetencionesAnos[k] = R(a.RetencionesAnos[k] + v[RETDIN]);
        a.RetribucionesAnos[k] = R(a.RetribucionesAnos[k] + v[PERDIN]);
        a.GastosAnos[k] = R(a.GastosAnos[k] + v[GAS]);
        a.ReduccionesAnos[k] = R(a.ReduccionesAnos[k] + v[RED]);
    } else if (clave == "L") {
        a.Trabajador = true;
        // Exempt amounts: subkey 1 goes to the allowances and the other subkeys together to the
        // second box. Money and value in kind are added in one figure.
        double& destino = subclave == 1 ? a.Dietas : a.Otros;
        destino = R(destino + v[PERDIN] + v[VALESP]);
    } else if (clave == "G" || clave == "H" || clave == "I" || clave == "J" || clave == "K") {
        a.Otro = true;
        a.ClaveOtro = clave;
        a.SubclaveOtro = subclave;
        // Assigned and not added: `O` and `K03` hold a single line each, unlike the sums of the
        // employee.
        for (int i = 0; i < 5; ++i)
            (clave == "K" && subclave == 3 ? a.K03 : a.O)[i] = v[i];
    }
}

} // namespace

// Puts out the certificates of one perceptor, or of all when `nif` is blank. Functions 21 and 23
// make a document, 24 mails each perceptor, and any other value prints. The progress message, the
// chance to cancel and the joint PDF belong to the run for all.
TResultadoCertificados190 ImprimirCertificados190(const TDeclaracion190& d, int funcion, const QString& nif) {
    TResultadoCertificados190 res;
    platform::ServicioDialogos& dlg = platform::dialogos();
    const bool todos = nif.trimmed().isEmpty();
    const bool documento = funcion == 21 || funcion == 23;
    TEjecucion190 e{d, {}, {}, {}, {}};
    e.modo = documento ? miInicializar : funcion == 24 ? miMail : miImpresora;
    {
        // Reads the company in a block of its own, so this query is gone before the lines are
        // opened. If the company is not found its texts stay empty and the run goes on.
        auto q = AbrirConsulta(kFicheroEmpresas, "COD", "NIF,COMPLE,POB,NOMREP", 0,
                               {TCondicion::Igual("COD", d.Empresa)});
        if (q->next()) {
            e.NIFEmp = q->value(0).toString().trimmed();
            e.NombreEmp = q->value(1).toString().trimmed();
            e.Poblacion = q->value(2).toString().trimmed();
            e.Representante = q->value(3).toString().trimmed();
        }
    }
    QList<TCondicion> condiciones{TCondicion::Igual("ANO", d.Ejercicio), TCondicion::Igual("TIP", d.Tipo),
                                  TCondicion::Igual("EMP", d.Empresa)};
    if (!todos)
        condiciones << TCondicion::Igual("NIF", nif.trimmed());
    if (todos)
        dlg.abrirMensajeProceso("Listado certificado de retenciones", true);
    TAcumulado190 a;
    bool hubo = false;
    // Emits the perceptor's certificates, to its own address by mail.
    const auto emitir = [&](const TAcumulado190& p) {
        if (funcion == 24) {
            e.eMail = DireccionCertificadoRetenciones(p.NIF);
            if (e.eMail.isEmpty()) {
                res.SinDireccion << p.NIF + " - " + p.Nombre;
                return;
            }
            // `bien` is set to true for a moment to learn the outcome of this perceptor alone, and
            // is then joined with the earlier one. Without that, after one failure every later
            // perceptor would be listed as failed.
            const bool bienAntes = e.bien;
            e.bien = true;
            e.Emitir(p);
            if (!e.bien)
                res.Fallidos << p.NIF + " - " + p.Nombre;
            e.bien = bienAntes && e.bien;
            return;
        }
        e.Emitir(p);
    };
    const bool silencio = EnvioSilencioso;
    EnvioSilencioso = funcion == 24 || silencio;
    try {
        // The order keeps the lines of a perceptor together. Amounts are read from position 6 on,
        // so new fields must not be put in front of PERDIN.
        auto q = AbrirConsulta(kFicheroLineas190, "NIF,NIFREP,LIN",
                               "NIF,NIFREP,NOM,CLA,SUBCLA,DEV,PERDIN,RETDIN,VALESP,EFEESP,REPESP,PEN,GAS,RED", 0,
                               condiciones);
        while (q->next()) {
            QString declarante = q->value(0).toString().trimmed();
            if (declarante.isEmpty())
                declarante = q->value(1).toString().trimmed();
            if (todos && dlg.actualizarMensajeProceso(declarante + ". " + q->value(2).toString().trimmed())) {
                res.Cancelado = true;
                break;
            }
            if (declarante != a.NIF) {
                // True from the second perceptor on. In a document the first goes out with the
                // starting mode, and the mode changes after it so that the later ones are added to
                // what is prepared.
                if (!a.NIF.isEmpty()) {
                    emitir(a);
                    if (documento)
                        e.modo = miPreparar;
                }
                a = TAcumulado190();
            }
            hubo = true;
            a.NIF = declarante;
            a.Nombre = q->value(2).toString().trimmed();
            a.Clave = q->value(3).toString().trimmed().toUpper();
            a.Subclave = q->value(4).toInt();
            double v[8];
            for (int i = 0; i < 8; ++i)
                v[i] = q->value(6 + i).toDouble();
            Tomar(a, a.Clave, a.Subclave, q->value(5).toInt(), d.Ejercicio, v);
        }
        CerrarConsulta(q);
        if (hubo) {
            // One perceptor needs no joining, so its certificate goes straight to PDF and the
            // report command at the end is not reached.
            if (!todos && documento)
                e.modo = miPDF;
            emitir(a);
        }
    } catch (...) {
        EnvioSilencioso = silencio;
        if (todos)
            dlg.cerrarMensajeProceso();
        throw;
    }
    EnvioSilencioso = silencio;
    // The number tried, failures included; perceptors without a mail address are not in it.
    res.Certificados = e.emitidos;
    if (todos)
        dlg.cerrarMensajeProceso();
    // Printing and mail are finished by now, and a cancelled run makes no document.
    if (!todos || res.Cancelado || !documento)
        return res;
    if (e.emitidos == 0) {
        dlg.aviso("No hay certificados que generar", QString());
        return res;
    }
    dlg.abrirMensajeProceso(funcion == 21 ? QString::fromUtf8("Generando visualización...")
                                          : QString("Generando fichero PDF..."),
                            false);
    const QString carpeta = CarpetaTemporalRave();
    const QString ruta = QDir(carpeta).filePath("TEMP_CERTI.PDF");
    // Removes the file of an earlier run, so that an old document cannot be taken for the new one.
    // The path and the command must agree on the folder and on the name TEMP_CERTI.
    QFile::remove(ruta);
    const bool escrito = ComandoFastReport(12, "", ";" + carpeta + ";TEMP_CERTI;;;*");
    dlg.cerrarMensajeProceso();
    if (!escrito)
        return res;
    // Set only once the command has reported success, so an empty `Pdf` tells the caller that no
    // joint document was made.
    res.Pdf = ruta;
    TDatosVisorPDF v;
    InicializarDatosVisorPDF(v);
    v.FicheroPDF = ruta;
    v.TipoPreview = funcion == 21 ? 9 : 3;
    v.Asunto = v.TitVentana = "Certificados de retenciones";
    v.NombreDocumentoGrabar = "Certificado_Retenciones";
    VisualizarPDF(v);
    return res;
}
