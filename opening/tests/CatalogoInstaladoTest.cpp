// The catalogues that a fresh installation lays down must hold every column
// that the windows, conversions and services read or write, with a type that
// takes the value and, for texts, room for the longest value they store.

#include "app/Plantilla.h"
#include "opening/Catalogo.h"
#include "data/Ddl.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One table of a product: its key columns in key order and the columns it
// must have, written "NAME:K[n]" with K = T text (of at least n), I integer,
// R real (amounts), F one-character flag, M memo.
struct TTablaEsperada {
    // Picks the catalogue the row is checked against: "QBXIMP" means the product's own, and any
    // other text falls to the common one.
    const char* producto;
    int fichero;
    // Key columns joined by commas with no spaces, in the order of the catalogue's rows. The
    // comparison is on the whole string, so a swapped, missing or extra key fails just as a wrong
    // name does.
    const char* claves;
    // Columns the table must have at least; further ones in the catalogue are not reported. Each
    // entry needs a letter after its colon, because the check reads that first character without
    // testing for an empty text.
    const char* columnas;
};

// The key string is checked for names and order only. A key's type is checked just where the key
// is repeated among the columns, as USU and PRO are for common tables 10, 12 and 13.
const TTablaEsperada kTablas[] = {
    // Companies.
    {"QBXIMP", 1, "COD",
     "NIF:T10,COMPLE:T40,NOMCOM:T40,TIPACT:I,ACT:T50,EPI:T6,CNAE:I,VIA:T2,DIR:T30,NUM:T4,ESC:T2,"
     "PIS:T2,PUE:T2,POS:I,POB:T30,PRO:T1,TEL:T40,FAX:T14,EMAIL:T60,PERFIS:T40,NOM:T40,CODADM:I,"
     "CCC:T34,NOMREP:T40,CARREP:T40,TIPEMP:I,TIPREG:I,TIPPRE:I,MODPAG:I,MODMEN:F,DEVMEN:F,"
     "DEDVIV:F,CRICAJ:F,OBS:M,OBLTRI:T14,OBLANU:T9,LET:T4,NIFREP:T14,EMPBAJ:F,BAJ:F,QBXCON:T3,"
     "M115:F,M123:F,M130:F,M131:F,M202:F,M310:F,M180:F,M190:F,M347:F"},
    // Parameters: the set's row 1, the presenter of collective returns and
    // the conversion markers (date as eight-digit text in POS).
    {"QBXIMP", 10, "COD",
     "RUTINT:T50,POS:T8,HOJADI:F,TIEESP:I,NIF:T14,NOMPRE:T40,TIPVIA:T2,DIR:T30,NUM:T4,ESC:T2,"
     "PIS:T2,PUE:T2,POB:T30,PRO:T30,TEL:T9,PERCON:T40"},
    // Status of returns of the older layouts.
    {"QBXIMP", 11, "EMP,ANO,PER,MOD", "FECGRA:I,FECLIS:I,FECINT:I"},
    // Return 115: one row per exercise, company, period and declaration type,
    // with the output stamps and the posted journal document.
    {"QBXIMP", 47, "ANO,EMP,PER,TIPDEC",
     "CAS1:I,CAS2:R,CAS3:R,CAS4:R,CAS5:R,IMPING:R,MODPAG:I,NRC:T22,FECEMI:I,JUS:T13,IBAN:T34,"
     "FECLIS:I,FECFIC:I,EJECON:T5,SER:T5,DOC:I"},
    // Common tables of the installation.
    {"QBXQBX", 1, "NIF", "NOMFIS:T40,NOMCOM:T40,DIR:T40,POS:I,POB:T30,PRO:T30,PAI:T2,TEL:T30"},
    {"QBXQBX", 2, "COD", "NOM:T1,NIF:T14,CLA:T100,CAD:I,CAM:I,OPC1:F"},
    {"QBXQBX", 4, "COD", "ADMINI:T1,CLAADM:T100,CAMCLA:I"},
    {"QBXQBX", 5, "COD", "NOM:T1,MUN:I"},
    {"QBXQBX", 6, "COD", "FEC:I,HOR:I,USU:I,BDAT:T5,TIP:I,APL:T6"},
    {"QBXQBX", 9, "NIF",
     "NOM:T60,NOMCOM:T40,FECALT:I,FECBAJ:I,TIPVIA:T2,DOMVIA:T30,NUMVIA:T4,ESCVIA:T2,PISVIA:T2,"
     "PUEVIA:T2,DIR:T30,POS:I,POB:T30,PRO:T30,TEL:T40,FAX:T14,MAIL:T60,CODADM:I,CCC:T34,"
     "CONNOM:T40,CONTEL:T40,CONMAI:T60,REPNOM:T40,REPNIF:T14,WEB:T60,TIPACT:I,EPIACT:T6,"
     "NOMACT:T60,LET:T4,CNAE:T4,CNAE93:T4,FECCON:I,TIPEMP:I,BDNOM:T3,BDCON:T3,BDIMP:T3,BDREC:T3,"
     "BDEST:T3,CODNOM:I,CODIMP:I,CODEST:I,CODREC:I"},
    {"QBXQBX", 10, "USU,PRO", "USU:I,PRO:T6"},
    {"QBXQBX", 12, "USU,PRO,FIC", "USU:I,PRO:T6,FIC:I"},
    {"QBXQBX", 13, "USU,PRO,FIC", "USU:I,PRO:T6,FIC:I,GRA:F,BOR:F"},
    {"QBXQBX", 15, "COD",
     "FEC:I,HOR:I,USU:I,BDAT:T3,OPE:I,APL:T6,FIC:I,CLA1:T1,CLA2:T1,CLA3:T1,CLA4:T1,CLA5:T1,CLA6:T1"},
    {"QBXQBX", 21, "APL,COD", "FIC:I,NOM:T1,TIT:T1,ORI:I,LET:I,INTER:I"},
    {"QBXQBX", 22, "APL,COD,COL",
     "TIPDAT:I,FIC:I,CAM:T6,TIP:I,NOM:T1,TIT:T1,TAM:I,POS:I,ORDEN:I,OPE:I,FICSEL:I,LON:I,G1:F,G2:F,"
     "G3:F,G4:F,T0:F,T1:F,T2:F,T3:F,T4:F,TXTOP:T1,ID:I,CADFIC:T1"},
    {"QBXQBX", 23, "APL,COD,COL,LIN", "TXT:T1"},
    {"QBXQBX", 24, "APL,COD,COL,LIN,LIN2", "TXT:T1,CAM:T6,FIC:I,CADFIC:T1"},
    {"QBXQBX", 25, "APL,COD,COL,LIN", "TXT:T1,ID:I"},
    {"QBXQBX", 34, "COD", "APL:T6,BDATOS:T3,FIC:I,CLA1:T1,CLA2:T1,CLA3:T1,CLA4:T1,CLA5:T1,CLA6:T1,OPE:F"},
};

