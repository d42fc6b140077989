#pragma once
// TF136 (option 136), the window of return 390 for 2010 and 2011, and TF138
// (option 138), the one of 2012 and 2013, on the shared window of the older
// designs: their pages, totals, identification and activity, the
// calculation from the year's stored returns 303, the agency document (the
// kit's validation and PDF in 2010 and 2011; the web form's file, after its
// checks, in 2012 and 2013) and the draft of the stored return.

#include "returns/vat390/NucleoModelo390_10.h"
#include "returns/vat390/VentanaModelo390Antiguo.h"

class TVentana390_10 : public TVentana390Antigua {
    Q_OBJECT
public:
    TVentana390_10(TDiseno390_10 d, QWidget* parent, TReloj reloj);

    // The kit's PDF handed to the printer (the shell's print verb); unset:
    // the PDF display, from which it is printed.
    std::function<void(const QString& pdf)> ImprimirPDF;

protected:
    void CalcularTotales(TCasillas390& c) override;
    void InicializarCasillas() override;
    void CargarActividad(TCasillas390& c) override;
    void ImportarDeclaracionesTrimestrales(TCasillas390& c) override;
    void ProcesarModelo390() override;
    void ImprimirBorrador() override;

    // The company of the return read last (table 1).
    const TEmpresa390_10& Empresa390() const { return empresa390_; }
    // The record of the agency document from the stored return saved last;
    // false after a notice when the folder of the agency files is missing.
    bool RegistroDocumento(ModelosPDF_XML::RegistroModelo390& r, bool comprobarCarpeta);
    void Abrir(const QString& direccion);

    const TDiseno390_10 d_;

private:
    void RotularEmpresa();
    TEmpresa390_10 empresa390_;
};

class TF136 : public TVentana390_10 {
    Q_OBJECT
public:
    explicit TF136(QWidget* parent = nullptr, TReloj reloj = RelojSistema());
};

class TF138 : public TVentana390_10 {
    Q_OBJECT
public:
    explicit TF138(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

protected:
    void EjercicioCambiado(int ejercicio) override;
    void EstadoBotonesModelo() override;
    void ProcesarModelo390() override;
};

QWidget* CrearF136(QWidget* propietario);
QWidget* CrearF138(QWidget* propietario);
