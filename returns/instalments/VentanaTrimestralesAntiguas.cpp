#include "returns/instalments/VentanaTrimestralesAntiguas.h"

#include "controls/EntradaQt.h"
#include "data/ErrorDatos.h"

namespace {

QStringList BotonesTrimestralesAntiguos() {
    QStringList b{"1*", "2*", "0*", "3*"};
    while (b.size() < 20)
        b << QString();
    b << QStringList{"Diskette*Grabar Modelo", "Borrado*Borrar Modelo", "Nuevo*Nuevo Modelo", "*",
                     QString::fromUtf8("Listado*Generación de Fichero PDF"),
                     QString::fromUtf8("Aeat*Generar fichero presentación telemática"), "Documento*Borrador del documento"};
    while (b.size() < 36)
        b << "*";
    return b;
}

TDefinicionModelo DefinicionTrimestral(const TDisenoTrimestralAntiguo& t) {
    TDefinicionModelo d;
    d.NumeroModelo = t.NumeroModelo;
    d.Fichero = t.Fichero;
    d.Opcion = t.Opcion;
    d.AnoPaso = t.AnoPaso;
    d.ProyectoMaqueta = t.ProyectoMaqueta;
    d.InformeMaqueta = t.InformeMaqueta;
    d.Casillas = t.Casillas;
    d.PrimerFoco = t.PrimerFoco;
    d.Controles = t.Controles;
    d.CampoPeriodo = t.CampoPeriodo;
    d.CampoFecha = "FEC";
    d.SinCuentaBancaria = true;
    d.ConTipoDeclaracion = false;
    d.EmpresaAlFinal = true;
    d.Botones = BotonesTrimestralesAntiguos();
    return d;
}

TDefinicionAntigua AntiguaTrimestral(const TDisenoTrimestralAntiguo& t) {
    TDefinicionAntigua a;
    a.FuncionPapel = true;
    a.FuncionBorrador = true;
    a.SelloEnControl = true;
    a.NumModelo = t.CodigoControl;
    a.PeriodoTecleado = true;
    a.BorraControl = true;
    a.PrimerAnoPosterior = t.PrimerAnoPosterior;
    a.OpcionPosterior = t.OpcionPosterior;
    a.UltimoAno = t.UltimoAno;
    a.EmpresaTecleada = true;
    a.LimpiarTrasGrabar = true;
    a.PapelSegunEmpresa = true;
    a.PeriodoTrimestral = true;
    a.PreguntarCalculo = true;
    a.CerrarSinPagina = true;
    for (const auto& m : t.Marcas)
        a.Marcas << m.first;
    return a;
}

} // namespace

TFTrimestralAntiguo::TFTrimestralAntiguo(const TDisenoTrimestralAntiguo& diseno, QWidget* parent, TReloj reloj)
    : TVentanaModeloAntiguo(DefinicionTrimestral(diseno), AntiguaTrimestral(diseno), parent, std::move(reloj)),
      diseno_(diseno) {}

TDatosModelo TFTrimestralAntiguo::NuevoModelo(const TClaveModelo& clave) {
    TDatosModelo d;
    d.Clave = clave;
    for (const TCasillaModelo& c : *diseno_.Casillas)
        d.Valores[c.Campo] = c.Valor == TValorCasilla::Texto ? QVariant(QString()) : QVariant(0.0);
    d.FormaPago = empresa_.ModalidadPagoAEAT;
    d.FechaEmision = FechaEntera(reloj_());
    if (CalculoPedido())
        diseno_.Nuevo(d);
    diseno_.Calcular(d, TieneVivienda);
    return d;
}

QString TFTrimestralAntiguo::CalcularCasilla(int numero, TDatosModelo& d) {
    const TCasillaModelo* c = BuscarCasilla(*diseno_.Casillas, numero);
    return c ? CalcularCampo(c->Campo, d) : QString();
}

void TFTrimestralAntiguo::EmpresaCargada() {
    TieneVivienda = diseno_.Vivienda && ViviendaEmpresaCargada(empresa_.Codigo);
}

bool TFTrimestralAntiguo::ImprimirModelo(const TClaveModelo& clave) {
    const TClaveAntigua k{clave.Ejercicio, clave.Periodo, clave.Empresa};
    TSalidaBorrador s;
    if (!ElegirSalida(AsuntoBorradorAntiguo(diseno_.NumeroModelo, k), s))
        return false;
    return diseno_.Imprimir(k, empresa_, SalidaAntigua(s));
}

QStringList TFTrimestralAntiguo::RechazoModelo() const {
    const QString no = diseno_.Rechazo ? diseno_.Rechazo(Ejercicio->Logica().Ve()) : QString();
    return no.isEmpty() ? QStringList{} : QStringList{no};
}

TTablaCasillas TablaConMarcas(const TTablaCasillas& casillas, const QList<QPair<QString, QString>>& marcas,
                              const QStringList& tecleadas) {
    TTablaCasillas t = casillas;
    for (const auto& [campo, caja] : marcas)
        t << TCasillaModelo{0, campo, TValorCasilla::Texto, caja, -1, !tecleadas.contains(campo), 1};
    return t;
}