// Returns a pointer into the caller's list, so that list must outlive the pointer and stay
// unchanged meanwhile. The name must match exactly; null means that no row has it.
const TFilaCampo* buscar(const QList<TFilaCampo>& campos, const QString& nombre) {
    for (const TFilaCampo& c : campos)
        if (c.CAM == nombre)
            return &c;
    return nullptr;
}

// One installation in a temporary folder serves the whole suite, since laying it down is needed
// only once. The tests only read from it, so they can run in either order.
class CatalogoInstalado : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        // Installs from the source tree into a fresh folder, so the tests judge the files that
        // InstalarPlantilla lays down and not the ones it starts from.
        const TResultadoPlantilla p =
            InstalarPlantilla(QString(QBX_SOURCE_DIR) + "/install", dir->path() + "/QBX");
        ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    }
    static void TearDownTestSuite() {
        // Destroying the QTemporaryDir also removes the installed files from disk.
        delete dir;
        dir = nullptr;
    }
    // Reads the catalogue again from the installed folder at each call and returns it by value, so
    // callers should keep the result in a variable instead of calling this inside a loop.
    static TCatalogoProducto catalogo(const QString& producto) {
        return CargarCatalogo(dir->path() + "/QBX", producto);
    }
    static QTemporaryDir* dir;
};

