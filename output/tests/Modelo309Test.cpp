/*
 * Checks GenerarFicheroModelo309 on 2014 records built by Base: the complete line against a golden
 * file, then period codes, check marks, amounts and field limits by offset. The record goes in
 * with its inputs and comes back with LineaModelo, Listado and the error list filled.
 */
#include "output/Modelo309.h"

#include "AyudaIVA.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

class Modelo309 : public FicherosAEAT {
protected:
    QString Fichero(const RegistroModelo309& r) const { return r.RutaInternet + r.NombreFichero; }

    RegistroModelo309 Base(int periodo) {
        RegistroModelo309 r =
            ParaInternet(InicializarRegistroModelo309, "1_309_2014.309", 2014, periodo);
        r.NIF = "12345678z";
        r.Letras = "garc";
        return r;
    }
};

TEST_F(Modelo309, LineaDelAno) {
    RegistroModelo309 r = Base(6);
    r.Textos[1] = "b98765432";
    r.Textos[2] = QString::fromUtf8("Comercial Peña, S.A.");
    r.Textos[3] = "Francia";
    r.Checks[1] = true;
    r.Checks[12] = true;
    r.Textos[4] = "Renault";
    r.Textos[5] = "Turismo";
    r.Textos[6] = QString::fromUtf8("Clío");
    r.Textos[7] = "VF1RJA00012345678";
    // Slot 0 is a filler, since the tests number these fields from 1.
    r.Enteros = {0, 1250, 2014, 1200};
    r.Casillas[1] = 15000;
    r.Casillas[2] = 21;
    r.Casillas[3] = 3150;
    r.Casillas[22] = 3150;
    r.Casillas[23] = -10.5;
    // Matches the two boxes before it: 3150 - 10.5 = 3139.5. The negative box 23 is accepted,
    // unlike the negative percentage tested further down.
    r.Casillas[24] = 3139.5;
    r.Complementaria = true;
    r.Justificante = "3090123456789";
    r.PersonaContacto = QString::fromUtf8("José Güell");
    r.TelefonoContacto = "941 123 456";
    r.CCC = "21000418450200051332"; // not written
    GenerarFicheroModelo309(r);
    EXPECT_TRUE(r.Listado) << ListaErrores(r).join(" / ").toStdString();
    EsperarComoPatron(Fichero(r), "modelo309_2014.txt");
    EXPECT_EQ(r.LineaModelo.size(), 1300);
}

TEST_F(Modelo309, PeriodosYMarcas) {
    struct Caso {
        int periodo;
        const char* codigo;
    } casos[] = {{1, "1T"}, {4, "4T"}, {6, "0A"}, {5, nullptr}, {0, nullptr}, {7, nullptr}};
    for (const auto& c : casos) {
        RegistroModelo309 r = Base(c.periodo);
        r.TipodeProceso = tpLinea;
        r.Checks[1] = true;
        r.Checks[12] = true;
        GenerarFicheroModelo309(r);
        EXPECT_EQ(r.LineaModelo.mid(22, 2), c.codigo ? QString(c.codigo) : QString("**"));
        // Check n takes one character at offset 86 + n, so marks 1 and 12 fall at 87 and 98 with
        // ten blanks between them.
        EXPECT_EQ(r.LineaModelo.mid(87, 12), "X" + QString(10, ' ') + "X");
        EXPECT_EQ(r.Listado, c.codigo != nullptr) << c.periodo;
        // Holds for valid periods too, because tpLinea builds the line without writing it.
        EXPECT_FALSE(QFileInfo::exists(Fichero(r)));
    }
}

TEST_F(Modelo309, ImportesExtremosYNoComplementaria) {
    ComprobarImportesDe13(
        [&](double valor) {
            RegistroModelo309 r = Base(2);
            r.Casillas[24] = valor;
            r.Justificante = "3090123456789"; // not complementary: blanks
            GenerarFicheroModelo309(r);
            // Box 24 fills 13 characters from offset 804, so the receipt number begins at 817. It
            // stays blank there while Complementaria is unset, even though Justificante has a
            // value.
            EXPECT_EQ(r.LineaModelo.mid(817, 13), QString(13, ' '));
            return r;
        },
        804, 1300, "la casilla 24");
    RegistroModelo309 r = Base(2);
    // The number still fits a 32-bit int, so it is the field width that rejects it.
    r.Enteros[3] = 1234567890; // 10 digits in a 9-digit field
    r.Casillas[20] = -1;       // a negative percentage
    GenerarFicheroModelo309(r);
    EXPECT_EQ(r.NumeroErrores, 2) << ListaErrores(r).join(" / ").toStdString();
    EXPECT_EQ(r.LineaModelo.size(), 1300);
}

} // namespace
