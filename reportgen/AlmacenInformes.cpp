#include "reportgen/AlmacenInformes.h"

#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "data/Huella.h"
#include "data/TablaFicheros.h"
#include "platform/Dialogos.h"
#include "reportgen/FuncionesGeneradorInformes.h"

#include <QCryptographicHash>
#include <QSqlQuery>

namespace {

QList<TCondicion> claveInforme(const QString& apl, const QString& cod) {
    return {TCondicion::Igual("APL", apl), TCondicion::Igual("COD", cod)};
}

QString texto(const QSqlQuery& q, const char* campo) { return q.value(campo).toString(); }
int entero(const QSqlQuery& q, const char* campo) { return q.value(campo).toInt(); }

std::unique_ptr<QSqlQuery> consulta(int fichero, const QString& orden, const RDatosInforme& d) {
    TPeticionConsulta p;
    p.orden = orden;
    p.campos = "*";
    p.condiciones = claveInforme(d.NombreAplicacion, d.NumeroInforme);
    return AccesoDatos().AbrirConsulta(fichero, p);
}

QString conexionComun() {
    QString con;
    int tipo = 0;
    TablaFicheros().Destino(kFicInformes, &con, &tipo);
    return con;
}

void insertar(int fichero, const QVariantList& claves, const QStringList& campos, const QVariantList& valores) {
    if (!AccesoDatos().AltaRegistroValores(fichero, claves, campos, valores))
        AccesoDatos().ModificarRegistroValores(fichero, claves, campos, valores);
}

// References of a filter (45024) with the filter's COL and LIN.
void guardarReferencias(const RDatosInforme& d, int col, int lin, const QList<RCamposFiltro>& refs) {
    int lin2 = 0;
    for (const RCamposFiltro& r : refs) {
        if (r.Texto.trimmed().isEmpty())
            continue;
        insertar(kFicCamposFiltroInforme, {d.NombreAplicacion, d.NumeroInforme, col, lin, ++lin2},
                 {"TXT", "CAM", "FIC", "CADFIC"}, {r.Texto, r.Campo, r.Fichero, r.CadenaFicheros});
    }
}

} // namespace

QByteArray HuellaInforme(const QString& apl, const QString& cod) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    const std::pair<int, const char*> tablas[] = {{kFicInformes, "APL,COD"},
                                                  {kFicColumnasInforme, "APL,COD,COL"},
                                                  {kFicFiltrosInforme, "APL,COD,COL,LIN"},
                                                  {kFicCamposFiltroInforme, "APL,COD,COL,LIN,LIN2"},
                                                  {kFicOperacionesInforme, "APL,COD,COL,LIN"}};
    TAccesoDatos& datos = AccesoDatos();
    for (const auto& [fic, orden] : tablas)
        AnadirHuellaFilas(h, datos, fic, claveInforme(apl, cod), orden);
    return h.result();
}

bool InformeCambiadoDesdeLectura(const RDatosInforme& d) {
    return !d.HuellaLeida.isEmpty() && HuellaInforme(d.NombreAplicacion, d.NumeroInforme) != d.HuellaLeida;
}

void AbrirInforme(RDatosInforme& d) {
    d.HuellaLeida = HuellaInforme(d.NombreAplicacion, d.NumeroInforme);
    CargarFicherosInforme(d);
    d.FicheroInforme = d.LinFicheroInforme = 0;
    d.Propiedades = RPropiedades();
    d.Campos.clear();
    d.NCampos = 0;
    d.Filtros.clear();
    d.NFiltros = 0;
    d.Modificado = d.NuevoInforme = false;
    d.NombreInforme.clear();
    if (!BuscarClave2(kFicInformes, d.NombreAplicacion, d.NumeroInforme))
        return;
    d.NombreInforme = LeerCampo(kFicInformes, "NOM").toString();
    d.FicheroInforme = LeerCampo(kFicInformes, "FIC").toInt();
    for (const RFicheroInforme& f : d.FicDatosInforme)
        if (f.FIC == d.FicheroInforme)
            d.LinFicheroInforme = f.LIN;
    d.Propiedades.Titulo = LeerCampo(kFicInformes, "TIT").toString();
    d.Propiedades.Orientacion = LeerCampo(kFicInformes, "ORI").toInt();
    d.Propiedades.TamanoLetra = LeerCampo(kFicInformes, "LET").toInt();
    d.Propiedades.Interlineado = LeerCampo(kFicInformes, "INTER").toInt();
}

