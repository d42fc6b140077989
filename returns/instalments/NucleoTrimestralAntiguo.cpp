#include "returns/instalments/NucleoTrimestralAntiguo.h"

#include "app/ParametrosActual.h"
#include "common/Correo.h"
#include "common/Identificadores.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Condiciones.h"
#include "data/Moneda.h"
#include "output/FicheroAEAT.h"
#include "output/ModuloAEAT.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QFileInfo>

namespace {

QVariantList ClaveControl(const TClaveAntigua& k, int codigo) { return {k.Empresa, k.Ejercicio, k.Periodo, codigo}; }

} // namespace

void SellarControlModelo(const TClaveAntigua& k, int codigo, TSalidaModelo salida, bool hecho, const QDate& hoy) {
    TAccesoDatos& a = AccesoDatos();
    const QVariantList clave = ClaveControl(k, codigo);
    if (!BuscarClave4(kFicheroControlModelos, clave[0], clave[1], clave[2], clave[3]))
        a.AltaRegistroValores(kFicheroControlModelos, clave);
    QStringList campos{"FECGRA"};
    QVariantList valores{FechaEntera(hoy)};
    if (hecho && salida == TSalidaModelo::Papel)
        campos << "FECLIS";
    if (hecho && salida == TSalidaModelo::Fichero)
        campos << "FECINT";
    while (valores.size() < campos.size())
        valores << FechaEntera(hoy);
    a.ModificarRegistroValores(kFicheroControlModelos, clave, campos, valores);
}

void BorrarControlModelo(const TClaveAntigua& k, int codigo) {
    BorrarRegistro4(kFicheroControlModelos, k.Empresa, k.Ejercicio, k.Periodo, codigo);
}

TSellosControl LeerControlModelo(const TClaveAntigua& k, int codigo) {
    TSellosControl s;
    if (!BuscarClave4(kFicheroControlModelos, k.Empresa, k.Ejercicio, k.Periodo, codigo))
        return s;
    s.FECGRA = LeerCampo(kFicheroControlModelos, "FECGRA").toInt();
    s.FECLIS = LeerCampo(kFicheroControlModelos, "FECLIS").toInt();
    s.FECINT = LeerCampo(kFicheroControlModelos, "FECINT").toInt();
    return s;
}

QString NombreFicheroAntiguo(int numeroModelo, const TClaveAntigua& k) {
    return QStringLiteral("%1_%2_%3.%4").arg(k.Empresa).arg(k.Periodo).arg(k.Ejercicio).arg(numeroModelo);
}

QString AsuntoBorradorAntiguo(int numeroModelo, const TClaveAntigua& k) {
    QString a = QStringLiteral("Modelo %1. ").arg(numeroModelo);
    if (k.Periodo >= 1 && k.Periodo <= 4)
        a += NombreTrimestre(k.Periodo, true) + ". ";
    return a + "Ejercicio " + QString::number(k.Ejercicio);
}

QString ComprobarSalidaAntigua(int ejercicio, int formaPago, bool papel, int anoLimite) {
    if (ejercicio > anoLimite)
        return QStringLiteral("El programa no permite generar modelos de ese ejercicio");
    if (papel && formaPago == kPagoDomiciliacion)
        return QString::fromUtf8("El documento en papel no permite domiciliación");
    return {};
}