QTemporaryDir* CatalogoInstalado::dir = nullptr;

} // namespace

TEST_F(CatalogoInstalado, HoldsEveryColumnTheProgramUses) {
    const TCatalogoProducto producto = catalogo("QBXIMP");
    const TCatalogoProducto comun = catalogo("QBXQBX");
    for (const TTablaEsperada& t : kTablas) {
        const TCatalogoProducto& cat = QString(t.producto) == "QBXIMP" ? producto : comun;
        SCOPED_TRACE(std::string(t.producto) + " " + std::to_string(t.fichero));
        // Fatal on purpose: without the table there are no fields to compare, and the loop stops
        // at the first table missing.
        ASSERT_NE(cat.fichero(t.fichero), nullptr);
        // Held in a local for the whole iteration because the pointer that buscar returns points
        // into it.
        const QList<TFilaCampo> campos = cat.camposDe(t.fichero);

        QStringList claves;
        for (const TFilaCampo& c : campos)
            if (c.esClave())
                claves << c.CAM;
        EXPECT_EQ(claves.join(','), QString(t.claves));

        for (const QString& esperada : QString(t.columnas).split(',')) {
            // "NIF:T10" splits into the name "NIF" and the type "T10".
            const QString nombre = esperada.section(':', 0, 0);
            const QString tipo = esperada.section(':', 1);
            SCOPED_TRACE(nombre.toStdString());
            const TFilaCampo* c = buscar(campos, nombre);
            // Must be fatal, as the pointer is dereferenced next. It ends the whole test, so later
            // columns and tables go unchecked until this one is present.
            ASSERT_NE(c, nullptr) << "missing column";
            const TClaseColumna clase = ClaseDeTipo(c->TIP);
            switch (tipo.at(0).toLatin1()) {
            case 'I':
                EXPECT_EQ(clase, TClaseColumna::Entero);
                break;
            case 'R':
                EXPECT_EQ(clase, TClaseColumna::Real);
                break;
            case 'M':
                EXPECT_EQ(clase, TClaseColumna::Memo);
                break;
            case 'F':
                EXPECT_EQ(clase, TClaseColumna::Texto);
                // A flag needs room for one character; a wider text column passes too.
                EXPECT_GE(LongitudDeTipo(c->TIP, c->LON), 1);
                break;
            case 'T':
                EXPECT_EQ(clase, TClaseColumna::Texto);
                // The digits after the letter are the least width: "T40" asks for 40 or more, so a
                // catalogue width of 60 passes and 30 fails.
                EXPECT_GE(LongitudDeTipo(c->TIP, c->LON), tipo.mid(1).toInt());
                break;
            default:
                // Catches a mistyped letter in the table above, which would otherwise pass without
                // any check.
                ADD_FAILURE() << "bad expectation " << esperada.toStdString();
            }
        }
    }
}

TEST_F(CatalogoInstalado, ColumnsAreNumberedInOrderWithoutRepeats) {
    for (const char* p : {"QBXIMP", "QBXQBX"}) {
        const TCatalogoProducto cat = catalogo(p);
        for (const TFilaFichero& f : cat.ficheros) {
            SCOPED_TRACE(std::string(p) + " " + std::to_string(f.COD));
            const QList<TFilaCampo> campos = cat.camposDe(f.COD);
            // An empty field list would skip the loop below and pass unnoticed.
            ASSERT_FALSE(campos.isEmpty());
            QStringList vistos;
            for (int i = 0; i < campos.size(); ++i) {
                // ORD must run 1, 2, 3 and so on with no gap, in the same order in which camposDe
                // returns the rows.
                EXPECT_EQ(campos[i].ORD, i + 1);
                EXPECT_FALSE(vistos.contains(campos[i].CAM)) << campos[i].CAM.toStdString();
                EXPECT_LE(campos[i].CAM.size(), 6);
                // SentenciasCrearTabla makes no column for a row with a name such as "A-B", so a
                // bad name here would end as a column silently absent from the table.
                EXPECT_TRUE(NombreColumnaValido(campos[i].CAM)) << campos[i].CAM.toStdString();
                vistos << campos[i].CAM;
            }
        }
    }
}
