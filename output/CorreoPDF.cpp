/*
 * Keeps one shared mail prompt, empty until installed, returned by reference.
 */
#include "output/CorreoPDF.h"

TPreguntaCorreoPDF& PreguntaCorreoPDF() {
    static TPreguntaCorreoPDF f;
    return f;
}
