#include "reportgen/ListaInformes.h"

#include "app/Mensajes.h"

#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "reportgen/AlmacenInformes.h"
#include "reportgen/FuncionesGeneradorInformes.h"
#include "reportgen/IntercambioInforme.h"

#include <QRegularExpression>

QString TListaInformes::CodigoValido(const QString& codigo) {
    static const QRegularExpression re("^[A-Z0-9_-]{1,10}$");
    const QString c = codigo.trimmed().toUpper();
    return re.match(c).hasMatch() ? c : QString();
}

bool TListaInformes::Grabar(const QString& codigo, const QString& nombre, QString* error) {
    const QString cod = CodigoValido(codigo);
    if (cod.isEmpty()) {
        *error = "El código del informe ha de tener de 1 a 10 letras o números";
        return false;
    }
    if (nombre.trimmed().isEmpty()) {
        *error = "Debe indicar la descripción del informe";
        return false;
    }
    if (!AccesoDatos().AltaRegistroValores(kFicInformes, {apl_, cod}, {"NOM"}, {nombre.trimmed()}))
        AccesoDatos().ModificarRegistroValores(kFicInformes, {apl_, cod}, {"NOM"}, {nombre.trimmed()});
    return true;
}

bool TListaInformes::Existe(const QString& codigo) const {
    return BuscarClave2(kFicInformes, apl_, CodigoValido(codigo));
}

bool TListaInformes::TieneDefinicion(const QString& codigo) const {
    const RDatosInforme d = Cargar(codigo);
    return !d.Campos.isEmpty() || !d.Filtros.isEmpty();
}

void TListaInformes::Borrar(const QString& codigo) { BorrarInforme(apl_, CodigoValido(codigo)); }

RDatosInforme LeerInforme(const QString& apl, const QString& cod, const TCatalogoInforme& catalogo) {
    RDatosInforme d;
    d.NombreAplicacion = apl;
    d.NumeroInforme = cod;
    d.DSFicheros = catalogo;
    AbrirInforme(d);
    AsignarTamanosInforme(d);
    CargarColumnasInforme(d);
    return d;
}

bool GuardarInformeEditado(RDatosInforme& d, const std::function<void()>& recargar) {
    bool conflicto = false;
    if (GuardarInforme(d, true, nullptr, &conflicto))
        return true;
    if (!conflicto)
        return false;
    switch (PreguntarCambioAjeno(kAvisoInformeCambiado,
                                 "¿Desea sobrescribir el informe grabado con esta definición?",
                                 "¿Desea volver a leer el informe grabado?")) {
    case TCambioAjeno::Sobrescribir:
        d.HuellaLeida.clear();
        return GuardarInforme(d, true);
    case TCambioAjeno::Releer:
        recargar();
        return false;
    case TCambioAjeno::Ninguno:
        return false;
    }
    return false;
}

RDatosInforme TListaInformes::Cargar(const QString& codigo) const {
    return LeerInforme(apl_, CodigoValido(codigo), catalogo_);
}

bool TListaInformes::Copiar(const QString& origen, const QString& destino, const QString& nombre, QString* error) {
    const QString cod = CodigoValido(destino);
    if (cod.isEmpty()) {
        *error = "El código del informe ha de tener de 1 a 10 letras o números";
        return false;
    }
    if (Existe(cod)) {
        *error = "Ya existe un informe con el código " + cod;
        return false;
    }
    RDatosInforme d = Cargar(origen);
    d.NumeroInforme = cod;
    d.HuellaLeida = HuellaInforme(apl_, cod); // the copy is written where nothing was
    d.NombreInforme = nombre.trimmed().isEmpty() ? d.NombreInforme : nombre.trimmed();
    return GuardarInforme(d, false, error);
}

bool TListaInformes::Exportar(const QString& codigo, const QString& ruta, QString* error) {
    if (!Existe(codigo)) {
        *error = "Error al Leer el Informe";
        return false;
    }
    return ExportarInformeFichero(Cargar(codigo), ruta, apl_, tipoGenerador_, error);
}

bool TListaInformes::Importar(const QString& codigo, const QString& ruta, QString* error) {
    if (!Existe(codigo)) {
        *error = "Deberá seleccionar el informe al que importar la definición";
        return false;
    }
    RDatosInforme d = Cargar(codigo);
    if (!ImportarInformeFichero(ruta, d, apl_, tipoGenerador_, error))
        return false;
    return GuardarInforme(d, false, error);
}