void CargarColumnasInforme(RDatosInforme& d) {
    d.NuevoInforme = true;
    struct Ref {
        int col, lin;
        RCamposFiltro r;
    };
    struct Fil {
        int col, lin;
        QString txt;
    };
    QList<Ref> refs;
    for (auto q = consulta(kFicCamposFiltroInforme, "APL,COD,COL,LIN,LIN2", d); q && q->next();)
        refs << Ref{entero(*q, "COL"), entero(*q, "LIN"),
                    {texto(*q, "TXT"), texto(*q, "CAM"), entero(*q, "FIC"), texto(*q, "CADFIC")}};
    QList<Fil> filtros;
    for (auto q = consulta(kFicFiltrosInforme, "APL,COD,COL,LIN", d); q && q->next();)
        filtros << Fil{entero(*q, "COL"), entero(*q, "LIN"), texto(*q, "TXT")};
    auto filtroDe = [&](const Fil& f) {
        RFiltro r{f.txt, false, {}};
        for (const Ref& x : refs)
            if (x.col == f.col && x.lin == f.lin)
                r.DatosFiltro << x.r;
        return r;
    };
    QList<std::pair<int, RIDOperacion>> ops;
    for (auto q = consulta(kFicOperacionesInforme, "APL,COD,COL,LIN", d); q && q->next();)
        ops << std::pair{entero(*q, "COL"), RIDOperacion{texto(*q, "TXT"), entero(*q, "ID")}};
    for (auto q = consulta(kFicColumnasInforme, "APL,COD,COL", d); q && q->next();) {
        d.NuevoInforme = false;
        RCampos c;
        LimpiarColumna(c);
        const int col = entero(*q, "COL");
        c.TipoDato = entero(*q, "TIPDAT");
        c.Fichero = entero(*q, "FIC");
        c.Campo = texto(*q, "CAM");
        c.TipoCampo = entero(*q, "TIP");
        c.TxtCampo = texto(*q, "NOM");
        c.Titulo = texto(*q, "TIT");
        c.Tamano = entero(*q, "TAM");
        c.Posicion = entero(*q, "POS");
        c.Orden = entero(*q, "ORDEN");
        c.Operacion = entero(*q, "OPE");
        c.FicheroSeleccion = entero(*q, "FICSEL");
        c.Longitud = entero(*q, "LON");
        for (int g = 1; g <= 4; ++g)
            c.Grupo[g] = q->value("G" + QString::number(g)).toString().trimmed();
        for (int t = 0; t <= 4; ++t)
            c.Total[t] = q->value("T" + QString::number(t)).toString().trimmed();
        c.TextoOpCampos = texto(*q, "TXTOP");
        c.ID = entero(*q, "ID");
        c.CadenaFicheros = texto(*q, "CADFIC");
        if (d.DSFicheros.fichero(c.Fichero))
            if (const TFilaCampo* fc = d.DSFicheros.campo(c.Fichero, c.Campo)) {
                c.TipoCampo = fc->TIP;
                c.Longitud = fc->LON;
                c.TxtCampo = (fc->BUS.trimmed().isEmpty() ? fc->NOM : fc->BUS) + " (" +
                             d.DSFicheros.fichero(c.Fichero)->NOM + ")";
            }
        if (c.TipoDato == 2)
            for (const Fil& f : filtros)
                if (f.col == col)
                    c.Filtros << filtroDe(f);
        if (c.TipoDato == 3)
            for (const auto& [oc, op] : ops)
                if (oc == col)
                    c.DetalleIDOperacion << op;
        c.NColumna = col; // numbered 1 to n again, as stored
        AnadirColumna(d, c);
    }
    for (const Fil& f : filtros) {
        if (f.col != 0)
            continue;
        if (!d.GeneradorInformesExterno && f.lin > 999)
            while (d.Filtros.size() < 4)
                d.Filtros << RFiltro{{}, true, {}};
        d.Filtros << filtroDe(f);
        d.NFiltros = int(d.Filtros.size());
    }
}

