#pragma once
// The enumerations of the labelled entry field. Scoped, because several of
// their names (Texto, Fecha, Entero ...) are common words of the program.

enum class TTipoEntrada { TeEdit, TeOpciones, TeCheck, TeFechaCalendar };

// The data kind of a field (Tipo).
enum class TEntradaTipo {
    Texto,
    Entero,
    Numero,
    Contrasena,
    Fecha,
    Hora,
    AnoMes,
    MesDia,
    EnteroLargo,
    Importe,
    NumeroCorto,
    NIF,
    Cientifico,
    email,
};

enum class TTamano { TaNormal, TaGrande, TaPequeno, TaSuperpequeno };
// Where a caption goes: entry fields put it left of or above their edit
// (Izquierda, Arriba); option panels left or right of their picture
// (Izquierda, Derecha).
enum class TTituloPos { Izquierda, Arriba, Derecha };
enum class ColoresEtiqueta { aeNormal, ceRojo, ceVerde, ceNegro, ceGris };
enum class SalidasFecha { TeNormal, TeCorta, TeLarga };
enum class TiposdeAcceso { Maestro, Detalle };
// The field's own currency switch (the application's TMoneda is another type).
enum class TMonedaEntrada { MEPesetas, MEEuros };
enum class TAlineacion { taLeftJustify, taRightJustify, taCenter };

// Which of V, Vf, Ve or Text holds the value of a kind.
enum class TAlmacenValor { Texto, Entero, Real, Fecha };
TAlmacenValor AlmacenDe(TEntradaTipo tipo);
