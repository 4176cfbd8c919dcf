// The shipped script is large enough that the catalogue spreads it over
// several slots and cuts inside statements, so the end-to-end runs also
// prove that a statement split between two pieces is read back whole.
#include "common/Texto.h"
#include "scripts/Catalogo.h"
#include <gtest/gtest.h>

namespace {

TEST(CatalogoDemo, ScriptEmbarcadoOcupaVariasVagasComCorteDentroDeComando) {
    int vagas = 0, cortesDentroDeComando = 0;
    bool anteriorAberta = false;
    for (const QStringView vaga : qv::SlotsDoCatalogo()) {
        const QString peca = qv::Apara(vaga.toString());
        if (peca.isEmpty()) continue;
        ++vagas;
        if (anteriorAberta) ++cortesDentroDeComando;
        // A piece whose last line holds no terminator leaves its statement
        // to the next piece.
        const QString ultima = peca.mid(peca.lastIndexOf(QLatin1Char('\n')) + 1);
        anteriorAberta = !ultima.contains(QLatin1Char(';'));
    }
    EXPECT_GE(vagas, 3);
    EXPECT_GE(cortesDentroDeComando, 1);
    EXPECT_FALSE(anteriorAberta) << "the script must end with a terminated statement";
}

} // namespace