void BorrarDetalleInforme(RDatosInforme& d) {
    for (int f : {kFicColumnasInforme, kFicFiltrosInforme, kFicCamposFiltroInforme, kFicOperacionesInforme})
        AccesoDatos().BorrarRegistrosCondicion(f, claveInforme(d.NombreAplicacion, d.NumeroInforme));
}

bool GuardarInforme(RDatosInforme& d, bool Mensajes, QString* error, bool* conflicto) {
    if (conflicto)
        *conflicto = false;
    auto rechazar = [&](const QString& titulo, const QString& motivo) {
        if (error)
            *error = motivo;
        if (Mensajes)
            platform::dialogos().aviso(titulo, motivo);
        return false;
    };
    if (QString motivo; !ComprobarFicherosInforme(d, &motivo))
        return rechazar("No se ha guardado el informe", motivo);
    if (Mensajes)
        platform::dialogos().abrirMensajeProceso("Guardando informe...", false);
    try {
        TTransaccion t(conexionComun());
        if (InformeCambiadoDesdeLectura(d)) {
            if (Mensajes)
                platform::dialogos().cerrarMensajeProceso();
            if (conflicto) {
                *conflicto = true; // the caller asks what to do
                if (error)
                    *error = kAvisoInformeCambiado;
                return false;
            }
            return rechazar("No se ha guardado el informe", kAvisoInformeCambiado);
        }
        const RPropiedades& p = d.Propiedades;
        insertar(kFicInformes, {d.NombreAplicacion, d.NumeroInforme}, {"FIC", "NOM", "TIT", "ORI", "LET", "INTER"},
                 {d.FicheroInforme, d.NombreInforme, p.Titulo, p.Orientacion, p.TamanoLetra, p.Interlineado});
        BorrarDetalleInforme(d);
        int col = 0;
        for (const RCampos& c : d.Campos) {
            if (c.Borrado)
                continue;
            ++col;
            QVariantList v{c.TipoDato, c.Fichero, c.Campo, c.TipoCampo, c.TxtCampo, c.Titulo, c.Tamano,
                           c.Posicion, c.Orden, c.Operacion, c.FicheroSeleccion, c.Longitud};
            for (int g = 1; g <= 4; ++g)
                v << c.Grupo[g];
            for (int k = 0; k <= 4; ++k)
                v << c.Total[k];
            v << c.TextoOpCampos << c.ID << c.CadenaFicheros;
            insertar(kFicColumnasInforme, {d.NombreAplicacion, d.NumeroInforme, col},
                     {"TIPDAT", "FIC", "CAM", "TIP", "NOM", "TIT", "TAM", "POS", "ORDEN", "OPE", "FICSEL", "LON",
                      "G1", "G2", "G3", "G4", "T0", "T1", "T2", "T3", "T4", "TXTOP", "ID", "CADFIC"},
                     v);
            if (c.TipoDato == 2) {
                int lin = 0;
                for (const RFiltro& f : c.Filtros) {
                    if (f.Texto.trimmed().isEmpty())
                        continue;
                    insertar(kFicFiltrosInforme, {d.NombreAplicacion, d.NumeroInforme, col, ++lin}, {"TXT"},
                             {f.Texto.trimmed()});
                    guardarReferencias(d, col, lin, f.DatosFiltro);
                }
            }
            if (c.TipoDato == 3) {
                int lin = 0;
                for (const RIDOperacion& o : c.DetalleIDOperacion) {
                    if (o.Texto.trimmed().isEmpty())
                        continue;
                    insertar(kFicOperacionesInforme, {d.NombreAplicacion, d.NumeroInforme, col, ++lin},
                             {"TXT", "ID"}, {o.Texto, o.ID});
                }
            }
        }
        int lin = 0;
        for (qsizetype i = 0; i < d.Filtros.size(); ++i) {
            const RFiltro& f = d.Filtros[i];
            if (!d.GeneradorInformesExterno && i == 4)
                lin = 999;
            if (f.Borrado || f.Texto.trimmed().isEmpty())
                continue;
            ++lin;
            insertar(kFicFiltrosInforme, {d.NombreAplicacion, d.NumeroInforme, 0, lin}, {"TXT"}, {f.Texto.trimmed()});
            guardarReferencias(d, 0, lin, f.DatosFiltro);
        }
        t.Confirmar();
        d.HuellaLeida = HuellaInforme(d.NombreAplicacion, d.NumeroInforme);
    } catch (const TErrorDatos& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        if (Mensajes) {
            platform::dialogos().cerrarMensajeProceso();
            platform::dialogos().aviso("Error al guardar el informe", QString::fromUtf8(e.what()));
        }
        return false;
    }
    if (Mensajes) {
        platform::dialogos().cerrarMensajeProceso();
        platform::dialogos().aviso("Informe Guardado Correctamente", {});
        d.Modificado = false;
    }
    return true;
}

