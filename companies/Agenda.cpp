#include "companies/Agenda.h"

#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "data/FicherosMemoria.h"
#include "data/Memos.h"
#include "data/TablaFicheros.h"
#include "platform/ClientDataSet.h"

#include <QSqlQuery>

#include <algorithm>

namespace {
constexpr int kPrimerMinuto = 540;  // 09:00
constexpr int kUltimoMinuto = 1430; // 23:50
constexpr int kPaso = 15;
} // namespace

int ColorAgenda(int categoria) {
    switch (categoria) {
    case kAgendaIRPF: return 16033476;
    case kAgendaIVA: return 10329599;
    case kAgendaOtros: return 8911356;
    case kAgendaNota: return 16769444;
    default: return 0;
    }
}

bool FilaParaEmpresa(int tipo, const QString& modmen, const QString& devmen, int tipreg) {
    static const QList<int> mensual{1, 3, 5, 8, 9, 10, 12, 14, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 30};
    static const QList<int> trimestral{2,  4,  6,  7,  8,  9,  11, 12, 13, 15, 16, 17, 18, 19,
                                       20, 21, 22, 23, 24, 25, 27, 28, 29, 30};
    if (tipo < 0 || tipo > 31)
        return false;
    if (modmen.trimmed() == "*" && tipreg != 3)
        return mensual.contains(tipo);
    if (!trimestral.contains(tipo))
        return false;
    const bool devolucion = devmen.trimmed() == "*" && tipreg != 3;
    if (tipo == 12)
        return devolucion;
    if (tipo == 13)
        return !devolucion;
    return true;
}

int THorasAgenda::Siguiente(int fecha) {
    auto it = ultimo_.find(fecha);
    int minuto = it == ultimo_.end() ? kPrimerMinuto : *it + kPaso;
    if (minuto > 1439)
        minuto = kUltimoMinuto;
    ultimo_.insert(fecha, minuto);
    return minuto;
}

int FechaReferenciaNotas(const QDate& hoy) {
    const QDate d = QDate(hoy.year(), hoy.month(), 1).addMonths(-3);
    return d.year() * 10000 + d.month() * 100 + 1;
}

QList<TEventoAgenda> CargarAgenda(const TFiltrosAgenda& filtros, const QDate& hoy,
                                  const std::function<bool(const QString&)>& avance) {
    QList<TEventoAgenda> eventos;
    THorasAgenda horas;
    const auto parar = [&](const QString& texto) { return avance && avance(texto); };
    const bool categoria[4] = {false, filtros.IRPF, filtros.IVA, filtros.Otros};
    if (filtros.IRPF || filtros.IVA || filtros.Otros) {
        struct TFila {
            int fecha, tipo, mod;
            QString nom;
        };
        QList<TFila> calendario;
        {
            auto c = AbrirConsultaMemoria(kFicheroCalendario, "TIP,ANO,LIN", "ANO,FEC,NOM,TIPO,MOD", 0,
                                          {TCondicion::Igual("TIP", 1)});
            if (c)
                for (c->First(); !c->Eof(); c->Next())
                    calendario << TFila{c->FieldByName("ANO").AsInteger() * 10000 + c->FieldByName("FEC").AsInteger(),
                                        c->FieldByName("TIPO").AsInteger(), c->FieldByName("MOD").AsInteger(),
                                        c->FieldByName("NOM").AsString().trimmed()};
        }
        QList<TCondicion> condiciones;
        if (filtros.Empresa)
            condiciones << TCondicion::Igual("COD", filtros.Empresa);
        auto q = AbrirConsulta(1, "COD", "COD,COMPLE,TIPREG,MODMEN,DEVMEN", 0, condiciones);
        bool cancelado = false;
        while (!cancelado && q->next()) {
            const int cod = q->value("COD").toInt();
            const QString nombre = q->value("COMPLE").toString().trimmed();
            const QString modmen = q->value("MODMEN").toString(), devmen = q->value("DEVMEN").toString();
            const int tipreg = q->value("TIPREG").toInt();
            for (const TFila& f : calendario) {
                if (parar("Empresa: " + QString::number(cod) + " - " + f.nom)) {
                    cancelado = true;
                    break;
                }
                if (f.mod < 1 || f.mod > 3 || !categoria[f.mod] || !FilaParaEmpresa(f.tipo, modmen, devmen, tipreg))
                    continue;
                TEventoAgenda e;
                e.ID = int(eventos.size()) + 1;
                e.Fecha = f.fecha;
                e.Minuto = horas.Siguiente(f.fecha);
                e.Titulo = "Empresa " + QString::number(cod) + "  " + f.nom;
                e.Mensaje = "Empresa: " + QString::number(cod) + "  " + nombre + "\r\n" + f.nom;
                e.Color = ColorAgenda(f.mod);
                e.Tipo = f.mod;
                e.Empresa = cod;
                e.NoEditable = true;
                eventos << e;
            }
        }
        CerrarConsulta(q);
        if (cancelado)
            return eventos;
    }
    if (filtros.Citas) {
        QList<TCondicion> condiciones{TCondicion::Comparar("FINI", TOperador::MayorIgual, FechaReferenciaNotas(hoy))};
        if (filtros.Empresa)
            condiciones << TCondicion::Igual("EMP", filtros.Empresa);
        auto q = AbrirConsulta(kFicheroNotas, "COD", "COD,TIT,FINI,EMP,DES", 0, condiciones);
        while (q->next()) {
            TEventoAgenda e;
            e.Titulo = q->value("TIT").toString().trimmed();
            if (parar("Nota: " + e.Titulo))
                break;
            e.ID = int(eventos.size()) + 1;
            e.Fecha = q->value("FINI").toInt();
            e.Minuto = horas.Siguiente(e.Fecha);
            e.Mensaje = q->value("DES").toString();
            e.Color = ColorAgenda(kAgendaNota);
            e.Tipo = kAgendaNota;
            e.Empresa = q->value("EMP").toInt();
            e.Nota = q->value("COD").toInt();
            eventos << e;
        }
        CerrarConsulta(q);
    }
    return eventos;
}

