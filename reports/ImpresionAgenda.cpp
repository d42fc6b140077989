#include "reports/ImpresionAgenda.h"

#include "reports/Informe.h"
#include "reports/VentanaEMail.h"

#include "app/Aplicacion.h"
#include "app/TablasMemoria.h"
#include "bar/BarraQt.h"
#include "common/Correo.h"
#include "common/Fechas.h"
#include "companies/CampoEmpresa.h"
#include "companies/EmpresaActual.h"
#include "companies/VentanaAgenda.h"
#include "controls/DialogoModal.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "data/ErrorDatos.h"
#include "platform/ClientDataSet.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QToolButton>

#include <utility>

namespace {

const char* const kTextosTipo[] = {"", "Modelos I.R.P.F.", "Modelos I.V.A", "Otros modelos", "Nota personales"};

TEntrada* Fecha(QWidget* padre, const char* nombre, const QString& titulo, int y) {
    auto* e = new TEntrada(padre);
    e->setObjectName(QLatin1String(nombre));
    e->SetTitulo(titulo);
    e->SetTipo(TEntradaTipo::Fecha);
    e->SetTipoEntrada(TTipoEntrada::TeFechaCalendar);
    e->SetTituloEsp(90);
    e->move(12, y);
    return e;
}

} // namespace

TF276C::TF276C(TF276& agenda, QWidget* parent) : QDialog(parent), agenda_(agenda) {
    setObjectName("F276C");
    setWindowTitle(QString::fromUtf8("Impresión"));
    // Companies that have left are not offered.
    Empresa = CampoEmpresa(this, "Empresa", 90);
    Empresa->Logica().SQLGrid = {
        TCondicion::O({TCondicion::Igual(QStringLiteral("EMPBAJ"), QString()),
                       TCondicion::EsNulo(QStringLiteral("EMPBAJ"))})};
    Empresa->move(12, 50);
    // A company refused, and not followed by one accepted, stops the output.
    connect(&Empresa->Logica(), &TLogicaEntradaConsulta::CodigoRechazado, this,
            [this] { empresaRechazada_ = true; });
    connect(&Empresa->Logica(), &TLogicaEntradaConsulta::SalidaCambiada, this,
            [this] { empresaRechazada_ = false; });
    FechaInicial = Fecha(this, "FechaInicial", "Fecha inicio", 80);
    FechaFinal = Fecha(this, "FechaFinal", "Fecha fin", 110);
    // The bar of the four outputs, as the program's bars show them: each
    // button its picture, its text in its tip.
    const char* const textos[] = {"", "Listado por Pantalla", "Listado por Impresora",
                                  "Generación de Fichero PDF", "Envío por Correo Electrónico"};
    const char* const glifos[] = {"", "Pantalla", "Listado", "Adobe", "Mail"};
    for (int f = 1; f <= 4; ++f) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(textos[f]));
        b->setToolTip(QString::fromUtf8(textos[f]));
        b->setIcon(GlifoBarra(QLatin1String(glifos[f])));
        b->setIconSize(QSize(28, 28));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setGeometry(12 + (f - 1) * 40, 6, 36, 36);
        connect(b, &QToolButton::clicked, this, [this, f] { Barra1Funcion(f); });
        botones_[f] = b;
    }
    const int anchoDialogo = 440;
    resize(anchoDialogo, 170);
    Empresa->Entrada->SetValor(agenda.EmpresaImpresion);
    FechaInicial->SetValor(agenda.FecIniImpresion);
    FechaFinal->SetValor(agenda.FecFinImpresion);
    if (agenda.EmpresaImpresion) {
        // The agenda's company is the print's: only the dates are asked.
        Empresa->hide();
        FechaInicial->move(12, 50);
        FechaFinal->move(12, 80);
        resize(anchoDialogo, 135);
    }
}

QToolButton* TF276C::Boton(int funcion) const { return funcion >= 1 && funcion <= 4 ? botones_[funcion] : nullptr; }

