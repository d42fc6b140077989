#pragma once
// Integer dates (yyyymmdd, 0 = no date), periods (yyyymm), day-and-month
// entries (mmdd), month and weekday names and durations in minutes.
// Weekdays are numbered 1 = Monday to 7 = Sunday.

#include <QString>

// Days of the month; February has 29 in the Gregorian leap years (year 0 is
// taken as not leap); 0 for a month outside 1-12.
int DiasMes(int mes, int ano);

// yyyymmdd -> day, month, year (all 0 for 0).
void SepararFecha(int fecha, int& dia, int& mes, int& ano);
void DescomponerFecha(int fecha, int& dia, int& mes, int& ano);
// mmdd -> day, month.
void DescomponerDiaMes(int valor, int& dia, int& mes);
// yyyymm -> month, year.
void DescomponerMesAno(int valor, int& mes, int& ano);
// Builds yyyymmdd.
int ComponerFecha(int dia, int mes, int ano);

// Weekday 1 (Monday) .. 7 (Sunday) of any date of the Gregorian calendar.
int DiaSemana(int fecha);

// Day count between two dates, both included: 1 calendar days, 2 working
// days (Monday to Friday), 3 commercial days (months of 30). 0 for any other
// type and when `hasta` is before `desde`.
int DiasEntreFechas(int desde, int hasta, int tipo);

// Day 0 becomes the last day of the month before; a day past the month's end
// becomes day 1 of the next month. Any other date is returned unchanged.
int AjustarFecha(int fecha);

// "dd/mm/yyyy"; empty for 0.
QString FechaaTexto(double fecha);
// "5 de Marzo de 2024"; empty for 0.
QString FechaenLetra(int fecha);

// 90 -> "01:30h", 6000 -> "100:00h", -30 -> "-00:30h"; empty for 0.
QString MinutosaHoras(double minutos);

// "Enero" .. "Diciembre" (empty outside 1-12); `mayusculas` capitalises a-z.
QString NombreMes(int mes, bool mayusculas);
// Lower-case month name in a language of Spain: 2 Catalan, 3 Galician,
// 4 Basque, 5 short Spanish, any other Spanish. `mayusculas` capitalises a-z
// only ("març" -> "MARç").
QString NombreMesIdioma(int mes, bool mayusculas, int idioma);
// "Lunes" .. "Domingo" for 1-7, empty otherwise.
QString NombreDiaSemana(int dia);
