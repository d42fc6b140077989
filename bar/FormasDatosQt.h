#pragma once
// The shared show and close hooks of the data windows, over the window's
// TBarra widgets (the logic is FormasDatos.h). A window calls MostrarVentana
// from its show event and CerrarVentana from its close event:
//
//   void closeEvent(QCloseEvent* e) override { if (!CerrarVentana(this)) e->ignore(); }

class QWidget;

void MostrarVentana(QWidget* ventana);
// False when the user chose to keep the window with its unsaved record.
bool CerrarVentana(QWidget* ventana);