void TF276C::Barra1Funcion(int funcion) {
    if (funcion < 1 || funcion > 4)
        return;
    // The field being edited is taken first.
    // The field being edited is taken first: a company just refused there
    // (an unknown code) keeps the dialog open.
    for (TEntrada* e : {Empresa->Entrada, FechaInicial, FechaFinal})
        if (e->isVisible())
            e->EjecutarSalida();
    if (std::exchange(empresaRechazada_, false))
        return;
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    if (desde == 0 || hasta == 0) {
        platform::dialogos().aviso(QString::fromUtf8("Deberá indicar la fecha a imprimir"), {});
        (desde == 0 ? FechaInicial : FechaFinal)->Foco();
        return;
    }
    agenda_.EmpresaImpresion = Empresa->Entrada->Valor().toInt();
    agenda_.FecIniImpresion = desde;
    agenda_.FecFinImpresion = hasta;
    agenda_.TipoImpresion = funcion;
    accept();
}

std::unique_ptr<platform::TClientDataSet> TablaImpresionAgenda(const TF276& agenda) {
    QString error;
    auto t = CrearFicheroMemoria("FicImpresion_276",
                                 "I_FEC*,I_TIPO*,I_ID*,S60_TXTFEC,S15_TXTF2,S60_TXTTIP,S60_TXTEMP,S60_TXTTRA,"
                                 "S25_TIT1,S25_TIT2,S25_TIT3,S25_TIT4,S25_TIT5,S20_TXT1,S20_TXT2,S20_TXT3,"
                                 "S20_TXT4,S20_TXT5,M_DES",
                                 &error);
    if (!t || !t->Open())
        RechazarDatos("No se puede crear la tabla FicImpresion_276: " + error);
    int empresa = -1;
    QString nombre;
    bool hay = false;
    for (const TEventoAgenda& e : agenda.EventosCargados()) {
        if (e.Fecha < agenda.FecIniImpresion || e.Fecha > agenda.FecFinImpresion)
            continue;
        if (agenda.EmpresaImpresion && e.Empresa != agenda.EmpresaImpresion)
            continue;
        if (e.Empresa && e.Empresa != empresa) {
            empresa = e.Empresa;
            nombre.clear();
            if (BuscarClave1(1, empresa))
                nombre = LeerCampo(1, QStringLiteral("COMPLE")).toString().trimmed();
        }
        t->Append();
        t->FieldByName("FEC").SetValue(e.Fecha);
        t->FieldByName("TIPO").SetValue(e.Tipo);
        t->FieldByName("ID").SetValue(e.ID);
        t->FieldByName("TXTFEC").SetValue(FechaenLetra(e.Fecha));
        t->FieldByName("TXTF2").SetValue(NombreDiaSemana(DiaSemana(e.Fecha)));
        if (e.Empresa)
            t->FieldByName("TXTEMP").SetValue(QString::number(e.Empresa) + "  " + nombre);
        t->FieldByName("TIT1").SetValue("TITULO:");
        t->FieldByName("TXTTRA").SetValue(e.Titulo);
        if (e.Tipo >= 1 && e.Tipo <= 4)
            t->FieldByName("TXTTIP").SetValue(QString::fromUtf8(kTextosTipo[e.Tipo]));
        if (e.Tipo == kAgendaNota) {
            t->FieldByName("TIT2").SetValue(QString::fromUtf8("DESCRIPCIÓN:"));
            t->FieldByName("DES").SetValue(e.Mensaje);
        }
        t->Post();
        hay = true;
    }
    return hay ? std::move(t) : nullptr;
}

