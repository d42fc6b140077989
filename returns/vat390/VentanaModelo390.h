#pragma once
// TFModelo390, the window of return 390 from 2014 (option 139), on the
// shared return frame: the keys exercise, declaration type ("Ordinaria",
// "Sustitutiva") and company, the issue date and the number of the earlier
// declaration, the boxes over the nine pages of the form (one shown at a
// time), the totals recomputed as boxes are left, the box rows stored with
// the master in one transaction, the hand-over of an earlier exercise to
// the window of its design, and the file and draft roads.

#include "returns/comun/VentanaModelo.h"
#include "returns/vat390/NucleoModelo390.h"
#include "returns/vat390/PaginasVentana390.h"

#include <functional>

// The error list of the checks before the file of return 390 (from 2012),
// as the windows list it: the in-memory table "Errores138"
// ("I_LIN*,I_PAG,S200_TEX", LIN from 1) in the columns PAG "Pagina" and TEX
// "Error", Arial 7, ordered by LIN, under the title; Tipo as TInforme::Listar.
bool ListarErroresModelo390(const QList<TErrorModelo390>& errores, const QString& titulo, int tipo = 21,
                            const QString& rutaPdf = QString());
// Who shows that list when the user asks for it: ListarErroresModelo390 on
// the preview; tests put their own here.
using TMostrarErrores390 = std::function<void(const QList<TErrorModelo390>& errores, const QString& titulo)>;
TMostrarErrores390& MostrarErroresValidacion390();

class TFModelo390 : public TVentanaModelo {
    Q_OBJECT
public:
    explicit TFModelo390(QWidget* parent = nullptr, TReloj reloj = RelojSistema());

    TEntrada *Emision, *Anterior;
    QWidget *PanelBorrador, *PanelBarra2, *PanelBarra3;
    // The page panels in their order, and the layout page under each.
    QList<QWidget*> Tableros;
    QList<TPaginaModelo*> Paginas;
    // The control of a box (null when the window has none).
    TEntrada* Casilla390(TTipoCasilla390 tipo, int numero) const;
    TEntrada* Importe(int n) const { return Casilla390(TTipoCasilla390::Importe, n); }
    TEntrada* Texto(int n) const { return Casilla390(TTipoCasilla390::Texto, n); }
    TEntrada* Numero(int n) const { return Casilla390(TTipoCasilla390::Numero, n); }
    // 1 to 9 (1, 2, 3, 4, 5A, 5B, 6, 7, 8).
    int Pagina() const { return pagina_; }
    const TCasillas390& Casillas() const { return casillas_; }

    enum : int {
        kFuncionPaginaArriba = 10,
        kFuncionPaginaAbajo = 11,
        kTeclaRePag = 31,
        kTeclaAvPag = 34,
        kBorradorPantalla = 21,
        kBorradorImpresora = 22,
        kBorradorPDF = 23,
        kBorradorMail = 24,
    };
    void Funcion(int funcion) override;
    // The draft of the saved return, in format 1 screen, 2 printer, 3 PDF,
    // 4 mail.
    bool BorradorFormato(int formato);
    void MostrarPagina(int pagina);

protected:
    TDatosModelo NuevoModelo(const TClaveModelo& clave) override;
    QString CalcularCasilla(int, TDatosModelo&) override { return {}; }
    void RotularModelo() override;
    TFicheroModelo FicheroModelo(const TDatosModelo& d) override;
    bool ImprimirModelo(const TClaveModelo& clave) override;
    void EmpresaCargada() override;
    void AvisarModeloNuevo() override {}
    int AnoLimiteModelo() const override;
    QString AvisoEjercicioNoServido() const override;
    int EjercicioInicial(const QDate& hoy) const override { return hoy.year() - 1; }
    int OpcionDeEjercicio(int ejercicio) const override;
    void EjercicioCambiado(int ejercicio) override;
    void PantallaVaciada() override;

private:
    void CrearPaginas();
    void RecogerCasillas();
    void MostrarCasillas();
    void CasillaSalida(TTipoCasilla390 tipo, int numero);
    TClaveCasillas390 ClaveCasillas(const TClaveModelo& k) const;
    bool ComprobarFichero(const ModelosPDF_XML::RegistroModelo390& r);

    TPaginasVentana390 paginas_;
    TCasillas390 casillas_;
    int pagina_ = 1;
    int formato_ = 1;
    bool nuevo_ = false;
    bool mostrando_ = false;
};

QWidget* CrearFModelo390(QWidget* propietario);
