#include "returns/withholding/NucleoRetenciones.h"

#include "data/Moneda.h"

TiposdeIngreso TipoIngresoRetenciones(int formaPago) {
    switch (formaPago) {
    case kPagoAdeudo:
        return tiCuenta;
    case kPagoDomiciliacion:
        return tiDomiciliacion;
    default:
        return tiEfectivo;
    }
}

double RedondearEuros(double importe) { return RedondearMoneda(importe, MoEuros); }

TiposdePeriodo TipoPeriodoRetenciones(bool mensual) { return mensual ? tpMensual : tpTrimestral; }

QString RechazarImporteNegativo(TDatosModelo& d, int numero) {
    if (d.Casilla(numero) >= 0)
        return {};
    d.PonerCasilla(numero, 0);
    return QStringLiteral("El importe de la casilla %1 no puede ser negativo").arg(numero);
}

void PonerResultadoRetenciones(TDatosModelo& d, int resultado, double total, int aDeducir) {
    const double r = RedondearEuros(RedondearEuros(total) - d.Casilla(aDeducir));
    d.PonerCasilla(resultado, r < 0 ? 0 : r);
    d.PonerImporte("IMPING", d.Casilla(resultado));
}

TDatosModelo NuevoModeloRetenciones(const TTablaCasillas& t, const TClaveModelo& clave,
                                    const TEmpresaModelo& e, const QString& ibanPrimero, const QDate& hoy) {
    TDatosModelo d;
    d.Clave = clave;
    for (const TCasillaModelo& c : t)
        d.Valores[c.Campo] = c.Valor == TValorCasilla::Texto ? QVariant(QString())
                             : CasillaEntera(c.Valor)        ? QVariant(0)
                                                             : QVariant(0.0);
    d.FormaPago = e.ModalidadPagoAEAT == 0 ? kPagoDomiciliacion : e.ModalidadPagoAEAT;
    if (d.FormaPago != kPagoEfectivo)
        d.IBAN = ibanPrimero;
    d.FechaEmision = FechaEntera(hoy);
    return d;
}

QString NombrePilaFisicas(const TEmpresaModelo& e) {
    return e.NombreFisicas.trimmed() == "." ? QString() : e.NombreFisicas;
}

QString NombreFicheroNRCRetenciones(int modelo, const TClaveModelo& clave, bool mensual) {
    const QString n = NombreFicheroModelo(modelo, clave, mensual);
    return n.left(n.lastIndexOf('.')) + ".NRC";
}

RegistroModeloNRC RegistroNRCRetenciones(int modelo, const TDatosModelo& d, const TEmpresaModelo& e,
                                         bool mensual, const QString& nombre, const QString& carpeta) {
    RegistroModeloNRC n;
    InicializarRegistroModeloNRC(n);
    n.RutaFichero = carpeta;
    n.NombreFichero = nombre;
    n.Modelo = modelo;
    n.Ejercicio = d.Clave.Ejercicio;
    n.Periodo = d.Clave.Periodo;
    n.TipodePeriodo = TipoPeriodoRetenciones(mensual);
    n.NIF = e.NIF;
    n.Letras = e.LetrasFiscales;
    n.Administracion = e.AdminHacienda;
    n.Importe = d.Importe("IMPING");
    n.Fecha = d.FechaEmision;
    n.NRC = d.NRC.trimmed().toUpper();
    return n;
}

TFicheroModelo FicheroRetenciones(int modelo, const TDatosModelo& d, const TEmpresaModelo& e, bool mensual,
                                  const QString& nombre, const QString& nombreNRC,
                                  std::function<QStringList(const QString& carpeta)> escribir) {
    TFicheroModelo f;
    f.NumeroModelo = modelo;
    f.Ejercicio = d.Clave.Ejercicio;
    f.Nombre = nombre;
    f.TituloErrores = QStringLiteral("Errores producidos en el Modelo %1").arg(modelo);
    f.TablaErrores = QStringLiteral("Errores05");
    f.Escribir = std::move(escribir);
    f.NombreNRC = nombreNRC;
    if (!nombreNRC.isEmpty() && HayFicheroNRC(d.FormaPago, d.NRC, d.Importe("IMPING"))) {
        f.NRC = d.NRC;
        f.EscribirNRC = [modelo, d, e, mensual, nombreNRC](const QString& carpeta) {
            RegistroModeloNRC n = RegistroNRCRetenciones(modelo, d, e, mensual, nombreNRC, carpeta);
            if (GenerarFicheroModeloNRC(n))
                return QString();
            return n.Error.isEmpty() ? QStringLiteral("No se ha podido escribir el fichero") : n.Error;
        };
    }
    return f;
}

void DomicilioRetenciones(TDomicilioModelo& r, const TEmpresaModelo& e) {
    r.TipoVia = e.TipoVia;
    r.Domicilio = e.NombreVia;
    r.Numero = e.NumeroVia;
    r.Escalera = e.EscaleraVia;
    r.Piso = e.PisoVia;
    r.Puerta = e.PuertaVia;
    r.CodigoPostal = e.CodigoPostal;
    r.Poblacion = e.Poblacion;
    r.Provincia = e.Provincia;
}