void PrepararImpresionAgenda(TInforme& informe, platform::TClientDataSet& tabla, const TF276& agenda) {
    informe.Fichero = 1;
    informe.Titulo = QStringLiteral("AGENDA");
    informe.Horizontal = true;
    informe.TipoLetra = QStringLiteral("Arial");
    informe.TamanoLetra = 8;
    informe.SetTipoInforme(tiQReport);
    // By date (the date in words heads each day), then category and
    // creation; a note's text follows its title.
    informe.Cabecera = {QStringLiteral("{1}1{3}1{4}TXTFEC{5}Fecha{7}1{9}1"),
                        QString::fromUtf8("{1}1{4}TXTF2{5}Día{7}1{9}1"),
                        QStringLiteral("{1}1{4}TXTTIP{5}Tipo{7}80{9}1"),
                        QStringLiteral("{1}1{4}TXTEMP{5}Empresa{7}210{9}1"),
                        QStringLiteral("{1}1{4}TXTTRA{5}Evento{7}460{9}1"),
                        QStringLiteral("{1}1{4}TIT2{5}{7}1000{9}1"),
                        QStringLiteral("{1}1{4}DES{5}{7}1190{9}1")};
    informe.Inicializar();
    informe.Linea1.clear();
    if (agenda.EmpresaImpresion && BuscarClave1(1, agenda.EmpresaImpresion))
        informe.Linea1 = "Empresa: " + LeerCampo(1, QStringLiteral("COMPLE")).toString().trimmed();
    informe.Linea2 = agenda.FecIniImpresion ? "Desde: " + FechaaTexto(agenda.FecIniImpresion) : QString();
    informe.Linea3 = agenda.FecFinImpresion ? "Hasta: " + FechaaTexto(agenda.FecFinImpresion) : QString();
    informe.FicheroDataSet = &tabla;
}

void ImprimirAgenda(TF276& agenda) {
    // The agenda may close while its dialog is open: the dialog then goes
    // with it, once, and nothing is printed.
    QPointer<TF276> viva = &agenda;
    TDialogoModal<TF276C> dialogo(agenda, &agenda);
    agenda.TipoImpresion = 0;
    dialogo.exec();
    if (!viva || agenda.TipoImpresion == 0)
        return;
    try {
        auto tabla = TablaImpresionAgenda(agenda);
        if (!tabla) {
            platform::dialogos().aviso("No hay datos de imprimir", {});
            return;
        }
        TInforme informe;
        PrepararImpresionAgenda(informe, *tabla, agenda);
        const QString orden = "FEC,TIPO,ID";
        switch (agenda.TipoImpresion) {
        case 1: informe.Listar(kSalidaPantalla, orden); break;
        case 2: informe.Listar(kSalidaImpresora, orden); break;
        case 3: informe.Listar(kSalidaPdf, orden); break;
        case 4: {
            const TAplicacion* a = ObtenerAplicacion();
            const QString carpeta =
                platform::makeDocumentFolder(a && !a->RutaTemporales.isEmpty() ? a->RutaTemporales : QDir::tempPath());
            if (carpeta.isEmpty())
                return;
            informe.RutaPDF = QDir(carpeta).filePath(QString("Agenda_%1_%2.PDF")
                                                         .arg(agenda.FecIniImpresion)
                                                         .arg(agenda.FecFinImpresion));
            if (!informe.Listar(kSalidaPdfRuta, orden))
                return;
            TFormularioEMail_2015 f;
            f.Asunto = "Agenda";
            if (agenda.EmpresaImpresion && CargarEmpresaActual(agenda.EmpresaImpresion))
                f.Mail = DatosEmpresaActual().EMail;
            if (f.Mail.isEmpty() && a)
                f.Mail = a->EMailEnvioDefecto;
            f.Execute(QApplication::activeWindow());
            if (f.Enviar)
                EnviarEMail(f.Mail, f.Asunto, f.Mensaje, informe.RutaPDF);
            platform::removeDocumentFolderOf(informe.RutaPDF);
            break;
        }
        }
        informe.FicheroDataSet = nullptr;
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso("No se puede imprimir la agenda", QString::fromUtf8(e.what()));
    }
}
