#pragma once
// The company code field with lookup that the windows outside the
// companies window share (the agenda's filter, a note's company, the
// agenda print's company): an integer of five digits on file 1, the
// company's name beside it, F12 or the button for the lookup window of the
// companies, and an unknown code refused with "Empresa inexistente".

class QWidget;
class TEntradaConsulta;

TEntradaConsulta* CampoEmpresa(QWidget* padre, const char* nombre, int tituloEsp);
