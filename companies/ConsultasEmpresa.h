#pragma once
// The companies window's code fields over the reference tables, without
// widgets: the street type (table 920, type 1), the tax administration
// (914) and the activity heading (918, by the company's activity type). The
// window hands over the logic of its fields; this class sets their lookups,
// keeps the heading's list to the activity type and fills the activity's
// name from the heading typed or chosen.
//
// A code that its table does not hold is refused with the field's notice
// ("Tipo de Vía inexistente"), as every code field does. A lookup whose
// list is empty (a table shipped without rows, the headings of an activity
// type that has none, a reference file that cannot be read) checks nothing:
// the typed code is kept, so that an installation without the table's data
// can still record the company's code.

#include "data/Condiciones.h"

#include <QList>
#include <QString>
#include <QVariant>

class TAccesoDatos;
class TLogicaEntrada;
class TLogicaEntradaConsulta;

inline constexpr int kFicheroAdministraciones = 914;
inline constexpr int kFicheroEpigrafes = 918;
inline constexpr int kFicheroTiposVia = 920;
inline constexpr int kLongitudActividad = 50; // file 1's ACT

// The heading lookup's list for an activity type: TIPACT = the type.
QList<TCondicion> FiltroEpigrafes(int tipoActividad);

class TConsultasEmpresa {
public:
    struct TCampos {
        TLogicaEntradaConsulta& TipodeVia;
        TLogicaEntradaConsulta& CodigoAdministracion;
        TLogicaEntradaConsulta& Epigrafe;
        TLogicaEntrada& TipoActividad;
        TLogicaEntrada& Actividad;
    };
    // Sets the three lookups and the fields' exit events.
    TConsultasEmpresa(TAccesoDatos& acceso, const TCampos& campos);

    // Leaving the activity type changed: the heading list shows that type's.
    void TipoActividadSalidaconCambio();
    // Leaving the heading changed: the heading's name of table 918 for the
    // activity type, when found, becomes the activity (at most 50
    // characters, the length file 1 stores).
    void EpigrafeSalidaconCambio();
    // A record read or a new one: the heading list follows the type shown.
    void RegistroMostrado();

    // Whether the lookup's list has rows (its fixed or typed first key
    // applied); false also when the table cannot be read.
    bool HayFilas(const TLogicaEntradaConsulta& l) const;

private:
    void comprobarLista(TLogicaEntradaConsulta& l);
    TAccesoDatos& acceso_;
    TCampos c_;
};
