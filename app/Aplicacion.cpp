#include "app/Aplicacion.h"

#include "platform/Rutas.h"

#include <QDir>
#include <QFileInfo>

namespace {
TAplicacion* gAplicacion = nullptr;

// The family's program codes by program number (15 is an empty slot).
const char* const kAplicaciones[] = {
    "QBXNOM", "QBXGCO", "QBXOB1", "QBXSEG", "QBXREC", "QBXTPV", "QBXCOS", "QBXCON",
    "QBXINT", "QBXGE2", "QBXPA1", "DIDIZO", "QBXIMP", "ZUVIDI", "",       "QBXTPT",
    "QBXREN", "QBXTAB", "QBXPA2", "QBXALM", "VUDOVA", "QBXPAN", "VOZUZA", "QBXCSV",
    "QBXDEF", "QBXCO2", "QBXES4", "QBXCO1", "QBXIMV", "QBXKRV", "QBXINM", "QBXES3",
    "QBXSD1", "QBXSD2", "QBXSD3", "QBXALQ", "QBXCYP", "QBXICI", "QBXES2", "QBXSFA",
    "QBXEST", "DERADI", "QBXALS", "VUDAVE", "QBXQBX", "QBXEXP", "QBXAUT"};

const char* const kSub2[] = {
    "QBXGCO", "QBXGC1", "QBXGC5", "QBXGC7", "QBXGC8", "QBXGC6", "QBXGCT", "QBXGCA", "QBXGCS",
    "QBXOB9", "QBXTAL", "QBXGC2", "QBXGSE", "QBXCO4", "QBXRES", "QBXGCM", "QBXOB3", "DEVEZ2",
    "QBXCAN", "VIRE01", "QBXG02", "QBXG03", "QBXG04", "QBXGCB", "QBXG07", "QBXG11", "QBXG12",
    "QBXG13", "QBXGCH", "QBXG16", "QBXG15", "QBXG05", "QBXG23", "QBXG20"};
const char* const kSub3[] = {"QBXOB1", "QBXOB8"};
const char* const kSub7[] = {"QBXCOS", "QBXCS3", "QBXCS1", "QBXCS2"};
const char* const kSub21[] = {"VUDOVA", "QBXG06", "QBXCPC", "VIDO09", "DIDA10", "QBXGCV", "QBXG19"};

template <size_t N, size_t M>
void llenar(std::array<QString, N>& destino, const char* const (&origen)[M]) {
    static_assert(M < N);
    for (size_t i = 0; i < M; ++i)
        destino[i + 1] = QString::fromLatin1(origen[i]);
}
} // namespace

TAplicacion::TAplicacion(QObject* parent) : QObject(parent) {
    setObjectName("Aplicacion1");
    if (!gAplicacion)
        gAplicacion = this;
    llenar(Aplicaciones, kAplicaciones);
    llenar(SubAplicaciones2, kSub2);
    llenar(SubAplicaciones3, kSub3);
    llenar(SubAplicaciones7, kSub7);
    llenar(SubAplicaciones21, kSub21);
}

TAplicacion::~TAplicacion() {
    // This program's temporary documents go with it.
    platform::removeProgramFolder(RutaTemporalesC);
    if (gAplicacion == this)
        gAplicacion = nullptr;
}

TAplicacion* ObtenerAplicacion() { return gAplicacion; }

TAjustesConexion TAplicacion::AjustesConexion() const {
    return {TipoBD,
            DiscoDatos,
            CarpetaInterbase,
            CarpetaParadox,
            TipoServidor,
            ServidorClientServer,
            InstanciaClientServer,
            UsuarioClientServer,
            PasswordClientServer,
            BaseDatosClientServer,
            BaseDatosQBXClientServer};
}

void TAplicacion::PonerAjustesConexion(const TAjustesConexion& c) {
    TipoBD = c.TipoBD;
    DiscoDatos = c.DiscoDatos;
    CarpetaInterbase = c.CarpetaInterbase;
    CarpetaParadox = c.CarpetaParadox;
    TipoServidor = c.TipoServidor;
    ServidorClientServer = c.Servidor;
    InstanciaClientServer = c.Instancia;
    UsuarioClientServer = c.Usuario;
    PasswordClientServer = c.Password;
    BaseDatosClientServer = c.BaseDatos;
    BaseDatosQBXClientServer = c.BaseDatosQBX;
}

QString TAplicacion::RutaPrograma(const QString& relativa) const {
    return platform::joinPath(RaizPrograma(), relativa);
}