TResultadoAntiguo GenerarFicheroAntiguo(const TFicheroAntiguo& f, bool papel) {
    TResultadoAntiguo res;
    platform::ServicioDialogos& dlg = platform::dialogos();
    // A listing of the designs the agency's module prints needs no folder.
    const bool listadoAntiguo = papel && f.Listado;
    const QString carpeta = ParametrosActual().RutaFicherosAEAT;
    const QString carpetaReal = platform::mapWindowsPath(carpeta);
    if (!listadoAntiguo && (carpeta.trimmed().isEmpty() || !QFileInfo(carpetaReal).isDir())) {
        const QString l1 = carpeta.trimmed().isEmpty()
                               ? QString::fromUtf8("No se ha indicado la ruta en la que se grabarán los ficheros")
                               : QStringLiteral("La ruta indicada para grabar los ficheros no existe");
        res.AbrirParametros =
            dlg.confirmar(l1, QStringLiteral("Confirme que desea acceder a la pantalla de parámetros"), true);
        return res;
    }
    dlg.abrirMensajeProceso("Generando modelo " + QString::number(f.NumeroModelo), false);
    QStringList errores;
    try {
        errores = f.Escribir ? f.Escribir(carpeta, listadoAntiguo) : QStringList{"Sin escritor"};
    } catch (...) {
        dlg.cerrarMensajeProceso();
        throw;
    }
    dlg.cerrarMensajeProceso();
    if (!errores.isEmpty()) {
        if (dlg.confirmar(QString::fromUtf8("Se han detectado errores en la generación del fichero"),
                          "Confirme si desea visualizar una relación de los mismos", true))
            MostrarErroresModelo()(errores, f.TituloErrores);
        if (listadoAntiguo)
            return res;
        if (!dlg.confirmar("Confirme si desea generar el fichero a pesar de los errores", QString(), false))
            return res;
    }
    res.Generado = errores.isEmpty();
    if (listadoAntiguo) {
        // From 2013 the module leaves its print in a PDF; before, it printed.
        if (f.Ejercicio >= 2013)
            res.Documento = RutaTrabajoAEAT("A.PDF");
        return res;
    }
    const QString fichero = platform::joinPath(carpetaReal, f.Nombre);
    if (papel)
        dlg.aviso(QString::fromUtf8("La predeclaración para su presentación en papel se genera"),
                  "desde la página web de la Agencia Tributaria");
    if (dlg.confirmar("Ficheros generados: " + platform::joinPath(carpeta, f.Nombre),
                      QString::fromUtf8("¿Desea acceder a la página Web de la Agencia Tributaria?"), true))
        res.DireccionWeb = DireccionWebAgencia(f.Ejercicio, f.NumeroModelo, fichero, papel);
    return res;
}

bool LeerModeloAntiguo(int fichero, const TTablaCasillas& t, const QStringList& marcas, const TClaveAntigua& k,
                       TDatosModelo& d) {
    if (!BuscarClave3(fichero, k.Ejercicio, k.Periodo, k.Empresa))
        return false;
    d = TDatosModelo{};
    d.Clave = {k.Ejercicio, k.Empresa, 0, k.Periodo, kDeclaracionOrdinaria};
    for (const TCasillaModelo& c : t) {
        const QVariant v = LeerCampo(fichero, c.Campo);
        d.Valores[c.Campo] = c.Valor == TValorCasilla::Texto ? QVariant(v.toString()) : QVariant(v.toDouble());
    }
    for (const QString& m : marcas)
        d.Valores[m] = LeerCampo(fichero, m).toString();
    d.FechaEmision = LeerCampo(fichero, "FEC").toInt();
    d.FormaPago = LeerCampo(fichero, "MODPAG").toInt();
    d.NRC = LeerCampo(fichero, "NRC").toString();
    return true;
}

QList<QHash<QString, QVariant>> TrimestresAnteriores(int fichero, const QString& campoPeriodo,
                                                     const TClaveAntigua& k, const QStringList& campos) {
    QList<QHash<QString, QVariant>> filas;
    auto q = AbrirConsulta(fichero, "ANO," + campoPeriodo + ",EMP", campos.join(','), 0,
                           {TCondicion::Igual("ANO", k.Ejercicio), TCondicion::Igual("EMP", k.Empresa),
                            TCondicion::Comparar(campoPeriodo, TOperador::Menor, k.Periodo)});
    while (q->next()) {
        QHash<QString, QVariant> f;
        for (int i = 0; i < campos.size(); ++i)
            f.insert(campos[i], q->value(i));
        filas << f;
    }
    return filas;
}

bool HojaAdicionalParametros() {
    return BuscarClave1(10, 1) && LeerCampo(10, "HOJADI").toString() == QLatin1String("*");
}

bool TieneViviendaEmpresa(int empresa) {
    return empresa != 0 && BuscarClave1(kFicheroEmpresas, empresa) &&
           LeerCampo(kFicheroEmpresas, "DEDVIV").toString() == QLatin1String("*");
}

double ViviendaAnteriores(int fichero, const QString& campoPeriodo, const TClaveAntigua& k) {
    double suma = 0;
    for (const auto& f : TrimestresAnteriores(fichero, campoPeriodo, k, {"DEDVIV"}))
        suma = RedondearMoneda(suma + f.value("DEDVIV").toDouble());
    return suma;
}
