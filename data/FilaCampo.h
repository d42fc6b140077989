#pragma once
// One line of a product's field catalogue ("_C" file), as the open sequence
// reads it and the table creation and migration build their statements from.

#include <QString>

// One line of the field catalogue.
struct TFilaCampo {
    int FIC = 0;        // file number; 0 = line ignored
    int ORD = 0;        // position in the table, from 1
    QString CAM;        // column name (6)
    QString NOM;        // description (40)
    QString ETI;        // label (40)
    QString AYU;        // help text (200)
    QString BUS;        // search specification (30)
    int TIP = 0;        // field type code 0..17
    int LON = 0;        // length of a text column
    QString REL;        // "*" = related column
    int FICENL = 0;     // linked file number
    QString CAMEN1;     // first link column (6)
    QString CAMEN2;     // second link column (6)
    QString CLA;        // "*" = part of the primary key
    QString CAR;        // one-character option
    QString VER;        // version text (8)
    int MODU = 0;       // module code

    bool esClave() const { return CLA == "*"; }
};
