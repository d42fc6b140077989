#pragma once
// The table in which a return's table keeps the complementary declarations
// a later one replaced (Complementarias.h), by the return's table: 0 when
// the return keeps none. Nothing else, so that anyone may ask.

int FicheroComplementariasAnteriores(int fichero);