int TAplicacion::NumeroAplicacionDe(const QString& c) {
    if (c == "QBXNOM") return 1;
    if (c == "QBXCON" || c == "ZIREDE" || c == "ZADIRE") return 2;
    if (c == "QBXIMP") return 3;
    if (c == "VUDOVA") return 4;
    if (c == "QBXEST") return 5;
    if (c == "QBXREC") return 6;
    if (c == "ZUVIDI") return 7;
    if (c == "VUDAVE") return 11;
    if (c == "QBXAUT") return 12;
    if (c == "QBXINT") return 150;
    return 0;
}

bool TAplicacion::EsProductoFamilia(const QString& codigo) {
    static const QStringList familia = {"QBXNOM", "QBXCON", "QBXIMP", "QBXEST",
                                        "QBXREC", "ZADIRE", "ZIREDE", "VUDOVA"};
    return familia.contains(codigo);
}

int TAplicacion::NumeroPrograma921(const QString& c) const {
    if (c == "QBXCON" || c == "ZIREDE" || c == "ZADIRE")
        return 8;
    auto enLista = [&c](const std::array<QString, 41>& lista, int n) {
        for (int i = 1; i <= n && i < int(lista.size()); ++i)
            if (lista[i] == c)
                return true;
        return false;
    };
    for (int p = 1; p <= NumeroAplicaciones && p < int(Aplicaciones.size()); ++p) {
        bool coincide = false;
        switch (p) {
        case 2: coincide = enLista(SubAplicaciones2, NumeroSubAplicaciones2); break;
        case 3: coincide = enLista(SubAplicaciones3, NumeroSubAplicaciones3); break;
        case 7: coincide = enLista(SubAplicaciones7, NumeroSubAplicaciones7); break;
        case 21: coincide = enLista(SubAplicaciones21, NumeroSubAplicaciones21); break;
        default: coincide = !Aplicaciones[p].isEmpty() && Aplicaciones[p] == c; break;
        }
        if (coincide)
            return p;
    }
    return 0;
}

void TAplicacion::CalcularNumerosAplicacion() {
    NumeroAplicacion = NumeroAplicacionDe(FAplicacion);
    NumeroAplicacion921 = NumeroPrograma921(FAplicacion);
}

void TAplicacion::LocalizarDiscoPrograma() {
    const QString raiz = platform::rootFolder();
    const QFileInfo info(raiz);
    QString padre = info.absolutePath();
    if (padre == "/")
        padre.clear();
    DiscoPrograma = padre;
    RutaRaiz = info.fileName().isEmpty() ? QString() : "/" + info.fileName();
}

void TAplicacion::LocalizarDiscoLocal() {
    // The workstation's local root is the installation root on this system.
    DiscoLocal = DiscoPrograma;
    RutaRaizLocal = RutaRaiz;
}

void TAplicacion::Procesar(bool comienzoProceso, int cantidad) {
    Q_UNUSED(comienzoProceso);
    if (Tag != 0 || !splash_)
        return;
    if (cantidad == 0)
        splash_->RepintarImagenes();
    splash_->PonerProgreso(cantidad);
}

void TAplicacion::ProcesarLabelSplash(int numeroLabel, const QString& texto) {
    if (Tag != 0 || !splash_)
        return;
    splash_->PonerTexto(numeroLabel, texto);
}

QString TAplicacion::FicheroImagen(const QString& imagenFija) const {
    const QString letras = FAplicacion.mid(3, 3);
    const QString nombre = imagenFija.isEmpty() ? letras : imagenFija;
    QString fichero;
    if (EsOstrel)
        fichero = "QBX" + letras + "H.JPG";
    else if (Zavo)
        fichero = "ZAVO" + nombre + ".JPG";
    else if (Korvelia)
        fichero = "KRV" + letras + ".JPG";
    else if (Tercero != 0)
        fichero = "TER" + letras + ".JPG";
    else if (ProgramaWeb == 2 || ProgramaWeb == 4)
        fichero = "KRV" + letras + ".JPG";
    else if (ProgramaWeb == 6 || ProgramaWeb == 7 || ProgramaWeb == 8 || ProgramaWeb == 10 ||
             ProgramaWeb == 12 || ProgramaWeb == 15)
        fichero = "ZAVO" + letras + ".JPG";
    else
        fichero = "QBX" + nombre + ".JPG";
    return platform::joinPath(RutaPrograma(FAplicacion), fichero);
}

void TAplicacion::PintarCampos(QObject* ventana) {
    if (pintor_ && ventana)
        pintor_->PintarCampos(ventana, *this);
}
