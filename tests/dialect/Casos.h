#pragma once
// Tables of catalogue-free cases: engine, statement, expected text.
#include "Tradutor.h"
#include <initializer_list>

namespace qv::teste {

struct Caso {
    int motor;
    const char *entrada;
    const char *esperado;
};

// Every case on its own fake connection and run state; no catalogue query
// may be needed (a query would answer "no row" and could hide a fault, so
// any query sent fails the case).
inline void Confere(std::initializer_list<Caso> casos, bool vestraIndices = false) {
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "engine " << c.motor << ": " << c.entrada);
        Roteiro r(c.motor);
        r.tradutor.estado.bPvVestraIndices = vestraIndices;
        EXPECT_EQ(r.tradutor.Texto(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado));
        EXPECT_EQ(r.Consultas(), QStringList());
    }
}

} // namespace qv::teste
