#pragma once
// The active company: the application object's EmpresaActual, shown at the
// end of the main window's caption as " Empresa Activa: (<code>) <name>".
// The main window installs how its caption is read and written
// (InstalarCaptionPrincipal); the company selection window, the open
// sequence and the companies window set the company through
// PonerEmpresaActiva, and the companies window's save and delete call
// DespuesdeGrabarEmpresa and DespuesdeBorrarEmpresa.

#include <QString>

#include <functional>

inline constexpr const char* kEmpresaActiva = "Empresa Activa: ";

// The caption without an active company: the text before the blank that
// precedes "Empresa Activa: " (the whole caption when it has none).
QString CaptionSinEmpresa(const QString& caption);
// The caption with company `codigo` (none when 0) in place of any earlier one.
QString CaptionConEmpresa(const QString& caption, int codigo, const QString& nombre);

// How the main window's caption is read and written (empty functions: there
// is no main window, only the application object's company changes).
void InstalarCaptionPrincipal(std::function<QString()> leer, std::function<void(const QString&)> poner);

// Makes company `codigo` the active one with the name shown (0: none) and
// writes the caption.
void PonerEmpresaActiva(int codigo, const QString& nombre);

// A company was saved: the current-company cache is dropped, and when it is
// the active company it is read again and its caption written anew.
void DespuesdeGrabarEmpresa(int codigo);
// A company was deleted: when it is the current company the record is
// emptied; when it is the active company no company stays active.
void DespuesdeBorrarEmpresa(int codigo);
