#include "controls/LogicaEntradaConsulta.h"

#include "controls/VentanaConsulta.h"

#include "app/Aplicacion.h"
#include "data/AccesoDatos.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"

#include <QDate>

TLogicaEntradaConsulta::TLogicaEntradaConsulta(TLogicaEntrada& codigo, TAccesoDatos& acceso,
                                               QObject* parent)
    : QObject(parent), codigo_(codigo), acceso_(acceso) {
    Hoy = [] { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt(); };
    connect(&codigo_, &TLogicaEntrada::VistaCambiada, this, [this] {
        if (!leyendo_ && !codigo_.Activo() && codigo_.Text() != leido_)
            LeerFichero();
    });
}

TBarraControles* TLogicaEntradaConsulta::barraPropia() const {
    return codigo_.Barra != 0 && codigo_.LocalizadorBarra ? codigo_.LocalizadorBarra(codigo_.Barra)
                                                          : nullptr;
}

QString TLogicaEntradaConsulta::titulo() const {
    return MensajeError.isEmpty() ? codigo_.Titulo() : MensajeError;
}

QVariant TLogicaEntradaConsulta::ValorPrimeraClave() const {
    if (!EntradaSegundaValor.isEmpty())
        return EntradaSegundaValor;
    return EntradaSegundaCampo ? EntradaSegundaCampo() : QVariant();
}

void TLogicaEntradaConsulta::AsignarCampoSalida(const QString& valor) {
    if (valor == valorSalida_)
        return;
    valorSalida_ = valor;
    emit SalidaCambiada();
}

void TLogicaEntradaConsulta::rechazar(const QString& aviso) {
    platform::dialogos().aviso(aviso, QString());
    leyendo_ = true;
    leido_.clear();
    codigo_.SetText(QString());
    leyendo_ = false;
    AsignarCampoSalida(QString());
    codigo_.Foco();
    emit CodigoRechazado();
}

bool TLogicaEntradaConsulta::LeerFichero() {
    const QString texto = codigo_.Text();
    leido_ = texto;
    if (texto.trimmed().isEmpty() || FicheroSalida == 0) {
        AsignarCampoSalida(QString());
        return true;
    }
    if (OnAntesdeLeer)
        OnAntesdeLeer(this);
    QStringList campos{CampoEntrada1};
    QVariantList valores;
    if (!CampoEntrada2.isEmpty()) {
        campos << CampoEntrada2;
        valores << ValorPrimeraClave();
    }
    valores << codigo_.Valor();
    TBarraControles* barra = barraPropia();
    const bool barraLee = barra && barra->EstaLeyendo();
    bool encontrado = false;
    try {
        encontrado = acceso_.BuscarCamposValores(FicheroSalida, campos, valores);
    } catch (const TErrorDatos&) {
        encontrado = false; // a code that cannot be of the key's kind is unknown
    }
    if (!encontrado) {
        if (!NoExiste && !barraLee) {
            rechazar(titulo() + QStringLiteral(" inexistente"));
            return false;
        }
        AsignarCampoSalida(QString());
        return true;
    }
    if (!barraLee) {
        QVariant v;
        if (FicheroSalida == 1 && !EmpresasAcceso.isEmpty()) {
            acceso_.LeerCampo(FicheroSalida, CampoEntrada1, v);
            if (!EmpresasAcceso.contains(v.toInt())) {
                rechazar(QStringLiteral("Empresa inexistente"));
                return false;
            }
        }
        if (EntradaEspecial == TEntradaEspecial::ecUsuario) {
            QVariant alta, baja;
            acceso_.LeerCampo(FicheroSalida, "ALT", alta);
            acceso_.LeerCampo(FicheroSalida, "BAJ", baja);
            const int hoy = Hoy();
            if (hoy < alta.toInt() || (baja.toInt() != 0 && hoy > baja.toInt())) {
                rechazar(QStringLiteral("Usuario inactivo"));
                return false;
            }
        }
    }
    QVariant descripcion;
    if (!CampoSalida1.isEmpty())
        acceso_.LeerCampo(FicheroSalida, CampoSalida1, descripcion);
    AsignarCampoSalida(descripcion.isNull() ? QString() : descripcion.toString().trimmed());
    return true;
}

QString TLogicaEntradaConsulta::ColumnasVentana() const {
    QString r = CamposGrid;
    const QList<TColumnaConsulta> columnas = LeerListaColumnas(CamposGrid);
    for (const QString& clave : {CampoEntrada1, CampoEntrada2}) {
        if (clave.isEmpty())
            continue;
        bool esta = false;
        for (const TColumnaConsulta& c : columnas)
            esta = esta || c.Campo.compare(clave, Qt::CaseInsensitive) == 0;
        if (!esta)
            r += (r.isEmpty() ? QString() : QStringLiteral(",")) + clave + QStringLiteral("(-1)");
    }
    return r;
}

void TLogicaEntradaConsulta::ClickenBoton() {
    NoEntrarBoton = false;
    if (OnPulsaBoton)
        OnPulsaBoton(this);
    if (NoEntrarBoton || FicheroSalida == 0)
        return;
    TFormularioConsulta f(acceso_);
    TLogicaConsulta& l = f.Logica;
    l.Fichero = FicheroSalida;
    l.Campos = ColumnasVentana();
    l.Columna = ColumnaOrden;
    l.Filtro = SQLGrid;
    if (FicheroSalida == 1 && !EmpresasAcceso.isEmpty()) {
        QVariantList empresas;
        for (int e : EmpresasAcceso)
            empresas << e;
        l.Filtro << TCondicion::EnLista(CampoEntrada1.isEmpty() ? QStringLiteral("COD") : CampoEntrada1,
                                        empresas);
    }
    f.FichaAcceso = EnVentanaModal && EnVentanaModal() ? 0 : FichaAcceso;
    if (CampoEntrada2.isEmpty()) {
        l.CampoClavePrimera = CampoEntrada1;
    } else {
        l.CampoClavePrimera = CampoEntrada1;
        l.CampoClaveSegunda = CampoEntrada2;
        l.ValorPrimero = ValorPrimeraClave();
    }
    const QVariant actual = codigo_.Valor();
    l.CodigoLeido = actual;
    f.Execute();
    if (f.AccesoaFicha && f.FichaAcceso != 0) {
        // The maintenance window of the table is opened instead of a choice.
        codigo_.Foco();
        if (TAplicacion* a = ObtenerAplicacion())
            a->EntrarenOpcion(f.FichaAcceso);
        return;
    }
    if (!l.Aceptado() || l.CodigoLeido.toString() == actual.toString()) {
        codigo_.Foco();
        return;
    }
    Valor1 = l.Clave(l.FilaActual(), 1);
    Valor2 = l.Clave(l.FilaActual(), 2);
    codigo_.SetValor(l.CodigoLeido); // looks the code up
    // A key chosen is another record to read, not an edit of the one shown.
    if (TBarraControles* b = barraPropia(); b && codigo_.NumerodeClave == 0)
        b->MarcarModificacion();
    // The choice counts as the code typed and left (a key reads its record).
    codigo_.SalidaElegida();
    if (OnTexto) {
        OnTexto(this);
        codigo_.Foco();
    } else {
        emit codigo_.PideSiguienteControl();
    }
}
