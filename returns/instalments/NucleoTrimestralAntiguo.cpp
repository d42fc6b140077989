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

TSalidaAntigua SalidaAntigua(const TSalidaBorrador& s) {
    TSalidaAntigua a;
    switch (s.ModoImpresion) {
    case miImpresora:
        a.Formato = 2;
        break;
    case miPDF:
        a.Formato = 3;
        break;
    case miMail:
        a.Formato = 4;
        break;
    default:
        a.Formato = 1;
    }
    a.Mail = s.eMail;
    a.Asunto = s.Asunto;
    a.Mensaje = s.Mensaje;
    return a;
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

double ViviendaAnteriores(int fichero, const QString& campoPeriodo, const TClaveAntigua& k) {
    double suma = 0;
    for (const auto& f : TrimestresAnteriores(fichero, campoPeriodo, k, {"DEDVIV"}))
        suma = RedondearMoneda(suma + f.value("DEDVIV").toDouble());
    return suma;
}