void BorrarInforme(const QString& apl, const QString& cod) {
    TTransaccion t(conexionComun());
    for (int f : {kFicColumnasInforme, kFicFiltrosInforme, kFicCamposFiltroInforme, kFicOperacionesInforme,
                  kFicInformes})
        AccesoDatos().BorrarRegistrosCondicion(f, claveInforme(apl, cod));
    t.Confirmar();
}

void CerrarInforme(RDatosInforme& d) {
    d.FicDatosInforme.clear();
}

QList<RInformeGuardado> InformesGuardados(const QString& apl) {
    QList<RInformeGuardado> r;
    TPeticionConsulta p;
    p.orden = "APL,COD";
    p.campos = "*";
    p.condiciones = {TCondicion::Igual("APL", apl)};
    for (auto q = AccesoDatos().AbrirConsulta(kFicInformes, p); q && q->next();)
        r << RInformeGuardado{texto(*q, "COD"), texto(*q, "NOM"), entero(*q, "FIC")};
    return r;
}

unsigned char ValidarInforme(const RDatosInforme& d, QStringList* lineas, QList<bool>* esError) {
    unsigned char r = 0;
    auto anotar = [&](bool error, const QString& s) {
        r |= error ? kValidarError : kValidarAviso;
        if (lineas)
            *lineas << s;
        if (esError)
            *esError << error;
    };
    if (d.FicheroInforme == 0)
        anotar(true, "  Error.- No se ha indicado el fichero.");
    if (d.NCampos == 0)
        anotar(true, "  Error.- No se han indicado campos.");
    bool usado[5] = {};
    for (const RCampos& c : d.Campos) {
        if (c.Borrado)
            continue;
        const QString n = QString::number(c.NColumna);
        if (c.Posicion == 0)
            anotar(false, "  Aviso.- Columna Nº " + n + " sin posición");
        else if (c.Posicion > d.Propiedades.AnchoMaximo && c.Posicion != 2000)
            anotar(false, "  Aviso.- Columna Nº " + n + " posición fuera del ancho máximo permitido " +
                              QString::number(d.Propiedades.AnchoMaximo));
        int niveles = 0;
        for (int g = 1; g <= 4; ++g)
            if (c.Grupo[g] == "*") {
                usado[g] = true;
                ++niveles;
            }
        if (niveles >= 2)
            anotar(true, "  Error.- Columna Nº " + n + ". Una columna no puede pertenecer a dos agrupaciones");
    }
    if ((usado[4] && !usado[3]) || (usado[3] && !usado[2]) || (usado[2] && !usado[1]))
        anotar(true, "  Error.- Definición de Grupos del informe incorrecta");
    if (QString motivo; !ComprobarFicherosInforme(d, &motivo))
        anotar(true, "  Error.- " + motivo);
    return r;
}
