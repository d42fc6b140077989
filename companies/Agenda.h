#pragma once
// The agenda without widgets: the due dates of the tax calendar (reference
// table 923, rows of calendar type 1) that fit each company's filing rhythm,
// and the personal notes of table 144, as the events of the calendar; the
// time slots of a day; and the notes added, changed and deleted.
//
// A company with monthly returns (MODMEN "*", regime type not 3) gets the
// monthly rows; every other company the quarterly ones, and of these the
// monthly VAT refund row (kind 12) only with DEVMEN "*" (regime type not
// 3), the quarterly VAT row (kind 13) only without it.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

inline constexpr int kFicheroNotas = 144;
inline constexpr int kFicheroCalendario = 923;

// The event categories: the calendar's (1 income tax, 2 VAT, 3 other
// returns) and the notes.
enum : int { kAgendaIRPF = 1, kAgendaIVA = 2, kAgendaOtros = 3, kAgendaNota = 4 };
// The label colour of a category ($BBGGRR), 0 for another value.
int ColorAgenda(int categoria);

// Whether a calendar row of kind `tipo` (0 to 31) applies to a company.
bool FilaParaEmpresa(int tipo, const QString& modmen, const QString& devmen, int tipreg);

// The minute each new event of a day is placed at: 09:00 for the first,
// 15 minutes after the last one placed for the next ones, 23:50 once that
// passes the end of the day.
class THorasAgenda {
public:
    int Siguiente(int fecha);

private:
    QHash<int, int> ultimo_;
};

// The first day of the month three months before `hoy`: notes from there on
// are shown.
int FechaReferenciaNotas(const QDate& hoy);

struct TFiltrosAgenda {
    bool IRPF = true, IVA = true, Otros = true, Citas = true;
    int Empresa = 0; // 0 = every company
};

struct TEventoAgenda {
    int ID = 0;
    int Fecha = 0;  // yyyymmdd
    int Minuto = 0; // after midnight
    QString Titulo;
    QString Mensaje;
    int Color = 0;
    int Tipo = 0;    // category
    int Empresa = 0; // 0 = none
    int Nota = 0;    // code of table 144, 0 for a due date
    bool NoEditable = false;
};

// The events of the filters: the due dates of every company (or the chosen
// one) and the notes from `hoy`'s reference date on, numbered from 1 in the
// order made. `avance` (may be empty) gets each progress text and stops
// the load when it returns true. Nothing is read when no filter is ticked.
QList<TEventoAgenda> CargarAgenda(const TFiltrosAgenda& filtros, const QDate& hoy,
                                  const std::function<bool(const QString&)>& avance = {});

// The minute of a new note on `fecha`: the latest start among the events of
// that day, at least 09:00, plus 15 minutes (23:50 when that reaches
// midnight).
int MinutoNuevaNota(const QList<TEventoAgenda>& eventos, int fecha);

// A note as stored: its title (trimmed), company and text.
struct TNotaGuardada {
    QString Titulo;
    int Empresa = 0;
    QString Descripcion;
    bool operator==(const TNotaGuardada&) const = default;
};

// The note being handled, shared with the note dialog.
struct RNota {
    int IdEvento = 0; // 0 = a new note
    int Fecha = 0;
    int CodigoFichero144 = 0;
    int TipoEvento = 0;
    int Empresa = 0;
    QString Titulo;
    QString Descripcion;
    int Accion = 0; // 0 none, 1 save, 2 delete
    // The stored note as the agenda read it, when the save is to write over
    // it only while it is still so.
    std::optional<TNotaGuardada> Leida;
};

// Stores a new note at `minuto` of its date and returns its event (its
// code of table 144 in Nota); the caller gives the event its ID.
TEventoAgenda AnadirNota(const RNota& nota, int minuto);
// Note `codigo` as stored now; none when it is not there.
std::optional<TNotaGuardada> LeerNota(int codigo);
// What a save of a note found.
enum class TGrabacionNota { Grabada, Cambiada, Borrada };
// Writes the title, the company and the text of note CodigoFichero144 in
// one transaction, while the stored note is still `Leida` (when given):
// a note another workstation changed (Cambiada) or deleted (Borrada) since
// is left as it is.
TGrabacionNota ModificarNota(const RNota& nota);
// Deletes note CodigoFichero144 (nothing when 0).
void BorrarNota(const RNota& nota);
