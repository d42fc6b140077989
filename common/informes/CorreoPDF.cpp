/*
 * Hands out by reference one process-wide object, created on first use.
 */
#include "common/informes/CorreoPDF.h"

TPreguntaCorreoPDF& PreguntaCorreoPDF() {
    static TPreguntaCorreoPDF f;
    return f;
}