int MinutoNuevaNota(const QList<TEventoAgenda>& eventos, int fecha) {
    int ultimo = kPrimerMinuto;
    for (const TEventoAgenda& e : eventos)
        if (e.Fecha == fecha)
            ultimo = std::max(ultimo, e.Minuto);
    const int minuto = ultimo + kPaso;
    return minuto >= 1440 ? kUltimoMinuto : minuto;
}

TEventoAgenda AnadirNota(const RNota& nota, int minuto) {
    const int codigo = AccesoDatos().SiguienteClaveValores(kFicheroNotas, {}).toInt();
    TEventoAgenda e;
    e.Fecha = nota.Fecha;
    e.Minuto = minuto;
    e.Titulo = nota.Titulo;
    e.Mensaje = nota.Descripcion;
    e.Color = ColorAgenda(kAgendaNota);
    e.Tipo = kAgendaNota;
    e.Empresa = nota.Empresa;
    e.Nota = codigo;
    AccesoDatos().AltaRegistroValores(
        kFicheroNotas, {codigo},
        {"ACTFIN", "ACTINI", "TIT", "EVENT", "FINI", "HINI", "FFIN", "HFIN", "COLOR", "LUGAR", "EST", "RECIND",
         "REMIND", "REMDF", "REMDH", "REMMBS", "TASKCO", "TASKIN", "TASKST", "EMP"},
        {0, 0, nota.Titulo, 0, nota.Fecha, minuto, nota.Fecha, minuto, e.Color, QString(), 0, -1, QString(), 0, 0, 0,
         0, 0, 0, nota.Empresa});
    ModificarMemo(kFicheroNotas, QString::number(codigo), "DES", nota.Descripcion);
    return e;
}

std::optional<TNotaGuardada> LeerNota(int codigo) {
    auto q = AbrirConsulta(kFicheroNotas, "COD", "COD,TIT,EMP,DES", 0,
                           {TCondicion::Igual("COD", codigo)});
    std::optional<TNotaGuardada> n;
    if (q->next())
        n = TNotaGuardada{q->value("TIT").toString().trimmed(), q->value("EMP").toInt(),
                          q->value("DES").toString()};
    CerrarConsulta(q);
    return n;
}

TGrabacionNota ModificarNota(const RNota& nota) {
    if (!nota.CodigoFichero144)
        return TGrabacionNota::Grabada;
    QString conexion;
    int tipo = 0;
    if (!TablaFicheros().Destino(kFicheroNotas, &conexion, &tipo))
        RechazarDatos(QString::fromUtf8("El fichero de la agenda no está disponible"));
    TTransaccion t(conexion);
    if (nota.Leida) {
        const std::optional<TNotaGuardada> ahora = LeerNota(nota.CodigoFichero144);
        if (!ahora)
            return TGrabacionNota::Borrada;
        if (*ahora != *nota.Leida)
            return TGrabacionNota::Cambiada;
    }
    AccesoDatos().ModificarRegistroValores(kFicheroNotas, {nota.CodigoFichero144}, {"TIT", "EMP"},
                                           {nota.Titulo, nota.Empresa});
    ModificarMemo(kFicheroNotas, QString::number(nota.CodigoFichero144), "DES", nota.Descripcion);
    t.Confirmar();
    return TGrabacionNota::Grabada;
}

void BorrarNota(const RNota& nota) {
    if (nota.CodigoFichero144)
        BorrarRegistro1(kFicheroNotas, nota.CodigoFichero144);
}
